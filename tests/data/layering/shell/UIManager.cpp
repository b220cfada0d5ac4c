// The menu reaching back into localisation.
#include "shell/UIManager.h"

#include "localisation/LanguageManager.h"
