#pragma once

// Running a program: one switch over the kinds of step, for any number type. The type reaches its
// arithmetic through an ops object: DoubleOps for the language's doubles, NumberOps for a type
// with mathematics of its own (its operators and functions found by argument-dependent lookup),
// or the caller's own.
#include "interpreter/power.h"
#include "interpreter/program.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelvora {

/// The language's arithmetic on doubles: the 0.000001 guard of a divisor, the library with its
/// domains, the numbered refusals, whole powers from double-double products (Fused: their exact
/// product errors come from fused multiply-adds, which give the same doubles), and, where
/// Checked, the finite check after every step that stands for the processor's overflow and
/// invalid-operation flags.
///
/// Unchecked (the fast path), a step leaves a value that is not finite as it is. +, -, * and
/// negation, and a dividend, carry such a value on: the step that reads it gives a value that is
/// not finite either (infinity or not a number). Only the operands that can swallow it are looked
/// at, as they are read: a divisor (1/inf is 0), the arguments of a function (atan(inf) is
/// finite), and the operands of "^", "\" and "%" (a whole power of a base that is not finite is
/// never clearly rounded, so it is taken by "^"); with the value of the result at the end, that
/// finds every value that is not finite, however it came (unfinite is then not a number). A hook
/// that fails sets fault: FaultUndefined, or the error's number.
template <bool Fused, bool Checked = true>
struct DoubleOps {
    static constexpr bool doubleDouble = true;
    Random* generator = nullptr;
    int fault = FaultNone;
    double unfinite = 0; ///< unchecked: the sum of v - v over the operands looked at

    /// Unchecked: notes an operand that could swallow a value that is not finite.
    void operand(double v)
    {
        if constexpr (!Checked)
            unfinite += v - v; // 0 for a finite v, not a number otherwise
    }

    double number(double v) const { return v; }
    double constant(const Constant& c) const { return c.value; }
    double random() { return static_cast<double>(generator->next()); }
    double negate(double a) const { return -a; } // never checked: a variable may be infinite
    double add(double a, double b) { return finite(a + b); }
    double subtract(double a, double b) { return finite(a - b); }
    double multiply(double a, double b) { return finite(a * b); }
    bool usableDivisor(double b)
    {
        operand(b);
        return divisorUsable(b);
    }
    double divide(double a, double b) { return finite(a / b); }
    // The library's faults come back through a local, so that fault itself can stay in a register.
    double quotient(double a, double b) { return faulted(integerQuotient, a, b); }
    double remainder(double a, double b) { return faulted(integerRemainder, a, b); }
    double power(double a, double b) { return faulted(powerOf, a, b); }
    double function(FunctionId id, double x, double y)
    {
        operand(x);
        operand(y);
        // A fast path for the functions most plotted, with the library's values and domains.
        switch (id) {
        case FunctionId::Sin: return finite(std::sin(x));
        case FunctionId::Cos: return finite(std::cos(x));
        case FunctionId::Tan: return finite(std::tan(x));
        case FunctionId::Atn: return finite(std::atan(x));
        case FunctionId::Exp: return finite(std::exp(x));
        case FunctionId::Abs: return finite(std::fabs(x));
        case FunctionId::Sqr:
            if (x < 0)
                return outside();
            return finite(std::sqrt(x));
        case FunctionId::Log:
        case FunctionId::Ln:
            if (x <= 0)
                return outside();
            return finite(std::log(x));
        default: break;
        }
        int f = FaultNone;
        const double v = callFunction(id, x, y, *generator, f);
        fault = f;
        return v;
    }

    // Always inlined, so that they take the caller's fused multiply-adds.
    [[gnu::always_inline]] void pairSquare(double* dst, double a) { store(dst, doubledouble::exactSquare<Fused>(a)); }
    [[gnu::always_inline]] void pairProduct(double* dst, const double* a, const double* b)
    {
        store(dst, doubledouble::product<Fused>(doubledouble::DoubleDouble{a[0], a[1]}, doubledouble::DoubleDouble{b[0], b[1]}));
    }
    [[gnu::always_inline]] void pairTimesBase(double* dst, const double* a, double b)
    {
        store(dst, doubledouble::product<Fused>(doubledouble::DoubleDouble{a[0], a[1]}, b));
    }
    // The square, the power most written, has a step of its own. A value clearly rounded lies
    // within 2^+-960, so it is finite.
    [[gnu::always_inline]] double square(double base)
    {
        const doubledouble::DoubleDouble p = doubledouble::exactSquare<Fused>(base);
        if (doubledouble::clearlyRounded(p.hi, p.lo)) [[likely]]
            return p.hi;
        return power(base, 2);
    }
    // The double-double of base^|exponent| is made here from base for |exponent| <= 4, read
    // from pair for the others. A value rounded from it lies within 2^+-960, so it is finite.
    [[gnu::always_inline]] double wholePower(double base, const double* pair, std::int32_t exponent)
    {
        // A base that is not finite is not looked at here: no power of it is clearly rounded,
        // so it reaches power(), which looks at it.
        using doubledouble::DoubleDouble;
        double v = 0;
        if (exponent == 3) [[likely]] { // the cube, the power most written after the square
            const DoubleDouble p = doubledouble::product<Fused>(doubledouble::exactSquare<Fused>(base), base);
            v = p.hi;
            if (doubledouble::clearlyRounded(p.hi, p.lo)) [[likely]]
                return v;
            return power(base, exponent);
        }
        const std::uint32_t n = static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent);
        DoubleDouble p{base, 0};
        if (n > 4) {
            p = DoubleDouble{pair[0], pair[1]};
        } else if (n > 1) {
            const DoubleDouble square = doubledouble::exactSquare<Fused>(base);
            p = n == 2 ? square : n == 3 ? doubledouble::product<Fused>(square, base) : doubledouble::product<Fused>(square, square);
        }
        if (doubledouble::roundedPower<Fused>(p, exponent < 0, v)) [[likely]]
            return v;
        return power(base, exponent);
    }

private:
    double finite(double v)
    {
        if constexpr (Checked)
            return checkedResult(v, fault);
        return v;
    }
    double outside()
    {
        fault = FaultUndefined;
        return 0;
    }
    double faulted(double (*f)(double, double, int&), double a, double b)
    {
        operand(a);
        operand(b);
        int local = FaultNone;
        const double v = f(a, b, local);
        fault = local;
        return v;
    }
    [[gnu::always_inline]] static void store(double* dst, doubledouble::DoubleDouble v)
    {
        dst[0] = v.hi;
        dst[1] = v.lo;
    }
};

/// The ops of a number type T with mathematics of its own, reached by argument-dependent lookup:
/// the operators + - * / and unary -, pow(a, b), and the functions integerQuotient(a, b) ("\"),
/// integerRemainder(a, b) ("%") and libraryFunction(id, x, y) (each function of the library by
/// its FunctionId, of the first and the last argument), in T's namespace. Constants become
/// T(value). There is no divisor guard: T decides what a division by a small number gives. To
/// change one hook, derive and redefine it (the run calls the hooks of the type it is given).
template <class T>
struct NumberOps {
    int fault = FaultNone; ///< a hook may set FaultUndefined or an error number to stop the run
    Random generator;      ///< for "rnd": its draws become T(draw)

    T number(double v) const { return T(v); }
    T constant(const Constant& c) const { return T(c.value); }
    T random() { return T(static_cast<double>(generator.next())); }
    T negate(const T& a) const { return -a; }
    T add(const T& a, const T& b) const { return a + b; }
    T subtract(const T& a, const T& b) const { return a - b; }
    T multiply(const T& a, const T& b) const { return a * b; }
    bool usableDivisor(const T&) const { return true; }
    T divide(const T& a, const T& b) const { return a / b; }
    T quotient(const T& a, const T& b) const { return integerQuotient(a, b); }
    T remainder(const T& a, const T& b) const { return integerRemainder(a, b); }
    T power(const T& a, const T& b) const
    {
        using std::pow;
        return pow(a, b);
    }
    T function(FunctionId id, const T& x, const T& y) const { return libraryFunction(id, x, y); }
};

/// Ops that carry whole powers in double-doubles (DoubleOps); any other type takes a whole power
/// from its own power, with the exponent as a constant.
template <class Ops>
concept DoubleDoubleOps = requires { requires Ops::doubleDouble; };

/// Which variables have values: those present in the table, and the one a run is given.
struct Presence {
    static constexpr std::size_t NoCell = ~std::size_t{0};
    const Program* program = nullptr;
    const VariableTable* variables = nullptr;
    std::size_t given = NoCell;

    bool operator()(std::uint32_t reg) const
    {
        const std::uint32_t cell = program->cellOf(reg);
        return cell == given || variables->present(cell);
    }
};

/// How a step ended: None goes on to the next step, End ends the run with its value.
enum class Stop : std::uint8_t { None, End, Undefined, Fault, Missing, Failed };

/// Runs one step over the registers r. The one switch over the kinds of step: the run, and the
/// builder's folding of steps on constants, go through it.
template <class T, class Ops>
[[gnu::always_inline]] inline Stop runStep(const Step& s, T* r, Ops& ops, const Presence& present)
{
    switch (s.op) {
    case Op::Check: return present(s.a) ? Stop::None : Stop::Missing;
    case Op::Random: r[s.dst] = ops.random(); break;
    case Op::Negate: r[s.dst] = ops.negate(r[s.a]); break;
    case Op::Add: r[s.dst] = ops.add(r[s.a], r[s.b]); break;
    case Op::Subtract: r[s.dst] = ops.subtract(r[s.a], r[s.b]); break;
    case Op::Multiply: r[s.dst] = ops.multiply(r[s.a], r[s.b]); break;
    case Op::Divide:
        if (!ops.usableDivisor(r[s.b]))
            return Stop::Undefined;
        r[s.dst] = ops.divide(r[s.a], r[s.b]);
        break;
    case Op::Quotient:
        if (!ops.usableDivisor(r[s.b]))
            return Stop::Undefined;
        r[s.dst] = ops.quotient(r[s.a], r[s.b]);
        break;
    case Op::Remainder:
        if (!ops.usableDivisor(r[s.b]))
            return Stop::Undefined;
        r[s.dst] = ops.remainder(r[s.a], r[s.b]);
        break;
    case Op::Power: r[s.dst] = ops.power(r[s.a], r[s.b]); break;
    case Op::Function: r[s.dst] = ops.function(s.function, r[s.a], r[s.b]); break;
    case Op::PairSquare:
        if constexpr (DoubleDoubleOps<Ops>)
            ops.pairSquare(r + s.dst, r[s.a]);
        break;
    case Op::PairProduct:
        if constexpr (DoubleDoubleOps<Ops>)
            ops.pairProduct(r + s.dst, r + s.a, r + s.b);
        break;
    case Op::PairTimesBase:
        if constexpr (DoubleDoubleOps<Ops>)
            ops.pairTimesBase(r + s.dst, r + s.a, r[s.b]);
        break;
    case Op::Square:
        if constexpr (DoubleDoubleOps<Ops>)
            r[s.dst] = ops.square(r[s.a]);
        else
            r[s.dst] = ops.power(r[s.a], ops.constant(Constant{2, ConstantKind::Number}));
        break;
    case Op::WholePower:
        if constexpr (DoubleDoubleOps<Ops>)
            r[s.dst] = ops.wholePower(r[s.a], r + s.b, s.exponent);
        else
            r[s.dst] = ops.power(r[s.a], ops.constant(Constant{static_cast<double>(s.exponent), ConstantKind::Number}));
        break;
    case Op::GuardDivisor: return ops.usableDivisor(r[s.a]) ? Stop::None : Stop::Undefined;
    case Op::Undefined: return Stop::Undefined;
    case Op::Fail: return Stop::Failed;
    case Op::End: return Stop::End;
    }
    return ops.fault == FaultNone ? Stop::None : Stop::Fault;
}

/// Ends a run that stopped at `step`: true for an undefined point; an error is thrown. Clears
/// the fault.
bool endsUndefined(const Program& program, const Step& step, Stop stop, int& fault, const Presence& present);

/// Runs the steps from `first` to their End step over the registers r, which hold the constants
/// and the variables' values.
template <class T, class Ops>
[[gnu::always_inline]] inline Evaluated<T> runSteps(const Program& program, const Step* first, T* r, Ops& ops,
                                                    const Presence& present)
{
    for (const Step* s = first;; ++s) {
        const Stop stop = runStep(*s, r, ops, present);
        if (stop != Stop::None) [[unlikely]] {
            if (stop == Stop::End)
                return Evaluated<T>{r[s->a], false};
            if (endsUndefined(program, *s, stop, ops.fault, present))
                return Evaluated<T>{T{}, true};
        }
    }
}

/// Runs the program over the number type T (default-constructible) with the variable "x" given
/// as a T; every other variable is read from `variables` through ops.number, and one without a
/// value raises 1102 where the interpreter raises it. Errors are thrown as EquationError.
template <class T, class Ops>
Evaluated<T> evaluate(const Program& program, const T& x, const VariableTable& variables, Ops& ops)
{
    std::vector<T> r(program.registerCount());
    const std::vector<Constant>& constants = program.constants();
    for (std::size_t i = 0; i < constants.size(); ++i)
        r[i] = ops.constant(constants[i]);
    Presence present{&program, &variables};
    const std::vector<std::uint32_t>& cells = program.cells();
    for (std::size_t j = 0; j < cells.size(); ++j) {
        T& reg = r[constants.size() + j];
        if (variables.name(cells[j]) == "x") {
            reg = x;
            present.given = cells[j];
        } else if (variables.present(cells[j])) {
            reg = ops.number(variables.values()[cells[j]]);
        }
    }
    return runSteps(program, program.steps().data(), r.data(), ops, present);
}

/// The same with NumberOps<T>.
template <class T>
Evaluated<T> evaluate(const Program& program, const T& x, const VariableTable& variables)
{
    NumberOps<T> ops;
    return evaluate(program, x, variables, ops);
}

} // namespace zelvora
