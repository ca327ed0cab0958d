#pragma once
// The process-wide profile owner: the save record, the money, the statistics
// and the calendar rules. The record is the leading base so that every screen
// reads and writes its fields directly (app->m_lUserMoney), and so that the
// bytes written to the save file are exactly those fields.

#include <atomic>
#include <cstdint>
#include <string>

#include "profile/app_info.h"
#include "profile/save_data.h"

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
    static int FindIdx(const std::string& text, const std::string& key);
    static std::string ReadString(const std::string& text, const std::string& key);
    void setPrevSaveData();
    int OnPrevSave(int code, const std::string& text);

    // ---- Run-time state, never saved ----
    // Persistence.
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

    // Navigation: 5004 another round after the ad screen, 5005 the menu.
    std::int32_t afterAdTarget = 5004;

  private:
    AppManager();
    friend struct AppManagerTestPeer;

    // The record fields the host may read from its own thread, copied at
    // every save and level change (the only moments they change).
    void PublishHostValues();
    void NewProfile();

    std::atomic<std::int32_t> hostUserLevel_{0};
    std::atomic<bool> hostMessageAlarm_{false};
};
