// The keywords that pose, move, scale and turn events and the player.
#pragma once

// Declares one static handler per keyword, all with the same signature, so that they can be called
// alike. A handler gets everything it needs from the KeywordCall and keeps no state between calls.
class KeywordCall;

class EventKeywords {
public:
    // The class only groups functions, so creating an object of it is ruled out.
    EventKeywords() = delete;

    static void SetAnimation(KeywordCall& call);
    static void StopEventAnimation(KeywordCall& call);
    static void ResumeEventAnimation(KeywordCall& call);
    static void StartVictory(KeywordCall& call);
    static void StopVictory(KeywordCall& call);
    static void RotateEvent(KeywordCall& call);
    static void GrowEvent(KeywordCall& call);
    // Takes -1 as the pet, whereas EventScale takes it as the event running the script; the two
    // are not interchangeable.
    static void ScaleEvent(KeywordCall& call);
    static void EventScale(KeywordCall& call);
    static void PixelPosition(KeywordCall& call);
    static void PixelMove(KeywordCall& call);
    static void SpecialMove(KeywordCall& call);
    static void UpdateDepths(KeywordCall& call);
    static void EnterClimbModeUp(KeywordCall& call);
    static void EnterClimbModeDown(KeywordCall& call);
    static void ExitClimbMode(KeywordCall& call);
    static void ElevatorOpen(KeywordCall& call);
    static void ElevatorClose(KeywordCall& call);
    static void PrepareDuziv(KeywordCall& call);
    // Does nothing when the call has no argument, because the plain keyword can arrive here too.
    static void PrepareDuzivEvent(KeywordCall& call);
    static void RaiseDuziv(KeywordCall& call);
    static void FrozenTrainOut(KeywordCall& call);
    static void StartLuxaBg(KeywordCall& call);
    static void StopLuxaBg(KeywordCall& call);
};
