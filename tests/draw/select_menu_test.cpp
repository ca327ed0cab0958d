#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "draw/select_menu.h"

namespace {

// A table with guard words on both sides, so a write outside it shows.
struct Guarded {
    std::uint32_t before[4];
    S_SELECT_MENU_TABLE table;
    std::uint32_t after[4];
};
constexpr std::uint32_t kGuard = 0xDEADBEEF;

class SelectMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (auto& w : g_.before) w = kGuard;
        for (auto& w : g_.after) w = kGuard;
        g_.table.Clear();
    }
    void expectGuardsIntact() {
        for (auto w : g_.before) EXPECT_EQ(w, kGuard);
        for (auto w : g_.after) EXPECT_EQ(w, kGuard);
    }
    static S_SELECT_MENU record(int i) {
        return {nullptr, i, i + 1, i + 2, i + 3, i % 2 ? -1 : 0, 1.0f, 0.95f};
    }
    Guarded g_{};
};

TEST_F(SelectMenuTest, LayoutIsTheCountAfterTwentyRecords) {
    // The count follows the twenty records directly: byte 800 of 40-byte
    // records on a 64-bit target, every node pointer on its own alignment.
    S_SELECT_MENU_TABLE& t = g_.table;
    auto base = reinterpret_cast<const unsigned char*>(&t);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&t.count) - base,
              static_cast<std::ptrdiff_t>(20 * sizeof(S_SELECT_MENU)));
    for (const S_SELECT_MENU& r : t.menu)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&r.node) % alignof(fw::Node*), 0u);
    if (sizeof(void*) == 8) {
        EXPECT_EQ(sizeof(S_SELECT_MENU), 40u);
        EXPECT_EQ(offsetof(S_SELECT_MENU_TABLE, count), 800u);
    }
}

TEST_F(SelectMenuTest, ClearEmptiesEveryRecord) {
    S_SELECT_MENU_TABLE& t = g_.table;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(t.Append(record(i)));
    t.Clear();
    EXPECT_EQ(t.count, 0);
    for (const S_SELECT_MENU& r : t.menu) {
        EXPECT_EQ(r.node, nullptr);
        EXPECT_EQ(r.left, -1);
        EXPECT_EQ(r.pressEffect, -1);
    }
    expectGuardsIntact();
}

TEST_F(SelectMenuTest, AppendStopsAtTwentyWithoutWritingPastTheArray) {
    S_SELECT_MENU_TABLE& t = g_.table;
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(t.HasRoom());
        EXPECT_TRUE(t.Append(record(i))) << i;
    }
    EXPECT_EQ(t.count, 20);
    for (int i = 20; i < 30; ++i) EXPECT_FALSE(t.Append(record(i))) << i;
    EXPECT_EQ(t.count, 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(t.menu[i].left, i);
        EXPECT_EQ(t.menu[i].top, i + 3);
        EXPECT_EQ(t.menu[i].pressEffect, i % 2 ? -1 : 0);
        EXPECT_FLOAT_EQ(t.menu[i].pressedScale, 0.95f);
    }
    expectGuardsIntact();
}

TEST_F(SelectMenuTest, DamagedCountTakesNoRecord) {
    S_SELECT_MENU_TABLE& t = g_.table;
    for (std::int32_t bad : {-1, -20, 21, 1000, INT32_MIN, INT32_MAX}) {
        t.count = bad;
        EXPECT_FALSE(t.HasRoom()) << bad;
        EXPECT_FALSE(t.Append(record(7))) << bad;
        EXPECT_EQ(t.count, bad);
    }
    for (const S_SELECT_MENU& r : t.menu) EXPECT_EQ(r.left, -1);
    expectGuardsIntact();
}

}  // namespace
