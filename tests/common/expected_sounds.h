#pragma once
// The 36 sound files by index, as the game's sound table must name them. Kept
// apart from the code's own table so the tests check that table, and shared by
// the asset checks (every file exists and decodes) and the sound tests.

namespace expected {

inline constexpr int kSoundCount = 36;
inline constexpr const char* kSoundFiles[kSoundCount] = {
    "bgm.mp3",
    "eff_button.mp3",
    "eff_card_basic.mp3",
    "eff_card_empty.mp3",
    "eff_card_hide.mp3",
    "eff_card_move.mp3",
    "eff_card_popup.mp3",
    "eff_card_select.mp3",
    "eff_card_strong.mp3",
    "eff_game_bbuk.mp3",
    "eff_game_bisang.mp3",
    "eff_game_ddadak.mp3",
    "eff_game_jabbuk.mp3",
    "eff_game_jjok.mp3",
    "eff_game_nagari.mp3",
    "eff_game_popup1.mp3",
    "eff_game_popup2.mp3",
    "eff_game_score1.mp3",
    "eff_game_score2.mp3",
    "eff_game_score3.mp3",
    "eff_game_score4.mp3",
    "eff_game_score5.mp3",
    "eff_game_score6.mp3",
    "eff_game_score7.mp3",
    "eff_game_score8.mp3",
    "eff_game_score9.mp3",
    "eff_game_ssakssl.mp3",
    "eff_game_stop.mp3",
    "eff_popup.mp3",
    "eff_result_lose.mp3",
    "eff_result_new1.mp3",
    "eff_result_new2.mp3",
    "eff_result_popup.mp3",
    "eff_result_win1.mp3",
    "eff_result_win2.mp3",
    "eff_game_shake.mp3",
};

}  // namespace expected
