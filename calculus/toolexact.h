#pragma once

// Exact forms for the numbers of the tools' answers: f(a) = ln 2, the solution x = ln 3 of
// f(x) = k, the abscissa of an intersection or of an extreme value. The algebra helper proposes;
// a form is kept only when its value, enclosed at about 50 digits, lies inside the proved
// enclosure of that number, and, for a zero, the helper's exact evaluation of the function there
// simplifies to 0; a form too long to read beside its decimal is not kept. Each search gives
// up, keeping what it found, when the helper is slow, dies or the cancel flag is raised.

#include "calculus/ball.h"
#include "calculus/exactforms.h"
#include "cas/json.h"

#include <optional>
#include <string>
#include <vector>

namespace zelvora::cas {
class Client;
}

namespace zelvora::calculus {

/// The questions the tools put to the algebra helper, within one budget.
class ToolAlgebra {
public:
    ToolAlgebra(cas::Client& client, const ExactOptions& options = {});

    /// g^(order) at the point (both in Giac's syntax), exact, when its value lies in `enclosure`.
    std::optional<ExactForm> valueAt(const std::string& g, int order, const std::string& at, const Ball& enclosure);

    /// The solutions of g^(order)(x) = 0 on [a, b] the helper proposes (not yet confirmed).
    std::vector<ExactForm> solutions(const std::string& g, int order, double a, double b);

    /// The proposed solution inside `enclosure` at which g^(order) is exactly 0.
    std::optional<ExactForm> zeroIn(const std::string& g, int order, const std::vector<ExactForm>& candidates, const Ball& enclosure);

    /// False once the helper did not answer (time, cancel, crash): later questions are not put.
    bool answering() const { return answering_; }

private:
    std::optional<cas::Json> ask(cas::Json request);

    cas::Client& client_;
    std::chrono::steady_clock::time_point deadline_;
    const std::atomic<bool>* cancel_;
    bool answering_ = true;
};

/// Whether the form's value, enclosed at about 50 digits, lies inside the ball.
bool formInside(const ExactForm& form, const Ball& enclosure);

/// A bound of a search for solutions, in Giac's syntax: the short decimal v is, or the whole
/// number beyond it.
std::string solveBound(double v, bool lower);

} // namespace zelvora::calculus
