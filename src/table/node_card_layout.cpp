/*
 * Turns a player, slot, class or index into a pixel position on the table, and into the node tag
 * by which a mark or badge is found. The functions compute from their arguments and the constant
 * tables alone, so a card being animated and a card being restored land on the same spot. Player 0
 * and the other player have separate rows, and a slot, class or kind is clamped before it indexes
 * a table.
 */
#include "framework/geometry.h"
#include "rules/game_manager.h"
#include "table/node_card.h"

namespace {

constexpr int kSlotX[BADAK_SLOT_COUNT] = {100, 360, 100, 360, 720, 980, 720, 980, 230, 850, 338, 958};
constexpr int kSlotY[BADAK_SLOT_COUNT] = {1394, 1394, 814, 814, 1394, 1394, 814, 814, 1104, 1104, 1194, 1194};
constexpr int kStackStep = 18;
constexpr int kSpreadStep = 22;

constexpr int kGainX[4] = {62, 248, 526, 848};
constexpr int kGainPerRow[4] = {5, 5, 5, 7};
constexpr int kRowY[PLAYER_COUNT] = {458, 1834};
constexpr int kGainRowStep[PLAYER_COUNT] = {40, 30};

constexpr int kDanMarkX[4] = {500, 588, 676, 326};
constexpr int kBakMarkX[3] = {96, 320, 900};

int clampSlot(int slot) {
    return slot < 0 ? 0 : slot >= BADAK_SLOT_COUNT ? BADAK_SLOT_COUNT - 1 : slot;
}
int clampClass(int c) {
    return c < 0 ? 0 : c > 3 ? 3 : c;
}
int rowOf(int p) {
    return p == 0 ? 0 : 1;
}

fw::Vec2 at(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

fw::Vec2 CNodeCard::getOwnPosition(int p, int s) {
    // Seven cards make a row: place 8 gives x = 84 + 152 * 1 = 236 and y = 120 + 224 * 1 = 344.
    if (p == 0) return at(84 + 152 * (s % 7), 120 + 224 * (s / 7));
    return at(54 + 108 * s, 1986);
}

fw::Vec2 CNodeCard::getCompactPosition(int s) {
    return at(54 + 108 * s, 88);
}

// Fills a row from the left, then starts the next one lower in y. For player 0, class 3, index 9
// there are 7 per row, so column 2 and row 1 give x = 848 + 40 = 888 and y = 458 - 40 = 418.
fw::Vec2 CNodeCard::getGainPosition(int p, int c, int i) {
    c = clampClass(c);
    const int n = kGainPerRow[c];
    return at(kGainX[c] + 20 * (i % n), kRowY[rowOf(p)] - kGainRowStep[rowOf(p)] * (i / n));
}

fw::Vec2 CNodeCard::getBadakPosition(int slot, int j) {
    slot = clampSlot(slot);
    return at(kSlotX[slot] + kStackStep * j, kSlotY[slot] - kStackStep * j);
}

fw::Vec2 CNodeCard::getBadakSpreadPosition(int slot, int j) {
    slot = clampSlot(slot);
    return at(kSlotX[slot] + kSpreadStep * j, kSlotY[slot] - kSpreadStep * j);
}

fw::Vec2 CNodeCard::getCardNumPostion(int p, int c, int n) {
    // n is a count, so the last card has index n - 1. updateCardNum returns before calling this
    // with a count of 0.
    fw::Vec2 last = getGainPosition(p, c, n - 1);
    return at(static_cast<int>(last.x + 28), static_cast<int>(last.y - 52));
}

// These are the slots whose kSlotX is at most 360, while the rest start at 720, so the list must
// change together with that table.
bool CNodeCard::isLeftBadakSlot(int slot) {
    return (slot >= 0 && slot <= 3) || slot == 8 || slot == 10;
}

// The tag blocks adjoin: 1000 to 1007 here, 1008 to 1015 for getBakMarkTag, then 1016 and 1017. k
// is not clamped, so it must be 0 to 3 or two marks would share a tag.
int CNodeCard::getDanMarkTag(int p, int k) {
    return (p == 0 ? 1000 : 1004) + k;
}
int CNodeCard::getBakMarkTag(int p, int k) {
    return (p == 0 ? 1008 : 1012) + k;
}
int CNodeCard::getKwangMarkTag(int p) {
    return p == 0 ? 1016 : 1017;
}
int CNodeCard::getCardNumTag(int p, int c) {
    return kTagBadgeBase + 4 * p + c;
}

fw::Vec2 CNodeCard::getDanMarkPosition(int p, int k) {
    k = k < 0 ? 0 : k > 3 ? 3 : k;
    return at(kDanMarkX[k], kRowY[rowOf(p)]);
}

fw::Vec2 CNodeCard::getBakMarkPosition(int p, int k) {
    if (k >= 3) return p == 0 ? at(540, 612) : at(540, 1614);
    return at(kBakMarkX[k < 0 ? 0 : k], kRowY[rowOf(p)]);
}

fw::Vec2 CNodeCard::getKwangMarkPosition(int p) {
    return at(96, kRowY[rowOf(p)]);
}
