#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "draw/select_menu.h"
#include "framework/node.h"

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

// Storage that held other bytes before: what a table built there reads
// comes from its construction alone.
template <class T>
struct Dirty {
    alignas(T) unsigned char bytes[sizeof(T)];
    Dirty() { std::memset(bytes, 0xA5, sizeof bytes); }
};

void ExpectEmpty(const S_SELECT_MENU_TABLE& t) {
    EXPECT_EQ(t.count, 0);
    EXPECT_EQ(t.pressed, -1);
    EXPECT_TRUE(t.HasRoom());
    for (const S_SELECT_MENU& r : t.menu) {
        EXPECT_EQ(r.node, nullptr);
        EXPECT_EQ(r.left, -1);
        EXPECT_EQ(r.right, -1);
        EXPECT_EQ(r.bottom, -1);
        EXPECT_EQ(r.top, -1);
        EXPECT_EQ(r.pressEffect, -1);
        EXPECT_FLOAT_EQ(r.scale, 1.0f);
        EXPECT_FLOAT_EQ(r.pressedScale, 1.0f);
    }
}

TEST(SelectMenuConstruction, NewTableIsEmptyWithoutClear) {
    {
        SCOPED_TRACE("default-initialised in dirty storage");
        Dirty<S_SELECT_MENU_TABLE> storage;
        auto* t = new (storage.bytes) S_SELECT_MENU_TABLE;
        ExpectEmpty(*t);
        // The first record goes to entry 0, not past a garbage count.
        EXPECT_TRUE(t->Append({nullptr, 1, 2, 3, 4, 0, 1.0f, 0.95f}));
        EXPECT_EQ(t->count, 1);
        EXPECT_EQ(t->menu[0].left, 1);
        std::destroy_at(t);
    }
    {
        // A popup's member, its owner built without value-initialisation.
        SCOPED_TRACE("member of a default-initialised owner");
        struct Owner {
            int before;
            S_SELECT_MENU_TABLE table;
            int after;
        };
        Dirty<Owner> storage;
        auto* o = new (storage.bytes) Owner;
        ExpectEmpty(o->table);
        std::destroy_at(o);
    }
    {
        SCOPED_TRACE("value-initialised");
        S_SELECT_MENU_TABLE t{};
        ExpectEmpty(t);
    }
}

TEST(SelectMenuConstruction, ClearAlsoDropsThePressedRecord) {
    S_SELECT_MENU_TABLE t;
    ASSERT_TRUE(t.Append({nullptr, 1, 2, 3, 4, 0, 1.0f, 0.95f}));
    t.pressed = 0;
    t.Clear();
    ExpectEmpty(t);
}

}  // namespace

// Which record a touch lands on: boxes include their edges, the first record
// holding the point wins, a search may go on after an earlier hit, and a
// damaged count never leads the search past the array.
TEST(SelectMenuHits, FindAtAsTheScreensSearchTheirButtons) {
    S_SELECT_MENU_TABLE t;
    t.Append({nullptr, 100, 200, 100, 200, 0, 1.0f, 0.9f});
    t.Append({nullptr, 150, 250, 150, 250, 0, 1.0f, 0.9f});  // overlaps the first
    t.Append({nullptr, 400, 500, 100, 200, -1, 1.0f, 0.9f});
    struct Case {
        int x, y, from, expected;
    };
    const Case cases[] = {
        {100, 100, 0, 0}, {200, 200, 0, 0},  {99, 150, 0, -1},  {201, 120, 0, -1},
        {175, 175, 0, 0}, {175, 175, 1, 1},  {175, 175, 2, -1}, {240, 240, 0, 1},
        {450, 150, 0, 2}, {450, 150, -5, 2}, {450, 201, 0, -1}, {0, 0, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.FindAt(c.x, c.y, c.from), c.expected) << c.x << "," << c.y << " from " << c.from;

    S_SELECT_MENU_TABLE damaged;
    for (S_SELECT_MENU& r : damaged.menu) r = {nullptr, 0, 10, 0, 10, 0, 1.0f, 1.0f};
    damaged.count = 1000;
    EXPECT_EQ(damaged.FindAt(5, 5, 19), 19);
    EXPECT_EQ(damaged.FindAt(5, 5, 20), -1);
    damaged.count = -3;
    EXPECT_EQ(damaged.FindAt(5, 5), -1);
}

// A pressed button shrinks to its pressed scale and comes back on release;
// records without a press effect, or out of range, change nothing.
TEST(SelectMenuHits, ShowPressedScalesOnlyRecordsWithAPressEffect) {
    fw::Node* withEffect = fw::Node::create();
    fw::Node* without = fw::Node::create();
    withEffect->retain();
    without->retain();
    S_SELECT_MENU_TABLE t;
    t.Append({withEffect, 0, 10, 0, 10, 0, 1.2f, 1.1f});
    t.Append({without, 0, 10, 0, 10, -1, 1.0f, 0.5f});
    t.Append({nullptr, 0, 10, 0, 10, 0, 1.0f, 0.5f});

    t.ShowPressed(0, true);
    EXPECT_FLOAT_EQ(withEffect->getScale(), 1.1f);
    t.ShowPressed(0, false);
    EXPECT_FLOAT_EQ(withEffect->getScale(), 1.2f);
    t.ShowPressed(1, true);
    EXPECT_FLOAT_EQ(without->getScale(), 1.0f);
    t.ShowPressed(2, true);  // a bare touch area
    for (int outside : {-1, 3, 20, 1000}) t.ShowPressed(outside, true);
    EXPECT_FLOAT_EQ(withEffect->getScale(), 1.2f);
    withEffect->release();
    without->release();
    fw::ReleasePool::drain();
}

// Press keeps the record chosen at touch-began; Release gives it back once, drawn at rest again, and
// gives nothing for no press or for a record no longer in use.
TEST(SelectMenuHits, PressAndReleaseKeepTheChosenRecord) {
    fw::Node* button = fw::Node::create();
    button->retain();
    S_SELECT_MENU_TABLE t;
    t.Append({nullptr, 0, 10, 0, 10, -1, 1.0f, 1.0f});
    t.Append({button, 0, 10, 0, 10, 0, 1.0f, 0.9f});
    EXPECT_EQ(t.Release(), -1);
    t.Press(1);
    EXPECT_EQ(t.pressed, 1);
    EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
    EXPECT_EQ(t.Release(), 1);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(t.pressed, S_SELECT_MENU_TABLE::kNonePressed);
    EXPECT_EQ(t.Release(), -1);
    EXPECT_EQ(t.PressAt(50, 50), -1);
    EXPECT_EQ(t.pressed, S_SELECT_MENU_TABLE::kNonePressed);
    EXPECT_EQ(t.PressAt(5, 5), 0);  // the first record holding the point
    EXPECT_EQ(t.Release(), 0);
    t.Press(1);
    t.count = 1;  // the pressed record is no longer in use
    EXPECT_EQ(t.Release(), -1);
    EXPECT_EQ(t.pressed, S_SELECT_MENU_TABLE::kNonePressed);
    button->release();
    fw::ReleasePool::drain();
}
