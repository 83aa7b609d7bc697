// The plain interior over the older field: its speaker and lines from `Interiors`, one line per touch;
// after the last it slides out and tells the field.
#pragma once

#include "engine/core/Behaviour.h"
#include "legacy/interiors/InteriorView.h"
#include "legacy/interiors/Interiors.h"

#include <string>
#include <vector>

class InteriorController : public engine::Behaviour<InteriorController> {
public:
    static constexpr const char* kTemplate = "InteriorContainer";

    int id = 0;
    Interiors::Entries interiorData;
    std::vector<std::string> messages;
    int messageIndex = 0;
    InteriorView view;

    void Load(int interiorId);
    void Start() override;
    void Update() override;
    void showCurrentMessage();
};
