#include "study/form1.h"

#include "platform/platform.h"
#include "platform/scaling.h"
#include "study/analysis/runrules.h"
#include "study/marker.h"
#include "study/numberformat.h"
#include "study/surface.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <utility>

// Printing the drawing, and the session the window hands over when the program reopens.

namespace zelvora {

namespace {

/// What a study's marks look like on paper: the colours it marks with and what each means.
struct MarkKey {
    QRadioButton* Form1Controls::*option;
    QColor (*colour)();
    const char* meaning; ///< after the option's caption and a colon
};

// Marks drawn in the colours of the graph or in black on the axes keep apart by their shape;
// these are the ones told apart by colour alone.
const MarkKey markKeys[] = {
    {&Form1Controls::Positiva, palette::red, "o gráfico"},
    {&Form1Controls::Positiva, palette::green, "no eixo das abcissas"},
    {&Form1Controls::Negativa, palette::red, "o gráfico"},
    {&Form1Controls::Negativa, palette::green, "no eixo das abcissas"},
    {&Form1Controls::Crescente, palette::red, "o gráfico"},
    {&Form1Controls::Crescente, palette::green, "no eixo das abcissas"},
    {&Form1Controls::Decrescente, palette::red, "o gráfico"},
    {&Form1Controls::Decrescente, palette::green, "no eixo das abcissas"},
    {&Form1Controls::ConcavidadeCima, palette::red, "o gráfico"},
    {&Form1Controls::ConcavidadeCima, palette::green, "no eixo das abcissas"},
    {&Form1Controls::ConcavidadeBaixo, palette::magenta, "o gráfico"},
    {&Form1Controls::ConcavidadeBaixo, palette::blue, "no eixo das abcissas"},
    {&Form1Controls::Par, palette::red, "o gráfico à direita do eixo das ordenadas"},
    {&Form1Controls::Par, palette::green, "o seu simétrico em relação ao eixo das ordenadas"},
    {&Form1Controls::Ímpar, palette::red, "o gráfico à direita do eixo das ordenadas"},
    {&Form1Controls::Ímpar, palette::green, "o seu simétrico em relação à origem"},
    {&Form1Controls::MínimosRelativos, palette::green, "os valores mínimos, no eixo das ordenadas"},
    {&Form1Controls::PontosInflexão, palette::black, "os pontos"},
    {&Form1Controls::AssVerticais, palette::red, "as rectas"},
    {&Form1Controls::AssHorizEsquerda, palette::red, "as rectas"},
    {&Form1Controls::AssHorizDireita, palette::red, "as rectas"},
    {&Form1Controls::AssOblíquas, palette::red, "as rectas"},
};

} // namespace

void Form1::buildPrintAndSizeMenus()
{
    // After the entries of "Ficheiro", so that none of them moves.
    Ficheiro->addSeparator();
    Imprimir = new QAction(QStringLiteral("Imprimir..."), this);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    Imprimir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Ficheiro->addAction(Imprimir);
    connect(Imprimir, &QAction::triggered, this, [this] { Imprimir_Click(); });
    Tamanho = addSizeMenu(menuBar, this, navigator_);
}

void Form1::trackStudyMarks()
{
    for (QRadioButton* option : studyOptions())
        connect(option, &QRadioButton::toggled, this, [this, option](bool on) {
            if (on && !closing && std::find(studiesMarked_.begin(), studiesMarked_.end(), option) == studiesMarked_.end())
                studiesMarked_.push_back(option);
        });
}

PrintedPage Form1::printedPage() const
{
    PrintedPage page;
    // What the screen shows: the picture with the arrowheads at the ends of the axes (the
    // markers of a run are left out: they only show where a run is).
    page.drawing = Picture1->shownImage().copy();
    {
        QPainter painter(&page.drawing);
        const QPoint inner(Surface::Border, Surface::Border);
        const qreal ratio = Picture1->devicePixelRatio();
        if (!Image2->isHidden())
            painter.drawPixmap(Image2->pos() - inner, Marker::picture(Marker::Shape::ArrowUp, ratio));
        if (!Image3->isHidden())
            painter.drawPixmap(Image3->pos() - inner, Marker::picture(Marker::Shape::ArrowRight, ratio));
    }
    for (const DrawnGraph& graph : drawnGraphs_)
        page.graphs.push_back({graph.colour, QStringLiteral("y = ") + graph.expression});
    if (axesReady) {
        const auto number = [](double value) { return generalNumber(value, 10); };
        page.window = QStringLiteral("Janela: %1 \u2264 x \u2264 %2;   %3 \u2264 y \u2264 %4")
                          .arg(number(ValorXmin), number(ValorXmax), number(ValorYmin), number(ValorYmax));
    }
    for (QRadioButton* option : studiesMarked_)
        for (const MarkKey& key : markKeys)
            if (this->*key.option == option)
                page.marks.push_back({key.colour(), option->text() + QStringLiteral(": ") + QString::fromUtf8(key.meaning)});
    return page;
}

void Form1::Imprimir_Click()
{
    const PrintedPage page = printedPage();
    PrintJob job;
    // Also the name the dialog proposes for a PDF file: no expression in it, whose "/" would
    // make a folder of the name.
    job.documentName = QStringLiteral("Zelvora");
    job.orientation = bestOrientation(page);
    job.paint = [page](QPaintDevice& device) { return paintPage(device, page); };
    if (platform_.print(this, job) == PrintOutcome::Failed)
        platform_.messageBox(this, QStringLiteral("Zelvora"), QStringLiteral("Não foi possível imprimir o gráfico."),
                             MessageIcon::None);
}

StudySession Form1::session() const
{
    StudySession s;
    s.expression = Função1->text();
    const QLineEdit* boxes[] = {Xmin, Xmax, Ymin, Ymax, PassoX, PassoY};
    for (std::size_t i = 0; i < s.axisBoxes.size(); ++i)
        s.axisBoxes[i] = boxes[i]->text();
    const QCheckBox* checks[] = {GradNumX, MarcaX, GradNumY, MarcaY};
    for (std::size_t i = 0; i < s.axisChecks.size(); ++i)
        s.axisChecks[i] = checks[i]->isChecked();
    s.radians = EixoEmRadianos;
    s.graphColour = CommonDialog1.Color;
    s.background = CommonDialog2.Color;
    s.thickness = HScroll2->value();
    s.speed = HScroll1->value();
    s.graphs = drawnGraphs_;
    return s;
}

void Form1::restoreSession(const StudySession& s)
{
    // The axes drawn once on the window's defaults, as the window that handed the session over
    // had drawn them at its first activation: the axes' letters take the face the graduation
    // left. The units of the x axis switch with them.
    if (s.radians != EixoEmRadianos)
        EixosRad_Click();
    else
        DesenharEixos_Click();
    Função1->setText(s.expression);
    QLineEdit* boxes[] = {Xmin, Xmax, Ymin, Ymax, PassoX, PassoY};
    for (std::size_t i = 0; i < s.axisBoxes.size(); ++i)
        boxes[i]->setText(s.axisBoxes[i]);
    QCheckBox* checks[] = {GradNumX, MarcaX, GradNumY, MarcaY};
    for (std::size_t i = 0; i < s.axisChecks.size(); ++i)
        checks[i]->setChecked(s.axisChecks[i]);
    if (s.graphColour.isValid())
        CommonDialog1.Color = s.graphColour;
    if (s.background.isValid() && s.background != CommonDialog2.Color) {
        CommonDialog2.Color = s.background;
        Picture1->setBackColor(s.background);
        Picture2->setBackColor(s.background);
    }
    HScroll2->setValue(s.thickness);
    HScroll1->setValue(s.speed);
    graphsToRedraw_ = s.graphs;
}

void Form1::redrawRestoredGraphs()
{
    std::vector<DrawnGraph> graphs = std::exchange(graphsToRedraw_, {});
    if (graphs.empty() || !axesReady)
        return;
    // Each graph with its own expression, colour and thickness; then the boxes as they were.
    const QString expression = Função1->text();
    const QColor colour = CommonDialog1.Color;
    const int thickness = HScroll2->value();
    for (const DrawnGraph& graph : graphs) {
        Função1->setText(graph.expression);
        CommonDialog1.Color = graph.colour;
        HScroll2->setValue(graph.width);
        Desenhar_Click();
        if (!GraficoDesenhado)
            break;
    }
    Função1->setText(expression);
    CommonDialog1.Color = colour;
    HScroll2->setValue(thickness);
}

} // namespace zelvora
