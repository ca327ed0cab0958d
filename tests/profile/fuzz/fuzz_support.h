#pragma once
// Shared pieces of the profile fuzz targets.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "profile/app_manager.h"
#include "profile/vexo_util.h"

namespace fuzz_support {

// A private writable directory for the whole run, in memory when possible so
// that saving on every input stays cheap.
inline std::string MakeWritableDir() {
    // Removed again when the run ends (libFuzzer leaves through exit()).
    struct Dir {
        std::filesystem::path path;
        ~Dir() {
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
    };
    static Dir dir;
    std::error_code ec;
    std::filesystem::path base = std::filesystem::exists("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "pf_fuzz_XXXXXX").string();
    // The targets empty this directory before every input, so a shared one
    // in its place would lose other files.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "no private directory for the fuzz run\n");
        std::abort();
    }
    dir.path = pattern;
    return pattern;
}

inline void ResetProfile(AppManager& app) {
    static_cast<S_SAVE_DATA&>(app) = S_SAVE_DATA{};
    app.prevSaveText.clear();
    app.pushCount = 0;
    app.resultMoney = 0;
    app.resultPoints = 0;
    app.newBestStreak = false;
}

[[noreturn]] inline void Finding(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// What must hold for any record, however it was made.
inline void CheckRecord(const AppManager& app) {
    if (std::memchr(app.m_sUID, 0, sizeof(app.m_sUID)) == nullptr) Finding("UID not terminated");
    const auto* bytes = reinterpret_cast<const unsigned char*>(static_cast<const S_SAVE_DATA*>(&app));
    for (std::size_t off :
         {offsetof(S_SAVE_DATA, m_bSound), offsetof(S_SAVE_DATA, m_bBGM), offsetof(S_SAVE_DATA, m_bVibrate),
          offsetof(S_SAVE_DATA, m_bReview), offsetof(S_SAVE_DATA, m_bMessageAlarm)}) {
        if (bytes[off] > 1) Finding("flag byte is not 0 or 1");
    }
}

// Runs the economy, calendar and money text over whatever the record holds;
// with the sanitizers on, any overflow or bad access is a finding.
inline void ExerciseEconomy(AppManager& app, std::int64_t amount) {
    const auto withinLimit = [&app] {
        return app.m_lUserMoney <= AppManager::kMoneyLimit && app.m_lComMoney <= AppManager::kMoneyLimit &&
               app.m_lUserLevelMoney <= AppManager::kMoneyLimit &&
               app.m_lTotalGainMoney <= AppManager::kMoneyLimit &&
               app.m_lTotalLostMoney <= AppManager::kMoneyLimit;
    };
    const bool wasWithinLimit = withinLimit();
    app.rankYear = 2024;
    app.rankMonth = static_cast<int>(static_cast<std::uint64_t>(amount) % 12);
    app.resultMoney = app.fn_Add_User_WinMoney(amount);
    app.resultPoints = amount;
    app.setUserWinResult();
    app.set_push();
    app.fn_Add_Com_WinMoney(amount);
    app.setComWinResult();
    app.set_lv_up();
    app.set_user_money();
    app.set_com_money();
    app.check_daily();
    app.get_bg_num();
    app.get_cross_save_csr();
    app.fn_get_this_month_get_money();
    app.get_time_text(static_cast<int>(amount));
    app.getIntValue(0);
    app.getIntValue(1);
    app.getIntValue(2);
    for (std::int64_t v :
         {app.m_lUserMoney, app.m_lComMoney, app.m_lTotalGainMoney, app.m_lBestGainMoney, amount}) {
        VexoUtil::SetDigitNumText(v, 1, 2, true, 1);
        VexoUtil::SetDigitNumText(v, 1, 0, true, 0);
        VexoUtil::SetDigitNumText(v, static_cast<int>(amount & 7), static_cast<int>(amount >> 60), true, 0);
    }
    // Money movements never carry a balance or total past the limit.
    if (wasWithinLimit && !withinLimit()) Finding("money above the limit");
}

}  // namespace fuzz_support
