// MadeAhead: the hand-over between a thread that makes things from files ahead of time (sounds
// decoded, JSON parsed) and the thread that uses them. What may be wanted soon is asked for
// with request(); take() later hands it over once made, waits while it is being made, and
// gives nothing while it is still queued (the caller makes it itself then, at no more cost
// than before) or when it was never asked for. The owner runs serve() on one or more threads of
// its own until stop(); chores posted meanwhile (freeing what was used) run there between
// makings.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace pb {

template <class Key, class Value>
class MadeAhead {
public:
    using Make = std::function<Value(const Key&)>;

    explicit MadeAhead(Make make) : make_(std::move(make)) {}

    // False when the key is empty or was asked for already and not taken.
    bool request(const Key& key) {
        {
            std::lock_guard lock(mutex_);
            if (key == Key{} || stopping_ || making(key) || made_.contains(key) || queued(key)) return false;
            queue_.push_back(key);
        }
        work_.notify_one();
        return true;
    }
    std::optional<Value> take(const Key& key) {
        std::unique_lock lock(mutex_);
        if (auto it = std::find(queue_.begin(), queue_.end(), key); it != queue_.end()) {
            queue_.erase(it);
            return std::nullopt;
        }
        finished_.wait(lock, [&] { return !making(key); });
        const auto it = made_.find(key);
        if (it == made_.end()) return std::nullopt;
        std::optional<Value> value = std::move(it->second);
        made_.erase(it);
        return value;
    }
    // True while the key waits for its turn or is being made.
    bool pending(const Key& key) {
        std::lock_guard lock(mutex_);
        return making(key) || queued(key);
    }
    void post(std::function<void()> chore) {
        {
            std::lock_guard lock(mutex_);
            chores_.push_back(std::move(chore));
        }
        work_.notify_one();
    }

    // A making thread's loop, until stop().
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return stopping_ || !queue_.empty() || !chores_.empty(); });
            if (stopping_) return;
            if (!chores_.empty()) {
                auto chores = std::move(chores_);
                chores_.clear();
                lock.unlock();
                for (auto& chore : chores) chore();
                chores.clear();
                lock.lock();
                continue;
            }
            const Key key = queue_.front();
            queue_.pop_front();
            making_.push_back(key);
            lock.unlock();
            Value value = make_(key);
            lock.lock();
            made_.insert_or_assign(key, std::move(value));
            std::erase(making_, key);
            finished_.notify_all();
        }
    }
    // Each serve() returns once what it is making is made; what is queued is dropped.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        work_.notify_all();
    }
    // What was made and never taken, once every serve() has returned.
    std::vector<Value> leftovers() {
        std::lock_guard lock(mutex_);
        std::vector<Value> out;
        for (auto& [key, value] : made_) out.push_back(std::move(value));
        made_.clear();
        return out;
    }

private:
    bool queued(const Key& key) const { return std::find(queue_.begin(), queue_.end(), key) != queue_.end(); }
    bool making(const Key& key) const { return std::find(making_.begin(), making_.end(), key) != making_.end(); }

    Make make_;
    std::mutex mutex_;
    // Work for the making threads (one is woken for each), and a making finished (all takers).
    std::condition_variable work_;
    std::condition_variable finished_;
    std::deque<Key> queue_;
    std::vector<Key> making_;
    std::map<Key, Value> made_;
    std::vector<std::function<void()>> chores_;
    bool stopping_ = false;
};

}  // namespace pb
