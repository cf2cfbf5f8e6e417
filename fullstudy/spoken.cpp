/*
 * Turns the core's formatted numbers, intervals and standings into the Portuguese words a screen
 * reader speaks, next to the written forms. Each function takes the core's spoken text and then
 * trims it or joins it. An interval loses its leading "no ", and a line's coefficients drop their
 * own "aproximadamente" so that the equation says it once. An expression's operators are spelled
 * out character by character, and the legend is written here in words of its own.
 */
#include "fullstudy/spoken.h"

#include "calculus/format.h"

#include <QRegularExpression>
#include <cmath>

namespace zelvora::fullstudy::spoken {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The core's words for an interval come after "no"; standing alone they do not.
const QString In = QStringLiteral("no ");

} // namespace

QString number(const calculus::Number& n) { return q(calculus::spokenNumber(n)); }

QString relation(const QString& name, const calculus::Number& n)
{
    // A number said with its exact form is that number: "x igual a logaritmo de 2, aproximadamente 0,69".
    const bool equal = calculus::writtenExactly(n) || calculus::writtenWithForm(n);
    // Otherwise the number's own words carry any approximation, as in "x aproximadamente 1,73", so
    // no "igual a" is put between.
    return name + (equal ? QStringLiteral(" igual a ") : QStringLiteral(" ")) + number(n);
}

QString interval(const calculus::Interval& i)
{
    const QString words = q(calculus::spokenInterval(i));
    // Words that begin with "no " lose those three characters; any other words pass as they are.
    return words.startsWith(In) ? words.mid(In.size()) : words;
}

QString standing(calculus::Standing standing, const std::string& why)
{
    QString words = q(calculus::standingText(standing));
    // Only NotProved takes a reason, and only when one is given, as "não provado: " followed by
    // it.
    if (standing == calculus::Standing::NotProved && !why.empty())
        words += QStringLiteral(": ") + q(why);
    return words;
}

QString line(const calculus::Number& m, const calculus::Number& b)
{
    // The written equation's choices: a slope of 1 or 0 and an intercept of 0 vanish, and one
    // rounded coefficient makes the whole equation approximate.
    const bool exact = calculus::writtenExactly(m) && calculus::writtenExactly(b);
    // Each coefficient's own digits; the equation says once that it is approximate.
    const auto plain = [](const calculus::Number& n) {
        static const QString roughly = QStringLiteral("aproximadamente ");
        const QString words = number(n);
        return words.startsWith(roughly) ? words.mid(roughly.size()) : words;
    };
    QString text = exact ? QStringLiteral("y igual a ") : QStringLiteral("y aproximadamente igual a ");
    const std::string slope = calculus::digits(m);
    // A slope written as 0 leaves only the intercept, as in "y igual a 3".
    if (slope == "0")
        return text + plain(b);
    text += slope == "1" ? QStringLiteral("x") : slope == "-1" ? QStringLiteral("menos x") : plain(m) + QStringLiteral(" x");
    calculus::Number intercept = b;
    // The intercept's sign is said as " menos " or " mais ", so only its magnitude is spoken; m =
    // -0,5 and b = -2 give "y igual a menos 0,5 x menos 2".
    intercept.value = std::abs(b.value);
    // The test is on the written digits, not on the value.
    if (calculus::digits(intercept) != "0")
        text += (b.value < 0 ? QStringLiteral(" menos ") : QStringLiteral(" mais ")) + plain(intercept);
    return text;
}

QString function(const QString& header)
{
    // Both prime characters count. "f''" gives 2 and so "f duas linhas", while three or more
    // primes leave just the bare name.
    const qsizetype primes = header.count(QLatin1Char('\'')) + header.count(QChar(0x2032));
    QString name = header;
    name.remove(QLatin1Char('\'')).remove(QChar(0x2032));
    if (primes == 1)
        return name + QStringLiteral(" linha");
    if (primes == 2)
        return name + QStringLiteral(" duas linhas");
    return name;
}

QString expression(const QString& text)
{
    struct Word {
        QChar symbol;
        const char* word;
    };
    static const Word words[] = {
        {QLatin1Char('^'), " elevado a "}, {QLatin1Char('*'), " vezes "}, {QLatin1Char('/'), " a dividir por "},
        {QLatin1Char('-'), " menos "},     {QLatin1Char('+'), " mais "},
    };
    QString out;
    for (const QChar c : text) {
        bool replaced = false;
        for (const Word& w : words)
            if (c == w.symbol) {
                out += QString::fromUtf8(w.word);
                replaced = true;
            }
        if (!replaced)
            out += c;
    }
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // The padding can double up or sit at the ends: "-x" first becomes " menos x", and after the
    // runs of spaces are folded and the ends trimmed it becomes "menos x".
    return out.replace(spaces, QStringLiteral(" ")).trimmed();
}

QString legend()
{
    return QStringLiteral("Legenda: cada afirmação termina com provado, quando está provada na janela, ou com não provado; "
                          "igual a diz um valor exacto, e aproximadamente um valor aproximado, arredondado ou estimado; "
                          "cada intervalo diz se é fechado ou aberto em cada extremo; "
                          "f não está definida marca onde f não tem valor.");
}

} // namespace zelvora::fullstudy::spoken
