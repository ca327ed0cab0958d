// The hand-over of an earlier edition's profile: a text of "_key=value\n"
// entries, read key by key into the record.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "profile/app_manager.h"
#include "profile/decimal_reading.h"
#include "profile/money_math.h"

namespace {

enum class Target {
    Uid,
    IStat,       // m_iStat element `index`
    LStat,       // m_lStat element `index`
    LMoney,      // m_lStat element `index`, a money total
    ReviewFlag,  // the flag byte at m_bReview + `index`
    Sound,
    Bgm,
    Vibrate,
    GameSpeed,
    PointStake,
    UserMoney,
    ComMoney,
    UserLevelMoney,
    PlayTime,
    BgSetting,
};

struct ImportKey {
    const char* key;
    Target target;
    int index;
};

// In the earlier edition's order; each key is looked up on its own, so the
// order only matters for reading the table.
constexpr ImportKey kImportKeys[] = {
    {"m_sUID", Target::Uid, 0},
    {"m_iSaveVer", Target::IStat, 0},
    {"m_bMessageAlarm", Target::ReviewFlag, 1},
    {"m_bSound", Target::Sound, 0},
    {"m_bBGM", Target::Bgm, 0},
    {"m_bVibrate", Target::Vibrate, 0},
    {"m_bReview", Target::ReviewFlag, 0},
    {"m_iGameSpeed", Target::GameSpeed, 0},
    {"m_i유저레벨", Target::IStat, 5},
    {"m_i점당판돈", Target::PointStake, 0},
    {"m_l유저머니", Target::UserMoney, 0},
    {"m_l컴머니", Target::ComMoney, 0},
    {"m_l유저레벨머니", Target::UserLevelMoney, 0},
    {"m_i총게임수", Target::IStat, 6},
    {"m_l총플레이타임", Target::PlayTime, 0},
    {"m_i승리", Target::IStat, 7},
    {"m_i패배", Target::IStat, 8},
    {"m_i레벨게임수", Target::IStat, 9},
    {"m_i레벨승리", Target::IStat, 10},
    {"m_i레벨패배", Target::IStat, 11},
    {"m_i연승", Target::IStat, 12},
    {"m_i연패", Target::IStat, 13},
    {"m_i최다연승", Target::IStat, 14},
    {"m_i상대파산", Target::IStat, 16},
    {"m_i유저파산", Target::IStat, 15},
    {"m_l획득금액", Target::LMoney, 0},
    {"m_l누적획득금액", Target::LMoney, 1},
    {"m_l누적잃은금액", Target::LMoney, 2},
    {"m_l최고획득금액", Target::LMoney, 3},
    {"m_l최고획득점수", Target::LStat, 4},
    {"m_l최고유저머니", Target::LMoney, 5},
    {"m_i고", Target::IStat, 17},
    {"m_i스톱", Target::IStat, 18},
    {"m_i밀기", Target::IStat, 19},
    {"m_i총통", Target::IStat, 20},
    {"m_i나가리", Target::IStat, 21},
    {"m_i오광", Target::IStat, 22},
    {"m_i사광", Target::IStat, 23},
    {"m_i삼광", Target::IStat, 24},
    {"m_i비광", Target::IStat, 25},
    {"m_i고도리", Target::IStat, 26},
    {"m_i홍단", Target::IStat, 27},
    {"m_i청단", Target::IStat, 28},
    {"m_i초단", Target::IStat, 29},
    {"m_i쪽", Target::IStat, 30},
    {"m_i뻑", Target::IStat, 31},
    {"m_i자뻑", Target::IStat, 32},
    {"m_i따닥", Target::IStat, 33},
    {"m_i싹쓸", Target::IStat, 34},
    {"m_i광박", Target::IStat, 35},
    {"m_i고박", Target::IStat, 36},
    {"m_i멍박", Target::IStat, 37},
    {"m_i피박", Target::IStat, 38},
    {"m_i배경설정", Target::BgSetting, 0},
    {"m_i출석날짜", Target::IStat, 3},
    {"m_i출석횟수", Target::IStat, 4},
};
static_assert(std::size(kImportKeys) == 56);

// Money read from elsewhere obeys the same ceiling as money earned here.
std::int64_t Money(const std::string& value) {
    return std::min(DecimalReading::ReadInt64(value), MoneyMath::kLimit);
}

bool Flag(const std::string& value) {
    return DecimalReading::ReadInt64(value) == 1;
}

void Apply(S_SAVE_DATA& r, const ImportKey& row, const std::string& value) {
    switch (row.target) {
        case Target::Uid: {
            std::memset(r.m_sUID, 0, sizeof(r.m_sUID));
            std::memcpy(r.m_sUID, value.data(), std::min(value.size(), sizeof(r.m_sUID) - 1));
            break;
        }
        case Target::IStat:
            r.m_iStat(row.index) = DecimalReading::ReadInt32(value);
            break;
        case Target::LStat:
            r.m_lStat(row.index) = DecimalReading::ReadInt64(value);
            break;
        case Target::LMoney:
            r.m_lStat(row.index) = Money(value);
            break;
        case Target::ReviewFlag:
            (row.index == 0 ? r.m_bReview : r.m_bMessageAlarm) = Flag(value);
            break;
        case Target::Sound:
            r.m_bSound = Flag(value);
            break;
        case Target::Bgm:
            r.m_bBGM = Flag(value);
            break;
        case Target::Vibrate:
            // Vibration starts off in this edition whatever the old setting.
            r.m_bVibrate = false;
            break;
        case Target::GameSpeed:
            // The earlier edition counted its speed steps the other way round.
            r.m_iGameSpeed =
                MoneyMath::Saturate32(4 - static_cast<std::int64_t>(DecimalReading::ReadInt32(value)));
            break;
        case Target::PointStake:
            r.m_lPointStake = DecimalReading::ReadInt32(value);
            break;
        case Target::UserMoney:
            r.m_lUserMoney = Money(value);
            break;
        case Target::ComMoney:
            r.m_lComMoney = Money(value);
            break;
        case Target::UserLevelMoney:
            r.m_lUserLevelMoney = Money(value);
            break;
        case Target::PlayTime:
            // Kept in milliseconds by the earlier edition.
            r.m_lTotalPlayTime = DecimalReading::ReadInt64(value) / 1000;
            break;
        case Target::BgSetting: {
            const std::int32_t v = DecimalReading::ReadInt32(value);
            r.m_iBgSetting = v == 3 ? 0 : v == 2 ? 2 : 1;
            break;
        }
    }
}

// The longest key the import reads, in bytes (the month keys are shorter).
constexpr std::size_t kLongestKey = 32;

constexpr bool AllKeysFit() {
    for (const ImportKey& row : kImportKeys) {
        if (std::char_traits<char>::length(row.key) > kLongestKey) return false;
    }
    return true;
}
static_assert(AllKeysFit());

// The name of a month's income key.
std::string MonthKey(int year, int month) {
    char key[32];
    std::snprintf(key, sizeof(key), "m_arr%d[%d]", year, month);
    return key;
}

// Every key the import reads.
const std::unordered_set<std::string_view>& WantedKeys() {
    static const std::vector<std::string> monthKeys = [] {
        std::vector<std::string> keys;
        for (int year = 2016; year <= 2021; ++year)
            for (int month = 0; month < 12; ++month) keys.push_back(MonthKey(year, month));
        return keys;
    }();
    static const std::unordered_set<std::string_view> wanted = [] {
        std::unordered_set<std::string_view> keys;
        for (const ImportKey& row : kImportKeys) keys.insert(row.key);
        for (const std::string& key : monthKeys) keys.insert(key);
        return keys;
    }();
    return wanted;
}

// The value of every key the import reads, as AppManager::ReadString finds
// it (after the key's first "_key=", up to the line end; empty when the key
// is missing or its value is not closed), all found in one pass over the
// text. A key ends at an "=", so the keys ending at one "=" start after a "_"
// at most kLongestKey bytes before it and after the "=" before it: each byte
// is looked at a bounded number of times, whatever the text.
class PrevSaveValues {
  public:
    explicit PrevSaveValues(const std::string& text) {
        const std::unordered_set<std::string_view>& wanted = WantedKeys();
        const std::string_view all(text);
        std::vector<std::pair<std::size_t, std::string_view>> starts;  // value start, key
        std::size_t floor = 0;                                         // just past the previous "="
        for (std::size_t eq = text.find('='); eq != std::string::npos; eq = text.find('=', eq + 1)) {
            const std::size_t from = std::max(floor, eq > kLongestKey ? eq - kLongestKey - 1 : 0);
            for (std::size_t at = from; at < eq; ++at) {
                if (text[at] != '_') continue;
                const std::string_view key = all.substr(at + 1, eq - at - 1);
                // The first place of a key comes first, as the "="s are met in order.
                if (wanted.count(key) != 0 && found_.count(key) == 0) {
                    found_.emplace(key, std::string());
                    starts.emplace_back(eq + 1, key);
                }
            }
            floor = eq + 1;
        }
        // The line ends, in one sweep over the values in text order.
        std::size_t lineEnd = 0;
        bool haveLineEnd = false;
        for (const auto& [start, key] : starts) {
            if (!haveLineEnd || lineEnd < start) {
                lineEnd = text.find('\n', start);
                haveLineEnd = true;
            }
            if (lineEnd == std::string::npos) break;  // no value from here on is closed
            found_[key] = text.substr(start, lineEnd - start);
        }
    }

    std::string Read(const std::string& key) const {
        const auto found = found_.find(std::string_view(key));
        return found == found_.end() ? std::string() : found->second;
    }

  private:
    std::unordered_map<std::string_view, std::string> found_;
};

}  // namespace

int AppManager::FindIdx(const std::string& text, const std::string& key) {
    const std::string pattern = "_" + key + "=";
    const std::size_t at = text.find(pattern);
    if (at == std::string::npos) return -1;
    const std::size_t value = at + pattern.size();
    if (value > static_cast<std::size_t>(std::numeric_limits<int>::max())) return -1;
    return static_cast<int>(value);
}

std::string AppManager::ReadString(const std::string& text, const std::string& key) {
    const int idx = FindIdx(text, key);
    if (idx < 0) return std::string();
    const std::size_t start = static_cast<std::size_t>(idx);
    const std::size_t end = text.find('\n', start);
    // A value that is not closed by a line end may have been cut off.
    if (end == std::string::npos) return std::string();
    return text.substr(start, end - start);
}

void AppManager::setPrevSaveData() {
    // Every key's value found in one pass over the text, so that the import
    // costs the same for any text of a length (a text of one repeated
    // character made the search per key quadratic).
    const PrevSaveValues values(prevSaveText);
    for (const ImportKey& row : kImportKeys) {
        const std::string value = values.Read(row.key);
        if (!value.empty()) Apply(*this, row, value);
    }
    for (int year = 2016; year <= 2021; ++year) {
        for (int month = 0; month < 12; ++month)
            m_lMonthIncome[year - 2016][month] = Money(values.Read(MonthKey(year, month)));
    }
}

int AppManager::OnPrevSave(int code, const std::string& text) {
    if (code != 0 && text.size() > kPrevSaveTextLimit) {
        // No earlier edition wrote anything near this long: whatever it is,
        // none of it is taken, and the start goes on as with no earlier data.
        std::fprintf(stderr,
                     "petalfold: the earlier edition's profile text holds %zu bytes, more than the %zu any "
                     "real one could; nothing of it is imported and a new profile starts\n",
                     text.size(), kPrevSaveTextLimit);
        code = 0;
    }
    if (code == 0) {
        NewProfile();
    } else {
        prevSaveText += text;
        setPrevSaveData();
        m_bVibrate = false;
    }
    Save();
    return 1;
}
