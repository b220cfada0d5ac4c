#pragma once

#include "platform/core/Math.h"
