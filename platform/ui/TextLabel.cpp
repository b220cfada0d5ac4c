/*
 * Gives alignments their content names, turns them into positions within a rect, and tells when a
 * label's look has changed. alignX and alignY split the same nine values by column and by row, so
 * BottomRight yields 1 and 0. revision() works by comparison with a stored snapshot, so the
 * label's public fields can be written without any notification.
 */
#include "platform/ui/TextLabel.h"

namespace pb {

namespace {
const auto reg = registerGraphic<TextLabel>("TextLabel")
                     .field("text", &TextLabel::text)
                     .field("fontSize", &TextLabel::fontSize)
                     .field("alignment", &TextLabel::alignment)
                     .field("wrap", &TextLabel::wrap)
                     .field("shrinkToFit", &TextLabel::shrinkToFit)
                     .field("highlightColor", &TextLabel::highlightColor);

// Canonical names first; the aliases are the other spellings authors reach for.
constexpr EnumName<TextAlign> kNames[] = {
    {"TopLeft", TextAlign::TopLeft},
    {"Top", TextAlign::Top},
    {"TopRight", TextAlign::TopRight},
    {"MiddleLeft", TextAlign::MiddleLeft},
    {"Center", TextAlign::Center},
    {"MiddleRight", TextAlign::MiddleRight},
    {"BottomLeft", TextAlign::BottomLeft},
    {"Bottom", TextAlign::Bottom},
    {"BottomRight", TextAlign::BottomRight},
    {"TopCenter", TextAlign::Top},
    {"Left", TextAlign::MiddleLeft},
    {"MiddleCenter", TextAlign::Center},
    {"Centre", TextAlign::Center},
    {"Right", TextAlign::MiddleRight},
    {"BottomCenter", TextAlign::Bottom},
    {"UpperLeft", TextAlign::TopLeft},
    {"UpperRight", TextAlign::TopRight},
    {"UpperCenter", TextAlign::Top},
    {"LowerLeft", TextAlign::BottomLeft},
    {"LowerCenter", TextAlign::Bottom},
    {"LowerRight", TextAlign::BottomRight},
};
}  // namespace

std::span<const EnumName<TextAlign>> EnumNames<TextAlign>::list() { return kNames; }

float alignX(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::BottomLeft: return 0;
        case TextAlign::TopRight:
        case TextAlign::MiddleRight:
        case TextAlign::BottomRight: return 1;
        // The middle column: Top, Center and Bottom.
        default: return 0.5f;
    }
}

float alignY(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft:
        case TextAlign::Top:
        case TextAlign::TopRight: return 1;
        case TextAlign::BottomLeft:
        case TextAlign::Bottom:
        case TextAlign::BottomRight: return 0;
        // The middle row: MiddleLeft, Center and MiddleRight.
        default: return 0.5f;
    }
}

// Changes are noticed here, not when a field is written: several writes between two calls move the
// revision by one, and a text changed and then restored between calls does not move it. The
// snapshot starts with the label's own defaults, so an untouched label reports 0.
uint64_t TextLabel::revision() const {
    // The highlight and shrinkToFit are left out because neither needs the glyphs rasterised
    // again. A new field that alters the glyphs belongs both in this test and in Seen.
    if (text != seen_.text || fontSize != seen_.fontSize || color != seen_.color || alignment != seen_.alignment ||
        wrap != seen_.wrap) {
        seen_ = {text, fontSize, color, alignment, wrap};
        ++revision_;
    }
    return revision_;
}

}  // namespace pb
