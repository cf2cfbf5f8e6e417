#include "study/analysis/answer.h"

#include <QStringList>
#include <cmath>

namespace zelvora {

namespace {

// A long answer names this many items and counts the rest.
constexpr int MostItems = 20;

// Marks closer than this many steps belong to one point or interval: one sample between them
// that failed the test (the undefined middle of 1/x) does not split them, two do.
constexpr double JoiningSteps = 2.5;

} // namespace

// With a height, marks whose ordinates differ by more than it are apart whatever their
// abscissas: ln(x) has two minima marked one step apart, at y = -7,64 and y = -6,95.
std::vector<MarkGroup> markGroups(const MarkedSamples& marks, double step, double height)
{
    std::vector<MarkGroup> result;
    const double reach = JoiningSteps * std::abs(step);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const auto& last = marks[result.empty() ? 0 : result.back().last];
        const bool near = std::abs(marks[i].first - last.first) <= reach
            && (height <= 0 || std::abs(marks[i].second - last.second) <= height);
        if (!result.empty() && near)
            result.back().last = i;
        else
            result.push_back({i, i});
    }
    return result;
}

namespace {

QString joined(const QStringList& items, const QString& separator)
{
    if (items.size() <= MostItems)
        return items.join(separator);
    return items.mid(0, MostItems).join(separator) + separator
        + QStringLiteral("e mais %1").arg(items.size() - MostItems);
}

QString stretch(double from, double to)
{
    return QStringLiteral("de x = %1 a x = %2").arg(answerNumber(std::min(from, to)), answerNumber(std::max(from, to)));
}

} // namespace

QString answerNumber(double value, const QLocale& locale)
{
    if (!std::isfinite(value))
        return QString::number(value);
    double rounded = std::nearbyint(value * 100.0) / 100.0;
    if (!std::isfinite(rounded))
        rounded = value;
    if (rounded == 0.0)
        rounded = 0.0;
    QString text;
    if (std::abs(rounded) >= 1e15) {
        text = QString::number(rounded, 'g', 6);
    } else {
        text = QString::number(rounded, 'f', 2);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        return QStringLiteral("0");
    return text.replace(QLatin1Char('.'), locale.decimalPoint());
}

QString pointsAnswer(const QString& title, const QString& none, const MarkedSamples& marks, double step,
                     double pointWidth, bool withOrdinate, double pointHeight)
{
    const std::vector<MarkGroup> found = markGroups(marks, step, withOrdinate ? pointHeight : 0);
    if (found.empty())
        return none;
    QStringList items;
    bool onlyPoints = true;
    for (const MarkGroup& g : found) {
        const double from = marks[g.first].first;
        const double to = marks[g.last].first;
        if (std::abs(to - from) > pointWidth) {
            onlyPoints = false;
            items << stretch(from, to);
            continue;
        }
        // The middle sample of the group stands for the point.
        const auto& middle = marks[(g.first + g.last) / 2];
        QString item = QStringLiteral("x = ") + answerNumber(middle.first);
        if (withOrdinate)
            item += QStringLiteral(" e y = ") + answerNumber(middle.second);
        items << item;
    }
    const QString separator = QStringLiteral("; ");
    if (!onlyPoints)
        return title + QStringLiteral(": ") + joined(items, separator);
    QString list = joined(items, separator);
    if (!withOrdinate) {
        // "em x = a, b, c": the name of the variable once.
        for (int i = 1; i < items.size() && i <= MostItems; ++i)
            items[i].remove(0, 4);
        list = joined(items, separator);
    }
    const QString count = found.size() == 1 ? QStringLiteral("1 ponto") : QStringLiteral("%1 pontos").arg(found.size());
    return title + QStringLiteral(": ") + count + (withOrdinate ? QStringLiteral(": ") : QStringLiteral(", em "))
        + list;
}

QString intervalsAnswer(const QString& title, const MarkedSamples& marks, double step)
{
    const std::vector<MarkGroup> found = markGroups(marks, step);
    if (found.empty())
        return title + QStringLiteral(": nenhum intervalo encontrado");
    QStringList items;
    for (const MarkGroup& g : found)
        items << stretch(marks[g.first].first, marks[g.last].first);
    const QString count
        = found.size() == 1 ? QStringLiteral("1 intervalo") : QStringLiteral("%1 intervalos").arg(found.size());
    return title + QStringLiteral(": ") + count + QStringLiteral(": ") + joined(items, QStringLiteral("; "));
}

} // namespace zelvora
