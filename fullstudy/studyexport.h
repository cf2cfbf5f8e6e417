#pragma once

// The study written out: as text and HTML for the clipboard, as LaTeX (tkz-tab) tables, and
// painted on A4 pages for PDF, printing, PNG and SVG.

#include "fullstudy/studyreport.h"

#include <QImage>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace zelvora::fullstudy {

/// The whole study as plain text for a document; tables as lines of cells separated by tabs.
QString studyText(const StudyReport& report);

/// The whole study as HTML with real tables; `graphSource` names the picture of the graph
/// placed on top (nothing when empty).
QString studyHtml(const StudyReport& report, const QString& graphSource = {});

/// The three tables in the form of the tkz-tab package, one tikzpicture each.
QString studyLatex(const StudyReport& report);

/// The study laid out as a document for a page of the given width (in 1/96 inch), with the
/// graph's picture on top.
void layOutDocument(QTextDocument& document, const StudyReport& report, const QImage& graph, double pageWidth);

/// Prints the study on A4 pages of the device (a PDF writer or a printer); returns the number
/// of pages, 0 when the device could not be painted on.
int printStudy(QPagedPaintDevice& device, const StudyReport& report, const QImage& graph);

/// The study as one A4-wide picture at `scale` times 96 dots per inch.
QImage studyImage(const StudyReport& report, const QImage& graph, double scale = 2);

/// Writes the study as SVG; false when the file could not be written.
bool writeStudySvg(const QString& fileName, const StudyReport& report, const QImage& graph);

} // namespace zelvora::fullstudy
