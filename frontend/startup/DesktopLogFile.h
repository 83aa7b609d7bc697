// The desktop edition's log file "log.txt" in the data folder: emptied when the game starts, then given
// every log line of the run, so it holds exactly one run.
#pragma once

class DesktopLogFile {
public:
    DesktopLogFile() = delete;

    static constexpr const char* kFileName = "log.txt";

    // Empties the file and registers the listener for the rest of the process (once; a second call only
    // empties the file again).
    static void Begin();
};
