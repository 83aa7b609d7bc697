// The keywords that open screens over the map, load other scenes or hand the script over to another event.
#pragma once

class KeywordCall;

class ScreenKeywords {
public:
    ScreenKeywords() = delete;

    static void PickStarter(KeywordCall& call);
    static void OpenHatchery(KeywordCall& call);
    static void OpenShop(KeywordCall& call);
    static void ZarnboxTutorial(KeywordCall& call);
    static void PremiumTutorial(KeywordCall& call);
    static void RonTutorialWheel(KeywordCall& call);
    static void RonTutorialPremium(KeywordCall& call);
    static void RonTutorialFinish(KeywordCall& call);
    static void ShowZarnmiteCounter(KeywordCall& call);
    static void WarpTotem(KeywordCall& call);
    static void WardenDefeated(KeywordCall& call);
    static void VolleyballScene(KeywordCall& call);
    static void TitleScreen(KeywordCall& call);
    static void Credits(KeywordCall& call);
    static void OpenItunes(KeywordCall& call);
    static void ExecuteEvent(KeywordCall& call);
};
