/*
 * Evaluates one text in two independent ways and turns each result into an Outcome, so that tests
 * can compare them. evaluateCompiled runs the text through clsEquation with the given variables
 * set. evaluateByWalk scans the text and walks its slots by hand. Both map UndefinedResult to
 * Undefined and an EquationError to its number and description, so equal Outcomes mean the two
 * routes agree.
 */
#include "tests/interpreter/outcome.h"

#include "interpreter/scanner.h"
#include "interpreter/typedsymbols.h"
#include "tests/interpreter/referencewalk.h"

namespace zelvora {

Outcome evaluateCompiled(const std::string& text, const std::map<std::string, double>& variables)
{
    clsEquation eq;
    eq.Equation(text);
    for (const auto& [name, value] : variables)
        eq.Var(name, value);
    try {
        const double v = eq.Solution();
        if (v == UndefinedResult)
            return Outcome{Outcome::Undefined, 0, 0, {}};
        return Outcome{Outcome::Value, v, 0, {}};
    } catch (const EquationError& e) {
        return Outcome{Outcome::Error, 0, e.number(), e.description()};
    }
}

Outcome evaluateByWalk(const std::string& text, const std::map<std::string, double>& variables)
{
    // Each call builds its own Random, which the walk hands to rnd and to function calls.
    Random random;
    // The lookup returns false for any name missing from the map, and the walker then throws
    // undefinedVariable for that name.
    const VariableLookup lookup = [&](const std::string& name, double& value) {
        const auto it = variables.find(name);
        if (it == variables.end())
            return false;
        value = it->second;
        return true;
    };
    try {
        const TokenList list = scanExpression(translateTypedSymbols(asciiLower(text)));
        const WalkOutcome w = walkSlots(list, lookup, random);
        // A value of exactly 1000 reads as undefined through Solution as well.
        if (w.undefined || w.value == UndefinedResult)
            return Outcome{Outcome::Undefined, 0, 0, {}};
        return Outcome{Outcome::Value, w.value, 0, {}};
    } catch (const EquationError& e) {
        return Outcome{Outcome::Error, 0, e.number(), e.description()};
    }
}

} // namespace zelvora
