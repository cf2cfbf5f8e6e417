// The run over doubles.
#include "interpreter/run.h"

#include <limits>

namespace zelvora {

namespace {
Random unusedRandom; // for the library's calls from steps that draw nothing
} // namespace

struct DoubleRun {
    // The fast path, where every variable of the table has a value and the steps draw no random
    // numbers: the steps without their checks, and the values that are not finite looked for
    // only where they could vanish (see DoubleOps). Where that run stops early (an undefined
    // point, a refusal) or finds such a value, it gives not a number, and the checked run goes
    // through the same steps again and stops where the walk stops, with the same outcome.
    template <bool Fused>
    [[gnu::always_inline]] static double fast(const Step* s, double* r)
    {
        constexpr double Undecided = std::numeric_limits<double>::quiet_NaN();
        DoubleOps<Fused, false> ops{&unusedRandom};
        const Presence none;
        for (;; ++s) {
            const Stop stop = runStep(*s, r, ops, none);
            if (stop != Stop::None) [[unlikely]] {
                if (stop != Stop::End)
                    return Undecided;
                // The sum of v - v over the operands looked at, and the result itself: +0 while
                // all are finite, which leaves every result as it is (-0 - +0 is -0), and not a
                // number otherwise.
                const double v = r[s->a];
                ops.operand(v);
                return v - ops.unfinite;
            }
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

    [[gnu::target("fma")]] static Evaluated<double> checkedFused(Program& program, const VariableTable& variables, Random& random)
    {
        return checked<true>(program, variables, random);
    }
};

const bool Program::processorFuses = [] {
    __builtin_cpu_init(); // may run before the library's own initialisation
    return __builtin_cpu_supports("fma") != 0;
}();

double Program::runFastPlain(const Step* steps, double* r) { return DoubleRun::fast<false>(steps, r); }

[[gnu::target("fma")]] double Program::runFastFused(const Step* steps, double* r) { return DoubleRun::fast<true>(steps, r); }

Evaluated<double> Program::runChecked(const VariableTable& variables, Random& random)
{
    if (processorFuses)
        return DoubleRun::checkedFused(*this, variables, random);
    return DoubleRun::checked<false>(*this, variables, random);
}

void Program::copyVariables(const VariableTable& variables)
{
    for (std::size_t j = 0; j < cells_.size(); ++j)
        registers_[firstVariable_ + j] = variables.values()[cells_[j]];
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
