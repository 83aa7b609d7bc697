// The named battle effects as data: per name its builder, length, frame animations and sounds, the
// builders no name selects, and the trial rows.
#pragma once

#include "engine/render/Color.h"

#include <limits>
#include <string>
#include <vector>

// The spawn scripts a scheduled frame animation can carry.
enum class SpawnScript {
    None,
    Rise,
    PunchIn1,
    PunchIn2,
    PunchIn3,
    PunchIn4,
    JawUp,
    JawDown,
    ColumnGrow,
    SplashPop1,
    SplashPop2,
    SplashPop3,
    RockFall1,
    RockFall2,
    PelletFly,
    DriftRight,
    DriftLeft,
    ThornFly,
    CloudSwell,
    CloudSwellAdd,
    NoteDrift1,
    NoteDrift2,
    Stare,
    Roar1,
    Roar2,
    AuraFade,
    AuraFadeDim,
    StingFly,
    BubbleRise,
    DrillFly,
    CloseIn1,
    CloseIn2,
    CloseIn3,
    CloseIn4,
    RockScatter,
    IcicleScatter,
};

// One scheduling call. `orderBefore` (when not 0) and `rotationBefore` (when a number) are set on the
// engine's next order and rotation right before the call.
struct NamedEffectFrame {
    float delay;
    const char* name;
    float x, y, sx, sy, px, py;
    float lifeTimer;
    engine::Color color = {0.0f, 0.0f, 0.0f, 0.0f};
    bool flipX = false;
    int orderBefore = 0;
    float rotationBefore = std::numeric_limits<float>::quiet_NaN();
    SpawnScript script = SpawnScript::None;
};

struct NamedEffectSound {
    const char* name;
    float delay;
};

struct NamedEffectRow {
    const char* name;    // the name Load accepts; empty for a builder no name selects
    const char* builder; // the builder run, RUN_ followed by this
    float length;
    std::vector<NamedEffectFrame> frames;
    std::vector<NamedEffectSound> sounds;
};

// A trial row: the frame animations shown for a skill name, with the frame speed to set first (0: none).
struct NamedEffectTrialRow {
    const char* given;
    std::vector<const char*> frames;
    float x, y, sx, sy, px, py;
    float speed;
};

// Nothing in the game uses this.
class NamedEffectCatalogue {
public:
    // The 77 names in the order Load compares them.
    static const std::vector<NamedEffectRow>& Named();
    // The first row whose name equals `name` exactly; null when none does.
    static const NamedEffectRow* Find(const std::string& name);
    // The builders of the table plus those no name selects, found by builder name; null when unknown.
    static const NamedEffectRow* Builder(const std::string& builder);
    static const std::vector<NamedEffectTrialRow>& Trials();
    // The frame folders and clips the builders use, sorted, each once.
    static std::vector<std::string> FrameFolders();
    static std::vector<std::string> Clips();
};
