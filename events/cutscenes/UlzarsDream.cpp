/*
 * Decodes a fixed set of pictures when the object starts, then lays each requested one over the
 * map as a child that fades in. ShowPicture needs Start to have run, since the decoded list is
 * empty before that. FadeOutDream empties the slide list, so further pictures can be shown
 * afterwards.
 */
#include "events/cutscenes/UlzarsDream.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/render/ColorTweens.h"
#include "engine/resources/Resources.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/FrameStepping.h"
#include "events/cutscenes/CutscenePictures.h"

namespace {
constexpr int kPictureCount = 5;
constexpr int kDepth = 1000;
constexpr float kFadeSeconds = 2.0f;
} // namespace

void UlzarsDream::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) {
        root.AddComponent<engine::WidgetPanel>()->SetDepth(800);
        auto* dream = root.AddComponent<UlzarsDream>();
        for (int n = 1; n <= kPictureCount; ++n) {
            dream->dreamPictures.push_back("Velk/PROJECT/resources/pictures/UlzarsDream/" + std::to_string(n));
        }
    });
}

void UlzarsDream::Start() {
    CutscenePictures::MatchLayerOfParent(gameObject());
    slides.clear();
    pictures.clear();
    for (const std::string& path : dreamPictures) {
        // A picture that fails to decode is still stored, as null, so the later ones keep their
        // numbers.
        pictures.push_back(CutscenePictures::Decode(path, {0.5f, 0.0f}));
    }
}

void UlzarsDream::ShowPicture(int index) {
    // With five pictures, 1 to 5 pass; 0, 6, a null entry or a call before Start only logs a
    // warning.
    if (index < 1 || index > static_cast<int>(pictures.size()) || !pictures[index - 1]) {
        engine::Log::Warning("[UlzarsDream] no dream picture " + std::to_string(index));
        return;
    }
    engine::GameObject* slide = engine::GameObject::Create("Dream " + std::to_string(index), &transform());
    auto* widget = slide->AddComponent<engine::WidgetSprite>();
    widget->SetPivot({0.5f, 0.0f});
    FrameStepping::ShowAtNativeSize(*widget, pictures[index - 1]);
    widget->SetDepth(kDepth);
    widget->SetColor({1, 1, 1, 0});
    engine::ColorTweens::Alpha(*widget, 1.0f, kFadeSeconds);
    slides.emplace_back(slide);
}

void UlzarsDream::FadeOutDream() {
    // The shown pictures leave the list now, so a second fade-out never touches them again.
    const auto leaving = std::move(slides);
    slides.clear();
    for (const auto& slide : leaving) {
        if (!slide) {
            continue;
        }
        if (auto* widget = slide->GetComponent<engine::WidgetSprite>()) {
            // The callback needs its own Ref: slide refers into leaving, which ends with this
            // function, long before the fade completes.
            engine::Ref<engine::GameObject> object = slide;
            engine::ColorTweens::Alpha(*widget, 0.0f, kFadeSeconds)->OnComplete([object] {
                if (object) {
                    engine::GameObject::Destroy(object.get());
                }
            });
        }
    }
}
