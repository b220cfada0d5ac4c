/*
 * Runs the menu: which page shows, which language and name are in use, and which scene a story
 * opens. onFirstRun loads the stored choices into static members and picks the first page; after
 * that the handlers change those members, store them and switch pages. Page changes are rows of a
 * table carried out by applyPages. The small helpers return false when the scene lacks a piece,
 * and the handlers chain them with || so that the first failure ends the handler. Covers follow
 * the language through refreshCovers.
 */
#include "shell/UIManager.h"

#include <array>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextLabel.h"
#include "shell/MenuLanguage.h"
#include "shell/ParentGate.h"
#include "shell/SpokenName.h"
#include "shell/StoryScenes.h"
#include "shell/TrimWhiteSpace.h"
#include "shell/WebLinks.h"

// Static, so these values outlive the component when another scene is loaded, and the next menu
// can still tell that a story was finished.
bool UIManager::isTheStoryFinished = false;
// Has no value until onFirstRun or a name handler sets it, hence the value_or("") where it is
// shown.
std::optional<std::string> UIManager::pName;
int UIManager::isTheNameEntered = 0;
int UIManager::isTheLanguageChosen = 0;
int UIManager::ageIndex = 0;
int UIManager::storyIndex = 0;

namespace {

// Keys in the stored settings. Changing one of these strings would make the values already saved
// under it unreachable.
constexpr const char* kLanguageEntered = "LanguageEnteredCheck";
constexpr const char* kLanguage = "LangIndexNumber";
constexpr const char* kNameEntered = "NameEnteredCheck";
constexpr const char* kName = "PlayerName";

// `keep` is more than "no change": applyPages does not even look the page up, so a row can be
// applied in a scene that lacks the pages it keeps.
enum class Vis : char { keep, show, hide };
constexpr Vis K = Vis::keep, S = Vis::show, H = Vis::hide;

// The page columns, in the order a row is applied (the suggested page moves first in the
// start-up rows). The last three are the settings sub-pages.
using PageField = pb::Ref<pb::Object> UIManager::*;
// The position in this array is the column in every row below, so adding or moving a page means
// changing all the rows and kSuggested with it.
constexpr std::array<PageField, 13> kPages = {
    &UIManager::LanguageSelectionUI,   &UIManager::CostumizeExpUI,        &UIManager::StorySelectionUI,
    &UIManager::LittleMermaidInitUI,   &UIManager::CinderellaInitUI,      &UIManager::TheUglyDucklingInitUI,
    &UIManager::PussInTheBootsInitUI,  &UIManager::SnowWhiteInitUI,       &UIManager::SettingsUI,
    &UIManager::SuggestedStoryUI,      &UIManager::SubSettingsLangPage,   &UIManager::SubSettingsCostumizePage,
    &UIManager::SubSettingsTermsAndCond,
};
// Index of SuggestedStoryUI in kPages, counted from 0.
constexpr size_t kSuggested = 9;

// Indexed by language - 1: language 4 shows "Hrvatski". Callers check for 1 to 5 first.
const char* const kLanguageNames[] = {"English", "Deutsche", "Español", "Hrvatski", "Magyar"};

// Pairs a cover object with the list its picture comes from. Both are pointers to members, so one
// constant table serves any UIManager, and several covers can draw on the same list.
struct CoverSlot {
    pb::Ref<pb::Object> UIManager::*cover;
    std::vector<std::shared_ptr<pb::Picture>> UIManager::*pictures;
};
// refreshCovers goes through these in order and stops at the first incomplete one, so the slots
// after it keep their old pictures.
const CoverSlot kCovers[] = {
    {&UIManager::CoversSelectionLittleMermaid, &UIManager::CoverImagesLittleMermaid},
    {&UIManager::CoversStoryPageLittleMermaid, &UIManager::CoverImagesLittleMermaid},
    {&UIManager::CoversSelectionCinderella, &UIManager::CoverImagesCinderella},
    {&UIManager::CoversStoryPageCinderella, &UIManager::CoverImagesCinderella},
    {&UIManager::CoversFINPageCinderella, &UIManager::CoverImagesCinderella},
    {&UIManager::CoversSelectionUglyD, &UIManager::CoverImagesUglyD},
    {&UIManager::CoversStoryPageUglyD, &UIManager::CoverImagesUglyD},
    {&UIManager::CoversSelectionPuss, &UIManager::CoverImagesPuss},
    {&UIManager::CoversStoryPagePuss, &UIManager::CoverImagesPuss},
    {&UIManager::CoversSelectionSnowW, &UIManager::CoverImagesSnowW},
    {&UIManager::CoversStoryPageSnowW, &UIManager::CoverImagesSnowW},
};

const char* trueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

// One page change: what happens to each column of kPages, plus two flags that concern only the
// suggested page.
struct UIManager::PageRow {
    std::array<Vis, kPages.size()> vis;
    bool suggestedFirst = false;
    // isTheStoryFinished is cleared just before the suggested page changes.
    bool clearsFinished = false;
};

namespace {

using Row = UIManager::PageRow;
// clang-format off
//                                     L  N  S  LM C  UD PB SW Set Sug  Lang Name Terms
constexpr Row kToNamePage          {{{ H, S, H, H, H, H, H, H, H,  K,   K,   K,   K }}};
// Going to the story list also clears the finished flag, so the next start opens the list and not
// the suggested page again.
constexpr Row kToStoryList         {{{ H, H, S, H, H, H, H, H, H,  H,   K,   K,   K }}, false, true};
constexpr Row kToLittleMermaid     {{{ H, H, H, S, H, H, H, H, H,  K,   K,   K,   K }}};
// The only story page row that hides the suggested page; the others leave it as it is and do not
// need it to exist.
constexpr Row kToCinderella        {{{ H, H, H, H, S, H, H, H, H,  H,   K,   K,   K }}};
constexpr Row kToUglyDuckling      {{{ H, H, H, H, H, S, H, H, H,  K,   K,   K,   K }}};
constexpr Row kToPussInBoots       {{{ H, H, H, H, H, H, S, H, H,  K,   K,   K,   K }}};
constexpr Row kToSnowWhite         {{{ H, H, H, H, H, H, H, S, H,  K,   K,   K,   K }}};
// Hides the three sub-pages as well, so this row also serves as the way back from the language
// page.
constexpr Row kToSettings          {{{ H, H, H, H, H, H, H, H, S,  K,   H,   H,   H }}};
constexpr Row kToLanguageSettings  {{{ H, H, H, H, H, H, H, H, H,  K,   S,   H,   H }}};
// The name page swaps places with the settings page and leaves the main pages untouched; the next
// row undoes the swap.
constexpr Row kToNameSettings      {{{ K, K, K, K, K, K, K, K, H,  K,   H,   S,   H }}};
constexpr Row kBackFromNameSettings{{{ K, K, K, K, K, K, K, K, S,  K,   K,   H,   K }}};
// Start-up: the suggested page changes first, after the chime object is shown.
constexpr Row kStartSuggested      {{{ H, H, H, H, H, H, H, H, H,  S,   K,   K,   K }}, true};
// Unlike kStartSuggested, this row clears the finished flag while it hides the suggested page.
constexpr Row kStartStoryList      {{{ H, H, S, H, H, H, H, H, H,  H,   K,   K,   K }}, true, true};
constexpr Row kStartLanguagePage   {{{ S, H, H, H, H, H, H, H, H,  H,   K,   K,   K }}, true, true};
// clang-format on

}  // namespace

// Each page handler runs its steps in order and stops at the first piece the scene lacks.
bool UIManager::applyPages(const PageRow& row) {
    // Applies one column and returns false when a page that has to change is missing. Pages
    // switched before that point stay switched; nothing is rolled back.
    auto apply = [&](size_t column) {
        const Vis v = row.vis[column];
        if (v == Vis::keep) return true;
        // Cleared before the page is looked up, so the flag is reset even if the scene has no
        // suggested page.
        if (column == kSuggested && row.clearsFinished) isTheStoryFinished = false;
        pb::Object* page = (this->*kPages[column]).get();
        if (!page) return false;
        page->setActive(v == Vis::show);
        return true;
    };
    // The suggested page is taken out of turn here and skipped in the loop. For kStartSuggested,
    // column 9 is shown first, then columns 0 to 8 are hidden and 10 to 12 are left alone.
    if (row.suggestedFirst && !apply(kSuggested)) return false;
    for (size_t c = 0; c < kPages.size(); ++c)
        if (!(row.suggestedFirst && c == kSuggested) && !apply(c)) return false;
    return true;
}

// A missing sound counts as a missing piece: handlers that call this before applyPages then leave
// the pages as they are.
bool UIManager::playTap() {
    if (!tapSFX) return false;
    tapSFX->play();
    return true;
}

MenuLanguage* UIManager::languageManager() const {
    return langMan ? langMan->get<MenuLanguage>() : nullptr;
}

std::string UIManager::storedName(const std::string& stored) const {
    // The name field's own limit, so a damaged or edited store cannot bring a name longer than
    // a parent could type (a long one hung the start inside the text drawing).
    int limit = kNameLimit;
    auto* lm = languageManager();
    // A positive limit on the field replaces kNameLimit. Without a language manager, a name label
    // or a field around it, kNameLimit stands.
    if (const pb::InputField* field = fieldShowing(lm ? lm->nameInput() : nullptr); field && field->characterLimit > 0)
        limit = field->characterLimit;
    std::string name = pb::InputField::cleaned(stored, limit);
    // The sizes compared are bytes, while the message counts code points, so the two can differ
    // for names with accents.
    if (name.size() != stored.size())
        pb::log::info("the stored name was cut to {} characters", pb::InputField::codePointCount(name));
    return name;
}

// Finds the input field that displays a given label by walking up from the label's object through
// its parents. A field on the way whose text component is another label is passed over; a null
// label gives null.
pb::InputField* UIManager::fieldShowing(const pb::TextLabel* label) {
    for (const pb::Object* o = label ? &label->object() : nullptr; o; o = o->parent())
        if (auto* field = o->get<pb::InputField>(); field && field->textComponent.get() == label) return field;
    return nullptr;
}

// Has the language manager act on the current languageIndex, so callers set the index first. False
// means that there is no manager.
bool UIManager::refreshLanguage() {
    auto* lm = languageManager();
    if (!lm) return false;
    lm->CheckLanguageIndex();
    return true;
}

// True means only that the load was requested. The handlers that test it play the tap afterwards.
bool UIManager::loadScene(int buildIndex) {
    auto* scenes = world().service<pb::SceneManager>();
    if (!scenes) return false;
    scenes->loadScene(buildIndex);
    return true;
}

pb::Settings* UIManager::settings() const { return world().service<pb::Settings>(); }

void UIManager::openLink(const std::string& address) { openWebPage(world(), address); }

// Order matters here: the stored values come first, then the language, then the pages, and the
// covers last, since each step reads what the earlier ones set.
void UIManager::onFirstRun() {
    auto* store = settings();
    if (!store) return;
    isTheNameEntered = store->getInt(kNameEntered, 0);
    isTheLanguageChosen = store->getInt(kLanguageEntered, 0);
    // The stored text goes through storedName before anything can show or speak it. With nothing
    // stored, pName becomes an empty string.
    pName = storedName(store->getString(kName, ""));
    // A data folder emptied since the name was saved gets its spoken name back.
    if (isTheNameEntered == 1) spokenName::make(world(), *pName);

    pb::log::info(trueFalse(isTheStoryFinished));
    pb::log::info("{}", isTheNameEntered);
    pb::log::info("{}", isTheLanguageChosen);

    // Has to be set before refreshLanguage and CheckIndexForCovers, which depend on it. The
    // default 0 stands for no choice yet, and the covers are then left alone.
    MenuLanguage::languageIndex = store->getInt(kLanguage, 0);
    if (!refreshLanguage()) return;

    // With both flags at 1, a finished story leads to the suggested page and otherwise to the
    // story list. With both at 0 and no finished story, the language page opens.
    const PageRow* first = nullptr;
    if (isTheLanguageChosen == 1 && isTheNameEntered == 1)
        first = isTheStoryFinished ? &kStartSuggested : &kStartStoryList;
    else if (!isTheStoryFinished && isTheLanguageChosen == 0 && isTheNameEntered == 0)
        first = &kStartLanguagePage;
    // Any other mix (say, the language confirmed but not the name) leaves the pages as the
    // scene has them.
    if (first) {
        // The chime object is needed only when a start row was picked; without it the start ends
        // here, before any page or cover changes.
        if (!chimesSFXCarry) return;
        chimesSFXCarry->setActive(true);
        if (!applyPages(*first)) return;
    }
    CheckIndexForCovers();
}

// Empties the whole store, which includes the sound levels kept there. The static members keep
// their values until they are next set.
void UIManager::ResetStaticVariables() {
    if (auto* store = settings()) store->deleteAll();
}

void UIManager::ContinuteToCostumize() {
    auto* store = settings();
    if (!store) return;
    // The choice is recorded in memory and in the store before the tap and the pages, so it holds
    // even if the scene lacks one of those.
    isTheLanguageChosen = 1;
    store->setInt(kLanguageEntered, 1);
    store->setInt(kLanguage, MenuLanguage::languageIndex);
    if (!playTap() || !applyPages(kToNamePage)) return;
    CheckIndexForCovers();
}

void UIManager::ContinuteToStorySelection() {
    auto* store = settings();
    if (!store) return;
    isTheNameEntered = 1;
    store->setInt(kNameEntered, 1);
    auto* lm = languageManager();
    pb::TextLabel* typed = lm ? lm->nameInput() : nullptr;
    if (!typed) return;
    // The trimmed text is what gets kept, stored and spoken, so a name of spaces alone becomes an
    // empty one, and its spoken clips are cleared.
    pName = trimWhiteSpace(typed->text);
    store->setString(kName, *pName);
    // Only queues the work, so the page change below does not wait for the speech.
    spokenName::make(world(), *pName);
    if (!refreshLanguage() || !playTap() || !applyPages(kToStoryList)) return;
    CheckIndexForCovers();
}

// The same ending as ContinuteToStorySelection, with nothing read or stored.
void UIManager::BackToStorySelection() {
    if (!refreshLanguage() || !playTap() || !applyPages(kToStoryList)) return;
    CheckIndexForCovers();
}

// The story page handlers change the pages first and play the tap only when every page in the row
// could be set. The Continute and Back handlers do it the other way round.
void UIManager::OpenLittleMermaidPage() {
    if (applyPages(kToLittleMermaid)) playTap();
}
void UIManager::OpenCinderellaPage() {
    if (applyPages(kToCinderella)) playTap();
}
void UIManager::OpenTheUglyDucklingPage() {
    if (applyPages(kToUglyDuckling)) playTap();
}
void UIManager::OpenPussInBootsPage() {
    if (applyPages(kToPussInBoots)) playTap();
}
void UIManager::OpenSnowWhitePage() {
    if (applyPages(kToSnowWhite)) playTap();
}

// The age and story handlers only record a number and leave page and sound alone.
void UIManager::SetAgeIndex34() { ageIndex = 1; }
void UIManager::SetAgeIndex45() { ageIndex = 2; }
void UIManager::SetAgeIndex57() { ageIndex = 3; }
void UIManager::SetAgeIndex7P() { ageIndex = 4; }
// 1 and 2 are also the story numbers that storySceneIndex takes; it treats 3 to 5 like story 1.
void UIManager::SetStoryIndexLM() { storyIndex = 1; }
void UIManager::SetStoryIndexC() { storyIndex = 2; }
void UIManager::SetStoryIndexUD() { storyIndex = 3; }
void UIManager::SetStoryIndexPIB() { storyIndex = 4; }
void UIManager::SetStoryIndexSW() { storyIndex = 5; }

// Without a language from 1 to 5 no scene is loaded and only the tap sounds, so the English
// fallback in storySceneIndex is not reached from here. A failed load skips the tap.
void UIManager::BeginLittleMermaidStoryMASTER() {
    const int language = MenuLanguage::languageIndex;
    if (language >= 1 && language <= 5 && !loadScene(storySceneIndex(1, language))) return;
    playTap();
}

// Works like the handler above with story 2: language 2 loads scene 7, while language 3 loads 6.
void UIManager::BeginCStoryMASTER() {
    const int language = MenuLanguage::languageIndex;
    if (language >= 1 && language <= 5 && !loadScene(storySceneIndex(2, language))) return;
    playTap();
}

// Loads index 1 whatever the language is.
void UIManager::BeginLittleMermaidStoryAgeThreeFourDummy() {
    if (loadScene(1)) playTap();
}

// Picks its scene by name instead of by build index, so reordering the scenes does not affect it.
void UIManager::BeginDummy57scene() {
    if (auto* scenes = world().service<pb::SceneManager>()) scenes->loadScene(std::string_view("57DummyScene"));
}

void UIManager::GoToTestingGround() { loadScene(5); }

void UIManager::Empty() { playTap(); }

// Fills in the name and language before the page is shown, so old text does not appear. Both
// labels must exist, or the page does not open.
void UIManager::OpenSettings() {
    if (!SubSettingNameDisplay) return;
    SubSettingNameDisplay->text = pName.value_or("");
    if (!SubSettingLangTxtDisplay) return;
    const int language = MenuLanguage::languageIndex;
    // With no valid language the label keeps the text it had.
    if (language >= 1 && language <= 5) SubSettingLangTxtDisplay->text = kLanguageNames[language - 1];
    if (applyPages(kToSettings)) playTap();
}

void UIManager::OpenSubSettingsLangPage() {
    if (applyPages(kToLanguageSettings)) playTap();
}

void UIManager::OpenSubSettingsCostumizePage() {
    // The field starts from the current name, so saving without typing keeps it.
    if (pb::InputField* field = fieldShowing(SubSettinInputNameField.get()))
        field->setText(pName.value_or(""));
    else if (SubSettinInputNameField)
        SubSettinInputNameField->text = pName.value_or("");
    if (applyPages(kToNameSettings)) playTap();
}

// By now languageIndex already holds the new choice; this handler brings covers and texts in line
// with it and stores it. Ending in OpenSettings rewrites the language label and closes the
// sub-page.
void UIManager::SaveLanguageAndBackToSettings() {
    if (!playTap()) return;
    if (!refreshCovers() || !refreshLanguage()) return;
    auto* store = settings();
    if (!store) return;
    store->setInt(kLanguage, MenuLanguage::languageIndex);
    OpenSettings();
}

void UIManager::SaveNameAndBackToSettings() {
    if (!SubSettinInputNameField) return;
    // Set first, so the new name counts for the rest of the run even if a later step stops the
    // handler before it is stored.
    pName = trimWhiteSpace(SubSettinInputNameField->text);
    if (!refreshLanguage() || !playTap() || !refreshCovers()) return;
    if (!SubSettingNameDisplay) return;
    // Updated by hand, because the return to the settings below applies a page row directly and
    // does not pass through OpenSettings.
    SubSettingNameDisplay->text = *pName;
    auto* store = settings();
    if (!store) return;
    store->setString(kName, *pName);
    spokenName::make(world(), *pName);
    applyPages(kBackFromNameSettings);
}

// The link handlers read the address at the moment of the tap and pass it to openWebPage, so the
// parent gate applies to each of them.
void UIManager::OpenSubSettingsProjWeb() { openLink(webLinks(world()).projectWebsite); }
void UIManager::OpenSubSettingsPrivPol() { openLink(webLinks(world()).privacyPolicy); }
void UIManager::OpenSubSettingsTermsAndCond() { openLink(webLinks(world()).termsAndConditions); }

// The handler form of refreshCovers. It drops the result, which suits callers for whom the covers
// are the last step.
void UIManager::CheckIndexForCovers() { refreshCovers(); }

// Gives each cover the picture for the current language. An unset language returns true: there is
// nothing to do, and callers such as SaveNameAndBackToSettings should carry on.
bool UIManager::refreshCovers() {
    const int language = MenuLanguage::languageIndex;
    if (language < 1 || language > 5) return true;
    const size_t element = static_cast<size_t>(language - 1);
    for (const auto& slot : kCovers) {
        pb::Object* cover = (this->*slot.cover).get();
        auto* image = cover ? cover->get<pb::Image>() : nullptr;
        const auto& pictures = this->*slot.pictures;
        // Language 4 reads element 3, so each list needs at least four pictures for it. A shorter
        // list, or a cover without an image, ends the refresh with the earlier slots already
        // changed.
        if (!image || element >= pictures.size()) return false;
        image->picture = pictures[element];
    }
    return true;
}

namespace {

// Runs during static initialisation. The registered names are separate strings, so renaming a
// member in C++ leaves the name known to the registry unchanged; a new field or handler needs its
// own line here.
const auto reg = pb::registerComponent<UIManager>("UIManager")
                     .field("langMan", &UIManager::langMan)
                     .field("tapSFX", &UIManager::tapSFX)
                     .field("chimesSFXCarry", &UIManager::chimesSFXCarry)
                     .field("LanguageSelectionUI", &UIManager::LanguageSelectionUI)
                     .field("CostumizeExpUI", &UIManager::CostumizeExpUI)
                     .field("StorySelectionUI", &UIManager::StorySelectionUI)
                     .field("LittleMermaidInitUI", &UIManager::LittleMermaidInitUI)
                     .field("CinderellaInitUI", &UIManager::CinderellaInitUI)
                     .field("TheUglyDucklingInitUI", &UIManager::TheUglyDucklingInitUI)
                     .field("PussInTheBootsInitUI", &UIManager::PussInTheBootsInitUI)
                     .field("SnowWhiteInitUI", &UIManager::SnowWhiteInitUI)
                     .field("SettingsUI", &UIManager::SettingsUI)
                     .field("SuggestedStoryUI", &UIManager::SuggestedStoryUI)
                     .field("CoversSelectionLittleMermaid", &UIManager::CoversSelectionLittleMermaid)
                     .field("CoversStoryPageLittleMermaid", &UIManager::CoversStoryPageLittleMermaid)
                     .field("CoversSelectionCinderella", &UIManager::CoversSelectionCinderella)
                     .field("CoversStoryPageCinderella", &UIManager::CoversStoryPageCinderella)
                     .field("CoversFINPageCinderella", &UIManager::CoversFINPageCinderella)
                     .field("CoversSelectionUglyD", &UIManager::CoversSelectionUglyD)
                     .field("CoversStoryPageUglyD", &UIManager::CoversStoryPageUglyD)
                     .field("CoversSelectionPuss", &UIManager::CoversSelectionPuss)
                     .field("CoversStoryPagePuss", &UIManager::CoversStoryPagePuss)
                     .field("CoversSelectionSnowW", &UIManager::CoversSelectionSnowW)
                     .field("CoversStoryPageSnowW", &UIManager::CoversStoryPageSnowW)
                     .field("CoverImagesLittleMermaid", &UIManager::CoverImagesLittleMermaid)
                     .field("CoverImagesCinderella", &UIManager::CoverImagesCinderella)
                     .field("CoverImagesUglyD", &UIManager::CoverImagesUglyD)
                     .field("CoverImagesPuss", &UIManager::CoverImagesPuss)
                     .field("CoverImagesSnowW", &UIManager::CoverImagesSnowW)
                     .field("SubSettingsLangPage", &UIManager::SubSettingsLangPage)
                     .field("SubSettingsCostumizePage", &UIManager::SubSettingsCostumizePage)
                     .field("SubSettingsTermsAndCond", &UIManager::SubSettingsTermsAndCond)
                     .field("SubSettingNameDisplay", &UIManager::SubSettingNameDisplay)
                     .field("SubSettingLangTxtDisplay", &UIManager::SubSettingLangTxtDisplay)
                     .field("SubSettinInputNameField", &UIManager::SubSettinInputNameField)
                     .handler("ResetStaticVariables", &UIManager::ResetStaticVariables)
                     .handler("ContinuteToCostumize", &UIManager::ContinuteToCostumize)
                     .handler("ContinuteToStorySelection", &UIManager::ContinuteToStorySelection)
                     .handler("BackToStorySelection", &UIManager::BackToStorySelection)
                     .handler("OpenLittleMermaidPage", &UIManager::OpenLittleMermaidPage)
                     .handler("OpenCinderellaPage", &UIManager::OpenCinderellaPage)
                     .handler("OpenTheUglyDucklingPage", &UIManager::OpenTheUglyDucklingPage)
                     .handler("OpenPussInBootsPage", &UIManager::OpenPussInBootsPage)
                     .handler("OpenSnowWhitePage", &UIManager::OpenSnowWhitePage)
                     .handler("SetAgeIndex34", &UIManager::SetAgeIndex34)
                     .handler("SetAgeIndex45", &UIManager::SetAgeIndex45)
                     .handler("SetAgeIndex57", &UIManager::SetAgeIndex57)
                     .handler("SetAgeIndex7P", &UIManager::SetAgeIndex7P)
                     .handler("SetStoryIndexLM", &UIManager::SetStoryIndexLM)
                     .handler("SetStoryIndexC", &UIManager::SetStoryIndexC)
                     .handler("SetStoryIndexUD", &UIManager::SetStoryIndexUD)
                     .handler("SetStoryIndexPIB", &UIManager::SetStoryIndexPIB)
                     .handler("SetStoryIndexSW", &UIManager::SetStoryIndexSW)
                     .handler("BeginLittleMermaidStoryMASTER", &UIManager::BeginLittleMermaidStoryMASTER)
                     .handler("BeginCStoryMASTER", &UIManager::BeginCStoryMASTER)
                     .handler("BeginLittleMermaidStoryAgeThreeFourDummy",
                              &UIManager::BeginLittleMermaidStoryAgeThreeFourDummy)
                     .handler("BeginDummy57scene", &UIManager::BeginDummy57scene)
                     .handler("GoToTestingGround", &UIManager::GoToTestingGround)
                     .handler("Empty", &UIManager::Empty)
                     .handler("OpenSettings", &UIManager::OpenSettings)
                     .handler("OpenSubSettingsLangPage", &UIManager::OpenSubSettingsLangPage)
                     .handler("OpenSubSettingsCostumizePage", &UIManager::OpenSubSettingsCostumizePage)
                     .handler("SaveLanguageAndBackToSettings", &UIManager::SaveLanguageAndBackToSettings)
                     .handler("SaveNameAndBackToSettings", &UIManager::SaveNameAndBackToSettings)
                     .handler("OpenSubSettingsProjWeb", &UIManager::OpenSubSettingsProjWeb)
                     .handler("OpenSubSettingsPrivPol", &UIManager::OpenSubSettingsPrivPol)
                     .handler("OpenSubSettingsTermsAndCond", &UIManager::OpenSubSettingsTermsAndCond)
                     .handler("CheckIndexForCovers", &UIManager::CheckIndexForCovers);

}  // namespace
