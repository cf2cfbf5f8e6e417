// The tools page's layout: each tool a frame with its boxes, its button, its answer and its
// Copiar; the table of values; the drawings of the derivatives; the points to label.
#include "fullstudy/toolspage.h"

#include "calculus/tools.h"
#include "fullstudy/toolspagepoints.h"
#include "platform/platform.h"
#include "study/form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelvora {

namespace {

// Object names let the page's widgets be looked up by name with Qt's findChild.
QPushButton* pushButton(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

// The accessible name is what a screen reader says for a box whose visible caption is only "a =".
// Boxes are 140 wide unless asked otherwise.
QLineEdit* lineEdit(const char* name, const QString& accessible, const QString& text = {}, int width = 140)
{
    auto* edit = new QLineEdit(text);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setAccessibleName(accessible);
    edit->setMaximumWidth(width);
    return edit;
}

} // namespace

/// A box of a tool with the caption before it.
struct ToolsPage::Input {
    // Shown before the box, with & marking the mnemonic; empty for the limit's side.
    QString caption;
    // The box itself; a QLineEdit also gets Enter wired to the tool's button.
    QWidget* widget;
};

QWidget* ToolsPage::addCopyButton(QLabel* answer, const QString& what)
{
    auto* button = new QPushButton(QStringLiteral("Copiar"));
    button->setAccessibleName(QStringLiteral("Copiar ") + what);
    // Starts disabled: nothing to copy before the first answer.
    button->setEnabled(false);
    connect(button, &QPushButton::clicked, this, [this, answer] {
        // Copies copyText(answer), not necessarily the label's visible text; a refused clipboard
        // is reported rather than ignored.
        if (!platform_.setClipboardText(copyText(answer)))
            platform_.messageBox(this, QStringLiteral("Zelvora"), QStringLiteral("Não foi possível copiar o texto."),
                                 MessageIcon::None);
    });
    // Re-checked on every `answered` signal, for all Copiar buttons at once. Using the button as
    // context ends the connection when the button is destroyed.
    connect(this, &ToolsPage::answered, button, [button, answer] { button->setEnabled(!answer->text().isEmpty()); });
    return button;
}

void ToolsPage::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    // No margins, so the scroll area fills the page edge to edge.
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroller = new QScrollArea;
    // Resizable: the content follows the scroll area's width and only scrolls vertically.
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    // Not a Tab stop of its own: Ctrl+Tab and Tab land on the first box, not on an empty pane.
    scroller->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroller);
    auto* content = new QWidget;
    scroller->setWidget(content);
    auto* column = new QVBoxLayout(content);

    subject_ = new QLabel;
    subject_->setObjectName(QStringLiteral("subject"));
    subject_->setWordWrap(true);
    // Plain text, so an expression with < or & is never read as markup.
    subject_->setTextFormat(Qt::PlainText);
    column->addWidget(subject_);

    // A line of the progress and its Cancelar, shown while something is computed.
    auto* progressRow = new QHBoxLayout;
    progress_ = new QLabel;
    progress_->setObjectName(QStringLiteral("progress"));
    auto* cancelButton = pushButton("cancelButton", QStringLiteral("Cancelar"));
    // Kept as a member so the progress row can be shown and hidden while something is computed.
    cancelButton_ = cancelButton;
    connect(cancelButton, &QPushButton::clicked, this, &ToolsPage::cancel);
    progressRow->addWidget(progress_, 1);
    progressRow->addWidget(cancelButton);
    column->addLayout(progressRow);
    // Hidden until a computation starts, together with its Cancelar.
    progress_->hide();
    cancelButton->hide();

    // The order of these calls is the order of the frames on the page.
    addAnswerTools(column);
    addTableTool(column);
    addDrawingTools(column);
    // The points panel shows its answers through the page's showAnswer, so they look and behave
    // like the tools' answers.
    panel_ = new fullstudy::PointsPanel(*form_, platform_, [this](QLabel* answer, const QString& text) { showAnswer(answer, text); });
    column->addWidget(panel_);
    // The stretch keeps the frames at the top when the page is taller than its content.
    column->addStretch(1);
}

// One tool: a frame with its inputs on a row, its button, its answer and its Copiar.
void ToolsPage::addTool(QVBoxLayout* column, const QString& title, const std::vector<Input>& inputs, const char* buttonName,
                        const QString& caption, const char* answerName, const QString& what, void (ToolsPage::*run)())
{
    QPushButton* button = pushButton(buttonName, caption);
    QLabel* answer = fullstudy::newAnswerLabel(answerName);
    // Every answer label is collected, including the table's, for the page to reach them together.
    answers_.push_back(answer);
    connect(button, &QPushButton::clicked, this, run);
    auto* frame = new QGroupBox(title);
    auto* v = new QVBoxLayout(frame);
    auto* row = new QHBoxLayout;
    for (const auto& [text, input] : inputs) {
        auto* label = new QLabel(text);
        // The buddy makes the caption's & mnemonic, as in "&a =", move focus to the box.
        label->setBuddy(input);
        row->addWidget(label);
        row->addWidget(input);
        // Enter in a text box runs the tool; the limit's combo box gets no such wiring.
        if (auto* edit = qobject_cast<QLineEdit*>(input))
            connect(edit, &QLineEdit::returnPressed, button, &QPushButton::click);
    }
    row->addWidget(button);
    row->addStretch(1);
    v->addLayout(row);
    auto* answerRow = new QHBoxLayout;
    answerRow->addWidget(answer, 1);
    // Aligned to the top so the button stays beside the first line of a multi-line answer.
    answerRow->addWidget(addCopyButton(answer, what), 0, Qt::AlignTop);
    v->addLayout(answerRow);
    column->addWidget(frame);
}

void ToolsPage::addAnswerTools(QVBoxLayout* column)
{
    // A tool box with its accessible name, 140 wide unless a wider one is asked for, as for the
    // expression of g.
    const auto box = [](const char* name, const char* accessible, int width = 140) {
        return lineEdit(name, QString::fromUtf8(accessible), {}, width);
    };
    addTool(column, QStringLiteral("Imagem: f(a)"), {{QStringLiteral("&a ="), box("valueA", "a, o objecto de f(a)")}}, "valueButton",
            QStringLiteral("Calcular f(a)"), "valueAnswer", QStringLiteral("a imagem"), &ToolsPage::computeValue);
    addTool(column, QStringLiteral("Equação f(x) = k"), {{QStringLiteral("&k ="), box("equationK", "k, o segundo membro de f(x) = k")}},
            "equationButton", QStringLiteral("Resolver"), "equationAnswer", QStringLiteral("as soluções"), &ToolsPage::solveEquation);
    addTool(column, QStringLiteral("Intersecção com g(x)"), {{QStringLiteral("&g(x) ="), box("intersectionG", "Expressão de g(x)", 220)}},
            "intersectionButton", QStringLiteral("Desenhar g e intersectar"), "intersectionAnswer",
            QStringLiteral("os pontos de intersecção"), &ToolsPage::intersect);
    addTool(column, QStringLiteral("Máximo e mínimo em [a, b]"),
            {{QStringLiteral("a ="), box("extremaA", "a, início do intervalo")}, {QStringLiteral("b ="), box("extremaB", "b, fim do intervalo")}},
            "extremaButton", QStringLiteral("Procurar"), "extremaAnswer", QStringLiteral("o máximo e o mínimo"), &ToolsPage::findExtrema);
    addTool(column, QStringLiteral("Recta tangente em x = a"), {{QStringLiteral("a ="), box("tangentA", "a, a abcissa do ponto de tangência")}},
            "tangentButton", QStringLiteral("Desenhar a tangente"), "tangentAnswer", QStringLiteral("a equação da tangente"),
            &ToolsPage::drawTangent);
    addTool(column, QStringLiteral("Taxa média de variação em [a, b]"),
            {{QStringLiteral("a ="), box("rateA", "a, início do intervalo da taxa")}, {QStringLiteral("b ="), box("rateB", "b, fim do intervalo da taxa")}},
            "rateButton", QStringLiteral("Calcular e desenhar a secante"), "rateAnswer", QStringLiteral("a taxa média de variação"),
            &ToolsPage::averageRate);
    // The items' order fixes the indices the page reads back for the limit's side.
    auto* side = new QComboBox;
    side->setObjectName(QStringLiteral("limitSide"));
    side->setAccessibleName(QStringLiteral("Lado do limite"));
    side->addItems({QStringLiteral("dos dois lados"), QStringLiteral("à esquerda"), QStringLiteral("à direita")});
    addTool(column, QStringLiteral("Limite"), {{QStringLiteral("x →"), box("limitA", "a, o ponto do limite (ou -inf, +inf)")}, {QString(), side}},
            "limitButton", QStringLiteral("Calcular o limite"), "limitAnswer", QStringLiteral("o limite"), &ToolsPage::computeLimit);
    addTool(column, QStringLiteral("Continuidade em a"), {{QStringLiteral("a ="), box("continuityA", "a, o ponto onde se estuda a continuidade")}},
            "continuityButton", QStringLiteral("Estudar"), "continuityAnswer", QStringLiteral("a continuidade"), &ToolsPage::checkContinuity);
    addTool(column, QStringLiteral("Teorema de Bolzano"),
            {{QStringLiteral("a ="), box("bolzanoA", "a, início do intervalo de Bolzano")},
             {QStringLiteral("b ="), box("bolzanoB", "b, fim do intervalo de Bolzano")},
             {QStringLiteral("k ="), box("bolzanoK", "k, o segundo membro de f(x) = k")}},
            "bolzanoButton", QStringLiteral("Aplicar"), "bolzanoAnswer", QStringLiteral("o argumento"), &ToolsPage::applyBolzano);
}

void ToolsPage::addTableTool(QVBoxLayout* column)
{
    auto* frame = new QGroupBox(QStringLiteral("Tabela de valores"));
    auto* v = new QVBoxLayout(frame);
    auto* row = new QHBoxLayout;
    QLineEdit* start = lineEdit("tableStart", QStringLiteral("Início da tabela"), QStringLiteral("0"), 80);
    QLineEdit* step = lineEdit("tableStep", QStringLiteral("Passo da tabela"), QStringLiteral("1"), 80);
    auto* rows = new QSpinBox;
    rows->setObjectName(QStringLiteral("tableRows"));
    // At least one row and at most calculus::MostRows; ten by default.
    rows->setRange(1, calculus::MostRows);
    rows->setValue(10);
    rows->setAccessibleName(QStringLiteral("Número de linhas"));
    auto* first = new QCheckBox(QStringLiteral("f'(x)"));
    first->setObjectName(QStringLiteral("tableFirst"));
    auto* second = new QCheckBox(QStringLiteral("f''(x)"));
    second->setObjectName(QStringLiteral("tableSecond"));
    QPushButton* button = pushButton("tableButton", QStringLiteral("Construir"));
    connect(button, &QPushButton::clicked, this, &ToolsPage::buildTable);
    // Each input is cast to QWidget* so all three pairs share one type in the initializer list.
    for (auto [caption, input] : {std::pair{QStringLiteral("Início:"), static_cast<QWidget*>(start)},
                                  std::pair{QStringLiteral("Passo:"), static_cast<QWidget*>(step)},
                                  std::pair{QStringLiteral("Linhas:"), static_cast<QWidget*>(rows)}}) {
        auto* label = new QLabel(caption);
        label->setBuddy(input);
        row->addWidget(label);
        row->addWidget(input);
    }
    for (QLineEdit* edit : {start, step})
        connect(edit, &QLineEdit::returnPressed, button, &QPushButton::click);
    row->addWidget(first);
    row->addWidget(second);
    row->addWidget(button);
    row->addStretch(1);
    v->addLayout(row);
    auto* table = new QTableWidget;
    table->setObjectName(QStringLiteral("table"));
    table->setAccessibleName(QStringLiteral("Tabela de valores"));
    // Read-only: the table shows values and is copied through its own Copiar.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setMinimumHeight(180);
    table->verticalHeader()->hide();
    // Rows sized to the font plus a little room, so the table stays compact at any font size.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    v->addWidget(table);
    QLabel* answer = fullstudy::newAnswerLabel("tableAnswer");
    // The table's answer label joins answers_ like the other tools', and its Copiar enables the
    // same way.
    answers_.push_back(answer);
    auto* answerRow = new QHBoxLayout;
    answerRow->addWidget(answer, 1);
    answerRow->addWidget(addCopyButton(answer, QStringLiteral("a tabela")), 0, Qt::AlignTop);
    v->addLayout(answerRow);
    column->addWidget(frame);
}

// The drawings of the derivatives, and the legend of what the tools drew.
void ToolsPage::addDrawingTools(QVBoxLayout* column)
{
    auto* frame = new QGroupBox(QStringLiteral("Derivadas e desenhos"));
    auto* v = new QVBoxLayout(frame);
    auto* row = new QHBoxLayout;
    QPushButton* first = pushButton("firstDerivativeButton", QStringLiteral("Desenhar f'"));
    QPushButton* second = pushButton("secondDerivativeButton", QStringLiteral("Desenhar f''"));
    // The argument is the order of the derivative to draw: 1 for f', 2 for f''.
    connect(first, &QPushButton::clicked, this, [this] { drawDerivative(1); });
    connect(second, &QPushButton::clicked, this, [this] { drawDerivative(2); });
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch(1);
    v->addLayout(row);
    legend_ = new QLabel;
    legend_->setObjectName(QStringLiteral("legend"));
    legend_->setWordWrap(true);
    // Rich text, unlike the subject, as the legend is formatted. Strong focus lets a keyboard or
    // screen reader user reach it.
    legend_->setTextFormat(Qt::RichText);
    legend_->setFocusPolicy(Qt::StrongFocus);
    v->addWidget(legend_);
    column->addWidget(frame);
}

} // namespace zelvora
