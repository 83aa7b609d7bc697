// The menu device's profile page: the player's record beside the worn body and pet, and the appearance
// page where an owned body or pet is worn (or the pet taken off).
#include "content/species/VelkMonstersMetadata.h"
#include "core/save/VelkSaveData.h"
#include "effects/animators/QuickAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "menus/VelkZarnPad.h"
#include "menus/ZarnPadMotion.h"
#include "overworld/menus/MenuSounds.h"
#include "platform/VelkSteam.h"
#include "services/cache/VelkCache.h"
#include "services/text/GlobalTextLabelLocalizer.h"
#include "services/util/XQExtensions.h"

#include <algorithm>

namespace {

// Matches the whole file name exactly; the lists hold the same strings as kAvatarFiles.
bool Owns(const std::vector<std::string>& owned, const std::string& file) {
    return std::find(owned.begin(), owned.end(), file) != owned.end();
}

// The prefix alone sorts a file: whatever does not start with it is handled as a pet, with
// ownership looked up in petBodies instead of playerBodies.
bool IsBody(const std::string& file) {
    return file.starts_with("AVATARS");
}

// Replaces the image's frame animator with one playing the idle frames of `file` back and forth.
void AnimateBody(engine::GameObject& display, const std::string& file) {
    if (QuickAnimator* old = display.GetComponent<QuickAnimator>()) {
        engine::GameObject::Destroy(old);
    }
    auto* animator = display.AddComponent<QuickAnimator>();
    animator->framesAsList = VelkCache::GetCharacterSpritesMinimal(file, "DOWN", "IDLE");
    animator->useFramesAsList = true;
    animator->reversible = true;
    animator->speed = file == VelkZarnPad::kSlowPet ? 0.08f : 0.04f;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

// Gives null when the slot has no child of that name, and the callers then skip the step.
engine::GameObject* Child(engine::GameObject& slot, const char* name) {
    engine::Transform* child = slot.transform().Find(name);
    return child ? &child->gameObject() : nullptr;
}

void ShowChild(engine::GameObject& slot, const char* name, bool shown) {
    if (engine::GameObject* child = Child(slot, name)) {
        child->SetActive(shown);
    }
}

} // namespace

// Hours are not wrapped at 24 and no part is padded with zeros: 3725 seconds make 62 minutes,
// shown as 1:2:5.
std::string VelkZarnPad::FormatPlaytime(int seconds) {
    const int totalMinutes = seconds / 60;
    return std::to_string(totalMinutes / 60) + ":" + std::to_string(totalMinutes % 60) + ":" +
           std::to_string(seconds % 60);
}

// Nothing is filled in when BeginPage refuses. Otherwise the record and both pictures are rebuilt
// from the live save on each opening, and the cursor follows 0.45 seconds later under the page's
// id.
void VelkZarnPad::EnterProfileSubMenu() {
    if (!BeginPage(profileSubMenu.get(), headerTitleProfile.get(), kPageId)) {
        return;
    }
    FillProfileRecord();
    PlaceCursorLater(kPageId, 0.45f, "zarnpad_profile_change_button");
    RefreshProfileAvatarPetDisplays();
    GlobalTextLabelLocalizer::CheckForLocalizableObjects();
}

// Without a save the labels keep the text they had.
void VelkZarnPad::FillProfileRecord() {
    const VelkSaveData* save = VelkSaveData::current.get();
    if (!save) {
        return;
    }
    SetText(profilePlayerNameLabel, save->playerName);
    SetText(profilePlaytimeLabel, FormatPlaytime(save->playtimeSeconds));
    SetText(profileCoinsLabel, std::to_string(save->coins));
    SetText(profileDiamondsLabel, std::to_string(save->diamonds));
    SetText(profileSupportLabel, std::to_string(save->supportCode));
    SetText(profileZarnlingLabel, std::to_string(save->CountCapturedZarnling()) + " / " +
                                      std::to_string(VelkMonstersMetadata::Data().size()));
}

// Runs as the page opens and again after a press on an appearance slot, so the pictures follow the
// names in the save.
void VelkZarnPad::RefreshProfileAvatarPetDisplays() {
    const VelkSaveData* save = VelkSaveData::current.get();
    if (!save) {
        return;
    }
    if (playerBodyDisplay) {
        AnimateBody(playerBodyDisplay->gameObject(), save->playerBodyName);
    }
    if (!petBodyDisplay) {
        return;
    }
    // An empty pet name means no pet is worn: the image is switched off and its animator is left
    // alone.
    petBodyDisplay->gameObject().SetActive(!save->petBodyName.empty());
    if (!save->petBodyName.empty()) {
        AnimateBody(petBodyDisplay->gameObject(), save->petBodyName);
    }
}

// The slots are copies placed behind the template under the same parent, so everything after the
// template goes and the template itself stays for the next opening.
void VelkZarnPad::DestroyAvatarSlots() {
    engine::Transform* content = changeAvatarSlotTemplate ? changeAvatarSlotTemplate->transform().parent() : nullptr;
    if (!content) {
        return;
    }
    const int first = changeAvatarSlotTemplate->transform().GetSiblingIndex() + 1;
    // Runs from the back because detaching a child moves the later ones down. With the template at
    // 0 and three slots, it takes 3, 2, 1; counting upwards would skip some.
    for (int i = content->childCount() - 1; i >= first; --i) {
        engine::Transform* slot = content->GetChild(i);
        // Detached at once, so that the next opening counts its own slots only.
        slot->SetParent(nullptr, false);
        engine::GameObject::Destroy(&slot->gameObject());
    }
}

void VelkZarnPad::profileChangeButtonPressed() {
    const VelkSaveData* save = VelkSaveData::current.get();
    // Tested before anything is cleared or hidden, so a refused press leaves the main page as it
    // was.
    if (!save || !changeAvatarSlotTemplate) {
        return;
    }
    // The button and slot lists point into the old slots, so both are emptied before those are
    // destroyed and filled again in the loop below.
    avatarChangeSlotsCachedButtons.clear();
    MenuSounds::Play("OLD-CURSOR", 0);
    avatarNamesToChangeSlots.clear();
    DestroyAvatarSlots();
    ZarnPadMotion::Hide(profileMainPage);
    ZarnPadMotion::Show(profileChangePage);
    engine::Transform* content = changeAvatarSlotTemplate->transform().parent();
    for (int i = 0; i < static_cast<int>(kAvatarFiles.size()); ++i) {
        const std::string file = kAvatarFiles[static_cast<std::size_t>(i)];
        engine::GameObject* slot = engine::GameObject::Instantiate(*changeAvatarSlotTemplate, content);
        slot->transform().SetLocalScale({1, 1, 1});
        if (engine::GameObject* display = Child(*slot, "Display")) {
            AnimateBody(*display, file);
            if (file == kSlowPet) {
                // The offset is added to the position copied from the template, so only this pet's
                // picture sits 20 units higher.
                display->transform().SetLocalPosition(display->transform().localPosition() + engine::Vector3{0, 20, 0});
            }
        }
        // The copy is switched on explicitly, so the template may itself stay inactive.
        slot->SetActive(true);
        avatarNamesToChangeSlots[file] = engine::Ref<engine::GameObject>(slot);
        // Bodies and pets are owned in separate lists, so the file's kind picks which one is
        // searched.
        const bool owned = Owns(IsBody(file) ? save->playerBodies : save->petBodies, file);
        if (owned) {
            ShowChild(*slot, "Lock", false);
            ShowChild(*slot, "Equipped", file == save->playerBodyName || file == save->petBodyName);
        } else {
            ShowChild(*slot, "Lock", true);
        }
        if (auto* button = slot->GetComponent<engine::Button>()) {
            // Listeners carried over from the template are dropped first, so a press reaches
            // AvatarSlotPressed once, with this slot's own position and file.
            button->onClick().RemoveAllListeners();
            button->onClick().AddListener(*this, &VelkZarnPad::AvatarSlotPressed, i, file);
            avatarChangeSlotsCachedButtons.emplace_back(button);
        }
    }
    // Has to follow the loop: on the desktop it looks up the first slot among the children, which
    // must exist by then.
    KeysOnFirstAvatar();
}

// Changes the worn body or pet in the live save, then moves the cursor and redraws marks and
// pictures from it. A file that is not owned only sounds the error. Nothing is written to storage
// here.
void VelkZarnPad::AvatarSlotPressed(int index, std::string file) {
    VelkSaveData* save = VelkSaveData::current.get();
    if (!save) {
        return;
    }
    if (IsBody(file)) {
        if (!Owns(save->playerBodies, file)) {
            MenuSounds::Play("OLD-ERROR", 0);
        } else if (save->playerBodyName != file) {
            // Pressing the body already worn changes nothing and makes no sound, as a body can be
            // replaced but not taken off.
            save->playerBodyName = file;
            MenuSounds::Play("OLD-CURSOR", 0);
            avatarChanged = true;
        }
    } else if (!Owns(save->petBodies, file)) {
        MenuSounds::Play("OLD-ERROR", 0);
    } else {
        // A pet toggles: pressing the worn one stores an empty name, which hides its picture,
        // while pressing another replaces it.
        save->petBodyName = save->petBodyName == file ? std::string() : file;
        MenuSounds::Play("OLD-CURSOR", 0);
        petChanged = true;
    }
    // Also runs after a refused press, so the cursor goes to the slot that was pressed.
    SetCursorOnAvatar(index);
    RefreshAvatarMarks();
    RefreshProfileAvatarPetDisplays();
}

// Needs a loaded save, as it dereferences it unchecked; AvatarSlotPressed has tested that before
// calling.
void VelkZarnPad::RefreshAvatarMarks() {
    const VelkSaveData& save = *VelkSaveData::current;
    for (const auto& [file, slot] : avatarNamesToChangeSlots) {
        // Locked slots are passed over, since they show the lock instead of an equipped mark.
        if (slot && Owns(IsBody(file) ? save.playerBodies : save.petBodies, file)) {
            ShowChild(*slot, "Equipped", file == save.playerBodyName || file == save.petBodyName);
        }
    }
}

// The template is child 0 of the content, so slot 0 is child 1 and slot 4 is child 5. The list is
// scrolled first, so the cursor attaches to a slot already brought into view.
void VelkZarnPad::SetCursorOnAvatar(int index) {
    if (!changeAvatarSlotTemplate || !changeAvatarSlotTemplate->transform().parent()) {
        return;
    }
    engine::Transform& content = *changeAvatarSlotTemplate->transform().parent();
    if (ScrollIntoView(content, index + 1)) {
        VelkSteam::SetFollowingCursor("zarnpad_profile_avatar_change_slot", content.GetChild(index + 1), 0, -100);
    }
}

// Expects the ScrollRect two levels above the content. False means nothing was scrolled: a
// component is missing or the index is outside the children.
bool VelkZarnPad::ScrollIntoView(engine::Transform& content, int childIndex) {
    auto* rect = content.gameObject().GetComponent<engine::RectTransform>();
    engine::Transform* view = content.Ancestor(2);
    auto* scroll = view ? view->gameObject().GetComponent<engine::ScrollRect>() : nullptr;
    if (!rect || !scroll || childIndex < 0 || childIndex >= content.childCount()) {
        return false;
    }
    auto* child = content.GetChild(childIndex)->gameObject().GetComponent<engine::RectTransform>();
    if (!child) {
        return false;
    }
    const float y = XQExtensions::GetSnapToPositionToBringChildIntoView(*scroll, *child).second;
    // Only the height changes, and it is never below 0: a target of -35 becomes 0, keeping the
    // list from being pulled past its top.
    content.SetLocalPosition({content.localPosition().x, std::max(y, 0.0f), 0});
    return true;
}

// False tells the caller that the appearance page was not open, so the press is still free for
// something else.
bool VelkZarnPad::CloseAvatarPage() {
    if (!ZarnPadMotion::Shown(profileChangePage)) {
        return false;
    }
    MenuSounds::Play("Back", 0);
    ZarnPadMotion::Hide(profileChangePage);
    ZarnPadMotion::Show(profileMainPage);
    DestroyAvatarSlots();
    PlaceCursor("zarnpad_profile_change_button");
    avatarChangeSlotsCachedButtons.clear();
    // Comes after the slots are destroyed, as their animators play frames taken from the cache
    // that this may clear.
    ReleasePagePictures();
    return true;
}
