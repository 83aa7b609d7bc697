/*
 * Chooses layout values by screen shape and signals when they must be applied again. Update
 * notices a new screen size and calls SetDirty, which stores the nearest table entry and then
 * draws a new UpdateCode; components that compare codes refresh on seeing the difference. Camera
 * movement reads the stored entry, while GetProfile and ComputeCurrentEntry look the ratio up
 * afresh. The stored entry, the code and the last size are static, so all instances share them.
 */
#include "platform/display/ResolutionProfile.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "platform/Edition.h"
#include "platform/display/DisplayDevice.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using Entry = ResolutionProfile::Entry;

// The profiles below 16:9 keep the 16:9 sizes and only move the tutorial arrows.
Entry Narrow(bool square) {
    Entry e;
    e.mapScale = e.rocketPunchScale = e.trainerOpeningBGScale = 1;
    e.tutorialArrowZarnbox = {530, 170};
    e.tutorialArrowPremiumShop = {320, 170};
    // Only the 1.33 row passes true, so this flag is narrower than IsSquare(), which also holds at
    // 1.6.
    e.squareZarnPad = square;
    return e;
}

// The wide profiles enlarge the map and pictures and widen the camera's travel.
Entry Wide(float scale, float zarnpad, engine::Vector2 camera, float buttonX, engine::Vector2 zarnbox,
           engine::Vector2 shop, float finalBattle) {
    Entry e;
    e.mapScale = e.rocketPunchScale = e.trainerOpeningBGScale = e.pictureScale = scale;
    e.battleZarnpadScale = zarnpad;
    e.captureBackgroundScale = scale;
    e.cameraAdjustment = camera;
    e.actionButtonLocalPosition = {buttonX, -270};
    e.tutorialArrowZarnbox = zarnbox;
    e.tutorialArrowPremiumShop = shop;
    e.finalBattleBackgroundScaleTarget = finalBattle;
    return e;
}

// The camera factors stay 0, which RecalculateCameraMovement takes as no change, and the shop
// arrow stays unset.
Entry SixteenByNine() {
    Entry e;
    e.mapScale = e.rocketPunchScale = e.trainerOpeningBGScale = e.pictureScale = 1;
    e.battleZarnpadScale = e.captureBackgroundScale = 1;
    e.actionButtonLocalPosition = {540, -270};
    e.tutorialArrowZarnbox = {525, 170};
    return e;
}

std::vector<std::pair<double, Entry>> BuildTable() {
    return {
        {1.33, Narrow(true)},
        {1.42, Narrow(false)},
        {1.5, Narrow(false)},
        {1.6, Narrow(false)},
        {1.65, Narrow(false)},
        {1.77, SixteenByNine()},
        {2, Wide(1.15f, 0.86f, {1.1548387f, 1.7142857f}, 644, {610, 170}, {400, 170}, 0.60497177f)},
        {2.05, Wide(1.17f, 0.86f, {1.1032258f, 1.7619047f}, 660, {630, 170}, {420, 170}, 0.61909604f)},
        {2.11, Wide(1.21f, 0.8f, {1.1290323f, 1.8333334f}, 679, {650, 170}, {450, 170}, 0.63604516f)},
        {2.16, Wide(1.24f, 0.8f, {1.1290323f, 1.9761904f}, 695, {670, 170}, {460, 170}, 0.65016955f)},
        {2.22, Wide(1.27f, 0.8f, {1.1290323f, 2.0714285f}, 714, {700, 170}, {480, 170}, 0.66711867f)},
    };
}

// The change code's own generator, apart from the game's shared one so that a window resize never shifts
// the draws of a seeded battle.
int NextChangeCode(int previous) {
    // The state must not start at 0, because shifts and xors of 0 give 0 for ever.
    static std::uint32_t state = 0x9e3779b9u;
    int code = previous;
    // NeedsRefresh only tests for inequality, so drawing the same code twice in a row would hide a
    // change.
    while (code == previous) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The remainder runs from 0 to 9999998, so codes run from 1 to 9999999 and never equal the
        // 0 that UpdateCode starts with.
        code = static_cast<int>(state % 9999999u) + 1;
    }
    return code;
}

} // namespace

const std::vector<std::pair<double, Entry>>& ResolutionProfile::entries() {
    static const std::vector<std::pair<double, Entry>> table = BuildTable();
    return table;
}

const std::pair<double, Entry>* ResolutionProfile::Nearest(double ratio) {
    const auto& table = entries();
    if (table.empty()) {
        return nullptr;
    }
    const std::pair<double, Entry>* best = &table.front();
    double bestDistance = std::fabs(ratio - best->first);
    for (const auto& entry : table) {
        const double distance = std::fabs(ratio - entry.first);
        // For example, 1.9 lies 0.13 from the key 1.77 and 0.10 from the key 2, so it gets the
        // profile of 2.
        if (distance < bestDistance) {
            best = &entry;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<Entry> ResolutionProfile::ComputeCurrentEntry() {
    const std::pair<double, Entry>* nearest = Nearest(AspectRatio());
    return nearest ? std::optional<Entry>(nearest->second) : std::nullopt;
}

bool ResolutionProfile::GetProfile(Entry& out) {
    const std::optional<Entry> entry = ComputeCurrentEntry();
    // Without a profile `out` keeps its old contents, so callers must check the result.
    if (entry) {
        out = *entry;
    }
    return entry.has_value();
}

void ResolutionProfile::SetDirty() {
    if (std::optional<Entry> entry = ComputeCurrentEntry()) {
        cachedProfile = entry;
    }
    // The entry is stored before the code changes, so whoever sees a new code finds the matching
    // camera factors.
    UpdateCode = NextChangeCode(UpdateCode);
}

void ResolutionProfile::RecalculateCameraMovement(float& moveX, float& moveY) {
    // Covers a call that comes before the first SetDirty has filled the cache.
    if (!cachedProfile) {
        cachedProfile = ComputeCurrentEntry();
    }
    if (!cachedProfile) {
        return;
    }
    // On a 2:1 screen a movement of (10, 10) becomes about (11.5, 17.1); a factor of 0 leaves its
    // axis alone.
    const engine::Vector2 factor = cachedProfile->cameraAdjustment;
    if (factor.x > 0) {
        moveX *= factor.x;
    }
    if (factor.y > 0) {
        moveY *= factor.y;
    }
}

bool ResolutionProfile::IsMobilePlatform() {
    return !Edition::IsDesktop();
}

bool ResolutionProfile::IsSquare() {
    // The limit lies just under 16:9 (1.778), so a 16:9 screen is not square while a 16:10 one is;
    // a tablet counts as square at any ratio.
    return DisplayDevice::Tablet() || AspectRatio() < 1.76;
}

double ResolutionProfile::AspectRatio() {
    // Both sides are converted first, since integer division would turn 1920 / 1080 into 1.
    return static_cast<double>(engine::Screen::width()) / static_cast<double>(engine::Screen::height());
}

void ResolutionProfile::PrintCurrentRatio() {
    engine::Log::Info("[ResolutionProfile] Screen: " + std::to_string(AspectRatio()));
}

void ResolutionProfile::Awake() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    SetDirty();
}

void ResolutionProfile::Update() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // The stored size starts at -1 x -1, so the first frame calls SetDirty again even though Awake
    // has just done so.
    if (width != _latestScreenWidth || height != _latestScreenHeight) {
        _latestScreenWidth = width;
        _latestScreenHeight = height;
        SetDirty();
    }
}
