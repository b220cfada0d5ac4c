// LanguageManager: the menu scene's keeper of the language. It holds the current language for
// the whole run (story scenes, the loading screen and the quests read it to pick narration,
// scenes and texts) and writes every localised label of the menu pages in that language.
//
// The texts themselves are data (localisation/MenuTexts.h): one row per label, five texts per
// row, walked in order by CheckLanguageIndex. The language buttons change the language at once
// without storing it; the main menu stores it when the parent confirms. The language itself,
// languageIndex, is the shell's (shell/MenuLanguage.h), which the main menu drives this through.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"
#include "shell/MenuLanguage.h"

class LanguageManager : public pb::Component, public MenuLanguage {
public:
    // The object named "UIManager", found when the component first runs.
    pb::Ref<pb::Object> uiMan;
    // Shows languageIndex as a number, every frame.
    pb::Ref<pb::TextLabel> debugLangIndex;

    // The localised labels, in the order the refresh writes them.
    pb::Ref<pb::TextLabel> weclomeTxtOne;
    pb::Ref<pb::TextLabel> weclomeTxtTwo;
    pb::Ref<pb::TextLabel> weclomeTxtThree;
    pb::Ref<pb::TextLabel> confirmTxt;
    pb::Ref<pb::TextLabel> GDPRHyperTxt;
    pb::Ref<pb::TextLabel> costumizeTxtOne;
    pb::Ref<pb::TextLabel> costumizeTxtTwo;
    pb::Ref<pb::TextLabel> costumizeTxtThree;
    pb::Ref<pb::TextLabel> startJourneyButtonTxt;
    pb::Ref<pb::TextLabel> helloTxt;
    pb::Ref<pb::TextLabel> whatStoryTxt;
    pb::Ref<pb::TextLabel> LittleMermaidTitleTxt;
    pb::Ref<pb::TextLabel> CinderellaTitleTxt;
    pb::Ref<pb::TextLabel> TheUglyDucklingTitleTxt;
    pb::Ref<pb::TextLabel> PussInBootsTitleTxt;
    pb::Ref<pb::TextLabel> SnowWhiteTitleTxt;
    pb::Ref<pb::TextLabel> LittleMermaidPageTitle;
    pb::Ref<pb::TextLabel> LittleMermaidChooseAgeTxt;
    pb::Ref<pb::TextLabel> LittleMermaidAboutTxt;
    pb::Ref<pb::TextLabel> LittleMermaidAboutLorem;
    pb::Ref<pb::TextLabel> lm34bTxt;
    pb::Ref<pb::TextLabel> lm45bTxt;
    pb::Ref<pb::TextLabel> lm57bTxt;
    pb::Ref<pb::TextLabel> lm7bTxt;
    pb::Ref<pb::TextLabel> CinderellaPageTitle;
    pb::Ref<pb::TextLabel> CinderellaChooseAgeTxt;
    pb::Ref<pb::TextLabel> CinderellaAboutTxt;
    pb::Ref<pb::TextLabel> CinderellaAboutLorem;
    pb::Ref<pb::TextLabel> c34bTxt;
    pb::Ref<pb::TextLabel> c45bTxt;
    pb::Ref<pb::TextLabel> c57bTxt;
    pb::Ref<pb::TextLabel> c7bTxt;
    pb::Ref<pb::TextLabel> TheUglyDucklingPageTitle;
    pb::Ref<pb::TextLabel> TheUglyDucklingChooseAgeTxt;
    pb::Ref<pb::TextLabel> TheUglyDucklingAboutTxt;
    pb::Ref<pb::TextLabel> TheUglyDucklingAboutLorem;
    pb::Ref<pb::TextLabel> PussInBootsPageTitle;
    pb::Ref<pb::TextLabel> PussInBootsChooseAgeTxt;
    pb::Ref<pb::TextLabel> PussInBootsAboutTxt;
    pb::Ref<pb::TextLabel> PussInBootsAboutLorem;
    pb::Ref<pb::TextLabel> SnowWhitePageTitle;
    pb::Ref<pb::TextLabel> SnowWhiteChooseAgeTxt;
    pb::Ref<pb::TextLabel> SnowWhiteAboutTxt;
    pb::Ref<pb::TextLabel> SnowWhiteAboutLorem;
    pb::Ref<pb::TextLabel> SuggestedPageTitle;
    pb::Ref<pb::TextLabel> SuggestedPageSubTxt;
    pb::Ref<pb::TextLabel> SuggestedPageFirstSuggestedStoryTxt;
    pb::Ref<pb::TextLabel> SuggestedPageSecondSuggestedStoryTxt;
    pb::Ref<pb::TextLabel> SuggestedPageThirdSuggestedStoryTxt;
    pb::Ref<pb::TextLabel> PageTitleLabel;
    pb::Ref<pb::TextLabel> ChildNameLabel;
    pb::Ref<pb::TextLabel> LanguageLabel;
    pb::Ref<pb::TextLabel> TAndCLabel;
    pb::Ref<pb::TextLabel> ProjectWebLabel;
    pb::Ref<pb::TextLabel> AboutTheProjectLabel;
    pb::Ref<pb::TextLabel> AboutTheProjectContent;
    pb::Ref<pb::TextLabel> SubLanguageLabel;
    pb::Ref<pb::TextLabel> SubPromptActionLabel;
    pb::Ref<pb::TextLabel> CostumizeExpTxtLabel;
    pb::Ref<pb::TextLabel> FirstNameLabel;
    pb::Ref<pb::TextLabel> TAndCpageLabel;
    pb::Ref<pb::TextLabel> TAndCContent;

    // The name page's input text; the main menu reads it when the name is confirmed.
    pb::Ref<pb::TextLabel> inputNameField;

    // Takes the stored language (English when none is stored) and writes the labels.
    void onCreated() override;
    // Finds the main menu, then writes the labels again.
    void onFirstRun() override;
    void onFrame() override;

    // Writes every label for the current language. A label the scene leaves unset is skipped
    // (one log line names the first of them); the others are written all the same.
    void CheckLanguageIndex() override;
    pb::TextLabel* nameInput() const override { return inputNameField.get(); }

    // The language buttons: tap sound, new language, refresh. Nothing is stored here.
    void ChangeLanguageEng();
    void ChangeLanguageGer();
    void ChangeLanguageEsp();
    void ChangeLanguageCro();
    void ChangeLanguageHun();

    // Opens the privacy-policy page configured in app.json.
    void OpenGDPRHyperLink();

private:
    void changeLanguage(int index);
};
