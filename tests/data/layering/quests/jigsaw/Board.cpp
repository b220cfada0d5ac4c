// A quest reaching into another family and into the story reader.
#include "quests/common/DragItem.h"
#include "quests/dragdrop/DropSlot.h"
#include "quests/jigsaw/Board.h"
#include "shell/UIManager.h"
#include "story/FadeControl.h"
#include "story/QuestSeam.h"
