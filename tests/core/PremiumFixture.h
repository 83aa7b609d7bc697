// The diamond store over the headless engine: a live new game on the light content load, the music
// player, a scripted purchase service, and the store's template opened the way its openers open it. The
// screen is the phone's unless a test asks for another (frames are drawn only for screenshots).
#pragma once

#include "core/save/GameSavedContainer.h"
#include "core/save/VelkSaveData.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/services/PurchaseService.h"
#include "engine/services/ScriptedPurchaseService.h"
#include "engine/ui/Button.h"
#include "platform/premium/IAPBuyer.h"
#include "platform/premium/PremiumManager.h"
#include "platform/premium/VelkPremium.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/text/GameStrings.h"
#include "tests/support/LightContentLoad.h"
#include "tests/support/ScreenshotFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

class PremiumFixture : public ScreenshotFixture {
protected:
    explicit PremiumFixture(ScreenSize size = {1334, 750}) : ScreenshotFixture(size) {}

    using StartAnswer = engine::ScriptedPurchaseService::StartAnswer;
    using PurchaseAnswer = engine::ScriptedPurchaseService::PurchaseAnswer;

    void SetUp() override {
        ScreenshotFixture::SetUp();
        UseLightContentLoad();
        PremiumManager::Reset();
        InstallScriptedService();
        MusicPlayerTemplate::Register();
        GameSavedContainer::Register();
        VelkPremium::Register();
        GameStrings::SetupLanguage("ENGLISH");
        MusicPlayer::Generate();
        NewGame();
        ForgetSounds();
    }
    void TearDown() override {
        ScreenshotFixture::TearDown();
        PremiumManager::Reset();
        engine::PurchaseService::Install(nullptr);
        VelkSaveData::current.reset();
        VelkSaveData::ipad = false;
    }

    engine::ScriptedPurchaseService& InstallScriptedService() {
        PremiumManager::Reset();
        auto scripted = std::make_unique<engine::ScriptedPurchaseService>();
        service_ = scripted.get();
        engine::PurchaseService::Install(std::move(scripted));
        return *service_;
    }
    engine::ScriptedPurchaseService& service() { return *service_; }

    static void NewGame() { VelkSaveData::current = std::make_shared<VelkSaveData>(); }
    static VelkSaveData& save() { return *VelkSaveData::current; }

    // Starts the service and runs until it is ready (its scripted start must answer).
    void StartService() {
        PremiumManager::Initialize();
        RunFrames(2);
        ASSERT_TRUE(PremiumManager::IsInitialized());
    }

    enum class Opener { Map, Modal, Diamonds, ZarnTraps };
    // Instantiates the store's template (tablets: "-IPAD") with the fields its opener sets.
    VelkPremium& OpenStore(Opener opener = Opener::Modal) {
        const std::string path = std::string(VelkPremium::kTemplate) + (VelkSaveData::RunningIPad() ? "-IPAD" : "");
        engine::GameObject* root = engine::Templates::Instantiate(path);
        VelkPremium& store = *root->GetComponent<VelkPremium>();
        store.modalScene = opener != Opener::Map;
        store.startWithDiamonds = opener == Opener::Diamonds;
        store.startWithZarnTraps = opener == Opener::ZarnTraps;
        store_ = engine::Ref<VelkPremium>(&store);
        return store;
    }
    // Opens the store on the category buttons and waits until it takes presses.
    VelkPremium& OpenReadyStore(Opener opener = Opener::Modal) {
        VelkPremium& store = OpenStore(opener);
        RunSeconds(1.6f);
        return store;
    }
    // Opens the category and lets its timeline end.
    void OpenCategory(VelkPremium& store, int category) {
        store.CategoryPressed(category);
        RunSeconds(0.7f);
    }
    IAPBuyer& Buyer(VelkPremium& store) { return *store.iapBuyer->GetComponent<IAPBuyer>(); }
    std::string BoxText(VelkPremium& store) { return Buyer(store).label->text(); }

    static int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }
    void RunSeconds(float seconds) { RunFrames(Frames(seconds)); }

    int TimesPlayed(const std::string& name) const {
        const auto calls = engine::Audio::recorder().CallsOf(engine::AudioCallKind::Play);
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const engine::AudioCall& call) {
            const std::size_t slash = call.clip.rfind('/');
            return (slash == std::string::npos ? call.clip : call.clip.substr(slash + 1)) == name;
        }));
    }
    bool SoundPlayed(const std::string& name) const { return TimesPlayed(name) > 0; }
    static void ForgetSounds() { engine::Audio::recorder().ClearCalls(); }

    static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
    template <class T> static bool Shown(const engine::Ref<T>& object) {
        return object && object->gameObject().activeInHierarchy();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return Shown(object.get()); }

private:
    engine::ScriptedPurchaseService* service_ = nullptr;
    engine::Ref<VelkPremium> store_;
};
