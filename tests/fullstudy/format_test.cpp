// The window writes numbers through the core's one formatter: these are its renderings as the
// window shows them, for doubles the study gives as the numbers meant.
#include "fullstudy/studyformat.h"

#include "tests/fullstudy/printers.h"

#include <gtest/gtest.h>
#include <cmath>

namespace zelvora::fullstudy {

struct NumberCase {
    const char* name;
    double value;
    const char* approx;
};

TEST(StudyFormat, NumbersAsTheExamWritesThem)
{
    const NumberCase cases[] = {
        {"whole", 2, "2"},
        {"negative whole", -3, "-3"},
        // "=" only for the number written: a proved zero a hair from 1 is not at 1; a rounded
        // number keeps its hundredths.
        {"a double beside a whole number", -0.9999999999999998, "≈ -1,00"},
        {"a hair from a whole number", 1.0000000005, "≈ 1,00"},
        // A double is written as the shortest decimal that reads back as it.
        {"the double nearest a number of hundredths", 0.29, "0,29"},
        {"square root of three", std::sqrt(3.0), "≈ 1,73"},
        {"half", 0.5, "0,5"},
        {"hundredths kept", 1.25, "1,25"},
        {"an exact number in full", -0.5625, "-0,5625"},
        {"a short exact number in full", 2.999, "2,999"},
        {"a rounded number near 0", -1.0 / 3000, "≈ -0,00033"},
        {"rounded to the hundredths", 2.0 / 3, "≈ 0,67"},
        {"far out", 1e16, "1 × 10^16"},
        {"large with a mantissa", 1.5e12, "1,5 × 10^12"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(number(given(c.value)).toStdString(), c.approx) << c.name;
}

TEST(StudyFormat, Intervals)
{
    EXPECT_EQ(interval(between(-12, std::sqrt(3.0), false, false)), QStringLiteral("]-12; ≈ 1,73["));
    EXPECT_EQ(interval(between(-1, 1, true, true)), QStringLiteral("[-1; 1]"));
    EXPECT_EQ(interval(between(0, 12, false, true)), QStringLiteral("]0; 12]"));
    EXPECT_EQ(relation(QStringLiteral("x"), given(-1)), QStringLiteral("x = -1"));
    EXPECT_EQ(relation(QStringLiteral("x"), given(std::exp(1.0))), QStringLiteral("x ≈ 2,72"));
}

} // namespace zelvora::fullstudy
