/*
 * Tests the printed page of the study window's graph, using the fixture's fake platform, which
 * records print jobs, dialog answers and messages. Each test draws with the window's click
 * handlers, then checks either the bitmap the fake platform keeps or a PrintedPage taken from the
 * window. Texts are checked through an SVG drawing of the page, because the SVG holds the words as
 * text. Colours are checked by counting pixels that match exactly.
 */
#include "fixture.h"

#include "study/printpage.h"

#include <QAction>
#include <QBuffer>
#include <QMenu>
#include <QMenuBar>
#include <QFile>
#include <QPdfWriter>
#include <QRadioButton>
#include <QSvgGenerator>
#include <QTemporaryDir>

namespace zelvora {
namespace {

// Exact colours that the pixel counts compare against. Anti-aliased edge pixels in other shades
// are not counted.
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);

/// Pixels of the colour in an image.
int pixelsOf(const QImage& image, const QColor& colour)
{
    // Counts every pixel whose colour equals the given one exactly, so an image without that
    // colour gives 0.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

/// The texts a page writes, as an SVG drawing of it holds them.
QString pageTexts(const PrintedPage& page)
{
    // Paints the page into memory as SVG and returns the markup, which contains the page's texts.
    // A failed paint fails the calling test through EXPECT_TRUE but still returns whatever was
    // written.
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // An A4 sheet at 96 dots per inch, 794 by 1123 pixels.
    svg.setSize(QSize(794, 1123));
    svg.setResolution(96);
    EXPECT_TRUE(paintPage(svg, page));
    return QString::fromUtf8(buffer.data());
}

class Printing : public Form1Test {
protected:
    // Draws the axes and then y = x^2/4 in the window from -5 to 5 by -2 to 8. Tests that need a
    // drawn graph call this first, and it stops the test if nothing was drawn.
    void drawParabola()
    {
        setAxes(QStringLiteral("-5"), QStringLiteral("5"), QStringLiteral("-2"), QStringLiteral("8"));
        ui(form)->Função1->setText(QStringLiteral("x^2/4"));
        form->DesenharEixos_Click();
        form->Desenhar_Click();
        ASSERT_TRUE(form->GraficoDesenhado);
    }
};

TEST_F(Printing, TheConfirmedPageHoldsTheGraphAboveItsExpressionAndWindow)
{
    drawParabola();
    // One queued answer confirms the print dialog; compare the next test, which queues none.
    platform.printAnswers = {true};
    form->Imprimir_Click();
    ASSERT_EQ(platform.printJobs.size(), 1u);
    EXPECT_EQ(platform.printJobs[0].orientation, QPageLayout::Portrait);
    EXPECT_TRUE(platform.messages.empty());
    // The graph at about a 170 mm side: far more blue than on the 629-pixel screen picture.
    const QImage& sheet = platform.printedPage;
    EXPECT_GT(pixelsOf(sheet, Blue), pixelsOf(ui(form)->Picture1->image(), Blue));
    // Above the drawing only the sample of the graph's colour beside its expression.
    const int above = pixelsOf(sheet.copy(0, 0, sheet.width(), 60), Blue);
    EXPECT_GT(above, 0);
    // The drawing below must hold more than twenty times the blue of the sample above it.
    EXPECT_GT(pixelsOf(sheet.copy(0, 60, sheet.width(), sheet.height() - 60), Blue), 20 * above);

    const QString texts = pageTexts(form->printedPage());
    EXPECT_TRUE(texts.contains(QStringLiteral("y = x^2/4"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Janela: -5 \u2264 x \u2264 5;   -2 \u2264 y \u2264 8")));
}

TEST_F(Printing, CancellingPrintsNothingAndSaysNothing)
{
    drawParabola();
    // With no answer queued, the dialog is still opened and counted as a job, but nothing is
    // painted.
    form->Imprimir_Click();
    EXPECT_EQ(platform.printJobs.size(), 1u);
    EXPECT_TRUE(platform.printedPage.isNull());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(form->GraficoDesenhado);
}

TEST_F(Printing, APrinterThatCannotBeUsedGetsAMessage)
{
    drawParabola();
    platform.printAnswers = {true};
    // The dialog is confirmed, yet the fake printer fails, so the window reports the failure in a
    // message.
    platform.printFails = true;
    form->Imprimir_Click();
    EXPECT_EQ(platform.messageTexts(), QStringList {QStringLiteral("Não foi possível imprimir o gráfico.")});
}

TEST_F(Printing, EveryGraphOnTheAxesIsNamedInItsColourAndTheAxesForgetThem)
{
    drawParabola();
    // The second graph takes this colour from the dialog; the first keeps the default blue.
    form->CommonDialog1.Color = Red;
    ui(form)->Função1->setText(QStringLiteral("sen(x)"));
    form->Desenhar_Click();
    PrintedPage page = form->printedPage();
    ASSERT_EQ(page.graphs.size(), 2u);
    EXPECT_EQ(page.graphs[0].colour, Blue);
    EXPECT_EQ(page.graphs[1].text, QStringLiteral("y = sen(x)"));
    EXPECT_EQ(page.graphs[1].colour, Red);
    form->ApagarGráfico_Click();
    // Clearing the graphs also empties the list the page would print.
    EXPECT_TRUE(form->printedPage().graphs.empty());
}

TEST_F(Printing, TheKeySaysWhichColourOfTheMarksIsWhich)
{
    drawParabola();
    // With this scroll value and Crescente checked, the page carries two key entries.
    ui(form)->HScroll1->setValue(0);
    ui(form)->Crescente->setChecked(true);
    const PrintedPage page = form->printedPage();
    ASSERT_EQ(page.marks.size(), 2u);
    EXPECT_EQ(page.marks[0].colour, Red);
    EXPECT_EQ(page.marks[0].text, QStringLiteral("Onde é crescente: o gráfico"));
    EXPECT_EQ(page.marks[1].colour, Green);
    EXPECT_EQ(page.marks[1].text, QStringLiteral("Onde é crescente: no eixo das abcissas"));
    // A sample of each colour beside its line (the drawing left out, which holds both colours).
    PrintedPage keyOnly = page;
    keyOnly.drawing = QImage();
    // A white A4 sheet at 96 dots per inch; 3780 dots per metre is about 96 per inch.
    QImage sheet(794, 1123, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(3780);
    sheet.setDotsPerMeterY(3780);
    sheet.fill(Qt::white);
    ASSERT_TRUE(paintPage(sheet, keyOnly));
    EXPECT_GT(pixelsOf(sheet, Red), 20);
    EXPECT_GT(pixelsOf(sheet, Green), 20);
    // The full page, drawing included, still writes the key's text.
    EXPECT_TRUE(pageTexts(page).contains(QStringLiteral("Onde é crescente: no eixo das abcissas")));
}

TEST_F(Printing, TheNewEntriesComeAfterTheWindowsOwn)
{
    QStringList file;
    // Separators are listed as "-" so that the expected list can show where they sit.
    for (QAction* action : ui(form)->Ficheiro->actions())
        file << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(file, (QStringList {QStringLiteral("Fechar esta página"), QStringLiteral("Abandonar o programa"),
                                  QStringLiteral("-"), QStringLiteral("Imprimir...")}));
    EXPECT_EQ(ui(form)->Imprimir->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(ui(form)->menuBar->actions().back()->text(), QStringLiteral("Tamanho"));
    EXPECT_EQ(ui(form)->menuBar->actions().size(), 8); // with Estudo before Tamanho
}

TEST_F(Printing, ThePageMadeIntoAPdfIsOneA4Page)
{
    drawParabola();
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("grafico.pdf"));
    {
        QPdfWriter pdf(name);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // Orientation is chosen from the page, as a print job would choose it. The block scope
        // closes the writer so the file is complete before it is read.
        pdf.setPageOrientation(bestOrientation(form->printedPage()));
        ASSERT_TRUE(paintPage(pdf, form->printedPage()));
    }
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // One page, and a MediaBox width of 595 points, which is the A4 width.
    EXPECT_TRUE(pdf.contains("/Count 1"));
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595"));
}

} // namespace
} // namespace zelvora
