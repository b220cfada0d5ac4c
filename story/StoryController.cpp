/*
 * Turns the page number into what is on screen. SceneNumPlus and SceneNumMinus change sceneCount;
 * CheckPageNum then removes the old page by its tag and picks the quest, story, last-page or
 * after-last branch. Pictures and quests are copied from templates under a spawner and faded in by
 * a tween on their group. The handlers that close, continue or reload a quest clear
 * isWinConditionSet, because onFrame shows the prompt and stops the timer as long as it is set.
 * Delayed steps are sequences started by name, so the names must match the registrations at the
 * end.
 */
#include "story/StoryController.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/time/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/GroupFade.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"
#include "shell/UIManager.h"
#include "story/QuestSeam.h"
#include "story/TimerForQuests.h"

namespace {

using quest::kPageTag;
using quest::kQuestTag;
// Longer than the 1 s delay before a story page starts to fade in, shorter than the 2 s until it
// is fully shown.
constexpr float kButtonPause = 1.5f;
// As long as the button's own slide in slideQuestPanelsAway.
constexpr float kCloseButtonPause = 1;
constexpr float kSlideOut = 400;
constexpr float kReloadPause = 0.1f;

}  // namespace

// A linear search: page 6 gives 0, page 55 gives 12, page 7 gives -1.
int StoryController::questOfPage(int n) {
    const auto* end = std::end(kQuestPages);
    const auto* at = std::find(std::begin(kQuestPages), end, n);
    return at == end ? -1 : static_cast<int>(at - std::begin(kQuestPages));
}

void StoryController::onCreated() {
    whenCreated();
    // The templates themselves are made transparent, so copies made later by spawnQuest start at
    // alpha 0 and have something to fade in from.
    for (const auto& tpl : gameSceneToSpawn)
        if (auto* group = tpl && tpl->root ? tpl->root->get<pb::WidgetGroup>() : nullptr) group->alpha = 0;
    isWinConditionSet = false;
}

void StoryController::onFirstRun() {
    // A missing reference ends the set-up: without bckProgression the forward button, the prompt
    // and the timer stay as the scene has them.
    if (!bckProgression) return;
    bckProgression->object().setActive(false);
    if (!fwdProgression) return;
    fwdProgression->object().setActive(false);
    if (!winPromptCarrier) return;
    winPromptCarrier->setActive(false);
    setQuestTimer(false);
}

void StoryController::onFrame() {
    // Going back from page 0 gives -1, for which CheckPageNum spawns no page; the count returns to
    // 0 here.
    if (sceneCount < 0) sceneCount = 0;
    // The checks run in sequence, so the win prompt below is handled only in a scene that also has
    // the debug label, the text frame and its anchor.
    if (!debugSceneNumber) return;
    debugSceneNumber->text = std::to_string(sceneCount);
    if (!textFrame || !frameAnchor) return;
    textFrame->setLocalPosition(frameAnchor->localPosition());
    if (!winPromptCarrier) return;
    // Read on every frame: code that hides the prompt must clear the flag too, or the prompt comes
    // back here.
    if (isWinConditionSet) {
        winPromptCarrier->setActive(true);
        setQuestTimer(false);
    } else {
        winPromptCarrier->setActive(false);
    }
}

// ---- pages

void StoryController::SceneNumPlus() {
    // The count has to change first, because CheckPageNum builds the page from it.
    ++sceneCount;
    CheckPageNum();
    startSequence("DisableButtons");
    pb::log::info("{}", sceneCount);
}

void StoryController::SceneNumMinus() {
    --sceneCount;
    CheckPageNum();
    startSequence("DisableButtons");
    pb::log::info("{}", sceneCount);
}

void StoryController::PlayFlipSFX() {
    if (pageFlipSFX) pageFlipSFX->play();
}

void StoryController::CheckPageNum() {
    // Removal comes before any branch, so a number without a page, such as 0 or 65, leaves no old
    // page behind.
    destroyTagged(kPageTag);
    whenPageRemoved();
    const int n = sceneCount;
    const int q = questOfPage(n);
    if (q >= 0) {
        openQuest(q, n);
        return;
    }
    if (n == kLastPage) {
        showLastPage();
        return;
    }
    if (n == kLastPage + 1) {
        showAfterLastPage();
        return;
    }
    // Pages 63 and 64 have returned above; this drops 0, negative numbers and everything from 65
    // up.
    if (n < 1 || n > kLastPage) return;

    // For a reader turning back from page 63 this undoes lastPageArrangement: the forward button
    // goes from -300 to 20 again.
    if (n == kLastPage - 1) midStoryArrangement();
    showStoryPage(n);
}

void StoryController::showStoryPage(int n) {
    // Pages count from 1, templates from 0: page 7 uses sceneToSpawn[6].
    const auto i = static_cast<size_t>(n - 1);
    // A page whose template could not be loaded keeps its place: its text and narration come
    // without a picture.
    if (!isEmptyPlace(sceneToSpawn, i)) {
        // An index past the end of the list is not an empty place: spawnPage fails and the text is
        // skipped as well. The copy is made before the template's alpha is cleared below, so the
        // first visit still has the template's own alpha.
        if (!spawnPage(i, 1, 1)) return;
        // Later visits of the first two pages fade in like every other page.
        if (n <= 2)
            if (auto* group = sceneToSpawn[i]->root->get<pb::WidgetGroup>()) group->alpha = 0;
    }
    if (!showPageText(n)) return;

    if (!hasStoryEndings()) return;
    const int story = UIManager::storyIndex;
    // Story 5 gets the last-page buttons on page 50 and story 2 on page 60. The page before, 49 or
    // 59, puts them back when the reader turns back.
    if ((story == 5 && n == 49) || (story == 2 && n == 59)) midStoryArrangement();
    if ((story == 5 && n == 50) || (story == 2 && n == 60)) lastPageArrangement();
}

void StoryController::showLastPage() {
    lastPageArrangement();
    // An empty place skips only the picture; any other failed spawn skips the text too.
    if (!isEmptyPlace(sceneToSpawn, kLastPage - 1) && !spawnPage(kLastPage - 1, lastPageDelay(), 0.7f)) return;
    showLastPageText();
}

bool StoryController::spawnPage(size_t index, float delay, float duration) {
    if (index >= sceneToSpawn.size() || !sceneToSpawn[index] || !sceneToSpawn[index]->root || !sceneSpawner)
        return false;
    pb::Object* copy = world().instantiate(*sceneToSpawn[index]->root, sceneSpawner.get());
    auto* group = copy->get<pb::WidgetGroup>();
    // Stored before the check, so a copy without a WidgetGroup empties tempSceneCurrent. That copy
    // stays in the scene without a fade, and the caller gets false.
    tempSceneCurrent = group;
    if (!group) return false;
    pb::startTween(world(), pb::groupAlpha(*group, 1, duration).after(delay));
    return true;
}

// Takes a quest index, not a page number: page 13 is quest 1.
bool StoryController::spawnQuest(size_t index, float duration) {
    if (index >= gameSceneToSpawn.size() || !gameSceneToSpawn[index] || !gameSceneToSpawn[index]->root ||
        !gameSceneSpawner)
        return false;
    pb::Object* copy = world().instantiate(*gameSceneToSpawn[index]->root, gameSceneSpawner.get());
    auto* group = copy->get<pb::WidgetGroup>();
    tempGameSceneCurrent = group;
    if (!group) return false;
    pb::startTween(world(), pb::groupAlpha(*group, 1, duration));
    return true;
}

// Removes at most one object per call; a tag nobody carries is no error.
void StoryController::destroyTagged(const char* tag) {
    if (pb::Object* o = world().findWithTag(tag)) world().destroy(o);
}

// ---- the end button

bool StoryController::slide(const pb::Ref<pb::Object>& widget, float y, float seconds, float delay) {
    // False means only that the reference is empty; true means the tween was started, not that it
    // has ended.
    if (!widget) return false;
    pb::startTween(world(), pb::anchoredY(*widget, y, seconds).ease(pb::Ease::InOutQuart).after(delay));
    return true;
}

// Moves the same three widgets as lastPageArrangement, to 20, 500 and -20 here and to -300, 0 and
// 300 there. A widget added to one needs its counterpart in the other.
void StoryController::midStoryArrangement() {
    if (!fwdProgression) return;
    slide(&fwdProgression->object(), 20, 0);
    if (!slide(LastSceneExitButton, 500, 1)) return;
    slide(GeneralPurposeSceneExitButton, -20, 0);
}

void StoryController::lastPageArrangement() {
    if (!fwdProgression) return;
    slide(&fwdProgression->object(), -300, 0);
    // A scene without LastSceneExitButton stops here, and its general exit button is not moved.
    if (!slide(LastSceneExitButton, 0, 1)) return;
    slide(GeneralPurposeSceneExitButton, 300, 0);
}

pb::Sequence StoryController::DisableButtons() {
    setPageButtons(false);
    co_await pb::Wait{kButtonPause};
    setPageButtons(true);
}

void StoryController::setPageButtons(bool on) {
    if (!bckProgression) return;
    bckProgression->setEnabled(on);
    if (!fwdProgression) return;
    fwdProgression->setEnabled(on);
}

// ---- quests

TimerForQuests* StoryController::questTimer() const {
    // Null when the carrier is empty or has no timer, so callers check the result.
    return pb::componentOn<TimerForQuests>(TimerControlCarrier.get());
}

void StoryController::setQuestTimer(bool on) {
    if (auto* timer = questTimer()) timer->setEnabled(on);
}

void StoryController::logActiveAndEnabled() { pb::log::info(isActiveAndEnabled() ? "True" : "False"); }

bool StoryController::slideQuestPanelsAway() {
    // The first missing panel ends the chain, but the panels before it are already moving by then.
    return slide(destroyGameScenesButton, kSlideOut, 1) && slide(TimerControlCarrier, kSlideOut, 1) &&
           slide(TimerControlBG, kSlideOut, 1);
}

bool StoryController::slideQuestAway() {
    if (!slideQuestPanelsAway()) return false;
    // A quest page whose quest never spawned has nothing to fade; the way back to the page
    // must still work.
    if (tempGameSceneCurrent) pb::startTween(world(), pb::groupAlpha(*tempGameSceneCurrent, 0, 0.3f));
    return true;
}

void StoryController::DestroyGameSceneOne() {
    const int n = sceneCount;
    // Both steps can refuse, so they come before the flag, the prompt and the timer are touched.
    if (!replayPageNarration(n) || !slideQuestAway()) return;
    isWinConditionSet = false;
    logActiveAndEnabled();
    if (!winPromptCarrier) return;
    winPromptCarrier->setActive(false);
    auto* timer = questTimer();
    if (!timer) return;
    timer->setEnabled(false);
    // TimerForQuests notices that timePast differs from the value it wrote last and restarts its
    // sum from 0.
    timer->timePast = 0;
    startSequence("TemporaryDisableMainCloseQuestButton");
    startSequence("DestroyGameScenesCoroutine");
    // The page's picture waits 0.3 s, the length of the fade-out in slideQuestAway. Page 13 spawns
    // template 12; page 62 is named separately because kQuestPages does not hold it.
    if (questOfPage(n) >= 0 || n == kLastPage - 1) spawnPage(static_cast<size_t>(n - 1), 0.3f, 1);
}

void StoryController::DestroyGameSceneAfterWin() {
    const int n = sceneCount;
    if (!replayPageNarration(n)) return;
    // When early is true, the quest's removal starts even if a missing panel ends the method two
    // lines on; otherwise it starts only after the checks have passed.
    const bool early = destroysQuestBeforeSlides();
    if (early) startSequence("DestroyGameScenesCoroutine");
    if (!slideQuestAway()) return;
    auto* timer = questTimer();
    if (!timer) return;
    timer->timePast = 0;
    isWinConditionSet = false;
    logActiveAndEnabled();
    if (!winPromptCarrier) return;
    winPromptCarrier->setActive(false);
    if (!early) startSequence("DestroyGameScenesCoroutine");
    if (questOfPage(n) >= 0 || n == kLastPage - 1) spawnPage(static_cast<size_t>(n - 1), 0.3f, 1);
}

namespace {
// Page n of a reload and the sequence it starts: the quest pages, then 62 and 64.
struct Reload {
    int page;
    const char* sequence;
};
// A row's position is also the gameSceneToSpawn index it respawns: page 6 is row 0, page 62 row 13
// and page 64 row 14. Reordering rows would therefore bring up the wrong quests.
constexpr Reload kReloads[] = {
    {6, "ReloadGameScenesOneCoroutine"},        {13, "ReloadGameScenesTwoCoroutine"},
    {18, "ReloadGameScenesThreeCoroutine"},     {21, "ReloadGameScenesFourCoroutine"},
    {25, "ReloadGameScenesFiveCoroutine"},      {28, "ReloadGameScenesSixCoroutine"},
    {32, "ReloadGameScenesSevenCoroutine"},     {35, "ReloadGameScenesEightCoroutine"},
    {39, "ReloadGameScenesNineCoroutine"},      {41, "ReloadGameScenesTenCoroutine"},
    {45, "ReloadGameScenesElevenCoroutine"},    {48, "ReloadGameScenesTwelveCoroutine"},
    {55, "ReloadGameScenesThirteenCoroutine"},  {62, "ReloadGameScenesFourteenCoroutine"},
    {64, "ReloadGameScenesFifthteenCoroutine"},
};
}  // namespace

void StoryController::ReloadGameSceneAfterWin() {
    // Must be cleared for the timer started below to keep running, since onFrame switches it off
    // while the flag is set.
    isWinConditionSet = false;
    if (!winPromptCarrier) return;
    winPromptCarrier->setActive(false);
    auto* timer = questTimer();
    if (!timer) return;
    timer->timePast = 0;
    timer->setEnabled(true);
    // On a page outside the table the prompt is hidden and the timer restarted, but no quest is
    // spawned.
    for (const Reload& r : kReloads)
        if (r.page == sceneCount) startSequence(r.sequence);
}

pb::Sequence StoryController::reloadQuest(size_t templateIndex) {
    // The old copy goes before the new one exists, since destroyTagged searches by tag alone and
    // could otherwise find the new one.
    destroyTagged(kQuestTag);
    co_await pb::Wait{kReloadPause};
    spawnQuest(templateIndex, 0.1f);
}

pb::Sequence StoryController::TemporaryDisableMainCloseQuestButton() {
    auto* button = pb::componentOn<pb::Button>(destroyGameScenesButton.get());
    if (!button) co_return;
    button->setEnabled(false);
    co_await pb::Wait{kCloseButtonPause};
    // The button may have gone with its scene while we waited.
    if (auto* again = pb::componentOn<pb::Button>(destroyGameScenesButton.get())) again->setEnabled(true);
}

pb::Sequence StoryController::DestroyGameScenesCoroutine() {
    destroyTagged(kQuestTag);
    isWinConditionSet = false;
    co_await pb::Wait{kReloadPause};
    // A win sequence of the quest that fired in the meantime is undone.
    isWinConditionSet = false;
}

// ---- leaving the story

void StoryController::loadBuildIndex(int index) {
    // Without a SceneManager service no scene is loaded and the story stays open.
    if (auto* scenes = world().service<pb::SceneManager>()) scenes->loadScene(index);
}

void StoryController::ExitCurrentStoryAndReturnToSuggestedUI() {
    // A static flag, set before the load so that the next scene can read it.
    UIManager::isTheStoryFinished = true;
    loadBuildIndex(0);
}
// Loads the same scene as the exit above but leaves isTheStoryFinished as it is.
void StoryController::BackToLittleStorySelection() { loadBuildIndex(0); }
void StoryController::BackToLittleMermaid() { loadBuildIndex(1); }
void StoryController::OpenColorGame() { loadBuildIndex(2); }
void StoryController::OpenPairGame() { loadBuildIndex(3); }

namespace {

// Expands once per row K of kReloads and binds its name to reloadQuestNumber<K>, so a new row is
// registered without a change here.
template <size_t... K>
void registerReloads(pb::ClassBuilder<StoryController>& b, std::index_sequence<K...>) {
    (b.sequence(kReloads[K].sequence, &StoryController::reloadQuestNumber<K>), ...);
}

// The lambda is called on the spot, during static initialisation. The builder is kept in b so that
// the reload sequences can be added by a separate call.
const auto reg = [] {
    auto b = pb::registerComponent<StoryController>("StoryController");
    b.field("sceneCount", &StoryController::sceneCount)
        .field("substituteTXT", &StoryController::substituteTXT)
        .field("textFrame", &StoryController::textFrame)
        .field("frameAnchor", &StoryController::frameAnchor)
        .field("debugSceneNumber", &StoryController::debugSceneNumber)
        .field("sceneToSpawn", &StoryController::sceneToSpawn)
        .field("gameSceneToSpawn", &StoryController::gameSceneToSpawn)
        .field("sceneSpawner", &StoryController::sceneSpawner)
        .field("tempSceneCurrent", &StoryController::tempSceneCurrent)
        .field("pageFlipSFX", &StoryController::pageFlipSFX)
        .field("fwdProgression", &StoryController::fwdProgression)
        .field("bckProgression", &StoryController::bckProgression)
        .field("LastSceneExitButton", &StoryController::LastSceneExitButton)
        .field("GeneralPurposeSceneExitButton", &StoryController::GeneralPurposeSceneExitButton)
        .field("FinalTxt", &StoryController::FinalTxt)
        .field("gameSceneSpawner", &StoryController::gameSceneSpawner)
        .field("tempGameSceneCurrent", &StoryController::tempGameSceneCurrent)
        .field("destroyGameScenesButton", &StoryController::destroyGameScenesButton)
        .field("TimerControlCarrier", &StoryController::TimerControlCarrier)
        .field("TimerControlBG", &StoryController::TimerControlBG)
        .field("winPromptCarrier", &StoryController::winPromptCarrier)
        .field("isWinConditionSet", &StoryController::isWinConditionSet)
        .handler("SceneNumPlus", &StoryController::SceneNumPlus)
        .handler("SceneNumMinus", &StoryController::SceneNumMinus)
        .handler("CheckPageNum", &StoryController::CheckPageNum)
        .handler("PlayFlipSFX", &StoryController::PlayFlipSFX)
        .handler("DestroyGameSceneOne", &StoryController::DestroyGameSceneOne)
        .handler("DestroyGameSceneAfterWin", &StoryController::DestroyGameSceneAfterWin)
        .handler("ReloadGameSceneAfterWin", &StoryController::ReloadGameSceneAfterWin)
        .handler("ExitCurrentStoryAndReturnToSuggestedUI", &StoryController::ExitCurrentStoryAndReturnToSuggestedUI)
        .handler("BackToLittleStorySelection", &StoryController::BackToLittleStorySelection)
        .handler("BackToLittleMermaid", &StoryController::BackToLittleMermaid)
        .handler("OpenColorGame", &StoryController::OpenColorGame)
        .handler("OpenPairGame", &StoryController::OpenPairGame)
        .sequence("DisableButtons", &StoryController::DisableButtons)
        .sequence("TemporaryDisableMainCloseQuestButton", &StoryController::TemporaryDisableMainCloseQuestButton)
        .sequence("DestroyGameScenesCoroutine", &StoryController::DestroyGameScenesCoroutine);
    registerReloads(b, std::make_index_sequence<std::size(kReloads)>());
    return 0;
}();

}  // namespace
