// Scene changes. The manager loads the scenes of the build table into the world: a load asked
// for during a frame is applied at the end of it (applyPendingLoad, called by the engine loop),
// so nothing changes under the handlers that are running. Applying a load builds the new scene
// first, then destroys the scene objects (those kept across loads stay) and attaches the new
// roots, whose creation hooks run once the whole scene exists. A request for an index or name
// that the table lacks, or a scene that fails to load, is logged and leaves the current scene.
//
//   SceneManager scenes(world, store, table);   // also world.service<SceneManager>()
//   scenes.loadScene(0);
//   auto load = scenes.loadSceneInBackground(11);
//   load->allowActivation(false);               // later: load->allowActivation(true)
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/World.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/BuildTable.h"
#include "platform/scene/SceneLoad.h"

namespace pb {

class SceneManager {
public:
    // Provides itself as the world's SceneManager service; the world outlives it.
    SceneManager(World& world, ResourceStore& store, BuildTable table);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The last request of a frame wins. False (and logged) when the table has no such scene.
    bool loadScene(int index);
    bool loadScene(std::string_view name);
    // Background loads are prepared and activated one after another, in the order asked for.
    // The handle is never null; for a scene the table lacks it is already over and failed.
    std::shared_ptr<SceneLoad> loadSceneInBackground(int index);
    std::shared_ptr<SceneLoad> loadSceneInBackground(std::string_view name);

    // End of the frame: applies the pending load, then prepares or activates a background load.
    void applyPendingLoad();

    // Of the scene in the world; "" and -1 before the first load.
    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return active_.index; }
    const BuildTable& buildTable() const { return table_; }

private:
    bool request(const SceneEntry* entry, const std::string& asked);
    std::shared_ptr<SceneLoad> requestInBackground(const SceneEntry* entry, const std::string& asked);
    std::optional<SceneRoots> prepare(const SceneEntry& entry);
    void activate(const SceneEntry& entry, SceneRoots roots);

    World& world_;
    ResourceStore& store_;
    BuildTable table_;
    std::optional<SceneEntry> pending_;
    std::deque<std::shared_ptr<SceneLoad>> background_;
    SceneEntry active_;
    std::string activeName_;
};

}  // namespace pb
