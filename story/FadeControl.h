// FadeControl: the story controller of a story scene, on the object "FlipPagesBook". Its start
// button fills the page, narration and quest lists from the resource folders of the story,
// the language and the age group, then turns page 1; every page is spawned from its template,
// faded in, written and spoken. Quests find it by its object's name and set isWinConditionSet.
#pragma once

#include <memory>
#include <string>
#include <vector>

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

    // Start-button handlers: fill the lists of the Little Mermaid or of Cinderella.
    void populateScenesArray();
    void populateCScenesArray();

    // Resource folders of one story in one language (tables in the source).
    struct Folders;

protected:
    void whenCreated() override;
    bool showPageText(int page) override;
    void showLastPageText() override;
    void showAfterLastPage() override;
    void openQuest(int q, int n) override;
    bool replayPageNarration(int n) override;
    bool slideQuestPanelsAway() override;

private:
    void startStory(const Folders (&byLanguage)[5]);
    void fillLists(const Folders& folders);
    // Cuts the spoken name too: whatever aS says next replaces the instruction it leads.
    bool speak(const std::vector<std::shared_ptr<pb::AudioClip>>& clips, size_t index);
    // The instruction of quest q, after the child's spoken name when there is a clip of it.
    bool speakInstruction(size_t q);

    pb::Ref<pb::AudioSource> nameVoice_;  // on a child "SpokenName", made at the first name said
};
