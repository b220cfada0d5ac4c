#include "platform/ui/InputField.h"

#include "platform/core/Object.h"
#include "platform/ui/WidgetGroup.h"

namespace pb {

namespace {
const auto reg = registerComponent<InputField>("InputField")
                     .field("text", &InputField::text)
                     .field("characterLimit", &InputField::characterLimit)
                     .field("interactable", &InputField::interactable)
                     .field("placeholder", &InputField::placeholder)
                     .field("textComponent", &InputField::textComponent);

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at s[i] and its code point, or 0 when the bytes
// there are not one (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut off).
size_t decodeAt(std::string_view s, size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // Sequence length, payload bits of the lead byte, smallest code point of that length.
    struct Form {
        unsigned char mask, lead, bits;
        size_t len;
        char32_t min;
    };
    static constexpr Form kForms[] = {
        {0xE0, 0xC0, 0x1F, 2, 0x80}, {0xF0, 0xE0, 0x0F, 3, 0x800}, {0xF8, 0xF0, 0x07, 4, 0x10000}};
    const Form* form = nullptr;
    for (const Form& f : kForms)
        if ((b0 & f.mask) == f.lead) form = &f;
    if (!form) return 0;
    const size_t len = form->len;
    const char32_t min = form->min;
    cp = b0 & form->bits;
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (!isContinuation(b)) return 0;
        cp = cp << 6 | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

// Appends the printable code points of `in` to `out` while `room` lasts (negative: no limit).
void appendClean(std::string& out, std::string_view in, long room) {
    for (size_t i = 0; i < in.size() && room != 0;) {
        char32_t cp;
        const size_t len = decodeAt(in, i, cp);
        if (len == 0) {
            ++i;
            continue;
        }
        if (!isControl(cp)) {
            out.append(in.substr(i, len));
            if (room > 0) --room;
        }
        i += len;
    }
}
}  // namespace

size_t InputField::codePointCount(std::string_view s) {
    size_t n = 0;
    for (unsigned char b : s)
        if (!isContinuation(b)) ++n;
    return n;
}

std::string InputField::cleaned(std::string_view utf8, int limit) {
    std::string clean;
    appendClean(clean, utf8, limit > 0 ? limit : -1);
    return clean;
}

void InputField::setText(std::string_view utf8) {
    text = cleaned(utf8, characterLimit);
    refresh();
}

void InputField::insert(std::string_view utf8) {
    long room = -1;
    if (characterLimit > 0) {
        const long used = static_cast<long>(codePointCount(text));
        room = characterLimit > used ? characterLimit - used : 0;
        if (room == 0) return;
    }
    appendClean(text, utf8, room);
    refresh();
}

void InputField::backspace() {
    if (text.empty()) return;
    // Step back to the start of the last code point; text set by code may be malformed, so
    // a sequence that does not decode loses only its last byte.
    size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 && isContinuation(static_cast<unsigned char>(text[start]))) --start;
    char32_t cp;
    if (decodeAt(text, start, cp) != text.size() - start) start = text.size() - 1;
    text.erase(start);
    refresh();
}

bool InputField::canEdit() const { return interactable && isActiveAndEnabled() && interactableAt(object()); }

void InputField::refresh() {
    if (TextLabel* shown = textComponent.get()) shown->text = text;
    if (TextLabel* hint = placeholder.get()) hint->setEnabled(text.empty());
}

}  // namespace pb
