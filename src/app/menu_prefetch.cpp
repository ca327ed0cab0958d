#include "app/menu_prefetch.h"

#include <cstdio>
#include <string>
#include <vector>

#include "framework/director.h"
#include "framework/texture_cache.h"
#include "profile/app_manager.h"
#include "screens/scene_menu_layout.h"

void PrefetchMenuPictures() {
    namespace L = menu_layout;
    const std::string dir = L::kDir;
    // The background the menu will pick from the loaded options; should an import change it, the
    // menu decodes its own and the unused one is dropped when the start screen has gone.
    char background[32];
    std::snprintf(background, sizeof background, L::kBackgroundFormat,
                  AppManager::GetInstance()->get_bg_num());
    fw::Director::getInstance()->getTextureCache()->prefetch(
        {dir + L::kMainPicture, dir + L::kSetPicture, dir + background});
}
