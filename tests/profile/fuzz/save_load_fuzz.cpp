// The save-file loader over arbitrary file contents: it must end in a
// profile (or the no-file route with the file kept), and a loaded profile
// must save and load again unchanged.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "fuzz_support.h"

namespace {

std::vector<unsigned char> RecordBytes(const S_SAVE_DATA& r) {
    const auto* p = reinterpret_cast<const unsigned char*>(&r);
    return std::vector<unsigned char>(p, p + sizeof(S_SAVE_DATA));
}

// The file written for an input. The first byte chooses how: the input as
// it is (mostly short files), noise over the full length, or a real profile,
// scrambled or raw, damaged at chosen places and maybe followed by a tail.
std::vector<unsigned char> FileFor(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    const std::uint8_t mode = data[0] % 4;
    const std::uint8_t* rest = data + 1;
    const std::size_t n = size - 1;
    if (mode == 0) return std::vector<unsigned char>(data, data + size);
    std::vector<unsigned char> file(sizeof(S_SAVE_DATA), 0);
    if (mode == 1) {
        for (std::size_t i = 0; n > 0 && i < file.size(); ++i) file[i] = rest[i % n];
        return file;
    }
    S_SAVE_DATA r{};
    r.m_lUserMoney = r.m_lComMoney = r.m_lUserLevelMoney = 10000;
    r.m_lPointStake = 100;
    r.m_iUserLevel = 1;
    r.m_bBGM = r.m_bSound = r.m_bMessageAlarm = true;
    std::memcpy(file.data(), &r, sizeof(r));
    if (mode == 2) VexoUtil::SimpleEncrypt(file.data(), file.size());
    // Damage: pairs of (position, 3 bytes) overlaid on the record.
    std::size_t i = 0;
    for (; i + 5 <= n && i < 64; i += 5) {
        const std::size_t at = (static_cast<std::size_t>(rest[i]) << 8 | rest[i + 1]) % (file.size() - 2);
        std::memcpy(&file[at], rest + i + 2, 3);
    }
    if (mode == 3) file.insert(file.end(), rest + i, rest + n);
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string dir = [] {
        const std::string d = fuzz_support::MakeWritableDir();
        VexoUtil::SetWritablePath(d);
        return d;
    }();
    const std::filesystem::path file = std::filesystem::path(dir) / "uCPetalfold.100";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(e.path(), ec);
    const std::vector<unsigned char> bytes = FileFor(data, size);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    AppManager& app = *AppManager::GetInstance();
    fuzz_support::ResetProfile(app);
    const int loaded = app.Load();
    if (bytes.size() < sizeof(S_SAVE_DATA)) {
        if (loaded != 0) fuzz_support::Finding("a short file loaded as a profile");
        if (RecordBytes(app) != std::vector<unsigned char>(sizeof(S_SAVE_DATA), 0)) {
            fuzz_support::Finding("record not zero after the no-file route");
        }
        std::ifstream kept(std::filesystem::path(dir) / "uCPetalfold.100.short", std::ios::binary);
        std::vector<char> back((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        if (back.size() != bytes.size() ||
            (!bytes.empty() && std::memcmp(back.data(), bytes.data(), bytes.size()) != 0)) {
            fuzz_support::Finding("the short file was not kept as it was");
        }
        return 0;
    }
    if (loaded != 1) fuzz_support::Finding("a full-length file did not load");
    fuzz_support::CheckRecord(app);
    // The options index fixed tables on the menu and the table.
    if (app.m_iGameSpeed < 0 || app.m_iGameSpeed > 3) fuzz_support::Finding("game speed out of range");
    if (app.m_iBgSetting < 0 || app.m_iBgSetting > 2) fuzz_support::Finding("background out of range");

    app.appVersion = app.m_iSaveVer;
    const std::vector<unsigned char> before = RecordBytes(app);
    // A record that fails the plausibility check both ways round (only
    // noise does) cannot come back the same way; every other one must.
    const bool plausible = app.check_save_file();
    app.Save();
    fuzz_support::ResetProfile(app);
    if (app.Load() != 1) fuzz_support::Finding("a saved profile did not load");
    if (plausible && RecordBytes(app) != before) fuzz_support::Finding("save and load changed the record");

    std::int64_t amount = 0;
    std::memcpy(&amount, bytes.data(), sizeof(amount));
    fuzz_support::ExerciseEconomy(app, amount);
    return 0;
}
