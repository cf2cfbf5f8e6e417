/*
 * Checks the per-sample rules of a study run: the pause taken from the speed bar, beeping,
 * sleeping on approach, the single-precision range and the coefficient text. Each test walks a
 * table and streams the input into the failure message, so a failing row names itself.
 */
#include "study/analysis/runrules.h"

#include <gtest/gtest.h>
#include <limits>

namespace zelvora {
namespace {

// Speed over 20, rounded half to even: 10 gives 0.5, which rounds down to 0, and 11 gives 0.55,
// which rounds to 1.
TEST(analysisRunRules, PauseIsTheSpeedOverTwentyRoundedHalfToEven)
{
    const struct {
        int speed;
        int milliseconds;
    } cases[] = {{0, 0}, {1, 0}, {10, 0}, {11, 1}, {19, 1}, {20, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(pauseMilliseconds(c.speed), c.milliseconds) << "speed " << c.speed;
}

// x is read in thousandths. The value 3.0e6 gives 3.0e9, which is above the 32-bit maximum of
// about 2.1e9, so it cannot beep, and NaN never beeps.
TEST(analysisRunRules, BeepWhenThousandthsAreAMultipleOfTheModulus)
{
    const struct {
        const char* name;
        double x;
        int modulus;
        bool beeps;
    } cases[] = {
        {"zero counts", 0.0, 200, true},
        {"negative multiple", -0.2, 200, true},
        {"not a multiple of 200", 0.1, 200, false},
        {"multiple of 100", 0.1, 100, true},
        {"half goes to the even neighbour (100.5 -> 100)", 0.1005, 100, true},
        {"half goes to the even neighbour (99.5 -> 100)", 0.0995, 100, true},
        {"101.5 goes to 102", 0.1015, 100, false},
        {"outside the 32-bit range", 3.0e6, 100, false},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 100, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(beepsAt(c.x, c.modulus), c.beeps) << c.name;
}

// The cases give a divisor of 20 minus the speed: at speed 0, 0.041 is 41 thousandths, which is
// not a multiple of 20. Unlike beeping, an x outside the 32-bit range sleeps.
TEST(analysisRunRules, ApproachSleepsWhenTheDivisorDividesOrCannot)
{
    const struct {
        const char* name;
        double x;
        int speed;
        bool sleeps;
    } cases[] = {
        {"bar at 20: divisor 0, always", 0.0013, 20, true},
        {"bar at 19: every n divides by 1", 0.0013, 19, true},
        {"bar at 0: multiple of 20", 0.04, 0, true},
        {"bar at 0: not a multiple of 20", 0.041, 0, false},
        {"bar at 10: multiple of 10", -0.03, 10, true},
        {"outside the 32-bit range", 5.0e6, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(approachSleepsAt(c.x, c.speed), c.sleeps) << c.name;
}

// Single precision ends near 3.4e38, so 3.0e38 fits and ±1.0e39 does not.
TEST(analysisRunRules, SinglePrecisionRange)
{
    EXPECT_TRUE(single(3.0e38).has_value());
    EXPECT_FALSE(single(1.0e39).has_value());
    EXPECT_FALSE(single(-1.0e39).has_value());
    EXPECT_FALSE(single(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(single(std::numeric_limits<double>::quiet_NaN()).has_value());
}

// main pins a Portuguese locale, whose decimal separator is a comma, so these rows also require a
// point. 1/3 shows at most ten decimals, and -1e-11 rounds to zero and takes the blank.
TEST(analysisRunRules, CoefficientTextIsPlainDecimalWithABlankWhenNotNegative)
{
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {2.0, " 2"},
        {-1.0, "-1"},
        {0.0, " 0"},
        {-0.0, " 0"},
        {-0.00000000001, " 0"},
        {0.999999, " 0.999999"},
        {1.000001, " 1.000001"},
        {-1.5, "-1.5"},
        {1.0 / 3.0, " 0.3333333333"},
        {2.0 / 3.0, " 0.6666666667"},
        {123456789012.25, " 123456789012.25"},
        {1e-7, " 0.0000001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(coefficientText(c.v).toStdString(), c.text) << c.v;
}

} // namespace
} // namespace zelvora
