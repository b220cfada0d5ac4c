// StoryController: what both story controllers share. It keeps the page number, replaces the
// page copy on screen after every change, opens the quest of a quest page, closes it, continues
// or reloads it after a win, shows the win prompt while the win flag is set, and leaves the
// story. FadeControl reads its texts and narration from lists filled at the start;
// CinderellaFadeControl has fixed texts and speaks nothing. The hooks below are where they
// differ; everything else runs here, step by step, stopping at the first missing piece.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace pb {
class AudioSource;
class Button;
class Object;
class TextLabel;
class WidgetGroup;
struct Template;
}  // namespace pb

class TimerForQuests;

class StoryController : public pb::Component {
public:
    // Quest pages in story order: page kQuestPages[q] opens quest q.
    static constexpr int kQuestPages[] = {6, 13, 18, 21, 25, 28, 32, 35, 39, 41, 45, 48, 55};
    static constexpr int kLastPage = 63;
    // The quest index of page n, or -1.
    static int questOfPage(int n);

    int sceneCount = 0;
    pb::Ref<pb::TextLabel> substituteTXT;
    pb::Ref<pb::Object> textFrame;
    pb::Ref<pb::Object> frameAnchor;
    pb::Ref<pb::TextLabel> debugSceneNumber;
    std::vector<std::shared_ptr<pb::Template>> sceneToSpawn;
    std::vector<std::shared_ptr<pb::Template>> gameSceneToSpawn;
    pb::Ref<pb::Object> sceneSpawner;
    pb::Ref<pb::WidgetGroup> tempSceneCurrent;
    pb::Ref<pb::AudioSource> pageFlipSFX;
    pb::Ref<pb::Button> fwdProgression;
    pb::Ref<pb::Button> bckProgression;
    pb::Ref<pb::Object> LastSceneExitButton;
    pb::Ref<pb::Object> GeneralPurposeSceneExitButton;
    pb::Ref<pb::Object> FinalTxt;

    pb::Ref<pb::Object> gameSceneSpawner;
    pb::Ref<pb::WidgetGroup> tempGameSceneCurrent;
    pb::Ref<pb::Object> destroyGameScenesButton;
    pb::Ref<pb::Object> TimerControlCarrier;
    pb::Ref<pb::Object> TimerControlBG;
    pb::Ref<pb::Object> winPromptCarrier;
    bool isWinConditionSet = false;

    void onCreated() override;
    void onFirstRun() override;
    void onFrame() override;

    // Page buttons.
    void SceneNumPlus();
    void SceneNumMinus();
    void CheckPageNum();
    void PlayFlipSFX();

    // Ways out of a quest.
    void DestroyGameSceneOne();
    void DestroyGameSceneAfterWin();
    void ReloadGameSceneAfterWin();

    // Leaving the story.
    void ExitCurrentStoryAndReturnToSuggestedUI();
    void BackToLittleStorySelection();
    void BackToLittleMermaid();
    void OpenColorGame();
    void OpenPairGame();

    pb::Sequence DisableButtons();
    pb::Sequence TemporaryDisableMainCloseQuestButton();
    virtual pb::Sequence DestroyGameScenesCoroutine();
    // The fifteen reload sequences differ only in the template they spawn.
    pb::Sequence reloadQuest(size_t templateIndex);
    template <size_t K>
    pb::Sequence reloadQuestNumber() {
        return reloadQuest(K);
    }

protected:
    // Where the two controllers differ.
    virtual void whenCreated() {}
    // Every page change, right after the page on screen was removed.
    virtual void whenPageRemoved() {}
    // Text and narration of a story page, after its copy was spawned; false stops the page.
    virtual bool showPageText(int page) = 0;
    // The closing page (63) after its arrangement and copy.
    virtual void showLastPageText() = 0;
    // Page 64.
    virtual void showAfterLastPage() = 0;
    // Pages 49, 50, 59 and 60 have the end-button arrangement for some stories.
    virtual bool hasStoryEndings() const { return true; }
    // Opening quest q on page n.
    virtual void openQuest(int q, int n) = 0;
    // The page's narration when a quest is left (a silent controller has none); false stops.
    virtual bool replayPageNarration(int n) {
        (void)n;
        return true;
    }
    // Whether continuing after a win starts the quest's removal before the panels move.
    virtual bool destroysQuestBeforeSlides() const { return true; }
    // The delay before the last page fades in.
    virtual float lastPageDelay() const { return 0.5f; }

    // An element the list has but the resource store could not fill (a missing or broken file).
    template <class T>
    static bool isEmptyPlace(const std::vector<std::shared_ptr<T>>& list, size_t i) {
        return i < list.size() && !list[i];
    }
    // Shared steps; each returns false when the scene lacks what it needs.
    bool spawnPage(size_t index, float delay, float duration);
    bool spawnQuest(size_t index, float duration);
    void destroyTagged(const char* tag);
    void midStoryArrangement();
    void lastPageArrangement();
    bool slide(const pb::Ref<pb::Object>& widget, float y, float seconds, float delay = 0);
    TimerForQuests* questTimer() const;
    void setQuestTimer(bool on);
    void setPageButtons(bool on);
    void logActiveAndEnabled();
    void loadBuildIndex(int index);
    // The quest copy fades out and the panels slide away (close and continue).
    bool slideQuestAway();
    virtual bool slideQuestPanelsAway();

private:
    void showStoryPage(int n);
    void showLastPage();
};
