#pragma once

// Exact forms beside the decimals of a study: x = ln 2, a maximum 3√3/2 at x = π/3, the limit 1
// at 0. The algebra helper proposes; a form is kept as proved only when its value, enclosed by
// Arb at about 50 digits, lies inside the enclosure the proved study gives for that point, and,
// for a zero of f, f' or f'', the algebra's exact value of that function there simplifies to 0.
// A limit rests on the algebra alone and is kept with that standing ("cálculo simbólico").
// Nothing else is kept: where no form is confirmed, the decimal stands alone.

#include "calculus/exactnumber.h"
#include "calculus/statement.h"
#include "calculus/study.h"

#include <array>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zelvora::cas {
class Client;
}

namespace zelvora::calculus {

class Function;

/// The exact abscissa and ordinate of a point of the study, where found and confirmed.
struct ExactPoint {
    std::optional<ExactForm> x;
    std::optional<ExactForm> y;
};

/// A one-sided limit the algebra found: at a point, or at -∞ or +∞.
struct ExactLimit {
    enum class Where { Point, MinusInfinity, PlusInfinity };
    Where where = Where::Point;
    double at = 0;      ///< Point: where
    bool fromLeft = false;
    enum class Value { Finite, MinusInfinity, PlusInfinity };
    Value value = Value::Finite;
    double number = 0;  ///< Finite: the value to double precision
    std::optional<ExactForm> form; ///< Finite: its exact form
};

/// The exact forms of the numbers at one junction of a function by branches: f(c), the
/// one-sided limits and the one-sided derivatives, where found and confirmed.
struct ExactJunction {
    std::optional<ExactForm> value;
    std::optional<ExactForm> left;
    std::optional<ExactForm> right;
    std::optional<ExactForm> derivativeLeft;
    std::optional<ExactForm> derivativeRight;
    /// Each side's branch, proved defined up to the bound, takes exactly f(c) there: the
    /// algebra's exact value of their difference at the bound is 0.
    bool meets = false;
    /// The two sides' branches have exactly the same derivative at the bound.
    bool derivativesMeet = false;
    /// Short of `meets`: each one-sided limit has the same exact form as f(c), a limit resting on
    /// the algebra's word (a 0/0 quotient at the bound).
    bool meetsSymbolically = false;
};

/// The exact forms of one study, in the order of its lists (one entry per entry there).
struct ExactStudy {
    std::vector<std::optional<ExactForm>> zeros;
    std::vector<std::optional<ExactForm>> derivativeZeros;
    std::vector<std::optional<ExactForm>> secondZeros;
    /// Per zero of f ([0]) and of f' ([1]): one the balls left unproved that the algebra and Arb
    /// prove the only zero in its enclosure, with its exact form (f^(order) is 0 there with the
    /// next derivatives, the first that is not keeps one sign over the enclosure). For f' with
    /// the same sign on both sides, f is strictly monotone across it. settleByExactForms
    /// carries this into the study.
    std::array<std::vector<bool>, 2> settled;
    std::vector<ExactPoint> extrema;
    std::vector<ExactPoint> inflections;
    std::vector<std::optional<ExactForm>> asymptotes; ///< the equation: "x = 3", "y = 2x + 1"
    std::vector<ExactLimit> limits;
    std::vector<ExactJunction> junctions; ///< a function by branches: its junctions in the window, in order
    /// False when the helper gave no answer within the budget, died or could not be started.
    bool complete = true;
};

/// What a study says when its exact forms did not come in time.
inline constexpr const char* ExactFormsLate = "formas exatas não encontradas a tempo";

/// Limits of the search.
struct ExactOptions {
    std::chrono::milliseconds budget{2000};
    const std::atomic<bool>* cancel = nullptr;
};

/// The double v as a fraction whose denominator is a small power of two ("1/2", "-3/4", "5/2"),
/// proved, since the double is the number itself; nothing for a whole number or a longer fraction.
std::optional<ExactForm> fractionForm(double v);

/// Seeks and confirms the exact forms of the study of f (the study's expression, walked by f).
ExactStudy findExactForms(const FunctionStudy& study, const Function& f, cas::Client& client,
                          const ExactOptions& options = {});

/// The same, compiling the study's expression.
ExactStudy findExactForms(const FunctionStudy& study, cas::Client& client, const ExactOptions& options = {});

/// Makes the study say what its exact forms prove: a settled zero of f or f' becomes proved,
/// with no piece of unknown sign around it; at a zero of f' where f' keeps its sign the
/// stationary point is proved no extremum and the pieces of monotony on both sides meet at it
/// (one interval across it).
void settleByExactForms(FunctionStudy& study, const ExactStudy& exact);

/// The algebra's exact equation ("y = 2x + 1") of the horizontal or oblique asymptote that the
/// statement states, where it found one that agrees with the estimate; nothing otherwise.
const ExactForm* asymptoteForm(const Statement& st, const FunctionStudy& study, const ExactStudy& exact);

/// Gives the numbers of the study's statements their exact forms: the abscissa of a zero, an
/// extremum or an inflection point, its ordinate, and a vertical asymptote's abscissa.
void attachExactForms(StudyStatements& statements, const FunctionStudy& study, const ExactStudy& exact);

} // namespace zelvora::calculus
