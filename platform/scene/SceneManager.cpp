/*
 * Keeps load requests until applyPendingLoad carries them out: direct requests share the single
 * slot pending_, background ones wait in a queue of which only the front is worked on. Both kinds
 * pass through prepare, which builds the roots outside the world, and then activate, which swaps
 * them in. A scene that fails in prepare never reaches activate, so the world and the active name
 * and index stay as they were.
 */
#include "platform/scene/SceneManager.h"

#include <fmt/format.h>

#include <utility>

#include "platform/log/Log.h"

namespace pb {

namespace {
std::string describe(const SceneEntry& e) {
    return e.index >= 0 ? fmt::format("\"{}\" (build index {})", e.displayName(), e.index)
                        : fmt::format("\"{}\"", e.displayName());
}
}  // namespace

SceneManager::SceneManager(World& world, ResourceStore& store, BuildTable table)
    : world_(world), store_(store), table_(std::move(table)) {
    world_.provide<SceneManager>(this);
}

SceneManager::~SceneManager() {
    // Cleared only while it still points here, so a manager provided later keeps its place.
    if (world_.service<SceneManager>() == this) world_.provide<SceneManager>(nullptr);
}

bool SceneManager::request(const SceneEntry* entry, const std::string& asked) {
    if (!entry) {
        log::error("scene: no scene with {} in the build table; the current scene stays", asked);
        return false;
    }
    // A copy that replaces an earlier request: loadScene(2) then loadScene(5) in one frame loads
    // only 5.
    pending_ = *entry;
    return true;
}

bool SceneManager::loadScene(int index) { return request(table_.byIndex(index), fmt::format("build index {}", index)); }

bool SceneManager::loadScene(std::string_view name) {
    return request(table_.byName(name), fmt::format("the name \"{}\"", name));
}

std::shared_ptr<SceneLoad> SceneManager::requestInBackground(const SceneEntry* entry, const std::string& asked) {
    auto load = std::make_shared<SceneLoad>();
    if (!entry) {
        log::error("scene: no scene with {} in the build table; the current scene stays", asked);
        load->state_ = SceneLoad::State::failed;
        return load;
    }
    load->entry_ = *entry;
    background_.push_back(load);
    return load;
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneInBackground(int index) {
    return requestInBackground(table_.byIndex(index), fmt::format("build index {}", index));
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneInBackground(std::string_view name) {
    return requestInBackground(table_.byName(name), fmt::format("the name \"{}\"", name));
}

std::optional<SceneRoots> SceneManager::prepare(const SceneEntry& entry) {
    auto scene = SceneLoader(store_).loadScene(entry.file);
    if (!scene) {
        log::error("scene: {} was not loaded; the current scene stays", describe(entry));
        return std::nullopt;
    }
    return std::move(scene.value);
}

void SceneManager::activate(const SceneEntry& entry, SceneRoots roots) {
    world_.destroySceneObjects();
    // Set before attachRoots, so creation hooks asking for the active scene already get the new
    // one.
    active_ = entry;
    activeName_ = entry.displayName();
    world_.attachRoots(std::move(roots));
    log::info("scene: {} loaded", describe(entry));
}

void SceneManager::applyPendingLoad() {
    // Taken out first: hooks of the new scene that ask for a load get it at the next frame's end.
    if (auto entry = std::exchange(pending_, std::nullopt)) {
        // A failed load does not return here: the background queue still gets its turn in this
        // call.
        if (auto roots = prepare(*entry)) activate(*entry, std::move(*roots));
    }
    if (background_.empty()) return;
    // This shared handle keeps the load alive after pop_front, even if the requester has dropped
    // its own.
    std::shared_ptr<SceneLoad> load = background_.front();
    if (load->state_ == SceneLoad::State::requested) {
        auto roots = prepare(load->entry_);
        if (!roots) {
            load->state_ = SceneLoad::State::failed;
            background_.pop_front();
            return;
        }
        load->roots_ = std::move(*roots);
        load->state_ = SceneLoad::State::prepared;
    }
    // A prepared load that may not activate stays at the front and holds back those behind it;
    // later calls skip prepare because its state is no longer requested.
    if (!load->allowed_) return;
    background_.pop_front();
    activate(load->entry_, std::move(load->roots_));
    load->roots_.clear();
    load->state_ = SceneLoad::State::done;
}

}  // namespace pb
