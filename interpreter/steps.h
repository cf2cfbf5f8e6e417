#pragma once

// The step table: every kind of step a program holds, described once. The builder reads it to
// decide what it may fold and share, the run and the folding carry the steps out, and a caller
// reads it to understand a program.
#include "interpreter/library.h"

#include <cstddef>
#include <cstdint>

namespace zelvora {

/// The kinds of step. A step reads the registers a and b and writes its value into dst.
enum class Op : std::uint8_t {
    Check,
    Random,
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Quotient,
    Remainder,
    Power,
    Function,
    PairSquare,
    PairProduct,
    PairTimesBase,
    Square,
    WholePower,
    GuardDivisor,
    Undefined,
    Fail,
    End,
};

/// What a kind of step is.
struct StepKind {
    Op op;
    const char* name;
    std::uint8_t reads;  ///< operands read: none, a, or a and b
    std::uint8_t writes; ///< registers written from dst on: 0, 1, or 2 (a double-double)
    bool pure;           ///< same operands, same value, and no other effect: may be folded and shared
    bool undefined;      ///< in the double run, may stop the run at an undefined point
    bool fails;          ///< may raise an error
    bool doubleOnly;     ///< made only in a program for doubles
    const char* computes;
};

// The double run's undefined points and errors are the language's: the 0.000001 guard of a
// divisor, the library's domains, the finite check that stands for the processor's overflow and
// invalid-operation flags (error 6), and the refusals of the arithmetic (errors 5, 6, 11). The
// double-double kinds compute whole powers as pow does, from products carried in two doubles
// (hi in dst, lo in dst + 1) that several powers of one base share.
inline constexpr StepKind StepKinds[] = {
    {Op::Check, "check", 1, 0, false, false, true, false, "error 1102 when variable a has no value"},
    {Op::Random, "rnd", 0, 1, false, false, false, false, "the next number of the random generator"},
    {Op::Negate, "negate", 1, 1, true, false, false, false, "-a"},
    {Op::Add, "add", 2, 1, true, false, true, false, "a + b"},
    {Op::Subtract, "subtract", 2, 1, true, false, true, false, "a - b"},
    {Op::Multiply, "multiply", 2, 1, true, false, true, false, "a * b"},
    {Op::Divide, "divide", 2, 1, true, true, true, false, "a / b; undefined where |b| <= 0.000001"},
    {Op::Quotient, "quotient", 2, 1, true, true, true, false, "a \\ b on 32-bit integers; guarded as /"},
    {Op::Remainder, "remainder", 2, 1, true, true, true, false, "a % b on 32-bit integers; guarded as /"},
    {Op::Power, "power", 2, 1, true, false, true, false, "a ^ b"},
    {Op::Function, "function", 2, 1, true, true, true, false,
     "the library function of the step, of its first argument a and its last argument b"},
    {Op::PairSquare, "pair square", 1, 2, true, false, false, true, "a * a exactly, as a double-double"},
    {Op::PairProduct, "pair product", 2, 2, true, false, false, true, "double-double a * double-double b"},
    {Op::PairTimesBase, "pair times base", 2, 2, true, false, false, true, "double-double a * b"},
    {Op::Square, "square", 1, 1, true, false, true, true, "a ^ 2, the double pow gives, from the exact square of a"},
    {Op::WholePower, "whole power", 2, 1, true, false, true, true,
     "a ^ exponent, the double pow gives, rounded from the double-double b of a^|exponent| (made from a alone for |exponent| <= 4)"},
    {Op::GuardDivisor, "guard divisor", 1, 0, false, true, false, false,
     "undefined where |a| <= 0.000001 (a failing dividend follows)"},
    {Op::Undefined, "undefined", 0, 0, false, true, false, false, "the run stops: the point is undefined"},
    {Op::Fail, "fail", 0, 0, false, false, true, false, "the run stops with the program's error"},
    {Op::End, "end", 0, 0, false, false, false, false,
     "the run ends with the value of register a, the result (closes the stored list, not part of steps())"},
};

/// The description of a kind of step.
constexpr const StepKind& kindOf(Op op)
{
    return StepKinds[static_cast<std::size_t>(op)];
}

static_assert([] {
    for (std::size_t i = 0; i < std::size(StepKinds); ++i)
        if (static_cast<std::size_t>(StepKinds[i].op) != i)
            return false;
    return std::size(StepKinds) == static_cast<std::size_t>(Op::End) + 1;
}(), "the step table lists every kind once, in the order of Op");

/// One step of a program; registers are indices (see Program for their layout).
struct Step {
    Op op;
    FunctionId function = FunctionId::Abs; ///< Function: which one
    std::int32_t exponent = 0;             ///< WholePower: the exponent, 1 to 64 or -64 to -1
    std::uint32_t dst = 0;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
};

/// True when the step always gives the same value from the same operands and does nothing else
/// (the functions that draw random numbers do not).
constexpr bool pure(Op op, FunctionId function)
{
    return kindOf(op).pure && !(op == Op::Function && drawsRandom(function));
}

/// What a constant register holds.
enum class ConstantKind : std::uint8_t {
    Number, ///< a number of the text, the 0 of "()", or a value folded from constant steps
    Pi,     ///< the constant "pi"
    E,      ///< the constant "e"
};

/// A constant register: its double and what it stands for.
struct Constant {
    double value;
    ConstantKind kind;
};

/// The number type a program is built for.
enum class NumberType : bool {
    /// Doubles: steps on constants are folded and whole powers come from double-double products,
    /// which gives the same doubles faster.
    Double,
    /// Any type with mathematics of its own: every number, "pi", "e" and "^" stays as written.
    Any,
};

} // namespace zelvora
