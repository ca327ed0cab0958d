#pragma once
// The card layer of the game table: every card sprite of a round, the count
// badges of the capture piles and the anchors of the score marks, with the
// table positions, the card journeys and the table effects. It owns no rules:
// the screen asks the rules engine for a step and has this layer show it.
//
// Implementation by concern: node_card.cpp (build, sprites, speed),
// node_card_layout.cpp (positions and tags), node_card_place.cpp (placement
// without a story), node_card_load.cpp (rebuilding a round), node_card_shuffle.cpp
// (the draw-pile shuffle), node_card_journey.cpp (card moves),
// node_card_effects.cpp (flashes, smoke, banners), node_card_popup.cpp (money
// and level banners), node_card_marks.cpp (score marks), node_card_hand_marks.cpp
// (hints on the person's hand), node_card_hit.cpp (the card under a finger).

#include <cstdint>
#include <functional>

#include "framework/geometry.h"
#include "framework/node.h"

namespace fw {
class FiniteTimeAction;
class Sprite;
class Texture;
}  // namespace fw

class AppManager;
class CDraw;
class CGameManager;

class CNodeCard : public fw::Node {
  public:
    using Callback = std::function<void()>;

    // ---- Sheet cells and tags shared with tests and the screen ----
    static constexpr int kCardW = 196;
    static constexpr int kCardH = 288;
    static constexpr int kTagShadow = 9000;
    static constexpr int kTagFace = 9001;
    static constexpr int kTagHandMark = 4;
    // Name of the blinking match mark, the one hint a compact hand stills.
    static constexpr const char* kMatchMarkName = "match";
    static constexpr int kTagBadgeBase = 500;
    static constexpr int kTagBadgeLabel = 512;
    static constexpr int kZBadge = 900;
    static constexpr int kZAnchor = 1000;
    static constexpr int kZEffect = 50000;
    static constexpr int kZHandCard = 10000;
    static constexpr int kZCounterStart = 251;
    static constexpr int kFirstBombTag = 51;

    static constexpr float kScaleFloor = 0.7f;
    static constexpr float kScaleOwnHand = 0.78f;
    static constexpr float kScaleSmallHand = 0.55f;
    static constexpr float kScalePile = 0.5f;
    static constexpr float kScaleLifted = 1.22f;
    static constexpr float kScaleMark = 0.44f;

    // The card-sheet rectangle of a face; pics outside 0..50 show the back.
    static fw::Rect cardFaceRect(int pic);
    static fw::Rect fillerRect();
    static fw::Rect backRect();
    static fw::Rect shadowRect();
    static fw::Rect bombMarkRect();
    static fw::Rect shakeMarkRect();
    // variant 0 or 1.
    static fw::Rect matchMarkRect(int variant);
    // Cell k of a grid of w × h cells, perRow to a row.
    static fw::Rect gridCell(int k, int w, int h, int perRow);

    static CNodeCard* create();

    // ---- Fields ----
    bool compactHand;
    CDraw* draw;
    AppManager* app;
    CGameManager* game;
    fw::Sprite* cardLayer;
    fw::Texture* cardSheet;
    std::int32_t zCounter;
    std::int32_t nextBombTag;
    std::int32_t seedCounter;
    std::int32_t readyRounds;

    // ---- Build and sprites (node_card.cpp) ----
    bool init();
    void Init_Var();
    void initCard();
    void Reset_SpriteCard();
    fw::Sprite* makeDefaultCard(int tag, int zOrder, int x, int y, const fw::Rect& faceRect);
    void sprite_func_card_display(fw::Node* card);
    fw::Sprite* getSpriteCardMainByTag(int tag) const;
    fw::Sprite* getSpriteCardImageByTag(int tag) const;
    float GetSpeed(float t) const;
    // The speed factor of a game-speed option.
    static float SpeedFactor(int gameSpeed);
    void sprite_func_card_zorder_up(fw::Node* card);

    // ---- Positions and tags (node_card_layout.cpp) ----
    static fw::Vec2 getOwnPosition(int p, int s);
    static fw::Vec2 getCompactPosition(int s);
    static fw::Vec2 getGainPosition(int p, int c, int i);
    static fw::Vec2 getBadakPosition(int slot, int j);
    // The slot's origin with the spread stacking step (22) instead of 18.
    static fw::Vec2 getBadakSpreadPosition(int slot, int j);
    static fw::Vec2 getCardNumPostion(int p, int c, int n);
    static bool isLeftBadakSlot(int slot);
    static int getDanMarkTag(int p, int k);
    static int getBakMarkTag(int p, int k);
    static int getKwangMarkTag(int p);
    static int getCardNumTag(int p, int c);
    static fw::Vec2 getDanMarkPosition(int p, int k);
    static fw::Vec2 getBakMarkPosition(int p, int k);
    static fw::Vec2 getKwangMarkPosition(int p);

    // ---- Placement (node_card_place.cpp) ----
    void sprite_ani_delay_and_move(fw::Node* card, float delay, float duration, fw::Vec2 target, bool raise);
    void set_sprite_player_arrange(float delay, int p, int tag, int s);
    void set_sprite_badak_arrange(float delay, float duration, int tag, int slot, int j);
    void set_sprite_badak_arrange_result(int tag, int slot, int j);
    void set_arrange_move_pi(float t, int p, int tag, int i);
    void setViewBadakCard(bool spread, int slot);
    void setViewOwnCard(bool compact);
    void sprite_func_own_view();
    void updateCardNum(int p, int c, int tag);
    void updateCardNumOppo(int c, int p);
    void onSpriteAniStealOppopNum(fw::Node* node, int c);
    int make_card_bomb(int p, int s);

    // ---- What lies under a finger (node_card_hit.cpp) ----
    // The person's hand place of the card drawn under a design-space point,
    // the top-most where cards overlap; -1 when no hand card is there.
    int handPlaceUnder(fw::Vec2 point);
    // The floor slot of the top-most floor card under the point, -1 none.
    int badakSlotUnder(fw::Vec2 point);

    // ---- Restoring a round (node_card_load.cpp) ----
    // The bright mark's code comes from the rules engine (get_kwang_eff_cnt),
    // the same rule that decides the bright effect of a capture.
    void loadCard();

    // ---- Draw-pile shuffle (node_card_shuffle.cpp) ----
    void setReadyCard_Ani();
    void setReadyCard_RandomPosition();
    void setReadyCard_FinishMove();
    void onReadyCard_Finish();

    // ---- Card journeys (node_card_journey.cpp) ----
    void actionMoveCardBackToPlayer(float delay, int p, int tag, int slot);
    void actionMoveCardBackToBadakAtDeal(float delay, int tag, int slot, int pos);
    float actionMoveCardPlayerToBadak(float delay, int p, int tag, int slot, int pos, int fanIndex,
                                      bool strong);
    float actionMoveCardBackToBadak(float delay, int tag, int slot, int pos, bool strong);
    void actionMoveCardPlayerToFront(int p, int tag, int arg);
    void actionMoveCardToPlayerGet(float delay, int p, int tag, int cardClass, int index, bool steal);
    void actionMoveCardToPlayerGetBonus(int p, int tag, int arg, int cardClass, int index);
    void sprite_func_rotate_card(fw::Node* card);
    void sprite_ani_card_shadow(fw::Node* card, float delayT, float liftT, float holdT, float dropT,
                                float offset);
    void makeAni_CardShadow(fw::Node* card, float delayT, float moveT, float offset);
    void onAddCardBadak(fw::Node* card, fw::Vec2 point, int kind);
    void onSpriteAniGet(fw::Node* card);
    void onResToFrontNextBonus(fw::Node* card, int p, int tag, int arg);
    void onResToFrontNextBomb(fw::Node* card);
    void onResActionMoveCardToPlayerGetBonus(int p, int tag, int arg);
    void effAni_CardSteal(float delayT, fw::Vec2 point);
    // The capture class of a card: its catalogue type, or junk for the
    // September animal kept as double junk.
    int getCardClass(int tag) const;

    // ---- Effects (node_card_effects.cpp) ----
    void effAni_Hit_Ani(int x, int y);
    void effAni_Hit_Empty(int x, int y);
    void effAni_Hit(int x, int y);
    void effAni_Hit_Big(int x, int y);
    void effAni_Smog(fw::Vec2 point, bool withSound);
    fw::Sprite* _get_sprite_effect_1(int k);
    void effAni_Stop(Callback fn);
    void effAni_Nagari(Callback fn);
    void effAni_President(Callback fn, bool flag);
    void effAni_3Puk(Callback fn, bool inARow);
    void effAni_Go(int count, Callback fn);
    float effAni_Badak(int kind, int player, int slot, int pos);
    void effAni_Clean(Callback fn);
    void effAni_Bomb();

    // ---- Money and level banners (node_card_popup.cpp) ----
    float effAni_GamePop(int receiver, std::int64_t amount, int type);
    float effAni_LvUp();

    // ---- Score marks (node_card_marks.cpp) ----
    fw::Sprite* make_kwang_sprite(fw::Node* anchor, int code);
    fw::Sprite* make_dan_sprite(fw::Node* anchor, int kind, bool pending);
    fw::Sprite* make_dan_cancel_sprite(fw::Node* anchor);
    fw::Sprite* make_bak_sprite(fw::Node* anchor, int kind);
    void effAni_Kwang(int code, Callback fn);
    float effAni_Dan(int kind, bool pending, float delay);
    void effAni_Dan_Cancel(int owner, int kind);
    void effAni_Bak(int player, int kind);
    void setBak_Mark_by_ScoreInfo(int player);
    void chkBak_Mark(int arg);
    void PlayEffScore(float delay);

    // ---- Hand-card marks (node_card_hand_marks.cpp) ----
    void set_sprite_card_init(int tag);
    void set_sprite_card_match_nothing(int tag);
    void set_sprite_card_match(int tag, int variant);
    void set_sprite_card_mark_bomb(int tag, int slot);

  protected:
    CNodeCard();

  private:
    // The place (placeOf a card's tag, -1 for cards that do not count) of
    // the top-most counted card whose face holds the point.
    int topCardUnder(fw::Vec2 point, const std::function<int(int tag)>& placeOf);
    // The screen that owns this layer, or null.
    class CNodeCardScreen* screen() const;
    fw::Node* markAnchor(int tag) const;
    fw::Texture* effectTexture(const char* file) const;
    // The rules engine's turn player, kept inside 0..1.
    int currentPlayer() const;
    // [scale to 1.0 and rotate by 356° together in 0.2, wait 0.5] shared by the
    // banners, badges and marks.
    static fw::FiniteTimeAction* popInSpin();
    // The small popup with its two halves sliding in; null without its image.
    fw::Node* makeSlidingPopup();
};
