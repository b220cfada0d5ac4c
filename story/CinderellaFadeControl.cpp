/*
 * Overrides the page and quest steps of StoryController with fixed texts instead of loaded ones. A
 * page change writes the text and may remove currentGameButton; a quest page writes its text
 * first, then starts the timer, slides the controls in and spawns the quest, stopping at the first
 * step that fails.
 */
#include "story/CinderellaFadeControl.h"

#include <array>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/time/Tween.h"
#include "platform/ui/TextLabel.h"
#include "story/QuestSeam.h"

// Compiled from content/_texts/lm_cro.txt (pages 1 to 64; this controller shows 1 to 63).
extern const std::array<const char*, 64> kCroatianPageTexts;

namespace {
constexpr const char* kClosingSentence = "Ariela i Erik konačno su u miru i veselju živjeli sretno do kraja života!";
// The timer is still switched on for this page; only the slides of its two panels are left out.
constexpr int kQuestPageWithoutTimerSlide = 32;
}  // namespace

// Page 1 reads element 0 and page 63 element 62. Pages 0 and 64 give an empty text, not null, so
// the result can go straight into a label.
const char* CinderellaFadeControl::pageText(int n) {
    return n >= 1 && n <= kLastPage ? kCroatianPageTexts[static_cast<size_t>(n - 1)] : "";
}

bool CinderellaFadeControl::showPageText(int page) {
    if (!substituteTXT) return false;
    substituteTXT->text = pageText(page);
    if (page == 5) {
        if (!substituteTXTa) return false;
        substituteTXTa->text = pageText(page);
    }
    if ((page == 5 || page == 11) && currentGameButton) world().destroy(currentGameButton.get());
    return true;
}

// Without a FinalTxt label the page text stays; with one it is emptied, so the closing sentence
// stands alone.
void CinderellaFadeControl::showLastPageText() {
    auto* label = pb::componentOn<pb::TextLabel>(world().find("FinalTxt"));
    if (!label) return;
    label->text = kClosingSentence;
    if (substituteTXT) substituteTXT->text = "";
}

void CinderellaFadeControl::showAfterLastPage() {
    if (substituteTXT) substituteTXT->text = "";
}

void CinderellaFadeControl::openQuest(int q, int n) {
    // The page's own text whether or not its quest opens.
    if (substituteTXT) substituteTXT->text = pageText(n);
    if (!questTimer()) return;
    setQuestTimer(true);
    if (!slide(destroyGameScenesButton, 0, 1, 1)) return;
    if (n != kQuestPageWithoutTimerSlide && (!slide(TimerControlCarrier, 0, 1) || !slide(TimerControlBG, 0, 1))) return;
    if (!spawnQuest(static_cast<size_t>(q), 0.3f)) return;
    if (q == 0) pb::startTween(world(), pb::worldY(*destroyGameScenesButton, -20, 1));
    if (!substituteTXT) return;
    // Page 13 comes with a quest, so its button goes here and not in showPageText.
    if (n == 13 && currentGameButton) world().destroy(currentGameButton.get());
}

pb::Sequence CinderellaFadeControl::DestroyGameScenesCoroutine() {
    // The quest's fade-out is seen before it goes.
    co_await pb::Wait{0.5f};
    // Looked up after the wait: a quest already gone by then gives null and nothing is destroyed.
    if (pb::Object* quest = world().findWithTag(quest::kQuestTag)) world().destroy(quest);
}

namespace {
const auto reg = pb::registerComponent<CinderellaFadeControl>("CinderellaFadeControl")
                     .base<StoryController>()
                     .field("currentGameButton", &CinderellaFadeControl::currentGameButton)
                     .field("substituteTXTa", &CinderellaFadeControl::substituteTXTa)
                     .field("_MazeTransperentCanvas", &CinderellaFadeControl::_MazeTransperentCanvas);
}  // namespace
