/*
 * Deals shuffled picture pairs as cards and judges the presses on them. The start runs from
 * onFirstRun through Setup and deal to GameStarted; after that each press enters at SelectedCard,
 * and a match goes on through CardsMatched and CheckGameOver to GameOver. A card is known by its
 * index in m_Cards, which is also its key in m_SelectedCards and m_MatchedCards, so the three must
 * be emptied together, as deal and Restart do.
 */
#include "quests/memory/GameManagerPairs.h"

#include <algorithm>
#include <utility>

#include "platform/core/HandlerCall.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Picture.h"
#include "platform/ui/GridLayout.h"
#include "quests/memory/Card.h"
#include "story/QuestSeam.h"

namespace {

// A handler of the quest frame's timer or tries counter; nothing when the object is not set.
void frameCall(const pb::Ref<pb::Object>& on, const char* component, const char* handler) {
    if (on) pb::HandlerCall{on, component, handler}.invoke();
}

}  // namespace

void GameManagerPairs::onFirstRun() {
    // Replaces whatever winPRompt held before, so a value set in content does not last.
    winPRompt = quest::findStoryController(world());
    setupStartupGrid();
}

void GameManagerPairs::setupStartupGrid() {
    // The casts cut off fractions. The default size {3, 2} becomes Setup(3, 2): six cards, three
    // pairs.
    Setup(static_cast<int>(m_StartupDefaultGridSize.x), static_cast<int>(m_StartupDefaultGridSize.y));
}

void GameManagerPairs::Setup(int _rowCount, int _columnCount) {
    const pb::Vec2 key{float(_rowCount), float(_columnCount)};
    pb::Vec2 cellSize = m_DefaultCellSize, spacing = m_DefaultSpacing;
    // The order matters in the key: an override for {2, 3} is not found for a grid of 3 rows and 2
    // columns.
    if (const Config* c = m_GridLayoutOverridesDictionary.find(key)) {
        cellSize = c->GridCellSize;
        spacing = c->Spacing;
    }
    pb::GridLayout* grid = m_GridLayoutGroup.get();
    if (!grid) return;
    grid->cellSize = cellSize;
    grid->spacing = spacing;
    grid->constraint = pb::GridConstraint::FixedColumnCount;
    // Only the columns are fixed; the rows follow from the number of cards, so six cards in 2
    // columns make 3 rows.
    grid->constraintCount = _columnCount;

    // The product alone cannot tell a usable grid: -2 by -2 gives 4, which is even, so each side
    // is tested as well.
    const int total = _rowCount * _columnCount;
    // A grid without cards can never be won: refused like an odd one.
    if (total % 2 != 0 || _rowCount < 1 || _columnCount < 1) {
        pb::log::error("There is an odd card, totalCards={} - reconsider changing rowCount or column count so total "
                       "== even number",
                       total);
        return;
    }
    const int pairs = total / 2;
    // Also guards deal, whose loop draws until it has `pairs` different pictures and would never
    // end with fewer to draw from.
    if (static_cast<int>(m_Items.size()) < pairs) {
        pb::log::error("Sprite limitation: GameManager Items --> only has: {}different items/sprites in list, requires "
                       "items count= {}  sprites",
                       m_Items.size(), pairs);
        return;
    }
    // A failed deal stops here, so the timer and the tries counter are not touched for a game
    // without cards.
    if (!deal(total)) return;
    grid->refresh();
    GameStarted();
}

bool GameManagerPairs::deal(int total) {
    const int pairs = total / 2;
    const int pictures = static_cast<int>(m_Items.size());
    std::vector<int> list;
    list.reserve(static_cast<size_t>(total));
    int distinct = 0;
    // Draws again when a picture is already in the list. With 5 pictures and 3 pairs, draws of 4,
    // 1, 4, 0 skip the second 4 and give 4, 4, 1, 1, 0, 0. Pictures are told apart by index, so
    // one listed twice in m_Items counts as two.
    while (distinct < pairs) {
        const int pick = random().range(0, pictures);
        if (std::find(list.begin(), list.end(), pick) != list.end()) continue;
        list.push_back(pick);
        list.push_back(pick);
        ++distinct;
    }
    Shuffle(list);

    // Forgets the old cards without destroying their objects; Restart destroys them before it
    // deals again.
    m_Cards = {};
    m_SelectedCards = {};
    m_MatchedCards = {};
    const pb::Object* prefab = m_Prefab.get();
    pb::Object* parent = m_Parent.get();
    if (!prefab || !parent) return false;
    for (int k = 0; k < total; ++k) {
        pb::Object* copy = world().instantiate(*prefab, parent);
        copy->setName("Card" + std::to_string(k));
        copy->setActive(true);
        Card* card = copy->get<Card>();
        if (!card) {
            // All copies come from one prefab, so a missing Card shows at the first copy and this
            // is the only one to remove.
            world().destroy(copy);
            return false;
        }
        // k must equal the card's index in m_Cards, because SelectedCard looks the card up by it.
        card->Setup(k, list[k], m_Items[static_cast<size_t>(list[k])]);
        m_Cards.emplace_back(card);
    }
    return true;
}

std::vector<int>& GameManagerPairs::Shuffle(std::vector<int>& ts) {
    const int n = static_cast<int>(ts.size());
    // Fisher-Yates: place i swaps with a random place from i to the end, itself included. In 4, 4,
    // 1, 1 a draw of 2 for place 0 gives 1, 4, 4, 1. Lists of no or one entry are left alone.
    for (int i = 0; i + 1 < n; ++i) std::swap(ts[size_t(i)], ts[size_t(random().range(i, n))]);
    return ts;
}

void GameManagerPairs::GameStarted() {
    pb::log::info("Game STARTED");
    frameCall(m_Timer, "TimerManager", "ResetTimer");
    frameCall(m_Timer, "TimerManager", "StartTimer");
    frameCall(m_TriesManager, "TriesManager", "Reset");
}

void GameManagerPairs::SelectedCard(int childid) {
    if (childid < 0 || childid >= static_cast<int>(m_Cards.size())) return;
    Card* card = m_Cards[size_t(childid)].get();
    if (!card) return;
    // Two entries are left over from the last attempt, matched or not; only unmatched ones are
    // turned back. A press on one of those hides it here and shows it again below as the first
    // card of a new attempt.
    if (m_SelectedCards.size() == 2) {
        for (auto& [id, selected] : m_SelectedCards)
            if (!m_MatchedCards.contains(id))
                if (Card* c = selected.get()) c->HideCard();
        m_SelectedCards = {};
    }
    // Tested after the clean-up above, so pressing a matched card still turns back the last wrong
    // pair, but it starts no attempt.
    if (m_MatchedCards.contains(childid)) {
        pb::log::info("Card already exists in 'matched' stack - user has selected card that is already showing and "
                      "'matched'");
        return;
    }
    card->ShowCard();
    if (m_SelectedCards.empty()) {
        m_SelectedCards.emplace(childid, card);
        return;
    }
    // A second press on the one open card is neither a match nor a try; the attempt goes on
    // waiting for another card.
    if (m_SelectedCards.contains(childid)) {
        pb::log::info("Card already exists in selected stack - user has selected card that is already showing");
        return;
    }
    m_SelectedCards.emplace(childid, card);

    // The map runs in order of card index, not of presses, which makes no difference to an
    // equality test. With PairId 2 on both cards, first becomes 2 and the second card sets
    // matched. If a card is gone, matched stays false.
    bool matched = false;
    int first = -1;
    for (auto& [id, selected] : m_SelectedCards) {
        const Card* c = selected.get();
        if (!c) continue;
        if (first < 0) {
            first = c->PairId;
        } else if (c->PairId == first) {
            matched = true;
        } else {
            pb::log::info("More than on item in list did not match");
            matched = false;
        }
    }
    if (matched)
        CardsMatched();
    else
        CardsDidNotMatch();
    // Reached only with two different cards, and after the judging, so the try of the winning
    // attempt is counted once GameOver has already run.
    frameCall(m_TriesManager, "TriesManager", "UserTried");
}

void GameManagerPairs::CardsMatched() {
    for (auto& [id, selected] : m_SelectedCards) m_MatchedCards.emplace(id, selected);
    pb::log::info("Two cards matched!");
    CheckGameOver();
}

void GameManagerPairs::CardsDidNotMatch() { pb::log::info("Cards did not match"); }

void GameManagerPairs::CheckGameOver() {
    // m_MatchedCards is keyed by card index and cannot count a card twice; a 3 by 2 grid ends at
    // 6, with the third match.
    if (m_MatchedCards.size() == m_Cards.size()) GameOver();
}

void GameManagerPairs::GameOver() {
    quest::reportWin(winPRompt.get());
    pb::log::info("it supose to happen to win");
    pb::log::info("GAME OVER");
    frameCall(m_Timer, "TimerManager", "StopTimer");
}

void GameManagerPairs::Restart() {
    // The objects go first, because m_Cards is the record through which they are found.
    for (auto& card : m_Cards)
        if (pb::Object* o = card.owner()) world().destroy(o);
    m_Cards = {};
    m_SelectedCards = {};
    m_MatchedCards = {};
    setupStartupGrid();
}

pb::Random& GameManagerPairs::random() {
    // Static, so that without a Random service successive calls go on with one sequence instead of
    // starting a new generator each time.
    static pb::Random fallback;
    pb::Random* r = world().service<pb::Random>();
    return r ? *r : fallback;
}

namespace {
const auto reg = pb::registerComponent<GameManagerPairs>("GameManagerPairs")
                     .field("winPRompt", &GameManagerPairs::winPRompt)
                     .field("m_GridLayoutGroup", &GameManagerPairs::m_GridLayoutGroup)
                     .field("m_Prefab", &GameManagerPairs::m_Prefab)
                     .field("m_Parent", &GameManagerPairs::m_Parent)
                     .field("m_Timer", &GameManagerPairs::m_Timer)
                     .field("m_TriesManager", &GameManagerPairs::m_TriesManager)
                     .field("m_Items", &GameManagerPairs::m_Items)
                     .field("m_Cards", &GameManagerPairs::m_Cards)
                     .field("m_GridLayoutOverridesDictionary", &GameManagerPairs::m_GridLayoutOverridesDictionary)
                     .field("m_DefaultCellSize", &GameManagerPairs::m_DefaultCellSize)
                     .field("m_DefaultSpacing", &GameManagerPairs::m_DefaultSpacing)
                     .field("m_StartupDefaultGridSize", &GameManagerPairs::m_StartupDefaultGridSize)
                     .handler("Restart", &GameManagerPairs::Restart);
}
