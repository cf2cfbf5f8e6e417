#pragma once

// What the study and the tools say, as statements: the one form in which results leave the
// calculus core. Every output (the window's sentences and tables, copies and exports, the tools'
// answers, the verdict, the command line's text and JSON, a screen reader's words) renders these
// statements through calculus/format.h and never re-derives, re-rounds, re-closes or re-parses a
// result.
//
// A statement has
//   - a kind: what it is about (a zero, the sign of f' on an interval, a vertical asymptote...);
//   - a property where the kind has one (positive, increasing, concave up, maximum...);
//   - its numbers, each a Number: the best double, whether it is exactly the number meant, and
//     an enclosure [lower, upper] that holds the number meant;
//   - its interval, whose ends are Ends: an end is closed only where f is defined there and the
//     property is proved up to and including it (a closed end may still be a rounded number: the
//     property then holds up to the number meant, which is near what is written);
//   - its standing: provado, não provado (with the reason in Portuguese), or estimativa.
//
// The exam's three tables (sign of f, variation, concavity) are built from the statements as
// data (ExamTable): columns alternate between points and the open intervals between them; each
// cell says what a row holds there. Plain C++, no Qt.
//
// Use: statementsOf(study) gives the study's statements in the order an answer gives them;
// ofKind() picks one kind; examTables() builds the tables. The tools' answers become statements
// through calculus/tools.h (statementOf, statementsOf). Everything is written by
// calculus/format.h: numberText, relationText, intervalText, pointText, lineText, sentence and
// cellText/columnText for the written forms, spokenNumber, spokenInterval and spokenSentence for
// a screen reader's words.

#include "calculus/exactnumber.h"
#include "calculus/study.h"
#include "interpreter/piecewise.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zelvora::calculus {

/// A number as a statement holds it.
struct Number {
    double value = 0;   ///< the best double; +-infinity for an infinite limit
    double lower = 0;   ///< the number meant lies in [lower, upper]
    double upper = 0;
    bool exact = false; ///< the number meant is exactly `value` (then lower == upper == value)
    /// The number meant in exact form ("ln 2"), where the algebra found one and it was confirmed.
    std::optional<ExactForm> form = std::nullopt;

    /// Exactly v (a window edge, a zero found exactly, a point typed by the student).
    static Number exactly(double v) { return {v, v, v, true}; }
    /// v, known to lie in [lo, hi]; exact when the enclosure is the point v itself.
    static Number enclosed(double v, double lo, double hi) { return {v, lo, hi, lo == v && hi == v}; }
    /// An estimate with no enclosure at all.
    static Number estimate(double v)
    {
        return {v, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), false};
    }
};

/// An end of an interval.
struct End {
    Number at;
    bool closed = false; ///< f is defined at it and the property holds up to and including it
};

/// An interval of the real line by its two ends.
struct Interval {
    End from;
    End to;
};

/// What a statement is about.
enum class StatementKind {
    Domain,            ///< f is defined on `interval` (a single point when its ends are equal)
    Value,             ///< f(x) = y (at the window's edges; the image a tool gives)
    Zero,              ///< f^(order)(x) = 0 at `x` (Proved: exactly one simple zero in x's enclosure)
    ZeroStretch,       ///< f^(order) is 0 at every point of `interval`
    Sign,              ///< f^(order) has `property` (Positive, Negative, Unknown) on `interval`
    Monotony,          ///< f has `property` (Increasing, Decreasing, Constant, Unknown) on `interval`
    Concavity,         ///< the graph has `property` (ConcaveUp, ConcaveDown, Straight, Unknown) on `interval`
    Extremum,          ///< a relative `property` (Maximum, Minimum, Neither) at (x, y)
    Inflection,        ///< an inflection point at (x, y)
    Corner,            ///< f is continuous at x, f' is not: "ponto anguloso" (y = f(x))
    Discontinuity,     ///< f may not be continuous at x
    Hole,              ///< f is not defined at x but on both sides of it; `limit` is its limit there
    VerticalAsymptote, ///< x = `x`, approached from `side`
    Asymptote,         ///< y = m x + b as x goes to `side` (Left: -infinity), seen out to |x| = seenAt
    Limit,             ///< the limit of f as x comes to `x` from `side` is `limit`
    Undecided,         ///< nothing could be decided on `interval`; `why` says what and why
    ToolAnswer,        ///< an answer of a tool: `tool` names it, the numbers say the rest
};

/// The property a statement asserts.
enum class Property {
    None,
    Positive, Negative, Null, Unknown,
    Increasing, Decreasing, Constant,
    ConcaveUp, ConcaveDown, Straight,
    Maximum, Minimum, Neither,
    Horizontal, Oblique,
};

/// From which side a limit or an asymptote is taken.
enum class Side { Left, Right, Both };

/// One statement of the study or of a tool.
struct Statement {
    StatementKind kind = StatementKind::Undecided;
    Property property = Property::None;
    int order = 0;      ///< Zero, ZeroStretch, Sign, Undecided: 0 for f, 1 for f', 2 for f''; Undecided -1: where f is defined
    Interval interval;  ///< Domain, ZeroStretch, Sign, Monotony, Concavity, Undecided
    Number x;           ///< the point (Zero, Extremum, Inflection, Corner, Discontinuity, Hole, asymptotes, Limit)
    Number y;           ///< f there, where it has a value
    bool hasY = false;
    Number m;           ///< Asymptote and line answers: slope
    Number b;           ///< and ordinate at the origin
    Number limit;       ///< Hole, Limit: the limit (+-infinity allowed)
    Side side = Side::Both;
    double seenAt = 0;  ///< Asymptote: the |x| out to which the estimate was seen
    Standing standing = Standing::NotProved;
    std::string why;    ///< Portuguese: why it is not proved, or what is undecided
    std::string tool;   ///< ToolAnswer: which tool ("imagem", "tangente", "secante", ...)
};

/// A one-sided limit or derivative at a junction.
struct JunctionSide {
    bool exists = false;  ///< a branch lies on that side of c
    bool known = false;   ///< a value was found (proved or not)
    Number value;         ///< +-infinity allowed for a limit
    Standing standing = Standing::NotProved;
};

/// A junction of two branches (or an end of a branch) inside the window, and its verdicts.
struct Junction {
    Number x;
    std::string xText;    ///< the bound as typed ("0", "pi/2")
    bool defined = false; ///< f(c) exists
    Number value;         ///< f(c)
    JunctionSide left;    ///< lim x→c⁻ f(x)
    JunctionSide right;   ///< lim x→c⁺ f(x)
    bool continuous = false;
    Standing continuity = Standing::NotProved;
    bool leftContinuous = false;  ///< proved: lim x→c⁻ f(x) = f(c)
    bool rightContinuous = false; ///< proved: lim x→c⁺ f(x) = f(c)
    JunctionSide derivativeLeft;  ///< f'(c⁻)
    JunctionSide derivativeRight; ///< f'(c⁺)
    bool derivable = false;
    Standing derivability = Standing::NotProved;
};

/// Everything the study of f on a window says, in the order an exam answer gives it.
struct StudyStatements {
    std::string expression;
    double xmin = -12;
    double xmax = 12;
    bool degrees = false;
    bool complete = true;
    std::vector<Statement> items;
    std::vector<Branch> branches;    ///< a function defined by branches: its branches, as typed
    std::vector<Junction> junctions; ///< and what holds at their ends inside the window
};

/// A zero's abscissa as a Number: exact where f is exactly 0 at the double, else enclosed.
Number rootNumber(const Root& r);

/// The statements of a study. Adjacent intervals with the same monotony or concavity are joined
/// across a point where f is continuous and which is not an extremum or inflection point (proved
/// joined only when the point itself is proved not to break the property).
StudyStatements statementsOf(const FunctionStudy& study);

/// The statements of one kind (and, for Zero, Sign, ZeroStretch, one order), in order.
std::vector<const Statement*> ofKind(const StudyStatements& s, StatementKind kind, int order = -1);

/// A column of an exam table: a point of x, or the open interval between two points.
struct ExamColumn {
    bool point = false;
    Number x;          ///< point: where
    Interval between;  ///< interval: its ends (always open)
};

/// What a row holds in one column.
struct ExamCell {
    enum class Kind {
        Empty,     ///< nothing to write (the row says nothing there)
        Value,     ///< a number (`value`): f at a point, f'(x) = 0...
        Sign,      ///< "+", "-", "0" or "?" (`property`: Positive, Negative, Null, Unknown)
        Arrow,     ///< f increasing, decreasing, constant or unknown (`property`)
        Concave,   ///< cup, cap, straight or unknown (`property`)
        Undefined, ///< f (or this derivative) is not defined there: "‖"
        Limits,    ///< "‖" with the one-sided limits `left` and `right` (either may be absent)
        Corner,    ///< f' does not exist: "ponto anguloso"
        Extremum,  ///< f's value at an extremum (`value`, `property` Maximum or Minimum)
        Inflection,///< f's value at an inflection point (`value`)
    };
    Kind kind = Kind::Empty;
    Property property = Property::None;
    Number value;
    /// Limits: the limit from the left is known; Value at a junction of branches: the limit
    /// from the left is written beside f(c), not being proved equal to it
    bool hasLeft = false;
    Number left;
    bool hasRight = false;
    Number right;
    Standing standing = Standing::Proved;
    std::string why;
};

/// One row of a table: a label ("f(x)", "f'(x)", "f''(x)", "f") and one cell per column.
struct ExamRow {
    std::string label;
    std::vector<ExamCell> cells;
};

/// A table as the exam writes it.
struct ExamTable {
    enum class Which { Sign, Variation, Concavity } which = Which::Sign;
    std::vector<ExamColumn> columns;
    std::vector<ExamRow> rows;
};

/// The sign table of f, the variation table (f' and f) and the concavity table (f'' and f).
struct ExamTables {
    ExamTable sign;
    ExamTable variation;
    ExamTable concavity;
};

/// The exam's tables from the statements.
ExamTables examTables(const StudyStatements& s);

} // namespace zelvora::calculus
