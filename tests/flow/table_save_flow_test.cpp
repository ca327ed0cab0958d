// What the table leaves in the save file when a round ends: the whole record
// as it stands in memory, the person's own stop included.

#include <cstring>

#include "flow/table_flow_support.h"

namespace tableflow {
namespace {

class TableSave : public TableFlow {
  protected:
    // The save file read back by the profile's loader equals the record in
    // memory; the record is left as it was.
    void ExpectSavedRecordEqual() {
        constexpr std::size_t n = sizeof(S_SAVE_DATA);
        S_SAVE_DATA* record = app;
        unsigned char memory[n], loaded[n];
        std::memcpy(memory, static_cast<const void*>(record), n);
        ASSERT_EQ(app->Load(), 1);
        std::memcpy(loaded, static_cast<const void*>(record), n);
        const std::int32_t savedStops = app->m_iStop;
        std::memcpy(static_cast<void*>(record), memory, n);
        EXPECT_EQ(savedStops, app->m_iStop);
        EXPECT_EQ(std::memcmp(memory, loaded, n), 0);
    }
};

TEST_F(TableSave, AStopIsInTheSavedRecordWhenTheResultShows) {
    struct Case {
        int mover;
        bool lastCard;  // the mover's last card: the stop comes without a question
        int stopsCounted;
    };
    for (const Case& c :
         {Case{PLAYER_USER, false, 1}, Case{PLAYER_USER, true, 1}, Case{PLAYER_COM, true, 0}}) {
        SCOPED_TRACE(testing::Message() << "mover " << c.mover << " last card " << c.lastCard);
        Restart();
        RoundSetup r = SevenPoints(c.mover);
        if (c.lastCard) {
            r.person = {16};
            r.computer = {20};
        }
        CSceneGame* table = EnterRound(r);
        ASSERT_NE(table, nullptr);
        const int stops = app->m_iStop;
        if (c.mover == PLAYER_USER) {
            ASSERT_TRUE(WaitForHand(5));
            TapHand(0);
            // "스톱" is the left button.
            if (!c.lastCard) {
                ASSERT_TRUE(AnswerPopup(0));
            }
        }
        ASSERT_TRUE(RunUntil([&] { return table->state == CSceneGame::kStateResult; }, 30));
        EXPECT_EQ(gm->gameResult, c.mover);
        EXPECT_EQ(app->m_iStop, stops + c.stopsCounted);
        ExpectSavedRecordEqual();
    }
}

}  // namespace
}  // namespace tableflow
