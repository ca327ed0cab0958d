// The card layer reaches its screen only as its direct parent. On the real
// table that parent is the table itself; on any other parent a callback would
// be lost and the round would stall, which a debug build refuses loudly.

#include <gtest/gtest.h>

#include "framework/framework.h"
#include "framework/test_support.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "rules/game_manager.h"
#include "shell/build_scene.h"
#include "table/node_card.h"
#include "table/node_gui.h"
#include "table/scene_game.h"

namespace {

class TableParentTest : public fwtest::HeadlessTest {
  protected:
    void SetUp() override {
        fwtest::HeadlessTest::SetUp();
        VexoUtil::SetWritablePath(runner().writableDir());
        AppManager::GetInstance()->roundInProgress = 0;
        AppManager::GetInstance()->m_iLevelGames = 1;
    }
    void TearDown() override {
        VexoUtil::SetWritablePath("");
        fwtest::HeadlessTest::TearDown();
    }
};

TEST_F(TableParentTest, TheTableIsTheCardLayersParentAndHearsItsCallbacks) {
    CSceneGame* table = BuildLayer<CSceneGame>();
    ASSERT_NE(table, nullptr);
    scene()->addChild(table);
    EXPECT_EQ(table->cardNode->getParent(), table);
    EXPECT_EQ(table->gui->getParent(), table);
    // The HUD first, the card layer over it.
    ASSERT_EQ(table->getChildrenCount(), 2u);
    EXPECT_EQ(table->getChildren()[0].get(), table->gui);
    EXPECT_EQ(table->getChildren()[1].get(), table->cardNode);
    ASSERT_EQ(table->awaited, CSceneGame::Awaited::ReadyCard);
    // The shuffle's end reaches the table well before the fallback would.
    runner().step(CSceneGame::kCallbackLimit / 2);
    EXPECT_EQ(table->awaited, CSceneGame::Awaited::None);
    EXPECT_GE(table->dealStep, 1);
}

TEST_F(TableParentTest, ACardLayerOnAnotherParentIsRefusedInADebugBuild) {
    EXPECT_DEBUG_DEATH(
        {
            fw::Node* other = fw::Node::create();
            scene()->addChild(other);
            CNodeCard* layer = CNodeCard::create();
            other->addChild(layer);
            CGameManager::GetInstance()->init_start();
            layer->initCard();
            layer->setReadyCard_Ani();
            runner().step(10);
        },
        "direct child of its screen");
}

}  // namespace
