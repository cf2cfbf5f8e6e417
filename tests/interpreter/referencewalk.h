#pragma once

#include "interpreter/random.h"
#include "interpreter/scanner.h"

#include <functional>
#include <string>

namespace zelvora {

/// Outcome of one evaluation: undefined, or a value.
struct WalkOutcome {
    bool undefined = false;
    double value = 0;
};

/// Looks a lower-case variable name up; false when there is no such variable.
using VariableLookup = std::function<bool(const std::string& name, double& value)>;

/// Evaluates a scanned expression by walking its order over a fresh array of value slots,
/// one step at a time, searching the neighbouring slots at each step. Throws EquationError.
WalkOutcome walkSlots(const TokenList& list, const VariableLookup& lookup, Random& random);

} // namespace zelvora
