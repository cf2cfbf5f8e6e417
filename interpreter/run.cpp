// The run over doubles.
#include "interpreter/run.h"

#include <limits>

namespace zelvora {

namespace {
Random unusedRandom; // for the library's calls from steps that draw nothing
} // namespace

struct DoubleRun {
    // The fast path, where every variable of the table has a value and the steps draw no random
    // numbers: the steps without their checks, and one look at the end for a value that is not
    // finite. Where that run stops early (an undefined point, a refusal) or leaves such a value,
    // it gives not a number, and the checked run goes through the same steps again and stops
    // where the walk stops, with the same outcome.
    template <bool Fused>
    [[gnu::always_inline]] static double fast(Program& program, const VariableTable& variables)
    {
        constexpr double Undecided = std::numeric_limits<double>::quiet_NaN();
        double* const r = program.registers_.data();
        const double* const values = variables.values();
        const std::vector<std::uint32_t>& cells = program.cells_;
        double* const v = r + program.firstVariable_;
        if (cells.size() == 1) [[likely]] { // x alone
            v[0] = values[cells[0]];
        } else {
            for (std::size_t j = 0; j < cells.size(); ++j)
                v[j] = values[cells[j]];
        }
        if (variables.absentCount() != 0 || !program.repeatable_) [[unlikely]]
            return Undecided;
        DoubleOps<Fused, false> ops{&unusedRandom};
        const Presence none;
        for (const Step* s = program.unchecked_.data();; ++s) {
            const Stop stop = runStep(*s, r, ops, none);
            if (stop != Stop::None) [[unlikely]]
                return stop == Stop::End && ops.finite() ? r[program.result_] : Undecided;
        }
    }

    template <bool Fused>
    [[gnu::always_inline]] static Evaluated<double> checked(Program& program, const VariableTable& variables, Random& random)
    {
        DoubleOps<Fused> ops{&random};
        const Presence present{&program, &variables};
        const std::vector<Step>& steps = variables.absentCount() == 0 ? program.unchecked_ : program.steps_;
        return runSteps(program, steps.data(), program.registers_.data(), ops, present);
    }

    // The steps compiled twice, the second time for processors with fused multiply-adds, which
    // the double-double products use; both give the same doubles.
    static double fastPlain(Program& program, const VariableTable& variables) { return fast<false>(program, variables); }

    [[gnu::target("fma")]] static double fastFused(Program& program, const VariableTable& variables)
    {
        return fast<true>(program, variables);
    }

    static Evaluated<double> checkedPlain(Program& program, const VariableTable& variables, Random& random)
    {
        return checked<false>(program, variables, random);
    }

    [[gnu::target("fma")]] static Evaluated<double> checkedFused(Program& program, const VariableTable& variables, Random& random)
    {
        return checked<true>(program, variables, random);
    }
};

Program::Runners Program::runnersForThisProcessor()
{
    if (__builtin_cpu_supports("fma"))
        return Runners{&DoubleRun::fastFused, &DoubleRun::checkedFused};
    return Runners{&DoubleRun::fastPlain, &DoubleRun::checkedPlain};
}

bool endsUndefined(const Program& program, const Step& step, Stop stop, int& fault, const Presence& present)
{
    const int number = fault;
    fault = FaultNone;
    switch (stop) {
    case Stop::None:
    case Stop::End:
    case Stop::Undefined: break;
    case Stop::Fault:
        if (number != FaultUndefined)
            throw EquationError::arithmetic(number);
        break;
    case Stop::Missing: throw EquationError::undefinedVariable(present.variables->name(program.cellOf(step.a)));
    case Stop::Failed: throw program.failure();
    }
    return true;
}

} // namespace zelvora
