/*
 * Shows the background, the turn highlight and a profile bar with money, score and first-player
 * mark for each of the two players. init builds the nodes once; afterwards the update methods read
 * the game manager and the app manager and rewrite labels found by tag. initGUI resets the display
 * for a new round, and refresh does the same and then fills in the current scores. shownTurn
 * remembers the turn last drawn, so updateTurn does its work only on a change.
 */
#include "table/node_gui.h"

#include <cstdio>

#include "draw/draw.h"
#include "framework/label.h"
#include "framework/sprite.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "rules/game_manager.h"

namespace {

bool isPlayer(int player) {
    return player == PLAYER_USER || player == PLAYER_COM;
}

std::string moneyText(std::int64_t money) {
    return VexoUtil::SetDigitNumText(money, 1, 2, true, 1);
}

}  // namespace

fw::Vec2 CNodeGUI::turnHighlightPosition(int player) {
    return player == PLAYER_COM ? fw::Vec2{540, 1950} : fw::Vec2{540, 278};
}

fw::Vec2 CNodeGUI::profilePosition(int player) {
    // The same two points are used by CNodeCard::getBakMarkPosition for kinds of 3 and up, so
    // moving a bar means moving those marks too.
    return player == PLAYER_COM ? fw::Vec2{540, 1614} : fw::Vec2{540, 612};
}

fw::Rect CNodeGUI::firstMarkRect(bool playsFirst) {
    // The two pictures lie side by side in one texture: the left one for the player who starts,
    // the right one for the other.
    return {playsFirst ? 0.0f : static_cast<float>(kMarkSize), 0, kMarkSize, kMarkSize};
}

std::string CNodeGUI::scoreText(int score, int multiplier) {
    char text[64];
    // A multiplier of 1 or less is left out: a score of 7 gives "7점", and with a multiplier of 4
    // it gives "7점x4배".
    if (multiplier <= 1)
        std::snprintf(text, sizeof text, "%d점", score);
    else
        std::snprintf(text, sizeof text, "%d점x%d배", score, multiplier);
    return text;
}

CNodeGUI::CNodeGUI() : manager(nullptr), draw(nullptr), profiles{nullptr, nullptr}, shownTurn(-1) {}

// Returns a node handed to the release pool, so a caller that wants to keep it must add it to a
// parent or retain it. A failed init releases the node and gives null.
CNodeGUI* CNodeGUI::create() {
    auto* node = new CNodeGUI();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    return fw::ReleasePool::adopt(node);
}

bool CNodeGUI::init() {
    // Init_Var sets draw back to null, so it has to run before the instances are fetched, and
    // init_sprite_ui needs both of them.
    Init_Var();
    manager = CGameManager::GetInstance();
    draw = CDraw::GetInstance();
    init_sprite_ui();
    return true;
}

void CNodeGUI::Init_Var() {
    draw = nullptr;
    profiles[PLAYER_USER] = nullptr;
    profiles[PLAYER_COM] = nullptr;
    shownTurn = -1;
}

void CNodeGUI::init_sprite_ui() {
    _set_game_bg();
    fw::Sprite* highlight =
        draw->createSpriteWithTexture(this, draw->GetTexture(kImageDir, "blind_turn.png"), kHighlightRect,
                                      ALIGN_CENTER, kTagTurnHighlight, -999);
    if (highlight) highlight->setPosition(turnHighlightPosition(PLAYER_USER));
    makeProfileSprite(PLAYER_USER);
    makeProfileSprite(PLAYER_COM);
}

void CNodeGUI::_set_game_bg() {
    char name[32];
    std::snprintf(name, sizeof name, "game_bg_%d.jpg", AppManager::GetInstance()->get_bg_num());
    fw::Sprite* bg = draw->createSpriteWithTexture(this, draw->GetTexture(kImageDir, name), kBackgroundRect,
                                                   ALIGN_CENTER, kTagBackground, kZBackground);
    if (bg) bg->setPosition(kBackgroundPos);
}

void CNodeGUI::makeProfileSprite(int player) {
    if (!isPlayer(player)) return;
    const fw::Vec2 at = profilePosition(player);
    fw::Sprite* bar = draw->createSpriteWithTexture(this, draw->GetTexture(kImageDir, "game_profile.png"),
                                                    kProfileRect, at, ALIGN_CENTER);
    if (!bar) {
        // Without its picture the bar still carries the money and the score,
        // laid out in the same box.
        bar = fw::Sprite::create();
        bar->setContentSize(kProfileRect.size);
        bar->setAnchorPoint(draw->getAnchorPoint(ALIGN_CENTER));
        bar->setPosition(at);
        addChild(bar);
    }
    // The bar is stored on both paths, with or without its picture, because profileLabel and
    // firstMark reach their nodes through this array.
    profiles[player] = bar;

    const int mx = static_cast<int>(kMoneyPos.x), my = static_cast<int>(kMoneyPos.y);
    if (fw::Label* money = draw->DrawText(bar, moneyText(get_player_money(player)), mx, my, kFont, kFontSize,
                                          kWhite, ALIGN_RIGHT | ALIGN_VCENTER))
        money->setTag(kTagMoney);

    const int sx = static_cast<int>(kScorePos.x), sy = static_cast<int>(kScorePos.y);
    // The score label is created empty and gets its first text from initProfile.
    if (fw::Label* score =
            draw->DrawText(bar, "", sx, sy, kFont, kFontSize, kWhite, ALIGN_LEFT | ALIGN_VCENTER))
        score->setTag(kTagScore);

    const bool playsFirst = manager && manager->firstPlayer == player;
    if (fw::Sprite* mark =
            draw->createSpriteWithTexture(bar, draw->GetTexture(kImageDir, "mark_first.png"),
                                          firstMarkRect(playsFirst), ALIGN_CENTER, kTagFirstMark, -999))
        mark->setPosition(kMarkPos);
}

// Gives null for an unknown player, a missing bar, a missing tag or a node of another type, so
// every caller tests the result before using it.
fw::Label* CNodeGUI::profileLabel(int player, int tag) const {
    if (!isPlayer(player) || !profiles[player]) return nullptr;
    return dynamic_cast<fw::Label*>(profiles[player]->getChildByTag(tag));
}

fw::Sprite* CNodeGUI::firstMark(int player) const {
    if (!isPlayer(player) || !profiles[player]) return nullptr;
    return dynamic_cast<fw::Sprite*>(profiles[player]->getChildByTag(kTagFirstMark));
}

void CNodeGUI::initProfile(int player) {
    if (!isPlayer(player)) return;
    update_player_money(player);
    if (fw::Label* score = profileLabel(player, kTagScore)) score->setString(scoreText(0, 1));
    if (fw::Sprite* mark = firstMark(player))
        mark->setTextureRect(firstMarkRect(manager->firstPlayer == player));
}

void CNodeGUI::initGUI() {
    initProfile(PLAYER_USER);
    initProfile(PLAYER_COM);
    // Forgetting the last turn makes updateTurn repaint even if the same player is to move again.
    // With a current player of -1 it still returns early.
    shownTurn = -1;
    updateTurn();
}

void CNodeGUI::refresh() {
    // initGUI writes a score of 0, so the real scores must be filled in after it.
    initGUI();
    update_score(PLAYER_USER);
    update_score(PLAYER_COM);
}

// Recalculates the player's multiplier against the opponent, then shows score and multiplier
// together. The return value is the score without the multiplier, or 0 if either player is
// missing.
int CNodeGUI::update_score(int player) {
    CGamePlayer* p = manager->get_player(player);
    CGamePlayer* o = manager->get_player((player + 1) % PLAYER_COUNT);
    if (!p || !o) return 0;
    const int s = p->get_game_score();
    // This changes the player object, not just the display, and must come before totalMulti is
    // read for the label.
    p->set_game_multi(o, s, manager->nagariMulti, manager->pushMulti, manager->attendMulti);
    if (fw::Label* label = profileLabel(player, kTagScore)) label->setString(scoreText(s, p->totalMulti));
    return s;
}

int CNodeGUI::update_stat(int which) {
    return manager->updatePlayerStat(which);
}

void CNodeGUI::setLabelColour(int player, fw::Color4B colour) {
    if (fw::Label* money = profileLabel(player, kTagMoney)) money->setTextColor(colour);
    if (fw::Label* score = profileLabel(player, kTagScore)) score->setTextColor(colour);
}

void CNodeGUI::updateTurn() {
    const int t = manager->current;
    if (t == shownTurn) return;
    shownTurn = t;
    // The colours are set before the range check, so a turn that belongs to neither player leaves
    // both bars white and the highlight where it was.
    for (int player = 0; player < PLAYER_COUNT; ++player)
        setLabelColour(player, player == t ? kTurnYellow : kWhite);
    if (!isPlayer(t)) return;
    if (fw::Node* highlight = getChildByTag(kTagTurnHighlight))
        highlight->setPosition(turnHighlightPosition(t));
}

void CNodeGUI::stopTurn() {}

// Money is held by the app manager and not by the round's player objects. An unknown player counts
// as 0.
std::int64_t CNodeGUI::get_player_money(int player) {
    AppManager* app = AppManager::GetInstance();
    if (player == PLAYER_USER) return app->m_lUserMoney;
    if (player == PLAYER_COM) return app->m_lComMoney;
    return 0;
}

void CNodeGUI::update_player_money(int player) {
    if (fw::Label* money = profileLabel(player, kTagMoney))
        money->setString(moneyText(get_player_money(player)));
}

void CNodeGUI::update_money() {
    update_player_money(PLAYER_USER);
    update_player_money(PLAYER_COM);
}
