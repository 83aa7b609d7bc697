// The credits scene: a scrolling slideshow of the story's pictures, two bobbing creatures, the twelve
// credit pages, the looping animation, the final picture and the two music tracks.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilder.h"
#include "frontend/credits/VelkCredits.h"
#include "platform/display/Letterbox.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

#include <string>

namespace {

using engine::Color;
using engine::Vector2;
using engine::UiBuilder::Label;
using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;

constexpr const char* kPagesText = "ui/credits";
// The story's pictures that scroll past, top to bottom.
constexpr const char* kSlides[] = {"1-1", "2-1", "2-2", "3-1", "4-1", "4-2", "5-1", "6-1"};
// Eight slides at this spacing put the last one at y = -6300 inside the slideshow.
// VelkCredits::Start scrolls to 6700, or 7200 on tablets, which carries that slide to 400 or 900;
// a longer list or a wider spacing needs larger distances there.
constexpr float kSlideSpacing = 900;

engine::Image& Picture(const std::string& name, engine::Transform& parent, Vector2 position,
                       const std::shared_ptr<engine::Sprite>& sprite, float scale) {
    engine::Image& image = Panel(name, parent, position, {100, 100}, Color::White());
    image.SetSprite(sprite);
    image.SetNativeSize();
    image.SetRaycastTarget(false);
    image.transform().SetLocalScale({scale, scale, 1});
    return image;
}

// A page: its lines of "ui/credits" from `first` (a title, then the credited names), centred.
engine::CanvasGroup& Page(int index, engine::Transform& parent, int first, int count) {
    engine::RectTransform& node = Node("Page " + std::to_string(index), parent, {0, 40}, {900, 520});
    auto* group = node.gameObject().AddComponent<engine::CanvasGroup>();
    // The group carries the shade, the title and the lines, so one alpha fades the whole page. It
    // starts transparent and its object inactive until VelkCredits::ShowPage turns both around.
    group->SetAlpha(0);
    engine::Image& shade = Panel("Shade", node.transform(), {}, {900, 520}, Color::FromBytes(8, 8, 16, 170));
    shade.SetRaycastTarget(false);
    Label("Title", node.transform(), {0, 200}, {860, 70}, GameStrings::Get(kPagesText, first), 44,
          Color::FromBytes(255, 214, 90));
    // Index 0 is the title, so the names start at 1, each 60 below the one before: the first at y
    // = 140, and the fifth name of the longest page at -100.
    for (int i = 1; i < count; ++i) {
        Label("Line " + std::to_string(i), node.transform(), {0, 200 - 60.0f * i}, {860, 56},
              GameStrings::Get(kPagesText, first + i), 30);
    }
    node.gameObject().SetActive(false);
    return *group;
}

// The tablet flag has two effects: a height of 1000 instead of 750 here, and the longer scroll
// distance in VelkCredits::Start.
void BuildScene(bool tablet) {
    engine::Canvas& canvas = engine::Canvas::Create("VelkCredits");
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<Letterboxer>();
    // The controller is attached with empty references, which the rest of this function fills in.
    // VelkCredits reads them from Start onwards, so a reference left out here merely skips its
    // part of the show.
    auto* controller = root.AddComponent<VelkCredits>();
    controller->tablet = tablet;
    engine::Transform& top = root.transform();
    const float height = tablet ? 1000.0f : 750.0f;

    Panel("Background", top, {}, {1334, height}, Color::FromBytes(14, 12, 26)).SetRaycastTarget(false);
    engine::RectTransform& show = Node("Slideshow", top, {0, 0}, {1334, height});
    for (std::size_t i = 0; i < std::size(kSlides); ++i) {
        // The slides are drawn at more than twice their native size; point filtering keeps the
        // enlarged pixels sharp instead of blurring them.
        engine::Image& slide = Picture(
            std::string("Slide ") + kSlides[i], show.transform(), {0, -kSlideSpacing * static_cast<float>(i)},
            VelkCache::GetPictureSprite(std::string("Narration/LOW-MEMORY/") + kSlides[i], engine::FilterMode::Point),
            2.1f);
        slide.SetColor({0.55f, 0.55f, 0.6f, 1});
    }
    controller->slideshow = engine::Ref<engine::Transform>(&show.transform());

    const auto creature = [&](const char* species) {
        const auto frames = VelkCache::GetMonsterFrames(species);
        // When there are no frames at all, the iterator is only value-initialised. The test below
        // checks `frames` first, so that iterator is neither compared nor followed. A missing
        // "IDLE" entry or an empty list also ends in a null sprite.
        const auto idle = frames ? frames->find("IDLE") : decltype(frames->end()){};
        return frames && idle != frames->end() && !idle->second->empty() ? idle->second->front() : nullptr;
    };
    controller->toviC1 =
        engine::Ref<engine::Transform>(&Picture("ToviC1", top, {-520, -250}, creature("VULAZY"), 1.2f).transform());
    controller->toviC2 =
        engine::Ref<engine::Transform>(&Picture("ToviC2", top, {520, -250}, creature("MONKAPOW"), 1.2f).transform());

    // Pages 0 to 11 and how many lines of "ui/credits" each shows.
    constexpr int kLines[VelkCredits::kPages] = {2, 2, 6, 3, 4, 2, 4, 2, 5, 5, 3, 2};
    int first = 1;
    for (int page = 0; page < VelkCredits::kPages; ++page) {
        // The order of insertion gives each page the index that the timeline in VelkCredits uses,
        // so pages can't be reordered here alone.
        controller->credits.emplace_back(&Page(page, top, first, kLines[page]));
        first += kLines[page];
    }
    engine::Image& loop = Panel("LoopDisplay", top, {0, -300}, {64, 64}, Color::White());
    loop.SetRaycastTarget(false);
    controller->loopDisplay = engine::Ref<engine::Image>(&loop);
    // As a child of the last page, this picture appears and fades with page 11, and it has to be
    // built after the page loop. It has no sprite yet: VelkCredits::Start picks one from
    // finalSprites, index 0 or 1, and then sets the size.
    engine::Image& final = Picture("FinalDisplay", controller->credits.back()->transform(), {0, -110}, nullptr, 1.0f);
    controller->finalDisplay = engine::Ref<engine::Image>(&final);
    controller->finalSprites = {VelkCache::GetPictureSprite("Credits/FINAL-MALE"),
                                VelkCache::GetPictureSprite("Credits/FINAL-FEMALE")};

    // Each pair joins the address of a controller field to a track name, so one loop body can
    // build a source and store it in the right field. The name serves both as the object's name
    // and as the key of the music clip.
    for (auto [field, name] : {std::pair{&controller->firstTrack, VelkCredits::kFirstTrack},
                               std::pair{&controller->secondTrack, VelkCredits::kSecondTrack}}) {
        engine::GameObject* holder = engine::GameObject::Create(name, &top);
        auto* source = holder->AddComponent<engine::AudioSource>();
        source->SetClip(VelkCache::GetBGM(name));
        // A looping source doesn't run out by itself, so a short clip still covers its part of the
        // credits; the first one is stopped explicitly when the second starts.
        source->SetLoop(true);
        *field = engine::Ref<engine::AudioSource>(source);
    }
}

} // namespace

void VelkCredits::Register() {
    engine::SceneManager::RegisterScene(kScene, [] { BuildScene(false); });
    engine::SceneManager::RegisterScene(kSceneIPad, [] { BuildScene(true); });
}
