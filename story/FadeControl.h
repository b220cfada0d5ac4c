// FadeControl: the story controller of a story scene, on the object "FlipPagesBook". Its start
// button fills the page, narration and quest lists from the resource folders of the story,
// the language and the age group, then turns page 1; every page is spawned from its template,
// faded in, written and spoken. Quests find it by its object's name and set isWinConditionSet.
// A story page can be heard again through its speaker button, an open quest's instruction by a
// tap on the banner. While a page is narrated, the sentence being read is highlighted in the
// page text when its clip has sentence timings. While the title card waits for its button, the
// folders that button will fill the lists from are loaded a few files a frame.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/resources/Preloader.h"
#include "story/SentenceTimings.h"
#include "story/StoryController.h"

namespace pb {
struct AudioClip;
}

class FadeControl : public StoryController {
public:
    // The child's name when none was entered.
    static constexpr const char* kFallbackName = "FgbphkhHwrbq7";

    std::vector<std::string> SceneParagraphs;
    std::vector<std::shared_ptr<pb::AudioClip>> sceneAudioClips;
    std::vector<std::shared_ptr<pb::AudioClip>> gameSceneAudioClips;
    pb::Ref<pb::AudioSource> aS;
    pb::Ref<pb::Object> StartJourneyButton;
    int debugAgeIndex = 0;

    pb::Ref<pb::Object> GameSceneBG;
    pb::Ref<pb::TextLabel> GameSceneTMProTxt;
    std::vector<std::string> QuestGoalsParagraph;
    // Shown while a story page is on screen with its narration.
    pb::Ref<pb::Object> replayButton;

    // Start-button handlers: fill the lists of the Little Mermaid or of Cinderella.
    void populateScenesArray();
    void populateCScenesArray();

    // The speaker button: the page's narration again, from its start. The quest banner: the
    // instruction again. Each does nothing while its page or quest is not on screen.
    void ReplayPageNarration();
    void ReplayQuestInstruction();

    // Resource folders of one story in one language (tables in the source).
    struct Folders;

    void onFrame() override;

protected:
    void whenCreated() override;
    void whenPageRemoved() override;
    bool showPageText(int page) override;
    void showLastPageText() override;
    void showAfterLastPage() override;
    void openQuest(int q, int n) override;
    bool replayPageNarration(int n) override;
    bool slideQuestPanelsAway() override;

private:
    void startStory(const Folders (&byLanguage)[5]);
    void fillLists(const Folders& folders);
    // The story the start button starts (by the handler it calls here), or null.
    const Folders* storyOfStartButton() const;
    void preloadWhileWaiting();
    // Cuts the spoken name too: whatever aS says next replaces the instruction it leads.
    bool speak(const std::vector<std::shared_ptr<pb::AudioClip>>& clips, size_t index);
    bool narratePage(int page);
    // Has the device decode the narration at `index` ahead of its page.
    void prepareNarration(size_t index);
    void showReplayButton(bool on);

    void followNarration();
    const SentenceTimings* timingsOf(const std::shared_ptr<pb::AudioClip>& clip);

    int narratedPage_ = 0;  // the story page whose narration belongs to the screen, or 0
    double narrated_ = 0;   // seconds since that narration started
    std::map<const pb::AudioClip*, std::optional<SentenceTimings>> timings_;
    int openQuest_ = -1;    // the quest whose instruction was spoken, or -1
    bool listsFilled_ = false;
    bool preloadPlanned_ = false;
    const Folders* preloading_ = nullptr;  // the story the title card's button starts
    pb::Preloader preload_;

    // The instruction of quest q, after the child's spoken name when there is a clip of it.
    bool speakInstruction(size_t q);

    pb::Ref<pb::AudioSource> nameVoice_;  // on a child "SpokenName", made at the first name said
};
