#include "screens/scene_menu.h"

#include <cstdio>
#include "app/build_scene.h"

#include "framework/sprite.h"

namespace {
constexpr const char* kMenuDir = "qvImage/menu/";
}  // namespace

bool CSceneMenu::crossShown = false;

fw::Scene* CSceneMenu::buildScene() {
    return BuildLayerScene<CSceneMenu>();
}

bool CSceneMenu::init() {
    _set_menu_bg();
    return true;
}

void CSceneMenu::Init_Var() {}
void CSceneMenu::Init_sprite_menu() {}

void CSceneMenu::_set_menu_bg() {
    char name[32];
    std::snprintf(name, sizeof name, "main_bg_%d.jpg", app->get_bg_num());
    fw::Texture* texture = draw->GetTexture(kMenuDir, name);
    fw::Sprite* bg = draw->createSpriteWithTexture(this, texture, fw::Rect{0, 0, 1080, 1920}, ALIGN_CENTER,
                                                   kTagBackground, -1);
    if (bg) bg->setPosition(540, 960);
}

void CSceneMenu::set_option(int, int, bool) {}
int CSceneMenu::onTouch_Option(int, int) {
    return -1;
}
void CSceneMenu::proc_menu_ani() {}
void CSceneMenu::proc_cross() {}
void CSceneMenu::onCrossView() {}
void CSceneMenu::procStart() {}
void CSceneMenu::openPopUp(int, int) {}
void CSceneMenu::onClosePopupValue(int) {
    state = kStateInput;
}
void CSceneMenu::onSendIntValue(int) {}
void CSceneMenu::Move_Next() {}
bool CSceneMenu::onTouchBegan(const fw::Touch&, fw::Event&) {
    return false;
}
void CSceneMenu::onTouchEnded(const fw::Touch&, fw::Event&) {}
void CSceneMenu::onBackKey(fw::Event&) {}
