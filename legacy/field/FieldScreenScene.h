// The scene "FieldScreen" and the templates the older field instantiates: event holders, decorations, the
// grass rustle, and the frames that stand in for the battle and the menu device until those screens exist.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/widgets/WidgetPanel.h"

class FieldScreenScene {
public:
    // Camera layers: the map, and the field's interface over it.
    static constexpr int kMapLayer = 9;
    static constexpr int kInterfaceLayer = 10;
    static constexpr const char* kRustleFolder = "FRAMEANIMATIONS/GRASS-RUSTLE";
    static constexpr const char* kStepSoundFolder = "LEGACY/STEPS";
    // Dark text on the light talk boxes; the speaker's name in a warm red.
    static constexpr engine::Color kInkColor{0.16f, 0.10f, 0.04f, 1.0f};
    static constexpr engine::Color kNameColor{0.62f, 0.18f, 0.12f, 1.0f};
    // The template scripts name for a vortex hole.
    static constexpr const char* kVortexTemplate = "VORTEX";

    FieldScreenScene() = delete;
    static void Register();
    static void Build();
    // A panel on the field's interface layer, for screens opened over the field.
    static engine::WidgetPanel& InterfacePanel(engine::GameObject& object, int depth);
};
