#pragma once

// Statements that a screen reader reaches one by one: each line of the study is a widget of
// its own, a Tab stop, written with the exam's symbols and named in words.

#include <QLabel>
#include <QList>
#include <QStringList>

namespace zelvora {

/// One statement: its text as the exam writes it, its accessible name as it is spoken. Tab and
/// the arrow keys Up and Down move to the next or the previous statement (or control).
class StatementLine : public QLabel {
    Q_OBJECT
public:
    explicit StatementLine(QWidget* parent = nullptr);
    /// Shows the text and names the line by the spoken words.
    void setStatement(const QString& text, const QString& spoken);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

/// A column of statements laid out exactly as one label with a line each would be.
class StatementList : public QWidget {
    Q_OBJECT
public:
    explicit StatementList(QWidget* parent = nullptr);

    /// Shows one statement a line; `spoken` names them, one for one. The lines already there are
    /// kept, so that a statement with the focus keeps it when the study is shown again.
    void setLines(const QStringList& texts, const QStringList& spoken);
    /// The lines as written, one a line.
    QString text() const { return texts_.join(QLatin1Char('\n')); }
    /// The statements, in reading order.
    const QList<StatementLine*>& lines() const { return lines_; }

private:
    QStringList texts_;
    QList<StatementLine*> lines_;
};

} // namespace zelvora
