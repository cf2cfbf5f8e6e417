#pragma once

// Functions defined by branches, read before the scan as the typed symbols are:
//
//     (exp(x)-1)/(2x) se x<0; x+1 se x>=0        {x^2 se -1 <= x < 2; 4 senão}
//
// Each branch is an expression of the language, evaluated by its own clsEquation; the branch
// layer only chooses which one answers at x. A text that is not written by branches goes to one
// clsEquation untouched, so its value, undefined points and errors are the interpreter's own.

#include "interpreter/equation.h"

#include <optional>
#include <string>
#include <vector>

namespace zelvora {

/// One interval of x, with its ends (infinite where the condition has no bound on that side).
struct BranchInterval {
    double lo = 0;
    double hi = 0;
    bool loClosed = false;
    bool hiClosed = false;
    std::string loText; ///< the bound as written ("pi/2"), empty where infinite
    std::string hiText;

    /// Whether x lies in the interval.
    bool contains(double x) const
    {
        return (x > lo || (loClosed && x == lo)) && (x < hi || (hiClosed && x == hi));
    }
};

/// One branch: its expression and where it holds (one interval, or several for "≠" and "senão").
struct Branch {
    std::string expression;  ///< the branch's expression, as typed
    std::string condition;   ///< the condition as typed ("x>=0", "senão")
    std::vector<BranchInterval> intervals;
};

/// The branches of a definition, in the order typed.
struct BranchDefinition {
    std::vector<Branch> branches;

    /// The index of the branch holding at x, or -1 where f is not defined.
    int branchAt(double x) const;
};

/// Reads the text as a definition by branches. Gives nullopt when the text is not written by
/// branches: no piece "… se …" (or a last "… senão"), separated by ";" and maybe inside braces.
/// Throws EquationError ParseBranches, naming the branch, when it is written by branches but a
/// branch does not parse, a condition is not on x, two conditions overlap or "senão" is not last.
std::optional<BranchDefinition> readBranches(const std::string& text);

/// clsEquation's surface over a text that may be a definition by branches: where it is not, the
/// one clsEquation inside answers exactly as clsEquation does.
class PiecewiseEquation {
public:
    /// Sets the text; it is read at the next evaluation.
    void Equation(const std::string& text);
    /// The text.
    std::string Equation() const { return Text; }
    /// Sets a variable in every branch (and the choice of branch for "x").
    void Var(const std::string& name, double value);
    /// The same for a name written as C text (Var("x", v) in a sampling loop).
    void Var(const char* name, double value)
    {
        if (name[0] == 'x' && name[1] == '\0') {
            Stale = true;
            X = value;
            XSet = true;
            for (clsEquation& e : Pieces)
                e.Var(name, value);
            return;
        }
        Var(std::string(name), value);
    }
    /// Evaluates now; the errors are those of clsEquation, or ParseBranches for the branches.
    void Solve();
    /// The value (evaluating first if anything changed), or UndefinedResult.
    double Solution()
    {
        if (Stale)
            Solve();
        return Result;
    }
    /// The definition by branches, or nullptr for an ordinary text (reads the text first).
    const BranchDefinition* branches();

private:
    void Read();

    std::string Text;
    bool Read_ = false;
    bool Stale = true;
    double Result = 0;
    double X = 0;
    bool XSet = false;
    std::optional<BranchDefinition> Definition;
    std::vector<clsEquation> Pieces; // one per branch, or the one ordinary text
    std::vector<std::pair<std::string, double>> Variables; // every one but x
};

} // namespace zelvora
