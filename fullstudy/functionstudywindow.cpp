#include "fullstudy/functionstudywindow.h"

#include "calculus/wholedomain.h"
#include "cas/client.h"
#include "fullstudy/backgroundtask.h"
#include "fullstudy/graphoverlay.h"
#include "fullstudy/spoken.h"
#include "fullstudy/statementlist.h"
#include "fullstudy/studyexport.h"
#include "fullstudy/studyformat.h"
#include "fullstudy/toolspage.h"
#include "interpreter/piecewise.h"
#include "platform/platform.h"
#include "study/answernotice.h"
#include "study/form1.h"
#include "study/surface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>

namespace zelvora {

using namespace fullstudy;

/// What the worker hands back: the study or why there is none, and the values of f far out
/// that the verdict on a horizontal asymptote compares with.
struct FunctionStudyWindow::Outcome {
    std::optional<calculus::FunctionStudy> study;
    QString error;
    QString notice; ///< why the whole domain was not studied, when the graph's window was instead
    std::optional<double> farLeft;
    std::optional<double> farRight;
    // Laid out on the worker too, which is idle while the window builds itself.
    StudyReport report;
    int requestId = 0;
};

/// The exact forms of one study, and which study they belong to.
struct FunctionStudyWindow::ExactOutcome {
    calculus::ExactStudy exact;
    calculus::FunctionStudy study; ///< the study with what the exact forms prove
    StudyReport report;            ///< the study laid out again with them
    int requestId = 0;
};

/// The line a study said last: written by the worker, read by the interface thread.
struct FunctionStudyWindow::ProgressLine {
    std::mutex mutex;
    QString text;
};

namespace {

// The window's size: it fits beside or over the study window on a 1366 x 768 screen at 125 %.
constexpr int WindowWidth = 620;
constexpr int WindowHeight = 540;
// The page of the calculator's tools.
constexpr int ToolsTab = 1;
// A study says what it computes faster than anyone reads: its last line is shown this often,
// and a study that ends sooner shows none.
constexpr std::chrono::milliseconds ProgressInterval{100};

// f at x in double precision through the interpreter; nothing where it is undefined (the
// interpreter's value for that) or raises an error.
std::optional<double> valueAt(PiecewiseEquation& equation, double x)
{
    try {
        equation.Var("x", x);
        equation.Solve();
        const double y = equation.Solution();
        if (y == UndefinedResult || !std::isfinite(y))
            return std::nullopt;
        return y;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Marks a label that is a section's title, for its accessible interface.
const char* const TitleProperty = "sectionTitle";

QLabel* sectionTitle(const QString& text, const QFont& font, QWidget* parent)
{
    // Marked before it has a text or a parent, which may ask for its accessible interface.
    auto* label = new QLabel;
    label->setProperty(TitleProperty, true);
    label->setParent(parent);
    label->setText(text);
    label->setFont(font);
    return label;
}

/// A section's title is a heading: a screen reader says it as such, and does not read the
/// titles among the loose words of the dialog when it opens.
class TitleAccessible : public QAccessibleWidget {
public:
    explicit TitleAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::Heading)
    {
    }
    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(which);
    }
};

StatementLine* statementLine(QWidget* parent, const QString& name)
{
    auto* line = new StatementLine(parent);
    line->setObjectName(name);
    return line;
}

StatementList* statementList(QWidget* parent, const QString& name)
{
    auto* list = new StatementList(parent);
    list->setObjectName(name);
    return list;
}

/// To assistive technologies the window is a dialog named by its title; a statement is a
/// paragraph, whose name a screen reader says when it takes the focus and which it does not read
/// among the loose labels of the dialog when it opens; the tools page is a named pane, which a
/// screen reader says when the focus enters it.
QAccessibleInterface* studyWindowAccessible(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("zelvora::FunctionStudyWindow"))
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    if (className == QLatin1String("zelvora::StatementLine"))
        return new QAccessibleWidget(widget, QAccessible::Paragraph);
    if (className == QLatin1String("zelvora::ToolsPage"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    if (className == QLatin1String("QLabel") && object->property(TitleProperty).toBool())
        return new TitleAccessible(static_cast<QLabel*>(object));
    return nullptr;
}

QLabel* textLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

FunctionStudyWindow::StudyCall FunctionStudyWindow::coreStudy()
{
    return [](const std::string& expression, double xmin, double xmax, bool degrees, const calculus::StudyOptions& options) {
        if (std::isinf(xmin) && std::isinf(xmax)) {
            return calculus::studyWholeDomain(expression, degrees, options);
        }
        return calculus::studyFunction(expression, xmin, xmax, degrees, options);
    };
}

void FunctionStudyWindow::installAccessibleFactory()
{
    static const bool installed = (QAccessible::installFactory(studyWindowAccessible), true);
    (void)installed;
}

FunctionStudyWindow::FunctionStudyWindow(Form1& form, Platform& platform, StudyCall study)
    : QWidget(&form, Qt::Window), form_(&form), platform_(platform), studyCall_(std::move(study))
{
    installAccessibleFactory();
    task_ = new BackgroundTask(this);
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(ProgressInterval);
    connect(progressTimer_, &QTimer::timeout, this, &FunctionStudyWindow::showProgress);
    // The study of the drawing starts first and computes on another thread while the window is
    // built; it is shown once the window is there.
    if (hasDrawing())
        compute(form.ExpressãoDesenhada, form.ValorXmin, form.ValorXmax);
    buildLayout();
    overlay_ = new GraphOverlay(&form.drawing());
    lastDrawingTimer_ = new QTimer(this);
    lastDrawingTimer_->setSingleShot(true);
    lastDrawingTimer_->setInterval(0);
    connect(lastDrawingTimer_, &QTimer::timeout, this, &FunctionStudyWindow::studyLastDrawing);
    // A redraw of the axes and the plot that follows it (the wheel, Ctrl+0) make one study.
    connect(&form, &Form1::drawn, lastDrawingTimer_, qOverload<>(&QTimer::start));
    connect(&form, &Form1::answered, this, &FunctionStudyWindow::showAnswer);
    connect(&form, &Form1::closed, this, &QWidget::close);
    if (busy_)
        showComputing();
    else
        studyLastDrawing();
}

FunctionStudyWindow::~FunctionStudyWindow()
{
    // The worker goes on alone until it sees the task's flag; nothing of it comes back here.
    delete overlay_.data();
}

void FunctionStudyWindow::buildLayout()
{
    setObjectName(QStringLiteral("EstudoDaFunção"));
    setWindowTitle(QStringLiteral("Estudo da função"));
    // The study window's own icon: drawing it again from its SVG would take longer than the study.
    if (form_)
        setWindowIcon(form_->windowIcon());
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    functionLabel = statementLine(this, QStringLiteral("função"));
    QFont big = functionLabel->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    functionLabel->setFont(big);
    windowLabel = statementLine(this, QStringLiteral("janela"));
    layout->addWidget(functionLabel);
    // What is studied: the drawing's window, or the whole line where the core can prove it.
    auto* choices = new QHBoxLayout;
    windowChoice = new QRadioButton(QStringLiteral("Janela do gráfico"), this);
    windowChoice->setObjectName(QStringLiteral("janelaDoGráfico"));
    windowChoice->setChecked(true);
    wholeChoice = new QRadioButton(QStringLiteral("Todo o domínio"), this);
    wholeChoice->setObjectName(QStringLiteral("todoODomínio"));
    wholeChoice->setToolTip(QStringLiteral("Estudar f em ]-∞; +∞[."));
    choices->addWidget(windowChoice);
    choices->addWidget(wholeChoice);
    choices->addStretch(1);
    connect(wholeChoice, &QRadioButton::toggled, this, [this] { studyLastDrawing(); });
    layout->addLayout(choices);
    layout->addWidget(windowLabel);

    auto* progressRow = new QHBoxLayout;
    progressLabel = textLabel(this, QStringLiteral("progresso"));
    cancelButton = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelButton->setObjectName(QStringLiteral("Cancelar"));
    cancelButton->setToolTip(QStringLiteral("Parar o estudo que está a ser calculado."));
    cancelButton->setAccessibleDescription(cancelButton->toolTip());
    cancelButton->hide();
    connect(cancelButton, &QPushButton::clicked, this, &FunctionStudyWindow::cancel);
    progressRow->addWidget(progressLabel, 1);
    progressRow->addWidget(cancelButton);
    layout->addLayout(progressRow);

    scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("conteúdo"));
    scroller->setAccessibleName(QStringLiteral("Estudo"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    // Not a Tab stop of its own: the statements and tables are, and bring themselves into view.
    scroller->setFocusPolicy(Qt::NoFocus);
    // The page goes into the scroll area while empty: the scroll area measures what it is given,
    // and the sections are measured once, when the window is laid out.
    auto* content = new QWidget(scroller);
    scroller->setWidget(content);
    auto* sections = new QVBoxLayout(content);
    QFont bold = content->font();
    bold.setBold(true);
    auto table = [&](const QString& name, const QString& title) {
        sections->addWidget(sectionTitle(title, bold, content));
        auto* t = new QTableWidget(content);
        t->setObjectName(name);
        t->setAccessibleName(title);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectColumns);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        // Tab leaves the table; the arrows walk its cells.
        t->setTabKeyNavigation(false);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setWordWrap(false);
        // However a column becomes selected (the arrows, the mouse, a screen reader's
        // selection), it is marked on the graph.
        connect(t, &QTableWidget::itemSelectionChanged, this, [this, t] {
            const QList<QTableWidgetSelectionRange> ranges = t->selectedRanges();
            markColumn(t, ranges.isEmpty() ? -1 : ranges.first().leftColumn());
        });
        sections->addWidget(t);
        return t;
    };
    // A section's title, then its statements.
    auto titled = [&](const QString& title, QWidget* statements) {
        sections->addWidget(sectionTitle(title, bold, content));
        sections->addWidget(statements);
    };
    auto line = [&](const QString& name) {
        StatementLine* l = statementLine(content, name);
        sections->addWidget(l);
        return l;
    };
    auto list = [&](const QString& name) {
        StatementList* l = statementList(content, name);
        sections->addWidget(l);
        return l;
    };
    domainLabel = statementList(content, QStringLiteral("domínio"));
    titled(QStringLiteral("Domínio (na janela)"), domainLabel);
    branchesTitle = sectionTitle(QStringLiteral("Ramos, continuidade e derivabilidade"), bold, content);
    sections->addWidget(branchesTitle);
    branchesLabel = list(QStringLiteral("ramos"));
    branchesTitle->hide();
    branchesLabel->hide();
    zerosLabel = statementList(content, QStringLiteral("zeros"));
    titled(QStringLiteral("Zeros"), zerosLabel);
    signTable = table(QStringLiteral("quadroSinal"), QStringLiteral("Quadro de sinal de f"));
    variationTable = table(QStringLiteral("quadroVariação"), QStringLiteral("Quadro de variação"));
    extremaLabel = list(QStringLiteral("extremos"));
    concavityTable = table(QStringLiteral("quadroConcavidades"), QStringLiteral("Quadro de concavidades"));
    inflectionsLabel = list(QStringLiteral("inflexões"));
    asymptotesLabel = statementList(content, QStringLiteral("assíntotas"));
    titled(QStringLiteral("Assíntotas"), asymptotesLabel);
    undecidedLabel = list(QStringLiteral("nãoDecidido"));
    answerLabel = statementLine(content, QStringLiteral("resposta"));
    titled(QStringLiteral("A resposta do programa"), answerLabel);
    verdictLabel = line(QStringLiteral("veredicto"));
    verdictLabel->hide();
    legendLabel = line(QStringLiteral("legenda"));
    sections->addStretch(1);
    // The study on the first page, the calculator's tools on the second.
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("páginas"));
    pages->addTab(scroller, QStringLiteral("Estudo"));
    if (form_) {
        // The tools take longer to build than the study: their page is built the first time it
        // is shown, in place of an empty one.
        auto* empty = new QWidget(pages);
        // Switching pages may rest the focus on it for a moment, before the tools take its place.
        empty->setAccessibleName(QStringLiteral("Ferramentas"));
        pages->addTab(empty, QStringLiteral("Ferramentas"));
        connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
            if (index == ToolsTab)
                buildTools();
        });
    }
    layout->addWidget(pages, 1);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& name, const QString& caption, const QString& tip, const std::function<void()>& handler) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setAccessibleDescription(tip);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        return b;
    };
    copyButton = button(QStringLiteral("Copiar"), QStringLiteral("Copiar"),
                        QStringLiteral("Copiar o estudo, com os quadros, para outra aplicação."), [this] { copy(); });
    latexButton = button(QStringLiteral("CopiarLaTeX"), QStringLiteral("Copiar LaTeX"),
                         QStringLiteral("Copiar os três quadros em LaTeX (pacote tkz-tab)."), [this] { copyLatex(); });
    saveButton = button(QStringLiteral("Guardar"), QStringLiteral("Guardar..."),
                        QStringLiteral("Guardar o estudo como PDF, PNG ou SVG."), [this] { save(); });
    printButton = button(QStringLiteral("Imprimir"), QStringLiteral("Imprimir..."),
                         QStringLiteral("Imprimir o estudo."), [this] { print(); });
    buttons->addStretch(1);
    closeButton = button(QStringLiteral("Fechar"), QStringLiteral("Fechar"), QStringLiteral("Fechar esta janela."),
                         [this] { close(); });
    layout->addLayout(buttons);
    // Ctrl+Tab turns the page from anywhere in the window, not only from inside the pages.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this), &QShortcut::activated, this, [this] { turnPage(false); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this), &QShortcut::activated, this,
            [this] { turnPage(true); });
    // The window opens on its first line, which says the function, the window and the state.
    functionLabel->setFocus(Qt::OtherFocusReason);

    resize(WindowWidth, WindowHeight);
    // Beside the study window's drawing: at the right of the screen, over its column of
    // options where the screen has no room for both.
    if (const QScreen* screen = form_ ? form_->screen() : QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        move(std::max(free.left(), free.right() - WindowWidth - 8), free.top() + 40);
    }
}

void FunctionStudyWindow::buildTools()
{
    if (tools || !form_)
        return;
    tools = new ToolsPage(*form_, platform_, pages);
    // The points of the study are offered for labelling in the export.
    if (study_)
        tools->offerStudyPoints(*study_);
    connect(this, &FunctionStudyWindow::studyShown, tools, [this] {
        if (study_)
            tools->offerStudyPoints(*study_);
    });
    QWidget* empty = pages->widget(ToolsTab);
    pages->insertTab(ToolsTab, tools, QStringLiteral("Ferramentas"));
    pages->setCurrentIndex(ToolsTab);
    pages->removeTab(ToolsTab + 1);
    delete empty;
}

bool FunctionStudyWindow::hasDrawing() const
{
    return form_ && !form_->closing && !form_->ExpressãoDesenhada.isEmpty() && form_->axesReady;
}

void FunctionStudyWindow::studyLastDrawing()
{
    if (!form_ || form_->closing)
        return;
    if (!hasDrawing()) {
        if (!busy_ && !study_) {
            functionLabel->setText(QStringLiteral("Nenhum gráfico desenhado"));
            progressLabel->setText(QStringLiteral("Desenhe o gráfico da função na janela de estudo (botão Desenhar); "
                                                  "o estudo segue o último desenho."));
            speakState(false);
        }
        return;
    }
    const QString expression = form_->ExpressãoDesenhada;
    const bool whole = wholeChoice && wholeChoice->isChecked();
    const double xmin = whole ? -std::numeric_limits<double>::infinity() : form_->ValorXmin;
    const double xmax = whole ? std::numeric_limits<double>::infinity() : form_->ValorXmax;
    if (expression == expression_ && xmin == xmin_ && xmax == xmax_ && (busy_ || study_))
        return;
    clearMark();
    compute(expression, xmin, xmax);
    showComputing();
}

void FunctionStudyWindow::showComputing()
{
    functionLabel->setText(QStringLiteral("f(x) = ") + expression_);
    windowLabel->setStatement(std::isinf(xmin_) ? QStringLiteral("Todo o domínio: ]-∞; +∞[")
                                                : QStringLiteral("Janela: ") + interval(between(xmin_, xmax_, true, true)),
                              spokenWindow());
    progressLabel->setText(QStringLiteral("A estudar a função..."));
    cancelButton->show();
    speakState(false);
}

void FunctionStudyWindow::compute(const QString& expression, double xmin, double xmax)
{
    task_->cancel();
    expression_ = expression;
    xmin_ = xmin;
    xmax_ = xmax;
    busy_ = true;
    exactPending_ = false;
    const int requestId = ++requestId_;
    // The worker keeps its last line; the interface thread shows it when the timer looks.
    progress_ = std::make_shared<ProgressLine>();
    progressTimer_->start();
    auto progress = [line = progress_](std::string_view said) {
        const QString text = QString::fromUtf8(said.data(), static_cast<qsizetype>(said.size()));
        const std::lock_guard lock(line->mutex);
        line->text = text;
    };
    const std::string text = expression.toStdString();
    const double graphMin = form_->ValorXmin;
    const double graphMax = form_->ValorXmax;
    task_->run([this, call = studyCall_, text, xmin, xmax, graphMin, graphMax, progress = std::move(progress), requestId](const std::atomic<bool>& cancel) {
        auto outcome = std::make_shared<Outcome>();
        outcome->requestId = requestId;
        calculus::StudyOptions options;
        options.cancel = &cancel;
        options.progress = progress;
        try {
            try {
                outcome->study = call(text, xmin, xmax, false, options);
            } catch (const calculus::StudyRefused& e) {
                // The whole line refused (or the algebra late): the graph's window is studied still.
                if (!std::isinf(xmin) || cancel.load())
                    throw;
                outcome->notice = QString::fromStdString(e.message);
                outcome->study = call(text, graphMin, graphMax, false, options);
            }
            PiecewiseEquation equation;
            equation.Equation(text);
            outcome->farLeft = valueAt(equation, -FarAway);
            outcome->farRight = valueAt(equation, FarAway);
            outcome->report = makeReport(*outcome->study);
        } catch (const EquationError& e) {
            outcome->error = QStringLiteral("Erro na expressão analítica: ") + QString::fromStdString(e.description());
        } catch (const calculus::StudyRefused& e) {
            outcome->error = QString::fromStdString(e.message);
        } catch (const std::exception& e) {
            outcome->error = QStringLiteral("O estudo falhou: ") + QString::fromUtf8(e.what());
        }
        return BackgroundTask::Then([this, outcome] { finished(outcome); });
    });
}

void FunctionStudyWindow::showProgress()
{
    if (!busy_ || !progress_)
        return;
    QString text;
    {
        const std::lock_guard lock(progress_->mutex);
        text = progress_->text;
    }
    if (!text.isEmpty())
        progressLabel->setText(text);
}

void FunctionStudyWindow::cancel()
{
    if (!busy_)
        return;
    task_->cancel();
    // The result of a cancelled study is dropped when it comes back.
    ++requestId_;
    busy_ = false;
    exactPending_ = false;
    progressTimer_->stop();
    cancelButton->hide();
    progressLabel->setText(QStringLiteral("Estudo cancelado. Desenhe de novo para o recomeçar."));
    speakState(true);
    expression_.clear();
}

void FunctionStudyWindow::finished(const std::shared_ptr<Outcome>& outcome)
{
    // A study started since, or a cancelled one, is not shown: only the latest counts.
    if (!busy_ || outcome->requestId != requestId_)
        return;
    busy_ = false;
    progressTimer_->stop();
    cancelButton->hide();
    exact_.reset();
    if (!outcome->study) {
        study_.reset();
        report_ = {};
        progressLabel->setText(outcome->error);
        showReport(report_);
        speakState(true);
        emit studyShown();
        return;
    }
    study_ = outcome->study;
    wholeNotice_ = outcome->notice;
    farLeft_ = outcome->farLeft;
    farRight_ = outcome->farRight;
    report_ = std::move(outcome->report);
    // The decimals first; the exact forms follow when the helper finds them.
    seekExactForms();
    showState();
    showReport(report_);
    showAnswer();
    speakState(true);
    emit studyShown();
}

void FunctionStudyWindow::seekExactForms()
{
    if (!algebra_)
        algebra_ = std::make_shared<cas::Client>();
    exactPending_ = true;
    task_->run([this, algebra = algebra_, study = *study_, requestId = requestId_](const std::atomic<bool>& cancel) {
        auto outcome = std::make_shared<ExactOutcome>();
        outcome->requestId = requestId;
        calculus::ExactOptions options;
        options.cancel = &cancel;
        try {
            outcome->exact = calculus::findExactForms(study, *algebra, options);
        } catch (const std::exception&) {
            // What cannot be read back as an exact form leaves the decimals alone.
            outcome->exact = {};
            outcome->exact.complete = false;
        }
        // What the exact forms prove (a double zero) is settled before the study is laid out.
        outcome->study = study;
        calculus::settleByExactForms(outcome->study, outcome->exact);
        outcome->report = makeReport(outcome->study, &outcome->exact);
        return BackgroundTask::Then([this, outcome] { exactFound(outcome); });
    });
}

void FunctionStudyWindow::exactFound(const std::shared_ptr<ExactOutcome>& outcome)
{
    // Only the forms of the study shown count.
    if (!exactPending_ || outcome->requestId != requestId_ || !study_)
        return;
    exactPending_ = false;
    exact_ = outcome->exact;
    *study_ = std::move(outcome->study);
    const QString answer = report_.answer;
    const QString verdict = report_.verdict;
    report_ = std::move(outcome->report);
    report_.answer = answer;
    report_.verdict = verdict;
    showState();
    showReport(report_);
    emit exactFormsShown();
}

void FunctionStudyWindow::showState()
{
    QString text = report_.state.isEmpty() ? QStringLiteral("Estudo concluído.") : report_.state;
    if (!wholeNotice_.isEmpty())
        text = wholeNotice_ + QStringLiteral(" Mostra-se o estudo na janela do gráfico. ") + text;
    if (exactPending_)
        text += QStringLiteral(" A procurar as formas exatas...");
    else if (!report_.exactNote.isEmpty())
        text += QLatin1Char(' ') + report_.exactNote;
    progressLabel->setText(text);
}

void FunctionStudyWindow::showReport(const StudyReport& report)
{
    const StudyReport::Speech& said = report.speech;
    if (!report.function.isEmpty())
        functionLabel->setText(report.function);
    windowLabel->setStatement(report.window.isEmpty() ? QString() : report.window + QStringLiteral(". ") + report.windowNote,
                              report.window.isEmpty() ? QString() : spokenWindow() + QStringLiteral(". ") + report.windowNote);
    domainLabel->setLines(QStringList {report.domain} + report.points, QStringList {said.domain} + said.points);
    branchesLabel->setLines(report.branches, said.branches);
    branchesTitle->setVisible(!report.branches.isEmpty());
    branchesLabel->setVisible(!report.branches.isEmpty());
    zerosLabel->setLines(report.zeros, said.zeros);
    fillTable(signTable, report.sign);
    fillTable(variationTable, report.variation);
    extremaLabel->setLines(report.monotony + report.extrema, said.monotony + said.extrema);
    fillTable(concavityTable, report.concavity);
    inflectionsLabel->setLines(report.concavityWords + report.inflections, said.concavityWords + said.inflections);
    asymptotesLabel->setLines(report.asymptotes + report.limits, said.asymptotes + said.limits);
    undecidedLabel->setLines(report.undecided, said.undecided);
    undecidedLabel->setVisible(!report.undecided.isEmpty());
    legendLabel->setStatement(report.legend, said.legend);
    orderTabs();
    speakState(false);
}

void FunctionStudyWindow::orderTabs()
{
    // Reading order: the lines made for a new study would otherwise come after the buttons.
    std::vector<QWidget*> order {functionLabel, windowChoice, wholeChoice, windowLabel, cancelButton};
    auto add = [&](const StatementList* list) { order.insert(order.end(), list->lines().begin(), list->lines().end()); };
    add(domainLabel);
    add(branchesLabel);
    add(zerosLabel);
    order.insert(order.end(), {signTable, variationTable});
    add(extremaLabel);
    order.push_back(concavityTable);
    add(inflectionsLabel);
    add(asymptotesLabel);
    add(undecidedLabel);
    order.insert(order.end(), {answerLabel, verdictLabel, legendLabel, pages->tabBar(), copyButton, latexButton, saveButton,
                               printButton, closeButton});
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void FunctionStudyWindow::fillTable(QTableWidget* table, const StudyTable& data)
{
    const QSignalBlocker quiet(table);
    // Filled while hidden and sized once at the end: a table that measures itself at every
    // new cell takes longer than the study. Its headers would ask it to lay itself out again
    // at every new section and size; it does that once, below.
    const QSignalBlocker quietColumns(table->horizontalHeader());
    const QSignalBlocker quietRows(table->verticalHeader());
    table->setUpdatesEnabled(false);
    // The previous study's cells go; a table never filled has none, and clearing it would still
    // reset its headers.
    if (table->rowCount() > 0 || table->columnCount() > 0)
        table->clear();
    table->setRowCount(static_cast<int>(data.rows.size()));
    table->setColumnCount(static_cast<int>(data.columns.size()));
    // Every cell and header is spoken in words: "f' positiva", "intervalo aberto de menos 12 a
    // menos 1", "f linha"; a blank cell says "sem valor" rather than nothing. Each item is
    // complete before it goes in, so that the table hears of it once.
    auto speak = [](QTableWidgetItem* item, const QString& words) {
        if (!words.isEmpty())
            item->setData(Qt::AccessibleTextRole, words);
    };
    for (std::size_t c = 0; c < data.columns.size(); ++c) {
        auto* item = new QTableWidgetItem(data.columns[c].header);
        speak(item, data.columns[c].spoken);
        table->setHorizontalHeaderItem(static_cast<int>(c), item);
    }
    for (qsizetype r = 0; r < data.rowHeaders.size() && r < table->rowCount(); ++r) {
        auto* item = new QTableWidgetItem(data.rowHeaders[r]);
        if (r < data.spokenRowHeaders.size())
            speak(item, data.spokenRowHeaders[r]);
        table->setVerticalHeaderItem(static_cast<int>(r), item);
    }
    for (std::size_t r = 0; r < data.rows.size(); ++r)
        for (qsizetype c = 0; c < data.rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(data.rows[r][c]);
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (r < data.spokenRows.size() && c < data.spokenRows[r].size())
                speak(item, data.spokenRows[r][c]);
            table->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    QMetaObject::invokeMethod(table, "updateGeometries");
    // As wide as its columns and as tall as its rows, so that only the window scrolls; a
    // horizontal bar where the window is narrower than the table.
    int width = table->verticalHeader()->sizeHint().width() + 2 * table->frameWidth();
    for (int c = 0; c < table->columnCount(); ++c)
        width += table->columnWidth(c);
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    table->setMaximumWidth(width);
    if (width > scroller->viewport()->width() - 2 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin))
        height += table->horizontalScrollBar()->sizeHint().height();
    table->setFixedHeight(height);
    table->setUpdatesEnabled(true);
    table->setToolTip(data.notes.join(QLatin1Char('\n')));
}

void FunctionStudyWindow::showAnswer()
{
    if (!form_)
        return;
    const StudyAnswer& answer = form_->ÚltimaResposta;
    if (answer.text.isEmpty()) {
        answerLabel->setStatement(QStringLiteral("Ainda nenhuma opção de estudo correu na janela de estudo."), {});
        verdictLabel->setStatement({}, {});
        verdictLabel->hide();
        report_.answer.clear();
        report_.verdict.clear();
        return;
    }
    answerLabel->setStatement(answer.text, {});
    report_.answer = answer.text;
    QString verdict;
    if (!study_)
        verdict = QStringLiteral("Sem veredicto: o estudo ainda não está pronto.");
    else if (answer.expression != expression_ || answer.xmin != xmin_ || answer.xmax != xmax_)
        verdict = QStringLiteral("Sem veredicto: a resposta é de outra função ou de outra janela.");
    else {
        const std::optional<double> left = farLeft_;
        const std::optional<double> right = farRight_;
        const std::optional<Verdict> v = judge(answer, *study_, [left, right](double x) { return x < 0 ? left : right; });
        verdict = v ? v->text() : QStringLiteral("Sem veredicto.");
    }
    verdictLabel->setStatement(QStringLiteral("Veredicto: ") + verdict, {});
    verdictLabel->show();
    report_.verdict = verdict;
}

QString FunctionStudyWindow::spokenWindow() const
{
    if (std::isinf(xmin_))
        return QStringLiteral("Todo o domínio: de menos infinito a mais infinito");
    return QStringLiteral("Janela: ") + spoken::interval(between(xmin_, xmax_, true, true));
}

void FunctionStudyWindow::speakState(bool announce)
{
    const QString state = progressLabel->text();
    const QString function = expression_.isEmpty()
        ? functionLabel->text()
        : QStringLiteral("f de x igual a ") + spoken::expression(expression_) + QStringLiteral(". ") + spokenWindow();
    // The first line says what a sighted student sees at the top: function, window and state.
    functionLabel->setAccessibleName(function + QStringLiteral(". ") + state);
    // With the focus on the first line, its new name is spoken; elsewhere, a notice says the state.
    if (!announce || !isActiveWindow() || functionLabel->hasFocus())
        return;
    if (!notice_)
        notice_ = new AnswerNotice(this);
    notice_->tell(state);
}

void FunctionStudyWindow::markColumn(QTableWidget* table, int column)
{
    const StudyTable& data = table == signTable ? report_.sign : table == variationTable ? report_.variation : report_.concavity;
    if (!form_ || !overlay_ || column < 0 || column >= static_cast<int>(data.columns.size())) {
        clearMark();
        return;
    }
    TableColumn c = data.columns[static_cast<std::size_t>(column)];
    // A study of the whole line marks only what the drawing shows: -∞ and +∞ are not on it.
    if (c.point && !std::isfinite(c.from)) {
        clearMark();
        return;
    }
    c.from = std::max(c.from, form_->ValorXmin);
    c.to = std::min(c.to, form_->ValorXmax);
    std::optional<double> y;
    if (c.point && study_) {
        // Where the point's ordinate is known: a zero, an extremum, an inflection point.
        const double eps = 1e-9 * std::max(1.0, std::abs(xmax_ - xmin_));
        auto near = [&](double x) { return std::abs(x - c.from) <= eps; };
        if (table == signTable) {
            for (const calculus::Root& r : study_->zeros)
                if (near(r.x))
                    y = 0.0;
        } else if (table == variationTable) {
            for (const calculus::Extremum& e : study_->extrema)
                if (near(e.x))
                    y = e.y;
        } else {
            for (const calculus::Inflection& i : study_->inflections)
                if (near(i.x))
                    y = i.y;
        }
    }
    for (QTableWidget* other : {signTable, variationTable, concavityTable})
        if (other != table) {
            const QSignalBlocker quiet(other);
            other->clearSelection();
        }
    if (overlay_)
        overlay_->mark(c.from, c.to, y);
}

void FunctionStudyWindow::clearMark()
{
    if (overlay_)
        overlay_->clear();
    for (QTableWidget* t : {signTable, variationTable, concavityTable}) {
        const QSignalBlocker quiet(t);
        t->clearSelection();
        t->setCurrentCell(-1, -1);
    }
}

void FunctionStudyWindow::changeEvent(QEvent* event)
{
    // Leaving the window removes the mark from the drawing.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        clearMark();
    QWidget::changeEvent(event);
}

void FunctionStudyWindow::hideEvent(QHideEvent* event)
{
    clearMark();
    QWidget::hideEvent(event);
}

void FunctionStudyWindow::closeEvent(QCloseEvent* event)
{
    task_->cancel();
    clearMark();
    event->accept();
    // Back to the study window, where the focus was when the window opened.
    if (form_ && !form_->closing && isActiveWindow())
        form_->activateWindow();
}

void FunctionStudyWindow::turnPage(bool back)
{
    const int count = pages->count();
    pages->setCurrentIndex((pages->currentIndex() + (back ? count - 1 : 1)) % count);
    // Into the page, on its first control in the Tab order: a screen reader says the page's name
    // before it.
    QWidget* page = pages->currentWidget();
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    pages->tabBar()->setFocus(Qt::TabFocusReason);
}

void FunctionStudyWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    // A push button takes Enter as it takes Space, as in a dialog; a line edit's Enter is its own.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && plain) {
        if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget()); button && isAncestorOf(button)) {
            if (button->isEnabled())
                button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

QImage FunctionStudyWindow::graphPicture() const
{
    if (!form_)
        return {};
    form_->drawing().flush();
    return form_->drawing().image();
}

void FunctionStudyWindow::copy()
{
    if (!study_)
        return;
    if (!platform_.setClipboardText(studyText(report_), studyHtml(report_)))
        platform_.messageBox(this, QStringLiteral("Zelvora"), QStringLiteral("Não foi possível usar a área de transferência."),
                             MessageIcon::Information);
}

void FunctionStudyWindow::copyLatex()
{
    if (!study_)
        return;
    if (!platform_.setClipboardText(studyLatex(report_)))
        platform_.messageBox(this, QStringLiteral("Zelvora"), QStringLiteral("Não foi possível usar a área de transferência."),
                             MessageIcon::Information);
}

void FunctionStudyWindow::save()
{
    if (!study_)
        return;
    SaveDialogOptions options;
    options.title = QStringLiteral("Guardar o estudo da função");
    options.filter = QStringLiteral("Documento PDF (*.pdf);;Imagem PNG (*.png);;Imagem SVG (*.svg)");
    options.defaultExtension = QStringLiteral("pdf");
    const QString fileName = platform_.saveFileName(this, options);
    if (fileName.isEmpty())
        return;
    const QString kind = QFileInfo(fileName).suffix().toLower();
    const QImage graph = graphPicture();
    bool written = false;
    if (kind == QLatin1String("png")) {
        written = studyImage(report_, graph).save(fileName, "PNG");
    } else if (kind == QLatin1String("svg")) {
        written = writeStudySvg(fileName, report_, graph);
    } else if (kind == QLatin1String("pdf")) {
        QPdfWriter writer(fileName);
        writer.setTitle(report_.function);
        writer.setCreator(QStringLiteral("Zelvora"));
        written = printStudy(writer, report_, graph) > 0;
        written = written && QFileInfo(fileName).size() > 0;
    } else {
        platform_.messageBox(this, QStringLiteral("Zelvora"),
                             QStringLiteral("O estudo guarda-se como PDF (.pdf), PNG (.png) ou SVG (.svg)."),
                             MessageIcon::Information);
        return;
    }
    if (!written)
        platform_.messageBox(this, QStringLiteral("Zelvora"),
                             QStringLiteral("Não foi possível escrever o ficheiro ") + QFileInfo(fileName).fileName()
                                 + QStringLiteral("."),
                             MessageIcon::Information);
}

void FunctionStudyWindow::print()
{
    if (!study_)
        return;
    const StudyReport report = report_;
    const QImage graph = graphPicture();
    PrintJob job;
    job.documentName = QStringLiteral("Estudo da função");
    // A printer and a PDF are paged devices; the study may run over more than one page.
    job.paint = [&report, &graph](QPaintDevice& device) {
        auto* paged = dynamic_cast<QPagedPaintDevice*>(&device);
        return paged && printStudy(*paged, report, graph) > 0;
    };
    if (platform_.print(this, job) == PrintOutcome::Failed)
        platform_.messageBox(this, QStringLiteral("Zelvora"), QStringLiteral("Não foi possível imprimir o estudo."),
                             MessageIcon::None);
}

} // namespace zelvora
