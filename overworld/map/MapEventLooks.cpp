/*
 * Changes how events look when a map loads, driven by constant tables keyed by map and event id.
 * ApplyLook and ApplyPlayerLook search their tables for the first row whose story switch also fits
 * and pass it to Apply, which changes the animation, tint, clipping or visibility. ApplyStaging
 * instead puts events at fixed places and scales without asking any switch. ApplyLook's result
 * tells the caller whether a row was used, so it has to run before ApplyStaging for the same
 * event. The only state read besides the event is the current save's switches.
 */
#include "overworld/map/MapEventLooks.h"

#include "core/save/VelkSaveData.h"
#include "engine/render/Color.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/VelkEvent.h"

#include <optional>

namespace {

enum class When { Always, SwitchOn, SwitchOff };
// Nothing is a real match that changes no property: ApplyLook still returns true for it, which
// keeps the event out of the staging.
enum class Look { Animation, Tint, Clip, Nothing, Hidden };

// look decides which of the last two columns is read: animation for Animation, tint for Tint.
// Animation rows therefore need a name, while the others can leave it null.
struct LookRow {
    int map;
    int event;
    When when;
    int switchID;
    Look look;
    const char* animation;
    engine::Color tint;
};

constexpr engine::Color kNightTint{0.0f, 0.16f, 0.28f, 1.0f};
constexpr engine::Color kBlueTint{0.0f, 0.0f, 1.0f, 1.0f};
// Filler for rows whose look does not read the tint.
constexpr engine::Color kNone{};

// First matching row wins; a row whose condition fails does not match.
constexpr LookRow kLooks[] = {
    {51, 1, When::SwitchOff, 61, Look::Animation, "CRY", kNone},
    {170, 1, When::Always, 0, Look::Clip, nullptr, kNone},
    {156, 3, When::SwitchOff, 151, Look::Animation, "CRY", kNone},
    {86, 5, When::SwitchOff, 97, Look::Animation, "CRY", kNone},
    {210, 5, When::SwitchOff, 197, Look::Tint, nullptr, kNightTint},
    {61, 6, When::SwitchOn, 67, Look::Animation, "CRY", kNone},
    {213, 8, When::Always, 0, Look::Animation, "DEFEAT", kNone},
    {213, 9, When::Always, 0, Look::Animation, "DEFEAT", kNone},
    {220, 9, When::SwitchOff, 203, Look::Nothing, nullptr, kNone},
    {227, 9, When::SwitchOff, 208, Look::Tint, nullptr, kNightTint},
    {220, 7, When::SwitchOff, 203, Look::Animation, "CRY", kNone},
    {214, 7, When::Always, 0, Look::Animation, "CRY", kNone},
    {224, 7, When::SwitchOff, 205, Look::Tint, nullptr, kNightTint},
    {225, 7, When::SwitchOff, 206, Look::Tint, nullptr, kNightTint},
    {234, 12, When::Always, 0, Look::Tint, nullptr, kBlueTint},
    {234, 13, When::Always, 0, Look::Tint, nullptr, kBlueTint},
};

// The player's pose on arrival, by map.
constexpr LookRow kPlayerLooks[] = {
    {44, 0, When::Always, 0, Look::Hidden, nullptr, kNone},
    {68, 0, When::SwitchOff, 80, Look::Animation, "DEFEAT", kNone},
    {140, 0, When::SwitchOff, 141, Look::Animation, "DEFEAT", kNone},
    {164, 0, When::Always, 0, Look::Animation, "DEFEAT", kNone},
    {228, 0, When::SwitchOff, 210, Look::Animation, "DEFEAT", kNone},
    {233, 0, When::Always, 0, Look::Animation, "DEFEAT", kNone},
    {301, 0, When::SwitchOff, 220, Look::Hidden, nullptr, kNone},
};

// Position and scale replace the event's own values and are not added to them. Depth is not in the
// table: z becomes 0 and its scale 1.
struct StagingRow {
    int map;
    int event;
    float x, y;
    float scaleX, scaleY;
    bool faded; // sprite tint (1, 1, 1, 0.65)
};

// Each map and event pair appears once. The search stops at the first hit, so a second row for the
// same pair would have no effect.
constexpr StagingRow kStaging[] = {
    {229, 4, -448, -128, 2, 2, false}, {229, 5, -240, -256, 1.5f, 1.5f, false}, {229, 6, 259, -256, 1.5f, 1.5f, false},
    {229, 7, 448, -128, 2, 2, false},  {229, 10, -576, 128, 3, 3, false},       {229, 11, 611, 128, 3, 3, false},
    {230, 4, 17, 353, 3, 3.5f, false}, {230, 5, 24, -529, 2, 2, false},         {230, 6, -658, 228, 3, 3, false},
    {230, 7, 675, 217, 3, 3, false},   {230, 8, -397, -308, 3, 3, false},       {230, 9, 396, -295, 3, 3, false},
    {231, 4, -405, 202, 3, 3, true},   {231, 5, -289, -170, 4, 3, true},        {231, 6, 427, -177, 4, 3, true},
    {231, 7, 500, 200, 3, 3, true},
};

// A missing save counts as every switch being off. For event 9 of map 220, switch 203 off makes
// the row match; once it is on, the row fails and the search goes on.
bool Holds(When when, int switchID) {
    if (when == When::Always) {
        return true;
    }
    const bool on = VelkSaveData::current && VelkSaveData::current->GetGlobalSwitch(switchID);
    return when == When::SwitchOn ? on : !on;
}

// An event without a display sprite is left as it is.
void Tint(VelkEvent& ev, engine::Color color) {
    if (engine::WidgetSprite* display = ev.GetDisplay()) {
        display->SetColor(color);
    }
}

// Shared by both look tables, so a new Look value needs a case here to have any effect.
void Apply(const LookRow& row, VelkEvent& ev) {
    switch (row.look) {
    case Look::Animation:
        ev.ChangeAnimation(row.animation);
        break;
    case Look::Tint:
        Tint(ev, row.tint);
        break;
    case Look::Clip:
        // Without a panel nothing is clipped, yet the row still counts as applied.
        if (ev.panel) {
            ev.panel->SetClipping(engine::PanelClipping::SoftClip);
            ev.panel->SetClipRegion({0, 0}, {1590, 1000}, {0, 0});
        }
        break;
    case Look::Hidden:
        // Hides the event through its visibility alone; its place and animation are not touched.
        ev.SetVisible(false);
        break;
    case Look::Nothing:
        break;
    }
}

} // namespace

// Returning false means no row fitted, either because the event is not listed or because its
// switch condition failed. The caller may then try the staging.
bool MapEventLooks::ApplyLook(int mapID, VelkEvent& ev) {
    for (const LookRow& row : kLooks) {
        // The condition is part of the match, so a row that fails it does not block a later row
        // for the same event.
        if (row.map == mapID && row.event == ev.eventID && Holds(row.when, row.switchID)) {
            Apply(row, ev);
            return true;
        }
    }
    return false;
}

// Events that are not listed keep the place and scale they came with.
void MapEventLooks::ApplyStaging(int mapID, VelkEvent& ev) {
    for (const StagingRow& row : kStaging) {
        if (row.map == mapID && row.event == ev.eventID) {
            // Overrides the position the event had before. Event 5 of map 231, for example, goes
            // to (-289, -170) with scale 4 by 3, and its faded flag then lowers the sprite's alpha
            // to 0.65.
            ev.transform().SetLocalPosition({row.x, row.y, 0});
            ev.transform().SetLocalScale({row.scaleX, row.scaleY, 1});
            if (row.faded) {
                Tint(ev, {1, 1, 1, 0.65f});
            }
            return;
        }
    }
    // Map 231's event 8 keeps its tile place; only its picture turns upside down, magenta, four times larger.
    if (mapID == 231 && ev.eventID == 8) {
        if (engine::WidgetSprite* display = ev.GetDisplay()) {
            display->SetColor({1, 0, 1, 1});
            engine::Transform& picture = display->transform();
            picture.SetLocalRotationZ(180);
            picture.SetLocalPosition({-83, 75, 0});
            picture.SetLocalScale({4, 4, 1});
        }
    }
}

// The event column of this table is not compared, so the caller must pass the player itself; any
// other event would take on the player's pose.
void MapEventLooks::ApplyPlayerLook(int mapID, VelkEvent& player) {
    for (const LookRow& row : kPlayerLooks) {
        // On map 68 the row holds while switch 80 is off and gives DEFEAT. Once the switch is on
        // no row fits, and the player is left unchanged.
        if (row.map == mapID && Holds(row.when, row.switchID)) {
            Apply(row, player);
            return;
        }
    }
}
