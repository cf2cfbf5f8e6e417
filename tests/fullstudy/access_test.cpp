// The "Estudo da função" window as a blind student meets it: through Qt's accessibility
// interfaces (what the desktop's bridge hands to a screen reader) and the keyboard alone.
#include "calculus/exactforms.h"
#include "cas/exactform.h"
#include "fullstudy/functionstudywindow.h"
#include "fullstudy/spoken.h"
#include "fullstudy/toolspage.h"
#include "tests/fullstudy/toolrow.h"
#include "platform/fakenavigator.h"
#include "platform/fakeplatform.h"
#include "study/form1.h"
#include "study/form1access.h"
#include "tests/fullstudy/handmade.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace zelvora {
namespace {

// Long enough for a study on a loaded machine; a study that never ends fails the test.
constexpr int StudyTimeout = 20000;

/// The symbols a speech synthesiser reads as something else ("intersecção", "norma do vector",
/// "sinal de visto", "fechar parênteses rectos").
const QString Unspeakable = QStringLiteral("✓∩∪‖↗↘≈[]");

QString spokenSymbol(const QString& name)
{
    for (const QChar c : Unspeakable)
        if (name.contains(c))
            return QString(c);
    return {};
}

QString nameOf(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<none>");
}

/// The notifications that start showing, by name: the desktop's bridge tells each as
/// object:state-changed:showing, which a screen reader speaks wherever the focus is. (Qt sends
/// its accessibility events only to an active bridge, which a headless test has not; a widget
/// shows with its event all the same.)
class Notifications : public QObject {
public:
    Notifications() { qApp->installEventFilter(this); }
    ~Notifications() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && object->isWidgetType())
            if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
                face && face->role() == QAccessible::Notification)
                shown << face->text(QAccessible::Name);
        return false;
    }
};

class StudyWindowAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<Form1>(platform, navigator);
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override
    {
        delete window.data();
        form.reset();
    }

    /// Draws the expression, opens the window over it with the hand-made study and waits for it.
    void open(const char* expression)
    {
        ui(form)->Função1->setText(QString::fromUtf8(expression));
        form->DesenharEixos_Click();
        form->Desenhar_Click();
        ASSERT_TRUE(form->GraficoDesenhado);
        window = new FunctionStudyWindow(*form, platform, [](const std::string& e, double, double, bool,
                                                             const calculus::StudyOptions&) {
            const auto studies = handmade::all();
            const auto it = studies.find(e);
            return it != studies.end() ? it->second : handmade::base(e);
        });
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->busy() && window->study(); }, StudyTimeout));
    }

    /// The widgets Tab stops at, from the one with the focus round to it again.
    std::vector<QWidget*> tabStops()
    {
        std::vector<QWidget*> stops;
        QWidget* first = QApplication::focusWidget();
        do {
            stops.push_back(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } while (QApplication::focusWidget() != first && stops.size() < 200);
        return stops;
    }

    FakePlatform platform;
    FakeNavigator navigator;
    std::unique_ptr<Form1> form;
    QPointer<FunctionStudyWindow> window;
};

} // namespace

// A number written with its exact form is said with it, in words, before the decimal the text
// gives beside it; a number with none is said as before.
TEST(SpokenNumbers, SayTheExactFormWhereThereIsOne)
{
    const auto form = [](const char* expr) {
        const cas::Rendered r = cas::render(cas::parseExpr(expr));
        return calculus::ExactForm{r.text, r.latex, r.expr, true};
    };
    const auto near = [](double v) { return calculus::Number::enclosed(v, std::nextafter(v, -1e9), std::nextafter(v, 1e9)); };
    struct Row {
        calculus::Number x;
        std::optional<calculus::ExactForm> exact;
        const char* said;
    } rows[] = {
        {near(0.6931471805599453), form("ln(2)"), "x igual a logaritmo de 2, aproximadamente 0,69"},
        {near(1.0471975511965976), form("pi/3"), "x igual a pi sobre 3, aproximadamente 1,05"},
        {near(0.2679491924311227), form("2-sqrt(3)"), "x igual a 2 menos raiz quadrada de 3, aproximadamente 0,27"},
        {near(-0.18393972058572117), form("-1/(2*e)"), "x igual a menos 1 sobre 2 vezes e, aproximadamente menos 0,18"},
        {calculus::Number::exactly(0.5), calculus::fractionForm(0.5), "x igual a 1 sobre 2"},
        {near(1.7320508075688772), std::nullopt, "x aproximadamente 1,73"},
    };
    for (Row& r : rows) {
        r.x.form = r.exact;
        EXPECT_EQ(fullstudy::spoken::relation(QStringLiteral("x"), r.x).toStdString(), r.said);
    }
}

TEST_F(StudyWindowAccessTest, ADialogThatOpensOnItsFirstLine)
{
    open("x^3-3x");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->role(), QAccessible::Dialog);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Estudo da função"));
    // The first line has the focus, and says the function, the window and that the study is done.
    EXPECT_EQ(QApplication::focusWidget(), window->functionLabel);
    // The search for exact forms may still be going on; it is said after the study's state.
    EXPECT_TRUE(nameOf(window->functionLabel).startsWith(QStringLiteral("f de x igual a x elevado a 3 menos 3x. "
                                                                        "Janela: intervalo fechado de menos 12 a 12. Estudo concluído.")))
        << nameOf(window->functionLabel).toStdString();
}

TEST_F(StudyWindowAccessTest, EveryStatementIsATabStopNamedInWords)
{
    open("x^3-3x");
    const std::vector<QWidget*> stops = tabStops();
    QStringList spoken;
    std::vector<int> heights;
    for (QWidget* stop : stops)
        if (qobject_cast<StatementLine*>(stop)) {
            spoken << nameOf(stop);
            if (window->scroller->widget()->isAncestorOf(stop))
                heights.push_back(stop->mapTo(window->scroller->widget(), QPoint()).y());
        }
    // In reading order, top to bottom, as paragraphs (whose role a screen reader does not say).
    EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end())) << spoken.join('\n').toStdString();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->domainLabel->lines().first())->role(), QAccessible::Paragraph);
    // Every statement shown on the study page is reached, in reading order, and said in words.
    const QList<StatementLine*> lines = window->scroller->widget()->findChildren<StatementLine*>();
    int shown = 0;
    for (StatementLine* line : lines) {
        if (!line->isVisibleTo(window))
            continue;
        ++shown;
        SCOPED_TRACE(line->text().toStdString());
        EXPECT_NE(std::find(stops.begin(), stops.end(), line), stops.end());
        EXPECT_FALSE(nameOf(line).isEmpty());
        EXPECT_EQ(spokenSymbol(nameOf(line)), QString()) << nameOf(line).toStdString();
    }
    EXPECT_GE(shown, 14);
    for (const char* statement : {"Domínio na janela: o intervalo fechado de menos 12 a 12",
                                  "zero, x aproximadamente menos 1,73, provado", "zero, x igual a 0, provado",
                                  "f é crescente no intervalo fechado de menos 12 a menos 1 e no intervalo fechado de 1 a 12, provado",
                                  "f é decrescente no intervalo fechado de menos 1 a 1, provado",
                                  "Máximo relativo 2 em x igual a menos 1, provado",
                                  "Mínimo relativo menos 2 em x igual a 1, provado",
                                  "O gráfico tem a concavidade voltada para baixo no intervalo fechado de menos 12 a 0, provado",
                                  "Ponto de inflexão em x igual a 0 e y igual a 0, provado"})
        EXPECT_TRUE(spoken.contains(QString::fromUtf8(statement))) << statement << "\n" << spoken.join('\n').toStdString();
    // The legend says how each mark is spoken.
    for (const char* word : {"provado", "não provado", "valor aproximado", "f não está definida"})
        EXPECT_TRUE(nameOf(window->legendLabel).contains(QString::fromUtf8(word))) << word;
    // The visible text keeps the exam's symbols.
    EXPECT_EQ(window->zerosLabel->lines().first()->text(), QStringLiteral("x ≈ -1,73 ✓"));
    // The arrows go from statement to statement too.
    window->zerosLabel->lines().first()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), window->zerosLabel->lines().at(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), window->zerosLabel->lines().at(0));
}

TEST_F(StudyWindowAccessTest, EveryCellAndHeaderOfTheTablesIsSpoken)
{
    struct Spoken {
        QTableWidget* FunctionStudyWindow::*table;
        int row;
        int column;
        const char* cell;
        const char* columnHeader;
        const char* rowHeader;
    };
    const struct {
        const char* expression;
        std::vector<Spoken> cells;
    } cases[] = {
        {"x^3-3x",
         {{&FunctionStudyWindow::signTable, 0, 0, "sem valor", "x igual a menos 12", "f"},
          {&FunctionStudyWindow::signTable, 0, 1, "f negativa", "intervalo aberto de menos 12 a aproximadamente menos 1,73", "f"},
          {&FunctionStudyWindow::signTable, 0, 2, "f igual a zero, provado", "x aproximadamente menos 1,73", "f"},
          {&FunctionStudyWindow::variationTable, 0, 1, "f linha positiva", "intervalo aberto de menos 12 a menos 1", "f linha"},
          {&FunctionStudyWindow::variationTable, 0, 2, "f linha igual a zero, provado", "x igual a menos 1", "f linha"},
          {&FunctionStudyWindow::variationTable, 1, 0, "f igual a menos 1692", "x igual a menos 12", "f"},
          {&FunctionStudyWindow::variationTable, 1, 1, "f crescente", "intervalo aberto de menos 12 a menos 1", "f"},
          {&FunctionStudyWindow::variationTable, 1, 2, "máximo relativo 2, provado", "x igual a menos 1", "f"},
          {&FunctionStudyWindow::variationTable, 1, 3, "f decrescente", "intervalo aberto de menos 1 a 1", "f"},
          {&FunctionStudyWindow::concavityTable, 0, 1, "f duas linhas negativa", "intervalo aberto de menos 12 a 0", "f duas linhas"},
          {&FunctionStudyWindow::concavityTable, 1, 1, "concavidade voltada para baixo", "intervalo aberto de menos 12 a 0", "f"},
          {&FunctionStudyWindow::concavityTable, 1, 2, "ponto de inflexão, f igual a 0, provado", "x igual a 0", "f"},
          {&FunctionStudyWindow::concavityTable, 1, 3, "concavidade voltada para cima", "intervalo aberto de 0 a 12", "f"}}},
        {"(x^2-4)/(x-1)",
         {{&FunctionStudyWindow::signTable, 0, 4, "f não definida", "x igual a 1", "f"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        open(c.expression);
        // Every cell and header of the three tables has words, and none of the symbols.
        for (QTableWidget* table : {window->signTable, window->variationTable, window->concavityTable}) {
            QAccessibleTableInterface* face = QAccessible::queryAccessibleInterface(table)->tableInterface();
            ASSERT_TRUE(face);
            ASSERT_GT(face->rowCount() * face->columnCount(), 0);
            for (int r = 0; r < face->rowCount(); ++r)
                for (int col = 0; col < face->columnCount(); ++col) {
                    QAccessibleInterface* cell = face->cellAt(r, col);
                    ASSERT_TRUE(cell);
                    const QString name = cell->text(QAccessible::Name);
                    EXPECT_FALSE(name.isEmpty()) << r << "," << col;
                    EXPECT_EQ(spokenSymbol(name), QString()) << name.toStdString();
                    QAccessibleTableCellInterface* inCell = cell->tableCellInterface();
                    ASSERT_TRUE(inCell);
                    for (QAccessibleInterface* header : inCell->columnHeaderCells() + inCell->rowHeaderCells()) {
                        const QString said = header->text(QAccessible::Name);
                        EXPECT_FALSE(said.isEmpty());
                        EXPECT_EQ(spokenSymbol(said), QString()) << said.toStdString();
                        EXPECT_FALSE(said.contains(QLatin1Char('\''))) << said.toStdString();
                    }
                }
        }
        for (const Spoken& s : c.cells) {
            QTableWidget* table = (*window).*(s.table);
            SCOPED_TRACE(table->objectName().toStdString() + " " + std::to_string(s.row) + "," + std::to_string(s.column));
            QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(table)->tableInterface()->cellAt(s.row, s.column);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8(s.cell));
            const QList<QAccessibleInterface*> columns = cell->tableCellInterface()->columnHeaderCells();
            const QList<QAccessibleInterface*> rows = cell->tableCellInterface()->rowHeaderCells();
            ASSERT_EQ(columns.size(), 1);
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(columns.first()->text(QAccessible::Name), QString::fromUtf8(s.columnHeader));
            EXPECT_EQ(rows.first()->text(QAccessible::Name), QString::fromUtf8(s.rowHeader));
        }
        delete window.data();
    }
}

TEST_F(StudyWindowAccessTest, EscapeClosesAndGivesTheFocusBack)
{
    ui(form)->Xmin->setFocus();
    open("x^3-3x");
    EXPECT_EQ(QApplication::focusWidget(), window->functionLabel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(!window || !window->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), ui(form)->Xmin);
}

TEST_F(StudyWindowAccessTest, EnterPressesTheFocusedButton)
{
    open("x^3-3x");
    window->copyButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->copyButton, Qt::Key_Return);
    EXPECT_TRUE(platform.clipboardText.contains(QStringLiteral("Quadro de variação de f")));
    // On the tools page too: Enter on Calcular f(a) computes, as Space does.
    window->pages->setCurrentIndex(1);
    ASSERT_TRUE(window->tools);
    control<QLineEdit>(*window->tools, "valueA")->setText(QStringLiteral("2"));
    control<QPushButton>(*window->tools, "valueButton")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control<QPushButton>(*window->tools, "valueButton"), Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_COMPARE(control<QLabel>(*window->tools, "valueAnswer")->text(), QStringLiteral("f(2) = 2 ✓"));
    // Fechar closes.
    window->closeButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->closeButton, Qt::Key_Return);
    EXPECT_TRUE(!window || !window->isVisible());
}

TEST_F(StudyWindowAccessTest, ToolsPageIsNamedAndItsAnswerIsSpokenWhereTheFocusIs)
{
    open("x^3-3x");
    // Ctrl+Tab from a statement of the study: the tools, with the focus in their first box.
    window->domainLabel->lines().first()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(window->pages->currentIndex(), 1);
    ASSERT_TRUE(window->tools);
    EXPECT_EQ(nameOf(window->pages->currentWidget()), QStringLiteral("Ferramentas"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->pages->currentWidget())->role(), QAccessible::Pane);
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(*window->tools, "valueA"));
    // And back, on the first statement of the study.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window->pages->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), window->domainLabel->lines().first());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    // f(2): typed, Enter, and the answer is told as a notification that shows, which a screen
    // reader speaks wherever the focus is; the focus stays in the box.
    control<QLineEdit>(*window->tools, "valueA")->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(control<QLineEdit>(*window->tools, "valueA"), QStringLiteral("2"));
    Notifications notifications;
    QTest::keyClick(control<QLineEdit>(*window->tools, "valueA"), Qt::Key_Return);
    QTRY_COMPARE(control<QLabel>(*window->tools, "valueAnswer")->text(), QStringLiteral("f(2) = 2 ✓"));
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(*window->tools, "valueA"));
    EXPECT_EQ(notifications.shown, QStringList {QStringLiteral("f de 2 igual a 2, provado")});
    // The same answer again is spoken again.
    QTest::keyClick(control<QLineEdit>(*window->tools, "valueA"), Qt::Key_Return);
    QTRY_COMPARE(notifications.shown.size(), 2);
}

TEST_F(StudyWindowAccessTest, TheStudyWindowsExpressionBoxIsReadWhole)
{
    ui(form)->Função1->setText(QStringLiteral("5sen(x)"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(ui(form)->Função1);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->role(), QAccessible::EditableText);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Expressão analítica"));
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("5sen(x)"));
    QAccessibleTextInterface* text = face->textInterface();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->characterCount(), 7);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("5sen(x)"));
    // A screen reader builds the line from the runs of attributes: each covers the whole text.
    for (int offset = 0; offset <= 7; ++offset) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(start, 0) << offset;
        EXPECT_EQ(end, 7) << offset;
    }
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(3, QAccessible::LineBoundary, &start, &end), QStringLiteral("5sen(x)"));
    // Typing through the interface edits the box.
    face->editableTextInterface()->insertText(7, QStringLiteral("+1"));
    EXPECT_EQ(ui(form)->Função1->text(), QStringLiteral("5sen(x)+1"));
}

} // namespace zelvora
