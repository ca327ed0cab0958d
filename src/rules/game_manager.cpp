/*
 * Answers the table's questions about either player and keeps the one pending question of the
 * round. Calls that take a player index check it first and give a neutral result (0, -1, false or
 * nothing done) for a bad one, while the calls without an index act on the player named by
 * current, which must then be valid. Hand updates can raise a question themselves; it sits in
 * askKind and askArg, and a later question simply overwrites it.
 */
#include "rules/game_manager.h"

#include "rules/rules_math.h"

CGameManager* CGameManager::GetInstance() {
    static CGameManager instance;
    return &instance;
}

// The players pointers aim into this object's own playerStore, so a copy would point at the
// original's players. playerStore is declared last and is not yet constructed when they are set:
// only its addresses may be taken there.
CGameManager::CGameManager()
    : app(nullptr),
      card(CGameCard::GetInstance()),
      players{&playerStore[0], &playerStore[1]},
      firstPlayer(0),
      current(0),
      dpiChoice(0),
      scoreSoundStep{},
      winDetail{},
      winKwang(0),
      winTen(0),
      winLine(0),
      winPi(0),
      winGo(0),
      winRed(0),
      winBlue(0),
      winGrass(0),
      winBird(0),
      winPlayer(0),
      winScore(0),
      totalMultiWin(0),
      moneyMultiWin(0),
      played{},
      slotA(-1),
      posA(0),
      slotB(-1),
      flipTag(-1),
      posB(0),
      take{},
      stealCount(0),
      bombPlay(false),
      strongPlay(false),
      strongFlip(false),
      askKind(0),
      askArg{},
      gameResult(-1),
      nagariCount(0),
      nagariMulti(1),
      pushMulti(1),
      attendMulti(1),
      kwangEffect(0),
      sweepFlag(0),
      turnEvent(-1),
      aiCounter(0) {
    app = connectProfile();
    resetPlay();
}

void CGameManager::playerOwnCardInfoUpdate(int i) {
    if (!validPlayer(i)) return;
    const int month = players[i]->cplayer_set_card_info(i == current);
    if (month >= 0) pop_set_president(month);
}

void CGameManager::playerOwnCardInfoUpdateBoth() {
    // The indexed updates below read the month index, so it must be rebuilt first, and the floor
    // must not change between the two hands.
    card->refresh_month_index();
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        const int month = players[i]->cplayer_set_card_info_indexed(i == current);
        if (month >= 0) pop_set_president(month);
    }
}

int CGameManager::playerGainCountCard(int i, int type, bool weighted, int stopTag) const {
    return validPlayer(i) ? players[i]->_get_count_getcard(type, weighted, stopTag) : 0;
}

int CGameManager::playerGainGetLastCardTag(int i, int type) const {
    return validPlayer(i) ? players[i]->get_last_tag(type) : -1;
}

int CGameManager::playerGainGetTag(int i, int type, int index) const {
    return validPlayer(i) ? players[i]->getGainValue(type, index, 0) : -1;
}

bool CGameManager::playerArrangecard(int i, int type) {
    return validPlayer(i) ? players[i]->arrangeCard(type) : false;
}

int CGameManager::get_index_stealable_card(int i, int type, int want) const {
    return validPlayer(i) ? players[i]->get_index_player_stealable_card(type, want) : -1;
}

int CGameManager::set_steal_card_by_index(int i, int type, int index) {
    return validPlayer(i) ? players[i]->set_player_steal_card_by_index(type, index) : -1;
}

void CGameManager::setTurnCnt() {
    mover()->turnCount += 1;
}

int CGameManager::getTurnCnt() const {
    return mover()->turnCount;
}

int CGameManager::updatePlayerStat(int which) {
    CGamePlayer* p = mover();
    switch (which) {
        case 0:
            return ++p->goCount;
        case 1:
            return ++p->shakeCount;
        case 2:
            return ++p->ppeokCount;
        default:
            return -1;
    }
}

void CGameManager::setPresidentGo() {
    CGamePlayer* p = mover();
    // Zero stands for no factor yet and would stay zero if doubled, so the first call sets 2
    // outright.
    p->presidentMulti = p->presidentMulti == 0 ? 2 : rules_math::mulFactor(p->presidentMulti, 2);
}

int CGameManager::getEventScore(int e) const {
    return (e >= 0 && e < TURN_EVENT_COUNT) ? EVENT_SCORE[e] : 0;
}

std::int64_t CGameManager::getResultEventMoney(int e) const {
    return rules_math::mulMoney(getEventScore(e), pointStake());
}

void CGameManager::pop_set_go(int goCount) {
    askKind = ASK_GO_STOP;
    askArg[0] = goCount;
}

void CGameManager::pop_set_president(int month) {
    askKind = ASK_PRESIDENT;
    askArg[0] = month;
}

void CGameManager::pop_set_president_badak(int month) {
    askKind = ASK_PRESIDENT_BADAK;
    askArg[0] = month;
}

// Fills only the first four arguments and leaves askKind as it was. The local month holds a face,
// not a month: with face 13, 13 / 4 = 3, so hand cards with faces 12 to 15 are listed in hand
// order and unused places become -1. A card without a month changes nothing.
void CGameManager::pop_set_shake(int i, int handIndex) {
    if (!validPlayer(i)) return;
    const CGamePlayer* p = players[i];
    const int month = card->get_pic_by_tag(p->getOwnValue(handIndex, 0));
    if (!isMonthPic(month)) return;
    int filled = 0;
    for (int k = 0; k < OWN_CAPACITY && filled < 4; ++k) {
        const int pic = card->get_pic_by_tag(p->own[k].tag);
        if (isMonthPic(pic) && pic / 4 == month / 4) askArg[filled++] = pic;
    }
    while (filled < 4) askArg[filled++] = -1;
}

bool CGameManager::pop_set_select_card(int list) {
    const int slot = list == 0 ? slotA : slotB;
    const int first = card->get_pic_on_badak(slot, 0);
    const int second = card->get_pic_on_badak(slot, 1);
    // Two cards of equal type and value are interchangeable, so nothing is asked and the question
    // record stays untouched. The sign tests come first to keep a missing card from indexing
    // CARD_INFO.
    if (first >= 0 && second >= 0 && CARD_INFO[first].type == CARD_INFO[second].type &&
        CARD_INFO[first].value == CARD_INFO[second].value) {
        return false;
    }
    askArg[0] = first;
    askArg[1] = second;
    askKind = ASK_SELECT_CARD;
    return true;
}

void CGameManager::clearAsk() {
    askKind = ASK_NONE;
    // Blank is -1 because 0 is a valid face and month.
    for (auto& arg : askArg) arg = -1;
}
