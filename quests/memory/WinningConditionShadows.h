// WinningConditionShadows: the line-connecting shadow quest. Three figures and their three
// shadows are buttons: a tap on figure k (ActivateLine k) chooses it, a tap on shadow k
// (ConnectLine k) then draws line k from the figure to its shadow and praises; a shadow tapped
// while its own figure is not the chosen one asks the child to choose the right figure first.
// The choice stays, so tapping the same shadow again adds its end point once more.
//
// Every line starts at its figure (`beginPoint` k) and ends at its shadow (`endPoint` k); the
// points are their local positions, so lines, figures and shadows share one parent.
//
// The quest is won once every line reaches its shadow: 1.5 s after the third line is drawn
// it reports the win to the story controller, once.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Sequence.h"

namespace pb {
class LineWidget;
class Object;
class TextLabel;
}  // namespace pb

class WinningConditionShadows : public pb::Component {
public:
    static constexpr int kLines = 3;
    static constexpr float kWinDelay = 1.5f;

    pb::Ref<pb::LineWidget> lineRend1, lineRend2, lineRend3;
    pb::Ref<pb::Object> beginPoint1, endPoint1, beginPoint2, endPoint2, beginPoint3, endPoint3;
    pb::Ref<pb::TextLabel> debugLineReadyTxt;
    pb::Ref<pb::TextLabel> promptText;
    bool readyLine1 = false, readyLine2 = false, readyLine3 = false;
    pb::Ref<pb::Object> winPRompt;

    void onFirstRun() override;

    void ActivateLine1() { activate(0); }
    void ActivateLine2() { activate(1); }
    void ActivateLine3() { activate(2); }
    void ConnectLine1() { connect(0); }
    void ConnectLine2() { connect(1); }
    void ConnectLine3() { connect(2); }

    pb::Sequence WinPromptWithDelay();

    // What promptText says after a line is drawn, and after a shadow tapped with the wrong
    // figure chosen, in a language (1 English ... 5 Hungarian; any other: Croatian).
    static const char* praiseText(int language);
    static const char* chooseFirstText(int language);

private:
    struct Line {
        pb::Ref<pb::LineWidget>* line;
        pb::Ref<pb::Object>* begin;
        pb::Ref<pb::Object>* end;
        bool* ready;
    };
    std::array<Line, kLines> lines();

    void activate(int k);
    void connect(int k);
    // The internal step of each line: its end point appended.
    void appendEndPoint(int k);
    bool allConnected();

    bool winStarted_ = false;
};
