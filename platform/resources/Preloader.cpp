/*
 * Loads queued files until the budget is spent, listing a folder only when the previous one's keys
 * are used up.
 */
#include "platform/resources/Preloader.h"

#include <algorithm>

#include "platform/resources/ResourceStore.h"

namespace pb {

bool Preloader::step(ResourceStore& store, std::chrono::duration<double> budget) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(budget);
    bool first = true;
    while (!done() && (first || Clock::now() < until)) {
        if (keys_.empty()) {
            const auto [type, folder] = folders_.front();
            folders_.pop_front();
            for (std::string& key : store.keysIn(type, folder)) keys_.emplace_back(type, std::move(key));
            for (size_t i = 0; i < std::min(kAhead, keys_.size()); ++i) store.prefetch(keys_[i].first, keys_[i].second);
            continue;
        }
        const auto [type, key] = keys_.front();
        keys_.pop_front();
        // Listing prefetched keys 0 to 5; with key 0 popped, key 6 sits at index 5 and follows.
        if (keys_.size() >= kAhead) store.prefetch(keys_[kAhead - 1].first, keys_[kAhead - 1].second);
        store.loadAny(type, key);
        // Listing a folder does not count as the one guaranteed load.
        first = false;
    }
    return done();
}

}  // namespace pb
