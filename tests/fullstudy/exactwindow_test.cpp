#include "cas/client.h"
#include "fullstudy/functionstudywindow.h"
#include "platform/fakenavigator.h"
#include "platform/fakeplatform.h"
#include "study/form1.h"
#include "study/form1access.h"
#include "tests/fullstudy/drawing.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <memory>

namespace zelvora {

namespace {

// Long enough for a study and its exact forms on a loaded machine; one that never ends fails.
constexpr int StudyTimeout = 30000;

QStringList row(const QTableWidget* t, int r)
{
    QStringList out;
    for (int c = 0; c < t->columnCount(); ++c)
        out << t->item(r, c)->text();
    return out;
}

/// The window over the real core, with the algebra helper named by `helper`.
class ExactFormsWindowTest : public ::testing::Test {
protected:
    void SetUp() override { form = std::make_unique<Form1>(platform, navigator); }

    void TearDown() override
    {
        delete window.data();
        form.reset();
    }

    void useHelper(const QString& helper) { setenv("ZELVORA_CAS", helper.toLocal8Bit().constData(), 1); }

    /// A helper of the test's own: the shell script `text`, written in `dir`.
    void useScript(const QTemporaryDir& dir, const QString& text)
    {
        const QString script = dir.filePath(QStringLiteral("helper"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toLocal8Bit());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        useHelper(script);
    }

    void draw(const QString& expression, const QString& xmin, const QString& xmax)
    {
        drawIn(*form, expression, xmin, xmax);
        ASSERT_TRUE(form->GraficoDesenhado);
    }

    /// Waits for the study of the last drawing and for the end of the search for its exact forms.
    void waitForExactForms()
    {
        QCoreApplication::processEvents();
        const std::string expression = form->ExpressãoDesenhada.toStdString();
        QTRY_VERIFY_WITH_TIMEOUT(!window->busy() && window->study() && window->study()->expression == expression
                                     && !window->exactPending() && window->exact(),
                                 StudyTimeout);
    }

    /// The window over the real helper, on the whole domain of f once the graph's window is studied.
    void openOnTheWholeDomain(const QString& expression)
    {
        useHelper(QStringLiteral(ZELVORA_CAS_PATH));
        draw(expression, QStringLiteral("-3"), QStringLiteral("3"));
        window = new FunctionStudyWindow(*form, platform, FunctionStudyWindow::coreStudy());
        waitForExactForms();
        window->wholeChoice->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window->busy() && window->study() && std::isinf(window->study()->xmin) && !window->exactPending()
                                     && window->exact(),
                                 StudyTimeout);
    }

    FakePlatform platform;
    FakeNavigator navigator;
    std::unique_ptr<Form1> form;
    QPointer<FunctionStudyWindow> window;
};

TEST_F(ExactFormsWindowTest, TheExactFormsFollowTheDecimalsInSentencesTablesAndLaTeX)
{
    useHelper(QStringLiteral(ZELVORA_CAS_PATH));
    draw(QStringLiteral("exp(2x)-3exp(x)+2"), QStringLiteral("-12"), QStringLiteral("12"));
    window = new FunctionStudyWindow(*form, platform, FunctionStudyWindow::coreStudy());
    // No helper before the window needs one.
    EXPECT_EQ(window->algebra(), nullptr);
    waitForExactForms();
    ASSERT_TRUE(window->exact()->complete) << window->progressLabel->text().toStdString();
    EXPECT_TRUE(window->zerosLabel->text().contains(QStringLiteral("x = ln 2 ≈ 0,69 ✓"))) << window->zerosLabel->text().toStdString();
    EXPECT_TRUE(window->extremaLabel->text().contains(QStringLiteral("Mínimo relativo -1/4 ≈ -0,25 em x = ln(3/2) ≈ 0,41 ✓")))
        << window->extremaLabel->text().toStdString();
    QStringList headers;
    for (int c = 0; c < window->signTable->columnCount(); ++c)
        headers << window->signTable->horizontalHeaderItem(c)->text();
    EXPECT_TRUE(headers.contains(QStringLiteral("ln 2 ≈ 0,69"))) << headers.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(window->legendLabel->text().contains(QStringLiteral("≐ cálculo simbólico")));
    EXPECT_FALSE(window->progressLabel->text().contains(QStringLiteral("não encontradas")));
    EXPECT_TRUE(window->asymptotesLabel->text().contains(QStringLiteral("Quando x tende para -∞, f tende para 2 ≐")))
        << window->asymptotesLabel->text().toStdString();

    // The ends of the pieces beside an exact point are written with it, and the forms are spoken.
    EXPECT_TRUE(window->extremaLabel->text().contains(QStringLiteral("f é crescente em [ln(3/2) ≈ 0,41; 12] ✓")))
        << window->extremaLabel->text().toStdString();
    ASSERT_GE(window->zerosLabel->lines().size(), 2);
    EXPECT_EQ(window->zerosLabel->lines().at(1)->accessibleName(),
              QStringLiteral("zero, x igual a logaritmo de 2, aproximadamente 0,69, provado"));

    window->copyLatex();
    EXPECT_TRUE(platform.clipboardText.contains(QStringLiteral("$\\ln 2 \\approx 0{,}69$"))) << platform.clipboardText.toStdString();
    window->copy();
    EXPECT_TRUE(platform.clipboardText.contains(QStringLiteral("x = ln 2 ≈ 0,69 ✓")));

    // A periodic function on one period: π/3 and 3√3/2.
    draw(QStringLiteral("2sen(x)+sen(2x)"), QStringLiteral("0"), QStringLiteral("6.283185307179586"));
    waitForExactForms();
    EXPECT_TRUE(window->extremaLabel->text().contains(QStringLiteral("Máximo relativo 3√3/2 ≈ 2,60 em x = π/3 ≈ 1,05 ✓")))
        << window->extremaLabel->text().toStdString();
    const QStringList f = row(window->variationTable, 1);
    EXPECT_TRUE(f.contains(QStringLiteral("3√3/2 ≈ 2,60 máx. ✓"))) << f.join(QStringLiteral(" | ")).toStdString();
    // f' is 0 at π with f'' (the algebra's word, confirmed) and keeps its sign: one interval.
    EXPECT_TRUE(window->extremaLabel->text().contains(QStringLiteral("f é decrescente em [π/3 ≈ 1,05; 5π/3 ≈ 5,24] ✓")))
        << window->extremaLabel->text().toStdString();
    EXPECT_TRUE(window->extremaLabel->text().contains(QStringLiteral("Ponto estacionário que não é extremo: (π ≈ 3,14; 0) ✓")))
        << window->extremaLabel->text().toStdString();
    const QStringList derivative = row(window->variationTable, 0);
    EXPECT_EQ(derivative.count(QStringLiteral("0 ✓")), 3) << derivative.join(QStringLiteral(" | ")).toStdString();
    window->copyLatex();
    EXPECT_TRUE(platform.clipboardText.contains(QStringLiteral("\\frac{\\pi}{3}"))) << platform.clipboardText.toStdString();

    // An oblique asymptote: its exact equation on the algebra's word, with its own mark.
    draw(QStringLiteral("2x+1+1/(x-1)"), QStringLiteral("-12"), QStringLiteral("12"));
    waitForExactForms();
    EXPECT_TRUE(window->asymptotesLabel->text().contains(QStringLiteral("Oblíqua à direita: y = 2x + 1 ≐ (cálculo simbólico;")))
        << window->asymptotesLabel->text().toStdString();
    EXPECT_FALSE(window->asymptotesLabel->text().contains(QStringLiteral("y = 2x + 1 ✓")));
}

TEST_F(ExactFormsWindowTest, AHelperKilledMidStudyLeavesTheDecimalsAndTheNextStudyWorks)
{
    // A helper that hangs the first time it is started, and is the real one afterwards.
    QTemporaryDir dir;
    useScript(dir, QStringLiteral("#!/bin/sh\nif [ -e '%1' ]; then exec '%2'; fi\ntouch '%1'\nexec sleep 600\n")
                       .arg(dir.filePath(QStringLiteral("started")), QStringLiteral(ZELVORA_CAS_PATH)));

    draw(QStringLiteral("exp(2x)-3exp(x)+2"), QStringLiteral("-12"), QStringLiteral("12"));
    window = new FunctionStudyWindow(*form, platform, FunctionStudyWindow::coreStudy());
    QTRY_VERIFY_WITH_TIMEOUT(window->study() && window->exactPending() && window->algebra() && window->algebra()->pid() != 0,
                             StudyTimeout);
    const QString decimals = window->zerosLabel->text();
    EXPECT_TRUE(decimals.contains(QStringLiteral("x ≈ 0,69 ✓"))) << decimals.toStdString();
    ASSERT_EQ(::kill(window->algebra()->pid(), SIGKILL), 0);
    waitForExactForms();
    EXPECT_FALSE(window->exact()->complete);
    EXPECT_EQ(window->zerosLabel->text(), decimals);
    EXPECT_TRUE(window->progressLabel->text().contains(QStringLiteral("Formas exatas não encontradas a tempo.")))
        << window->progressLabel->text().toStdString();

    // The next study starts a fresh helper.
    draw(QStringLiteral("exp(2x)-3exp(x)+2"), QStringLiteral("-10"), QStringLiteral("10"));
    waitForExactForms();
    EXPECT_TRUE(window->exact()->complete);
    EXPECT_TRUE(window->zerosLabel->text().contains(QStringLiteral("x = ln 2 ≈ 0,69 ✓"))) << window->zerosLabel->text().toStdString();
    EXPECT_FALSE(window->progressLabel->text().contains(QStringLiteral("não encontradas")));
}

TEST_F(ExactFormsWindowTest, TheWholeDomainOfAPolynomialFromMinusToPlusInfinity)
{
    openOnTheWholeDomain(QStringLiteral("x^3-6x^2+9x-2"));
    EXPECT_TRUE(window->windowLabel->text().startsWith(QStringLiteral("Todo o domínio: ]-∞; +∞["))) << window->windowLabel->text().toStdString();
    EXPECT_EQ(row(window->variationTable, 1).join(QLatin1Char(' ')), QStringLiteral("-∞ ≐ ↗ 2 máx. ✓ ↘ -2 mín. ✓ ↗ +∞ ≐"));
    EXPECT_TRUE(window->zerosLabel->text().contains(QStringLiteral("x = 2 - √3 ≈ 0,27 ✓"))) << window->zerosLabel->text().toStdString();
    window->copyLatex();
    EXPECT_TRUE(platform.clipboardText.contains(QStringLiteral("{$-\\infty$, $1$, $3$, $+\\infty$}"))) << platform.clipboardText.toStdString();
    EXPECT_TRUE(platform.clipboardText.contains(QStringLiteral("$2-\\sqrt{3} \\approx 0{,}27$, $2$, ")));
    EXPECT_TRUE(platform.clipboardText.contains(QStringLiteral("\\tkzTabLine{, -, z, +, z, -, z, +, }")));
}

TEST_F(ExactFormsWindowTest, TheWholeDomainOfOtherFunctionsWithTheAlgebrasWordBeyondAWindow)
{
    // Beyond the window it proved, the algebra's word carries its mark where interval arithmetic
    // does not prove it: x·e^(-x) rises on ]-∞; 1], and falls after 1 by the algebra's word.
    openOnTheWholeDomain(QStringLiteral("x*exp(-x)"));
    EXPECT_EQ(row(window->variationTable, 0).join(QLatin1Char(' ')), QStringLiteral(" + 0 ✓ − ≐ "));
    EXPECT_EQ(row(window->variationTable, 1).join(QLatin1Char(' ')), QStringLiteral("-∞ ≐ ↗ 1/e ≈ 0,37 máx. ✓ ↘ ≐ 0 ≐"));

    // A function the whole-line study does not take says so, and the graph's window is studied.
    draw(QStringLiteral("x+sen(x)"), QStringLiteral("-3"), QStringLiteral("3"));
    waitForExactForms();
    EXPECT_EQ(window->study()->xmin, -3.0);
    EXPECT_TRUE(window->progressLabel->text().contains(QStringLiteral("Mostra-se o estudo na janela do gráfico.")))
        << window->progressLabel->text().toStdString();
    EXPECT_TRUE(window->windowLabel->text().startsWith(QStringLiteral("Janela: [-3; 3]"))) << window->windowLabel->text().toStdString();
    window->windowChoice->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window->busy() && window->study() && window->study()->xmin == -3.0, StudyTimeout);
    EXPECT_FALSE(window->progressLabel->text().contains(QStringLiteral("Mostra-se")));

    // A periodic function: one period, and the period heads it with the algebra's mark.
    window->wholeChoice->click();
    draw(QStringLiteral("2sen(x)+sen(2x)"), QStringLiteral("-3"), QStringLiteral("3"));
    waitForExactForms();
    ASSERT_GT(window->study()->period, 0);
    EXPECT_TRUE(window->windowLabel->text().startsWith(QStringLiteral("Todo o domínio: f é periódica de período 2π ≐, estudada no período [0; ≈ 6,28]")))
        << window->windowLabel->text().toStdString();

    // An algebra that never answers: the graph's window is studied, and the window says why.
    QTemporaryDir dir;
    useScript(dir, QStringLiteral("#!/bin/sh\nexec sleep 600\n"));
    draw(QStringLiteral("x*exp(-x)"), QStringLiteral("-2"), QStringLiteral("2"));
    waitForExactForms();
    EXPECT_EQ(window->study()->xmin, -2.0);
    EXPECT_TRUE(window->progressLabel->text().startsWith(QStringLiteral("O estudo em todo o domínio não se fez: o sistema de álgebra não respondeu a tempo. Mostra-se o estudo na janela do gráfico.")))
        << window->progressLabel->text().toStdString();
}

} // namespace
} // namespace zelvora
