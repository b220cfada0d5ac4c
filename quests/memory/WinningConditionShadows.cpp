/*
 * Runs one shared pair of tap steps over three numbered sets of scene fields, which lines()
 * gathers into a table indexed from zero. activate moves the choice by rewriting the ready flags;
 * connect reads them, adds a point to the line and then tests the whole table for the win.
 * Progress is held in the line widgets' own point lists, so the flags tell what is chosen, not
 * what is done. onFirstRun has to place the starting points before the first tap.
 */
#include "quests/memory/WinningConditionShadows.h"

#include <string>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/ui/LineWidget.h"
#include "platform/ui/TextLabel.h"
#include "story/QuestSeam.h"

namespace {

struct Texts {
    const char* praise;
    const char* chooseFirst;
};

// Croatian first: it is also what any other language number reads.
constexpr std::array<Texts, 6> kTexts = {{
    {"Bravisimo!", "Odaberi pravi lik, pa onda poveži!"},
    {"Well done!", "First tap the right picture, then connect it!"},
    {"Super gemacht!", "Tippe zuerst auf das richtige Bild und verbinde es dann!"},
    {"¡Muy bien!", "¡Primero toca el dibujo correcto y luego únelo!"},
    {"Bravisimo!", "Odaberi pravi lik, pa onda poveži!"},
    {"Ügyes vagy!", "Előbb a jó képre koppints, aztán kösd össze!"},
}};

// The range is tested before the cast, so a negative number falls back to row 0 instead of
// becoming a huge index: 3 reads row 3, while 6 and -1 read row 0.
const Texts& textsFor(int language) { return kTexts[language >= 1 && language <= 5 ? size_t(language) : 0]; }

pb::Vec2 localPoint(const pb::Ref<pb::Object>& o) { return o.get()->localPosition().xy(); }

}  // namespace

const char* WinningConditionShadows::praiseText(int language) { return textsFor(language).praise; }
const char* WinningConditionShadows::chooseFirstText(int language) { return textsFor(language).chooseFirst; }

// The entries point at the component's own fields, so a write through ready changes the field
// itself although the table is built anew on each call.
std::array<WinningConditionShadows::Line, WinningConditionShadows::kLines> WinningConditionShadows::lines() {
    return {{{&lineRend1, &beginPoint1, &endPoint1, &readyLine1},
             {&lineRend2, &beginPoint2, &endPoint2, &readyLine2},
             {&lineRend3, &beginPoint3, &endPoint3, &readyLine3}}};
}

void WinningConditionShadows::onFirstRun() {
    winPRompt = quest::findStoryController(world());
    for (const Line& l : lines()) {
        *l.ready = false;
        // A line without its widget or figure is skipped, and the others are still set up.
        pb::LineWidget* line = l.line->get();
        if (line && l.begin->get()) line->setPoint(0, localPoint(*l.begin));
    }
}

void WinningConditionShadows::activate(int k) {
    const auto all = lines();
    // Rewrites all three flags, so a new choice also cancels the old one: k = 1 leaves false,
    // true, false.
    for (int i = 0; i < kLines; ++i) *all[size_t(i)].ready = i == k;
    if (pb::TextLabel* debug = debugLineReadyTxt.get())
        debug->text = std::string("line read - ") + (*all[size_t(k)].ready ? "True" : "False");
}

void WinningConditionShadows::connect(int k) {
    pb::TextLabel* prompt = promptText.get();
    if (!*lines()[size_t(k)].ready) {
        if (prompt) prompt->text = chooseFirstText(quest::language());
        return;
    }
    // The point goes in before allConnected counts, so the tap that completes the last line also
    // starts the win.
    appendEndPoint(k);
    if (prompt) prompt->text = praiseText(quest::language());
    if (!winStarted_ && allConnected()) {
        // Set before the sequence starts and not cleared afterwards, so later taps still add
        // points but do not report a second win.
        winStarted_ = true;
        startSequence("WinPromptWithDelay");
    }
}

void WinningConditionShadows::appendEndPoint(int k) {
    const Line l = lines()[size_t(k)];
    pb::LineWidget* line = l.line->get();
    if (!line || !l.end->get()) return;
    line->points.push_back(localPoint(*l.end));
}

// Counts points instead of remembering taps: the start point and one end point make 2. A missing
// widget counts as not connected.
bool WinningConditionShadows::allConnected() {
    for (const Line& l : lines()) {
        const pb::LineWidget* line = l.line->get();
        if (!line || line->pointCount() < 2) return false;
    }
    return true;
}

pb::Sequence WinningConditionShadows::WinPromptWithDelay() {
    co_await pb::Wait{kWinDelay};
    quest::reportWin(winPRompt.get());
}

namespace {
using W = WinningConditionShadows;
const auto reg = pb::registerComponent<W>("WinningConditionShadows")
                     .field("lineRend1", &W::lineRend1)
                     .field("lineRend2", &W::lineRend2)
                     .field("lineRend3", &W::lineRend3)
                     .field("beginPoint1", &W::beginPoint1)
                     .field("endPoint1", &W::endPoint1)
                     .field("beginPoint2", &W::beginPoint2)
                     .field("endPoint2", &W::endPoint2)
                     .field("beginPoint3", &W::beginPoint3)
                     .field("endPoint3", &W::endPoint3)
                     .field("debugLineReadyTxt", &W::debugLineReadyTxt)
                     .field("promptText", &W::promptText)
                     .field("readyLine1", &W::readyLine1)
                     .field("readyLine2", &W::readyLine2)
                     .field("readyLine3", &W::readyLine3)
                     .field("winPRompt", &W::winPRompt)
                     .handler("ActivateLine1", &W::ActivateLine1)
                     .handler("ActivateLine2", &W::ActivateLine2)
                     .handler("ActivateLine3", &W::ActivateLine3)
                     .handler("ConnectLine1", &W::ConnectLine1)
                     .handler("ConnectLine2", &W::ConnectLine2)
                     .handler("ConnectLine3", &W::ConnectLine3)
                     .sequence("WinPromptWithDelay", &W::WinPromptWithDelay);
}  // namespace
