// Screenshots of the cut-scenes at their moments, on the phone (1334 x 750) and tablet (1024 x 768)
// screens, saved under build/<preset>/screenshots/events/ for a person to look at.
#include "core/save/VelkSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "events/EventTemplates.h"
#include "events/cutscenes/IntroNarration.h"
#include "events/cutscenes/VelkTrainerOpening.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/text/GameStrings.h"
#include "tests/support/LightContentLoad.h"
#include "tests/support/ScreenshotFixture.h"

#include <utility>

namespace {

using Size = std::pair<int, int>;

// Runs each test once per screen size. The size goes to the base fixture's constructor, and
// tablet() then picks the matching template.
class CutsceneScreenshotTest : public ScreenshotFixture, public ::testing::WithParamInterface<Size> {
protected:
    CutsceneScreenshotTest() : ScreenshotFixture(GetParam().first, GetParam().second) {}
    void SetUp() override {
        ScreenshotFixture::SetUp();
        UseLightContentLoad();
        // The cut-scenes read this static state, so it is set before any template is instantiated.
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        VelkSaveData::ipad = tablet();
        EventTemplates::Register();
        MusicPlayerTemplate::Register();
        MusicPlayer::Generate();
        GameStrings::SetupLanguage("ENGLISH");
        // A camera that shows the 1334 units of the layouts across the screen, as the map's does.
        auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        // The orthographic size is half the visible height, so it is worked out from the width to
        // keep 1334 units across: 1334 * 750 / 1334 / 2 = 375 on the phone and 1334 * 768 / 1024 /
        // 2 = 500.25 on the tablet, which sees more above and below.
        camera->SetOrthographicSize(1334.0f * GetParam().second / GetParam().first / 2);
        camera->SetBackgroundColor(engine::Color::FromBytes(20, 20, 28));
    }
    void TearDown() override {
        // Static state outlives the fixture, so a tablet run would otherwise leave the flag set
        // for the next test.
        VelkSaveData::ipad = false;
        VelkSaveData::current = nullptr;
        ScreenshotFixture::TearDown();
    }
    void Shoot(const std::string& name) { EXPECT_FALSE(SaveScreenshot("events", name).empty()) << name; }
};

TEST_P(CutsceneScreenshotTest, TrainerOpenings) {
    const char* name = tablet() ? VelkTrainerOpening::kTemplateIPad : VelkTrainerOpening::kTemplate;
    for (const char* party : {"IVAN", "DARINE-3", "OMNICROM"}) {
        engine::GameObject* object = engine::Templates::Instantiate(name);
        object->GetComponent<VelkTrainerOpening>()->Load(party, 3);
        RunFrames(170);
        Shoot(std::string("trainer-opening-") + party);
        // Removes this opening and lets a frame pass before the next is made, so that two parties
        // never share a picture.
        engine::GameObject::Destroy(object);
        RunFrames(1);
    }
}

TEST_P(CutsceneScreenshotTest, IntroNarration) {
    engine::Templates::Instantiate(tablet() ? IntroNarration::kTemplateIPad : IntroNarration::kTemplate);
    int frame = 0;
    // Seconds on the main timeline, which starts half a second after creation. They must rise,
    // since each pass runs just the frames still lacking: 6.5 becomes frame 420 and 36.0 frame
    // 2190, so 1770 frames run between them. File names carry tenths of a second, such as
    // narration-65.
    for (double moment : {0.2, 6.5, 36.0, 60.5, 72.5, 91.5, 101.0, 121.0, 131.5, 141.5}) {
        const int target = static_cast<int>((moment + 0.5) * 60);
        RunFrames(target - frame);
        frame = target;
        Shoot("narration-" + std::to_string(static_cast<int>(moment * 10)));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CutsceneScreenshotTest, ::testing::Values(Size{1334, 750}, Size{1024, 768}),
                         [](const auto& info) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // hence the plain "x" between the numbers.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

} // namespace
