// The templates of the screens that follow an older battle: "PostBattle" with its name label
// "CommonVipnaLabel", the chip picker "ChipSelector", the capture bar "CaptureDrive", the capture screen
// "CaptureContainer", and the evolution screen "EvolutionContainer" with its "NewMonsterInfoBox".
#pragma once

namespace ResultScreenTemplates {

void Register();

} // namespace ResultScreenTemplates
