// CinderellaFadeControl: a story controller for a scene without narration or resource lists.
// Its page texts are fixed (the Croatian Little Mermaid, one paragraph per page), its page and
// quest templates are the lists the scene author gives it, and it speaks nothing: no quest panel
// and no instruction. Quests report their wins to a FadeControl, never to this controller.
#pragma once

#include "story/StoryController.h"

class CinderellaFadeControl : public StoryController {
public:
    pb::Ref<pb::Object> currentGameButton;
    pb::Ref<pb::TextLabel> substituteTXTa;
    pb::Ref<pb::Object> _MazeTransperentCanvas;  // kept for scenes that set it; nothing reads it

    // The fixed text of page n (1 to 63; empty otherwise).
    static const char* pageText(int n);

    pb::Sequence DestroyGameScenesCoroutine() override;

protected:
    bool showPageText(int page) override;
    void showLastPageText() override;
    void showAfterLastPage() override;
    bool hasStoryEndings() const override { return false; }
    void openQuest(int q, int n) override;
    bool destroysQuestBeforeSlides() const override { return false; }
    float lastPageDelay() const override { return 0; }
};
