// The earlier edition's profile text parser over arbitrary bytes.

#include <cstdint>
#include <string>

#include "fuzz_support.h"

namespace {

const char* const kKeys[] = {
    "m_sUID",          "m_iSaveVer",      "m_bMessageAlarm", "m_bSound",        "m_bBGM",
    "m_bVibrate",      "m_bReview",       "m_iGameSpeed",    "m_i유저레벨",     "m_i점당판돈",
    "m_l유저머니",     "m_l컴머니",       "m_l유저레벨머니", "m_i총게임수",     "m_l총플레이타임",
    "m_i승리",         "m_i패배",         "m_i레벨게임수",   "m_i레벨승리",     "m_i레벨패배",
    "m_i연승",         "m_i연패",         "m_i최다연승",     "m_i상대파산",     "m_i유저파산",
    "m_l획득금액",     "m_l누적획득금액", "m_l누적잃은금액", "m_l최고획득금액", "m_l최고획득점수",
    "m_l최고유저머니", "m_i고",           "m_i스톱",         "m_i밀기",         "m_i총통",
    "m_i나가리",       "m_i오광",         "m_i사광",         "m_i삼광",         "m_i비광",
    "m_i고도리",       "m_i홍단",         "m_i청단",         "m_i초단",         "m_i쪽",
    "m_i뻑",           "m_i자뻑",         "m_i따닥",         "m_i싹쓸",         "m_i광박",
    "m_i고박",         "m_i멍박",         "m_i피박",         "m_i배경설정",     "m_i출석날짜",
    "m_i출석횟수",     "m_arr2016[0]",    "m_arr2019[5]",    "m_arr2021[11]",   "m_arr2022[0]",
};

// Turns the input into entries of the real keys, so that short inputs reach
// the value conversions: per entry a key byte, a length byte, the value and
// a byte choosing how the entry ends.
std::string Structured(const std::uint8_t* data, std::size_t size) {
    std::string text;
    std::size_t i = 0;
    while (i < size) {
        const char* key = kKeys[data[i++] % std::size(kKeys)];
        const std::size_t len = i < size ? data[i++] % 32 : 0;
        const std::size_t take = std::min(len, size - i);
        text += "_";
        text += key;
        text += "=";
        text.append(reinterpret_cast<const char*>(data + i), take);
        i += take;
        const int end = i < size ? data[i++] % 4 : 1;
        if (end == 0 || end == 3) text += "\n";
        if (end == 2) text += "=\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        VexoUtil::SetWritablePath(fuzz_support::MakeWritableDir());
        return true;
    }();
    (void)ready;

    AppManager& app = *AppManager::GetInstance();
    fuzz_support::ResetProfile(app);
    // Odd first bytes: the input as it is; even ones: entries built from it.
    const std::string text = size > 0 && (data[0] & 1) == 0
                                 ? Structured(data + 1, size - 1)
                                 : std::string(reinterpret_cast<const char*>(data), size);

    app.prevSaveText = text;
    app.setPrevSaveData();
    fuzz_support::CheckRecord(app);
    for (std::int64_t money :
         {app.m_lUserMoney, app.m_lComMoney, app.m_lUserLevelMoney, app.m_lGainMoney, app.m_lTotalGainMoney,
          app.m_lTotalLostMoney, app.m_lBestGainMoney, app.m_lBestUserMoney}) {
        if (money > AppManager::kMoneyLimit) fuzz_support::Finding("imported money above the limit");
    }
    for (int y = 0; y < 6; ++y)
        for (int m = 0; m < 12; ++m)
            if (app.m_lMonthIncome[y][m] > AppManager::kMoneyLimit) fuzz_support::Finding("monthly income");

    // Keys taken from the text itself, to reach the search's edges.
    const std::string key = text.substr(0, std::min<std::size_t>(text.size(), 12));
    const int idx = AppManager::FindIdx(text, key);
    if (idx > static_cast<int>(text.size())) fuzz_support::Finding("value position past the text");
    const std::string value = AppManager::ReadString(text, key);
    if (value.size() > text.size()) fuzz_support::Finding("value longer than the text");

    fuzz_support::ExerciseEconomy(app, app.m_lUserMoney ^ app.m_lComMoney);
    return 0;
}
