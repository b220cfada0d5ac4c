/*
 * Turns one number, the run's language, into the text of the menu's labels. A static registration
 * ties the fields and button handlers to names, taking the label names from the MenuTexts table.
 * Creation loads the number from the settings and a language button replaces it through
 * changeLanguage; both then call CheckLanguageIndex, which walks the same table and fills the
 * labels. The buttons depend on uiMan, which onFirstRun looks up.
 */
#include "localisation/LanguageManager.h"

#include <string>

#include "localisation/MenuTexts.h"
#include "localisation/UpperCase.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/store/Settings.h"
#include "shell/ParentGate.h"
#include "shell/UIManager.h"
#include "shell/WebLinks.h"

namespace {

// The author's fields first, then every label in table order, so that the scene file's field
// list reads like the table.
const auto reg = [] {
    auto c = pb::registerComponent<LanguageManager>("LanguageManager");
    c.field("uiMan", &LanguageManager::uiMan).field("debugLangIndex", &LanguageManager::debugLangIndex);
    // This runs during static initialisation, which works because the table is a compile-time
    // constant and needs no initialiser of its own to run first.
    for (const MenuText& row : menuTexts()) c.field(std::string(row.label), row.field);
    c.field("inputNameField", &LanguageManager::inputNameField)
        .handler("CheckLanguageIndex", &LanguageManager::CheckLanguageIndex)
        .handler("ChangeLanguageEng", &LanguageManager::ChangeLanguageEng)
        .handler("ChangeLanguageGer", &LanguageManager::ChangeLanguageGer)
        .handler("ChangeLanguageEsp", &LanguageManager::ChangeLanguageEsp)
        .handler("ChangeLanguageCro", &LanguageManager::ChangeLanguageCro)
        .handler("ChangeLanguageHun", &LanguageManager::ChangeLanguageHun)
        .handler("OpenGDPRHyperLink", &LanguageManager::OpenGDPRHyperLink);
    return c;
}();

std::string textFor(const MenuText& row, int language) {
    // Languages count from 1 and the array from 0, so Croatian, 4, reads texts[3]. There is no
    // range check here: CheckLanguageIndex has already turned away other numbers, and 0 would wrap
    // to a huge index.
    const std::string_view text = row.texts[static_cast<size_t>(language - 1)];
    switch (row.rule) {
        case TextRule::UpperCase:
            return upperCased(text);
        case TextRule::GreetingAndName:
            return std::string(text) + UIManager::pName.value_or("");
        case TextRule::AsWritten:
            break;
    }
    return std::string(text);
}

}  // namespace

void LanguageManager::onCreated() {
    // Without a settings service the language keeps the value it already had.
    if (auto* settings = world().service<pb::Settings>()) languageIndex = settings->getInt("LangIndexNumber", 1);
    CheckLanguageIndex();
}

void LanguageManager::onFirstRun() {
    uiMan = world().find("UIManager");
    CheckLanguageIndex();
}

void LanguageManager::onFrame() {
    if (debugLangIndex) debugLangIndex->text = std::to_string(languageIndex);
}

void LanguageManager::CheckLanguageIndex() {
    // 0 becomes 1, English, and is stored back; a number such as -1 is kept, but no label is
    // touched.
    if (languageIndex == 0) languageIndex = 1;
    if (languageIndex < 1 || languageIndex > kLanguageCount) return;

    std::string_view firstMissing;
    int missing = 0;
    for (const MenuText& row : menuTexts()) {
        pb::TextLabel* label = (this->*row.field).get();
        if (!label) {
            if (missing++ == 0) firstMissing = row.label;
            continue;
        }
        // Only the size is copied, and the refresh never sets the source's own size, so the
        // source's row may come later in the table.
        if (row.fontSizeFrom)
            if (const pb::TextLabel* from = (this->*row.fontSizeFrom).get()) label->fontSize = from->fontSize;
        label->text = textFor(row, languageIndex);
    }
    if (missing > 0)
        pb::log::info("LanguageManager: {} label field(s) not set, the first is {}; the other labels were written",
                      missing, firstMissing);
}

void LanguageManager::changeLanguage(int index) {
    UIManager* menu = uiMan ? uiMan->get<UIManager>() : nullptr;
    // Both checks come before any change, so a refused press leaves the language and the labels as
    // they were.
    if (!menu || !menu->tapSFX) {
        pb::log::info("LanguageManager: no tap sound on the UIManager object; language {} not chosen", index);
        return;
    }
    menu->tapSFX->play();
    languageIndex = index;
    CheckLanguageIndex();
}

void LanguageManager::ChangeLanguageEng() { changeLanguage(1); }
void LanguageManager::ChangeLanguageGer() { changeLanguage(2); }
void LanguageManager::ChangeLanguageEsp() { changeLanguage(3); }
void LanguageManager::ChangeLanguageCro() { changeLanguage(4); }
void LanguageManager::ChangeLanguageHun() { changeLanguage(5); }

void LanguageManager::OpenGDPRHyperLink() {
    // An empty address has already been reported by webLinks; the opener logs what it refuses.
    openWebPage(world(), webLinks(world()).privacyPolicy);
}
