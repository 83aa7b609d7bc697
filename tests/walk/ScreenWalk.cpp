#include "tests/walk/ScreenWalk.h"

#include "app/startup/GameContentLoad.h"
#include "app/startup/GameStartup.h"
#include "battle/VelkGameOver.h"
#include "core/save/VelkSaveData.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/services/ScriptedRemoteConfig.h"
#include "engine/storage/BackgroundWrites.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/widgets/TouchArea.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetRaycaster.h"
#include "engine/widgets/WidgetSlider.h"
#include "engine/widgets/WidgetSprite.h"
#include "frontend/startup/VelkSplashScreen.h"
#include "legacy/state/Core.h"
#include "platform/VelkSteam.h"
#include "tests/walk/WalkLists.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdlib.h>
#include <tuple>

namespace {

constexpr int kSettleFrames = 240; // the screen's own opening animations
constexpr int kChangeFrames = 180; // how long a press may take to show
constexpr int kStableFrames = 180; // at most this long for what it opened to come to rest
constexpr int kPollFrames = 10;
constexpr size_t kRestPolls = 3;   // polls alike in a row that find the screen at rest
constexpr int kLookFrames = 30;    // the least a player looks at a change before the next press
constexpr int kMaxPresses = 32;    // controls pressed per walk (a way back not tried by then is not judged)
constexpr size_t kMaxDepth = 2;    // screens opened over screens that are walked in turn
constexpr size_t kMaxWaysBack = 3; // controls tried as the way back from the deepest screens
constexpr float kEdgeTolerance = 2.0f;
constexpr std::int32_t kSeed = 62;
constexpr int kFixtureMap = 13;

void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::Application::Step();
    }
}

std::string PathOf(const engine::GameObject& object) {
    std::string path;
    for (const engine::Transform* at = &object.transform(); at; at = at->parent()) {
        int index = 0;
        if (const engine::Transform* parent = at->parent()) {
            for (const engine::Transform* sibling : parent->children()) {
                if (sibling == at) {
                    break;
                }
                index += sibling->gameObject().name() == at->gameObject().name() ? 1 : 0;
            }
        }
        path = at->gameObject().name() + (index ? "#" + std::to_string(index) : "") + (path.empty() ? "" : "/") + path;
    }
    return path;
}

bool Within(const engine::GameObject* object, const engine::GameObject& root) {
    for (const engine::Transform* at = object ? &object->transform() : nullptr; at; at = at->parent()) {
        if (&at->gameObject() == &root) {
            return true;
        }
    }
    return false;
}

// Seen: no canvas group above it fades it out or lets the pointer through.
bool CanvasShown(const engine::GameObject& object) {
    for (const engine::Transform* at = &object.transform(); at; at = at->parent()) {
        for (const engine::CanvasGroup* group : at->gameObject().GetComponents<engine::CanvasGroup>()) {
            if (group->enabled() && (group->alpha() <= 0.01f || !group->blocksRaycasts())) {
                return false;
            }
        }
    }
    return true;
}

// A canvas rectangle on screen, in points from the bottom-left.
engine::Rect ScreenRectOf(const engine::RectTransform& rect) {
    const float height = static_cast<float>(engine::Screen::height());
    const engine::ScreenQuad quad = rect.Quad(height);
    return {quad.origin.x, height - quad.origin.y - quad.size.y, quad.size.x, quad.size.y};
}

void CollectCanvas(engine::GameObject& node, std::vector<WalkControl>& out) {
    if (!node.activeInHierarchy()) {
        return;
    }
    if (engine::PointerInput::HandlesPresses(node) && CanvasShown(node)) {
        if (const auto* rect = node.GetComponent<engine::RectTransform>()) {
            engine::Rect screen = ScreenRectOf(*rect);
            // Inside a scroll view only what its viewport shows counts; a control scrolled out of it is not shown.
            for (const engine::Transform* at = node.transform().parent(); at; at = at->parent()) {
                const auto* mask = at->gameObject().GetComponent<engine::RectMask>();
                const auto* viewport = at->gameObject().GetComponent<engine::RectTransform>();
                if (mask && mask->enabled() && viewport) {
                    screen = screen.Intersect(ScreenRectOf(*viewport));
                }
            }
            WalkControl control{PathOf(node), screen};
            control.object = &node;
            control.typed = node.GetComponent<engine::InputField>() != nullptr;
            if (screen.width > 0.0f && screen.height > 0.0f) {
                out.push_back(control);
            }
        }
    }
    for (engine::Transform* child : node.transform().children()) {
        CollectCanvas(child->gameObject(), out);
    }
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::vector<WalkControl> ShownControls() {
    std::vector<WalkControl> controls;
    engine::Canvas::ForceUpdateCanvases();
    for (engine::Canvas* canvas : engine::Canvas::enabledCanvases()) {
        if (canvas->IsRootCanvas()) {
            CollectCanvas(canvas->gameObject(), controls);
        }
    }
    for (engine::TouchArea* area : engine::WidgetRaycaster::areas()) {
        engine::GameObject& object = area->gameObject();
        if (!area->isActiveAndEnabled() || !engine::PointerInput::HandlesPresses(object)) {
            continue;
        }
        WalkControl control{PathOf(object), {}};
        control.object = &object;
        const engine::Camera* camera = engine::WidgetRaycaster::CameraOf(*area);
        control.drawn = camera != nullptr;
        control.screen = camera ? area->ScreenRect(*camera) : engine::Rect{};
        // Inside a clipping panel (a scroll view) only what it shows counts; a widget scrolled out is not shown.
        bool clipped = false;
        for (const engine::Transform* at = camera ? &object.transform() : nullptr; at; at = at->parent()) {
            for (const engine::WidgetPanel* panel : at->gameObject().GetComponents<engine::WidgetPanel>()) {
                if (panel->enabled() && panel->clipping() == engine::PanelClipping::SoftClip) {
                    const engine::Rect pixels = panel->PixelClip(*camera);
                    const float height = static_cast<float>(engine::Screen::height());
                    control.screen =
                        control.screen.Intersect({pixels.x, height - pixels.yMax(), pixels.width, pixels.height});
                    clipped = clipped || control.screen.width <= 0.0f || control.screen.height <= 0.0f;
                }
            }
        }
        if (!clipped) {
            controls.push_back(control);
        }
    }
    return controls;
}

namespace {

std::string Rounded(float value, float step) {
    return std::to_string(std::lround(value / step));
}

// Where a picture or a label is drawn and in what colour: a press that only moves, scales or recolours
// something (a marker walking to a point) changes the screen too.
std::string DrawnLine(const engine::GameObject& object) {
    std::optional<engine::Color> color;
    if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
        color = sprite->color();
    } else if (const auto* widget = object.GetComponent<engine::Widget>()) {
        color = widget->color();
    } else if (const auto* graphic = object.GetComponent<engine::Graphic>()) {
        color = graphic->color();
    }
    if (!color) {
        return {};
    }
    std::string line;
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
        const engine::Rect screen = ScreenRectOf(*rect);
        for (float value : {screen.x, screen.y, screen.width, screen.height}) {
            line += Rounded(value, 1.0f) + " ";
        }
    } else {
        const engine::Vector3 position = object.transform().position();
        const engine::Vector3 scale = object.transform().lossyScale();
        for (float value : {position.x, position.y, scale.x, scale.y}) {
            line += Rounded(value, 0.01f) + " ";
        }
    }
    for (float value : {color->r, color->g, color->b, color->a}) {
        line += Rounded(value, 0.01f) + " ";
    }
    return line;
}

// The texts, pictures and drawn places of `node` and what lies below it, named by `path`.
void AddShown(const engine::GameObject& node, const std::string& path, const std::set<std::string>& restless,
              WalkState& state) {
    if (!node.IsAlive() || node.IsBeingDestroyed() || !node.activeInHierarchy()) {
        return;
    }
    // Texts without digits, so a running clock or counter does not count as a change.
    auto addText = [&state, &restless](const std::string& text) {
        std::string kept;
        for (char c : text) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                kept += c;
            }
        }
        if (!restless.contains(kept)) {
            state.texts += kept + '\n';
        }
    };
    if (const auto* text = node.GetComponent<engine::Text>()) {
        addText(text->text());
    }
    if (const auto* label = node.GetComponent<engine::WidgetLabel>()) {
        addText(label->text());
    }
    // A picture swapped (a tab or a toggle lit) is a change too; one that keeps changing is an animation.
    std::string pictures;
    if (const auto* image = node.GetComponent<engine::Image>(); image && image->sprite()) {
        pictures += image->sprite()->Name() + "\n";
    }
    if (const auto* sprite = node.GetComponent<engine::WidgetSprite>(); sprite && sprite->sprite()) {
        pictures += sprite->sprite()->Name() + "\n";
    }
    if (const auto* sprite = node.GetComponent<engine::SpriteRenderer>(); sprite && sprite->sprite()) {
        pictures += sprite->sprite()->Name() + "\n";
    }
    if (!pictures.empty() && !restless.contains("picture:" + path)) {
        state.pictures[path] = std::move(pictures);
    }
    if (const auto* slider = node.GetComponent<engine::Slider>()) {
        state.texts += std::to_string(slider->value()) + "\n";
    }
    if (const auto* slider = node.GetComponent<engine::WidgetSlider>()) {
        state.texts += std::to_string(slider->value()) + "\n";
    }
    if (std::string line = DrawnLine(node); !line.empty() && !restless.contains("drawn:" + path)) {
        state.drawn[path] = std::move(line);
    }
    // Children named as PathOf names them: with their index among same-named siblings.
    std::map<std::string, int> seen;
    for (const engine::Transform* child : node.transform().children()) {
        const std::string& name = child->gameObject().name();
        const int index = seen[name]++;
        AddShown(child->gameObject(), path + "/" + name + (index ? "#" + std::to_string(index) : ""), restless, state);
    }
}

} // namespace

WalkState CurrentState(const std::string& dataFolder, const std::set<std::string>& restless) {
    WalkState state;
    state.scene = engine::SceneManager::ActiveSceneName();
    for (const WalkControl& control : ShownControls()) {
        state.controls.insert(control.path);
    }
    for (const auto& object : engine::World::Get().objects()) {
        if (!object->transform().parent()) {
            AddShown(*object, object->name(), restless, state);
        }
    }
    state.texts += VelkSteam::currentCursorLocation.value_or("") + "\n";
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !restless.contains("file:" + name)) {
            state.saved += name + "\n" + FileText(entry.path()) + "\n";
        }
    }
    return state;
}

const std::vector<WalkLayout>& WalkLayout::All() {
    static const std::vector<WalkLayout> all{{"phone", 1334, 750, false},
                                             {"tablet", 1024, 768, false},
                                             {"wide", 2160, 1080, false},
                                             {"desktop", 1334, 750, true}};
    return all;
}

void WalkRun::RegisterGame() {
    static const bool registered = [] {
        GameStartup::InstallHooks();
        GameStartup::RegisterTemplates();
        GameContentLoad::Install();
        engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
        return true;
    }();
    (void)registered;
}

WalkRun::~WalkRun() {
    Close();
}

void WalkRun::Open() {
    RegisterGame();
    std::string pattern = (std::filesystem::temp_directory_path() / "velk-walk-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        return;
    }
    folder_ = pattern;
    engine::DataFolder::Set(folder_);
    engine::BackgroundWrites::SetWaitEveryFrame(true);
    engine::RemoteConfig::Install(std::make_unique<engine::ScriptedRemoteConfig>());
    VelkSaveData::current = nullptr;
    VelkSaveData::android = false;
    VelkSaveData::ipad = false;
    VelkSaveData::iPhoneX = false;
    VelkSaveData::USE_NEW_SAVING_UTILITY = true;
    VelkGameOver::BLOCK_NEXT_AUTOSAVE = false;
    edition_.Select(layout_.desktop);
    engine::Random::InitState(kSeed);
    backend_ = std::make_unique<engine::HeadlessBackend>(
        engine::HeadlessBackend::Options{layout_.width, layout_.height, false});
    engine::Application::Start(*backend_);
    // As `velk --scene` opens a scene: the start-up's settings, then the stored game (here a small one made
    // for the walk, standing on a town map) and the older family's stored game or a new one.
    VelkSplashScreen::ApplySettings();
    auto fixture = std::make_shared<VelkSaveData>();
    fixture->playerName = "WALKER";
    fixture->playerBodyName = "AVATARS/MALE-DEFAULT";
    fixture->mapID = kFixtureMap;
    fixture->playerX = 10;
    fixture->playerY = 5;
    fixture->PerformDataSave();
    VelkSaveData::current = VelkSaveData::RetrieveSavedData();
    if (!VelkSaveData::current) {
        VelkSaveData::current = fixture;
    }
    if (!Core::loadGame()) {
        Core::newGame();
    }
    engine::SceneManager::LoadScene(scene_);
    RunFrames(1 + kSettleFrames);
    if (opened_ == 0) {
        WatchRestless();
    }
    if (tapAnywhere_) {
        Act(TapAnywhere());
    }
    log_.Clear();
    ++opened_;
}

// What changes by itself on the opened screen is left out of what a press must change: texts that come and
// go (a blinking prompt), pictures that move or fade (drifting clouds) and files the game writes meanwhile
// (the desktop's log).
void WalkRun::WatchRestless() {
    auto lines = [](const std::string& texts) {
        std::set<std::string> set;
        std::istringstream in(texts);
        for (std::string line; std::getline(in, line);) {
            set.insert(line);
        }
        return set;
    };
    auto files = [this] {
        std::map<std::string, std::string> contents;
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_, error)) {
            if (entry.is_regular_file()) {
                contents["file:" + entry.path().filename().string()] = FileText(entry.path());
            }
        }
        return contents;
    };
    const std::map<std::string, std::string> firstFiles = files();
    const WalkState first = CurrentState(folder_, restless_);
    const std::set<std::string> firstLines = lines(first.texts);
    for (int waited = 0; waited < kChangeFrames; waited += kPollFrames) {
        RunFrames(kPollFrames);
        for (const auto& [name, content] : files()) {
            const auto known = firstFiles.find(name);
            if (known == firstFiles.end() || known->second != content) {
                restless_.insert(name);
            }
        }
        const WalkState now = CurrentState(folder_, restless_);
        const std::set<std::string> nowLines = lines(now.texts);
        for (const std::set<std::string>* a : {&firstLines, &nowLines}) {
            const std::set<std::string>& b = a == &firstLines ? nowLines : firstLines;
            for (const std::string& line : *a) {
                if (!b.contains(line)) {
                    restless_.insert(line);
                }
            }
        }
        for (const auto& [kind, firstShown, nowShown] :
             {std::tuple{"drawn:", &first.drawn, &now.drawn}, std::tuple{"picture:", &first.pictures, &now.pictures}}) {
            for (const auto& [path, line] : *nowShown) {
                const auto known = firstShown->find(path);
                if (known == firstShown->end() || known->second != line) {
                    restless_.insert(kind + path);
                }
            }
        }
    }
}

void WalkRun::Settle(int least, int most) {
    // At rest: the same controls in the same places (a panel sliding in is checked where it stops), with the
    // same texts, drawn places and colours (a fade) and saved files.
    auto rest = [this] {
        std::string places;
        for (const WalkControl& control : ShownControls()) {
            places += control.path + " " + std::to_string(int(control.screen.x)) + "," +
                      std::to_string(int(control.screen.y)) + " " + std::to_string(int(control.screen.width)) + "x" +
                      std::to_string(int(control.screen.height)) + "\n";
        }
        return std::pair{CurrentState(folder_, restless_), places};
    };
    auto withoutPictures = [](std::pair<WalkState, std::string> shown) {
        shown.first.pictures.clear();
        return shown;
    };
    RunFrames(least);
    std::vector<std::pair<WalkState, std::string>> polls{rest()};
    for (int waited = least; waited < most; waited += kPollFrames) {
        RunFrames(kPollFrames);
        polls.push_back(rest());
        if (polls.size() < kRestPolls) {
            continue;
        }
        const auto recent = polls.end() - kRestPolls;
        if (std::all_of(recent, polls.end(),
                        [&](const auto& poll) { return withoutPictures(poll) == withoutPictures(*recent); })) {
            // Pictures that change while all else rests are animations.
            for (auto poll = recent + 1; poll != polls.end(); ++poll) {
                for (const auto& [path, picture] : poll->first.pictures) {
                    const auto earlier = recent->first.pictures.find(path);
                    if (earlier == recent->first.pictures.end() || earlier->second != picture) {
                        restless_.insert("picture:" + path);
                    }
                }
            }
            return;
        }
    }
}

bool WalkRun::Act(const Action& action) {
    const WalkState before = CurrentState(folder_, restless_);
    action(engine::Time::frameCount() + 1);
    bool changed = false;
    for (int waited = 0; waited < kChangeFrames && !changed; waited += kPollFrames) {
        RunFrames(kPollFrames);
        const WalkState now = CurrentState(folder_, restless_);
        changed = !(now == before);
        if (changed) {
            lastChange_ = now.scene != before.scene         ? "scene"
                          : now.controls != before.controls ? "controls"
                          : now.texts != before.texts       ? "texts"
                          : now.pictures != before.pictures ? "pictures"
                          : now.drawn != before.drawn       ? "drawn places"
                                                            : "saved";
        }
    }
    if (changed) {
        // A player looks at what came before pressing on.
        Settle(kLookFrames, kLookFrames + kStableFrames);
    }
    return changed;
}

void WalkRun::Close() {
    if (!backend_) {
        return;
    }
    engine::Application::Shutdown();
    backend_.reset();
    engine::RemoteConfig::Install(nullptr);
    edition_.Select(false);
    VelkSaveData::current = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void WalkRun::Reopen() {
    Close();
    Open();
}

void WalkRun::CheckShown(const std::string& screen, const std::set<std::string>& below,
                         std::vector<std::string>& faults) {
    // One frame drawn without pixels: what lies on top at each control's centre.
    engine::NullRenderer renderer(layout_.width, layout_.height);
    engine::Graphics::SetRenderer(&renderer);
    engine::Graphics::RenderFrame();
    const std::vector<engine::DrawRecord> records = engine::Graphics::LastFrame().Records();
    engine::Graphics::SetRenderer(nullptr);
    const float width = static_cast<float>(layout_.width);
    const float height = static_cast<float>(layout_.height);
    const std::vector<WalkControl> shown = ShownControls();
    // Under a dialog: what takes the press lies in a part of the screen (apart from the control's own
    // branch) that holds a control a press does reach. The dialog is what the player sees and uses.
    auto underDialog = [&shown](const WalkControl& control, const engine::GameObject* blocker) {
        const engine::Transform* part = blocker ? &blocker->transform() : nullptr;
        while (part && part->parent() && !Within(control.object, part->parent()->gameObject())) {
            part = part->parent();
        }
        if (!part || Within(control.object, part->gameObject())) {
            return false;
        }
        for (const WalkControl& other : shown) {
            if (Within(other.object, part->gameObject()) &&
                engine::PointerInput::PressTarget(other.Centre()) == other.object) {
                return true;
            }
        }
        return false;
    };
    for (const WalkControl& control : shown) {
        if (below.contains(control.path)) {
            continue;
        }
        const std::string where = screen + ": " + control.path;
        if (!control.drawn) {
            faults.push_back(where + " is on a layer no camera draws");
            continue;
        }
        const engine::Rect& r = control.screen;
        // A catcher of taps across the whole window may reach past it; any other control lies inside.
        auto outside = [](float low, float high, float side) {
            return (low < -kEdgeTolerance || high > side + kEdgeTolerance) && !(low <= 0.0f && high >= side);
        };
        if (outside(r.x, r.xMax(), width) || outside(r.y, r.yMax(), height)) {
            faults.push_back(where + " reaches outside the window (" + std::to_string(int(r.x)) + "," +
                             std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
                             std::to_string(int(r.height)) + ")");
            continue;
        }
        const engine::Vector2 centre = control.Centre();
        if (engine::GameObject* target = engine::PointerInput::PressTarget(centre); target != control.object) {
            engine::GameObject* hit = engine::PointerInput::Raycast(centre);
            if (underDialog(control, hit)) {
                underDialog_.insert(control.path);
                continue;
            }
            faults.push_back(where + ": a press at its centre reaches " +
                             (target ? PathOf(*target)
                              : hit  ? "nothing (" + PathOf(*hit) + " takes it)"
                                     : "nothing"));
            continue;
        }
        // Covered: something else drawn over its centre after the control drew there.
        const engine::Vector2 pixel{centre.x, height - centre.y};
        const engine::DrawRecord* over = nullptr;
        bool drewThere = false;
        for (const engine::DrawRecord& record : records) {
            const bool there = record.tint.a > 0.1f && record.screen.Contains(pixel.x, pixel.y) &&
                               (!record.clip || record.clip->Contains(pixel.x, pixel.y));
            if (!there || !record.object) {
                continue;
            }
            if (Within(record.object, *control.object)) {
                drewThere = true;
                over = nullptr;
            } else if (drewThere && !over) {
                over = &record;
            }
        }
        if (over && underDialog(control, over->object)) {
            underDialog_.insert(control.path);
        } else if (over) {
            faults.push_back(where + " is covered at its centre by " + PathOf(*over->object));
        }
    }
}

WalkRun::Action WalkRun::TapOn(const WalkControl& control) {
    const engine::Vector2 centre = control.Centre();
    const bool typed = control.typed;
    return [centre, typed](int frame) {
        auto& script = static_cast<engine::HeadlessBackend*>(engine::Application::backend())->script();
        script.Tap(frame, centre);
        if (typed) {
            script.TypeText(frame + 2, "Walk");
        }
    };
}

namespace {

// The controls of `after` that `before` did not show.
std::vector<WalkControl> Opened(const std::vector<WalkControl>& after, const std::set<std::string>& before) {
    std::vector<WalkControl> opened;
    for (const WalkControl& control : after) {
        if (!before.contains(control.path)) {
            opened.push_back(control);
        }
    }
    return opened;
}

// Ways back a player looks for first: controls named as closing, then the rest in drawing order.
// Named as closing its screen.
bool Closing(const WalkControl& control) {
    std::string name = control.path.substr(control.path.rfind('/') + 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    name = name.substr(0, name.find('#'));
    if (name.ends_with("button")) {
        name.resize(name.size() - 6);
    }
    for (const char* word : {"back", "close", "exit", "cancel", "no", "ok", "x", "dismiss"}) {
        if (name == word) {
            return true;
        }
    }
    return false;
}

std::vector<WalkControl> WaysBackFirst(std::vector<WalkControl> controls) {
    std::stable_partition(controls.begin(), controls.end(), Closing);
    if (controls.size() > kMaxWaysBack) {
        controls.resize(kMaxWaysBack);
    }
    return controls;
}

} // namespace

std::vector<std::string> WalkRun::Walk(const std::string& scene) {
    scene_ = scene;
    std::vector<std::string> faults;
    Open();
    // A scene that goes on to another by itself (a battle with none set up) is walked where it lands.
    walked_ = engine::SceneManager::ActiveSceneName();
    if (walked_ != scene_) {
        summary_ += "opens on " + walked_ + "; ";
    }
    if (layout_.desktop) {
        WalkKeys(faults);
    } else {
        WalkTaps(faults);
    }
    Close();
    summary_ += "(" + std::to_string(opened_) + " openings)";
    return faults;
}

std::optional<WalkControl> WalkRun::Find(const std::string& path) const {
    for (const WalkControl& control : ShownControls()) {
        if (control.path == path) {
            return control;
        }
    }
    return std::nullopt;
}

bool WalkRun::CoversStart(const std::set<std::string>& start) const {
    bool anyShown = false;
    for (const WalkControl& control : ShownControls()) {
        if (start.contains(control.path)) {
            anyShown = true;
            if (engine::PointerInput::PressTarget(control.Centre()) != control.object) {
                return true;
            }
        }
    }
    return !anyShown;
}

bool WalkRun::AtStart(const std::set<std::string>& start) const {
    return engine::SceneManager::ActiveSceneName() == walked_ && CurrentState("", restless_).controls == start;
}

void WalkRun::Reach(const std::vector<std::string>& route) {
    Reopen();
    for (const std::string& path : route) {
        if (const std::optional<WalkControl> control = Find(path)) {
            Act(TapOn(*control));
        }
    }
}

WalkRun::Action WalkRun::TapAnywhere() const {
    const engine::Vector2 centre{layout_.width / 2.0f, layout_.height / 2.0f};
    return [centre](int frame) {
        static_cast<engine::HeadlessBackend*>(engine::Application::backend())->script().Tap(frame, centre);
    };
}

void WalkRun::WalkTaps(std::vector<std::string>& faults) {
    // A screen that shows only a prompt to tap anywhere: the tap, then what it brings is walked.
    if (CurrentState("", restless_).controls.empty()) {
        tapAnywhere_ = Act(TapAnywhere()) && engine::SceneManager::ActiveSceneName() == walked_ &&
                       !CurrentState("", restless_).controls.empty();
        summary_ +=
            tapAnywhere_ ? "a tap anywhere brings controls; " : "no controls shown, and a tap anywhere brings none; ";
        if (!tapAnywhere_) {
            return;
        }
        WatchRestless();
    }
    WalkScreen({}, CurrentState("", restless_).controls, faults);
}

bool WalkRun::SameTexts(const WalkState& a, const WalkState& b) const {
    auto shown = [this](const WalkState& state) {
        std::map<std::string, std::string> pictures;
        for (const auto& [path, picture] : state.pictures) {
            if (!restless_.contains("picture:" + path)) {
                pictures[path] = picture;
            }
        }
        return pictures;
    };
    return a.texts == b.texts && shown(a) == shown(b);
}

WalkRun::WayOut WalkRun::WalkScreen(const std::vector<std::string>& route, const std::set<std::string>& below,
                                    std::vector<std::string>& faults) {
    const std::string name = route.empty() ? "opened" : "after " + route.back();
    CheckShown(name, route.empty() ? std::set<std::string>() : below, faults);
    const WalkState reached = CurrentState("", restless_);
    const std::set<std::string>& start = reached.controls;

    // A screen opened over another is left by one of its own controls; the first screen's controls are
    // all pressed.
    std::vector<WalkControl> controls = route.empty() ? ShownControls() : Opened(ShownControls(), below);
    std::set<std::string> own;
    for (const WalkControl& control : controls) {
        own.insert(control.path);
    }
    if (!route.empty()) {
        // A control of the screen below that still takes presses and closes (a shared exit) may be the way back.
        for (const WalkControl& control : ShownControls()) {
            if (below.contains(control.path) && Closing(control) &&
                engine::PointerInput::PressTarget(control.Centre()) == control.object) {
                controls.push_back(control);
            }
        }
    }
    const bool deepest = route.size() == kMaxDepth;
    if (deepest) {
        controls = WaysBackFirst(controls);
    }
    WayOut out;
    for (const WalkControl& listed : controls) {
        if (presses_ >= kMaxPresses) {
            summary_ += "[press limit reached] ";
            break;
        }
        if (const char* reason = WalkLists::MeantToDoNothing(scene_, listed.path)) {
            summary_ += listed.path + " (meant to do nothing: " + reason + "); ";
            continue;
        }
        if (underDialog_.contains(listed.path)) {
            summary_ += listed.path + " (under a dialog); ";
            continue;
        }
        // From the screen as it was reached: a page opened in place (its texts changed) is left first.
        if (!AtStart(start) || !SameTexts(CurrentState("", restless_), reached) || !Find(listed.path)) {
            Reach(route);
        }
        const std::optional<WalkControl> control = Find(listed.path);
        if (!control) {
            summary_ += listed.path + " (gone); ";
            continue;
        }
        ++presses_;
        const bool changed = Act(TapOn(*control));
        const std::string sceneAfter = engine::SceneManager::ActiveSceneName();
        summary_ += control->path +
                    (changed ? (sceneAfter != walked_ ? " -> " + sceneAfter : " changes " + lastChange_) : " nothing") +
                    "; ";
        if (!changed) {
            faults.push_back(name + ": " + control->path + ": pressing it changes nothing within " +
                             std::to_string(kChangeFrames / 60) + " s");
            continue;
        }
        if (sceneAfter != walked_) {
            out.leaves = true;
            continue;
        }
        const std::set<std::string> now = CurrentState("", restless_).controls;
        const bool ownGone =
            std::none_of(own.begin(), own.end(), [&now](const std::string& path) { return now.contains(path); });
        out.leaves = out.leaves || ownGone;
        // Back: only controls of the screen below are shown (some may still be on their way in), or this
        // screen's own controls are gone and the screen below takes presses again, changed by the answer given
        // (a question closed over a map whose marker moved on, so that the map now shows its ENTER).
        const bool belowOnly = !now.empty() && std::includes(below.begin(), below.end(), now.begin(), now.end());
        if (!route.empty() && now != start && (belowOnly || (ownGone && !CoversStart(below)))) {
            out.back = true;
            if (deepest) {
                break;
            }
            continue;
        }
        if (now == start || Opened(ShownControls(), start).empty() || deepest) {
            continue;
        }
        // What it opened is walked in turn; a screen laid over this one (not a page switched in place, whose
        // tabs still take presses) must have a way back.
        const bool over = CoversStart(start);
        std::vector<std::string> deeper = route;
        deeper.push_back(control->path);
        // A control named as closing its screen (a notice's OK) leads on rather than opening something over
        // it: what it brings needs a way out, not a way back to the screen it closed.
        const WayOut way = WalkScreen(deeper, start, faults);
        if (!way.back && !(Closing(*control) && way.leaves) && over && presses_ < kMaxPresses) {
            if (const char* reason = WalkLists::NoWayBack(scene_, control->path)) {
                summary_ += "(" + control->path + " opens a screen meant to stay: " + reason + ") ";
            } else {
                faults.push_back(name + ": the screen " + control->path + " opens has no way back by a tap");
            }
        }
    }
    return out;
}

void WalkRun::WalkKeys(std::vector<std::string>& faults) {
    struct NamedKey {
        const char* name;
        engine::Key key;
    };
    static const NamedKey keys[] = {
        {"Return", engine::Key::Return},    {"Space", engine::Key::Space},    {"Escape", engine::Key::Escape},
        {"Up", engine::Key::UpArrow},       {"Down", engine::Key::DownArrow}, {"Left", engine::Key::LeftArrow},
        {"Right", engine::Key::RightArrow}, {"Tab", engine::Key::Tab},        {"I", engine::Key::I}};
    auto press = [](engine::Key key) {
        return [key](int frame) {
            static_cast<engine::HeadlessBackend*>(engine::Application::backend())->script().TapKey(frame, key);
        };
    };
    CheckShown("opened", {}, faults);
    const std::set<std::string> start = CurrentState("", restless_).controls;
    bool anyChanged = false;
    for (const NamedKey& key : keys) {
        if (!AtStart(start)) {
            Reopen();
        }
        const bool changed = Act(press(key.key));
        summary_ += std::string(key.name) + (changed ? " changes " + lastChange_ + "; " : " nothing; ");
        anyChanged = anyChanged || changed;
        if (!changed || engine::SceneManager::ActiveSceneName() != walked_ || AtStart(start) ||
            Opened(ShownControls(), start).empty() || !CoversStart(start)) {
            continue;
        }
        CheckShown(std::string("after ") + key.name, start, faults);
        const char* stays = WalkLists::NoWayBack(scene_, std::string("key ") + key.name);
        if (stays) {
            summary_ += std::string("(") + key.name + " opens a screen meant to stay: " + stays + ") ";
            continue;
        }
        Act(press(engine::Key::Escape));
        if (!AtStart(start)) {
            faults.push_back(std::string("the screen ") + key.name + " opens does not close with Escape");
        }
    }
    if (!anyChanged && !WalkLists::KeysMeantToDoNothing(scene_)) {
        faults.push_back("no key (Return, Space, Escape, the arrows, Tab, I) changes anything within " +
                         std::to_string(kChangeFrames / 60) + " s");
    }
}
