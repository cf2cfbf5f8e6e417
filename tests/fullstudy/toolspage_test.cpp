// The tools page driven as a student would: each tool's answer read from its label, the
// drawings read from the pixels of the study window's picture, the keyboard and the events a
// screen reader is sent.
#include "fullstudy/toolspage.h"
#include "platform/fakenavigator.h"
#include "platform/fakeplatform.h"
#include "study/form1access.h"
#include "study/surface.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace zelvora {
namespace {

const QColor FirstToolColour(230, 120, 0);

class ToolsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<Form1>(platform, navigator);
        page = std::make_unique<ToolsPage>(*form, platform);
    }
    void TearDown() override
    {
        page.reset();
        form.reset();
    }

    /// Draws the function on the default axes (-12 to 12), as Desenhar does.
    void draw(const char* expression, const AxisBoxes& axes = {"-12", "12", "-12", "12", "1", "1"})
    {
        Form1Access::typeAxes(*form, axes);
        form->DesenharEixos_Click();
        ui(form)->Função1->setText(QString::fromUtf8(expression));
        form->Desenhar_Click();
    }
    /// Waits until the tools computing away from the interface thread have answered.
    void settle() { ASSERT_TRUE(QTest::qWaitFor([&] { return !page->busy(); }, 60000)); }

    /// Colour of the stored pixel of the drawing under the point (x, y).
    QColor at(double x, double y) const
    {
        const std::optional<QPoint> p = ui(form)->Picture1->toPixel(x, y);
        return p ? ui(form)->Picture1->image().pixelColor(*p) : QColor();
    }
    /// Whether some pixel within `reach` pixels of (x, y) has the colour.
    bool near(double x, double y, const QColor& colour, int reach = 1) const
    {
        const std::optional<QPoint> p = ui(form)->Picture1->toPixel(x, y);
        const QImage& image = ui(form)->Picture1->image();
        for (int dy = -reach; p && dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (image.rect().contains(*p + QPoint(dx, dy)) && image.pixelColor(*p + QPoint(dx, dy)) == colour)
                    return true;
        return false;
    }
    int count(const QImage& image, const QColor& colour) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    }

    FakePlatform platform;
    FakeNavigator navigator;
    std::unique_ptr<Form1> form;
    std::unique_ptr<ToolsPage> page;
};

TEST_F(ToolsPageTest, AnswersOfTheTools)
{
    struct Case {
        const char* name;
        const char* function;
        std::vector<std::pair<QLineEdit* ToolsPage::*, const char*>> inputs;
        QPushButton* ToolsPage::*button;
        QLabel* ToolsPage::*answer;
        const char* expected;
    } cases[] = {
        {"image", "x^3-3x", {{&ToolsPage::valueA, "2"}}, &ToolsPage::valueButton, &ToolsPage::valueAnswer, "f(2) = 2 (provado)"},
        {"image not exact", "x^3-3x", {{&ToolsPage::valueA, "sqr(2)"}}, &ToolsPage::valueButton, &ToolsPage::valueAnswer,
         "f(sqr(2)) ≈ -1,41 (provado)"},
        {"no image", "ln(x)", {{&ToolsPage::valueA, "0"}}, &ToolsPage::valueButton, &ToolsPage::valueAnswer,
         "0 não tem imagem: 0 não pertence ao domínio de f (provado)."},
        {"f(x) = k", "x^3-3x", {{&ToolsPage::equationK, "1"}}, &ToolsPage::equationButton, &ToolsPage::equationAnswer,
         "f(x) = 1 tem 3 soluções em [-12; 12]:\nx ≈ -1,53 (provado)\nx ≈ -0,35 (provado)\nx ≈ 1,88 (provado)"},
        {"f(x) = k without solutions", "x^2", {{&ToolsPage::equationK, "-1"}}, &ToolsPage::equationButton,
         &ToolsPage::equationAnswer, "f(x) = -1 não tem soluções em [-12; 12] (provado)."},
        {"intersection", "x^2", {{&ToolsPage::intersectionG, "2x+3"}}, &ToolsPage::intersectionButton,
         &ToolsPage::intersectionAnswer, "Os gráficos de f e g intersectam-se em 2 pontos em [-12; 12]:\n(-1; 1) (provado)\n(3; 9) (provado)"},
        {"extremes", "x^3-3x", {{&ToolsPage::extremaA, "-3"}, {&ToolsPage::extremaB, "2"}}, &ToolsPage::extremaButton,
         &ToolsPage::extremaAnswer, "Em [-3; 2]:\nMáximo = 2, atingido em x = -1 e em x = 2 (provado)\nMínimo = -18, atingido em x = -3 (provado)"},
        {"extremes, reversed interval", "x^2", {{&ToolsPage::extremaA, "2"}, {&ToolsPage::extremaB, "1"}},
         &ToolsPage::extremaButton, &ToolsPage::extremaAnswer, "O valor de a deve ser menor que o de b."},
        {"tangent", "x^2", {{&ToolsPage::tangentA, "1"}}, &ToolsPage::tangentButton, &ToolsPage::tangentAnswer,
         "Recta tangente em x = 1: y = 2x - 1 (provado)\nPonto de tangência (1; 1); declive f'(1) = 2"},
        {"tangent of the exam", "x^3-3x", {{&ToolsPage::tangentA, "2"}}, &ToolsPage::tangentButton, &ToolsPage::tangentAnswer,
         "Recta tangente em x = 2: y = 9x - 16 (provado)\nPonto de tangência (2; 2); declive f'(2) = 9"},
        {"no tangent at a corner", "abs(x)", {{&ToolsPage::tangentA, "0"}}, &ToolsPage::tangentButton, &ToolsPage::tangentAnswer,
         "Não há recta tangente em x = 0: f não é derivável em x = 0 (ou não foi possível prová-lo)."},
        {"average rate", "x^2", {{&ToolsPage::rateA, "1"}, {&ToolsPage::rateB, "3"}}, &ToolsPage::rateButton,
         &ToolsPage::rateAnswer, "Taxa média de variação em [1; 3] = 4 (provado)\nRecta secante: y = 4x - 3"},
        {"not a number", "x^2", {{&ToolsPage::equationK, "2x"}}, &ToolsPage::equationButton, &ToolsPage::equationAnswer,
         "Escreva um número: \"2x\" tem uma variável."},
        {"malformed", "x^2", {{&ToolsPage::valueA, "2+*3"}}, &ToolsPage::valueButton, &ToolsPage::valueAnswer, nullptr},
        // A decimal comma is read as the answers write it; a comma between the arguments of
        // a function of two arguments still separates them.
        {"decimal comma", "x^2", {{&ToolsPage::valueA, "0,5"}}, &ToolsPage::valueButton, &ToolsPage::valueAnswer,
         "f(0,5) = 0,25 (provado)"},
        {"decimal point echoed with a comma", "x^2", {{&ToolsPage::valueA, "1.5"}}, &ToolsPage::valueButton,
         &ToolsPage::valueAnswer, "f(1,5) = 2,25 (provado)"},
        {"comma between arguments", "x^2", {{&ToolsPage::valueA, "min(3,1)"}}, &ToolsPage::valueButton,
         &ToolsPage::valueAnswer, "f(min(3,1)) = 1 (provado)"},
        {"f(x) = k with a decimal comma", "2x", {{&ToolsPage::equationK, "2,5"}}, &ToolsPage::equationButton,
         &ToolsPage::equationAnswer, "f(x) = 2,5 tem uma solução em [-12; 12]:\nx = 1,25 (provado)"},
        {"extremes with decimal commas", "x^2", {{&ToolsPage::extremaA, "0,5"}, {&ToolsPage::extremaB, "1,5"}},
         &ToolsPage::extremaButton, &ToolsPage::extremaAnswer,
         "Em [0,5; 1,5]:\nMáximo = 2,25, atingido em x = 1,5 (provado)\nMínimo = 0,25, atingido em x = 0,5 (provado)"},
        {"average rate with decimal commas", "x^2", {{&ToolsPage::rateA, "0,5"}, {&ToolsPage::rateB, "1,5"}},
         &ToolsPage::rateButton, &ToolsPage::rateAnswer, "Taxa média de variação em [0,5; 1,5] = 2 (provado)\nRecta secante: y = 2x - 0,75"},
        {"g(x) with a decimal comma", "x^2", {{&ToolsPage::intersectionG, "0,25"}}, &ToolsPage::intersectionButton,
         &ToolsPage::intersectionAnswer, "Os gráficos de f e g intersectam-se em 2 pontos em [-12; 12]:\n(-0,5; 0,25) (provado)\n(0,5; 0,25) (provado)"},
        // Limits, continuity and Bolzano's theorem, on functions by branches too.
        {"limit at a jump", "x se x<1; x+2 se x>=1", {{&ToolsPage::limitA, "1"}}, &ToolsPage::limitButton,
         &ToolsPage::limitAnswer, "não existe lim x→1 f(x): lim x→1⁻ f(x) = 1 e lim x→1⁺ f(x) = 3 ✓"},
        {"limit at a hole", "sen(x)/x", {{&ToolsPage::limitA, "0"}}, &ToolsPage::limitButton, &ToolsPage::limitAnswer,
         "lim x→0 f(x) = 1 ✓"},
        {"continuity at the junction", "(exp(x)-1)/(2x) se x<0; x+1/2 se x>=0", {{&ToolsPage::continuityA, "0"}},
         &ToolsPage::continuityButton, &ToolsPage::continuityAnswer,
         "f(0) = 1/2; lim x→0⁻ f(x) = 1/2; lim x→0⁺ f(x) = 1/2 ✓\nf é contínua em x = 0 ✓"},
        {"Bolzano", "x^3+x", {{&ToolsPage::bolzanoA, "1"}, {&ToolsPage::bolzanoB, "2"}, {&ToolsPage::bolzanoK, "3"}},
         &ToolsPage::bolzanoButton, &ToolsPage::bolzanoAnswer,
         "f é contínua em [1; 2] ✓\nf(1) = 2 e f(2) = 10, e f(1) < 3 < f(2) ✓\n"
         "Pelo Teorema de Bolzano, existe pelo menos um c ∈ ]1; 2[ tal que f(c) = 3 ✓"},
        {"Bolzano across a jump", "x se x<1; x+2 se x>=1", {{&ToolsPage::bolzanoA, "0"}, {&ToolsPage::bolzanoB, "2"}, {&ToolsPage::bolzanoK, "2"}},
         &ToolsPage::bolzanoButton, &ToolsPage::bolzanoAnswer,
         "A hipótese de continuidade falha: f não é contínua em x = 1: lim x→1⁻ f(x) = 1 e f(1) = 3 ✓\n"
         "Não se pode aplicar o Teorema de Bolzano em [0; 2]."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw(c.function);
        for (const auto& [edit, text] : c.inputs)
            (page.get()->*edit)->setText(QString::fromUtf8(text));
        (page.get()->*c.button)->click();
        settle();
        const QString answer = (page.get()->*c.answer)->text();
        if (c.expected)
            EXPECT_EQ(answer.toStdString(), c.expected);
        else
            EXPECT_TRUE(answer.startsWith(QStringLiteral("Erro na expressão: "))) << answer.toStdString();
    }
}

TEST_F(ToolsPageTest, RefusedWithoutAGraph)
{
    ui(form)->Função1->setText(QString());
    page->valueA->setText(QStringLiteral("1"));
    page->valueButton->click();
    EXPECT_EQ(page->valueAnswer->text(), QStringLiteral("Não existe função."));
    ui(form)->Função1->setText(QStringLiteral("x^2"));
    form->DesenharEixos_Click();
    page->tangentA->setText(QStringLiteral("1"));
    page->tangentButton->click();
    EXPECT_EQ(page->tangentAnswer->text(), QStringLiteral("Deve desenhar primeiro o gráfico da função."));
    EXPECT_TRUE(form->toolDrawings().empty());
}

TEST_F(ToolsPageTest, TableOfValues)
{
    draw("2x+1");
    page->tableStart->setText(QStringLiteral("0"));
    page->tableStep->setText(QStringLiteral("0.5"));
    page->tableRows->setValue(5);
    page->tableFirst->setChecked(true);
    page->tableButton->click();
    const char* expected[5][3] = {{"0", "1", "2"}, {"0,5", "2", "2"}, {"1", "3", "2"}, {"1,5", "4", "2"}, {"2", "5", "2"}};
    ASSERT_EQ(page->table->rowCount(), 5);
    ASSERT_EQ(page->table->columnCount(), 3);
    EXPECT_EQ(page->table->horizontalHeaderItem(2)->text(), QStringLiteral("f'(x)"));
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(page->table->item(r, c)->text().toStdString(), expected[r][c]) << r << "," << c;
    EXPECT_EQ(page->tableAnswer->text(), QStringLiteral("Tabela de 5 linhas; todos os valores provados (— não existe)."));
    EXPECT_EQ(ToolsPage::copyText(page->tableAnswer),
              QStringLiteral("x\tf(x)\tf'(x)\n0\t1\t2\n0,5\t2\t2\n1\t3\t2\n1,5\t4\t2\n2\t5\t2"));

    // A value f does not take is read "não existe"; the rows stop at 1000.
    draw("ln(x)");
    page->tableStart->setText(QStringLiteral("-1"));
    page->tableStep->setText(QStringLiteral("1"));
    page->tableFirst->setChecked(false);
    page->tableRows->setValue(5000);
    page->tableButton->click();
    EXPECT_EQ(page->table->rowCount(), 1000);
    EXPECT_EQ(page->table->item(0, 1)->text(), QStringLiteral("—"));
    EXPECT_EQ(page->table->item(0, 1)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("não existe"));
}

TEST_F(ToolsPageTest, TableStepWithADecimalComma)
{
    draw("x");
    page->tableStart->setText(QStringLiteral("0,25"));
    page->tableStep->setText(QStringLiteral("0,5"));
    page->tableRows->setValue(3);
    page->tableButton->click();
    ASSERT_EQ(page->table->rowCount(), 3);
    EXPECT_EQ(page->table->item(2, 0)->text(), QStringLiteral("1,25"));
}

// Every answer belongs to the function and window it was computed for: a new Desenhar, Apagar
// or new axes clears it, and the page names the function its answers speak of.
TEST_F(ToolsPageTest, AnswersFollowTheDrawing)
{
    draw("exp(x)");
    EXPECT_EQ(page->subject->text(), QStringLiteral("As respostas são sobre f(x) = exp(x), na janela [-12; 12]."));
    page->equationK->setText(QStringLiteral("3"));
    page->equationButton->click();
    settle();
    page->tangentA->setText(QStringLiteral("0"));
    page->tangentButton->click();
    page->valueA->setText(QStringLiteral("0"));
    page->valueButton->click();
    ASSERT_FALSE(page->equationAnswer->text().isEmpty());
    ASSERT_FALSE(page->tangentAnswer->text().isEmpty());

    // Another function drawn over the same axes.
    ui(form)->Função1->setText(QStringLiteral("x^2-9"));
    form->Desenhar_Click();
    EXPECT_EQ(page->subject->text(), QStringLiteral("As respostas são sobre f(x) = x^2-9, na janela [-12; 12]."));
    for (QLabel* answer : {page->equationAnswer, page->tangentAnswer, page->valueAnswer})
        EXPECT_TRUE(answer->text().isEmpty()) << answer->text().toStdString();
    for (int i = 0; i < page->points->count(); ++i)
        EXPECT_FALSE(page->points->item(i)->text().contains(QStringLiteral("tangência"))) << page->points->item(i)->text().toStdString();

    // The same function on other axes, then Apagar.
    page->valueA->setText(QStringLiteral("2"));
    page->valueButton->click();
    EXPECT_EQ(page->valueAnswer->text(), QStringLiteral("f(2) = -5 (provado)"));
    draw("x^2-9", {"-6", "6", "-12", "12", "1", "1"});
    EXPECT_TRUE(page->valueAnswer->text().isEmpty());
    page->valueButton->click();
    EXPECT_EQ(page->valueAnswer->text(), QStringLiteral("f(2) = -5 (provado)"));
    ui(form)->Função1->setText(QStringLiteral("x^2-9"));
    form->Desenhar_Click();
    EXPECT_EQ(page->valueAnswer->text(), QStringLiteral("f(2) = -5 (provado)")) << "the same drawing again keeps it";
    form->ApagarGráfico_Click();
    EXPECT_TRUE(page->valueAnswer->text().isEmpty());
    EXPECT_TRUE(page->subject->text().startsWith(QStringLiteral("Nenhum gráfico desenhado")));

    // An answer still being computed when the drawing changes is never shown.
    draw("ln(x)");
    page->equationK->setText(QStringLiteral("1"));
    page->equationButton->click();
    ui(form)->Função1->setText(QStringLiteral("x^2"));
    form->Desenhar_Click();
    settle();
    EXPECT_TRUE(page->equationAnswer->text().isEmpty()) << page->equationAnswer->text().toStdString();
}

TEST_F(ToolsPageTest, CopyPutsTheAnswerOnTheClipboard)
{
    draw("x^2");
    page->tangentA->setText(QStringLiteral("1"));
    page->tangentButton->click();
    QPushButton* copy = nullptr;
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->accessibleName() == QStringLiteral("Copiar a equação da tangente"))
            copy = b;
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->isEnabled());
    copy->click();
    EXPECT_EQ(platform.clipboardText, page->tangentAnswer->text());
}

// f' of x^2 is the line through (0, 0) and (1, 2), drawn in a colour of its own over the
// graph; it is part of the picture until the axes are drawn again.
TEST_F(ToolsPageTest, DerivativeDrawnAndErased)
{
    draw("x^2");
    page->firstDerivativeButton->click();
    ASSERT_EQ(form->toolDrawings().size(), 1u);
    EXPECT_EQ(form->toolDrawings()[0].colour, FirstToolColour);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 2.0}, {-2.0, -4.0}, {3.0, 6.0}})
        EXPECT_EQ(at(x, y), FirstToolColour) << x << "," << y;
    EXPECT_FALSE(near(1, 1, FirstToolColour, 2)); // the graph of f itself is not covered there
    EXPECT_EQ(at(1, 1), QColor(Qt::blue));
    EXPECT_TRUE(page->legend->text().contains(QStringLiteral("f'(x) (laranja)")));

    // f'' of x^2 is 2, in the next colour.
    page->secondDerivativeButton->click();
    ASSERT_EQ(form->toolDrawings().size(), 2u);
    EXPECT_NE(form->toolDrawings()[1].colour, FirstToolColour);
    EXPECT_EQ(at(-5, 2), form->toolDrawings()[1].colour);

    // Copiar and Guardar keep them.
    form->CopiarFunção_Click();
    EXPECT_GT(count(platform.clipboard, FirstToolColour), 500);

    // Apagar and Reset B remove them, and the legend says so.
    form->ApagarGráfico_Click();
    EXPECT_EQ(count(ui(form)->Picture1->image(), FirstToolColour), 0);
    EXPECT_TRUE(form->toolDrawings().empty());
    EXPECT_EQ(page->legend->text(), QStringLiteral("Nada desenhado pelas ferramentas."));
    draw("x^2");
    page->firstDerivativeButton->click();
    form->ResetB_Click();
    EXPECT_EQ(count(ui(form)->Picture1->image(), FirstToolColour), 0);
    EXPECT_EQ(at(1, 1), QColor(Qt::blue));
}

TEST_F(ToolsPageTest, LinesAndIntersectionDrawn)
{
    draw("x^2");
    page->tangentA->setText(QStringLiteral("1"));
    page->tangentButton->click();
    const QColor tangent = form->toolDrawings().at(0).colour;
    for (double x : {-3.0, 0.0, 4.0})
        EXPECT_TRUE(near(x, 2 * x - 1, tangent)) << x;
    page->intersectionG->setText(QStringLiteral("2x+3"));
    page->intersectionButton->click();
    settle();
    ASSERT_EQ(form->toolDrawings().size(), 2u);
    const QColor g = form->toolDrawings()[1].colour;
    EXPECT_NE(g, tangent);
    EXPECT_TRUE(near(-4, -5, g));
    EXPECT_TRUE(near(5, 13, g) || 13 >= form->ValorYmax);
    // The intersections and the point of tangency are offered for the export.
    QStringList offered;
    for (int i = 0; i < page->points->count(); ++i)
        offered << page->points->item(i)->text();
    EXPECT_TRUE(offered.contains(QStringLiteral("Ponto de tangência (1; 1)"))) << offered.join('|').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("Intersecção com g (-1; 1)")));
    EXPECT_TRUE(offered.contains(QStringLiteral("Intersecção com g (3; 9)")));
}

TEST_F(ToolsPageTest, KeyboardAndScreenReader)
{
    draw("x^3-3x");
    // Enter in a box runs its tool.
    page->valueA->setText(QStringLiteral("-1"));
    QTest::keyClick(page->valueA, Qt::Key_Return);
    EXPECT_EQ(page->valueAnswer->text(), QStringLiteral("f(-1) = 2 (provado)"));
    // Every control of the page takes the keyboard focus; the answers too, to be read.
    for (QWidget* w : page->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w)
            || qobject_cast<QSpinBox*>(w) || w == page->valueAnswer || w == page->points || w == page->table) {
            EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << w->objectName().toStdString();
        }
    // An answer is a label whose text is what a screen reader reads (its announcement goes
    // through the desktop's accessibility bridge, which a headless test does not have).
    page->valueA->setText(QStringLiteral("0"));
    page->valueButton->click();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(page->valueAnswer);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("f(0) = 0 (provado)"));
}

TEST_F(ToolsPageTest, ExportWithTheTickedPoints)
{
    draw("x^3-3x");
    page->refreshPoints();
    settle();
    int ticked = 0;
    for (int i = 0; i < page->points->count(); ++i) {
        QListWidgetItem* item = page->points->item(i);
        if (item->text().startsWith(QStringLiteral("Máximo relativo")) || item->text().startsWith(QStringLiteral("Mínimo relativo"))) {
            item->setCheckState(Qt::Checked);
            ++ticked;
        }
    }
    ASSERT_EQ(ticked, 2);
    // The list is walked and ticked with the keyboard too.
    page->points->setCurrentRow(0);
    const Qt::CheckState before = page->points->item(0)->checkState();
    QTest::keyClick(page->points, Qt::Key_Space);
    EXPECT_NE(page->points->item(0)->checkState(), before);
    page->points->item(0)->setCheckState(before);
    QTemporaryDir dir;
    // A name without an extension is a PNG; another extension is refused and asked again.
    platform.fileNameAnswers = {dir.filePath(QStringLiteral("grafico.bmp")), dir.filePath(QStringLiteral("grafico.svg"))};
    page->exportButton->click();
    EXPECT_EQ(platform.messageTexts(), QStringList{QStringLiteral("Essa extensão não é permitida.")});
    ASSERT_EQ(platform.saveDialogs.size(), 2u);
    EXPECT_EQ(platform.saveDialogs[0].filter, QStringLiteral("Imagem PNG (*.png);;Desenho SVG (*.svg);;Documento PDF (*.pdf)"));
    QFile svg(dir.filePath(QStringLiteral("grafico.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("(-1; 2)")));
    EXPECT_TRUE(text.contains(QStringLiteral("(1; -2)")));
    EXPECT_FALSE(text.contains(QStringLiteral("(0; 0)"))); // not ticked
    EXPECT_EQ(page->exportAnswer->text(),
              QStringLiteral("Gráfico guardado em %1, com 2 pontos legendados.").arg(QDir::toNativeSeparators(svg.fileName())));

    platform.fileNameAnswers = {dir.filePath(QStringLiteral("grafico"))};
    page->exportButton->click();
    QImage png(dir.filePath(QStringLiteral("grafico.png")));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), form->drawingPicture().size());

    platform.fileNameAnswers = {dir.filePath(QStringLiteral("grafico.pdf"))};
    page->exportButton->click();
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(dir.filePath(QStringLiteral("grafico.pdf"))), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 1);
    const QString pdfText = pdf.getAllText(0).text();
    EXPECT_TRUE(pdfText.contains(QStringLiteral("(-1; 2)")) && pdfText.contains(QStringLiteral("(1; -2)"))) << pdfText.toStdString();

    // Apagar takes the drawing, and with it what the page found about it.
    form->ApagarGráfico_Click();
    EXPECT_EQ(page->points->count(), 0);
}

} // namespace
} // namespace zelvora
