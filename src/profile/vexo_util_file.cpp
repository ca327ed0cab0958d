#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <new>

#include "profile/atomic_file.h"
#include "profile/vexo_util.h"

namespace {

std::mutex g_pathMutex;
std::string g_writablePath;

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

// The scramble key. Its top byte has the high bit set so that an unscrambled
// record read as scrambled turns small counters such as the level into large
// negative numbers, which is how such a file is recognised on load.
constexpr unsigned char kScrambleKey[4] = {0x3c, 0x71, 0xd4, 0xa7};

}  // namespace

void VexoUtil::SetWritablePath(const std::string& dir) {
    std::lock_guard<std::mutex> lock(g_pathMutex);
    g_writablePath = dir;
    if (!g_writablePath.empty() && g_writablePath.back() != '/') g_writablePath.push_back('/');
}

std::string VexoUtil::GetWritablePath() {
    std::lock_guard<std::mutex> lock(g_pathMutex);
    return g_writablePath;
}

void VexoUtil::LoadFile(const std::string& name, std::unique_ptr<unsigned char[]>* buffer,
                        std::size_t* size) {
    if (buffer == nullptr || size == nullptr) return;
    buffer->reset();
    *size = 0;

    const std::string path = GetWritablePath() + name;
    // Only a plain file has a length; a directory in its place "opens" and
    // reports a nonsensical one.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) return;
    if (std::fseek(f.get(), 0, SEEK_END) != 0) return;
    const long length = std::ftell(f.get());
    if (length < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0) return;

    const std::size_t want = static_cast<std::size_t>(length);
    // An empty file still hands back a (zero-length) buffer: it exists.
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[want > 0 ? want : 1]);
    if (!data) return;
    // A file that shrank while being read yields what was really there.
    const std::size_t got = want > 0 ? std::fread(data.get(), 1, want, f.get()) : 0;
    *buffer = std::move(data);
    *size = got;
}

bool VexoUtil::SaveFile(const std::string& name, const void* data, std::size_t length, std::string* error) {
    if (data == nullptr || length == 0) {
        if (error) *error = "nothing to write";
        return false;
    }
    return AtomicFile::Write(GetWritablePath() + name, data, length, error);
}

void VexoUtil::SimpleEncrypt(unsigned char* buffer, std::size_t length) {
    if (buffer == nullptr) return;
    // Eight bytes at a time (the key twice over), since every settled round
    // scrambles the whole record; the tail byte by byte.
    unsigned char key8[8];
    for (int k = 0; k < 8; ++k) key8[k] = kScrambleKey[k % 4];
    std::uint64_t keyWord = 0;
    std::memcpy(&keyWord, key8, sizeof keyWord);
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, buffer + i, sizeof word);
        word ^= keyWord;
        std::memcpy(buffer + i, &word, sizeof word);
    }
    for (; i < length; ++i) buffer[i] ^= kScrambleKey[i % 4];
}
