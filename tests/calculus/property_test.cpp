// Random expressions: whatever the study calls proved must hold when checked again in high
// precision, by the same function written in C++. Every proved extremum and inflection point
// has f' or f'' changing sign the right way across its interval. Every proved zero has a sign change at the ends of its interval (or is an exact
// zero at a point); every proved sign holds at random points of its interval.
#include "calculus/study.h"
#include "calculus/library.h"
#include "tests/calculus/randomfunction.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

using namespace zelvora::calculus;
using namespace zelvora::calculus::testing;

namespace {

const Ball& component(const Jet<Ball>& j, int k) { return k == 0 ? j.v : (k == 1 ? j.d1 : j.d2); }

/// f^(k) at x in high precision.
Ball exactly(const Node& f, double x, int k)
{
    const Ball::Precision bits(256);
    return component(f.eval(Jet<Ball>::variable(Ball(x))), k);
}

int checkedRoots = 0;
int checkedSigns = 0;
int checkedTurns = 0;

void checkRoots(const Node& f, const std::vector<Root>& roots, int k)
{
    for (const Root& r : roots) {
        if (r.standing != Standing::Proved)
            continue;
        ++checkedRoots;
        ASSERT_LE(r.from, r.x);
        ASSERT_LE(r.x, r.to);
        if (r.from == r.to) {
            EXPECT_TRUE(exactly(f, r.x, k).containsZero()) << "f^(" << k << ") at " << r.x;
            continue;
        }
        const Ball l = exactly(f, r.from, k);
        const Ball h = exactly(f, r.to, k);
        const bool change = (l.positive() && h.negative()) || (l.negative() && h.positive());
        EXPECT_TRUE(change) << "f^(" << k << ") on [" << r.from << ", " << r.to << "]: " << l.text() << " and " << h.text();
    }
}

void checkSigns(const Node& f, const std::vector<SignPiece>& pieces, int k, std::mt19937& rng)
{
    for (const SignPiece& p : pieces) {
        if (p.sign == Sign::Unknown)
            continue;
        ++checkedSigns;
        std::uniform_real_distribution<double> at(p.from, p.to);
        for (int i = 0; i < 8; ++i) {
            const double x = at(rng);
            if (!(x > p.from && x < p.to))
                continue;
            const Ball g = exactly(f, x, k);
            const Ball v = exactly(f, x, 0);
            ASSERT_EQ(v.definedness, Definedness::Everywhere) << "f undefined at " << x << " inside ]" << p.from << ", " << p.to << "[";
            if (p.sign == Sign::Positive)
                EXPECT_FALSE(g.nonpositive()) << "f^(" << k << ") at " << x << " = " << g.text();
            else if (p.sign == Sign::Negative)
                EXPECT_FALSE(g.nonnegative()) << "f^(" << k << ") at " << x << " = " << g.text();
            else
                EXPECT_TRUE(g.containsZero()) << "f^(" << k << ") at " << x << " = " << g.text();
        }
    }
}

/// f' just outside [from, to] rises then falls for a maximum, falls then rises for a minimum;
/// f'' changes sign across an inflection point.
void checkTurns(const Node& f, const FunctionStudy& s)
{
    const double width = s.xmax - s.xmin;
    auto outside = [&](double from, double to, int k, Ball& before, Ball& after) {
        const double e = width * 1e-9;
        if (from - e < s.xmin || to + e > s.xmax)
            return false;
        before = exactly(f, from - e, k);
        after = exactly(f, to + e, k);
        return before.definedness == Definedness::Everywhere && after.definedness == Definedness::Everywhere;
    };
    for (const Extremum& x : s.extrema) {
        Ball before, after;
        if (x.standing != Standing::Proved || x.kind == Extremum::Kind::Stationary || !outside(x.from, x.to, 1, before, after))
            continue;
        ++checkedTurns;
        const bool maximum = x.kind == Extremum::Kind::Maximum;
        EXPECT_FALSE(maximum ? before.nonpositive() || after.nonnegative() : before.nonnegative() || after.nonpositive())
            << (maximum ? "maximum" : "minimum") << " in [" << x.from << ", " << x.to << "]: f' " << before.text() << " then " << after.text();
    }
    for (const Inflection& p : s.inflections) {
        Ball before, after;
        if (p.standing != Standing::Proved || !outside(p.from, p.to, 2, before, after))
            continue;
        ++checkedTurns;
        EXPECT_FALSE((before.positive() && after.positive()) || (before.negative() && after.negative()))
            << "inflection in [" << p.from << ", " << p.to << "]: f'' " << before.text() << " then " << after.text();
    }
}

TEST(Study, WhatIsProvedHoldsOnRandomFunctions)
{
    std::mt19937 rng(20261213);
    const double windows[][2] = {{-12, 12}, {-3, 3}, {0.5, 7}, {-1, 0.25}};
    StudyOptions options;
    options.budget = std::chrono::milliseconds(3000);
    for (int n = 0; n < 300; ++n) {
        const std::shared_ptr<Node> tree = randomNode(rng, 3);
        const auto& w = windows[rng() % 4];
        // The study reads the text through the interpreter's steps; the checks evaluate the tree
        // in C++, on their own.
        const FunctionStudy s = studyFunction(tree->text(), w[0], w[1], false, options);
        SCOPED_TRACE("f(x) = " + tree->text() + " on [" + std::to_string(w[0]) + ", " + std::to_string(w[1]) + "]");
        checkRoots(*tree, s.zeros, 0);
        checkRoots(*tree, s.derivativeZeros, 1);
        checkRoots(*tree, s.secondZeros, 2);
        checkSigns(*tree, s.sign, 0, rng);
        checkSigns(*tree, s.derivativeSign, 1, rng);
        checkSigns(*tree, s.secondSign, 2, rng);
        checkTurns(*tree, s);
    }
    // The random functions must give the checks something to check.
    EXPECT_GT(checkedRoots, 100);
    EXPECT_GT(checkedSigns, 300);
    EXPECT_GT(checkedTurns, 100);
    std::printf("%d proved zeros, %d proved signs, %d proved extrema and inflection points checked\n", checkedRoots,
                checkedSigns, checkedTurns);
}

} // namespace
