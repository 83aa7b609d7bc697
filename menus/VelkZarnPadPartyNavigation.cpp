// The party page's desktop edition: the keys' cursor marks the slots, so the dark window the phone and
// tablet editions lay behind them stays hidden.
#include "menus/VelkZarnPad.h"
#include "menus/ZarnPadMotion.h"
#include "platform/Edition.h"

void VelkZarnPad::ShowPartyBlackWindow() {
    ZarnPadMotion::Show(partyBlackWindow, !Edition::IsDesktop());
}
