/*
 * Keeps a queue of decoding jobs whose first urgent_ entries are the urgent ones, and lets its
 * threads take jobs from the front. A job moves from queue_ to running_ to done_, and takeFinished
 * hands the last list over to the caller. One mutex guards the three lists, the urgent count and
 * the stop flag, while the decoding itself runs outside it. Waiters sleep on finished_ and look
 * through the queued and running jobs again after each result.
 */
#include "platform/sdl/PictureWorker.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"
#include "platform/sdl/LargeBlocks.h"
#include "platform/sdl/RasterCache.h"
#include "platform/sdl/SdlSystem.h"

namespace pb {

PictureWorker::PictureWorker(int threads) {
    settleSdlCpuFeatures();
    for (int i = 0; i < std::max(threads, 1); ++i)
        if (SDL_Thread* t = SDL_CreateThread(&PictureWorker::runThread, "pictures", this)) threads_.push_back(t);
    if (threads_.empty()) log::error("no thread for decoding pictures ahead ({})", SDL_GetError());
}

int PictureWorker::runThread(void* worker) {
    // At the priority of the frame's own thread, which waits for a picture being decoded when
    // it must draw it: a low priority starves exactly those waits on a busy machine.
    static_cast<PictureWorker*>(worker)->run();
    return 0;
}

PictureWorker::~PictureWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
        urgent_ = 0;
    }
    wake_.notify_all();
    // The mutex must be free here: a thread still decoding has to take it to file its result
    // before it sees the flag and returns.
    for (SDL_Thread* t : threads_) SDL_WaitThread(t, nullptr);
}

void PictureWorker::request(Job job, bool urgent) {
    {
        std::lock_guard lock(mutex_);
        // Urgent jobs in the order asked for too: the first asked is usually drawn first (a backdrop).
        if (urgent)
            queue_.insert(queue_.begin() + std::ptrdiff_t(std::min(urgent_++, queue_.size())), std::move(job));
        else
            queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void PictureWorker::promote(const std::string& path, int width, int height) {
    std::lock_guard lock(mutex_);
    const auto urgentEnd = queue_.begin() + std::ptrdiff_t(urgent_);
    auto it = std::find_if(urgentEnd, queue_.end(), [&](const Job& j) { return j.same(path, width, height); });
    if (it == queue_.end()) return;
    Job job = std::move(*it);
    queue_.erase(it);
    // The erased job lay at or behind urgent_, so this position still holds. With two urgent jobs
    // and a match at index 4, the job lands at index 2 and the count becomes 3.
    queue_.insert(queue_.begin() + std::ptrdiff_t(urgent_++), std::move(job));
}

bool PictureWorker::withdraw(const std::string& path, int width, int height) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.same(path, width, height); });
    if (it == queue_.end()) return false;
    // Only a job inside the urgent front part shortens that part; otherwise the next ordinary job
    // would count as urgent.
    if (size_t(it - queue_.begin()) < urgent_) --urgent_;
    queue_.erase(it);
    return true;
}

// The caller holds mutex_. It is not recursive, so calling pending() from inside a wait would lock
// it twice.
bool PictureWorker::pendingLocked(const std::string& path, int width, int height) const {
    const auto is = [&](const Job& j) { return j.same(path, width, height); };
    return std::any_of(queue_.begin(), queue_.end(), is) || std::any_of(running_.begin(), running_.end(), is);
}

bool PictureWorker::pending(const std::string& path, int width, int height) const {
    std::lock_guard lock(mutex_);
    return pendingLocked(path, width, height);
}

void PictureWorker::waitFor(const std::string& path, int width, int height) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return !pendingLocked(path, width, height); });
}

void PictureWorker::waitIdle() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return queue_.empty() && running_.empty(); });
}

std::vector<PictureWorker::Done> PictureWorker::takeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(done_, {});
}

size_t PictureWorker::unfinished() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_.size();
}

void PictureWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // While the count is above zero the front job is an urgent one, so taking it shrinks the
        // urgent part.
        if (urgent_ > 0) --urgent_;
        // A copy, because the job is read without the lock below while other threads may change
        // running_.
        running_.push_back(job);
        lock.unlock();
        DecodedPicture picture = DecodedPicture::decode(job.path, job.svg, job.width, job.height, job.disk.get(), job.order);
        if (job.stockTexture && picture.ok()) large_blocks::stockSurface(picture.surface()->w, picture.surface()->h);
        lock.lock();
        // Leaving running_ and entering done_ happen under one lock, so whoever waited for the
        // picture finds it in takeFinished.
        std::erase_if(running_, [&](const Job& j) { return j.same(job.path, job.width, job.height); });
        done_.push_back({std::move(job), std::move(picture)});
        finished_.notify_all();
    }
}

}  // namespace pb
