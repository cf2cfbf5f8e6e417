/*
 * Turns what the student typed, and the drawn subject, into tool answers. Typed numbers are read
 * with a comma as decimal mark and converted to the dot the interpreter reads; numbers shown go
 * back to commas. The calculus core's results are written as Portuguese lines with their standing
 * marks, while answerOrRefusal() converts the core's refusals and errors into plain answer text.
 * spokenMarks() rewrites those marks in words for screen readers.
 */
#include "fullstudy/toolspageanswers.h"

#include "fullstudy/toolspagetext.h"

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
using namespace toolwords;

namespace {

/// An abscissa of the table: as typed steps give it, with up to six decimals.
QString abscissaText(double x)
{
    // Without this, a value like -1e-9 left by repeated steps would print "-0.000000", then be
    // trimmed to "-0".
    if (std::fabs(x) < 5e-7)
        return QStringLiteral("0");
    // For example, 0.25 becomes "0.250000", then "0.25", then "0,25"; 3 becomes "3.000000", then
    // "3.", then "3".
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
    // The stack holds one entry per open parenthesis, so a comma is judged by the innermost call
    // it lies in.
    std::vector<bool> separates; // one per open parenthesis: whether its commas separate arguments
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('(')) {
            qsizetype start = i;
            // The letters just before "(" form the function's name: "min(3,1)" keeps its comma,
            // while "sin(3,1)" becomes "sin(3.1)".
            while (start > 0 && text[start - 1].isLetter())
                --start;
            separates.push_back(twoArguments.contains(text.mid(start, i - start).toLower()));
        } else if (c == QLatin1Char(')')) {
            // A stray ")" with nothing open is ignored.
            if (!separates.empty())
                separates.pop_back();
        } else if (c == from && (separates.empty() || !separates.back()) && i > 0 && i + 1 < text.size()
                   && text[i - 1].isDigit() && text[i + 1].isDigit()) {
            text[i] = to;
        }
    }
    return text;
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
    // Exceptions of other types are not caught and reach the caller.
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

// typedValue() gives the text to compute with (commas become dots); typedText() gives the text to
// show (dots become commas).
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

// The window is always written as a closed interval at both ends.
QString windowText(double a, double b) { return q(intervalText({{given(a), true}, {given(b), true}})); }

ToolAnswer rateAnswer(const ToolSubject& s, const QString& typedA, const QString& typedB)
{
    const QString a = typedText(typedA);
    const QString b = typedText(typedB);
    const std::unique_ptr<Function> f = compileExpression(s.expression);
    // The numbers come from the raw typed text, while a and b above keep the student's writing for
    // display.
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
        // Each sample overwrites the last, so only the value at ±1e8 decides the answer.
        last = v.defined ? std::optional<double>(v.f) : std::nullopt;
    }
    const QString name = QStringLiteral("lim x→%1∞ f(x)").arg(sign < 0 ? QStringLiteral("-") : QStringLiteral("+"));
    if (!last)
        return QStringLiteral("Não foi possível estimar %1.").arg(name);
    // A magnitude above 1e6 is reported as infinite, with the value's sign: f(x) = x gives "+∞
    // (estimativa)".
    if (std::abs(*last) > 1e6)
        return QStringLiteral("%1 = %2∞ (estimativa)").arg(name, *last < 0 ? QStringLiteral("-") : QStringLiteral("+"));
    return QStringLiteral("%1 %2 (estimativa)").arg(name, q(relationText(Number::estimate(*last))));
}

Junction junctionTyped(const ToolSubject& s, const QString& typed)
{
    // The window's width is passed along with the point, both as a number and as the student wrote
    // it.
    return junctionAt(s.expression, readTyped(typed), typedText(typed).toStdString(), s.xmax - s.xmin);
}

} // namespace

ToolAnswer limitAnswer(const ToolSubject& s, const QString& typed, int side)
{
    const QString infinity = typedText(typed).trimmed().toLower();
    // "inf", "+inf" and "-inf" are recognised after trimming and lowercasing; at infinity the
    // chosen side is not used.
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
    // Fewer rows than asked, capped at MostRows, means the time budget ran out; asking for 20 rows
    // and getting 12 marks the table as cut.
    const bool cut = static_cast<int>(values.size()) < std::min(rows, MostRows);
    ValuesTable table;
    table.headers = QStringList{QStringLiteral("x"), QStringLiteral("f(x)")};
    // Index 0 is f, 1 is f' and 2 is f''; their order matches the headers added above.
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
                // An undefined value is shown as "—" and does not count against allProved.
                cells << QStringLiteral("—");
                continue;
            }
            cells << q(numberText(given(row.value[k]))) + (row.proved[k] ? QString() : QStringLiteral(" ?"));
            allProved = allProved && row.proved[k];
        }
        table.rows.push_back(cells);
        lines << cells.join(QLatin1Char('\t'));
    }
    // The copied text is tab-separated, with the header line first.
    table.copyText = lines.join(QLatin1Char('\n'));
    ToolAnswer out;
    // The row count shown is the number of rows computed, not the number asked for.
    out.text = QStringLiteral("Tabela de %1 linhas; ").arg(values.size())
        + (allProved ? QStringLiteral("todos os valores provados (— não existe).")
                     : QStringLiteral("os valores com ? não estão provados (— não existe)."))
        + (cut ? QStringLiteral(" O tempo de cálculo esgotou-se antes do fim da tabela.") : QString());
    out.table = table;
    return out;
}

} // namespace zelvora::fullstudy
