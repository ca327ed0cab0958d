#include "app/game_application.h"

#include <cstdio>

#include "app/menu_prefetch.h"
#include "bridge/platform_addon.h"
#include "draw/profile_stage.h"
#include "framework/audio_engine.h"
#include "framework/director.h"
#include "framework/view.h"
#include "profile/app_manager.h"
#include "screens/scene_menu_layout.h"
#include "screens/scene_start.h"
#include "screens/screen_builders.h"
#include "shell/save_failure_notice.h"
#include "shell/scene_navigation.h"
#include "shell/vexo_layer.h"
#include "table/table_builders.h"

GameApplication::~GameApplication() {
    fw::AudioEngine::end();
}

bool GameApplication::didFinishLaunching() {
    fw::Director* director = fw::Director::getInstance();
    // Asked before the drawing surface exists; the window is made with them.
    fw::Director::setContextAttributes({8, 8, 8, 8, 24, 8});
    if (!director->getView()) director->setView(fw::View::create("CPetalfold"));
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    director->getView()->setDesignResolutionSize(kDesignWidth, kDesignHeight, fw::ResolutionPolicy::ExactFit);

    // All-zero record; the start screen reads the save file.
    AppManager::GetInstance();
    InstallProfileStage();
    RegisterScreenBuilders();
    RegisterTableBuilders();
    InstallSaveFailureNotice();
    // The host answers within this call, before the first screen reads the version.
    PlatformAddon::CallAppInfo();

    director->runWithScene(CSceneStart::buildScene());
    // The start screen has read the profile (so the menu's background is known) and now waits.
    PrefetchMenuPictures();
    return true;
}

std::vector<std::string> GameApplication::requiredAssets() const {
    namespace L = menu_layout;
    const std::string menu = L::kDir;
    std::vector<std::string> files = {L::kFont, "qvImage/game/game_card.png", menu + "intro_bg.jpg",
                                      menu + L::kMainPicture, menu + L::kSetPicture};
    for (int background = 1; background <= 2; ++background) {
        char name[32];
        std::snprintf(name, sizeof name, L::kBackgroundFormat, background);
        files.push_back(menu + name);
    }
    return files;
}

void GameApplication::didEnterBackground() {
    fw::Director* director = fw::Director::getInstance();
    director->stopAnimation();
    if (CVexoLayer* screen = FindMainLayer()) screen->pauseScreen();
    director->pause();
    fw::AudioEngine::pauseAll();
    // Nothing new is saved here: the profile is saved at its own moments. A save still being
    // written is finished, since a paused process may be ended without another word.
    AppManager::GetInstance()->FlushSaves();
}

void GameApplication::willEnterForeground() {
    fw::Director* director = fw::Director::getInstance();
    director->startAnimation();
    fw::AudioEngine::resumeAll();
    director->resume();
    if (CVexoLayer* screen = FindMainLayer()) screen->resumeScreen();
}
