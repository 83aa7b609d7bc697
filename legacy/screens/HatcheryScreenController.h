// The older storage-box screen. For now only its rebuild flag: code that sends a unit to the storage list
// sets it, and the screen rebuilds its list the next time it shows.
#pragma once

class HatcheryScreenController {
public:
    static bool hatcheryChanged;
};
