// Copiar LaTeX pasted into a document as a student would: compiled with pdflatex and tkz-tab,
// it must compile and fit the page.
#include "calculus/study.h"
#include "fullstudy/studyexport.h"
#include "fullstudy/studyreport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvora::fullstudy {
namespace {

// One function to study: the expression text handed to the study and the window [xmin, xmax] it is
// studied on.
struct LatexCase {
    const char* name;
    const char* expression;
    double xmin;
    double xmax;
};

// Wraps the exported body in a minimal A4 article that loads tkz-tab, so the tables compile as
// they would inside a student's own document.
QString document(const QString& body)
{
    return QStringLiteral("\\documentclass[a4paper]{article}\n\\usepackage[utf8]{inputenc}\n\\usepackage[T1]{fontenc}\n"
                          "\\usepackage{tkz-tab}\n\\begin{document}\n")
        + body + QStringLiteral("\n\\end{document}\n");
}

TEST(LatexExport, CompilesAndFitsThePage)
{
    const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    // A missing pdflatex fails the test rather than skipping it.
    ASSERT_FALSE(pdflatex.isEmpty()) << "pdflatex is missing (scripts/debian-packages.txt installs it)";
    const LatexCase cases[] = {
        {"polynomial", "x^3-3x", -12, 12},
        {"rational function with a vertical asymptote", "(x^2-4)/(x-1)", -6, 8},
        {"vertical asymptote only", "1/(x-2)", -6, 8},
        {"function with a corner", "abs(x-2)-3", -6, 8},
        {"many points", "sen(x)", -12, 12},
    };
    for (const LatexCase& c : cases) {
        SCOPED_TRACE(c.name);
        const calculus::FunctionStudy study = calculus::studyFunction(c.expression, c.xmin, c.xmax, false);
        const QString latex = studyLatex(makeReport(study));
        // Each case gets its own temporary directory, removed when dir goes out of scope, so one
        // case's .aux and .log files never mix with the next case's.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QFile tex(dir.filePath(QStringLiteral("estudo.tex")));
        ASSERT_TRUE(tex.open(QIODevice::WriteOnly));
        tex.write(document(latex).toUtf8());
        tex.close();
        QProcess run;
        run.setWorkingDirectory(dir.path());
        // nonstopmode with halt-on-error makes pdflatex stop at the first error with a nonzero
        // exit instead of waiting for input; the wait below bounds each run at 120 s.
        run.start(pdflatex, {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"),
                             QStringLiteral("estudo.tex")});
        ASSERT_TRUE(run.waitForFinished(120000));
        // The log is read even when compilation failed, so the failure message can show its last
        // 2000 characters.
        QFile log(dir.filePath(QStringLiteral("estudo.log")));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString said = QString::fromUtf8(log.readAll());
        EXPECT_EQ(run.exitCode(), 0) << latex.toStdString() << said.right(2000).toStdString();
        // An "Overfull" box in the log means some table or line ran past the page, which fails the
        // case even when pdflatex exits with 0.
        EXPECT_FALSE(said.contains(QStringLiteral("Overfull"))) << latex.toStdString() << said.toStdString();
    }
}

} // namespace
} // namespace zelvora::fullstudy
