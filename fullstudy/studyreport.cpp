#include "fullstudy/studyreport.h"

#include "calculus/piecewise.h"

#include "fullstudy/studyformat.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace zelvora::fullstudy {

namespace {

using namespace calculus;

const QString Undefined = QStringLiteral("‖");
const QString NotDefinedHere = QStringLiteral("não definida");
const QString Minus = QStringLiteral("−");

// Two abscissas this close, relative to the window, are one point of a table: the ends of
// neighbouring pieces and the zero between them are the same point refined to a double.
double closeness(const FunctionStudy& study)
{
    return 1e-9 * std::max(1.0, std::abs(study.xmax - study.xmin));
}

// A number inside a LaTeX formula: the decimal comma as {,}.
QString latexNumber(double value)
{
    QString text = rounded(value);
    text.replace(QStringLiteral(","), QStringLiteral("{,}"));
    text.replace(QStringLiteral(" × 10^"), QStringLiteral("\\times 10^{"));
    if (text.contains(QStringLiteral("10^{")))
        text += QLatin1Char('}');
    return QStringLiteral("$") + text + QStringLiteral("$");
}

class Layout {
public:
    explicit Layout(const FunctionStudy& study, const EdgeValues& edges)
        : study_(study), edges_(edges), eps_(closeness(study))
    {
    }

    bool same(double a, double b) const { return std::abs(a - b) <= eps_; }

    bool inDomain(double x) const
    {
        // A study stopped before it found the domain says nothing of where f is defined.
        if (study_.domain.empty() && !study_.complete)
            return true;
        for (const DomainPiece& d : study_.domain) {
            if (x > d.from + eps_ && x < d.to - eps_)
                return true;
            if ((same(x, d.from) && d.closedFrom) || (same(x, d.to) && d.closedTo))
                return true;
        }
        return false;
    }

    bool intervalInDomain(double a, double b) const
    {
        const double m = a + (b - a) / 2;
        for (const DomainPiece& d : study_.domain)
            if (m > d.from && m < d.to)
                return true;
        return false;
    }

    template <class Piece>
    const Piece* pieceAt(const std::vector<Piece>& pieces, double a, double b) const
    {
        const double m = a + (b - a) / 2;
        for (const Piece& p : pieces)
            if (m > p.from && m < p.to)
                return &p;
        return nullptr;
    }

    const Root* rootAt(const std::vector<Root>& roots, double x) const
    {
        for (const Root& r : roots)
            if (same(r.x, x) || (x >= r.from - eps_ && x <= r.to + eps_ && r.to - r.from <= 1e3 * eps_))
                return &r;
        return nullptr;
    }

    bool breakAt(double x, bool ofDerivative) const
    {
        return std::any_of(study_.breaks.begin(), study_.breaks.end(), [&](const Break& b) {
            return same(b.x, x) && (ofDerivative || !b.ofDerivative);
        });
    }

    /// The points of a table: the ends of its pieces and its special points, inside the
    /// window and the hull of the domain, sorted, the close ones merged.
    std::vector<double> points(const std::vector<double>& candidates) const
    {
        double low = study_.xmin;
        double high = study_.xmax;
        if (!study_.domain.empty()) {
            low = std::max(low, study_.domain.front().from);
            high = std::min(high, study_.domain.back().to);
        }
        std::vector<double> xs {low, high};
        for (double x : candidates)
            if (std::isfinite(x) && x >= low - eps_ && x <= high + eps_)
                xs.push_back(std::clamp(x, low, high));
        for (const DomainPiece& d : study_.domain)
            for (double x : {d.from, d.to})
                if (x >= low && x <= high)
                    xs.push_back(x);
        std::sort(xs.begin(), xs.end());
        std::vector<double> merged;
        for (double x : xs)
            if (merged.empty() || !same(merged.back(), x))
                merged.push_back(x);
        return merged;
    }

    /// Fills a table from its points: `pointCell(row, x)` and `intervalCell(row, a, b)`.
    void fill(StudyTable& table, const std::vector<double>& xs,
              const std::function<QString(int, double)>& pointCell,
              const std::function<QString(int, double, double)>& intervalCell) const
    {
        table.rows.assign(static_cast<std::size_t>(table.rowHeaders.size()), {});
        if (study_.domain.empty() && xs.size() < 2)
            return;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            table.columns.push_back({rounded(xs[i]), true, xs[i], xs[i]});
            for (int r = 0; r < table.rowHeaders.size(); ++r)
                table.rows[static_cast<std::size_t>(r)] << pointCell(r, xs[i]);
            if (i + 1 == xs.size())
                break;
            const double a = xs[i];
            const double b = xs[i + 1];
            const bool defined = intervalInDomain(a, b) || study_.domain.empty();
            table.columns.push_back({interval(a, b, false, false), false, a, b});
            for (int r = 0; r < table.rowHeaders.size(); ++r)
                table.rows[static_cast<std::size_t>(r)] << (defined ? intervalCell(r, a, b) : NotDefinedHere);
        }
    }

    QString edgeValue(double x) const
    {
        if (same(x, study_.xmin) && edges_.atMin && inDomain(x))
            return approx(*edges_.atMin);
        if (same(x, study_.xmax) && edges_.atMax && inDomain(x))
            return approx(*edges_.atMax);
        return {};
    }

    std::optional<double> edgeNumber(double x) const
    {
        if (same(x, study_.xmin) && edges_.atMin && inDomain(x))
            return edges_.atMin;
        if (same(x, study_.xmax) && edges_.atMax && inDomain(x))
            return edges_.atMax;
        return std::nullopt;
    }

    const FunctionStudy& study_;
    const EdgeValues& edges_;
    double eps_;
};

QString signText(Sign sign)
{
    switch (sign) {
    case Sign::Positive:
        return QStringLiteral("+");
    case Sign::Negative:
        return Minus;
    case Sign::Zero:
        return QStringLiteral("0");
    case Sign::Unknown:
        break;
    }
    return QStringLiteral("?");
}

QString arrow(MonotonyPiece::Direction d)
{
    switch (d) {
    case MonotonyPiece::Direction::Increasing:
        return QStringLiteral("↗");
    case MonotonyPiece::Direction::Decreasing:
        return QStringLiteral("↘");
    case MonotonyPiece::Direction::Unknown:
        return QStringLiteral("?");
    default: // f' is exactly 0: f is constant
        return QStringLiteral("→");
    }
}

QString bend(ConcavityPiece::Direction d)
{
    switch (d) {
    case ConcavityPiece::Direction::Up:
        return QStringLiteral("∪");
    case ConcavityPiece::Direction::Down:
        return QStringLiteral("∩");
    case ConcavityPiece::Direction::Unknown:
        return QStringLiteral("?");
    default: // f'' is exactly 0: a straight line
        return QStringLiteral("—");
    }
}

QString rootCell(const Root& r)
{
    return QStringLiteral("0 ") + standingMark(r.standing);
}

// The tkz-tab code of a cell of a line of signs.
QString latexLineCell(const QString& cell, bool point)
{
    if (cell == Undefined)
        return QStringLiteral("d");
    if (cell == NotDefinedHere)
        return QStringLiteral("h");
    if (cell.startsWith(QStringLiteral("0 ")))
        return QStringLiteral("z");
    if (cell == Minus)
        return QStringLiteral("-");
    if (cell == QStringLiteral("+"))
        return QStringLiteral("+");
    if (cell == QStringLiteral("∪"))
        return QStringLiteral("$\\cup$");
    if (cell == QStringLiteral("∩"))
        return QStringLiteral("$\\cap$");
    if (cell == QStringLiteral("?"))
        return QStringLiteral("?");
    return point && cell.isEmpty() ? QStringLiteral("t") : QString();
}

QStringList latexLine(const QStringList& cells, const std::vector<TableColumn>& columns)
{
    QStringList out;
    for (std::size_t c = 0; c < columns.size(); ++c)
        out << latexLineCell(cells[static_cast<qsizetype>(c)], columns[c].point);
    // No dotted line at the table's two ends.
    for (qsizetype end : {qsizetype(0), out.size() - 1})
        if (end >= 0 && out[end] == QLatin1String("t"))
            out[end].clear();
    return out;
}

QString rootLine(const Root& r)
{
    QString line = equalsOrApprox(QStringLiteral("x"), r.x) + QLatin1Char(' ') + standingMark(r.standing);
    if (r.standing != Standing::Proved) {
        line += QStringLiteral(" (não provado");
        if (!r.why.empty())
            line += QStringLiteral(": ") + QString::fromStdString(r.why);
        // The interval that holds it, when the hundredths can tell its ends apart.
        if (rounded(r.from) != rounded(r.to))
            line += QStringLiteral(", em ") + interval(r.from, r.to, true, true);
        line += QLatin1Char(')');
    }
    return line;
}

QString point(double x, double y)
{
    const bool exact = roundsExactly(x) && roundsExactly(y);
    return (exact ? QString() : QStringLiteral("≈ ")) + QLatin1Char('(') + rounded(x) + QStringLiteral("; ")
        + rounded(y) + QLatin1Char(')');
}


void noteUnknown(StudyTable& table, int row, const QString& what)
{
    QStringList where;
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        if (!table.columns[c].point && table.rows[static_cast<std::size_t>(row)][static_cast<qsizetype>(c)] == QStringLiteral("?"))
            where << table.columns[c].header;
    if (!where.isEmpty())
        table.notes << what + QStringLiteral(" não decidido em ") + where.join(QStringLiteral(", ")) + QLatin1Char('.');
}

} // namespace

QString standingMark(Standing standing)
{
    switch (standing) {
    case Standing::Proved:
        return QStringLiteral("✓");
    case Standing::NotProved:
        return QStringLiteral("?");
    case Standing::Estimate:
        break;
    }
    return QStringLiteral("≈");
}

StudyReport makeReport(const FunctionStudy& study, const EdgeValues& edges)
{
    StudyReport report;
    const Layout layout(study, edges);
    report.function = QStringLiteral("f(x) = ") + QString::fromStdString(study.expression);
    report.window = QStringLiteral("Janela: ") + interval(study.xmin, study.xmax, true, true)
        + (study.degrees ? QStringLiteral(" (ângulos em graus)") : QString());
    report.windowNote = QStringLiteral("O que se afirma vale nesta janela; nada se afirma fora dela.");
    if (!study.complete)
        report.state = QStringLiteral("Estudo incompleto: o tempo esgotou-se ou o estudo foi cancelado; "
                                      "o que falta não se afirma.");

    // Domain.
    QStringList pieces;
    for (const DomainPiece& d : study.domain)
        pieces << (d.from == d.to ? QStringLiteral("{") + rounded(d.from) + QStringLiteral("}")
                                  : interval(d.from, d.to, d.closedFrom, d.closedTo));
    report.domain = pieces.isEmpty() ? (study.complete ? QStringLiteral("∅ (f não está definida em nenhum ponto da janela)")
                                                       : QStringLiteral("? (não determinado)"))
                                     : pieces.join(QStringLiteral(" ∪ "));

    // A function by branches: its branches, and what holds at each junction.
    try {
        if (const std::optional<BranchDefinition> d = readBranches(study.expression)) {
            for (const Branch& b : d->branches) {
                QStringList where;
                for (const BranchInterval& i : b.intervals)
                    where << QString::fromStdString(branchIntervalText(i));
                report.branches << QStringLiteral("f(x) = ") + QString::fromStdString(b.expression) + QStringLiteral(" em ")
                        + where.join(QStringLiteral(" ∪ "));
            }
            for (const Junction& j : junctionsOf(*d, study.xmin, study.xmax))
                report.branches << QString::fromStdString(junctionValuesSentence(j))
                                << QString::fromStdString(continuitySentence(j))
                                << QString::fromStdString(derivabilitySentence(j));
        }
    } catch (const EquationError&) {
        // The study was made from this text, so it reads; nothing to add if it did not.
    }

    // Zeros.
    for (const Root& r : study.zeros)
        report.zeros << rootLine(r);
    if (study.zeros.empty()) {
        const bool decided = study.complete && !study.domain.empty()
            && std::none_of(study.sign.begin(), study.sign.end(), [](const SignPiece& p) { return p.sign == Sign::Unknown; });
        report.zeros << QStringLiteral("Nenhum zero na janela ") + (decided ? QStringLiteral("✓") : QStringLiteral("?"));
    }

    // Sign of f.
    {
        StudyTable& t = report.sign;
        t.title = QStringLiteral("Quadro de sinal de f");
        t.rowHeaders = {QStringLiteral("f")};
        std::vector<double> xs;
        for (const SignPiece& p : study.sign)
            xs.insert(xs.end(), {p.from, p.to});
        for (const Root& r : study.zeros)
            xs.push_back(r.x);
        layout.fill(
            t, layout.points(xs),
            [&](int, double x) {
                if (const Root* r = layout.rootAt(study.zeros, x))
                    return rootCell(*r);
                return layout.inDomain(x) ? QString() : Undefined;
            },
            [&](int, double a, double b) {
                const SignPiece* p = layout.pieceAt(study.sign, a, b);
                return p ? signText(p->sign) : QStringLiteral("?");
            });
        t.latexRows = {latexLine(t.rows.empty() ? QStringList() : t.rows[0], t.columns)};
        noteUnknown(t, 0, QStringLiteral("O sinal de f"));
    }

    // Variation: the sign of f' and the direction of f.
    {
        StudyTable& t = report.variation;
        t.title = QStringLiteral("Quadro de variação de f");
        t.rowHeaders = {QStringLiteral("f'"), QStringLiteral("f")};
        std::vector<double> xs;
        for (const SignPiece& p : study.derivativeSign)
            xs.insert(xs.end(), {p.from, p.to});
        for (const MonotonyPiece& p : study.monotony)
            xs.insert(xs.end(), {p.from, p.to});
        for (const Root& r : study.derivativeZeros)
            xs.push_back(r.x);
        for (const Extremum& e : study.extrema)
            xs.push_back(e.x);
        auto extremumAt = [&](double x) -> const Extremum* {
            for (const Extremum& e : study.extrema)
                if (layout.same(e.x, x))
                    return &e;
            return nullptr;
        };
        layout.fill(
            t, layout.points(xs),
            [&](int row, double x) -> QString {
                if (row == 0) {
                    if (const Root* r = layout.rootAt(study.derivativeZeros, x))
                        return rootCell(*r);
                    return layout.inDomain(x) && !layout.breakAt(x, true) ? QString() : Undefined;
                }
                if (const Extremum* e = extremumAt(x)) {
                    const QString kind = e->kind == Extremum::Kind::Maximum ? QStringLiteral(" máx.")
                        : e->kind == Extremum::Kind::Minimum                ? QStringLiteral(" mín.")
                                                                            : QString();
                    return approx(e->y) + kind + QLatin1Char(' ') + standingMark(e->standing);
                }
                if (!layout.inDomain(x))
                    return Undefined;
                return layout.edgeValue(x);
            },
            [&](int row, double a, double b) -> QString {
                if (row == 0) {
                    const SignPiece* p = layout.pieceAt(study.derivativeSign, a, b);
                    return p ? signText(p->sign) : QStringLiteral("?");
                }
                const MonotonyPiece* p = layout.pieceAt(study.monotony, a, b);
                return p ? arrow(p->direction) : QStringLiteral("?");
            });
        if (!t.rows.empty()) {
            t.latexRows.push_back(latexLine(t.rows[0], t.columns));
            // tkz-tab's line of variation: at each point, where the value stands (+/ at the top,
            // -/ at the bottom, R/ nothing), from the arrows on either side.
            QStringList var;
            const QStringList& f = t.rows[1];
            for (std::size_t c = 0; c < t.columns.size(); c += 2) {
                const QString before = c > 0 ? f[static_cast<qsizetype>(c - 1)] : QString();
                const QString after = c + 1 < t.columns.size() ? f[static_cast<qsizetype>(c + 1)] : QString();
                const double x = t.columns[c].from;
                QString value;
                if (const Extremum* e = extremumAt(x))
                    value = latexNumber(e->y);
                else if (const std::optional<double> v = layout.edgeNumber(x))
                    value = latexNumber(*v);
                const bool top = before == QStringLiteral("↗") || (before.isEmpty() && after == QStringLiteral("↘"));
                const bool bottom = before == QStringLiteral("↘") || (before.isEmpty() && after == QStringLiteral("↗"));
                if (f[static_cast<qsizetype>(c)] == Undefined) {
                    // A double bar, with the arrows' ends on either side of it: at the top
                    // where f rises to it or falls from it.
                    const QString left = before.isEmpty() ? QString()
                        : before == QStringLiteral("↗")   ? QStringLiteral("+")
                                                           : QStringLiteral("-");
                    const QString right = after.isEmpty() ? QString()
                        : after == QStringLiteral("↘")    ? QStringLiteral("+")
                                                           : QStringLiteral("-");
                    var << left + QStringLiteral("D") + right + QStringLiteral("/ ")
                            + (left.isEmpty() || right.isEmpty() ? QString() : QStringLiteral("/ "));
                }
                else if (top || bottom)
                    var << (top ? QStringLiteral("+/ ") : QStringLiteral("-/ ")) + value;
                else
                    var << QStringLiteral("R/");
            }
            t.latexRows.push_back(var);
        }
        noteUnknown(t, 0, QStringLiteral("O sinal de f'"));
    }

    // Concavity: the sign of f'' and the concavity of the graph.
    {
        StudyTable& t = report.concavity;
        t.title = QStringLiteral("Quadro de concavidades");
        t.rowHeaders = {QStringLiteral("f''"), QStringLiteral("f")};
        std::vector<double> xs;
        for (const SignPiece& p : study.secondSign)
            xs.insert(xs.end(), {p.from, p.to});
        for (const ConcavityPiece& p : study.concavity)
            xs.insert(xs.end(), {p.from, p.to});
        for (const Root& r : study.secondZeros)
            xs.push_back(r.x);
        for (const Inflection& i : study.inflections)
            xs.push_back(i.x);
        layout.fill(
            t, layout.points(xs),
            [&](int row, double x) -> QString {
                if (row == 0) {
                    if (const Root* r = layout.rootAt(study.secondZeros, x))
                        return rootCell(*r);
                    return layout.inDomain(x) && !layout.breakAt(x, true) ? QString() : Undefined;
                }
                for (const Inflection& i : study.inflections)
                    if (layout.same(i.x, x))
                        return approx(i.y) + QStringLiteral(" p.i. ") + standingMark(i.standing);
                if (!layout.inDomain(x))
                    return Undefined;
                return layout.edgeValue(x);
            },
            [&](int row, double a, double b) -> QString {
                if (row == 0) {
                    const SignPiece* p = layout.pieceAt(study.secondSign, a, b);
                    return p ? signText(p->sign) : QStringLiteral("?");
                }
                const ConcavityPiece* p = layout.pieceAt(study.concavity, a, b);
                return p ? bend(p->direction) : QStringLiteral("?");
            });
        if (!t.rows.empty()) {
            t.latexRows.push_back(latexLine(t.rows[0], t.columns));
            QStringList f;
            for (std::size_t c = 0; c < t.columns.size(); ++c) {
                const QString& cell = t.rows[1][static_cast<qsizetype>(c)];
                if (!t.columns[c].point || cell == Undefined) {
                    f << latexLineCell(cell, t.columns[c].point);
                    continue;
                }
                bool found = false;
                for (const Inflection& i : study.inflections)
                    if (layout.same(i.x, t.columns[c].from)) {
                        f << latexNumber(i.y);
                        found = true;
                    }
                if (!found) {
                    const std::optional<double> v = layout.edgeNumber(t.columns[c].from);
                    f << (v ? latexNumber(*v) : QString());
                }
            }
            t.latexRows.push_back(f);
        }
        noteUnknown(t, 0, QStringLiteral("O sinal de f''"));
    }

    // Monotony and concavity in words, as the exam writes them: each interval closed at an end
    // where f is defined, neighbouring intervals of the same direction joined across a point
    // where f is defined.
    auto inWords = [&](auto pieces, auto unknown, auto phrase) {
        std::vector<std::tuple<double, double, int>> joined;
        for (const auto& p : pieces) {
            // A piece narrower than a point of the tables (what is left undecided beside a pole
            // or an end of the domain) says nothing of an interval.
            if (p.to - p.from <= layout.eps_)
                continue;
            const int d = static_cast<int>(p.direction);
            if (!joined.empty() && std::get<2>(joined.back()) == d && layout.same(std::get<1>(joined.back()), p.from)
                && layout.inDomain(p.from))
                std::get<1>(joined.back()) = p.to;
            else
                joined.emplace_back(p.from, p.to, d);
        }
        std::map<int, QStringList> byDirection;
        for (const auto& [from, to, d] : joined)
            byDirection[d] << interval(from, to, layout.inDomain(from), layout.inDomain(to));
        QStringList lines;
        for (const auto& [d, intervals] : byDirection)
            lines << phrase(d) + intervals.join(QStringLiteral(" e em ")) + (d == unknown ? QString() : QStringLiteral(" ✓"));
        return lines;
    };
    report.monotony = inWords(study.monotony, static_cast<int>(MonotonyPiece::Direction::Unknown), [](int d) {
        switch (static_cast<MonotonyPiece::Direction>(d)) {
        case MonotonyPiece::Direction::Increasing:
            return QStringLiteral("f é crescente em ");
        case MonotonyPiece::Direction::Decreasing:
            return QStringLiteral("f é decrescente em ");
        case MonotonyPiece::Direction::Unknown:
            return QStringLiteral("Monotonia não decidida em ");
        default:
            break;
        }
        return QStringLiteral("f é constante em ");
    });
    report.concavityWords = inWords(study.concavity, static_cast<int>(ConcavityPiece::Direction::Unknown), [](int d) {
        switch (static_cast<ConcavityPiece::Direction>(d)) {
        case ConcavityPiece::Direction::Up:
            return QStringLiteral("O gráfico tem a concavidade voltada para cima em ");
        case ConcavityPiece::Direction::Down:
            return QStringLiteral("O gráfico tem a concavidade voltada para baixo em ");
        case ConcavityPiece::Direction::Unknown:
            return QStringLiteral("Concavidade não decidida em ");
        default:
            break;
        }
        return QStringLiteral("O gráfico é um segmento de recta (sem concavidade) em ");
    });

    // Extrema and inflection points in words.
    for (const Extremum& e : study.extrema) {
        const QString mark = QLatin1Char(' ') + standingMark(e.standing);
        switch (e.kind) {
        case Extremum::Kind::Maximum:
            report.extrema << QStringLiteral("Máximo relativo ") + approx(e.y) + QStringLiteral(" em ")
                    + equalsOrApprox(QStringLiteral("x"), e.x) + mark;
            break;
        case Extremum::Kind::Minimum:
            report.extrema << QStringLiteral("Mínimo relativo ") + approx(e.y) + QStringLiteral(" em ")
                    + equalsOrApprox(QStringLiteral("x"), e.x) + mark;
            break;
        case Extremum::Kind::Stationary:
            report.extrema << QStringLiteral("Ponto estacionário que não é extremo: ") + point(e.x, e.y) + mark;
            break;
        }
    }
    // What a study that stopped early did not find may still be there.
    const QString unsure = study.complete ? QString() : QStringLiteral(" ?");
    if (study.extrema.empty())
        report.extrema << QStringLiteral("Nenhum extremo relativo na janela") + unsure;
    for (const Inflection& i : study.inflections)
        report.inflections << QStringLiteral("Ponto de inflexão ") + point(i.x, i.y) + QLatin1Char(' ')
                + standingMark(i.standing);
    if (study.inflections.empty())
        report.inflections << QStringLiteral("Nenhum ponto de inflexão na janela") + unsure;

    // Asymptotes: the vertical ones (one line for both sides of a line), then the estimates at
    // infinity, the left side first.
    QStringList vertical;
    QStringList far;
    std::vector<const Asymptote*> verticals;
    for (const Asymptote& a : study.asymptotes)
        if (a.kind == Asymptote::Kind::Vertical
            && std::none_of(verticals.begin(), verticals.end(), [&](const Asymptote* v) { return layout.same(v->x, a.x); }))
            verticals.push_back(&a);
    for (const Asymptote* a : verticals) {
        Standing standing = Standing::Proved;
        int sides = 0;
        for (const Asymptote& other : study.asymptotes)
            if (other.kind == Asymptote::Kind::Vertical && layout.same(other.x, a->x)) {
                ++sides;
                if (other.standing != Standing::Proved)
                    standing = other.standing;
            }
        QString line = QStringLiteral("Vertical: ") + equalsOrApprox(QStringLiteral("x"), a->x);
        if (sides == 1)
            line += a->side == Asymptote::Side::Left ? QStringLiteral(" (à esquerda de x)") : QStringLiteral(" (à direita de x)");
        line += standing == Standing::Estimate ? QStringLiteral(" (estimativa numérica ≈)") : QLatin1Char(' ') + standingMark(standing);
        vertical << line;
    }
    for (Asymptote::Side side : {Asymptote::Side::Left, Asymptote::Side::Right})
        for (const Asymptote& a : study.asymptotes) {
            if (a.kind == Asymptote::Kind::Vertical || a.side != side)
                continue;
            const bool right = side == Asymptote::Side::Right;
            far << (a.kind == Asymptote::Kind::Horizontal ? QStringLiteral("Horizontal ") : QStringLiteral("Oblíqua "))
                    + (right ? QStringLiteral("à direita: ") : QStringLiteral("à esquerda: ")) + lineEquation(a.m, a.b)
                    + QStringLiteral(" (estimativa numérica ≈, vista até x = ")
                    + rounded(right ? std::abs(a.seenAt) : -std::abs(a.seenAt)) + QLatin1Char(')');
        }
    report.asymptotes = vertical.isEmpty() ? QStringList {QStringLiteral("Nenhuma assíntota vertical na janela") + unsure} : vertical;
    report.asymptotes += far.isEmpty() ? QStringList {QStringLiteral("Nenhuma assíntota horizontal ou oblíqua estimada") + unsure} : far;

    for (const Undecided& u : study.undecided)
        report.undecided << QStringLiteral("Em ") + interval(u.from, u.to, true, true) + QStringLiteral(": ")
                + QString::fromStdString(u.why);

    report.legend = QStringLiteral("Legenda: ✓ provado na janela; ? não provado; ≈ valor arredondado às centésimas "
                                   "ou estimativa numérica; ‖ f não está definida.");
    return report;
}

} // namespace zelvora::fullstudy
