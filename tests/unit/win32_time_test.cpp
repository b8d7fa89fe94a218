// GetTickCount: driven ticks for tests, wrapping at 32 bits, and the real monotonic count.
#include <gtest/gtest.h>

#include "win32.h"
#include "win32_testing.h"

#include <time.h>

class Win32Time : public ::testing::Test {
protected:
    void SetUp() override { w32_reset(); }
    void TearDown() override { w32_reset(); }
};

TEST_F(Win32Time, DrivenTicksStayUntilAdvanced) {
    w32_set_ticks(1000);
    EXPECT_EQ(GetTickCount(), 1000u);
    EXPECT_EQ(GetTickCount(), 1000u);
    w32_advance_ticks(34);
    EXPECT_EQ(GetTickCount(), 1034u);
}

// The game measures tick periods by unsigned subtraction, which must survive the wrap after 49.7 days.
TEST_F(Win32Time, CounterWrapsAt32BitsAndDifferencesStayRight) {
    w32_set_ticks(0xFFFFFFF0u);
    DWORD start = GetTickCount();
    w32_advance_ticks(0x10);
    EXPECT_EQ(GetTickCount(), 0u);
    w32_advance_ticks(24);
    EXPECT_EQ(GetTickCount(), 24u);
    EXPECT_EQ((DWORD)(GetTickCount() - start), 40u);
}

TEST_F(Win32Time, RealTicksAreTheMonotonicClockInMilliseconds) {
    w32_set_ticks(5);
    w32_use_real_ticks();
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    DWORD expected = (DWORD)((uint64_t)now.tv_sec * 1000u + (uint64_t)now.tv_nsec / 1000000u);
    DWORD ticks = GetTickCount();
    EXPECT_LT((DWORD)(ticks - expected), 1000u);
    w32_reset();
    EXPECT_NE(GetTickCount(), 5u);
}
