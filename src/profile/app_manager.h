#pragma once
// The process-wide profile owner: the save record, the money, the statistics,
// the calendar rules, the sound and the popup builders every screen shares.
// The record is the leading base so that every screen reads and writes its
// fields directly (app->m_lUserMoney), and so that the bytes written to the
// save file are exactly those fields.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "profile/app_info.h"
#include "profile/save_data.h"
#include "profile/save_writer.h"

namespace fw {
struct Color4B;
class Label;
class Node;
class Sprite;
}  // namespace fw
struct S_SELECT_MENU_TABLE;

class AppManager : public S_SAVE_DATA {
  public:
    static AppManager* GetInstance();

    AppManager(const AppManager&) = delete;
    AppManager& operator=(const AppManager&) = delete;

    // ---- Save file (app_manager_save.cpp) ----
    int Load();
    int Save();
    bool check_save_file();
    int Game_Save(int flag);

    // Host value queries; safe to call from any thread.
    std::int32_t getIntValue(int index);
    std::int64_t getInt64Value(int index);
    std::string getStringValue(int index);

    // ---- Economy (app_manager_money.cpp, app_manager_result.cpp) ----
    static constexpr std::int64_t kMoneyLimit = 9220000000000000000LL;

    std::int64_t fn_Get_User_Money();
    std::int64_t fn_Get_Com_Money();
    void fn_Add_User_Money(std::int64_t m);
    void fn_Del_User_Money(std::int64_t m);
    void fn_Add_Com_Money(std::int64_t m);
    void fn_Del_Com_Money(std::int64_t m);
    std::int64_t fn_Add_User_WinMoney(std::int64_t m);
    std::int64_t fn_Add_Com_WinMoney(std::int64_t m);
    bool fn_User_Pasan_Check();
    bool fn_Com_Pasan_Check();
    std::int64_t get_seed_money(int level);
    void set_user_money();
    void set_com_money();
    void set_user_pasan();
    void set_com_pasan();
    void set_lv_up();
    std::int64_t set_push();
    void setUserWinResult();
    void setComWinResult();
    void send_result_achivement();
    void send_clear_achivement();
    std::int64_t fn_get_this_month_get_money();
    int get_leaderboard_id(int yearIndex, int month);

    // ---- Advertisement pacing (app_manager_ad_pacing.cpp) ----
    // Asks the host to have an interstitial ready; each round the table starts
    // or continues asks again.
    void setRequestAD();
    // Whether the way from the table to the next round or the menu passes
    // through the advertisement screen: it always does.
    bool chkDisplayAD();
    // After a level clear: 1 offer the share request, 2 the review request,
    // 0 neither. The share wins when both are due.
    int chkReviewShare();

    // ---- Calendar (app_manager_calendar.cpp, app_manager_timer.cpp) ----
    std::int32_t GetCurrentDayInt(int days);
    bool check_daily();
    void init_rank_time();
    int get_rank_year_index(int year);
    int get_bg_num();
    int get_cross_save_csr();
    int set_cross_save_csr(int cursor);
    void timerStart();
    std::int64_t timerStop();
    void timerPause();
    void timerResume();
    std::int64_t getTimerTime();
    std::string get_time_text(int seconds);

    // ---- Earlier-version import (app_manager_import.cpp) ----
    // The longest earlier-version text taken: every key with the longest
    // value any of them can hold comes to under 8 KiB; a longer text is
    // refused whole (said on stderr) and the start goes on with a new profile.
    static constexpr std::size_t kPrevSaveTextLimit = std::size_t{64} * 1024;
    static int FindIdx(const std::string& text, const std::string& key);
    static std::string ReadString(const std::string& text, const std::string& key);
    void setPrevSaveData();
    int OnPrevSave(int code, const std::string& text);

    // ---- Sound and vibration (app_manager_sound.cpp) ----
    // Every caller names a sound by its index into this table; the files lie
    // under "sounds/".
    static constexpr int kSoundCount = 36;
    static constexpr const char* kSoundFiles[kSoundCount] = {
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
    static constexpr const char* kSoundDir = "sounds/";
    // The effect sounds the game table keeps loaded while it is shown, in the
    // order they are loaded.
    static constexpr int kGameSoundCount = 7;
    static constexpr const char* kGameSoundFiles[kGameSoundCount] = {
        "eff_card_basic.mp3",  "eff_card_empty.mp3",  "eff_card_hide.mp3", "eff_card_move.mp3",
        "eff_card_strong.mp3", "eff_game_popup2.mp3", "eff_game_stop.mp3",
    };
    // The file of a sound index; null for an index outside the table.
    static const char* SoundFile(int index);

    // m_bBGM gates music and effects alike; m_bSound plays no part.
    int PlayEff(int index, bool loop);
    void PlayEffAfterDelay(float delay, int index, fw::Node* node, bool useSpeed, float rate);
    // The sound is an action of the node, so it is dropped when the node
    // leaves the scene graph or stops its actions before the delay passes.
    void makeEffAfterDelay(float delay, const std::string& file, fw::Node* node, bool useSpeed, float rate);
    void PlayEffByData(fw::Node* node, const std::string& file);
    void PlayDefaultButton();
    void PlayGameDefaultButton();
    // A request while the music still plays neither restarts nor switches it.
    void playBGM(int index);
    void stopBGM();
    void stopAllEffect();
    void resumeBGM(fw::Node* node, int index);
    void onResumeBGM(int index);
    // load true preloads the game table's effect sounds, false releases them.
    static void PreLoadGameEff(bool load);

    // ---- Shared builders (app_manager_stage.cpp, drawn by the installed AppManagerStage) ----
    // The popup backgrounds: an empty container (tag 5001) holding two halves
    // (tags 5002 and 5003) that wait outside the screen, left and right, until
    // make_open_ani_pop slides them together. Medium: 1080 x 648 at (540, 1100);
    // small: 1080 x 320 at (540, 960). A missing picture leaves the container
    // without halves.
    fw::Sprite* make_sprite_m_pop_default(fw::Node* parent);
    fw::Sprite* make_sprite_s_pop_default(fw::Node* parent);
    // The halves slide to x 540 in 0.2 s; fn runs on the container after 0.3 s,
    // so it is dropped when the container goes first.
    void make_open_ani_pop(fw::Node* container, std::function<void()> fn);
    // A label of the button-label table, size 70, centred at (x, y) in a
    // 336 x 80 box. Null for an index outside the table or a missing font.
    fw::Label* make_default_button(fw::Node* parent, int labelIndex, int x, int y);
    // The same button look with any text and colour; null for a missing font.
    fw::Label* make_default_button(fw::Node* parent, const std::string& text, const fw::Color4B& colour,
                                   int x, int y);
    // One button at x 540 (secondLabel < 0) or two at x 276 and 804, at
    // yBase + 110 on a medium (small) popup, each with its touch record in
    // screen coordinates appended to menu. Nothing when firstLabel < 0. A
    // button whose record finds no room in menu is not made. The fifth
    // argument is not used.
    void make_popup_button(fw::Node* parent, S_SELECT_MENU_TABLE* menu, int firstLabel, int secondLabel,
                           int unused, int yBase);
    void make_popup_s_button(fw::Node* parent, S_SELECT_MENU_TABLE* menu, int firstLabel, int secondLabel,
                             int unused, int yBase);
    // A card face of the card sheet, centred at (x, y), added to no parent.
    fw::Sprite* make_sprite_card(int pic, float x, float y, float scale);
    // A toast at (540, 340): after startDelay it fades in over 0.2 s, stays
    // holdTime seconds, fades out over 0.2 s and removes itself. The second
    // form shows it on the running scene.
    void showImgToast(fw::Node* parent, const std::string& text, float holdTime, float startDelay);
    void showImgToast(const std::string& text, float holdTime, float startDelay);
    // The toast of a failed rewarded video: code 100 (no network) or 10 (the
    // video did not load); any other code shows nothing.
    void showImgToastNetError(int code);
    // "수입 <money>" (gain) or "지출 <money>" centred at (x, y), with "스톱 시"
    // 80 above it when asked. Returns the money label.
    fw::Label* make_sprite_get_money(fw::Node* parent, std::int64_t amount, bool gain, int x, int y,
                                     int fontSize, bool withStopWord);

    // ---- Run-time state, never saved ----
    // Persistence.
    // Where Save() puts the scrambled record. The game always writes the
    // file; programs that play rounds by the thousand (benchmarks, soak runs)
    // may keep it in memory, so that they measure the rules and not the disk.
    enum class SaveTarget { File, Memory };
    SaveTarget saveTarget = SaveTarget::File;
    // The bytes of the last save made with SaveTarget::Memory.
    std::array<unsigned char, sizeof(S_SAVE_DATA)> memorySave{};

    // A save that fails leaves the previous file as it was, says why on
    // stderr, and is owed to the player as one short toast until a save
    // succeeds again; the record in memory stays the truth meanwhile.
    static constexpr const char* kSaveFailedText = "저장에 실패했습니다";
    bool saveFailing() const { return saveFailing_; }
    // True once for each run of failed saves: whoever shows the toast takes it.
    bool takeSaveFailureNotice();
    // Called right after the failed save that starts such a run; the
    // application shows the toast from here when a screen can show it.
    void setSaveFailureListener(std::function<void()> listener);

    // From now on Save() hands a snapshot of the record to a writer thread and returns at once, so
    // that no frame waits for the disk; `toMainThread` runs the outcome's bookkeeping (stderr, the
    // notice, the listener) where the game runs. An empty function: the saves handed over are
    // written, and Save() writes in the calling thread again. The browser edition has no threads:
    // there its saves always stay in the calling thread.
    using MainThreadPoster = std::function<void(std::function<void()>)>;
    void setSavesInBackground(MainThreadPoster toMainThread);
    bool savesInBackground() const { return saveWriter_ != nullptr; }
    // Waits until every save asked for is on disk (or failed) and its outcome noted: quitting and
    // pausing call it, so that the last save is whole on disk when the process may end.
    void FlushSaves();

    S_APP_INFO appInfo;
    std::int32_t appVersion = 0;
    std::int32_t roundInProgress = 0;
    std::string prevSaveText;

    // Result of the last settled round.
    std::int64_t resultMoneyMulti = 0;
    std::int64_t resultTotalMulti = 0;
    std::int64_t resultScore = 0;
    std::int64_t resultPoints = 0;
    std::int64_t resultMoney = 0;
    std::int64_t resultStake = 0;
    std::int32_t resultPushMulti = 0;
    std::int32_t resultKind = 0;
    // The closing choice of the result popup (5 leave, 6 another round).
    std::int32_t resultButton = 0;
    bool newBestMoney = false;
    bool newBestScore = false;
    bool newBestStreak = false;
    // Pushes in a row. Atomic because the host may ask for the push
    // multiplier from its own thread.
    std::atomic<std::int32_t> pushCount{0};

    // Calendar.
    std::int32_t attendBonus = 1;
    std::int32_t rankYear = 0;
    std::int32_t rankMonth = 0;
    std::int64_t rankEndTime = 0;
    bool timerRunning = false;
    bool timerPaused = false;
    std::int64_t timerStartTime = 0;
    std::int64_t timerPauseTime = 0;
    std::int64_t timerElapsed = 0;

    // Audio id of the menu music, -1 when none plays.
    std::int32_t bgmId = -1;

    // Navigation: 5004 another round after the ad screen, 5005 the menu.
    std::int32_t afterAdTarget = 5004;
    // The share request was answered in this process: it is not offered again
    // until the next start.
    bool shareAnswered = false;

    // Menu popups: the kind and value an opener stores just before it builds
    // the popup, which copies them when it is built.
    std::int32_t popMenuKind = 0;
    std::int32_t popMenuValue = 0;

  private:
    AppManager();
    friend struct AppManagerTestPeer;

    // The record fields the host may read from its own thread, copied at
    // every save and level change (the only moments they change).
    void PublishHostValues();
    void NewProfile();

    bool saveFailing_ = false;
    bool saveNoticeOwed_ = false;
    // The cause of the last failed save told on stderr; empty once a save
    // works. A save failing again for the same cause is not told again.
    std::string toldSaveCause_;
    std::function<void()> saveFailureListener_;
    // The outcome of one save: the file written, or the failure told and owed as a notice.
    void NoteSaveOutcome(bool ok, const std::string& error);
    // Notes the outcomes the writer thread reported so far, on the calling (main) thread.
    void TakeSaveOutcomes();
    MainThreadPoster toMainThread_;
    std::mutex outcomesLock_;
    std::vector<SaveWriter::Outcome> outcomes_;
    // Last, so that it goes first: its thread writes what still waits and reports through the
    // members above.
    std::unique_ptr<SaveWriter> saveWriter_;

    std::atomic<std::int32_t> hostUserLevel_{0};
    std::atomic<bool> hostMessageAlarm_{false};
};
