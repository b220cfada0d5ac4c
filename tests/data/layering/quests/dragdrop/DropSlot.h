#pragma once

#include "quests/common/DragItem.h"
