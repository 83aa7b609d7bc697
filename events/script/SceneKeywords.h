// The keywords of story slides, narration and the cut-scene components (dream slideshow, flashbacks, rocket punch).
#pragma once

// Declares the static handlers for story scenes. Several come in pairs that a script must balance
// itself, such as showing and hiding a slide, because no handler undoes another's work.
class KeywordCall;

class SceneKeywords {
public:
    SceneKeywords() = delete;

    static void ShowSlide(KeywordCall& call);
    static void HideSlide(KeywordCall& call);
    static void StartNarration(KeywordCall& call);
    static void StopNarration(KeywordCall& call);
    static void SpawnUlzarDream(KeywordCall& call);
    static void UlzarDreamPicture(KeywordCall& call);
    static void FadeOutUlzarDream(KeywordCall& call);
    static void KillUlzarDream(KeywordCall& call);
    static void ShowFlashback(KeywordCall& call);
    static void KillFlashback(KeywordCall& call);
    // Works on sprites shared by the whole scene class, which stay loaded until UnloadRocketPunch
    // clears them.
    static void PreloadRocketPunch(KeywordCall& call);
    static void UnloadRocketPunch(KeywordCall& call);
    static void RocketPunchMinion(KeywordCall& call);
};
