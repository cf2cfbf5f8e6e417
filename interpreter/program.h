#pragma once

#include "interpreter/equationerror.h"
#include "interpreter/random.h"
#include "interpreter/scanner.h"
#include "interpreter/steps.h"
#include "interpreter/variabletable.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zelvora {

/// The outcome of a run: a value, or an undefined point.
template <class T>
struct Evaluated {
    T value{};
    bool undefined = false;
};

/// A scanned expression resolved into a flat list of steps over fixed registers.
///
/// The slot walk moves values between slots in a way that depends only on the tokens, never on
/// the values; only where it stops (an undefined point, an error) depends on them. So the walk is
/// made once, when the program is built, over symbolic slots: each step that computes becomes
/// one step naming the registers of its operands, the moves and the neighbour searches vanish,
/// and what the walk would find wrong at a step becomes a step that raises that error there.
///
/// Registers: first the constants (constants()), then one per variable the text names
/// (cells()), then the values the steps compute.
class Program {
public:
    /// The program of an empty expression (it fails with 1103).
    Program();

    /// Resolves the walk of `list`; variable names are bound to cells of `variables` once.
    static Program compile(const TokenList& list, VariableTable& variables, NumberType type = NumberType::Double);

    /// The steps, in the order they run.
    std::span<const Step> steps() const { return {steps_.data(), steps_.size() - 1}; }
    /// The constant registers, from register 0 on.
    const std::vector<Constant>& constants() const { return constants_; }
    /// The variable registers, after the constants: the cell of each in the variable table.
    const std::vector<std::uint32_t>& cells() const { return cells_; }
    /// How many registers the steps use.
    std::uint32_t registerCount() const { return registerCount_; }
    /// The register holding the value of the expression once every step has run.
    std::uint32_t result() const { return result_; }
    /// True for a constant register.
    bool isConstant(std::uint32_t reg) const { return reg < constants_.size(); }
    /// True for a variable register.
    bool isVariable(std::uint32_t reg) const { return reg >= constants_.size() && reg - constants_.size() < cells_.size(); }
    /// The cell of a variable register.
    std::uint32_t cellOf(std::uint32_t reg) const { return cells_[reg - constants_.size()]; }
    /// The error of the program's Fail step.
    EquationError failure() const;

    /// Evaluates over doubles with the variables' current values; throws EquationError.
    Evaluated<double> run(const VariableTable& variables, Random& random)
    {
        double* const r = registers_.data();
        if (cells_.size() == 1) [[likely]] // x alone
            r[firstVariable_] = variables.values()[cells_[0]];
        else
            copyVariables(variables);
        if (variables.absentCount() == 0 && fastPath_) [[likely]] {
            // Direct calls: a call through a pointer held in the object costs more than the
            // whole run of a short expression on some processors.
            const double v = processorFuses ? runFastFused(unchecked_.data(), r) : runFastPlain(unchecked_.data(), r);
            if (v == v) [[likely]] // not a number where the checked run must decide
                return Evaluated<double>{v, false};
        }
        return runChecked(variables, random);
    }

private:
    friend class ProgramBuilder;
    friend struct DoubleRun;

    void copyVariables(const VariableTable& variables);
    Evaluated<double> runChecked(const VariableTable& variables, Random& random);
    // The fast path, compiled twice: the second time for processors with fused multiply-adds,
    // which the double-double products use; both give the same doubles. It gives not a number
    // where the checked run must decide.
    static double runFastPlain(const Step* steps, double* r);
    static double runFastFused(const Step* steps, double* r);
    static const bool processorFuses;

    std::vector<Step> steps_; // closed by an End step
    std::vector<Constant> constants_;
    std::vector<std::uint32_t> cells_;
    std::uint32_t registerCount_ = 0;
    std::uint32_t result_ = 0;
    int failNumber_ = 0;   // the error a Fail step raises
    std::string failText_; // and the function token it quotes
    // The double run: its registers, with the constants in place and the variables' values
    // copied in before each run; the steps without the variable checks (closed by an End step),
    // for a table where every variable has a value (none can fail); the first variable register;
    // and whether the fast path may run (the steps may run a second time with the same outcome,
    // as they draw no random numbers, and every value is read).
    std::vector<double> registers_;
    std::vector<Step> unchecked_;
    std::uint32_t firstVariable_ = 0;
    bool fastPath_ = true;
};

/// The program of an expression text, lower-cased as Equation does, with its names bound to
/// cells of `variables`. Throws EquationError as clsEquation does for a text it cannot scan
/// (1100, 6, and 1103 for any other failure); every other fault of the text is a step that raises
/// its error when a run reaches it.
Program buildProgram(const std::string& text, VariableTable& variables, NumberType type = NumberType::Double);

} // namespace zelvora
