// The keywords that change the game state: gold, items and pickups, switches, rebirth, healing, saving.
#pragma once

class KeywordCall;

// A set of static functions that fit ScriptKeywords::Handler, so the keyword table can point
// straight at them. They return nothing: a handler that can't act simply leaves the state alone.
class StoryKeywords {
public:
    StoryKeywords() = delete;

    static void SaveGame(KeywordCall& call);
    static void ClearMemory(KeywordCall& call);
    static void ClearMemoryStrong(KeywordCall& call);
    static void GetGold(KeywordCall& call);
    static void RonSpecialReward(KeywordCall& call);
    static void Item(KeywordCall& call);
    // Unlike Item, also plays a sound, posts a notice and shows the found item's icon.
    static void FindItem(KeywordCall& call);
    static void RandomizeSwitch(KeywordCall& call);
    static void CheckAllZarnmite(KeywordCall& call);
    static void PerformRebirthCheck(KeywordCall& call);
    // PerformRebirthCheck only reports through switches; this one replaces units.
    static void PerformPartyRebirth(KeywordCall& call);
    static void HealParty(KeywordCall& call);
    static void IncreaseDifficulty(KeywordCall& call);
    static void UpdateRemoteSettings(KeywordCall& call);
    static void CustomEvent(KeywordCall& call);
    static void ShowRadar(KeywordCall& call);
    static void HideRadar(KeywordCall& call);
};
