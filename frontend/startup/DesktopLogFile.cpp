#include "frontend/startup/DesktopLogFile.h"

#include "engine/log/Log.h"
#include "engine/storage/DataFiles.h"
#include "platform/Edition.h"

#include <fstream>

void DesktopLogFile::Begin() {
    engine::DataFiles::Write(kFileName, "");
    static const bool registered = [] {
        engine::Log::AddListener([](const engine::LogLine& line) {
            if (!Edition::IsDesktop()) {
                return;
            }
            const auto path = engine::DataFiles::PathOf(kFileName);
            if (!path) {
                return;
            }
            // Each line is the message, then its stack trace, which C++ lines do not carry: that part is
            // left empty and the blank line keeps the layout of one entry per paragraph.
            std::ofstream out(*path, std::ios::app | std::ios::binary);
            out << line.text << "\n"
                << "\n\n";
        });
        return true;
    }();
    (void)registered;
}
