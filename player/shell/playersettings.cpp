#include "player/shell/playersettings.h"
