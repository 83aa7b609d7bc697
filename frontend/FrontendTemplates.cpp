/*
 * Calls the Register method of one front-end screen after another and keeps no state of its own.
 */
#include "frontend/FrontendTemplates.h"

#include "frontend/credits/VelkCredits.h"
#include "frontend/devscenes/TestScenes.h"
#include "frontend/devtools/BetaOverlay.h"
#include "frontend/devtools/DebugOverlayButtons.h"
#include "frontend/disclaimer/VelkDisclaimer.h"
#include "frontend/starter/VelkStarter.h"
#include "frontend/startup/VelkSplashScreen.h"
#include "frontend/title/ChasmTitlescreen.h"
#include "frontend/title/FacebookRewardScreen.h"
#include "frontend/title/VelkTitleScene.h"

void FrontendTemplates::Register() {
    VelkSplashScreen::Register();
    VelkTitleScene::Register();
    ChasmTitlescreen::Register();
    FacebookRewardScreen::Register();
    VelkStarter::Register();
    VelkCredits::Register();
    VelkDisclaimer::Register();
#ifdef VELK_DEVELOPER_BUILD
    // Registered only when VELK_DEVELOPER_BUILD is defined; the headers above are included either
    // way, so they must compile in both kinds of build.
    TestScenes::Register();
    DebugOverlayButtons::Register();
    BetaOverlay::Register();
#endif
}
