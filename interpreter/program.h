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
        const double v = runners_.fast(*this, variables);
        if (v == v) [[likely]] // not a number where the checked run must decide
            return Evaluated<double>{v, false};
        return runners_.checked(*this, variables, random);
    }

private:
    friend class ProgramBuilder;
    friend struct DoubleRun;

    std::vector<Step> steps_; // closed by an End step
    std::vector<Constant> constants_;
    std::vector<std::uint32_t> cells_;
    std::uint32_t registerCount_ = 0;
    std::uint32_t result_ = 0;
    int failNumber_ = 0;   // the error a Fail step raises
    std::string failText_; // and the function token it quotes
    // The double run: its registers, with the constants in place; the steps without the
    // variable checks (closed by an End step), for a table where every variable has a value
    // (none can fail); the first variable register; whether the steps may run a second time
    // with the same outcome (they draw no random numbers); and the code that runs them, chosen
    // for the processor: the fast path, which gives not a number where the checked run must
    // decide, and the checked run.
    std::vector<double> registers_;
    std::vector<Step> unchecked_;
    std::uint32_t firstVariable_ = 0;
    bool repeatable_ = true;
    struct Runners {
        double (*fast)(Program&, const VariableTable&);
        Evaluated<double> (*checked)(Program&, const VariableTable&, Random&);
    };
    static Runners runnersForThisProcessor();
    Runners runners_ = runnersForThisProcessor();
};

/// The program of an expression text, lower-cased as Equation does, with its names bound to
/// cells of `variables`. Throws EquationError as clsEquation does for a text it cannot scan
/// (1100, 6, and 1103 for any other failure); every other fault of the text is a step that raises
/// its error when a run reaches it.
Program buildProgram(const std::string& text, VariableTable& variables, NumberType type = NumberType::Double);

} // namespace zelvora
