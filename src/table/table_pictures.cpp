#include "table/table_pictures.h"

#include <cstdio>

#include "profile/app_manager.h"

std::vector<std::string> TablePictures() {
    char background[32];
    std::snprintf(background, sizeof background, "game_bg_%d.jpg", AppManager::GetInstance()->get_bg_num());
    const std::string game = "qvImage/game/", effect = "qvImage/effect/", menu = "qvImage/menu/";
    return {
        game + background,           game + "game_card.png",          game + "game_profile.png",
        game + "blind_turn.png",     game + "mark_first.png",         game + "num_box.png",
        effect + "game_eff_0.png",   effect + "game_eff_1.png",       effect + "game_eff_2.png",
        effect + "game_eff_3.png",   effect + "game_eff_4.png",       effect + "game_eff_5.png",
        effect + "game_eff_hit.png", effect + "game_eff_hit_ani.png", effect + "game_eff_smog.png",
        menu + "m_pop_back.png",     menu + "s_pop_back.png",         menu + "toast.png",
        menu + "mark_ad.png",
    };
}
