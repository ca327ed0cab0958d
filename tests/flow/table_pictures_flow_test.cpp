// The table's list of pictures, which it keeps across its swaps and the menu decodes ahead, names every
// picture a table round draws: the deal, turns with their effects and popups, the result.

#include <algorithm>
#include <set>
#include <string>

#include "flow/table_flow_support.h"
#include "framework/file_utils.h"
#include "framework/texture_cache.h"
#include "screens/scene_ad.h"
#include "table/table_pictures.h"

namespace tableflow {
namespace {

TEST_F(TableFlow, EveryPictureARoundDrawsIsInTheTablesList) {
    ASSERT_NE(EnterTable(), nullptr);
    std::set<std::string> listed;
    for (const std::string& p : TablePictures()) {
        const std::string full = fw::FileUtils::getInstance()->fullPathForFilename(p);
        EXPECT_FALSE(full.empty()) << p << " is not an asset";
        listed.insert(full);
    }
    fw::TextureCache* cache = fw::Director::getInstance()->getTextureCache();
    std::set<std::string> seen;
    int results = 0;
    for (int round = 0; round < 6 && results < 3; ++round) {
        SCOPED_TRACE(round);
        const End end = PlayRound();
        ASSERT_NE(end, End::Stuck);
        for (const std::string& key : cache->cachedKeys()) seen.insert(key);
        if (end == End::Drawn) continue;
        ++results;
        for (const std::string& key : cache->cachedKeys()) seen.insert(key);
        ASSERT_TRUE(FinishResult(true, CSceneAD::kAnswerTimeout + 30));
    }
    EXPECT_GT(results, 0);
    // The round drew the card sheet and an effect at least: the check below looks at something.
    EXPECT_GE(seen.size(), 5u);
    for (const std::string& key : seen) EXPECT_TRUE(listed.count(key)) << key << " is drawn but not listed";
}

// The pictures decoded only once the menu has gone are not among those the table draws through its
// deal up to the person's first card: those would be decoded by the frame that first draws them.
TEST_F(TableFlow, TheDealAndTheFirstTurnDrawOnlyTheTablesFirstPictures) {
    auto fullPaths = [](const std::vector<std::string>& names) {
        std::set<std::string> out;
        for (const std::string& p : names) out.insert(fw::FileUtils::getInstance()->fullPathForFilename(p));
        return out;
    };
    const std::set<std::string> later = fullPaths(TableLaterPictures());
    ASSERT_FALSE(later.empty());
    ASSERT_NE(EnterTable(), nullptr);
    ASSERT_TRUE(WaitForHand(40));
    const std::vector<std::string> drawn = fw::Director::getInstance()->getTextureCache()->cachedKeys();
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const std::string& k) {
        return k.find("game_card.png") != std::string::npos;
    }));
    for (const std::string& key : drawn)
        EXPECT_FALSE(later.count(key)) << key << " is drawn before the first card";
}

}  // namespace
}  // namespace tableflow
