// The scene the game opens with until the front-end brings its own: it makes the process's first game-state
// record (which runs the content load), then shows a camera over a coloured background and a generated
// picture in the middle, so that a window or a screenshot shows the engine drawing.
#pragma once

class StartScene {
public:
    static constexpr const char* kName = "Start";
    static constexpr const char* kPicture = "Velk/PROJECT/resources/test/block-red";

    static void Build();
};
