/*
 * Picks one of a label's own texts by the language number it shares with LanguageManager, and
 * copies it to the TextLabel on the same object.
 */
#include "localisation/LocalisedLabel.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/ui/TextLabel.h"
#include "shell/MenuLanguage.h"

const std::string* LocalisedLabel::textFor(int language) const {
    // With three texts in the scene, language 4 gives null and write() changes nothing.
    if (language < 1 || static_cast<size_t>(language) > texts.size()) return nullptr;
    return &texts[static_cast<size_t>(language - 1)];
}

void LocalisedLabel::write() {
    const std::string* text = textFor(MenuLanguage::languageIndex);
    auto* label = object().get<pb::TextLabel>();
    if (text && label && label->text != *text) label->text = *text;
}

namespace {
const auto reg = pb::registerComponent<LocalisedLabel>("LocalisedLabel").field("texts", &LocalisedLabel::texts);
}
