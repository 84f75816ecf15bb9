/*
 * Pins down number formatting in the Turkish style, with dots between thousands and a comma before
 * decimals. Tables of value, decimals and expected text run through the integer and floating-point
 * versions.
 */
#include "services/utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

using Tavrino::Utils;

TEST(Utils, CultureIsTurkish) {
    EXPECT_EQ(Utils::Culture().name, "tr-TR");
    EXPECT_EQ(Utils::Culture().groupSeparator, ".");
    EXPECT_EQ(Utils::Culture().decimalSeparator, ",");
}

TEST(Utils, IntToStringFormatsN) {
    // The edge cases guard the grouping and the sign: -999 gets no separator after its minus,
    // INT_MIN has a magnitude that does not fit in an int, and negative decimals count as 0.
    const struct {
        int value;
        int decimals;
        const char* expected;
    } cases[] = {
        {0, 0, "0"},
        {7, 0, "7"},
        {999, 0, "999"},
        {1000, 0, "1.000"},
        {1500, 0, "1.500"},
        {1234567, 0, "1.234.567"},
        {1000000, 0, "1.000.000"},
        {-1500, 0, "-1.500"},
        {-999, 0, "-999"},
        {1500, 1, "1.500,0"},
        {1234567, 2, "1.234.567,00"},
        {-1500, 2, "-1.500,00"},
        {0, 2, "0,00"},
        {INT_MAX, 0, "2.147.483.647"},
        {INT_MIN, 0, "-2.147.483.648"},
        {12, -3, "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::IntToString(c.value, c.decimals), c.expected)
            << c.value << " N" << c.decimals;
}

TEST(Utils, FloatingPointFormatsRoundHalfAwayFromZeroOnTheExactValue) {
    // Rounding looks at the stored binary value. -1500.25 is stored exactly, so one decimal is a
    // true tie and gives -1.500,3, while 1.005 is stored slightly low and goes down.
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {0.0, 0, "0"},
        {1500.0, 0, "1.500"},
        {1234.5, 1, "1.234,5"},
        {1234.5, 2, "1.234,50"},
        {1234567.891, 2, "1.234.567,89"},
        {-1500.25, 1, "-1.500,3"},
        {0.125, 2, "0,13"},  // exactly halfway: away from zero
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {1.005, 2, "1,00"},  // 1.00499999999999989...: below the half
        {999.996, 2, "1.000,00"},
        {-0.001, 2, "0,00"},  // rounds to zero: no minus sign
        {1e15, 0, "1.000.000.000.000.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::DoubleToString(c.value, c.decimals), c.expected)
            << c.value << " N" << c.decimals;
    EXPECT_EQ(Utils::FloatToString(1234.5f, 1), "1.234,5");
    EXPECT_EQ(Utils::FloatToString(0.1f, 2), "0,10");
    // Values that are not finite have no digits to group, so the decimals are ignored.
    EXPECT_EQ(Utils::DoubleToString(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(Utils::DoubleToString(-std::numeric_limits<double>::infinity(), 2), "-∞");
}

}  // namespace
