#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>

#include "profile/atomic_file.h"
#include "profile/vexo_util.h"

namespace {

std::mutex g_pathMutex;
std::string g_writablePath;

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
    std::uint64_t fileSize = 0;
    LoadFileHead(name, std::numeric_limits<std::size_t>::max(), buffer, size, &fileSize);
}

void VexoUtil::LoadFileHead(const std::string& name, std::size_t limit,
                            std::unique_ptr<unsigned char[]>* buffer, std::size_t* size,
                            std::uint64_t* fileSize) {
    if (buffer == nullptr || size == nullptr || fileSize == nullptr) return;
    buffer->reset();
    *size = 0;
    *fileSize = 0;

    const std::string path = GetWritablePath() + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return;
    struct ::stat st {};
    // Only a plain file has a length; a directory in its place "opens" and
    // reports a nonsensical one, and a pipe could hold the start forever.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        return;
    }
    *fileSize = static_cast<std::uint64_t>(st.st_size);
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(*fileSize, limit));
    // An empty file still hands back a (zero-length) buffer: it exists.
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[want > 0 ? want : 1]);
    if (!data) {
        ::close(fd);
        return;
    }
    // A file that shrank while being read yields what was really there.
    std::size_t got = 0;
    while (got < want) {
        const ssize_t n = ::read(fd, data.get() + got, want - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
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
