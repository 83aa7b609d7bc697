// The social pop-up, which records that it was seen when closed, and the storage permission, asked for
// once on the component's first frame unless it is granted.
#include "engine/services/PermissionService.h"
#include "engine/storage/Preferences.h"
#include "platform/permission/VelkAndroidPermissions.h"
#include "platform/social/VelkFBPopup.h"
#include "tests/core/PremiumFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class SocialAndPermissionTest : public PremiumFixture {
protected:
    // The permission service is shared by the whole process, so it is reset after each test, even
    // one that an ASSERT has cut short; otherwise a scripted service could reach the next test.
    void TearDown() override {
        PremiumFixture::TearDown();
        engine::PermissionService::Install(nullptr);
    }
};

TEST_F(SocialAndPermissionTest, ClosingTheSocialPopUpRecordsItAndRemovesIt) {
    VelkFBPopup::Register();
    engine::GameObject* popup = engine::Templates::Instantiate(VelkFBPopup::kTemplate);
    ASSERT_NE(popup, nullptr);
    // The Ref is taken while the pop-up is alive, because the raw pointer cannot tell whether its
    // object still exists. After the closing frame the Ref must test false.
    engine::Ref<engine::GameObject> open(popup);
    RunFrames(1);
    EXPECT_EQ(engine::Preferences::GetInt(VelkFBPopup::kSeenPreference), 0);
    popup->transform().Find("Box/ExitButton")->gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(SoundPlayed("Back"));
    EXPECT_EQ(engine::Preferences::GetInt(VelkFBPopup::kSeenPreference), 1);
    RunFrames(1);
    EXPECT_FALSE(open);
}

TEST_F(SocialAndPermissionTest, TheStoragePermissionIsAskedForOnceUnlessGranted) {
    struct Case {
        const char* name;
        bool granted;
        bool grantOnRequest;
        std::size_t requests;
    };
    const Case cases[] = {
        {"granted already", true, false, 0},
        {"refused", false, false, 1},
        {"granted when asked", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scripted = std::make_unique<engine::ScriptedPermissionService>();
        // Install takes ownership of the unique_ptr below, so this reference is the way to read
        // the recorded requests afterwards.
        engine::ScriptedPermissionService& permissions = *scripted;
        if (c.granted) {
            permissions.Grant(VelkAndroidPermissions::kReadInternal);
        }
        permissions.AnswerRequests(VelkAndroidPermissions::kReadInternal, c.grantOnRequest);
        engine::PermissionService::Install(std::move(scripted));
        engine::GameObject* object = engine::GameObject::Create("Permissions");
        object->AddComponent<VelkAndroidPermissions>();
        // Ten frames rather than one show that a refusal is not followed by a new request on a
        // later frame: the "refused" row must still count 1.
        RunFrames(10);
        EXPECT_EQ(permissions.Requests().size(), c.requests);
        // The component goes before the next row installs its own service, so it cannot add
        // requests to that row's count.
        engine::GameObject::Destroy(object);
        RunFrames(1);
    }
    engine::PermissionService::Install(nullptr);
    EXPECT_TRUE(engine::PermissionService::Current().Has(VelkAndroidPermissions::kReadInternal))
        << "this platform guards nothing";
}

} // namespace
