// Developer scene "EventChecker": when it starts, scans the maps' event files for the warden battles of
// the shadow characters and writes them as a table ("exported-wardens.csv") and as a code listing
// ("generated-wardens-code.cpp"), both into the working folder.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>

class EventChecker : public engine::Behaviour<EventChecker> {
public:
    static constexpr const char* kScene = "EventChecker";
    static constexpr const char* kTableFile = "exported-wardens.csv";
    static constexpr const char* kCodeFile = "generated-wardens-code.cpp";
    static constexpr int kLastMap = 414;

    struct Output {
        std::string table;
        std::string code;
    };

    static void Register();
    // Scans maps 1 to 414; a missing or unreadable event file is skipped.
    static Output Scan();
    // Scans and writes both files, replacing earlier ones.
    static void Execute();

    void Start() override { Execute(); }
};
