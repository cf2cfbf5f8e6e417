// Whatever is typed, a study ends within its time budget and its memory budget, and what it
// could not compute it says in Portuguese. Each case runs in a child process with its address
// space capped and an alarm as a hang guard, so that a runaway study fails the case instead of
// taking the machine or the test runner.
#include "calculus/budget.h"
#include "calculus/commandline.h"
#include "calculus/expression.h"
#include "calculus/format.h"
#include "calculus/study.h"
#include "calculus/tools.h"
#include "interpreter/equation.h"
#include "tests/interpreter/randomexpression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelvora::calculus;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer reserves terabytes of address space: the cap cannot be set, the memory is
// checked by the plain build; the sanitizer looks at fewer cases, each slower.
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

/// What a child process did.
struct ChildEnd {
    bool exited = false; ///< ended by itself (not by a signal)
    int status = -1;     ///< its exit status, when it exited
    int signal = 0;      ///< the signal that ended it, when it did not
    std::string output;  ///< what it wrote back
    std::string said() const
    {
        if (exited)
            return "exit " + std::to_string(status);
        return std::string("signal ") + strsignal(signal) + (signal == SIGALRM ? " (ran past the hang guard)" : "");
    }
};

/// Runs work in a child whose address space may grow by at most the memory budget of a study,
/// ended by SIGALRM after guardSeconds. The child returns its exit status and writes its text.
ChildEnd inChild(const std::function<int(std::string&)>& work, unsigned guardSeconds)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (!Sanitized) {
            const rlim_t limit = memoryUse().addressSpace + MostStudyMemory;
            const rlimit cap{limit, limit};
            setrlimit(RLIMIT_AS, &cap);
        }
        alarm(guardSeconds);
        std::string text;
        int status = 0;
        try {
            status = work(text);
        } catch (const std::exception& e) {
            text = std::string("exception: ") + e.what();
            status = 4;
        }
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t n = write(fds[1], text.data() + sent, text.size() - sent);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        _exit(status);
    }
    close(fds[1]);
    ChildEnd end;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        end.output.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int wstatus = 0;
    if (pid < 0 || waitpid(pid, &wstatus, 0) != pid)
        return end;
    end.exited = WIFEXITED(wstatus);
    end.status = end.exited ? WEXITSTATUS(wstatus) : -1;
    end.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
    return end;
}

/// A statement that is not proved carries its reason: the study's own check of its output.
std::string missingReasons(const FunctionStudy& s)
{
    for (const Undecided& u : s.undecided)
        if (u.why.empty())
            return "an undecided stretch without a reason";
    for (const auto* roots : {&s.zeros, &s.derivativeZeros, &s.secondZeros})
        for (const Root& r : *roots)
            if (r.standing == Standing::NotProved && r.why.empty())
                return "a zero not proved without a reason";
    return {};
}

/// The command line's study in a child, with its own budget (five seconds) and a wide margin.
ChildEnd commandLineInChild(const char* expression, const char* xmin, const char* xmax)
{
    return inChild(
        [&](std::string& text) {
            const char* const argv[] = {"zelvora", "--estudo", expression, "--xmin", xmin, "--xmax", xmax};
            std::ostringstream out;
            std::ostringstream err;
            const int status = runCommandLine(7, argv, out, err).value_or(5);
            text = out.str() + err.str();
            return status;
        },
        Sanitized ? 120 : 30);
}

// ---- The expressions that took the machine ----

struct Row {
    const char* name;
    const char* expression;
    const char* shows; ///< a piece of the text the command line writes
};

class TakesNoMachine : public ::testing::TestWithParam<Row> {};

TEST_P(TakesNoMachine, TheCommandLineEndsWithinItsBudget)
{
    const Row& row = GetParam();
    const ChildEnd end = commandLineInChild(row.expression, "-3", "3");
    ASSERT_TRUE(end.exited && end.status == 0) << row.expression << ": " << end.said() << "\n" << end.output;
    EXPECT_NE(end.output.find(row.shows), std::string::npos) << end.output;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TakesNoMachine,
    ::testing::Values(
        // The quotient of a power that grows past any integer: the jumps are listed, not built.
        Row{"QuotientOfSelfPower", "x\\x^x", "não provado: f(x) = 0 exactamente, mas f não é contínua"},
        Row{"RemainderOfSelfPower", "mod(x^x,2)", "Domínio na janela: [0; 3]"},
        Row{"QuotientByASelfPower", "1\\x^x", "Domínio na janela: [0; 3]"},
        Row{"QuotientByAnExponential", "x\\60276^(X)", "Domínio na janela: ]≈ -0,06; 3]"},
        Row{"RemainderByZeroToThePower", "x^2147483648%0^x", "Domínio na janela: vazio"},
        // Past the cap: the whole window is undecided, and the reason says why.
        Row{"QuotientByAPowerPastTheCap", "x\\cosh(200-x)^2147483648pi", "os valores são demasiado grandes para serem calculados"},
        Row{"RemainderOfAGaussian", "mod(exp(x^2),3)", "Domínio na janela: [-3; 3]"}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// What the random studies found, on their windows.
struct Found {
    const char* name;
    const char* expression;
    const char* xmin;
    const char* xmax;
};

class FoundByTheFuzzer : public ::testing::TestWithParam<Found> {};

TEST_P(FoundByTheFuzzer, EndsWithinItsBudget)
{
    const Found& c = GetParam();
    const ChildEnd end = commandLineInChild(c.expression, c.xmin, c.xmax);
    EXPECT_TRUE(end.exited && end.status == 0) << c.expression << ": " << end.said() << "\n" << end.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FoundByTheFuzzer,
    ::testing::Values(
        // A bound of about 2^-(2^62) rounded to its nearest integer: 0, without writing it plus 1/2.
        Found{"RoundingATinyBound", "x^7%exp(X,^7)", "-0.0084200532621983015", "0.57053664429785833"},
        Found{"QuotientByATinyBound", "max(x^12\\min(exp(x^12X)))", "0.39889147267333291", "1.2709719898254104"}),
    [](const ::testing::TestParamInfo<Found>& info) { return std::string(info.param.name); });

// The tools on the same expressions, near and far out: f(x) = k, the extremes on [a, b] and a
// table of values, each within the tools' budget.
TEST_P(TakesNoMachine, TheToolsEndWithinTheirBudget)
{
    const Row& row = GetParam();
    const ChildEnd end = inChild(
        [&](std::string& text) {
            const std::unique_ptr<Function> f = compileExpression(row.expression);
            StudyOptions options;
            options.budget = std::chrono::milliseconds(300);
            for (const auto& [a, b] : {std::pair{-3.0, 3.0}, std::pair{1e11, 2.2e12}, std::pair{-2.2e12, -1e11}}) {
                const Crossings c = crossings(*f, *constant(Ball(1.0)), a, b, options);
                const AbsoluteExtrema e = absoluteExtrema(*f, a, b, options);
                const std::vector<TableRow> rows = tableOfValues(*f, Ball(a), Ball((b - a) / 999), MostRows, options);
                text += std::to_string(c.roots.size()) + " " + e.maximum.why + " " + std::to_string(rows.size()) + "\n";
            }
            return 0;
        },
        Sanitized ? 120 : 60);
    EXPECT_TRUE(end.exited && end.status == 0) << row.expression << ": " << end.said() << "\n" << end.output;
}

TEST(Budget, AValuePastTheCapIsTooLargeAndSaysSo)
{
    const FunctionStudy s = studyFunction("exp(exp(x))", 10, 20, false);
    EXPECT_TRUE(std::any_of(s.undecided.begin(), s.undecided.end(),
                            [](const Undecided& u) { return u.why.find("demasiado grandes") != std::string::npos; }))
        << studyText(s);
    // Below the cap the same function is proved increasing.
    const FunctionStudy small = studyFunction("exp(exp(x))", 0, 2, false);
    ASSERT_EQ(small.monotony.size(), 1u);
    EXPECT_EQ(small.monotony[0].direction, MonotonyPiece::Direction::Increasing);
}

TEST(Budget, ACancelledStudyStopsAndSaysWhy)
{
    std::atomic<bool> cancel{true};
    StudyOptions options;
    options.cancel = &cancel;
    const FunctionStudy s = studyFunction("sen(1/x)", -1, 1, false, options);
    EXPECT_FALSE(s.complete);
    ASSERT_FALSE(s.undecided.empty());
    EXPECT_NE(s.undecided.front().why.find("o estudo foi interrompido"), std::string::npos) << s.undecided.front().why;
}

// ---- Random expressions over random windows ----

/// The soup of the interpreter's tests with the library's integer functions, the functions that
/// grow fastest, and the numbers that reach far.
std::vector<const char*> studyTokens()
{
    std::vector<const char*> tokens(zelvora::SoupTokens.begin(), zelvora::SoupTokens.end());
    for (const char* t : {"int(", "fix(", "mant(", "sgn(", "cosh(", "sinh(", "tg(", "ln(", "atn(", "X", "x^x", "^x",
                          "2147483648", "60276", "200", "1e300", "exp(x^2)", "%0", "pi", "random("})
        tokens.push_back(t);
    return tokens;
}

/// A window of random place and size, from a hundredth wide to a hundred million.
std::pair<double, double> randomWindow(std::mt19937& gen)
{
    static const double scales[] = {0.01, 1, 3, 12, 100, 1e4, 1e8};
    const double s = scales[gen() % std::size(scales)];
    std::uniform_real_distribution<double> unit(-1, 1);
    const double centre = s * unit(gen);
    const double half = s * (0.001 + std::abs(unit(gen)));
    return {centre - half, centre + half};
}

/// The next soup that is a function of x: most soups are malformed and refused before any
/// study, which the interpreter's own tests look at.
std::string studiedExpression(std::mt19937& gen, const std::vector<const char*>& tokens)
{
    for (;;) {
        std::string text = zelvora::randomExpression(gen, tokens);
        try {
            checkExpression(text);
            return text;
        } catch (const zelvora::EquationError&) {
        } catch (const StudyRefused&) {
        }
    }
}

int fromEnvironment(const char* name, int otherwise)
{
    const char* text = std::getenv(name);
    return text != nullptr ? std::atoi(text) : otherwise;
}

constexpr int Shards = 8;

class RandomStudies : public ::testing::TestWithParam<int> {};

TEST_P(RandomStudies, EndWithinTheirBudgetsWithReasons)
{
    // Each case: a short budget, so that many fit; the hang guard is far beyond it. A longer
    // run by hand sets more cases, another seed or a longer budget in the environment.
    const int cases = fromEnvironment("ZELVORA_FUZZ_CASES", Sanitized ? 25 : 250);
    const auto budget = std::chrono::milliseconds(fromEnvironment("ZELVORA_FUZZ_BUDGET_MS", 100));
    const unsigned guard = static_cast<unsigned>(budget.count() / 1000) + (Sanitized ? 60 : 10);
    const std::vector<const char*> tokens = studyTokens();
    std::mt19937 gen(static_cast<unsigned>(fromEnvironment("ZELVORA_FUZZ_SEED", 20261213) + GetParam()));
    // The exit status of a child whose text was refused before any study.
    constexpr int NotStudied = 10;
    int failures = 0;
    int studied = 0;
    for (int i = 0; i < cases && failures < 5; ++i) {
        const std::string text = studiedExpression(gen, tokens);
        const auto [a, b] = randomWindow(gen);
        const ChildEnd end = inChild(
            [&](std::string& out) {
                StudyOptions options;
                options.budget = budget;
                try {
                    const FunctionStudy s = studyFunction(text, a, b, false, options);
                    out = missingReasons(s);
                    if (studyText(s).empty() || studyJson(s).empty())
                        out = "an empty text";
                    return out.empty() ? 0 : 3;
                } catch (const zelvora::EquationError&) {
                } catch (const StudyRefused&) {
                }
                return NotStudied;
            },
            guard);
        studied += end.exited && end.status == 0;
        if (!(end.exited && (end.status == 0 || end.status == NotStudied))) {
            ++failures;
            ADD_FAILURE() << "'" << text << "' on [" << a << ", " << b << "]: " << end.said() << " " << end.output;
        }
    }
    EXPECT_EQ(studied, cases - failures);
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomStudies, ::testing::Range(0, Shards));

} // namespace
