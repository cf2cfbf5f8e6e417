#include "fullstudy/toolspage.h"

#include "calculus/expression.h"
#include "calculus/format.h"
#include "calculus/piecewise.h"
#include "calculus/statement.h"
#include "calculus/study.h"
#include "calculus/tools.h"
#include "fullstudy/graphexport.h"
#include "fullstudy/spoken.h"
#include "interpreter/equation.h"
#include "interpreter/piecewise.h"
#include "platform/platform.h"
#include "study/answernotice.h"
#include "study/form1.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace zelvora {

using namespace calculus;

namespace {

// How long a tool may compute before it says what it could not decide.
constexpr std::chrono::milliseconds ToolBudget{5000};
// The property of an answer label that names the drawing it was computed for.
const char* const SubjectProperty = "subject";
// Item data of the points offered for the export.
constexpr int PointX = Qt::UserRole;
constexpr int PointY = Qt::UserRole + 1;
constexpr int PointFromTool = Qt::UserRole + 2;
constexpr int PointLabel = Qt::UserRole + 3;

QString q(const std::string& s) { return QString::fromStdString(s); }
/// A double given as the number meant (a typed number, a window edge).
Number given(double x) { return Number::exactly(x); }
/// A value and its enclosure.
Number enclosed(double v, double lower, double upper) { return Number::enclosed(v, std::min(lower, v), std::max(upper, v)); }
/// "= 2" for a value written exactly, "≈ 1,73" otherwise.
QString equalsText(const Number& n) { return q(relationText(n)); }
QString pointAt(const Number& x, const Number& y) { return q(calculus::pointText(x, y)); }
QString standingSuffix(Standing s, const std::string& why = {})
{
    if (s == Standing::Proved)
        return QStringLiteral(" (provado)");
    return QStringLiteral(" (não provado") + (why.empty() ? QString() : QStringLiteral(": ") + q(why)) + QStringLiteral(")");
}
/// Where an extreme is reached: exactly at x only when that is a point.
Number placeNumber(const Extreme::Place& p) { return p.from == p.to ? given(p.x) : enclosed(p.x, p.from, p.to); }
QString windowText(double a, double b) { return q(intervalText({{given(a), true}, {given(b), true}})); }
QString closedText(double a, double b) { return windowText(a, b); }

/// An abscissa of the table: as typed steps give it, with up to six decimals.
QString abscissaText(double x)
{
    if (std::fabs(x) < 5e-7)
        return QStringLiteral("0");
    QString s = QString::number(x, 'f', 6);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

/// The message of a failure of a tool's input, in the program's manner.
QString failureText(const std::exception& e)
{
    if (const auto* equation = dynamic_cast<const EquationError*>(&e))
        return QStringLiteral("Erro na expressão: ") + q(equation->description());
    return QString::fromLocal8Bit(e.what());
}

/// The words of a colour of the tools' palette, for the legend.
QString colourName(const QColor& c)
{
    struct Named {
        QRgb rgb;
        const char* name;
    };
    static const Named names[] = {{qRgb(230, 120, 0), "laranja"}, {qRgb(0, 140, 140), "azul-petróleo"},
                                  {qRgb(130, 60, 190), "roxo"},   {qRgb(140, 80, 20), "castanho"},
                                  {qRgb(110, 140, 0), "verde-oliva"}, {qRgb(220, 60, 140), "rosa"},
                                  {qRgb(100, 100, 100), "cinzento"}};
    for (const Named& n : names)
        if (c.rgb() == (n.rgb | 0xff000000))
            return QString::fromUtf8(n.name);
    return c.name();
}

/// The text with its decimal marks `from` written as `to`. A mark between digits is a decimal
/// mark unless it lies in a call of a function of two arguments, where a comma separates them
/// ("min(3,1)", "logn(8,2)").
QString decimalMarks(const QString& typed, QChar from, QChar to)
{
    static const QStringList twoArguments{QStringLiteral("min"), QStringLiteral("max"), QStringLiteral("mod"),
                                          QStringLiteral("logn"), QStringLiteral("random")};
    QString text = typed.trimmed();
    std::vector<bool> separates; // one per open parenthesis: whether its commas separate arguments
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('(')) {
            qsizetype start = i;
            while (start > 0 && text[start - 1].isLetter())
                --start;
            separates.push_back(twoArguments.contains(text.mid(start, i - start).toLower()));
        } else if (c == QLatin1Char(')')) {
            if (!separates.empty())
                separates.pop_back();
        } else if (c == from && (separates.empty() || !separates.back()) && i > 0 && i + 1 < text.size()
                   && text[i - 1].isDigit() && text[i + 1].isDigit()) {
            text[i] = to;
        }
    }
    return text;
}

/// What a box holds, for the core: "0,75" is 0.75.
std::string typedValue(const QLineEdit* box)
{
    return decimalMarks(box->text(), QLatin1Char(','), QLatin1Char('.')).toStdString();
}

/// What a box holds, echoed in an answer with the decimal comma every answer writes.
QString typedText(const QLineEdit* box)
{
    return decimalMarks(box->text(), QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

ToolsPage::ToolsPage(Form1& form, Platform& platform, QWidget* parent)
    : QWidget(parent)
    , form_(&form)
    , platform_(platform)
    , cancel_(std::make_shared<std::atomic<bool>>(false))
{
    setObjectName(QStringLiteral("Ferramentas"));
    // Said when Ctrl+Tab brings the page, before the control that takes the focus.
    setAccessibleName(QStringLiteral("Ferramentas"));
    buildLayout();
    connect(&form, &Form1::drawn, this, &ToolsPage::followDrawing);
    connect(&form, &Form1::toolDrawingsChanged, this, [this] {
        updateLegend();
        // The axes were drawn again: what was found is about a drawing that is gone.
        if (form_ && form_->toolDrawings().empty()) {
            points->clear();
            pointsKey_.clear();
        }
    });
    updateLegend();
    followDrawing();
}

ToolsPage::~ToolsPage()
{
    // Work still running finds the flag and ends; its answer is never shown.
    cancel_->store(true);
}

QPushButton* ToolsPage::copyButtonFor(QLabel* answer, const QString& what)
{
    auto* button = new QPushButton(QStringLiteral("Copiar"));
    button->setAccessibleName(QStringLiteral("Copiar ") + what);
    button->setEnabled(false);
    connect(button, &QPushButton::clicked, this, [this, answer] {
        if (!platform_.setClipboardText(copyText(answer)))
            platform_.messageBox(this, QStringLiteral("Zelvora"), QStringLiteral("Não foi possível copiar o texto."),
                                 MessageIcon::None);
    });
    connect(this, &ToolsPage::answered, button, [button, answer] { button->setEnabled(!answer->text().isEmpty()); });
    return button;
}

void ToolsPage::buildLayout()
{
    auto pushButton = [](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption);
        button->setObjectName(QString::fromUtf8(name));
        return button;
    };
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroller = new QScrollArea;
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    // Not a Tab stop of its own: Ctrl+Tab and Tab land on the first box, not on an empty pane.
    scroller->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroller);
    auto* content = new QWidget;
    scroller->setWidget(content);
    auto* column = new QVBoxLayout(content);

    subject = new QLabel;
    subject->setObjectName(QStringLiteral("subject"));
    subject->setWordWrap(true);
    subject->setTextFormat(Qt::PlainText);
    column->addWidget(subject);

    // A line of the progress and its Cancelar, shown while something is computed.
    auto* progressRow = new QHBoxLayout;
    progress = new QLabel;
    progress->setObjectName(QStringLiteral("progress"));
    cancelButton = pushButton("cancelButton", QStringLiteral("Cancelar"));
    connect(cancelButton, &QPushButton::clicked, this, &ToolsPage::cancel);
    progressRow->addWidget(progress, 1);
    progressRow->addWidget(cancelButton);
    column->addLayout(progressRow);
    progress->hide();
    cancelButton->hide();

    auto answerLabel = [](const char* name) {
        auto* label = new QLabel;
        label->setObjectName(QString::fromUtf8(name));
        // One statement a line, unbroken: the page scrolls sideways for a long one.
        label->setTextFormat(Qt::PlainText);
        // Reached with Tab and read whole by a screen reader; its text can be selected.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::StrongFocus);
        return label;
    };
    auto lineEdit = [](const char* name, const QString& accessible, const QString& text = {}) {
        auto* edit = new QLineEdit(text);
        edit->setObjectName(QString::fromUtf8(name));
        edit->setAccessibleName(accessible);
        edit->setMaximumWidth(140);
        return edit;
    };
    // One tool: a frame with its inputs on a row, its button, its answer and its Copiar.
    auto tool = [&](const QString& title, std::initializer_list<std::pair<QString, QWidget*>> inputs, QPushButton* button,
                    QLabel* answer, const QString& what) {
        auto* frame = new QGroupBox(title);
        auto* v = new QVBoxLayout(frame);
        auto* row = new QHBoxLayout;
        for (const auto& [caption, input] : inputs) {
            auto* label = new QLabel(caption);
            label->setBuddy(input);
            row->addWidget(label);
            row->addWidget(input);
            if (auto* edit = qobject_cast<QLineEdit*>(input))
                connect(edit, &QLineEdit::returnPressed, button, &QPushButton::click);
        }
        row->addWidget(button);
        row->addStretch(1);
        v->addLayout(row);
        auto* answerRow = new QHBoxLayout;
        answerRow->addWidget(answer, 1);
        answerRow->addWidget(copyButtonFor(answer, what), 0, Qt::AlignTop);
        v->addLayout(answerRow);
        column->addWidget(frame);
    };

    valueA = lineEdit("valueA", QStringLiteral("a, o objecto de f(a)"));
    valueButton = pushButton("valueButton", QStringLiteral("Calcular f(a)"));
    valueAnswer = answerLabel("valueAnswer");
    connect(valueButton, &QPushButton::clicked, this, &ToolsPage::computeValue);
    tool(QStringLiteral("Imagem: f(a)"), {{QStringLiteral("&a ="), valueA}}, valueButton, valueAnswer, QStringLiteral("a imagem"));

    equationK = lineEdit("equationK", QStringLiteral("k, o segundo membro de f(x) = k"));
    equationButton = pushButton("equationButton", QStringLiteral("Resolver"));
    equationAnswer = answerLabel("equationAnswer");
    connect(equationButton, &QPushButton::clicked, this, &ToolsPage::solveEquation);
    tool(QStringLiteral("Equação f(x) = k"), {{QStringLiteral("&k ="), equationK}}, equationButton, equationAnswer,
         QStringLiteral("as soluções"));

    intersectionG = lineEdit("intersectionG", QStringLiteral("Expressão de g(x)"));
    intersectionG->setMaximumWidth(220);
    intersectionButton = pushButton("intersectionButton", QStringLiteral("Desenhar g e intersectar"));
    intersectionAnswer = answerLabel("intersectionAnswer");
    connect(intersectionButton, &QPushButton::clicked, this, &ToolsPage::intersect);
    tool(QStringLiteral("Intersecção com g(x)"), {{QStringLiteral("&g(x) ="), intersectionG}}, intersectionButton,
         intersectionAnswer, QStringLiteral("os pontos de intersecção"));

    extremaA = lineEdit("extremaA", QStringLiteral("a, início do intervalo"));
    extremaB = lineEdit("extremaB", QStringLiteral("b, fim do intervalo"));
    extremaButton = pushButton("extremaButton", QStringLiteral("Procurar"));
    extremaAnswer = answerLabel("extremaAnswer");
    connect(extremaButton, &QPushButton::clicked, this, &ToolsPage::findExtrema);
    tool(QStringLiteral("Máximo e mínimo em [a, b]"), {{QStringLiteral("a ="), extremaA}, {QStringLiteral("b ="), extremaB}},
         extremaButton, extremaAnswer, QStringLiteral("o máximo e o mínimo"));

    tangentA = lineEdit("tangentA", QStringLiteral("a, a abcissa do ponto de tangência"));
    tangentButton = pushButton("tangentButton", QStringLiteral("Desenhar a tangente"));
    tangentAnswer = answerLabel("tangentAnswer");
    connect(tangentButton, &QPushButton::clicked, this, &ToolsPage::drawTangent);
    tool(QStringLiteral("Recta tangente em x = a"), {{QStringLiteral("a ="), tangentA}}, tangentButton, tangentAnswer,
         QStringLiteral("a equação da tangente"));

    rateA = lineEdit("rateA", QStringLiteral("a, início do intervalo da taxa"));
    rateB = lineEdit("rateB", QStringLiteral("b, fim do intervalo da taxa"));
    rateButton = pushButton("rateButton", QStringLiteral("Calcular e desenhar a secante"));
    rateAnswer = answerLabel("rateAnswer");
    connect(rateButton, &QPushButton::clicked, this, &ToolsPage::averageRate);
    tool(QStringLiteral("Taxa média de variação em [a, b]"), {{QStringLiteral("a ="), rateA}, {QStringLiteral("b ="), rateB}},
         rateButton, rateAnswer, QStringLiteral("a taxa média de variação"));

    limitA = lineEdit("limitA", QStringLiteral("a, o ponto do limite (ou -inf, +inf)"));
    limitSide = new QComboBox;
    limitSide->setObjectName(QStringLiteral("limitSide"));
    limitSide->setAccessibleName(QStringLiteral("Lado do limite"));
    limitSide->addItems({QStringLiteral("dos dois lados"), QStringLiteral("à esquerda"), QStringLiteral("à direita")});
    limitButton = pushButton("limitButton", QStringLiteral("Calcular o limite"));
    limitAnswer = answerLabel("limitAnswer");
    connect(limitButton, &QPushButton::clicked, this, &ToolsPage::computeLimit);
    tool(QStringLiteral("Limite"), {{QStringLiteral("x →"), limitA}, {QString(), limitSide}}, limitButton, limitAnswer,
         QStringLiteral("o limite"));

    continuityA = lineEdit("continuityA", QStringLiteral("a, o ponto onde se estuda a continuidade"));
    continuityButton = pushButton("continuityButton", QStringLiteral("Estudar"));
    continuityAnswer = answerLabel("continuityAnswer");
    connect(continuityButton, &QPushButton::clicked, this, &ToolsPage::checkContinuity);
    tool(QStringLiteral("Continuidade em a"), {{QStringLiteral("a ="), continuityA}}, continuityButton, continuityAnswer,
         QStringLiteral("a continuidade"));

    bolzanoA = lineEdit("bolzanoA", QStringLiteral("a, início do intervalo de Bolzano"));
    bolzanoB = lineEdit("bolzanoB", QStringLiteral("b, fim do intervalo de Bolzano"));
    bolzanoK = lineEdit("bolzanoK", QStringLiteral("k, o segundo membro de f(x) = k"));
    bolzanoButton = pushButton("bolzanoButton", QStringLiteral("Aplicar"));
    bolzanoAnswer = answerLabel("bolzanoAnswer");
    connect(bolzanoButton, &QPushButton::clicked, this, &ToolsPage::applyBolzano);
    tool(QStringLiteral("Teorema de Bolzano"), {{QStringLiteral("a ="), bolzanoA}, {QStringLiteral("b ="), bolzanoB}, {QStringLiteral("k ="), bolzanoK}},
         bolzanoButton, bolzanoAnswer, QStringLiteral("o argumento"));

    // The table of values.
    {
        auto* frame = new QGroupBox(QStringLiteral("Tabela de valores"));
        auto* v = new QVBoxLayout(frame);
        auto* row = new QHBoxLayout;
        tableStart = lineEdit("tableStart", QStringLiteral("Início da tabela"), QStringLiteral("0"));
        tableStep = lineEdit("tableStep", QStringLiteral("Passo da tabela"), QStringLiteral("1"));
        tableStart->setMaximumWidth(80);
        tableStep->setMaximumWidth(80);
        tableRows = new QSpinBox;
        tableRows->setObjectName(QStringLiteral("tableRows"));
        tableRows->setRange(1, MostRows);
        tableRows->setValue(10);
        tableRows->setAccessibleName(QStringLiteral("Número de linhas"));
        tableFirst = new QCheckBox(QStringLiteral("f'(x)"));
        tableFirst->setObjectName(QStringLiteral("tableFirst"));
        tableSecond = new QCheckBox(QStringLiteral("f''(x)"));
        tableSecond->setObjectName(QStringLiteral("tableSecond"));
        tableButton = pushButton("tableButton", QStringLiteral("Construir"));
        connect(tableButton, &QPushButton::clicked, this, &ToolsPage::buildTable);
        for (auto [caption, input] : {std::pair{QStringLiteral("Início:"), static_cast<QWidget*>(tableStart)},
                                      std::pair{QStringLiteral("Passo:"), static_cast<QWidget*>(tableStep)},
                                      std::pair{QStringLiteral("Linhas:"), static_cast<QWidget*>(tableRows)}}) {
            auto* label = new QLabel(caption);
            label->setBuddy(input);
            row->addWidget(label);
            row->addWidget(input);
        }
        for (QLineEdit* edit : {tableStart, tableStep})
            connect(edit, &QLineEdit::returnPressed, tableButton, &QPushButton::click);
        row->addWidget(tableFirst);
        row->addWidget(tableSecond);
        row->addWidget(tableButton);
        row->addStretch(1);
        v->addLayout(row);
        table = new QTableWidget;
        table->setObjectName(QStringLiteral("table"));
        table->setAccessibleName(QStringLiteral("Tabela de valores"));
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setMinimumHeight(180);
        table->verticalHeader()->hide();
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
        v->addWidget(table);
        tableAnswer = answerLabel("tableAnswer");
        auto* answerRow = new QHBoxLayout;
        answerRow->addWidget(tableAnswer, 1);
        answerRow->addWidget(copyButtonFor(tableAnswer, QStringLiteral("a tabela")), 0, Qt::AlignTop);
        v->addLayout(answerRow);
        column->addWidget(frame);
    }

    // The drawings of the derivatives, and the legend of what the tools drew.
    {
        auto* frame = new QGroupBox(QStringLiteral("Derivadas e desenhos"));
        auto* v = new QVBoxLayout(frame);
        auto* row = new QHBoxLayout;
        firstDerivativeButton = pushButton("firstDerivativeButton", QStringLiteral("Desenhar f'"));
        secondDerivativeButton = pushButton("secondDerivativeButton", QStringLiteral("Desenhar f''"));
        connect(firstDerivativeButton, &QPushButton::clicked, this, [this] { drawDerivative(1); });
        connect(secondDerivativeButton, &QPushButton::clicked, this, [this] { drawDerivative(2); });
        row->addWidget(firstDerivativeButton);
        row->addWidget(secondDerivativeButton);
        row->addStretch(1);
        v->addLayout(row);
        legend = new QLabel;
        legend->setObjectName(QStringLiteral("legend"));
        legend->setWordWrap(true);
        legend->setTextFormat(Qt::RichText);
        legend->setFocusPolicy(Qt::StrongFocus);
        v->addWidget(legend);
        column->addWidget(frame);
    }

    // The export of the drawing with the ticked points labelled.
    {
        auto* frame = new QGroupBox(QStringLiteral("Gráfico para reproduzir"));
        auto* v = new QVBoxLayout(frame);
        auto* caption = new QLabel(QStringLiteral("Pontos a legendar (marque-os com a barra de espaços):"));
        v->addWidget(caption);
        points = new QListWidget;
        points->setObjectName(QStringLiteral("points"));
        points->setAccessibleName(QStringLiteral("Pontos a legendar"));
        points->setMinimumHeight(110);
        caption->setBuddy(points);
        v->addWidget(points);
        auto* row = new QHBoxLayout;
        exportButton = pushButton("exportButton", QStringLiteral("Exportar gráfico..."));
        connect(exportButton, &QPushButton::clicked, this, &ToolsPage::exportDrawing);
        row->addWidget(exportButton);
        row->addStretch(1);
        v->addLayout(row);
        exportAnswer = answerLabel("exportAnswer");
        v->addWidget(exportAnswer);
        column->addWidget(frame);
    }
    column->addStretch(1);
}

// ---- Answers ----

QString ToolsPage::copyText(const QLabel* answer)
{
    // The table's answer copies the table itself.
    const QVariant table = answer->property("copyText");
    return table.isValid() ? table.toString() : answer->text();
}

void ToolsPage::showAnswer(QLabel* answer, const QString& text, const QString& spoken)
{
    // The label's name is its text: setting it tells a screen reader that the name changed (on
    // Linux the bridge sends object:property-change:accessible-name); the alert asks bridges that
    // know it to read the answer at once.
    if (answer->text() == text) {
        // The same answer again is told as a changed one would be (the label tells only changes).
        QAccessibleEvent again(answer, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&again);
    }
    answer->setText(text);
    answer->setProperty(SubjectProperty, subjectKey());
    QAccessibleEvent alert(answer, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    // A screen reader speaks a name change only for the object with the focus, which stays in
    // the box the student typed in: a notification that shows anew is spoken wherever it is.
    // On the window itself, so that it is spoken with no more than the window's name before it.
    if (!notice_)
        notice_ = new AnswerNotice(window());
    notice_->tell(spoken.isEmpty() ? text : spoken);
    emit answered();
}

QString ToolsPage::expression() const
{
    if (!form_)
        return {};
    return form_->ExpressãoDesenhada.isEmpty() ? form_->functionText() : form_->ExpressãoDesenhada;
}

QString ToolsPage::subjectKey() const
{
    if (!form_ || !form_->GraficoDesenhado || expression().isEmpty())
        return {};
    return QStringLiteral("%1|%2|%3").arg(expression()).arg(form_->ValorXmin, 0, 'g', 17).arg(form_->ValorXmax, 0, 'g', 17);
}

void ToolsPage::followDrawing()
{
    const QString key = subjectKey();
    subject->setText(key.isEmpty()
                         ? QStringLiteral("Nenhum gráfico desenhado: as ferramentas respondem sobre o último gráfico "
                                          "desenhado na janela de estudo.")
                         : QStringLiteral("As respostas são sobre f(x) = %1, na janela %2.")
                               .arg(expression(), windowText(form_->ValorXmin, form_->ValorXmax)));
    bool cleared = false;
    for (QLabel* answer : {valueAnswer, equationAnswer, intersectionAnswer, extremaAnswer, tableAnswer, tangentAnswer, rateAnswer,
                           limitAnswer, continuityAnswer, bolzanoAnswer}) {
        if (answer->text().isEmpty() || answer->property(SubjectProperty).toString() == key)
            continue;
        answer->clear();
        answer->setProperty("copyText", QVariant());
        cleared = true;
    }
    if (cleared && table->rowCount() > 0 && tableAnswer->text().isEmpty()) {
        table->clear();
        table->setRowCount(0);
        table->setColumnCount(0);
    }
    // The points the tools found lie on a graph that is no longer the one studied.
    if (key != toolPointsKey_) {
        toolPointsKey_ = key;
        for (int i = points->count() - 1; i >= 0; --i)
            if (points->item(i)->data(PointFromTool).toBool())
                delete points->takeItem(i);
    }
    if (cleared)
        emit answered();
}

bool ToolsPage::ready(QLabel* answer)
{
    if (!form_)
        return false;
    if (form_->functionText().isEmpty()) {
        showAnswer(answer, QStringLiteral("Não existe função."));
        return false;
    }
    if (!form_->GraficoDesenhado) {
        showAnswer(answer, QStringLiteral("Deve desenhar primeiro o gráfico da função."));
        return false;
    }
    return true;
}

void ToolsPage::runAway(QLabel* answer, Work work)
{
    const QString key = subjectKey();
    answer->setProperty(SubjectProperty, key);
    answer->setText(QStringLiteral("A calcular…"));
    ++pending_;
    updateProgress();
    auto* watcher = new QFutureWatcher<std::function<void()>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, key] {
        --pending_;
        const std::function<void()> show = watcher->result();
        watcher->deleteLater();
        // An answer about a drawing that has gone is not shown.
        if (show && key == subjectKey())
            show();
        updateProgress();
    });
    const std::shared_ptr<std::atomic<bool>> cancel = cancel_;
    watcher->setFuture(QtConcurrent::run([work = std::move(work), cancel, this, answer]() -> std::function<void()> {
        StudyOptions options;
        options.budget = ToolBudget;
        options.cancel = cancel.get();
        try {
            std::function<void()> show = work(options);
            if (cancel->load())
                return [this, answer] { showAnswer(answer, QStringLiteral("Cálculo interrompido.")); };
            return show;
        } catch (const ToolRefused& r) {
            return [this, answer, m = q(r.message)] { showAnswer(answer, m); };
        } catch (const StudyRefused& r) {
            return [this, answer, m = q(r.message)] { showAnswer(answer, m); };
        } catch (const std::exception& e) {
            return [this, answer, m = failureText(e)] { showAnswer(answer, m); };
        }
    }));
}

void ToolsPage::updateProgress()
{
    progress->setVisible(pending_ > 0);
    cancelButton->setVisible(pending_ > 0);
    if (pending_ > 0)
        progress->setText(QStringLiteral("A calcular…"));
}

void ToolsPage::cancel()
{
    cancel_->store(true);
    cancel_ = std::make_shared<std::atomic<bool>>(false);
}

// ---- The tools ----

void ToolsPage::computeValue()
{
    if (!ready(valueAnswer))
        return;
    const QString a = typedText(valueA);
    try {
        const std::unique_ptr<Function> f = compileExpression(expression().toStdString());
        const PointValue v = valueAt(*f, readNumber(typedValue(valueA)));
        if (v.defined) {
            const Number y = v.yNumber;
            showAnswer(valueAnswer, QStringLiteral("f(%1) %2").arg(a, equalsText(y)) + standingSuffix(v.standing, v.why),
                       fullstudy::spoken::relation(QStringLiteral("f de ") + fullstudy::spoken::expression(a), y) + QStringLiteral(", ")
                           + fullstudy::spoken::standing(v.standing, v.why));
            addPoint(QStringLiteral("Imagem"), v.xNumber, y, v.standing == Standing::Proved, true);
        } else if (v.standing == Standing::Proved) {
            showAnswer(valueAnswer, QStringLiteral("%1 não tem imagem: %2 (provado).").arg(a, q(v.why)));
        } else {
            showAnswer(valueAnswer, QStringLiteral("Não se sabe se %1 tem imagem: %2.").arg(a, q(v.why)));
        }
    } catch (const ToolRefused& r) {
        showAnswer(valueAnswer, q(r.message));
    } catch (const std::exception& e) {
        showAnswer(valueAnswer, failureText(e));
    }
}

void ToolsPage::solveEquation()
{
    if (!ready(equationAnswer))
        return;
    const std::string text = expression().toStdString();
    const std::string k = typedValue(equationK);
    const QString kText = typedText(equationK);
    const double xmin = form_->ValorXmin;
    const double xmax = form_->ValorXmax;
    runAway(equationAnswer, [this, text, k, kText, xmin, xmax](const StudyOptions& options) -> std::function<void()> {
        const Ball kBall = readNumber(k);
        const std::unique_ptr<Function> f = compileExpression(text);
        const Crossings c = crossings(*f, *constant(kBall), xmin, xmax, options);
        QString out = QStringLiteral("f(x) = %1").arg(kText);
        if (c.roots.empty() && c.whole.empty())
            out += QStringLiteral(" não tem soluções em %1").arg(windowText(xmin, xmax))
                + (c.complete ? QStringLiteral(" (provado).") : QStringLiteral(" que se tenham encontrado."));
        else
            out += c.roots.size() == 1 && c.whole.empty()
                ? QStringLiteral(" tem uma solução em %1:").arg(windowText(xmin, xmax))
                : QStringLiteral(" tem %1 soluções em %2:").arg(c.roots.size()).arg(windowText(xmin, xmax));
        for (const Root& r : c.roots)
            out += QStringLiteral("\nx %1").arg(equalsText(rootNumber(r))) + standingSuffix(r.standing, r.why);
        for (const SignPiece& p : c.whole)
            out += QStringLiteral("\ntodos os x de %1").arg(windowText(p.from, p.to));
        for (const Undecided& u : c.undecided)
            out += QStringLiteral("\nNão foi possível decidir em %1: %2.").arg(closedText(u.from, u.to), q(u.why));
        const Number kValue = enclosed(kBall.mid(), kBall.lower(), kBall.upper());
        return [this, out, c, kValue] {
            showAnswer(equationAnswer, out);
            for (const Root& r : c.roots)
                addPoint(QStringLiteral("Solução de f(x) = k"), rootNumber(r), kValue, r.standing == Standing::Proved, true);
        };
    });
}

void ToolsPage::intersect()
{
    if (!ready(intersectionAnswer))
        return;
    const QString gText = QString::fromStdString(typedValue(intersectionG));
    const std::string text = expression().toStdString();
    const double xmin = form_->ValorXmin;
    const double xmax = form_->ValorXmax;
    // g is drawn as Desenhar draws a graph, through the interpreter, in the next colour.
    try {
        if (gText.isEmpty())
            throw ToolRefused{"Escreva a expressão de g(x)."};
        checkExpression(gText.toStdString());
        PiecewiseEquation g;
        g.Equation(gText.toStdString());
        form_->drawToolCurve(QStringLiteral("g(x) = ") + typedText(intersectionG), [&g](double x) -> std::optional<double> {
            g.Var("x", x);
            g.Solve();
            return g.Solution();
        }, form_->nextToolColour());
    } catch (const ToolRefused& r) {
        showAnswer(intersectionAnswer, q(r.message));
        return;
    } catch (const StudyRefused& r) {
        showAnswer(intersectionAnswer, q(r.message));
        return;
    } catch (const std::exception& e) {
        showAnswer(intersectionAnswer, failureText(e));
        return;
    }
    runAway(intersectionAnswer, [this, text, g = gText.toStdString(), xmin, xmax](const StudyOptions& options) -> std::function<void()> {
        const std::unique_ptr<Function> f = compileExpression(text);
        const std::unique_ptr<Function> gf = compileExpression(g);
        const Crossings c = crossings(*f, *gf, xmin, xmax, options);
        const std::vector<Statement> solutions = statementsOf(c);
        QString out;
        if (c.roots.empty() && c.whole.empty())
            out = QStringLiteral("Os gráficos de f e g não se intersectam em %1").arg(windowText(xmin, xmax))
                + (c.complete ? QStringLiteral(" (provado).") : QStringLiteral(" nos pontos decididos."));
        else
            out = c.roots.size() == 1 && c.whole.empty()
                ? QStringLiteral("Os gráficos de f e g intersectam-se num ponto em %1:").arg(windowText(xmin, xmax))
                : QStringLiteral("Os gráficos de f e g intersectam-se em %1 pontos em %2:").arg(c.roots.size()).arg(windowText(xmin, xmax));
        for (std::size_t i = 0; i < c.roots.size(); ++i)
            out += QStringLiteral("\n") + pointAt(solutions[i].x, solutions[i].y) + standingSuffix(c.roots[i].standing, c.roots[i].why);
        for (const SignPiece& p : c.whole)
            out += QStringLiteral("\nf = g em todos os x de %1").arg(windowText(p.from, p.to));
        for (const Undecided& u : c.undecided)
            out += QStringLiteral("\nNão foi possível decidir em %1: %2.").arg(closedText(u.from, u.to), q(u.why));
        return [this, out, c, solutions] {
            showAnswer(intersectionAnswer, out);
            for (std::size_t i = 0; i < c.roots.size(); ++i)
                addPoint(QStringLiteral("Intersecção com g"), solutions[i].x, solutions[i].y, c.roots[i].standing == Standing::Proved, true);
        };
    });
}

void ToolsPage::findExtrema()
{
    if (!ready(extremaAnswer))
        return;
    const std::string text = expression().toStdString();
    const std::string a = typedValue(extremaA);
    const std::string b = typedValue(extremaB);
    runAway(extremaAnswer, [this, text, a, b](const StudyOptions& options) -> std::function<void()> {
        const double from = readNumber(a).mid();
        const double to = readNumber(b).mid();
        if (!(from < to))
            throw ToolRefused{"O valor de a deve ser menor que o de b."};
        const std::unique_ptr<Function> f = compileExpression(text);
        const AbsoluteExtrema r = absoluteExtrema(*f, from, to, options);
        QString out = QStringLiteral("Em %1:").arg(windowText(from, to));
        auto describe = [&](const char* name, const Extreme& e) {
            out += QStringLiteral("\n") + QString::fromUtf8(name);
            if (!e.exists) {
                out += QStringLiteral(": não existe (") + q(e.why) + QStringLiteral(")");
                return;
            }
            out += QStringLiteral(" ") + equalsText(enclosed(e.value, e.lower, e.upper)) + QStringLiteral(", atingido ");
            QStringList places;
            for (const Extreme::Place& p : e.places) {
                QString where = p.everywhere ? QStringLiteral("em todos os x de ") + windowText(p.from, p.to)
                                             : QStringLiteral("em x ") + equalsText(placeNumber(p));
                if (!p.proved && e.places.size() > 1)
                    where += QStringLiteral(" (talvez)");
                places << where;
            }
            out += places.join(QStringLiteral(" e ")) + standingSuffix(e.standing, e.why);
        };
        describe("Máximo", r.maximum);
        describe("Mínimo", r.minimum);
        return [this, out, r] {
            showAnswer(extremaAnswer, out);
            for (const auto& [kind, e] : {std::pair{"Máximo em [a, b]", &r.maximum}, std::pair{"Mínimo em [a, b]", &r.minimum}})
                for (const Extreme::Place& p : e->places)
                    if (e->exists && !p.everywhere)
                        addPoint(QString::fromUtf8(kind), placeNumber(p), enclosed(e->value, e->lower, e->upper),
                                 p.proved && e->standing == Standing::Proved, true);
        };
    });
}

void ToolsPage::buildTable()
{
    if (!ready(tableAnswer))
        return;
    try {
        const std::unique_ptr<Function> f = compileExpression(expression().toStdString());
        StudyOptions options;
        options.budget = ToolBudget;
        const std::vector<TableRow> rows = tableOfValues(*f, readNumber(typedValue(tableStart)),
                                                         readNumber(typedValue(tableStep)), tableRows->value(), options);
        const bool cut = static_cast<int>(rows.size()) < std::min(tableRows->value(), MostRows);
        QStringList headers{QStringLiteral("x"), QStringLiteral("f(x)")};
        std::vector<int> parts{0};
        if (tableFirst->isChecked()) {
            headers << QStringLiteral("f'(x)");
            parts.push_back(1);
        }
        if (tableSecond->isChecked()) {
            headers << QStringLiteral("f''(x)");
            parts.push_back(2);
        }
        table->clear();
        table->setColumnCount(headers.size());
        table->setHorizontalHeaderLabels(headers);
        table->setRowCount(static_cast<int>(rows.size()));
        bool allProved = true;
        QStringList lines{headers.join(QLatin1Char('\t'))};
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            const TableRow& row = rows[i];
            QStringList cells{abscissaText(row.x)};
            table->setItem(i, 0, new QTableWidgetItem(cells.front()));
            for (std::size_t c = 0; c < parts.size(); ++c) {
                const int k = parts[c];
                QString text;
                auto* item = new QTableWidgetItem;
                if (!row.defined[k]) {
                    text = QStringLiteral("—");
                    item->setData(Qt::AccessibleTextRole, QStringLiteral("não existe"));
                } else {
                    text = q(numberText(given(row.value[k])));
                    if (!row.proved[k]) {
                        text += QStringLiteral(" ?");
                        allProved = false;
                    }
                }
                item->setText(text);
                table->setItem(i, static_cast<int>(c) + 1, item);
                cells << text;
            }
            lines << cells.join(QLatin1Char('\t'));
        }
        table->resizeColumnsToContents();
        tableAnswer->setProperty("copyText", lines.join(QLatin1Char('\n')));
        showAnswer(tableAnswer, QStringLiteral("Tabela de %1 linhas; ").arg(rows.size())
                                    + (allProved ? QStringLiteral("todos os valores provados (— não existe).")
                                                 : QStringLiteral("os valores com ? não estão provados (— não existe)."))
                                    + (cut ? QStringLiteral(" O tempo de cálculo esgotou-se antes do fim da tabela.") : QString()));
    } catch (const ToolRefused& r) {
        showAnswer(tableAnswer, q(r.message));
    } catch (const std::exception& e) {
        showAnswer(tableAnswer, failureText(e));
    }
}

void ToolsPage::drawTangent()
{
    if (!ready(tangentAnswer))
        return;
    const QString a = typedText(tangentA);
    try {
        const std::unique_ptr<Function> f = compileExpression(expression().toStdString());
        const Line l = tangentAt(*f, readNumber(typedValue(tangentA)));
        if (!l.exists) {
            showAnswer(tangentAnswer, QStringLiteral("Não há recta tangente em x = %1: %2.").arg(a, q(l.why)));
            return;
        }
        const Number m = l.mNumber;
        const Number y0 = l.y0Number;
        const QString equation = q(lineText(m, l.bNumber));
        form_->drawToolLine(QStringLiteral("tangente em x = %1: %2").arg(a, equation), l.m, l.b, {QPointF(l.x0, l.y0)},
                            form_->nextToolColour());
        showAnswer(tangentAnswer, QStringLiteral("Recta tangente em x = %1: %2").arg(a, equation) + standingSuffix(l.standing, l.why)
                                      + QStringLiteral("\nPonto de tangência %1; declive f'(%2) %3").arg(pointAt(l.x0Number, y0), a, equalsText(m)));
        addPoint(QStringLiteral("Ponto de tangência"), l.x0Number, y0, l.standing == Standing::Proved, true);
    } catch (const ToolRefused& r) {
        showAnswer(tangentAnswer, q(r.message));
    } catch (const std::exception& e) {
        showAnswer(tangentAnswer, failureText(e));
    }
}

void ToolsPage::averageRate()
{
    if (!ready(rateAnswer))
        return;
    const QString a = typedText(rateA);
    const QString b = typedText(rateB);
    try {
        const std::unique_ptr<Function> f = compileExpression(expression().toStdString());
        const Line l = secant(*f, readNumber(typedValue(rateA)), readNumber(typedValue(rateB)));
        if (!l.exists) {
            showAnswer(rateAnswer, QStringLiteral("Não há taxa média de variação em [%1; %2]: %3.").arg(a, b, q(l.why)));
            return;
        }
        const Number m = l.mNumber;
        const QString equation = q(lineText(m, l.bNumber));
        form_->drawToolLine(QStringLiteral("secante em [%1; %2]: %3").arg(a, b, equation), l.m, l.b,
                            {QPointF(l.x0, l.y0), QPointF(l.x1, l.y1)}, form_->nextToolColour());
        showAnswer(rateAnswer, QStringLiteral("Taxa média de variação em [%1; %2] %3").arg(a, b, equalsText(m))
                                   + standingSuffix(l.standing, l.why) + QStringLiteral("\nRecta secante: %1").arg(equation));
    } catch (const ToolRefused& r) {
        showAnswer(rateAnswer, q(r.message));
    } catch (const std::exception& e) {
        showAnswer(rateAnswer, failureText(e));
    }
}

void ToolsPage::computeLimit()
{
    if (!ready(limitAnswer))
        return;
    const QString a = typedText(limitA);
    const int side = limitSide->currentIndex() == 1 ? -1 : limitSide->currentIndex() == 2 ? 1 : 0;
    try {
        const std::string text = expression().toStdString();
        const QString infinity = a.trimmed().toLower();
        if (infinity == QStringLiteral("+inf") || infinity == QStringLiteral("inf") || infinity == QStringLiteral("-inf")) {
            // At ±∞ the study's numerical estimate of the asymptote's level: never a proof.
            const double sign = infinity.startsWith(QLatin1Char('-')) ? -1 : 1;
            DerivativeSampler f(text);
            std::optional<double> last;
            QString out;
            for (double x : {1e4, 1e6, 1e8}) {
                const DerivativeSampler::Value v = f.at(sign * x);
                last = v.defined ? std::optional<double>(v.f) : std::nullopt;
            }
            const QString name = QStringLiteral("lim x→%1∞ f(x)").arg(sign < 0 ? QStringLiteral("-") : QStringLiteral("+"));
            if (!last)
                out = QStringLiteral("Não foi possível estimar %1.").arg(name);
            else if (std::abs(*last) > 1e6)
                out = QStringLiteral("%1 = %2∞ (estimativa)").arg(name, *last < 0 ? QStringLiteral("-") : QStringLiteral("+"));
            else
                out = QStringLiteral("%1 %2 (estimativa)").arg(name, q(relationText(Number::estimate(*last))));
            showAnswer(limitAnswer, out);
            return;
        }
        const Junction j = junctionAt(text, readNumber(typedValue(limitA)), a.toStdString(), form_->ValorXmax - form_->ValorXmin);
        showAnswer(limitAnswer, q(limitSentence(j, side)));
    } catch (const ToolRefused& r) {
        showAnswer(limitAnswer, q(r.message));
    } catch (const std::exception& e) {
        showAnswer(limitAnswer, failureText(e));
    }
}

void ToolsPage::checkContinuity()
{
    if (!ready(continuityAnswer))
        return;
    const QString a = typedText(continuityA);
    try {
        const Junction j = junctionAt(expression().toStdString(), readNumber(typedValue(continuityA)), a.toStdString(),
                                      form_->ValorXmax - form_->ValorXmin);
        showAnswer(continuityAnswer, q(junctionValuesSentence(j)) + QLatin1Char('\n') + q(continuitySentence(j)));
    } catch (const ToolRefused& r) {
        showAnswer(continuityAnswer, q(r.message));
    } catch (const std::exception& e) {
        showAnswer(continuityAnswer, failureText(e));
    }
}

void ToolsPage::applyBolzano()
{
    if (!ready(bolzanoAnswer))
        return;
    try {
        const BolzanoArgument arg = bolzano(expression().toStdString(), readNumber(typedValue(bolzanoA)),
                                            typedText(bolzanoA).toStdString(), readNumber(typedValue(bolzanoB)),
                                            typedText(bolzanoB).toStdString(), readNumber(typedValue(bolzanoK)),
                                            typedText(bolzanoK).toStdString());
        QStringList lines;
        for (const std::string& line : arg.lines)
            lines << q(line);
        showAnswer(bolzanoAnswer, lines.join(QLatin1Char('\n')));
    } catch (const ToolRefused& r) {
        showAnswer(bolzanoAnswer, q(r.message));
    } catch (const std::exception& e) {
        showAnswer(bolzanoAnswer, failureText(e));
    }
}

void ToolsPage::drawDerivative(int order)
{
    QLabel* answer = legend;
    if (!form_ || form_->functionText().isEmpty() || !form_->GraficoDesenhado) {
        if (form_)
            ready(answer);
        return;
    }
    try {
        const DerivativeSampler sampler(expression().toStdString());
        const QString name = order == 1 ? QStringLiteral("f'(x)") : QStringLiteral("f''(x)");
        form_->drawToolCurve(name, [&sampler, order](double x) -> std::optional<double> {
            const DerivativeSampler::Value v = sampler.at(x);
            if (!v.defined)
                return std::nullopt;
            return order == 1 ? v.d1 : v.d2;
        }, form_->nextToolColour());
        emit answered();
    } catch (const StudyRefused& r) {
        showAnswer(answer, q(r.message));
    } catch (const std::exception& e) {
        showAnswer(answer, failureText(e));
    }
}

void ToolsPage::updateLegend()
{
    if (!form_ || form_->toolDrawings().empty()) {
        legend->setText(QStringLiteral("Nada desenhado pelas ferramentas."));
        return;
    }
    QStringList lines;
    for (const ToolDrawing& d : form_->toolDrawings())
        lines << QStringLiteral("<span style=\"background-color:%1\">&nbsp;&nbsp;&nbsp;&nbsp;</span> %2 (%3)")
                     .arg(d.colour.name(), d.name.toHtmlEscaped(), colourName(d.colour));
    legend->setText(QStringLiteral("Desenhado pelas ferramentas:<br>") + lines.join(QStringLiteral("<br>")));
}

// ---- The points to label and the export ----

void ToolsPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Back from the study window, perhaps with another drawing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshPoints();
}

void ToolsPage::addPoint(const QString& kind, const Number& x, const Number& y, bool proved, bool fromTool)
{
    const QString label = pointAt(x, y);
    const QString text = kind + QStringLiteral(" ") + label + (proved ? QString() : QStringLiteral(" (não provado)"));
    for (int i = 0; i < points->count(); ++i)
        if (points->item(i)->text() == text)
            return;
    auto* item = new QListWidgetItem(text, points);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(PointX, x.value);
    item->setData(PointY, y.value);
    item->setData(PointLabel, label);
    item->setData(PointFromTool, fromTool);
}

void ToolsPage::refreshPoints()
{
    if (studyOffered_ || !form_ || expression().isEmpty() || !form_->GraficoDesenhado)
        return;
    const std::string text = expression().toStdString();
    const double xmin = form_->ValorXmin;
    const double xmax = form_->ValorXmax;
    const QString key = QStringLiteral("%1|%2|%3").arg(q(text)).arg(xmin, 0, 'g', 17).arg(xmax, 0, 'g', 17);
    if (key == pointsKey_)
        return;
    pointsKey_ = key;
    for (int i = points->count() - 1; i >= 0; --i)
        if (!points->item(i)->data(PointFromTool).toBool())
            delete points->takeItem(i);
    runAway(exportAnswer, [this, text, xmin, xmax](const StudyOptions& options) -> std::function<void()> {
        const FunctionStudy s = studyFunction(text, xmin, xmax, false, options);
        return [this, s] {
            addStudyPoints(s);
            showAnswer(exportAnswer, QStringLiteral("Marque os pontos a legendar e exporte o gráfico."));
        };
    });
}

void ToolsPage::offerStudyPoints(const FunctionStudy& study)
{
    studyOffered_ = true;
    for (int i = points->count() - 1; i >= 0; --i)
        if (!points->item(i)->data(PointFromTool).toBool())
            delete points->takeItem(i);
    addStudyPoints(study);
}

void ToolsPage::addStudyPoints(const FunctionStudy& study)
{
    const StudyStatements s = statementsOf(study);
    for (const Statement* z : ofKind(s, StatementKind::Zero, 0))
        addPoint(QStringLiteral("Zero"), z->x, given(0), z->standing == Standing::Proved, false);
    for (const Statement* e : ofKind(s, StatementKind::Extremum))
        if (e->property != Property::Neither)
            addPoint(e->property == Property::Maximum ? QStringLiteral("Máximo relativo") : QStringLiteral("Mínimo relativo"), e->x,
                     e->y, e->standing == Standing::Proved, false);
    for (const Statement* i : ofKind(s, StatementKind::Inflection))
        addPoint(QStringLiteral("Ponto de inflexão"), i->x, i->y, i->standing == Standing::Proved, false);
}

void ToolsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refreshPoints();
}

void ToolsPage::exportDrawing()
{
    if (!form_)
        return;
    for (;;) {
        SaveDialogOptions options;
        options.title = QStringLiteral("Exportar gráfico");
        options.filter = QStringLiteral("Imagem PNG (*.png);;Desenho SVG (*.svg);;Documento PDF (*.pdf)");
        options.defaultExtension = QStringLiteral("png");
        options.directory = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (options.directory.isEmpty() || !QFileInfo(options.directory).isDir())
            options.directory = QDir::homePath();
        options.confirmOverwrite = true;
        QString fileName = platform_.saveFileName(this, options);
        if (fileName.isEmpty())
            return;
        if (QFileInfo(fileName).suffix().isEmpty())
            fileName += fileName.endsWith(QLatin1Char('.')) ? QStringLiteral("png") : QStringLiteral(".png");
        fullstudy::GraphFormat format;
        if (!fullstudy::graphFormatOf(fileName, format)) {
            platform_.messageBox(this, QStringLiteral("Zelvora"), QStringLiteral("Essa extensão não é permitida."), MessageIcon::None);
            continue;
        }
        std::vector<fullstudy::TickedPoint> ticked;
        for (int i = 0; i < points->count(); ++i) {
            const QListWidgetItem* item = points->item(i);
            if (item->checkState() != Qt::Checked)
                continue;
            const double x = item->data(PointX).toDouble();
            const double y = item->data(PointY).toDouble();
            // Only what the drawing shows is labelled, and a point ticked twice (a zero that is
            // also an inflection point) once.
            if (x < form_->ValorXmin || x > form_->ValorXmax || y <= form_->ValorYmin || y >= form_->ValorYmax)
                continue;
            const QString label = item->data(PointLabel).toString();
            if (std::none_of(ticked.begin(), ticked.end(), [&](const fullstudy::TickedPoint& t) { return t.label == label; }))
                ticked.push_back({form_->drawingPixel(x, y), label});
        }
        const QString title = QStringLiteral("Gráfico de y = ") + expression();
        if (!fullstudy::exportGraph(fileName, form_->drawingPicture(), ticked, title)) {
            platform_.messageBox(this, QStringLiteral("Zelvora"),
                                 QStringLiteral("Não foi possível guardar o gráfico em ") + QDir::toNativeSeparators(fileName) + QLatin1Char('.'),
                                 MessageIcon::None);
            return;
        }
        showAnswer(exportAnswer, QStringLiteral("Gráfico guardado em %1, com %2 pontos legendados.")
                                     .arg(QDir::toNativeSeparators(fileName)).arg(ticked.size()));
        return;
    }
}

} // namespace zelvora
