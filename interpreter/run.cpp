// The run over doubles.
#include "interpreter/run.h"

namespace zelvora {

namespace {

bool hasFusedMultiplyAdd()
{
    static const bool has = __builtin_cpu_supports("fma");
    return has;
}

template <bool Fused>
[[gnu::always_inline]] inline Evaluated<double> runDoubles(const Program& program, double* r, Random& random,
                                                           const Presence& present)
{
    DoubleOps<Fused> ops{&random};
    return runSteps(program, r, ops, present);
}

// The steps compiled twice, the second time for processors with fused multiply-adds, which the
// double-double products use; both give the same doubles.
Evaluated<double> runPlain(const Program& program, double* r, Random& random, const Presence& present)
{
    return runDoubles<false>(program, r, random, present);
}

[[gnu::target("fma")]] Evaluated<double> runFused(const Program& program, double* r, Random& random,
                                                  const Presence& present)
{
    return runDoubles<true>(program, r, random, present);
}

} // namespace

Evaluated<double> Program::run(const VariableTable& variables, Random& random)
{
    double* const r = registers_.data();
    const double* const values = variables.values();
    const std::size_t first = constants_.size();
    for (std::size_t j = 0; j < cells_.size(); ++j)
        r[first + j] = values[cells_[j]];
    const Presence present{this, &variables};
    return hasFusedMultiplyAdd() ? runFused(*this, r, random, present) : runPlain(*this, r, random, present);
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
