#include "calculus/expression.h"

#include "calculus/library.h"
#include "calculus/piecewise.h"
#include "calculus/removable.h"
#include "calculus/study.h"
#include "interpreter/equation.h"
#include "interpreter/run.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace zelvora::calculus {

namespace {

// Points where the text is tried: a malformed expression fails at every point where the run
// reaches the fault; an undefined point earlier in the run can hide it, so several points.
constexpr double Probes[] = {0.5, -1.25, 2.75, -3.5, 7.125, 0.0};

/// The true value of a number of the text, from the double the program holds: the shortest
/// decimal that gives this double is the one typed, for any number of at most 15 significant
/// digits (two such decimals never give the same double), and Arb reads it exactly. A longer
/// one lies within half an ulp of its double.
Ball literal(double v)
{
    // std::to_chars and std::from_chars ignore the process locale, whose decimal mark may be a
    // comma (Arb reads a point).
    char text[40];
    for (int digits = 1; digits <= 17; ++digits) {
        const auto written = std::to_chars(text, text + sizeof text - 1, v, std::chars_format::general, digits);
        *written.ptr = '\0';
        double back = 0;
        std::from_chars(text, written.ptr, back);
        if (back == v) {
            if (digits <= 15)
                return Ball::decimal(text);
            break;
        }
    }
    const double ulp = std::nextafter(std::fabs(v), INFINITY) - std::fabs(v);
    return Ball::interval(v - ulp / 2, v + ulp / 2);
}

/// What a constant register stands for: "pi" and "e" are the language's decimals.
Ball constantBall(const Constant& c)
{
    switch (c.kind) {
    case ConstantKind::Pi: return Ball::decimal(PiDecimal.text);
    case ConstantKind::E: return Ball::decimal(EDecimal.text);
    case ConstantKind::Number: break;
    }
    return literal(c.value);
}

template <class T>
T fromBall(const Ball& b, double)
{
    return T(b);
}
template <>
Jet<Ball> fromBall<Jet<Ball>>(const Ball& b, double)
{
    return Jet<Ball>(b);
}
template <>
Jet<double> fromBall<Jet<double>>(const Ball&, double v)
{
    return Jet<double>(v);
}

/// A value of T undefined everywhere.
template <class T>
T nowhere();
template <>
Ball nowhere<Ball>()
{
    return Ball::undefined();
}
template <>
Jet<Ball> nowhere<Jet<Ball>>()
{
    return Jet<Ball>(Ball::undefined(), Ball::undefined(), Ball::undefined(), Ball::undefined());
}
template <>
Jet<double> nowhere<Jet<double>>()
{
    return Jet<double>(NAN, NAN, NAN, NAN);
}

/// The calculus types' arithmetic for the run of a program: NumberOps (the operators and the library of
/// calculus/library.h, with no divisor guard and no placeholder), with the constants as the
/// decimals they stand for, read once.
template <class T>
struct CalculusOps : NumberOps<T> {
    const std::vector<std::pair<Constant, Ball>>* decimals = nullptr;

    T constant(const Constant& c) const
    {
        for (const auto& [k, ball] : *decimals)
            if (k.kind == c.kind && k.value == c.value)
                return fromBall<T>(ball, c.value);
        return fromBall<T>(constantBall(c), c.value);
    }
};

/// The run beside a removable point: every step on each of the three jets alone, but "/".
struct BesideOps {
    CalculusOps<Jet<Ball>> base;
    Ball t; // the piece less the point
    int fault = FaultNone;
    Random generator;

    template <class F>
    Beside each(F f) const
    {
        return {f(0), f(1), f(2)};
    }
    static const Jet<Ball>& part(const Beside& a, int i) { return i == 0 ? a.x : i == 1 ? a.c : a.h; }

    Beside number(double v) const
    {
        const Jet<Ball> k = base.number(v);
        return {k, k, k};
    }
    Beside constant(const Constant& c) const
    {
        const Jet<Ball> k = base.constant(c);
        return {k, k, k};
    }
    Beside random() { return number(0); }
    Beside negate(const Beside& a) const { return each([&](int i) { return -part(a, i); }); }
    Beside add(const Beside& a, const Beside& b) const { return each([&](int i) { return part(a, i) + part(b, i); }); }
    Beside subtract(const Beside& a, const Beside& b) const { return each([&](int i) { return part(a, i) - part(b, i); }); }
    Beside multiply(const Beside& a, const Beside& b) const { return each([&](int i) { return part(a, i) * part(b, i); }); }
    bool usableDivisor(const Beside&) const { return true; }
    Beside divide(const Beside& a, const Beside& b) const { return besideQuotient(a, b, t); }
    Beside quotient(const Beside& a, const Beside& b) const { return each([&](int i) { return base.quotient(part(a, i), part(b, i)); }); }
    Beside remainder(const Beside& a, const Beside& b) const { return each([&](int i) { return base.remainder(part(a, i), part(b, i)); }); }
    Beside power(const Beside& a, const Beside& b) const { return each([&](int i) { return base.power(part(a, i), part(b, i)); }); }
    Beside function(FunctionId id, const Beside& a, const Beside& b) const
    {
        return each([&](int i) { return base.function(id, part(a, i), part(b, i)); });
    }
};

/// The program of an expression, run over the calculus types.
class ExpressionFunction : public Function {
public:
    explicit ExpressionFunction(const std::string& text)
        : program_(buildProgram(text, variables_, NumberType::Any))
    {
        for (const Constant& c : program_.constants())
            decimals_.emplace_back(c, constantBall(c));
    }

    Ball value(const Ball& x) const override { return run(x); }
    Jet<Ball> jet(const Jet<Ball>& x) const override { return run(x); }
    Jet<double> jet(const Jet<double>& x) const override { return run(x); }

    std::optional<Jet<Ball>> jetBeside(const Jet<Ball>& x, double c, Ball* limit) const override
    {
        BesideOps ops;
        ops.base.decimals = &decimals_;
        ops.t = x.v - Ball(c);
        const Ball hull = Ball::interval(std::min(x.v.lower(), c), std::max(x.v.upper(), c));
        try {
            const Evaluated<Beside> e = evaluate(program_, Beside{x, Jet<Ball>::variable(Ball(c)), Jet<Ball>::variable(hull)}, variables_, ops);
            if (e.undefined)
                return std::nullopt;
            if (limit != nullptr) {
                const Ball& h = e.value.h.v;
                const bool smooth = h.smoothEverywhere();
                *limit = smooth ? e.value.c.v : Ball::undefined();
            }
            return e.value.x;
        } catch (const EquationError&) {
            return std::nullopt;
        }
    }

    std::optional<Jet<Ball>> extensionAt(const Ball& piece, double c) const override
    {
        BesideOps ops;
        ops.base.decimals = &decimals_;
        ops.t = piece - Ball(c);
        const Ball hull = Ball::interval(std::min(piece.lower(), c), std::max(piece.upper(), c));
        try {
            const Evaluated<Beside> e = evaluate(program_, Beside{Jet<Ball>::variable(piece), Jet<Ball>::variable(Ball(c)), Jet<Ball>::variable(hull)}, variables_, ops);
            const Ball& h = e.value.h.v;
            if (e.undefined || !h.smoothEverywhere())
                return std::nullopt;
            return e.value.c;
        } catch (const EquationError&) {
            return std::nullopt;
        }
    }

private:
    template <class T>
    T run(const T& x) const
    {
        CalculusOps<T> ops;
        ops.decimals = &decimals_;
        try {
            const Evaluated<T> e = evaluate(program_, x, variables_, ops);
            return e.undefined ? nowhere<T>() : e.value;
        } catch (const EquationError&) {
            // A step that raises an error there: the text has no value at these x.
            return nowhere<T>();
        }
    }

    VariableTable variables_; // before program_: the program binds its names to cells of it
    Program program_;
    std::vector<std::pair<Constant, Ball>> decimals_;
};

} // namespace

void checkExpression(const std::string& text)
{
    if (const std::optional<BranchDefinition> branches = readBranches(text)) {
        for (const Branch& b : branches->branches)
            checkExpression(b.expression);
        return;
    }
    clsEquation equation;
    equation.Equation(text);
    for (double x : Probes) {
        equation.Var("x", x);
        try {
            equation.Solve();
        } catch (const EquationError& e) {
            // The faults depend on the point (a pole, an overflow): the study looks at those
            // itself. The parse errors say the text is not an expression.
            if (isParseError(e.number()))
                throw;
        }
    }
    VariableTable variables;
    const Program program = buildProgram(text, variables, NumberType::Any);
    for (const Step& s : program.steps())
        if (s.op == Op::Random || (s.op == Op::Function && drawsRandom(s.function)))
            throw StudyRefused{"Não é possível estudar esta expressão: usa números ao acaso (rnd, random ou rand), "
                               "e um valor ao acaso não é uma função de x."};
}

std::unique_ptr<Function> compileExpression(const std::string& text)
{
    if (const std::optional<BranchDefinition> branches = readBranches(text)) {
        checkExpression(text);
        return compileBranches(*branches);
    }
    checkExpression(text);
    return std::make_unique<ExpressionFunction>(text);
}

DerivativeSampler::DerivativeSampler(const std::string& expression)
    : owned_(compileExpression(expression))
    , f_(owned_.get())
{
}

DerivativeSampler::Value DerivativeSampler::at(double x) const
{
    const Jet<double> j = f_->jet(Jet<double>::variable(x));
    Value v;
    v.f = j.v;
    v.d1 = j.d1;
    v.d2 = j.d2;
    v.defined = std::isfinite(j.v) && std::isfinite(j.d1) && std::isfinite(j.d2);
    return v;
}

FunctionStudy studyFunction(const std::string& expression, double xmin, double xmax, bool degrees,
                            const StudyOptions& options)
{
    const std::unique_ptr<Function> f = compileExpression(expression);
    FunctionStudy study = studyFunction(*f, xmin, xmax, degrees, options);
    study.expression = expression;
    return study;
}

} // namespace zelvora::calculus
