/*
 * Fills book data on two separate paths: pictures go onto the page objects at creation, and
 * templates go into the FadeControl found on `fc`. The second path takes two handler calls in
 * order, loadPrefabs to fill `sceneToPopulate` and PopulateStoryScenes to copy it over; a list set
 * in the scene can be copied without the first.
 */
#include "story/PopulateBookPages.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "story/FadeControl.h"

void PopulateBookPages::onCreated() {
    for (size_t k = 0; k < pageObjects.size(); ++k) {
        auto* image = pb::componentOn<pb::Image>(pageObjects[k].get());
        // Objects and pictures pair by index: with three objects and two pictures, the third
        // object keeps the picture it had.
        if (!image || k >= pageImages.size()) return;
        image->picture = pageImages[k];
    }
}

void PopulateBookPages::loadPrefabs() {
    auto* store = world().service<pb::ResourceStore>();
    if (!store) return;
    // Replaces the whole list, including templates set in the scene.
    sceneToPopulate = store->loadAll<pb::Template>(kPageFolder);
}

void PopulateBookPages::PopulateStoryScenes() {
    auto* book = pb::componentOn<FadeControl>(fc.get());
    if (!book) return;
    for (size_t k = 0; k < book->sceneToSpawn.size(); ++k) {
        // The shorter list sets the limit: with five pages and three templates, only places 0 to 2
        // can change.
        if (k >= sceneToPopulate.size()) return;
        // An empty place keeps the controller's own page there.
        if (sceneToPopulate[k]) book->sceneToSpawn[k] = sceneToPopulate[k];
    }
}

namespace {
const auto reg = pb::registerComponent<PopulateBookPages>("PopulateBookPages")
                     .field("pageObjects", &PopulateBookPages::pageObjects)
                     .field("pageImages", &PopulateBookPages::pageImages)
                     .field("fc", &PopulateBookPages::fc)
                     .field("sceneToPopulate", &PopulateBookPages::sceneToPopulate)
                     .handler("loadPrefabs", &PopulateBookPages::loadPrefabs)
                     .handler("PopulateStoryScenes", &PopulateBookPages::PopulateStoryScenes);
}
