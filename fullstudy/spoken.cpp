#include "fullstudy/spoken.h"

#include "fullstudy/studyformat.h"

#include <QRegularExpression>
#include <cmath>

namespace zelvora::fullstudy::spoken {

QString number(double value)
{
    if (std::isnan(value))
        return QStringLiteral("valor desconhecido");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("mais infinito") : QStringLiteral("menos infinito");
    // The written number, so that the words say exactly the digits on the screen.
    QString text = rounded(value);
    text.replace(QStringLiteral(" × 10^"), QStringLiteral(" vezes 10 elevado a "));
    text.replace(QStringLiteral("10^"), QStringLiteral("10 elevado a "));
    text.replace(QLatin1Char('-'), QStringLiteral("menos "));
    return text;
}

QString approx(double value)
{
    return roundsExactly(value) ? number(value) : QStringLiteral("aproximadamente ") + number(value);
}

QString equalsOrApprox(const QString& name, double value)
{
    return name + (roundsExactly(value) ? QStringLiteral(" igual a ") : QStringLiteral(" aproximadamente "))
        + number(value);
}

QString interval(double from, double to, bool closedFrom, bool closedTo)
{
    QString kind;
    if (closedFrom == closedTo)
        kind = closedFrom ? QStringLiteral("intervalo fechado") : QStringLiteral("intervalo aberto");
    else
        kind = closedFrom ? QStringLiteral("intervalo fechado à esquerda e aberto à direita")
                          : QStringLiteral("intervalo aberto à esquerda e fechado à direita");
    return kind + QStringLiteral(" de ") + number(from) + QStringLiteral(" a ") + number(to);
}

QString standing(calculus::Standing standing)
{
    switch (standing) {
    case calculus::Standing::Proved:
        return QStringLiteral("provado");
    case calculus::Standing::NotProved:
        return QStringLiteral("não provado");
    case calculus::Standing::Estimate:
        break;
    }
    return QStringLiteral("valor aproximado");
}

QString lineEquation(double m, double b)
{
    // The same choices as the written equation: a slope of 1 or 0 and an intercept of 0 vanish.
    const bool exact = roundsExactly(m) && roundsExactly(b);
    QString text = exact ? QStringLiteral("y igual a ") : QStringLiteral("y aproximadamente igual a ");
    const QString slope = rounded(m);
    if (slope == QLatin1String("0"))
        return text + number(b);
    text += slope == QLatin1String("1") ? QStringLiteral("x")
        : slope == QLatin1String("-1")  ? QStringLiteral("menos x")
                                        : number(m) + QStringLiteral(" x");
    if (rounded(std::abs(b)) != QLatin1String("0"))
        text += (b < 0 ? QStringLiteral(" menos ") : QStringLiteral(" mais ")) + number(std::abs(b));
    return text;
}

QString function(const QString& header)
{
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
    return out.replace(spaces, QStringLiteral(" ")).trimmed();
}

QString legend()
{
    return QStringLiteral("Legenda: cada afirmação termina com provado, quando está provada na janela, ou não provado; "
                          "valor aproximado marca um valor arredondado às centésimas ou uma estimativa numérica; "
                          "f não está definida marca onde f não tem valor.");
}

} // namespace zelvora::fullstudy::spoken
