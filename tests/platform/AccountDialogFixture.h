// The account dialog over the headless engine: its real template, a scripted account service, an owner
// that drives it every frame the way the cloud-save screen does, and taps and typing on its controls.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/services/AccountService.h"
#include "engine/services/ScriptedAccountService.h"
#include "platform/account/UIAccountAuthenticator.h"
#include "platform/account/UIAccountAuthenticatorTemplate.h"
#include "services/text/GameStrings.h"
#include "tests/platform/ControlTaps.h"
#include "tests/support/HeadlessFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Calls the dialog's per-frame step while it exists and records what the close callback was told.
class DialogOwner : public engine::Behaviour<DialogOwner> {
public:
    engine::Ref<UIAccountAuthenticator> dialog;
    std::vector<bool> closes;

    void Update() override {
        if (UIAccountAuthenticator* open = dialog.get()) {
            open->UpdateControl();
        }
    }
};

class AccountDialogFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        GameStrings::SetupLanguage("ENGLISH");
        auto scripted = std::make_unique<engine::ScriptedAccountService>();
        accounts_ = scripted.get();
        engine::AccountService::Install(std::move(scripted));
        UIAccountAuthenticatorTemplate::Register();
        owner_ = engine::GameObject::Create("Owner")->AddComponent<DialogOwner>();
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        engine::AccountService::Install(nullptr);
    }

    engine::ScriptedAccountService& accounts() { return *accounts_; }
    UIAccountAuthenticator* dialog() const { return owner_->dialog.get(); }
    std::vector<bool>& closes() { return owner_->closes; }

    // Opens the dialog as the cloud-save screen does and lets one frame pass.
    void Open(std::optional<std::string> desiredAccountID = std::nullopt) {
        engine::GameObject* root = engine::Templates::Instantiate(std::string(UIAccountAuthenticatorTemplate::kPath));
        ASSERT_NE(root, nullptr);
        auto* opened = root->GetComponent<UIAccountAuthenticator>();
        owner_->dialog = engine::Ref<UIAccountAuthenticator>(opened);
        DialogOwner* owner = owner_;
        opened->Show(std::move(desiredAccountID), [owner](bool signedIn) { owner->closes.push_back(signedIn); });
        RunFrames(1);
    }

    // A tap on the middle of a control, then the frames for the press, the release and the dialog's
    // reaction.
    void Tap(const engine::Component* control) {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->gameObject().activeInHierarchy()) << control->gameObject().name() << " is hidden";
        input().Tap(frame() + 1, ControlCentre(*control));
        RunFrames(3);
    }
    // Taps the field for the keyboard and types `text` into it.
    void Type(const engine::Ref<engine::InputField>& field, const std::string& text) {
        Tap(field.get());
        input().TypeText(frame() + 1, text);
        RunFrames(1);
    }
    // Steps until the scripted answer has arrived and been shown.
    void Settle() { RunFrames(3); }

    std::string StatusText() const { return dialog()->_labelStatus->text(); }
    // The one view of the five that shows; empty when none does.
    std::string ShownView() const {
        std::string shown;
        for (const auto* view : {&dialog()->_viewStatus, &dialog()->_viewLogin, &dialog()->_viewRegister,
                                 &dialog()->_viewForgot, &dialog()->_viewOutdatedNotice}) {
            if ((*view)->activeSelf()) {
                shown += (*view)->name();
            }
        }
        return shown;
    }

private:
    engine::ScriptedAccountService* accounts_ = nullptr;
    DialogOwner* owner_ = nullptr;
};
