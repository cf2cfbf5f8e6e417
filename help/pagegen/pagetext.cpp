// pagetext: lays out the help pages from their text sources into SVG files, and checks the
// SVG files by rendering them.
//
//   pagetext build <text folder> <pages folder>    writes <viewer>-NN.svg for every source,
//                                                  and pages.qrc listing pages and pictures
//   pagetext check <pages folder> [<png folder>]   renders every page, checks size and margins
//
// The SVG files are SVG Tiny 1.2 as Qt's renderer reads it: no CSS and no automatic wrapping,
// so every line is placed here, measured with the same fonts Qt renders with.
//
// Source format, one file per viewer (<viewer>.txt), UTF-8, line by line:
//   === Topic                 starts a page; the topic is the page's title
//   ## Heading                a heading inside the page
//   plain line                a paragraph (one line of the source, however long)
//   - item                    a bullet item (indented continuation lines are joined to it)
//   > code                    an example line in a fixed-width face, never wrapped
//   :: term :: text           a row of two columns: the term in bold, the text wrapped beside it
//   ! text                    a note in a shaded box
//   @image file w h caption   a picture (help/pages/images/file) floated at the right
//   @figure file w h caption  a picture centred on its own, the caption beside it is wrapped below
//   @skip n                   n pixels of vertical space
//   @terms n                  the width of the term column of the rows that follow
// Inline: **bold**, `code`, _italic_.

#include "platform/programfonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Viewer {
    const char* key;
    const char* caption;
    int pages;
    int width;
    int height;
};

// The five viewers, their page counts and page frames.
const Viewer viewers[] = {
    {"instrucoes", "INSTRUÇÕES", 10, 517, 613},
    {"comentarios", "COMENTÁRIOS", 3, 517, 613},
    {"funcoes", "FUNÇÕES DEFINIDAS", 23, 469, 649},
    {"sintaxe", "SINTAXE", 4, 469, 649},
    {"sugestoes", "SUGESTÕES", 29, 589, 625},
};

const QString sansFamily = QStringLiteral("Liberation Sans");
const QString monoFamily = QStringLiteral("Liberation Mono");

constexpr double marginX = 18;
constexpr double marginBottom = 14;
constexpr double bodySize = 13;
constexpr double lineHeight = 16;
constexpr double headingSize = 14;
constexpr double codeSize = 12;
constexpr double codeLineHeight = 16;
constexpr double captionSize = 11;
constexpr double captionLineHeight = 14;
constexpr double paragraphGap = 6;
constexpr double bulletIndent = 16;
constexpr double termWidth = 118;
constexpr double floatGap = 14;
// Qt lays a line out with kerning across runs; keep a little slack against rounding.
constexpr double widthSlack = 3;

const char* const textColour = "#1a1a1a";
const char* const titleColour = "#1c3f94";
const char* const captionColour = "#c00000";
const char* const codeColour = "#0b3d91";

enum class Style { Normal, Bold, Mono, Italic };

struct Piece {
    QString text;
    Style style = Style::Normal;
};

using Word = std::vector<Piece>;

QFont fontFor(Style style, double size)
{
    // QSvgRenderer draws a font-size of n user units as an n-pixel font at scale 1, whatever
    // the device's resolution; every size used here is a whole number of pixels.
    QFont font(style == Style::Mono ? monoFamily : sansFamily);
    font.setPixelSize(int(size));
    if (style == Style::Bold)
        font.setBold(true);
    if (style == Style::Italic)
        font.setItalic(true);
    return font;
}

double advance(const QString& text, Style style, double size)
{
    return QFontMetricsF(fontFor(style, size)).horizontalAdvance(text);
}

QString escaped(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}

QString num(double v)
{
    return QString::number(v, 'f', 1).remove(QRegularExpression(QStringLiteral("\\.0$")));
}

QString plainText(const Word& word)
{
    QString text;
    for (const Piece& p : word)
        text += p.text;
    return text;
}

// Joins the words of short formulas with blanks that never break, so that a line never ends
// before or after a relation or operator sign ("x = 2", "a − b") or inside an interval
// ("]−3, 1[").
std::vector<Word> keepFormulasTogether(const std::vector<Word>& in)
{
    static const QStringList signs = {
        QStringLiteral("="), QStringLiteral("≈"), QStringLiteral("<"), QStringLiteral(">"),
        QStringLiteral("≤"), QStringLiteral("≥"), QStringLiteral("−"), QStringLiteral("+"),
        QStringLiteral("·"), QStringLiteral("×"), QStringLiteral("∪"), QStringLiteral("≠")};
    std::vector<Word> out;
    bool glueNext = false;
    for (const Word& w : in) {
        const QString text = plainText(w);
        const bool sign = signs.contains(text);
        if (!out.empty() && (glueNext || sign)) {
            out.back().push_back({QString(QChar(0x00A0)), Style::Normal});
            out.back().insert(out.back().end(), w.begin(), w.end());
        } else {
            out.push_back(w);
        }
        glueNext = sign || ((text.startsWith(QLatin1Char(']')) || text.startsWith(QLatin1Char('[')))
                            && text.endsWith(QLatin1Char(',')));
    }
    return out;
}

// Splits inline markup into words of styled pieces.
std::vector<Word> words(const QString& text)
{
    std::vector<Word> out;
    Word current;
    QString piece;
    Style style = Style::Normal;
    auto flushPiece = [&] {
        if (!piece.isEmpty())
            current.push_back({piece, style});
        piece.clear();
    };
    auto flushWord = [&] {
        flushPiece();
        if (!current.empty())
            out.push_back(current);
        current.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('*') && i + 1 < text.size() && text[i + 1] == QLatin1Char('*')
            && style != Style::Mono) {
            flushPiece();
            style = style == Style::Bold ? Style::Normal : Style::Bold;
            ++i;
        } else if (c == QLatin1Char('`')) {
            flushPiece();
            style = style == Style::Mono ? Style::Normal : Style::Mono;
        } else if (c == QLatin1Char('_') && style != Style::Mono
                   && (style == Style::Italic ? (i + 1 == text.size() || !text[i + 1].isLetterOrNumber())
                                              : (i == 0 || !text[i - 1].isLetterOrNumber()))) {
            flushPiece();
            style = style == Style::Italic ? Style::Normal : Style::Italic;
        } else if (c == QLatin1Char(' ') && style != Style::Mono) {
            flushWord();
        } else if (c == QLatin1Char('~') && style != Style::Mono) {
            piece += QChar(0x00A0); // a blank that never breaks
        } else {
            piece += c;
        }
    }
    flushWord();
    return keepFormulasTogether(out);
}

double wordWidth(const Word& word, double size, Style base)
{
    double w = 0;
    for (const Piece& p : word)
        w += advance(p.text, p.style == Style::Normal ? base : p.style, size);
    return w;
}

struct Line {
    std::vector<Word> words;
};

// Breaks words into lines of at most the given width; base is the style of unmarked text.
std::vector<Line> wrap(const std::vector<Word>& ws, double width, double size, QString* error,
                       Style base = Style::Normal)
{
    std::vector<Line> lines;
    Line line;
    double used = 0;
    const double space = advance(QStringLiteral(" "), base, size);
    for (const Word& w : ws) {
        const double ww = wordWidth(w, size, base);
        if (ww > width - widthSlack && error)
            *error += QStringLiteral("a word is wider than its column: ") + w.front().text + QLatin1Char('\n');
        const double needed = line.words.empty() ? ww : used + space + ww;
        if (!line.words.empty() && needed > width - widthSlack) {
            lines.push_back(line);
            line = Line{};
            used = ww;
        } else {
            used = needed;
        }
        line.words.push_back(w);
    }
    if (!line.words.empty())
        lines.push_back(line);
    return lines;
}

class Page {
public:
    Page(const Viewer& viewer, const QString& topic, int number)
        : viewer_(viewer), topic_(topic), number_(number) {}

    const Viewer& viewer() const { return viewer_; }
    int number() const { return number_; }
    QString errors() const { return errors_; }
    /// The pictures the page shows (file names in the images folder).
    QStringList images() const { return images_; }

    void begin()
    {
        const double w = viewer_.width;
        out_ += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"#ffffff\"/>\n")
                    .arg(viewer_.width).arg(viewer_.height);
        // Title line: the viewer's caption, the program's name, a rule, then the page's topic.
        out_ += QStringLiteral("<text x=\"%1\" y=\"22\" font-family=\"%2\" font-size=\"11\" "
                               "font-weight=\"bold\" fill=\"%3\">%4</text>\n")
                    .arg(num(marginX), sansFamily, captionColour, escaped(viewer_.caption));
        out_ += QStringLiteral("<text x=\"%1\" y=\"22\" font-family=\"%2\" font-size=\"11\" "
                               "font-weight=\"bold\" fill=\"%3\" text-anchor=\"end\">ZELVORA</text>\n")
                    .arg(num(w - marginX), sansFamily, captionColour);
        out_ += QStringLiteral("<rect x=\"%1\" y=\"28\" width=\"%2\" height=\"1.5\" fill=\"%3\"/>\n")
                    .arg(num(marginX), num(w - 2 * marginX), captionColour);
        y_ = 30;
        const auto titleLines = wrap(words(topic_), w - 2 * marginX, 19, &errors_, Style::Bold);
        for (const Line& l : titleLines) {
            y_ += 24;
            emitLine(l, marginX, y_, 19, titleColour, Style::Bold);
        }
        y_ += 12;
    }

    void paragraph(const QString& text)
    {
        gap();
        flow(text, 0);
    }

    void heading(const QString& text)
    {
        if (!first_)
            y_ += 6;
        gap();
        const auto lines = wrap(words(text), columnWidth(0), headingSize, &errors_, Style::Bold);
        for (const Line& l : lines) {
            y_ += lineHeight + 1;
            emitLine(l, marginX, y_, headingSize, titleColour, Style::Bold);
        }
        first_ = true; // no extra gap between a heading and what follows
    }

    void bullet(const QString& text)
    {
        gap(3);
        const double top = y_;
        flow(text, bulletIndent);
        const double cy = top + lineHeight - 8.5;
        out_ += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"2.3\" fill=\"%3\"/>\n")
                    .arg(num(marginX + 6), num(cy), titleColour);
    }

    void code(const QStringList& lines)
    {
        gap();
        const double top = y_ + 3;
        const double h = lines.size() * codeLineHeight + 8;
        const double width = columnWidth(0) - 12;
        out_ += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#eef2fa\"/>\n")
                    .arg(num(marginX + 8), num(top), num(width + 4), num(h));
        y_ = top + 4;
        for (const QString& text : lines) {
            y_ += codeLineHeight;
            if (advance(text, Style::Mono, codeSize) > width - 10)
                fail(QStringLiteral("code line too wide: ") + text);
            // Example lines keep their blanks: they line up columns of the fixed-width face.
            out_ += QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"%3\" font-size=\"%4\" fill=\"%5\" "
                                   "xml:space=\"preserve\">%6</text>\n")
                        .arg(num(marginX + 16), num(y_ - 3.5), monoFamily, num(codeSize), codeColour, escaped(text));
        }
        y_ = top + h;
        checkBottom();
    }

    void row(const QString& term, const QString& text)
    {
        gap(4);
        const double top = y_;
        const auto termLines = wrap(words(term), termWidth_ - 8, bodySize, &errors_, Style::Bold);
        double ty = top;
        for (const Line& l : termLines) {
            ty += lineHeight;
            emitLine(l, marginX, ty, bodySize, titleColour, Style::Bold);
        }
        flow(text, termWidth_);
        y_ = std::max(y_, ty);
        checkBottom();
    }

    void note(const QString& text)
    {
        gap();
        const double width = columnWidth(0);
        const auto lines = wrap(words(text), width - 20, bodySize, &errors_);
        const double top = y_ + 3;
        const double h = lines.size() * lineHeight + 9;
        out_ += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#fff6d5\" "
                               "stroke=\"#e0b000\" stroke-width=\"1\"/>\n")
                    .arg(num(marginX + 0.5), num(top), num(width - 1), num(h));
        y_ = top + 3;
        for (const Line& l : lines) {
            y_ += lineHeight;
            emitLine(l, marginX + 10, y_ - 1, bodySize, textColour, Style::Normal);
        }
        y_ = top + h;
        checkBottom();
    }

    void image(const QString& file, double w, double h, const QString& caption, bool floating)
    {
        gap();
        const double frameW = viewer_.width;
        double x = floating ? frameW - marginX - w : (frameW - w) / 2;
        const double top = y_ + 4;
        images_ << file;
        out_ += QStringLiteral("<image x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                               "xlink:href=\":/pages/images/%5\"/>\n")
                    .arg(num(x), num(top), num(w), num(h), file);
        out_ += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" "
                               "stroke=\"#808080\" stroke-width=\"1\"/>\n")
                    .arg(num(x - 0.5), num(top - 0.5), num(w + 1), num(h + 1));
        double bottom = top + h;
        if (!caption.isEmpty()) {
            const auto lines = wrap(words(caption), w, captionSize, &errors_, Style::Italic);
            double cy = bottom + 2;
            for (const Line& l : lines) {
                cy += captionLineHeight;
                emitLine(l, x, cy, captionSize, "#404040", Style::Italic);
            }
            bottom = cy + 2;
        }
        if (bottom > viewer_.height - marginBottom)
            fail(QStringLiteral("picture runs past the bottom: ") + file);
        if (floating) {
            floatLeft_ = x - floatGap;
            floatBottom_ = bottom;
            first_ = true;
        } else {
            y_ = bottom;
        }
    }

    void skip(double pixels) { y_ += pixels; }

    void setTermWidth(double pixels) { termWidth_ = pixels; }

    QString svg()
    {
        checkBottom();
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                              "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.2\" "
                              "baseProfile=\"tiny\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n")
                   .arg(viewer_.width).arg(viewer_.height)
               + out_ + QStringLiteral("</svg>\n");
    }

private:
    void fail(const QString& what)
    {
        errors_ += QStringLiteral("%1-%2: %3\n").arg(QLatin1String(viewer_.key)).arg(number_, 2, 10, QLatin1Char('0')).arg(what);
    }

    void gap(double pixels = paragraphGap)
    {
        if (!first_)
            y_ += pixels;
        first_ = false;
    }

    void checkBottom()
    {
        if (y_ + 4 > viewer_.height - marginBottom)
            fail(QStringLiteral("text runs past the bottom (%1 of %2)").arg(y_).arg(viewer_.height));
    }

    // Width of the text column at the current height, narrowed beside a floating picture.
    double columnWidth(double indent) const
    {
        const double right = (y_ < floatBottom_) ? floatLeft_ : viewer_.width - marginX;
        return right - marginX - indent;
    }

    // Wraps text into the column, line by line, so that lines beside a floating picture are
    // narrower than those below it.
    void flow(const QString& text, double indent)
    {
        std::vector<Word> rest = words(text);
        while (!rest.empty()) {
            const double width = columnWidth(indent);
            auto lines = wrap(rest, width, bodySize, &errors_);
            const Line first = lines.front();
            y_ += lineHeight;
            emitLine(first, marginX + indent, y_, bodySize, textColour, Style::Normal);
            rest.erase(rest.begin(), rest.begin() + first.words.size());
        }
        checkBottom();
    }

    void emitLine(const Line& line, double x, double y, double size, const char* colour, Style base)
    {
        QString body;
        bool firstWord = true;
        for (const Word& w : line.words) {
            if (!firstWord)
                body += QLatin1Char(' ');
            firstWord = false;
            for (const Piece& p : w) {
                if (p.style == Style::Normal || p.style == base) {
                    body += escaped(p.text);
                } else if (p.style == Style::Bold) {
                    body += QStringLiteral("<tspan font-weight=\"bold\">") + escaped(p.text) + QStringLiteral("</tspan>");
                } else if (p.style == Style::Italic) {
                    body += QStringLiteral("<tspan font-style=\"italic\">") + escaped(p.text) + QStringLiteral("</tspan>");
                } else {
                    body += QStringLiteral("<tspan font-family=\"%1\" fill=\"%2\">").arg(monoFamily, codeColour)
                            + escaped(p.text) + QStringLiteral("</tspan>");
                }
            }
        }
        // Blanks are kept as written: the line is already broken, and Qt would otherwise drop a
        // non-breaking blank that stands before a change of face.
        QString attrs;
        if (base == Style::Bold)
            attrs = QStringLiteral(" font-weight=\"bold\"");
        else if (base == Style::Italic)
            attrs = QStringLiteral(" font-style=\"italic\"");
        out_ += QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"%3\" font-size=\"%4\" fill=\"%5\"%6 xml:space=\"preserve\">%7</text>\n")
                    .arg(num(x), num(y - 4), sansFamily, num(size), colour, attrs, body);
    }

    const Viewer& viewer_;
    QString topic_;
    int number_;
    QString out_;
    QString errors_;
    double y_ = 0;
    bool first_ = true;
    double floatLeft_ = 0;
    double floatBottom_ = 0;
    double termWidth_ = termWidth;
    QStringList images_;
};

// Writes the resource list: every page, then every picture, under the prefix "/pages".
bool writeResources(const QString& pagesDir, const QStringList& pages, QStringList images)
{
    // The start window's pictures are not shown by any page but travel with them.
    images << QStringLiteral("inicio1.png") << QStringLiteral("inicio2.png") << QStringLiteral("inicio3.png")
           << QStringLiteral("credito.png") << QStringLiteral("versao.png");
    images.removeDuplicates();
    images.sort();
    QString text = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/pages\">\n");
    for (const QString& page : pages)
        text += QStringLiteral("    <file>%1</file>\n").arg(page);
    for (const QString& image : images) {
        if (!QFile::exists(QDir(pagesDir).filePath(QStringLiteral("images/") + image)))
            std::fprintf(stderr, "picture missing: images/%s\n", qPrintable(image));
        text += QStringLiteral("    <file>images/%1</file>\n").arg(image);
    }
    text += QStringLiteral("</qresource>\n</RCC>\n");
    QFile out(QDir(pagesDir).filePath(QStringLiteral("pages.qrc")));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    out.write(text.toUtf8());
    return true;
}

int build(const QString& textDir, const QString& pagesDir)
{
    int failures = 0;
    QStringList pageFiles;
    QStringList imageFiles;
    for (const Viewer& v : viewers) {
        QFile source(QDir(textDir).filePath(QLatin1String(v.key) + QStringLiteral(".txt")));
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(source.fileName()));
            ++failures;
            continue;
        }
        QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
        lines.append(QString());

        std::vector<std::unique_ptr<Page>> pages;
        QString paragraphText;
        QString bulletText;
        QStringList codeLines;
        auto flush = [&] {
            if (pages.empty())
                return;
            Page& page = *pages.back();
            if (!paragraphText.isEmpty())
                page.paragraph(paragraphText);
            if (!bulletText.isEmpty())
                page.bullet(bulletText);
            if (!codeLines.isEmpty())
                page.code(codeLines);
            paragraphText.clear();
            bulletText.clear();
            codeLines.clear();
        };
        for (const QString& raw : lines) {
            if (raw.startsWith(QLatin1Char('#')) && !raw.startsWith(QStringLiteral("##")))
                continue; // a comment of the source
            const QString line = raw.trimmed();
            if (raw.startsWith(QStringLiteral("=== "))) {
                flush();
                pages.push_back(std::make_unique<Page>(v, raw.mid(4).trimmed(), int(pages.size()) + 1));
                pages.back()->begin();
                continue;
            }
            if (pages.empty())
                continue;
            Page& page = *pages.back();
            if (raw.startsWith(QStringLiteral("> ")) || raw == QStringLiteral(">")) {
                if (codeLines.isEmpty())
                    flush();
                codeLines << raw.mid(2);
                continue;
            }
            if (!codeLines.isEmpty())
                flush();
            if (line.isEmpty()) {
                flush();
            } else if (raw.startsWith(QStringLiteral("## "))) {
                flush();
                page.heading(line.mid(3));
            } else if (raw.startsWith(QStringLiteral("- "))) {
                flush();
                bulletText = line.mid(2);
            } else if (raw.startsWith(QStringLiteral("  ")) && !bulletText.isEmpty()) {
                bulletText += QLatin1Char(' ') + line;
            } else if (raw.startsWith(QStringLiteral(":: "))) {
                flush();
                const QStringList parts = line.mid(3).split(QStringLiteral(" :: "));
                page.row(parts.value(0), parts.value(1));
            } else if (raw.startsWith(QStringLiteral("! "))) {
                flush();
                page.note(line.mid(2));
            } else if (raw.startsWith(QStringLiteral("@image ")) || raw.startsWith(QStringLiteral("@figure "))) {
                flush();
                const QStringList parts = line.split(QLatin1Char(' '));
                page.image(parts.value(1), parts.value(2).toDouble(), parts.value(3).toDouble(),
                           parts.mid(4).join(QLatin1Char(' ')), raw.startsWith(QStringLiteral("@image ")));
            } else if (raw.startsWith(QStringLiteral("@terms "))) {
                flush();
                page.setTermWidth(line.mid(7).toDouble());
            } else if (raw.startsWith(QStringLiteral("@skip "))) {
                flush();
                page.skip(line.mid(6).toDouble());
            } else {
                flush();
                paragraphText = line;
            }
        }
        flush();

        if (int(pages.size()) != v.pages) {
            std::fprintf(stderr, "%s: %d pages, expected %d\n", v.key, int(pages.size()), v.pages);
            ++failures;
        }
        for (const auto& page : pages) {
            const QString name = QStringLiteral("%1-%2.svg").arg(QLatin1String(v.key)).arg(page->number(), 2, 10, QLatin1Char('0'));
            const QString svg = page->svg();
            if (!page->errors().isEmpty()) {
                std::fprintf(stderr, "%s", qPrintable(page->errors()));
                ++failures;
            }
            QFile out(QDir(pagesDir).filePath(name));
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
                return 2;
            }
            out.write(svg.toUtf8());
            pageFiles << name;
            imageFiles << page->images();
        }
    }
    if (failures == 0 && !writeResources(pagesDir, pageFiles, imageFiles)) {
        std::fprintf(stderr, "cannot write pages.qrc\n");
        return 2;
    }
    return failures == 0 ? 0 : 1;
}

// Renders every page as the viewers will and checks that it has its frame's size and that
// nothing is drawn in the outer band of the frame (which would be the sign of an overflow).
int check(const QString& pagesDir, const QString& pngDir)
{
    int failures = 0;
    // The pages are measured for these faces: a substitute would overflow the frames, and no
    // face at all would draw no text and hide every fault.
    for (const QString& family : {sansFamily, monoFamily}) {
        const QString found = QFontInfo(QFont(family)).family();
        if (found != family) {
            std::fprintf(stderr, "font %s is not available (%s is used instead)\n", qPrintable(family),
                         qPrintable(found));
            ++failures;
        }
    }
    const QString imagesDir = QDir(pagesDir).absoluteFilePath(QStringLiteral("images")) + QLatin1Char('/');
    for (const Viewer& v : viewers) {
        for (int n = 1; n <= v.pages; ++n) {
            const QString name = QStringLiteral("%1-%2").arg(QLatin1String(v.key)).arg(n, 2, 10, QLatin1Char('0'));
            QFile file(QDir(pagesDir).filePath(name + QStringLiteral(".svg")));
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "%s: missing\n", qPrintable(name));
                ++failures;
                continue;
            }
            // The pages name their pictures by resource path; read them from the folder here.
            QByteArray data = file.readAll();
            data.replace(":/pages/images/", imagesDir.toUtf8());
            QSvgRenderer renderer(data);
            if (!renderer.isValid() || renderer.defaultSize() != QSize(v.width, v.height)) {
                std::fprintf(stderr, "%s: invalid or of the wrong size\n", qPrintable(name));
                ++failures;
                continue;
            }
            QImage image(v.width, v.height, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            renderer.render(&painter);
            painter.end();
            const int band = 6;
            bool clean = true;
            for (int y = 0; y < image.height() && clean; ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const bool inBand = x < band || y < band || x >= image.width() - band || y >= image.height() - band;
                    if (inBand && image.pixel(x, y) != qRgb(255, 255, 255)) {
                        std::fprintf(stderr, "%s: drawing at %d,%d, in the outer band\n", qPrintable(name), x, y);
                        clean = false;
                        break;
                    }
                }
            if (!clean)
                ++failures;
            if (!pngDir.isEmpty())
                image.save(QDir(pngDir).filePath(name + QStringLiteral(".png")));
        }
    }
    std::printf("%d page(s) with faults\n", failures);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The faces the program ships, the same that lay the pages out in the viewers.
    zelvora::registerProgramFonts();
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QStringLiteral("build"))
        return build(args[2], args[3]);
    if (args.size() >= 3 && args[1] == QStringLiteral("check"))
        return check(args[2], args.value(3));
    std::fprintf(stderr, "usage: pagetext build <text folder> <pages folder>\n"
                         "       pagetext check <pages folder> [<png folder>]\n");
    return 2;
}
