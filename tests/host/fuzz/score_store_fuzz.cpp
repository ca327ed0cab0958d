// The score store opening a damaged database file: raw bytes, or a real
// database of the game's shape with bytes changed at chosen places. Whatever
// the file, the store opens it or keeps it aside and starts a new one, reads
// get through whatever it holds, and a value sent afterwards lands.

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/score_store.h"

namespace {

[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "score store: %s\n", what.c_str());
    std::abort();
}

namespace fs = std::filesystem;

const fs::path& Dir() {
    static const fs::path dir = [] {
        std::error_code ec;
        const fs::path base = fs::exists("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "pf_fuzz_scores_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) Finding("no private directory");
        return fs::path(pattern);
    }();
    return dir;
}

void Clear() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Dir(), ec)) fs::remove(e.path(), ec);
}

std::vector<std::uint8_t> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A database the store made, with a few boards and achievements in it.
const std::vector<std::uint8_t>& Template() {
    static const std::vector<std::uint8_t> bytes = [] {
        Clear();
        const fs::path path = Dir() / "scores.db";
        {
            ScoreStore store;
            if (!store.Open(path.string())) Finding("no template database: " + store.Error());
            for (int b = 1; b <= 40; ++b) store.SubmitScore(b * 37, std::int64_t{b} * 1000003);
            for (int a = 1; a <= 12; ++a) store.SetAchievement(a, a * 3);
            store.Commit();
        }
        std::vector<std::uint8_t> out = Read(path);
        Clear();
        return out;
    }();
    return bytes;
}

std::vector<std::uint8_t> FileFor(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    if (data[0] % 2 == 0) return std::vector<std::uint8_t>(data + 1, data + size);
    std::vector<std::uint8_t> file = Template();
    // Damage: (position, 4 bytes) groups overlaid on the real file.
    for (std::size_t i = 1; i + 7 <= size; i += 7) {
        const std::size_t at = (static_cast<std::size_t>(data[i]) << 16 |
                                static_cast<std::size_t>(data[i + 1]) << 8 | data[i + 2]) %
                               file.size();
        for (std::size_t k = 0; k < 4 && at + k < file.size(); ++k) file[at + k] = data[i + 3 + k];
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)Template();
    Clear();
    const fs::path path = Dir() / "scores.db";
    const std::vector<std::uint8_t> bytes = FileFor(data, size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ScoreStore store;
    if (!store.Open(path.string())) return 0;
    // A damaged row reads back as whatever it holds; the reads must only
    // get through it.
    (void)store.Boards();
    (void)store.Achievements();
    store.SubmitScore(5, 77);
    store.SetAchievement(2, 9);
    if (!store.Commit()) Finding("a value sent after opening did not land: " + store.Error());
    const auto five = store.Board(5);
    if (!five || five->last != 77) Finding("the value sent is not read back");
    return 0;
}
