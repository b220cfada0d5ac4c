// UIManager: the main menu of the start scene. It shows and hides the menu pages (language,
// name, story list, one page per story, suggested stories, settings and its sub-pages), keeps
// the state that passes between the menu and the stories in static fields, and writes the
// stored settings. Labels belong to the language manager; this class writes only the two
// settings displays.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Picture.h"

namespace pb {
class Object;
class AudioSource;
class TextLabel;
class Settings;
class InputField;
}  // namespace pb

class MenuLanguage;

class UIManager : public pb::Component {
public:
    // State shared by every scene for the whole run.
    static bool isTheStoryFinished;
    static std::optional<std::string> pName;
    static int isTheNameEntered;
    static int isTheLanguageChosen;
    static int ageIndex;
    static int storyIndex;
    // The most characters a stored name keeps when the name field sets no limit of its own.
    static constexpr int kNameLimit = 24;

    pb::Ref<pb::Object> langMan;
    pb::Ref<pb::AudioSource> tapSFX;
    pb::Ref<pb::Object> chimesSFXCarry;

    pb::Ref<pb::Object> LanguageSelectionUI;
    pb::Ref<pb::Object> CostumizeExpUI;
    pb::Ref<pb::Object> StorySelectionUI;
    pb::Ref<pb::Object> LittleMermaidInitUI;
    pb::Ref<pb::Object> CinderellaInitUI;
    pb::Ref<pb::Object> TheUglyDucklingInitUI;
    pb::Ref<pb::Object> PussInTheBootsInitUI;
    pb::Ref<pb::Object> SnowWhiteInitUI;
    pb::Ref<pb::Object> SettingsUI;
    pb::Ref<pb::Object> SuggestedStoryUI;

    pb::Ref<pb::Object> CoversSelectionLittleMermaid;
    pb::Ref<pb::Object> CoversStoryPageLittleMermaid;
    pb::Ref<pb::Object> CoversSelectionCinderella;
    pb::Ref<pb::Object> CoversStoryPageCinderella;
    pb::Ref<pb::Object> CoversFINPageCinderella;
    pb::Ref<pb::Object> CoversSelectionUglyD;
    pb::Ref<pb::Object> CoversStoryPageUglyD;
    pb::Ref<pb::Object> CoversSelectionPuss;
    pb::Ref<pb::Object> CoversStoryPagePuss;
    pb::Ref<pb::Object> CoversSelectionSnowW;
    pb::Ref<pb::Object> CoversStoryPageSnowW;

    std::vector<std::shared_ptr<pb::Picture>> CoverImagesLittleMermaid;
    std::vector<std::shared_ptr<pb::Picture>> CoverImagesCinderella;
    std::vector<std::shared_ptr<pb::Picture>> CoverImagesUglyD;
    std::vector<std::shared_ptr<pb::Picture>> CoverImagesPuss;
    std::vector<std::shared_ptr<pb::Picture>> CoverImagesSnowW;

    pb::Ref<pb::Object> SubSettingsLangPage;
    pb::Ref<pb::Object> SubSettingsCostumizePage;
    pb::Ref<pb::Object> SubSettingsTermsAndCond;
    pb::Ref<pb::TextLabel> SubSettingNameDisplay;
    pb::Ref<pb::TextLabel> SubSettingLangTxtDisplay;
    pb::Ref<pb::TextLabel> SubSettinInputNameField;

    void onFirstRun() override;

    // Clears every stored setting; the statics stay as they are until the next start-up.
    void ResetStaticVariables();

    // Page handlers.
    void ContinuteToCostumize();
    void ContinuteToStorySelection();
    void BackToStorySelection();
    void OpenLittleMermaidPage();
    void OpenCinderellaPage();
    void OpenTheUglyDucklingPage();
    void OpenPussInBootsPage();
    void OpenSnowWhitePage();

    // Choice handlers.
    void SetAgeIndex34();
    void SetAgeIndex45();
    void SetAgeIndex57();
    void SetAgeIndex7P();
    void SetStoryIndexLM();
    void SetStoryIndexC();
    void SetStoryIndexUD();
    void SetStoryIndexPIB();
    void SetStoryIndexSW();

    // Story-begin handlers.
    void BeginLittleMermaidStoryMASTER();
    void BeginCStoryMASTER();
    void BeginLittleMermaidStoryAgeThreeFourDummy();
    void BeginDummy57scene();
    void GoToTestingGround();
    void Empty();

    // Settings.
    void OpenSettings();
    void OpenSubSettingsLangPage();
    void OpenSubSettingsCostumizePage();
    void SaveLanguageAndBackToSettings();
    void SaveNameAndBackToSettings();
    void OpenSubSettingsProjWeb();
    void OpenSubSettingsPrivPol();
    void OpenSubSettingsTermsAndCond();

    // Sets every cover to the picture of the current language.
    void CheckIndexForCovers();

    // Which pages a handler shows and hides, in order; defined with the table in the source.
    struct PageRow;

private:
    // The steps below return false when the scene lacks what they need: the handler stops there.
    bool applyPages(const PageRow& row);
    bool playTap();
    bool refreshLanguage();
    bool refreshCovers();
    bool loadScene(int buildIndex);
    MenuLanguage* languageManager() const;
    // The stored child's name as the name field would hold it.
    std::string storedName(const std::string& stored) const;
    // The input field whose text `label` shows, if any.
    static pb::InputField* fieldShowing(const pb::TextLabel* label);
    pb::Settings* settings() const;
    void openLink(const std::string& address);
};
