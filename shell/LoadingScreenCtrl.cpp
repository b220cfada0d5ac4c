#include "shell/LoadingScreenCtrl.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Slider.h"
#include "shell/MenuLanguage.h"

void LoadingScreenCtrl::LoadScrExample() { startSequence("LS"); }

pb::Sequence LoadingScreenCtrl::LS() {
    auto* scenes = world().service<pb::SceneManager>();
    const int language = MenuLanguage::languageIndex;
    if (scenes && language == 1 && loadScrObj) {
        loadScrObj->setActive(false);
        asyncOper = scenes->loadSceneInBackground(kEnglishScene);
        asyncOper->allowActivation(false);
        // Keep the load in hand, so a failed or finished one is not waited on.
        const auto load = asyncOper;
        while (!load->isDone()) {
            // Without a progress bar the scene still opens: a load held for ever would also
            // hold every later background load behind it.
            if (slider) slider->setValue(1);
            load->allowActivation(true);
            co_await pb::NextFrame();
        }
    } else if (scenes && language >= 2 && language <= 5) {
        // The Little Mermaid scenes of German to Hungarian sit at build indices 2 to 5.
        scenes->loadScene(language);
    }
    co_await pb::NextFrame();
}

namespace {
const auto reg = pb::registerComponent<LoadingScreenCtrl>("LoadingScreenCtrl")
                     .field("loadScrObj", &LoadingScreenCtrl::loadScrObj)
                     .field("slider", &LoadingScreenCtrl::slider)
                     .handler("LoadScrExample", &LoadingScreenCtrl::LoadScrExample)
                     .sequence("LS", &LoadingScreenCtrl::LS);
}
