/*
 * Runs the new-game scene as three pages, for name, avatar and confirmation, that slide on and off
 * the screen. Build lays the pages out at their resting places, Start shifts them away, and the
 * button handlers bring them in with relative moves, so the distances have to add up across
 * handlers. The name lives in nameLabel and the avatar choice in `male`; neither reaches
 * VelkSaveData::current until the confirmation is accepted. Refusing puts the pages back where a
 * second round expects them.
 */
#include "legacy/title/GenesisController.h"

#include "core/save/VelkSaveData.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "legacy/title/FrontScreens.h"
#include "legacy/title/NameInputField.h"
#include "legacy/widgets/LegacyWidgets.h"

using FrontScreens::MoveBy;
using FrontScreens::PlaceBy;
using FrontScreens::SetShown;

namespace {

using Group = std::vector<engine::Ref<engine::GameObject>>;

// A page waiting off screen is hidden, so it takes no press until it moves in.
void ShowGroup(const Group& group, bool shown) {
    for (const auto& object : group) {
        SetShown(object, shown);
    }
}

// Hides a page once it has moved out, `at` seconds into the sequence.
void HideGroupAt(engine::Sequence& sequence, float at, const Group& group) {
    // The callback keeps its own copy of the group, because callers pass a temporary list that is
    // gone when the sequence runs.
    sequence.InsertCallback(at, [group] { ShowGroup(group, false); });
}

engine::Ref<engine::GameObject> Prompt(const char* name, engine::Transform& parent, float y, const char* text) {
    engine::WidgetLabel& label = LegacyWidgets::Label(name, parent, {0, y, 0}, {1100, 70}, 44, 3);
    label.SetText(text);
    return engine::Ref<engine::GameObject>(&label.gameObject());
}

engine::Ref<engine::GameObject> AvatarBox(const char* name, engine::Transform& parent, float x,
                                          const std::string& picture, GenesisController& genesis,
                                          void (GenesisController::*method)()) {
    engine::WidgetButton& box =
        LegacyWidgets::Button(name, parent, {x, 20, 0}, {220, 260}, 2, LegacyWidgets::Picture("PROMPT"));
    box.onClick().AddListener(genesis, method);
    LegacyWidgets::Sprite("Avatar", box.transform(), {0, 0, 0}, {160, 220}, 3, LegacyWidgets::SpriteAt(picture));
    return engine::Ref<engine::GameObject>(&box.gameObject());
}

void Build() {
    engine::GameObject& root = FrontScreens::Root("Genesis");
    engine::Transform& at = root.transform();
    auto* genesis = root.AddComponent<GenesisController>();
    // The clips stand in the order of kMusic, kAccepted, kRefused and kConfirmed, 0 to 3; the
    // handlers pick sounds by those indices.
    genesis->sounds = FrontScreens::Sounds(root, {"TitleLogo", "OLD-CLICK", "OLD-ERROR", "SAVE"});
    genesis->sounds[GenesisController::kMusic]->SetLoop(true);

    genesis->namePrompt = Prompt("NamePrompt", at, 200, "WHAT IS YOUR NAME?");
    engine::WidgetSprite& field =
        LegacyWidgets::Sprite("NameInputTextField", at, {0, 40, 0}, {700, 90}, 2, LegacyWidgets::Picture("NOTICE"));
    genesis->nameInputTextField = &field.gameObject();
    genesis->nameLabel = &LegacyWidgets::Label("NameLabel", field.transform(), {}, {660, 70}, 40, 3);
    // The input field writes into the very label the controller reads, so no step hands the name
    // over.
    field.gameObject().AddComponent<NameInputField>()->label = genesis->nameLabel;
    genesis->nameOkButton = &FrontScreens::BoundButton("NameOkButton", at, {0, -160, 0}, "OK", *genesis,
                                                       &GenesisController::NameOkButtonPressed);

    genesis->avatarPrompt = Prompt("AvatarPrompt", at, 250, "ARE YOU A BOY OR A GIRL?");
    genesis->avatarMaleBox =
        AvatarBox("AvatarMaleBox", at, -160, GenesisController::BodyPicture(GenesisController::kMaleBody), *genesis,
                  &GenesisController::MaleSelected);
    genesis->avatarFemaleBox =
        AvatarBox("AvatarFemaleBox", at, 160, GenesisController::BodyPicture(GenesisController::kFemaleBody), *genesis,
                  &GenesisController::FemaleSelected);
    genesis->avatarOkButton = &FrontScreens::BoundButton("AvatarOkButton", at, {0, -220, 0}, "OK", *genesis,
                                                         &GenesisController::AvatarOkButtonPressed);
    // The selector is 240 by 280 against the box's 220 by 260 and lies at depth 1, below it, so a
    // rim of 10 units shows on each side. It starts on the male box to agree with `male`, which
    // starts true.
    genesis->genderSelector =
        &LegacyWidgets::Sprite("GenderSelector", *genesis->avatarMaleBox->transform().parent(), {0, 0, 0}, {240, 280},
                               1, LegacyWidgets::Picture("SHOP/SLOT-SELECTED"))
             .gameObject();
    genesis->genderSelector->transform().SetParent(&genesis->avatarMaleBox->transform(), false);

    engine::WidgetSprite& confirm =
        LegacyWidgets::Sprite("ConfirmBox", at, {0, 60, 0}, {800, 260}, 2, LegacyWidgets::Picture("PROMPT"));
    LegacyWidgets::Label("Question", confirm.transform(), {0, 60, 0}, {760, 60}, 34, 3).SetText("IS THIS YOUR NAME?");
    genesis->resultLabel = &LegacyWidgets::Label("ResultLabel", confirm.transform(), {0, -30, 0}, {760, 70}, 44, 3);
    genesis->confirmBox = &confirm.gameObject();
    genesis->confirmOkButton = &FrontScreens::BoundButton("ConfirmOkButton", at, {170, -200, 0}, "YES", *genesis,
                                                          &GenesisController::ConfirmOkButtonPressed);
    genesis->confirmCancelButton = &FrontScreens::BoundButton("ConfirmCancelButton", at, {-170, -200, 0}, "NO",
                                                              *genesis, &GenesisController::ConfirmCancelButtonPressed);
    genesis->fader = &FrontScreens::Fader(at).gameObject();
}

} // namespace

void GenesisController::Register() {
    engine::SceneManager::RegisterScene(kScene, Build);
}

void GenesisController::Start() {
    engine::Time::SetTargetFrameRate(60);
    // The name page waits 800 below its place: the prompt, laid out at y 200, goes to -600, and
    // the moves at the end of Start bring it back to 200.
    for (const auto* object : {&namePrompt, &nameInputTextField, &nameOkButton}) {
        PlaceBy(*object, 0, -800);
    }
    // One step of 1500 to the right, which NameOkButtonPressed takes back.
    for (const auto* object : {&avatarPrompt, &avatarOkButton, &avatarMaleBox, &avatarFemaleBox}) {
        PlaceBy(*object, 1500, 0);
    }
    // AvatarOkButtonPressed raises these by the same 1500.
    for (const auto* object : {&confirmBox, &confirmOkButton, &confirmCancelButton}) {
        PlaceBy(*object, 0, -1500);
    }
    // Only these two pages are hidden; the name page moves in at once and has to be visible.
    ShowGroup(AvatarPage(), false);
    ShowGroup(ConfirmPage(), false);
    // One cycle is a second down to 0.95 and a second back to 1. The sequence is held in a member
    // so that OnDestroy can kill it.
    if (genderSelector) {
        selectorPulse_ = engine::Tweens::NewSequence();
        selectorPulse_->Append(engine::TransformTweens::Scale(genderSelector->transform(), 0.95f, 1.0f));
        selectorPulse_->Append(engine::TransformTweens::Scale(genderSelector->transform(), 1.0f, 1.0f));
        selectorPulse_->SetLoops(999999);
    }
    FrontScreens::Play(sounds, kMusic);
    auto sequence = engine::Tweens::NewSequence();
    MoveBy(*sequence, 0, namePrompt, 0, 800, 0.75f);
    MoveBy(*sequence, 0.15f, nameInputTextField, 0, 800, 0.75f);
    MoveBy(*sequence, 0.25f, nameOkButton, 0, 800, 0.75f);
}

void GenesisController::OnDestroy() {
    if (selectorPulse_) {
        selectorPulse_->Kill();
    }
}

void GenesisController::NameOkButtonPressed() {
    // An empty name is refused before anything moves, so the player stays on this page.
    if (!nameLabel || nameLabel->text().empty()) {
        FrontScreens::Play(sounds, kRefused);
        return;
    }
    FrontScreens::Play(sounds, kAccepted);
    auto sequence = engine::Tweens::NewSequence();
    // Both pages travel 1500 to the left together: the name page ends 1500 left of its place, and
    // the avatar page, waiting 1500 to the right, ends at its own.
    MoveBy(*sequence, 0, namePrompt, -1500, 0, 0.55f);
    MoveBy(*sequence, 0.15f, nameInputTextField, -1500, 0, 0.55f);
    MoveBy(*sequence, 0.25f, nameOkButton, -1500, 0, 0.55f);
    MoveBy(*sequence, 0.15f, avatarPrompt, -1500, 0, 0.55f);
    MoveBy(*sequence, 0.15f, avatarMaleBox, -1500, 0, 0.55f);
    MoveBy(*sequence, 0.25f, avatarFemaleBox, -1500, 0, 0.55f);
    MoveBy(*sequence, 0.35f, avatarOkButton, -1500, 0, 0.65f);
    ShowGroup(AvatarPage(), true);
    // The last of the name page stops at 0.25 + 0.55 = 0.8 s.
    HideGroupAt(*sequence, 0.8f, NamePage());
}

void GenesisController::SelectAvatar(bool isMale) {
    FrontScreens::Play(sounds, kAccepted);
    male = isMale;
    const engine::Ref<engine::GameObject>& box = isMale ? avatarMaleBox : avatarFemaleBox;
    if (genderSelector && box) {
        // Under the new parent the selector is centred and its scale put back to 1; the pulse made
        // in Start works on the same transform.
        genderSelector->transform().SetParent(&box->transform(), false);
        genderSelector->transform().SetLocalPosition({0, 0, 0});
        genderSelector->transform().SetLocalScale({1, 1, 1});
    }
}

void GenesisController::MaleSelected() {
    SelectAvatar(true);
}

void GenesisController::FemaleSelected() {
    SelectAvatar(false);
}

void GenesisController::AvatarOkButtonPressed() {
    FrontScreens::Play(sounds, kAccepted);
    auto sequence = engine::Tweens::NewSequence();
    MoveBy(*sequence, 0, avatarPrompt, 0, 1200, 0.75f);
    MoveBy(*sequence, 0.15f, avatarMaleBox, 0, 1200, 0.75f);
    MoveBy(*sequence, 0.15f, avatarFemaleBox, 0, 1200, 0.75f);
    MoveBy(*sequence, 0.2f, avatarOkButton, 0, 1200, 0.75f);
    MoveBy(*sequence, 0.25f, confirmBox, 0, 1500, 0.75f);
    MoveBy(*sequence, 0.3f, confirmOkButton, 0, 1500, 0.75f);
    MoveBy(*sequence, 0.35f, confirmCancelButton, 0, 1500, 0.75f);
    ShowGroup(ConfirmPage(), true);
    HideGroupAt(*sequence, 0.95f, AvatarPage());
    // Copied on each pass, so after a refusal the question shows the name as last edited.
    if (resultLabel && nameLabel) {
        resultLabel->SetText(nameLabel->text());
    }
}

void GenesisController::ConfirmCancelButtonPressed() {
    FrontScreens::Play(sounds, kRefused);
    auto sequence = engine::Tweens::NewSequence();
    // The confirmation goes on upwards, to 1500 above its place; its last move ends at 0.2 + 0.75
    // = 0.95 s, before the drop at 1.0 s.
    MoveBy(*sequence, 0, confirmBox, 0, 1500, 0.75f);
    MoveBy(*sequence, 0.1f, confirmOkButton, 0, 1500, 0.75f);
    MoveBy(*sequence, 0.2f, confirmCancelButton, 0, 1500, 0.75f);
    // The name page was left 1500 to the left. This puts it straight below its place, 800 down as
    // in Start, before it is shown again and lifted.
    for (const auto* object : {&namePrompt, &nameInputTextField, &nameOkButton}) {
        PlaceBy(*object, 1500, -800);
    }
    MoveBy(*sequence, 0.3f, namePrompt, 0, 800, 0.75f);
    MoveBy(*sequence, 0.4f, nameInputTextField, 0, 800, 0.75f);
    MoveBy(*sequence, 0.5f, nameOkButton, 0, 800, 0.75f);
    ShowGroup(NamePage(), true);
    // The avatar page stands 1200 above its place, so this leaves it level and 1500 to the right,
    // the offset Start gave it, and NameOkButtonPressed can bring it in again.
    for (const auto* object : {&avatarPrompt, &avatarOkButton, &avatarMaleBox, &avatarFemaleBox}) {
        PlaceBy(*object, 1500, -1200);
    }
    // A move of zero length: the confirmation drops back to its waiting place below the screen.
    MoveBy(*sequence, 1.0f, confirmBox, 0, -3000, 0);
    // Counted from the offset in Start, the sum is -1500 + 1500 + 1500 - 3000 = -1500, ready for
    // the next AvatarOkButtonPressed.
    MoveBy(*sequence, 1.0f, confirmOkButton, 0, -3000, 0);
    MoveBy(*sequence, 1.0f, confirmCancelButton, 0, -3000, 0);
    HideGroupAt(*sequence, 1.0f, ConfirmPage());
}

std::vector<engine::Ref<engine::GameObject>> GenesisController::NamePage() const {
    return {namePrompt, nameInputTextField, nameOkButton};
}

// genderSelector is not listed: as a child of one of the boxes it goes along with that box.
std::vector<engine::Ref<engine::GameObject>> GenesisController::AvatarPage() const {
    return {avatarPrompt, avatarOkButton, avatarMaleBox, avatarFemaleBox};
}

std::vector<engine::Ref<engine::GameObject>> GenesisController::ConfirmPage() const {
    return {confirmBox, confirmOkButton, confirmCancelButton};
}

void GenesisController::ConfirmOkButtonPressed() {
    FrontScreens::Play(sounds, kConfirmed);
    // A null save doesn't stop the scene change: the transition is queued either way and only the
    // writing is skipped.
    const std::shared_ptr<VelkSaveData> save = VelkSaveData::current;
    if (save && nameLabel) {
        save->playerName = nameLabel->text();
    }
    auto sequence = engine::Tweens::NewSequence();
    FrontScreens::ScaleTo(*sequence, 0, confirmBox, 0, 0.25f);
    FrontScreens::ScaleTo(*sequence, 0.08f, confirmOkButton, 0, 0.25f);
    FrontScreens::ScaleTo(*sequence, 0.16f, confirmCancelButton, 0, 0.25f);
    // The volume reaches 0 at 0.5 + 3.0 = 3.5 s, half a second before the map loads.
    if (kMusic < static_cast<int>(sounds.size()) && sounds[kMusic]) {
        sequence->Insert(0.5f, engine::AudioTweens::Volume(*sounds[kMusic], 0.0f, 3.0f));
    }
    FrontScreens::FadeOut(*sequence, 1.0f, fader, 4.0f);
    sequence->InsertCallback(4.0f, [] { engine::SceneManager::LoadScene("VelkMapScene"); });
    if (!save) {
        return;
    }
    // The two switches are opposites: for a female avatar 5 is off and 6 is on. They, the body and
    // the name are set before PerformDataSave, which is called here at once and doesn't wait for
    // the fade.
    save->playerBodyName = male ? kMaleBody : kFemaleBody;
    save->SetGlobalSwitch(kMaleSwitch, male);
    save->SetGlobalSwitch(kFemaleSwitch, !male);
    save->PerformDataSave();
}
