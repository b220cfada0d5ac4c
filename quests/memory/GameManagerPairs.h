// GameManagerPairs: the memory pairs game. At its first frame it deals a grid of face-down cards
// (copies of m_Prefab under m_Parent, laid out by m_GridLayoutGroup), two of each picture drawn
// from m_Items. The child turns two cards an attempt: a pair stays face up for good, two
// different pictures stay face up until the next press turns them back. Every attempt is a try
// on the tries counter; when every card is matched the story controller gets the win at once.
// Restart deals afresh at the start-up grid size.
//
// The grid size is (rows, columns); cell size and spacing come from the author's overrides for
// that size, else the defaults. A grid that cannot be dealt (an odd or empty one, fewer pictures
// than pairs) logs why and deals nothing.
//
// m_Timer and m_TriesManager are the objects carrying the quest frame's TimerManager and
// TriesManager; the game runs their handlers by name.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "quests/common/Singleton.h"
#include "quests/memory/GridConfigDictionary.h"

namespace pb {
class GridLayout;
class Object;
class Random;
struct Picture;
}  // namespace pb

class Card;

class GameManagerPairs : public Singleton<GameManagerPairs> {
public:
    pb::Ref<pb::Object> winPRompt;
    pb::Ref<pb::GridLayout> m_GridLayoutGroup;
    pb::Ref<pb::Object> m_Prefab;
    pb::Ref<pb::Object> m_Parent;
    pb::Ref<pb::Object> m_Timer;
    pb::Ref<pb::Object> m_TriesManager;
    std::vector<std::shared_ptr<pb::Picture>> m_Items;
    std::vector<pb::Ref<Card>> m_Cards;
    std::map<int, pb::Ref<Card>> m_SelectedCards;
    std::map<int, pb::Ref<Card>> m_MatchedCards;
    GridConfigDictionary m_GridLayoutOverridesDictionary;
    pb::Vec2 m_DefaultCellSize{250, 250};
    pb::Vec2 m_DefaultSpacing{10, 10};
    pb::Vec2 m_StartupDefaultGridSize{3, 2};

    void onFirstRun() override;

    void Setup(int _rowCount, int _columnCount);
    std::vector<int>& Shuffle(std::vector<int>& ts);
    void GameStarted();
    void CardsMatched();
    void CardsDidNotMatch();
    void CheckGameOver();
    void GameOver();
    // The press of card `childid`.
    void SelectedCard(int childid);
    void Restart();

private:
    void setupStartupGrid();
    bool deal(int total);
    pb::Random& random();
};
