// The engine reaching into the menu.
#pragma once

#include "platform/core/Math.h"
#include "shell/UIManager.h"
