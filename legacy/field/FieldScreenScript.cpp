// The commands of the older field's event scripts: one handler per keyword, run by TriggerEvent.
#include "core/model/Party.h"
#include "core/model/Unit.h"
#include "engine/codec/Utf8.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/render/ColorTweens.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "events/ScriptNames.h"
#include "legacy/field/FieldScreenController.h"
#include "legacy/field/OneShotAnimation.h"
#include "legacy/interiors/InteriorController.h"
#include "legacy/interiors/InteriorHealingController.h"
#include "legacy/starter/StarterScreenController.h"
#include "legacy/state/Core.h"
#include "legacy/tables/Emoticonator.h"
#include "legacy/tables/Switches.h"
#include "services/music/MusicPlayer.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

using Then = EventScript::Then;
using Fields = std::vector<std::string>;
using Handler = std::function<void(FieldScreenController&, const Fields&, Then&)>;

constexpr float kVortexFrameSeconds = 0.065f;
// At 0.065 s a frame, 0.8 s leaves room for about 12 frames of the closing animation before the
// object is destroyed.
constexpr float kVortexCloseSeconds = 0.8f;
constexpr float kDefaultEmoticonSeconds = 2.2f;

// The common form for names and option words: without outer blanks and in capitals, so " left" and
// "LEFT" compare equal.
std::string Clean(std::string_view text) {
    return engine::Utf8::ToUpper(engine::Utf8::Trim(text));
}

// Numbers of fields the keyword table has checked.
int IntAt(const Fields& f, std::size_t i) {
    // The index must exist. RunCommand has checked the required fields; for optional ones the
    // handler tests f.size() before it calls this. Text that does not read as a number gives 0.
    return EventScript::Int(f[i]).value_or(0);
}
float RealAt(const Fields& f, std::size_t i) {
    return EventScript::Real(f[i]).value_or(0.0f);
}

bool IsPlayer(const std::string& target) {
    return Clean(target) == "PLAYER";
}

// Accepts null, so the result of an event lookup can be passed straight in. An event without a
// figure component gives null as well.
GameCharacterController* FigureOf(MapEvent* ev) {
    return ev ? ev->gameObject().GetComponent<GameCharacterController>() : nullptr;
}

// The figure a target names: the player's, or the named event's; null when there is none.
GameCharacterController* TargetFigure(FieldScreenController& field, const std::string& target) {
    return IsPlayer(target) ? field.player.get() : FigureOf(field.GetMapEventByName(target));
}

MapEvent* TargetEvent(FieldScreenController& field, const std::string& target) {
    // The player is not a map event, so commands that work on events alone get null for it and do
    // nothing.
    return IsPlayer(target) ? nullptr : field.GetMapEventByName(target);
}

// Null when there is no music player; the handlers test for that, so a script runs on without
// music.
MusicPlayer* Music() {
    return MusicPlayer::instance.get();
}

// A line of a legacy text table; table names are trimmed so that "MESSAGE, 1, FILE ,0" reads.
std::string Line(const std::string& file, int index) {
    return Core::getLine(engine::Utf8::Trim(file), index);
}

engine::GameObject* OpenUnder(const engine::Ref<engine::GameObject>& parent, const std::string& path) {
    // Scale and position are set after parenting, so they are relative to the parent: the object
    // lands on its origin and takes over its scale. The caller has to handle null, which comes
    // back when the template yields no object.
    engine::GameObject* object = engine::Templates::Instantiate(path, parent ? &parent->transform() : nullptr);
    if (object) {
        object->transform().SetLocalScale({1, 1, 1});
        object->transform().SetLocalPosition({0, 0, 0});
    }
    return object;
}

// Queues a movement and returns at once; the figure moves later, as the field works through
// movementCommands. A script that needs the walk finished follows it with WAITMOVE. For example,
// "WALK,PLAYER,UP,3" queues three tiles at walking speed. A target that names no event queues
// nothing, so a later WAITMOVE cannot hang on it.
void Walk(FieldScreenController& field, const Fields& f, float speed, const std::string& animation) {
    auto command = std::make_shared<MovementCommand>();
    if (f[1] == "PLAYER") {
        command->player = true;
    } else if (MapEvent* ev = field.GetMapEventByName(f[1])) {
        command->ev = engine::Ref<MapEvent>(ev);
    } else {
        return;
    }
    command->tilesLeft = IntAt(f, 3);
    command->direction = f[2];
    command->speed = speed;
    command->animationName = animation;
    field.movementCommands.push_back(command);
}

// The vortex hole of `key` plays its frames backwards and goes 0.8 s later; nothing when it is gone.
void CloseVortex(FieldScreenController& field, int key, const std::string& frames) {
    // Two cases end here: a key that was never opened, and one whose object is already gone.
    // Entries are not erased from the map, so the reference has to be tested as well as the key.
    const auto found = field.vortexes.find(key);
    if (found == field.vortexes.end() || !found->second) {
        return;
    }
    engine::GameObject& vortex = *found->second;
    if (auto* animation = vortex.GetComponent<OneShotAnimation>()) {
        auto sprites = Core::LoadSpritesFromFolder(frames);
        // Closing uses the same folder as opening, with the frames turned round, so no separate
        // pictures are needed.
        std::reverse(sprites.begin(), sprites.end());
        animation->Load(std::move(sprites), kVortexFrameSeconds);
    }
    engine::GameObject::Destroy(&vortex, kVortexCloseSeconds);
}

// Opens a hole and files it under its key, which SPECIAL 1 and SPECIAL 4 later use to close it.
// The new object is made before the old one is touched, so an unknown template leaves the hole
// already in that slot alone.
void Vortex(FieldScreenController& field, const Fields& f) {
    const int key = IntAt(f, 2);
    engine::GameObject* vortex = engine::Templates::Instantiate(
        Clean(f[1]), field.vortexContainer ? &field.vortexContainer->transform() : nullptr);
    if (!vortex) {
        return;
    }
    // The lookup creates an empty slot for a new key. An object already there is destroyed first,
    // because overwriting the reference would leave it on screen with nothing pointing to it.
    engine::Ref<engine::GameObject>& slot = field.vortexes[key];
    if (slot) {
        engine::GameObject::Destroy(slot.get());
    }
    slot = engine::Ref<engine::GameObject>(vortex);
    auto* animation = vortex->GetComponent<OneShotAnimation>();
    // Frames, size and place depend on the key. Keys other than 1 and 2 still get an object and a
    // slot, but no frames or position from here.
    if (key == 2) {
        if (auto* widget = vortex->GetComponent<engine::WidgetSprite>()) {
            widget->SetSize(208, 250);
        }
        if (animation) {
            animation->Load(Core::LoadSpritesFromFolder("FRAMEANIMATIONS/VORTEXHOLE2"), kVortexFrameSeconds);
        }
        vortex->transform().SetLocalPosition({-1, 259, 0});
    } else if (key == 1) {
        if (animation) {
            animation->Load(Core::LoadSpritesFromFolder("FRAMEANIMATIONS/VORTEXHOLE"), kVortexFrameSeconds);
        }
        vortex->transform().SetLocalPosition({-196, 225, 0});
    }
    vortex->transform().SetLocalScale({1, 1, 1});
}

// Numbered one-off effects: 1 and 4 close the holes with keys 1 and 2, 2 opens the tutorial
// tooltip, and 3 marks the next message to be shaken. Other numbers do nothing, and the script
// goes on as the keyword table says.
void Special(FieldScreenController& field, const Fields& f, Then& then) {
    switch (IntAt(f, 1)) {
    case 1:
        CloseVortex(field, 1, "FRAMEANIMATIONS/VORTEXHOLE");
        break;
    case 2:
        // The script is told to wait only once the tooltip is open. If the template yields
        // nothing, the answer stays as it was, since no tap could ever close a tooltip that is not
        // there.
        if (engine::GameObject* tooltip = OpenUnder(field.root, "Tooltip")) {
            field.tutorialTooltip = engine::Ref<engine::GameObject>(tooltip);
            field.messageBoxLag = FieldScreenController::kTooltipLag;
            then = Then::Wait;
        }
        break;
    case 3:
        field.shakeNextMessage = true;
        break;
    case 4:
        CloseVortex(field, 2, "FRAMEANIMATIONS/VORTEXHOLE2");
        break;
    default:
        break;
    }
}

// Shows, replaces or removes a portrait. LEFT picks the left side and other words the right; the
// name NULL clears the picture and hides the widget.
void Face(FieldScreenController& field, const Fields& f) {
    engine::WidgetSprite* portrait = Clean(f[2]) == "LEFT" ? field.leftPortrait.get() : field.rightPortrait.get();
    if (!portrait) {
        return;
    }
    const std::string name = Clean(f[1]);
    if (name == "NULL") {
        portrait->SetSprite(nullptr);
        portrait->gameObject().SetActive(false);
        return;
    }
    // The name becomes part of a resource path, so it has to pass IsConfined first. A refused name
    // ends the same way as a missing picture: a warning is logged and the portrait already showing
    // stays.
    const auto sprite =
        ScriptNames::IsConfined(name) ? Core::SpriteFromBytesResource("PORTRAITS/" + name, {0, 0}) : nullptr;
    if (!sprite) {
        engine::Log::Warning("No portrait " + name);
        return;
    }
    portrait->SetSprite(sprite);
    // The widget takes the texture's own size. With the pivot at the lower left corner set in the
    // scene, a larger picture grows up and to the right.
    portrait->SetSize(sprite->GetTexture()->Width(), sprite->GetTexture()->Height());
    portrait->gameObject().SetActive(true);
}

void HidePortrait(const engine::Ref<engine::WidgetSprite>& portrait) {
    if (portrait) {
        portrait->SetSprite(nullptr);
        portrait->gameObject().SetActive(false);
    }
}

// Puts a figure on a tile at once, without a walk. For the player the tile coordinates and the
// copy in Core are updated together with the holder, so that they agree with what is drawn.
void Position(FieldScreenController& field, const Fields& f) {
    const int x = IntAt(f, 2);
    const int y = IntAt(f, 3);
    if (f[1] == "PLAYER") {
        field.playerX = x;
        field.playerY = y;
        field.UpdateCorePlayerSpatialData();
        if (field.playerContainer) {
            field.playerContainer->transform().SetLocalPosition(FieldScreenController::FigurePosition(x, y));
        }
    } else if (MapEvent* ev = field.GetMapEventByName(f[1]); ev && ev->transform().parent()) {
        // The holder is moved, not the event, because the event's figure is a child of it; an
        // event without a parent is passed over by the test above.
        ev->transform().parent()->SetLocalPosition(FieldScreenController::FigurePosition(x, y));
    }
    // Runs after the move, so the depths are worked out from the new place.
    field.UpdateCharacterDepths();
}

// The tile coordinates change at once while the tween carries the holder there, so other code
// already sees the figure on its new tile during the jump.
void JumpBy(FieldScreenController& field, const Fields& f) {
    const int dx = IntAt(f, 2);
    const int dy = IntAt(f, 3);
    engine::Transform* holder = nullptr;
    if (f[1] == "PLAYER") {
        field.playerX += dx;
        field.playerY += dy;
        holder = field.playerContainer ? &field.playerContainer->transform() : nullptr;
    } else if (MapEvent* ev = field.GetMapEventByName(f[1])) {
        ev->mapX += dx;
        ev->mapY += dy;
        holder = ev->transform().parent();
    }
    if (holder) {
        // A tile is 64 units wide and high: a jump by 2 and -1 ends 128 to the right and 64 down
        // from where the holder is now.
        const engine::Vector3 end = holder->localPosition() + engine::Vector3{64.0f * dx, 64.0f * dy, 0};
        engine::TransformTweens::LocalJump(*holder, end, static_cast<float>(IntAt(f, 4)), IntAt(f, 5), RealAt(f, 6));
    }
    field.UpdateCharacterDepths();
}

// Drops a fade in progress first, so it does not work on the fader together with the tween. The
// colour then appears fully opaque, holds, and fades out: with 0.1 in field 4 and 0.5 in field 5
// the flash is gone after 0.6 s. The script does not wait for it here.
void Flash(FieldScreenController& field, const Fields& f) {
    field.fadingOut = false;
    field.fadingIn = false;
    field.ShowFader({RealAt(f, 1), RealAt(f, 2), RealAt(f, 3), 1});
    if (field.fader) {
        engine::Tweens::NewSequence()
            ->AppendInterval(RealAt(f, 4))
            ->Append(engine::ColorTweens::Alpha(*field.fader, 0.0f, RealAt(f, 5)));
    }
}

// Prepares the shared battle state in Core before the battle screen opens, since that state is how
// the parties are passed on. The player's side gets a Party object of its own, built from the
// current one. The enemy side holds one unit with 1 hp, or stays empty if the unit cannot be
// created.
void Battle(FieldScreenController& field) {
    if (Music()) {
        Music()->PauseMapBGM();
        Music()->PlaySpecialBGM("BATTLE_WILD_1");
    }
    Core::trainerBattle = true;
    Core::battlePlayerParty = std::make_shared<Party>(Core::playerParty);
    Core::battleEnemyParty = std::make_shared<Party>();
    if (auto unit = Core::createUnit("Monkapow", 1)) {
        unit->hp = 1;
        Core::battleEnemyParty->units.push_back(unit);
    }
    field.PseudoDeactivate();
    field.OpenBattleScreen();
}

// Opens an interior and gives it the id from the script line. Without an object carrying the
// expected component there is no screen to resume the script later, so the answer becomes Next and
// the script carries on.
template <class Screen> void OpenInterior(FieldScreenController& field, const std::string& path, int id, Then& then) {
    engine::GameObject* interior = OpenUnder(field.root, path);
    auto* screen = interior ? interior->GetComponent<Screen>() : nullptr;
    if (!screen) {
        then = Then::Next;
        return;
    }
    // The reference is stored before Load, so the field already knows its interior while the
    // screen sets itself up.
    field.interiorScreen = engine::Ref<engine::GameObject>(interior);
    screen->Load(id);
}

// Pushes a stacked screen over the field; the field resumes the script on its first frame back.
void Stack(FieldScreenController& field, const std::string& path, FieldScreenController::Status status) {
    field.status = status;
    // No parent is given: the screen goes onto Core's container stack instead of under the field's
    // root.
    if (engine::GameObject* screen = engine::Templates::Instantiate(path)) {
        Core::PushContainer(screen);
    }
}

// Built once, on the first call, and shared from then on. The keys view string literals, which
// live as long as the program. A handler receives `then` already set to the keyword table's answer
// and changes it only when the outcome depends on the state; an empty handler such as EXIT leaves
// it as it is.
const std::map<std::string_view, Handler>& Handlers() {
    using F = FieldScreenController;
    static const std::map<std::string_view, Handler> handlers{
        {"MESSAGE",
         [](F& s, const Fields& f, Then&) {
             s.messageBoxLag = F::kMessageLag;
             const std::optional<int> speaker = EventScript::Int(f[1]);
             const std::string name = speaker && *speaker >= 0 ? Core::getLine("NAMES", *speaker) : "";
             s.DisplayText(name, engine::Utf8::ToUpper(Line(f[2], IntAt(f, 3))));
             // The fifth field is optional and ties an event to this message. When it is absent or
             // blank, the earlier link is not touched.
             if (f.size() >= 5 && !engine::Utf8::Trim(f[4]).empty()) {
                 s.eventNameLinkedToMessage = Clean(f[4]);
             }
         }},
        {"AUTOSAVE", [](F& s, const Fields&, Then&) { s.PerformAutoSave(); }},
        {"ANIMATE",
         [](F& s, const Fields& f, Then&) {
             if (auto* figure = TargetFigure(s, f[1])) {
                 figure->ChangeAnimation(Clean(f[2]));
             }
         }},
        {"INSTANTCAMERA",
         [](F& s, const Fields&, Then&) {
             if (!s.map || !s.playerContainer) {
                 return;
             }
             // Jumps to the end of the camera move in one step. The map shifts against the player,
             // limited to the follow range: with the player at (100, -50) inside the limits, it
             // moves by (-100, 50). The two flags then record a finished zoom, so no gradual one
             // is left running.
             const engine::Vector3 p = s.playerContainer->transform().localPosition();
             engine::Transform& map = s.map->transform();
             map.SetLocalPosition(map.localPosition() + engine::Vector3{-std::clamp(p.x, -F::kFollowX, F::kFollowX),
                                                                        -std::clamp(p.y, -F::kFollowY, F::kFollowY),
                                                                        0});
             map.SetLocalScale({F::kZoom, F::kZoom, F::kZoom});
             s.zoomed = true;
             s.zooming = false;
         }},
        {"INTERIOR",
         [](F& s, const Fields& f, Then& then) {
             OpenInterior<InteriorController>(s, InteriorController::kTemplate, IntAt(f, 1), then);
         }},
        {"INTERIOR-HEALING",
         [](F& s, const Fields& f, Then& then) {
             OpenInterior<InteriorHealingController>(s, InteriorHealingController::kTemplate, IntAt(f, 1), then);
         }},
        {"BGM",
         [](F&, const Fields& f, Then&) {
             if (Music()) {
                 Music()->PlayMapBGM(f[1]);
             }
         }},
        {"STOPBGM",
         [](F&, const Fields&, Then&) {
             if (Music()) {
                 Music()->StopMapBGM();
             }
         }},
        {"START_CHECKPOINT_RECORDING", [](F&, const Fields&, Then&) {}},
        {"STOP_CHECKPOINT_RECORDING", [](F&, const Fields&, Then&) {}},
        {"GO_TO_CHECKPOINT", [](F&, const Fields&, Then&) {}},
        {"FADEINBGM",
         [](F&, const Fields& f, Then&) {
             if (Music()) {
                 Music()->FadeInMapBGM(f[1], RealAt(f, 2));
             }
         }},
        {"FADEOUTBGM",
         [](F&, const Fields& f, Then&) {
             if (Music()) {
                 Music()->FadeOutMapBGM(RealAt(f, 1));
             }
         }},
        {"TRANSFER",
         [](F& s, const Fields& f, Then&) {
             // The destination travels through Core, because the same scene is loaded again and
             // its new controller cannot read this one's fields. The four values therefore have to
             // be in place before LoadScene.
             Core::currentMapName = Clean(f[1]);
             Core::currentPlayerX = IntAt(f, 2);
             Core::currentPlayerY = IntAt(f, 3);
             Core::currentPlayerDirection = Clean(f[4]);
             Core::ClearContainers();
             engine::Resources::ReleaseUnused();
             engine::SceneManager::LoadScene(F::kScene);
             // Written after LoadScene, so this controller must still be alive here; a load that
             // destroyed the old scene on the spot would break this line.
             s.transferringMap = true;
         }},
        {"VORTEX", [](F& s, const Fields& f, Then&) { Vortex(s, f); }},
        {"SPECIAL", Special},
        {"EMOTICON",
         [](F& s, const Fields& f, Then&) {
             // Duration, x and y are optional and can be left off from the end: with four fields
             // the time is given and both offsets are 0, and with three the time is 2.2 s.
             const float seconds = f.size() >= 4 ? RealAt(f, 3) : kDefaultEmoticonSeconds;
             const int x = f.size() >= 5 ? IntAt(f, 4) : 0;
             const int y = f.size() >= 6 ? IntAt(f, 5) : 0;
             if (IsPlayer(f[1])) {
                 if (s.player) {
                     s.player->ShowEmoticon(f[2], seconds, x, y);
                 }
             } else if (MapEvent* ev = s.GetMapEventByName(f[1])) {
                 ev->ShowEmoticon(f[2], seconds, x, y);
             }
         }},
        {"EMOTICONATOR",
         [](F& s, const Fields& f, Then&) {
             if (MapEvent* ev = TargetEvent(s, f[1])) {
                 // Set records the emoticon under the event's name and Apply then puts it on the
                 // event now present, so the record has to come first.
                 Emoticonator::Set(ev->name, Clean(f[2]), f.size() >= 4 ? IntAt(f, 3) : 0,
                                   f.size() >= 5 ? IntAt(f, 4) : 0);
                 Emoticonator::Apply(*ev);
             }
         }},
        {"STOPEMOTICONATOR",
         [](F& s, const Fields& f, Then&) {
             if (MapEvent* ev = TargetEvent(s, f[1])) {
                 // The record goes as well as the visible emoticon; killing only the latter would
                 // leave the entry in place to be applied again.
                 Emoticonator::Remove(Clean(f[1]));
                 ev->KillEmoticon();
             }
         }},
        {"KILLEMOTICON",
         [](F& s, const Fields& f, Then&) {
             if (IsPlayer(f[1])) {
                 if (s.player) {
                     s.player->KillEmoticon();
                 }
             } else if (MapEvent* ev = s.GetMapEventByName(f[1])) {
                 ev->KillEmoticon();
             }
         }},
        {"FADE",
         [](F& s, const Fields& f, Then&) {
             // Works on the widget of the figure itself, not on the full-screen fader. A target
             // that is missing or has no widget is ignored, and the time is 1 s when the fourth
             // field is left out.
             engine::GameObject* object = nullptr;
             if (IsPlayer(f[1])) {
                 object = s.player ? &s.player->gameObject() : nullptr;
             } else if (MapEvent* ev = s.GetMapEventByName(f[1])) {
                 object = &ev->gameObject();
             }
             if (auto* widget = object ? object->GetComponent<engine::WidgetSprite>() : nullptr) {
                 engine::ColorTweens::Alpha(*widget, RealAt(f, 2), f.size() >= 4 ? RealAt(f, 3) : 1.0f);
             }
         }},
        {"FACE", [](F& s, const Fields& f, Then&) { Face(s, f); }},
        {"NOFACE",
         [](F& s, const Fields& f, Then&) {
             // The keyword counts as a field, so a size of 2 means that one side was named. A bare
             // NOFACE hides both portraits.
             if (f.size() == 2) {
                 HidePortrait(Clean(f[1]) == "LEFT" ? s.leftPortrait : s.rightPortrait);
             } else {
                 HidePortrait(s.leftPortrait);
                 HidePortrait(s.rightPortrait);
             }
         }},
        {"NOTIFICATION",
         [](F& s, const Fields& f, Then&) { s.QueueNotification(Line(f[1], IntAt(f, 2)), RealAt(f, 3)); }},
        {"KILL", [](F& s, const Fields& f, Then&) { s.KillMapEventsByName(f[1]); }},
        {"PERMAKILL",
         [](F& s, const Fields& f, Then&) {
             s.KillMapEventsByName(f[1]);
             const std::string name = Clean(f[1]);
             // The name is recorded once, however often the script runs, so the list does not grow
             // with repeats. It is stored in its cleaned form, which is also what the search
             // compares.
             if (std::find(Core::permakilledEvents.begin(), Core::permakilledEvents.end(), name) ==
                 Core::permakilledEvents.end()) {
                 Core::permakilledEvents.push_back(name);
             }
         }},
        {"RESTRICT",
         [](F& s, const Fields& f, Then&) {
             // The list belongs to the current map, so the same event name on another map is not
             // affected. The lookup creates an empty list the first time a map is used.
             std::vector<std::string>& restricted = Core::restrictedEvents[Clean(s.mapName)];
             const std::string name = Clean(f[1]);
             if (std::find(restricted.begin(), restricted.end(), name) == restricted.end()) {
                 restricted.push_back(name);
             }
         }},
        {"SHOP", [](F& s, const Fields&, Then&) { Stack(s, "ShopContainer", F::Status::Shopping); }},
        {"HATCHERY", [](F& s, const Fields&, Then&) { Stack(s, "HatcheryContainer", F::Status::Hatchery); }},
        {"CHOICE",
         [](F& s, const Fields& f, Then&) {
             s.messageBoxLag = F::kMessageLag;
             const int first = f.size() == 6 ? IntAt(f, 4) : 0;
             const int second = f.size() == 6 ? IntAt(f, 5) : 0;
             s.DisplayChoiceText(Line(f[2], IntAt(f, 3)), Line(f[2], first), Line(f[2], second));
         }},
        {"SWITCH",
         [](F&, const Fields& f, Then&) {
             const std::string value = Clean(f[2]);
             // Values other than ON and OFF leave the switch as it was.
             if (value == "ON" || value == "OFF") {
                 Switches::Set(f[1], value == "ON");
             }
         }},
        {"WAIT",
         [](F& s, const Fields& f, Then& then) {
             // Zero or a negative time lets the script go on at once, and waitingTime is brought
             // back to 0 so that no negative rest is left in it.
             s.waitingTime = RealAt(f, 1);
             if (s.waitingTime <= 0) {
                 s.waitingTime = 0;
                 then = Then::Next;
             }
         }},
        {"EXIT", [](F&, const Fields&, Then&) {}},
        {"WAITMOVE",
         [](F& s, const Fields&, Then& then) {
             // Waits only while movements are queued. With an empty queue there would be no end of
             // a move to wake the script, so it continues straight away.
             s.waitingForMoveEnd = !s.movementCommands.empty();
             then = s.waitingForMoveEnd ? Then::Wait : Then::Next;
         }},
        {"WAITFADE",
         [](F& s, const Fields&, Then& then) {
             // The same rule for fades: without one in progress nothing would come to release the
             // script.
             s.waitingForFade = s.fadingOut || s.fadingIn;
             then = s.waitingForFade ? Then::Wait : Then::Next;
         }},
        {"TURN",
         [](F& s, const Fields& f, Then&) {
             if (IsPlayer(f[1])) {
                 s.TurnPlayerToDirection(f[2]);
             } else if (auto* figure = FigureOf(s.GetMapEventByName(f[1]))) {
                 figure->TurnToDirection(Clean(f[2]));
             }
         }},
        {"WALK", [](F& s, const Fields& f, Then&) { Walk(s, f, static_cast<float>(s.walkSpeed), "WALK"); }},
        {"MOVE", [](F& s, const Fields& f, Then&) { Walk(s, f, static_cast<float>(s.playerSpeed), "RUN"); }},
        {"RUN", [](F& s, const Fields& f, Then&) { Walk(s, f, static_cast<float>(s.playerSpeed), "RUN"); }},
        {"POSITION", [](F& s, const Fields& f, Then&) { Position(s, f); }},
        {"JUMPBY", [](F& s, const Fields& f, Then&) { JumpBy(s, f); }},
        {"FADEOUT",
         [](F& s, const Fields&, Then&) {
             // Starts from transparent black and leaves the darkening to the flag, which the field
             // acts on over time. FADEOUT-INSTANT shows opaque black and sets no flag, so there is
             // no fade to wait for.
             s.ShowFader({0, 0, 0, 0});
             s.fadingOut = true;
         }},
        {"FADEOUT-INSTANT", [](F& s, const Fields&, Then&) { s.ShowFader(engine::Color::Black()); }},
        {"FADEIN",
         [](F& s, const Fields&, Then&) {
             // The reverse of FADEOUT: the screen is covered in black first and then cleared under
             // the flag, so a script can use it without a fade-out before it.
             s.ShowFader(engine::Color::Black());
             s.fadingIn = true;
         }},
        {"FLASH", [](F& s, const Fields& f, Then&) { Flash(s, f); }},
        {"BATTLE", [](F& s, const Fields&, Then&) { Battle(s); }},
        {"PICKSTARTER",
         [](F& s, const Fields&, Then& then) {
             engine::GameObject* menu = OpenUnder(s.root, StarterScreenController::kTemplate);
             // Both a missing menu and one without the controller component count as failure, and
             // the script then moves on instead of waiting for a choice.
             auto* starter = menu ? menu->GetComponent<StarterScreenController>() : nullptr;
             if (!starter) {
                 then = Then::Next;
                 return;
             }
             s.starterPickMenu = engine::Ref<engine::GameObject>(menu);
             // The menu gets a reference back to the field, so it can report to the controller
             // that opened it.
             starter->controller = engine::Ref<FieldScreenController>(&s);
             s.status = F::Status::PickingStarter;
         }},
    };
    return handlers;
}

} // namespace

// Runs one script line and tells the caller whether to go on or wait. The line is split at commas
// and the first field, trimmed, is the keyword. It is not turned into capitals, so it has to be
// written as it stands in the handler table.
EventScript::Then FieldScreenController::RunCommand(const std::string& command) {
    const Fields fields = EventScript::Split(command, ',');
    const std::string keyword(engine::Utf8::Trim(fields[0]));
    const EventScript::Keyword* entry = EventScript::Find(keyword);
    const auto handler = Handlers().find(keyword);
    // A keyword must be known to both tables: one gives its rules and default answer, the other
    // its action. Lines that fail this, blank ones included, are passed over without a log entry.
    if (!entry || handler == Handlers().end()) {
        return Then::Next;
    }
    // The count includes the keyword, so with a minimum of 4 "WALK,PLAYER,UP,3" passes and
    // "WALK,PLAYER,UP" is logged and skipped. The handlers rely on this check when they read their
    // required fields by index.
    if (static_cast<int>(fields.size()) < entry->minimumFields || !EventScript::NumbersRead(*entry, fields)) {
        engine::Log::Warning("Event line skipped, too few fields or a field that is not a number: " + command);
        return Then::Next;
    }
    // A copy, so a handler that changes the answer does so for this line alone and the table keeps
    // its default.
    Then then = entry->then;
    handler->second(*this, fields, then);
    return then;
}
