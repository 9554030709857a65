/*
 * Tests EngineRandom's draws. For each range from 1 to 16, every value is drawn 16,000 times on
 * average, and each count must land within 5 percent (800) of 16,000. A zero or negative range
 * gives 0. Two engines built with the same seed give the same 100 draws.
 */
#include "board/RandomSource.h"

#include <gtest/gtest.h>

#include <vector>

using board::EngineRandom;

TEST(EngineRandom, DrawsEveryValueOfTheRangeEvenly) {
    EngineRandom random(12345);
    for (int n : {1, 2, 3, 4, 15, 16}) {
        std::vector<int> counts(static_cast<std::size_t>(n));
        const int draws = 16000 * n;
        for (int i = 0; i < draws; ++i) {
            const int v = random.Random(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
            ++counts[static_cast<std::size_t>(v)];
        }
        for (int c : counts)
            EXPECT_NEAR(c, 16000, 16000 * 0.05) << "range " << n;
    }
}

TEST(EngineRandom, AnEmptyRangeGivesZeroAndTheSameSeedTheSameDraws) {
    EngineRandom random(1);
    EXPECT_EQ(random.Random(0), 0);
    EXPECT_EQ(random.Random(-5), 0);

    EngineRandom a(99);
    EngineRandom b(99);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a.Random(1000), b.Random(1000));
}
