// One walk of a scene in one layout, as a player exploring it: each control is pressed from the screen as
// first opened; a screen it opens is checked and closed again by its way back; when the walk loses its way
// (another scene, a screen without a way back) the scene is opened afresh.
#pragma once

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Vector2.h"
#include "engine/input/Key.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Rect.h"
#include "tests/support/TestEdition.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

struct WalkLayout {
    std::string name;
    int width;
    int height;
    bool desktop;

    static const std::vector<WalkLayout>& All();
};

// A control as the walk sees it: where it lies, what a press at its centre would reach.
struct WalkControl {
    std::string path; // names from the root down, with the index among same-named siblings
    engine::Rect screen; // screen points, origin bottom-left
    engine::GameObject* object = nullptr; // while the trial that found it runs
    bool drawn = true;   // a camera draws its layer (canvas controls always draw)
    bool typed = false;  // an input field: pressed, then typed into
    engine::Vector2 Centre() const { return {screen.x + screen.width / 2, screen.y + screen.height / 2}; }
};

// What a press can change: the scene, the controls shown (and their texts and values), where pictures and
// labels are drawn and in what colour, and the saved files.
struct WalkState {
    std::string scene;
    std::set<std::string> controls;
    std::string texts;
    std::map<std::string, std::string> pictures; // by path: the pictures it shows
    std::map<std::string, std::string> drawn;    // by path: screen place or world position and scale, colour
    std::string saved;
    bool operator==(const WalkState&) const = default;
};

class WalkRun {
public:
    explicit WalkRun(WalkLayout layout) : layout_(std::move(layout)) {}
    ~WalkRun();
    WalkRun(const WalkRun&) = delete;
    WalkRun& operator=(const WalkRun&) = delete;

    // The game's hooks, templates and scenes, as the executable registers them.
    static void RegisterGame();
    // The faults found, each naming the control (or key) and what is wrong.
    std::vector<std::string> Walk(const std::string& scene);
    // What was pressed and what it did, for the failure message.
    std::string Summary() const { return summary_; }

private:
    using Action = std::function<void(int frame)>;

    // A fresh game (its own data folder, the same stored game and seed) with the scene opened as
    // `velk --scene` opens it and left to settle.
    void Open();
    void Close();
    void Reopen();
    void WatchRestless();
    // Plays `action` and waits until the screen changes (at most a few seconds) and comes to rest; false
    // when nothing changed.
    bool Act(const Action& action);
    // Runs `least` frames, then on until the screen is at rest, `most` frames in all at the most.
    void Settle(int least, int most);
    // The checks of every control shown now but those in `below`; `screen` names the screen in the faults.
    void CheckShown(const std::string& screen, const std::set<std::string>& below, std::vector<std::string>& faults);
    void WalkTaps(std::vector<std::string>& faults);
    struct WayOut {
        bool back = false;   // a control brings the screen below back
        bool leaves = false; // a control leaves the screen (none of its controls stays, or the scene changes)
    };
    // Checks the screen reached by `route` (controls pressed from the opening) and presses its controls in
    // turn (on a screen opened over `below`, only its own).
    WayOut WalkScreen(const std::vector<std::string>& route, const std::set<std::string>& below,
                      std::vector<std::string>& faults);
    // The scene opened afresh and the route pressed again.
    void Reach(const std::vector<std::string>& route);
    void WalkKeys(std::vector<std::string>& faults);
    std::optional<WalkControl> Find(const std::string& path) const;
    // A screen now lies over the one that showed `start`: a press at one of its controls still shown
    // reaches something else, or none of them is shown (a tab switched in place covers nothing).
    bool CoversStart(const std::set<std::string>& start) const;
    // The scene as opened: the controls it first showed, and no others.
    bool AtStart(const std::set<std::string>& start) const;
    // The same texts and pictures, animations aside: a page switched in place differs.
    bool SameTexts(const WalkState& a, const WalkState& b) const;
    static Action TapOn(const WalkControl& control);
    Action TapAnywhere() const;

    WalkLayout layout_;
    TestEdition edition_;
    std::string scene_;  // the scene opened
    std::string walked_; // the scene walked: where the opened one lands once settled
    std::string summary_;
    std::string folder_;
    std::unique_ptr<engine::HeadlessBackend> backend_;
    int opened_ = 0;
    int presses_ = 0;
    bool tapAnywhere_ = false;          // the scene opens on a prompt to tap anywhere, tapped at each opening
    std::set<std::string> underDialog_; // controls found under a dialog that takes the presses over them
    std::set<std::string> restless_; // texts that change by themselves on the opened scene
    std::string lastChange_; // what the last change was: the scene, the controls, a text or the saved files
    engine::LogCapture log_; // the game's log lines stay out of the test's output
};

// The controls the active scene shows, in drawing order.
std::vector<WalkControl> ShownControls();
// What the screen shows and what `dataFolder` holds now; texts among `restless` are left out.
WalkState CurrentState(const std::string& dataFolder, const std::set<std::string>& restless);
