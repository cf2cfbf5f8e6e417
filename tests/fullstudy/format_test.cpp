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
        // "=" only for the double nearest the number written: a proved zero a hair from 1 is
        // not at 1.
        {"a double beside a whole number", -0.9999999999999998, "≈ -1"},
        {"a hair from a whole number", 1.0000000005, "≈ 1"},
        {"the double nearest a number of hundredths", 0.29, "0,29"},
        {"square root of three", std::sqrt(3.0), "≈ 1,73"},
        {"half", 0.5, "0,5"},
        {"hundredths kept", 1.25, "1,25"},
        {"rounded up to a whole", 2.999, "≈ 3"},
        {"no minus zero", -0.001, "≈ 0"},
        {"far out", 1e16, "10^16"},
        {"far out on the left", -1e16, "-10^16"},
        {"large with a mantissa", 1.5e12, "1,5 × 10^12"},
        {"undefined", std::nan(""), "?"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(approx(c.value), QString::fromUtf8(c.approx)) << c.name;
}

TEST(StudyFormat, Intervals)
{
    EXPECT_EQ(interval(-12, std::sqrt(3.0), false, false), QStringLiteral("]-12; 1,73["));
    EXPECT_EQ(interval(-1, 1, true, true), QStringLiteral("[-1; 1]"));
    EXPECT_EQ(interval(0, 12, false, true), QStringLiteral("]0; 12]"));
    EXPECT_EQ(equalsOrApprox(QStringLiteral("x"), -1), QStringLiteral("x = -1"));
    EXPECT_EQ(equalsOrApprox(QStringLiteral("x"), std::exp(1.0)), QStringLiteral("x ≈ 2,72"));
}

} // namespace zelvora::fullstudy
