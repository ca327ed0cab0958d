/*
 * Builds and looks up the sprites of the card table. Cards, count badges and mark anchors are all
 * children of one sprite, cardLayer, and are found again by tag rather than through stored
 * pointers. Card faces and shadows are rectangles cut from a single sheet texture. create() runs
 * init(), which makes the layer and loads the sheet; initCard() then fills the layer and must come
 * before any lookup by tag. Calling it again starts the counters and the sprites afresh.
 */
#include "table/node_card.h"

#include <cassert>

#include "draw/draw.h"
#include "framework/framework.h"
#include "profile/app_manager.h"
#include "rules/game_manager.h"
#include "table/node_card_screen.h"

namespace {

constexpr int kSheetColumnX = 1568;
constexpr int kMarkColumnX = 1764;
constexpr std::uint8_t kShadowOpacity = 150;
constexpr int kBadgeOpacity = 200;

}  // namespace

// Cells run left to right, then down: with perRow 8, k = 10 gives column 2, row 1, so the corner
// is (2w, h). A perRow below 1 would divide by zero, so it yields the first cell, as does a
// negative k.
fw::Rect CNodeCard::gridCell(int k, int w, int h, int perRow) {
    if (perRow < 1 || k < 0) return {0, 0, static_cast<float>(w), static_cast<float>(h)};
    return {static_cast<float>((k % perRow) * w), static_cast<float>((k / perRow) * h), static_cast<float>(w),
            static_cast<float>(h)};
}

// Month cards lie eight to a row; the remaining cards are stacked in one column at kSheetColumnX,
// counted from MONTH_CARD_COUNT. A pic outside the deck shows the card back.
fw::Rect CNodeCard::cardFaceRect(int pic) {
    if (pic >= 0 && pic < MONTH_CARD_COUNT) return gridCell(pic, kCardW, kCardH, 8);
    if (pic >= MONTH_CARD_COUNT && pic < CARD_COUNT)
        return {kSheetColumnX, static_cast<float>((pic - MONTH_CARD_COUNT) * kCardH), kCardW, kCardH};
    return backRect();
}

fw::Rect CNodeCard::fillerRect() {
    return {kSheetColumnX, 864, kCardW, kCardH};
}
fw::Rect CNodeCard::backRect() {
    return {kSheetColumnX, 1440, kCardW, kCardH};
}
fw::Rect CNodeCard::shadowRect() {
    return {kMarkColumnX, 0, kCardW, kCardH};
}
fw::Rect CNodeCard::bombMarkRect() {
    return {kSheetColumnX, 1152, kCardW, kCardH};
}
fw::Rect CNodeCard::shakeMarkRect() {
    return {kMarkColumnX, 864, kCardW, kCardH};
}
// Only variant 0 picks the lower mark; every other value shares the one at 288.
fw::Rect CNodeCard::matchMarkRect(int variant) {
    return {kMarkColumnX, variant == 0 ? 576.0f : 288.0f, kCardW, kCardH};
}

CNodeCard::CNodeCard()
    : compactHand(false),
      draw(nullptr),
      app(nullptr),
      game(nullptr),
      cardLayer(nullptr),
      cardSheet(nullptr),
      zCounter(kZCounterStart),
      nextBombTag(kFirstBombTag),
      seedCounter(0),
      readyRounds(0) {}

// A node whose init() fails is released here, and the caller gets null.
CNodeCard* CNodeCard::create() {
    auto* node = new CNodeCard();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    return fw::ReleasePool::adopt(node);
}

bool CNodeCard::init() {
    draw = CDraw::GetInstance();
    app = AppManager::GetInstance();
    game = CGameManager::GetInstance();
    Init_Var();
    cardSheet = draw->GetTexture("qvImage/game/", "game_card.png");
    cardLayer = draw->makeDefaultSprite(this, 0, 0, false, 0, 1);
    // Later methods use cardLayer without a check, so init() fails when it is missing.
    return cardLayer != nullptr;
}

void CNodeCard::Init_Var() {
    compactHand = false;
    zCounter = kZCounterStart;
    nextBombTag = kFirstBombTag;
    seedCounter = 0;
    readyRounds = 0;
}

void CNodeCard::initCard() {
    Init_Var();
    Reset_SpriteCard();
}

void CNodeCard::Reset_SpriteCard() {
    // This deletes the previous round's sprites from the layer and frees their tags for reuse;
    // card pointers fetched earlier must not be used afterwards.
    cardLayer->removeAllChildren(true);
    cardLayer->setVisible(true);
    // The deck starts as a face-down pile: tag and z order both equal the index, and each card
    // sits 2 higher than the last, so card 10 is at y 1092.
    for (int i = 0; i < CARD_COUNT; ++i) makeDefaultCard(i, i, 540, 1072 + 2 * i, backRect());

    fw::Texture* box = draw->GetTexture("qvImage/game/", "num_box.png");
    for (int p = 0; p < PLAYER_COUNT; ++p) {
        for (int c = 0; c < 4; ++c) {
            fw::Vec2 at = getCardNumPostion(p, c, 0);
            fw::Sprite* badge = draw->createSpriteWithTexture(cardLayer, box, {0, 0, 40, 40}, ALIGN_CENTER,
                                                              getCardNumTag(p, c), kZBadge, false);
            if (!badge) continue;
            badge->setPosition(at);
            badge->setOpacity(kBadgeOpacity);
            if (fw::Label* label =
                    draw->DrawText(badge, "0", 20, 20, "font/font.ttf", 28, {0, 0, 0, 255}, ALIGN_CENTER))
                label->setTag(kTagBadgeLabel);
        }
    }

    for (int p = 0; p < PLAYER_COUNT; ++p) {
        for (int k = 0; k < 4; ++k) {
            fw::Vec2 at = getDanMarkPosition(p, k);
            // The mark anchors are placed without a picture and serve as tagged positions that
            // markAnchor() finds.
            draw->makeDefaultSprite(cardLayer, static_cast<int>(at.x), static_cast<int>(at.y), true,
                                    getDanMarkTag(p, k), kZAnchor);
        }
        for (int k = 0; k < 4; ++k) {
            fw::Vec2 at = getBakMarkPosition(p, k);
            draw->makeDefaultSprite(cardLayer, static_cast<int>(at.x), static_cast<int>(at.y), true,
                                    getBakMarkTag(p, k), kZAnchor);
        }
        fw::Vec2 at = getKwangMarkPosition(p);
        draw->makeDefaultSprite(cardLayer, static_cast<int>(at.x), static_cast<int>(at.y), true,
                                getKwangMarkTag(p), kZAnchor);
    }
}

// The card itself is an empty holder with shadow and face as children, so moving or scaling it
// carries both, and turning it over changes only the face.
fw::Sprite* CNodeCard::makeDefaultCard(int tag, int zOrder, int x, int y, const fw::Rect& faceRect) {
    fw::Sprite* card = draw->makeDefaultSprite(cardLayer, x, y, true, tag, zOrder);
    card->setAnchorPoint({0.5f, 0.5f});
    if (fw::Sprite* shadow = fw::Sprite::createWithTexture(cardSheet, shadowRect())) {
        shadow->setOpacity(kShadowOpacity);
        card->addChild(shadow, 0, kTagShadow);
    }
    if (fw::Sprite* face = fw::Sprite::createWithTexture(cardSheet, faceRect))
        card->addChild(face, 0, kTagFace);
    card->setScale(kScaleFloor);
    return card;
}

void CNodeCard::sprite_func_card_display(fw::Node* card) {
    if (!card) return;
    auto* face = dynamic_cast<fw::Sprite*>(card->getChildByTag(kTagFace));
    if (!face) return;
    const int tag = card->getTag();
    // Tags above 50 get the filler picture and never reach the game's card table.
    face->setTextureRect(tag > 50 ? fillerRect() : cardFaceRect(game->card->get_pic_by_tag(tag)));
}

fw::Sprite* CNodeCard::getSpriteCardMainByTag(int tag) const {
    return dynamic_cast<fw::Sprite*>(cardLayer->getChildByTag(tag));
}

fw::Sprite* CNodeCard::getSpriteCardImageByTag(int tag) const {
    fw::Sprite* card = getSpriteCardMainByTag(tag);
    return card ? dynamic_cast<fw::Sprite*>(card->getChildByTag(kTagFace)) : nullptr;
}

// The factor multiplies durations, so smaller is faster; 0 and unknown settings get the shortest,
// 0.2.
float CNodeCard::SpeedFactor(int gameSpeed) {
    switch (gameSpeed) {
        case 1:
            return 0.3f;
        case 2:
            return 0.5f;
        case 3:
            return 0.7f;
        default:
            return 0.2f;
    }
}

// At setting 2, a time of 2.0 becomes 1.0.
float CNodeCard::GetSpeed(float t) const {
    return t * SpeedFactor(app ? app->m_iGameSpeed : 0);
}

// Each call hands out a higher z order than the one before, so the card raised last lies on top
// until Init_Var() restarts the counter.
void CNodeCard::sprite_func_card_zorder_up(fw::Node* card) {
    if (!card) return;
    card->setLocalZOrder(zCounter + kZHandCard);
    ++zCounter;
}

CNodeCardScreen* CNodeCard::screen() const {
    auto* owner = dynamic_cast<CNodeCardScreen*>(getParent());
    // Every callback of this layer carries a round on; on a parent that is not
    // its screen the round would stall without a trace.
    assert(owner != nullptr && "the card layer must be a direct child of its screen");
    return owner;
}

fw::Node* CNodeCard::markAnchor(int tag) const {
    return cardLayer->getChildByTag(tag);
}

fw::Texture* CNodeCard::effectTexture(const char* file) const {
    return draw->GetTexture("qvImage/effect/", file);
}

// An out-of-range player becomes 0, so the result can index per-player data.
int CNodeCard::currentPlayer() const {
    const int p = game->current;
    return p >= 0 && p < PLAYER_COUNT ? p : 0;
}
