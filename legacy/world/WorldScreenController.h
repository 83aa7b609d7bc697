// The older family's world screen: a chart of points joined by routes. The marker walks from point to
// point over open ones; go unlocks the current point, makes its neighbours reachable and explores it for
// one energy. On start the screen asks the legacy server for the player's profile.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/widgets/WidgetButton.h"
#include "legacy/net/ServerHandler.h"
#include "legacy/screens/PLinkerHandler.h"
#include "legacy/widgets/SpriteButton.h"
#include "legacy/world/ProfileBox.h"
#include "legacy/world/WorldButton.h"

#include <deque>
#include <string>
#include <vector>

class WorldScreenController : public engine::Behaviour<WorldScreenController>,
                              public ServerHandler,
                              public SpriteButtonHandler,
                              public PLinkerHandler {
public:
    static constexpr const char* kScene = "WorldScreen";
    // Units the marker moves on each axis per frame.
    static constexpr float kStep = 16.0f;

    // The move queue, first in first out. The screen's only command is "MOVE" to the point `id`.
    class Commands {
    public:
        struct Entry {
            std::string type;
            int id = 0;
        };
        void push(Entry entry) { entries_.push_back(std::move(entry)); }
        Entry next();
        int size() const { return static_cast<int>(entries_.size()); }

    private:
        std::deque<Entry> entries_;
    };

    engine::Ref<engine::GameObject> player, goButton, pLinkerButton, root;
    engine::Ref<ProfileBox> profileBox;
    std::vector<engine::Ref<WorldButton>> buttons;
    Commands commands;
    int currentButtonIndex = 0;
    bool movingPlayer = false;
    engine::Vector3 movingPlayerDestination;
    int movingToButtonIndex = 0;
    int mapID = 0;
    std::vector<int>* unlockedPoints = nullptr;
    std::vector<int>* tentativePoints = nullptr;
    bool askingForPlayerProfile = false;
    engine::Ref<engine::GameObject> pLinkerMenu;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ResponseReceived(const std::vector<std::string>& lines) override;
    void spriteButtonPressed(SpriteButton& button) override;

    void LoadWorld(int id);
    void ExecuteNextCommand();
    void PLinkerButtonPressed();
    void ClosePLinker();
    // The device's cancel: the device goes and the chart is usable again.
    void PLinkerClosed() override { ClosePLinker(); }
    void DisableWorldmap();
    void EnableWorldmap();

    static void Register();
    // The species met at a point of world 0 (none for the start and for a point outside the chart).
    static const std::vector<std::string>& SpeciesAt(int point);
    // The first point a new world opens, the first region to explore.
    static constexpr int kFirstRegion = 1;

private:
    void PointPressed(const WorldButton& point);
    void GoPressed();
    void Arrive();
    bool Open(int point) const;
    void SetWorldmapEnabled(bool enabled);
};
