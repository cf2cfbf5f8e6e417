#pragma once

// The calculator's tools over the proved core: the image of a number, the tangent line, the
// average rate of change and a table of values; with the solutions of f(x) = g(x)
// (calculus/crossings.h) and the absolute extrema (calculus/absoluteextrema.h), and the tools'
// answers as statements. Plain C++, no Qt.
//
// Contract of the point tools (valueAt, tangentAt, secant, tableOfValues): every number is the
// midpoint of a ball enclosure computed at the point the box gave (itself a ball). A result is
// Standing::Proved only when f is proved defined there (and, for a derivative, smooth on an
// interval around the point) and the enclosure is narrower than 1e-9 of the value (at least
// 1e-9); otherwise it says why in Portuguese. valueAt's "not in the domain" is itself proved.

#include "calculus/absoluteextrema.h"
#include "calculus/ball.h"
#include "calculus/crossings.h"
#include "calculus/function.h"
#include "calculus/statement.h"
#include "calculus/study.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelvora::calculus {

/// A tool refused with a Portuguese message (a box that holds no number, an empty interval).
struct ToolRefused {
    std::string message;
};

/// The text with a decimal comma read as a point ("0,75" -> "0.75", "-1,5e3"), as every output
/// writes numbers with a comma; a text with parentheses keeps its commas, which separate a
/// function's arguments there ("max(1,5)").
std::string decimalPoint(const std::string& text);

/// The number a box holds (a decimal comma taken as a point): an expression without variables ("2", "-0.5", "pi/4", "sqr(2)"),
/// enclosed as the decimals typed mean it. Throws EquationError for a malformed text and
/// ToolRefused for an empty one, one with a variable or one with no value.
Ball readNumber(const std::string& text);

/// f - g, defined where both are: its zeros are where the graphs meet.
std::unique_ptr<Function> difference(const Function& f, const Function& g);
/// The constant function k.
std::unique_ptr<Function> constant(const Ball& k);

/// f at a point.
struct PointValue {
    double x = 0;
    bool defined = false;   ///< f has an image at x (proved when standing is Proved)
    double y = 0;
    Standing standing = Standing::NotProved;
    std::string why;        ///< Portuguese: why there is no image, or why it is not proved
    Number xNumber;         ///< x as the box gave it, and y enclosed
    Number yNumber;
};
PointValue valueAt(const Function& f, const Ball& x);

/// The line y = m x + b through (a, f(a)) with the slope f'(a) from the jets.
struct Line {
    bool exists = false;
    double x0 = 0, y0 = 0; ///< the point of the tangent, or the first of the secant
    double x1 = 0, y1 = 0; ///< the secant's second point
    double m = 0;
    double b = 0;
    Standing standing = Standing::NotProved;
    std::string why;
    Number mNumber;  ///< m and b enclosed; the points' abscissas as the boxes gave them
    Number bNumber;
    Number x0Number;
    Number x1Number;
    Number y0Number; ///< f at the first point, enclosed
};
Line tangentAt(const Function& f, const Ball& a);
/// The average rate of change (f(b) - f(a)) / (b - a), as the slope of the secant.
Line secant(const Function& f, const Ball& a, const Ball& b);

/// A table of values from `start` with `step`.
struct TableRow {
    double x = 0;
    bool defined[3] = {false, false, false}; ///< f, f', f'' have a value there
    double value[3] = {0, 0, 0};
    bool proved[3] = {false, false, false};
};
/// At most MostRows rows; fewer when the budget runs out first.
constexpr int MostRows = 1000;
std::vector<TableRow> tableOfValues(const Function& f, const Ball& start, const Ball& step, int rows,
                                    const StudyOptions& options = {});

/// "y = 2x - 1", "y = -x + 0,5", "y = 3" (to the hundredths, decimal comma).
std::string lineEquation(double m, double b);

/// A ball as a statement's number: exact when it is a point, its double otherwise.
Number numberOf(const Ball& b);

// The tools' answers as statements, rendered by calculus/format.h like the study's.
/// f(x) = y (kind Value; not defined: a ToolAnswer "imagem" with the reason).
Statement statementOf(const PointValue& v);
/// The tangent (tool "tangente") or the secant (tool "secante") y = m x + b, with x (and y) at
/// its first point.
Statement statementOf(const Line& l, bool tangent);
/// Each solution of f(x) = g(x) (tool "solução", x and y), and each stretch where f = g
/// (tool "solução em intervalo").
std::vector<Statement> statementsOf(const Crossings& c);
/// The absolute maximum or minimum (tool "máximo absoluto" / "mínimo absoluto": y the value,
/// x each place where it is reached).
std::vector<Statement> statementsOf(const Extreme& e, bool maximum);

} // namespace zelvora::calculus
