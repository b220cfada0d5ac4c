/*
 * Plays a narrated story with quests in the chosen language. A start handler picks the story's
 * folders and fills the page, voice and quest lists; until then onFrame preloads the same files
 * bit by bit. Showing a page sets its text and starts its voice, and onFrame then counts the time
 * and highlights the sentence being spoken. Quest instructions share the audio source of the
 * narration, so the highlight depends on which clip is set. narratedPage_ and openQuest_ hold what
 * the two replay handlers may repeat.
 */
#include "story/FadeControl.h"

#include "localisation/LanguageManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/HandlerCall.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Template.h"
#include "platform/time/Clock.h"
#include "platform/time/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "shell/SpokenName.h"
#include "shell/TrimWhiteSpace.h"
#include "shell/UIManager.h"

// Resource folders of one story in one language.
struct FadeControl::Folders {
    // Page templates; within each table the languages share one folder.
    const char* pages;
    // Clips in page order: element 0 is the voice of page 1.
    const char* narration;
    // Clips in quest order, indexed by the quest number counted from 0.
    const char* instructions;
    const char* questsYounger;  // age groups 1 and 2
    const char* questsOlder;    // age groups 3 and 4

    // The quests of an age group (1 to 4), or null.
    const char* questsFor(int age) const {
        // Age 2 gives the younger folder and 3 the older. Age 0 gives null, and callers then skip
        // the instructions as well as the quests.
        return age < 1 || age > 4 ? nullptr : age <= 2 ? questsYounger : questsOlder;
    }
};

namespace {

using Folders = FadeControl::Folders;

// By language, English first. The Spanish Little Mermaid has narration of its own.
const Folders kLittleMermaid[] = {
    {"_scenes\\_lm_s_eng", "_vos\\_s_vo\\lm_s_vo_eng", "_vos\\_q_vo\\lm_q_vo_eng",
     "_quest_game_scenes\\lm_q_(3-4)_eng", "_quest_game_scenes\\lm_q_(5-7)_eng"},
    {"_scenes\\_lm_s_eng", "_vos\\_s_vo\\lm_s_vo_ger", "_vos\\_q_vo\\lm_q_vo_ger",
     "_quest_game_scenes\\lm_q_(3-4)_ger", "_quest_game_scenes\\lm_q_(5-7)_ger"},
    {"_scenes\\_lm_s_eng", "_vos\\_s_vo\\lm_s_vo_esp", "_vos\\_q_vo\\lm_q_vo_esp",
     "_quest_game_scenes\\lm_q_(3-4)_esp", "_quest_game_scenes\\lm_q_(5-7)_esp"},
    {"_scenes\\_lm_s_eng", "_vos\\_s_vo\\lm_s_vo_cro", "_vos\\_q_vo\\lm_q_vo_cro",
     "_quest_game_scenes\\lm_q_(3-4)_cro", "_quest_game_scenes\\lm_q_(5-7)_cro"},
    {"_scenes\\_lm_s_eng", "_vos\\_s_vo\\lm_s_vo_hun", "_vos\\_q_vo\\lm_q_vo_hun",
     "_quest_game_scenes\\lm_q_(3-4)_hun", "_quest_game_scenes\\lm_q_(3-4)_hun"},
};

// Every age group gets the same Cinderella quests.
constexpr Folders kCinderellaEnglish = {"_scenes\\_c_s", "_vos\\_s_vo\\c_s_vo_eng", "_vos\\_q_vo\\c_q_vo_eng",
                                        "_quest_game_scenes\\c_q_(3-4)_eng", "_quest_game_scenes\\c_q_(3-4)_eng"};
// Languages 1 to 3 share the English entry. The last entry has voices of its own but takes its
// quest templates from the English folder.
const Folders kCinderella[] = {
    kCinderellaEnglish,
    kCinderellaEnglish,
    kCinderellaEnglish,
    {"_scenes\\_c_s", "_vos\\_s_vo\\c_s_vo_cro", "_vos\\_q_vo\\c_q_vo_cro", "_quest_game_scenes\\c_q_(3-4)_cro",
     "_quest_game_scenes\\c_q_(3-4)_cro"},
    {"_scenes\\_c_s", "_vos\\_s_vo\\c_s_vo_hun", "_vos\\_q_vo\\c_q_vo_hun", "_quest_game_scenes\\c_q_(3-4)_eng",
     "_quest_game_scenes\\c_q_(3-4)_eng"},
};

// The closing sentence of the last page, by language.
const char* const kClosingSentence[] = {
    "Ariel and Erik finally lived happily ever after in peace and joy!",
    "Arielle und Erik lebten  glücklich und ruhig bis zum Ende ihres Lebens. ",
    "¡Ariel y Eric, finalmente, en paz y alegría, vivieron hasta el final de su vida! ",
    "Ariela i Erik konačno su u miru i veselju živjeli sretno do kraja života! ",
    "Ariel és Erik békés, boldog életet éltek.",
};

// languageIndex counts from 1, so 4 reads element 3. A value outside 1 to 5 gives null, and
// callers then load nothing.
const Folders* forLanguage(const Folders (&table)[5]) {
    const int language = LanguageManager::languageIndex;
    return language >= 1 && language <= 5 ? &table[language - 1] : nullptr;
}

}  // namespace

// Fills in only an absent name; an empty string counts as a name and stays.
void FadeControl::whenCreated() {
    if (!UIManager::pName) UIManager::pName = kFallbackName;
}

void FadeControl::populateScenesArray() {
    // Only the Little Mermaid falls back to the scene's own age group.
    if (UIManager::ageIndex == 0) UIManager::ageIndex = debugAgeIndex;
    // fillLists reads the age from the shared static, so the fallback has to be written before
    // this call. It also outlives this scene.
    startStory(kLittleMermaid);
}

void FadeControl::populateCScenesArray() { startStory(kCinderella); }

// Without folders for the language the lists keep what they held; the start button shrinks away
// either way.
void FadeControl::startStory(const Folders (&byLanguage)[5]) {
    pb::log::info("pressed");
    pb::log::info("age index is {}", UIManager::ageIndex);
    if (const Folders* folders = forLanguage(byLanguage)) fillLists(*folders);
    if (StartJourneyButton) pb::startTween(world(), pb::localScale(*StartJourneyButton, {0, 0, 0}, 0.2f));
}

// Tells which story the start button will begin before it is pressed, by comparing its click
// handlers with the names registered at the end of the file. Calls to other receivers are passed
// over and the first match wins. A handler renamed there but not here would leave nothing to
// preload.
const Folders* FadeControl::storyOfStartButton() const {
    const auto* button = StartJourneyButton ? StartJourneyButton->get<pb::Button>() : nullptr;
    if (!button) return nullptr;
    for (const pb::HandlerCall& call : button->onClick) {
        if (call.receiver() != this) continue;
        if (call.handler == "populateScenesArray") return forLanguage(kLittleMermaid);
        if (call.handler == "populateCScenesArray") return forLanguage(kCinderella);
    }
    return nullptr;
}

void FadeControl::preloadWhileWaiting() {
    // Ends the work once a story has started or the plan is loaded; done() counts only after
    // planning.
    if (listsFilled_ || (preloadPlanned_ && preload_.done())) return;
    auto* store = world().service<pb::ResourceStore>();
    if (!store) return;
    if (!preloadPlanned_) {
        // Set before the lookup, so the button is examined once even when it names no story.
        preloadPlanned_ = true;
        const Folders* folders = storyOfStartButton();
        if (!folders) return;
        preloading_ = folders;
        // In the order a reader needs them: page 1 and its voice first.
        preload_.add<pb::Template>(folders->pages);
        preload_.add<pb::AudioClip>(folders->narration);
        const bool littleMermaid = folders >= std::begin(kLittleMermaid) && folders < std::end(kLittleMermaid);
        // Mirrors the fallback of populateScenesArray without writing the static. With ageIndex 0
        // and debugAgeIndex 3 the Little Mermaid preloads its older quests, while Cinderella stays
        // at 0 and preloads none.
        const int age = littleMermaid && UIManager::ageIndex == 0 ? debugAgeIndex : UIManager::ageIndex;
        if (const char* quests = folders->questsFor(age)) {
            preload_.add<pb::AudioClip>(folders->instructions);
            preload_.add<pb::Template>(quests);
        }
    }
    // A quarter of a frame's time, at least one file; then page 1's voice is decoded.
    if (!preload_.step(*store, std::chrono::milliseconds(4)) || !preloading_) return;
    const auto voices = store->loadAll<pb::AudioClip>(preloading_->narration);
    auto* device = world().service<pb::AudioDevice>();
    if (device && !voices.empty() && voices.front()) device->prepare(*voices.front());
}

void FadeControl::fillLists(const Folders& folders) {
    // Set even when there is no store, so preloading stops as soon as a story's folders are
    // chosen.
    listsFilled_ = true;
    auto* store = world().service<pb::ResourceStore>();
    if (!store) return;
    sceneToSpawn = store->loadAll<pb::Template>(folders.pages);
    sceneAudioClips = store->loadAll<pb::AudioClip>(folders.narration);
    // For an age outside 1 to 4 the pages and voices are already replaced, but both quest lists
    // keep their former content.
    const char* quests = folders.questsFor(UIManager::ageIndex);
    if (!quests) return;
    gameSceneAudioClips = store->loadAll<pb::AudioClip>(folders.instructions);
    gameSceneToSpawn = store->loadAll<pb::Template>(quests);
}

// An index without a clip returns false and leaves the current sound alone.
bool FadeControl::speak(const std::vector<std::shared_ptr<pb::AudioClip>>& clips, size_t index) {
    if (!aS || index >= clips.size()) return false;
    // A name still being said would otherwise run on over the new clip.
    if (nameVoice_) nameVoice_->stop();
    aS->setClip(clips[index]);
    aS->play();
    return true;
}

bool FadeControl::narratePage(int page) {
    if (page < 1 || !speak(sceneAudioClips, static_cast<size_t>(page - 1))) return false;
    // Set only after the voice has started, so a page without a clip is not remembered for replay.
    narratedPage_ = page;
    // Restarts the sentence clock, so a replay highlights from the beginning again.
    narrated_ = 0;
    showReplayButton(true);
    followNarration();
    prepareNarration(static_cast<size_t>(page));  // the next page's
    return true;
}

// An index past the last clip is ignored, which is what the last page asks for.
void FadeControl::prepareNarration(size_t index) {
    auto* device = world().service<pb::AudioDevice>();
    if (device && index < sceneAudioClips.size() && sceneAudioClips[index]) device->prepare(*sceneAudioClips[index]);
}

void FadeControl::onFrame() {
    StoryController::onFrame();
    preloadWhileWaiting();
    // Summed frame time, not the position of the audio source; narratePage sets it back to 0.
    narrated_ += pb::deltaTime(*this);
    followNarration();
}

// The cache is keyed by the clip's address. A clip without timings keeps an empty entry, so they
// are looked for once and not on each frame.
const SentenceTimings* FadeControl::timingsOf(const std::shared_ptr<pb::AudioClip>& clip) {
    if (!clip) return nullptr;
    auto [at, added] = timings_.try_emplace(clip.get());
    if (added) at->second = SentenceTimings::besideClip(clip->path);
    return at->second ? &*at->second : nullptr;
}

void FadeControl::followNarration() {
    if (!substituteTXT || !substituteTXT->highlights()) return;
    pb::TextLabel& text = *substituteTXT;
    const SentenceTimings::Sentence* sentence = nullptr;
    // With no page narrated, 0 - 1 wraps to a huge index; the test for narratedPage_ >= 1 comes
    // first and keeps it from being used.
    const auto i = static_cast<size_t>(narratedPage_ - 1);
    // Only the page's own narration, while it plays, over the page's own text.
    if (narratedPage_ >= 1 && aS && aS->isPlaying() && i < sceneAudioClips.size() && aS->clip == sceneAudioClips[i])
        if (const SentenceTimings* t = timingsOf(aS->clip); t && t->fits(text.text)) sentence = t->at(narrated_);
    if (sentence) {
        text.highlightBegin = sentence->begin;
        text.highlightEnd = sentence->end;
    } else {
        // Also reached when the voice ends or an instruction takes over the source, so no old mark
        // stays on the text.
        text.clearHighlight();
    }
}

void FadeControl::showReplayButton(bool on) {
    if (replayButton) replayButton->setActive(on);
}

void FadeControl::whenPageRemoved() {
    // Page 0 turns ReplayPageNarration into a no-op and ends the highlighting.
    narratedPage_ = 0;
    showReplayButton(false);
    if (substituteTXT) substituteTXT->clearHighlight();
}

void FadeControl::ReplayPageNarration() {
    if (narratedPage_ >= 1) narratePage(narratedPage_);
}

void FadeControl::ReplayQuestInstruction() {
    // The name first, as the banner writes it.
    if (openQuest_ >= 0) speakInstruction(static_cast<size_t>(openQuest_));
}

bool FadeControl::speakInstruction(size_t q) {
    if (!aS || q >= gameSceneAudioClips.size()) return false;
    auto name = spokenName::clip(world(), UIManager::pName.value_or(""), LanguageManager::languageIndex);
    // Without a clip for the name the instruction is spoken alone.
    if (!name) return speak(gameSceneAudioClips, q);
    // The name is said as it is written: right before the instruction.
    aS->setClip(gameSceneAudioClips[q]);
    // Made on the first spoken name and kept for later ones. A source of its own lets the name
    // play while aS holds the instruction.
    if (!nameVoice_) nameVoice_ = world().create("SpokenName", &object())->add<pb::AudioSource>();
    // Read before the clip is moved away on the next line. A name of 0.8 s makes the instruction
    // start 0.8 s later.
    const auto wait = static_cast<float>(name->length);
    nameVoice_->setClip(std::move(name));
    nameVoice_->volume = aS->volume;
    nameVoice_->play();
    aS->playDelayed(wait);
    return true;
}

bool FadeControl::showPageText(int page) {
    const auto i = static_cast<size_t>(page - 1);
    // Page 0 wraps to a huge index and is turned away here too.
    if (!substituteTXT || i >= SceneParagraphs.size()) return false;
    // The text goes in before the voice: narratePage runs followNarration at once, which checks
    // the timings against this text.
    substituteTXT->text = SceneParagraphs[i];
    return narratePage(page);
}

void FadeControl::showLastPageText() {
    pb::Object* copy = world().find("FinalTxt");
    FinalTxt = copy;
    auto* label = pb::componentOn<pb::TextLabel>(copy);
    // Without its picture (an empty place) the last page still reads its text.
    if (!label && !isEmptyPlace(sceneToSpawn, kLastPage - 1)) return;
    const int language = LanguageManager::languageIndex;
    // Language 3 takes element 2; outside 1 to 5 the label keeps the text it came with.
    if (label && language >= 1 && language <= 5) label->text = kClosingSentence[language - 1];
    showPageText(kLastPage);
}

void FadeControl::showAfterLastPage() {
    constexpr size_t kAfterLast = kLastPage;  // element 63: the text shown after the last page
    if (!substituteTXT || kAfterLast >= SceneParagraphs.size()) return;
    substituteTXT->text = SceneParagraphs[kAfterLast];
}

void FadeControl::openQuest(int q, int n) {
    // The page's own text comes first: a quest that cannot open must not leave the text of the
    // page before it under the panel.
    const auto page = static_cast<size_t>(n - 1);
    if (substituteTXT && page < SceneParagraphs.size()) substituteTXT->text = SceneParagraphs[page];
    const auto qi = static_cast<size_t>(q);
    if (!speakInstruction(qi)) return;
    // Set once the instruction is under way, so it can be repeated even if a later step stops the
    // opening.
    openQuest_ = q;
    if (!slide(GameSceneBG, 0, 1)) return;
    if (!GameSceneTMProTxt || qi >= QuestGoalsParagraph.size()) return;
    // For a child called Mia, quest 0 gives "Mia" followed directly by the goal, and quest 1 gives
    // "Mia," and the goal. No space is added, so the goal text has to bring its own.
    GameSceneTMProTxt->text = trimWhiteSpace(UIManager::pName.value_or("")) + (q >= 1 ? "," : "") + QuestGoalsParagraph[qi];
    if (!questTimer()) return;
    setQuestTimer(true);
    if (!slide(destroyGameScenesButton, 0, 1, 1)) return;
    if (!slide(TimerControlCarrier, 0, 1) || !slide(TimerControlBG, 0, 1)) return;
    if (!spawnQuest(qi, 0.3f)) return;
    if (q == 0) pb::startTween(world(), pb::worldY(*destroyGameScenesButton, -20, 1));
}

bool FadeControl::replayPageNarration(int n) {
    // The way out of a quest: its instruction no longer applies.
    openQuest_ = -1;
    return narratePage(n);
}

bool FadeControl::slideQuestPanelsAway() {
    // Sends out the four panels that openQuest slid to 0. The chain stops at the first slide that
    // returns false, leaving the later ones where they are.
    return slide(destroyGameScenesButton, 400, 1) && slide(TimerControlCarrier, 400, 1) && slide(GameSceneBG, 400, 1) &&
           slide(TimerControlBG, 400, 1);
}

namespace {
// storyOfStartButton compares against the two populate names as text, so change them in both
// places.
const auto reg = pb::registerComponent<FadeControl>("FadeControl")
                     .base<StoryController>()
                     .field("SceneParagraphs", &FadeControl::SceneParagraphs)
                     .field("sceneAudioClips", &FadeControl::sceneAudioClips)
                     .field("gameSceneAudioClips", &FadeControl::gameSceneAudioClips)
                     .field("aS", &FadeControl::aS)
                     .field("StartJourneyButton", &FadeControl::StartJourneyButton)
                     .field("debugAgeIndex", &FadeControl::debugAgeIndex)
                     .field("GameSceneBG", &FadeControl::GameSceneBG)
                     .field("GameSceneTMProTxt", &FadeControl::GameSceneTMProTxt)
                     .field("QuestGoalsParagraph", &FadeControl::QuestGoalsParagraph)
                     .field("replayButton", &FadeControl::replayButton)
                     .handler("ReplayPageNarration", &FadeControl::ReplayPageNarration)
                     .handler("ReplayQuestInstruction", &FadeControl::ReplayQuestInstruction)
                     .handler("populateScenesArray", &FadeControl::populateScenesArray)
                     .handler("populateCScenesArray", &FadeControl::populateCScenesArray);
}  // namespace
