#include "platform/scene/JsonPrefetch.h"

#include <algorithm>

namespace pb {

JsonPrefetch::JsonPrefetch(Parse parse) : parse_(std::move(parse)) {}

JsonPrefetch::~JsonPrefetch() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void JsonPrefetch::request(const std::filesystem::path& file) {
    {
        std::lock_guard lock(mutex_);
        if (file.empty() || parsing_ == file || done_.contains(file) ||
            std::find(queue_.begin(), queue_.end(), file) != queue_.end())
            return;
        queue_.push_back(file);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

std::optional<JsonPrefetch::Json> JsonPrefetch::take(const std::filesystem::path& file) {
    std::unique_lock lock(mutex_);
    if (auto queued = std::find(queue_.begin(), queue_.end(), file); queued != queue_.end()) {
        queue_.erase(queued);
        return std::nullopt;
    }
    changed_.wait(lock, [&] { return parsing_ != file; });
    const auto it = done_.find(file);
    if (it == done_.end()) return std::nullopt;
    std::optional<Json> doc = std::move(it->second);
    done_.erase(it);
    return doc;
}

void JsonPrefetch::discard(std::vector<Json> docs) {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return;  // freed here, as before
        for (Json& d : docs) trash_.push_back(std::move(d));
    }
    changed_.notify_all();
}

bool JsonPrefetch::pending(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    return parsing_ == file || std::find(queue_.begin(), queue_.end(), file) != queue_.end();
}

void JsonPrefetch::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty() || !trash_.empty(); });
        if (stopping_) return;
        if (!trash_.empty()) {
            std::vector<Json> freed = std::move(trash_);
            trash_.clear();
            lock.unlock();
            freed.clear();
            lock.lock();
            continue;
        }
        parsing_ = queue_.front();
        queue_.pop_front();
        const std::filesystem::path file = parsing_;
        lock.unlock();
        std::optional<Json> doc;
        try {
            doc = parse_(file);
        } catch (...) {
            // The caller parses it again and says why.
        }
        lock.lock();
        done_[file] = std::move(doc);
        parsing_.clear();
        changed_.notify_all();
    }
}

}  // namespace pb
