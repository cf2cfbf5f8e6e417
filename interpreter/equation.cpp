#include "interpreter/equation.h"

#include "interpreter/scanner.h"

namespace zelvora {

clsEquation::clsEquation() = default;
clsEquation::~clsEquation() = default;
clsEquation::clsEquation(const clsEquation&) = default;
clsEquation& clsEquation::operator=(const clsEquation&) = default;

void clsEquation::Graus(bool value)
{
    if (value != GrausFlag) {
        GrausFlag = value;
        Stale = true;
    }
}

bool clsEquation::Graus() const { return GrausFlag; }

void clsEquation::VarClear()
{
    Variables.clear();
    Stale = true;
}

void clsEquation::Equation(const std::string& text)
{
    Text = asciiLower(text);
    Parsed = false;
    Stale = true;
}

std::string clsEquation::Equation() const { return Text; }

void clsEquation::VarRemove(const std::string& name)
{
    Variables.remove(name);
    Stale = true;
}

double clsEquation::Solution()
{
    if (Stale)
        Solve();
    return Undefined ? UndefinedResult : Result;
}

void clsEquation::Parse()
{
    Compiled = Program::compile(scanExpression(Text), Variables);
    Parsed = true;
}

void clsEquation::Solve()
{
    try {
        if (!Parsed)
            Parse();
        Undefined = false;
        Result = UndefinedResult;
        double value = 0;
        if (Compiled.run(Variables, Generator, value))
            Undefined = true;
        else
            Result = value;
        Stale = false;
    } catch (const EquationError&) {
        throw;
    } catch (...) {
        throw EquationError::invalidExpression();
    }
}

double clsEquation::Var(const std::string& name) const
{
    double value = 0;
    return Variables.get(name, value) ? value : 0;
}

void clsEquation::Var(const std::string& name, double value)
{
    Stale = true;
    Variables.set(name, value);
}

} // namespace zelvora
