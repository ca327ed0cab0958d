#pragma once
// Included before every test source of the browser edition's build: the runtime under node has no
// fork(), so GoogleTest has no death tests there, and a debug build's death check is skipped with its
// reason instead of failing to compile.

#include <gtest/gtest.h>

#if !GTEST_HAS_DEATH_TEST
#ifndef EXPECT_DEBUG_DEATH
#define EXPECT_DEBUG_DEATH(statement, regex) \
    GTEST_SKIP() << "a death test needs fork(), which the WebAssembly runtime does not have"
#endif
#ifndef ASSERT_DEBUG_DEATH
#define ASSERT_DEBUG_DEATH(statement, regex) EXPECT_DEBUG_DEATH(statement, regex)
#endif
#endif
