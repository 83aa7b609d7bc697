// The script interpreter of an event: one command per step over a stack of nested blocks.
#include "engine/codec/Utf8.h"
#include "engine/core/Time.h"
#include "events/EventMap.h"
#include "events/VelkEvent.h"
#include "events/script/ScriptCommands.h"

#include <algorithm>

// Returns true while the script still has work or is waiting, and false once it has ended or has
// no block to run.
bool VelkEvent::ExecuteCommands() {
    // Tells LateUpdate that this frame's time has already been taken off the delay, so it isn't
    // counted twice.
    lastStepFrame_ = engine::Time::frameCount();
    if (delayTimer > 0) {
        delayTimer = std::max(0.0f, delayTimer - engine::Time::deltaTime());
        return true;
    }
    if (waitingForMovementCompletion) {
        return true;
    }
    if (executionArrayStack.empty() || executionIndexStack.empty()) {
        return false;
    }
    const engine::Json* block = executionArrayStack.back();
    const std::shared_ptr<IntContainer> position = executionIndexStack.back();
    // Positions start at -1, so the first step lands on command 0.
    position->value += 1;
    if (position->value >= block->Count()) {
        if (executionArrayStack.size() == 1) {
            // Done; the stacks stay until the map resets the script.
            position->value = block->Count();
            return false;
        }
        executionArrayStack.pop_back();
        executionIndexStack.pop_back();
        // Leaving a nested block costs no step: the parent's next command runs at once. The result
        // is dropped, so if the parent is finished too, the end is reported on the next step.
        ExecuteCommands();
        return true;
    }
    return ScriptCommands::Run(*this, (*block)[position->value]);
}

void VelkEvent::LateUpdate() {
    // The map steps the script only while no message box is open, and then on taps; a delay still runs
    // out on time, once a frame, whether or not the map stepped it.
    if (delayTimer <= 0 || lastStepFrame_ == engine::Time::frameCount()) {
        return;
    }
    // Only the event the map is currently running has its delay counted down.
    if (const EventMap* map = mapController.get(); map && map->currentExecutingEvent.get() == this) {
        delayTimer = std::max(0.0f, delayTimer - engine::Time::deltaTime());
    }
}

void VelkEvent::ResetEventExecution() {
    executionArrayStack.clear();
    executionIndexStack.clear();
    executionArrayForChoiceYes = nullptr;
    executionArrayForChoiceNo = nullptr;
    if (const engine::Json* page = CurrentPage()) {
        executionArrayStack.push_back(&(*page)["COMMANDS"]);
        executionIndexStack.push_back(std::make_shared<IntContainer>(-1));
    }
}

// The stack keeps a bare pointer, so the block must outlive its run. Both stacks grow together.
void VelkEvent::PushBlock(const engine::Json& block) {
    executionArrayStack.push_back(&block);
    executionIndexStack.push_back(std::make_shared<IntContainer>(-1));
}

void VelkEvent::ChoiceSelectedYes() {
    ChoiceSelected(executionArrayForChoiceYes);
}

void VelkEvent::ChoiceSelectedNo() {
    ChoiceSelected(executionArrayForChoiceNo);
}

// Does nothing when no choice is pending.
void VelkEvent::ChoiceSelected(const engine::Json* branch) {
    if (!branch) {
        return;
    }
    PushBlock(*branch);
    // Cleared before the branch runs, so that a choice opened by its first command keeps its own
    // branches.
    executionArrayForChoiceYes = nullptr;
    executionArrayForChoiceNo = nullptr;
    ExecuteCommands();
}

// Looks only inside the current block. With a message, a bubble, a 0.1 s delay and a message, the
// third look finds the second message and returns true; a delay of 0.2 s would end the search.
bool VelkEvent::AnotherMessageBoxAfterwards() const {
    if (executionArrayStack.empty() || executionIndexStack.empty()) {
        return false;
    }
    const engine::Json& block = *executionArrayStack.back();
    const int current = executionIndexStack.back()->value;
    if (current >= block.Count() - 1) {
        return false;
    }
    for (int look = 1; look <= 3; ++look) {
        const engine::Json& next = block[current + look];
        if (next.IsNull()) {
            return false;
        }
        const std::string type = engine::Utf8::ToUpper(engine::Utf8::Trim(next["TYPE"].Value()));
        if (type == "SHOW-MESSAGE") {
            return true;
        }
        const bool skipped = type == "SHOW-BUBBLE" || (type == "DELAY" && next["DURATION"].AsFloat() < 0.2f);
        if (!skipped) {
            return false;
        }
    }
    return false;
}
