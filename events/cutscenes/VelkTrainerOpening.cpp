/*
 * Plays the opening for a trainer: Decide turns the picture name into a look, Load applies it and
 * lays out one timeline, and Update keeps the background strips scrolling. Awake has to come
 * before Load and Start, as both read RunningIPAD. Start puts the pieces where Load's mostly
 * relative moves pick them up, so it must run before the first move at 0.80 s. The timeline and
 * the echo's drift share kTweenId, by which OnDestroy ends them.
 */
#include "events/cutscenes/VelkTrainerOpening.h"

#include "battle/VelkBattle.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ByEdition.h"
#include "platform/display/ResolutionProfile.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

// Compared with the full name passed in, exact matches only. Names that start with a shadow key
// turn red without being listed.
constexpr std::array<std::string_view, 22> kRedList = {
    "VENTRA-NADINE",
    "DUZIV-MERIDA",
    "GRUNDA-MINES",
    "FONA-CHAMBER",
    "DUZIV-CHAMBER",
    "VENTRA-CHAMBER",
    "LUXA-CHAMBER",
    "VENTRA-OMNICRON",
    "DUZIV-OMNICRON",
    "LUXA-OMNICRON",
    "FONA-OMNICRON",
    "OMNICROM",
    "EXPANSION-OMNICRON",
    "EXPANSION-ZIEGLER",
    "EXPANSION-ZIEGLER-FINAL",
    "EXPANSION-WARDEN-MERIDA",
    "EXPANSION-WARDEN-ULRICH",
    "EXPANSION-WARDEN-FENRIR",
    "EXPANSION-WARDEN-ZETTA",
    "EXPANSION-WARDEN-NADINE",
    "EXPANSION-DEENA-EVIL",
    "EXPANSION-ZIEGLER-FINAL",
};
// Compared with the decided picture, not the incoming name. A match hides the caption and the
// party bar and ends the trainer's slide at x 1417.
constexpr std::array<std::string_view, 12> kBarePictures = {
    "VENTRA-NADINE", "DUZIV-MERIDA",  "GRUNDA-MINES",  "FONA-CHAMBER",   "DUZIV-CHAMBER",   "VENTRA-CHAMBER",
    "LUXA-CHAMBER",  "FONA-OMNICRON", "LUXA-OMNICRON", "DUZIV-OMNICRON", "VENTRA-OMNICRON", "OMNICROM",
};
// These lose the caption and the party bar too, but their slide ends at x 917.
constexpr std::array<std::string_view, 9> kExpansionBosses = {
    "EXPANSION-ZIEGLER",       "EXPANSION-ZIEGLER-FINAL", "EXPANSION-WARDEN-MERIDA",
    "EXPANSION-WARDEN-ULRICH", "EXPANSION-WARDEN-FENRIR", "EXPANSION-WARDEN-ZETTA",
    "EXPANSION-WARDEN-NADINE", "EXPANSION-DEENA-EVIL",    "EXPANSION-OMNICRON",
};
// Matched against the start of the name, so "ZIEGLER-2" counts and "EXPANSION-ZIEGLER" does not.
// No key begins another, so at most one can match and their order does not matter.
constexpr std::array<std::string_view, 7> kShadowKeys = {"DARINE", "HEXIA",  "TITAN",  "OGOON",
                                                         "KROWR",  "TIKALA", "ZIEGLER"};

template <std::size_t N> bool Holds(const std::array<std::string_view, N>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// A relative local move in canvas units, whole units while it runs.
std::shared_ptr<engine::Tween> MoveBy(engine::Transform& element, engine::Vector3 by, float duration) {
    auto tween = engine::TransformTweens::LocalMove(element, by, duration, true);
    tween->SetRelative();
    return tween;
}

void Place(const engine::Ref<engine::Transform>& element, engine::Vector3 position) {
    if (element) {
        element->SetLocalPosition(position);
    }
}

} // namespace

// Both steps are in units per Update call and, being static, are shared by all openings.
engine::Vector3 VelkTrainerOpening::linesMovement{100, 0, 0};
engine::Vector3 VelkTrainerOpening::rayMovement{40, 0, 0};

// "TITAN-3" gives the red look, the picture "SHADOW-TITAN" and the third of TITAN's switches, if
// there are that many. Shadow pictures are in neither of the lists checked at the end, so they
// keep the default caption setting and end position.
VelkTrainerOpening::Outcome VelkTrainerOpening::Decide(const std::string& trainerImageName) {
    Outcome outcome;
    outcome.red = Holds(kRedList, trainerImageName);
    outcome.picture = trainerImageName;
    for (std::string_view key : kShadowKeys) {
        if (!trainerImageName.starts_with(key)) {
            continue;
        }
        outcome.red = true;
        outcome.picture = "SHADOW-" + std::string(key);
        // Each shadow key needs its entry in WardenShadowSwitches, since at() expects the key to
        // exist.
        const auto& switches = VelkSaveData::WardenShadowSwitches.at(std::string(key));
        const std::size_t dash = trainerImageName.rfind('-');
        std::int32_t n = 0;
        // The number after the last dash counts from 1. A name with no dash, no number, 0 or a
        // number above the list's size sets no switch, yet keeps the red look and the shadow
        // picture.
        if (dash != std::string::npos && engine::NumberText::ParseInt(trainerImageName.substr(dash + 1), n) && n >= 1 &&
            n <= static_cast<int>(switches.size())) {
            outcome.wardenSwitch = switches[static_cast<std::size_t>(n - 1)];
        } else {
            engine::Log::Warning("[VelkTrainerOpening] " + trainerImageName + " names no shadow of " +
                                 std::string(key) + "; no warden switch is set");
        }
        break;
    }
    if (Holds(kBarePictures, outcome.picture)) {
        outcome.showCaption = false;
        outcome.endX = 1417;
    } else if (Holds(kExpansionBosses, outcome.picture)) {
        outcome.showCaption = false;
        outcome.endX = 917;
    }
    return outcome;
}

void VelkTrainerOpening::Awake() {
    RunningIPAD = VelkSaveData::RunningIPad();
    const std::optional<ResolutionProfile::Entry> profile = ResolutionProfile::ComputeCurrentEntry();
    // A missing profile counts as 0, which leaves the background's scale as it is.
    const float scale = profile ? profile->trainerOpeningBGScale : 0;
    if (ResolutionProfile::IsMobilePlatform() && scale > 0 && _backgroundRT) {
        _backgroundRT->transform().SetLocalScale({scale, scale, 1});
    }
}

void VelkTrainerOpening::Load(const std::string& trainerImageName, int partySize) {
    // Set again on each load, because a picture without a caption turns it off further down and
    // the next opening would inherit that.
    VelkBattle::canShowEnemyPartySize = true;
    const Outcome outcome = Decide(trainerImageName);
    red = outcome.red;
    if (outcome.wardenSwitch && VelkSaveData::current) {
        VelkSaveData::current->temporaryWardenSwitch = *outcome.wardenSwitch;
    }
    if (blackWindowText) {
        blackWindowText->SetText(engine::Utf8::ToUpper(GameStrings::Get("ui/trainer", 1)));
    }
    // Only the look's own pictures are loaded: each set is three full-screen pictures.
    const auto picture = [this](const char* name) {
        return VelkCache::GetPictureSprite(std::string(red ? "TrainerOpening/RED-" : "TrainerOpening/") + name);
    };
    const auto background = picture("BG");
    const auto ray = picture("RAY");
    const auto lines = picture("LINES");
    // Filled for the red look only; loading the other look sets these three back to null.
    redBG = red ? background : nullptr;
    redRay = red ? ray : nullptr;
    redLine = red ? lines : nullptr;
    ShowSprite(bg, background);
    ShowSprite(rayA, ray);
    ShowSprite(rayB, ray);
    ShowSprite(linesA, lines);
    ShowSprite(linesB, lines);
    auto timeline = engine::Tweens::NewSequence();
    timeline->SetId(kTweenId);

    if (trainer) {
        if (auto* image = trainer->gameObject().GetComponent<engine::Image>()) {
            const auto sprite = VelkCache::GetTrainerSprite(outcome.picture);
            image->SetSprite(sprite);
            image->SetNativeSize();
            // A picture that is not found hides the image instead of leaving an empty one on
            // screen.
            image->SetEnabled(sprite != nullptr);
        }
    }
    if (!outcome.showCaption) {
        if (blackWindow) {
            blackWindow->gameObject().SetActive(false);
        }
        if (partyBar) {
            partyBar->gameObject().SetActive(false);
        }
        VelkBattle::canShowEnemyPartySize = false;
    }
    // On the tablet layout the desktop edition ends the bare pictures where the phone layout does.
    const float tabletEndY = Holds(kBarePictures, outcome.picture) ? ByEdition(-410.0f, -500.0f) : -500.0f;
    const float endY = RunningIPAD ? tabletEndY : -410.0f;
    // Takes offsets, not targets: x1 goes from (-1828, -1461) in Start to (-328, 39). An element
    // that is not set simply gets no move.
    const auto add = [&](float at, const engine::Ref<engine::Transform>& element, engine::Vector3 by, float seconds) {
        if (element) {
            timeline->Insert(at, MoveBy(*element, by, seconds));
        }
    };
    add(0.80f, x1, {1500, 1500, 0}, 0.55f);
    add(0.80f, x2, {-1500, -1500, 0}, 0.55f);
    add(1.20f, v1, {2000, 0, 0}, 0.35f);
    add(1.30f, s1, {-2000, 0, 0}, 0.35f);
    if (trainer) {
        // Unlike the moves made through add, this one has an absolute target. It ends at 1.45 +
        // 0.45 = 1.90 s, so the echo made at 2.0 s copies the trainer at rest.
        timeline->Insert(1.45f, engine::TransformTweens::LocalMove(*trainer, {outcome.endX, endY, 10}, 0.45f, true));
    }
    add(1.50f, v2, {2000, 0, 0}, 0.35f);
    add(1.60f, s2, {-2000, 0, 0}, 0.35f);
    add(1.60f, blackWindow, {2000, 0, 0}, 0.45f);
    add(1.85f, partyBar, {-2000, 0, 0}, 0.45f);
    engine::Ref<VelkTrainerOpening> self(this);
    timeline->InsertCallback(2.0f, [self] {
        if (self) {
            self->FlashAndEcho();
        }
    });
    for (std::size_t i = 0; i < partySlots.size(); ++i) {
        const auto& slot = partySlots[i];
        if (!slot) {
            continue;
        }
        // With a party of 2, slots 0 and 1 keep their colour and the others turn black, but all of
        // them still pop up.
        if (static_cast<int>(i) >= partySize) {
            if (auto* image = slot->gameObject().GetComponent<engine::Image>()) {
                image->SetColor(engine::Color::Black());
            }
        }
        slot->SetLocalScale({0, 0, 0});
        // Slots follow each other by 0.15 s: slot 3 starts at 2.4 + 0.45 = 2.85 s and has its full
        // size at 3.05 s.
        timeline->Insert(2.4f + 0.15f * static_cast<float>(i), engine::TransformTweens::Scale(*slot, 1.0f, 0.2f));
    }
}

void VelkTrainerOpening::ShowSprite(const engine::Ref<engine::Transform>& element,
                                    const std::shared_ptr<engine::Sprite>& sprite) {
    // With a null sprite the image keeps the picture it has.
    if (element && sprite) {
        if (auto* image = element->gameObject().GetComponent<engine::Image>()) {
            image->SetSprite(sprite);
        }
    }
}

void VelkTrainerOpening::FlashAndEcho() {
    if (solidLayer) {
        // 0.05 s up, 0.2 s held and 0.5 s down make a flash of 0.75 s.
        auto flash = engine::Tweens::NewSequence();
        flash->Append(engine::ColorTweens::Alpha(*solidLayer, 1.0f, 0.05f));
        flash->AppendInterval(0.2f);
        flash->Append(engine::ColorTweens::Alpha(*solidLayer, 0.0f, 0.5f));
    }
    if (!trainer || !trainerEchoes) {
        return;
    }
    engine::GameObject* echo = engine::GameObject::Instantiate(trainer->gameObject(), trainerEchoes.get());
    echo->SetName("TrainerEcho");
    // Copied as a world position, because the echo hangs under trainerEchoes, where the trainer's
    // local position could mean another place.
    echo->transform().SetPosition(trainer->position());
    echo->transform().SetLocalScale(trainer->localScale());
    if (auto* image = echo->GetComponent<engine::Image>()) {
        image->SetColor(red ? engine::Color{1.0f, 0.2f, 0.03f, 0.4f} : engine::Color{0.03f, 0.44f, 1.0f, 0.4f});
    }
    // A slow drift of 250 units to the left over 35 s; the id lets OnDestroy stop it when the
    // opening goes first.
    engine::TransformTweens::LocalMoveX(echo->transform(), echo->transform().localPosition().x - 250, 35)
        ->SetId(kTweenId);
}

void VelkTrainerOpening::WhiteOut() {
    if (solidLayer) {
        // Whatever colour the layer had, it is reset to clear white so the fade starts from there.
        // Nothing here fades it out again.
        solidLayer->SetColor({1, 1, 1, 0});
        engine::ColorTweens::Alpha(*solidLayer, 1.0f, 0.1f);
    }
}

void VelkTrainerOpening::Start() {
    // The start positions pair with the offsets in Load, so change them together: v1 starts at
    // -2383 and its move of 2000 ends at -383.
    Place(x1, {-1828, -1461, 10});
    Place(x2, {1175, 1519, 10});
    Place(v1, {-2383, 15, 10});
    Place(v2, {-2375, 58, 10});
    Place(s1, {1726, -24, 10});
    Place(s2, {1715, -6, 10});
    if (blackWindow) {
        // Off the tablet the window is shifted by -2000 from its own place, which Load's move of
        // 2000 gives back. The tablet uses a fixed start instead and ends at x -652.
        blackWindow->SetLocalPosition(RunningIPAD ? engine::Vector3{-2652, -500, 10}
                                                  : blackWindow->localPosition() + engine::Vector3{-2000, 0, 0});
    }
    if (partyBar) {
        partyBar->SetLocalPosition(RunningIPAD ? engine::Vector3{2667, 480, 10}
                                               : partyBar->localPosition() + engine::Vector3{2000, 0, 0});
    }
    Place(trainer, {-1334, RunningIPAD ? -500.0f : -410.0f, 10});
}

void VelkTrainerOpening::Update() {
    for (const auto* strip : {&linesA, &linesB}) {
        if (*strip) {
            (*strip)->SetLocalPosition((*strip)->localPosition() + linesMovement);
        }
    }
    for (const auto* strip : {&rayA, &rayB}) {
        if (*strip) {
            (*strip)->SetLocalPosition((*strip)->localPosition() + rayMovement);
        }
    }
    // At 100 a call, a strip starting from -1334 is at 1366 after 27 calls and then begins again
    // at -1334.
    if (linesA && linesA->localPosition().x > 1334) {
        linesA->SetLocalPosition({-1334, 0, 5});
    }
    if (linesB && linesB->localPosition().x > 1334) {
        linesB->SetLocalPosition({-1334, 0, 5});
    }
    // A ray that runs out is set 1334 behind the other one's present x rather than at a fixed
    // place, so overshooting the limit does not change their spacing: with rayA at 1360 and rayB
    // at 26, rayA goes to -1308.
    if (rayA && rayB && rayA->localPosition().x > 1334) {
        const engine::Vector3 b = rayB->localPosition();
        rayA->SetLocalPosition({b.x - 1334, b.y, b.z});
    }
    if (rayA && rayB && rayB->localPosition().x > 1334) {
        const engine::Vector3 a = rayA->localPosition();
        rayB->SetLocalPosition({a.x - 1334, a.y, a.z - 5});
    }
}

void VelkTrainerOpening::OnDestroy() {
    engine::Tweens::Kill(kTweenId);
}
