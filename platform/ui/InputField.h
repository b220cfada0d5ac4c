// InputField: one line of text the child or a parent types. Typed text goes to the focused
// field (the event system focuses a field when it is clicked); it is appended at the end, one
// code point at a time up to `characterLimit` (0: no limit), and backspace removes the last
// whole code point, so "č" or "ñ" never leaves half a character behind. Invalid UTF-8 and
// control characters are dropped. The text is shown by `textComponent`; `placeholder` is
// shown only while the text is empty.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/TextLabel.h"

namespace pb {

class InputField : public Component, public PointerClickHandler {
public:
    std::string text;
    int characterLimit = 0;
    bool interactable = true;
    Ref<TextLabel> placeholder;
    Ref<TextLabel> textComponent;

    // Replaces the text (cleaned and cut to the limit).
    void setText(std::string_view utf8);
    void insert(std::string_view utf8);
    void backspace();

    // Whether the pointer and the keyboard reach it now (active, enabled, interactable).
    bool canEdit() const;
    bool isFocused() const { return focused_; }
    void setFocused(bool on) { focused_ = on; }

    // Brings the labels up to date with `text` (also done every frame, so code may write
    // `text` directly).
    void refresh();

    static size_t codePointCount(std::string_view utf8);
    // `utf8` as the field would hold it: printable code points only, at most `characterLimit`
    // of them (0: no limit).
    static std::string cleaned(std::string_view utf8, int characterLimit);

    void onCreated() override { focused_ = false; }
    void onEnabled() override { refresh(); }
    void onFrame() override { refresh(); }
    void onDisabled() override { focused_ = false; }
    // Focus is the event system's business; implementing the handler makes the field the
    // target of the click.
    void onPointerClick(PointerEvent&) override {}

private:
    bool focused_ = false;
};

}  // namespace pb
