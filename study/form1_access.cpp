// The study window for the keyboard and for assistive technologies: shortcuts, Enter in the
// boxes, the Tab order, the option buttons as one Tab stop, Portuguese accessible names and
// the answers of the study runs told to a screen reader.
#include "study/form1.h"

#include "study/analysis/answer.h"
#include "study/answernotice.h"
#include "study/marker.h"
#include "study/surface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace zelvora {

namespace {

/// An option button as assistive technologies see it: a radio button, selected or not.
/// The window keeps the options exclusive itself (Qt's own exclusivity would refuse to
/// unselect them), and Qt names such a button a check box; this puts the role right.
class OptionAccessible : public QAccessibleWidget {
public:
    explicit OptionAccessible(QRadioButton* option)
        : QAccessibleWidget(option, QAccessible::RadioButton)
    {
    }

    QString text(QAccessible::Text which) const override
    {
        // Named by its caption; Qt would name it after the frame around it.
        if (which == QAccessible::Name) {
            const QString name = option()->accessibleName();
            return name.isEmpty() ? option()->text().remove(QLatin1Char('&')) : name;
        }
        return QAccessibleWidget::text(which);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = option()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << pressAction() << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (!widget()->isEnabled())
            return;
        // As a click: selects the option, which runs its study.
        if (action == pressAction() || action == toggleAction())
            option()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QRadioButton* option() const { return static_cast<QRadioButton*>(widget()); }
};

/// A line edit as assistive technologies read it. Qt's own interface gives an empty run of text
/// attributes at every offset, and a screen reader that builds the line from those runs drops
/// its last character ("x^3-3" for "x^3-3x"); here the run is the whole text, which has one
/// look throughout.
class LineEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(which);
    }

    void setText(QAccessible::Text which, const QString& text) override
    {
        if (which == QAccessible::Value && !edit()->isReadOnly())
            edit()->setText(text);
        else
            QAccessibleWidget::setText(which, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        return state;
    }

    // ---- Text --------------------------------------------------------------------------------
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        if (start > end)
            return {};
        return shown().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int offset) const override
    {
        // Measured from the left of the text area; a box scrolled sideways is off by its scroll.
        QStyleOptionFrame option;
        option.initFrom(edit());
        const QRect area = edit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit())
                               .marginsRemoved(edit()->textMargins());
        const QString text = shown();
        if (offset < 0 || offset >= text.size())
            return {};
        const QFontMetrics metrics = edit()->fontMetrics();
        const int x = area.left() + metrics.horizontalAdvance(text.left(offset));
        const QRect rect(x, area.top() + (area.height() - metrics.height()) / 2,
                         metrics.horizontalAdvance(text.at(offset)), metrics.height());
        return QRect(edit()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int end) override { edit()->setCursorPosition(end); }
    QString attributes(int, int* start, int* end) const override
    {
        // No attributes, over the whole text.
        *start = 0;
        *end = characterCount();
        return {};
    }

    // ---- Editing -----------------------------------------------------------------------------
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        if (edit()->isReadOnly())
            return;
        edit()->setText(edit()->text().replace(start, end - start, text));
        edit()->setCursorPosition(start + static_cast<int>(text.size()));
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    QString shown() const { return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : edit()->displayText(); }
};

/// To assistive technologies the study window is a window, the drawing surfaces are
/// pictures, not empty panes, the option buttons are radio buttons and the line edits are
/// read whole.
QAccessibleInterface* studyWindowAccessible(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // A window of its own, as the start window (a main window) is; not an unnamed pane.
    if (className == QLatin1String("zelvora::Form1"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String("zelvora::Surface"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    if (className == QLatin1String("zelvora::AnswerNotice"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    if (className == QLatin1String("QRadioButton"))
        return new OptionAccessible(static_cast<QRadioButton*>(object));
    if (className == QLatin1String("QLineEdit"))
        return new LineEditAccessible(static_cast<QLineEdit*>(object));
    return nullptr;
}

/// The options in the order they are laid out: two columns, row by row.
std::array<QRadioButton*, 16> optionsAsLaidOut(const Form1Controls& form)
{
    return {form.MáximosRelativos, form.MínimosRelativos, form.PontosInflexão, form.Zeros,
            form.ConcavidadeCima, form.ConcavidadeBaixo, form.Crescente, form.Decrescente,
            form.Positiva, form.Negativa, form.Par, form.Ímpar,
            form.AssHorizEsquerda, form.AssHorizDireita, form.AssVerticais, form.AssOblíquas};
}

} // namespace

void Form1::installAccessibleFactory()
{
    static const bool installed = (QAccessible::installFactory(studyWindowAccessible), true);
    (void)installed;
}

void Form1::setUpAccessibility()
{
    // Controls without a caption get a short Portuguese name; those with a caption are named
    // by it. The tool tips stay their descriptions.
    const std::pair<QWidget*, QString> names[] = {
        {Função1, QStringLiteral("Expressão analítica")},
        {Picture1, QStringLiteral("Gráfico")},
        {Picture2, QString()}, // shown only while a graph is plotted; "Gráfico" is Picture1
        {HScroll2, QStringLiteral("Espessura do gráfico")},
        {HScroll1, QStringLiteral("Velocidade")},
        {ResetA, ResetA->text()},
        {ResetB, ResetB->text()},
        {DesenharEixos, DesenharEixos->text()},
        {Image4, QStringLiteral("Quadro das opções sobre os eixos")},
        {Xmin, QStringLiteral("Xmín")},
        {Xmax, QStringLiteral("Xmáx")},
        {Ymin, QStringLiteral("Ymín")},
        {Ymax, QStringLiteral("Ymáx")},
        {PassoX, QStringLiteral("Passo em x")},
        {PassoY, QStringLiteral("Passo em y")},
        {GradNumX, QStringLiteral("Graduação numérica das abcissas")},
        {MarcaX, QStringLiteral("Marcas nas abcissas")},
        {GradNumY, QStringLiteral("Graduação numérica das ordenadas")},
        {MarcaY, QStringLiteral("Marcas nas ordenadas")},
        {Image1[0], QStringLiteral("Marcador")},
        {Image1[1], QStringLiteral("Segundo marcador")},
        {Image3, QStringLiteral("Seta do eixo das abcissas")},
        {Image2, QStringLiteral("Seta do eixo das ordenadas")},
        {Função2, QString()},
        {Função3, QString()},
        {Função4, QString()},
    };
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(name);
    // The read-out is announced by its text: a name would hide it.
    Label8->setAccessibleName(QString());
}

void Form1::setUpKeyboard()
{
    connect(Função1, &QLineEdit::returnPressed, this, &Form1::Desenhar_Click);
    for (QLineEdit* box : {Xmin, Xmax, Ymin, Ymax, PassoX, PassoY})
        connect(box, &QLineEdit::returnPressed, this, &Form1::DesenharEixos_Click);

    auto shortcut = [this](const QKeySequence& keys, void (Form1::*handler)()) {
        auto* s = new QShortcut(keys, this);
        connect(s, &QShortcut::activated, this, handler);
    };
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, Instruções, &QAction::trigger);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &Form1::GuardarGráfico_Click);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &Form1::CopiarFunção_Click);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), &Form1::restoreDefaultWindow);

    // The scroll bars take the focus and move with the arrow keys, each arrow the way it
    // points (a scroll bar's keys are inverted by default, for vertical bars).
    for (QScrollBar* bar : {HScroll2, HScroll1}) {
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->setInvertedControls(false);
    }

    std::vector<QWidget*> order {Função1, Desenhar, ApagarGráfico, CorGráfico, CorFundo, EixosRad,
                                 CopiarFunção, GuardarGráfico, HScroll2};
    for (QRadioButton* option : optionsAsLaidOut(*this))
        order.push_back(option);
    for (QWidget* w : std::initializer_list<QWidget*> {ResetA, ResetB, HScroll1, Parar, Continuar, VerCoordenadas,
                                                         Xmin, Xmax, GradNumX, MarcaX, PassoX, Ymin, Ymax, GradNumY,
                                                         MarcaY, PassoY, DesenharEixos})
        order.push_back(w);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The sixteen options are one Tab stop: the selected one, or the one last focused.
    for (QRadioButton* option : studyOptions())
        option->installEventFilter(this);
    makeTabStop(MáximosRelativos);

    // Continuar lies over Parar; while both show, only the one on top takes the focus.
    Continuar->installEventFilter(this);
    Parar->installEventFilter(this);
    updateStopButtonFocus();

    Picture1->installEventFilter(this);
}

void Form1::makeTabStop(QRadioButton* stop)
{
    for (QRadioButton* option : studyOptions())
        option->setFocusPolicy(option == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void Form1::updateStopButtonFocus()
{
    const bool covered = !Continuar->isHidden();
    Parar->setFocusPolicy(covered ? Qt::NoFocus : Qt::TabFocus);
}

bool Form1::optionKeyPress(QRadioButton* option, int key)
{
    // Arrows move the focus only; Space then selects, as a click does.
    const auto options = optionsAsLaidOut(*this);
    const int count = int(options.size());
    int at = 0;
    while (at < count && options[at] != option)
        ++at;
    if (at == count)
        return false;
    int next = at;
    switch (key) {
    case Qt::Key_Right:
        next = (at + 1) % count;
        break;
    case Qt::Key_Left:
        next = (at + count - 1) % count;
        break;
    case Qt::Key_Down:
        // Down the column, then on to the top of the other column.
        next = at + 2 < count ? at + 2 : (at % 2 == 0 ? 1 : 0);
        break;
    case Qt::Key_Up:
        next = at - 2 >= 0 ? at - 2 : (at % 2 == 0 ? count - 1 : count - 2);
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = count - 1;
        break;
    default:
        return false;
    }
    makeTabStop(options[next]);
    options[next]->setFocus(Qt::TabFocusReason);
    return true;
}

void Form1::announceAnswer(const QString& text)
{
    // The drawing keeps the answer as its description, for who reads it later; the
    // notification is what a screen reader speaks at once.
    Picture1->setAccessibleDescription(text);
    if (!answerNotice_)
        answerNotice_ = new AnswerNotice(clientArea);
    answerNotice_->tell(text);
}

QString Form1::lastAnswer() const
{
    return answerNotice_ ? answerNotice_->answer() : QString();
}

void Form1::describeDrawing(bool withGraph)
{
    QString text = QStringLiteral("Eixos de x = %1 a x = %2 e de y = %3 a y = %4")
                       .arg(answerNumber(ValorXmin), answerNumber(ValorXmax), answerNumber(ValorYmin),
                            answerNumber(ValorYmax));
    if (withGraph)
        text = QStringLiteral("Gráfico de y = ") + Função1->text() + QStringLiteral("; ") + text;
    Picture1->setAccessibleDescription(text);
}

} // namespace zelvora
