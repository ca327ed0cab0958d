// The score store opening a damaged database file: raw bytes, or a real
// database of the game's shape with bytes changed at chosen places. Whatever
// the file, the store opens it or keeps it aside and starts a new one, reads
// get through whatever it holds, and a value sent afterwards lands.

#include <fcntl.h>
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

void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) Finding("cannot write " + path.string());
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) Finding("cannot write " + path.string());
        done += static_cast<std::size_t>(n);
    }
    close(fd);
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

// SQLite's own file layer for unix, less what costs system calls on every
// input and changes nothing for one process alone on a folder in memory: the
// file locks (no other program opens these files; SQLite's "unix-none" layer),
// the syncs to the disk (nothing here is about a power cut) and the search for
// symbolic links along the path (there are none). Every open, read, write,
// truncation and deletion still reaches the file, so the store's own renames
// and header reads see what SQLite wrote.
sqlite3_vfs* gUnix = nullptr;
const sqlite3_io_methods* gUnixFile = nullptr;
sqlite3_io_methods gFile{};
sqlite3_vfs gVfs{};

int NoSync(sqlite3_file*, int) {
    return SQLITE_OK;
}

int OpenFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = gUnix->xOpen(gUnix, name, file, flags, outFlags);
    if (file->pMethods == nullptr) return rc;
    if (gUnixFile == nullptr) {
        gUnixFile = file->pMethods;
        gFile = *gUnixFile;
        gFile.xSync = NoSync;
    }
    if (file->pMethods != gUnixFile) Finding("a file of another kind in the unix-none layer");
    file->pMethods = &gFile;
    return rc;
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    if (name[0] != '/') return gUnix->xFullPathname(gUnix, name, size, out);
    if (static_cast<int>(std::strlen(name)) >= size) return SQLITE_CANTOPEN;
    sqlite3_snprintf(size, out, "%s", name);
    return SQLITE_OK;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gUnix = sqlite3_vfs_find("unix-none");
    if (gUnix == nullptr) Finding("SQLite has no unix-none file layer");
    gVfs = *gUnix;
    gVfs.zName = "petalfold-fuzz";
    gVfs.xOpen = OpenFile;
    gVfs.xFullPathname = FullPathname;
    if (sqlite3_vfs_register(&gVfs, 1) != SQLITE_OK) Finding("cannot register the file layer");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)Template();
    Clear();
    const fs::path path = Dir() / "scores.db";
    const std::vector<std::uint8_t> bytes = FileFor(data, size);
    Write(path, bytes);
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
