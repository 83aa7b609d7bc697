// The two status boxes with their icons and the party dots.
#include "battle/VelkBattle.h"

void VelkBattle::RefreshStatusBoxes() {}
