#include "calculus/expression.h"

#include "calculus/study.h"
#include "interpreter/equation.h"

#include <algorithm>
#include <cctype>

namespace zelvora::calculus {

namespace {

// Points where the text is tried: a malformed expression fails at every point where the walk
// reaches the fault; an undefined point earlier in the walk can hide it, so several points.
constexpr double Probes[] = {0.5, -1.25, 2.75, -3.5, 7.125, 0.0};

} // namespace

void checkExpression(const std::string& text)
{
    clsEquation equation;
    equation.Equation(text);
    for (double x : Probes) {
        equation.Var("x", x);
        try {
            equation.Solve();
        } catch (const EquationError& e) {
            // 5, 6 and 11 depend on the point (a pole, an overflow): the study looks at those
            // itself. The others say the text is not an expression.
            if (e.number() >= 1100)
                throw;
        }
    }
    std::string plain;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (plain.find("rnd") != std::string::npos || plain.find("random(") != std::string::npos
        || plain.find("rand(") != std::string::npos)
        throw StudyRefused{"Não é possível estudar esta expressão: usa números ao acaso (rnd, random ou rand), "
                           "e um valor ao acaso não é uma função de x."};
}

std::unique_ptr<Function> compileExpression(const std::string& text)
{
    checkExpression(text);
    throw StudyRefused{"O estudo de expressões escritas ainda não está disponível nesta versão."};
}

DerivativeSampler::DerivativeSampler(const std::string& expression)
    : owned_(compileExpression(expression))
    , f_(owned_.get())
{
}

DerivativeSampler::Value DerivativeSampler::at(double x) const
{
    const Jet<double> j = f_->jet(Jet<double>::variable(x));
    Value v;
    v.f = j.v;
    v.d1 = j.d1;
    v.d2 = j.d2;
    v.defined = std::isfinite(j.v) && std::isfinite(j.d1) && std::isfinite(j.d2);
    return v;
}

FunctionStudy studyFunction(const std::string& expression, double xmin, double xmax, bool degrees,
                            const StudyOptions& options)
{
    const std::unique_ptr<Function> f = compileExpression(expression);
    FunctionStudy study = studyFunction(*f, xmin, xmax, degrees, options);
    study.expression = expression;
    return study;
}

} // namespace zelvora::calculus
