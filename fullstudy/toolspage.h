#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace zelvora::cas {
class Client;
}

namespace zelvora {

class AnswerNotice;
class Form1;
class Platform;
namespace calculus {
struct FunctionStudy;
struct StudyOptions;
}
namespace fullstudy {
class BackgroundTask;
class PointsPanel;
struct ToolAnswer;
struct ToolSubject;
}

/// The calculator's tools over the proved core, as a page of the "Estudo da função" window
/// ("Ferramentas"): f(a), f(x) = k, the intersection with g(x), the absolute maximum and
/// minimum on [a, b], a table of values, the tangent line, the average rate of change, limits,
/// continuity, Bolzano's theorem, the drawings of f' and f'', and the export of the drawing with
/// the points the student ticks. Each answer is a label in Portuguese, marked proved or not,
/// with a "Copiar" of its own; it is told to assistive technologies when it appears. The tools
/// read the study window's expression and window; what they draw goes over its graph through
/// its drawing surface. The answers themselves come from fullstudy/toolspageanswers.h; every
/// control is reached by its objectName ("valueA", "valueButton", "valueAnswer", ...).
/// A window hosts it as a page: tabs->addTab(new ToolsPage(form, platform), "Ferramentas").
class ToolsPage : public QWidget {
    Q_OBJECT
public:
    ToolsPage(Form1& form, Platform& platform, QWidget* parent = nullptr);
    ~ToolsPage() override;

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
    bool busy() const;
    /// The text of an answer, as "Copiar" places it on the clipboard.
    static QString copyText(const QLabel* answer);

signals:
    /// Emitted when an answer has been shown (or a table built).
    void answered();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using AwayTool = std::function<fullstudy::ToolAnswer(const calculus::StudyOptions&)>;
    struct Input;
    void buildLayout();
    void addTool(QVBoxLayout* column, const QString& title, const std::vector<Input>& inputs, const char* button,
                 const QString& caption, const char* answer, const QString& what, void (ToolsPage::*run)());
    void addAnswerTools(QVBoxLayout* column);
    void addTableTool(QVBoxLayout* column);
    void addDrawingTools(QVBoxLayout* column);
    QWidget* addCopyButton(QLabel* answer, const QString& what);

    void computeValue();
    void solveEquation();
    void intersect();
    void findExtrema();
    void buildTable();
    void drawTangent();
    void averageRate();
    void computeLimit();
    void checkContinuity();
    void applyBolzano();
    void drawDerivative(int order);

    /// What the box of that name holds, as typed.
    QString typed(const char* box) const;
    QLabel* answerLabel(const char* name) const;
    /// The drawn function and window, as the answers take them.
    fullstudy::ToolSubject subjectNow() const;
    /// Checks that there is a drawn function; else says why in the answer and gives false.
    bool ready(QLabel* answer);
    /// Answers at once, in the answer of that name.
    void answerNow(const char* answer, const std::function<fullstudy::ToolAnswer()>& tool);
    /// Answers once the tool, computed away from the interface thread, has come back.
    void answerAway(QLabel* answer, AwayTool tool);
    /// Shows a tool's answer: draws its line, fills its table, offers its points.
    void present(QLabel* answer, const fullstudy::ToolAnswer& a);
    /// Shows an answer and tells a screen reader, in `spoken` words where the text has symbols.
    void showAnswer(QLabel* answer, const QString& text, const QString& spoken = {});
    /// Seeks the exact forms of the answer shown, away from the interface thread; they replace
    /// it when they come, if it is still the one shown.
    void seekExactForms(QLabel* answer, const fullstudy::ToolAnswer& a);
    void updateProgress();
    void updateLegend();

    QPointer<Form1> form_;
    Platform& platform_;
    fullstudy::BackgroundTask* task_ = nullptr;
    fullstudy::BackgroundTask* exactTask_ = nullptr; ///< exact forms: no progress line, nothing waits for them
    /// The algebra helper, started the first time an answer has exact forms to seek.
    std::shared_ptr<cas::Client> algebra_;
    fullstudy::PointsPanel* panel_ = nullptr;
    QLabel* subject_ = nullptr;
    QLabel* progress_ = nullptr;
    QWidget* cancelButton_ = nullptr;
    QLabel* legend_ = nullptr;
    std::vector<QLabel*> answers_; ///< the tools' answers, cleared when the drawing changes
    /// The drawn function and window the answers are computed for; empty when nothing is drawn.
    QString subjectKey() const;
    QString pointsKey_; ///< the expression and window whose points the list offers
    QString toolPointsKey_; ///< the drawing the tools' points belong to
    bool studyOffered_ = false; ///< the points come from the holder's study
    QPointer<AnswerNotice> notice_; ///< speaks each answer as it appears
};

} // namespace zelvora
