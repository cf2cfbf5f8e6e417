#include "study/form1.h"

#include "interpreter/equation.h"
#include "platform/platform.h"
#include "study/marker.h"
#include "study/numberformat.h"
#include "study/surface.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace zelvora {

namespace {

const QString ChecksTitle = QStringLiteral("Funções");

// Fixed values of the graduation in multiples of pi/2.
constexpr double RadianTick = 1.570795;
constexpr double Pi = 3.14159;
constexpr double HalfPi = 1.570795;
constexpr double ThreeHalvesPi = 4.712385;
constexpr double TwoPi = 6.28318;

// A walk that has handled this many values stops: only a step far too small for the range
// gets there, and everything it could still draw is already drawn over and over.
constexpr long MaxWalkSteps = 10'000'000;

/// The largest whole number not greater than v.
double Int(double v)
{
    return std::floor(v);
}

/// A value of the axes computations, checked like the interpreter checks its results.
double checked(double v)
{
    if (!std::isfinite(v))
        throw EquationError::overflow();
    return v;
}

/// Handles every value of k from `start` towards `end` by repeated addition of `step`,
/// while k has not passed the end; `visit` gets k and the number of additions made.
///
/// Only values inside [low, high] can draw anything. A walk that still has more than a
/// thousand steps to go before it enters that interval jumps close to it in one
/// multiplication, and a walk that has left it stops: what it would handle beyond could not
/// be seen. A walk whose sum stops changing, or that handled MaxWalkSteps values, also ends.
template <typename Visit>
void walk(double start, double end, double step, double low, double high, Visit visit)
{
    if (!(step > 0) && !(step < 0))
        return;
    double index = 0;
    long handled = 0;
    int jumps = 0;
    for (double k = start; step > 0 ? k <= end : k >= end;) {
        const double gap = (step > 0 ? low - k : k - high) / std::abs(step);
        if (gap > 1000 && std::isfinite(gap) && jumps < 4) {
            ++jumps;
            const double jump = std::floor(gap) - 1;
            const double jumped = k + jump * step;
            if (jumped != k) {
                k = jumped;
                index += jump;
                continue;
            }
        }
        if (step > 0 ? k > high : k < low)
            return;
        if (++handled > MaxWalkSteps)
            return;
        visit(k, index);
        const double next = k + step;
        if (next == k)
            return;
        k = next;
        index += 1;
    }
}

/// The text of an axis box as the interpreter reads it. A box that holds only a number written
/// with a decimal comma ("0,1", "-2,5"), as the axes print their numbers, holds that number;
/// in the language a comma separates arguments, so "0,1" would be refused.
std::string axisBoxText(const QString& text)
{
    static const QRegularExpression commaNumber(QStringLiteral("^\\s*([+-]?)([0-9]+),([0-9]+)\\s*$"));
    const QRegularExpressionMatch match = commaNumber.match(text);
    if (!match.hasMatch())
        return text.toStdString();
    const QString sign = match.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString();
    return (sign + match.captured(2) + QLatin1Char('.') + match.captured(3)).toStdString();
}

/// True when the text, without its leading and trailing blanks, is empty.
bool blank(const QLineEdit* box)
{
    return box->text().trimmed().isEmpty();
}

} // namespace

void Form1::DesenharEixos_Click()
{
    // The empty plane is the ground of the stored picture, even when the routine runs inside
    // an asymptote run that has switched the persistent mode off: the clear erases the stored
    // picture too, and what is saved or copied afterwards must show the axes the user sees.
    // The run's mode is given back at the end.
    struct KeepMode {
        QPointer<Surface> surface;
        bool persistent;
        ~KeepMode()
        {
            if (surface)
                surface->setPersistent(persistent);
        }
    } keepMode {Picture1, Picture1->persistent()};
    Picture1->setPersistent(true);
    try {
        Picture1->clear();
        Picture2->clear();
        forgetToolDrawings();
        Picture1->setAccessibleDescription(QString());
        GraficoDesenhado = false;
        drawnGraphs_.clear();
        studiesMarked_.clear();
        axesReady = false;
        for (Surface* s : {Picture1, Picture2}) {
            s->setPixelScale();
            s->setLineStyle(Surface::LineStyle::Solid);
        }

        if (blank(Xmin) || blank(Xmax) || blank(Ymin) || blank(Ymax)) {
            platform_.messageBox(this, ChecksTitle,
                                 QStringLiteral("É necessário colocar os valores de Xmín, Xmáx, Ymín e Ymáx."),
                                 MessageIcon::Information);
            return;
        }
        if (blank(PassoX) || blank(PassoY)) {
            platform_.messageBox(this, ChecksTitle,
                                 QStringLiteral("É necessário colocar os valores do intervalo na graduação dos eixos."),
                                 MessageIcon::Information);
            return;
        }

        double stepX = 0;
        double stepY = 0;
        {
            clsEquation equation;
            auto value = [&equation](const QLineEdit* box) {
                equation.Equation(axisBoxText(box->text()));
                equation.Var("x", 0);
                equation.Solve();
                return equation.Solution();
            };
            ValorXmin = value(Xmin);
            ValorXmax = value(Xmax);
            ValorYmin = value(Ymin);
            ValorYmax = value(Ymax);
            stepX = value(PassoX);
            stepY = value(PassoY);
        }

        if (ValorXmin >= ValorXmax) {
            platform_.messageBox(this, ChecksTitle, QStringLiteral("O valor de Xmín deve ser menor que o de Xmáx."),
                                 MessageIcon::Information);
            return;
        }
        if (ValorYmin >= ValorYmax) {
            platform_.messageBox(this, ChecksTitle, QStringLiteral("O valor de Ymín deve ser menor que o de Ymáx."),
                                 MessageIcon::Information);
            return;
        }
        // A graduation walk with a step of 0 would never end. The x step is walked only for
        // marks or numbers in units (radians go by pi/2), the y step for marks or numbers.
        const bool stepXUsed = !EixoEmRadianos && (MarcaX->isChecked() || GradNumX->isChecked());
        const bool stepYUsed = MarcaY->isChecked() || GradNumY->isChecked();
        if ((stepXUsed && stepX == 0) || (stepYUsed && stepY == 0)) {
            platform_.messageBox(this, ChecksTitle,
                                 QStringLiteral("O intervalo na graduação dos eixos não pode ser zero."),
                                 MessageIcon::Information);
            return;
        }

        MargemX = checked(std::abs(checked(ValorXmax - ValorXmin)) / 50);
        MargemY = checked(std::abs(checked(ValorYmax - ValorYmin)) / 50);
        const double left = checked(ValorXmin - checked(2 * MargemX));
        const double right = checked(ValorXmax + 2 * MargemX);
        const double top = checked(ValorYmax + 2 * MargemY);
        const double bottom = checked(ValorYmin - 2 * MargemY);
        PixelX = checked(std::abs(checked(right - left)) / Picture1->innerWidth());
        PixelY = checked(std::abs(checked(top - bottom)) / Picture1->innerHeight());
        const double axisLeft = checked(ValorXmin - MargemX);
        const double axisRight = checked(ValorXmax + MargemX);
        const double axisBottom = checked(ValorYmin - MargemY);
        const double axisTop = checked(ValorYmax + MargemY);

        for (Surface* s : {Picture1, Picture2})
            s->setUserScale(left, top, right, bottom);
        for (Surface* s : {Picture1, Picture2})
            s->setLineWidth(1);
        for (Surface* s : {Picture1, Picture2}) {
            s->drawLine(axisLeft, 0, axisRight, 0);
            s->drawLine(0, axisBottom, 0, axisTop);
        }

        Image3->moveTo(axisRight - 3 * PixelX, 4 * PixelY);
        Image2->moveTo(-4 * PixelX, axisTop);
        Image3->show();
        Image2->show();

        for (Surface* s : {Picture1, Picture2}) {
            s->setCurrentX(axisRight + 2 * PixelX);
            s->setCurrentY(-5 * PixelY);
            s->setFontName(QStringLiteral("MS Sans Serif"));
            s->setFontBold(true);
            s->printText(QStringLiteral("x"));
            s->setCurrentX(-12 * PixelX);
            s->setCurrentY(axisTop + 9 * PixelY);
            s->printText(QStringLiteral("y"));
        }

        graduate(stepX, stepY);
        axesReady = true;
        describeDrawing(false);
        emit drawn();
    } catch (const EquationError& error) {
        axesFailure(QString::fromStdString(error.description()));
    } catch (const std::exception& error) {
        axesFailure(QString::fromLocal8Bit(error.what()));
    }
}

void Form1::axesFailure(const QString& description)
{
    axesReady = false;
    platform_.messageBox(this, QStringLiteral("Zelvora"),
                         QStringLiteral("Erro nos dados dos eixos:\r\n\r\n") + description, MessageIcon::None);
    restorePointer();
    Image3->hide();
    Image2->hide();
}

void Form1::graduate(double s, double t)
{
    const Surface* reference = Picture1;
    // Only values whose marks or numbers can show on the surface draw anything; a text
    // starts up to 18 pixels before its value and is less than 64 pixels long.
    const double left = reference->scaleLeft() - 80 * PixelX;
    const double right = reference->scaleLeft() + reference->scaleWidth() + 80 * PixelX;
    const double top = reference->scaleTop() + 80 * PixelY;
    const double bottom = reference->scaleTop() + reference->scaleHeight() - 80 * PixelY;

    // Marks falling on the same pixel as the previous one would draw the same pixels again.
    std::optional<QPoint> lastMark;
    auto markX = [&](double k, double) {
        if (k == 0)
            return;
        const std::optional<QPoint> at = reference->toPixel(k, 0);
        if (at && at == lastMark)
            return;
        lastMark = at;
        for (Surface* surface : {Picture1, Picture2})
            surface->drawLine(k, 2 * PixelY, k, -2 * PixelY);
    };
    auto markY = [&](double k, double) {
        if (k == 0)
            return;
        const std::optional<QPoint> at = reference->toPixel(0, k);
        if (at && at == lastMark)
            return;
        lastMark = at;
        for (Surface* surface : {Picture1, Picture2})
            surface->drawLine(-2 * PixelX, k, 2 * PixelX, k);
    };
    auto write = [&](double x, double y, const QString& text) {
        for (Surface* surface : {Picture1, Picture2}) {
            surface->setCurrentX(x);
            surface->setCurrentY(y);
            surface->printText(text);
        }
    };
    auto setFont = [&](const QString& name, qreal size, bool bold) {
        for (Surface* surface : {Picture1, Picture2}) {
            surface->setFontName(name);
            surface->setFontSize(size);
            surface->setFontBold(bold);
        }
    };
    std::optional<QPoint> lastNumber;
    auto number = [&](double x, double y, double k) {
        const std::optional<QPoint> at = reference->toPixel(x, y);
        if (at && at == lastNumber)
            return;
        lastNumber = at;
        write(x, y, printedNumber(k));
    };

    // Every mark gets its number: a number walk goes as far as the marks' walk, and as far as
    // the whole part of the range where that goes further (the numbers always went there).
    auto further = [](double step, double markEnd, double numberEnd) {
        return step > 0 ? std::max(markEnd, numberEnd) : std::min(markEnd, numberEnd);
    };
    // An axis outside the drawing area has its numbers along the area's nearest edge.
    const double areaLeft = std::min(reference->scaleLeft(), reference->scaleLeft() + reference->scaleWidth());
    const double areaRight = std::max(reference->scaleLeft(), reference->scaleLeft() + reference->scaleWidth());
    const double areaBottom = std::min(reference->scaleTop(), reference->scaleTop() + reference->scaleHeight());
    const double areaTop = std::max(reference->scaleTop(), reference->scaleTop() + reference->scaleHeight());
    // The top of the x axis's numbers, `offset` pixels below the axis where it is seen.
    auto numbersTopX = [&](double offset) {
        if (0 < areaBottom)
            return areaBottom + (reference->textSize(QStringLiteral("0")).height() + 1) * PixelY;
        if (0 > areaTop)
            return areaTop - 2 * PixelY;
        return -offset * PixelY;
    };

    if (MarcaX->isChecked()) {
        lastMark.reset();
        if (!EixoEmRadianos) {
            walk(0, ValorXmax, s, left, right, markX);
            walk(0, ValorXmin, -s, left, right, markX);
        } else {
            walk(0, Int(ValorXmax), RadianTick, left, right, markX);
            walk(0, Int(ValorXmin), -RadianTick, left, right, markX);
        }
    }
    if (MarcaY->isChecked()) {
        lastMark.reset();
        walk(0, ValorYmax, t, bottom, top, markY);
        walk(0, ValorYmin, -t, bottom, top, markY);
    }
    if (GradNumX->isChecked()) {
        if (!EixoEmRadianos) {
            setFont(QStringLiteral("MS Serif"), 6, true);
            const double y = numbersTopX(8);
            auto numberX = [&](double k, double) {
                if (k != 0)
                    number(k - 8 * PixelX, y, k);
            };
            walk(0, further(s, ValorXmax, Int(ValorXmax)), s, left, right, numberX);
            walk(0, further(-s, ValorXmin, Int(ValorXmin)), -s, left, right, numberX);
        } else {
            setFont(QStringLiteral("symbol"), 8, false);
            const double y = numbersTopX(6);
            auto label = [&](double x, const QString& text) {
                if (x >= left && x <= right)
                    write(x, y, text);
            };
            // Each walked label: its number n, then "p/2" or "p"; n grows with every step.
            auto walkLabels = [&](double start, double end, double step, double n0, double nStep,
                                  double sign, const QString& unit) {
                walk(start, end, step, left, right, [&](double x, double index) {
                    write(x - 6 * PixelX, y, printedNumber(sign * (n0 + nStep * index)) + unit);
                });
            };
            label(-HalfPi - 6 * PixelX, QStringLiteral("-p/2"));
            walkLabels(-ThreeHalvesPi, ValorXmin, -Pi, 3, 2, -1, QStringLiteral("p/2"));
            label(-Pi - 4 * PixelX, QStringLiteral("-p"));
            walkLabels(-TwoPi, ValorXmin, -Pi, 2, 1, -1, QStringLiteral("p"));
            label(HalfPi - 4 * PixelX, QStringLiteral("p/2"));
            walkLabels(ThreeHalvesPi, ValorXmax, Pi, 3, 2, 1, QStringLiteral("p/2"));
            label(Pi - 2 * PixelX, QStringLiteral("p"));
            walkLabels(TwoPi, ValorXmax, Pi, 2, 1, 1, QStringLiteral("p"));
        }
    }
    if (GradNumY->isChecked()) {
        setFont(QStringLiteral("MS Serif"), 6, true);
        lastNumber.reset();
        auto numberY = [&](double k, double) {
            if (k == 0)
                return;
            double x = -18 * PixelX;
            if (0 < areaLeft)
                x = areaLeft + 2 * PixelX;
            else if (0 > areaRight)
                x = areaRight - (reference->textSize(printedNumber(k)).width() + 1) * PixelX;
            number(x, k + 5 * PixelY, k);
        };
        walk(0, further(t, ValorYmax, Int(ValorYmax)), t, bottom, top, numberY);
        walk(0, further(-t, ValorYmin, Int(ValorYmin)), -t, bottom, top, numberY);
    }
}

void Form1::restorePointer()
{
    unsetCursor();
    clientArea->unsetCursor();
}

} // namespace zelvora
