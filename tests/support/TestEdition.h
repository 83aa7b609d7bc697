// A test's choice of edition, undone when the chooser goes: the phone and tablet editions come back however
// the test ends, so no later test inherits the desktop paths.
#pragma once

#include "platform/Edition.h"

class TestEdition {
public:
    explicit TestEdition(bool desktop = false) { Edition::Select(desktop); }
    ~TestEdition() { Edition::Select(false); }
    TestEdition(const TestEdition&) = delete;
    TestEdition& operator=(const TestEdition&) = delete;

    // Switches within a test (a table of cases run in both editions).
    void Select(bool desktop) { Edition::Select(desktop); }
};
