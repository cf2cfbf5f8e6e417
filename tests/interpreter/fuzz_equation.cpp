// libFuzzer target: any text through Equation, Var and Solve must end in a value, the undefined
// value or a numbered error, exactly as the step-by-step walk of the slots ends.
//
// Input: byte 0 picks the value of x, byte 1 picks what is done with the variables, the rest is
// the expression text.
#include "interpreter/equation.h"
#include "interpreter/scanner.h"
#include "tests/interpreter/outcome.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>

namespace {

using zelvora::Outcome;

const double XValues[] = {0.0,      1.0,     -1.0,   0.5,         2.0,         1e-7,
                          -12.0,    12.0,    709.8,  1e300,       -2147483648.0,
                          2.5,      -0.0,    3.5e-6, std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};

bool knownNumber(int n)
{
    return n == 5 || n == 6 || n == 11 || (n >= 1100 && n <= 1105);
}

[[noreturn]] void fault(const char* what, const std::string& text)
{
    std::fprintf(stderr, "%s: '%s'\n", what, text.c_str());
    std::abort();
}

Outcome solve(zelvora::clsEquation& eq)
{
    try {
        eq.Solve();
        const double v = eq.Solution();
        const double again = eq.Solution(); // a fresh object answers without evaluating again
        if (std::memcmp(&v, &again, sizeof v) != 0)
            std::abort();
        if (v == zelvora::UndefinedResult)
            return Outcome{Outcome::Undefined, 0, 0, {}};
        return Outcome{Outcome::Value, v, 0, {}};
    } catch (const zelvora::EquationError& e) {
        if (!knownNumber(e.number()) || e.source() != "Interpretador" || e.description().empty())
            std::abort();
        return Outcome{Outcome::Error, 0, e.number(), e.description()};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t mode = data[1];
    if ((mode & 0x30) == 0x30 && size >= 11) { // a whole power of any double, against pow itself
        double base = 0;
        std::memcpy(&base, data + 2, sizeof base);
        const int k = static_cast<std::int8_t>(data[10]) % 65;
        const std::string text = "x^(" + std::to_string(k) + ")";
        zelvora::clsEquation eq;
        eq.Equation(text);
        eq.Var("x", base);
        const Outcome got = solve(eq);
        const std::map<std::string, double> variables{{"x", base}};
        if (!(got == zelvora::evaluateByWalk(text, variables)))
            fault("whole power differs from the walk", text);
        const double expected = std::pow(base, static_cast<double>(k));
        if (got.kind == Outcome::Value && std::memcmp(&got.value, &expected, sizeof expected) != 0)
            fault("whole power differs from pow", text);
        return 0;
    }
    const double x = XValues[data[0] % (sizeof XValues / sizeof XValues[0])];
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);

    // Random draws differ between evaluations (the generator is reseeded from the clock); other
    // outcomes must agree exactly. The scan drops characters it does not know without ending a
    // name, so look past them.
    std::string kept;
    for (char c : zelvora::asciiLower(text))
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c != 0 && std::strchr("_.+-*/\\^%(),", c)))
            kept += c;
    const bool random = kept.find("rnd") != std::string::npos || kept.find("rand") != std::string::npos;

    zelvora::clsEquation eq;
    std::map<std::string, double> variables;
    if (mode & 1) { // y set before the parse
        eq.Var("Y", -x);
        variables["y"] = -x;
    }
    eq.Equation(text);
    eq.Var("x", x);
    variables["x"] = x;
    Outcome first = solve(eq);

    if (mode & 2) { // a name added after the parse
        eq.Var("z", 3);
        variables["z"] = 3;
        first = solve(eq);
    }
    if (mode & 4) { // a name removed after the parse
        eq.VarRemove("x");
        variables.erase("x");
        first = solve(eq);
    }
    if (mode & 8) { // a copy answers alike
        zelvora::clsEquation copy = eq;
        copy.Var("x", x);
        eq.Var("x", x);
        variables["x"] = x;
        first = solve(eq);
        if (!(solve(copy) == first) && !random)
            fault("copy differs", text);
    }

    if (!random && text.size() <= 4096 && !(zelvora::evaluateByWalk(text, variables) == first))
        fault("compiled and walked evaluations differ", text);
    return 0;
}
