#include "app/menu_prefetch.h"

#include <cstdio>
#include <string>
#include <vector>

#include "draw/toast_style.h"
#include "framework/director.h"
#include "framework/label.h"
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

    // Every glyph the income line can show (the amount is written in digits and units), and the toast's.
    char income[160];
    std::snprintf(income, sizeof income, L::kIncomeFormat, "0123456789,.만억조냥원-");
    fw::Label::createWithTTF(income, L::kFont, static_cast<float>(L::kIncomeFontSize));
    fw::Label::createWithTTF("매일매일 출석해서 보너스를 받으세요! 0123456789일차 출석보너스를 받았습니다!",
                             kToastFont, static_cast<float>(kToastFontSize));
}
