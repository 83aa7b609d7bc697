// The analytics hook: screens report game events by name with a little data; nothing is sent anywhere.
//
// Reports made in the game (name: data keys; NAME values are upper-cased):
//   "VELK_EVENT": "NAME" (the script keyword CUSTOM_EVENT)    "STARTER_CHOSEN": "NAME" (starter choice)
//   "SHOP_BUY": "ID", "AMOUNT" (gold shop)                     "WHEEL_GOLDEN", "WHEEL_SILVER": "NAME" (prize boxes)
//   "BATTLE_WON": "ENEMY_PARTY_SIZE" (a won battle)            "CAPTURE_GOLDEN", "CAPTURE_REGULAR": "NAME" (traps)
//   "GAME_OVER": no data (the game-over scene)
#pragma once

#include <map>
#include <string>

class CustomEvents {
public:
    using Data = std::map<std::string, std::string>;

    CustomEvents() = delete;

    // Accepts anything, null data included, and returns at once.
    static void Report(const std::string& eventName, const Data* eventData = nullptr);
    static void Report(const std::string& eventName, const Data& eventData) { Report(eventName, &eventData); }
};
