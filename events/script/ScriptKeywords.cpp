#include "events/script/ScriptKeywords.h"

#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "events/script/BattleKeywords.h"
#include "events/script/EventKeywords.h"
#include "events/script/KeywordCall.h"
#include "events/script/SceneKeywords.h"
#include "events/script/ScreenKeywords.h"
#include "events/script/StagingKeywords.h"
#include "events/script/StoryKeywords.h"

#include <array>

namespace {

using K = ScriptKeywords::Keyword;
constexpr bool kExact = true;
constexpr bool kPrefix = false;

// The order is part of the language: a text is tested against each list from the top.
constexpr std::array<K, 30> kFirstList = {{
    {"PICK_STARTER", kExact, 1, ScreenKeywords::PickStarter},
    {"PERFORM_REBIRTH_CHECK", kExact, 1, StoryKeywords::PerformRebirthCheck},
    {"PERFORM_PARTY_REBIRTH", kExact, 1, StoryKeywords::PerformPartyRebirth},
    {"RON_TUTORIAL_WHEEL", kExact, 1, ScreenKeywords::RonTutorialWheel},
    {"RON_TUTORIAL_PREMIUM", kExact, 1, ScreenKeywords::RonTutorialPremium},
    {"RON_TUTORIAL_FINISH", kExact, 1, ScreenKeywords::RonTutorialFinish},
    {"HEALING_ANIMATION", kExact, 1, StagingKeywords::HealingAnimation},
    {"WILD_BATTLE", kExact, 1, BattleKeywords::WildBattle},
    {"SAVE_GAME", kExact, 1, StoryKeywords::SaveGame},
    {"CLEAR_MEMORY", kExact, 1, StoryKeywords::ClearMemory},
    {"CLEAR_MEMORY_STRONG", kExact, 1, StoryKeywords::ClearMemoryStrong},
    {"OPEN_HATCHERY", kExact, 1, ScreenKeywords::OpenHatchery},
    {"OPEN_SHOP", kExact, 1, ScreenKeywords::OpenShop},
    {"ZARNBOX_TUTORIAL", kExact, 1, ScreenKeywords::ZarnboxTutorial},
    {"PREMIUM_TUTORIAL", kExact, 1, ScreenKeywords::PremiumTutorial},
    {"VOLLEYBALL_SCENE", kExact, 1, ScreenKeywords::VolleyballScene},
    {"START_VICTORY", kExact, 1, EventKeywords::StartVictory},
    {"CHECK_ALL_ZARNMITE", kExact, 1, StoryKeywords::CheckAllZarnmite},
    {"PREPARE_DUZIV", kExact, 1, EventKeywords::PrepareDuziv},
    {"RAISE_DUZIV", kExact, 1, EventKeywords::RaiseDuziv},
    {"SHOW_ZARNMITE_COUNTER", kExact, 1, ScreenKeywords::ShowZarnmiteCounter},
    {"DUZIV_ZOOM", kExact, 1, StagingKeywords::DuzivZoom},
    {"STOP_EVENT_ANIMATION", kPrefix, 2, EventKeywords::StopEventAnimation},
    {"RESUME_EVENT_ANIMATION", kPrefix, 2, EventKeywords::ResumeEventAnimation},
    {"STOP_VICTORY", kExact, 1, EventKeywords::StopVictory},
    {"RON_SPECIAL_REWARD", kExact, 1, StoryKeywords::RonSpecialReward},
    {"SPAWN_ULZAR_DREAM", kExact, 1, SceneKeywords::SpawnUlzarDream},
    {"ULZAR_DREAM_PICTURE", kPrefix, 2, SceneKeywords::UlzarDreamPicture},
    {"SHOW_FLASHBACK", kPrefix, 2, SceneKeywords::ShowFlashback},
    {"KILL_FLASHBACK", kPrefix, 1, SceneKeywords::KillFlashback},
}};

constexpr std::array<K, 72> kSecondList = {{
    {"TELEPORT_IN", kPrefix, 2, StagingKeywords::TeleportIn},
    {"TELEPORT_OUT", kPrefix, 2, StagingKeywords::TeleportOut},
    {"FADE_OUT_ULZAR_DREAM", kExact, 1, SceneKeywords::FadeOutUlzarDream},
    {"KILL_ULZAR_DREAM", kExact, 1, SceneKeywords::KillUlzarDream},
    {"BATTLE_DYNAMIC", kPrefix, 2, BattleKeywords::BattleDynamic},
    {"BATTLE", kPrefix, 2, BattleKeywords::Battle},
    {"START_WARDEN_PARTICLES", kPrefix, 1, StagingKeywords::StartWardenParticles},
    {"STOP_WARDEN_PARTICLES", kPrefix, 1, StagingKeywords::StopWardenParticles},
    {"SHOW_SLIDE", kPrefix, 2, SceneKeywords::ShowSlide},
    {"HIDE_SLIDE", kPrefix, 1, SceneKeywords::HideSlide},
    {"START_NARRATION", kPrefix, 2, SceneKeywords::StartNarration},
    {"STOP_NARRATION", kPrefix, 1, SceneKeywords::StopNarration},
    {"FISHING_BATTLE", kPrefix, 1, BattleKeywords::FishingBattle},
    {"RANDOMIZE_SWITCH", kPrefix, 3, StoryKeywords::RandomizeSwitch},
    {"UPDATE_REMOTE_SETTINGS", kPrefix, 1, StoryKeywords::UpdateRemoteSettings},
    {"GET_GOLD", kPrefix, 2, StoryKeywords::GetGold},
    {"FIND_ITEM", kPrefix, 1, StoryKeywords::FindItem},
    {"SHOW_RADAR", kExact, 1, StoryKeywords::ShowRadar},
    {"HIDE_RADAR", kExact, 1, StoryKeywords::HideRadar},
    {"WARP_TOTEM", kExact, 1, ScreenKeywords::WarpTotem},
    {"ITEM", kPrefix, 2, StoryKeywords::Item},
    {"DESTROY_TAGGED_BOTTOM_SPRITE", kPrefix, 2, StagingKeywords::DestroyTaggedBottomSprite},
    {"DESTROY_TAGGED_TOP_SPRITE", kPrefix, 2, StagingKeywords::DestroyTaggedTopSprite},
    {"PRELOAD_ROCKET_PUNCH", kPrefix, 1, SceneKeywords::PreloadRocketPunch},
    {"FROZEN_TRAIN_OUT", kPrefix, 1, EventKeywords::FrozenTrainOut},
    {"LOCK_CAMERA", kPrefix, 1, StagingKeywords::LockCamera},
    {"UNLOCK_CAMERA", kPrefix, 1, StagingKeywords::UnlockCamera},
    {"SPAWN_LEAVES_GENERATOR", kExact, 1, StagingKeywords::SpawnLeavesGenerator},
    {"SPAWN_LEAVES_GENERATOR_INTENSE", kExact, 1, StagingKeywords::SpawnLeavesGeneratorIntense},
    {"KILL_LEAVES_GENERATOR", kExact, 1, StagingKeywords::KillLeavesGenerator},
    {"MOVE_CAMERA", kPrefix, 4, StagingKeywords::MoveCamera},
    {"GFX", kPrefix, 10, StagingKeywords::Gfx},
    {"ROTATE_EVENT", kPrefix, 4, EventKeywords::RotateEvent},
    {"ELEVATOR_OPEN", kPrefix, 2, EventKeywords::ElevatorOpen},
    {"ELEVATOR_CLOSE", kPrefix, 2, EventKeywords::ElevatorClose},
    {"PREPARE_DUZIV", kPrefix, 1, EventKeywords::PrepareDuzivEvent},
    {"ZOOM_MAP", kPrefix, 4, StagingKeywords::ZoomMap},
    {"GROW_EVENT", kPrefix, 5, EventKeywords::GrowEvent},
    {"SCALE_EVENT", kPrefix, 4, EventKeywords::ScaleEvent},
    {"INCREASE_DIFFICULTY", kPrefix, 2, StoryKeywords::IncreaseDifficulty},
    {"SET_ANIMATION", kPrefix, 3, EventKeywords::SetAnimation},
    {"EXECUTE_EVENT", kPrefix, 2, ScreenKeywords::ExecuteEvent},
    {"UNLOAD_ROCKEELEPORT_PUNCH", kPrefix, 1, SceneKeywords::UnloadRocketPunch},
    {"FADE_OUT_BGM", kPrefix, 2, StagingKeywords::FadeOutBgm},
    {"FADE_IN_BGM_NEW", kPrefix, 3, StagingKeywords::FadeInBgmNew},
    {"FADE_IN_BGM", kPrefix, 3, StagingKeywords::FadeInBgm},
    {"HEAL_PARTY", kPrefix, 1, StoryKeywords::HealParty},
    {"FRAME_ANIMATION", kPrefix, 8, StagingKeywords::FrameAnimation},
    {"KILL_FRAME_ANIMATION", kPrefix, 2, StagingKeywords::KillFrameAnimation},
    {"PRELOAD_FRAME_ANIMATION", kPrefix, 3, StagingKeywords::PreloadFrameAnimation},
    {"UNLOAD_FRAME_ANIMATION", kPrefix, 2, StagingKeywords::UnloadFrameAnimation},
    {"SPAWN_BOTTOM_SPRITE", kPrefix, 4, StagingKeywords::SpawnBottomSprite},
    {"SPAWN_GRUNDA_RAY", kPrefix, 1, StagingKeywords::SpawnGrundaRay},
    {"TINT_SCREEN", kPrefix, 6, StagingKeywords::TintScreen},
    {"UNTINT_SCREEN", kPrefix, 2, StagingKeywords::UntintScreen},
    {"CUSTOM_EVENT", kPrefix, 2, StoryKeywords::CustomEvent},
    {"OPEN_ITUNES", kPrefix, 1, ScreenKeywords::OpenItunes},
    {"ENTER_CLIMB_MODE_UP", kPrefix, 1, EventKeywords::EnterClimbModeUp},
    {"ENTER_CLIMB_MODE_DOWN", kPrefix, 1, EventKeywords::EnterClimbModeDown},
    {"SHOW_HEALING_TOWER", kPrefix, 1, StagingKeywords::ShowHealingTower},
    {"EXIT_CLIMB_MODE", kPrefix, 1, EventKeywords::ExitClimbMode},
    {"TITLE_SCREEN", kPrefix, 1, ScreenKeywords::TitleScreen},
    {"CREDITS", kPrefix, 1, ScreenKeywords::Credits},
    {"UPDATE_DEPTHS", kPrefix, 1, EventKeywords::UpdateDepths},
    {"SPECIAL_MOVE", kPrefix, 5, EventKeywords::SpecialMove},
    {"PIXEL_MOVE", kPrefix, 5, EventKeywords::PixelMove},
    {"START_LUXA_BG", kPrefix, 1, EventKeywords::StartLuxaBg},
    {"STOP_LUXA_BG", kPrefix, 1, EventKeywords::StopLuxaBg},
    {"ROCKET_PUNCH_MINION", kPrefix, 2, SceneKeywords::RocketPunchMinion},
    {"PIXEL_POSITION", kPrefix, 4, EventKeywords::PixelPosition},
    {"EVENT_SCALE", kPrefix, 4, EventKeywords::EventScale},
    {"WARDEN_DEFEATED", kPrefix, 1, ScreenKeywords::WardenDefeated},
}};

const K* FirstMatch(std::span<const K> list, std::string_view text) {
    for (const K& keyword : list) {
        const std::string_view name = keyword.name;
        if (keyword.exact ? text == name : text.starts_with(name)) {
            return &keyword;
        }
    }
    return nullptr;
}

void Run(const K& keyword, VelkEvent& ev, const std::vector<std::string>& parts) {
    KeywordCall call(ev, parts);
    if (call.size() < keyword.minParts) {
        call.Log("needs " + std::to_string(keyword.minParts - 1) + " arguments");
        return;
    }
    keyword.handler(call);
}

} // namespace

std::span<const ScriptKeywords::Keyword> ScriptKeywords::FirstList() {
    return kFirstList;
}

std::span<const ScriptKeywords::Keyword> ScriptKeywords::SecondList() {
    return kSecondList;
}

std::string ScriptKeywords::Normalize(std::string_view text) {
    return engine::Utf8::ToUpper(engine::Utf8::Trim(text));
}

std::vector<std::string> ScriptKeywords::Split(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.emplace_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

ScriptKeywords::Match ScriptKeywords::Find(std::string_view normalizedText) {
    return {FirstMatch(kFirstList, normalizedText), FirstMatch(kSecondList, normalizedText)};
}

void ScriptKeywords::Dispatch(VelkEvent& ev, std::string_view text) {
    const std::string normalized = Normalize(text);
    const Match match = Find(normalized);
    if (!match.first && !match.second) {
        engine::Log::Warning("[VelkEvent] no script keyword for \"" + normalized + "\"");
        return;
    }
    const std::vector<std::string> parts = Split(normalized);
    if (match.first) {
        Run(*match.first, ev, parts);
    }
    if (match.second) {
        Run(*match.second, ev, parts);
    }
}
