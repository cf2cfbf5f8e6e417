#pragma once

// A function of x that the study can evaluate over each of its number types.

#include "calculus/ball.h"
#include "calculus/jet.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace zelvora::calculus {

/// f over balls and jets. The same f for every type: what the expression text means.
class Function {
public:
    virtual ~Function() = default;
    /// f over the ball x (a point or an interval), with where it is defined and smooth.
    virtual Ball value(const Ball& x) const = 0;
    /// f, f', f'', f''' over the ball x.
    virtual Jet<Ball> jet(const Jet<Ball>& x) const = 0;
    /// f, f', f'', f''' at the double x (for drawing).
    virtual Jet<double> jet(const Jet<double>& x) const = 0;
    /// The jet over the ball x of f's extension across the point c, where quotients that are
    /// exactly 0/0 at c are taken as quotients of their series at c (calculus/removable.h), and
    /// in `limit` (when given) the extension's value at c, or an undefined ball when the
    /// extension is not smooth over the hull of x and c; nothing when f cannot say.
    virtual std::optional<Jet<Ball>> jetBeside(const Jet<Ball>& /*x*/, double /*c*/, Ball* /*limit*/) const { return std::nullopt; }
    /// The jet at c of that extension (its value is the limit of f at c; its derivatives are the
    /// one-sided derivatives there), taken from the side of c that `piece` lies on, where the
    /// extension is smooth over the hull of the piece and c; nothing otherwise.
    virtual std::optional<Jet<Ball>> extensionAt(const Ball& /*piece*/, double /*c*/) const { return std::nullopt; }
};

/// A Function from a generic callable (a C++ lambda taking auto), for tests and benchmarks.
template <class F>
class LambdaFunction : public Function {
public:
    explicit LambdaFunction(F f)
        : f_(std::move(f))
    {
    }
    Ball value(const Ball& x) const override { return f_(x); }
    Jet<Ball> jet(const Jet<Ball>& x) const override { return f_(x); }
    Jet<double> jet(const Jet<double>& x) const override { return f_(x); }

private:
    F f_;
};

/// Wraps a generic callable as a Function.
template <class F>
std::unique_ptr<Function> makeFunction(F f)
{
    return std::make_unique<LambdaFunction<F>>(std::move(f));
}

/// f, f' and f'' at a double x, for drawing the derivatives.
class DerivativeSampler {
public:
    /// f given by an expression text (throws as compileExpression does).
    explicit DerivativeSampler(const std::string& expression);
    /// f given as a Function (kept by reference: it must outlive the sampler).
    explicit DerivativeSampler(const Function& f)
        : f_(&f)
    {
    }
    struct Value {
        double f = 0;
        double d1 = 0;
        double d2 = 0;
        bool defined = false; ///< false where f is undefined or a value is not finite
    };
    /// The three values at x.
    Value at(double x) const;

private:
    std::unique_ptr<Function> owned_;
    const Function* f_;
};

} // namespace zelvora::calculus
