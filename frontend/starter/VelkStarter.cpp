/*
 * Drives the starter choice as a chain of timed sequences. Awake displaces or hides the parts, and
 * Start fills the slots and plays the opening that brings everything to its place. SlotPressed
 * opens the information page for one starter; NoPressed folds it away and returns to the slots,
 * while YesPressed hands over the unit and plays the closing that ends in Close. The handlers
 * share selectedIndex, the last starter touched, and locked, which turns presses away while a
 * closing animation runs.
 */
#include "frontend/starter/VelkStarter.h"

#include "content/species/VelkMonstersMetadata.h"
#include "core/save/VelkSaveData.h"
#include "effects/animators/QuickAnimator.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "frontend/FrontendSound.h"
#include "overworld/VelkMap.h"
#include "platform/KeyCursor.h"
#include "services/cache/VelkCache.h"
#include "services/util/CustomEvents.h"

namespace {

// Moves by a distance, not to a position, so the opening can undo the offsets from Awake without
// knowing the layout. A null target is skipped.
void MoveX(engine::Sequence& sequence, float at, engine::RectTransform* target, float by, float seconds) {
    if (target) {
        sequence.Insert(at, engine::TransformTweens::LocalMoveX(target->transform(), by, seconds, true)->SetRelative());
    }
}

// The scale is an end value, so the same helper both grows parts and shrinks them to zero. A null
// target is skipped.
void ScaleTo(engine::Sequence& sequence, float at, engine::RectTransform* target, float scale, float seconds) {
    if (target) {
        sequence.Insert(at, engine::TransformTweens::Scale(target->transform(), scale, seconds));
    }
}

// Any earlier animator is removed first, because the information picture gets a new frame list
// with each starter touched and two animators would compete for the same image. The list is
// shared, not copied, so a slot and the information page play the same frames.
void AnimateFrames(engine::GameObject& object,
                   const std::shared_ptr<std::vector<std::shared_ptr<engine::Sprite>>>& list, bool desktopScale) {
    if (QuickAnimator* old = object.GetComponent<QuickAnimator>()) {
        engine::GameObject::Destroy(old);
    }
    auto* animator = object.AddComponent<QuickAnimator>();
    animator->framesAsList = list;
    animator->useFramesAsList = true;
    animator->speed = 0.05f;
    animator->reversible = true;
    // True for the slot pictures only; the information picture is sized through FitHdPicture
    // instead.
    if (desktopScale) {
        VelkStarter::FitHdFrames(*animator);
    }
}

// Returns null when the slot, the child or its Text is missing, so callers test one pointer. The
// name has to match the one given in the template.
engine::Text* Child(const engine::Ref<engine::RectTransform>& slot, const char* name) {
    engine::Transform* child = slot ? slot->transform().Find(name) : nullptr;
    return child ? child->gameObject().GetComponent<engine::Text>() : nullptr;
}

engine::Image* ChildImage(const engine::Ref<engine::RectTransform>& slot, const char* name) {
    engine::Transform* child = slot ? slot->transform().Find(name) : nullptr;
    return child ? child->gameObject().GetComponent<engine::Image>() : nullptr;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

void ShowIcon(engine::Image* image, const std::string& element) {
    if (!image) {
        return;
    }
    // The sprite is set before the native size, since the size is taken from the sprite.
    image->SetSprite(VelkCache::GetElementIconSprite(engine::Utf8::ToUpper(element)));
    image->SetNativeSize();
}

} // namespace

std::function<void(const std::string&, const std::map<std::string, std::string>&)> VelkStarter::report =
    [](const std::string& name, const std::map<std::string, std::string>& data) { CustomEvents::Report(name, data); };

// Puts the parts in their starting state for the opening. Each offset here is the reverse of a
// relative move in Start: boxHeaderBG goes 1200 to the right here and 1200 back there. Changing
// one without the other leaves the part out of place.
void VelkStarter::Awake() {
    if (groundDisplay) {
        groundDisplay->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
    const auto move = [](const engine::Ref<engine::RectTransform>& rect, engine::Vector3 by) {
        if (rect) {
            rect->transform().SetLocalPosition(rect->transform().localPosition() + by);
        }
    };
    move(headerBG, {-1000.0f, 0.0f, 0.0f});
    move(headerTitle, {-1000.0f, 0.0f, 0.0f});
    move(headerIcon, {-1000.0f, 0.0f, 0.0f});
    move(boxHeaderBG, {1200.0f, 0.0f, 0.0f});
    move(blackWindow, {0.0f, -1000.0f, 0.0f});
    if (box) {
        box->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    }
}

void VelkStarter::Start() {
    KeyCursor::Clear();
    FrontendSound::Play("Select", 0);
    // Comes before the opening is built, so the slots are filled and inactive when the box starts
    // to grow.
    LoadSlots();
    auto opening = engine::Tweens::NewSequence();
    opening->SetTarget(*this);
    if (groundDisplay) {
        opening->Insert(0.5f, engine::ColorTweens::Alpha(*groundDisplay, 1.0f, 1.5f));
    }
    if (darkDisplay) {
        opening->Insert(2.5f, engine::ColorTweens::Alpha(*darkDisplay, 0.6f, 1.5f));
    }
    MoveX(*opening, 2.9f, headerBG.get(), 1000.0f, 0.6f);
    MoveX(*opening, 3.1f, headerIcon.get(), 1000.0f, 0.6f);
    MoveX(*opening, 3.3f, headerTitle.get(), 1000.0f, 0.6f);
    MoveX(*opening, 3.5f, boxHeaderBG.get(), -1200.0f, 0.6f);
    // The box overshoots and then settles: it reaches 1.05 at 3.9 + 0.35 = 4.25 s, exactly when
    // the second tween starts and takes it to 1.0 by 4.35 s. On tablets the pair is 1.25 and 1.2.
    ScaleTo(*opening, 3.9f, box.get(), tablet ? 1.25f : 1.05f, 0.35f);
    ScaleTo(*opening, 4.25f, box.get(), tablet ? 1.2f : 1.0f, 0.1f);
    const engine::Ref<VelkStarter> self(this);
    // Runs seconds later, so the reference is tested again before use.
    opening->InsertCallback(4.2f, [self] {
        if (self) {
            self->PopSlots();
        }
    });
    if (blackWindow) {
        opening->Insert(
            4.5f, engine::TransformTweens::LocalMoveY(blackWindow->transform(), 1000.0f, 0.6f, true)->SetRelative());
    }
    // The last slot starts at 4.2 + 0.6 s and is full size at 5.1 s, just before the desktop
    // cursor step at 5.2 s.
    KeysAfterOpening(*opening);
}

// Fills frames and wires the slots. It can run again: the frame lists are cleared and old
// listeners are dropped, so a press never fires twice.
void VelkStarter::LoadSlots() {
    frames.clear();
    for (const char* starter : kStarters) {
        const VelkCache::AnimationSetRef set = VelkCache::GetMonsterFrames("MINI/" + engine::Utf8::ToUpper(starter));
        // The default iterator only fills the gap when there is no set; the test below checks the
        // set first and so never compares it.
        const auto idle = set ? set->find("IDLE") : VelkCache::AnimationSet::iterator();
        // A starter without idle frames still gets an empty list, which keeps the indices of
        // frames in step with kStarters and the slots.
        frames.push_back(set && idle != set->end() && idle->second ? idle->second
                                                                   : std::make_shared<VelkCache::SpriteList>());
    }
    for (int i = 0; i < kSlotCount; ++i) {
        const engine::Ref<engine::RectTransform>& slot = slots[static_cast<std::size_t>(i)];
        if (!slot) {
            continue;
        }
        const std::string name = kStarters[static_cast<std::size_t>(i)];
        if (engine::Text* label = Child(slot, "NameLabel")) {
            label->SetText(engine::Utf8::ToUpper(name));
        }
        // The species lookup takes the name as kStarters spells it, while the frame path and the
        // label use upper case.
        if (const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(name)) {
            ShowIcon(ChildImage(slot, "ElementDisplay"), species->element);
        }
        if (engine::Image* display = ChildImage(slot, "MonsterDisplay")) {
            AnimateFrames(display->gameObject(), frames[static_cast<std::size_t>(i)], true);
        }
        // Stays inactive until PopSlots, so it cannot be pressed during the first part of the
        // opening.
        slot->gameObject().SetActive(false);
        if (auto* button = slot->GetComponent<engine::Button>()) {
            button->onClick().RemoveAllListeners();
            // The index and name are bound to the listener, so one handler serves all slots.
            button->onClick().AddListener(*this, &VelkStarter::SlotPressed, i, name);
        }
    }
}

void VelkStarter::PopSlots() {
    for (int i = 0; i < kSlotCount; ++i) {
        if (engine::RectTransform* slot = slots[static_cast<std::size_t>(i)].get()) {
            // Shrunk before it is activated, otherwise the slot would show at full size before its
            // tween begins. The delays run from 0 for the first slot to 0.6 s for the seventh.
            slot->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
            slot->gameObject().SetActive(true);
            engine::TransformTweens::Scale(slot->transform(), 1.0f, 0.3f)->SetDelay(static_cast<float>(i) * 0.1f);
        }
    }
}

// The range check protects the later use of index on frames, slots and kStarters.
void VelkStarter::SlotPressed(int index, std::string name) {
    if (locked || index < 0 || index >= kSlotCount) {
        return;
    }
    KeyCursor::Clear();
    selectedIndex = index;
    FrontendSound::Play("Open", 0);
    if (infoPage) {
        infoPage->SetActive(true);
    }
    if (infoDarkScreen) {
        // The shade and the scales below are reset on each opening, so the animation starts from
        // the same state whatever the last one left behind.
        infoDarkScreen->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        engine::ColorTweens::Alpha(*infoDarkScreen, 0.7f, 0.5f);
    }
    for (const engine::Ref<engine::RectTransform>& part : {infoWindow, yesButton, noButton}) {
        if (part) {
            part->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
        }
    }
    auto sequence = engine::Tweens::NewSequence();
    // The same id is passed to KeyCursor::CancelPlacement by the yes and no handlers, so the two
    // sides must keep using kCursorTween.
    sequence->SetId(kCursorTween);
    sequence->SetTarget(*this);
    ScaleTo(*sequence, 0.3f, infoWindow.get(), tablet ? 1.25f : 1.0f, 0.5f);
    // No grows from 0.7 to 1.1 s and Yes from 0.9 to 1.3 s; the desktop cursor step also waits for
    // 1.3 s.
    ScaleTo(*sequence, 0.7f, noButton.get(), 1.0f, 0.4f);
    ScaleTo(*sequence, 0.9f, yesButton.get(), 1.0f, 0.4f);
    KeysOnInfoPage(*sequence);
    FillInfoPage(index, name);
}

// Without a species record it logs and returns before touching a label or picture. It relies on
// LoadSlots having filled frames and on SlotPressed having checked the index.
void VelkStarter::FillInfoPage(int index, const std::string& name) {
    const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(name);
    if (!species) {
        engine::Log::Error("[VelkStarter] - no species record for " + name);
        return;
    }
    SetText(databaseInfoNameLabel, engine::Utf8::ToUpper(species->name));
    SetText(databaseInfoElementLabel, engine::Utf8::ToUpper(species->element));
    SetText(databaseInfoRarenessLabel, std::to_string(species->rareness));
    SetText(databaseInfoHPLabel, engine::NumberText::FormatFloat(species->hpGrowth));
    // The one figure here that does not come from the species record; it is the same for all
    // starters.
    SetText(databaseInfoSTALabel, "100");
    SetText(databaseInfoATKLabel, engine::NumberText::FormatFloat(species->atkGrowth));
    SetText(databaseInfoDEFLabel, engine::NumberText::FormatFloat(species->defGrowth));
    SetText(databaseInfoSPDLabel, engine::NumberText::FormatFloat(species->speedGrowth));
    if (engine::Image* display = databaseInfoMonsterDisplay.get()) {
        display->SetSprite(VelkCache::GetDatabaseFrameSprite(name));
        display->SetNativeSize();
        // On the desktop this replaces the scale of 2 that the template gave the picture.
        FitHdPicture(*display);
        AnimateFrames(display->gameObject(), frames[static_cast<std::size_t>(index)], false);
    }
    ShowIcon(databaseInfoElementIcon.get(), species->element);
}

// Gives the unit at once, before the closing animation, and leaves locked set for good, so a
// second press cannot give a second starter.
void VelkStarter::YesPressed() {
    if (locked) {
        return;
    }
    // With nothing selected, no unit is made and nothing is reported, but the screen still closes.
    if (selectedIndex >= 0) {
        KeyCursor::CancelPlacement(kCursorTween);
        KeyCursor::Clear();
        const std::string species = engine::Utf8::ToUpper(kStarters[static_cast<std::size_t>(selectedIndex)]);
        VelkSaveData* save = VelkSaveData::current.get();
        std::shared_ptr<Unit> unit = VelkSaveData::CreateUnit(species, kStarterLevel);
        if (save && unit) {
            // A party that is already full sends the starter to the storage box, as every new unit goes.
            save->ReceiveUnit(unit);
        } else {
            engine::Log::Error("[VelkStarter] - no game to give " + species + " to");
        }
        report("STARTER_CHOSEN", {{"NAME", species}});
    }
    FrontendSound::Play("Select", 0);
    locked = true;

    auto closing = engine::Tweens::NewSequence();
    closing->SetTarget(*this);
    if (infoDarkScreen) {
        closing->Insert(0.0f, engine::ColorTweens::Alpha(*infoDarkScreen, 0.0f, 0.2f));
    }
    ScaleTo(*closing, 0.0f, noButton.get(), 0.0f, 0.25f);
    ScaleTo(*closing, 0.1f, yesButton.get(), 0.0f, 0.25f);
    ScaleTo(*closing, 0.2f, infoWindow.get(), 0.0f, 0.25f);
    ScaleTo(*closing, 0.4f, box.get(), 0.0f, 0.25f);
    ScaleTo(*closing, 0.55f, blackWindow.get(), 0.0f, 0.25f);
    ScaleTo(*closing, 0.65f, boxHeaderBG.get(), 0.0f, 0.25f);
    ScaleTo(*closing, 0.7f, headerIcon.get(), 0.0f, 0.25f);
    if (headerTitle) {
        // Unlike the opening, this goes to a fixed local x of -1500, not by a distance.
        closing->Insert(0.85f, engine::TransformTweens::LocalMoveX(headerTitle->transform(), -1500.0f, 0.35f));
    }
    if (headerBG) {
        closing->Insert(1.0f, engine::TransformTweens::LocalMoveX(headerBG->transform(), -1500.0f, 0.35f));
    }
    if (darkDisplay) {
        closing->Insert(1.05f, engine::ColorTweens::Alpha(*darkDisplay, 0.0f, 0.5f));
    }
    if (groundDisplay) {
        closing->Insert(2.5f, engine::ColorTweens::Alpha(*groundDisplay, 0.0f, 1.5f));
    }
    // The ground's fade ends at 2.5 + 1.5 = 4.0 s, so the screen is removed half a second after
    // the last tween.
    closing->InsertCallback(4.5f, [self = engine::Ref<VelkStarter>(this)] {
        if (self) {
            self->Close();
        }
    });
}

void VelkStarter::Close() {
    if (VelkMap* map = VelkMap::instance.get()) {
        map->CloseStarterSelectionMenu();
    } else {
        engine::GameObject::Destroy(&gameObject());
    }
}

// Folds the page away but keeps selectedIndex, which the callback needs to bring the cursor back
// to the slot that was open.
void VelkStarter::NoPressed() {
    if (locked) {
        return;
    }
    KeyCursor::CancelPlacement(kCursorTween);
    KeyCursor::Clear();
    FrontendSound::Play("Back", 0);
    // Held until the callback below, so neither the slots nor the two buttons respond while the
    // page shrinks.
    locked = true;
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(*this);
    ScaleTo(*sequence, 0.0f, noButton.get(), 0.0f, 0.25f);
    if (infoDarkScreen) {
        sequence->Insert(0.0f, engine::ColorTweens::Alpha(*infoDarkScreen, 0.0f, 0.2f));
    }
    ScaleTo(*sequence, 0.1f, yesButton.get(), 0.0f, 0.25f);
    ScaleTo(*sequence, 0.2f, infoWindow.get(), 0.0f, 0.25f);
    sequence->InsertCallback(0.4f, [self = engine::Ref<VelkStarter>(this)] {
        if (!self) {
            return;
        }
        if (self->infoPage) {
            // Switching the page off also removes its dark panel, which covers the slots.
            self->infoPage->SetActive(false);
        }
        self->locked = false;
        if (self->selectedIndex >= 0 && self->slots[static_cast<std::size_t>(self->selectedIndex)]) {
            KeyCursor::Place("starter_selection",
                             &self->slots[static_cast<std::size_t>(self->selectedIndex)]->transform(), kCursorOffset,
                             0.0f);
        }
    });
}
