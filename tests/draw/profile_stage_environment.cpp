// Every case of this program may build through AppManager's builders, alone or in any order (CTest
// runs each case as its own process): the drawing toolkit's stage is in place before the first case,
// as the application puts it there at launch.

#include <gtest/gtest.h>

#include "draw/profile_stage.h"

namespace {

class ProfileStageEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override { InstallProfileStage(); }
};

[[maybe_unused]] ::testing::Environment* const kProfileStage =
    ::testing::AddGlobalTestEnvironment(new ProfileStageEnvironment);

}  // namespace
