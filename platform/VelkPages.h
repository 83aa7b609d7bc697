// The game's pages outside the game, handed to the system's browser or to the app that owns them: the
// store page and the social-network page (as a web address, and as the link that opens the network's
// app on that page). Settings with built-in defaults.
#pragma once

#include <string>

struct VelkPages {
    std::string storePage = "https://velk.example/store";
    std::string socialWebPage = "https://social.velk.example/velkgame";
    std::string socialAppLink = "velksocial://page/velkgame";

    // The process's settings (the defaults until changed).
    static VelkPages& Current() {
        static VelkPages pages;
        return pages;
    }
};
