// MenuLanguage: the language of the run, and what the main menu asks of the component that
// writes its labels in that language. The label writer (localisation's LanguageManager) derives
// from it, so the menu holds the language, has the labels rewritten and reads the typed name
// without knowing the text tables: localisation builds on shell, never the other way round.
#pragma once

namespace pb {
class TextLabel;
}

class MenuLanguage {
public:
    // 1 English, 2 German, 3 Spanish, 4 Croatian, 5 Hungarian; 0 means not known yet and becomes
    // 1 at the next refresh. Any other value leaves the labels as they are. Story scenes, the
    // loading screen and the quests read it to pick narration, scenes and texts.
    static inline int languageIndex = 1;

    // Writes every label for the current language.
    virtual void CheckLanguageIndex() = 0;
    // The name page's input text; null when the scene leaves it unset.
    virtual pb::TextLabel* nameInput() const = 0;

protected:
    ~MenuLanguage() = default;
};
