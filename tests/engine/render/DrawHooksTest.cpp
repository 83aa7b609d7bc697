// Other toolkits draw through the same renderer: as drawables among a camera's sprites, or as passes of
// their own; cameras draw in depth order and only the layers of their culling mask.
#include "RenderFixture.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// A plain rectangle, as a toolkit would submit one.
class PanelDrawable : public Drawable {
public:
    PanelDrawable(std::string label, int order, int layer = 0)
        : label_(std::move(label)), order_(order), layer_(layer) {
        // Registering here is all that brings the panel into a frame: the tests only construct it
        // and never hand it to a camera.
        RegisterDrawable();
    }
    int SortingOrder() const override { return order_; }
    int Layer() const override { return layer_; }
    void Draw(Renderer& renderer, const Camera& camera) override {
        DrawCommand command;
        command.screen = {10, 10, 20, 20};
        command.tint = {0, 0, 1, 1};
        command.label = label_;
        renderer.Draw(command);
    }

private:
    std::string label_;
    int order_;
    int layer_;
};

// A screen-space layer drawn after the cameras, clipping its second quad.
class OverlayPass : public RenderPass {
public:
    OverlayPass() { RegisterPass(); }
    float PassOrder() const override { return 100.0f; }
    void Render(Renderer& renderer) override {
        DrawCommand command;
        command.screen = {0, 0, 50, 50};
        command.label = "OverlayFull";
        renderer.Draw(command);
        // Nested clips intersect: 0 to 25 and 10 to 110 leave 10 to 25 on both axes, hence the
        // {10, 10, 15, 15} expected in the draw list.
        renderer.PushClip({0, 0, 25, 25});
        renderer.PushClip({10, 10, 100, 100});
        command.label = "OverlayClipped";
        renderer.Draw(command);
        // One pop for each push, or the clip would still apply to whatever is drawn after this
        // pass.
        renderer.PopClip();
        renderer.PopClip();
    }
};

TEST(DrawHooksTest, DrawablesSortAmongSpritesAndPassesFollowTheCameras) {
    RenderFixture scene(1334, 750);
    scene.AddPixelCamera();
    scene.AddSprite("Back", TestPicture("block-red"), {0, 0, 0}, 0);
    scene.AddSprite("Front", TestPicture("block-red"), {0, 0, 0}, 10);
    // Order 7 falls between the sprites' 0 and 10, so the panel must be drawn second although it
    // is made last.
    PanelDrawable panel("Panel", 7);
    OverlayPass overlay;

    const DrawList& frame = scene.Frame();
    EXPECT_EQ(frame.Labels(), (std::vector<std::string>{"Back", "Panel", "Front", "OverlayFull", "OverlayClipped"}));
    // The first quad was submitted before either push, so its record carries no clip at all.
    EXPECT_FALSE(frame.WithLabel("OverlayFull").at(0)->clip.has_value());
    EXPECT_EQ(frame.WithLabel("OverlayClipped").at(0)->clip, (Rect{10, 10, 15, 15}));
    // The blue panel also covers this point (10 to 30 on both axes), so white shows that the
    // overlay was drawn over it. The next point is past the clip's end at 25 but inside the 50 x
    // 50 quad, and the last is outside both.
    EXPECT_EQ(scene.Pixel(20, 20), kWhite); // the clipped quad
    EXPECT_EQ(scene.Pixel(30, 30), kWhite); // the full quad
    EXPECT_EQ(scene.Pixel(60, 60), kBlack);
}

TEST(DrawHooksTest, CamerasDrawByDepthAndOnlyTheLayersOfTheirMask) {
    RenderFixture scene(1334, 750);
    Camera& world = scene.AddPixelCamera();
    // Bit n of the mask admits layer n. This camera takes layer 0 and the other one layer 5, so
    // the panel on layer 9 appears in neither.
    world.SetCullingMask(1u << 0);
    GameObject* uiObject = GameObject::Create("UI Camera");
    Camera* ui = uiObject->AddComponent<Camera>();
    ui->SetDepth(-1.0f); // drawn first, although made second
    ui->SetCullingMask(1u << 5);
    PanelDrawable worldPanel("WorldPanel", 0, 0);
    PanelDrawable uiPanel("UiPanel", 0, 5);
    PanelDrawable unseen("Unseen", 0, 9);

    EXPECT_EQ(scene.Frame().Labels(), (std::vector<std::string>{"UiPanel", "WorldPanel"}));
    ui->SetEnabled(false);
    EXPECT_EQ(scene.Frame().Labels(), (std::vector<std::string>{"WorldPanel"}));
    EXPECT_EQ(Camera::main(), &world);
}

TEST(DrawHooksTest, CameraBackgroundFillsTheScreenAndDepthOnlyKeepsWhatIsBelow) {
    RenderFixture scene(200, 100);
    Camera& back = scene.AddPixelCamera();
    back.SetBackgroundColor({1, 0, 0, 1});
    GameObject* top = GameObject::Create("Top Camera");
    Camera* overlay = top->AddComponent<Camera>();
    overlay->SetDepth(1.0f);
    overlay->SetClearFlags(CameraClearFlags::DepthOnly);
    scene.Frame();
    // Pixel packs red in the highest byte and alpha in the lowest, so opaque red is 0xFF0000FF. It
    // survives here because the later camera clears depth only.
    EXPECT_EQ(scene.Pixel(5, 5), 0xFF0000FFu);
    // With a solid colour the same camera, drawn second because of its depth of 1, now paints over
    // the red.
    overlay->SetClearFlags(CameraClearFlags::SolidColor);
    overlay->SetBackgroundColor({0, 1, 0, 1});
    scene.Frame();
    EXPECT_EQ(scene.Pixel(5, 5), 0x00FF00FFu);
}

} // namespace
} // namespace engine::test
