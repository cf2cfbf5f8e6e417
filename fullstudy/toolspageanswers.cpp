#include "fullstudy/toolspageanswers.h"

#include "calculus/expression.h"
#include "calculus/format.h"
#include "calculus/function.h"
#include "calculus/piecewise.h"
#include "calculus/tools.h"
#include "fullstudy/spoken.h"
#include "fullstudy/studyreport.h"
#include "interpreter/equationerror.h"

#include <algorithm>
#include <cmath>

namespace zelvora::fullstudy {

using namespace calculus;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
/// A double given as the number meant (a typed number, a window edge).
Number given(double x) { return Number::exactly(x); }
/// A value and its enclosure.
Number enclosed(double v, double lower, double upper) { return Number::enclosed(v, std::min(lower, v), std::max(upper, v)); }
/// "= 2" for a value written exactly, "≈ 1,73" otherwise.
QString equalsText(const Number& n) { return q(relationText(n)); }
QString pointAt(const Number& x, const Number& y) { return q(calculus::pointText(x, y)); }
/// The window's mark of a standing, and why it is not proved where that is known: " ✓",
/// " ? (não provado: ...)".
QString standingSuffix(Standing s, const std::string& why = {})
{
    QString out = QLatin1Char(' ') + standingMark(s);
    if (s == Standing::NotProved && !why.empty())
        out += QStringLiteral(" (não provado: ") + q(why) + QLatin1Char(')');
    return out;
}
/// Where an extreme is reached: exactly at x only when that is a point.
Number placeNumber(const Extreme::Place& p) { return p.from == p.to ? given(p.x) : enclosed(p.x, p.from, p.to); }

/// An abscissa of the table: as typed steps give it, with up to six decimals.
QString abscissaText(double x)
{
    if (std::fabs(x) < 5e-7)
        return QStringLiteral("0");
    QString s = QString::number(x, 'f', 6);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

/// The text with its decimal marks `from` written as `to`. A mark between digits is a decimal
/// mark unless it lies in a call of a function of two arguments, where a comma separates them
/// ("min(3,1)", "logn(8,2)").
QString decimalMarks(const QString& typed, QChar from, QChar to)
{
    static const QStringList twoArguments{QStringLiteral("min"), QStringLiteral("max"), QStringLiteral("mod"),
                                          QStringLiteral("logn"), QStringLiteral("random")};
    QString text = typed.trimmed();
    std::vector<bool> separates; // one per open parenthesis: whether its commas separate arguments
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('(')) {
            qsizetype start = i;
            while (start > 0 && text[start - 1].isLetter())
                --start;
            separates.push_back(twoArguments.contains(text.mid(start, i - start).toLower()));
        } else if (c == QLatin1Char(')')) {
            if (!separates.empty())
                separates.pop_back();
        } else if (c == from && (separates.empty() || !separates.back()) && i > 0 && i + 1 < text.size()
                   && text[i - 1].isDigit() && text[i + 1].isDigit()) {
            text[i] = to;
        }
    }
    return text;
}

Ball readTyped(const QString& typed) { return readNumber(typedValue(typed)); }

/// The lines that list where f = g (or f = k) and where no decision was reached.
void listCrossings(QString& out, const Crossings& c, const QString& everywhere)
{
    for (const SignPiece& p : c.whole)
        out += everywhere + windowText(p.from, p.to);
    for (const Undecided& u : c.undecided)
        out += QStringLiteral("\nNão foi possível decidir em %1: %2.").arg(windowText(u.from, u.to), q(u.why));
}

} // namespace

ToolAnswer plainAnswer(const QString& text)
{
    ToolAnswer a;
    a.text = text;
    return a;
}

ToolAnswer answerOrRefusal(const std::function<ToolAnswer()>& tool)
{
    try {
        return tool();
    } catch (const ToolRefused& r) {
        return plainAnswer(q(r.message));
    } catch (const StudyRefused& r) {
        return plainAnswer(q(r.message));
    } catch (const EquationError& e) {
        return plainAnswer(QStringLiteral("Erro na expressão: ") + q(e.description()));
    } catch (const std::exception& e) {
        return plainAnswer(QString::fromLocal8Bit(e.what()));
    }
}

std::string typedValue(const QString& typed) { return decimalMarks(typed, QLatin1Char(','), QLatin1Char('.')).toStdString(); }

QString typedText(const QString& typed) { return decimalMarks(typed, QLatin1Char('.'), QLatin1Char(',')); }

QString spokenMarks(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        for (const Standing s : {Standing::Proved, Standing::NotProved, Standing::Symbolic}) {
            const QString mark = QLatin1Char(' ') + standingMark(s);
            const QString reason = mark + QStringLiteral(" (não provado: ");
            if (line.endsWith(mark))
                line = line.chopped(mark.size()) + QStringLiteral(", ") + spoken::standing(s);
            else if (line.contains(reason) && line.endsWith(QLatin1Char(')')))
                line = line.chopped(1).replace(reason, QStringLiteral(", não provado: "));
        }
    return lines.join(QLatin1Char('\n'));
}

QString windowText(double a, double b) { return q(intervalText({{given(a), true}, {given(b), true}})); }

ToolAnswer imageAnswer(const ToolSubject& s, const QString& typed)
{
    const QString a = typedText(typed);
    const std::unique_ptr<Function> f = compileExpression(s.expression);
    const PointValue v = valueAt(*f, readTyped(typed));
    if (!v.defined) {
        if (v.standing == Standing::Proved)
            return plainAnswer(QStringLiteral("%1 não tem imagem: %2 ✓").arg(a, q(v.why)));
        return plainAnswer(QStringLiteral("Não se sabe se %1 tem imagem: %2.").arg(a, q(v.why)));
    }
    const Number y = v.yNumber;
    ToolAnswer out;
    out.text = QStringLiteral("f(%1) %2").arg(a, equalsText(y)) + standingSuffix(v.standing, v.why);
    out.spoken = spoken::relation(QStringLiteral("f de ") + spoken::expression(a), y) + QStringLiteral(", ")
        + spoken::standing(v.standing, v.why);
    out.points.push_back({QStringLiteral("Imagem"), v.xNumber, y, v.standing == Standing::Proved});
    return out;
}

ToolAnswer equationAnswer(const ToolSubject& s, const QString& typed, const StudyOptions& options)
{
    const QString k = typedText(typed);
    const Ball kBall = readTyped(typed);
    const std::unique_ptr<Function> f = compileExpression(s.expression);
    const Crossings c = crossings(*f, *constant(kBall), s.xmin, s.xmax, options);
    const QString window = windowText(s.xmin, s.xmax);
    ToolAnswer out;
    out.text = QStringLiteral("f(x) = %1").arg(k);
    if (c.roots.empty() && c.whole.empty())
        out.text += QStringLiteral(" não tem soluções em %1").arg(window)
            + (c.complete ? QStringLiteral(" ✓") : QStringLiteral(" que se tenham encontrado."));
    else
        out.text += c.roots.size() == 1 && c.whole.empty() ? QStringLiteral(" tem uma solução em %1:").arg(window)
                                                           : QStringLiteral(" tem %1 soluções em %2:").arg(c.roots.size()).arg(window);
    for (const Root& r : c.roots)
        out.text += QStringLiteral("\nx %1").arg(equalsText(rootNumber(r))) + standingSuffix(r.standing, r.why);
    listCrossings(out.text, c, QStringLiteral("\ntodos os x de "));
    const Number kValue = enclosed(kBall.mid(), kBall.lower(), kBall.upper());
    for (const Root& r : c.roots)
        out.points.push_back({QStringLiteral("Solução de f(x) = k"), rootNumber(r), kValue, r.standing == Standing::Proved});
    return out;
}

ToolAnswer intersectionAnswer(const ToolSubject& s, const QString& typed, const StudyOptions& options)
{
    const std::unique_ptr<Function> f = compileExpression(s.expression);
    const std::unique_ptr<Function> g = compileExpression(typedValue(typed));
    const Crossings c = crossings(*f, *g, s.xmin, s.xmax, options);
    const std::vector<Statement> solutions = statementsOf(c);
    const QString window = windowText(s.xmin, s.xmax);
    ToolAnswer out;
    if (c.roots.empty() && c.whole.empty())
        out.text = QStringLiteral("Os gráficos de f e g não se intersectam em %1").arg(window)
            + (c.complete ? QStringLiteral(" ✓") : QStringLiteral(" nos pontos decididos."));
    else
        out.text = c.roots.size() == 1 && c.whole.empty()
            ? QStringLiteral("Os gráficos de f e g intersectam-se num ponto em %1:").arg(window)
            : QStringLiteral("Os gráficos de f e g intersectam-se em %1 pontos em %2:").arg(c.roots.size()).arg(window);
    for (std::size_t i = 0; i < c.roots.size(); ++i) {
        out.text += QStringLiteral("\n") + pointAt(solutions[i].x, solutions[i].y) + standingSuffix(c.roots[i].standing, c.roots[i].why);
        out.points.push_back({QStringLiteral("Intersecção com g"), solutions[i].x, solutions[i].y, c.roots[i].standing == Standing::Proved});
    }
    listCrossings(out.text, c, QStringLiteral("\nf = g em todos os x de "));
    return out;
}

namespace {

/// "Máximo = 2, atingido em x = -1 e em x = 2 (provado)".
QString extremeText(const char* name, const Extreme& e)
{
    QString out = QStringLiteral("\n") + QString::fromUtf8(name);
    if (!e.exists)
        return out + QStringLiteral(": não existe (") + q(e.why) + QStringLiteral(")");
    out += QStringLiteral(" ") + equalsText(enclosed(e.value, e.lower, e.upper)) + QStringLiteral(", atingido ");
    QStringList places;
    for (const Extreme::Place& p : e.places) {
        QString where = p.everywhere ? QStringLiteral("em todos os x de ") + windowText(p.from, p.to)
                                     : QStringLiteral("em x ") + equalsText(placeNumber(p));
        if (!p.proved && e.places.size() > 1)
            where += QStringLiteral(" (talvez)");
        places << where;
    }
    return out + places.join(QStringLiteral(" e ")) + standingSuffix(e.standing, e.why);
}

} // namespace

ToolAnswer extremaAnswer(const ToolSubject& s, const QString& typedA, const QString& typedB, const StudyOptions& options)
{
    const double from = readTyped(typedA).mid();
    const double to = readTyped(typedB).mid();
    if (!(from < to))
        throw ToolRefused{"O valor de a deve ser menor que o de b."};
    const std::unique_ptr<Function> f = compileExpression(s.expression);
    const AbsoluteExtrema r = absoluteExtrema(*f, from, to, options);
    ToolAnswer out;
    out.text = QStringLiteral("Em %1:").arg(windowText(from, to)) + extremeText("Máximo", r.maximum) + extremeText("Mínimo", r.minimum);
    for (const auto& [kind, e] : {std::pair{"Máximo em [a, b]", &r.maximum}, std::pair{"Mínimo em [a, b]", &r.minimum}})
        for (const Extreme::Place& p : e->places)
            if (e->exists && !p.everywhere)
                out.points.push_back({QString::fromUtf8(kind), placeNumber(p), enclosed(e->value, e->lower, e->upper),
                                      p.proved && e->standing == Standing::Proved});
    return out;
}

ToolAnswer tangentAnswer(const ToolSubject& s, const QString& typed)
{
    const QString a = typedText(typed);
    const std::unique_ptr<Function> f = compileExpression(s.expression);
    const Line l = tangentAt(*f, readTyped(typed));
    if (!l.exists)
        return plainAnswer(QStringLiteral("Não há recta tangente em x = %1: %2.").arg(a, q(l.why)));
    const QString equation = q(lineText(l.mNumber, l.bNumber));
    ToolAnswer out;
    out.text = QStringLiteral("Recta tangente em x = %1: %2").arg(a, equation) + standingSuffix(l.standing, l.why)
        + QStringLiteral("\nPonto de tangência %1; declive f'(%2) %3").arg(pointAt(l.x0Number, l.y0Number), a, equalsText(l.mNumber));
    out.line = ToolLine{QStringLiteral("tangente em x = %1: %2").arg(a, equation), l.m, l.b, {QPointF(l.x0, l.y0)}};
    out.points.push_back({QStringLiteral("Ponto de tangência"), l.x0Number, l.y0Number, l.standing == Standing::Proved});
    return out;
}

ToolAnswer rateAnswer(const ToolSubject& s, const QString& typedA, const QString& typedB)
{
    const QString a = typedText(typedA);
    const QString b = typedText(typedB);
    const std::unique_ptr<Function> f = compileExpression(s.expression);
    const Line l = secant(*f, readTyped(typedA), readTyped(typedB));
    if (!l.exists)
        return plainAnswer(QStringLiteral("Não há taxa média de variação em [%1; %2]: %3.").arg(a, b, q(l.why)));
    const QString equation = q(lineText(l.mNumber, l.bNumber));
    ToolAnswer out;
    out.text = QStringLiteral("Taxa média de variação em [%1; %2] %3").arg(a, b, equalsText(l.mNumber))
        + standingSuffix(l.standing, l.why) + QStringLiteral("\nRecta secante: %1").arg(equation);
    out.line = ToolLine{QStringLiteral("secante em [%1; %2]: %3").arg(a, b, equation), l.m, l.b,
                        {QPointF(l.x0, l.y0), QPointF(l.x1, l.y1)}};
    return out;
}

namespace {

/// lim x→±∞ f(x): the study's numerical estimate of the asymptote's level, never a proof.
QString limitAtInfinity(const std::string& expression, double sign)
{
    DerivativeSampler f(expression);
    std::optional<double> last;
    for (double x : {1e4, 1e6, 1e8}) {
        const DerivativeSampler::Value v = f.at(sign * x);
        last = v.defined ? std::optional<double>(v.f) : std::nullopt;
    }
    const QString name = QStringLiteral("lim x→%1∞ f(x)").arg(sign < 0 ? QStringLiteral("-") : QStringLiteral("+"));
    if (!last)
        return QStringLiteral("Não foi possível estimar %1.").arg(name);
    if (std::abs(*last) > 1e6)
        return QStringLiteral("%1 = %2∞ (estimativa)").arg(name, *last < 0 ? QStringLiteral("-") : QStringLiteral("+"));
    return QStringLiteral("%1 %2 (estimativa)").arg(name, q(relationText(Number::estimate(*last))));
}

Junction junctionTyped(const ToolSubject& s, const QString& typed)
{
    return junctionAt(s.expression, readTyped(typed), typedText(typed).toStdString(), s.xmax - s.xmin);
}

} // namespace

ToolAnswer limitAnswer(const ToolSubject& s, const QString& typed, int side)
{
    const QString infinity = typedText(typed).trimmed().toLower();
    if (infinity == QStringLiteral("+inf") || infinity == QStringLiteral("inf") || infinity == QStringLiteral("-inf"))
        return plainAnswer(limitAtInfinity(s.expression, infinity.startsWith(QLatin1Char('-')) ? -1 : 1));
    return plainAnswer(q(limitSentence(junctionTyped(s, typed), side)));
}

ToolAnswer continuityAnswer(const ToolSubject& s, const QString& typed)
{
    const Junction j = junctionTyped(s, typed);
    return plainAnswer(q(junctionValuesSentence(j)) + QLatin1Char('\n') + q(continuitySentence(j)));
}

ToolAnswer bolzanoAnswer(const ToolSubject& s, const QString& a, const QString& b, const QString& k)
{
    const BolzanoArgument arg = bolzano(s.expression, readTyped(a), typedText(a).toStdString(), readTyped(b),
                                        typedText(b).toStdString(), readTyped(k), typedText(k).toStdString());
    QStringList lines;
    for (const std::string& line : arg.lines)
        lines << q(line);
    return plainAnswer(lines.join(QLatin1Char('\n')));
}

ToolAnswer tableAnswer(const ToolSubject& s, const QString& start, const QString& step, int rows, bool first, bool second)
{
    const std::unique_ptr<Function> f = compileExpression(s.expression);
    StudyOptions options;
    options.budget = ToolBudget;
    const std::vector<TableRow> values = tableOfValues(*f, readTyped(start), readTyped(step), rows, options);
    const bool cut = static_cast<int>(values.size()) < std::min(rows, MostRows);
    ValuesTable table;
    table.headers = QStringList{QStringLiteral("x"), QStringLiteral("f(x)")};
    std::vector<int> parts{0};
    if (first) {
        table.headers << QStringLiteral("f'(x)");
        parts.push_back(1);
    }
    if (second) {
        table.headers << QStringLiteral("f''(x)");
        parts.push_back(2);
    }
    bool allProved = true;
    QStringList lines{table.headers.join(QLatin1Char('\t'))};
    for (const TableRow& row : values) {
        QStringList cells{abscissaText(row.x)};
        for (const int k : parts) {
            if (!row.defined[k]) {
                cells << QStringLiteral("—");
                continue;
            }
            cells << q(numberText(given(row.value[k]))) + (row.proved[k] ? QString() : QStringLiteral(" ?"));
            allProved = allProved && row.proved[k];
        }
        table.rows.push_back(cells);
        lines << cells.join(QLatin1Char('\t'));
    }
    table.copyText = lines.join(QLatin1Char('\n'));
    ToolAnswer out;
    out.text = QStringLiteral("Tabela de %1 linhas; ").arg(values.size())
        + (allProved ? QStringLiteral("todos os valores provados (— não existe).")
                     : QStringLiteral("os valores com ? não estão provados (— não existe)."))
        + (cut ? QStringLiteral(" O tempo de cálculo esgotou-se antes do fim da tabela.") : QString());
    out.table = table;
    return out;
}

} // namespace zelvora::fullstudy
