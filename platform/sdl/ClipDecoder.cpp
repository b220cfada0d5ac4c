#include "platform/sdl/ClipDecoder.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/sdl/SdlSystem.h"

namespace pb {

ClipDecoder::ClipDecoder(Decode decode, Free free) : decode_(std::move(decode)), free_(std::move(free)) {
    settleSdlCpuFeatures();
    thread_ = SDL_CreateThread(&ClipDecoder::runThread, "sounds", this);
}

int ClipDecoder::runThread(void* decoder) {
    static_cast<ClipDecoder*>(decoder)->run();
    return 0;
}

ClipDecoder::~ClipDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    if (thread_) SDL_WaitThread(thread_, nullptr);
    for (auto& [path, chunk] : done_)
        if (chunk) free_(chunk);
}

void ClipDecoder::request(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        if (!thread_ || path.empty() || decoding_ == path || done_.contains(path) ||
            std::find(queue_.begin(), queue_.end(), path) != queue_.end())
            return;
        queue_.push_back(path);
    }
    changed_.notify_all();
}

std::optional<Mix_Chunk*> ClipDecoder::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    if (auto queued = std::find(queue_.begin(), queue_.end(), path); queued != queue_.end()) {
        queue_.erase(queued);
        return std::nullopt;
    }
    changed_.wait(lock, [&] { return decoding_ != path; });
    const auto it = done_.find(path);
    if (it == done_.end()) return std::nullopt;
    Mix_Chunk* chunk = it->second;
    done_.erase(it);
    return chunk;
}

bool ClipDecoder::pending(const std::string& path) {
    std::lock_guard lock(mutex_);
    return decoding_ == path || std::find(queue_.begin(), queue_.end(), path) != queue_.end();
}

void ClipDecoder::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        decoding_ = queue_.front();
        queue_.pop_front();
        const std::string path = decoding_;
        lock.unlock();
        Mix_Chunk* chunk = decode_(path);
        lock.lock();
        done_[path] = chunk;
        decoding_.clear();
        changed_.notify_all();
    }
}

}  // namespace pb
