// The study of expressions whose answers are known exactly, checked field by field: the text
// walked by the interpreter's steps over balls and jets.
#include "calculus/study.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <optional>
#include <vector>

using namespace zelvora::calculus;

namespace {

// Short aliases keep each expected row of the cases on one line.
constexpr auto P = Standing::Proved;
constexpr auto NP = Standing::NotProved;
constexpr auto Pos = Sign::Positive;
constexpr auto Neg = Sign::Negative;
using EK = Extremum::Kind;
using AK = Asymptote::Kind;
using AS = Asymptote::Side;

// An expected zero, compared with near() and its standing compared exactly.
struct Z {
    double x;
    Standing standing;
};
// An expected visible sign piece, compared with tolerance 1e-9 at both ends.
struct S {
    double from;
    double to;
    Sign sign;
};
// An expected extremum: its kind, point and standing.
struct E {
    EK kind;
    double x;
    double y;
    Standing standing;
};
// An expected inflection point; its y is compared with absolute tolerance 1e-9.
struct I {
    double x;
    double y;
    Standing standing;
};
// For a horizontal or oblique asymptote, the line is y = m·x + at. y = 1 is {Horizontal, side, 1,
// 0}, and y = x is {Oblique, side, 0, 1}.
struct A {
    AK kind;
    AS side;
    double at; // x of a vertical one, else b
    double m;
};
// An expected domain piece and whether each end is included.
struct D {
    double from;
    double to;
    bool closedFrom;
    bool closedTo;
};
// ofDerivative is true for the corner of abs(x-1) and false for the jumps of int(x), as the cases
// below set it.
struct B {
    double x;
    bool ofDerivative;
};

// The window defaults to [-12, 12]. A field left empty is not checked, while a field set to an
// empty vector requires the study to find none of that kind.
struct Case {
    Case(const char* text, double a = -12, double b = 12)
        : name(text)
        , xmin(a)
        , xmax(b)
    {
    }
    const char* name; // the expression
    double xmin;
    double xmax;
    std::optional<std::vector<D>> domain;
    std::optional<std::vector<Z>> zeros;
    std::optional<std::vector<S>> sign;
    std::optional<std::vector<E>> extrema;
    std::optional<std::vector<I>> inflections;
    std::optional<std::vector<A>> asymptotes;
    std::optional<std::vector<B>> breaks;
};

// The tolerance is relative to the expected b when |b| > 1 and absolute below that. For b = 1e7,
// differences up to 0.01 pass; for b = 0.5, up to 1e-9.
bool near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

// The sign pieces a reader sees: "?" stretches narrower than a millionth of the window (the
// interval of a zero that is not proved) are left out.
std::vector<SignPiece> visible(const FunctionStudy& s, const std::vector<SignPiece>& pieces)
{
    // On [-12, 12] the threshold is 24e-6 = 2.4e-5: a "?" stretch narrower than that is dropped.
    // Pieces with a known sign are always kept.
    std::vector<SignPiece> out;
    for (const SignPiece& p : pieces)
        if (p.sign != Sign::Unknown || p.to - p.from > (s.xmax - s.xmin) * 1e-6)
            out.push_back(p);
    return out;
}

// √3 appears in the zeros of x^3-3x and the inflections of x/(x^2+1).
const double R3 = std::sqrt(3.0);
const double Pi = 3.14159265358979323846;

std::vector<Case> cases()
{
    std::vector<Case> c;
    {
        // f' = 3x^2 - 3 vanishes at ±1, with f(-1) = 2 and f(1) = -2. f'' = 6x vanishes at 0,
        // where f is 0.
        Case k{"x^3-3x"};
        k.domain = {{{-12, 12, true, true}}};
        k.zeros = {{{-R3, P}, {0, P}, {R3, P}}};
        k.sign = {{{-12, -R3, Neg}, {-R3, 0, Pos}, {0, R3, Neg}, {R3, 12, Pos}}};
        k.extrema = {{{EK::Maximum, -1, 2, P}, {EK::Minimum, 1, -2, P}}};
        k.inflections = {{{0, 0, P}}};
        k.asymptotes = std::vector<A>{};
        k.breaks = std::vector<B>{};
        c.push_back(k);
    }
    {
        // f'' = 12x^2 never changes sign, so x^4 has no inflection although f'' is 0 at 0.
        Case k{"x^4"};
        k.zeros = {{{0, P}}};
        k.sign = {{{-12, 0, Pos}, {0, 12, Pos}}};
        k.extrema = {{{EK::Minimum, 0, 0, P}}};
        k.inflections = std::vector<I>{};
        c.push_back(k);
    }
    {
        Case k{"x^2-2x+1"};
        // f(1) = f'(1) = 0 exactly and f'' > 0 around 1: f > 0 there but at 1, by Taylor.
        k.zeros = {{{1, P}}};
        k.sign = {{{-12, 1, Pos}, {1, 12, Pos}}};
        k.extrema = {{{EK::Minimum, 1, 0, P}}};
        c.push_back(k);
    }
    {
        // The sampling study marks no zero here.
        Case k{"x^3-4x+5"};
        // The single real root, to double precision.
        k.zeros = {{{-2.456678343044111, P}}};
        c.push_back(k);
    }
    {
        Case k{"x^3"};
        k.zeros = {{{0, P}}};
        k.sign = {{{-12, 0, Neg}, {0, 12, Pos}}};
        // f' = 3x^2 is 0 at 0 alone and positive on both sides: proved neither maximum nor minimum.
        k.extrema = {{{EK::Stationary, 0, 0, P}}};
        k.inflections = {{{0, 0, P}}};
        c.push_back(k);
    }
    {
        // Away from 1, f equals x + 1, so both sides expect the oblique line with m = 1 and
        // ordinate 1. The domain excludes the hole at 1.
        Case k{"(x^2-1)/(x-1)"};
        k.domain = {{{-12, 1, true, false}, {1, 12, false, true}}};
        k.zeros = {{{-1, P}}};
        k.asymptotes = std::vector<A>{{AK::Oblique, AS::Right, 1, 1}, {AK::Oblique, AS::Left, 1, 1}};
        c.push_back(k);
    }
    {
        // There is a vertical asymptote at x = 1 from each side, and y = 0 on each side at
        // infinity.
        Case k{"1/(x-1)"};
        k.domain = {{{-12, 1, true, false}, {1, 12, false, true}}};
        k.zeros = std::vector<Z>{};
        k.sign = {{{-12, 1, Neg}, {1, 12, Pos}}};
        k.extrema = std::vector<E>{};
        k.asymptotes = std::vector<A>{{AK::Vertical, AS::Left, 1, 0}, {AK::Vertical, AS::Right, 1, 0},
                                      {AK::Horizontal, AS::Right, 0, 0}, {AK::Horizontal, AS::Left, 0, 0}};
        c.push_back(k);
    }
    {
        // f' = (1 - x^2)/(x^2 + 1)^2 vanishes at ±1, where f = ±0,5. The inflections lie at 0 and
        // ±√3, where f = ±√3/(3 + 1) = ±√3/4.
        Case k{"x/(x^2+1)"};
        k.zeros = {{{0, P}}};
        k.extrema = {{{EK::Minimum, -1, -0.5, P}, {EK::Maximum, 1, 0.5, P}}};
        k.inflections = {{{-R3, -R3 / 4, P}, {0, 0, P}, {R3, R3 / 4, P}}};
        k.asymptotes = std::vector<A>{{AK::Horizontal, AS::Right, 0, 0}, {AK::Horizontal, AS::Left, 0, 0}};
        c.push_back(k);
    }
    {
        // exp tends to 0 only on the left, so one horizontal asymptote.
        Case k{"exp(x)"};
        k.zeros = std::vector<Z>{};
        k.sign = {{{-12, 12, Pos}}};
        k.asymptotes = std::vector<A>{{AK::Horizontal, AS::Left, 0, 0}};
        c.push_back(k);
    }
    {
        // The sampling study draws a horizontal asymptote y = 18.42 here.
        Case k{"ln(x)"};
        // The domain is ]0; 12], with a vertical asymptote approached from the right at 0.
        k.domain = {{{0, 12, false, true}}};
        k.zeros = {{{1, P}}};
        k.sign = {{{0, 1, Neg}, {1, 12, Pos}}};
        k.asymptotes = std::vector<A>{{AK::Vertical, AS::Right, 0, 0}};
        c.push_back(k);
    }
    {
        // The sampling study finds no oblique asymptote here.
        Case k{"x+exp(-x)"};
        // f' = 1 - exp(-x) vanishes at 0, where f = 1. On the right, f - x tends to 0, so y = x,
        // with m = 1 and ordinate 0.
        k.zeros = std::vector<Z>{};
        k.extrema = {{{EK::Minimum, 0, 1, P}}};
        k.asymptotes = std::vector<A>{{AK::Oblique, AS::Right, 0, 1}};
        c.push_back(k);
    }
    {
        // The zeros are kπ for k from -3 to 3, since 3π ≈ 9,42 < 12 < 4π.
        Case k{"5sen(x)"};
        k.zeros = {{{-3 * Pi, P}, {-2 * Pi, P}, {-Pi, P}, {0, P}, {Pi, P}, {2 * Pi, P}, {3 * Pi, P}}};
        std::vector<E> e;
        // j from -4 to 3 gives x from -3,5π ≈ -11,0 to 3,5π ≈ 11,0. ((j % 2) + 2) % 2 maps the -1
        // of an odd negative j to 1, so even j is a maximum: j = -4 gives sin(-3,5π) = 1.
        for (int j = -4; j <= 3; ++j) {
            const double x = Pi / 2 + j * Pi;
            const bool max = ((j % 2) + 2) % 2 == 0;
            e.push_back({max ? EK::Maximum : EK::Minimum, x, max ? 5.0 : -5.0, P});
        }
        k.extrema = e;
        k.asymptotes = std::vector<A>{};
        c.push_back(k);
    }
    {
        // The narrow window [3; 3,3] isolates the single zero at π.
        Case k{"sin(x)", 3, 3.3};
        k.zeros = {{{Pi, P}}};
        k.sign = {{{3, Pi, Pos}, {Pi, 3.3, Neg}}};
        c.push_back(k);
    }
    {
        // Three domain pieces, each open at ±π/2 where tg has its poles.
        Case k{"tg(x)", -3, 3};
        k.domain = {{{-3, -Pi / 2, true, false}, {-Pi / 2, Pi / 2, false, false}, {Pi / 2, 3, false, true}}};
        k.zeros = {{{0, P}}};
        k.inflections = {{{0, 0, P}}};
        c.push_back(k);
    }
    {
        // The domain [-2; 2] lies inside the window [-3; 3], and its ends are the two zeros.
        Case k{"sqr(4-x^2)", -3, 3};
        k.domain = {{{-2, 2, true, true}}};
        k.zeros = {{{-2, P}, {2, P}}};
        c.push_back(k);
    }
    {
        // The domain is closed at 0, where f = 0 is both zero and end.
        Case k{"sqr(x)"};
        k.domain = {{{0, 12, true, true}}};
        k.zeros = {{{0, P}}};
        k.asymptotes = std::vector<A>{};
        c.push_back(k);
    }
    {
        Case k{"abs(x-1)"};
        k.breaks = {{{1, true}}};
        k.zeros = {{{1, P}}};
        k.extrema = {{{EK::Minimum, 1, 0, P}}};
        c.push_back(k);
    }
    {
        // The jumps at the integers in [-2,5; 2,5] are breaks of f itself. No extremum is
        // expected.
        Case k{"int(x)", -2.5, 2.5};
        k.breaks = {{{-2, false}, {-1, false}, {0, false}, {1, false}, {2, false}}};
        k.extrema = std::vector<E>{};
        c.push_back(k);
    }
    {
        // f tends to 1 on the right and -1 on the left; both asymptotes have m = 0.
        Case k{"tanh(x)"};
        k.zeros = {{{0, P}}};
        k.inflections = {{{0, 0, P}}};
        k.asymptotes = std::vector<A>{{AK::Horizontal, AS::Right, 1, 0}, {AK::Horizontal, AS::Left, -1, 0}};
        c.push_back(k);
    }
    {
        // A constant has no zero, extremum or inflection, and one positive sign piece.
        Case k{"2"};
        k.zeros = std::vector<Z>{};
        k.sign = {{{-12, 12, Pos}}};
        k.extrema = std::vector<E>{};
        k.inflections = std::vector<I>{};
        c.push_back(k);
    }
    {
        // "pi" is the language's decimal 3.14159265358979, so sen(x-pi) is 0 a little after the
        // circle constant, at that decimal exactly.
        Case k{"sen(x-pi)", 3, 3.3};
        k.zeros = {{{3.14159265358979, P}}};
        c.push_back(k);
    }
    {
        // The interpreter leaves |divisor| <= 0.000001 undefined; the true function does not.
        Case k{"1/(x^2+0.0000001)", -1, 1};
        k.domain = {{{-1, 1, true, true}}};
        // At 0 the divisor is 1e-7 ≤ 0.000001, yet the expected domain is the whole closed window
        // and the maximum is 1/1e-7 = 1e7.
        k.extrema = {{{EK::Maximum, 0, 1e7, P}}};
        c.push_back(k);
    }
    {
        Case k{"arcsen(x)", -2, 2};
        // The expected domain is the open interval ]-1; 1[.
        k.domain = {{{-1, 1, false, false}}};
        k.zeros = {{{0, P}}};
        c.push_back(k);
    }
    {
        // Exactly 0: no enclosure of x - x over an interval shows it, but f' = 1 - 1 is exactly
        // 0, so the mean value theorem does.
        Case k{"x-x"};
        // f is 0 everywhere, so the sign is one piece of Sign::Zero and the zero list is empty.
        k.zeros = std::vector<Z>{};
        k.sign = {{{-12, 12, Sign::Zero}}};
        c.push_back(k);
    }
    return c;
}

// Makes gtest print a case by its expression rather than as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KnownFunctions : public testing::TestWithParam<Case> {};

// Each field the case sets is compared in order, element by element. A count mismatch stops the
// case before indexing.
TEST_P(KnownFunctions, FieldByField)
{
    const Case& k = GetParam();
    const FunctionStudy s = studyFunction(k.name, k.xmin, k.xmax, false);
    // The study ran within its default budget and was not cut short.
    EXPECT_TRUE(s.complete);
    if (k.domain) {
        ASSERT_EQ(s.domain.size(), k.domain->size());
        for (std::size_t i = 0; i < s.domain.size(); ++i) {
            EXPECT_TRUE(near(s.domain[i].from, (*k.domain)[i].from)) << i << ": " << s.domain[i].from;
            EXPECT_TRUE(near(s.domain[i].to, (*k.domain)[i].to)) << i << ": " << s.domain[i].to;
            EXPECT_EQ(s.domain[i].closedFrom, (*k.domain)[i].closedFrom) << i;
            EXPECT_EQ(s.domain[i].closedTo, (*k.domain)[i].closedTo) << i;
        }
    }
    if (k.zeros) {
        ASSERT_EQ(s.zeros.size(), k.zeros->size());
        for (std::size_t i = 0; i < s.zeros.size(); ++i) {
            EXPECT_TRUE(near(s.zeros[i].x, (*k.zeros)[i].x)) << i << ": " << s.zeros[i].x;
            EXPECT_EQ(s.zeros[i].standing, (*k.zeros)[i].standing) << i;
            // Each zero must also lie inside its own bracket [from, to].
            EXPECT_LE(s.zeros[i].from, s.zeros[i].x);
            EXPECT_GE(s.zeros[i].to, s.zeros[i].x);
        }
    }
    if (k.sign) {
        const std::vector<SignPiece> pieces = visible(s, s.sign);
        ASSERT_EQ(pieces.size(), k.sign->size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_NEAR(pieces[i].from, (*k.sign)[i].from, 1e-9) << i;
            EXPECT_NEAR(pieces[i].to, (*k.sign)[i].to, 1e-9) << i;
            EXPECT_EQ(pieces[i].sign, (*k.sign)[i].sign) << i;
        }
    }
    if (k.extrema) {
        ASSERT_EQ(s.extrema.size(), k.extrema->size());
        for (std::size_t i = 0; i < s.extrema.size(); ++i) {
            EXPECT_EQ(s.extrema[i].kind, (*k.extrema)[i].kind) << i;
            EXPECT_TRUE(near(s.extrema[i].x, (*k.extrema)[i].x)) << i << ": " << s.extrema[i].x;
            EXPECT_TRUE(near(s.extrema[i].y, (*k.extrema)[i].y)) << i << ": " << s.extrema[i].y;
            EXPECT_EQ(s.extrema[i].standing, (*k.extrema)[i].standing) << i;
        }
    }
    if (k.inflections) {
        ASSERT_EQ(s.inflections.size(), k.inflections->size());
        for (std::size_t i = 0; i < s.inflections.size(); ++i) {
            EXPECT_TRUE(near(s.inflections[i].x, (*k.inflections)[i].x)) << i << ": " << s.inflections[i].x;
            EXPECT_NEAR(s.inflections[i].y, (*k.inflections)[i].y, 1e-9) << i;
            EXPECT_EQ(s.inflections[i].standing, (*k.inflections)[i].standing) << i;
        }
    }
    if (k.asymptotes) {
        ASSERT_EQ(s.asymptotes.size(), k.asymptotes->size());
        for (std::size_t i = 0; i < s.asymptotes.size(); ++i) {
            const Asymptote& a = s.asymptotes[i];
            const A& want = (*k.asymptotes)[i];
            EXPECT_EQ(a.kind, want.kind) << i;
            EXPECT_EQ(a.side, want.side) << i;
            // Every asymptote these cases expect is an estimate, never proved.
            EXPECT_EQ(a.standing, Standing::Estimate) << i;
            // A vertical asymptote is compared by its x. The others compare slope and ordinate
            // with the looser tolerance 1e-6.
            if (a.kind == AK::Vertical) {
                EXPECT_TRUE(near(a.x, want.at)) << i << ": " << a.x;
            } else {
                EXPECT_NEAR(a.m, want.m, 1e-6) << i;
                EXPECT_NEAR(a.b, want.at, 1e-6) << i;
            }
        }
    }
    if (k.breaks) {
        ASSERT_EQ(s.breaks.size(), k.breaks->size());
        for (std::size_t i = 0; i < s.breaks.size(); ++i) {
            EXPECT_TRUE(near(s.breaks[i].x, (*k.breaks)[i].x)) << i << ": " << s.breaks[i].x;
            EXPECT_EQ(s.breaks[i].ofDerivative, (*k.breaks)[i].ofDerivative) << i;
        }
    }
}

// Each non-alphanumeric character in the test name becomes '_', so "x^3-3x" names the test x_3_3x.
INSTANTIATE_TEST_SUITE_P(Study, KnownFunctions, testing::ValuesIn(cases()), [](const testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* p = info.param.name; *p != '\0'; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

} // namespace

namespace {

TEST(Study, StopsWhenCancelledAndSaysWhatItDoes)
{
    // Cancel is already set before the call, so the study stops at its first check.
    std::atomic<bool> cancel{true};
    std::vector<std::string> lines;
    StudyOptions options;
    options.cancel = &cancel;
    options.progress = [&lines](std::string_view line) { lines.emplace_back(line); };
    const FunctionStudy s = studyFunction("x^3-3x", -12, 12, false, options);
    // Nothing is left proved: no domain and no proved zero. The first undecided item gives the
    // interruption as its reason.
    EXPECT_FALSE(s.complete);
    EXPECT_TRUE(s.domain.empty());
    for (const Root& r : s.zeros)
        EXPECT_NE(r.standing, Standing::Proved);
    ASSERT_FALSE(s.undecided.empty());
    EXPECT_NE(s.undecided.front().why.find("interrompido"), std::string::npos) << s.undecided.front().why;
    ASSERT_FALSE(lines.empty());
    // Progress is reported even when cancelled: its first line starts with "A estudar".
    EXPECT_EQ(lines.front().rfind("A estudar", 0), 0u) << lines.front();

    // No time at all: the same, with the reason.
    StudyOptions hurried;
    // A zero budget runs out at once, and the reason then mentions time.
    hurried.budget = std::chrono::milliseconds(0);
    const FunctionStudy late = studyFunction("5sen(x)", -12, 12, false, hurried);
    EXPECT_FALSE(late.complete);
    ASSERT_FALSE(late.undecided.empty());
    EXPECT_NE(late.undecided.front().why.find("tempo"), std::string::npos);
}

TEST(Study, RefusesRandomNumbers)
{
    // Each expression uses a random function. studyFunction must throw StudyRefused; returning
    // normally records a failure.
    for (const char* text : {"x+rnd", "rnd(1)*x", "random(0,x)", "rand(x)"}) {
        try {
            studyFunction(text, -12, 12, false);
            ADD_FAILURE() << text << " was studied";
        } catch (const StudyRefused& r) {
            EXPECT_NE(r.message.find("ao acaso"), std::string::npos) << r.message;
        }
    }
}

} // namespace

TEST(Study, ProvesARootBetweenOppositeSignsWhereTheNextDerivativeKeepsOneSign)
{
    // The bracket is left a hair wide around a root the refinement hits exactly; the next
    // derivative, one-signed over it, proves the root simple all the same.
    struct Row {
        const char* expression;
        double xmin, xmax;
        int order;
        double root;
    } rows[] = {
        {"x*exp(-x)", -1, 5, 2, 2},
    };
    for (const Row& r : rows) {
        const FunctionStudy s = studyFunction(r.expression, r.xmin, r.xmax, false);
        // order 0, 1 or 2 selects the zeros of f, f' or f''.
        const std::vector<Root>& roots = r.order == 0 ? s.zeros : r.order == 1 ? s.derivativeZeros : s.secondZeros;
        ASSERT_EQ(roots.size(), 1u) << r.expression;
        EXPECT_TRUE(near(roots[0].x, r.root)) << r.expression;
        // The message prints the study's reason when the root is not proved.
        EXPECT_EQ(roots[0].standing, Standing::Proved) << r.expression << ": " << roots[0].why;
    }
}
