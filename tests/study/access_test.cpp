// The study window from the keyboard, through a screen reader's eyes, and with the wheel.
#include "tests/study/fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <vector>

using namespace zelvora;


namespace {

class AccessTest : public Form1Test {
protected:
    /// Shows the window as the active one, so that its shortcuts and the focus work; its
    /// activation draws the axes.
    void showActive()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QApplication::processEvents();
    }

    /// Draws the graph of the expression on the default axes.
    void draw(const QString& expression)
    {
        ui(form)->Função1->setText(expression);
        form->DesenharEixos_Click();
        form->Desenhar_Click();
        ASSERT_TRUE(form->GraficoDesenhado);
        platform.clearRecords();
    }

    /// Sends a mouse event to Picture1 at a pixel of its inner area.
    void mouse(QEvent::Type type, QPointF inner, Qt::MouseButton button, Qt::MouseButtons held)
    {
        const QPointF at = inner + QPointF(Surface::Border, Surface::Border);
        QMouseEvent event(type, at, ui(form)->Picture1->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(ui(form)->Picture1, &event);
    }

    /// Turns the wheel over Picture1 at a pixel of its inner area (120 is one notch away from the user).
    void wheel(QPointF inner, int delta)
    {
        const QPointF at = inner + QPointF(Surface::Border, Surface::Border);
        QWheelEvent event(at, ui(form)->Picture1->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(ui(form)->Picture1, &event);
    }

    /// The inner pixel of Picture1 under a point in user units of the current scale.
    QPointF pixelOf(double x, double y) const
    {
        const Surface& s = *ui(form)->Picture1;
        return QPointF((x - s.scaleLeft()) * Surface::InnerSize / s.scaleWidth(),
                       (y - s.scaleTop()) * Surface::InnerSize / s.scaleHeight());
    }

    std::string boxes() const
    {
        return QStringList {ui(form)->Xmin->text(), ui(form)->Xmax->text(), ui(form)->Ymin->text(), ui(form)->Ymax->text(),
                            ui(form)->PassoX->text(), ui(form)->PassoY->text()}
            .join(QLatin1Char(' '))
            .toStdString();
    }

    static QString accessibleText(QObject* object, QAccessible::Text which)
    {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
        return iface ? iface->text(which) : QStringLiteral("<none>");
    }
};

const std::string defaultBoxes = "-12 12 -12 12 1 1";

} // namespace

TEST_F(AccessTest, KeysRunTheirCommands)
{
    showActive();
    // Enter in the expression box draws; the keypad's Enter too.
    ui(form)->Função1->setFocus();
    QTest::keyClick(ui(form)->Função1, Qt::Key_Return);
    EXPECT_TRUE(form->GraficoDesenhado);
    EXPECT_GT(count(QColor(0, 0, 255)), 1000);
    form->DesenharEixos_Click();
    QTest::keyClick(ui(form)->Função1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(form->GraficoDesenhado);

    // Enter in an axis box redraws the axes from the boxes.
    ui(form)->Xmax->setText(QStringLiteral("6"));
    ui(form)->Xmax->setFocus();
    QTest::keyClick(ui(form)->Xmax, Qt::Key_Return);
    EXPECT_EQ(form->ValorXmax, 6);
    EXPECT_FALSE(form->GraficoDesenhado);
    EXPECT_EQ(count(QColor(0, 0, 255)), 0);

    // Ctrl+0 brings the default window back.
    QTest::keyClick(ui(form)->Xmax, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(boxes(), defaultBoxes);
    EXPECT_EQ(form->ValorXmax, 12);

    // F1, Ctrl+S and Ctrl+Shift+C; plain Ctrl+C copies the selected text only.
    QTest::keyClick(ui(form)->Função1, Qt::Key_F1);
    EXPECT_EQ(navigator.viewers, std::vector<int>{3});
    QTest::keyClick(ui(form)->Função1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(platform.saveDialogs.size(), 1u);
    ui(form)->Função1->selectAll();
    QTest::keyClick(ui(form)->Função1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(platform.clipboard.isNull());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("5sen(x)"));
    QTest::keyClick(ui(form)->Função1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(platform.clipboard.size(), QSize(Surface::InnerSize, Surface::InnerSize));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(AccessTest, TabVisitsTheControlsInOrderAndNeverAHiddenButton)
{
    showActive();
    auto tour = [this](int stops) {
        QStringList names;
        ui(form)->Função1->setFocus();
        for (int i = 0; i < stops; ++i) {
            names << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return names;
    };
    const QStringList order {"Função1", "Desenhar", "ApagarGráfico", "CorGráfico", "CorFundo", "EixosRad",
                             "CopiarFunção", "GuardarGráfico", "HScroll2", "MáximosRelativos", "ResetA",
                             "ResetB", "HScroll1", "Parar", "VerCoordenadas", "Xmin", "Xmax", "GradNumX",
                             "MarcaX", "PassoX", "Ymin", "Ymax", "GradNumY", "MarcaY", "PassoY",
                             "DesenharEixos", "Função1"};
    // Parar alone at load; while held, Continuar alone (as Parar shows it, without its wait).
    EXPECT_EQ(tour(order.size()), order);

    ui(form)->Continuar->show();
    ui(form)->Parar->hide();
    QStringList held = order;
    held[held.indexOf(QStringLiteral("Parar"))] = QStringLiteral("Continuar");
    EXPECT_EQ(tour(order.size()), held);

    // The scroll bars move with the arrow keys; the speed bar's left arrow slows it down.
    ui(form)->HScroll2->setFocus();
    QTest::keyClick(ui(form)->HScroll2, Qt::Key_Right);
    EXPECT_EQ(ui(form)->HScroll2->value(), 2);
    ui(form)->HScroll1->setFocus();
    QTest::keyClick(ui(form)->HScroll1, Qt::Key_Left);
    EXPECT_EQ(ui(form)->HScroll1->value(), 11);
}

TEST_F(AccessTest, ArrowsMoveBetweenTheOptionsWithoutARunAndSpaceRunsOne)
{
    showActive();
    draw(QStringLiteral("5sen(x)"));
    ui(form)->MáximosRelativos->setFocus();
    const struct {
        Qt::Key key;
        const char* focused;
    } moves[] = {
        {Qt::Key_Right, "MínimosRelativos"}, {Qt::Key_Down, "Zeros"},          {Qt::Key_Left, "PontosInflexão"},
        {Qt::Key_Up, "MáximosRelativos"},   {Qt::Key_Up, "AssOblíquas"},       {Qt::Key_Down, "MáximosRelativos"},
        {Qt::Key_Left, "AssOblíquas"},      {Qt::Key_Right, "MáximosRelativos"}, {Qt::Key_Right, "MínimosRelativos"},
        {Qt::Key_Right, "PontosInflexão"},  {Qt::Key_Right, "Zeros"},
    };
    for (const auto& move : moves) {
        QTest::keyClick(QApplication::focusWidget(), move.key);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(move.focused));
    }
    for (QRadioButton* option : form->studyOptions())
        EXPECT_FALSE(option->isChecked()) << option->objectName().toStdString();
    EXPECT_EQ(platform.processEventsCalls, 0);
    EXPECT_EQ(platform.beeps, 0);

    // One Tab stop: out to Reset A and back to the option last focused.
    QTest::keyClick(ui(form)->Zeros, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ui(form)->ResetA);
    QTest::keyClick(ui(form)->ResetA, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), ui(form)->Zeros);

    QTest::keyClick(ui(form)->Zeros, Qt::Key_Space);
    EXPECT_TRUE(ui(form)->Zeros->isChecked());
    EXPECT_EQ(platform.beeps, 7);
}

TEST_F(AccessTest, ControlsHaveTheirNamesAndRoles)
{
    const struct {
        QWidget* widget;
        const char* name;
        QAccessible::Role role;
    } rows[] = {
        {ui(form)->Função1, "Expressão analítica", QAccessible::EditableText},
        {ui(form)->Xmin, "Xmín", QAccessible::EditableText},
        {ui(form)->Xmax, "Xmáx", QAccessible::EditableText},
        {ui(form)->Ymin, "Ymín", QAccessible::EditableText},
        {ui(form)->Ymax, "Ymáx", QAccessible::EditableText},
        {ui(form)->PassoX, "Passo em x", QAccessible::EditableText},
        {ui(form)->PassoY, "Passo em y", QAccessible::EditableText},
        {ui(form)->HScroll2, "Espessura do gráfico", QAccessible::ScrollBar},
        {ui(form)->HScroll1, "Velocidade", QAccessible::ScrollBar},
        {ui(form)->Picture1, "Gráfico", QAccessible::Graphic},
        {ui(form)->Desenhar, "Desenhar", QAccessible::PushButton},
        {ui(form)->CopiarFunção, "Copiar", QAccessible::PushButton},
        {ui(form)->ResetA, "Reset A", QAccessible::PushButton},
        {ui(form)->ResetB, "Reset B", QAccessible::PushButton},
        {ui(form)->Continuar, "Continuar", QAccessible::PushButton},
        {ui(form)->DesenharEixos, "Desenhar eixos com estes dados", QAccessible::PushButton},
        {ui(form)->Zeros, "Zeros", QAccessible::RadioButton},
        {ui(form)->AssHorizEsquerda, "Assímptotas horizontais (à esq.)", QAccessible::RadioButton},
        {ui(form)->VerCoordenadas, "Ver coordenadas", QAccessible::CheckBox},
        {ui(form)->GradNumX, "Graduação numérica das abcissas", QAccessible::CheckBox},
        {ui(form)->MarcaY, "Marcas nas ordenadas", QAccessible::CheckBox},
        {ui(form)->Frame4, "Sobre a função ver...", QAccessible::Grouping},
        {form.get(), "ZELVORA", QAccessible::Window},
    };
    for (const auto& row : rows) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(row.widget);
        ASSERT_NE(iface, nullptr) << row.name;
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), row.name);
        EXPECT_EQ(iface->role(), row.role) << row.name;
        if (!row.widget->toolTip().isEmpty()) {
            EXPECT_EQ(iface->text(QAccessible::Description), row.widget->toolTip()) << row.name;
        }
    }
    // Selected or not, an option says so (signals blocked: no run).
    QAccessibleInterface* zeros = QAccessible::queryAccessibleInterface(ui(form)->Zeros);
    EXPECT_FALSE(zeros->state().checked);
    ui(form)->Zeros->blockSignals(true);
    ui(form)->Zeros->setChecked(true);
    EXPECT_TRUE(zeros->state().checked);
    ui(form)->Zeros->setChecked(false);
    ui(form)->Zeros->blockSignals(false);

    // The read-out is announced by its text.
    ui(form)->VerCoordenadas->setChecked(true);
    form->Picture1_MouseMove(2.349f, -1.5f);
    EXPECT_EQ(accessibleText(ui(form)->Label8, QAccessible::Name).toStdString(), "(2,35 , -1,5)");
    EXPECT_EQ(accessibleText(ui(form)->Label8, QAccessible::Description), ui(form)->Label8->toolTip());
}

TEST_F(AccessTest, ARunTellsWhatItFound)
{
    const struct {
        const char* expression;
        QRadioButton* Form1Controls::*option;
        const char* answer;
    } rows[] = {
        {"5sen(x)", &Form1Controls::Zeros, "Zeros: 7 pontos, em x = -9,42; -6,28; -3,14; 0; 3,14; 6,28; 9,42"},
        {"x^2-4", &Form1Controls::Zeros, "Zeros: 2 pontos, em x = -2; 2"},
        {"x²-4", &Form1Controls::Zeros, "Zeros: 2 pontos, em x = -2; 2"},
        {"x", &Form1Controls::MáximosRelativos, "Nenhum máximo relativo encontrado"},
        {"x^2-4", &Form1Controls::MínimosRelativos, "Mínimos relativos: 1 ponto: x = 0 e y = -4"},
        // Every dot painted is told: ln(x) gets two minima and two inflection points next to 0,
        // where the neighbours read the undefined value 1000.
        {"ln(x)", &Form1Controls::MínimosRelativos, "Mínimos relativos: 2 pontos: x = 0 e y = -7,64; x = 0 e y = -6,95"},
        {"ln(x)", &Form1Controls::PontosInflexão, "Pontos de inflexão: 2 pontos: x = 0 e y = -10,82; x = 0 e y = -6,93"},
        {"x", &Form1Controls::Positiva, "Onde é positiva: 1 intervalo: de x = 0 a x = 12"},
        {"1/x", &Form1Controls::AssVerticais, "Assímptotas verticais: 1 recta: x = 0"},
        {"x", &Form1Controls::AssVerticais, "Nenhuma assímptota vertical encontrada"},
        {"2+1/x", &Form1Controls::AssHorizDireita, "Assímptota horizontal à direita: y = 2"},
        {"2x+1+1/x", &Form1Controls::AssOblíquas, "Assímptotas não verticais: à esquerda, y = 2x + 1; à direita, y = 2x + 1"},
        {"x+exp(-x)", &Form1Controls::AssOblíquas, "Assímptotas não verticais: à esquerda, nenhuma; à direita, y = x"},
        {"tgh(x)", &Form1Controls::AssHorizEsquerda, "Assímptota horizontal à esquerda: y = -1"},
        {"x^2", &Form1Controls::Par, "Se é par: a vermelho, o gráfico de x = 0 a x = 12; a verde, a sua imagem simétrica "
                             "em relação ao eixo das ordenadas, que coincide com o gráfico"},
        {"x^2", &Form1Controls::Ímpar, "Se é ímpar: a vermelho, o gráfico de x = 0 a x = 12; a verde, a sua imagem "
                               "simétrica em relação à origem, que não coincide com o gráfico (por exemplo em x = -0,19)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expression);
        draw(QString::fromUtf8(row.expression));
        (ui(form)->*row.option)->setChecked(true);
        EXPECT_EQ(accessibleText(ui(form)->Picture1, QAccessible::Description).toStdString(), row.answer);
        // Spoken at once: a notification named by the answer shows, the focus stays put.
        EXPECT_EQ(form->lastAnswer().toStdString(), row.answer);
        auto* notice = form->findChild<QWidget*>(QStringLiteral("AnswerNotice"));
        ASSERT_NE(notice, nullptr);
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(notice);
        EXPECT_EQ(told->role(), QAccessible::Notification);
        EXPECT_EQ(told->text(QAccessible::Name).toStdString(), row.answer);
        EXPECT_TRUE(notice->isVisibleTo(form.get()));
        EXPECT_FALSE(told->state().focusable);
        form->ResetA_Click();
    }
}

/// Counts the times a widget starts showing: each time, assistive technologies are told
/// that the object is showing, which is what a screen reader speaks of a notification.
class ShowCounter : public QObject {
public:
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        shows += event->type() == QEvent::Show;
        return false;
    }
};

TEST_F(AccessTest, EveryRunShowsItsAnswerAgainEvenWhenItIsTheSame)
{
    showActive();
    draw(QStringLiteral("x^2-4"));
    ui(form)->Zeros->setFocus();
    ui(form)->Zeros->setChecked(true);
    auto* notice = form->findChild<QWidget*>(QStringLiteral("AnswerNotice"));
    ASSERT_NE(notice, nullptr);
    ShowCounter counter;
    notice->installEventFilter(&counter);
    for (int run = 0; run < 2; ++run) {
        form->ResetA_Click();
        ui(form)->Zeros->setChecked(true);
    }
    EXPECT_EQ(counter.shows, 2);
    EXPECT_EQ(form->lastAnswer(), QStringLiteral("Zeros: 2 pontos, em x = -2; 2"));
    // The focus stays on the option.
    EXPECT_EQ(QApplication::focusWidget(), ui(form)->Zeros);
}

TEST_F(AccessTest, TheWheelZoomsAboutThePointerAndTheGraphFollows)
{
    draw(QStringLiteral("5sen(x)"));
    const QPointF centre(Surface::InnerSize / 2.0, Surface::InnerSize / 2.0);
    wheel(centre, 120);
    EXPECT_EQ(boxes(), "-9.6 9.6 -9.6 9.6 1 1");
    EXPECT_EQ(form->ValorXmin, -9.6);
    EXPECT_TRUE(form->GraficoDesenhado);
    EXPECT_GT(count(QColor(0, 0, 255)), 1000);
    wheel(centre, -120);
    EXPECT_EQ(boxes(), defaultBoxes);
    EXPECT_TRUE(form->GraficoDesenhado);

    // About another point, that point stays under the pointer; ten notches at once.
    wheel(pixelOf(6, 0), 120);
    EXPECT_EQ(boxes(), "-8.4 10.8 -9.6 9.6 1 1");
    form->restoreDefaultWindow();
    wheel(centre, 1200);
    EXPECT_EQ(boxes(), "-1.288 1.288 -1.288 1.288 0.1 0.1");
    wheel(centre, -2400);
    EXPECT_EQ(boxes(), "-111.7 111.7 -111.7 111.7 10 10");

    // Without a graph, only the axes are drawn again.
    form->restoreDefaultWindow();
    form->ApagarGráfico_Click();
    wheel(centre, 120);
    EXPECT_EQ(ui(form)->Xmin->text(), QStringLiteral("-9.6"));
    EXPECT_FALSE(form->GraficoDesenhado);
    EXPECT_EQ(count(QColor(0, 0, 255)), 0);
}

TEST_F(AccessTest, DraggingPansAndARunLeavesTheWindowAlone)
{
    draw(QStringLiteral("5sen(x)"));
    // A tenth of the drawing area to the right moves the window 2.592 units to the left.
    const QPointF from(100, 300);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, from + QPointF(62.9, 0), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, from + QPointF(62.9, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(boxes(), "-14.59 9.41 -12 12 1 1");
    EXPECT_TRUE(form->GraficoDesenhado);

    // During a study run the wheel, a drag and Ctrl+0 change nothing.
    form->restoreDefaultWindow();
    form->Desenhar_Click();
    platform.onEvents = [this] {
        platform.onEvents = nullptr;
        wheel(QPointF(300, 300), 120);
        mouse(QEvent::MouseButtonPress, QPointF(300, 300), Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, QPointF(400, 300), Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, QPointF(400, 300), Qt::LeftButton, Qt::NoButton);
        ui(form)->Xmin->setText(QStringLiteral("-5"));
        form->restoreDefaultWindow();
    };
    ui(form)->Zeros->setChecked(true);
    EXPECT_EQ(ui(form)->Xmin->text(), QStringLiteral("-5"));
    EXPECT_EQ(form->ValorXmin, -12);
    EXPECT_EQ(platform.beeps, 7);
}
