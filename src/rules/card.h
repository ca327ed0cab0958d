#pragma once
// The 51 cards of a round: faces, the catalogue that types them, the special
// sets, the codes a turn produces, and the one shared random generator.

#include <cstdint>

// Card faces: 0..47 flower cards (month = pic / 4), 48..50 bonus cards.
inline constexpr int CARD_COUNT = 51;
inline constexpr int MONTH_CARD_COUNT = 48;
inline constexpr int MONTH_COUNT = 12;
inline constexpr int NO_CARD = -1;
// Hand entries beyond the 51 real tags: bomb filler cards and an emptied place.
inline constexpr int FILLER_TAG_FIRST = 51;
inline constexpr int FILLER_TAG_LAST = 999;
inline constexpr int PLAYED_TAG = 1000;
// Written into a take list when the mover must choose one of two floor cards.
inline constexpr int TAKE_CHOICE_MARKER = 100;

enum CARD_TYPE { TYPE_KWANG = 0, TYPE_TEN = 1, TYPE_LINE = 2, TYPE_PI = 3 };

enum JOKBO { JOKBO_RED = 0, JOKBO_BLUE = 1, JOKBO_GRASS = 2, JOKBO_BIRD = 3 };
inline constexpr int JOKBO_COUNT = 4;

enum OWN_KIND {
    OWN_NORMAL = 0,
    OWN_BOMB = 1,
    OWN_PRESIDENT_OTHER = 2,
    OWN_PRESIDENT = 3,
    OWN_BONUS = 4,
    OWN_FILLER = 5,
};

enum PLAY_RESULT {
    PLAY_RESULT_NONE = -1,
    PLAY_RESULT_JJOK = 0,
    PLAY_RESULT_PPEOK = 1,
    PLAY_RESULT_TTADAK = 2,
    PLAY_RESULT_SELF_PPEOK_PLAYED = 100,
    PLAY_RESULT_SELF_PPEOK_FLIPPED = 101,
};

enum TURN_EVENT {
    TURN_EVENT_NONE_PENDING = -1,
    TURN_EVENT_FIRST_PPEOK = 0,
    TURN_EVENT_DOUBLE_PPEOK = 1,
    TURN_EVENT_FIRST_TTADAK = 2,
    TURN_EVENT_THREE_PPEOK = 3,
    TURN_EVENT_TRIPLE_PPEOK = 4,
    TURN_EVENT_FIRST_BOMB = 5,
    TURN_EVENT_FIRST_JJOK = 6,
    TURN_EVENT_NONE = 7,
    TURN_EVENT_PRESIDENT = 8,
};
inline constexpr int TURN_EVENT_COUNT = 9;
inline constexpr int EVENT_SCORE[TURN_EVENT_COUNT] = {7, 14, 7, 7, 21, 7, 7, 0, 7};

// Kinds of the question record (askKind). The engine sets 7, 8, 11 and 12;
// the table sets the others.
enum ASK_KIND {
    ASK_NONE = -1,
    ASK_GO_STOP = 7,
    ASK_PRESIDENT = 8,
    ASK_SHAKE = 9,
    ASK_DOUBLE_PI = 10,
    ASK_SELECT_CARD = 11,
    ASK_PRESIDENT_BADAK = 12,
    ASK_PRESIDENT_CONTINUE = 13,
};

struct S_CARD_INFO {
    std::int32_t type;   // CARD_TYPE
    std::int32_t value;  // meaning depends on the type
};

// Bright values.
inline constexpr int KWANG_RAIN = 1;
// Animal values.
inline constexpr int TEN_BIRD = 1;
inline constexpr int TEN_SEPTEMBER = 2;
// The September animal, which its owner may keep as a double junk instead.
inline constexpr int PIC_SEPTEMBER_ANIMAL = 32;

// Indexed by pic.
// clang-format off
inline constexpr S_CARD_INFO CARD_INFO[CARD_COUNT] = {
    {TYPE_KWANG, 0}, {TYPE_LINE, 1}, {TYPE_PI, 1}, {TYPE_PI, 1},  // month 1
    {TYPE_TEN, 1},   {TYPE_LINE, 1}, {TYPE_PI, 1}, {TYPE_PI, 1},  // month 2
    {TYPE_KWANG, 0}, {TYPE_LINE, 1}, {TYPE_PI, 1}, {TYPE_PI, 1},  // month 3
    {TYPE_TEN, 1},   {TYPE_LINE, 3}, {TYPE_PI, 1}, {TYPE_PI, 1},  // month 4
    {TYPE_TEN, 0},   {TYPE_LINE, 3}, {TYPE_PI, 1}, {TYPE_PI, 1},  // month 5
    {TYPE_TEN, 0},   {TYPE_LINE, 2}, {TYPE_PI, 1}, {TYPE_PI, 1},  // month 6
    {TYPE_TEN, 0},   {TYPE_LINE, 3}, {TYPE_PI, 1}, {TYPE_PI, 1},  // month 7
    {TYPE_KWANG, 0}, {TYPE_TEN, 1},  {TYPE_PI, 1}, {TYPE_PI, 1},  // month 8
    {TYPE_TEN, 2},   {TYPE_LINE, 2}, {TYPE_PI, 1}, {TYPE_PI, 1},  // month 9
    {TYPE_TEN, 0},   {TYPE_LINE, 2}, {TYPE_PI, 1}, {TYPE_PI, 1},  // month 10
    {TYPE_KWANG, 0}, {TYPE_PI, 2},   {TYPE_PI, 1}, {TYPE_PI, 1},  // month 11
    {TYPE_KWANG, 1}, {TYPE_TEN, 0},  {TYPE_LINE, 0}, {TYPE_PI, 2},  // month 12
    {TYPE_PI, 2},    {TYPE_PI, 2},   {TYPE_PI, 3},                 // bonus
};
// clang-format on

// Members of each set, in JOKBO order.
inline constexpr int JOKBO_PICS[JOKBO_COUNT][3] = {
    {1, 5, 9},
    {21, 33, 37},
    {13, 17, 25},
    {4, 12, 29},
};

inline constexpr bool isMonthPic(int pic) {
    return pic >= 0 && pic < MONTH_CARD_COUNT;
}
inline constexpr bool isBonusPic(int pic) {
    return pic >= MONTH_CARD_COUNT && pic < CARD_COUNT;
}
inline constexpr bool isRealTag(int tag) {
    return tag >= 0 && tag < CARD_COUNT;
}
inline constexpr bool isFillerTag(int tag) {
    return tag >= FILLER_TAG_FIRST && tag <= FILLER_TAG_LAST;
}
namespace card_detail {
// The set of every face, built from JOKBO_PICS so the two cannot disagree.
struct JokboTable {
    std::int8_t set[CARD_COUNT];
    constexpr JokboTable() : set{} {
        for (auto& s : set) s = -1;
        for (int j = 0; j < JOKBO_COUNT; ++j) {
            for (int pic : JOKBO_PICS[j]) set[pic] = static_cast<std::int8_t>(j);
        }
    }
};
inline constexpr JokboTable JOKBO_OF_PIC{};
}  // namespace card_detail

// Set of a face, or -1 when it belongs to none.
inline constexpr int jokboOfPic(int pic) {
    return (pic >= 0 && pic < CARD_COUNT) ? card_detail::JOKBO_OF_PIC.set[pic] : -1;
}

// One linear congruential generator shared by the shuffle, the computer's
// choices and the table's floor scatter; every user reseeds it first.
class Random {
  public:
    static void setSeed(std::int64_t seed);
    static std::int32_t next();

  private:
    static std::int64_t state;
};
