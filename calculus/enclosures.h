#pragma once

// Enclosures of f, f', f'', f''' for the study: over a subinterval, and at points. Contract: every
// ball returned holds the true value (or says where f is not defined or not smooth); the jets at
// points are kept, since the subdivision, the refinement of roots and the assembly of the study
// ask for the same points again.

#include "calculus/ball.h"
#include "calculus/function.h"
#include "calculus/jet.h"
#include "calculus/study.h"

#include <map>

namespace zelvora::calculus {

/// The sign a ball proves: Zero only for an exact 0, Unknown where it holds 0 and more.
Sign signOf(const Ball& b);
/// Positive or negative.
inline bool isStrict(Sign s) { return s == Sign::Positive || s == Sign::Negative; }

/// f^(k) from a jet, k from 0 to 3.
const Ball& component(const Jet<Ball>& j, int k);
double component(const Jet<double>& j, int k);

class Enclosures {
public:
    explicit Enclosures(const Function& f)
        : f_(f)
    {
    }

    const Function& function() const { return f_; }
    /// f's jet over [a, b].
    Jet<Ball> jetOver(double a, double b) const { return f_.jet(Jet<Ball>::variable(Ball::interval(a, b))); }
    /// f's jet at the point x, computed once.
    const Jet<Ball>& jetAt(double x);
    /// f over [a, b], without its derivatives.
    Ball valueOver(double a, double b) const { return f_.value(Ball::interval(a, b)); }
    /// f at the point x.
    Ball valueAt(double x) const { return f_.value(Ball(x)); }
    /// f^(k) at the point x.
    Ball at(double x, int k);
    /// Narrower enclosures of f, f', f'' over [a, b], where f is smooth, by the mean value
    /// theorem: g([a, b]) lies in g(m) + g'([a, b]) ([a, b] - m), intersected with j's own.
    /// Where the direct enclosure suffers from a variable met twice (sen(x)/x near 0), this one
    /// shrinks with the subinterval.
    Jet<Ball> meanValue(const Jet<Ball>& j, double a, double b);

private:
    const Function& f_;
    std::map<double, Jet<Ball>> points_;
};

} // namespace zelvora::calculus
