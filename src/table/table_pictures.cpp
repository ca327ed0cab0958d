/*
 * Lists the table's picture paths in two groups and joins them on request. The first group depends
 * on the profile's current background number, so it is worked out anew on each call, while the
 * later group is fixed.
 */
#include "table/table_pictures.h"

#include <cstdio>

#include "profile/app_manager.h"

namespace {
constexpr const char* kGame = "qvImage/game/";
constexpr const char* kEffect = "qvImage/effect/";
constexpr const char* kMenu = "qvImage/menu/";

std::string In(const char* folder, const char* name) {
    return std::string(folder) + name;
}
}  // namespace

std::vector<std::string> TableFirstPictures() {
    // The longest int, with its sign, makes a 23-character name, which fits with its terminator.
    // Background 3 gives "game_bg_3.jpg".
    char background[32];
    std::snprintf(background, sizeof background, "game_bg_%d.jpg", AppManager::GetInstance()->get_bg_num());
    return {
        In(kGame, background),         In(kGame, "game_card.png"),    In(kGame, "game_profile.png"),
        In(kGame, "blind_turn.png"),   In(kGame, "mark_first.png"),   In(kGame, "num_box.png"),
        In(kEffect, "game_eff_2.png"), In(kEffect, "game_eff_4.png"), In(kEffect, "game_eff_5.png"),
        In(kMenu, "s_pop_back.png"),   In(kMenu, "toast.png"),        In(kMenu, "mark_ad.png"),
    };
}

std::vector<std::string> TableLaterPictures() {
    return {
        In(kEffect, "game_eff_0.png"),       In(kEffect, "game_eff_1.png"),
        In(kEffect, "game_eff_3.png"),       In(kEffect, "game_eff_hit.png"),
        In(kEffect, "game_eff_hit_ani.png"), In(kEffect, "game_eff_smog.png"),
        In(kMenu, "m_pop_back.png"),
    };
}

std::vector<std::string> TablePictures() {
    std::vector<std::string> all = TableFirstPictures();
    // The returned list lives until the loop ends, so its strings can be moved out rather than
    // copied.
    for (std::string& p : TableLaterPictures()) all.push_back(std::move(p));
    return all;
}
