// Pieces of the arithmetic that the table tests reach only in part.
#include "interpreter/equation.h"
#include "interpreter/library.h"
#include "interpreter/power.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace zelvora {
namespace {

// The C library's pow with an exponent the compiler cannot see (it would turn pow(x, 2) into x * x).
double (*volatile libraryPow)(double, double) = [](double a, double b) { return std::pow(a, b); };

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whole powers by double-double products: the same double as pow, over bases of every
// size and sign (subnormal, tiny, huge, the plot's range, near 1) and exponents from -64 to 64.
TEST(Library, IntegerPowersAreThoseOfPow)
{
    std::mt19937_64 gen(1215);
    std::uniform_real_distribution<double> plotRange(-12, 12);
    std::uniform_real_distribution<double> nearOne(0.999, 1.001);
    std::uniform_real_distribution<double> logs(-745, 710);
    std::uniform_int_distribution<int> exponents(-64, 64);
    std::uniform_int_distribution<std::uint64_t> bits;
    int checked = 0;
    for (int i = 0; i < 300000; ++i) {
        double x = 0;
        switch (i % 5) {
        case 0: x = plotRange(gen); break;
        case 1: x = std::exp(logs(gen)); break; // subnormal to huge
        case 2: x = nearOne(gen); break;
        case 3: x = std::bit_cast<double>(bits(gen) & 0x800fffffffffffffull); break; // subnormal
        default: x = std::nearbyint(plotRange(gen) * 4) / 4; break; // exact small powers
        }
        if (i % 2)
            x = -x;
        for (int k : {exponents(gen), exponents(gen)}) {
            if (k == 0)
                continue;
            const double expected = libraryPow(x, k);
            ASSERT_TRUE(sameBits(powInteger(x, k), expected)) << x << "^" << k;
            ASSERT_TRUE(sameBits(powInteger<true>(x, k), expected)) << x << "^" << k << " fused";
            ++checked;
        }
    }
    for (double x : {1.0, -1.0, 2.0, 0.5, 10.0, 0x1p-600, 0x1p600, 1e200, -1e200, 1e-200, 0x1p-1074, 1.7976931348623157e308})
        for (int k = -64; k <= 64; ++k)
            if (k != 0 && !(x == 0 && k < 0)) {
                EXPECT_TRUE(sameBits(powInteger(x, k), libraryPow(x, k))) << x << "^" << k;
                EXPECT_TRUE(sameBits(powInteger<true>(x, k), libraryPow(x, k))) << x << "^" << k << " fused";
            }
    EXPECT_GT(checked, 500000);
}

// Squares and cubes through the evaluator, with fused multiply-adds where the processor has them.
TEST(Library, EvaluatedSmallPowersAreThoseOfPow)
{
    clsEquation square;
    square.Equation("x^2");
    clsEquation cube;
    cube.Equation("x^3");
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> magnitudes(-200, 200);
    for (int i = 0; i < 200000; ++i) {
        const double x = i % 2 ? -12.0 + 24.0 * i / 200000 : std::exp(magnitudes(gen)) * (i % 4 ? -1 : 1);
        square.Var("x", x);
        cube.Var("x", x);
        ASSERT_TRUE(sameBits(square.Solution(), libraryPow(x, 2))) << x << "^2";
        ASSERT_TRUE(sameBits(cube.Solution(), libraryPow(x, 3))) << x << "^3";
    }
}

struct NumberCase {
    const char* text;
    bool number;
    double value;
    int fault;
};

TEST(Library, NumberTexts)
{
    const NumberCase cases[] = {
        {"12", true, 12, FaultNone},     {"1,5", true, 1.5, FaultNone},  {",5", true, 0.5, FaultNone},
        {"2,", true, 2, FaultNone},      {",", false, 0, FaultNone},     {"1,2,3", false, 0, FaultNone},
        {"x", false, 0, FaultNone},      {"", false, 0, FaultNone},      {"0,1", true, 0.1, FaultNone},
    };
    for (const auto& c : cases) {
        double v = -1;
        int fault = FaultNone;
        EXPECT_EQ(convertNumberText(c.text, v, fault), c.number) << c.text;
        if (c.number) {
            EXPECT_EQ(v, c.value) << c.text;
        }
        EXPECT_EQ(fault, c.fault) << c.text;
    }
    double v = 0;
    int fault = FaultNone;
    EXPECT_TRUE(convertNumberText(std::string(400, '9'), v, fault));
    EXPECT_EQ(fault, FaultOverflow);
}

// The language's decimals are written once, as text: the double made from the text at compile
// time must be the one a correctly rounded reading of the same text gives.
TEST(Library, LanguageDecimalsAreTheNearestDoubles)
{
    for (const LanguageDecimal& d : {PiDecimal, EDecimal, DegreesPerRadian, RadiansPerDegree}) {
        const std::string text = d.text;
        double read = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
        ASSERT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
        EXPECT_TRUE(sameBits(d.value, read)) << text;
    }
}

TEST(Library, IntegerDivisionBoundaries)
{
    int fault = FaultNone;
    EXPECT_EQ(integerQuotient(2147483647.4, 1, fault), 2147483647);
    EXPECT_EQ(fault, FaultNone);
    integerQuotient(2147483647.5, 1, fault); // rounds to 2^31, outside the 32-bit range
    EXPECT_EQ(fault, FaultOverflow);
    fault = FaultNone;
    EXPECT_EQ(integerRemainder(-2147483648.0, -1, fault), 0);
    EXPECT_EQ(fault, FaultNone);
    integerQuotient(1, 0.5, fault); // 0.5 rounds to the even 0
    EXPECT_EQ(fault, FaultDivision);
    fault = FaultNone;
    EXPECT_EQ(integerQuotient(1, 1.5, fault), 0); // 1.5 rounds to 2
}

} // namespace
} // namespace zelvora
