// The screen walk: each registered scene is opened headless as `velk --scene` opens it (on a small stored
// game), in one layout, and every control it shows is checked as a player meets it: a camera draws its layer,
// it lies inside the window, nothing is drawn over its centre and a press at its centre reaches it. Each is
// then tapped on a fresh load of the scene and must change the screen, the scene or the saved game within a
// few seconds, unless listed as meant to do nothing; a screen it opens in the same scene is checked the same
// way and must have a way back by a tap. With the desktop edition's keys the action, cancel, direction and
// menu keys are pressed instead, and a screen a key opens must close again with the cancel key.
#include "tests/walk/ScreenWalk.h"

#include "engine/core/SceneManager.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>

namespace {

std::vector<std::string> ListedScenes() {
    std::vector<std::string> scenes;
    std::ifstream list(VELK_WALK_SCENES);
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line[0] != '#') {
            scenes.push_back(line);
        }
    }
    return scenes;
}

struct Case {
    std::string scene;
    WalkLayout layout;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const std::string& scene : ListedScenes()) {
        for (const WalkLayout& layout : WalkLayout::All()) {
            cases.push_back({scene, layout});
        }
    }
    return cases;
}

class ScreenWalk : public testing::TestWithParam<Case> {};

TEST_P(ScreenWalk, Walk) {
    WalkRun run(GetParam().layout);
    const std::vector<std::string> faults = run.Walk(GetParam().scene);
    std::cout << "walked: " << run.Summary() << "\n";
    std::string text;
    for (const std::string& fault : faults) {
        text += "\n  " + fault;
    }
    EXPECT_TRUE(faults.empty()) << GetParam().scene << " in the " << GetParam().layout.name << " layout:" << text
                                ;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenWalk, testing::ValuesIn(Cases()), [](const auto& info) {
    std::string name = info.param.scene + "_" + info.param.layout.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

TEST(ScreenWalkList, ListsEverySceneTheGameRegisters) {
    WalkRun::RegisterGame();
    std::vector<std::string> listed = ListedScenes();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, engine::SceneManager::SceneNames()) << "tests/walk/scenes.txt must name every scene";
}

} // namespace
