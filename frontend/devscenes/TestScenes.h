// Developer builds only: the test scenes "One" and "Two", which load each other on a click, and the small
// test behaviours they carry (plant depths around a player, a spinner, a random draw, a line-up of
// monster animations).
#pragma once

#ifdef VELK_DEVELOPER_BUILD

class TestScenes {
public:
    TestScenes() = delete;

    static constexpr const char* kSceneOne = "One";
    static constexpr const char* kSceneTwo = "Two";

    static void Register();
};

#endif
