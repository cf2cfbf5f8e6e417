#pragma once

#include "interpreter/equationerror.h"
#include "interpreter/program.h"
#include "interpreter/random.h"
#include "interpreter/variabletable.h"

#include <string>

namespace zelvora {

/// The value Solution gives where the function is undefined.
inline constexpr double UndefinedResult = 1000.0;

/// Holds one expression and a table of variables, and evaluates the expression on demand.
/// Failures are thrown as EquationError.
class clsEquation {
public:
    /// An empty, fresh object with no variables.
    clsEquation();
    ~clsEquation();
    clsEquation(const clsEquation&);
    clsEquation& operator=(const clsEquation&);

    /// Sets the degrees flag; only a change marks the outcome stale (evaluation never reads it).
    void Graus(bool value);
    /// The degrees flag.
    bool Graus() const;
    /// Removes every variable.
    void VarClear();
    /// Sets the expression text (kept in lower case); it is parsed at the next evaluation.
    void Equation(const std::string& text);
    /// The expression text, in lower case.
    std::string Equation() const;
    /// Removes a variable; an unknown name is ignored.
    void VarRemove(const std::string& name);
    /// The value of the expression (evaluating first if anything changed), or UndefinedResult.
    double Solution()
    {
        if (Stale)
            Solve();
        return Result; // UndefinedResult at an undefined point
    }
    /// Evaluates the expression now.
    void Solve()
    {
        if (!Parsed) [[unlikely]]
            Parse();
        const Evaluated<double> e = Compiled.run(Variables, Generator);
        Result = e.undefined ? UndefinedResult : e.value; // Solution reads Result alone
        Stale = false;
    }
    /// A variable's value, 0 for an unknown name.
    double Var(const std::string& name) const;
    /// Sets a variable, adding it if needed.
    void Var(const std::string& name, double value)
    {
        Stale = true;
        Variables.set(name, value);
    }
    /// The same for a name written as C text (Var("x", v) in a sampling loop): setting the name
    /// set last makes no string and searches nothing.
    void Var(const char* name, double value)
    {
        Stale = true;
        Variables.set(name, value);
    }

private:
    void Parse();

    Program Compiled; // the parsed expression, resolved into steps over fixed registers
    bool Stale = false;
    bool Parsed = true;
    double Result = 0;
    VariableTable Variables;
    std::string Text;
    bool GrausFlag = false;
    Random Generator;
};

} // namespace zelvora
