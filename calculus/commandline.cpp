/*
 * Runs the function study from the command line when --estudo appears among the arguments. It
 * reads the options, evaluates the window ends as expressions without x, then studies either the
 * whole domain or the window [a, b]. It adds the exact forms found by the algebra client and
 * writes the result to out as text or JSON. Input that cannot be used writes a Portuguese message
 * to err and returns 2; success returns 0.
 */
#include "calculus/commandline.h"

#include "calculus/exactforms.h"
#include "calculus/expression.h"
#include "calculus/format.h"
#include "calculus/wholedomain.h"
#include "cas/client.h"
#include "calculus/study.h"
#include "calculus/tools.h"
#include "interpreter/equation.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace zelvora::calculus {

namespace {

/// A window end written as the axis boxes take it: any expression without x ("-2pi", "12").
bool windowEnd(const std::string& text, double& value, std::string& message)
{
    // The end goes through the same equation evaluator the axis boxes use, after decimalPoint; an
    // undefined or non-finite result is refused with its own message.
    try {
        clsEquation equation;
        equation.Equation(decimalPoint(text));
        value = equation.Solution();
        if (equation.Solution() == UndefinedResult || !std::isfinite(value)) {
            message = "o valor não está definido";
            return false;
        }
        return true;
    } catch (const EquationError& e) {
        message = e.description();
        return false;
    }
}

} // namespace

std::optional<int> runCommandLine(int argc, const char* const argv[], std::ostream& out, std::ostream& err)
{
    // This first pass only asks whether --estudo appears anywhere, so the arguments of a normal
    // start return nullopt untouched.
    bool asked = false;
    for (int i = 1; i < argc; ++i)
        asked = asked || std::string(argv[i]) == "--estudo";
    if (!asked)
        return std::nullopt;

    std::string expression;
    bool haveExpression = false;
    // These defaults stand when no window is typed; windowGiven tells them apart from values the
    // user gave.
    std::string xmin = "-12";
    std::string xmax = "12";
    bool windowGiven = false;
    bool degrees = false;
    bool json = false;
    // Each option that takes a value consumes the next argument through ++i, and the hasValue test
    // before it keeps argv[++i] below argc; for example, a trailing "--xmax" with nothing after it
    // returns 2.
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--graus") {
            degrees = true;
        } else if ((option == "--estudo" || option == "--xmin" || option == "--xmax" || option == "--formato") && !hasValue) {
            err << "Falta o valor da opção " << option << ".\n";
            return 2;
        } else if (option == "--estudo") {
            expression = argv[++i];
            haveExpression = true;
        } else if (option == "--xmin") {
            xmin = argv[++i];
            windowGiven = true;
        } else if (option == "--xmax") {
            xmax = argv[++i];
            windowGiven = true;
        } else if (option == "--formato") {
            const std::string format = argv[++i];
            if (format != "json" && format != "texto") {
                err << "Formato desconhecido: " << format << " (use json ou texto).\n";
                return 2;
            }
            json = format == "json";
        } else {
            err << "Opção desconhecida: " << option << "\n"
                << "Uso: zelvora --estudo EXPRESSÃO [--xmin A --xmax B] [--graus] [--formato json|texto]\n";
            return 2;
        }
    }
    if (!haveExpression || expression.find_first_not_of(" \t") == std::string::npos) {
        err << "Falta a expressão analítica a estudar.\n";
        return 2;
    }
    // Only "-inf" is accepted for xmin, and only "+inf" or "inf" for xmax; an infinite end paired
    // with a finite one is refused.
    const bool lowerInfinite = xmin == "-inf";
    const bool upperInfinite = xmax == "+inf" || xmax == "inf";
    if (lowerInfinite != upperInfinite) {
        err << "O estudo em todo o domínio pede --xmin -inf e --xmax +inf, os dois.\n";
        return 2;
    }
    double a = 0;
    double b = 0;
    std::string message;
    // Both ends are set to infinity here directly, because windowEnd refuses any non-finite value.
    if (lowerInfinite) {
        a = -std::numeric_limits<double>::infinity();
        b = std::numeric_limits<double>::infinity();
    } else if (!windowEnd(xmin, a, message)) {
        err << "Erro no valor de Xmín: " << message << "\n";
        return 2;
    }
    if (!lowerInfinite && !windowEnd(xmax, b, message)) {
        err << "Erro no valor de Xmáx: " << message << "\n";
        return 2;
    }
    // The negated test refuses equal or reversed ends, such as --xmin 3 --xmax 3.
    if (!(a < b)) {
        err << "Xmín tem de ser menor do que Xmáx.\n";
        return 2;
    }
    try {
        FunctionStudy study;
        // The decimals are the study's; the exact forms, sought afterwards within their own
        // budget, only add to them.
        cas::Client algebra;
        // The whole domain is studied when the infinite ends ask for it, or when no window was
        // typed at all.
        bool whole = lowerInfinite || !windowGiven;
        if (whole) {
            checkExpression(expression);
            try {
                study = studyWholeDomain(expression, degrees, {}, &algebra);
                study.expression = expression;
            } catch (const StudyRefused& r) {
                // Here windowGiven together with whole means the user typed the infinite ends, so
                // there is no window to fall back on and the run fails.
                if (windowGiven) {
                    err << r.message << " Indique a janela com --xmin e --xmax.\n";
                    return 2;
                }
                // No window was asked for: the default one is studied, and the reason said.
                err << r.message << " Estuda-se a janela [" << xmin << "; " << xmax << "].\n";
                // Clearing whole sends control to studyFunction on the default [-12, 12].
                whole = false;
            }
        }
        if (!whole)
            study = studyFunction(expression, a, b, degrees);
        // The exact forms come after the decimal study, and settleByExactForms may raise unproved
        // zeros to proved before anything is formatted.
        const ExactStudy exact = findExactForms(study, algebra);
        settleByExactForms(study, exact);
        out << (json ? studyJson(study, &exact) : studyText(study, &exact));
        return 0;
    } catch (const EquationError& e) {
        err << "Erro na expressão analítica: " << e.description() << "\n";
        return 2;
    } catch (const StudyRefused& r) {
        err << r.message << "\n";
        return 2;
    }
}

} // namespace zelvora::calculus
