#pragma once
// Static utilities of the profile: files in the writable directory, the save
// scramble, local-time helpers and the money text.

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
    // Writes length bytes as writable directory + name, replacing the file
    // only once every byte is on disk. True when all were written.
    static bool SaveFile(const std::string& name, const void* data, std::size_t length);
    // Repeating 4-byte XOR; applying it twice restores the input.
    static void SimpleEncrypt(unsigned char* buffer, std::size_t length);

    // ---- Local time (vexo_util_time.cpp) ----
    static std::tm LocalTimeT(std::int64_t t);
    // 1 when today is the day after t's day, 0 when it is t's day, 2 when t
    // lies in the past, -1 otherwise. Days are compared by month and day only.
    static int getDailyChk(std::int64_t t);

    // ---- Money text (money_text.cpp) ----
    static std::string SetDigitNumText(long long value, int type, int maxWords, bool withSuffix, int style);

    VexoUtil() = delete;
};
