#include "calculus/budget.h"
#include "fullstudy/functionstudywindow.h"
#include "fullstudy/toolspage.h"
#include "tests/fullstudy/toolrow.h"
#include "fullstudy/graphoverlay.h"
#include "app/windows.h"
#include "platform/fakeplatform.h"
#include "study/form1.h"
#include "study/surface.h"
#include "tests/fullstudy/drawing.h"
#include "tests/fullstudy/handmade.h"
#include "platform/fakenavigator.h"
#include "study/form1access.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPdfDocument>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTabWidget>
#include <QThreadPool>
#include <QListWidget>
#include "tests/fullstudy/printers.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include <sys/resource.h>

namespace zelvora {

namespace {

// Long enough for a study on a loaded machine; a study that never ends fails the test.
constexpr int StudyTimeout = 20000;

QStringList headers(const QTableWidget* t)
{
    QStringList out;
    for (int c = 0; c < t->columnCount(); ++c)
        out << t->horizontalHeaderItem(c)->text();
    return out;
}

QStringList row(const QTableWidget* t, int r)
{
    QStringList out;
    for (int c = 0; c < t->columnCount(); ++c)
        out << t->item(r, c)->text();
    return out;
}

/// Lowers the soft cap on the address space for the life of the object, so that a study that
/// runs away fails this test instead of taking the machine.
class AddressSpaceCap {
public:
    explicit AddressSpaceCap(std::size_t extra)
    {
        getrlimit(RLIMIT_AS, &saved_);
        rlimit cap = saved_;
        cap.rlim_cur = std::min<rlim_t>(saved_.rlim_max, calculus::memoryUse().addressSpace + extra);
        setrlimit(RLIMIT_AS, &cap);
    }
    ~AddressSpaceCap() { setrlimit(RLIMIT_AS, &saved_); }
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

private:
    rlimit saved_{};
};

/// A drawn study window and the "Estudo da função" window over it, fed by hand-made studies.
class FunctionStudyWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<Form1>(platform, navigator);
        studies = handmade::all();
    }

    void TearDown() override
    {
        delete window.data();
        form.reset();
    }

    /// Draws the expression on the window given by the x boxes.
    void draw(const QString& expression, const QString& xmin = QStringLiteral("-12"), const QString& xmax = QStringLiteral("12"))
    {
        drawIn(*form, expression, xmin, xmax);
        ASSERT_TRUE(form->GraficoDesenhado);
    }

    /// The study call of the tests: the hand-made study of the expression, counted.
    FunctionStudyWindow::StudyCall handMade()
    {
        return [this](const std::string& expression, double xmin, double xmax, bool, const calculus::StudyOptions&) {
            ++calls;
            auto it = studies.find(expression);
            calculus::FunctionStudy s = it != studies.end() ? it->second : handmade::base(expression);
            s.xmin = xmin;
            s.xmax = xmax;
            return s;
        };
    }

    void open(FunctionStudyWindow::StudyCall call = {}, bool studied = true)
    {
        window = new FunctionStudyWindow(*form, platform, call ? call : handMade());
        if (studied)
            waitForStudy();
        else
            QTRY_VERIFY_WITH_TIMEOUT(!window->busy(), StudyTimeout);
    }

    /// Waits for the study of the last drawing: the expression and window now in the study window.
    void waitForStudy()
    {
        // The window starts on the next round of the event loop after a drawing.
        QCoreApplication::processEvents();
        const std::string expression = form->ExpressãoDesenhada.toStdString();
        const double xmin = form->ValorXmin;
        QTRY_VERIFY_WITH_TIMEOUT(!window->busy() && window->study() && window->study()->expression == expression
                                     && window->study()->xmin == xmin,
                                 StudyTimeout);
    }

    FakePlatform platform;
    FakeNavigator navigator;
    std::unique_ptr<Form1> form;
    QPointer<FunctionStudyWindow> window;
    std::map<std::string, calculus::FunctionStudy> studies;
    std::atomic<int> calls {0};
};

struct WindowCase {
    const char* expression;
    const char* xmin;
    const char* xmax;
    QStringList zeros;
    QStringList signHeaders;
    QStringList sign;
};

} // namespace

TEST_F(FunctionStudyWindowTest, ShowsTheStudyOfTheDrawnFunction)
{
    const WindowCase cases[] = {
        {"x^3-3x", "-12", "12", list({"x ≈ -1,73 ✓", "x = 0 ✓", "x ≈ 1,73 ✓"}),
         list({"-12", "]-12; ≈ -1,73[", "≈ -1,73", "]≈ -1,73; 0[", "0", "]0; ≈ 1,73[", "≈ 1,73", "]≈ 1,73; 12[", "12"}),
         list({"", "−", "0 ✓", "+", "0 ✓", "−", "0 ✓", "+", ""})},
        {"(x^2-4)/(x-1)", "-12", "12", list({"x = -2 ✓", "x = 2 ✓"}),
         list({"-12", "]-12; -2[", "-2", "]-2; 1[", "1", "]1; 2[", "2", "]2; 12[", "12"}),
         list({"", "−", "0 ✓", "+", "‖", "−", "0 ✓", "+", ""})},
        {"x*exp(-x)", "-12", "12", list({"x = 0 ✓"}), list({"-12", "]-12; 0[", "0", "]0; 12[", "12"}),
         list({"", "−", "0 ✓", "+", ""})},
        {"ln(x)", "-12", "12", list({"x = 1 ✓"}), list({"0", "]0; 1[", "1", "]1; 12[", "12"}),
         list({"‖", "−", "0 ✓", "+", ""})},
        {"2sen(x)+1", "0", "2pi", list({"x ≈ 3,67 ✓", "x ≈ 5,76 ✓"}),
         list({"0", "]0; ≈ 3,67[", "≈ 3,67", "]≈ 3,67; ≈ 5,76[", "≈ 5,76", "]≈ 5,76; ≈ 6,28[", "≈ 6,28"}),
         list({"", "+", "0 ✓", "−", "0 ✓", "+", ""})},
        {"sqr(4-x^2)", "-12", "12", list({"x = -2 ✓", "x = 2 ✓"}), list({"-2", "]-2; 2[", "2"}), list({"0 ✓", "+", "0 ✓"})},
        {"x^4", "-12", "12", list({"x = 0 ? (não provado: possível zero de multiplicidade par)"}),
         list({"-12", "]-12; 0[", "0", "]0; 12[", "12"}), list({"", "+", "0 ?", "+", ""})},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.expression);
        draw(QString::fromUtf8(c.expression), QString::fromUtf8(c.xmin), QString::fromUtf8(c.xmax));
        if (!window)
            open();
        else
            waitForStudy();
        QTRY_COMPARE(window->functionLabel->text(), QStringLiteral("f(x) = ") + QString::fromUtf8(c.expression));
        EXPECT_EQ(window->zerosLabel->text(), c.zeros.join(QLatin1Char('\n')));
        EXPECT_EQ(headers(window->signTable), c.signHeaders);
        EXPECT_EQ(row(window->signTable, 0), c.sign);
        EXPECT_EQ(window->signTable->verticalHeaderItem(0)->text(), QStringLiteral("f"));
    }
    // The examination's example, as the student reads it.
    draw(QStringLiteral("x^3-3x"));
    waitForStudy();
    QTRY_COMPARE(window->functionLabel->text(), QStringLiteral("f(x) = x^3-3x"));
    EXPECT_EQ(row(window->variationTable, 0), list({"", "+", "0 ✓", "−", "0 ✓", "+", ""}));
    EXPECT_EQ(row(window->variationTable, 1), list({"-1692", "↗", "2 máx. ✓", "↘", "-2 mín. ✓", "↗", "1692"}));
    EXPECT_EQ(row(window->concavityTable, 1), list({"-1692", "∩", "0 p.i. ✓", "∪", "1692"}));
    EXPECT_TRUE(window->extremaLabel->text().endsWith(QStringLiteral("Máximo relativo 2 em x = -1 ✓\nMínimo relativo -2 em x = 1 ✓")));
    EXPECT_TRUE(window->inflectionsLabel->text().endsWith(QStringLiteral("Ponto de inflexão (0; 0) ✓")));
    EXPECT_TRUE(window->windowLabel->text().contains(QStringLiteral("[-12; 12]")));
    EXPECT_TRUE(window->legendLabel->text().contains(QStringLiteral("✓ provado")));
    // The tables speak to a screen reader with their names, and Tab leaves them.
    EXPECT_EQ(window->variationTable->accessibleName(), QStringLiteral("Quadro de variação"));
    EXPECT_FALSE(window->signTable->tabKeyNavigation());
}

TEST_F(FunctionStudyWindowTest, FollowsTheDrawingsNotTheKeystrokes)
{
    draw(QStringLiteral("x^3-3x"));
    open();
    EXPECT_EQ(calls, 1);
    // Typing is not drawing.
    ui(form)->Função1->setText(QStringLiteral("x^4"));
    QTest::qWait(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(window->functionLabel->text(), QStringLiteral("f(x) = x^3-3x"));
    // Desenhar does.
    form->Desenhar_Click();
    QTRY_COMPARE(window->functionLabel->text(), QStringLiteral("f(x) = x^4"));
    waitForStudy();
    EXPECT_EQ(calls, 2);
    // Ctrl+0 redraws the axes and the graph: one study of the new window.
    ui(form)->Xmin->setText(QStringLiteral("-3"));
    form->DesenharEixos_Click();
    waitForStudy();
    QTRY_COMPARE(window->study()->xmin, -3.0);
    form->restoreDefaultWindow();
    QTRY_COMPARE(window->study()->xmin, -12.0);
    waitForStudy();
    EXPECT_EQ(calls, 4);
    // The same drawing again is not studied again.
    form->Desenhar_Click();
    QTest::qWait(20);
    EXPECT_EQ(calls, 4);
}

TEST_F(FunctionStudyWindowTest, ALongStudyShowsItsProgressAndCanBeCancelled)
{
    draw(QStringLiteral("x^3-3x"));
    std::atomic<bool> returned {false};
    window = new FunctionStudyWindow(*form, platform, [&](const std::string& e, double a, double b, bool,
                                                           const calculus::StudyOptions& options) {
        options.progress("A isolar os zeros de f'...");
        while (!options.cancel->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        returned = true;
        calculus::FunctionStudy s = handmade::base(e, a, b);
        s.complete = false;
        return s;
    });
    EXPECT_TRUE(window->busy());
    EXPECT_TRUE(window->cancelButton->isVisibleTo(window));
    QTRY_COMPARE(window->progressLabel->text(), QStringLiteral("A isolar os zeros de f'..."));
    // The study window does not wait for it.
    form->ApagarGráfico_Click();
    EXPECT_FALSE(form->GraficoDesenhado);
    QTest::mouseClick(window->cancelButton, Qt::LeftButton);
    EXPECT_FALSE(window->busy());
    EXPECT_FALSE(window->cancelButton->isVisibleTo(window));
    EXPECT_TRUE(window->progressLabel->text().startsWith(QStringLiteral("Estudo cancelado")));
    QTRY_VERIFY(returned);
    QTest::qWait(20);
    // What the cancelled study handed back is not shown.
    EXPECT_FALSE(window->study());
}

TEST_F(FunctionStudyWindowTest, ARefusedStudySaysWhy)
{
    draw(QStringLiteral("x^3-3x"));
    open([](const std::string&, double, double, bool, const calculus::StudyOptions&) -> calculus::FunctionStudy {
        throw calculus::StudyRefused {"Um valor aleatório não é uma função de x."};
    }, false);
    EXPECT_EQ(window->progressLabel->text(), QStringLiteral("Um valor aleatório não é uma função de x."));
    EXPECT_FALSE(window->study());
    // Nothing to export: no dialog, no clipboard.
    window->save();
    window->copy();
    EXPECT_TRUE(platform.saveDialogs.empty());
    EXPECT_TRUE(platform.clipboardText.isEmpty());
}

TEST_F(FunctionStudyWindowTest, TheVerdictOnTheLastAnswer)
{
    draw(QStringLiteral("x^3-3x"));
    open();
    EXPECT_TRUE(window->answerLabel->text().startsWith(QStringLiteral("Ainda nenhuma")));
    // A real run of the study window: its answer and the verdict come here.
    ui(form)->MáximosRelativos->setChecked(true);
    EXPECT_EQ(form->ÚltimaResposta.option, QStringLiteral("MáximosRelativos"));
    EXPECT_EQ(window->answerLabel->text(), QStringLiteral("Máximos relativos: 1 ponto: x = -1 e y = 2"));
    EXPECT_EQ(window->verdictLabel->text(), QStringLiteral("Veredicto: confirmada: máximos relativos provados em x = -1"));
    // An answer about another window is not judged.
    form->ResetA_Click();
    ui(form)->Xmin->setText(QStringLiteral("-3"));
    form->DesenharEixos_Click();
    form->Desenhar_Click();
    waitForStudy();
    QTRY_COMPARE(window->study()->xmin, -3.0);
    EXPECT_TRUE(window->verdictLabel->text().contains(QStringLiteral("Sem veredicto")));
}

TEST_F(FunctionStudyWindowTest, ASelectedColumnIsMarkedOverTheDrawingOnly)
{
    draw(QStringLiteral("x^3-3x"));
    open();
    window->show();
    const QImage before = ui(form)->Picture1->image().copy();
    // The interval ]-1,73; 0[ of the sign table, then the maximum in the variation table.
    window->signTable->setCurrentCell(0, 3);
    ASSERT_TRUE(window->overlay()->marked());
    EXPECT_TRUE(window->overlay()->isVisibleTo(ui(form)->Picture1));
    window->variationTable->setCurrentCell(1, 2);
    EXPECT_TRUE(window->overlay()->marked());
    // Painted over the surface, not into its picture: a grab shows the mark, the picture not.
    const QImage shown = ui(form)->Picture1->grab().toImage();
    bool orange = false;
    for (int y = 0; y < shown.height() && !orange; ++y)
        for (int x = 0; x < shown.width() && !orange; ++x)
            orange = shown.pixelColor(x, y) == GraphOverlay::colour();
    EXPECT_TRUE(orange);
    EXPECT_EQ(ui(form)->Picture1->image(), before);
    // Leaving the window removes the mark.
    window->hide();
    EXPECT_FALSE(window->overlay()->marked());
    EXPECT_FALSE(window->overlay()->isVisibleTo(ui(form)->Picture1));
}

TEST_F(FunctionStudyWindowTest, Exports)
{
    draw(QStringLiteral("x^3-3x"));
    open();
    window->copy();
    EXPECT_TRUE(platform.clipboardText.contains(QStringLiteral("Quadro de variação de f\nx\t-12\t]-12; -1[\t-1")));
    EXPECT_TRUE(platform.clipboardText.contains(QStringLiteral("f\t-1692\t↗\t2 máx. ✓\t↘\t-2 mín. ✓\t↗\t1692")));
    EXPECT_TRUE(platform.clipboardHtml.contains(QStringLiteral("<table")));
    EXPECT_TRUE(platform.clipboardHtml.contains(QStringLiteral("<th>f&#x27;</th>"))
                || platform.clipboardHtml.contains(QStringLiteral("<th>f'</th>")));

    // LaTeX, checked as text here (the LaTeX test compiles it): a line of signs is in math
    // mode already, so its cells carry no $...$.
    window->copyLatex();
    const QString latex = platform.clipboardText;
    EXPECT_TRUE(latex.contains(QStringLiteral("{$x$ / 1, $f(x)$ / 1}{$-12$, $\\approx -1{,}73$, $0$, $\\approx 1{,}73$, $12$}")));
    EXPECT_TRUE(latex.contains(QStringLiteral("\\tkzTabLine{, -, z, +, z, -, z, +, }")));
    EXPECT_TRUE(latex.contains(QStringLiteral("\\tkzTabVar{-/ $-1692$, +/ $2$, -/ $-2$, +/ $1692$}")));
    EXPECT_TRUE(latex.contains(QStringLiteral("\\tkzTabLine{-1692, \\cap, 0, \\cup, 1692}")));
    EXPECT_EQ(latex.count(QStringLiteral("\\begin{tikzpicture}")), 3);
    EXPECT_EQ(latex.count(QStringLiteral("\\end{tikzpicture}")), 3);

    // PDF, PNG and SVG through the save dialog.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("estudo.pdf"));
    const QString png = dir.filePath(QStringLiteral("estudo.png"));
    const QString svg = dir.filePath(QStringLiteral("estudo.svg"));
    platform.fileNameAnswers = {pdf, png, svg, dir.filePath(QStringLiteral("estudo.txt"))};
    for (int i = 0; i < 4; ++i)
        window->save();
    ASSERT_EQ(platform.saveDialogs.size(), 4u);
    EXPECT_EQ(platform.saveDialogs[0].filter, QStringLiteral("Documento PDF (*.pdf);;Imagem PNG (*.png);;Imagem SVG (*.svg)"));
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    EXPECT_EQ(document.pageCount(), 1);
    EXPECT_NEAR(document.pagePointSize(0).width(), 595, 1); // A4
    EXPECT_TRUE(document.getAllText(0).text().contains(QStringLiteral("Quadro de sinal de f")));
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.height(), picture.width());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<svg"));
    // Another extension gets a message, not a file.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("PDF")));

    // Printing: cancelled, then confirmed (the fake prints to a PDF file).
    window->print();
    platform.printAnswers = {true};
    platform.printToFile = dir.filePath(QStringLiteral("impresso.pdf"));
    window->print();
    EXPECT_EQ(platform.printJobs.size(), 2u);
    QPdfDocument printed;
    ASSERT_EQ(printed.load(platform.printToFile), QPdfDocument::Error::None);
    EXPECT_EQ(printed.pageCount(), 1);
}

TEST_F(FunctionStudyWindowTest, TheMenuOfTheStudyWindow)
{
    // After the existing menus, followed only by the size of the windows, with its shortcut.
    const QList<QAction*> menus = ui(form)->menuBar->actions();
    ASSERT_GE(menus.size(), 2);
    EXPECT_EQ(menus[menus.size() - 2]->text(), QStringLiteral("Estudo"));
    EXPECT_EQ(menus.last()->menu(), ui(form)->Tamanho);
    EXPECT_EQ(ui(form)->EstudoCompleto->text(), QStringLiteral("Estudo completo da função"));
    EXPECT_EQ(ui(form)->EstudoCompleto->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    ui(form)->EstudoCompleto->trigger();
    EXPECT_EQ(navigator.functionStudyRequests, 1);
    // Ctrl+E right after typing the expression: the text box does not keep it.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ui(form)->Função1->setFocus();
    QTest::keyClick(ui(form)->Função1, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(navigator.functionStudyRequests, 2);
}

TEST(FunctionStudyWindows, OneWindowOwnedByTheStudyWindowAndNoActivationOfIt)
{
    FakePlatform platform;
    Windows windows(platform, [] {});
    windows.showStudy();
    Form1* form = windows.study();
    ASSERT_TRUE(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    ui(form)->Função1->setText(QStringLiteral("x^3-3x"));
    form->Desenhar_Click();
    ASSERT_TRUE(form->GraficoDesenhado);
    windows.showFunctionStudy();
    FunctionStudyWindow* window = windows.functionStudy();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->parentWidget(), form);
    windows.showFunctionStudy();
    EXPECT_EQ(windows.functionStudy(), window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Back to the study window: the graph stays.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->GraficoDesenhado);
    // Closing the study window closes it too.
    QPointer<FunctionStudyWindow> guard(window);
    form->close();
    EXPECT_FALSE(guard && guard->isVisible());
}

// The calculator's tools are the window's second page, built when it is first shown; the study's
// points are offered there for the export, without a second study.
TEST_F(FunctionStudyWindowTest, ToolsAreTheSecondPage)
{
    draw(QStringLiteral("x^3-3x"));
    open();
    ASSERT_EQ(window->pages->count(), 2);
    EXPECT_EQ(window->pages->tabText(1), QStringLiteral("Ferramentas"));
    window->pages->setCurrentIndex(1);
    ASSERT_EQ(window->pages->count(), 2);
    EXPECT_EQ(window->pages->tabText(1), QStringLiteral("Ferramentas"));
    EXPECT_EQ(window->pages->currentIndex(), 1);
    ASSERT_TRUE(window->tools);
    EXPECT_EQ(window->pages->widget(1), window->tools);
    QStringList offered;
    for (int i = 0; i < control<QListWidget>(*window->tools, "points")->count(); ++i)
        offered << control<QListWidget>(*window->tools, "points")->item(i)->text();
    EXPECT_TRUE(offered.contains(QStringLiteral("Máximo relativo (-1; 2)"))) << offered.join('|').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("Mínimo relativo (1; -2)")));
    const int studies = calls;
    control<QLineEdit>(*window->tools, "tangentA")->setText(QStringLiteral("2"));
    control<QPushButton>(*window->tools, "tangentButton")->click();
    EXPECT_TRUE(control<QLabel>(*window->tools, "tangentAnswer")->text().startsWith(QStringLiteral("Recta tangente em x = 2: y = 9x - 16 ✓")));
    EXPECT_EQ(calls, studies);
}

// Functions whose study once grew without bound, over the real calculus core: the window shows
// the study or its reasons, the program's memory stays within the study's budget meanwhile, and
// Cancelar ends the worker.
TEST_F(FunctionStudyWindowTest, TheRemainderOfAGaussianIsStudiedWithinTheMemoryBudget)
{
    draw(QStringLiteral("mod(exp(x^2),3)"), QStringLiteral("-3"), QStringLiteral("3"));
    // The study's worker thread reserves its stack and an arena of the allocator beside what it
    // uses: room for those over the budget, which the resident size is checked against.
    const AddressSpaceCap cap(calculus::MostStudyMemory + (std::size_t{256} << 20));
    const std::size_t before = calculus::memoryUse().resident;
    std::size_t peak = before;
    window = new FunctionStudyWindow(*form, platform, FunctionStudyWindow::coreStudy());
    QTRY_VERIFY_WITH_TIMEOUT((peak = std::max(peak, calculus::memoryUse().resident), !window->busy()), StudyTimeout);
    ASSERT_TRUE(window->study().has_value()) << window->progressLabel->text().toStdString();
    EXPECT_EQ(window->study()->expression, "mod(exp(x^2),3)");
    EXPECT_FALSE(window->progressLabel->text().isEmpty());
    EXPECT_LE(peak, before + calculus::MostStudyMemory) << "grew by " << (peak - before) / (1 << 20) << " MB";
}

TEST_F(FunctionStudyWindowTest, CancelarEndsTheWorkerOfTheRealCore)
{
    // A sum of a hundred waves: its study takes its whole budget.
    QString waves;
    for (int k = 1; k < 120; ++k)
        waves += QStringLiteral("%1sen(%2x)*cos(x/%2)").arg(k > 1 ? QStringLiteral("+") : QString()).arg(k);
    draw(waves, QStringLiteral("-12"), QStringLiteral("12"));
    window = new FunctionStudyWindow(*form, platform, FunctionStudyWindow::coreStudy());
    QTest::qWait(300);
    ASSERT_TRUE(window->busy());
    QTest::mouseClick(window->cancelButton, Qt::LeftButton);
    EXPECT_TRUE(window->progressLabel->text().startsWith(QStringLiteral("Estudo cancelado")));
    // The worker sees the flag at its next evaluation and gives its thread back.
    QTRY_COMPARE_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount(), 0, StudyTimeout);
    EXPECT_FALSE(window->study());
}

} // namespace zelvora
