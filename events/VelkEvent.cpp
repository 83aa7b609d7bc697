// The event object: template, definition and pages, picture and animation, movement queue and poses.
#include "events/VelkEvent.h"

#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/EventMap.h"
#include "events/EventNameFlags.h"
#include "events/FrameStepping.h"
#include "platform/Edition.h"
#include "services/cache/VelkCache.h"

#include <algorithm>
#include <cstdint>

namespace {

// Turns an event's JSON definition into a picture that stands on a map tile, animates and follows
// numbered pages. Load reads the definition, settles scale and place and picks no page;
// LoadEventPage then sets body, facing, collision and command stacks, and Update advances the
// frames. Body, direction and animation together select a frame list, and animationIndex is a
// position in it, so the methods here that change one of the three reset the index before
// RefreshDisplay draws. Other events can wait on this one; the end of a fade and its destruction
// both release them.
struct BodyFrameTime {
    const char* body;
    // Becomes animationLimit, the time StepAnimation lets gather before it moves one frame on; 0.1
    // therefore gives at most about ten frames a second.
    float seconds;
};
// Page frame times by body; a body not listed keeps the time it had.
constexpr BodyFrameTime kBodyFrameTimes[] = {
    {"ATLAS-ROCKET-FIRE", 0.015f},
    {"GRUNDA", 0.05f},
    {"FISHINGSPOT", 0.1f},
    {"$FONA", 0.055f},
    {"DUZIV", 0.055f},
    {"$STARS", 0.082f},
    {"FILLERS/8/10", 0.05f},
    {"FILLERS/8/11", 0.05f},
    {"FILLERS/8/12", 0.05f},
    {"LUXA_HEAD", 0.065f},
    {"BLACKHOLE", 0.055f},
    {"PETS/MONEXUS", 0.08f},
};

// An exact match. Frames and ChangeDirection use it to choose between the full and the minimal
// sprite lookup of the cache.
bool Known(const std::string& animation) {
    return std::find(VelkCache::animations.begin(), VelkCache::animations.end(), animation) !=
           VelkCache::animations.end();
}

} // namespace

void VelkEvent::Register() {
    engine::Templates::Register(kTemplate, Build);
}

// The sprite sits on a child so that poses can slide the picture inside the root's clipping panel
// while the root keeps its place on the tile.
void VelkEvent::Build(engine::GameObject& root) {
    auto* rootPanel = root.AddComponent<engine::WidgetPanel>();
    auto* ev = root.AddComponent<VelkEvent>();
    engine::GameObject* inner = engine::GameObject::Create("Internal", &root.transform());
    auto* sprite = inner->AddComponent<engine::WidgetSprite>();
    sprite->SetPivot({0.5f, 0.0f});
    // Stays off until RefreshDisplay has a frame to show.
    sprite->SetEnabled(false);
    ev->panel = engine::Ref<engine::WidgetPanel>(rootPanel);
    ev->internalObject = engine::Ref<engine::GameObject>(inner);
    ev->display = engine::Ref<engine::WidgetSprite>(sprite);
}

// ---- Definition and pages ----------------------------------------------------------------------------------

VelkEvent::Tile VelkEvent::StartTile(const engine::Json& data) {
    const EventNameFlags flags = EventNameFlags::Parse(data["NAME"].Value());
    const auto shifted = [](std::int32_t at, int shift) {
        // The sum is made in 64 bits and then clamped, so X = 2147483647 with a shift of 1 stays
        // 2147483647 rather than overflowing.
        return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(at) + shift, INT32_MIN, INT32_MAX));
    };
    return {shifted(data["X"].AsInt(), flags.shiftX), shifted(data["Y"].AsInt(), flags.shiftY)};
}

// A null definition means the pet for id -1 and the player for any other id; with a definition,
// even id -1 is an ordinary event. The id, the map and the references must be in place first,
// because the later steps of this method read them.
void VelkEvent::Load(int id, const engine::Json* definition, engine::GameObject* eventsContainer, EventMap* map) {
    eventID = id;
    mapController = engine::Ref<EventMap>(map);
    // The event keeps its own copy, so the command pointers that LoadEventPage takes into it do
    // not depend on the caller's document.
    jsonData = definition ? std::make_shared<const engine::Json>(*definition) : nullptr;
    if (definition && !definition->IsObject()) {
        // A definition that does not read as an object gives an event without pages: hidden and inert.
        engine::Log::Warning("[VelkEvent] map " + std::to_string(map ? map->mapID : 0) + ", event " +
                             std::to_string(id) + ": the definition is not an object; the event stays empty");
        // An empty object and not null: null would turn this event into the player or the pet
        // further down.
        jsonData = std::make_shared<const engine::Json>(engine::Json::MakeObject());
    }
    movementQueue.clear();
    eventsWaitingForMovementCompletion.clear();
    runningMode = false;
    directionLocked = false;
    isHealer = false;
    animating = true;
    // Build has normally set these three references. The lookups fill in one that is empty, and
    // where the part is missing it stays empty, which the methods using it check for.
    if (!internalObject) {
        if (engine::Transform* inner = transform().Find("Internal")) {
            internalObject = engine::Ref<engine::GameObject>(&inner->gameObject());
        }
    }
    if (!display && internalObject) {
        display = engine::Ref<engine::WidgetSprite>(internalObject->GetComponent<engine::WidgetSprite>());
    }
    if (!panel) {
        panel = engine::Ref<engine::WidgetPanel>(GetComponent<engine::WidgetPanel>());
    }
    animationIndex = 0;
    direction = "DOWN";
    animation = "IDLE";
    animationTimer = 0;

    const auto& save = VelkSaveData::current;
    if (!jsonData && eventID == -1) {
        pet = true;
        x = 0;
        y = 0;
        bodyName = save && !save->petBodyName.empty() ? save->petBodyName : "MONKAPOW";
        hasCollision = false;
        // Each idle frame of this pet lasts 1.5 seconds until ChangeAnimation switches to another
        // animation and sets 0.05 or 0.08.
        if (bodyName == "PETS/MONEXUS") {
            animationLimit = 1.5f;
        }
        // The player and the pet have no page to load, so their first picture is drawn here; other
        // events get theirs from LoadEventPage.
        RefreshDisplay();
    } else if (!jsonData) {
        player = true;
        x = 0;
        y = 0;
        bodyName = save && !save->playerBodyName.empty() ? save->playerBodyName : "PLAYER";
        hasCollision = true;
        RefreshDisplay();
    } else {
        const engine::Json& data = *jsonData;
        eventName = data["NAME"].Value();
        const EventNameFlags flags = EventNameFlags::Parse(eventName);
        cyclicIdle = flags.cyclicIdle;
        const Tile start = StartTile(data);
        x = start.x;
        y = start.y;
        // CreateGlow hangs the glow on the inner object, so this has to come after the lookup
        // above.
        if (flags.glow) {
            CreateGlow();
        }
        // Each non-empty path replaces the walk machine of the one before, so with several paths
        // the last non-empty one is used.
        for (int path : flags.walkerPaths) {
            AssignWalkPath(path);
        }
        if (flags.shadowAlpha && display) {
            engine::Color c = display->color();
            c.a = 0.6f;
            display->SetColor(c);
        }
        // A setting the name does not give keeps the field's present value, which is how the 0 and
        // -1 markers for "not set" survive.
        eventXDisplacement = flags.xDisplacement.value_or(eventXDisplacement);
        eventYDisplacement = flags.yDisplacement.value_or(eventYDisplacement);
        overrideZOrder = flags.zOrder.value_or(overrideZOrder);
        overrideXScale = flags.xScale.value_or(overrideXScale);
        overrideYScale = flags.yScale.value_or(overrideYScale);
        forcedEventX = flags.forcedX.value_or(forcedEventX);
        forcedEventY = flags.forcedY.value_or(forcedEventY);
        tamerData = flags.tamerData;
        isHealer = flags.healer;
    }

    // The parent comes first because the scale and position set next are local to it.
    if (eventsContainer) {
        transform().SetParent(&eventsContainer->transform(), false);
    }
    ApplyScale();
    // Comes last: the pixel place depends on the displacements and forced places read above, and
    // the map is told of the event here.
    ChangePosition(x, y);
}

// The axes are independent: an x override of 0.65 with y left at 0 gives 0.65 by 0.93.
void VelkEvent::ApplyScale() {
    transform().SetLocalScale({overrideXScale != 0 ? overrideXScale : kDefaultScale,
                               overrideYScale != 0 ? overrideYScale : kDefaultScale, 1.0f});
}

int VelkEvent::BestAvailableEventPage() const {
    if (!jsonData) {
        return -1;
    }
    const engine::Json& pages = (*jsonData)["PAGES"];
    // The lowest index wins, so earlier pages take precedence. If page 0 needs a switch on and
    // page 1 has an empty condition list, the result is 1 while the switch is off and 0 once it is
    // on.
    for (int i = 0; i < pages.Count(); ++i) {
        // A page that is not an object is no page.
        if (pages[i].IsObject() && ConditionsHold(pages[i]["CONDITIONS"])) {
            return i;
        }
    }
    return -1;
}

bool VelkEvent::ConditionsHold(const engine::Json& conditions) {
    for (const engine::Json& condition : conditions.Items()) {
        if (condition["TYPE"].Value() != "SWITCH") {
            continue;
        }
        // Without a save each switch reads as off, so a condition that wants false holds and one
        // that wants true fails.
        const bool on = VelkSaveData::current && VelkSaveData::current->GetGlobalSwitch(condition["ID"].AsInt());
        if (on != condition["VALUE"].AsBool()) {
            return false;
        }
    }
    return true;
}

const engine::Json* VelkEvent::CurrentPage() const {
    if (!jsonData || currentLoadedEventPageID < 0) {
        return nullptr;
    }
    return (*jsonData)["PAGES"].At(currentLoadedEventPageID);
}

void VelkEvent::LoadEventPage(int eventPageID) {
    // Set before CurrentPage is called, since that looks the page up by this field.
    currentLoadedEventPageID = eventPageID;
    executionArrayStack.clear();
    executionIndexStack.clear();
    const engine::Json* page = CurrentPage();
    if (!page) {
        // A number with no page behind it is stored as -1, so that checks for a negative id see an
        // event without a page.
        currentLoadedEventPageID = eventPageID < 0 ? eventPageID : -1;
        // With no body, RefreshDisplay drops the sprite and ChangeDirection does nothing.
        bodyName.clear();
        SetVisible(false);
        hasCollision = false;
        animationIndex = 0;
        triggerType.clear();
    } else {
        bodyName = (*page)["BODY"].Value();
        // Only the picture is exchanged; trigger, collision and commands still come from the page.
        // Without a save the page's own body stays.
        if (Edition::IsDesktop() && VelkSaveData::current && VelkSaveData::current->mapID != 3 &&
            (bodyName == "ICONS/SILVER-ZARNBOX" || bodyName == "ICONS/GOLDEN-ZARNBOX" || bodyName == "ICONS/DIAMOND")) {
            bodyName = "ICONS/GOLDEN-TRAP";
        }
        triggerType = (*page)["TRIGGER"].Value();
        executionArrayStack.push_back(&(*page)["COMMANDS"]);
        // Position -1 lies before the first command, so advancing by one starts at command 0.
        executionIndexStack.push_back(std::make_shared<IntContainer>(-1));
        hasCollision = (*page)["COLLISION"].AsBool();
        facePlayerOnTrigger = (*page)["FACE-ON-TRIGGER"].AsBool();
        restoreDirectionAfterTrigger = (*page)["RESTORE-DIRECTION-AFTER-TRIGGER"].AsBool();
        // A page without a facing faces down, so that a new event is drawn at all.
        const std::string& facing = (*page)["DEFAULT-DIRECTION"].Value();
        direction = facing.empty() ? "DOWN" : facing;
        animationIndex = 0;
        directionLocked = (*page)["DIRECTION-LOCKED"].AsBool();
        // On a first page there is no sprite yet, so this mainly records the wish; RefreshDisplay
        // below enables the widget from it once a frame is set.
        SetVisible((*page)["VISIBLE"].AsBool());
        ApplyBodySettings();
    }
    RefreshDisplay();
    ShowStandingBubble();
}

// Runs after the page's body is known. A frame time set here lasts until ChangeAnimation switches
// to a different animation, which puts its own time in place.
void VelkEvent::ApplyBodySettings() {
    if (bodyName == "$WISP") {
        overrideXScale = 0.65f;
        overrideYScale = 0.65f;
        // Load has already applied a scale, so the new overrides need applying again to show.
        ApplyScale();
        return;
    }
    if (bodyName == "BRYCE-DEFEATED") {
        cyclicIdle = true;
        return;
    }
    for (const BodyFrameTime& entry : kBodyFrameTimes) {
        if (bodyName == entry.body) {
            animationLimit = entry.seconds;
            return;
        }
    }
}

// Called at the end of each page load. An event has one bubble at a time, so for a trainer who is
// also a healer the second call replaces the battle bubble with the nurse one.
void VelkEvent::ShowStandingBubble() {
    // A hidden (page-less) event shows no trainer bubble, nor keeps one it had.
    if (currentLoadedEventPageID < 0) {
        if (lastBubbleCreated) {
            engine::GameObject::Destroy(lastBubbleCreated.get());
            lastBubbleCreated = nullptr;
        }
        return;
    }
    // The second number is the story switch: once it is on, no new battle bubble is made. Without
    // a save there is none either.
    if (tamerData && VelkSaveData::current && !VelkSaveData::current->GetGlobalSwitch((*tamerData)[1])) {
        DisplayBubble("BATTLE", 0, 0, kStandingBubbleSeconds);
    }
    if (isHealer) {
        DisplayBubble("NURSE", 0, 0, kStandingBubbleSeconds);
    }
}

// ---- Place, picture and animation ----------------------------------------------------------------------------

engine::Vector3 VelkEvent::PixelPositionOf(int tileX, int tileY) const {
    // An event outside a map stands on an ordinary 21 x 12 map.
    const EventMap* map = mapController.get();
    // With these fallback sizes tile (10, 5) gives x = 640 - 640 = 0, the middle of the 21
    // columns, and y = 320 - 384 = -64, before displacements.
    const float t = map ? map->tileSize : 64;
    const float w = map ? map->mapWidth : 1344;
    const float h = map ? map->mapHeight : 768;
    engine::Vector3 p;
    // The frames stand on their bottom row (pivot at the bottom): the position is the bottom edge of the
    // event's own tile, so feet stand on that tile (row 0 is the map's bottom row).
    p.x = t * tileX - (w / 2 - t / 2) + eventXDisplacement;
    p.y = t * tileY - h / 2 + eventYDisplacement;
    // A forced place replaces the whole computed value, displacement included, and each axis is
    // decided on its own. Since -1 marks "not forced", that coordinate itself cannot be forced.
    if (forcedEventX != -1) {
        p.x = forcedEventX;
    }
    if (forcedEventY != -1) {
        p.y = forcedEventY;
    }
    return p;
}

// Makes no check of bounds or collision; that is left to the caller. Tile and transform are
// updated before the map is called, so its grass, depth and player handling can read the new
// place.
void VelkEvent::ChangePosition(int newX, int newY) {
    x = newX;
    y = newY;
    transform().SetLocalPosition(PixelPositionOf(x, y));
    if (EventMap* map = mapController.get()) {
        map->CheckForGrassClipping(this);
        map->UpdateEventDepths();
        if (player) {
            map->PlayerEventPositionChanged();
        }
    }
}

// Without a body the result is an empty list, not null, because callers ask for its size straight
// away.
VelkCache::SpriteListRef VelkEvent::Frames() const {
    if (bodyName.empty()) {
        return std::make_shared<VelkCache::SpriteList>();
    }
    if (!Known(animation)) {
        return VelkCache::GetCharacterSpritesMinimal(bodyName, direction, animation);
    }
    return VelkCache::GetCharacterSprites(bodyName, direction, animation);
}

void VelkEvent::RefreshDisplay() {
    // While this lock is set the current picture stays, whatever body, facing or animation
    // changes; ChangeDepth respects the same lock.
    if (lockedOnFoundItemDisplay || !display) {
        return;
    }
    if (bodyName.empty()) {
        display->SetSprite(nullptr);
        display->SetEnabled(false);
        return;
    }
    const auto frames = Frames();
    // When the list has no frame at this index, the widget keeps its last sprite and state, so
    // missing art does not blank the event.
    if (animationIndex < 0 || animationIndex >= static_cast<int>(frames->size())) {
        return;
    }
    FrameStepping::ShowAtNativeSize(*display, (*frames)[animationIndex]);
    display->SetEnabled(visible_);
}

void VelkEvent::ChangeAnimation(const std::string& requested) {
    // Climbing overrides each request, including the return to IDLE that StepAnimation asks for.
    const std::string name = climbMode ? "CLIMB" : requested;
    // Asking for the running animation again must not restart it, so index and frame time are
    // reset only on a real change.
    if (name != animation) {
        animationIndex = 0;
        reversingAnimation = false;
        animation = name;
        RefreshDisplay();
        if (bodyName == "PETS/MONEXUS") {
            animationLimit = name == "RUN" ? 0.05f : 0.08f;
        } else {
            // Also replaces a time taken from the body table, so a FISHINGSPOT that changes
            // animation goes from 0.1 to 0.045, or to 0.035 for RUN.
            animationLimit = name == "RUN" ? 0.035f : kDefaultFrameTime;
        }
    }
    RefreshDisplay();
    CheckDust();
}

void VelkEvent::ChangeDirection(const std::string& requested) {
    if (directionLocked || requested == direction || bodyName.empty()) {
        return;
    }
    // The same choice as in Frames, made for the requested facing before it is stored, so that a
    // refusal leaves the event untouched.
    const auto frames = Known(animation) ? VelkCache::GetCharacterSprites(bodyName, requested, animation)
                                         : VelkCache::GetCharacterSpritesMinimal(bodyName, requested, animation);
    // A facing without frames is refused, which keeps the event turned a way that can be drawn.
    if (frames->empty()) {
        return;
    }
    animationIndex = 0;
    reversingAnimation = false;
    direction = requested;
    RefreshDisplay();
    CheckDust();
}

engine::WidgetSprite* VelkEvent::GetDisplay() const {
    return display.get();
}

bool VelkEvent::IsVisible() const {
    return visible_;
}

void VelkEvent::SetVisible(bool value) {
    visible_ = value;
    if (display) {
        // A widget without a sprite stays off; the stored wish takes effect when RefreshDisplay
        // next sets a frame.
        display->SetEnabled(value && display->sprite() != nullptr);
    }
}

void VelkEvent::ChangeDepth(int value) {
    if (lockedOnFoundItemDisplay) {
        return;
    }
    if (panel) {
        panel->SetDepth(value);
    }
    if (display) {
        display->SetDepth(value);
    }
    if (glowDisplay) {
        // Keeps the glow one step below the sprite, the gap CreateGlow starts with: depth 10 gives
        // 9.
        glowDisplay->SetDepth(value - 1);
    }
}

void VelkEvent::ClipBottom() {
    if (panel) {
        panel->SetClipping(engine::PanelClipping::SoftClip);
        panel->SetClipRegion({0, 6}, {100, 120}, {0, 30});
    }
}

// Elevator and Duziv poses set their clip on this same panel, so this call ends theirs as well as
// ClipBottom's.
void VelkEvent::UnClipBottom() {
    if (panel) {
        panel->SetClipping(engine::PanelClipping::None);
    }
}

void VelkEvent::FadeOut(float duration) {
    FadeTo(0.0f, duration);
}

void VelkEvent::FadeIn(float duration) {
    FadeTo(1.0f, duration);
}

void VelkEvent::FadeTo(float alpha, float duration) {
    if (!display) {
        // Nothing to fade: a script waiting on this event must not wait for ever.
        NotifyMovementCompletionWatchers();
        return;
    }
    // The event may be gone before the tween ends, so the callback checks the reference first;
    // OnDestroy has released the watchers by then.
    engine::Ref<VelkEvent> self(this);
    engine::ColorTweens::Alpha(*display, alpha, duration)->OnComplete([self] {
        if (self) {
            self->NotifyMovementCompletionWatchers();
        }
    });
}

// Letter case does not matter: "Fillers/8/10" counts. An event without a body is refused even when
// its name contains *PET.
bool VelkEvent::IsPetFriendly() const {
    if (bodyName.empty()) {
        return false;
    }
    const std::string body = engine::Utf8::ToUpper(bodyName);
    return body.find("FILLERS") != std::string::npos || body.find("TAMERS") != std::string::npos ||
           engine::Utf8::ToUpper(eventName).find("*PET") != std::string::npos;
}

void VelkEvent::StepAnimation() {
    if (!animating) {
        return;
    }
    animationTimer += engine::Time::deltaTime();
    // At most one frame per update, and the surplus time is dropped: with a limit of 0.045 and
    // updates of 0.03, the step comes at 0.06.
    if (animationTimer < animationLimit) {
        return;
    }
    animationTimer = 0;
    const auto frames = Frames();
    const int count = static_cast<int>(frames->size());
    if (count <= 1) {
        return;
    }
    // An index at or beyond count has run off the end of the list; animation and body decide what
    // follows.
    if (FrameStepping::Step(animationIndex, reversingAnimation) && animationIndex >= count) {
        if (engine::Utf8::ToUpper(animation) == "VICTORY") {
            // Holds the final pose: with 8 frames, index 8 goes back to 7.
            animationIndex = count - 1;
        } else if (animation == "JUMP" || animation == "COBWEB-ACTION" || animation == "GROWL") {
            // ChangeAnimation resets the index and draws by itself, so the refresh below is
            // skipped.
            ChangeAnimation("IDLE");
            return;
        } else if (animation == "JIGGLING") {
            ChangeAnimation("FISHING");
            return;
        } else if ((animation == "IDLE" && cyclicIdle) || animation == "CRY" || bodyName == "NADINE-WIND" ||
                   bodyName == "ATLAS-ROCKET-FIRE" || bodyName == "$WISP") {
            animationIndex = 0;
        } else {
            // Everything else, including an IDLE that is not cyclic, turns round here;
            // reversingAnimation carries the way it plays over to the next step.
            FrameStepping::TurnBack(animationIndex, reversingAnimation, count);
        }
    }
    RefreshDisplay();
}

void VelkEvent::Update() {
    // The glow has no tween of its own; copying the colour each frame is what makes it fade along
    // with the sprite.
    if (glowDisplay && display) {
        glowDisplay->SetColor(display->color());
        glowDisplay->SetEnabled(display->enabled() && glowDisplay->sprite() != nullptr);
    }
    // The bubble hangs under another parent and would stay behind when the event moves, so its
    // place is worked out again each frame as in DisplayBubble.
    if (lastBubbleCreated) {
        const engine::Vector3 at = transform().localPosition();
        lastBubbleCreated->transform().SetLocalPosition(
            {at.x + lastBubbleOffsetX, at.y + kBubbleRise + lastBubbleOffsetY, 0.0f});
    }
    StepAnimation();
}

void VelkEvent::OnDestroy() {
    // A removed event ends every wait on its movement.
    NotifyMovementCompletionWatchers();
    // Not a child of this object, so it has to be destroyed separately; glow and dust hang below
    // the inner object.
    if (lastBubbleCreated) {
        engine::GameObject::Destroy(lastBubbleCreated.get());
    }
}

// ---- Movement queue and watchers ---------------------------------------------------------------------------

void VelkEvent::AddMovementCommands(const engine::Json& commands) {
    for (const engine::Json& command : commands.Items()) {
        // An entry that is not an object still takes its turn as an empty command, distinct from
        // the null node that means an empty queue.
        movementQueue.push_back(command.IsObject() ? command : engine::Json::MakeObject());
    }
}

engine::Json VelkEvent::NextMovementCommand() {
    if (movementQueue.empty()) {
        return {};
    }
    // Taken out before the pop, which destroys the front element.
    engine::Json head = std::move(movementQueue.front());
    movementQueue.pop_front();
    return head;
}

engine::Json VelkEvent::PeekNextMovementCommand() const {
    return movementQueue.empty() ? engine::Json() : movementQueue.front();
}

void VelkEvent::AddMovementCompletionWatcher(VelkEvent* ev) {
    if (!ev) {
        return;
    }
    // An event is listed once however often it asks, so one completion calls it once.
    for (const auto& watcher : eventsWaitingForMovementCompletion) {
        if (watcher.get() == ev) {
            return;
        }
    }
    eventsWaitingForMovementCompletion.emplace_back(ev);
}

void VelkEvent::NotifyMovementCompletionWatchers() {
    // The list is taken away before anyone is called, so a watcher that registers again during its
    // call does not disturb the loop and waits for the next completion.
    const auto watchers = std::move(eventsWaitingForMovementCompletion);
    eventsWaitingForMovementCompletion.clear();
    for (const auto& watcher : watchers) {
        if (watcher) {
            watcher->WatchedEventHasCompletedMovement(this);
        }
    }
}

// One flag covers all watched events, so the first of them to finish ends the wait.
void VelkEvent::WatchedEventHasCompletedMovement(VelkEvent* ev) {
    waitingForMovementCompletion = false;
}

// ---- Poses of cut-scenes --------------------------------------------------------------------------------------

void VelkEvent::performVictoryAnimation() {
    // The fields are written directly, so neither climb mode nor a locked direction can prevent
    // the pose.
    reversingAnimation = false;
    animationLimit = kDefaultFrameTime;
    animation = "VICTORY";
    animationIndex = 0;
    animationTimer = 0;
    direction = "DOWN";
    RefreshDisplay();
}

void VelkEvent::ElevatorGateOpen() {
    transform().SetLocalScale(engine::Vector3::One());
    if (panel) {
        panel->SetClipping(engine::PanelClipping::SoftClip);
        panel->SetClipRegion({0, 0}, {190, 200}, {0, 0});
    }
    if (internalObject) {
        // Moves the picture and not the root, so the clip region stays where it is while the gate
        // slides through it.
        engine::TransformTweens::LocalMoveX(internalObject->transform(), -180.0f, 2.5f);
    }
}

// Brings the picture back to 0 but leaves the scale and clipping set by the opening.
void VelkEvent::ElevatorGateClose() {
    if (internalObject) {
        engine::TransformTweens::LocalMoveX(internalObject->transform(), 0.0f, 2.5f);
    }
}

void VelkEvent::PrepareDuzivClip(float softness) {
    transform().SetLocalScale({1.05f, 1.05f, 1.05f});
    if (panel) {
        panel->SetClipping(engine::PanelClipping::SoftClip);
        panel->SetClipRegion({0, 6}, {800, 420}, {0, softness});
    }
    animationLimit = 0.055f;
    if (internalObject) {
        engine::Vector3 p = internalObject->transform().localPosition();
        // Starts the picture 400 below its place; PrepareForDuziv2 or RaiseDuziv brings it up.
        p.y = -400;
        internalObject->transform().SetLocalPosition(p);
    }
}

// Leaves the picture lowered until RaiseDuziv is called.
void VelkEvent::PrepareForDuziv() {
    PrepareDuzivClip(5);
}

void VelkEvent::PrepareForDuziv2() {
    PrepareDuzivClip(25);
    if (internalObject) {
        // The rise starts at once: 400 in 8 seconds, 50 a second on average.
        engine::TransformTweens::LocalMoveY(internalObject->transform(), 0.0f, 8.0f, true);
    }
}

void VelkEvent::RaiseDuziv() {
    if (internalObject) {
        // Ends 10 above the normal place, 12.5 seconds after the call: 2.5 of delay and 10 of
        // movement.
        engine::TransformTweens::LocalMoveY(internalObject->transform(), 10.0f, 10.0f, true)->SetDelay(2.5f);
    }
}
