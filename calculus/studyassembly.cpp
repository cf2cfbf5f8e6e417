#include "calculus/studyassembly.h"

#include "calculus/asymptotes.h"
#include "calculus/rootrefinement.h"
#include "calculus/signextension.h"

#include <algorithm>

namespace zelvora::calculus {

namespace {

const char* const Names[3] = {"f", "f'", "f''"};

} // namespace

void StudyAssembly::OpenPiece::open(double x, bool closed)
{
    from = x;
    closedFrom = closed;
}

void StudyAssembly::OpenPiece::close(double to, bool closed)
{
    if (from && *from <= to)
        domain.push_back({*from, to, closedFrom, closed});
    from.reset();
}

void StudyAssembly::assemble()
{
    // Segments: maximal runs of smooth subintervals; between them runs of singular or of
    // undefined ones.
    std::size_t i = 0;
    const std::size_t n = subs_.size();
    while (i < n) {
        const Subinterval& first = subs_[i];
        std::size_t j = i;
        if (first.kind == Subinterval::Smooth) {
            while (j + 1 < n && subs_[j + 1].kind == Subinterval::Smooth)
                ++j;
            if (!piece_.isOpen())
                piece_.open(first.a, true);
            segment(i, j);
            if (j + 1 < n && subs_[j + 1].kind == Subinterval::Undefined)
                piece_.close(subs_[j].b, true);
        } else if (first.kind == Subinterval::Undefined) {
            while (j + 1 < n && subs_[j + 1].kind == Subinterval::Undefined)
                ++j;
            piece_.close(first.a, false);
        } else {
            while (j + 1 < n && subs_[j + 1].kind == Subinterval::Singular)
                ++j;
            singularRun(i, j);
        }
        i = j + 1;
    }
    if (piece_.isOpen())
        piece_.close(out_.xmax, true);
    // The ends of the domain are all known now.
    for (const std::vector<SignItem>& items : derivativeItems_)
        endExtrema(items);
}

void StudyAssembly::singularRun(std::size_t i, std::size_t j)
{
    SingularRun run{i, j, subs_[i].a, subs_[j].b};
    for (std::size_t k = i; k <= j; ++k) {
        run.worst = worse(run.worst, subs_[k].definedness);
        run.rough = worse(run.rough, subs_[k].regularity);
        run.givenUp = run.givenUp || subs_[k].givenUp;
        run.tooLarge = run.tooLarge || subs_[k].tooLarge;
    }
    if (mustStop())
        run.givenUp = true;
    if (run.c1 - run.c0 > (out_.xmax - out_.xmin) * options_.pointWidth || (run.givenUp && budget_.stopped())) {
        undecidedGround(run);
        return;
    }
    const double p = shortestDoubleIn(run.c0, run.c1);
    const Ball fp = e_.valueAt(p);
    if (run.worst == Definedness::Everywhere) {
        breakPoint(run, p, fp);
        return;
    }
    const bool definedAtP = fp.definedEverywhere();
    domainEnd(run, p, definedAtP);
    if (definedAtP && fp.exactZero())
        exactZeroAt(p);
    addUnknownPieces(run.c0, run.c1);
}

/// Wide ground where the enclosures decided nothing.
void StudyAssembly::undecidedGround(const SingularRun& run)
{
    out_.undecided.push_back({run.c0, run.c1, reasonFor(run.givenUp, run.tooLarge, "não foi possível decidir onde f está definida e é contínua")});
    if (run.worst != Definedness::Everywhere) {
        if (piece_.isOpen())
            piece_.close(run.c0, false);
    } else if (!piece_.isOpen()) {
        piece_.open(run.c0, false);
    }
    addUnknownPieces(run.c0, run.c1);
}

/// Defined throughout: a jump or a corner.
void StudyAssembly::breakPoint(const SingularRun& run, double p, const Ball& fp)
{
    Break k{p, run.rough == Regularity::Corner, run.c0, run.c1};
    if (fp.definedEverywhere()) {
        k.defined = true;
        k.y = fp.mid();
        k.yLower = fp.lower();
        k.yUpper = fp.upper();
    }
    out_.breaks.push_back(k);
    if (!piece_.isOpen())
        piece_.open(run.c0, true);
    if (fp.exactZero())
        exactZeroAt(p);
    breakExtremum(run.i, run.j, p, fp, run.rough);
    addUnknownPieces(run.c0, run.c1);
}

/// Where f is not defined throughout the run: an end of a piece of the domain, a hole, a pole,
/// or a point of the domain alone.
void StudyAssembly::domainEnd(const SingularRun& run, double p, bool definedAtP)
{
    const bool leftIn = run.i > 0 && subs_[run.i - 1].kind == Subinterval::Smooth;
    const bool rightIn = run.j + 1 < subs_.size() && subs_[run.j + 1].kind == Subinterval::Smooth;
    const double c0 = run.c0;
    const double c1 = run.c1;
    const bool closed = run.worst == Definedness::PartClosed || definedAtP;
    if (leftIn && rightIn) {
        // An isolated point where f is undefined: f undefined at the estimate itself (a hole at
        // 1 of (x^2-1)/(x-1)), or |f| growing without bound towards it (a pole at an irrational
        // point, as tg(x) at the right angle).
        if (!definedAtP || grows(c0, -1, c1 - c0) || grows(c1, +1, c1 - c0)) {
            piece_.close(p, false);
            piece_.open(p, false);
            boundaries_.push_back({p, c0, c1, true, true});
        } else {
            out_.undecided.push_back({c0, c1, "não foi possível decidir se f está definida em todo este intervalo"});
        }
    } else if (leftIn) {
        piece_.close(p, closed);
        boundaries_.push_back({p, c0, c1, true, false});
    } else if (rightIn) {
        if (piece_.isOpen())
            piece_.close(c0, false);
        piece_.open(p, closed);
        boundaries_.push_back({p, c0, c1, false, true});
    } else if (definedAtP) {
        if (piece_.isOpen())
            piece_.close(c0, false);
        out_.domain.push_back({p, p, true, true});
    }
}

bool StudyAssembly::grows(double c, int side, double width)
{
    return growsWithoutBound(e_.function(), c, side, width, budget_);
}

/// Why a stretch is undecided: what could not be decided, and what stopped it.
std::string StudyAssembly::reasonFor(bool givenUp, bool tooLarge, const std::string& what) const
{
    if (givenUp && budget_.stopped())
        return what + " (" + budget_.reason() + ")";
    if (tooLarge)
        return what + " (os valores são demasiado grandes para serem calculados)";
    if (givenUp)
        return what + " (os intervalos calculados são demasiado largos)";
    return what;
}

/// A zero of f found exactly at a corner, a jump or an end of the domain: f(x) = 0 is computed
/// exactly there, so the zero is proved whatever f' does at that point.
void StudyAssembly::exactZeroAt(double x)
{
    Root r;
    r.x = r.from = r.to = x;
    r.exactAt = true;
    r.standing = Standing::Proved;
    out_.zeros.push_back(r);
}

/// "?" for f, f' and f'' over a stretch where nothing was decided.
void StudyAssembly::addUnknownPieces(double a, double b)
{
    for (int k = 0; k < 3; ++k)
        signsOf(out_, k).push_back({a, b, Sign::Unknown});
}

/// The analysis of f, f', f'' over the smooth subintervals i..j.
void StudyAssembly::segment(std::size_t i, std::size_t j)
{
    for (int k = 0; k < 3; ++k) {
        std::vector<SignItem> items = itemsOf(k, i, j);
        emit(k, items);
    }
}

std::vector<StudyAssembly::SignItem> StudyAssembly::itemsOf(int k, std::size_t i, std::size_t j)
{
    std::vector<SignItem> items;
    auto addSigned = [&](double a, double b, Sign s) {
        if (!(a < b))
            return;
        if (!items.empty() && items.back().kind == SignItem::Signed && items.back().sign == s && items.back().b == a) {
            items.back().b = b;
            return;
        }
        items.push_back({SignItem::Signed, a, b, s, Root{}, false, false});
    };
    for (std::size_t l = i; l <= j; ++l) {
        const Subinterval& sub = subs_[l];
        const SignClass& s = sub.g[k];
        if (s.kind == SignClass::OneSign) {
            addSigned(sub.a, sub.b, s.sign);
        } else if (s.kind == SignClass::IsolatedRoot) {
            const Root root = refineRoot(e_, k, sub.a, sub.b, s.left, s.right, options_, budget_);
            // The signs hold up to the bracket of the root, which holds the root itself.
            if (s.left != Sign::Zero)
                addSigned(sub.a, root.from, s.left);
            if (items.empty() || items.back().kind != SignItem::Root || items.back().root.x != root.x)
                items.push_back({SignItem::Root, root.x, root.x, Sign::Unknown, root, false, false});
            if (s.right != Sign::Zero)
                addSigned(root.to, sub.b, s.right);
        } else if (!items.empty() && items.back().kind == SignItem::Unknown && items.back().b == sub.a) {
            items.back().b = sub.b;
            items.back().givenUp = items.back().givenUp || sub.givenUp;
            items.back().tooLarge = items.back().tooLarge || sub.tooLarge;
        } else {
            items.push_back({SignItem::Unknown, sub.a, sub.b, Sign::Unknown, Root{}, sub.givenUp, sub.tooLarge});
        }
    }
    unknownStretches(k, items);
    return items;
}

/// Whether [a, b], between a sign and its opposite, holds exactly one root of f^(k), and a simple
/// one: f^(k) is continuous there and f^(k+1) keeps the sign f^(k) takes after it.
bool StudyAssembly::simpleRootBetween(int k, double a, double b, Sign after)
{
    const Jet<Ball> j = e_.jetOver(a, b);
    return component(j, k).smoothEverywhere() && component(j, k + 1).smoothEverywhere() && signOf(component(j, k + 1)) == after;
}

/// Unknown stretches: a narrow one between known signs is a root that could not be proved simple
/// (or no root at all); a wide one is undecided ground.
void StudyAssembly::unknownStretches(int k, std::vector<SignItem>& items)
{
    const double width = out_.xmax - out_.xmin;
    const std::string name = Names[k];
    for (std::size_t t = 0; t < items.size(); ++t) {
        SignItem& it = items[t];
        if (it.kind != SignItem::Unknown)
            continue;
        const Sign before = t > 0 && items[t - 1].kind == SignItem::Signed ? items[t - 1].sign : Sign::Unknown;
        const Sign after = t + 1 < items.size() && items[t + 1].kind == SignItem::Signed ? items[t + 1].sign : Sign::Unknown;
        if (mustStop())
            it.givenUp = true;
        if (it.b - it.a > width * options_.pointWidth || (it.givenUp && budget_.stopped())) {
            out_.undecided.push_back({it.a, it.b, reasonFor(it.givenUp, it.tooLarge, "não foi possível decidir o sinal de " + name), k});
            continue;
        }
        const double p = shortestDoubleIn(it.a, it.b);
        const bool exact = e_.at(p, k).exactZero();
        std::string why;
        if (isStrict(before) && isStrict(after) && before != after)
            why = name + " muda de sinal, mas não foi provado que o zero é simples";
        else if (isStrict(before) && before == after)
            why = exact ? name + " não muda de sinal: zero de multiplicidade par" : "possível zero de multiplicidade par";
        else if (exact)
            why = name + "(x) = 0 exactamente, mas não foi provado que o zero é simples";
        else
            continue; // next to an end of the domain, with no sign to compare: only "?"
        Root r;
        r.x = p;
        r.from = it.a;
        r.to = it.b;
        r.standing = Standing::NotProved;
        r.why = why;
        if (isStrict(before) && isStrict(after) && before != after && simpleRootBetween(k, it.a, it.b, after)) {
            r.standing = Standing::Proved;
            r.why.clear();
        }
        r.exactAt = exact;
        r.signKept = exact && isStrict(before) && before == after && signKeptAroundRoot(e_, k, p, it.a, it.b, before);
        it.kind = SignItem::Root;
        it.root = r;
        it.sign = Sign::Unknown;
    }
}

void StudyAssembly::emit(int k, const std::vector<SignItem>& items)
{
    std::vector<Root>& zeros = rootsOf(out_, k);
    std::vector<SignPiece>& signs = signsOf(out_, k);
    for (std::size_t t = 0; t < items.size(); ++t) {
        const SignItem& it = items[t];
        if (it.kind == SignItem::Signed) {
            signs.push_back({it.a, it.b, it.sign});
        } else if (it.kind == SignItem::Unknown) {
            signs.push_back({it.a, it.b, Sign::Unknown});
        } else {
            zeros.push_back(it.root);
            if (it.root.from < it.root.to && it.root.standing != Standing::Proved)
                signs.push_back({it.root.from, it.root.to, Sign::Unknown});
            const Sign before = t > 0 && items[t - 1].kind == SignItem::Signed ? items[t - 1].sign : Sign::Unknown;
            const Sign after = t + 1 < items.size() && items[t + 1].kind == SignItem::Signed ? items[t + 1].sign : Sign::Unknown;
            if (k == 1)
                stationary(it.root, before, after);
            else if (k == 2)
                inflection(it.root, before, after);
        }
    }
    if (k == 1)
        derivativeItems_.push_back(items);
}

/// Whether f on [a, b] stays on one side of f(p): below (a maximum) or above (a minimum).
bool StudyAssembly::valueCheck(double a, double b, double p, bool maximum)
{
    const Ball fp = e_.valueAt(p);
    const Ball around = e_.valueOver(std::min(a, p), std::max(b, p));
    if (!fp.definedEverywhere() || !around.definedEverywhere())
        return false;
    return maximum ? around.upper() <= fp.lower() : around.lower() >= fp.upper();
}

void StudyAssembly::stationary(const Root& r, Sign before, Sign after)
{
    if (!isStrict(before) || !isStrict(after))
        return;
    Extremum e;
    e.x = r.x;
    e.y = midValueAt(r.x);
    e.from = r.from;
    e.to = r.to;
    valueBounds(r, e.yLower, e.yUpper);
    if (before == after && r.signKept) {
        // f' is 0 at x alone and keeps its sign on both sides: f is strictly monotone across.
        e.kind = Extremum::Kind::Stationary;
        e.standing = Standing::Proved;
        e.from = e.to = r.x;
        const Ball v = e_.valueAt(r.x);
        e.yLower = v.lower();
        e.yUpper = v.upper();
    } else if (before == after) {
        e.kind = Extremum::Kind::Stationary;
        e.standing = Standing::NotProved;
    } else {
        // f' has one sign before [from, to] and the other after, and f is continuous: an
        // extremum of that kind lies in [from, to] (exactly at the root when it is simple).
        e.kind = before == Sign::Positive ? Extremum::Kind::Maximum : Extremum::Kind::Minimum;
        e.standing = Standing::Proved;
    }
    out_.extrema.push_back(e);
}

void StudyAssembly::inflection(const Root& r, Sign before, Sign after)
{
    if (!isStrict(before) || !isStrict(after) || before == after)
        return;
    // f'' changes sign across [from, to], inside a stretch where f is smooth.
    Inflection p{r.x, midValueAt(r.x), Standing::Proved, r.from, r.to};
    valueBounds(r, p.yLower, p.yUpper);
    out_.inflections.push_back(p);
}

/// Where f's value at the point of r lies: f over r's bracket.
void StudyAssembly::valueBounds(const Root& r, double& lower, double& upper)
{
    const Ball v = r.from < r.to ? e_.valueOver(r.from, r.to) : e_.valueAt(r.x);
    if (v.definedEverywhere()) {
        lower = v.lower();
        upper = v.upper();
    }
}

/// Closed ends of the domain inside the window are extrema, by where f goes next to them.
void StudyAssembly::endExtrema(const std::vector<SignItem>& items)
{
    if (items.empty())
        return;
    endExtremum(items, true);
    endExtremum(items, false);
}

void StudyAssembly::endExtremum(const std::vector<SignItem>& items, bool left)
{
    if (mustStop())
        return;
    const double end = left ? items.front().a : items.back().b;
    std::optional<double> p;
    for (const Boundary& bd : boundaries_) {
        const bool matches = left ? (bd.rightIn && !bd.leftIn && bd.c1 == end) : (bd.leftIn && !bd.rightIn && bd.c0 == end);
        if (matches) {
            p = bd.p;
            break;
        }
    }
    if (!p)
        return;
    const Ball fp = e_.valueAt(*p);
    if (!fp.definedEverywhere())
        return;
    // The first stretch of known monotony, going in from the end.
    const auto isKnown = [](const SignItem& it) { return it.kind == SignItem::Signed || it.kind == SignItem::Root; };
    const SignItem* known = nullptr;
    if (left) {
        const auto it = std::find_if(items.begin(), items.end(), isKnown);
        known = it == items.end() ? nullptr : &*it;
    } else {
        const auto it = std::find_if(items.rbegin(), items.rend(), isKnown);
        known = it == items.rend() ? nullptr : &*it;
    }
    if (known == nullptr || known->kind != SignItem::Signed || !isStrict(known->sign))
        return;
    const bool rising = known->sign == Sign::Positive;
    const bool maximum = left ? !rising : rising;
    Extremum e;
    e.kind = maximum ? Extremum::Kind::Maximum : Extremum::Kind::Minimum;
    e.x = e.from = e.to = *p;
    e.y = fp.mid();
    e.yLower = fp.lower();
    e.yUpper = fp.upper();
    const double q = left ? known->a : known->b;
    e.standing = valueCheck(std::min(*p, q), std::max(*p, q), *p, maximum) ? Standing::Proved : Standing::NotProved;
    out_.extrema.push_back(e);
}

/// A corner between two segments: an extremum when f' changes sign across it.
void StudyAssembly::breakExtremum(std::size_t i, std::size_t j, double p, const Ball& fp, Regularity rough)
{
    if (rough != Regularity::Corner || i == 0 || j + 1 >= subs_.size() || !fp.definedEverywhere())
        return;
    const Subinterval& l = subs_[i - 1];
    const Subinterval& r = subs_[j + 1];
    if (l.kind != Subinterval::Smooth || r.kind != Subinterval::Smooth)
        return;
    const SignClass& sl = l.g[1];
    const SignClass& sr = r.g[1];
    const Sign before = sl.kind == SignClass::OneSign ? sl.sign : (sl.kind == SignClass::IsolatedRoot ? sl.right : Sign::Unknown);
    const Sign after = sr.kind == SignClass::OneSign ? sr.sign : (sr.kind == SignClass::IsolatedRoot ? sr.left : Sign::Unknown);
    if (!isStrict(before) || !isStrict(after) || before == after)
        return;
    Extremum e;
    e.kind = before == Sign::Positive ? Extremum::Kind::Maximum : Extremum::Kind::Minimum;
    e.x = p;
    e.y = fp.mid();
    // f is continuous across the corner and f' keeps one sign on each side of it.
    e.from = subs_[i].a;
    e.to = subs_[j].b;
    const Ball around = e_.valueOver(e.from, e.to);
    if (around.definedEverywhere()) {
        e.yLower = around.lower();
        e.yUpper = around.upper();
    }
    e.standing = Standing::Proved;
    out_.extrema.push_back(e);
}

} // namespace zelvora::calculus
