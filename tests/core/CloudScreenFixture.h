// The cloud-save screen over the headless engine: the real scene and account dialog, a phone whose
// save lives in the file "save-data", and helpers that tap, type and wait the way a player would.
#pragma once

#include "core/cloud/VelkCloud.h"
#include "core/cloud/VelkCloudScene.h"
#include "core/save/GameSavedContainer.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AccountService.h"
#include "engine/services/CloudFileService.h"
#include "engine/services/ScriptedAccountService.h"
#include "engine/services/ScriptedCloudFileService.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "services/text/GameStrings.h"
#include "tests/core/SaveDataFixture.h"
#include "tests/engine/net/PollUntil.h"
#include "tests/platform/ControlTaps.h"

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

class CloudScreenFixture : public SaveDataFixture {
protected:
    CloudScreenFixture() = default;
    explicit CloudScreenFixture(engine::HeadlessBackend::Options options) : SaveDataFixture(options) {}

    void SetUp() override {
        SaveDataFixture::SetUp();
        GameStrings::SetupLanguage("ENGLISH");
        GameSavedContainer::Register();
        VelkCloudScene::Register();
        engine::SceneManager::RegisterScene(VelkCloud::kTitleScene, [] {});
        UseFileStore();
    }

    void TearDown() override {
        SaveDataFixture::TearDown();
        engine::AccountService::Install(nullptr);
        engine::CloudFileService::Install(nullptr);
    }

    // Scripted services: every sign-in succeeds, and the cloud answers as the test scripts it. The
    // device signed in before, so the dialog opens on its login page.
    static engine::ScriptedCloudFileService& UseScriptedServices() {
        auto accounts = std::make_unique<engine::ScriptedAccountService>();
        accounts->ScriptSignIns({}, engine::ScriptedAccountAnswer::Success("MIRA-1"));
        engine::AccountService::Install(std::move(accounts));
        auto cloud = std::make_unique<engine::ScriptedCloudFileService>();
        engine::ScriptedCloudFileService& scripted = *cloud;
        engine::CloudFileService::Install(std::move(cloud));
        engine::Preferences::SetInt(UIAccountAuthenticator::kAuthenticatedOnceKey, 1);
        return scripted;
    }

    // The phone as the game runs it: the one-time move of the save into its file has happened.
    static void UseFileStore() {
        engine::Preferences::SetInt("android_migration_done", 1);
        engine::Preferences::Save();
    }
    // A game named `name` that was started, saved, loaded again and saved, as a played game is: reading
    // a save migrates it, so only a save that has been read once reads back as the same text. Gives the
    // stored save text.
    std::string StoreDeviceSave(const std::string& name, int playtimeSeconds = 0) {
        auto save = NewGame();
        save->playerName = name;
        save->playtimeSeconds = playtimeSeconds;
        EXPECT_TRUE(save->PerformDataSave().stored);
        EXPECT_TRUE(VelkSaveData::RetrieveSavedData()->PerformDataSave().stored);
        return DeviceSaveText().value_or("");
    }
    // The text of the device's save file; none when there is none. Tests compare these with
    // EXPECT_TRUE(a == b), since a failing EXPECT_EQ would print two whole save texts.
    static std::optional<std::string> DeviceSaveText() { return DataFileText("save-data"); }
    // The text of a file of the data folder; none when there is none.
    static std::optional<std::string> DataFileText(const char* name) {
        std::ifstream in(engine::DataFolder::Get() / name, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Loads the scene and runs its first frame, which opens the account dialog.
    void OpenScreen() {
        LoadScene(VelkCloud::kScene);
        RunFrames(1);
        ASSERT_NE(screen(), nullptr);
    }
    static VelkCloud* screen() {
        engine::GameObject* canvas = engine::GameObject::Find("CloudCanvas");
        return canvas ? canvas->GetComponent<VelkCloud>() : nullptr;
    }
    static UIAccountAuthenticator* dialog() { return screen()->accountAuthenticator.get(); }
    static std::string Label() { return screen()->mainLabel->text(); }
    static bool Usable(const engine::Ref<engine::Button>& button) { return button->IsInteractable(); }

    void Tap(const engine::Component* control) {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->gameObject().activeInHierarchy()) << control->gameObject().name() << " is hidden";
        input().Tap(frame() + 1, ControlCentre(*control));
        RunFrames(3);
    }
    void TapButtonNamed(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        Tap(object->GetComponent<engine::Button>());
    }
    void Type(const engine::Ref<engine::InputField>& field, const std::string& text) {
        Tap(field.get());
        input().TypeText(frame() + 1, text);
        RunFrames(1);
    }
    // Runs frames until `done` holds (requests to a server take real time); false when it never does.
    bool RunUntil(const std::function<bool()>& done) {
        return PollUntil([&] { RunFrames(1); }, done);
    }

    // Signs in through the dialog's login page (after its notice, on a device that never signed in)
    // and leaves the success message, which closes the dialog.
    void SignIn(const std::string& email, const std::string& password) {
        ASSERT_NE(dialog(), nullptr);
        // A device with a session first has its account checked.
        ASSERT_TRUE(
            RunUntil([] { return dialog()->status() != UIAccountAuthenticator::Status::RetrievingAccountInfo; }));
        if (dialog()->status() == UIAccountAuthenticator::Status::ShowingOutdatedPage) {
            Tap(dialog()->_buttonOutdatedDismiss.get());
        }
        Type(dialog()->_fieldLoginEmail, email);
        Type(dialog()->_fieldLoginPassword, password);
        Tap(dialog()->_buttonLoginLogin.get());
        LeaveSuccessMessage(UIAccountAuthenticator::Status::ShowingSuccessfulLogin);
    }
    // Creates the account through the dialog's registration page, which signs it in.
    void Register(const std::string& email, const std::string& password) {
        ASSERT_NE(dialog(), nullptr);
        Tap(dialog()->_buttonOutdatedDismiss.get());
        Tap(dialog()->_buttonLoginRegister.get());
        Type(dialog()->_fieldRegisterEmail, email);
        Type(dialog()->_fieldRegisterPassword, password);
        Tap(dialog()->_buttonRegisterRegister.get());
        LeaveSuccessMessage(UIAccountAuthenticator::Status::ShowingSuccessfulRegistration);
    }

private:
    void LeaveSuccessMessage(UIAccountAuthenticator::Status success) {
        ASSERT_TRUE(RunUntil([&] { return dialog()->status() == success; }))
            << "dialog status " << static_cast<int>(dialog()->status()) << ": " << dialog()->_labelStatus->text();
        Tap(dialog()->_buttonStatusDismiss.get());
        RunFrames(1);
        ASSERT_EQ(dialog(), nullptr);
    }
};
