// One queued notification: its localised text and how long it stays (0 or less: until a tap).
#pragma once

#include <string>

struct NotificationEntry {
    std::string text;
    float duration = 0;
};
