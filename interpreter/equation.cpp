/*
 * Setters of clsEquation that change what an evaluation would give mark the object Stale, so the
 * next Solution evaluates again. Only a new text also clears Parsed, so Solve compiles the text
 * again through Parse, while variable changes reuse the compiled program.
 */
#include "interpreter/equation.h"

#include "interpreter/scanner.h"

namespace zelvora {

clsEquation::clsEquation() = default;
clsEquation::~clsEquation() = default;
clsEquation::clsEquation(const clsEquation&) = default;
clsEquation& clsEquation::operator=(const clsEquation&) = default;

void clsEquation::Graus(bool value)
{
    // Setting the same value leaves Stale as it was, so a cached Result survives.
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

void clsEquation::Parse()
{
    // If buildProgram throws, Parsed stays false and Compiled keeps its old steps, so the next
    // Solve tries the text again.
    Compiled = buildProgram(Text, Variables);
    Parsed = true;
}

double clsEquation::Var(const std::string& name) const
{
    double value = 0;
    // An unknown name gives 0 whatever get left in value.
    return Variables.get(name, value) ? value : 0;
}

} // namespace zelvora
