/*
 * Builds the StudyReport that the window shows, exports and reads aloud, from a FunctionStudy.
 * makeReport takes the study's statements and attaches exact forms when an ExactStudy is given. It
 * then fills each section twice in step: once with the exam's symbols and marks, and once in
 * spoken words into report.speech. Each of the three exam tables is first cut to the domain's hull
 * by clipped, then converted by table. table writes every cell as text and as speech, and its
 * first two rows also as tkz-tab code. Every mark comes from standingMark, so cells, lines and the
 * legend use the same symbol for each standing.
 */
#include "fullstudy/studyreport.h"

#include "calculus/piecewise.h"
#include "fullstudy/spoken.h"
#include "fullstudy/studyformat.h"

#include <algorithm>
#include <cmath>

namespace zelvora::fullstudy {

namespace {

using namespace calculus;

// The exam's double bar, written where f is not defined; the spoken cells say "não definida"
// instead.
const QString Undefined = QStringLiteral("‖");
// The window's cells use this minus sign for a negative sign, while the LaTeX cells use a plain
// "-".
const QString Minus = QStringLiteral("−");

QString q(const std::string& s) { return QString::fromStdString(s); }

// Called before its definition below; standingMark gives each standing its symbol.
QString mark(Standing s) { return standingMark(s); }

/// " (não provado: porquê)" after a mark that is not ✓, when there is a reason.
QString reason(const Statement& st)
{
    // Statements marked ✓, ≐ or ≈ get nothing here, and so does a NotProved one with an empty
    // reason.
    return st.standing == Standing::NotProved && !st.why.empty() ? QStringLiteral(" (não provado: ") + q(st.why) + QLatin1Char(')')
                                                                 : QString();
}

/// The sign a row of f' or f'' shows for the property its piece states of f.
Property signOf(Property p)
{
    // A rise or an upward bend shows +, a fall or a downward bend shows −, and constant or
    // straight shows 0. Any other property, such as one that is already a sign, comes back
    // unchanged.
    switch (p) {
    case Property::Increasing:
    case Property::ConcaveUp:
        return Property::Positive;
    case Property::Decreasing:
    case Property::ConcaveDown:
        return Property::Negative;
    case Property::Constant:
    case Property::Straight:
        return Property::Null;
    default:
        break;
    }
    return p;
}

// ---- LaTeX: the cells in the tkz-tab form ----

/// A number inside a LaTeX formula, as the formatter writes it: the decimal comma as {,},
/// "≈" as \approx, infinities and powers of ten in TeX.
QString latexNumber(const Number& n)
{
    // A copy without the form, so the recursive calls below write only the decimal and end in the
    // last case.
    Number plain = n;
    plain.form.reset();
    const QString shown = number(n);
    const QString form = n.form ? q(n.form->text) : QString();
    // The exact form in its own LaTeX where the formatter writes it, then the decimal beside it.
    if (n.form && shown == form)
        return q(n.form->latex);
    // The formatter wrote the form and then the decimal. The form goes in its own LaTeX, followed
    // by " = " before an exact decimal, or by a space alone before one that already starts with
    // \approx.
    if (n.form && shown.startsWith(form + QLatin1Char(' '))) {
        const QString decimal = latexNumber(plain);
        return q(n.form->latex) + (decimal.startsWith(QStringLiteral("\\approx")) ? QStringLiteral(" ") : QStringLiteral(" = "))
            + decimal;
    }
    // A form that the formatter did not write is dropped, and only the decimal is written.
    if (n.form)
        return latexNumber(plain);
    QString text = number(n);
    text.replace(QStringLiteral("≈ "), QStringLiteral("\\approx "));
    text.replace(QStringLiteral(","), QStringLiteral("{,}"));
    text.replace(QStringLiteral("+∞"), QStringLiteral("+\\infty"));
    text.replace(QStringLiteral("-∞"), QStringLiteral("-\\infty"));
    // The six characters " × 10^" are replaced and the exponent is braced, so "1,2 × 10^-5"
    // becomes "1{,}2\times 10^{-5}" and an exponent of several characters stays raised whole.
    const qsizetype power = text.indexOf(QStringLiteral(" × 10^"));
    if (power >= 0)
        text = text.left(power) + QStringLiteral("\\times 10^{") + text.mid(power + 6) + QLatin1Char('}');
    return text;
}

/// The same in text mode, for a line of variation.
QString latexText(const Number& n) { return QStringLiteral("$") + latexNumber(n) + QStringLiteral("$"); }

/// The tkz-tab code of a cell of a line of signs (set in math mode).
QString latexLineCell(const ExamCell& cell, bool point)
{
    // At a point, d is written where f is undefined, where a bar carries limits, or at a corner;
    // over an interval the same kinds give h.
    switch (cell.kind) {
    case ExamCell::Kind::Undefined:
    case ExamCell::Kind::Limits:
    case ExamCell::Kind::Corner:
        return point ? QStringLiteral("d") : QStringLiteral("h");
    case ExamCell::Kind::Sign:
        // The property goes through signOf, so a monotony or concavity property in the row of f'
        // or f'' gives its sign; a zero is z at a point and 0 over an interval.
        switch (signOf(cell.property)) {
        case Property::Positive: return QStringLiteral("+");
        case Property::Negative: return QStringLiteral("-");
        case Property::Null: return point ? QStringLiteral("z") : QStringLiteral("0");
        default: return QStringLiteral("?");
        }
    case ExamCell::Kind::Concave:
        switch (cell.property) {
        case Property::ConcaveUp: return QStringLiteral("\\cup");
        case Property::ConcaveDown: return QStringLiteral("\\cap");
        // A straight stretch has no symbol, and its cell stays empty.
        case Property::Straight: return QString();
        default: return QStringLiteral("?");
        }
    case ExamCell::Kind::Value:
    case ExamCell::Kind::Extremum:
    case ExamCell::Kind::Inflection:
        return latexNumber(cell.value);
    default:
        break;
    }
    // Any other kind, such as an empty cell or an arrow, gives t at a point and nothing over an
    // interval.
    return point ? QStringLiteral("t") : QString();
}

QStringList latexLine(const ExamRow& row, const std::vector<ExamColumn>& columns)
{
    // Every row needs a cell for each column, and an infinite point column gives an empty cell
    // rather than a bar. When the list is empty, size() - 1 is -1, and the end >= 0 test skips it.
    QStringList out;
    for (std::size_t c = 0; c < columns.size(); ++c)
        // -∞ and +∞ are the table's ends, not points where f is undefined.
        out << (!columns[c].point || std::isfinite(columns[c].x.value) ? latexLineCell(row.cells[c], columns[c].point) : QString());
    // No dotted line at the table's two ends.
    for (qsizetype end : {qsizetype(0), out.size() - 1})
        if (end >= 0 && out[end] == QLatin1String("t"))
            out[end].clear();
    return out;
}

/// tkz-tab's line of variation: at each point, where its value stands (+/ at the top, -/ at
/// the bottom, R/ nothing), from the arrows on either side; at a double bar, the one-sided
/// limits on its two sides.
QStringList latexVariation(const ExamRow& f, const std::vector<ExamColumn>& columns)
{
    // Only an arrow cell has a direction; any other interval cell counts as having no arrow.
    const auto direction = [&](std::size_t c) {
        const ExamCell& cell = f.cells[c];
        return cell.kind == ExamCell::Kind::Arrow ? cell.property : Property::None;
    };
    // Where a value stands beside an arrow: at the top of a rise that ends, or of a fall that starts.
    const auto place = [](Property before, Property after, const Number* value) {
        // An infinite limit is placed by its sign alone, +∞ at the top and -∞ at the bottom,
        // whatever the arrows are.
        if (value && std::isinf(value->value))
            return value->value > 0 ? QStringLiteral("+") : QStringLiteral("-");
        // At a maximum, with ↗ before and ↘ after, before is Increasing, so the value stands at
        // the top, "+/".
        if (before == Property::Increasing || (before == Property::None && after == Property::Decreasing))
            return QStringLiteral("+");
        if (before == Property::Decreasing || (before == Property::None && after == Property::Increasing))
            return QStringLiteral("-");
        return QString();
    };
    QStringList var;
    // Steps by two, taking the columns to alternate point, interval, point from a point onwards; c
    // is then always a point, and c - 1 and c + 1 are the intervals beside it.
    for (std::size_t c = 0; c < columns.size(); c += 2) {
        const Property before = c > 0 ? direction(c - 1) : Property::None;
        const Property after = c + 1 < columns.size() ? direction(c + 1) : Property::None;
        const ExamCell& cell = f.cells[c];
        if (cell.kind == ExamCell::Kind::Undefined || cell.kind == ExamCell::Kind::Limits) {
            // A double bar, with the limits (or the arrows' ends) on either side of it.
            const bool leftSide = before != Property::None;
            const bool rightSide = after != Property::None;
            // Each side of the bar is placed from its own arrow only, together with that side's
            // limit when there is one.
            const QString left = leftSide ? place(before, Property::None, cell.hasLeft ? &cell.left : nullptr) : QString();
            const QString right = rightSide ? place(Property::None, after, cell.hasRight ? &cell.right : nullptr) : QString();
            // A side that has an arrow but no place, such as a constant stretch, is put at the
            // top. With ↗ up to +∞ on the left and ↗ from -∞ on the right, the code begins "+D-/"
            // and then gives both limits.
            QString code = (leftSide && left.isEmpty() ? QStringLiteral("+") : left) + QStringLiteral("D")
                + (rightSide && right.isEmpty() ? QStringLiteral("+") : right) + QStringLiteral("/ ");
            if (leftSide)
                code += cell.hasLeft ? latexText(cell.left) : QString();
            if (leftSide && rightSide)
                code += QStringLiteral(" / ");
            if (rightSide)
                code += cell.hasRight ? latexText(cell.right) : QString();
            var << code;
            continue;
        }
        const bool hasValue = cell.kind == ExamCell::Kind::Value || cell.kind == ExamCell::Kind::Extremum
            || cell.kind == ExamCell::Kind::Inflection;
        // A point beside arrows gets its place and, for a value, extremum or inflection, its
        // value. A point with no place, as between two constant stretches or with no arrow either
        // side, becomes R/.
        const QString at = place(before, after, nullptr);
        if (!at.isEmpty())
            var << at + QStringLiteral("/ ") + (hasValue ? latexText(cell.value) : QString());
        else
            var << QStringLiteral("R/");
    }
    return var;
}

// ---- The window's cells ----

QString signText(Property p)
{
    // Any other property, such as an undecided one, shows "?".
    switch (signOf(p)) {
    case Property::Positive: return QStringLiteral("+");
    case Property::Negative: return Minus;
    case Property::Null: return QStringLiteral("0");
    default: break;
    }
    return QStringLiteral("?");
}

QString arrow(Property p)
{
    switch (p) {
    case Property::Increasing: return QStringLiteral("↗");
    case Property::Decreasing: return QStringLiteral("↘");
    case Property::Constant: return QStringLiteral("→");
    default: break;
    }
    return QStringLiteral("?");
}

QString bend(Property p)
{
    switch (p) {
    case Property::ConcaveUp: return QStringLiteral("∪");
    case Property::ConcaveDown: return QStringLiteral("∩");
    case Property::Straight: return QStringLiteral("—");
    default: break;
    }
    return QStringLiteral("?");
}

// Writes one cell of the window's tables. point tells a point column from an interval, and
// domainKnown is false when the study stopped before it found any domain.
QString cellText(const ExamCell& cell, bool point, bool domainKnown)
{
    // A study stopped before it found the domain says nothing of where f is defined.
    if (!domainKnown && cell.kind == ExamCell::Kind::Undefined)
        return point ? QString() : QStringLiteral("?");
    // A piece the algebra alone speaks for (a tail of the whole line) keeps its sign, with its mark.
    const auto decided = [&](const QString& text) {
        // Proved shows the bare symbol and Symbolic shows the symbol with ≐; NotProved or Estimate
        // show only "?", so an unproved stretch shows no sign.
        return cell.standing == Standing::Proved ? text
            : cell.standing == Standing::Symbolic ? text + QLatin1Char(' ') + mark(cell.standing)
                                                  : QStringLiteral("?");
    };
    switch (cell.kind) {
    case ExamCell::Kind::Empty:
        return {};
    // A jump with both sides reads like "lim⁻ 1 | 2 | lim⁺ 3"; a mark is added only when the value
    // is not proved.
    case ExamCell::Kind::Value:
        // At a junction of branches, the one-sided limits that are not f(c) on either side of it.
        return (cell.hasLeft ? QStringLiteral("lim⁻ ") + number(cell.left) + QStringLiteral(" | ") : QString()) + number(cell.value)
            + (cell.hasRight ? QStringLiteral(" | lim⁺ ") + number(cell.right) : QString())
            + (cell.standing == Standing::Proved ? QString() : QLatin1Char(' ') + mark(cell.standing));
    case ExamCell::Kind::Sign:
        // At a point the sign carries its mark in every standing, even ✓.
        if (point)
            return signText(cell.property) + QLatin1Char(' ') + mark(cell.standing);
        return decided(signText(cell.property));
    case ExamCell::Kind::Arrow:
        return decided(arrow(cell.property));
    case ExamCell::Kind::Concave:
        return decided(bend(cell.property));
    case ExamCell::Kind::Undefined:
        return Undefined;
    case ExamCell::Kind::Limits: {
        // The one-sided limits on either side of the bar, as the exam writes them.
        QString text = (cell.hasLeft ? number(cell.left) + QLatin1Char(' ') : QString()) + Undefined
            + (cell.hasRight ? QLatin1Char(' ') + number(cell.right) : QString());
        // With both limits the cell reads "a ‖ b" and then the mark; a missing side is left out.
        return text + QLatin1Char(' ') + mark(cell.standing);
    }
    case ExamCell::Kind::Corner:
        return QStringLiteral("ponto anguloso ") + mark(cell.standing);
    case ExamCell::Kind::Extremum:
        // Every property other than Maximum is written as a minimum.
        return number(cell.value) + (cell.property == Property::Maximum ? QStringLiteral(" máx. ") : QStringLiteral(" mín. "))
            + mark(cell.standing);
    case ExamCell::Kind::Inflection:
        return number(cell.value) + QStringLiteral(" p.i. ") + mark(cell.standing);
    }
    // Reached only for a kind the switch does not name.
    return {};
}

// ---- The cells in words ----

/// A cell as a screen reader speaks it, with the name of its line ("f linha positiva"), so that
/// moving along a row says which row it is; a blank cell says "sem valor".
QString spokenCell(const ExamCell& cell, bool point, bool domainKnown, const QString& line)
{
    // Every spoken standing begins with a comma, as in "f linha positiva, provado".
    const QString said = QStringLiteral(", ") + spoken::standing(cell.standing, cell.why);
    // With the line "f linha" and Increasing, signOf gives Positive, and the words are "f linha
    // positiva".
    const auto sign = [&](Property p) {
        switch (signOf(p)) {
        case Property::Positive: return line + QStringLiteral(" positiva");
        case Property::Negative: return line + QStringLiteral(" negativa");
        case Property::Null: return line + QStringLiteral(" igual a zero");
        default: break;
        }
        return line + QStringLiteral(" com sinal não decidido");
    };
    if (!domainKnown && cell.kind == ExamCell::Kind::Undefined)
        return point ? QStringLiteral("sem valor") : sign(Property::Unknown);
    // Arrow and bend cells say their standing only when it is Symbolic; a proved one is said
    // plain.
    const QString tail = cell.standing == Standing::Symbolic ? said : QString();
    switch (cell.kind) {
    case ExamCell::Kind::Empty:
        break;
    case ExamCell::Kind::Value:
        return spoken::relation(line, cell.value)
            + (cell.hasLeft ? QStringLiteral(", limite à esquerda ") + spoken::number(cell.left) : QString())
            + (cell.hasRight ? QStringLiteral(", limite à direita ") + spoken::number(cell.right) : QString())
            + (cell.standing == Standing::Proved ? QString() : said);
    case ExamCell::Kind::Sign:
        if (point)
            return sign(cell.property) + said;
        if (cell.standing == Standing::Symbolic)
            return sign(cell.property) + said;
        // An unproved sign over an interval is spoken as undecided, without its standing.
        return sign(cell.standing == Standing::Proved ? cell.property : Property::Unknown);
    case ExamCell::Kind::Arrow:
        // These words name f whatever the row's name; any standing but Proved or Symbolic makes
        // the stretch undecided.
        if (cell.standing != Standing::Proved && cell.standing != Standing::Symbolic)
            return QStringLiteral("monotonia não decidida");
        switch (cell.property) {
        case Property::Increasing: return QStringLiteral("f crescente") + tail;
        case Property::Decreasing: return QStringLiteral("f decrescente") + tail;
        case Property::Constant: return QStringLiteral("f constante") + tail;
        default: return QStringLiteral("monotonia não decidida");
        }
    case ExamCell::Kind::Concave:
        if (cell.standing != Standing::Proved && cell.standing != Standing::Symbolic)
            return QStringLiteral("concavidade não decidida");
        switch (cell.property) {
        case Property::ConcaveUp: return QStringLiteral("concavidade voltada para cima") + tail;
        case Property::ConcaveDown: return QStringLiteral("concavidade voltada para baixo") + tail;
        case Property::Straight: return QStringLiteral("sem concavidade") + tail;
        default: return QStringLiteral("concavidade não decidida");
        }
    case ExamCell::Kind::Undefined:
        return line + QStringLiteral(" não definida");
    case ExamCell::Kind::Limits:
        return line + QStringLiteral(" não definida")
            + (cell.hasLeft ? QStringLiteral(", limite à esquerda ") + spoken::number(cell.left) : QString())
            + (cell.hasRight ? QStringLiteral(", limite à direita ") + spoken::number(cell.right) : QString()) + said;
    case ExamCell::Kind::Corner:
        return QStringLiteral("ponto anguloso") + said;
    case ExamCell::Kind::Extremum:
        return (cell.property == Property::Maximum ? QStringLiteral("máximo relativo ") : QStringLiteral("mínimo relativo "))
            + spoken::number(cell.value) + said;
    case ExamCell::Kind::Inflection:
        return QStringLiteral("ponto de inflexão, ") + spoken::relation(line, cell.value) + said;
    }
    // Reached by an empty cell and by any kind the switch does not name.
    return QStringLiteral("sem valor");
}

/// A table of the window from an exam table: its headers, its cells, what it leaves
/// undecided, and its tkz-tab lines.
/// The table from the first to the last point where f is defined, as the exam draws it: the
/// stretches of the window outside the domain's hull are left out.
ExamTable clipped(ExamTable exam, const StudyStatements& s)
{
    // The first domain piece gives the low end and the last one the high end, so the pieces are
    // taken to run in increasing x.
    const std::vector<const Statement*> domain = ofKind(s, StatementKind::Domain);
    // With no domain or no columns the table is kept whole.
    if (domain.empty() || exam.columns.empty())
        return exam;
    const double low = domain.front()->interval.from.at.value;
    const double high = domain.back()->interval.to.at.value;
    std::size_t first = 0;
    std::size_t last = exam.columns.size() - 1;
    // first moves on to the first point at or past low, and last moves back to the last point at
    // or before high; neither passes the other, so one column at least stays. Columns -∞, ]-∞; 0[,
    // 0, ]0; +∞[, +∞ with a domain [0; +∞[ keep 0, ]0; +∞[, +∞.
    while (first < last && !(exam.columns[first].point && exam.columns[first].x.value >= low))
        ++first;
    while (last > first && !(exam.columns[last].point && exam.columns[last].x.value <= high))
        --last;
    exam.columns = std::vector<ExamColumn>(exam.columns.begin() + static_cast<std::ptrdiff_t>(first),
                                           exam.columns.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    // Every row is cut at the same columns, so each row needs one cell per column of the exam
    // table.
    for (ExamRow& row : exam.rows)
        row.cells = std::vector<ExamCell>(row.cells.begin() + static_cast<std::ptrdiff_t>(first),
                                          row.cells.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    return exam;
}

// rowHeaders names the rows in order; unknownOf is the subject of the note on undecided signs,
// such as "O sinal de f'".
StudyTable table(const ExamTable& exam, const QString& title, const QStringList& rowHeaders, const QString& unknownOf,
                 bool domainKnown)
{
    StudyTable t;
    t.title = title;
    t.rowHeaders = rowHeaders;
    // A point column's header is the number of x, and it gets LaTeX of its own only when x has an
    // exact form or is infinite; latexTable derives the others from the header. An interval
    // column's header is its interval, and its two ends are its range.
    for (const ExamColumn& c : exam.columns)
        t.columns.push_back(c.point ? TableColumn{number(c.x), c.x.form || !std::isfinite(c.x.value) ? latexText(c.x) : QString(), true,
                                                  c.x.value, c.x.value, spoken::relation(QStringLiteral("x"), c.x)}
                                    : TableColumn{interval(c.between), QString(), false, c.between.from.at.value,
                                                  c.between.to.at.value, spoken::interval(c.between)});
    for (const QString& header : rowHeaders)
        t.spokenRowHeaders << spoken::function(header);
    for (std::size_t r = 0; r < exam.rows.size(); ++r) {
        const ExamRow& row = exam.rows[r];
        // Rows past the given headers are spoken as "f".
        const QString line = r < static_cast<std::size_t>(t.spokenRowHeaders.size()) ? t.spokenRowHeaders[static_cast<qsizetype>(r)]
                                                                                     : QStringLiteral("f");
        QStringList cells;
        QStringList said;
        for (std::size_t c = 0; c < exam.columns.size(); ++c) {
            cells << cellText(row.cells[c], exam.columns[c].point, domainKnown);
            said << spokenCell(row.cells[c], exam.columns[c].point, domainKnown, line);
        }
        t.rows.push_back(cells);
        t.spokenRows.push_back(said);
    }
    if (exam.rows.empty())
        return t;
    // Only the first two rows get tkz-tab code. In the variation table the second row, f, is a
    // line of variation; in the other tables it is a line of signs.
    t.latexRows.push_back(latexLine(exam.rows[0], exam.columns));
    if (exam.rows.size() > 1)
        t.latexRows.push_back(exam.which == ExamTable::Which::Variation ? latexVariation(exam.rows[1], exam.columns)
                                                                        : latexLine(exam.rows[1], exam.columns));
    // Intervals where the first row's sign is Unknown are gathered into one note, e.g. "O sinal de
    // f' não decidido em ]0; 1[, ]2; 3[."
    QStringList where;
    for (std::size_t c = 0; c < exam.columns.size(); ++c) {
        const ExamCell& cell = exam.rows[0].cells[c];
        if (!exam.columns[c].point && cell.kind == ExamCell::Kind::Sign && cell.property == Property::Unknown)
            where << t.columns[c].header;
    }
    if (!where.isEmpty())
        t.notes << unknownOf + QStringLiteral(" não decidido em ") + where.join(QStringLiteral(", ")) + QLatin1Char('.');
    return t;
}

/// The words before the intervals of a line, written and spoken.
struct Phrase {
    // The property whose statements the phrase introduces.
    Property property;
    QString written;
    // Said before the intervals, each of which is spoken with "no " and joined by " e ".
    QString spoken;
};

/// Statements of one kind told in words, one line per property, each interval as the
/// formatter writes it ("f é crescente em [-12; -1] e em [1; 12] ✓"); `said` gets the same
/// lines in words ("f é crescente no intervalo fechado de menos 12 a menos 1 e no ..., provado").
QStringList inWords(const StudyStatements& s, StatementKind kind, const std::vector<Phrase>& phrases, QStringList& said)
{
    // Phrases are taken in the order given, so the lines keep that order. A phrase with no
    // statement writes nothing, and each written line gets its spoken line in said at the same
    // time.
    QStringList lines;
    for (const Phrase& phrase : phrases) {
        QStringList intervals;
        QStringList spokenIntervals;
        Standing standing = Standing::Proved;
        for (const Statement* st : ofKind(s, kind))
            if (st->property == phrase.property) {
                intervals << interval(st->interval);
                spokenIntervals << QStringLiteral("no ") + spoken::interval(st->interval);
                // One unproved statement lowers the whole line; with several, the last unproved
                // one's standing is shown.
                if (st->standing != Standing::Proved)
                    standing = st->standing;
            }
        if (intervals.isEmpty())
            continue;
        lines << phrase.written + intervals.join(QStringLiteral(" e em ")) + QLatin1Char(' ') + mark(standing);
        said << phrase.spoken + spokenIntervals.join(QStringLiteral(" e ")) + QStringLiteral(", ") + spoken::standing(standing);
    }
    return lines;
}

} // namespace

QString standingMark(Standing standing)
{
    switch (standing) {
    case Standing::Proved:
        return QStringLiteral("✓");
    case Standing::NotProved:
        return QStringLiteral("?");
    case Standing::Symbolic: // the algebra system's word alone: between proved and estimated
        return QStringLiteral("≐");
    case Standing::Estimate:
        break;
    }
    // Estimate ends here, as would any value the switch does not name.
    return QStringLiteral("≈");
}

namespace {

// A bound of a branch as typed: a whole number is said as it is, any other as approximate.
Number boundNumber(double v)
{
    // 3 is exact, while 0.5 or an infinite bound is an estimate, and so is a whole number of
    // magnitude 1e15 or more.
    return std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15 ? Number::exactly(v) : Number::estimate(v);
}

// The branches and their junctions in words, from the same data the written lines come from.
void spokenBranches(const StudyStatements& s, QStringList& said)
{
    // One line for each branch, then three for each junction: its values and limits, its
    // continuity and its derivability, in the order in which makeReport writes the branch
    // sentences.
    for (const Branch& b : s.branches) {
        QStringList where;
        for (const BranchInterval& i : b.intervals)
            where << spoken::interval(Interval {End {boundNumber(i.lo), i.loClosed}, End {boundNumber(i.hi), i.hiClosed}});
        said << QStringLiteral("f de x igual a ") + spoken::expression(QString::fromStdString(b.expression))
                + QStringLiteral(" no ") + where.join(QStringLiteral(" e no "));
    }
    const auto side = [](const JunctionSide& j, const QString& name) {
        // A side that does not exist says nothing. One that exists but was not found says so, and
        // one that was found says its value and its standing.
        if (!j.exists)
            return QString();
        if (!j.known)
            return QStringLiteral("; ") + name + QStringLiteral(" não encontrado");
        return QStringLiteral("; ") + spoken::relation(name, j.value) + QStringLiteral(", ") + spoken::standing(j.standing);
    };
    for (const Junction& j : s.junctions) {
        const QString at = spoken::relation(QStringLiteral("x"), j.x);
        said << QStringLiteral("Em ") + at + QStringLiteral(": ")
                + (j.defined ? spoken::relation(QStringLiteral("f de x"), j.value) : QStringLiteral("f não está definida"))
                + side(j.left, QStringLiteral("limite à esquerda")) + side(j.right, QStringLiteral("limite à direita"));
        // A point where f is not defined is said as undefined, not as a discontinuity.
        said << (j.continuous ? QStringLiteral("f é contínua em ")
                              : j.defined ? QStringLiteral("f não é contínua em ") : QStringLiteral("f não está definida em "))
                + at + QStringLiteral(", ") + spoken::standing(j.continuity);
        said << (j.derivable ? QStringLiteral("f é derivável em ") : QStringLiteral("f não é derivável em ")) + at
                + side(j.derivativeLeft, QStringLiteral("derivada à esquerda")) + side(j.derivativeRight, QStringLiteral("derivada à direita"))
                + QStringLiteral(", ") + spoken::standing(j.derivability);
    }
}

} // namespace

StudyReport makeReport(const FunctionStudy& study, const ExactStudy* exact)
{
    // The exact forms are attached before the tables are built, so the tables and the lines both
    // see them.
    StudyStatements s = statementsOf(study);
    if (exact)
        attachExactForms(s, study, *exact);
    const ExamTables tables = examTables(s);
    StudyReport report;
    report.function = QStringLiteral("f(x) = ") + q(s.expression);
    // Both edges infinite means a study of the whole line. Otherwise a positive period means one
    // period of a periodic f, and anything else is a window.
    if (std::isinf(s.xmin) && std::isinf(s.xmax)) {
        report.window = QStringLiteral("Todo o domínio: ]-∞; +∞[");
        report.windowNote = QStringLiteral("O que se afirma vale em todo o domínio de f.");
        // When provedTo is finite, the note says that beyond |x| of that value what is marked ≐
        // rests on the algebra system alone.
        if (std::isfinite(study.provedTo))
            report.windowNote = QStringLiteral("O que se afirma vale em todo o domínio de f; para lá de |x| = ")
                + number(Number::exactly(study.provedTo)) + QStringLiteral(", o que se marca com ") + mark(Standing::Symbolic)
                + QStringLiteral(" é a palavra do sistema de álgebra.");
    } else if (study.period > 0) {
        report.window = QStringLiteral("Todo o domínio: f é periódica de período ") + q(study.periodForm.text) + QLatin1Char(' ')
            + mark(Standing::Symbolic) + QStringLiteral(", estudada no período ") + interval(between(s.xmin, s.xmax, true, true));
        report.windowNote = QStringLiteral("O que se afirma neste período repete-se de ") + q(study.periodForm.text) + QStringLiteral(" em ")
            + q(study.periodForm.text) + QStringLiteral(".");
    } else {
        report.window = QStringLiteral("Janela: ") + interval(between(s.xmin, s.xmax, true, true))
            + (s.degrees ? QStringLiteral(" (ângulos em graus)") : QString());
        report.windowNote = QStringLiteral("O que se afirma vale nesta janela; nada se afirma fora dela.");
    }
    // An incomplete study says so here; the lines below add ? wherever they claim an absence.
    if (!s.complete)
        report.state = QStringLiteral("Estudo incompleto: o tempo esgotou-se ou o estudo foi cancelado; "
                                      "o que falta não se afirma.");

    // Domain, and the points where f is not defined, or not smooth, inside it.
    StudyReport::Speech& said = report.speech;
    // A statement's standing with its reason, in the way the spoken lines end.
    const auto standing = [](const Statement& st) { return QStringLiteral(", ") + spoken::standing(st.standing, st.why); };
    QStringList pieces;
    QStringList saidPieces;
    for (const Statement* d : ofKind(s, StatementKind::Domain)) {
        // A piece whose ends coincide is a single point, written "{x}" and spoken "o ponto x igual
        // a …".
        const bool single = d->interval.from.at.value == d->interval.to.at.value;
        pieces << (single ? QStringLiteral("{") + number(d->interval.from.at) + QLatin1Char('}') : interval(d->interval));
        saidPieces << (single ? QStringLiteral("o ponto ") + spoken::relation(QStringLiteral("x"), d->interval.from.at)
                              : QStringLiteral("o ") + spoken::interval(d->interval));
    }
    // No pieces in a complete study is the empty set; in an incomplete one the domain is unknown.
    report.domain = pieces.isEmpty() ? (s.complete ? QStringLiteral("∅ (f não está definida em nenhum ponto da janela)")
                                                   : QStringLiteral("? (não determinado)"))
                                     : pieces.join(QStringLiteral(" ∪ "));
    said.domain = QStringLiteral("Domínio na janela: ")
        + (saidPieces.isEmpty() ? (s.complete ? QStringLiteral("vazio, f não está definida em nenhum ponto da janela")
                                              : QStringLiteral("não determinado"))
                                : saidPieces.join(QStringLiteral(" reunido com ")));
    // Pieces that run past a whole-line study's proved window are the algebra's word there.
    const auto domains = ofKind(s, StatementKind::Domain);
    // One ≐ is added after the whole domain when any of its pieces is Symbolic.
    if (std::any_of(domains.begin(), domains.end(), [](const Statement* d) { return d->standing == Standing::Symbolic; })) {
        report.domain += QLatin1Char(' ') + mark(Standing::Symbolic);
        said.domain += QStringLiteral(", ") + spoken::standing(Standing::Symbolic);
    }
    for (const Statement* h : ofKind(s, StatementKind::Hole)) {
        report.points << QStringLiteral("f não está definida em ") + relation(QStringLiteral("x"), h->x)
                + QStringLiteral("; o limite de f aí é ") + number(h->limit) + QLatin1Char(' ') + mark(h->standing);
        said.points << QStringLiteral("f não está definida em ") + spoken::relation(QStringLiteral("x"), h->x)
                + QStringLiteral("; o limite de f aí é ") + spoken::number(h->limit) + standing(*h);
    }
    // A junction of branches has its own lines, with what holds there.
    const auto atJunction = [&](const Statement* st) {
        // Corners and discontinuities that lie at a junction are skipped, since the junction's
        // lines say what holds there.
        return std::any_of(s.junctions.begin(), s.junctions.end(), [&](const Junction& j) { return atPoint(j, st->x.value); });
    };
    for (const Statement* c : ofKind(s, StatementKind::Corner)) {
        if (atJunction(c))
            continue;
        report.points << QStringLiteral("Ponto anguloso em ") + relation(QStringLiteral("x"), c->x)
                + (c->hasY ? QStringLiteral(", f(x) ") + q(relationText(c->y)) : QString())
                + QStringLiteral(": f é contínua, f' não existe ") + mark(c->standing) + reason(*c);
        said.points << QStringLiteral("Ponto anguloso em ") + spoken::relation(QStringLiteral("x"), c->x)
                + (c->hasY ? QStringLiteral(", ") + spoken::relation(QStringLiteral("f de x"), c->y) : QString())
                + QStringLiteral(": f é contínua, f linha não existe") + standing(*c);
    }
    for (const Statement* c : ofKind(s, StatementKind::Discontinuity)) {
        if (atJunction(c))
            continue;
        report.points << QStringLiteral("f pode não ser contínua em ") + relation(QStringLiteral("x"), c->x) + QLatin1Char(' ')
                + mark(c->standing);
        said.points << QStringLiteral("f pode não ser contínua em ") + spoken::relation(QStringLiteral("x"), c->x)
                + QStringLiteral(", ") + spoken::standing(c->standing);
    }

    // A function by branches: its branches, and what holds at each junction.
    for (const Branch& b : s.branches) {
        QStringList where;
        for (const BranchInterval& i : b.intervals)
            where << QString::fromStdString(branchIntervalText(i));
        report.branches << QStringLiteral("f(x) = ") + QString::fromStdString(b.expression) + QStringLiteral(" em ")
                + where.join(QStringLiteral(" ∪ "));
    }
    // Three written sentences from the core for each junction, matching the three spoken ones of
    // spokenBranches.
    for (const Junction& j : s.junctions)
        report.branches << QString::fromStdString(junctionValuesSentence(j)) << QString::fromStdString(continuitySentence(j))
                        << QString::fromStdString(derivabilitySentence(j));
    spokenBranches(s, said.branches);

    // Zeros: none is a claim too, proved when the sign of f is decided on the whole domain.
    for (const Statement* z : ofKind(s, StatementKind::Zero, 0)) {
        report.zeros << relation(QStringLiteral("x"), z->x) + QLatin1Char(' ') + mark(z->standing) + reason(*z);
        said.zeros << QStringLiteral("zero, ") + spoken::relation(QStringLiteral("x"), z->x) + standing(*z);
    }
    for (const Statement* z : ofKind(s, StatementKind::ZeroStretch, 0)) {
        report.zeros << QStringLiteral("f é nula em ") + interval(z->interval) + QLatin1Char(' ') + mark(z->standing);
        said.zeros << QStringLiteral("f é nula no ") + spoken::interval(z->interval) + QStringLiteral(", ")
                + spoken::standing(z->standing);
    }
    // With no zero and no stretch of zeros, the absence itself is the claim.
    if (report.zeros.isEmpty()) {
        const std::vector<const Statement*> signs = ofKind(s, StatementKind::Sign, 0);
        // The absence is proved only when the study is complete, found a domain, left nothing
        // undecided and proved every sign statement; otherwise it is marked "?".
        const bool decided = s.complete && !ofKind(s, StatementKind::Domain).empty() && ofKind(s, StatementKind::Undecided).empty()
            && std::all_of(signs.begin(), signs.end(), [](const Statement* p) { return p->standing == Standing::Proved; });
        report.zeros << QStringLiteral("Nenhum zero na janela ") + (decided ? QStringLiteral("✓") : QStringLiteral("?"));
        said.zeros << QStringLiteral("Nenhum zero na janela, ") + spoken::standing(decided ? Standing::Proved : Standing::NotProved);
    }

    // A study that finished, or found any domain piece, knows where f is defined; otherwise
    // cellText shows undefined cells as "?" or blank.
    const bool domainKnown = s.complete || !ofKind(s, StatementKind::Domain).empty();
    // Each exam table is clipped to the domain's hull before it becomes a StudyTable. The headers
    // name the rows: f alone for the sign, then f' and f, or f'' and f.
    report.sign = table(clipped(tables.sign, s), QStringLiteral("Quadro de sinal de f"), {QStringLiteral("f")}, QStringLiteral("O sinal de f"),
                        domainKnown);
    report.variation = table(clipped(tables.variation, s), QStringLiteral("Quadro de variação de f"), {QStringLiteral("f'"), QStringLiteral("f")},
                             QStringLiteral("O sinal de f'"), domainKnown);
    report.concavity = table(clipped(tables.concavity, s), QStringLiteral("Quadro de concavidades"), {QStringLiteral("f''"), QStringLiteral("f")},
                             QStringLiteral("O sinal de f''"), domainKnown);

    // The Unknown phrase comes last and gathers the intervals where monotony is undecided.
    report.monotony = inWords(s, StatementKind::Monotony,
                              {{Property::Increasing, QStringLiteral("f é crescente em "), QStringLiteral("f é crescente ")},
                               {Property::Decreasing, QStringLiteral("f é decrescente em "), QStringLiteral("f é decrescente ")},
                               {Property::Constant, QStringLiteral("f é constante em "), QStringLiteral("f é constante ")},
                               {Property::Unknown, QStringLiteral("Monotonia não decidida em "), QStringLiteral("Monotonia não decidida ")}},
                              said.monotony);
    report.concavityWords = inWords(s, StatementKind::Concavity,
                                    {{Property::ConcaveUp, QStringLiteral("O gráfico tem a concavidade voltada para cima em "),
                                      QStringLiteral("O gráfico tem a concavidade voltada para cima ")},
                                     {Property::ConcaveDown, QStringLiteral("O gráfico tem a concavidade voltada para baixo em "),
                                      QStringLiteral("O gráfico tem a concavidade voltada para baixo ")},
                                     {Property::Straight, QStringLiteral("O gráfico é um segmento de recta (sem concavidade) em "),
                                      QStringLiteral("O gráfico é um segmento de recta, sem concavidade, ")},
                                     {Property::Unknown, QStringLiteral("Concavidade não decidida em "),
                                      QStringLiteral("Concavidade não decidida ")}},
                                    said.concavityWords);

    // Extrema and inflection points in words.
    const auto spokenPoint = [](const Statement& st) {
        return spoken::relation(QStringLiteral("x"), st.x) + QStringLiteral(" e ") + spoken::relation(QStringLiteral("y"), st.y);
    };
    for (const Statement* e : ofKind(s, StatementKind::Extremum)) {
        const QString m = QLatin1Char(' ') + mark(e->standing) + reason(*e);
        // A stationary point that is neither maximum nor minimum is given as the point (x; y); an
        // extremum is given by its value and where it is.
        if (e->property == Property::Neither) {
            report.extrema << QStringLiteral("Ponto estacionário que não é extremo: ") + point(e->x, e->y) + m;
            said.extrema << QStringLiteral("Ponto estacionário que não é extremo, em ") + spokenPoint(*e) + standing(*e);
        } else {
            const QString kind = e->property == Property::Maximum ? QStringLiteral("Máximo relativo ") : QStringLiteral("Mínimo relativo ");
            report.extrema << kind + number(e->y) + QStringLiteral(" em ") + relation(QStringLiteral("x"), e->x) + m;
            said.extrema << kind + spoken::number(e->y) + QStringLiteral(" em ") + spoken::relation(QStringLiteral("x"), e->x)
                    + standing(*e);
        }
    }
    // What a study that stopped early did not find may still be there.
    const QString unsure = s.complete ? QString() : QStringLiteral(" ?");
    // A study that stopped early may have missed extrema, inflections or asymptotes, so its "none"
    // lines end in ? or "não provado".
    const QString saidUnsure = s.complete ? QString() : QStringLiteral(", não provado");
    if (report.extrema.isEmpty()) {
        report.extrema << QStringLiteral("Nenhum extremo relativo na janela") + unsure;
        said.extrema << QStringLiteral("Nenhum extremo relativo na janela") + saidUnsure;
    }
    for (const Statement* i : ofKind(s, StatementKind::Inflection)) {
        report.inflections << QStringLiteral("Ponto de inflexão ") + point(i->x, i->y) + QLatin1Char(' ') + mark(i->standing);
        said.inflections << QStringLiteral("Ponto de inflexão em ") + spokenPoint(*i) + standing(*i);
    }
    if (report.inflections.isEmpty()) {
        report.inflections << QStringLiteral("Nenhum ponto de inflexão na janela") + unsure;
        said.inflections << QStringLiteral("Nenhum ponto de inflexão na janela") + saidUnsure;
    }

    // Asymptotes: the vertical ones (one line for both sides of a line), then the estimates at
    // infinity, the left side first.
    QStringList vertical;
    QStringList saidVertical;
    const std::vector<const Statement*> verticals = ofKind(s, StatementKind::VerticalAsymptote);
    for (std::size_t i = 0; i < verticals.size(); ++i) {
        const Statement& a = *verticals[i];
        // A vertical asymptote already written at the same x is skipped, so one line covers both
        // sides.
        if (std::any_of(verticals.begin(), verticals.begin() + static_cast<std::ptrdiff_t>(i),
                        [&](const Statement* v) { return v->x.value == a.x.value; }))
            continue;
        Standing standing = Standing::Proved;
        // Counts the statements at this x and keeps the last unproved standing; only one side
        // found names that side.
        int sides = 0;
        for (const Statement* other : verticals)
            if (other->x.value == a.x.value) {
                ++sides;
                if (other->standing != Standing::Proved)
                    standing = other->standing;
            }
        QString text = QStringLiteral("Vertical: ") + relation(QStringLiteral("x"), a.x);
        if (sides == 1)
            text += a.side == Side::Left ? QStringLiteral(" (à esquerda de x)") : QStringLiteral(" (à direita de x)");
        // An estimate is said in words as well as with ≈.
        text += standing == Standing::Estimate ? QStringLiteral(" (estimativa numérica ≈)") : QLatin1Char(' ') + mark(standing);
        vertical << text;
        QString words = QStringLiteral("Assíntota vertical ") + spoken::relation(QStringLiteral("x"), a.x);
        if (sides == 1)
            words += a.side == Side::Left ? QStringLiteral(", à esquerda") : QStringLiteral(", à direita");
        words += standing == Standing::Estimate ? QStringLiteral(", estimativa numérica") : QStringLiteral(", ") + spoken::standing(standing);
        saidVertical << words;
    }
    QStringList far;
    QStringList saidFar;
    // Left side first, then right, so each side's asymptotes stay together.
    for (Side side : {Side::Left, Side::Right})
        for (const Statement* a : ofKind(s, StatementKind::Asymptote)) {
            if (a->side != side)
                continue;
            const QString which = (a->property == Property::Horizontal ? QStringLiteral("Horizontal ") : QStringLiteral("Oblíqua "))
                + (side == Side::Right ? QStringLiteral("à direita: ") : QStringLiteral("à esquerda: "));
            // The algebra's exact equation, with the standing of its word alone; the estimate agrees with it.
            if (const ExactForm* symbolic = exact ? asymptoteForm(*a, study, *exact) : nullptr) {
                // The exact equation is written, marked ≐, only when an ExactStudy is given and it
                // has a form for this asymptote; the estimate's reach in |x| is written beside it.
                far << which + q(symbolic->text) + QLatin1Char(' ') + mark(Standing::Symbolic)
                        + QStringLiteral(" (cálculo simbólico; a estimativa numérica concorda, vista até |x| ")
                        + q(relationText(Number::exactly(a->seenAt))) + QLatin1Char(')');
                QString words = q(symbolic->text);
                // The symbols of the exact text are spelled out for speech in this order, so "y =
                // 2x + 1" is spoken "y igual a 2x mais 1".
                for (const auto& [symbol, word] : {std::pair{" = ", " igual a "}, std::pair{" + ", " mais "}, std::pair{" - ", " menos "},
                                                   std::pair{"√", "raiz quadrada de "}, std::pair{"π", "pi"}})
                    words.replace(QString::fromUtf8(symbol), QString::fromUtf8(word));
                saidFar << QStringLiteral("Assíntota ") + which.toLower() + words + QStringLiteral(", ")
                        + spoken::standing(Standing::Symbolic);
                continue;
            }
            // Without an exact form, the estimated m and b are written as a line.
            far << which + line(a->m, a->b)
                    + QStringLiteral(" (estimativa numérica ≈, vista até |x| ") + q(relationText(Number::exactly(a->seenAt)))
                    + QLatin1Char(')');
            saidFar << (a->property == Property::Horizontal ? QStringLiteral("Assíntota horizontal ") : QStringLiteral("Assíntota oblíqua "))
                    + (side == Side::Right ? QStringLiteral("à direita: ") : QStringLiteral("à esquerda: ")) + spoken::line(a->m, a->b)
                    + QStringLiteral(", estimativa numérica, vista até ")
                    + spoken::relation(QStringLiteral("módulo de x"), Number::exactly(a->seenAt));
        }
    // Each empty group gets its own "none" line, with ? when the study stopped early.
    report.asymptotes = vertical.isEmpty() ? QStringList {QStringLiteral("Nenhuma assíntota vertical na janela") + unsure} : vertical;
    report.asymptotes += far.isEmpty() ? QStringList {QStringLiteral("Nenhuma assíntota horizontal ou oblíqua estimada") + unsure} : far;
    said.asymptotes = saidVertical.isEmpty() ? QStringList {QStringLiteral("Nenhuma assíntota vertical na janela") + saidUnsure} : saidVertical;
    said.asymptotes += saidFar.isEmpty() ? QStringList {QStringLiteral("Nenhuma assíntota horizontal ou oblíqua estimada") + saidUnsure}
                                         : saidFar;
    for (const Statement* l : ofKind(s, StatementKind::Limit)) {
        // At -∞ or +∞ x comes from one side only, which goes unsaid.
        const bool oneSide = !std::isfinite(l->x.value);
        report.limits << QStringLiteral("Quando x tende para ") + number(l->x)
                + (oneSide ? QString()
                   : l->side == Side::Left    ? QStringLiteral(" pela esquerda")
                                              : QStringLiteral(" pela direita"))
                + QStringLiteral(", f tende para ") + number(l->limit) + QLatin1Char(' ') + mark(l->standing);
        said.limits << QStringLiteral("Quando x tende para ") + spoken::number(l->x)
                + (oneSide ? QString() : l->side == Side::Left ? QStringLiteral(" pela esquerda") : QStringLiteral(" pela direita"))
                + QStringLiteral(", f tende para ") + spoken::number(l->limit) + QStringLiteral(", ") + spoken::standing(l->standing);
    }

    for (const Statement* u : ofKind(s, StatementKind::Undecided)) {
        // Each undecided interval comes with the reason the statement gives, written and spoken
        // alike.
        report.undecided << QStringLiteral("Por decidir em ") + interval(u->interval) + QStringLiteral(": ") + q(u->why);
        said.undecided << QStringLiteral("Por decidir no ") + spoken::interval(u->interval) + QStringLiteral(": ") + q(u->why);
    }

    report.legend = QStringLiteral("Legenda: ✓ provado na janela; ? não provado; = valor exacto; ≈ valor arredondado ou "
                                   "estimativa numérica; [ ou ] virado para o número: extremo fechado (pertence ao "
                                   "intervalo), virado para fora: extremo aberto; ‖ f não está definida.");
    said.legend = spoken::legend();
    if (exact) {
        // The symbolic entry goes just before " = valor exacto", so the legend reads "…; ? não
        // provado; ≐ cálculo simbólico (…); = valor exacto; …".
        report.legend.insert(report.legend.indexOf(QStringLiteral(" = valor exacto")),
                             QStringLiteral(" ≐ cálculo simbólico (a palavra do sistema de álgebra, sem prova);"));
        said.legend += QStringLiteral(" Cálculo simbólico: a palavra do sistema de álgebra, sem prova.");
        // exactNote is set only when exact forms were sought and the search did not finish.
        if (!exact->complete)
            report.exactNote = QStringLiteral("Formas exatas não encontradas a tempo.");
    }
    return report;
}

} // namespace zelvora::fullstudy
