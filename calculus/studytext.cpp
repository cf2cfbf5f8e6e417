// The whole study as Portuguese text, one statement a line, for the command line.

#include "calculus/exactforms.h"
#include "calculus/format.h"
#include "calculus/piecewise.h"

#include <algorithm>
#include <cmath>

namespace zelvora::calculus {

namespace {

// Appends text and a newline; every section writes through this.
void line(std::string& out, const std::string& text) { out += text + "\n"; }

// Builds the statements once and writes each section into out_ in a fixed order. Every section
// reads s_, which holds the exact forms when they are given.
class StudyText {
public:
    StudyText(const FunctionStudy& study, const ExactStudy* exact)
        : study_(study)
        , exact_(exact)
        , s_(statementsOf(study))
    {
        // The exact forms must be attached before any section reads s_, so this runs in the
        // constructor.
        if (exact)
            attachExactForms(s_, study, *exact);
    }

    std::string write()
    {
        // An infinite window end is shown open and a finite one closed, since closedness is taken
        // from isfinite.
        const Number a = Number::exactly(s_.xmin);
        const Number b = Number::exactly(s_.xmax);
        line(out_, "f(x) = " + s_.expression + ", na janela " + intervalText({{a, std::isfinite(a.value)}, {b, std::isfinite(b.value)}})
                       + (s_.degrees ? " (graus)" : ""));
        domain();
        singularPoints();
        orders();
        asymptotes();
        limitsAndUndecided();
        if (!s_.branches.empty())
            branches();
        // An incomplete study gets one closing line after all the sections.
        if (!s_.complete)
            line(out_, "O estudo ficou incompleto.");
        return out_;
    }

private:
    // Puts each statement of the kind and order on its own line, indented two spaces. It returns
    // an empty string when there is none, which the callers test to choose their fallback text.
    template <class Each>
    std::string list(StatementKind kind, int order, const Each& each) const
    {
        std::string text;
        for (const Statement* st : ofKind(s_, kind, order))
            text += "\n  " + each(*st);
        return text;
    }

    static std::string note(const Statement& st) { return "  " + standingNote(st.standing, st.why); }

    // "None" is qualified when some part of the window is undecided for this order, because a zero
    // could still lie there.
    std::string none(int order) const
    {
        return undecidedFor(study_.undecided, order) ? std::string(" nenhum fora das partes por decidir") : std::string(" nenhum");
    }

    void domain()
    {
        std::string domain;
        // A piece whose ends are equal is a single point and is written as a set {x}; the pieces
        // are joined by ∪.
        for (const Statement* d : ofKind(s_, StatementKind::Domain))
            domain += (domain.empty() ? "" : " ∪ ")
                + (d->interval.from.at.value == d->interval.to.at.value ? "{" + numberText(d->interval.from.at) + "}" : intervalText(d->interval));
        // Order -1 checks whether the domain itself is undecided somewhere in the window.
        const bool domainOpen = undecidedFor(study_.undecided, -1);
        if (domain.empty())
            domain = domainOpen ? "por decidir" : "vazio";
        else if (domainOpen)
            domain += " (por decidir em partes da janela)";
        const auto domains = ofKind(s_, StatementKind::Domain);
        // If any domain piece rests on symbolic calculation, the note names |x| = provedTo as the
        // limit of the proved part.
        if (std::any_of(domains.begin(), domains.end(), [](const Statement* d) { return d->standing == Standing::Symbolic; }))
            domain += "  (" + standingText(Standing::Symbolic) + " para lá de |x| = " + numberText(Number::exactly(study_.provedTo)) + ")";
        line(out_, "Domínio na janela: " + domain);
        if (study_.period > 0)
            line(out_, "f é periódica de período " + study_.periodForm.text + " " + numberText(Number::estimate(study_.period)) + "  ("
                           + standingText(Standing::Symbolic) + "): estudada num período, a janela");
    }

    void singularPoints()
    {
        // A junction of branches has its own lines below, with what holds there.
        const auto atJunction = [&](const Statement& st) {
            return std::any_of(s_.junctions.begin(), s_.junctions.end(), [&](const Junction& j) { return atPoint(j, st.x.value); });
        };
        std::string breaks;
        for (const StatementKind kind : {StatementKind::Corner, StatementKind::Discontinuity})
            for (const Statement* st : ofKind(s_, kind))
                if (!atJunction(*st))
                    breaks += "\n  x " + relationText(st->x)
                        + (kind == StatementKind::Corner ? "  (f é contínua, f' pode não existir: ponto anguloso, não provado)"
                                                         : "  (f pode não ser contínua)");
        if (!breaks.empty())
            line(out_, "Pontos singulares:" + breaks);
        // Holes are collected with order -1, the order the statements for f's points carry here.
        const std::string holes = list(StatementKind::Hole, -1, [&](const Statement& st) {
            return "x " + relationText(st.x) + ": f não está definida, e o limite de f aí é " + numberText(st.limit) + note(st);
        });
        if (!holes.empty())
            line(out_, "Pontos onde f não está definida, com limite finito:" + holes);
    }

    std::string zeros(int order) const
    {
        // Orders above 1 are all named f''.
        const std::string name = order == 0 ? "f" : order == 1 ? "f'" : "f''";
        std::string text = list(StatementKind::Zero, order, [&](const Statement& st) { return "x " + relationText(st.x) + note(st); })
            + list(StatementKind::ZeroStretch, order, [&](const Statement& st) { return name + " é nula em " + intervalText(st.interval) + note(st); });
        return text.empty() ? none(order) : text;
    }

    // Picks names[0] for positive, increasing or concave up, names[1] for their opposites,
    // names[2] for null, constant or straight, and names[3] otherwise. A Decreasing piece, for
    // example, shows names[1].
    std::string pieces(StatementKind kind, int order, const char* const names[4]) const
    {
        std::string text = list(kind, order, [&](const Statement& st) {
            const int i = st.property == Property::Positive || st.property == Property::Increasing || st.property == Property::ConcaveUp ? 0
                : st.property == Property::Negative || st.property == Property::Decreasing || st.property == Property::ConcaveDown ? 1
                : st.property == Property::Constant || st.property == Property::Straight || st.property == Property::Null           ? 2
                                                                                                                                     : 3;
            // Only symbolic pieces carry a standing note.
            return intervalText(st.interval) + "  " + names[i] + (st.standing == Standing::Symbolic ? note(st) : "");
        });
        return text.empty() ? " nada a dizer" : text;
    }

    /// The zeros and signs of f, f' and f'', with the extrema and the inflection points.
    void orders()
    {
        // Each array is indexed in the order that pieces() picks from.
        static const char* const signNames[4] = {"positivo", "negativo", "nulo", "?"};
        static const char* const monotonyNames[4] = {"crescente", "decrescente", "constante", "?"};
        static const char* const concavityNames[4] = {"concavidade voltada para cima", "concavidade voltada para baixo", "sem concavidade (recta)", "?"};
        line(out_, "Zeros de f:" + zeros(0));
        line(out_, "Sinal de f:" + pieces(StatementKind::Sign, 0, signNames));
        line(out_, "Zeros de f':" + zeros(1));
        line(out_, "Monotonia:" + pieces(StatementKind::Monotony, -1, monotonyNames));
        const std::string extrema = list(StatementKind::Extremum, -1, [&](const Statement& st) {
            const char* word = st.property == Property::Maximum ? "máximo relativo"
                : st.property == Property::Minimum              ? "mínimo relativo"
                                                                : "ponto estacionário (nem máximo nem mínimo)";
            return std::string(word) + " " + pointText(st.x, st.y) + note(st);
        });
        // Extrema come from the zeros of f', so an empty list is qualified by what is undecided
        // for order 1; inflection points use order 2 below.
        line(out_, "Extremos relativos:" + (extrema.empty() ? none(1) : extrema));
        line(out_, "Zeros de f'':" + zeros(2));
        line(out_, "Concavidade:" + pieces(StatementKind::Concavity, -1, concavityNames));
        const std::string inflections = list(StatementKind::Inflection, -1, [&](const Statement& st) { return pointText(st.x, st.y) + note(st); });
        line(out_, "Pontos de inflexão:" + (inflections.empty() ? none(2) : inflections));
    }

    void asymptotes()
    {
        const std::string asymptotes = list(StatementKind::VerticalAsymptote, -1, [](const Statement& st) {
                                           return "x " + relationText(st.x) + "  (vertical, " + sideText(st.side) + ")";
                                       })
            + list(StatementKind::Asymptote, -1, [&](const Statement& st) {
                  // The algebra's equation of the same asymptote, where it agrees with the estimate,
                  // with the standing of its word alone.
                  const ExactForm* symbolic = exact_ ? asymptoteForm(st, study_, *exact_) : nullptr;
                  // The symbolic equation is shown only when asymptoteForm finds one for this
                  // statement, with the numeric line kept beside it.
                  const std::string kind = std::string(st.property == Property::Horizontal ? "horizontal" : "oblíqua") + ", " + sideText(st.side);
                  const std::string seen = "vista até |x| " + relationText(Number::exactly(st.seenAt));
                  if (symbolic)
                      return symbolic->text + "  (" + kind + ", cálculo simbólico; estimativa numérica " + lineText(st.m, st.b) + ", " + seen + ")";
                  return lineText(st.m, st.b) + "  (" + kind + ", " + seen + ")";
              });
        line(out_, "Assíntotas (estimativas numéricas, não provadas):" + (asymptotes.empty() ? std::string(" nenhuma encontrada") : asymptotes));
    }

    void limitsAndUndecided()
    {
        // The study's limits at the open ends of the domain; the algebra's at -∞ and +∞.
        std::string ends;
        std::string infinite;
        // A limit whose x is infinite goes to the infinity list, and every other limit goes to the
        // list for the open ends of the domain.
        for (const Statement* st : ofKind(s_, StatementKind::Limit))
            (std::isinf(st->x.value) ? infinite : ends) += "\n  quando x tende para " + numberText(st->x)
                + sideOfLimit(*st) + ", f tende para " + numberText(st->limit) + note(*st);
        if (!ends.empty())
            line(out_, "Limites nos extremos abertos do domínio:" + ends);
        if (!infinite.empty())
            line(out_, "Limites no infinito:" + infinite);
        // This line appears only when exact forms were given but their search did not finish.
        if (exact_ && !exact_->complete)
            line(out_, "Formas exatas não encontradas a tempo.");
        // Each undecided stretch is shown with the reason it was left.
        const std::string undecided = list(StatementKind::Undecided, -1, [](const Statement& st) { return intervalText(st.interval) + ": " + st.why; });
        if (!undecided.empty())
            line(out_, "Por decidir:" + undecided);
    }

    void branches()
    {
        std::string branches;
        // The intervals of a branch are joined by ∪ into one description of where it holds.
        for (const Branch& br : s_.branches) {
            std::string where;
            for (const BranchInterval& i : br.intervals)
                where += (where.empty() ? "" : " ∪ ") + branchIntervalText(i);
            branches += "\n  f(x) = " + br.expression + " em " + where;
        }
        line(out_, "Ramos:" + branches);
        std::string continuity;
        std::string derivability;
        // Each junction gives two continuity lines (its values, then the verdict) and one
        // derivability line.
        for (const Junction& j : s_.junctions) {
            continuity += "\n  " + junctionValuesSentence(j) + "\n  " + continuitySentence(j);
            derivability += "\n  " + derivabilitySentence(j);
        }
        if (!s_.junctions.empty()) {
            line(out_, "Continuidade nas junções dos ramos:" + continuity);
            line(out_, "Derivabilidade nas junções dos ramos:" + derivability);
        }
    }

    const FunctionStudy& study_;
    const ExactStudy* exact_;
    StudyStatements s_;
    std::string out_;
};

} // namespace

// A fresh StudyText is built for each call, so out_ starts empty every time.
std::string studyText(const FunctionStudy& study, const ExactStudy* exact) { return StudyText(study, exact).write(); }

} // namespace zelvora::calculus
