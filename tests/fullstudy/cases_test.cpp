// What the "Estudo da função" window showed as proved, or as exact, and was not, tried as a
// student would with exam items in hand: each row is one of those studies, on the real core, with
// what the window must now read (and must no longer read).
#include "calculus/format.h"
#include "calculus/study.h"
#include "fullstudy/studyreport.h"
#include "fullstudy/toolspage.h"
#include "platform/fakenavigator.h"
#include "platform/fakeplatform.h"
#include "study/form1access.h"
#include "tests/fullstudy/toolrow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace zelvora::fullstudy {
namespace {

QString joined(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

/// A table as it reads: its headers, then each row's cells, separated by " | ".
QString tableText(const StudyTable& t)
{
    QStringList lines;
    QStringList headers;
    for (const TableColumn& c : t.columns)
        headers << c.header;
    lines << headers.join(QStringLiteral(" | "));
    for (const QStringList& row : t.rows)
        lines << row.join(QStringLiteral(" | "));
    return joined(lines);
}

struct WindowCase {
    const char* name;
    const char* expression;
    double xmin;
    double xmax;
    std::function<QString(const StudyReport&)> part; ///< what is read
    std::vector<const char*> reads;                  ///< must be there
    std::vector<const char*> neverReads;             ///< must not
};

TEST(StudentCases, TheWindowReadsTrue)
{
    const auto words = [](const StudyReport& r) {
        return joined(QStringList {r.domain} + r.points + r.zeros + r.monotony + r.extrema + r.concavityWords + r.inflections
                      + r.asymptotes + r.limits + r.undecided);
    };
    const auto variation = [](const StudyReport& r) { return tableText(r.variation); };
    const auto sign = [](const StudyReport& r) { return tableText(r.sign); };
    const double twoPi = 2 * 3.141592653589793;
    const WindowCase cases[] = {
        {"a double zero beside its proved minimum reads proved", "x^2-2x+1", -12, 12, words,
         {"x = 1 ✓", "Mínimo relativo 0 em x = 1 ✓"}, {"multiplicidade par"}},
        {"two segments and a corner, not one segment", "abs(x-2)-3", -6, 8, words,
         {"segmento de recta (sem concavidade) em [-6; 2[ e em ]2; 8]", "Ponto anguloso em x = 2"},
         {"segmento de recta (sem concavidade) em [-6; 8]"}},
        {"the corner in the f' row is no point where f is undefined", "abs(x-2)-3", -6, 8, variation,
         {"ponto anguloso"}, {"‖"}},
        {"no claim at the hole, which is named with its limit", "(exp(x)-1)/x", -4, 4, words,
         {"f é crescente em [-4; 0[ e em ]0; 4] ✓", "f não está definida em x = 0; o limite de f aí é 1", "Nenhum zero na janela ✓"},
         {"[-4; 0]", "[0; 4]", "[0; 0[", "]0; 0]", "Nenhum zero na janela ?"}},
        {"a rounded closed end reads rounded", "x^2*ln(x)", 0, 3, words, {"f é decrescente em ]0; ≈ 0,61] ✓"}, {"; 0,61]"}},
        // The exam writes one interval across π; the balls alone do not prove that f' keeps its
        // sign there, so without the exact forms the window claims nothing at π itself.
        {"decreasing on both sides of π, open at π where nothing is proved", "2sen(x)+sen(2x)", 0, twoPi, words,
         {"f é decrescente em [≈ 1,05; ≈ 3,14[ e em ]≈ 3,14; ≈ 5,24] ✓"}, {"f é decrescente em [≈ 1,05; ≈ 3,14]"}},
        {"the zero at π once in the sign table", "2sen(x)+sen(2x)", 0, twoPi, sign, {"≈ 3,14 | ]≈ 3,14; ≈ 6,28["}, {"]≈ 3,14; ≈ 3,14["}},
        {"the zeros at both edges of the window alike", "2sen(x)+sen(2x)", 0, twoPi, words, {"x = 0 ✓", "x ≈ 6,28"}, {}},
        {"the one-sided limits at the vertical asymptote", "1/(x-2)", -6, 8, variation, {"-∞ ‖ +∞"}, {}},
        {"the one-sided limits at the open end of the domain", "ln(x)", -2, 8, variation, {"‖ -∞"}, {}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StudyReport r = makeReport(calculus::studyFunction(c.expression, c.xmin, c.xmax, false));
        const QString text = c.part(r);
        for (const char* s : c.reads)
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << "missing: " << s << "\nin:\n" << text.toStdString();
        for (const char* s : c.neverReads)
            EXPECT_FALSE(text.contains(QString::fromUtf8(s))) << "still there: " << s << "\nin:\n" << text.toStdString();
    }
}

// The command line and the window say the same study the same way: every interval and
// number the window writes in its sentences is written so on the command line.
TEST(StudentCases, TheCommandLineAndTheWindowAgree)
{
    struct Case {
        const char* expression;
        double xmin;
        double xmax;
    } cases[] = {{"abs(x-2)-3", -6, 8}, {"(exp(x)-1)/x", -4, 4}, {"x^2*ln(x)", 0, 3}, {"x^3-3x", -12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        const calculus::FunctionStudy study = calculus::studyFunction(c.expression, c.xmin, c.xmax, false);
        const StudyReport r = makeReport(study);
        const QString cli = QString::fromStdString(calculus::studyText(study));
        for (const QString& line : r.monotony + r.concavityWords) {
            // "f é crescente em [-4; 0[ e em ]0; 4] ✓": each interval is one of the command line's.
            const QString intervals = line.mid(line.indexOf(QStringLiteral(" em ")) + 4).chopped(2);
            for (const QString& i : intervals.split(QStringLiteral(" e em ")))
                EXPECT_TRUE(cli.contains(i)) << i.toStdString() << "\n" << cli.toStdString();
        }
        EXPECT_TRUE(cli.contains(r.domain)) << r.domain.toStdString();
    }
}

// The tools write rounded numbers with "≈", exact ones in full, and no "-0,00" nor "0,00x".
TEST(StudentCases, TheToolsWriteRoundedNumbersAsRounded)
{
    FakePlatform platform;
    FakeNavigator navigator;
    Form1 form(platform, navigator);
    ToolsPage page(form, platform);
    struct Row {
        ToolUse use;
        std::vector<const char*> reads;
        std::vector<const char*> neverReads;
    } rows[] = {
        {{"x^2", {{"tangentA", "0,75"}}, "tangentButton", "tangentAnswer"},
         {"Recta tangente em x = 0,75: y = 1,5x - 0,5625 ✓", "(0,75; 0,5625)"}, {"0.75", "0,56 "}},
        {{"ln(x)", {{"intersectionG", "2-x"}}, "intersectionButton", "intersectionAnswer"},
         {"(≈ 1,56; ≈ 0,44) ✓"}, {"(1,56; 0,44)"}},
        {{"exp(x)", {{"tangentA", "0"}}, "tangentButton", "tangentAnswer"}, {"y = x + 1"},
         {"1,00x", "1x"}},
        {{"cos(x)", {{"tangentA", "pi"}}, "tangentButton", "tangentAnswer"}, {"y ≈ "},
         {"-0,00", "0,00x"}},
        {{"sen(x)", {{"rateA", "-pi"}, {"rateB", "pi"}}, "rateButton", "rateAnswer"},
         {"Recta secante: y ≈ "}, {"0,00x", "-0,00"}},
        {{"exp(-x)", {{"tangentA", "1"}}, "tangentButton", "tangentAnswer"},
         {"y ≈ -0,37x + 0,74"}, {"- 0,00", "0,37x - 0,00"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.use.function);
        const QString answer = answerOf(form, page, r.use);
        for (const char* s : r.reads)
            EXPECT_TRUE(answer.contains(QString::fromUtf8(s))) << "missing: " << s << "\nin: " << answer.toStdString();
        for (const char* s : r.neverReads)
            EXPECT_FALSE(answer.contains(QString::fromUtf8(s))) << "still there: " << s << "\nin: " << answer.toStdString();
    }
}

} // namespace
} // namespace zelvora::fullstudy
