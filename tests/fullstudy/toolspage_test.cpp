// The tools page driven as a student would: each tool's answer read from its label, the
// drawings read from the pixels of the study window's picture, the keyboard and the events a
// screen reader is sent.
#include "fullstudy/toolspage.h"
#include "tests/fullstudy/toolrow.h"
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
        // No algebra helper unless a test gives one: the answers keep their decimals alone.
        useHelper(QStringLiteral("/nonexistent/zelvora-cas"));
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
    static void useHelper(const QString& helper) { setenv("ZELVORA_CAS", helper.toLocal8Bit().constData(), 1); }

    QLineEdit* edit(const char* name) const { return control<QLineEdit>(*page, name); }
    QPushButton* button(const char* name) const { return control<QPushButton>(*page, name); }
    QLabel* label(const char* name) const { return control<QLabel>(*page, name); }
    QTableWidget* table() const { return control<QTableWidget>(*page, "table"); }
    QListWidget* points() const { return control<QListWidget>(*page, "points"); }

    /// The answer of a tool used on the function: its boxes typed, its button clicked.
    QString use(const char* function, const std::vector<std::pair<const char*, const char*>>& inputs, const char* buttonName,
                const char* answerName)
    {
        draw(function);
        for (const auto& [box, text] : inputs)
            edit(box)->setText(QString::fromUtf8(text));
        button(buttonName)->click();
        settle();
        return label(answerName)->text();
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
        std::vector<std::pair<const char*, const char*>> inputs; ///< boxes by name, and their texts
        const char* button;
        const char* answer;
        const char* expected;
    } cases[] = {
        {"image", "x^3-3x", {{"valueA", "2"}}, "valueButton", "valueAnswer", "f(2) = 2 ✓"},
        {"image not exact", "x^3-3x", {{"valueA", "sqr(2)"}}, "valueButton", "valueAnswer",
         "f(sqr(2)) ≈ -1,41 ✓"},
        {"no image", "ln(x)", {{"valueA", "0"}}, "valueButton", "valueAnswer",
         "0 não tem imagem: 0 não pertence ao domínio de f ✓"},
        {"f(x) = k", "x^3-3x", {{"equationK", "1"}}, "equationButton", "equationAnswer",
         "f(x) = 1 tem 3 soluções em [-12; 12]:\nx ≈ -1,53 ✓\nx ≈ -0,35 ✓\nx ≈ 1,88 ✓"},
        {"f(x) = k without solutions", "x^2", {{"equationK", "-1"}}, "equationButton",
         "equationAnswer", "f(x) = -1 não tem soluções em [-12; 12] ✓"},
        {"intersection", "x^2", {{"intersectionG", "2x+3"}}, "intersectionButton",
         "intersectionAnswer", "Os gráficos de f e g intersectam-se em 2 pontos em [-12; 12]:\n(-1; 1) ✓\n(3; 9) ✓"},
        {"extremes", "x^3-3x", {{"extremaA", "-3"}, {"extremaB", "2"}}, "extremaButton",
         "extremaAnswer", "Em [-3; 2]:\nMáximo = 2, atingido em x = -1 e em x = 2 ✓\nMínimo = -18, atingido em x = -3 ✓"},
        {"extremes, reversed interval", "x^2", {{"extremaA", "2"}, {"extremaB", "1"}},
         "extremaButton", "extremaAnswer", "O valor de a deve ser menor que o de b."},
        {"tangent", "x^2", {{"tangentA", "1"}}, "tangentButton", "tangentAnswer",
         "Recta tangente em x = 1: y = 2x - 1 ✓\nPonto de tangência (1; 1); declive f'(1) = 2"},
        {"tangent of the exam", "x^3-3x", {{"tangentA", "2"}}, "tangentButton", "tangentAnswer",
         "Recta tangente em x = 2: y = 9x - 16 ✓\nPonto de tangência (2; 2); declive f'(2) = 9"},
        {"no tangent at a corner", "abs(x)", {{"tangentA", "0"}}, "tangentButton", "tangentAnswer",
         "Não há recta tangente em x = 0: f não é derivável em x = 0 (ou não foi possível prová-lo)."},
        {"average rate", "x^2", {{"rateA", "1"}, {"rateB", "3"}}, "rateButton",
         "rateAnswer", "Taxa média de variação em [1; 3] = 4 ✓\nRecta secante: y = 4x - 3"},
        {"not a number", "x^2", {{"equationK", "2x"}}, "equationButton", "equationAnswer",
         "Escreva um número: \"2x\" tem uma variável."},
        {"malformed", "x^2", {{"valueA", "2+*3"}}, "valueButton", "valueAnswer", nullptr},
        // A decimal comma is read as the answers write it; a comma between the arguments of
        // a function of two arguments still separates them.
        {"decimal comma", "x^2", {{"valueA", "0,5"}}, "valueButton", "valueAnswer",
         "f(0,5) = 0,25 ✓"},
        {"decimal point echoed with a comma", "x^2", {{"valueA", "1.5"}}, "valueButton",
         "valueAnswer", "f(1,5) = 2,25 ✓"},
        {"comma between arguments", "x^2", {{"valueA", "min(3,1)"}}, "valueButton",
         "valueAnswer", "f(min(3,1)) = 1 ✓"},
        {"f(x) = k with a decimal comma", "2x", {{"equationK", "2,5"}}, "equationButton",
         "equationAnswer", "f(x) = 2,5 tem uma solução em [-12; 12]:\nx = 1,25 ✓"},
        {"extremes with decimal commas", "x^2", {{"extremaA", "0,5"}, {"extremaB", "1,5"}},
         "extremaButton", "extremaAnswer",
         "Em [0,5; 1,5]:\nMáximo = 2,25, atingido em x = 1,5 ✓\nMínimo = 0,25, atingido em x = 0,5 ✓"},
        {"average rate with decimal commas", "x^2", {{"rateA", "0,5"}, {"rateB", "1,5"}},
         "rateButton", "rateAnswer", "Taxa média de variação em [0,5; 1,5] = 2 ✓\nRecta secante: y = 2x - 0,75"},
        {"g(x) with a decimal comma", "x^2", {{"intersectionG", "0,25"}}, "intersectionButton",
         "intersectionAnswer", "Os gráficos de f e g intersectam-se em 2 pontos em [-12; 12]:\n(-0,5; 0,25) ✓\n(0,5; 0,25) ✓"},
        // Where f = k (or f = g) on a whole stretch the solutions are infinitely many: no count;
        // where a part is left undecided, the count is at least one.
        {"f(x) = k on a stretch", "x+4 se x<1; 3 se x>=1", {{"equationK", "3"}}, "equationButton", "equationAnswer",
         "f(x) = 3 tem infinitas soluções em [-12; 12]:\nx = -1 ✓\nx = 1 ✓\ntodos os x de [1; 12]"},
        {"graphs that meet on a stretch", "x^2 se x<0; x+1 se x>=0", {{"intersectionG", "x+1"}}, "intersectionButton",
         "intersectionAnswer",
         "Os gráficos de f e g intersectam-se em infinitos pontos em [-12; 12]:\n(≈ -0,62; ≈ 0,38) ✓\n(0; 1) ✓\n"
         "f = g em todos os x de [≈ 1,4 × 10^-12; 12]"},
        {"graphs that meet where the study cannot decide", "x+2 se x<0; x^2 se x>=0", {{"intersectionG", "x^2"}},
         "intersectionButton", "intersectionAnswer",
         "Os gráficos de f e g intersectam-se em pelo menos 2 pontos em [-12; 12]:\n(-1; 1) ✓\n(0; 0) ✓\n"
         "Não foi possível decidir em [≈ 1,4 × 10^-12; 12]: não foi possível decidir se há soluções aqui."},
        // Limits, continuity and Bolzano's theorem, on functions by branches too.
        {"limit at a jump", "x se x<1; x+2 se x>=1", {{"limitA", "1"}}, "limitButton",
         "limitAnswer", "não existe lim x→1 f(x): lim x→1⁻ f(x) = 1 e lim x→1⁺ f(x) = 3 ✓"},
        {"limit at a hole", "sen(x)/x", {{"limitA", "0"}}, "limitButton", "limitAnswer",
         "lim x→0 f(x) = 1 ✓"},
        {"continuity at the junction", "(exp(x)-1)/(2x) se x<0; x+1/2 se x>=0", {{"continuityA", "0"}},
         "continuityButton", "continuityAnswer",
         "f(0) = 1/2; lim x→0⁻ f(x) = 1/2; lim x→0⁺ f(x) = 1/2 ✓\nf é contínua em x = 0 ✓"},
        {"Bolzano", "x^3+x", {{"bolzanoA", "1"}, {"bolzanoB", "2"}, {"bolzanoK", "3"}},
         "bolzanoButton", "bolzanoAnswer",
         "f é contínua em [1; 2] ✓\nf(1) = 2 e f(2) = 10, e f(1) < 3 < f(2) ✓\n"
         "Pelo Teorema de Bolzano, existe pelo menos um c ∈ ]1; 2[ tal que f(c) = 3 ✓"},
        {"Bolzano across a jump", "x se x<1; x+2 se x>=1", {{"bolzanoA", "0"}, {"bolzanoB", "2"}, {"bolzanoK", "2"}},
         "bolzanoButton", "bolzanoAnswer",
         "A hipótese de continuidade falha: f não é contínua em x = 1: lim x→1⁻ f(x) = 1 e f(1) = 3 ✓\n"
         "Não se pode aplicar o Teorema de Bolzano em [0; 2]."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString answer = use(c.function, c.inputs, c.button, c.answer);
        if (c.expected)
            EXPECT_EQ(answer.toStdString(), c.expected);
        else
            EXPECT_TRUE(answer.startsWith(QStringLiteral("Erro na expressão: "))) << answer.toStdString();
    }
}

TEST_F(ToolsPageTest, RefusedWithoutAGraph)
{
    ui(form)->Função1->setText(QString());
    edit("valueA")->setText(QStringLiteral("1"));
    button("valueButton")->click();
    EXPECT_EQ(label("valueAnswer")->text(), QStringLiteral("Não existe função."));
    ui(form)->Função1->setText(QStringLiteral("x^2"));
    form->DesenharEixos_Click();
    edit("tangentA")->setText(QStringLiteral("1"));
    button("tangentButton")->click();
    EXPECT_EQ(label("tangentAnswer")->text(), QStringLiteral("Deve desenhar primeiro o gráfico da função."));
    EXPECT_TRUE(form->toolDrawings().empty());
}

TEST_F(ToolsPageTest, TableOfValues)
{
    draw("2x+1");
    edit("tableStart")->setText(QStringLiteral("0"));
    edit("tableStep")->setText(QStringLiteral("0.5"));
    control<QSpinBox>(*page, "tableRows")->setValue(5);
    control<QCheckBox>(*page, "tableFirst")->setChecked(true);
    button("tableButton")->click();
    const char* expected[5][3] = {{"0", "1", "2"}, {"0,5", "2", "2"}, {"1", "3", "2"}, {"1,5", "4", "2"}, {"2", "5", "2"}};
    ASSERT_EQ(table()->rowCount(), 5);
    ASSERT_EQ(table()->columnCount(), 3);
    EXPECT_EQ(table()->horizontalHeaderItem(2)->text(), QStringLiteral("f'(x)"));
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(table()->item(r, c)->text().toStdString(), expected[r][c]) << r << "," << c;
    EXPECT_EQ(label("tableAnswer")->text(), QStringLiteral("Tabela de 5 linhas; todos os valores provados (— não existe)."));
    EXPECT_EQ(ToolsPage::copyText(label("tableAnswer")),
              QStringLiteral("x\tf(x)\tf'(x)\n0\t1\t2\n0,5\t2\t2\n1\t3\t2\n1,5\t4\t2\n2\t5\t2"));

    // A value f does not take is read "não existe"; the rows stop at 1000.
    draw("ln(x)");
    edit("tableStart")->setText(QStringLiteral("-1"));
    edit("tableStep")->setText(QStringLiteral("1"));
    control<QCheckBox>(*page, "tableFirst")->setChecked(false);
    control<QSpinBox>(*page, "tableRows")->setValue(5000);
    button("tableButton")->click();
    EXPECT_EQ(table()->rowCount(), 1000);
    EXPECT_EQ(table()->item(0, 1)->text(), QStringLiteral("—"));
    EXPECT_EQ(table()->item(0, 1)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("não existe"));
}

TEST_F(ToolsPageTest, TableStepWithADecimalComma)
{
    draw("x");
    edit("tableStart")->setText(QStringLiteral("0,25"));
    edit("tableStep")->setText(QStringLiteral("0,5"));
    control<QSpinBox>(*page, "tableRows")->setValue(3);
    button("tableButton")->click();
    ASSERT_EQ(table()->rowCount(), 3);
    EXPECT_EQ(table()->item(2, 0)->text(), QStringLiteral("1,25"));
}

// Every answer belongs to the function and window it was computed for: a new Desenhar, Apagar
// or new axes clears it, and the page names the function its answers speak of.
TEST_F(ToolsPageTest, AnswersFollowTheDrawing)
{
    draw("exp(x)");
    EXPECT_EQ(label("subject")->text(), QStringLiteral("As respostas são sobre f(x) = exp(x), na janela [-12; 12]."));
    edit("equationK")->setText(QStringLiteral("3"));
    button("equationButton")->click();
    settle();
    edit("tangentA")->setText(QStringLiteral("0"));
    button("tangentButton")->click();
    edit("valueA")->setText(QStringLiteral("0"));
    button("valueButton")->click();
    ASSERT_FALSE(label("equationAnswer")->text().isEmpty());
    ASSERT_FALSE(label("tangentAnswer")->text().isEmpty());

    // Another function drawn over the same axes.
    ui(form)->Função1->setText(QStringLiteral("x^2-9"));
    form->Desenhar_Click();
    EXPECT_EQ(label("subject")->text(), QStringLiteral("As respostas são sobre f(x) = x^2-9, na janela [-12; 12]."));
    for (QLabel* answer : {label("equationAnswer"), label("tangentAnswer"), label("valueAnswer")})
        EXPECT_TRUE(answer->text().isEmpty()) << answer->text().toStdString();
    for (int i = 0; i < points()->count(); ++i)
        EXPECT_FALSE(points()->item(i)->text().contains(QStringLiteral("tangência"))) << points()->item(i)->text().toStdString();

    // The same function on other axes, then Apagar.
    edit("valueA")->setText(QStringLiteral("2"));
    button("valueButton")->click();
    EXPECT_EQ(label("valueAnswer")->text(), QStringLiteral("f(2) = -5 ✓"));
    draw("x^2-9", {"-6", "6", "-12", "12", "1", "1"});
    EXPECT_TRUE(label("valueAnswer")->text().isEmpty());
    button("valueButton")->click();
    EXPECT_EQ(label("valueAnswer")->text(), QStringLiteral("f(2) = -5 ✓"));
    ui(form)->Função1->setText(QStringLiteral("x^2-9"));
    form->Desenhar_Click();
    EXPECT_EQ(label("valueAnswer")->text(), QStringLiteral("f(2) = -5 ✓")) << "the same drawing again keeps it";
    form->ApagarGráfico_Click();
    EXPECT_TRUE(label("valueAnswer")->text().isEmpty());
    EXPECT_TRUE(label("subject")->text().startsWith(QStringLiteral("Nenhum gráfico desenhado")));

    // An answer still being computed when the drawing changes is never shown.
    draw("ln(x)");
    edit("equationK")->setText(QStringLiteral("1"));
    button("equationButton")->click();
    ui(form)->Função1->setText(QStringLiteral("x^2"));
    form->Desenhar_Click();
    settle();
    EXPECT_TRUE(label("equationAnswer")->text().isEmpty()) << label("equationAnswer")->text().toStdString();
}

TEST_F(ToolsPageTest, CopyPutsTheAnswerOnTheClipboard)
{
    draw("x^2");
    edit("tangentA")->setText(QStringLiteral("1"));
    button("tangentButton")->click();
    QPushButton* copy = nullptr;
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->accessibleName() == QStringLiteral("Copiar a equação da tangente"))
            copy = b;
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->isEnabled());
    copy->click();
    EXPECT_EQ(platform.clipboardText, label("tangentAnswer")->text());
}

// f' of x^2 is the line through (0, 0) and (1, 2), drawn in a colour of its own over the
// graph; it is part of the picture until the axes are drawn again.
TEST_F(ToolsPageTest, DerivativeDrawnAndErased)
{
    draw("x^2");
    button("firstDerivativeButton")->click();
    ASSERT_EQ(form->toolDrawings().size(), 1u);
    EXPECT_EQ(form->toolDrawings()[0].colour, FirstToolColour);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 2.0}, {-2.0, -4.0}, {3.0, 6.0}})
        EXPECT_EQ(at(x, y), FirstToolColour) << x << "," << y;
    EXPECT_FALSE(near(1, 1, FirstToolColour, 2)); // the graph of f itself is not covered there
    EXPECT_EQ(at(1, 1), QColor(Qt::blue));
    EXPECT_TRUE(label("legend")->text().contains(QStringLiteral("f'(x) (laranja)")));

    // f'' of x^2 is 2, in the next colour.
    button("secondDerivativeButton")->click();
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
    EXPECT_EQ(label("legend")->text(), QStringLiteral("Nada desenhado pelas ferramentas."));
    draw("x^2");
    button("firstDerivativeButton")->click();
    form->ResetB_Click();
    EXPECT_EQ(count(ui(form)->Picture1->image(), FirstToolColour), 0);
    EXPECT_EQ(at(1, 1), QColor(Qt::blue));
}

TEST_F(ToolsPageTest, LinesAndIntersectionDrawn)
{
    draw("x^2");
    edit("tangentA")->setText(QStringLiteral("1"));
    button("tangentButton")->click();
    const QColor tangent = form->toolDrawings().at(0).colour;
    for (double x : {-3.0, 0.0, 4.0})
        EXPECT_TRUE(near(x, 2 * x - 1, tangent)) << x;
    edit("intersectionG")->setText(QStringLiteral("2x+3"));
    button("intersectionButton")->click();
    settle();
    ASSERT_EQ(form->toolDrawings().size(), 2u);
    const QColor g = form->toolDrawings()[1].colour;
    EXPECT_NE(g, tangent);
    EXPECT_TRUE(near(-4, -5, g));
    EXPECT_TRUE(near(5, 13, g) || 13 >= form->ValorYmax);
    // The intersections and the point of tangency are offered for the export.
    QStringList offered;
    for (int i = 0; i < points()->count(); ++i)
        offered << points()->item(i)->text();
    EXPECT_TRUE(offered.contains(QStringLiteral("Ponto de tangência (1; 1)"))) << offered.join('|').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("Intersecção com g (-1; 1)")));
    EXPECT_TRUE(offered.contains(QStringLiteral("Intersecção com g (3; 9)")));
}

TEST_F(ToolsPageTest, KeyboardAndScreenReader)
{
    draw("x^3-3x");
    // Enter in a box runs its tool.
    edit("valueA")->setText(QStringLiteral("-1"));
    QTest::keyClick(edit("valueA"), Qt::Key_Return);
    EXPECT_EQ(label("valueAnswer")->text(), QStringLiteral("f(-1) = 2 ✓"));
    // Every control of the page takes the keyboard focus; the answers too, to be read.
    for (QWidget* w : page->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w)
            || qobject_cast<QSpinBox*>(w) || w == label("valueAnswer") || w == points() || w == table()) {
            EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << w->objectName().toStdString();
        }
    // An answer is a label whose text is what a screen reader reads (its announcement goes
    // through the desktop's accessibility bridge, which a headless test does not have).
    edit("valueA")->setText(QStringLiteral("0"));
    button("valueButton")->click();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label("valueAnswer"));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("f de 0 igual a 0, provado"));
}

TEST_F(ToolsPageTest, ExportWithTheTickedPoints)
{
    draw("x^3-3x");
    page->refreshPoints();
    settle();
    int ticked = 0;
    for (int i = 0; i < points()->count(); ++i) {
        QListWidgetItem* item = points()->item(i);
        if (item->text().startsWith(QStringLiteral("Máximo relativo")) || item->text().startsWith(QStringLiteral("Mínimo relativo"))) {
            item->setCheckState(Qt::Checked);
            ++ticked;
        }
    }
    ASSERT_EQ(ticked, 2);
    // The list is walked and ticked with the keyboard too.
    points()->setCurrentRow(0);
    const Qt::CheckState before = points()->item(0)->checkState();
    QTest::keyClick(points(), Qt::Key_Space);
    EXPECT_NE(points()->item(0)->checkState(), before);
    points()->item(0)->setCheckState(before);
    QTemporaryDir dir;
    // A name without an extension is a PNG; another extension is refused and asked again.
    platform.fileNameAnswers = {dir.filePath(QStringLiteral("grafico.bmp")), dir.filePath(QStringLiteral("grafico.svg"))};
    button("exportButton")->click();
    EXPECT_EQ(platform.messageTexts(), QStringList{QStringLiteral("Essa extensão não é permitida.")});
    ASSERT_EQ(platform.saveDialogs.size(), 2u);
    EXPECT_EQ(platform.saveDialogs[0].filter, QStringLiteral("Imagem PNG (*.png);;Desenho SVG (*.svg);;Documento PDF (*.pdf)"));
    QFile svg(dir.filePath(QStringLiteral("grafico.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("(-1; 2)")));
    EXPECT_TRUE(text.contains(QStringLiteral("(1; -2)")));
    EXPECT_FALSE(text.contains(QStringLiteral("(0; 0)"))); // not ticked
    EXPECT_EQ(label("exportAnswer")->text(),
              QStringLiteral("Gráfico guardado em %1, com 2 pontos legendados.").arg(QDir::toNativeSeparators(svg.fileName())));

    platform.fileNameAnswers = {dir.filePath(QStringLiteral("grafico"))};
    button("exportButton")->click();
    QImage png(dir.filePath(QStringLiteral("grafico.png")));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), form->drawingPicture().size());

    platform.fileNameAnswers = {dir.filePath(QStringLiteral("grafico.pdf"))};
    button("exportButton")->click();
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(dir.filePath(QStringLiteral("grafico.pdf"))), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 1);
    const QString pdfText = pdf.getAllText(0).text();
    EXPECT_TRUE(pdfText.contains(QStringLiteral("(-1; 2)")) && pdfText.contains(QStringLiteral("(1; -2)"))) << pdfText.toStdString();

    // Apagar takes the drawing, and with it what the page found about it.
    form->ApagarGráfico_Click();
    EXPECT_EQ(points()->count(), 0);
}

// The exact forms follow the decimals in f(a), f(x) = k, the intersections, the extreme values
// and the tangent, each confirmed by the ball arithmetic; a tangent at a rational point of a
// polynomial is exact as its decimals are.
TEST_F(ToolsPageTest, ExactFormsBesideTheDecimals)
{
    useHelper(QStringLiteral(ZELVORA_CAS_PATH));
    const struct Case {
        const char* function;
        std::vector<std::pair<const char*, const char*>> inputs;
        const char* button;
        const char* answer;
        const char* expected;
    } cases[] = {
        {"ln(x)", {{"valueA", "2"}}, "valueButton", "valueAnswer", "f(2) = ln 2 ≈ 0,69 ✓"},
        {"exp(x)", {{"equationK", "3"}}, "equationButton", "equationAnswer", "f(x) = 3 tem uma solução em [-12; 12]:\nx = ln 3 ≈ 1,10 ✓"},
        {"x^2", {{"tangentA", "0,75"}}, "tangentButton", "tangentAnswer",
         "Recta tangente em x = 0,75: y = 1,5x - 0,5625 ✓\nPonto de tangência (0,75; 0,5625); declive f'(0,75) = 1,5"},
        {"x^2", {{"intersectionG", "x+1"}}, "intersectionButton", "intersectionAnswer",
         "Os gráficos de f e g intersectam-se em 2 pontos em [-12; 12]:\n((1 - √5)/2 ≈ -0,62; (3 - √5)/2 ≈ 0,38) ✓\n"
         "((1 + √5)/2 ≈ 1,62; (3 + √5)/2 ≈ 2,62) ✓"},
        {"x^3-6x", {{"extremaA", "0"}, {"extremaB", "3"}}, "extremaButton", "extremaAnswer",
         "Em [0; 3]:\nMáximo = 9, atingido em x = 3 ✓\nMínimo = -4√2 ≈ -5,66, atingido em x = √2 ≈ 1,41 ✓"},
        {"exp(x)", {{"extremaA", "-3"}, {"extremaB", "2"}}, "extremaButton", "extremaAnswer",
         "Em [-3; 2]:\nMáximo = e^2 ≈ 7,39, atingido em x = 2 ✓\nMínimo = 1/e^3 ≈ 0,05, atingido em x = -3 ✓"},
        {"exp(x)", {{"tangentA", "2"}}, "tangentButton", "tangentAnswer",
         "Recta tangente em x = 2: y = (e^2)x - e^2 ≈ 7,39x - 7,39 ✓\nPonto de tangência (2; e^2 ≈ 7,39); declive f'(2) = e^2 ≈ 7,39"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(use(c.function, c.inputs, c.button, c.answer).toStdString(), c.expected);
    }
    // The screen reader's name says the mark in words.
    EXPECT_TRUE(label("tangentAnswer")->accessibleName().contains(QStringLiteral("≈ 7,39x - 7,39, provado")))
        << label("tangentAnswer")->accessibleName().toStdString();
}

// The decimals come at once; a helper that is slow, then one that dies, leaves them alone, and
// the next answer has its exact form.
TEST_F(ToolsPageTest, TheDecimalsDoNotWaitForTheHelper)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("helper"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Slow the first time it starts, dead the second, the real one afterwards.
    file.write(QStringLiteral("#!/bin/sh\nif [ -e '%1' ]; then exec '%2'; fi\nif [ -e '%3' ]; then touch '%1'; exit 1; fi\n"
                              "touch '%3'\nsleep 1\nexec '%2'\n")
                   .arg(dir.filePath(QStringLiteral("died")), QStringLiteral(ZELVORA_CAS_PATH), dir.filePath(QStringLiteral("slow")))
                   .toLocal8Bit());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    useHelper(script);
    draw("ln(x)");
    edit("valueA")->setText(QStringLiteral("2"));
    button("valueButton")->click();
    EXPECT_EQ(label("valueAnswer")->text(), QStringLiteral("f(2) ≈ 0,69 ✓"));
    settle();
    EXPECT_EQ(label("valueAnswer")->text(), QStringLiteral("f(2) = ln 2 ≈ 0,69 ✓"));
    // A new page starts a helper of its own, which dies: the decimals stay, and the next answer
    // starts a fresh helper.
    page = std::make_unique<ToolsPage>(*form, platform);
    edit("valueA")->setText(QStringLiteral("3"));
    button("valueButton")->click();
    settle();
    EXPECT_EQ(label("valueAnswer")->text(), QStringLiteral("f(3) ≈ 1,10 ✓"));
    button("valueButton")->click();
    settle();
    EXPECT_EQ(label("valueAnswer")->text(), QStringLiteral("f(3) = ln 3 ≈ 1,10 ✓"));
}

} // namespace
} // namespace zelvora
