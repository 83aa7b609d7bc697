// The NATIVE-CALL keywords in the interpreter's order, as X-macro lists of K(name, exact, parts, handler):
// an exact keyword matches only the whole text, a prefix keyword any text that starts with it; parts counts
// the keyword itself. Header only, so that the map tool checks a script's calls against the very lists the
// game dispatches on (it expands K without the handler, which it never names).
#pragma once

// The order is part of the language: a text is tested against each list from the top.
#define VELK_FIRST_KEYWORDS(K)                                                                                         \
    K("PICK_STARTER", true, 1, ScreenKeywords::PickStarter)                                                            \
    K("PERFORM_REBIRTH_CHECK", true, 1, StoryKeywords::PerformRebirthCheck)                                            \
    K("PERFORM_PARTY_REBIRTH", true, 1, StoryKeywords::PerformPartyRebirth)                                            \
    K("RON_TUTORIAL_WHEEL", true, 1, ScreenKeywords::RonTutorialWheel)                                                 \
    K("RON_TUTORIAL_PREMIUM", true, 1, ScreenKeywords::RonTutorialPremium)                                             \
    K("RON_TUTORIAL_FINISH", true, 1, ScreenKeywords::RonTutorialFinish)                                               \
    K("HEALING_ANIMATION", true, 1, StagingKeywords::HealingAnimation)                                                 \
    K("WILD_BATTLE", true, 1, BattleKeywords::WildBattle)                                                              \
    K("SAVE_GAME", true, 1, StoryKeywords::SaveGame)                                                                   \
    K("CLEAR_MEMORY", true, 1, StoryKeywords::ClearMemory)                                                             \
    K("CLEAR_MEMORY_STRONG", true, 1, StoryKeywords::ClearMemoryStrong)                                                \
    K("OPEN_HATCHERY", true, 1, ScreenKeywords::OpenHatchery)                                                          \
    K("OPEN_SHOP", true, 1, ScreenKeywords::OpenShop)                                                                  \
    K("ZARNBOX_TUTORIAL", true, 1, ScreenKeywords::ZarnboxTutorial)                                                    \
    K("PREMIUM_TUTORIAL", true, 1, ScreenKeywords::PremiumTutorial)                                                    \
    K("VOLLEYBALL_SCENE", true, 1, ScreenKeywords::VolleyballScene)                                                    \
    K("START_VICTORY", true, 1, EventKeywords::StartVictory)                                                           \
    K("CHECK_ALL_ZARNMITE", true, 1, StoryKeywords::CheckAllZarnmite)                                                  \
    K("PREPARE_DUZIV", true, 1, EventKeywords::PrepareDuziv)                                                           \
    K("RAISE_DUZIV", true, 1, EventKeywords::RaiseDuziv)                                                               \
    K("SHOW_ZARNMITE_COUNTER", true, 1, ScreenKeywords::ShowZarnmiteCounter)                                           \
    K("DUZIV_ZOOM", true, 1, StagingKeywords::DuzivZoom)                                                               \
    K("STOP_EVENT_ANIMATION", false, 2, EventKeywords::StopEventAnimation)                                             \
    K("RESUME_EVENT_ANIMATION", false, 2, EventKeywords::ResumeEventAnimation)                                         \
    K("STOP_VICTORY", true, 1, EventKeywords::StopVictory)                                                             \
    K("RON_SPECIAL_REWARD", true, 1, StoryKeywords::RonSpecialReward)                                                  \
    K("SPAWN_ULZAR_DREAM", true, 1, SceneKeywords::SpawnUlzarDream)                                                    \
    K("ULZAR_DREAM_PICTURE", false, 2, SceneKeywords::UlzarDreamPicture)                                               \
    K("SHOW_FLASHBACK", false, 2, SceneKeywords::ShowFlashback)                                                        \
    K("KILL_FLASHBACK", false, 1, SceneKeywords::KillFlashback)

// Searched separately from the first list, so one text can run a handler from each:
// "PREPARE_DUZIV" matches the exact entry there and the prefix entry here, while "PREPARE_DUZIV,7"
// matches only this one. Within the list the first match wins, so a longer name must stand above a
// prefix of it: BATTLE_DYNAMIC before BATTLE, FADE_IN_BGM_NEW before FADE_IN_BGM. Swapped, the
// shorter entry would take both texts. SPAWN_LEAVES_GENERATOR may precede its INTENSE form because
// both are exact. A parts value of 4, as for MOVE_CAMERA, means the keyword and at least three
// arguments. Adding or removing an entry also changes the size of kSecondList.
#define VELK_SECOND_KEYWORDS(K)                                                                                        \
    K("TELEPORT_IN", false, 2, StagingKeywords::TeleportIn)                                                            \
    K("TELEPORT_OUT", false, 2, StagingKeywords::TeleportOut)                                                          \
    K("FADE_OUT_ULZAR_DREAM", true, 1, SceneKeywords::FadeOutUlzarDream)                                               \
    K("KILL_ULZAR_DREAM", true, 1, SceneKeywords::KillUlzarDream)                                                      \
    K("BATTLE_DYNAMIC", false, 2, BattleKeywords::BattleDynamic)                                                       \
    K("BATTLE", false, 2, BattleKeywords::Battle)                                                                      \
    K("START_WARDEN_PARTICLES", false, 1, StagingKeywords::StartWardenParticles)                                       \
    K("STOP_WARDEN_PARTICLES", false, 1, StagingKeywords::StopWardenParticles)                                         \
    K("SHOW_SLIDE", false, 2, SceneKeywords::ShowSlide)                                                                \
    K("HIDE_SLIDE", false, 1, SceneKeywords::HideSlide)                                                                \
    K("START_NARRATION", false, 2, SceneKeywords::StartNarration)                                                      \
    K("STOP_NARRATION", false, 1, SceneKeywords::StopNarration)                                                        \
    K("FISHING_BATTLE", false, 1, BattleKeywords::FishingBattle)                                                       \
    K("RANDOMIZE_SWITCH", false, 3, StoryKeywords::RandomizeSwitch)                                                    \
    K("UPDATE_REMOTE_SETTINGS", false, 1, StoryKeywords::UpdateRemoteSettings)                                         \
    K("GET_GOLD", false, 2, StoryKeywords::GetGold)                                                                    \
    K("FIND_ITEM", false, 1, StoryKeywords::FindItem)                                                                  \
    K("SHOW_RADAR", true, 1, StoryKeywords::ShowRadar)                                                                 \
    K("HIDE_RADAR", true, 1, StoryKeywords::HideRadar)                                                                 \
    K("WARP_TOTEM", true, 1, ScreenKeywords::WarpTotem)                                                                \
    K("ITEM", false, 2, StoryKeywords::Item)                                                                           \
    K("DESTROY_TAGGED_BOTTOM_SPRITE", false, 2, StagingKeywords::DestroyTaggedBottomSprite)                            \
    K("DESTROY_TAGGED_TOP_SPRITE", false, 2, StagingKeywords::DestroyTaggedTopSprite)                                  \
    K("PRELOAD_ROCKET_PUNCH", false, 1, SceneKeywords::PreloadRocketPunch)                                             \
    K("FROZEN_TRAIN_OUT", false, 1, EventKeywords::FrozenTrainOut)                                                     \
    K("LOCK_CAMERA", false, 1, StagingKeywords::LockCamera)                                                            \
    K("UNLOCK_CAMERA", false, 1, StagingKeywords::UnlockCamera)                                                        \
    K("SPAWN_LEAVES_GENERATOR", true, 1, StagingKeywords::SpawnLeavesGenerator)                                        \
    K("SPAWN_LEAVES_GENERATOR_INTENSE", true, 1, StagingKeywords::SpawnLeavesGeneratorIntense)                         \
    K("KILL_LEAVES_GENERATOR", true, 1, StagingKeywords::KillLeavesGenerator)                                          \
    K("MOVE_CAMERA", false, 4, StagingKeywords::MoveCamera)                                                            \
    K("GFX", false, 10, StagingKeywords::Gfx)                                                                          \
    K("ROTATE_EVENT", false, 4, EventKeywords::RotateEvent)                                                            \
    K("ELEVATOR_OPEN", false, 2, EventKeywords::ElevatorOpen)                                                          \
    K("ELEVATOR_CLOSE", false, 2, EventKeywords::ElevatorClose)                                                        \
    K("PREPARE_DUZIV", false, 1, EventKeywords::PrepareDuzivEvent)                                                     \
    K("ZOOM_MAP", false, 4, StagingKeywords::ZoomMap)                                                                  \
    K("GROW_EVENT", false, 5, EventKeywords::GrowEvent)                                                                \
    K("SCALE_EVENT", false, 4, EventKeywords::ScaleEvent)                                                              \
    K("INCREASE_DIFFICULTY", false, 2, StoryKeywords::IncreaseDifficulty)                                              \
    K("SET_ANIMATION", false, 3, EventKeywords::SetAnimation)                                                          \
    K("EXECUTE_EVENT", false, 2, ScreenKeywords::ExecuteEvent)                                                         \
    K("UNLOAD_ROCKEELEPORT_PUNCH", false, 1, SceneKeywords::UnloadRocketPunch)                                         \
    K("FADE_OUT_BGM", false, 2, StagingKeywords::FadeOutBgm)                                                           \
    K("FADE_IN_BGM_NEW", false, 3, StagingKeywords::FadeInBgmNew)                                                      \
    K("FADE_IN_BGM", false, 3, StagingKeywords::FadeInBgm)                                                             \
    K("HEAL_PARTY", false, 1, StoryKeywords::HealParty)                                                                \
    K("FRAME_ANIMATION", false, 8, StagingKeywords::FrameAnimation)                                                    \
    K("KILL_FRAME_ANIMATION", false, 2, StagingKeywords::KillFrameAnimation)                                           \
    K("PRELOAD_FRAME_ANIMATION", false, 3, StagingKeywords::PreloadFrameAnimation)                                     \
    K("UNLOAD_FRAME_ANIMATION", false, 2, StagingKeywords::UnloadFrameAnimation)                                       \
    K("SPAWN_BOTTOM_SPRITE", false, 4, StagingKeywords::SpawnBottomSprite)                                             \
    K("SPAWN_GRUNDA_RAY", false, 1, StagingKeywords::SpawnGrundaRay)                                                   \
    K("TINT_SCREEN", false, 6, StagingKeywords::TintScreen)                                                            \
    K("UNTINT_SCREEN", false, 2, StagingKeywords::UntintScreen)                                                        \
    K("CUSTOM_EVENT", false, 2, StoryKeywords::CustomEvent)                                                            \
    K("OPEN_ITUNES", false, 1, ScreenKeywords::OpenItunes)                                                             \
    K("ENTER_CLIMB_MODE_UP", false, 1, EventKeywords::EnterClimbModeUp)                                                \
    K("ENTER_CLIMB_MODE_DOWN", false, 1, EventKeywords::EnterClimbModeDown)                                            \
    K("SHOW_HEALING_TOWER", false, 1, StagingKeywords::ShowHealingTower)                                               \
    K("EXIT_CLIMB_MODE", false, 1, EventKeywords::ExitClimbMode)                                                       \
    K("TITLE_SCREEN", false, 1, ScreenKeywords::TitleScreen)                                                           \
    K("CREDITS", false, 1, ScreenKeywords::Credits)                                                                    \
    K("UPDATE_DEPTHS", false, 1, EventKeywords::UpdateDepths)                                                          \
    K("SPECIAL_MOVE", false, 5, EventKeywords::SpecialMove)                                                            \
    K("PIXEL_MOVE", false, 5, EventKeywords::PixelMove)                                                                \
    K("START_LUXA_BG", false, 1, EventKeywords::StartLuxaBg)                                                           \
    K("STOP_LUXA_BG", false, 1, EventKeywords::StopLuxaBg)                                                             \
    K("ROCKET_PUNCH_MINION", false, 2, SceneKeywords::RocketPunchMinion)                                               \
    K("PIXEL_POSITION", false, 4, EventKeywords::PixelPosition)                                                        \
    K("EVENT_SCALE", false, 4, EventKeywords::EventScale)                                                              \
    K("WARDEN_DEFEATED", false, 1, ScreenKeywords::WardenDefeated)
