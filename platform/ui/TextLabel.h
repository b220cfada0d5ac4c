// TextLabel: a line or paragraph of text drawn in its widget rect. The renderer rasterises
// the text and may keep the result for as long as revision() stays the same: the revision
// moves on only when the text, size, colour, alignment or wrapping really change (writing
// the same text again every frame costs nothing). A label that shrinks to fit is drawn smaller
// when its text is larger than its rect (a long name in a greeting), never larger.
//
// A label with a highlight colour can show one byte range of its text in that colour (the
// sentence being read). It is laid out line by line so that the range can be found on screen;
// moving the range recolours the glyphs already rasterised and rasterises nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/ui/EnumField.h"
#include "platform/ui/Graphic.h"

namespace pb {

enum class TextAlign { TopLeft, Top, TopRight, MiddleLeft, Center, MiddleRight, BottomLeft, Bottom, BottomRight };

// Where the text sits in its rect: 0 (left / bottom), 0.5 or 1 (right / top).
float alignX(TextAlign a);
float alignY(TextAlign a);

template <>
struct EnumNames<TextAlign> {
    static const char* kind() { return "text alignment"; }
    static std::span<const EnumName<TextAlign>> list();
};
template <>
struct FieldTraits<TextAlign> : EnumFieldTraits<TextAlign> {};

class TextLabel : public Graphic {
public:
    TextLabel() { color = {0, 0, 0, 1}; }

    std::string text;
    float fontSize = 36;  // canvas units
    TextAlign alignment = TextAlign::TopLeft;
    bool wrap = true;
    // Drawn scaled down to the rect when the text would run past it. The glyphs are not
    // rasterised again for it, so this costs nothing per frame.
    bool shrinkToFit = false;
    // Transparent: the label is never highlighted. The range is empty when begin >= end.
    Color highlightColor{0, 0, 0, 0};
    size_t highlightBegin = 0;
    size_t highlightEnd = 0;

    bool highlights() const { return highlightColor.a > 0; }
    bool hasHighlight() const { return highlights() && highlightBegin < highlightEnd && highlightBegin < text.size(); }
    void clearHighlight() { highlightBegin = highlightEnd = 0; }

    uint64_t revision() const;

private:
    struct Seen {
        std::string text;
        float fontSize = 36;
        Color color{0, 0, 0, 1};
        TextAlign alignment = TextAlign::TopLeft;
        bool wrap = true;
    };
    mutable Seen seen_;
    mutable uint64_t revision_ = 0;
};

}  // namespace pb
