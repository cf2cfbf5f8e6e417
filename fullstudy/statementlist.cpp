#include "fullstudy/statementlist.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QVBoxLayout>

namespace zelvora {

StatementLine::StatementLine(QWidget* parent)
    : QLabel(parent)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    // Selectable with the mouse; from the keyboard a statement is reached whole, not by
    // characters, and Copiar takes the text.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::StrongFocus);
}

void StatementLine::setStatement(const QString& text, const QString& spoken)
{
    setText(text);
    // The symbols are for the eye; the screen reader says the words.
    setAccessibleName(spoken.isEmpty() ? text : spoken);
}

void StatementLine::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
            // Through the parents, so that a scroll area brings the next statement into view.
            focusNextPrevChild(event->key() == Qt::Key_Down);
            return;
        }
    }
    QLabel::keyPressEvent(event);
}

void StatementLine::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Where the keyboard is, for who reads the screen too.
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

StatementList::StatementList(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
}

void StatementList::setLines(const QStringList& texts, const QStringList& spoken)
{
    texts_ = texts;
    while (lines_.size() > texts.size()) {
        StatementLine* gone = lines_.takeLast();
        // The focus stays among the statements rather than leaving the window.
        if (gone->hasFocus() && !lines_.isEmpty())
            lines_.last()->setFocus(Qt::OtherFocusReason);
        delete gone;
    }
    while (lines_.size() < texts.size()) {
        auto* line = new StatementLine(this);
        line->setObjectName(objectName() + QString::number(lines_.size() + 1));
        layout()->addWidget(line);
        // Shown at once, not on the next round of the event loop, so that Tab finds it now.
        line->show();
        lines_ << line;
    }
    for (qsizetype i = 0; i < texts.size(); ++i)
        lines_[i]->setStatement(texts[i], i < spoken.size() ? spoken[i] : QString());
}

} // namespace zelvora
