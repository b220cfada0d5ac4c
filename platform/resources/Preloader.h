// Preloader: loads the files of resource folders a few at a time, so that a later loadAll of
// the same folders finds them all loaded (the store keeps every asset it loads) instead of
// reading them in one long frame. For what a scene will need once its reader goes on, loaded
// while it waits: each step loads files until its time is up (at least one), in the order the
// folders were added and loadAll's order within each. The next few files are handed to the
// store's prefetcher meanwhile (the templates' JSON is parsed on a thread).
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string_view>
#include <string>
#include <typeindex>
#include <utility>

namespace pb {

class ResourceStore;

class Preloader {
public:
    static constexpr size_t kAhead = 6;

    template <class T>
    void add(std::string_view folderKey) {
        folders_.emplace_back(typeid(T), std::string(folderKey));
    }
    // Loads until `budget` has passed; true once nothing is left to load.
    bool step(ResourceStore& store, std::chrono::duration<double> budget);
    bool done() const { return folders_.empty() && keys_.empty(); }

private:
    std::deque<std::pair<std::type_index, std::string>> folders_;
    std::deque<std::pair<std::type_index, std::string>> keys_;  // of the folder being loaded
};

}  // namespace pb
