/*
 * Runs the calculator's tools on the drawing the study window holds. A tool either answers at once
 * on the calling thread (answerNow) or is computed on task_ and comes back later (answerAway).
 * Both paths end in present() and showAnswer(), which draw the tool's line, fill the table, add
 * found points and speak the answer. Each answer label records the subject key of the drawing it
 * was computed for: followDrawing() clears labels whose key no longer matches, and late results
 * are dropped when the key changed meanwhile. Exact forms are sought afterwards on exactTask_ and
 * replace an answer only while it is still the one shown.
 */
#include "fullstudy/toolspage.h"

#include "calculus/expression.h"
#include "calculus/function.h"
#include "calculus/study.h"
#include "calculus/tools.h"
#include "cas/client.h"
#include "fullstudy/backgroundtask.h"
#include "fullstudy/toolspageanswers.h"
#include "fullstudy/toolspagepoints.h"
#include "interpreter/piecewise.h"
#include "platform/platform.h"
#include "study/answernotice.h"
#include "study/form1.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

namespace zelvora {

using namespace calculus;
using fullstudy::ToolAnswer;

namespace {

// The property of an answer label that names the drawing it was computed for.
const char* const SubjectProperty = "subject";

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
    // c.rgb() reports the alpha as opaque, so the match is on red, green and blue alone.
    for (const Named& n : names)
        if (c.rgb() == (n.rgb | 0xff000000))
            return QString::fromUtf8(n.name);
    // A colour outside the palette is named by its "#rrggbb" form.
    return c.name();
}

} // namespace

ToolsPage::ToolsPage(Form1& form, Platform& platform, QWidget* parent)
    : QWidget(parent)
    , form_(&form)
    , platform_(platform)
    , task_(new fullstudy::BackgroundTask(this))
    , exactTask_(new fullstudy::BackgroundTask(this))
{
    setObjectName(QStringLiteral("Ferramentas"));
    // Said when Ctrl+Tab brings the page, before the control that takes the focus.
    setAccessibleName(QStringLiteral("Ferramentas"));
    // The layout must exist before the connections and the calls below, since they use legend_,
    // subject_, panel_ and the answer labels it creates.
    buildLayout();
    // Only task_ drives the progress line and the cancel button; exactTask_ is left unconnected so
    // seeking exact forms never shows "A calcular…".
    connect(task_, &fullstudy::BackgroundTask::runningChanged, this, &ToolsPage::updateProgress);
    connect(&form, &Form1::drawn, this, &ToolsPage::followDrawing);
    connect(&form, &Form1::toolDrawingsChanged, this, [this] {
        updateLegend();
        // The axes were drawn again: what was found is about a drawing that is gone.
        if (form_ && form_->toolDrawings().empty()) {
            panel_->clear();
            // Forgetting pointsKey_ makes the next refreshPoints() look for the points again, even
            // for the same expression and window.
            pointsKey_.clear();
        }
    });
    updateLegend();
    // Fills the subject line at once, before any drawing signal arrives.
    followDrawing();
}

// Work still running finds the task's flag raised and ends; its answer is never shown.
ToolsPage::~ToolsPage() = default;

// ---- Answers ----

QString ToolsPage::copyText(const QLabel* answer)
{
    // The table's answer copies the table itself.
    const QVariant table = answer->property("copyText");
    // The property is set by present() for the table's answer and reset to an invalid QVariant by
    // followDrawing(), so every other answer copies its shown text.
    return table.isValid() ? table.toString() : answer->text();
}

void ToolsPage::showAnswer(QLabel* answer, const QString& text, const QString& spoken)
{
    // The label's name is the answer with its marks in words ("provado"), as the notice says it:
    // setting it tells a screen reader that the name changed (on Linux the bridge sends
    // object:property-change:accessible-name); the alert asks bridges that know it to read the
    // answer at once.
    const QString said = spoken.isEmpty() ? fullstudy::spokenMarks(text) : spoken;
    // The name is compared before it is set: setting an equal name would not be reported, so an
    // explicit NameChanged event stands in for it.
    if (answer->accessibleName() == said) {
        // The same answer again is told as a changed one would be (the label tells only changes).
        QAccessibleEvent again(answer, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&again);
    }
    answer->setText(text);
    answer->setAccessibleName(said);
    // The key is what followDrawing() compares. Refusals given while nothing is drawn carry an
    // empty key, so they stay until a drawing gives a non-empty one.
    answer->setProperty(SubjectProperty, subjectKey());
    QAccessibleEvent alert(answer, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    // A screen reader speaks a name change only for the object with the focus, which stays in
    // the box the student typed in: a notification that shows anew is spoken wherever it is.
    // On the window itself, so that it is spoken with no more than the window's name before it.
    if (!notice_)
        notice_ = new AnswerNotice(window());
    notice_->tell(said);
    emit answered();
}

void ToolsPage::present(QLabel* answer, const ToolAnswer& a)
{
    // The line is drawn in the next tool colour, and only while the form still exists.
    if (a.line && form_)
        form_->drawToolLine(a.line->name, a.line->m, a.line->b, a.line->marks, form_->nextToolColour());
    if (a.table) {
        // The table is found by its objectName; buildLayout() is expected to have created it.
        auto* table = findChild<QTableWidget*>(QStringLiteral("table"));
        table->clear();
        table->setColumnCount(static_cast<int>(a.table->headers.size()));
        table->setHorizontalHeaderLabels(a.table->headers);
        table->setRowCount(static_cast<int>(a.table->rows.size()));
        for (int i = 0; i < static_cast<int>(a.table->rows.size()); ++i)
            for (int c = 0; c < a.table->rows[i].size(); ++c) {
                auto* item = new QTableWidgetItem(a.table->rows[i][c]);
                // Column 0 holds the abscissa; a "—" in a value column is an undefined value,
                // which a screen reader hears as "não existe".
                if (c > 0 && item->text() == QStringLiteral("—"))
                    item->setData(Qt::AccessibleTextRole, QStringLiteral("não existe"));
                table->setItem(i, c, item);
            }
        table->resizeColumnsToContents();
        answer->setProperty("copyText", a.table->copyText);
    }
    // The table is filled before the answer is shown, so answered() is emitted with the table
    // already complete.
    showAnswer(answer, a.text, a.spoken);
    for (const fullstudy::FoundPoint& p : a.points)
        panel_->addPoint(p);
    // Exact forms are sought only for answers that carry an exact callback.
    if (a.exact)
        seekExactForms(answer, a);
}

void ToolsPage::seekExactForms(QLabel* answer, const ToolAnswer& a)
{
    // The client is started on first use and then reused; the lambda holds its own copy of the
    // shared pointer for the work it runs.
    if (!algebra_)
        algebra_ = std::make_shared<cas::Client>();
    const QString key = subjectKey();
    // The key and text at request time are captured so the result can be checked against what is
    // shown when it returns.
    const QString shown = a.text;
    exactTask_->run([this, answer, key, shown, algebra = algebra_, exact = a.exact](const std::atomic<bool>& cancelled) {
        const ToolAnswer found = exact(*algebra, cancelled);
        return fullstudy::BackgroundTask::Then([this, answer, key, shown, found] {
            // The exact answer is shown only if it is non-empty, the label still shows the text it
            // was sought for, and the drawing is the same. If the tool was run again and its text
            // changed, the late exact forms are dropped.
            if (!found.text.isEmpty() && answer->text() == shown && key == subjectKey())
                showAnswer(answer, found.text, found.spoken);
        });
    });
}

QString ToolsPage::subjectKey() const
{
    const QString expression = fullstudy::drawnExpression(form_);
    if (!form_ || !form_->GraficoDesenhado || expression.isEmpty())
        return {};
    // Seventeen significant digits make any change of a bound change the key; for example, x^2 on
    // [-12; 12] gives "x^2|-12|12".
    return QStringLiteral("%1|%2|%3").arg(expression).arg(form_->ValorXmin, 0, 'g', 17).arg(form_->ValorXmax, 0, 'g', 17);
}

fullstudy::ToolSubject ToolsPage::subjectNow() const
{
    // form_ is dereferenced without a check: callers reach here after ready() or a non-empty
    // subjectKey() has found a drawn form.
    return {fullstudy::drawnExpression(form_).toStdString(), form_->ValorXmin, form_->ValorXmax};
}

void ToolsPage::followDrawing()
{
    const QString key = subjectKey();
    subject_->setText(key.isEmpty() ? QStringLiteral("Nenhum gráfico desenhado: as ferramentas respondem sobre o último gráfico "
                                                     "desenhado na janela de estudo.")
                                    : QStringLiteral("As respostas são sobre f(x) = %1, na janela %2.")
                                          .arg(fullstudy::drawnExpression(form_), fullstudy::windowText(form_->ValorXmin, form_->ValorXmax)));
    bool cleared = false;
    for (QLabel* answer : answers_) {
        // Empty labels, and those computed for the current drawing, are left as they are.
        if (answer->text().isEmpty() || answer->property(SubjectProperty).toString() == key)
            continue;
        answer->clear();
        answer->setAccessibleName(QString());
        answer->setProperty("copyText", QVariant());
        cleared = true;
    }
    auto* table = findChild<QTableWidget*>(QStringLiteral("table"));
    // The table is emptied only when some answer was cleared and the table's own answer label is
    // now empty.
    if (cleared && table->rowCount() > 0 && answerLabel("tableAnswer")->text().isEmpty()) {
        table->clear();
        table->setRowCount(0);
        table->setColumnCount(0);
    }
    // The points the tools found lie on a graph that is no longer the one studied.
    if (key != toolPointsKey_) {
        toolPointsKey_ = key;
        panel_->removePoints(true);
    }
    // answered() is emitted only when something visible changed.
    if (cleared)
        emit answered();
}

bool ToolsPage::ready(QLabel* answer)
{
    // With no form there is nowhere to read from, so nothing is said; the other two cases put
    // their reason in the label.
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

void ToolsPage::answerNow(const char* name, const std::function<ToolAnswer()>& tool)
{
    QLabel* answer = answerLabel(name);
    // Runs synchronously; answerOrRefusal() turns a refusal or an error into the answer's text.
    if (ready(answer))
        present(answer, fullstudy::answerOrRefusal(tool));
}

void ToolsPage::answerAway(QLabel* answer, AwayTool tool)
{
    const QString key = subjectKey();
    // The key is stamped before the work starts, so a drawing change during the computation lets
    // followDrawing() clear "A calcular…".
    answer->setProperty(SubjectProperty, key);
    answer->setText(QStringLiteral("A calcular…"));
    answer->setAccessibleName(answer->text());
    task_->run([this, answer, key, tool = std::move(tool)](const std::atomic<bool>& cancelled) -> fullstudy::BackgroundTask::Then {
        StudyOptions options;
        options.budget = fullstudy::ToolBudget;
        // The tool is given the task's cancel flag and the tools' time budget, so a long
        // computation can stop early.
        options.cancel = &cancelled;
        ToolAnswer a = fullstudy::answerOrRefusal([&] { return tool(options); });
        // A cancelled run discards whatever partial answer the tool returned.
        if (cancelled.load())
            a = fullstudy::plainAnswer(QStringLiteral("Cálculo interrompido."));
        // An answer about a drawing that has gone is not shown.
        return [this, answer, key, a] {
            // Checked again when the result comes back, since the drawing may have changed while
            // it was computed.
            if (key == subjectKey())
                present(answer, a);
        };
    });
}

void ToolsPage::updateProgress()
{
    // The exact forms are sought without a progress line: the answer is there already.
    const bool computing = task_->running() > 0;
    progress_->setVisible(computing);
    cancelButton_->setVisible(computing);
    if (computing)
        progress_->setText(QStringLiteral("A calcular…"));
}

// Unlike the progress line, busy() also counts the search for exact forms.
bool ToolsPage::busy() const { return task_->running() > 0 || exactTask_->running() > 0; }

void ToolsPage::cancel()
{
    task_->cancel();
    exactTask_->cancel();
}

QString ToolsPage::typed(const char* box) const { return findChild<QLineEdit*>(QString::fromUtf8(box))->text(); }

QLabel* ToolsPage::answerLabel(const char* name) const { return findChild<QLabel*>(QString::fromUtf8(name)); }

// ---- The tools ----

void ToolsPage::computeValue()
{
    // Capturing by reference is enough here: answerNow() runs the tool before this method returns.
    answerNow("valueAnswer", [&] { return fullstudy::imageAnswer(subjectNow(), typed("valueA")); });
}

void ToolsPage::solveEquation()
{
    QLabel* answer = answerLabel("equationAnswer");
    if (ready(answer))
        answerAway(answer, [s = subjectNow(), k = typed("equationK")](const StudyOptions& o) { return fullstudy::equationAnswer(s, k, o); });
}

void ToolsPage::intersect()
{
    QLabel* answer = answerLabel("intersectionAnswer");
    if (!ready(answer))
        return;
    const QString g = typed("intersectionG");
    // g is drawn as Desenhar draws a graph, through the interpreter, in the next colour.
    const ToolAnswer drawn = fullstudy::answerOrRefusal([&] {
        const std::string text = fullstudy::typedValue(g);
        if (text.empty())
            throw ToolRefused{"Escreva a expressão de g(x)."};
        checkExpression(text);
        PiecewiseEquation equation;
        equation.Equation(text);
        form_->drawToolCurve(QStringLiteral("g(x) = ") + fullstudy::typedText(g), [&equation](double x) -> std::optional<double> {
            equation.Var("x", x);
            equation.Solve();
            return equation.Solution();
        }, form_->nextToolColour());
        // An empty answer means the curve was drawn; only a refusal gives drawn a text.
        return ToolAnswer{};
    });
    if (!drawn.text.isEmpty()) {
        showAnswer(answer, drawn.text);
        return;
    }
    answerAway(answer, [s = subjectNow(), g](const StudyOptions& o) { return fullstudy::intersectionAnswer(s, g, o); });
}

void ToolsPage::findExtrema()
{
    QLabel* answer = answerLabel("extremaAnswer");
    if (ready(answer))
        answerAway(answer, [s = subjectNow(), a = typed("extremaA"), b = typed("extremaB")](const StudyOptions& o) {
            return fullstudy::extremaAnswer(s, a, b, o);
        });
}

void ToolsPage::buildTable()
{
    answerNow("tableAnswer", [&] {
        // The row count comes from the spin box, and the two check boxes add the f' and f''
        // columns.
        return fullstudy::tableAnswer(subjectNow(), typed("tableStart"), typed("tableStep"), findChild<QSpinBox*>(QStringLiteral("tableRows"))->value(),
                                      findChild<QCheckBox*>(QStringLiteral("tableFirst"))->isChecked(), findChild<QCheckBox*>(QStringLiteral("tableSecond"))->isChecked());
    });
}

void ToolsPage::drawTangent()
{
    answerNow("tangentAnswer", [&] { return fullstudy::tangentAnswer(subjectNow(), typed("tangentA")); });
}

void ToolsPage::averageRate()
{
    answerNow("rateAnswer", [&] { return fullstudy::rateAnswer(subjectNow(), typed("rateA"), typed("rateB")); });
}

void ToolsPage::computeLimit()
{
    const int index = findChild<QComboBox*>(QStringLiteral("limitSide"))->currentIndex();
    // Combo index 1 maps to -1, index 2 to +1, and any other index to 0.
    const int side = index == 1 ? -1 : index == 2 ? 1 : 0;
    answerNow("limitAnswer", [&] { return fullstudy::limitAnswer(subjectNow(), typed("limitA"), side); });
}

void ToolsPage::checkContinuity()
{
    answerNow("continuityAnswer", [&] { return fullstudy::continuityAnswer(subjectNow(), typed("continuityA")); });
}

void ToolsPage::applyBolzano()
{
    answerNow("bolzanoAnswer", [&] { return fullstudy::bolzanoAnswer(subjectNow(), typed("bolzanoA"), typed("bolzanoB"), typed("bolzanoK")); });
}

void ToolsPage::drawDerivative(int order)
{
    if (!form_ || form_->functionText().isEmpty() || !form_->GraficoDesenhado) {
        // ready() is used only for its message, which goes in the legend label since drawing tools
        // have no answer label of their own.
        if (form_)
            ready(legend_);
        return;
    }
    const ToolAnswer failed = fullstudy::answerOrRefusal([&] {
        const DerivativeSampler sampler(fullstudy::drawnExpression(form_).toStdString());
        const QString name = order == 1 ? QStringLiteral("f'(x)") : QStringLiteral("f''(x)");
        form_->drawToolCurve(name, [&sampler, order](double x) -> std::optional<double> {
            const DerivativeSampler::Value v = sampler.at(x);
            if (!v.defined)
                return std::nullopt;
            return order == 1 ? v.d1 : v.d2;
        }, form_->nextToolColour());
        return ToolAnswer{};
    });
    // Success shows no text; it is only announced. A failure is written in the legend label, which
    // the next updateLegend() call overwrites.
    if (failed.text.isEmpty())
        emit answered();
    else
        showAnswer(legend_, failed.text);
}

void ToolsPage::updateLegend()
{
    if (!form_ || form_->toolDrawings().empty()) {
        legend_->setText(QStringLiteral("Nada desenhado pelas ferramentas."));
        return;
    }
    QStringList lines;
    for (const ToolDrawing& d : form_->toolDrawings())
        lines << QStringLiteral("<span style=\"background-color:%1\">&nbsp;&nbsp;&nbsp;&nbsp;</span> %2 (%3)")
                     .arg(d.colour.name(), d.name.toHtmlEscaped(), colourName(d.colour));
    legend_->setText(QStringLiteral("Desenhado pelas ferramentas:<br>") + lines.join(QStringLiteral("<br>")));
}

// ---- The points to label and the export ----

void ToolsPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Back from the study window, perhaps with another drawing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshPoints();
}

void ToolsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refreshPoints();
}

void ToolsPage::refreshPoints()
{
    const QString key = subjectKey();
    // Nothing is sought once the holder has offered its own study, when nothing is drawn, or when
    // the points for this key are already offered.
    if (studyOffered_ || key.isEmpty() || key == pointsKey_)
        return;
    pointsKey_ = key;
    panel_->removePoints(false);
    // The study runs on task_ with the tool's options and answers in the points panel's own label;
    // its points reach the panel through present().
    answerAway(panel_->answer(), [s = subjectNow()](const StudyOptions& options) {
        ToolAnswer a = fullstudy::plainAnswer(QStringLiteral("Marque os pontos a legendar e exporte o gráfico."));
        a.points = fullstudy::studyPoints(studyFunction(s.expression, s.xmin, s.xmax, false, options));
        return a;
    });
}

void ToolsPage::offerStudyPoints(const FunctionStudy& study)
{
    // From here on, refreshPoints() no longer looks for points of its own.
    studyOffered_ = true;
    panel_->removePoints(false);
    for (const fullstudy::FoundPoint& p : fullstudy::studyPoints(study))
        panel_->addPoint(p);
}

void ToolsPage::exportDrawing() { panel_->exportDrawing(); }

} // namespace zelvora
