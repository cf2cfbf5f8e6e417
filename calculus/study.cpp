#include "calculus/study.h"

#include "calculus/asymptotes.h"
#include "calculus/ball.h"
#include "calculus/budget.h"
#include "calculus/function.h"
#include "calculus/jet.h"
#include "calculus/removable.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>

namespace zelvora::calculus {

namespace {

const char* const Names[3] = {"f", "f'", "f''"};

/// What the enclosures say of f^(k) on a piece where f is defined and smooth.
struct Settled {
    enum Kind { Open, Signed, OneRoot } kind = Open;
    Sign sign = Sign::Unknown;  // Signed: the sign on the whole closed piece
    Sign left = Sign::Unknown;  // OneRoot: the signs at the two ends (one may be Zero: the root)
    Sign right = Sign::Unknown;
};

struct Leaf {
    double a = 0;
    double b = 0;
    enum Kind { Regular, Outside, Special } kind = Special;
    Definedness definedness = Definedness::Everywhere;
    Regularity regularity = Regularity::Smooth;
    Settled g[3];
    bool stopped = false;  // left undecided by the time budget, a cancel or too many pieces
    bool tooLarge = false; // f, f' or f'' passed the cap of the balls somewhere on it
};

Sign signOf(const Ball& b)
{
    if (b.exactZero())
        return Sign::Zero;
    if (b.positive())
        return Sign::Positive;
    if (b.negative())
        return Sign::Negative;
    return Sign::Unknown;
}

bool strict(Sign s) { return s == Sign::Positive || s == Sign::Negative; }

const Ball& component(const Jet<Ball>& j, int k)
{
    switch (k) {
    case 0: return j.v;
    case 1: return j.d1;
    case 2: return j.d2;
    default: return j.d3;
    }
}

double component(const Jet<double>& j, int k)
{
    switch (k) {
    case 0: return j.v;
    case 1: return j.d1;
    case 2: return j.d2;
    default: return j.d3;
    }
}

class Study {
public:
    Study(const Function& f, FunctionStudy& out, const StudyOptions& options)
        : f_(f)
        , out_(out)
        , options_(options)
        , budget_(options, Budget::StudyWords)
    {
    }

    /// Only where f is not defined or not smooth, and the limits there: the pieces where f is
    /// smooth are not split, the signs of f, f', f'' are not sought.
    void runHoles()
    {
        if (!(out_.xmin < out_.xmax) || !std::isfinite(out_.xmin) || !std::isfinite(out_.xmax))
            return;
        holesOnly_ = true;
        subdivide(1);
        walk();
        verticalAsymptotes();
    }

    void run()
    {
        if (!(out_.xmin < out_.xmax) || !std::isfinite(out_.xmin) || !std::isfinite(out_.xmax)) {
            out_.undecided.push_back({out_.xmin, out_.xmax, "A janela não é um intervalo válido."});
            out_.complete = false;
            return;
        }
        say("A estudar o domínio e o sinal de f, f' e f''…");
        subdivide(5);
        say("A construir o domínio e os zeros…");
        walk();
        reachPoints();
        zerosReached();
        edgeValue(out_.xmin, out_.atXmin);
        edgeValue(out_.xmax, out_.atXmax);
        say("A estimar as assíntotas…");
        verticalAsymptotes();
        farAsymptotes(+1);
        farAsymptotes(-1);
        if (budget_.stopped())
            out_.complete = false;
    }

private:
    // ---- Limits and feedback ----

    void say(const char* line) const
    {
        if (options_.progress)
            options_.progress(line);
    }

    bool mustStop() { return budget_.exhausted(); }

    // ---- Evaluations ----

    Jet<Ball> jetOver(double a, double b) const { return f_.jet(Jet<Ball>::variable(Ball::interval(a, b))); }

    const Jet<Ball>& jetAt(double x)
    {
        auto found = points_.find(x);
        if (found != points_.end())
            return found->second;
        return points_.emplace(x, f_.jet(Jet<Ball>::variable(Ball(x)))).first->second;
    }

    Ball valueOver(double a, double b) const { return f_.value(Ball::interval(a, b)); }

    /// f^(k) at the point x, as a ball.
    Ball at(double x, int k)
    {
        if (k == 0)
            return f_.value(Ball(x));
        return component(jetAt(x), k);
    }

    // ---- Subdivision ----

    Leaf classify(double a, double b)
    {
        Leaf leaf;
        leaf.a = a;
        leaf.b = b;
        if (holesOnly_) {
            // Where f is defined and smooth is all that is asked: f's value tells it.
            const Ball v = valueOver(a, b);
            leaf.definedness = v.definedness;
            leaf.regularity = v.regularity;
            leaf.tooLarge = v.tooLarge;
            leaf.kind = v.definedness == Definedness::Nowhere ? Leaf::Outside : v.smoothEverywhere() ? Leaf::Regular : Leaf::Special;
            return leaf;
        }
        const Jet<Ball> j = jetOver(a, b);
        leaf.definedness = j.v.definedness;
        leaf.regularity = j.v.regularity;
        leaf.tooLarge = j.v.tooLarge || j.d1.tooLarge || j.d2.tooLarge || j.d3.tooLarge;
        if (j.v.definedness == Definedness::Nowhere) {
            leaf.kind = Leaf::Outside;
            return leaf;
        }
        if (!j.v.smoothEverywhere()) {
            leaf.kind = Leaf::Special;
            return leaf;
        }
        leaf.kind = Leaf::Regular;
        const Jet<Ball> tight = meanValue(j, a, b);
        for (int k = 0; k < 3; ++k)
            leaf.g[k] = settle(tight, k, a, b);
        return leaf;
    }

    /// Narrower enclosures of f, f', f'' on a piece where f is smooth, by the mean value theorem:
    /// g([a, b]) lies in g(m) + g'([a, b]) ([a, b] - m). Where the direct enclosure suffers from
    /// a variable met twice (sen(x)/x near 0), this one shrinks with the piece.
    Jet<Ball> meanValue(const Jet<Ball>& j, double a, double b)
    {
        const double m = a + (b - a) / 2;
        if (!(m > a && m < b))
            return j;
        const Jet<Ball> at = jetAt(m);
        const Ball offset = Ball::interval(a, b) - Ball(m);
        Jet<Ball> r = j;
        for (int k = 0; k < 3; ++k) {
            const Ball mvf = component(at, k) + component(j, k + 1) * offset;
            Ball& out = k == 0 ? r.v : (k == 1 ? r.d1 : r.d2);
            if (!mvf.finite())
                continue;
            if (!out.finite())
                out = mvf;
            else
                arb_intersection(out.raw(), component(j, k).raw(), mvf.raw(), Ball::precision());
        }
        return r;
    }

    Settled settle(const Jet<Ball>& j, int k, double a, double b)
    {
        Settled s;
        const Ball& g = component(j, k);
        if (!g.finite())
            return s;
        const Sign whole = signOf(g);
        if (whole != Sign::Unknown) {
            s.kind = Settled::Signed;
            s.sign = whole;
            return s;
        }
        // g strictly monotone on [a, b]: its signs at the ends decide it.
        const Ball& slope = component(j, k + 1);
        if (!slope.finite() || slope.containsZero())
            return s;
        const Sign left = signOf(component(jetAt(a), k));
        const Sign right = signOf(component(jetAt(b), k));
        if (left == Sign::Unknown || right == Sign::Unknown || (left == Sign::Zero && right == Sign::Zero))
            return s;
        if (left == right) {
            s.kind = Settled::Signed;
            s.sign = left;
        } else {
            s.kind = Settled::OneRoot;
            s.left = left;
            s.right = right;
        }
        return s;
    }

    static bool settledLeaf(const Leaf& leaf)
    {
        if (leaf.kind == Leaf::Outside)
            return true;
        if (leaf.kind == Leaf::Special)
            return false;
        return std::all_of(std::begin(leaf.g), std::end(leaf.g), [](const Settled& s) { return s.kind != Settled::Open; });
    }

    /// Which pending piece to keep when there are too many: the domain and the jumps first,
    /// then what f, f', f'' still need, in that order.
    static int urgency(const Leaf& leaf)
    {
        if (leaf.kind != Leaf::Regular)
            return 0;
        for (int k = 0; k < 3; ++k)
            if (leaf.g[k].kind == Settled::Open)
                return k + 1;
        return 4;
    }

    /// Splits the window until each piece is settled or as narrow as allowed; pieces whose
    /// urgency is `frozen` or above are not split (5: none is spared).
    void subdivide(int frozen)
    {
        const double finest = (out_.xmax - out_.xmin) * options_.finestWidth;
        struct Pending {
            double a, b;
            int urgency;
        };
        std::vector<Pending> level{{out_.xmin, out_.xmax, 0}};
        std::size_t evaluations = 0;
        const int ceiling = frozen;
        while (!level.empty()) {
            std::vector<Pending> next;
            for (std::size_t i = 0; i < level.size(); ++i) {
                const double a = level[i].a;
                const double b = level[i].b;
                if (mustStop() || evaluations >= options_.maxEvaluations) {
                    for (std::size_t r = i; r < level.size(); ++r)
                        stopLeaf(level[r].a, level[r].b);
                    break;
                }
                Leaf leaf = classify(a, b);
                ++evaluations;
                const double m = a + (b - a) / 2;
                if (settledLeaf(leaf) || b - a <= finest || m <= a || m >= b) {
                    leaves_.push_back(leaf);
                    continue;
                }
                if (urgency(leaf) >= frozen) {
                    leaf.stopped = true;
                    leaves_.push_back(leaf);
                    continue;
                }
                next.push_back({a, m, urgency(leaf)});
                next.push_back({m, b, urgency(leaf)});
            }
            // Wide pieces are all worth splitting (a window of a hundred periods of a sine has
            // hundreds of zeros); only narrow ones can crowd the study for nothing.
            if (next.size() > options_.maxPending && !next.empty() && next.front().b - next.front().a < (out_.xmax - out_.xmin) * options_.crowdedWidth) {
                // Too many pieces for the enclosures to be of use everywhere: what is least
                // urgent (f'' before f' before f; the domain and the jumps last) is given up
                // from here on, as much as it takes.
                std::size_t count[5] = {};
                for (const Pending& p : next)
                    ++count[p.urgency];
                std::size_t kept = 0;
                int u = 0;
                while (u < 5 && kept + count[u] <= options_.maxPending)
                    kept += count[u++];
                frozen = std::min(ceiling, std::max(1, u));
                std::vector<Pending> keep;
                for (const Pending& p : next) {
                    if (p.urgency < frozen && keep.size() < options_.maxPending)
                        keep.push_back(p);
                    else
                        stopLeaf(p.a, p.b);
                }
                evaluations += next.size() - keep.size();
                next = std::move(keep);
            }
            level = std::move(next);
        }
        std::sort(leaves_.begin(), leaves_.end(), [](const Leaf& l, const Leaf& r) { return l.a < r.a; });
    }

    /// A piece left undecided: what is known of it is kept, nothing more is tried.
    void stopLeaf(double a, double b)
    {
        Leaf leaf;
        if (mustStop())
            leaf.definedness = Definedness::PartOpen; // not even the domain is known there
        else
            leaf = classify(a, b);
        leaf.a = a;
        leaf.b = b;
        leaf.stopped = true;
        leaves_.push_back(leaf);
    }

    // ---- Refining a proved simple zero of f^(k) ----

    /// The zero of f^(k) in [a, b], where f^(k) is strictly monotone with the given signs at
    /// the ends: Newton on doubles finds it, balls at a few ulps on each side prove it.
    Root refine(int k, double a, double b, Sign left, Sign right)
    {
        Root root;
        root.standing = Standing::Proved;
        if (left == Sign::Zero || right == Sign::Zero) {
            root.x = left == Sign::Zero ? a : b;
            root.from = root.to = root.x;
            root.exactAt = true;
            return root;
        }
        root.x = a + (b - a) / 2;
        root.from = a;
        root.to = b;
        if (mustStop())
            return root; // proved all the same, in the whole piece
        // Bisection and Newton steps on doubles, keeping the bracket [lo, hi].
        double lo = a;
        double hi = b;
        double x = a + (b - a) / 2;
        const double sLeft = left == Sign::Positive ? 1 : -1;
        for (int i = 0; i < options_.maxRefinementSteps && hi - lo > 0; ++i) {
            if (mustStop())
                return root;
            const Jet<double> j = f_.jet(Jet<double>::variable(x));
            const double g = component(j, k);
            const double slope = component(j, k + 1);
            if (!std::isfinite(g))
                break;
            if (g == 0)
                break;
            if ((g > 0) == (sLeft > 0))
                lo = x;
            else
                hi = x;
            double next = x - g / slope;
            if (!(next > lo && next < hi))
                next = lo + (hi - lo) / 2;
            if (next == x)
                break;
            x = next;
        }
        // The proof: strict opposite signs at points around x, as close as the balls allow.
        const Ball gx = at(x, k);
        if (gx.exactZero()) {
            root.x = root.from = root.to = x;
            root.exactAt = true;
            return root;
        }
        root.x = x;
        root.from = a;
        root.to = b;
        double step = std::max(std::fabs(x), 1e-300) * 0x1p-52;
        for (int i = 0; i < options_.maxProofWidenings && !mustStop(); ++i, step *= 8) {
            const double l = std::max(a, x - step);
            const double r = std::min(b, x + step);
            const Sign sl = signOf(at(l, k));
            const Sign sr = signOf(at(r, k));
            if (sl == left && sr == right) {
                root.from = l;
                root.to = r;
                break;
            }
        }
        // The double nearest the zero: a short decimal inside the bracket that is exactly a
        // zero, or the point with the smaller value.
        const double s = shortestDoubleIn(root.from, root.to);
        if (s != x && at(s, k).exactZero()) {
            root.x = root.from = root.to = s;
            root.exactAt = true;
        }
        return root;
    }

    // ---- From leaves to the study ----

    /// An item of the analysis of f^(k) along one segment.
    struct Item {
        enum Kind { Piece, Zero, Open } kind;
        double a;
        double b;
        Sign sign = Sign::Unknown; // Piece
        Root root{};               // Zero
        bool stopped = false;      // Open: left by the limits
        bool tooLarge = false;     // Open: values past the cap of the balls
    };

    void walk()
    {
        // Segments: maximal runs of regular leaves; between them special clusters and outside.
        std::size_t i = 0;
        const std::size_t n = leaves_.size();
        std::optional<double> pieceFrom;
        bool pieceClosedFrom = true;
        auto closePiece = [&](double to, bool closed) {
            if (pieceFrom && *pieceFrom <= to)
                out_.domain.push_back({*pieceFrom, to, pieceClosedFrom, closed});
            pieceFrom.reset();
        };
        while (i < n) {
            const Leaf& first = leaves_[i];
            std::size_t j = i;
            if (first.kind == Leaf::Regular) {
                while (j + 1 < n && leaves_[j + 1].kind == Leaf::Regular)
                    ++j;
                if (!pieceFrom) {
                    pieceFrom = first.a;
                    pieceClosedFrom = true;
                }
                segment(i, j);
                if (j + 1 < n && leaves_[j + 1].kind == Leaf::Outside)
                    closePiece(leaves_[j].b, true);
            } else if (first.kind == Leaf::Outside) {
                while (j + 1 < n && leaves_[j + 1].kind == Leaf::Outside)
                    ++j;
                closePiece(first.a, false);
            } else {
                while (j + 1 < n && leaves_[j + 1].kind == Leaf::Special)
                    ++j;
                special(i, j, pieceFrom, pieceClosedFrom, closePiece);
            }
            i = j + 1;
        }
        if (pieceFrom)
            closePiece(out_.xmax, true);
        // The ends of the domain are all known now.
        for (const std::vector<Item>& items : derivativeItems_)
            endExtrema(items);
    }

    template <class Close>
    void special(std::size_t i, std::size_t j, std::optional<double>& pieceFrom, bool& pieceClosedFrom, Close& closePiece)
    {
        const double c0 = leaves_[i].a;
        const double c1 = leaves_[j].b;
        Definedness worst = Definedness::Everywhere;
        Regularity rough = Regularity::Smooth;
        bool stopped = false;
        bool tooLarge = false;
        for (std::size_t k = i; k <= j; ++k) {
            worst = worse(worst, leaves_[k].definedness);
            rough = worse(rough, leaves_[k].regularity);
            stopped = stopped || leaves_[k].stopped;
            tooLarge = tooLarge || leaves_[k].tooLarge;
        }
        const bool leftIn = i > 0 && leaves_[i - 1].kind == Leaf::Regular;
        const bool rightIn = j + 1 < leaves_.size() && leaves_[j + 1].kind == Leaf::Regular;
        const double width = out_.xmax - out_.xmin;
        if (mustStop())
            stopped = true;
        if (c1 - c0 > width * options_.pointWidth || (stopped && budget_.stopped())) {
            // Wide ground where the enclosures decided nothing.
            out_.undecided.push_back({c0, c1, reasonFor(stopped, tooLarge, "não foi possível decidir onde f está definida e é contínua")});
            if (worst != Definedness::Everywhere) {
                if (pieceFrom)
                    closePiece(c0, false);
            } else if (!pieceFrom) {
                pieceFrom = c0;
                pieceClosedFrom = false;
            }
            addUnknownPieces(c0, c1);
            return;
        }
        const double p = shortestDoubleIn(c0, c1);
        const Ball fp = f_.value(Ball(p));
        const bool definedAtP = fp.definedEverywhere();
        if (worst == Definedness::Everywhere) {
            // Defined throughout: a jump or a corner.
            Break k{p, rough == Regularity::Corner, c0, c1};
            if (fp.definedEverywhere()) {
                k.defined = true;
                k.y = fp.mid();
                k.yLower = fp.lower();
                k.yUpper = fp.upper();
            }
            out_.breaks.push_back(k);
            if (!pieceFrom) {
                pieceFrom = c0;
                pieceClosedFrom = true;
            }
            if (fp.exactZero())
                exactZeroAt(p);
            breakExtremum(i, j, p, fp, rough);
            addUnknownPieces(c0, c1);
            return;
        }
        const bool closed = worst == Definedness::PartClosed || definedAtP;
        if (leftIn && rightIn) {
            // An isolated point where f is undefined: f undefined at the estimate itself (a
            // hole at 1 of (x^2-1)/(x-1)), or |f| growing without bound towards it (a pole at an
            // irrational point, as tg(x) at the right angle).
            if (!definedAtP || grows(c0, -1, c1 - c0) || grows(c1, +1, c1 - c0)) {
                closePiece(p, false);
                pieceFrom = p;
                pieceClosedFrom = false;
                boundaries_.push_back({p, c0, c1, true, true});
            } else {
                out_.undecided.push_back({c0, c1, "não foi possível decidir se f está definida em todo este intervalo"});
            }
        } else if (leftIn) {
            closePiece(p, closed);
            boundaries_.push_back({p, c0, c1, true, false});
        } else if (rightIn) {
            if (pieceFrom)
                closePiece(c0, false);
            pieceFrom = p;
            pieceClosedFrom = closed;
            boundaries_.push_back({p, c0, c1, false, true});
        } else if (definedAtP) {
            if (pieceFrom)
                closePiece(c0, false);
            out_.domain.push_back({p, p, true, true});
        }
        if (definedAtP && fp.exactZero())
            exactZeroAt(p);
        addUnknownPieces(c0, c1);
    }

    /// Why a stretch is undecided: what could not be decided, and what stopped it.
    std::string reasonFor(bool stopped, bool tooLarge, const std::string& what) const
    {
        if (stopped && budget_.stopped())
            return what + " (" + budget_.reason() + ")";
        if (tooLarge)
            return what + " (os valores são demasiado grandes para serem calculados)";
        if (stopped)
            return what + " (os intervalos calculados são demasiado largos)";
        return what;
    }

    /// A zero of f found exactly at a corner, a jump or an end of the domain: f(x) = 0 is
    /// computed exactly there, so the zero is proved whatever f' does at that point.
    void exactZeroAt(double x)
    {
        Root r;
        r.x = r.from = r.to = x;
        r.exactAt = true;
        r.standing = Standing::Proved;
        out_.zeros.push_back(r);
    }

    /// "?" for f, f' and f'' over a stretch where nothing was decided.
    void addUnknownPieces(double a, double b)
    {
        out_.sign.push_back({a, b, Sign::Unknown});
        out_.derivativeSign.push_back({a, b, Sign::Unknown});
        out_.secondSign.push_back({a, b, Sign::Unknown});
    }

    /// The analysis of f, f', f'' over the regular leaves i..j.
    void segment(std::size_t i, std::size_t j)
    {
        for (int k = 0; k < 3; ++k) {
            std::vector<Item> items = itemsOf(k, i, j);
            emit(k, items);
        }
    }

    std::vector<Item> itemsOf(int k, std::size_t i, std::size_t j)
    {
        std::vector<Item> items;
        auto addPiece = [&](double a, double b, Sign s) {
            if (!(a < b))
                return;
            if (!items.empty() && items.back().kind == Item::Piece && items.back().sign == s && items.back().b == a) {
                items.back().b = b;
                return;
            }
            items.push_back({Item::Piece, a, b, s, Root{}, false, false});
        };
        for (std::size_t l = i; l <= j; ++l) {
            const Leaf& leaf = leaves_[l];
            const Settled& s = leaf.g[k];
            if (s.kind == Settled::Signed) {
                addPiece(leaf.a, leaf.b, s.sign);
            } else if (s.kind == Settled::OneRoot) {
                const Root root = refine(k, leaf.a, leaf.b, s.left, s.right);
                // The signs hold up to the interval of the zero, which holds the zero itself.
                if (s.left != Sign::Zero)
                    addPiece(leaf.a, root.from, s.left);
                if (items.empty() || items.back().kind != Item::Zero || items.back().root.x != root.x) {
                    Item z{Item::Zero, root.x, root.x, Sign::Unknown, root, false, false};
                    z.root = root;
                    items.push_back(z);
                }
                if (s.right != Sign::Zero)
                    addPiece(root.to, leaf.b, s.right);
            } else {
                if (!items.empty() && items.back().kind == Item::Open && items.back().b == leaf.a) {
                    items.back().b = leaf.b;
                    items.back().stopped = items.back().stopped || leaf.stopped;
                    items.back().tooLarge = items.back().tooLarge || leaf.tooLarge;
                } else {
                    Item o{Item::Open, leaf.a, leaf.b, Sign::Unknown, Root{}, false, false};
                    o.stopped = leaf.stopped;
                    o.tooLarge = leaf.tooLarge;
                    items.push_back(o);
                }
            }
        }
        // Open stretches: a narrow one between known signs is a zero that could not be proved
        // simple (or no zero at all); a wide one is undecided ground.
        const double width = out_.xmax - out_.xmin;
        for (std::size_t t = 0; t < items.size(); ++t) {
            Item& it = items[t];
            if (it.kind != Item::Open)
                continue;
            const Sign before = t > 0 && items[t - 1].kind == Item::Piece ? items[t - 1].sign : Sign::Unknown;
            const Sign after = t + 1 < items.size() && items[t + 1].kind == Item::Piece ? items[t + 1].sign : Sign::Unknown;
            if (mustStop())
                it.stopped = true;
            if (it.b - it.a > width * options_.pointWidth || (it.stopped && budget_.stopped())) {
                out_.undecided.push_back({it.a, it.b, reasonFor(it.stopped, it.tooLarge, std::string("não foi possível decidir o sinal de ") + Names[k]), k});
                continue;
            }
            const double p = shortestDoubleIn(it.a, it.b);
            const Ball gp = at(p, k);
            const bool exact = gp.exactZero();
            std::string why;
            const std::string name = Names[k];
            if (strict(before) && strict(after) && before != after)
                why = name + " muda de sinal, mas não foi provado que o zero é simples";
            else if (strict(before) && before == after)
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
            r.exactAt = exact;
            r.signKept = exact && strict(before) && before == after && keepsSign(k, p, it.a, it.b, before);
            it.kind = Item::Zero;
            it.root = r;
            it.sign = Sign::Unknown;
        }
        return items;
    }

    /// Whether f^(k), exactly 0 at p, keeps the sign s on [a, b] but at p: f^(k+1)(p) = 0 too and
    /// f^(k+2) has one sign over [a, b], so f^(k)(x) = f^(k+2)(t) (x - p)^2 / 2 by Taylor.
    bool keepsSign(int k, double p, double a, double b, Sign s)
    {
        if (k > 1 || !at(p, k + 1).exactZero())
            return false;
        return signOf(component(jetOver(a, b), k + 2)) == s;
    }

    void emit(int k, const std::vector<Item>& items)
    {
        std::vector<Root>& zeros = k == 0 ? out_.zeros : (k == 1 ? out_.derivativeZeros : out_.secondZeros);
        std::vector<SignPiece>& signs = k == 0 ? out_.sign : (k == 1 ? out_.derivativeSign : out_.secondSign);
        for (std::size_t t = 0; t < items.size(); ++t) {
            const Item& it = items[t];
            if (it.kind == Item::Piece) {
                signs.push_back({it.a, it.b, it.sign});
            } else if (it.kind == Item::Open) {
                signs.push_back({it.a, it.b, Sign::Unknown});
            } else {
                zeros.push_back(it.root);
                if (it.root.from < it.root.to && it.root.standing != Standing::Proved)
                    signs.push_back({it.root.from, it.root.to, Sign::Unknown});
                const Sign before = t > 0 && items[t - 1].kind == Item::Piece ? items[t - 1].sign : Sign::Unknown;
                const Sign after = t + 1 < items.size() && items[t + 1].kind == Item::Piece ? items[t + 1].sign : Sign::Unknown;
                if (k == 1)
                    stationary(it.root, before, after);
                else if (k == 2)
                    inflection(it.root, before, after);
            }
        }
        if (k == 1)
            derivativeItems_.push_back(items);
    }

    double valueAt(double x) { return f_.value(Ball(x)).mid(); }

    /// Whether f on [a, b] stays on one side of f(p): below (a maximum) or above (a minimum).
    bool valueCheck(double a, double b, double p, bool maximum)
    {
        const Ball fp = f_.value(Ball(p));
        const Ball around = valueOver(std::min(a, p), std::max(b, p));
        if (!fp.definedEverywhere() || !around.definedEverywhere())
            return false;
        return maximum ? around.upper() <= fp.lower() : around.lower() >= fp.upper();
    }


    void stationary(const Root& r, Sign before, Sign after)
    {
        if (!strict(before) || !strict(after))
            return;
        Extremum e;
        e.x = r.x;
        e.y = valueAt(r.x);
        e.from = r.from;
        e.to = r.to;
        valueBounds(r, e.yLower, e.yUpper);
        if (before == after && r.signKept) {
            // f' is 0 at x alone and keeps its sign on both sides: f is strictly monotone across.
            e.kind = Extremum::Kind::Stationary;
            e.standing = Standing::Proved;
            e.from = e.to = r.x;
            const Ball v = f_.value(Ball(r.x));
            e.yLower = v.lower();
            e.yUpper = v.upper();
        } else if (before == after) {
            e.kind = Extremum::Kind::Stationary;
            e.standing = Standing::NotProved;
        } else {
            // f' has one sign before [from, to] and the other after, and f is continuous: an
            // extremum of that kind lies in [from, to] (exactly at the zero when it is simple).
            e.kind = before == Sign::Positive ? Extremum::Kind::Maximum : Extremum::Kind::Minimum;
            e.standing = Standing::Proved;
        }
        out_.extrema.push_back(e);
    }

    void inflection(const Root& r, Sign before, Sign after)
    {
        if (!strict(before) || !strict(after) || before == after)
            return;
        // f'' changes sign across [from, to], inside a stretch where f is smooth.
        Inflection p{r.x, valueAt(r.x), Standing::Proved, r.from, r.to};
        valueBounds(r, p.yLower, p.yUpper);
        out_.inflections.push_back(p);
    }

    // ---- Pieces up to the points they border ----

    /// A zero computed exactly that pieces of one strict sign reach from both sides is the only
    /// zero there, whether or not the sign changes: proved. So is one where f^(k) is shown to
    /// keep its sign on the zero's interval but at the zero (x^2-2x+1 at 1, by Taylor): the
    /// pieces of that sign on either side then reach it.
    void zerosReached()
    {
        for (int k = 0; k < 3; ++k) {
            std::vector<SignPiece>& pieces = k == 0 ? out_.sign : k == 1 ? out_.derivativeSign : out_.secondSign;
            auto strict = [](Sign s) { return s == Sign::Negative || s == Sign::Positive; };
            for (Root& r : k == 0 ? out_.zeros : k == 1 ? out_.derivativeZeros : out_.secondZeros) {
                if (!r.exactAt || r.standing == Standing::Proved)
                    continue;
                if (r.signKept)
                    for (SignPiece& piece : pieces) {
                        if (piece.to == r.from && r.from < r.x && strict(piece.sign))
                            piece.to = r.x;
                        if (piece.from == r.to && r.x < r.to && strict(piece.sign))
                            piece.from = r.x;
                    }
                bool left = false;
                bool right = false;
                for (const SignPiece& piece : pieces) {
                    left = left || (piece.to == r.x && piece.from < r.x && strict(piece.sign));
                    right = right || (piece.from == r.x && piece.to > r.x && strict(piece.sign));
                }
                if (left && right) {
                    r.from = r.to = r.x;
                    r.standing = Standing::Proved;
                    r.why.clear();
                }
            }
        }
    }

    /// A piece of f^(k)'s sign stops at the narrow interval around a point it borders (an end
    /// of the domain, a hole, a zero found exactly): where the enclosure of f^(k) over the rest
    /// of that interval, up to the next double after the point, has the piece's sign, the piece
    /// is carried up to the point, so that what is written at the point is what is proved.
    /// Extrema and inflection points whose pieces both reach their exact zero are located there.
    void reachPoints()
    {
        const double near = (out_.xmax - out_.xmin) * options_.pointWidth;
        for (int k = 0; k < 3; ++k) {
            std::vector<double> points;
            for (const Boundary& b : boundaries_)
                points.push_back(b.p);
            for (const Break& b : out_.breaks)
                points.push_back(b.x);
            for (const Root& r : k == 0 ? out_.zeros : k == 1 ? out_.derivativeZeros : out_.secondZeros)
                if (r.exactAt)
                    points.push_back(r.x);
            std::vector<SignPiece>& pieces = k == 0 ? out_.sign : k == 1 ? out_.derivativeSign : out_.secondSign;
            for (SignPiece& piece : pieces) {
                if (piece.sign == Sign::Unknown)
                    continue;
                for (double q : points) {
                    if (q < piece.from && piece.from - q <= near && keepsUpTo(k, piece.from, q, piece.sign))
                        piece.from = q;
                    if (q > piece.to && q - piece.to <= near && keepsUpTo(k, piece.to, q, piece.sign))
                        piece.to = q;
                }
            }
            auto reaches = [&](double x) {
                bool left = false;
                bool right = false;
                for (const SignPiece& piece : pieces) {
                    left = left || (piece.to == x && piece.sign != Sign::Unknown);
                    right = right || (piece.from == x && piece.sign != Sign::Unknown);
                }
                return left && right;
            };
            if (k == 1) {
                for (Extremum& e : out_.extrema)
                    if (e.from < e.to && e.from <= e.x && e.x <= e.to && isExactZero(e.x, 1) && reaches(e.x))
                        locate(e.x, e.from, e.to, e.yLower, e.yUpper);
                // f smooth up to a break from both sides: the break is at its point, and so is
                // an extremum there.
                for (Break& b : out_.breaks)
                    if (b.from < b.to && reaches(b.x)) {
                        b.from = b.to = b.x;
                        for (Extremum& e : out_.extrema)
                            if (e.x == b.x && e.from < e.to)
                                locate(e.x, e.from, e.to, e.yLower, e.yUpper);
                    }
            }
            if (k == 2)
                for (Inflection& p : out_.inflections)
                    if (p.from < p.to && p.from <= p.x && p.x <= p.to && isExactZero(p.x, 2) && reaches(p.x))
                        locate(p.x, p.from, p.to, p.yLower, p.yUpper);
        }
    }

    bool isExactZero(double x, int k) { return at(x, k).exactZero(); }

    void locate(double x, double& from, double& to, double& yLower, double& yUpper)
    {
        from = to = x;
        const Ball v = f_.value(Ball(x));
        if (v.definedEverywhere()) {
            yLower = v.lower();
            yUpper = v.upper();
        }
    }

    /// Whether f^(k) keeps the sign s from e towards q, up to the double next to q, in balls each
    /// closer to q than the last. First in long strides (a ball's radius is rounded up, so one ball
    /// cannot reach q itself, nor come closer than about 2^-30 of its width); where one fails, at
    /// least a quarter closer each time (a ball wider than about a quarter of its distance to q is
    /// enclosed too loosely to show the sign of x^4), more while the balls keep showing it, down
    /// to 2^-64 of the distance, or to the double next to q.
    bool keepsUpTo(int k, double e, double q, Sign s)
    {
        constexpr double Slowest = 0.75;
        constexpr double Stride = 0x1p-20;
        const double last = std::nextafter(q, e);
        double from = e;
        double gap = std::fabs(q - e);
        const double enough = gap * 0x1p-64;
        double ratio = Stride;
        bool faster = true;
        for (int step = 0; step < 256 && gap > enough; ++step) {
            double to = q < e ? q + gap * ratio : q - gap * ratio;
            if (to == q)
                to = last;
            if (to == from)
                return true;
            if (keeps(k, std::min(from, to), std::max(from, to), s)) {
                from = to;
                gap = std::fabs(q - to);
                if (faster && ratio != Stride)
                    ratio = std::max(ratio * ratio, 0x1p-16);
            } else if (ratio == Stride) {
                ratio = Slowest;
            } else if (ratio < Slowest) {
                // Back to the slowest pace for good: the balls show the sign only at it.
                ratio = Slowest;
                faster = false;
            } else {
                return false;
            }
        }
        return gap <= enough;
    }

    /// Whether f is smooth on [a, b] and f^(k) has the sign s all over it: shown by its
    /// enclosure there, or, where f^(k+1) keeps one strict sign on [a, b], by f^(k) at a and at
    /// b, as f^(k) is then monotone between them (which shows the sign of x^4 on [-1, -10^-300]
    /// in one ball).
    bool keeps(int k, double a, double b, Sign s)
    {
        if (!(a <= b))
            return false;
        const Jet<Ball> j = jetOver(a, b);
        if (!j.v.smoothEverywhere())
            return false;
        // The direct enclosure first: the mean value one costs f's jet at the middle.
        if (signOf(component(j, k)) == s)
            return true;
        if (signOf(component(meanValue(j, a, b), k)) == s)
            return true;
        const Ball& slope = component(j, k + 1);
        return slope.finite() && strict(signOf(slope)) && signOf(component(jetAt(a), k)) == s
            && signOf(component(jetAt(b), k)) == s;
    }

    void edgeValue(double x, EdgeValue& e)
    {
        const Ball v = f_.value(Ball(x));
        if (!v.definedEverywhere())
            return;
        e.defined = true;
        e.y = v.mid();
        e.lower = v.lower();
        e.upper = v.upper();
        // Newton's step from the edge: a zero just outside the window is one the student meant
        // inside it, the edge being a rounded number.
        const Jet<Ball>& j = jetAt(x);
        if (v.exactZero() || !j.v.smoothEverywhere() || !j.d1.finite() || j.d1.containsZero())
            return;
        const double step = -v.mid() / j.d1.mid();
        const double ulp = std::nextafter(std::fabs(x), INFINITY) - std::fabs(x);
        const bool outward = x == out_.xmin ? step < 0 : step > 0;
        if (outward && std::fabs(step) <= 8 * ulp) {
            e.zeroBeyond = true;
            e.zeroAt = x + step;
        }
    }

    /// Where f's value at the point of r lies: f over r's interval.
    void valueBounds(const Root& r, double& lower, double& upper)
    {
        const Ball v = r.from < r.to ? valueOver(r.from, r.to) : f_.value(Ball(r.x));
        if (v.definedEverywhere()) {
            lower = v.lower();
            upper = v.upper();
        }
    }

    /// Closed ends of the domain inside the window are extrema, by where f goes next to them.
    void endExtrema(const std::vector<Item>& items)
    {
        if (items.empty())
            return;
        auto endPoint = [&](double end, bool left) -> std::optional<double> {
            for (const Boundary& bd : boundaries_) {
                const bool matches = left ? (bd.rightIn && !bd.leftIn && bd.c1 == end) : (bd.leftIn && !bd.rightIn && bd.c0 == end);
                if (matches)
                    return bd.p;
            }
            return std::nullopt;
        };
        auto consider = [&](bool left) {
            if (mustStop())
                return;
            const double end = left ? items.front().a : items.back().b;
            const auto p = endPoint(end, left);
            if (!p)
                return;
            const Ball fp = f_.value(Ball(*p));
            if (!fp.definedEverywhere())
                return;
            // The first stretch of known monotony, going in from the end.
            const Item* known = nullptr;
            if (left) {
                for (const Item& it : items)
                    if (it.kind == Item::Piece || it.kind == Item::Zero) {
                        known = &it;
                        break;
                    }
            } else {
                for (auto it = items.rbegin(); it != items.rend(); ++it)
                    if (it->kind == Item::Piece || it->kind == Item::Zero) {
                        known = &*it;
                        break;
                    }
            }
            if (known == nullptr || known->kind != Item::Piece || !strict(known->sign))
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
        };
        consider(true);
        consider(false);
    }

    /// A corner or jump between two segments: an extremum when f' changes sign across it.
    void breakExtremum(std::size_t i, std::size_t j, double p, const Ball& fp, Regularity rough)
    {
        if (rough != Regularity::Corner || i == 0 || j + 1 >= leaves_.size() || !fp.definedEverywhere())
            return;
        const Leaf& l = leaves_[i - 1];
        const Leaf& r = leaves_[j + 1];
        if (l.kind != Leaf::Regular || r.kind != Leaf::Regular)
            return;
        const Settled& sl = l.g[1];
        const Settled& sr = r.g[1];
        const Sign before = sl.kind == Settled::Signed ? sl.sign : (sl.kind == Settled::OneRoot ? sl.right : Sign::Unknown);
        const Sign after = sr.kind == Settled::Signed ? sr.sign : (sr.kind == Settled::OneRoot ? sr.left : Sign::Unknown);
        if (!strict(before) || !strict(after) || before == after)
            return;
        Extremum e;
        e.kind = before == Sign::Positive ? Extremum::Kind::Maximum : Extremum::Kind::Minimum;
        e.x = p;
        e.y = fp.mid();
        // f is continuous across the corner and f' keeps one sign on each side of it.
        e.from = leaves_[i].a;
        e.to = leaves_[j].b;
        const Ball around = valueOver(e.from, e.to);
        if (around.definedEverywhere()) {
            e.yLower = around.lower();
            e.yUpper = around.upper();
        }
        e.standing = Standing::Proved;
        out_.extrema.push_back(e);
    }

    // ---- Asymptotes (estimates) ----

    void verticalAsymptotes()
    {
        for (const Boundary& bd : boundaries_) {
            const bool open = !f_.value(Ball(bd.p)).definedEverywhere();
            if (bd.leftIn) {
                const bool pole = grows(bd.c0, -1, bd.c1 - bd.c0);
                if (pole)
                    out_.asymptotes.push_back(vertical(bd.p, Asymptote::Side::Left));
                if (open || pole)
                    oneSidedLimit(bd.p, bd.c0, Asymptote::Side::Left, pole);
            }
            if (bd.rightIn) {
                const bool pole = grows(bd.c1, +1, bd.c1 - bd.c0);
                if (pole)
                    out_.asymptotes.push_back(vertical(bd.p, Asymptote::Side::Right));
                if (open || pole)
                    oneSidedLimit(bd.p, bd.c1, Asymptote::Side::Right, pole);
            }
        }
    }

    /// The limit at an open end p of the domain (or a pole, where the double p itself may have an
    /// image) from one side, estimated by f at `near`, the end of the narrow interval around p on
    /// that side.
    void oneSidedLimit(double p, double near, Asymptote::Side side, bool pole)
    {
        const Ball v = f_.value(Ball(near));
        if (!v.definedEverywhere())
            return;
        OneSidedLimit l;
        l.x = p;
        l.side = side;
        l.standing = Standing::Estimate;
        if (pole) {
            if (!v.positive() && !v.negative())
                return;
            l.value = v.positive() ? HUGE_VAL : -HUGE_VAL;
            l.lower = l.upper = l.value;
        } else if (const std::optional<Ball> limit = removableLimit(f_, p, std::min(near, p), std::max(near, p))) {
            // A removable point: the limit is the value there of f's smooth extension.
            l.value = limit->mid();
            l.lower = limit->lower();
            l.upper = limit->upper();
            l.standing = Standing::Proved;
        } else {
            l.value = v.mid();
            l.lower = l.upper = l.value;
        }
        out_.limits.push_back(l);
    }

    static Asymptote vertical(double x, Asymptote::Side side)
    {
        Asymptote a;
        a.kind = Asymptote::Kind::Vertical;
        a.side = side;
        a.x = x;
        a.standing = Standing::Estimate;
        return a;
    }

    bool grows(double c, int side, double width) { return growsWithoutBound(f_, c, side, width, budget_); }

    void farAsymptotes(int side)
    {
        if (mustStop())
            return;
        if (const std::optional<Asymptote> a = farAsymptote(f_, side, budget_))
            out_.asymptotes.push_back(*a);
    }

    struct Boundary {
        double p;      // the estimate of the point
        double c0, c1; // the narrow interval around it
        bool leftIn;   // f is defined just left of it
        bool rightIn;  // and just right of it
    };

    const Function& f_;
    FunctionStudy& out_;
    bool holesOnly_ = false;
    const StudyOptions& options_;
    Budget budget_;
    std::vector<Leaf> leaves_;
    std::vector<Boundary> boundaries_;
    std::vector<std::vector<Item>> derivativeItems_;
    std::map<double, Jet<Ball>> points_;
};

void orderResults(FunctionStudy& s)
{
    auto byFrom = [](const auto& l, const auto& r) { return l.from < r.from; };
    auto byX = [](const auto& l, const auto& r) { return l.x < r.x; };
    std::stable_sort(s.sign.begin(), s.sign.end(), byFrom);
    std::stable_sort(s.derivativeSign.begin(), s.derivativeSign.end(), byFrom);
    std::stable_sort(s.secondSign.begin(), s.secondSign.end(), byFrom);
    std::stable_sort(s.zeros.begin(), s.zeros.end(), byX);
    std::stable_sort(s.derivativeZeros.begin(), s.derivativeZeros.end(), byX);
    std::stable_sort(s.secondZeros.begin(), s.secondZeros.end(), byX);
    std::stable_sort(s.extrema.begin(), s.extrema.end(), byX);
    std::stable_sort(s.inflections.begin(), s.inflections.end(), byX);
    std::stable_sort(s.breaks.begin(), s.breaks.end(), byX);
    std::stable_sort(s.limits.begin(), s.limits.end(), byX);
    std::stable_sort(s.undecided.begin(), s.undecided.end(), byFrom);
    for (const SignPiece& p : s.derivativeSign) {
        MonotonyPiece m{p.from, p.to, MonotonyPiece::Direction::Unknown};
        if (p.sign == Sign::Positive)
            m.direction = MonotonyPiece::Direction::Increasing;
        else if (p.sign == Sign::Negative)
            m.direction = MonotonyPiece::Direction::Decreasing;
        else if (p.sign == Sign::Zero)
            m.direction = MonotonyPiece::Direction::Constant;
        s.monotony.push_back(m);
    }
    for (const SignPiece& p : s.secondSign) {
        ConcavityPiece c{p.from, p.to, ConcavityPiece::Direction::Unknown};
        if (p.sign == Sign::Positive)
            c.direction = ConcavityPiece::Direction::Up;
        else if (p.sign == Sign::Negative)
            c.direction = ConcavityPiece::Direction::Down;
        else if (p.sign == Sign::Zero)
            c.direction = ConcavityPiece::Direction::None;
        s.concavity.push_back(c);
    }
}

} // namespace

namespace {

FunctionStudy studyOnce(const Function& f, double xmin, double xmax, bool degrees, const StudyOptions& options)
{
    FunctionStudy study;
    study.xmin = xmin;
    study.xmax = xmax;
    study.degrees = degrees;
    Study(f, study, options).run();
    orderResults(study);
    return study;
}

} // namespace

FunctionStudy studyFunction(const Function& f, double xmin, double xmax, bool degrees, const StudyOptions& options)
{
    const Budget whole(options, Budget::StudyWords);
    // Removable points first (a proved limit at a hole), from where f is not defined alone: the
    // study then runs once, with the jets of f's extension beside them, which decide what the
    // plain jets leave open up to the hole (and the concavity of (x^2-1)/(x-1), which they never
    // decide anywhere).
    FunctionStudy holes;
    holes.xmin = xmin;
    holes.xmax = xmax;
    Study(f, holes, options).runHoles();
    std::vector<double> points;
    for (const OneSidedLimit& l : holes.limits)
        if (l.standing == Standing::Proved && (points.empty() || points.back() != l.x))
            points.push_back(l.x);
    const auto left = [&] {
        StudyOptions rest = options;
        rest.budget = whole.left();
        return rest;
    };
    if (points.empty())
        return studyOnce(f, xmin, xmax, degrees, left());
    const RemovablePoints g(f, points, xmax - xmin);
    FunctionStudy study = studyOnce(g, xmin, xmax, degrees, left());
    if (study.complete)
        return study;
    // Stopped: f's own study, should it finish within what is left.
    const StudyOptions again = left();
    if (again.budget.count() <= 0)
        return study;
    FunctionStudy plain = studyOnce(f, xmin, xmax, degrees, again);
    return plain.complete ? plain : study;
}

} // namespace zelvora::calculus
