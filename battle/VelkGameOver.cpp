/*
 * Runs the defeat screen from its fade-in to the return to the map. The lockedScene flag guards
 * both choices: it starts set, is cleared once the black cover has faded, and is set again by the
 * accepted choice. LoadCheckpoint and LoadGame differ in the save change they hand to Leave, which
 * applies it under the black cover just before the map scene loads.
 */
#include "battle/VelkGameOver.h"

#include "battle/BattleEffects.h"
#include "core/storage/MobileSavingUtility.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/render/ColorTweens.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "platform/KeyCursor.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"
#include "services/text/GameStrings.h"
#include "services/util/CustomEvents.h"

#include <string>

namespace {
void PlaySound(const std::string& name, int channel) {
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PlaySoundEffect(name, channel);
    }
}

// A map can be entered when its folder holds the two resources the map loader needs.
bool MapLoadable(int id) {
    // For id 12 this gives "maps/12/" under the root, and both resources are looked up in it.
    const std::string folder = std::string(VelkCache::kRoot) + "maps/" + std::to_string(id) + "/";
    return engine::Resources::Exists(folder + "EVENTS") && engine::Resources::Exists(folder + "GRASSES");
}
} // namespace

std::string VelkGameOver::SceneName() {
    return VelkSaveData::RunningIPad() ? std::string(kScene) + "-IPAD" : kScene;
}

void VelkGameOver::Awake() {
    if (solidDisplay) {
        solidDisplay->SetColor(engine::Color::Black());
    }
}

void VelkGameOver::Start() {
    PlaySound("GAMEOVER", 2);
    if (solidDisplay) {
        auto fade = engine::ColorTweens::Alpha(*solidDisplay, 0.0f, 1.0f);
        // The fade may outlast the screen, so the callback tests its reference before unlocking
        // the choices.
        fade->OnComplete([self = engine::Ref<VelkGameOver>(this)] {
            if (self) {
                self->lockedScene = false;
            }
        });
    } else {
        // Without a cover there is no fade to wait for, so the choices open at once.
        lockedScene = false;
    }
    const std::string body = VelkSaveData::current ? VelkSaveData::current->playerBodyName : std::string();
    if (playerDisplay) {
        const VelkCache::SpriteListRef frames = VelkCache::GetCharacterSprites(body, "DOWN", "DEFEAT");
        if (frames && !frames->empty()) {
            playerDisplay->SetSprite(frames->front());
            playerDisplay->SetNativeSize();
        }
        playerDisplay->transform().SetLocalScale({1.55f, 1.55f, 1.55f});
    }
    if (starsDisplay) {
        BattleEffects::Animate(*starsDisplay, VelkCache::GetCharacterSprites("$STARS", "DOWN", "IDLE"), 0.09f, false,
                               false);
    }
    CustomEvents::Report("GAME_OVER");
    KeysOnOpening();
}

// Keeps the game in memory and moves the player to the respawn point; nothing is read from
// storage.
void VelkGameOver::LoadCheckpoint() {
    if (lockedScene) {
        return;
    }
    // Locking first stops a second press from starting another departure during the two seconds
    // Leave takes.
    lockedScene = true;
    KeyCursor::CancelPlacement(kCursorTween);
    KeyCursor::Clear();
    PlaySound("Select", 2);
    BLOCK_NEXT_AUTOSAVE = true;
    Leave([] {
        const std::shared_ptr<VelkSaveData>& save = VelkSaveData::current;
        if (!save) {
            // Returning here skips only the change of position; Leave still loads the map scene.
            return;
        }
        // A respawn point on a map that cannot be entered would strand the player: stay where they are.
        if (!MapLoadable(save->lastRespawnMapID)) {
            engine::Log::Warning("[VelkGameOver] respawn map " + std::to_string(save->lastRespawnMapID) +
                                 " cannot be loaded; continuing on map " + std::to_string(save->mapID));
            return;
        }
        save->mapID = save->lastRespawnMapID;
        save->playerX = save->lastRespawnX;
        save->playerY = save->lastRespawnY;
    });
}

// All checks come before the lock, so after a failure the player can still pick the checkpoint.
void VelkGameOver::LoadGame() {
    if (lockedScene) {
        return;
    }
    if (!VelkSaveData::CheckSaveDataExists()) {
        // A stored copy that is there but does not read is told; no stored game at all stays silent.
        if (MobileSavingUtility::DoesWrittenSaveDataFileExist() && messageLabel) {
            messageLabel->gameObject().SetActive(true);
        }
        return;
    }
    std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData();
    if (!stored) {
        engine::Log::Error("[VelkGameOver] the stored game could not be read; the game in memory stays");
        if (messageLabel) {
            messageLabel->gameObject().SetActive(true);
        }
        return;
    }
    lockedScene = true;
    // Clears the block that the checkpoint choice sets.
    BLOCK_NEXT_AUTOSAVE = false;
    KeyCursor::CancelPlacement(kCursorTween);
    KeyCursor::Clear();
    PlaySound("Select", 2);
    // The callback shares ownership of the loaded save, keeping it alive until it replaces the
    // current one after the fade.
    Leave([stored] { VelkSaveData::current = stored; });
}

// Waits 1.5 s for the fade and 0.5 s on black, 2 s in all; without a cover an equal interval keeps
// the timing.
void VelkGameOver::Leave(std::function<void()> then) {
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(*this, &gameObject());
    if (solidDisplay) {
        sequence->Append(engine::ColorTweens::Alpha(*solidDisplay, 1.0f, 1.5f));
    } else {
        sequence->AppendInterval(1.5f);
    }
    sequence->AppendInterval(0.5f);
    sequence->AppendCallback([then = std::move(then)] {
        // Must run before the scene loads, so that the save already holds the chosen map and
        // position.
        then();
        engine::SceneManager::LoadScene(VelkSaveData::RunningIPad() ? std::string(kMapScene) + "-IPAD" : kMapScene);
    });
}
