#pragma once

// Assembly of the study from the classified subintervals: the domain, the signs and roots of
// f, f', f'', the extrema, inflection points and breaks.
//
// Contract. Reads the subintervals of calculus/subdivision.h in order. A maximal run of Smooth
// ones is a stretch of the domain where each isolated root is refined (calculus/rootrefinement.h)
// and proved; an unknown stretch narrower than options.pointWidth of the window between known
// signs becomes a root that is not proved, with why; a wider one is undecided ground ("?"). A
// run of Singular ones narrower than that is one point: an end of the domain (a Boundary, open
// or closed as f's value there shows), a hole, a pole, or a break (a jump or a corner) where f
// is defined throughout; a wider one is undecided ground. Extrema and inflection points are
// proved only where f' or f'' has one strict sign on each side of their bracket, or, at a
// closed end of the domain, where f's enclosure next to it stays on one side of its value.

#include "calculus/budget.h"
#include "calculus/enclosures.h"
#include "calculus/study.h"
#include "calculus/subdivision.h"

#include <optional>
#include <string>
#include <vector>

namespace zelvora::calculus {

/// An end of a piece of the domain (or a hole or a pole) inside the window.
struct Boundary {
    double p;      // the estimate of the point
    double c0, c1; // the narrow interval around it
    bool leftIn;   // f is defined just left of it
    bool rightIn;  // and just right of it
};

class StudyAssembly {
public:
    StudyAssembly(Enclosures& enclosures, const std::vector<Subinterval>& subintervals, FunctionStudy& out,
                  const StudyOptions& options, Budget& budget)
        : e_(enclosures)
        , subs_(subintervals)
        , out_(out)
        , options_(options)
        , budget_(budget)
        , piece_{out.domain, std::nullopt, true}
    {
    }

    /// Adds the domain, signs, roots, extrema, inflection points and breaks to the study.
    void assemble();
    /// The ends of the domain found, for the limits there.
    const std::vector<Boundary>& boundaries() const { return boundaries_; }

private:
    /// An item of the analysis of f^(k) along a run of smooth subintervals.
    struct SignItem {
        enum Kind { Signed, Root, Unknown } kind;
        double a;
        double b;
        Sign sign = Sign::Unknown; // Signed
        calculus::Root root{};     // Root
        bool givenUp = false;      // Unknown: left by the limits
        bool tooLarge = false;     // Unknown: values past the cap of the balls
    };

    /// The piece of the domain being built, from its left end.
    struct OpenPiece {
        std::vector<DomainPiece>& domain;
        std::optional<double> from;
        bool closedFrom = true;
        bool isOpen() const { return from.has_value(); }
        void open(double x, bool closed);
        void close(double to, bool closed);
    };

    /// What a run of singular subintervals holds, all together.
    struct SingularRun {
        std::size_t i, j;
        double c0, c1;
        Definedness worst = Definedness::Everywhere;
        Regularity rough = Regularity::Smooth;
        bool givenUp = false;
        bool tooLarge = false;
    };

    bool mustStop() { return budget_.exhausted(); }
    void singularRun(std::size_t i, std::size_t j);
    void undecidedGround(const SingularRun& run);
    void breakPoint(const SingularRun& run, double p, const Ball& fp);
    void domainEnd(const SingularRun& run, double p, bool definedAtP);
    std::string reasonFor(bool givenUp, bool tooLarge, const std::string& what) const;
    void exactZeroAt(double x);
    void addUnknownPieces(double a, double b);
    void segment(std::size_t i, std::size_t j);
    std::vector<SignItem> itemsOf(int k, std::size_t i, std::size_t j);
    bool simpleRootBetween(int k, double a, double b, Sign after);
    void unknownStretches(int k, std::vector<SignItem>& items);
    void emit(int k, const std::vector<SignItem>& items);
    double midValueAt(double x) { return e_.valueAt(x).mid(); }
    bool valueCheck(double a, double b, double p, bool maximum);
    void stationary(const Root& r, Sign before, Sign after);
    void inflection(const Root& r, Sign before, Sign after);
    void valueBounds(const Root& r, double& lower, double& upper);
    void endExtrema(const std::vector<SignItem>& items);
    void endExtremum(const std::vector<SignItem>& items, bool left);
    void breakExtremum(std::size_t i, std::size_t j, double p, const Ball& fp, Regularity rough);
    bool grows(double c, int side, double width);

    Enclosures& e_;
    const std::vector<Subinterval>& subs_;
    FunctionStudy& out_;
    const StudyOptions& options_;
    Budget& budget_;
    OpenPiece piece_;
    std::vector<Boundary> boundaries_;
    std::vector<std::vector<SignItem>> derivativeItems_;
};

} // namespace zelvora::calculus
