/*
 * For each order k (f, f', f''), gathers the points a sign piece may border, carries each known
 * piece up to a nearby point where signHoldsUpTo proves its sign reaches the double next to it,
 * then collapses extrema, breaks and inflection brackets onto their point where known pieces now
 * meet there from both sides. proveRootsBetweenSigns, called separately, marks an exact root
 * Proved once strict-sign pieces meet at it.
 */
#include "calculus/pointsigns.h"

#include "calculus/signextension.h"

namespace zelvora::calculus {

namespace {

// Collapses the bracket onto x; the value bounds are replaced only where f is defined over x's
// ball, otherwise the previous ones stay.
void locate(Enclosures& enclosures, double x, double& from, double& to, double& yLower, double& yUpper)
{
    from = to = x;
    const Ball v = enclosures.valueAt(x);
    if (v.definedEverywhere()) {
        yLower = v.lower();
        yUpper = v.upper();
    }
}

/// Whether known signs reach x from both sides.
bool reaches(const std::vector<SignPiece>& pieces, double x)
{
    // Ends must equal x exactly as doubles; a Zero sign counts as known, so only Unknown pieces
    // are ignored.
    bool left = false;
    bool right = false;
    for (const SignPiece& piece : pieces) {
        left = left || (piece.to == x && piece.sign != Sign::Unknown);
        right = right || (piece.from == x && piece.sign != Sign::Unknown);
    }
    return left && right;
}

/// The extrema (k = 1), breaks (k = 1) and inflection points (k = 2) whose pieces reach them.
void locatePoints(Enclosures& enclosures, FunctionStudy& out, int k)
{
    const std::vector<SignPiece>& pieces = signsOf(out, k);
    if (k == 1) {
        for (Extremum& e : out.extrema)
            if (e.from < e.to && e.from <= e.x && e.x <= e.to && enclosures.at(e.x, 1).exactZero() && reaches(pieces, e.x))
                locate(enclosures, e.x, e.from, e.to, e.yLower, e.yUpper);
        // f smooth up to a break from both sides: the break is at its point, and so is an
        // extremum there.
        for (Break& b : out.breaks)
            if (b.from < b.to && reaches(pieces, b.x)) {
                b.from = b.to = b.x;
                for (Extremum& e : out.extrema)
                    if (e.x == b.x && e.from < e.to)
                        locate(enclosures, e.x, e.from, e.to, e.yLower, e.yUpper);
            }
    }
    if (k == 2)
        for (Inflection& p : out.inflections)
            if (p.from < p.to && p.from <= p.x && p.x <= p.to && enclosures.at(p.x, 2).exactZero() && reaches(pieces, p.x))
                locate(enclosures, p.x, p.from, p.to, p.yLower, p.yUpper);
}

} // namespace

void extendSignsToPoints(Enclosures& enclosures, const std::vector<Boundary>& boundaries, FunctionStudy& out,
                         const StudyOptions& options)
{
    // Example: a window [-10; 10] with pointWidth 0.001 gives near = 0.02, the farthest a piece
    // end may be carried.
    const double near = (out.xmax - out.xmin) * options.pointWidth;
    for (int k = 0; k < 3; ++k) {
        std::vector<double> points;
        for (const Boundary& b : boundaries)
            points.push_back(b.p);
        for (const Break& b : out.breaks)
            points.push_back(b.x);
        for (const Root& r : rootsOf(out, k))
            if (r.exactAt)
                points.push_back(r.x);
        for (SignPiece& piece : signsOf(out, k)) {
            if (piece.sign == Sign::Unknown)
                continue;
            for (double q : points) {
                // A point is taken only outside the piece and within near of its end; as the end
                // moves while points are tried, later points are measured from the new end.
                if (q < piece.from && piece.from - q <= near && signHoldsUpTo(enclosures, k, piece.from, q, piece.sign))
                    piece.from = q;
                if (q > piece.to && q - piece.to <= near && signHoldsUpTo(enclosures, k, piece.to, q, piece.sign))
                    piece.to = q;
            }
        }
        // Runs after this order's pieces are extended so that reaches sees them; for k = 0 nothing
        // is located.
        locatePoints(enclosures, out, k);
    }
}

void proveRootsBetweenSigns(FunctionStudy& out)
{
    for (int k = 0; k < 3; ++k) {
        std::vector<SignPiece>& pieces = signsOf(out, k);
        for (Root& r : rootsOf(out, k)) {
            if (!r.exactAt || r.standing == Standing::Proved)
                continue;
            // Where the sign is kept across the root, strict pieces stopping at its bracket ends
            // are stretched onto r.x itself.
            if (r.signKept)
                for (SignPiece& piece : pieces) {
                    if (piece.to == r.from && r.from < r.x && isStrict(piece.sign))
                        piece.to = r.x;
                    if (piece.from == r.to && r.x < r.to && isStrict(piece.sign))
                        piece.from = r.x;
                }
            bool left = false;
            bool right = false;
            for (const SignPiece& piece : pieces) {
                left = left || (piece.to == r.x && piece.from < r.x && isStrict(piece.sign));
                right = right || (piece.from == r.x && piece.to > r.x && isStrict(piece.sign));
            }
            // Strict pieces on both sides leave no room for another root, so the bracket becomes
            // the point and the reason for doubt is dropped.
            if (left && right) {
                r.from = r.to = r.x;
                r.standing = Standing::Proved;
                r.why.clear();
            }
        }
    }
}

} // namespace zelvora::calculus
