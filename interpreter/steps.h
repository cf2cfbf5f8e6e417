#pragma once

// The vocabulary of a program's steps, shared by the linking of the steps and their translation
// into machine code.
#include "interpreter/program.h"

#include <cstdint>

namespace zelvora {

enum class Program::Op : std::uint8_t {
    Check,        // error 1102 when the variable of cell is absent
    Random,       // dst = next random number
    Negate,       // dst = -a
    Add,
    Subtract,
    Multiply,
    Power,
    Square,       // dst = a^2, the same double as pow(a, 2)
    Cube,         // dst = a^3, the same double as pow(a, 3)
    Divide,       // undefined when |b| is too small
    Quotient,     // "\": undefined when |b| is too small
    Remainder,    // "%": undefined when |b| is too small
    Call,         // dst = function(a, b); undefined outside its domain
    Sin,          // the most used functions, without the library's dispatch
    Cos,
    Tan,
    Atn,
    Exp,
    Log,
    Sqr,
    Abs,
    Scaled,       // dst = function(a) * b, for a function above that has no domain test
    // Whole powers of a base, carried as pairs of doubles (hi at dst, lo at dst + 1):
    PowerBase,       // the pair (a, 0): the first power
    PowerPart,       // pair a times pair b
    PowerPartBase,   // pair a times the base b
    PowerSquareBase, // the base a squared
    PowerRound,      // dst = b^exponent from its pair at a, the same double as pow (which
    PowerReciprocal, // decides where the pair cannot); here the exponent is negative
    GuardDivisor, // undefined when |a| is too small; a failing step follows
    Undefined,    // the walk stops: the point is undefined
    Fail,         // the walk stops with the program's error
};

// The function a step of one of the most used functions computes (Abs for any other step).
constexpr FunctionId functionOf(Program::Op op)
{
    switch (op) {
    case Program::Op::Sin: return FunctionId::Sin;
    case Program::Op::Cos: return FunctionId::Cos;
    case Program::Op::Tan: return FunctionId::Tan;
    case Program::Op::Atn: return FunctionId::Atn;
    case Program::Op::Exp: return FunctionId::Exp;
    case Program::Op::Log: return FunctionId::Log;
    default: return FunctionId::Abs;
    }
}

// References to doubles while building: the top two bits tell where the double lives.
inline constexpr std::uint32_t TemporaryTag = 0u << 30;
inline constexpr std::uint32_t ConstantTag = 1u << 30;
inline constexpr std::uint32_t VariableTag = 2u << 30;
inline constexpr std::uint32_t TagMask = 3u << 30;

} // namespace zelvora
