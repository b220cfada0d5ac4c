// LoadingScreenCtrl: a button that opens the Little Mermaid in the current language. English
// goes through a background load of its own scene (build index 11) behind a progress bar; the
// other languages load their scene at once.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace pb {
class Object;
class Slider;
class SceneLoad;
}  // namespace pb

class LoadingScreenCtrl : public pb::Component {
public:
    static constexpr int kEnglishScene = 11;

    pb::Ref<pb::Object> loadScrObj;
    pb::Ref<pb::Slider> slider;
    // The background load in progress (set by LS, not by the scene).
    std::shared_ptr<pb::SceneLoad> asyncOper;

    void LoadScrExample();
    pb::Sequence LS();
};
