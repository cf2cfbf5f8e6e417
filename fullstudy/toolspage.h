#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace zelvora {

class AnswerNotice;
class Form1;
class Platform;
namespace calculus {
struct FunctionStudy;
struct Number;
struct StudyOptions;
}

/// The calculator's tools over the proved core, as a page of the "Estudo da função" window
/// ("Ferramentas"): f(a), f(x) = k, the intersection with g(x), the absolute maximum and
/// minimum on [a, b], a table of values, the tangent line, the average rate of change, the
/// drawings of f' and f'', and the export of the drawing with the points the student ticks.
/// Each answer is a label in Portuguese, marked proved or not, with a "Copiar" of its own; it
/// is told to assistive technologies when it appears. The tools read the study window's
/// expression and window; what they draw goes over its graph through its drawing surface.
/// A window hosts it as a page: tabs->addTab(new ToolsPage(form, platform), "Ferramentas").
class ToolsPage : public QWidget {
    Q_OBJECT
public:
    ToolsPage(Form1& form, Platform& platform, QWidget* parent = nullptr);
    ~ToolsPage() override;

    // ---- Controls (the tests drive them) ---------------------------------------------------
    QLineEdit* valueA = nullptr;
    QPushButton* valueButton = nullptr;
    QLabel* valueAnswer = nullptr;

    QLineEdit* equationK = nullptr;
    QPushButton* equationButton = nullptr;
    QLabel* equationAnswer = nullptr;

    QLineEdit* intersectionG = nullptr;
    QPushButton* intersectionButton = nullptr;
    QLabel* intersectionAnswer = nullptr;

    QLineEdit* extremaA = nullptr;
    QLineEdit* extremaB = nullptr;
    QPushButton* extremaButton = nullptr;
    QLabel* extremaAnswer = nullptr;

    QLineEdit* tableStart = nullptr;
    QLineEdit* tableStep = nullptr;
    QSpinBox* tableRows = nullptr;
    QCheckBox* tableFirst = nullptr;
    QCheckBox* tableSecond = nullptr;
    QPushButton* tableButton = nullptr;
    QTableWidget* table = nullptr;
    QLabel* tableAnswer = nullptr;

    QLineEdit* tangentA = nullptr;
    QPushButton* tangentButton = nullptr;
    QLabel* tangentAnswer = nullptr;

    QLineEdit* rateA = nullptr;
    QLineEdit* rateB = nullptr;
    QPushButton* rateButton = nullptr;
    QLabel* rateAnswer = nullptr;

    QPushButton* firstDerivativeButton = nullptr;
    QPushButton* secondDerivativeButton = nullptr;
    QLabel* legend = nullptr;

    QListWidget* points = nullptr; ///< the points to label in the export, ticked by the student
    QPushButton* exportButton = nullptr;
    QLabel* exportAnswer = nullptr;

    QLabel* progress = nullptr;
    QPushButton* cancelButton = nullptr;
    /// Which function and window the answers speak of.
    QLabel* subject = nullptr;

    // ---- The tools ---------------------------------------------------------------------------
    void computeValue();
    void solveEquation();
    void intersect();
    void findExtrema();
    void buildTable();
    void drawTangent();
    void averageRate();
    /// Draws f' (order 1) or f'' (order 2) over the graph.
    void drawDerivative(int order);
    /// "Exportar gráfico...": the drawing with the ticked points labelled, as PNG, SVG or PDF.
    void exportDrawing();
    /// Looks for the points of the drawn function to offer for labelling (zeros, extrema,
    /// inflection points), when the expression or the window changed since the last time.
    void refreshPoints();
    /// Offers the zeros, extrema and inflection points of a study of the drawn function for
    /// labelling (the window that holds the page gives its own; the page then looks for none).
    void offerStudyPoints(const calculus::FunctionStudy& study);
    /// Stops what is being computed.
    void cancel();
    /// Follows the study window's drawing: answers computed for another function or another
    /// window are cleared, and the page says which function it now speaks of.
    void followDrawing();

    /// Whether a tool is still computing.
    bool busy() const { return pending_ > 0; }
    /// The text of an answer, as "Copiar" places it on the clipboard.
    static QString copyText(const QLabel* answer);

signals:
    /// Emitted when an answer has been shown (or a table built).
    void answered();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using Work = std::function<std::function<void()>(const calculus::StudyOptions&)>;
    void buildLayout();
    /// Checks that there is a drawn function; else says why in the answer and gives false.
    bool ready(QLabel* answer);
    /// Shows an answer and tells a screen reader, in `spoken` words where the text has symbols.
    void showAnswer(QLabel* answer, const QString& text, const QString& spoken = {});
    /// Runs the work away from the interface thread; what it returns is then run here.
    void runAway(QLabel* answer, Work work);
    void updateProgress();
    void updateLegend();
    void addStudyPoints(const calculus::FunctionStudy& study);
    void addPoint(const QString& kind, const calculus::Number& x, const calculus::Number& y, bool proved, bool fromTool);
    QPushButton* copyButtonFor(QLabel* answer, const QString& what);

    QPointer<Form1> form_;
    Platform& platform_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    int pending_ = 0;
    /// The drawn function and window the answers are computed for; empty when nothing is drawn.
    QString subjectKey() const;
    QString pointsKey_; ///< the expression and window whose points the list offers
    QString toolPointsKey_; ///< the drawing the tools' points belong to
    bool studyOffered_ = false; ///< the points come from the holder's study
    QPointer<AnswerNotice> notice_; ///< speaks each answer as it appears
    /// The expression of the last graph drawn (the text box's when none was kept).
    QString expression() const;
};

} // namespace zelvora
