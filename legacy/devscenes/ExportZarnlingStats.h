// Developer scene "ExportZarnlingStats": when it starts, writes the species growth table to
// "ExportedStats.csv" in the working folder, one line per species in catalogue order, no header.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>

class ExportZarnlingStats : public engine::Behaviour<ExportZarnlingStats> {
public:
    static constexpr const char* kScene = "ExportZarnlingStats";
    static constexpr const char* kFile = "ExportedStats.csv";

    static void Register();
    // The file's text: name, rareness name, element, evolution level and name, the four growths and 100.
    static std::string Table();

    void Start() override;
};
