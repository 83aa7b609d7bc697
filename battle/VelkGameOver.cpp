#include "battle/VelkGameOver.h"

bool VelkGameOver::BLOCK_NEXT_AUTOSAVE = false;
