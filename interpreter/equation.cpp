#include "interpreter/equation.h"

#include "interpreter/scanner.h"
#include "interpreter/typedsymbols.h"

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
    Compiled.unlink(); // so that Solve takes the road that parses
    Stale = true;
}

std::string clsEquation::Equation() const { return Text; }

void clsEquation::VarRemove(const std::string& name)
{
    Variables.remove(name);
    Stale = true;
}

void clsEquation::Parse()
{
    // Symbols typed or pasted from elsewhere (x², √x, π) are read as the student means them,
    // and any other character outside the language is refused rather than dropped.
    Compiled = Program::compile(scanExpression(translateTypedSymbols(Text)), Variables);
    Parsed = true;
}

void clsEquation::SolveSlow()
{
    if (!Parsed) {
        try {
            Parse();
        } catch (const EquationError&) {
            throw;
        } catch (...) {
            throw EquationError::invalidExpression(); // any other failure of the parse
        }
    }
    store(Compiled.run(Variables, Generator)); // links first
}

// A run that did not end with a value: an undefined point, or one the machine code handed back.
void clsEquation::SolveRest(Program::Evaluation e)
{
    store(Compiled.finish(e));
}

double clsEquation::Var(const std::string& name) const
{
    double value = 0;
    return Variables.get(name, value) ? value : 0;
}

} // namespace zelvora
