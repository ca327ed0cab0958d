#pragma once
// Static utilities of the profile: files in the writable directory, the save
// scramble, local-time helpers, the money text, and thin wrappers over the
// audio engine and the host's vibration.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

class VexoUtil {
  public:
    // ---- Files (vexo_util_file.cpp) ----
    // The directory that file names are appended to; the application sets it
    // at launch from the framework's writable path. A missing trailing "/" is
    // added.
    static void SetWritablePath(const std::string& dir);
    static std::string GetWritablePath();

    // Reads the whole file writable directory + name. Both outputs are
    // required; they are cleared first and stay empty when the file cannot
    // be opened, measured or held in memory.
    static void LoadFile(const std::string& name, std::unique_ptr<unsigned char[]>* buffer,
                         std::size_t* size);
    // Reads at most limit bytes from the start of writable directory + name,
    // whatever its length (a file of gigabytes costs no more than its head),
    // and gives the file's whole length in *fileSize. The outputs are
    // cleared first; *buffer stays empty when the file is not a plain file
    // or cannot be opened or read.
    static void LoadFileHead(const std::string& name, std::size_t limit,
                             std::unique_ptr<unsigned char[]>* buffer, std::size_t* size,
                             std::uint64_t* fileSize);
    // Writes length bytes as writable directory + name, replacing the file
    // only once every byte is on disk. True when all were written; otherwise
    // *error (when given) says what failed.
    static bool SaveFile(const std::string& name, const void* data, std::size_t length,
                         std::string* error = nullptr);
    // Repeating 4-byte XOR; applying it twice restores the input.
    static void SimpleEncrypt(unsigned char* buffer, std::size_t length);

    // ---- Local time (vexo_util_time.cpp) ----
    static std::tm LocalTimeT(std::int64_t t);
    // 1 when today is the day after t's day, 0 when it is t's day, 2 when t
    // lies in the past, -1 otherwise. Days are compared by month and day only.
    static int getDailyChk(std::int64_t t);

    // ---- Money text (money_text.cpp) ----
    static std::string SetDigitNumText(long long value, int type, int maxWords, bool withSuffix, int style);

    // ---- Audio (vexo_util_sound.cpp) ----
    // dir and name are joined into a path of at most 255 characters. A sound
    // that is disabled or cannot be played gives -1.
    static int PlayEngineBGM(const std::string& dir, const std::string& name, bool enabled, bool loop);
    // False for -1; otherwise true while the engine still knows the id.
    static bool IsPlayingEngineBGM(int id);
    static void StopEngineBGM(int id);
    static int PlayEff(const std::string& dir, const std::string& name, bool enabled, bool loop);
    static void StopEff(int id);
    static void StopEffAll();
    // load true preloads the file, false drops it from the engine's cache.
    static void PreLoadEff(const std::string& dir, const std::string& name, bool load);

    // ---- Vibration (vexo_util_sound.cpp) ----
    static void Vibrate(int duration, bool enabled);

    VexoUtil() = delete;
};
