#pragma once

#include "calculus/study.h"
#include "fullstudy/graphoverlay.h"
#include "fullstudy/statementlist.h"
#include "fullstudy/studyreport.h"
#include "fullstudy/verdict.h"

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace zelvora::cas {
class Client;
}

namespace zelvora {

class AnswerNotice;
class Form1;
class Platform;
class ToolsPage;
namespace fullstudy {
class BackgroundTask;
}

/// The "Estudo da função" window: the proved study of the function last drawn in the study
/// window, on its window, as the exam asks for it (domain, zeros, the three tables, extrema,
/// inflection points, asymptotes), with the verdict on the study window's last answer and
/// its exports. It follows the study window's drawings and computes away from the interface
/// thread; it changes nothing of the study window but a mark laid over its drawing.
class FunctionStudyWindow : public QWidget {
    Q_OBJECT
public:
    /// The computation of a study (the calculus core's, or a test's).
    using StudyCall = std::function<calculus::FunctionStudy(const std::string& expression, double xmin, double xmax,
                                                            bool degrees, const calculus::StudyOptions& options)>;

    /// The calculus core's study of an expression.
    static StudyCall coreStudy();
    /// Tells assistive technologies that the window is a dialog (once per program).
    static void installAccessibleFactory();

    /// A window of `form` (which owns it and closes it with itself).
    FunctionStudyWindow(Form1& form, Platform& platform, StudyCall study = coreStudy());
    ~FunctionStudyWindow() override;

    // ---- Controls -------------------------------------------------------------------------
    /// "f(x) = x^3-3x": the first Tab stop, which speaks the function, the window and the state.
    StatementLine* functionLabel = nullptr;
    StatementLine* windowLabel = nullptr; ///< the window and the note that nothing beyond it is claimed
    QRadioButton* windowChoice = nullptr; ///< "Janela do gráfico": the study on the drawing's window
    QRadioButton* wholeChoice = nullptr;  ///< "Todo o domínio": on ]-∞; +∞[, for polynomial and rational functions
    QLabel* progressLabel = nullptr;  ///< what is being computed, or the state of the study
    QPushButton* cancelButton = nullptr;
    QTabWidget* pages = nullptr;      ///< "Estudo" and "Ferramentas"
    ToolsPage* tools = nullptr;       ///< the calculator's tools, built when their page is first shown
    QScrollArea* scroller = nullptr;
    // Each statement is a line of its own, reached by Tab and the arrows and named in words.
    StatementList* domainLabel = nullptr; ///< the domain, then the points where f is not defined or not smooth
    StatementList* zerosLabel = nullptr;
    QTableWidget* signTable = nullptr;
    QTableWidget* variationTable = nullptr;
    StatementList* extremaLabel = nullptr;
    QTableWidget* concavityTable = nullptr;
    StatementList* inflectionsLabel = nullptr;
    StatementList* asymptotesLabel = nullptr;
    QWidget* branchesTitle = nullptr; ///< shown for a function by branches only
    StatementList* branchesLabel = nullptr;
    StatementList* undecidedLabel = nullptr;
    StatementLine* answerLabel = nullptr;   ///< the study window's last answer in words
    StatementLine* verdictLabel = nullptr;  ///< the verdict on it
    StatementLine* legendLabel = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* latexButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* closeButton = nullptr;

    /// Whether a study is being computed.
    bool busy() const { return busy_; }
    /// Whether the exact forms of the study shown are still being sought.
    bool exactPending() const { return exactPending_; }
    /// The exact forms shown with the study, once they came (complete or not).
    const std::optional<calculus::ExactStudy>& exact() const { return exact_; }
    /// The algebra helper's client, once exact forms have been sought (for tests that kill it).
    const cas::Client* algebra() const { return algebra_.get(); }
    /// The study shown, once one has been computed.
    const std::optional<calculus::FunctionStudy>& study() const { return study_; }
    /// What the window shows, as laid out for reading and export.
    const fullstudy::StudyReport& report() const { return report_; }
    /// The overlay on the study window's drawing.
    GraphOverlay* overlay() const { return overlay_; }

    /// Studies the study window's last drawing when it changed (expression or window).
    void studyLastDrawing();
    /// Stops the study being computed; what was found so far is not shown.
    void cancel();
    /// The exports.
    void copy();
    void copyLatex();
    void save();
    void print();

signals:
    /// Emitted when a study (or its failure) has been shown.
    void studyShown();
    /// Emitted when the search for the exact forms of the study shown has ended, found or not.
    void exactFormsShown();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Outcome;
    struct ExactOutcome;
    struct ProgressLine;
    void buildLayout();
    void buildTools();
    /// Whether the study window shows a drawing to study.
    bool hasDrawing() const;
    /// Starts the study of the expression on the window, away from the interface thread.
    void compute(const QString& expression, double xmin, double xmax);
    /// What is being studied, while it is.
    void showComputing();
    void finished(const std::shared_ptr<Outcome>& outcome);
    /// Seeks the exact forms of the study shown, away from the interface thread.
    void seekExactForms();
    void exactFound(const std::shared_ptr<ExactOutcome>& outcome);
    /// The progress line once the study is shown: its state, and that of its exact forms.
    void showState();
    void showProgress();
    void showReport(const fullstudy::StudyReport& report);
    void fillTable(QTableWidget* table, const fullstudy::StudyTable& data);
    /// Puts the statements and tables in the Tab order as they are read.
    void orderTabs();
    /// Shows the next (or the previous) page, with the focus on its first control.
    void turnPage(bool back);
    void showAnswer();
    /// Names the first line by the function, the window and the state of the study, and says
    /// the state when it changed while the student is elsewhere in the window.
    void speakState(bool announce);
    /// "Janela: intervalo fechado de menos 12 a 12".
    QString spokenWindow() const;
    void markColumn(QTableWidget* table, int column);
    void clearMark();
    QImage graphPicture() const;

    QPointer<Form1> form_;
    Platform& platform_;
    StudyCall studyCall_;
    QPointer<GraphOverlay> overlay_; ///< a child of the study window's drawing, which may go first
    QTimer* lastDrawingTimer_ = nullptr;
    QTimer* progressTimer_ = nullptr;
    std::shared_ptr<ProgressLine> progress_; ///< the line of the study being computed
    fullstudy::BackgroundTask* task_ = nullptr; ///< the study, then its exact forms
    // The algebra helper, started the first time exact forms are sought; the worker holds it too.
    std::shared_ptr<cas::Client> algebra_;
    bool exactPending_ = false;
    bool busy_ = false;
    int requestId_ = 0; ///< numbers each study asked for: only the latest one's results are shown

    // What is shown: the expression and window studied, the study and its far values.
    QString expression_;
    QString wholeNotice_; ///< why the study shown is of the graph's window, not of the whole domain
    double xmin_ = 0;
    double xmax_ = 0;
    std::optional<calculus::FunctionStudy> study_;
    std::optional<calculus::ExactStudy> exact_;
    std::optional<double> farLeft_;
    std::optional<double> farRight_;
    fullstudy::StudyReport report_;
    AnswerNotice* notice_ = nullptr; ///< tells a screen reader that the study is ready
};

} // namespace zelvora
