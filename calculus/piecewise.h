#pragma once

// A function defined by branches as a Function of the calculus, and what the study says at its
// junctions: f(c), the one-sided limits, continuity and the one-sided derivatives.
//
// Over a ball that lies inside one branch's interval, f is that branch's expression. Over a ball
// that meets a bound of a branch, f may jump there: the value is the hull of the branches it
// meets, marked as a jump (and as defined in part only where the branches leave a gap), so that
// the study proves nothing across a junction and names it as a break.
//
// At a junction c, a one-sided limit is proved where that side's expression is defined and
// continuous at c (its enclosure over the bound's own ball is smooth, defined and finite), or
// where it is a removable quotient at c (the extension's value, calculus/removable.h). f is
// proved continuous at c only where the limits and f(c) are the same exact number; it is proved
// not continuous where their enclosures are apart. Derivability is decided likewise from the
// one-sided derivatives, once f is proved continuous at c.

#include "calculus/function.h"
#include "calculus/statement.h"
#include "interpreter/piecewise.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelvora::calculus {

/// The Function of a definition by branches (each branch checked as checkExpression does).
std::unique_ptr<Function> compileBranches(const BranchDefinition& definition);

/// The branches that hold at c, just left of c and just right of c (-1 where none does).
struct BranchesAt {
    int owner = -1;
    int left = -1;
    int right = -1;
};
BranchesAt branchesAt(const BranchDefinition& definition, double c);

/// The bounds of the junctions inside [xmin, xmax], in the order of junctionsOf, as typed.
std::vector<std::pair<double, std::string>> junctionBounds(const BranchDefinition& definition, double xmin, double xmax);

/// The junctions of the definition inside [xmin, xmax], in order of x.
std::vector<Junction> junctionsOf(const BranchDefinition& definition, double xmin, double xmax);

/// The text as branches: its own, or one branch over the whole line for an ordinary expression.
BranchDefinition asBranches(const std::string& text);

/// What holds at the point a of the function the text means (by branches or not): f(a), the
/// one-sided limits and derivatives, continuity and derivability. `width` scales the pieces
/// beside a on which continuity is checked (the window's width). Throws as compileExpression.
Junction junctionAt(const std::string& text, const Ball& a, const std::string& aText, double width);

/// Whether the study's point x is the junction j: its bound, which the study finds as a double
/// a hair from the bound's own ball when the bound is a number expression (pi/2).
bool atPoint(const Junction& j, double x);

/// The tool "Limite": lim x→a f(x) from the left (side -1), the right (1) or both (0), as
/// sentences ("lim x→0⁻ f(x) = 0,5 ✓", "não existe lim x→0 f(x): ...").
std::string limitSentence(const Junction& j, int side);

/// The argument of Bolzano's theorem for f(x) = k on [a; b], a line each, as the exam writes it.
struct BolzanoArgument {
    std::vector<std::string> lines;
    bool holds = false; ///< every hypothesis proved: a solution exists in ]a; b[
};
/// f continuous on [a; b] (no junction where f jumps, no point outside the domain, each piece
/// shown continuous in ball arithmetic), f(a) and f(b) with k strictly between them.
BolzanoArgument bolzano(const std::string& text, const Ball& a, const std::string& aText, const Ball& b,
                        const std::string& bText, const Ball& k, const std::string& kText);

/// Resolves what the ball arithmetic left open at j once the algebra's exact evaluation at the
/// bound shows that each side's branch takes the value f(c) there (`meets`; the sides are proved
/// defined up to c, so their limits are that value) and that the two sides' derivatives are
/// equal there (`derivativesMeet`); short of that, continuity rests on the algebra's word where
/// each one-sided limit has f(c)'s exact form (`meetsSymbolically`).
void resolveJunction(Junction& j, bool meets, bool derivativesMeet, bool meetsSymbolically = false);

/// "f(0) = 1; lim x→0⁻ f(x) = 0,5; lim x→0⁺ f(x) = 1 ✓": what the verdicts rest on.
std::string junctionValuesSentence(const Junction& j);
/// "f é contínua em x = 0 ✓", "f não é contínua em x = 1: lim x→1⁻ f(x) = 2 e f(1) = 3 ✓".
std::string continuitySentence(const Junction& j);
/// "f é derivável em x = 0 ✓", "f não é derivável em x = 0: f'(0⁻) = 1/2 e f'(0⁺) = 1 ✓".
std::string derivabilitySentence(const Junction& j);
/// "]-∞; 0[", "[0; 2[": a branch's interval as the exam writes it.
std::string branchIntervalText(const BranchInterval& i);

} // namespace zelvora::calculus
