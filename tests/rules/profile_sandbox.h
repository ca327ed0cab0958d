#pragma once
// A fresh profile for engine tests: the save file goes to a private directory
// (in memory when the machine offers /dev/shm, since every settled round
// saves), and both sides start with known money.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "profile/app_manager.h"
#include "profile/vexo_util.h"

class ProfileSandbox {
  public:
    ProfileSandbox() {
        std::error_code ec;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path(ec);
        std::string pattern = (base / "pf-rules-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        VexoUtil::SetWritablePath(dir_);
    }
    ~ProfileSandbox() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    ProfileSandbox(const ProfileSandbox&) = delete;
    ProfileSandbox& operator=(const ProfileSandbox&) = delete;

    const std::string& dir() const { return dir_; }
    bool saved() const {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::path(dir_) / "uCPetalfold.100", ec);
    }

    // A level-1 profile with the given balances.
    static void Reset(std::int64_t userMoney, std::int64_t comMoney) {
        AppManager* app = AppManager::GetInstance();
        static_cast<S_SAVE_DATA&>(*app) = S_SAVE_DATA{};
        app->m_lUserMoney = userMoney;
        app->m_lComMoney = comMoney;
        app->m_lUserLevelMoney = userMoney;
        app->m_lPointStake = 100;
        app->m_iUserLevel = 1;
        app->pushCount = 0;
        app->attendBonus = 1;
        app->resultKind = 0;
        app->resultMoney = 0;
        app->roundInProgress = 0;
        app->timerRunning = false;
        app->timerPaused = false;
        app->timerElapsed = 0;
    }

  private:
    std::string dir_;
};
