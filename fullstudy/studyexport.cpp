/*
 * Writes a StudyReport out in several forms. Plain text and HTML both go through joinSections, so
 * they list the sections in the same order. studyLatex builds tkz-tab code for the sign, variation
 * and concavity tables only. Every painted output goes through layOutDocument, which loads the
 * HTML and the scaled graph into a QTextDocument measured in 1/96 inch. printStudy then cuts that
 * document into A4 pages, while studyImage and writeStudySvg draw it whole at A4 width with the
 * same 15 mm margins.
 */
#include "fullstudy/studyexport.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSvgGenerator>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

namespace zelvora::fullstudy {

namespace {

// The document is laid out in 1/96 inch, the unit of Qt's text layout on a plain document.
constexpr double LayoutDpi = 96;
// A4 in 1/96 inch, with margins of 15 mm.
constexpr double A4Width = 210 / 25.4 * LayoutDpi;
// About 56.7 units. With A4Width at about 793.7, the text is about 680.3 units wide, which is the
// width studyImage and writeStudySvg lay the document out at.
constexpr double Margin = 15 / 25.4 * LayoutDpi;
// The graph's picture on top of the page, in 1/96 inch (about 7 cm): the study fits one page.
constexpr int GraphWidth = 260;

// The name under which the scaled graph is registered, and also the img source written into the
// HTML, so both uses resolve to the same resource.
const QString GraphName = QStringLiteral("zelvora-grafico");

// A tkz-tab table is as wide as its first column, a margin on either side of the points and the
// space between points. It must fit the text of an A4 page with ordinary margins (12 cm or so).
constexpr double LatexWidth = 11.5;      // cm
// Points share 11.5 - 1.5 - 2 * 0.5 = 9 cm; latexTable spreads them over that width when 2 cm a
// gap would not fit.
constexpr double LatexFirstColumn = 1.5; // cm
constexpr double LatexMargin = 0.5;      // cm, tkz-tab's own space before the first point and after the last
constexpr double LatexSpace = 2;         // cm between points when they are few

// A title line, a header row starting with x, then one tab-separated line per row, each led by its
// row header; rowHeaders needs an entry for each row.
QString tableText(const StudyTable& t)
{
    QString text = t.title + QLatin1Char('\n');
    QStringList header {QStringLiteral("x")};
    for (const TableColumn& c : t.columns)
        header << c.header;
    text += header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        text += (QStringList {t.rowHeaders[static_cast<qsizetype>(r)]} + t.rows[r]).join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const QString& note : t.notes)
        text += note + QLatin1Char('\n');
    return text;
}

QString escaped(const QString& text)
{
    // Every piece of report text is escaped before it enters the HTML, so characters such as < or
    // & in a function show as themselves.
    return text.toHtmlEscaped();
}

QString tableHtml(const StudyTable& t)
{
    // The bold title paragraph comes first. Then comes a bordered table whose first header is x
    // and whose row headers are th cells, with centred data cells, and the notes follow as
    // paragraphs.
    QString html = QStringLiteral("<p><b>") + escaped(t.title) + QStringLiteral("</b></p>");
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" style=\"border-collapse: collapse\">"
                           "<tr><th>x</th>");
    for (const TableColumn& c : t.columns)
        html += QStringLiteral("<th>") + escaped(c.header) + QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        html += QStringLiteral("<tr><th>") + escaped(t.rowHeaders[static_cast<qsizetype>(r)]) + QStringLiteral("</th>");
        for (const QString& cell : t.rows[r])
            html += QStringLiteral("<td align=\"center\">") + escaped(cell) + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    for (const QString& note : t.notes)
        html += QStringLiteral("<p>") + escaped(note) + QStringLiteral("</p>");
    return html;
}

QString listHtml(const QString& title, const QStringList& lines)
{
    QStringList items;
    for (const QString& line : lines)
        items << escaped(line);
    // One paragraph: the bold title with a colon, then the lines joined by "; ".
    return QStringLiteral("<p><b>") + escaped(title) + QStringLiteral(":</b> ") + items.join(QStringLiteral("; "))
        + QStringLiteral("</p>");
}

QString listText(const QString& title, const QStringList& lines)
{
    // A title line, one line per entry and a closing newline; studyText adds another newline, so
    // the sections are parted by a blank line.
    return title + QLatin1Char('\n') + lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The pieces of the study in reading order, as (title, lines) for the lists and the tables
// in between; both writers join them in the same order.
template <class List, class Table>
QString joinSections(const StudyReport& r, List&& list, Table&& table)
{
    QString out;
    // The domain leads the list, and the points inside it follow on the same list.
    out += list(QStringLiteral("Domínio (na janela)"), QStringList {r.domain} + r.points);
    // Branches, undecided pieces and the program's answer appear only when there is something in
    // them; every other section is written even when empty.
    if (!r.branches.isEmpty())
        out += list(QStringLiteral("Ramos, continuidade e derivabilidade"), r.branches);
    out += list(QStringLiteral("Zeros"), r.zeros);
    out += table(r.sign);
    out += table(r.variation);
    out += list(QStringLiteral("Monotonia"), r.monotony);
    out += list(QStringLiteral("Extremos relativos"), r.extrema);
    out += table(r.concavity);
    out += list(QStringLiteral("Concavidades"), r.concavityWords);
    out += list(QStringLiteral("Pontos de inflexão"), r.inflections);
    out += list(QStringLiteral("Assíntotas"), r.asymptotes + r.limits);
    if (!r.undecided.isEmpty())
        out += list(QStringLiteral("Por decidir"), r.undecided);
    if (!r.answer.isEmpty())
        out += list(QStringLiteral("A resposta do programa"), {r.answer, QStringLiteral("Veredicto: ") + r.verdict});
    return out;
}

QString latexHeader(const QString& header)
{
    QString text = header;
    text.replace(QStringLiteral("≈ "), QStringLiteral("\\approx "));
    // In TeX math a comma is spaced as punctuation; the braces keep the decimal comma tight, so "≈
    // 0,61" becomes "\approx 0{,}61" between dollars.
    text.replace(QStringLiteral(","), QStringLiteral("{,}"));
    text.replace(QStringLiteral(" × 10^"), QStringLiteral("\\times 10^"));
    return QStringLiteral("$") + text + QStringLiteral("$");
}

QString latexTable(const StudyTable& t, const QStringList& rowNames, const QList<int>& rowHeights)
{
    QStringList rows;
    // Each named row with its height, e.g. "$f(x)$ / 2"; rowHeights needs an entry for each of
    // rowNames.
    for (qsizetype i = 0; i < rowNames.size(); ++i)
        rows << QStringLiteral("$") + rowNames[i] + QStringLiteral("$ / ") + QString::number(rowHeights[i]);
    QStringList points;
    for (const TableColumn& c : t.columns)
        if (c.point)
            points << (c.latex.isEmpty() ? latexHeader(c.header) : c.latex);
    // With 0 or 1 points there is still one gap, so the division below never divides by zero.
    const qsizetype gaps = std::max<qsizetype>(1, points.size() - 1);
    // Seven points give 6 gaps and 9 / 6 = 1.5 cm each; four points give 9 / 3 = 3, capped at 2
    // cm.
    const double space = std::min(LatexSpace, (LatexWidth - LatexFirstColumn - 2 * LatexMargin) / static_cast<double>(gaps));
    // Each table a paragraph of its own.
    QString text = QStringLiteral("%% ") + t.title + QStringLiteral("\n\\begin{center}\n\\begin{tikzpicture}\n\\tkzTabInit[lgt=")
        + QString::number(LatexFirstColumn) + QStringLiteral(",espcl=") + QString::number(space, 'f', 2)
        + QStringLiteral(",deltacl=") + QString::number(LatexMargin) + QStringLiteral("]{$x$ / 1, ") + rows.join(QStringLiteral(", "))
        + QStringLiteral("}{") + points.join(QStringLiteral(", ")) + QStringLiteral("}\n");
    for (std::size_t r = 0; r < t.latexRows.size(); ++r) {
        // Height 2 is how studyLatex marks the row of f in the variation table, which is written
        // with tkzTabVar; the other rows are lines of signs. rowHeights needs an entry for each
        // latex row.
        const bool variation = rowHeights[static_cast<qsizetype>(r)] == 2;
        text += (variation ? QStringLiteral("\\tkzTabVar{") : QStringLiteral("\\tkzTabLine{"))
            + t.latexRows[r].join(QStringLiteral(", ")) + QStringLiteral("}\n");
    }
    return text + QStringLiteral("\\end{tikzpicture}\n\\end{center}\n\n");
}

void paintDocument(QPainter& painter, QTextDocument& document, double pageHeight, int page)
{
    painter.save();
    // Shifting up by the height of the pages above puts this page's slice of the document at the
    // painter's top.
    painter.translate(0, -page * pageHeight);
    const QRectF visible(0, page * pageHeight, document.pageSize().width(), pageHeight);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = visible;
    // The clip, set both in the layout's context and on the painter, keeps the following page's
    // lines from showing at the bottom of this one.
    painter.setClipRect(visible);
    document.documentLayout()->draw(&painter, context);
    // Restoring undoes the shift and the clip, so they do not pile up from page to page.
    painter.restore();
}

} // namespace

QString studyText(const StudyReport& r)
{
    // The function, the window and its note head the text. The state line is added only when there
    // is one, which is for an incomplete study.
    QString text = QStringLiteral("Estudo da função\n") + r.function + QLatin1Char('\n') + r.window + QLatin1Char('\n')
        + r.windowNote + QLatin1Char('\n');
    if (!r.state.isEmpty())
        text += r.state + QLatin1Char('\n');
    text += QLatin1Char('\n');
    text += joinSections(
        r, [](const QString& title, const QStringList& lines) { return listText(title, lines) + QLatin1Char('\n'); },
        [](const StudyTable& t) { return tableText(t) + QLatin1Char('\n'); });
    return text + r.legend + QLatin1Char('\n');
}

QString studyHtml(const StudyReport& r, const QString& graphSource)
{
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>");
    html += QStringLiteral("<p style=\"font-size: 14pt\"><b>Estudo da função</b></p><p><b>") + escaped(r.function) + QStringLiteral("</b><br>")
        + escaped(r.window) + QStringLiteral("<br>") + escaped(r.windowNote) + QStringLiteral("</p>");
    // An empty source leaves the picture out. Both attributes take GraphWidth, so the picture is
    // shown 260 units square.
    if (!graphSource.isEmpty())
        html += QStringLiteral("<p><img src=\"") + graphSource + QStringLiteral("\" width=\"%1\" height=\"%1\"></p>").arg(GraphWidth);
    if (!r.state.isEmpty())
        html += QStringLiteral("<p><b>") + escaped(r.state) + QStringLiteral("</b></p>");
    html += joinSections(r, listHtml, tableHtml);
    html += QStringLiteral("<p><i>") + escaped(r.legend) + QStringLiteral("</i></p></body></html>");
    return html;
}

QString studyLatex(const StudyReport& r)
{
    QString text = QStringLiteral("%% ") + r.function + QStringLiteral(", ") + r.window
        + QStringLiteral("\n%% Precisa de \\usepackage{tkz-tab} no preâmbulo.\n");
    text += latexTable(r.sign, {QStringLiteral("f(x)")}, {1});
    text += latexTable(r.variation, {QStringLiteral("f'(x)"), QStringLiteral("f(x)")}, {1, 2});
    text += latexTable(r.concavity, {QStringLiteral("f''(x)"), QStringLiteral("f(x)")}, {1, 1});
    return text;
}

void layOutDocument(QTextDocument& document, const StudyReport& report, const QImage& graph, double pageWidth)
{
    // The font and the zero margin are set before the HTML, so the HTML's text takes this default;
    // page margins come from the page layout or from the painters' own shifts.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    // Scaled smoothly beforehand, at twice the size it is shown, so that the thin curve of the
    // drawing stays whole on paper.
    if (!graph.isNull())
        document.addResource(QTextDocument::ImageResource, QUrl(GraphName),
                             graph.scaled(2 * GraphWidth, 2 * GraphWidth, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The resource is registered before setHtml so the img named GraphName is found. The text
    // width is set after the HTML, so the layout is made at the page's width.
    document.setHtml(studyHtml(report, graph.isNull() ? QString() : GraphName));
    document.setTextWidth(pageWidth);
}

int printStudy(QPagedPaintDevice& device, const StudyReport& report, const QImage& graph)
{
    // 15 mm on each side, the same margins that studyImage and writeStudySvg add by hand.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                     QPageLayout::Millimeter));
    QPainter painter;
    // A device that cannot be painted on gives 0 pages and nothing is drawn.
    if (!painter.begin(&device))
        return 0;
    // From 1/96 inch to the device's dots.
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // A 600 dpi device, for instance, gives a scale of 6.25; the document is then laid out at the
    // printable width divided by it, in 1/96 inch.
    const double scale = device.logicalDpiX() / LayoutDpi;
    QTextDocument document;
    layOutDocument(document, report, graph, area.width() / scale);
    const double pageHeight = area.height() / scale;
    // The page size makes the document break into pages of the printable height, which pageCount
    // counts; at least one page is printed even when that count is 0.
    document.setPageSize(QSizeF(area.width() / scale, pageHeight));
    const int pages = std::max(1, document.pageCount());
    // Scaled once for every page, so the shifts in paintDocument are in layout units.
    painter.scale(scale, scale);
    for (int page = 0; page < pages; ++page) {
        // Each page after the first starts on a new device page.
        if (page > 0)
            device.newPage();
        paintDocument(painter, document, pageHeight, page);
    }
    painter.end();
    return pages;
}

QImage studyImage(const StudyReport& report, const QImage& graph, double scale)
{
    QTextDocument document;
    layOutDocument(document, report, graph, A4Width - 2 * Margin);
    // The document plus a margin on each side; at scale 2 the image is about 2 × 793.7, roughly
    // 1587 pixels wide.
    const QSizeF size = document.size() + QSizeF(2 * Margin, 2 * Margin);
    QImage image((size * scale).toSize(), QImage::Format_RGB32);
    // A new QImage's pixels are not set, so it is filled white before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // Shifted after scaling, so the margin is in layout units and grows with the scale.
    painter.translate(Margin, Margin);
    document.drawContents(&painter);
    return image;
}

bool writeStudySvg(const QString& fileName, const StudyReport& report, const QImage& graph)
{
    QTextDocument document;
    layOutDocument(document, report, graph, A4Width - 2 * Margin);
    const QSizeF size = document.size() + QSizeF(2 * Margin, 2 * Margin);
    QSvgGenerator generator;
    generator.setFileName(fileName);
    generator.setSize(size.toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), size));
    // At 96 dots per inch the size and view box, both in layout units, map one to one onto the
    // SVG's units.
    generator.setResolution(static_cast<int>(LayoutDpi));
    generator.setTitle(report.function);
    generator.setDescription(QStringLiteral("Estudo da função"));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    painter.translate(Margin, Margin);
    document.drawContents(&painter);
    // Success needs the painter to end without error and the file to exist afterwards.
    return painter.end() && QFile::exists(fileName);
}

} // namespace zelvora::fullstudy
