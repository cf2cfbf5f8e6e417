#pragma once

// Removable points: where a quotient u / v has u(c) = v(c) = 0 exactly (sen(x)/x, (exp(x)-1)/x,
// (x^2-1)/(x-1) at their holes), f is undefined at c but has a smooth extension there, and the
// plain jets over a piece next to c are too wide to decide anything (u / v divides two small
// quantities). Beside c the quotient is taken as U / V with
//     U(x) = u(x) / (x - c) = integral over s in [0, 1] of u'(c + s (x - c)),
// so that, with t = x - c and H the hull of the piece and c,
//     U   in u'(c) + u''(c) t / 2 + u'''(H) t^2 / 6,
//     U'  in u''(c) / 2 + u'''(H) t / 3,
//     U'' in u'''(H) / 3,
// each also within u^(j+1)(H) / (j + 1); U''' is not known (the jets stop at the third
// derivative). These enclose the extension's jet over the piece, shrinking with it, so the study
// proves the monotony and concavity up to c; the extension's value at c is the limit of f there.
//
// A value here carries three jets: over the piece X, at the point c, and over H. Every step but
// "/" acts on each alone; "/" of two values that are both exactly 0 at c takes the quotient of
// the shifted series above (on a piece that does not hold c; on one that does, as usual).

#include "calculus/function.h"
#include "calculus/study.h"

#include <optional>
#include <vector>

namespace zelvora::calculus {

/// A value of the walk beside a point c: its jets over the piece, at c and over their hull.
struct Beside {
    Jet<Ball> x;
    Jet<Ball> c;
    Jet<Ball> h;
};

/// The quotient a / b beside c; t is the piece less c, as a ball.
Beside besideQuotient(const Beside& a, const Beside& b, const Ball& t);

/// f with its removable points: beside each listed point c (within `radius`), the jets are those
/// of f's extension across c, intersected with f's own. Elsewhere it is f.
class RemovablePoints : public Function {
public:
    RemovablePoints(const Function& f, std::vector<double> points, double radius)
        : f_(f)
        , points_(std::move(points))
        , radius_(radius)
    {
    }
    Ball value(const Ball& x) const override { return f_.value(x); }
    Jet<Ball> jet(const Jet<Ball>& x) const override;
    Jet<double> jet(const Jet<double>& x) const override { return f_.jet(x); }
    std::optional<Jet<Ball>> jetBeside(const Jet<Ball>& x, double c, Ball* limit) const override
    {
        return f_.jetBeside(x, c, limit);
    }

private:
    const Function& f_;
    std::vector<double> points_;
    double radius_;
};

/// The limit of f at c when c is a removable point of f: f's extension across c is smooth on
/// [a, b] (which holds c), so the limit is its value at c, enclosed; nothing otherwise.
std::optional<Ball> removableLimit(const Function& f, double c, double a, double b);

} // namespace zelvora::calculus
