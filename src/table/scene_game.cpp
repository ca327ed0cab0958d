// The game table's build step, its touch areas and sounds, the guarded waits
// for callbacks, and pause and resume.

#include "table/scene_game.h"

#include <cassert>
#include <memory>

#include "draw/draw.h"
#include "framework/framework.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "rules/game_manager.h"
#include "shell/build_scene.h"
#include "table/node_card.h"
#include "table/node_gui.h"
#include "table/table_pictures.h"

void CSceneGame::DecodePicturesAhead() {
    // Expected rather than only decoded ahead: those still cached from an earlier table (the menu
    // reached by the back key) stay for the next one instead of going with the swap to the menu.
    fw::TextureCache* cache = fw::Director::getInstance()->getTextureCache();
    cache->expect(TableFirstPictures());
    cache->expectAfterSwap(TableLaterPictures());
}

fw::Scene* CSceneGame::buildScene() {
    // A table that could not be built is no screen to hand over to: the
    // caller keeps its own screen instead of showing an empty scene.
    return BuildLayerSceneOrNull<CSceneGame>();
}

bool CSceneGame::init() {
    // What the round draws later (effects, popups) stays decoded across the swap that brings this
    // table in, and what is not decoded yet is decoded ahead while the table deals.
    DecodePicturesAhead();
    Init_Var();
    manager = CGameManager::GetInstance();
    cards = CGameCard::GetInstance();

    gui = CNodeGUI::create();
    if (!gui) return false;
    addChild(gui, 0);

    cardNode = CNodeCard::create();
    if (!cardNode) return false;
    addChild(cardNode, 0);
    // The card layer reaches its screen as its parent; on any other parent its
    // end-of-animation callbacks would go nowhere and the round would stall.
    assert(dynamic_cast<CNodeCardScreen*>(cardNode->getParent()) == this);
    if (dynamic_cast<CNodeCardScreen*>(cardNode->getParent()) != this) return false;

    _make_button_area();
    addTouchListener();
    addKeyListener();
    initStartScene();
    return true;
}

void CSceneGame::Init_Var() {
    selectedCard = -1;
    peekSlot = -1;
    pressedArea = -1;
    dealStep = 0;
    manager = nullptr;
    cards = nullptr;
    cardNode = nullptr;
    gui = nullptr;
    gameTable.Clear();
    awaited = Awaited::None;
    waitSerial = 0;
    noticeSerial = 0;
}

void CSceneGame::_make_button_area() {
    // Bare areas: no node, so nothing is scaled while they are pressed.
    gameTable.Append(S_SELECT_MENU{nullptr, 0, 1080, 6, 454, -1, 1.0f, 0.95f});
    gameTable.Append(S_SELECT_MENU{nullptr, 0, 1080, 684, 1542, -1, 1.0f, 0.95f});
}

void CSceneGame::_sound_preload_game() {
    for (const char* file : AppManager::kGameSoundFiles)
        VexoUtil::PreLoadEff(AppManager::kSoundDir, file, true);
}

void CSceneGame::_sound_unload_game() {
    for (const char* file : AppManager::kGameSoundFiles)
        VexoUtil::PreLoadEff(AppManager::kSoundDir, file, false);
}

void CSceneGame::pauseScreen() {
    CVexoLayer::pauseScreen();
    app->timerPause();
}

void CSceneGame::resumeScreen() {
    CVexoLayer::resumeScreen();
    app->timerResume();
}

void CSceneGame::expectCallback(Awaited what, std::function<void()> fallback) {
    awaited = what;
    const std::uint32_t serial = ++waitSerial;
    draw->delay_and_callfunc(this, kCallbackLimit, [this, what, serial, fallback = std::move(fallback)] {
        if (serial != waitSerial || awaited != what) return;
        // The step takes the wait over itself, as it would from the callback.
        fallback();
    });
}

bool CSceneGame::takeCallback(Awaited what) {
    if (awaited != what) return false;
    awaited = Awaited::None;
    ++waitSerial;
    return true;
}

std::function<void()> CSceneGame::guarded(std::function<void()> next) {
    auto done = std::make_shared<bool>(false);
    auto step = std::make_shared<std::function<void()>>(std::move(next));
    auto once = [this, done, step] {
        if (*done) return;
        *done = true;
        // An effect that ends while the table is being left starts nothing.
        if (state == kStateLeaving) return;
        (*step)();
    };
    draw->delay_and_callfunc(this, kCallbackLimit, once);
    return once;
}
