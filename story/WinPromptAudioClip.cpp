/*
 * Picks a clip from c by the language index once, on the first run; a later language change is not
 * followed here.
 */
#include "story/WinPromptAudioClip.h"

#include "localisation/LanguageManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"

void WinPromptAudioClip::onFirstRun() {
    const int language = LanguageManager::languageIndex;
    // An unknown language keeps the clip the author gave the source.
    if (language < 1 || language > 5) return;
    const auto index = static_cast<size_t>(language - 1);
    // Languages count from 1: language 3 takes c[2]. A list too short for the language changes
    // nothing.
    if (!s || index >= c.size()) return;
    s->setClip(c[index]);
}

namespace {
const auto reg = pb::registerComponent<WinPromptAudioClip>("WinPromptAudioClip")
                     .field("s", &WinPromptAudioClip::s)
                     .field("c", &WinPromptAudioClip::c);
}
