#pragma once

#include "fullstudy/toolspageanswers.h"

#include <QGroupBox>
#include <QPointer>
#include <functional>

class QLabel;
class QListWidget;

namespace zelvora {

class Form1;
class Platform;

namespace fullstudy {

/// An answer of the tools page: plain text, one statement a line, reached with Tab and read whole
/// by a screen reader, its text selectable.
QLabel* newAnswerLabel(const char* name);

/// The expression of the last graph drawn (the text box's when none was kept).
QString drawnExpression(const Form1* form);

/// The zeros, extrema and inflection points of a study, to offer for labelling.
std::vector<FoundPoint> studyPoints(const calculus::FunctionStudy& study);

/// "Gráfico para reproduzir": the points the tools and the study found, which the student ticks,
/// and "Exportar gráfico...", the drawing with the ticked points labelled, as PNG, SVG or PDF.
class PointsPanel : public QGroupBox {
    Q_OBJECT
public:
    /// How the page shows an answer (`exportAnswer`'s): told to a screen reader too.
    using Show = std::function<void(QLabel* answer, const QString& text)>;
    PointsPanel(Form1& form, Platform& platform, Show show);

    /// Offers the point, once; a point a tool found goes when the drawing changes, one of the
    /// study when another study is offered.
    void addPoint(const FoundPoint& point);
    /// Takes the points the tools found (true) or those of the study (false) off the list.
    void removePoints(bool fromTool);
    void clear();
    void exportDrawing();
    /// Where the export and the search for points say how they went.
    QLabel* answer() const { return answer_; }

private:
    QPointer<Form1> form_;
    Platform& platform_;
    Show show_;
    QListWidget* points_ = nullptr;
    QLabel* answer_ = nullptr;
};

} // namespace fullstudy
} // namespace zelvora
