// The save file and the host's value queries.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "profile/app_manager.h"
#include "profile/atomic_file.h"
#include "profile/vexo_util.h"
#include "profile/wall_clock.h"

namespace {

constexpr const char* kSaveFileName = "uCPetalfold.100";
constexpr std::size_t kRecordSize = sizeof(S_SAVE_DATA);
constexpr std::int32_t kGameSpeedMax = 3;
constexpr std::int32_t kBgSettingMax = 2;
constexpr std::uint8_t kAiStrengthMax = 2;

// Offsets of the one-byte flags, which must read as 0 or 1 to be bools.
constexpr std::size_t kBoolOffsets[] = {
    offsetof(S_SAVE_DATA, m_bSound),        offsetof(S_SAVE_DATA, m_bBGM),
    offsetof(S_SAVE_DATA, m_bVibrate),      offsetof(S_SAVE_DATA, m_bReview),
    offsetof(S_SAVE_DATA, m_bMessageAlarm),
};

// Copies raw file bytes into the record. A flag byte other than 0 counts as
// set and is stored as 1, and the UID text is kept terminated, so that no
// damaged file can give a field a value its type cannot hold. Returns
// whether any byte had to be changed for that.
bool CopyIntoRecord(S_SAVE_DATA& record, const unsigned char* bytes) {
    unsigned char image[kRecordSize];
    std::memcpy(image, bytes, kRecordSize);
    for (std::size_t off : kBoolOffsets) image[off] = image[off] != 0 ? 1 : 0;
    image[offsetof(S_SAVE_DATA, m_sUID) + sizeof(record.m_sUID) - 1] = 0;
    std::memcpy(static_cast<void*>(&record), image, kRecordSize);
    return std::memcmp(image, bytes, kRecordSize) != 0;
}

// A free name beside the save file for keeping a file that cannot be used
// as it is: "<name>.<why>", or "<name>.<why>.<n>" when that is taken. Never
// an existing name, since moving onto one would replace what it holds.
std::filesystem::path AsideName(const std::filesystem::path& file, const char* why) {
    std::filesystem::path candidate = file;
    candidate += std::string(".") + why;
    for (unsigned long n = 1;; ++n) {
        std::error_code ec;
        const bool taken = std::filesystem::exists(candidate, ec);
        if (ec) return {};  // the directory cannot be read: keep nothing rather than guess
        if (!taken) return candidate;
        candidate = file;
        candidate += std::string(".") + why + "." + std::to_string(n);
    }
}

// The options index fixed tables (speed factors, background pictures): a
// value outside them is put back to the new-profile value. Returns whether
// anything had to be changed.
bool RepairOptions(S_SAVE_DATA& record) {
    bool repaired = false;
    if (record.m_iGameSpeed < 0 || record.m_iGameSpeed > kGameSpeedMax) {
        record.m_iGameSpeed = 0;
        repaired = true;
    }
    if (record.m_iBgSetting < 0 || record.m_iBgSetting > kBgSettingMax) {
        record.m_iBgSetting = 0;
        repaired = true;
    }
    if (record.m_cAiStrength > kAiStrengthMax) {
        record.m_cAiStrength = 0;
        repaired = true;
    }
    return repaired;
}

// A file longer than the record: only its head is the profile. The whole
// file is moved aside (a rename costs nothing however long it is), and the
// head, exactly as read, put back in its place, so that the profile is on
// disk under its own name at once. When that cannot be written the file goes
// back where it was.
void KeepLongAside(const std::filesystem::path& file, const unsigned char* head, std::uint64_t fileSize) {
    const std::filesystem::path aside = AsideName(file, "long");
    std::error_code ec;
    if (!aside.empty()) std::filesystem::rename(file, aside, ec);
    if (aside.empty() || ec) {
        std::fprintf(
            stderr,
            "petalfold: the save file %s holds %llu bytes, more than a profile's %zu; the profile is "
            "read from its first %zu, and the rest cannot be kept aside (%s), so the next save drops "
            "it\n",
            file.c_str(), static_cast<unsigned long long>(fileSize), kRecordSize, kRecordSize,
            aside.empty() ? "the folder cannot be read" : ec.message().c_str());
        return;
    }
    std::string error;
    if (!AtomicFile::Write(file.string(), head, kRecordSize, &error)) {
        std::filesystem::rename(aside, file, ec);
        std::fprintf(
            stderr,
            "petalfold: the save file %s holds %llu bytes, more than a profile's %zu; the profile is "
            "read from its first %zu, and the file stays as it was (%s)\n",
            file.c_str(), static_cast<unsigned long long>(fileSize), kRecordSize, kRecordSize, error.c_str());
        return;
    }
    std::fprintf(
        stderr,
        "petalfold: the save file %s holds %llu bytes, more than a profile's %zu; the profile is read "
        "from its first %zu, and the whole file is kept as %s\n",
        file.c_str(), static_cast<unsigned long long>(fileSize), kRecordSize, kRecordSize, aside.c_str());
}

// Moves or copies the file to a free aside name; any failure leaves it where
// it is.
void KeepAside(const std::filesystem::path& file, const char* why, bool move) {
    const std::filesystem::path aside = AsideName(file, why);
    if (aside.empty()) return;
    std::error_code ec;
    if (move) {
        std::filesystem::rename(file, aside, ec);
    } else {
        std::filesystem::copy_file(file, aside, ec);
    }
}

// What makes two failed saves the same failure: the step that failed (the
// words before the file's name or a count) and the system's reason (after the
// last ": "), without the names and numbers that differ from save to save.
std::string SaveFailureCause(const std::string& error) {
    const std::size_t reason = error.rfind(": ");
    std::string step;
    for (const char c : error.substr(0, reason)) {
        if (c == '/' || (c >= '0' && c <= '9')) break;
        step += c;
    }
    return step + "|" + (reason == std::string::npos ? std::string() : error.substr(reason + 2));
}

}  // namespace

int AppManager::Load() {
    // A save still being written must not land over the file after it was read.
    FlushSaves();
    std::unique_ptr<unsigned char[]> buffer;
    std::size_t size = 0;
    std::uint64_t fileSize = 0;
    VexoUtil::LoadFileHead(kSaveFileName, kRecordSize, &buffer, &size, &fileSize);

    static_cast<S_SAVE_DATA&>(*this) = S_SAVE_DATA{};
    PublishHostValues();

    const std::filesystem::path file = VexoUtil::GetWritablePath() + kSaveFileName;
    std::error_code ec;
    if (!buffer || size < kRecordSize) {
        // Too short to be a profile, or present but unreadable: the start
        // goes on as without a file, and the file is kept aside so that the
        // new profile saved next cannot overwrite it.
        if (std::filesystem::exists(file, ec)) {
            KeepAside(file, buffer ? "short" : "unreadable", true);
        }
        return 0;
    }
    // Only the first bytes are the profile; the next save would drop the
    // rest, so the whole file is kept.
    if (fileSize > kRecordSize) KeepLongAside(file, buffer.get(), fileSize);

    VexoUtil::SimpleEncrypt(buffer.get(), kRecordSize);
    bool damaged = CopyIntoRecord(*this, buffer.get());
    if (!check_save_file()) {
        // Not a scrambled record: take the bytes as they were read.
        VexoUtil::SimpleEncrypt(buffer.get(), kRecordSize);
        damaged = CopyIntoRecord(*this, buffer.get());
        // Implausible either way round: whatever this file is, the game
        // goes on with it, but a copy of it outlives the next save.
        damaged = damaged || !check_save_file();
    }
    // After the plausibility check, which reads the speed as it was written.
    damaged = RepairOptions(*this) || damaged;
    if (damaged) KeepAside(file, "damaged", false);
    PublishHostValues();
    return 1;
}

int AppManager::Save() {
    m_iSaveVer = appVersion;
    unsigned char scratch[kRecordSize];
    std::memcpy(scratch, static_cast<const S_SAVE_DATA*>(this), kRecordSize);
    VexoUtil::SimpleEncrypt(scratch, kRecordSize);
    if (saveTarget == SaveTarget::Memory) {
        std::memcpy(memorySave.data(), scratch, kRecordSize);
        PublishHostValues();
        return 1;
    }
    if (saveWriter_) {
        TakeSaveOutcomes();
        saveWriter_->Submit(VexoUtil::GetWritablePath() + kSaveFileName,
                            std::vector<unsigned char>(scratch, scratch + kRecordSize));
        PublishHostValues();
        return 1;
    }
    std::string error;
    NoteSaveOutcome(VexoUtil::SaveFile(kSaveFileName, scratch, kRecordSize, &error), error);
    PublishHostValues();
    return 1;
}

void AppManager::NoteSaveOutcome(bool ok, const std::string& error) {
    if (ok) {
        saveFailing_ = false;
        saveNoticeOwed_ = false;
        toldSaveCause_.clear();
    } else {
        if (const std::string cause = SaveFailureCause(error); cause != toldSaveCause_) {
            toldSaveCause_ = cause;
            std::fprintf(stderr,
                         "petalfold: the profile could not be saved (%s); the next save tries again\n",
                         error.c_str());
        }
        if (!saveFailing_) {
            saveFailing_ = true;
            saveNoticeOwed_ = true;
            if (saveFailureListener_) saveFailureListener_();
        }
    }
}

void AppManager::TakeSaveOutcomes() {
    std::vector<SaveWriter::Outcome> outcomes;
    {
        std::lock_guard<std::mutex> l(outcomesLock_);
        outcomes.swap(outcomes_);
    }
    for (const SaveWriter::Outcome& o : outcomes) NoteSaveOutcome(o.ok, o.error);
}

void AppManager::setSavesInBackground(MainThreadPoster toMainThread) {
    // Whatever was handed over is written before the way of writing changes.
    FlushSaves();
    saveWriter_.reset();
    toMainThread_ = std::move(toMainThread);
#ifndef __EMSCRIPTEN__
    if (!toMainThread_) return;
    saveWriter_ = std::make_unique<SaveWriter>(
        [](const std::string& path, const std::vector<unsigned char>& bytes, std::string* error) {
            return AtomicFile::Write(path, bytes.data(), bytes.size(), error);
        },
        [this](const SaveWriter::Outcome& outcome) {
            {
                std::lock_guard<std::mutex> l(outcomesLock_);
                outcomes_.push_back(outcome);
            }
            toMainThread_([this] { TakeSaveOutcomes(); });
        });
#endif
}

void AppManager::FlushSaves() {
    if (!saveWriter_) return;
    saveWriter_->Flush();
    TakeSaveOutcomes();
}

bool AppManager::takeSaveFailureNotice() {
    const bool owed = saveNoticeOwed_;
    saveNoticeOwed_ = false;
    return owed;
}

void AppManager::setSaveFailureListener(std::function<void()> listener) {
    saveFailureListener_ = std::move(listener);
}

bool AppManager::check_save_file() {
    return m_iGameSpeed >= -1000 && m_iUserLevel >= -1000;
}

int AppManager::Game_Save(int flag) {
    roundInProgress = flag;
    return Save();
}

std::int32_t AppManager::getIntValue(int index) {
    switch (index) {
        case 0:
            return hostMessageAlarm_.load() ? 1 : 0;
        case 1:
            return hostUserLevel_.load();
        case 2: {
            const std::int32_t n = pushCount.load();
            if (n < 0) return 1;
            // 2^(n+1) in 32-bit unsigned arithmetic: nothing is left once the
            // bit has been shifted out.
            const std::uint32_t value = n >= 31 ? 0u : (1u << (n + 1));
            return static_cast<std::int32_t>(value);
        }
        default:
            return 0;
    }
}

std::int64_t AppManager::getInt64Value(int index) {
    if (index == 1001) return WallClock::Now();
    return 0;
}

std::string AppManager::getStringValue(int /*index*/) {
    return std::string();
}
