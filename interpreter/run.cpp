// The run over doubles.
#include "interpreter/run.h"

namespace zelvora {

struct DoubleRun {
    // The steps without their variable checks where every variable of the table has a value.
    template <bool Fused>
    [[gnu::always_inline]] static Evaluated<double> run(Program& program, const VariableTable& variables, Random& random)
    {
        DoubleOps<Fused> ops{&random};
        const Presence present{&program, &variables};
        const std::vector<Step>& steps = variables.absentCount() == 0 ? program.unchecked_ : program.steps_;
        return runSteps(program, steps, program.registers_.data(), ops, present);
    }

    // The steps compiled twice, the second time for processors with fused multiply-adds, which
    // the double-double products use; both give the same doubles.
    static Evaluated<double> plain(Program& program, const VariableTable& variables, Random& random)
    {
        return run<false>(program, variables, random);
    }

    [[gnu::target("fma")]] static Evaluated<double> fused(Program& program, const VariableTable& variables, Random& random)
    {
        return run<true>(program, variables, random);
    }
};

Program::Runner Program::runnerForThisProcessor()
{
    return __builtin_cpu_supports("fma") ? &DoubleRun::fused : &DoubleRun::plain;
}

bool endsUndefined(const Program& program, const Step& step, Stop stop, int& fault, const Presence& present)
{
    const int number = fault;
    fault = FaultNone;
    switch (stop) {
    case Stop::None:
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
