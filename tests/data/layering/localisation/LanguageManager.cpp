#include "localisation/LanguageManager.h"

#include "shell/UIManager.h"
