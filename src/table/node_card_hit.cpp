// Which card a finger lands on. A touch takes the card the player sees under
// the finger, the top-most one where two overlap, never a neighbour reached
// through a grid laid over the table.

#include <vector>

#include "framework/node.h"
#include "framework/sprite.h"
#include "rules/game_card.h"
#include "rules/game_manager.h"
#include "table/node_card.h"

int CNodeCard::topCardUnder(fw::Vec2 point, const std::function<int(int tag)>& placeOf) {
    if (!cardLayer || !cardLayer->isVisible()) return -1;
    const std::vector<fw::Node*> drawn = cardLayer->getChildrenInDrawOrder();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        fw::Node* card = *it;
        if (!card->isVisible()) continue;
        const int place = placeOf(card->getTag());
        if (place < 0) continue;
        const fw::Node* face = card->getChildByTag(kTagFace);
        if (face && face->isVisible() && face->hitTest(point)) return place;
    }
    return -1;
}

int CNodeCard::handPlaceUnder(fw::Vec2 point) {
    const CGamePlayer* person = game ? game->get_player(0) : nullptr;
    if (!person) return -1;
    return topCardUnder(point, [person](int tag) {
        if (tag < 0 || tag > FILLER_TAG_LAST) return -1;
        for (int s = 0; s < OWN_CAPACITY; ++s)
            if (person->own[s].tag == tag) return s;
        return -1;
    });
}

int CNodeCard::badakSlotUnder(fw::Vec2 point) {
    const CGameCard* deck = CGameCard::GetInstance();
    return topCardUnder(point, [deck](int tag) {
        if (tag < 0 || tag >= CARD_COUNT) return -1;
        for (int s = 0; s < BADAK_SLOT_COUNT; ++s)
            for (int j = 0; j < BADAK_POS_COUNT; ++j)
                if (deck->floor[s][j] == tag) return s;
        return -1;
    });
}
