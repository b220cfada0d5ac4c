// WinPromptAudioClip: gives the win prompt's audio source the cheer of the current language
// (one clip per language, English first). It only chooses the clip: the source plays it
// whenever the prompt is shown.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pb {
class AudioSource;
struct AudioClip;
}  // namespace pb

class WinPromptAudioClip : public pb::Component {
public:
    pb::Ref<pb::AudioSource> s;
    std::vector<std::shared_ptr<pb::AudioClip>> c;

    void onFirstRun() override;
};
