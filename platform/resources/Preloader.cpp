#include "platform/resources/Preloader.h"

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
            continue;
        }
        const auto [type, key] = keys_.front();
        keys_.pop_front();
        store.loadAny(type, key);
        first = false;
    }
    return done();
}

}  // namespace pb
