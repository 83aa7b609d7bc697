// One figure or trigger of an older map: its flags, its tile (row from the bottom), its script lines and
// the emoticon bubble above it. The object sits in a holder that the field moves.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "legacy/characters/Emoticon.h"
#include "legacy/tables/EmoticonBearer.h"

#include <string>
#include <vector>

class MapEvent : public engine::Behaviour<MapEvent>, public EmoticonBearer {
public:
    std::string name;
    bool collision = false;
    bool trigger = false;
    bool autoRun = false;
    bool step = false;
    int mapX = 0;
    int mapY = 0;
    std::string direction;
    std::vector<std::string> eventCommands;
    int eventIndex = 0;
    bool critter = false;
    bool isMoving = false;
    float critterWaitTimer = 0.0f;
    engine::Ref<Emoticon> currentEmoticon;

    // Reads "EVENTS/" + the trimmed, upper-cased name, one trimmed, upper-cased line per line; no lines when
    // the script is missing or the name is not a confined relative name.
    void LoadEventCommands(const std::string& eventName);
    void TurnToDirection(const std::string& newDirection);

    std::string EmoticonKey() const override { return name; }
    bool HasEmoticon() const override { return static_cast<bool>(currentEmoticon); }
    void KillEmoticon() override;
    void ShowEmoticon(const std::string& emoticonName, float duration, int extraX, int extraY) override;
};

// A wandering figure of its own kind; the field's critters are plain events with `critter` set.
class MapCritter : public MapEvent {};
