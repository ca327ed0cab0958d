// pf_save_loop run DIR [THREADS]
//                         saves the profile into DIR over and over, each
//                         record a little further on, until it is killed;
//                         with THREADS (default 1) threads saving at once
// pf_save_loop check DIR  loads what is there and prints the number of the
//                         record it holds ("none" without a file); exits 1
//                         when the file is anything but one whole record
//
// Every field of a record is worked out from its number, so a file mixing
// two records, or cut short, cannot pass the check.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "profile/app_manager.h"
#include "profile/data_dir_lock.h"
#include "profile/vexo_util.h"

namespace {

constexpr const char* kSaveName = "uCPetalfold.100";

void Fill(S_SAVE_DATA& record, std::int64_t n) {
    record = S_SAVE_DATA{};
    for (int y = 0; y < 16; ++y) {
        for (int m = 0; m < 12; ++m) record.m_lMonthIncome[y][m] = n * 1000 + y * 12 + m;
    }
    record.m_lUserMoney = n;
    record.m_lComMoney = n * 3 + 1;
    record.m_lTotalPlayTime = n ^ 0x5a5a5a5a;
    record.m_iUserLevel = 1 + static_cast<std::int32_t>(n % 1000);
    record.m_iGameSpeed = static_cast<std::int32_t>(n % 4);
    record.m_iBgSetting = static_cast<std::int32_t>(n % 3);
    record.m_iTotalGames = static_cast<std::int32_t>(n & 0x7fffffff);
    record.m_bBGM = (n & 1) != 0;
    std::snprintf(record.m_sUID, sizeof record.m_sUID, "record-%lld", static_cast<long long>(n));
}

bool Matches(const S_SAVE_DATA& record, std::int64_t n) {
    S_SAVE_DATA want;
    Fill(want, n);
    return std::memcmp(&record, &want, sizeof want) == 0;
}

// Every record a thread writes has a number above the one loaded, so the file
// never goes back behind what was there when the run began, however the
// threads' renames interleave.
[[noreturn]] void SaveForever(std::atomic<std::int64_t>& next) {
    for (;;) {
        S_SAVE_DATA record;
        Fill(record, next.fetch_add(1) + 1);
        unsigned char bytes[sizeof record];
        std::memcpy(bytes, &record, sizeof record);
        VexoUtil::SimpleEncrypt(bytes, sizeof bytes);
        std::string error;
        if (!VexoUtil::SaveFile(kSaveName, bytes, sizeof bytes, &error)) {
            std::fprintf(stderr, "a save failed: %s\n", error.c_str());
            std::_Exit(4);
        }
    }
}

int Run(const std::string& dir, int threads) {
    if (!DataDirLock::HoldForProcess(dir)) return 3;
    AppManager& app = *AppManager::GetInstance();
    app.appVersion = 0;
    if (threads <= 1) {
        std::int64_t n = app.Load() == 1 ? app.m_lUserMoney : 0;
        for (;;) {
            Fill(app, ++n);
            app.Save();
        }
    }
    std::atomic<std::int64_t> next{app.Load() == 1 ? app.m_lUserMoney : 0};
    std::vector<std::thread> savers;
    for (int t = 0; t < threads; ++t) savers.emplace_back([&next] { SaveForever(next); });
    for (std::thread& saver : savers) saver.join();
    return 0;
}

int Check(const std::string& dir) {
    const std::filesystem::path file = std::filesystem::path(dir) / kSaveName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        std::printf("none\n");
        return 0;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size != sizeof(S_SAVE_DATA)) {
        std::fprintf(stderr, "the save file has %llu bytes\n", static_cast<unsigned long long>(size));
        return 1;
    }
    AppManager& app = *AppManager::GetInstance();
    if (app.Load() != 1) {
        std::fprintf(stderr, "the save file did not load\n");
        return 1;
    }
    const std::int64_t n = app.m_lUserMoney;
    if (n < 1 || !Matches(app, n)) {
        std::fprintf(stderr, "the save file is not one whole record (it says %lld)\n",
                     static_cast<long long>(n));
        return 1;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        for (const char* aside : {".damaged", ".short", ".long", ".unreadable"}) {
            if (name.find(aside) != std::string::npos) {
                std::fprintf(stderr, "the load kept %s aside\n", name.c_str());
                return 1;
            }
        }
    }
    std::printf("%lld\n", static_cast<long long>(n));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 4 && std::string(argv[1]) == "run")) {
        std::fprintf(stderr, "usage: %s run DIR [THREADS] | check DIR\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const std::string dir = argv[2];
    VexoUtil::SetWritablePath(dir);
    if (mode == "run") return Run(dir, argc == 4 ? std::atoi(argv[3]) : 1);
    if (mode == "check") return Check(dir);
    std::fprintf(stderr, "usage: %s run DIR [THREADS] | check DIR\n", argv[0]);
    return 2;
}
