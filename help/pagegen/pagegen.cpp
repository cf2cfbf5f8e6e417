// pagegen: draws the pictures of the help pages and of the start window with the study
// window's own code, offscreen, and writes them as PNG files.
//
//   pagegen <images folder>            every picture
//   pagegen <images folder> <name>...  only the named pictures (file names without ".png")
//   pagegen --full <folder> [<name>...] the same pictures at the drawing area's own size
//
// Each graph picture is one scene: the axis boxes, the graphs drawn with "Desenhar" (each in
// its colour and thickness), then the study options selected one after the other. The
// picture is the stored image of the drawing area, reduced to the size the page needs.
//
// The suggestion pages show their pictures at 300 x 300, half the drawing area, where the
// drawing area's own axis numbers would be three pixels high. Those pictures are therefore
// drawn without the window's numbers, stored at twice the page's size (for high-density
// screens; the pages scale them down on ordinary ones), and get fewer, larger numbers
// written at the marks after the reduction.

#include "interpreter/equation.h"
#include "platform/fakenavigator.h"
#include "platform/fakeplatform.h"
#include "study/form1access.h"
#include "study/surface.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using zelvora::Form1;

enum class Option {
    Zeros, Positiva, Negativa, Crescente, Decrescente, ConcavidadeCima, ConcavidadeBaixo,
    Maximos, Minimos, Inflexao, Par, Impar, AssVerticais, AssHorizEsquerda, AssHorizDireita,
    AssObliquas,
};

/// One command of a scene: draw a graph, or select a study option.
struct Step {
    QString expression;       // written in the expression box first (empty: left as it is)
    QColor colour;            // graph colour for a plot
    int thickness = 2;        // graph thickness for a plot
    bool study = false;
    Option option = Option::Zeros;
};

Step plot(const char* expression, QColor colour = QColor(0, 0, 255), int thickness = 2)
{
    return Step{QString::fromUtf8(expression), colour, thickness, false, Option::Zeros};
}

Step study(Option option, const char* expression = "")
{
    return Step{QString::fromUtf8(expression), QColor(), 1, true, option};
}

struct Scene {
    const char* name;  // file name without ".png"
    int size;          // side of the picture on its page, in pixels
    zelvora::AxisBoxes axes;
    bool radians;
    std::vector<Step> steps;
};

// Graph colours; full-strength channels survive the darkening of reduce() unchanged.
const QColor blue(0, 0, 255);
const QColor green(0, 200, 0);
const QColor red(255, 0, 0);

constexpr int pagePicture = 300;
constexpr int startPicture = 250;
// The page pictures are stored at this multiple of their size on the page.
constexpr int pageResolution = 2;

// The pictures: the three of the start window, then those of the suggestion pages.
std::vector<Scene> scenes()
{
    return {
        {"inicio1", startPicture, "-2pi", "2pi", "-3", "3", "1", "1", true,
         {plot("sen(x)", blue, 3), plot("2sen(x)", red, 3), plot("sen(2x)", green, 3)}},
        {"inicio2", startPicture, "-8", "8", "-10", "10", "2", "2", false,
         {plot("(x^2-3)/(x-1)", blue, 3), study(Option::AssVerticais), study(Option::AssObliquas)}},
        {"inicio3", startPicture, "-5", "5", "-8", "8", "1", "2", false,
         {plot("x^3/3-3x", blue, 4), study(Option::Crescente)}},

        {"sug-zeros", pagePicture, "-5", "5", "-5", "5", "1", "1", false,
         {plot("x^3-4x"), study(Option::Zeros)}},
        {"sug-equacao", pagePicture, "-5", "5", "-5", "5", "1", "1", false,
         {plot("x^2"), plot("x+2", green), plot("x^2-x-2", red), study(Option::Zeros)}},
        {"sug-trigonometrica", pagePicture, "-2pi", "2pi", "-2", "2", "1", "0.5", true,
         {plot("sen(x)"), plot("0.5", green), plot("sen(x)-0.5", red), study(Option::Zeros)}},
        {"sug-zeroduplo", pagePicture, "-4", "4", "-4", "4", "1", "1", false,
         {plot("(x-1)^2*(x+2)/2"), study(Option::Zeros)}},
        {"sug-ampliar", pagePicture, "1.4", "1.7", "-0.3", "0.3", "0.05", "0.1", false,
         {plot("x^3-3x+1"), study(Option::Zeros)}},
        {"sug-positiva", pagePicture, "-6", "6", "-6", "6", "1", "1", false,
         {plot("(x+3)*(x-1)*(x-4)/4"), study(Option::Positiva)}},
        {"sug-negativa", pagePicture, "-6", "6", "-6", "6", "1", "1", false,
         {plot("(x+3)*(x-1)*(x-4)/4"), study(Option::Negativa)}},
        {"sug-inequacao", pagePicture, "-5", "5", "-4", "8", "1", "1", false,
         {plot("x^2-x-2"), study(Option::Positiva)}},
        {"sug-quociente", pagePicture, "-6", "6", "-6", "6", "1", "1", false,
         {plot("(x-1)/(x+2)"), study(Option::Negativa), study(Option::Zeros)}},
        {"sug-extremos", pagePicture, "-3", "3", "-3", "3", "1", "1", false,
         {plot("x^3-3x"), study(Option::Maximos), study(Option::Minimos)}},
        {"sug-extremostrig", pagePicture, "-2pi", "2pi", "-4", "4", "1", "1", true,
         {plot("2sen(x)+sen(2x)"), study(Option::Maximos), study(Option::Minimos)}},
        {"sug-caixa", pagePicture, "0", "10", "0", "700", "1", "100", false,
         {plot("x*(20-2x)^2"), study(Option::Maximos)}},
        {"sug-crescente", pagePicture, "-3", "3", "-3", "3", "1", "1", false,
         {plot("x^3-3x"), study(Option::Crescente)}},
        {"sug-decrescente", pagePicture, "-4", "4", "-6", "6", "1", "1", false,
         {plot("x^4/4-2x^2"), study(Option::Decrescente), study(Option::Minimos),
          study(Option::Maximos)}},
        {"sug-derivada", pagePicture, "-2.5", "2.5", "-4", "16", "1", "2", false,
         {plot("x^3-3x"), plot("3x^2-3", green), study(Option::Positiva)}},
        {"sug-inflexao", pagePicture, "-4", "4", "-6", "6", "1", "1", false,
         {plot("x^4/4-2x^2"), study(Option::Inflexao)}},
        {"sug-inflexaotrig", pagePicture, "-2pi", "2pi", "-4", "4", "1", "1", true,
         {plot("3cos(x)"), study(Option::Inflexao)}},
        {"sug-segundaderivada", pagePicture, "-2", "4", "-6", "6", "1", "1", false,
         {plot("6x-6", green), plot("x^3-3x^2"), study(Option::Inflexao)}},
        {"sug-concavidade", pagePicture, "-3", "3", "-3", "3", "1", "1", false,
         {plot("x^3-3x"), study(Option::ConcavidadeCima)}},
        {"sug-concavidades", pagePicture, "-8", "8", "-3", "9", "1", "1", false,
         {plot("8exp(-x^2/8)"), study(Option::ConcavidadeCima), study(Option::ConcavidadeBaixo)}},
        {"sug-concavidadeinflexao", pagePicture, "-8", "8", "-5", "5", "1", "1", false,
         {plot("6x/(x^2+1)"), study(Option::ConcavidadeBaixo), study(Option::Inflexao)}},
        {"sug-assverticais", pagePicture, "-6", "6", "-6", "6", "1", "1", false,
         {plot("2x/(x^2-4)"), study(Option::AssVerticais)}},
        {"sug-asshorizontais", pagePicture, "-10", "10", "-8", "8", "2", "1", false,
         {plot("4atn(x)"), study(Option::AssHorizEsquerda), study(Option::AssHorizDireita)}},
        {"sug-assobliquas", pagePicture, "-8", "8", "-16", "16", "1", "2", false,
         {plot("(2x^2-3x)/(x+1)"), study(Option::AssVerticais), study(Option::AssObliquas)}},
        {"sug-falsaassimptota", pagePicture, "-2", "20", "-4", "20", "2", "2", false,
         {plot("ln(x)"), study(Option::AssHorizDireita)}},
        {"sug-par", pagePicture, "-4", "4", "-3", "5", "1", "1", false,
         {plot("x^4/8-x^2"), study(Option::Par)}},
        {"sug-impar", pagePicture, "-4", "4", "-6", "6", "1", "1", false,
         {plot("x^3/4-2x"), study(Option::Impar)}},
    };
}

QRadioButton* optionButton(Form1& form, Option option)
{
    switch (option) {
    case Option::Zeros: return ui(form)->Zeros;
    case Option::Positiva: return ui(form)->Positiva;
    case Option::Negativa: return ui(form)->Negativa;
    case Option::Crescente: return ui(form)->Crescente;
    case Option::Decrescente: return ui(form)->Decrescente;
    case Option::ConcavidadeCima: return ui(form)->ConcavidadeCima;
    case Option::ConcavidadeBaixo: return ui(form)->ConcavidadeBaixo;
    case Option::Maximos: return ui(form)->MáximosRelativos;
    case Option::Minimos: return ui(form)->MínimosRelativos;
    case Option::Inflexao: return ui(form)->PontosInflexão;
    case Option::Par: return ui(form)->Par;
    case Option::Impar: return ui(form)->Ímpar;
    case Option::AssVerticais: return ui(form)->AssVerticais;
    case Option::AssHorizEsquerda: return ui(form)->AssHorizEsquerda;
    case Option::AssHorizDireita: return ui(form)->AssHorizDireita;
    case Option::AssObliquas: return ui(form)->AssOblíquas;
    }
    return nullptr;
}

// The most strongly drawn pixel (the farthest from the white background) of each block of
// the source that one pixel of the result covers.
QImage strongestOfBlocks(const QImage& src, int size)
{
    QImage out(size, size, QImage::Format_RGB32);
    const double scale = double(src.width()) / size;
    for (int oy = 0; oy < size; ++oy) {
        const int y0 = int(oy * scale);
        const int y1 = std::min(src.height(), std::max(y0 + 1, int((oy + 1) * scale)));
        QRgb* outLine = reinterpret_cast<QRgb*>(out.scanLine(oy));
        for (int ox = 0; ox < size; ++ox) {
            const int x0 = int(ox * scale);
            const int x1 = std::min(src.width(), std::max(x0 + 1, int((ox + 1) * scale)));
            QRgb best = qRgb(255, 255, 255);
            int bestInk = -1;
            for (int y = y0; y < y1; ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
                for (int x = x0; x < x1; ++x) {
                    const int ink = 765 - qRed(line[x]) - qGreen(line[x]) - qBlue(line[x]);
                    if (ink > bestInk) {
                        bestInk = ink;
                        best = line[x];
                    }
                }
            }
            outLine[ox] = best;
        }
    }
    return out;
}

// a weighted by (10 - tenths) and b by tenths, out of 10.
int mix(int a, int b, int tenths)
{
    return (a * (10 - tenths) + b * tenths + 5) / 10;
}

// Reduces the drawing to the page's size. Averaging alone would turn the one-pixel axes and
// the dotted lines of the studies into pale grey and pink, and keeping the strongest pixel
// of each block alone makes curves ragged; the result mixes the two, with the average
// darkened on a power curve so that white stays white and drawn colours keep their strength.
QImage reduce(const QImage& source, int size)
{
    // The stronger the reduction, the more the strongest pixels count: the start window's
    // small pictures would otherwise lose their dotted asymptotes.
    const int strongWeight = size < 280 ? 7 : 5; // tenths
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    QImage out = src.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage strongest = strongestOfBlocks(src, size);
    constexpr double darkening = 2.5;
    std::array<int, 256> curve {};
    for (int v = 0; v < 256; ++v)
        curve[v] = int(std::lround(255.0 * std::pow(v / 255.0, darkening)));
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const QRgb* strong = reinterpret_cast<const QRgb*>(strongest.constScanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qRgb(mix(curve[qRed(line[x])], qRed(strong[x]), strongWeight),
                           mix(curve[qGreen(line[x])], qGreen(strong[x]), strongWeight),
                           mix(curve[qBlue(line[x])], qBlue(strong[x]), strongWeight));
    }
    return out;
}

// A picture of twice the page's size whose 2 x 2 blocks average to the page-size reduction:
// the pages draw it at half size on ordinary screens, where each block becomes one pixel,
// so thin axes and dotted lines keep the strength reduce() gives them at the page's size,
// while high-density screens get the detail of the larger reduction.
QImage doubleResolution(const QImage& source, int size)
{
    QImage large = reduce(source, 2 * size);
    const QImage small = reduce(source, size);
    for (int by = 0; by < size; ++by) {
        QRgb* rows[2] = {reinterpret_cast<QRgb*>(large.scanLine(2 * by)),
                         reinterpret_cast<QRgb*>(large.scanLine(2 * by + 1))};
        const QRgb* target = reinterpret_cast<const QRgb*>(small.constScanLine(by));
        for (int bx = 0; bx < size; ++bx) {
            QRgb* block[4] = {&rows[0][2 * bx], &rows[0][2 * bx + 1], &rows[1][2 * bx], &rows[1][2 * bx + 1]};
            int channel[3][4];
            for (int i = 0; i < 4; ++i) {
                channel[0][i] = qRed(*block[i]);
                channel[1][i] = qGreen(*block[i]);
                channel[2][i] = qBlue(*block[i]);
            }
            const int goal[3] = {qRed(target[bx]), qGreen(target[bx]), qBlue(target[bx])};
            // Shift the four values by the missing difference; what clamping holds back
            // goes to the values that can still move.
            for (int c = 0; c < 3; ++c) {
                for (int round = 0; round < 3; ++round) {
                    const int missing = 4 * goal[c] - (channel[c][0] + channel[c][1] + channel[c][2] + channel[c][3]);
                    if (missing == 0)
                        break;
                    int movable = 0;
                    for (int i = 0; i < 4; ++i)
                        movable += missing > 0 ? channel[c][i] < 255 : channel[c][i] > 0;
                    if (movable == 0)
                        break;
                    const int share = missing / movable + (missing % movable != 0 ? (missing > 0 ? 1 : -1) : 0);
                    for (int i = 0; i < 4; ++i)
                        channel[c][i] = std::clamp(channel[c][i] + share, 0, 255);
                }
            }
            for (int i = 0; i < 4; ++i)
                *block[i] = qRgb(channel[0][i], channel[1][i], channel[2][i]);
        }
    }
    return large;
}

// The value of an axis box as the window reads it (plain numbers and multiples of pi).
double boxValue(const char* text)
{
    zelvora::clsEquation equation;
    equation.Equation(text);
    return equation.Solution();
}

// A number as the pages write it: decimal comma, a true minus sign.
QString pageNumber(double v)
{
    QString text = QLocale(QLocale::Portuguese, QLocale::Portugal).toString(v, 'g', 6);
    if (text.startsWith(QLatin1Char('-')))
        text.replace(0, 1, QChar(0x2212));
    return text;
}

// A multiple of pi/2 as the pages write it: "π/2", "−π", "3π/2", "2π".
QString radianLabel(int halves)
{
    const QString sign = halves < 0 ? QString(QChar(0x2212)) : QString();
    const int n = std::abs(halves);
    const QString pi(QChar(0x03C0));
    if (n % 2 == 0)
        return sign + (n == 2 ? pi : QString::number(n / 2) + pi);
    return sign + (n == 1 ? pi : QString::number(n) + pi) + QStringLiteral("/2");
}

// Writes the axis numbers on a reduced picture: at every mark, or at every second, fifth...
// where the marks are too close for the numbers. Each number has a white halo so that it
// stays readable across a graph or a mark.
void writeNumbers(QImage& picture, const Scene& scene, const Form1& form)
{
    const double scale = double(picture.width()) / ui(form)->Picture1->image().width();
    auto toPicture = [&](double x, double y) -> std::optional<QPointF> {
        const std::optional<QPoint> p = ui(form)->Picture1->toPixel(x, y);
        if (!p)
            return std::nullopt;
        return QPointF((p->x() + 0.5) * scale, (p->y() + 0.5) * scale);
    };
    const double unit = picture.width() / double(pagePicture); // picture pixels per page pixel
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(int(std::lround(11 * unit)));
    const QFontMetricsF metrics(font);
    const double gap = 3 * unit;
    const QRectF frame(QPointF(0, 0), QSizeF(picture.size()));

    // Where a number would stand, as a box on the picture; empty when it would leave it.
    auto place = [&](const QString& text, QPointF anchor, Qt::Alignment align) -> QRectF {
        const QRectF box = metrics.tightBoundingRect(text);
        double left = anchor.x();
        if (align & Qt::AlignHCenter)
            left -= box.width() / 2;
        else if (align & Qt::AlignRight)
            left -= box.width();
        double top = anchor.y();
        if (align & Qt::AlignVCenter)
            top -= box.height() / 2;
        else if (align & Qt::AlignBottom)
            top -= box.height();
        // A number at the end of an axis moves inwards rather than leave the picture.
        left = std::clamp(left, unit, frame.width() - unit - box.width());
        const QRectF at(left, top, box.width(), box.height());
        return frame.contains(at) ? at : QRectF();
    };
    // Whether the drawing already has ink where a number would stand (with its halo): a
    // number there would be crossed by a curve, a mark or a line.
    const QImage drawing = picture.copy();
    // The arrowheads and the letters x and y at the ends of the axes are the axes' own: a
    // number may stand over them, as it always did.
    const double xmin = boxValue(scene.axes.xmin), xmax = boxValue(scene.axes.xmax);
    const double ymin = boxValue(scene.axes.ymin), ymax = boxValue(scene.axes.ymax);
    const double pixel = scale; // picture pixels per pixel of the drawing area
    std::vector<QRectF> axisEnds;
    if (const std::optional<QPointF> end = toPicture(xmax + (xmax - xmin) / 50, 0))
        axisEnds.push_back(QRectF(end->x() - 6 * pixel, end->y() - 8 * pixel, 30 * pixel, 32 * pixel));
    if (const std::optional<QPointF> end = toPicture(0, ymax + (ymax - ymin) / 50))
        axisEnds.push_back(QRectF(end->x() - 20 * pixel, end->y() - 24 * pixel, 28 * pixel, 32 * pixel));
    auto crossed = [&](const QRectF& at) {
        const QRect area = at.adjusted(-unit, -unit, unit, unit).toAlignedRect().intersected(drawing.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb c = drawing.pixel(x, y);
                if (qRed(c) + qGreen(c) + qBlue(c) >= 3 * 235)
                    continue;
                const QPointF here(x + 0.5, y + 0.5);
                if (std::none_of(axisEnds.begin(), axisEnds.end(), [&](const QRectF& r) { return r.contains(here); }))
                    return true;
            }
        return false;
    };
    struct Number {
        QString text;
        QRectF at;    // on its axis's usual side (empty: no room there)
        QRectF other; // on the other side of the axis
    };
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The numbers of one half of an axis stand on the side of the axis where fewer of them
    // would be crossed by the drawing; one crossed there goes to the other side, and one
    // crossed on both sides is left out (with `avoid`; otherwise they stand where they fall).
    auto write = [&](const std::vector<Number>& numbers, bool avoid) {
        auto blocked = [&](const QRectF& at) { return at.isEmpty() || (avoid && crossed(at)); };
        int usualCrossed = 0;
        int otherCrossed = 0;
        for (const Number& number : numbers) {
            usualCrossed += blocked(number.at);
            otherCrossed += blocked(number.other);
        }
        const bool swap = otherCrossed < usualCrossed;
        for (const Number& number : numbers) {
            const QRectF first = swap ? number.other : number.at;
            const QRectF second = swap ? number.at : number.other;
            if (blocked(first) && blocked(second))
                continue;
            const QRectF at = blocked(first) ? second : first;
            const QRectF box = metrics.tightBoundingRect(number.text);
            QPainterPath path;
            path.addText(at.left() - box.left(), at.top() - box.top(), font, number.text);
            p.strokePath(path, QPen(Qt::white, 1.5 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.fillPath(path, Qt::black);
        }
    };


    const std::optional<QPointF> origin = toPicture(0, 0);
    if (!origin)
        return;
    // The numbers go beside the axis, or along the picture's edge when the axis is outside,
    // as the study window writes them.
    const double axisY = std::clamp(origin->y(), 0.0, frame.height());
    const double axisX = std::clamp(origin->x(), 0.0, frame.width());
    const double height = metrics.tightBoundingRect(QStringLiteral("0123456789")).height();
    const bool roomBelow = axisY + gap + 2 * unit + height < frame.height() - unit;
    const bool roomLeft = axisX > 3 * unit + metrics.horizontalAdvance(pageNumber(-std::max(std::abs(ymin), std::abs(ymax))));

    // The first and last multiples of a step within a range; the boxes' decimal values are
    // not exact multiples in binary, hence the tolerance.
    auto first = [](double from, double step) { return std::llround(std::ceil(from / step - 1e-9)); };
    auto last = [](double to, double step) { return std::llround(std::floor(to / step + 1e-9)); };

    // The x axis: multiples of the step (of pi/2 in radians), thinned until the numbers fit.
    const double stepX = scene.radians ? std::acos(-1.0) / 2 : boxValue(scene.axes.stepX);
    auto labelX = [&](long long i) {
        return scene.radians ? radianLabel(int(i)) : pageNumber(i * stepX);
    };
    const double pixelsPerStepX = std::abs(toPicture(stepX, 0)->x() - origin->x());
    for (int every : {1, 2, 4, 5, 10, 20, 50}) {
        double widest = 0;
        for (long long i = first(xmin, stepX); i <= last(xmax, stepX); ++i)
            if (i % every == 0)
                widest = std::max(widest, metrics.horizontalAdvance(labelX(i)));
        if (every * pixelsPerStepX < widest + 3 * gap)
            continue;
        std::vector<Number> numbers[2]; // left of 0, right of 0
        for (long long i = first(xmin, stepX); i <= last(xmax, stepX); ++i) {
            if (i == 0 || i % every != 0)
                continue;
            const double x = toPicture(i * stepX, 0)->x();
            const QRectF below = place(labelX(i), QPointF(x, axisY + gap + 2 * unit), Qt::AlignHCenter | Qt::AlignTop);
            const QRectF above = place(labelX(i), QPointF(x, axisY - gap - 2 * unit), Qt::AlignHCenter | Qt::AlignBottom);
            numbers[i > 0].push_back(roomBelow ? Number{labelX(i), below, QRectF()} : Number{labelX(i), above, QRectF()});
        }
        // The x axis keeps its numbers where curves cross it, at their zeros, as it always did.
        write(numbers[0], false);
        write(numbers[1], false);
        break;
    }

    // The y axis.
    const double stepY = boxValue(scene.axes.stepY);
    const double pixelsPerStepY = std::abs(toPicture(0, stepY)->y() - origin->y());
    for (int every : {1, 2, 4, 5, 10, 20, 50}) {
        if (every * pixelsPerStepY < height + 2 * gap)
            continue;
        std::vector<Number> numbers[2]; // below 0, above 0
        for (long long i = first(ymin, stepY); i <= last(ymax, stepY); ++i) {
            if (i == 0 || i % every != 0)
                continue;
            const double y = toPicture(0, i * stepY)->y();
            const QString text = pageNumber(i * stepY);
            const QRectF left = place(text, QPointF(axisX - gap - 2 * unit, y), Qt::AlignVCenter | Qt::AlignRight);
            const QRectF right = place(text, QPointF(axisX + gap + 2 * unit, y), Qt::AlignVCenter | Qt::AlignLeft);
            numbers[i > 0].push_back(roomLeft ? Number{text, left, right} : Number{text, right, QRectF()});
        }
        write(numbers[0], true);
        write(numbers[1], true);
        break;
    }
}

bool drawScene(const Scene& scene, const QString& folder, bool full)
{
    zelvora::FakePlatform platform;
    zelvora::FakeNavigator navigator;
    Form1 form(platform, navigator);

    zelvora::Form1Access::typeAxes(form, scene.axes);
    const bool pagePictureScene = scene.size == pagePicture && !full;
    if (pagePictureScene) {
        // The numbers are written after the reduction, larger (see writeNumbers).
        ui(form)->GradNumX->setChecked(false);
        ui(form)->GradNumY->setChecked(false);
    }
    if (scene.radians)
        form.EixosRad_Click(); // switches the x graduation and draws the axes
    else
        form.DesenharEixos_Click();
    ui(form)->HScroll1->setValue(0); // no pause between samples

    for (const Step& step : scene.steps) {
        if (!step.expression.isEmpty())
            ui(form)->Função1->setText(step.expression);
        if (step.study) {
            QRadioButton* button = optionButton(form, step.option);
            button->setChecked(true);
        } else {
            platform.colourAnswers.push_back(step.colour);
            form.CorGráfico_Click();
            ui(form)->HScroll2->setValue(step.thickness);
            form.Desenhar_Click();
        }
        platform.sleeps.clear();
    }

    bool ok = true;
    for (const auto& message : platform.messages) {
        std::fprintf(stderr, "%s: message \"%s\"\n", scene.name, qPrintable(message.text));
        ok = false;
    }
    ui(form)->Picture1->flush();
    QImage picture;
    if (full) {
        picture = ui(form)->Picture1->image();
    } else if (pagePictureScene) {
        static_assert(pageResolution == 2);
        picture = doubleResolution(ui(form)->Picture1->image(), scene.size);
        writeNumbers(picture, scene, form);
    } else {
        picture = reduce(ui(form)->Picture1->image(), scene.size);
    }
    const QString file = QDir(folder).filePath(QString::fromUtf8(scene.name) + QStringLiteral(".png"));
    if (!picture.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return ok;
}

// Pictures of the study window itself for the instruction pages: the whole window with a
// graph and a study's answer, reduced to the page's width, and some of its frames at their
// natural size.
bool drawWindowShots(const QString& folder, const QStringList& only)
{
    zelvora::FakePlatform platform;
    zelvora::FakeNavigator navigator;
    Form1 form(platform, navigator);
    form.DesenharEixos_Click();
    ui(form)->HScroll1->setValue(0);
    ui(form)->HScroll2->setValue(2);
    form.Desenhar_Click();
    ui(form)->Crescente->setChecked(true);
    ui(form)->VerCoordenadas->setChecked(true);
    form.Picture1_MouseMove(2.349f, -1.5f);

    struct Shot {
        const char* name;
        QWidget* widget;
        int width; // 0: natural size
    };
    const Shot shots[] = {
        {"ins-janela", &form, 440},
        {"ins-eixos", ui(form)->Frame8, 0},
        {"ins-velocidade", ui(form)->Frame5, 0},
        {"ins-coordenadas", ui(form)->Frame6, 0},
    };
    bool ok = true;
    for (const Shot& shot : shots) {
        if (!only.isEmpty() && !only.contains(QString::fromUtf8(shot.name)))
            continue;
        std::printf("%s\n", shot.name);
        QImage image = shot.widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (shot.width > 0)
            image = image.scaledToWidth(shot.width, Qt::SmoothTransformation);
        const QString file = QDir(folder).filePath(QString::fromUtf8(shot.name) + QStringLiteral(".png"));
        if (!image.save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ok = false;
        }
    }
    return ok;
}

// The credit picture of the start window.
bool drawCredit(const QString& folder)
{
    QImage image(217, 61, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(13);
    title.setBold(true);
    QFont plain(QStringLiteral("Liberation Sans"));
    plain.setPixelSize(11);
    p.setPen(QColor(0x1c, 0x3f, 0x94));
    p.setFont(title);
    p.drawText(QRect(0, 4, 217, 18), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Zelvora"));
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.setFont(plain);
    p.drawText(QRect(0, 22, 217, 16), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Estudo de funções reais de variável real"));
    p.drawText(QRect(0, 38, 217, 16), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("para alunos e professores"));
    p.end();
    return image.save(QDir(folder).filePath(QStringLiteral("credito.png")));
}

// The version picture of the start window, in the program's Comic Sans face.
bool drawVersion(const QString& folder)
{
    QImage image(180, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont face(QStringLiteral("Comic Neue"));
    face.setBold(true);
    face.setPixelSize(17);
    p.setPen(QColor(0, 0, 160));
    p.setFont(face);
    p.drawText(QRect(0, 2, 180, 22), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Versão 1.0"));
    face.setPixelSize(14);
    p.setFont(face);
    p.drawText(QRect(0, 24, 180, 22), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Resolução 1024x768"));
    p.end();
    return image.save(QDir(folder).filePath(QStringLiteral("versao.png")));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The pictures show what a Portuguese user sees: decimal commas in the read-outs.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    QStringList args = app.arguments();
    const bool full = args.size() > 1 && args[1] == QStringLiteral("--full");
    if (full)
        args.removeAt(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: pagegen [--full] <images folder> [<picture name>...]\n");
        return 2;
    }
    const QString folder = args[1];
    const QStringList only = args.mid(2);
    bool ok = true;
    for (const Scene& scene : scenes()) {
        if (!only.isEmpty() && !only.contains(QString::fromUtf8(scene.name)))
            continue;
        std::printf("%s\n", scene.name);
        std::fflush(stdout);
        ok = drawScene(scene, folder, full) && ok;
    }
    ok = drawWindowShots(folder, only) && ok;
    if (only.isEmpty() || only.contains(QStringLiteral("credito")))
        ok = drawCredit(folder) && ok;
    if (only.isEmpty() || only.contains(QStringLiteral("versao")))
        ok = drawVersion(folder) && ok;
    return ok ? 0 : 1;
}
