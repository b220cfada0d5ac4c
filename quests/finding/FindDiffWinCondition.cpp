/*
 * Supplies the delayed win and the small helpers the variants share. A variant must have called
 * findStoryController before the win sequence finishes waiting, because `winPRompt` is read only
 * then.
 */
#include "quests/finding/FindDiffWinCondition.h"

#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/ui/TextLabel.h"
#include "shell/UIManager.h"
#include "story/QuestSeam.h"

pb::Sequence FindDiffWinCondition::WinPromtpWithDelay() {
    co_await pb::Wait{winDelay_};
    if (!quest::reportWin(winPRompt.get())) co_return;
    pb::log::info("it supose to happen to win");
}

void FindDiffWinCondition::defaultChildName() {
    // The name is static, so the placeholder set here is also what later readers outside this
    // quest see.
    if (!UIManager::pName) UIManager::pName = quest::kDummyName;
}

void FindDiffWinCondition::findStoryController() { winPRompt = quest::findStoryController(world()); }

void FindDiffWinCondition::writeCounter(const std::string& text) {
    if (pb::TextLabel* label = itemCountDebug.get()) label->text = text;
}

void FindDiffWinCondition::show(const pb::Ref<pb::TextLabel>& label, bool on) {
    if (pb::TextLabel* l = label.get()) l->object().setActive(on);
}
