#pragma once

#include "interpreter/library.h"
#include "interpreter/random.h"
#include "interpreter/scanner.h"
#include "interpreter/variabletable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zelvora {

/// A scanned expression resolved into a flat list of steps over fixed registers.
///
/// The slot walk moves values between slots in a way that depends only on the tokens, never on
/// the values; only where it stops (an undefined point, an error) depends on them. So the walk is
/// run once here over symbolic slots: each step that computes becomes one instruction naming the
/// registers of its operands, the moves and the neighbour searches vanish, and what the walk
/// would find wrong at a step becomes an instruction that raises that error at that point of the
/// sequence. Evaluating is then one pass over the instructions and an array of doubles.
class Program {
public:
    /// The program of an empty expression (it fails with 1103).
    Program();

    /// Resolves the walk of `list`; variable names are bound to cells of `variables` once.
    static Program compile(const TokenList& list, VariableTable& variables);

    /// Evaluates. Returns false and sets `value`, or returns true when the point is undefined;
    /// throws EquationError.
    bool run(const VariableTable& variables, Random& random, double& value);

    /// Number of instructions (for the benchmarks' curiosity and the tests).
    std::size_t size() const { return code_.size(); }

    enum class Op : std::uint8_t;
    struct Instruction {
        Op op;
        FunctionId function;
        std::uint32_t dst;
        std::uint32_t a;
        std::uint32_t b;
    };

private:
    friend class ProgramBuilder;

    [[noreturn]] void fail(const Instruction& in) const;
    [[noreturn]] void missingVariable(const Instruction& in) const;

    std::vector<Instruction> code_;
    std::vector<double> registers_;   // constants first, then one register per computing step
    std::vector<std::string> texts_;  // names and function tokens quoted by error messages
};

} // namespace zelvora
