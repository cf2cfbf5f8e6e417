#pragma once

// The proved study of a function on a window [xmin, xmax]: what the calculus core computes and
// the "Estudo da função" window and the command line show. Plain data, no Qt.
//
// Contract of studyFunction. Whatever it marks Proved holds on the window; what the enclosures
// cannot decide within the budget and the limits of StudyOptions is Unknown or NotProved, with
// why, never guessed. A first pass finds the removable points (a proved limit at a hole) from
// where f is defined alone; the study then runs once over f's extension there: subdivision
// (subdivision.h), refinement of isolated roots (rootrefinement.h), assembly (studyassembly.h),
// the signs carried up to their points (pointsigns.h), the limits at the domain's ends
// (boundarylimits.h) and the asymptote estimates (asymptotes.h).

#include "calculus/exactnumber.h"

#include <array>
#include <atomic>
#include <cmath>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvora::calculus {

/// How far a statement is established.
enum class Standing {
    Proved,    ///< enclosures in ball arithmetic show it holds (on the window)
    NotProved, ///< found, but the enclosures could not establish it
    Estimate,  ///< a numerical estimate (asymptotes at infinity): never a proof
    Symbolic,  ///< the computer algebra system's word alone ("cálculo simbólico"): never a proof
};

/// The sign of f, f' or f'' on a piece of the window.
enum class Sign {
    Negative,
    Positive,
    Zero,    ///< identically zero on the piece (the enclosure is exactly 0)
    Unknown, ///< the enclosures could not decide it ("?")
};

/// A piece of the domain inside the window, with its ends open or closed. Inside the piece f is
/// proved defined; an end inside the window is located to about 2^-44 of the window's width and
/// written as the shortest decimal there (the exact point is often such a number: 0, 1, -2).
struct DomainPiece {
    double from = 0;
    double to = 0;
    bool closedFrom = false;
    bool closedTo = false;
};

/// A zero of f, f' or f'': the best double, and an interval that holds it.
/// Proved means exactly one simple zero lies in [from, to].
struct Root {
    double x = 0;
    double from = 0;
    double to = 0;
    Standing standing = Standing::NotProved;
    std::string why; ///< Portuguese, when not proved ("possível zero de multiplicidade par")
    bool exactAt = false; ///< the value at the double x is exactly 0 (x is a zero, simple or not)
    bool signKept = false; ///< proved: the sign on both sides holds on [from, to] but at x
};

/// The sign of f, f' or f'' on the open interval ]from, to[.
struct SignPiece {
    double from = 0;
    double to = 0;
    Sign sign = Sign::Unknown;
};

/// A relative extremum or a stationary point that is neither (x^3 at 0).
struct Extremum {
    enum class Kind { Maximum, Minimum, Stationary };
    Kind kind = Kind::Maximum;
    double x = 0;
    double y = 0;
    Standing standing = Standing::NotProved;
    double from = 0; ///< proved: an extremum of this kind lies in [from, to] (x is the estimate)
    double to = 0;
    double yLower = -HUGE_VAL; ///< the value of f there lies in [yLower, yUpper]
    double yUpper = HUGE_VAL;
};

/// Where f is increasing or decreasing (or undecided).
struct MonotonyPiece {
    enum class Direction { Increasing, Decreasing, Unknown, Constant /* f' is exactly 0 there */ };
    double from = 0;
    double to = 0;
    Direction direction = Direction::Unknown;
};

/// An inflection point.
struct Inflection {
    double x = 0;
    double y = 0;
    Standing standing = Standing::NotProved;
    double from = 0; ///< proved: the concavity changes in [from, to] (x is the estimate)
    double to = 0;
    double yLower = -HUGE_VAL; ///< the value of f there lies in [yLower, yUpper]
    double yUpper = HUGE_VAL;
};

/// Where the graph is concave up or down (or undecided).
struct ConcavityPiece {
    enum class Direction { Up, Down, Unknown, None /* f'' is exactly 0 there: a straight line */ };
    double from = 0;
    double to = 0;
    Direction direction = Direction::Unknown;
};

/// A vertical asymptote x = x, or a non-vertical one y = m x + b (horizontal when m is 0).
struct Asymptote {
    enum class Kind { Vertical, Horizontal, Oblique };
    enum class Side { Left, Right };
    Kind kind = Kind::Vertical;
    Side side = Side::Left;
    double x = 0;        ///< vertical: where
    double m = 0;        ///< non-vertical: slope
    double b = 0;        ///< non-vertical: ordinate at the origin
    double seenAt = 0;   ///< non-vertical: the |x| out to which it was seen
    Standing standing = Standing::Estimate;
};

/// A point where f is not continuous, or f' not continuous (a corner), inside the window: found
/// where a jump or a corner of int, fix, sgn, mod, abs, max or min may lie (int(x^2) at 0 is
/// listed though it does not jump); the study never proves anything across it.
struct Break {
    double x = 0;
    bool ofDerivative = false; ///< false: f jumps; true: f is continuous but not differentiable
    double from = 0;           ///< the point lies in [from, to]
    double to = 0;
    bool defined = false;      ///< f has a value at x: y, in [yLower, yUpper]
    double y = 0;
    double yLower = 0;
    double yUpper = 0;
};

/// f at an edge of the window.
struct EdgeValue {
    bool defined = false; ///< f is defined at the edge, with its value in [lower, upper]
    double y = 0;
    double lower = 0;
    double upper = 0;
    /// f is not 0 at the edge, but a zero lies a few units in the last place outside it (2pi
    /// typed as xmax is the double below 2π): the estimate of that zero.
    bool zeroBeyond = false;
    double zeroAt = 0;
};

/// The limit of f as x comes to a point where f is not defined (a hole, a pole, an open end of
/// the domain) from one side.
struct OneSidedLimit {
    double x = 0;        ///< the point (as the domain's end writes it)
    Asymptote::Side side = Asymptote::Side::Left; ///< Left: x comes from the left
    double value = 0;    ///< +-infinity when |f| grows without bound
    double lower = 0;    ///< proved: the limit lies in [lower, upper]
    double upper = 0;
    Standing standing = Standing::Estimate;
};

/// What could not be decided, where and why (Portuguese).
struct Undecided {
    double from = 0;
    double to = 0;
    std::string why;
    int order = -1; ///< the f^(order) whose sign is undecided there; -1: where f is defined or continuous
};

/// The whole study of f on the window.
struct FunctionStudy {
    std::string expression;
    double xmin = -12;
    double xmax = 12;
    bool degrees = false;

    std::vector<DomainPiece> domain;
    std::vector<Root> zeros;            ///< of f
    std::vector<Root> derivativeZeros;  ///< of f'
    std::vector<Root> secondZeros;      ///< of f''
    std::vector<SignPiece> sign;        ///< of f
    std::vector<SignPiece> derivativeSign;
    std::vector<SignPiece> secondSign;
    std::vector<Extremum> extrema;
    std::vector<MonotonyPiece> monotony;
    std::vector<Inflection> inflections;
    std::vector<ConcavityPiece> concavity;
    std::vector<Asymptote> asymptotes;
    std::vector<Break> breaks;
    std::vector<OneSidedLimit> limits; ///< at the open ends of the domain inside the window
    EdgeValue atXmin;                  ///< f at xmin and at xmax
    EdgeValue atXmax;
    std::vector<Undecided> undecided;
    bool complete = true; ///< false when the time budget ran out or the study was cancelled

    /// A study of the whole line whose window [provedFrom, provedTo] the algebra chose: beyond
    /// it the domain, the signs, the monotony and the concavity are the algebra's word (no zero
    /// of f, f' or f'' out there), not proved. Infinite when the whole line is proved.
    double provedFrom = -HUGE_VAL;
    double provedTo = HUGE_VAL;
    /// What interval arithmetic proved beyond that window all the same, on the left and on the
    /// right: [0] f defined on the whole tail, [1 + k] the sign of f^(k) there.
    std::array<bool, 4> leftTailProved{};
    std::array<bool, 4> rightTailProved{};
    /// A periodic function studied on one period, the window: the period (0: not periodic, or
    /// not studied as such), found by the algebra, with its exact form.
    double period = 0;
    ExactForm periodForm;
};

/// The roots and the sign pieces of f^(order), order 0 to 2: the fields of the study by order.
inline constexpr std::array<std::vector<Root> FunctionStudy::*, 3> RootsByOrder{
    &FunctionStudy::zeros, &FunctionStudy::derivativeZeros, &FunctionStudy::secondZeros};
inline constexpr std::array<std::vector<SignPiece> FunctionStudy::*, 3> SignsByOrder{
    &FunctionStudy::sign, &FunctionStudy::derivativeSign, &FunctionStudy::secondSign};
inline std::vector<Root>& rootsOf(FunctionStudy& s, int order) { return s.*RootsByOrder[order]; }
inline std::vector<SignPiece>& signsOf(FunctionStudy& s, int order) { return s.*SignsByOrder[order]; }

/// A study refused before it starts (rnd or random in the expression): the message is Portuguese.
struct StudyRefused {
    std::string message;
};

/// Limits and feedback of a study. Widths are fractions of the window's width.
struct StudyOptions {
    std::chrono::milliseconds budget{5000};
    const std::atomic<bool>* cancel = nullptr;
    /// Called between pieces with a Portuguese line saying what is being computed.
    std::function<void(std::string_view)> progress;

    /// The depth of the subdivision: a subinterval this narrow is not bisected again, and what
    /// is still unknown there is a point (an end of the domain, a jump, a root that is not simple).
    double finestWidth = 0x1p-44;
    /// An unknown subinterval wider than this is reported as unknown ground, a narrower one as a
    /// point.
    double pointWidth = 1e-7;
    /// At most this many subintervals narrower than crowdedWidth wait to be bisected at one
    /// level; beyond, the enclosures are too wide to decide anything there (f = x - x) and those
    /// of lowest priority are left unknown.
    std::size_t maxPending = 256;
    double crowdedWidth = 0x1p-10;
    /// At most this many enclosures over subintervals in all.
    std::size_t maxEvaluations = 6000;
    /// The refinement of an isolated root: at most this many bisection and Newton steps on
    /// doubles, then at most this many widenings of the bracket whose end signs prove it.
    int maxRefinementSteps = 60;
    int maxProofWidenings = 12;
};

class Function;

/// Studies f on [xmin, xmax] (the degrees flag is kept in the result: as in the interpreter, it
/// changes no value).
FunctionStudy studyFunction(const Function& f, double xmin, double xmax, bool degrees,
                            const StudyOptions& options = {});

/// Studies the expression on [xmin, xmax]. Throws zelvora::EquationError for a malformed
/// expression and StudyRefused for one that is not a function of x.
FunctionStudy studyFunction(const std::string& expression, double xmin, double xmax, bool degrees,
                            const StudyOptions& options = {});

} // namespace zelvora::calculus
