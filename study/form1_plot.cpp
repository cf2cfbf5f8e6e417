#include "study/form1.h"

#include "interpreter/piecewise.h"
#include "platform/platform.h"
#include "platform/vectorstate.h"
#include "study/analysis/runrules.h"
#include "study/branchmarks.h"
#include "study/marker.h"
#include "study/surface.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

namespace zelvora {

namespace {

// The plot always takes this many steps, whatever the range or the size of the drawing area.
constexpr double PlotSteps = 50000;
// The live surface is repainted after this many samples, so that the curve is seen growing
// although the plot processes no events.
constexpr int RepaintEvery = 5000;

} // namespace

void Form1::showLiveSurface(bool live)
{
    if (live) {
        Picture1->hide();
        Picture2->show();
    } else {
        Picture1->show();
        Picture2->hide();
    }
}

void Form1::Desenhar_Click()
{
    try {
        showLiveSurface(true);
        Picture1->setPersistent(true);
        if (Função1->text().isEmpty()) {
            platform_.messageBox(this, QStringLiteral("Zelvora"),
                                 QStringLiteral("Deve escrever a expressão analítica da função que pretende representar graficamente."),
                                 MessageIcon::Information);
            DesenharEixos_Click();
            showLiveSurface(false);
            Função1->setFocus();
            return;
        }
        // Without a successful run of the axes routine the range may be empty or reversed and
        // the surfaces unscaled: run it again. When the boxes are still wrong its message says
        // so and nothing is plotted; when they have been mended the plot goes on over the new axes.
        if (!axesReady) {
            DesenharEixos_Click();
            if (!axesReady) {
                showLiveSurface(false);
                Função1->setFocus();
                return;
            }
        }
        const int width = HScroll2->value();
        Picture1->setLineWidth(width);
        Picture2->setLineWidth(width);
        setCursor(Qt::WaitCursor);

        const double h = (ValorXmax - ValorXmin) / PlotSteps;
        const QColor colour = CommonDialog1.Color;
        {
            PiecewiseEquation equation;
            equation.Equation(Função1->text().toStdString());
            const std::string name = "x";
            int samples = 0;
            // Qt's painting leaves the vector registers in a state that makes every evaluation
            // slower until they are cleared; the repaints below do the same.
            clearUpperVectorState();
            for (double x = ValorXmin; x <= ValorXmax;) {
                equation.Var(name, x);
                equation.Solve();
                const double y = equation.Solution();
                if (ValorYmin < y && y < ValorYmax) {
                    // Like the study runs, a point that single precision cannot hold is skipped.
                    const std::optional<float> px = single(x);
                    const std::optional<float> py = single(y);
                    if (px && py) {
                        Picture1->plotPoint(*px, *py, colour);
                        Picture2->plotPoint(*px, *py, colour);
                    }
                }
                if (++samples % RepaintEvery == 0 && Picture2->isVisible()) {
                    Picture2->repaint();
                    clearUpperVectorState();
                }
                // A step below the spacing of doubles near x would never reach the end.
                const double next = x + h;
                if (next == x)
                    break;
                x = next;
            }
            if (const BranchDefinition* branches = equation.branches()) {
                // Half a pixel: closer than that, the two ends of a junction are drawn as one.
                const double tolerance = (ValorYmax - ValorYmin) / Picture1->innerHeight() / 2;
                for (const EndMark& m : branchEndMarks(*branches, ValorXmin, ValorXmax, tolerance))
                    if (ValorYmin < m.y && m.y < ValorYmax)
                        for (Surface* s : {Picture1, Picture2})
                            s->drawEndMark(m.x, m.y, m.filled, colour);
            }
        }
        restorePointer();
        showLiveSurface(false);
        GraficoDesenhado = true;
        drawnGraphs_.push_back({Função1->text(), colour, width});
        describeDrawing(true);
        ExpressãoDesenhada = Função1->text();
        emit drawn();
        Picture1->setLineWidth(1);
        Picture2->setLineWidth(1);
    } catch (const std::exception& error) {
        const QString description = dynamic_cast<const EquationError*>(&error)
            ? QString::fromStdString(static_cast<const EquationError&>(error).description())
            : QString::fromLocal8Bit(error.what());
        platform_.messageBox(this, QStringLiteral("Zelvora"),
                             QStringLiteral("Erro na expressão analítica:\r\n\r\n") + description,
                             MessageIcon::Information);
        restorePointer();
        DesenharEixos_Click();
        showLiveSurface(false);
        Função1->setFocus();
        Picture1->setLineWidth(1);
        Picture2->setLineWidth(1);
    }
}

void Form1::ApagarGráfico_Click()
{
    DesenharEixos_Click();
    Image1[0]->hide();
    Image1[1]->hide();
}

void Form1::CorGráfico_Click()
{
    if (const std::optional<QColor> chosen = platform_.pickColor(this, CommonDialog1.Color))
        CommonDialog1.Color = *chosen;
}

void Form1::CorFundo_Click()
{
    if (const std::optional<QColor> chosen = platform_.pickColor(this, CommonDialog2.Color))
        CommonDialog2.Color = *chosen;
    // Confirmed or not, the background is set again, which clears the drawing.
    Picture1->setBackColor(CommonDialog2.Color);
    Picture2->setBackColor(CommonDialog2.Color);
    DesenharEixos_Click();
    GraficoDesenhado = false;
}

void Form1::EixosRad_Click()
{
    if (EixoEmRadianos) {
        EixosRad->setText(QStringLiteral("Radianos"));
        EixosRad->setToolTip(QStringLiteral("Graduar o eixo das abcissas em radianos."));
        EixoEmRadianos = false;
    } else {
        EixosRad->setText(QStringLiteral("Unidades"));
        EixosRad->setToolTip(QStringLiteral("Graduar o eixo das abcissas em unidades."));
        EixoEmRadianos = true;
    }
    EixosRad->setAccessibleName(EixosRad->text());
    EixosRad->setAccessibleDescription(EixosRad->toolTip());
    DesenharEixos_Click();
    Image1[0]->hide();
    GraficoDesenhado = false;
}

} // namespace zelvora
