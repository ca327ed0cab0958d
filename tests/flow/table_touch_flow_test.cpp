// A touch takes the card drawn under the finger: the hand and the floor read
// against the card layer's own sprites (their faces' boxes and their drawing
// order), never against the layout's constants.

#include <map>

#include "flow/table_flow_support.h"

namespace tableflow {
namespace {

// Ten hand cards of ten months, none of them on the floor, no bonus card, no
// September animal and no three of a month: no play asks a question.
RoundSetup Hand(int cards) {
    RoundSetup r;
    const int person[] = {1, 5, 9, 13, 17, 21, 25, 29, 37, 41};
    r.person.assign(person, person + cards);
    r.computer = {2, 6, 10, 14, 18, 22, 26, 30, 38, 42};
    r.floor = {{33}, {45}};
    r.flips = {46, 34, 3, 7, 11, 15, 19, 23, 27, 31, 39, 43};
    return r;
}

// Cards on floor slots 1, 5, 8, 9, 10 and 11, where slots 10 and 11 lie over
// their neighbours.
RoundSetup FloorOverlap() {
    RoundSetup r;
    r.person = {1, 5, 9, 13};
    r.computer = {2, 6, 10, 14};
    r.floor = {{}, {16}, {}, {}, {}, {20}, {}, {}, {24}, {28}, {36}, {40}};
    r.flips = {44, 45, 46, 47, 33};
    return r;
}

enum class Edge { Left, Right, Bottom, Top, BottomLeft, TopRight };
constexpr Edge kEdges[] = {Edge::Left, Edge::Right,      Edge::Bottom,
                           Edge::Top,  Edge::BottomLeft, Edge::TopRight};

// A point two pixels inside an edge (or corner) of a drawn box.
fw::Vec2 Inside(const fw::Rect& box, Edge e) {
    const float midX = (box.minX() + box.maxX()) / 2, midY = (box.minY() + box.maxY()) / 2;
    switch (e) {
        case Edge::Left:
            return {box.minX() + 2, midY};
        case Edge::Right:
            return {box.maxX() - 2, midY};
        case Edge::Bottom:
            return {midX, box.minY() + 2};
        case Edge::Top:
            return {midX, box.maxY() - 2};
        case Edge::BottomLeft:
            return {box.minX() + 2, box.minY() + 2};
        case Edge::TopRight:
            return {box.maxX() - 2, box.maxY() - 2};
    }
    return {midX, midY};
}

class TableTouch : public TableFlow {
  protected:
    // The face of the card sprite with that tag, as drawn now.
    fw::Rect FaceBox(int tag) const {
        fw::Sprite* face = Table()->cardNode->getSpriteCardImageByTag(tag);
        EXPECT_NE(face, nullptr) << "tag " << tag;
        return face ? face->getWorldBoundingBox() : fw::Rect();
    }

    // Of the cards in `places` (tag -> place), the place of the one drawn
    // last among those whose face covers the point; -1 none.
    int DrawnOnTop(fw::Vec2 p, const std::map<int, int>& places) const {
        int found = -1;
        for (fw::Node* card : Table()->cardNode->cardLayer->getChildrenInDrawOrder()) {
            auto it = places.find(card->getTag());
            if (it == places.end()) continue;
            const fw::Rect box = card->getChildByTag(CNodeCard::kTagFace)->getWorldBoundingBox();
            const fw::Vec2 q{static_cast<float>(static_cast<int>(p.x)),
                             static_cast<float>(static_cast<int>(p.y))};
            if (box.containsPoint(q)) found = it->second;
        }
        return found;
    }
    std::map<int, int> HandPlaces() const {
        std::map<int, int> out;
        for (int s = 0; s < OWN_CAPACITY; ++s)
            if (int t = gm->playerOwnGetTag(PLAYER_USER, s); t >= 0 && t <= FILLER_TAG_LAST) out[t] = s;
        return out;
    }
    std::map<int, int> FloorPlaces() const {
        std::map<int, int> out;
        for (int s = 0; s < BADAK_SLOT_COUNT; ++s)
            for (int j = 0; j < BADAK_POS_COUNT; ++j)
                if (int t = deck->floor[s][j]; t >= 0) out[t] = s;
        return out;
    }

    // The person's next turn with the hand at its play places, every question
    // answered with its first button; false when the round ended instead.
    bool NextTurn() {
        bool over = false;
        const bool ok = RunUntil(
            [this, &over] {
                CSceneGame* t = Table();
                if (!t || t->state == CSceneGame::kStateResult || app->roundInProgress == 0) {
                    over = t == nullptr || t->state != CVexoLayer::kStateInput;
                    if (over) return true;
                }
                if (t->state == CSceneGame::kStateGamePopup && PopupButtonsReady() > 0) TapPopupButton(0);
                return t->state == CVexoLayer::kStateInput && !t->cardNode->compactHand;
            },
            30);
        return ok && !over;
    }
};

// Every hand place, touched two pixels inside each edge and two corners of
// its drawn card, plays that card: with a full hand of ten (two rows) and
// with seven (one row).
TEST_F(TableTouch, AHandCardIsPlayedWhereItIsDrawnUpToItsEdges) {
    for (int cards : {10, 7}) {
        for (Edge edge : kEdges) {
            SCOPED_TRACE(testing::Message() << cards << " cards, edge " << static_cast<int>(edge));
            Restart();
            ASSERT_NE(EnterRound(Hand(cards)), nullptr);
            ASSERT_TRUE(WaitForHand(5));
            // From the last place down: the hand is packed after every turn, so
            // the cards still to be touched keep their places.
            std::vector<int> order;
            for (int s = cards - 1; s >= 0; --s) order.push_back(s);
            std::map<int, int> tagAt;  // place -> tag, as dealt
            for (const auto& [tag, place] : HandPlaces()) tagAt[place] = tag;
            ASSERT_EQ(static_cast<int>(tagAt.size()), cards);
            for (std::size_t i = 0; i < order.size(); ++i) {
                const int place = order[i];
                SCOPED_TRACE(place);
                // The round may end before the hand does: the same hand again.
                if (i > 0 && !NextTurn()) {
                    Restart();
                    ASSERT_NE(EnterRound(Hand(cards)), nullptr);
                    ASSERT_TRUE(WaitForHand(5));
                }
                const int tag = gm->playerOwnGetTag(PLAYER_USER, place);
                ASSERT_EQ(tag, tagAt[place]);
                const fw::Vec2 p = Inside(FaceBox(tag), edge);
                ASSERT_EQ(DrawnOnTop(p, HandPlaces()), place) << p.x << "," << p.y;
                runner_->touchDown(p.x, p.y);
                EXPECT_EQ(Table()->selectedCard, place) << p.x << "," << p.y;
                runner_->touchUp(p.x, p.y);
                EXPECT_EQ(gm->played[0].tag, tag) << p.x << "," << p.y;
            }
        }
    }
}

// Where two hand cards overlap (less than a pixel between neighbours), the
// one drawn on top is played; the points where the old grid played another
// card play the card under the finger; a touch beside the hand plays nothing.
TEST_F(TableTouch, TheTopCardWhereHandCardsOverlapAndNothingBesideThem) {
    struct Case {
        int cards;
        float x, y;
        int place;  // expected; -2: the card drawn on top of the two
    };
    const Case cases[] = {
        // The right edge of the first row's last card (the grid said place 7).
        {10, 1070, 120, 6},
        // The top strip of a first-row card (the grid said the card above).
        {10, 84, 230, 0},
        {10, 388, 230, 2},
        // The bottom strip of a second-row card.
        {10, 84, 234, 7},
        // Between two neighbours and between the rows.
        {10, 160, 120, -2},
        {10, 84, 232, -2},
        // Beside the hand: after the last card, above an empty place.
        {10, 1076, 120, -1},
        {10, 500, 344, -1},
        {7, 84, 344, -1},
        {7, 1070, 120, 6},
        {7, 84, 230, 0},
        {7, 84, 236, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cards << " cards at " << c.x << "," << c.y);
        Restart();
        CSceneGame* table = EnterRound(Hand(c.cards));
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(WaitForHand(5));
        const std::map<int, int> places = HandPlaces();
        const int expected = c.place == -2 ? DrawnOnTop({c.x, c.y}, places) : c.place;
        if (c.place == -2) {
            ASSERT_GE(expected, 0);
        }
        EXPECT_EQ(DrawnOnTop({c.x, c.y}, places), expected);
        const int tag = expected >= 0 ? gm->playerOwnGetTag(PLAYER_USER, expected) : -1;
        const auto floorBefore = FloorFaces();
        runner_->touch(c.x, c.y);
        if (expected < 0) {
            EXPECT_EQ(table->state, CVexoLayer::kStateInput);
            EXPECT_EQ(table->pressedArea, -1);
            EXPECT_EQ(gm->playerOwnCountCard(PLAYER_USER), c.cards);
            EXPECT_EQ(FloorFaces(), floorBefore);
        } else {
            EXPECT_EQ(table->state, CSceneGame::kStatePlay);
            EXPECT_EQ(gm->played[0].tag, tag);
        }
    }
}

// Floor slots 10 and 11 lie over slots 1, 8, 5 and 9: a press anywhere on
// their drawn cards spreads them, a press on the uncovered part of a
// neighbour spreads the neighbour, and a press beside the floor cards
// (the draw pile, bare felt) nothing.
TEST_F(TableTouch, APressOnAFloorCardSpreadsTheSlotDrawnUnderTheFinger) {
    CSceneGame* table = EnterRound(FloorOverlap());
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(WaitForHand(5));
    const std::map<int, int> places = FloorPlaces();
    auto press = [&](fw::Vec2 p) {
        runner_->touchDown(p.x, p.y);
        const int slot = table->peekSlot;
        runner_->touchUp(p.x, p.y);
        EXPECT_EQ(table->peekSlot, -1);
        EXPECT_EQ(table->state, CVexoLayer::kStateInput);
        return slot;
    };
    for (int slot : {10, 11}) {
        const fw::Rect box = FaceBox(deck->floor[slot][0]);
        for (Edge edge : kEdges) {
            const fw::Vec2 p = Inside(box, edge);
            SCOPED_TRACE(testing::Message() << "slot " << slot << " at " << p.x << "," << p.y);
            ASSERT_EQ(DrawnOnTop(p, places), slot);
            EXPECT_EQ(press(p), slot);
        }
        EXPECT_EQ(press({(box.minX() + box.maxX()) / 2, (box.minY() + box.maxY()) / 2}), slot);
    }
    // Parts of the neighbours that slots 10 and 11 leave uncovered, where
    // the old boxes of 10 and 11 did not reach or an earlier slot won.
    struct Case {
        float x, y;
        int slot;
    };
    const Case cases[] = {
        {300, 1480, 1}, {180, 1010, 8}, {920, 1480, 5}, {800, 1010, 9}, {540, 1000, -1}, {20, 700, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(DrawnOnTop({c.x, c.y}, places), c.slot);
        EXPECT_EQ(press({c.x, c.y}), c.slot);
    }
    EXPECT_EQ(gm->playerOwnCountCard(PLAYER_USER), 4);
}

}  // namespace
}  // namespace tableflow
