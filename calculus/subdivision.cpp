/*
 * Bisects a window level by level, classifying each piece from f's enclosures and keeping it once
 * it is decided, too narrow to split or at or above the priority cutoff, while every other piece
 * goes on, halved, to the next level. subdivide builds a one-shot Subdivision and calls run, which
 * loops bisectLevel until no piece is pending, calls thin when a level of narrow pieces grows past
 * maxPending, and finally sorts what was kept by left end. classify reads either f's value ball
 * alone or a jet, and classifyOrder turns each order of that jet into a SignClass. The evaluation
 * count and the output vector are shared across levels, and giveUp records each piece that the
 * budget, the evaluation cap or thinning stops.
 */
#include "calculus/subdivision.h"

#include <algorithm>
#include <iterator>

namespace zelvora::calculus {

namespace {

// Built for one call and run once: run moves subintervals_ out.
class Subdivision {
public:
    Subdivision(Enclosures& enclosures, Classify what, const StudyOptions& options, Budget& budget)
        : e_(enclosures)
        , valuesOnly_(what == Classify::ValuesOnly)
        , options_(options)
        , budget_(budget)
    {
    }

    std::vector<Subinterval> run(double xmin, double xmax, int cutoff);

private:
    // A piece waiting for the next level, tagged with its parent's priority, which lies in 0..4 so
    // that thin can use it as an index.
    struct Pending {
        double a, b;
        int priority;
    };

    bool mustStop() { return budget_.exhausted(); }
    Subinterval classify(double a, double b);
    SignClass classifyOrder(const Jet<Ball>& j, int k, double a, double b);
    static bool decided(const Subinterval& sub);
    static int priority(const Subinterval& sub);
    std::vector<Pending> bisectLevel(const std::vector<Pending>& level, int cutoff);
    int thin(std::vector<Pending>& next, int maxCutoff);
    void giveUp(double a, double b);

    Enclosures& e_;
    bool valuesOnly_;
    const StudyOptions& options_;
    Budget& budget_;
    double width_ = 0;
    // Counts classify calls, plus the pieces thin drops, against options.maxEvaluations.
    std::size_t evaluations_ = 0;
    std::vector<Subinterval> subintervals_;
};

Subinterval Subdivision::classify(double a, double b)
{
    Subinterval sub;
    sub.a = a;
    sub.b = b;
    if (valuesOnly_) {
        const Ball v = e_.valueOver(a, b);
        sub.definedness = v.definedness;
        sub.regularity = v.regularity;
        sub.tooLarge = v.tooLarge;
        // In values-only mode g stays Unknown, so a Smooth piece is never decided and is halved
        // until finestWidth or the cutoff stops it.
        sub.kind = v.definedness == Definedness::Nowhere ? Subinterval::Undefined
            : v.smoothEverywhere()                       ? Subinterval::Smooth
                                                         : Subinterval::Singular;
        return sub;
    }
    const Jet<Ball> j = e_.jetOver(a, b);
    sub.definedness = j.v.definedness;
    sub.regularity = j.v.regularity;
    sub.tooLarge = j.v.tooLarge || j.d1.tooLarge || j.d2.tooLarge || j.d3.tooLarge;
    if (j.v.definedness == Definedness::Nowhere) {
        sub.kind = Subinterval::Undefined;
        return sub;
    }
    if (!j.v.smoothEverywhere()) {
        sub.kind = Subinterval::Singular;
        return sub;
    }
    sub.kind = Subinterval::Smooth;
    // The signs are read from the jet e_.meanValue returns, not from the raw one.
    const Jet<Ball> tight = e_.meanValue(j, a, b);
    for (int k = 0; k < 3; ++k)
        sub.g[k] = classifyOrder(tight, k, a, b);
    return sub;
}

// First the ball of f^(k) over the whole piece; failing one sign there, a slope ball of f^(k+1)
// without 0 makes f^(k) strictly monotone, so point jets at a and b decide. For example, left
// Negative and right Zero give an isolated root lying at b.
SignClass Subdivision::classifyOrder(const Jet<Ball>& j, int k, double a, double b)
{
    SignClass s;
    const Ball& g = component(j, k);
    if (!g.finite())
        return s;
    const Sign whole = signOf(g);
    if (whole != Sign::Unknown) {
        s.kind = SignClass::OneSign;
        s.sign = whole;
        return s;
    }
    // g strictly monotone on [a, b]: its signs at the ends decide it.
    const Ball& slope = component(j, k + 1);
    if (!slope.finite() || slope.containsZero())
        return s;
    const Sign left = signOf(component(e_.jetAt(a), k));
    const Sign right = signOf(component(e_.jetAt(b), k));
    // A strictly monotone f^(k) cannot vanish at both ends, so that reading is left Unknown.
    if (left == Sign::Unknown || right == Sign::Unknown || (left == Sign::Zero && right == Sign::Zero))
        return s;
    if (left == right) {
        s.kind = SignClass::OneSign;
        s.sign = left;
    } else {
        s.kind = SignClass::IsolatedRoot;
        s.left = left;
        s.right = right;
    }
    return s;
}

// Undefined is final and Singular is never decided, so a Singular piece is halved until
// finestWidth or the cutoff keeps it.
bool Subdivision::decided(const Subinterval& sub)
{
    if (sub.kind == Subinterval::Undefined)
        return true;
    if (sub.kind == Subinterval::Singular)
        return false;
    return std::all_of(std::begin(sub.g), std::end(sub.g), [](const SignClass& s) { return s.kind != SignClass::Unknown; });
}

// The first unknown order decides: with f's sign known and f' unknown the priority is 2; 4 means
// all three are known.
int Subdivision::priority(const Subinterval& sub)
{
    if (sub.kind != Subinterval::Smooth)
        return 0;
    for (int k = 0; k < 3; ++k)
        if (sub.g[k].kind == SignClass::Unknown)
            return k + 1;
    return 4;
}

std::vector<Subinterval> Subdivision::run(double xmin, double xmax, int cutoff)
{
    width_ = xmax - xmin;
    std::vector<Pending> level{{xmin, xmax, 0}};
    const int maxCutoff = cutoff;
    while (!level.empty()) {
        std::vector<Pending> next = bisectLevel(level, cutoff);
        // Wide subintervals are all worth bisecting (a window of a hundred periods of a sine has
        // hundreds of roots); only narrow ones can crowd the study for nothing.
        if (next.size() > options_.maxPending && !next.empty() && next.front().b - next.front().a < width_ * options_.crowdedWidth)
            cutoff = thin(next, maxCutoff);
        level = std::move(next);
    }
    // A piece kept early comes before its neighbours' children, so the output is sorted by a.
    std::sort(subintervals_.begin(), subintervals_.end(), [](const Subinterval& l, const Subinterval& r) { return l.a < r.a; });
    return std::move(subintervals_);
}

/// Classifies one level: what is decided or as narrow as allowed is kept, the rest bisected.
std::vector<Subdivision::Pending> Subdivision::bisectLevel(const std::vector<Pending>& level, int cutoff)
{
    const double finest = width_ * options_.finestWidth;
    std::vector<Pending> next;
    for (std::size_t i = 0; i < level.size(); ++i) {
        const double a = level[i].a;
        const double b = level[i].b;
        // Once stopped, the rest of this level is given up; children already pushed are given up
        // on the next pass.
        if (mustStop() || evaluations_ >= options_.maxEvaluations) {
            for (std::size_t r = i; r < level.size(); ++r)
                giveUp(level[r].a, level[r].b);
            break;
        }
        Subinterval sub = classify(a, b);
        ++evaluations_;
        const double m = a + (b - a) / 2;
        // m <= a or m >= b catches a piece too narrow for doubles to split.
        if (decided(sub) || b - a <= finest || m <= a || m >= b) {
            subintervals_.push_back(sub);
            continue;
        }
        if (priority(sub) >= cutoff) {
            sub.givenUp = true;
            subintervals_.push_back(sub);
            continue;
        }
        next.push_back({a, m, priority(sub)});
        next.push_back({m, b, priority(sub)});
    }
    return next;
}

/// Too many subintervals for the enclosures to be of use everywhere: what has the lowest
/// priority (f'' before f' before f; the domain and the jumps last) is given up from here on,
/// as much as it takes. Returns the new cutoff.
int Subdivision::thin(std::vector<Pending>& next, int maxCutoff)
{
    // Walks priorities upward while whole buckets fit. With maxPending 100 and counts {10, 30, 80,
    // 0, 0}, u stops at 2 with 40 kept, so the cutoff is 2 (if maxCutoff allows) and priorities 0
    // and 1 stay.
    std::size_t count[5] = {};
    for (const Pending& p : next)
        ++count[p.priority];
    std::size_t kept = 0;
    int u = 0;
    while (u < 5 && kept + count[u] <= options_.maxPending)
        kept += count[u++];
    // At least 1, so domain pieces are kept even when they alone overflow; keep.size() then bounds
    // them.
    const int cutoff = std::min(maxCutoff, std::max(1, u));
    std::vector<Pending> keep;
    for (const Pending& p : next) {
        if (p.priority < cutoff && keep.size() < options_.maxPending)
            keep.push_back(p);
        else
            giveUp(p.a, p.b);
    }
    // giveUp classified each dropped piece.
    evaluations_ += next.size() - keep.size();
    next = std::move(keep);
    return cutoff;
}

/// A subinterval given up: what is known of it is kept, nothing more is tried.
void Subdivision::giveUp(double a, double b)
{
    Subinterval sub;
    // A default Subinterval is Singular, so a stopped piece says nothing of f.
    if (mustStop())
        sub.definedness = Definedness::PartOpen; // not even the domain is known there
    else
        sub = classify(a, b);
    sub.a = a;
    sub.b = b;
    sub.givenUp = true;
    subintervals_.push_back(sub);
}

} // namespace

std::vector<Subinterval> subdivide(Enclosures& enclosures, double xmin, double xmax, Classify what, int cutoff,
                                   const StudyOptions& options, Budget& budget)
{
    return Subdivision(enclosures, what, options, budget).run(xmin, xmax, cutoff);
}

} // namespace zelvora::calculus
