/*
 * Runs the title screen from its first frame to the jump into the map. Awake reads the stored game
 * and sets volume and title style from it, and Start then plays the opening. The first tap leads
 * to the summary of that game or to the box for a new one, and from there to loading, deleting,
 * the cloud scene or the language screen. The flags tapped, loadingGame, sceneLocked and
 * updateLocked keep a step from starting twice or running after the screen is torn down.
 */
#include "frontend/title/VelkTitle.h"

#include "battle/VelkGameOver.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/config/Update2023.h"
#include "core/save/VelkSaveData.h"
#include "effects/animators/QuickAnimator.h"
#include "engine/codec/Utf8.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/input/SystemLinks.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectMask.h"
#include "frontend/FrontendSound.h"
#include "frontend/title/ChasmTitlescreen.h"
#include "overworld/VelkMap.h"
#include "platform/KeyCursor.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"
#include "services/text/GameStrings.h"
#include "services/text/LocalizedTextLabel.h"
#include "services/text/VelkLanguageSelector.h"

namespace {

// The three times depend on each other: the cover is opaque at 1.0 s, the canvas goes at 1.5 s
// behind it, and the map is entered at 2.0 s. A longer fade needs the later times moved too.
constexpr float kLeaveFadeSeconds = 1.0f;
constexpr float kTearDownAt = 1.5f;
constexpr float kEnterMapAt = 2.0f;

// The two overloads let Shown and SetShown take a Ref to an object or to a component alike. A null
// passes through as null, which Shown reads as hidden and SetShown ignores.
engine::GameObject* ObjectOf(engine::GameObject* object) {
    return object;
}
engine::GameObject* ObjectOf(engine::Component* component) {
    return component ? &component->gameObject() : nullptr;
}

template <class T> bool Shown(const engine::Ref<T>& ref) {
    engine::GameObject* object = ObjectOf(ref.get());
    return object && object->activeInHierarchy();
}

template <class T> void SetShown(const engine::Ref<T>& ref, bool shown) {
    if (engine::GameObject* object = ObjectOf(ref.get())) {
        object->SetActive(shown);
    }
}

// Points a localised label at another line: it shows that line now and after a change of language.
void ShowTextLine(engine::Text& label, const std::string& id, int line) {
    label.SetText(GameStrings::Get(id, line));
    if (auto* localized = label.GetComponent<LocalizedTextLabel>()) {
        localized->stringPath = id + "/" + std::to_string(line);
        localized->knownLanguage = GameStrings::currentLanguage;
    }
}

void ClearCursor() {
    KeyCursor::Clear();
}

} // namespace

// The timer starts at the edition's own delay.
VelkTitle::VelkTitle() : supportTimer(SupportDelay()) {}

std::string VelkTitle::FormatPlaytime(int seconds) {
    // A damaged save can hold a negative time; it shows as none rather than as negative clock parts.
    const int total = seconds > 0 ? seconds : 0;
    // The parts carry no leading zeros: 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5
    // seconds, shown as "1:2:5". Hours are not wrapped into days.
    return std::to_string(total / 3600) + ":" + std::to_string(total / 60 % 60) + ":" + std::to_string(total % 60);
}

void VelkTitle::Awake() {
    // Taken as the starting count, so pauses from before this screen do not set leftApp in Update.
    seenPauseReports_ = engine::SystemLinks::pauseReports();
    PrepareScene();
}

void VelkTitle::PrepareScene() {
    // The first record of the process runs the content load; every one reseeds and empties the items.
    { [[maybe_unused]] const VelkSaveData first; }

    if (cloudButton) {
        // The button goes when the edition has no cloud or, on Android, when the setting turns it
        // off. Other phones and tablets are not subject to that setting.
        if (!OffersCloud() || (VelkSaveData::android && !Update2023::GetBool("system-android-cloud", true))) {
            cloudButton->SetActive(false);
        }
    }
    SetShown(shortcutLanguage, false);
    ShowLanguageKeys();

    float volume = 0.5f;
    // Null both when no save exists and when it cannot be read. The title then keeps the volume of
    // 0.5 and its default style, and VelkSaveData::current is left untouched.
    std::shared_ptr<VelkSaveData> stored =
        VelkSaveData::CheckSaveDataExists() ? VelkSaveData::RetrieveSavedData() : nullptr;
    if (stored) {
        VelkSaveData::current = stored;
        gyroEnabled = stored->settingsGyroscope;
        volume = stored->settingsMusicVolume;
        // This must be known before Start, which leaves the viewport mask alone when the chasm
        // title is used.
        usingChasmTitle = stored->GetGlobalSwitch(kPostGameSwitch);
    }
    SetupSocialButtons(stored.get());
    for (const engine::Ref<engine::AudioSource>& source : {titleMusic, postGameMusic}) {
        if (source) {
            source->SetVolume(volume);
        }
    }

    PrepareBackdrop();
    // The ten results are dropped; the calls only move the generator on.
    for (int i = 0; i < 10; ++i) {
        engine::Random::Range(0, 500);
    }
}

void VelkTitle::Start() {
    VelkGameOver::BLOCK_NEXT_AUTOSAVE = false;
    MusicPlayer::Generate();
    // The phone's field shows a hint while it is empty; the first typed letter replaces it.
    if (VelkSaveData::android && nameInputField && nameInputField->placeholder()) {
        nameInputField->placeholder()->SetText("NICKNAME");
    }
    ExecuteAnimation();
    if (!usingChasmTitle && VelkSaveData::RunningAndroid() && viewportImage) {
        if (auto* mask = viewportImage->GetComponent<engine::RectMask>()) {
            mask->SetEnabled(false);
        }
    }
}

void VelkTitle::Update() {
    // Comes before the early return, so leaving the app is noticed even while the language screen
    // is open.
    if (engine::SystemLinks::pauseReports() != seenPauseReports_) {
        seenPauseReports_ = engine::SystemLinks::pauseReports();
        leftApp = true;
    }
    // Once LeaveForMap sets updateLocked, the canvas is destroyed, so the steps below must no
    // longer run.
    if (languageSelection || updateLocked) {
        return;
    }
    ShowCurrentLanguage();
    StepSupportButton();
    StepCreature();
    StepParallax();
}

void VelkTitle::ShowCurrentLanguage() {
    // Runs every frame but does its work only when the language differs from the one last shown.
    // As Update pauses during the language screen, the labels follow on the first frame after it.
    // Without a container the language is not marked as shown, so a later frame tries again.
    if (shownLanguage_ == GameStrings::currentLanguage || !titleScreenCanvasContainer) {
        return;
    }
    shownLanguage_ = GameStrings::currentLanguage;
    for (LocalizedTextLabel* label : titleScreenCanvasContainer->GetComponentsInChildren<LocalizedTextLabel>(true)) {
        label->Refresh();
    }
}

void VelkTitle::ScreenTapped() {
    // A tap counts once and only after the opening zoom has finished; earlier taps are dropped,
    // not kept for later.
    if (tapped || !zoomFinished) {
        return;
    }
    SetShown(tapOverlay, false);
    playingGrowl = true;
    // Index and timer start from zero so that the growl plays from its beginning.
    index_ = 0;
    timer = 0.0f;
    tapped = true;
    engine::Tweens::Kill(kBlinkTween);
    SetShown(tapButton, false);
    FrontendSound::Play("OLD-SELECT", 2);
    if (VelkSaveData::CheckSaveDataExists()) {
        ShowSummaryBox();
    } else {
        ShowNoDataBox();
    }
}

void VelkTitle::ShowSummaryBox() {
    if (Shown(yesDataBox)) {
        return;
    }
    const std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData();
    if (!stored) {
        // It stopped reading between the check and the read: as good as none.
        ShowNoDataBox();
        return;
    }
    SetShown(logo, false);
    SetShown(tapButton, false);
    SetShown(yesDataBox, true);
    // A game can have been read although the newest save was unreadable. The label then stands
    // beside the summary to tell the player so.
    SetShown(damagedSaveLabel, VelkSaveData::NewestSaveUnreadable());
    // Asked only after the box was switched on, since buttons inside a hidden box would not count
    // as shown.
    if (Shown(loadButton) && Shown(deleteButton)) {
        PlaceCursor("title_load_button", loadButton);
    }
    if (tamerLabel) {
        tamerLabel->SetText(engine::Utf8::ToUpper(stored->playerName));
    }
    if (playtimeLabel) {
        playtimeLabel->SetText(FormatPlaytime(stored->playtimeSeconds));
    }
    if (coinsLabel) {
        coinsLabel->SetText(std::to_string(stored->coins));
    }
    if (diamondsLabel) {
        diamondsLabel->SetText(std::to_string(stored->diamonds));
    }
    if (zarnlingLabel) {
        zarnlingLabel->SetText(std::to_string(stored->CountCapturedZarnling()) + " / " +
                               std::to_string(VelkMonstersMetadata::GetMonsterList().size()));
    }
    ShowCharacter(playerDisplay.get(), playerDisplay2.get(), stored->playerBodyName, 0.05f);
    ShowCharacter(petDisplay.get(), petDisplay2.get(), stored->petBodyName,
                  stored->petBodyName == "PETS/MONEXUS" ? 0.08f : 0.05f);
}

// Both images get the same body and speed. An empty body name hides them, and a later call with a
// name brings them back.
void VelkTitle::ShowCharacter(engine::Image* first, engine::Image* second, const std::string& body, float speed) {
    for (engine::Image* image : {first, second}) {
        if (!image) {
            continue;
        }
        if (body.empty()) {
            image->gameObject().SetActive(false);
            continue;
        }
        image->gameObject().SetActive(true);
        // The old animator is removed first, as otherwise two of them would set frames on the same
        // image.
        if (QuickAnimator* old = image->GetComponent<QuickAnimator>()) {
            engine::GameObject::Destroy(old);
        }
        auto* animator = image->gameObject().AddComponent<QuickAnimator>();
        animator->framesAsList = VelkCache::GetCharacterSpritesMinimal(body, "DOWN", "IDLE");
        animator->useFramesAsList = true;
        animator->speed = speed;
        animator->reversible = true;
    }
}

void VelkTitle::ShowNoDataBox() {
    if (Shown(noDataBox)) {
        return;
    }
    SetShown(logo, false);
    SetShown(tapButton, false);
    SetShown(noDataBox, true);
    // Button and window are flattened before the sequence starts, so neither flashes at full size
    // during the first 0.3 s. The window then unfolds from 0.3 to 0.9 s and the button from 0.35
    // to 0.75 s.
    if (noNewGameButton) {
        noNewGameButton->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    }
    if (noWindow) {
        noWindow->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
    }
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(*this);
    if (noWindow) {
        sequence->Insert(0.3f, engine::TransformTweens::ScaleY(noWindow->transform(), 1.0f, 0.6f));
    }
    if (noNewGameButton) {
        sequence->Insert(0.35f, engine::TransformTweens::Scale(noNewGameButton->transform(), 1.0f, 0.4f));
    }
    ApplyNoDataLabelRule();
    KeysOnNoDataBox(*sequence);
}

// An unreadable newest save takes precedence over the greeting for a returning player, so that
// player learns why no game is offered.
void VelkTitle::ApplyNoDataLabelRule() {
    if (NoDataLabel && VelkSaveData::NewestSaveUnreadable()) {
        ShowTextLine(*NoDataLabel, kSavingText, 2);
    } else {
        TellReturningPlayer();
    }
}

void VelkTitle::LoadGamePressed() {
    if (loadingGame || sceneLocked) {
        return;
    }
    engine::Tweens::Kill(kLightTween);
    ClearCursor();
    // Set before the fade begins. During the two seconds until the map opens, a second press on
    // load or delete is ignored and TitleNavigation takes no keys.
    loadingGame = true;
    FrontendSound::Play("Open", 0);
    LeaveForMap(false);
}

// Covers the screen, tears the title down and enters the map, as timed steps of one sequence. With
// saveNewGame true, VelkSaveData::current must already hold the new game, because it is stored
// here without a null test.
void VelkTitle::LeaveForMap(bool saveNewGame) {
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(*this);
    if (solid) {
        sequence->Append(engine::ColorTweens::Alpha(*solid, 1.0f, kLeaveFadeSeconds));
    }
    const engine::Ref<VelkTitle> self(this);
    sequence->InsertCallback(kTearDownAt, [self] {
        if (!self) {
            return;
        }
        // Set before the canvas is destroyed, so no later Update works on objects that are gone.
        self->updateLocked = true;
        if (engine::GameObject* canvas = self->titleScreenCanvasContainer.get()) {
            engine::GameObject::Destroy(canvas);
        }
        VelkCache::ClearAll();
    });
    sequence->InsertCallback(kEnterMapAt, [saveNewGame] {
        ClearCursor();
        if (saveNewGame) {
            VelkSaveData::current->PerformDataSave();
        } else {
            // Read afresh, so a fix applied since the summary was shown is what the map starts from.
            std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData();
            if (!stored) {
                engine::Log::Error("[VelkTitle] - the stored game no longer reads; back to the title");
                // The title's own canvas is already destroyed at this point, so going back means
                // loading the scene anew.
                engine::SceneManager::LoadScene(kScene);
                return;
            }
            VelkSaveData::current = std::move(stored);
        }
        engine::SceneManager::LoadScene(VelkMap::SceneName());
    });
}

void VelkTitle::DeleteGamePressed() {
    if (loadingGame || sceneLocked) {
        return;
    }
    FrontendSound::Play("OLD-SELECT", 0);
    // The count starts over each time the question opens, so presses from an earlier, cancelled
    // round do not add up.
    deletePressed = 0;
    SetShown(yesDataBox, false);
    SetShown(deleteDataBox, true);
    PlaceCursor("title_delete_no", deleteCancelButton);
}

void VelkTitle::CancelDeletePressed() {
    if (loadingGame || sceneLocked) {
        return;
    }
    FrontendSound::Play("Back", 0);
    PlaceCursor("title_load_button", loadButton);
    SetShown(deleteDataBox, false);
    SetShown(yesDataBox, true);
}

void VelkTitle::AcceptDeletePressed() {
    if (loadingGame || sceneLocked) {
        return;
    }
    FrontendSound::Play("LoadSaveSound", 0);
    ++deletePressed;
    // The save is deleted on the third press: the count goes 1, 2, 3 and only 3 is above 2. The
    // first two presses just play the sound and leave the question open.
    if (deletePressed > 2) {
        SetShown(yesDataBox, false);
        SetShown(deleteDataBox, false);
        if (noDataBox) {
            const float s = VelkSaveData::RunningIPad() ? 0.75f : 1.0f;
            noDataBox->gameObject().SetActive(true);
            // Height starts at 0 and grows to s, so the box unfolds without changing its width. On
            // an iPad both end at 0.75, elsewhere at 1.
            noDataBox->transform().SetLocalScale({s, 0.0f, 1.0f});
            engine::TransformTweens::ScaleY(noDataBox->transform(), s, 0.35f);
        }
        VelkSaveData::DeleteSaveData();
    }
    KeysOnNewGameLater();
}

void VelkTitle::CloudButtonPressed() {
    if (sceneLocked) {
        return;
    }
    // Stays set for the rest of this scene, so no other button acts while the cloud scene loads.
    sceneLocked = true;
    FrontendSound::Play("OLD-SELECT", 2);
    engine::Tweens::Kill(kLightTween);
    engine::SceneManager::LoadScene(kCloudScene);
}

void VelkTitle::LanguageButtonPressed() {
    if (sceneLocked || languageSelection) {
        return;
    }
    ClearCursor();
    engine::GameObject* selector =
        engine::Templates::Instantiate(kLanguageSelector, nullptr, engine::Vector3::Zero(), engine::Vector3::One());
    // While this is set, Update and TitleNavigation stand still and a second press does nothing.
    // If the template gives no object it stays null, and the title simply goes on.
    languageSelection = selector ? selector->GetComponent<VelkLanguageSelector>() : nullptr;
}
