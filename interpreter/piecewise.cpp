/*
 * Reads a typed piecewise definition such as "x+1 se x < 0; x^2 senão" into branches, each an
 * expression with the intervals of x where it applies, and evaluates it. readBranches splits the
 * text into pieces, cuts each into expression and condition, turns conditions into intervals, and
 * refuses overlapping branches, empty conditions and expressions with parse errors by throwing
 * EquationError. PiecewiseEquation stores the text and variables, reads lazily on the first Solve
 * or branches call, and keeps one clsEquation per branch in the same order as
 * Definition->branches. When the text is not branched, or the interpreter already accepts it as
 * one expression, a single clsEquation evaluates the whole text.
 */
#include "interpreter/piecewise.h"

#include "interpreter/scanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelvora {

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// Points where a text's parse errors show: those errors do not depend on x,
// but a text stops at its first undefined point, so one point alone could hide them.
constexpr double Probes[] = {0.5, -0.5, 2.0, -2.0, 0.0, 1.0, -1.0, 3.7, -3.7, 100.0};

// Every refusal here carries the ParseBranches number, so callers see branch errors as parse
// errors of the text.
[[noreturn]] void refuse(const std::string& description)
{
    throw EquationError(ParseBranches, description);
}

std::string trim(const std::string& s)
{
    // Strips spaces, tabs and line ends at both ends: "  a b \n" gives "a b", and an all-blank
    // string gives "".
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Lower case, with the capitals of the words "senão" and "caso contrário" too.
std::string lower(const std::string& text)
{
    std::string s = asciiLower(text);
    for (const auto& [upper, small] : {std::pair{"\xC3\x83", "\xC3\xA3"}, std::pair{"\xC3\x81", "\xC3\xA1"}})
        for (std::size_t at = s.find(upper); at != std::string::npos; at = s.find(upper, at))
            s.replace(at, 2, small);
    return s;
}

void replaceAll(std::string& s, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // rescanned.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

bool letter(char c)
{
    // Any byte of a multi-byte UTF-8 character counts as a letter, so accented words are not cut
    // inside.
    return (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

// The first place where `word` stands as a word of its own (parentheses aside: a branch whose
// parentheses do not match is still a branch, refused for its parentheses).
std::size_t findWord(const std::string& s, const std::string& word)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A digit before the word does not stop a match, but a digit after it does: "se" is found
        // in "x se x<0" at 2, not inside "senão" or "se2".
        if (s.compare(i, word.size(), word) == 0 && (i == 0 || !letter(s[i - 1]))) {
            const std::size_t end = i + word.size();
            if (end == s.size() || !(letter(s[end]) || (s[end] >= '0' && s[end] <= '9')))
                return i;
        }
    }
    return std::string::npos;
}

std::vector<std::string> splitPieces(const std::string& s)
{
    // Starts with one piece, so an empty text gives a single empty piece rather than none.
    std::vector<std::string> pieces(1);
    for (char c : s) {
        if (c == ';' || c == '\n')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    for (std::string& p : pieces)
        p = trim(p);
    // Only one trailing empty piece is dropped: "a; b;" gives "a" and "b", while "a;; b" keeps an
    // empty middle piece that later fails for lack of a condition.
    if (pieces.size() > 1 && pieces.back().empty())
        pieces.pop_back(); // a ";" after the last branch
    return pieces;
}

const char* const OtherwiseWords[] = {"senão", "senao", "caso contrário", "caso contrario"};

struct Piece {
    std::string text;      // as typed (lower case)
    std::string expression;
    std::string condition; // empty for "senão"
    bool otherwise = false;
    bool hasCondition = false;
};

// Cuts "expression se condition" or "expression senão"; nothing marked where neither is found.
Piece cut(const std::string& text)
{
    Piece p;
    p.text = text;
    // Only the first standalone "se" splits the text; everything after it is the condition.
    if (const std::size_t at = findWord(text, "se"); at != std::string::npos) {
        p.expression = trim(text.substr(0, at));
        p.condition = trim(text.substr(at + 2));
        p.hasCondition = true;
    } else {
        // The otherwise words are tried in order, and only the first occurrence of each is
        // checked.
        for (const char* word : OtherwiseWords) {
            const std::string w = word;
            const std::size_t at = findWord(text, w);
            // "expression senão" or "senão expression".
            const bool last = at != std::string::npos && trim(text.substr(at + w.size())).empty();
            // "senão x" gives expression "x" because the word stands at 0; "x senão" gives "x"
            // because nothing follows the word.
            if (at == 0 || last) {
                p.expression = trim(at == 0 ? text.substr(w.size()) : text.substr(0, at));
                p.condition = w;
                p.otherwise = true;
                break;
            }
        }
    }
    // "x + 1, se x >= 0": the comma before the condition belongs to the sentence.
    if (!p.expression.empty() && p.expression.back() == ',')
        p.expression = trim(p.expression.substr(0, p.expression.size() - 1));
    return p;
}

std::string named(std::size_t index, const Piece& p)
{
    // Branch numbers are shown from 1: index 0 gives "Ramo 1 («…»): ".
    return "Ramo " + std::to_string(index + 1) + " («" + p.text + "»): ";
}

// The value of a bound written as a number expression (pi/2, -sqr(2)).
double boundValue(const std::string& bound, const std::string& where)
{
    // Any EquationError from the bound falls through to the refusal, as does an infinite or NaN
    // value.
    try {
        clsEquation e;
        e.Equation(bound);
        e.Solve();
        double v = e.Solution();
        if (v == UndefinedResult) {
            // 1000 is also what an undefined point gives: tell them apart.
            clsEquation shifted;
            shifted.Equation("(" + bound + ")-1");
            shifted.Solve();
            // If the bound really equals UndefinedResult, the shifted text gives exactly one less;
            // any other answer marks it undefined, and NaN then fails isfinite.
            if (shifted.Solution() != UndefinedResult - 1)
                v = std::numeric_limits<double>::quiet_NaN();
        }
        if (std::isfinite(v))
            return v;
    } catch (const EquationError&) {
    }
    refuse(where + "o limite «" + bound + "» não é um número.");
}

enum class Relation { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };

// The condition's parts between its comparison signs, at parenthesis depth 0.
void splitComparison(const std::string& c, std::vector<std::string>& parts, std::vector<Relation>& relations)
{
    parts.assign(1, {});
    int depth = 0;
    // Depth counts parentheses, so signs inside them stay in the part: "sqr(x>1) < 2" has one
    // relation.
    for (std::size_t i = 0; i < c.size(); ++i) {
        const char ch = c[i];
        if (ch == '(')
            ++depth;
        else if (ch == ')')
            --depth;
        const char next = i + 1 < c.size() ? c[i + 1] : '\0';
        std::optional<Relation> r;
        int length = 1;
        // Two-character signs are checked first, so "<=" is one relation and not '<' followed by
        // '='; "==" gives two relations with an empty part between, which readCondition refuses.
        if (depth == 0 && ch == '<' && next == '=')
            r = Relation::LessEqual, length = 2;
        else if (depth == 0 && ch == '<' && next == '>')
            r = Relation::NotEqual, length = 2;
        else if (depth == 0 && ch == '>' && next == '=')
            r = Relation::GreaterEqual, length = 2;
        else if (depth == 0 && ch == '!' && next == '=')
            r = Relation::NotEqual, length = 2;
        else if (depth == 0 && ch == '<')
            r = Relation::Less;
        else if (depth == 0 && ch == '>')
            r = Relation::Greater;
        else if (depth == 0 && ch == '=')
            r = Relation::Equal;
        if (r) {
            relations.push_back(*r);
            parts.emplace_back();
            // Skips the second character of a two-character sign.
            i += static_cast<std::size_t>(length - 1);
        } else {
            parts.back() += ch;
        }
    }
    for (std::string& p : parts)
        p = trim(p);
}

// Turns "bound relation x" into "x relation bound": "2 > x" becomes x < 2. Equal and NotEqual read
// the same both ways.
Relation mirrored(Relation r)
{
    switch (r) {
    case Relation::Less: return Relation::Greater;
    case Relation::LessEqual: return Relation::GreaterEqual;
    case Relation::Greater: return Relation::Less;
    case Relation::GreaterEqual: return Relation::LessEqual;
    default: return r;
    }
}

// The intervals of "x relation bound".
std::vector<BranchInterval> side(Relation r, double v, const std::string& text)
{
    // Starts from the whole line, open at both infinite ends, and narrows one side.
    BranchInterval i{-Infinity, Infinity, false, false, {}, {}};
    switch (r) {
    case Relation::Less:
    case Relation::LessEqual:
        i.hi = v, i.hiClosed = r == Relation::LessEqual, i.hiText = text;
        return {i};
    case Relation::Greater:
    case Relation::GreaterEqual:
        i.lo = v, i.loClosed = r == Relation::GreaterEqual, i.loText = text;
        return {i};
    case Relation::Equal:
        return {BranchInterval{v, v, true, true, text, text}};
    case Relation::NotEqual:
        // x != v becomes the two open intervals on either side of v.
        return {BranchInterval{-Infinity, v, false, false, {}, text}, BranchInterval{v, Infinity, false, false, text, {}}};
    }
    return {};
}

bool empty(const BranchInterval& i)
{
    // Empty unless lo < hi, or a single point closed at both ends: [2,2] holds 2, while (2,2] and
    // [3,2] hold nothing.
    return !(i.lo < i.hi || (i.lo == i.hi && i.loClosed && i.hiClosed));
}

BranchInterval intersection(const BranchInterval& a, const BranchInterval& b)
{
    BranchInterval r = a;
    // Takes the tighter bound from either side; on equal bounds the open one wins, so [0,2) and
    // (0,5] give (0,2).
    if (b.lo > a.lo || (b.lo == a.lo && !b.loClosed))
        r.lo = b.lo, r.loClosed = b.loClosed, r.loText = b.loText;
    if (b.hi < a.hi || (b.hi == a.hi && !b.hiClosed))
        r.hi = b.hi, r.hiClosed = b.hiClosed, r.hiText = b.hiText;
    return r;
}

std::vector<BranchInterval> readCondition(const std::string& condition, const std::string& where)
{
    std::string c = condition;
    replaceAll(c, "\xE2\x89\xA4", "<="); // ≤
    replaceAll(c, "\xE2\x89\xA5", ">="); // ≥
    replaceAll(c, "\xE2\x89\xA0", "!="); // ≠
    // Written-backwards signs are normalised before splitting, or "=<" would read as '=' then '<'.
    replaceAll(c, "=<", "<=");
    replaceAll(c, "=>", ">=");
    std::vector<std::string> parts;
    std::vector<Relation> relations;
    splitComparison(c, parts, relations);
    const std::string invalid = where + "a condição «" + condition
        + "» não é uma desigualdade em x (escreva, por exemplo, x < 0 ou 0 <= x < 2).";
    // Refuses no sign, more than two, or an empty side such as "x <" or "x == 1".
    if (relations.empty() || relations.size() > 2 || std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); }))
        refuse(invalid);
    if (relations.size() == 1) {
        if (parts[0] == "x")
            return side(relations[0], boundValue(parts[1], where), parts[1]);
        if (parts[1] == "x")
            return side(mirrored(relations[0]), boundValue(parts[0], where), parts[0]);
        refuse(where + "a condição «" + condition + "» não é sobre x.");
    }
    // In a chain, x must be the middle part and only there.
    if (parts[1] != "x" || parts[0] == "x" || parts[2] == "x") {
        if (parts[0] == "x" || parts[2] == "x")
            refuse(invalid);
        refuse(where + "a condição «" + condition + "» não é sobre x.");
    }
    const auto less = [](Relation r) { return r == Relation::Less || r == Relation::LessEqual; };
    const auto greater = [](Relation r) { return r == Relation::Greater || r == Relation::GreaterEqual; };
    // Both signs must point the same way: "0 <= x < 2" passes, "0 < x > 2" and any chain with = or
    // != do not.
    if (!((less(relations[0]) && less(relations[1])) || (greater(relations[0]) && greater(relations[1]))))
        refuse(invalid);
    // a < x < b: x > a and x < b.
    const std::vector<BranchInterval> left = side(mirrored(relations[0]), boundValue(parts[0], where), parts[0]);
    const std::vector<BranchInterval> right = side(relations[1], boundValue(parts[2], where), parts[2]);
    // "0 <= x < 2": left is x >= 0, i.e. [0,inf), right is (-inf,2), and the result is [0,2). Both
    // sides of a chain are single intervals, so only element 0 is used.
    return {intersection(left[0], right[0])};
}

// Where none of the intervals holds: the branch "senão".
std::vector<BranchInterval> complement(std::vector<BranchInterval> taken)
{
    // Sorting by lower bound, closed before open on ties, lets one pass find each gap; the
    // intervals are assumed disjoint, as refuseOverlaps makes them.
    std::sort(taken.begin(), taken.end(), [](const BranchInterval& a, const BranchInterval& b) {
        return a.lo < b.lo || (a.lo == b.lo && a.loClosed && !b.loClosed);
    });
    std::vector<BranchInterval> gaps;
    BranchInterval gap{-Infinity, Infinity, false, false, {}, {}};
    for (const BranchInterval& t : taken) {
        // Trace with (-inf,0) and [0,2): the first gap (-inf,-inf] is empty, the next [0,0) is
        // empty, and the final [2,inf) is kept, so "senão" means x >= 2. With nothing taken, the
        // whole line is returned.
        gap.hi = t.lo, gap.hiClosed = !t.loClosed, gap.hiText = t.loText;
        if (!empty(gap))
            gaps.push_back(gap);
        gap = BranchInterval{t.hi, Infinity, !t.hiClosed, false, t.hiText, {}};
    }
    if (!empty(gap))
        gaps.push_back(gap);
    return gaps;
}

// Whether the text shows a parse error at one of the points, and its description.
bool firstParseError(clsEquation& e, const std::vector<double>& points, std::string& description)
{
    // Each point sets x on the same equation before solving; the first parse error wins, and
    // exceptions other than EquationError pass through.
    for (double x : points) {
        e.Var("x", x);
        try {
            e.Solve();
        } catch (const EquationError& error) {
            // The faults belong to a point (a pole, an overflow); the parse errors to the text.
            if (isParseError(error.number())) {
                description = error.description();
                return true;
            }
        }
    }
    return false;
}

// Whether the text, read as one expression, is what the interpreter refuses today.
bool refusedAsOneExpression(const std::string& text)
{
    clsEquation e;
    e.Equation(text);
    std::string description;
    // Called with the text as typed, not lowered, so the test matches what the interpreter would
    // see.
    return firstParseError(e, std::vector<double>(std::begin(Probes), std::end(Probes)), description);
}

// Refuses branch b when one of its intervals meets an interval of an earlier branch: `taken`
// holds those intervals, `owner` the branch of each.
void refuseOverlaps(const std::vector<BranchInterval>& intervals, std::size_t b, const std::vector<Piece>& pieces,
                    const std::vector<BranchInterval>& taken, const std::vector<std::size_t>& owner)
{
    for (const BranchInterval& mine : intervals)
        for (std::size_t t = 0; t < taken.size(); ++t) {
            const BranchInterval both = intersection(mine, taken[t]);
            if (empty(both))
                continue;
            std::string description = "Os ramos " + std::to_string(owner[t] + 1) + " e " + std::to_string(b + 1)
                + " sobrepõem-se: as condições «" + pieces[owner[t]].condition + "» e «" + pieces[b].condition
                + "» verificam-se ambas";
            // A single-point overlap names its bound: "x <= 1" and "x >= 1" both hold at x = 1.
            if (both.lo == both.hi)
                description += " em x = " + both.loText;
            refuse(description + ". Cada x só pode estar num ramo.");
        }
}

// Refuses a branch whose own expression has a parse error, tried at points of its intervals
// and elsewhere.
void checkExpression(const Branch& branch, const std::string& where)
{
    std::vector<double> points(std::begin(Probes), std::end(Probes));
    // Adds each finite bound and a midpoint, or lo+1 for a half-line: [0,2) adds 0, 2 and 1;
    // [2,inf) adds 2 and 3; (-inf,0) adds only 0.
    for (const BranchInterval& i : branch.intervals)
        for (double x : {i.lo, i.hi, std::isfinite(i.lo) && std::isfinite(i.hi) ? (i.lo + i.hi) / 2 : i.lo + 1})
            if (std::isfinite(x))
                points.push_back(x);
    clsEquation e;
    e.Equation(branch.expression);
    std::string description;
    if (firstParseError(e, points, description))
        refuse(where + description);
}

} // namespace

int BranchDefinition::branchAt(double x) const
{
    // Returns the first branch with an interval containing x, or -1 where none does; the index
    // also selects the matching clsEquation in Pieces.
    for (std::size_t b = 0; b < branches.size(); ++b)
        for (const BranchInterval& i : branches[b].intervals)
            if (i.contains(x))
                return static_cast<int>(b);
    return -1;
}

std::optional<BranchDefinition> readBranches(const std::string& typed)
{
    // The lowered text is used for splitting, but the refusal test below uses `typed`.
    std::string text = trim(lower(typed));
    if (text.empty())
        return std::nullopt;
    std::string inner = text;
    // The surrounding braces are optional and removed independently of each other.
    if (inner.front() == '{')
        inner = trim(inner.substr(1));
    if (!inner.empty() && inner.back() == '}')
        inner = trim(inner.substr(0, inner.size() - 1));

    std::vector<Piece> pieces;
    bool someCondition = false;
    for (const std::string& p : splitPieces(inner)) {
        pieces.push_back(cut(p));
        const Piece& last = pieces.back();
        // A branched text needs at least one "se" condition containing a comparison sign;
        // otherwise the text is left to the plain interpreter.
        someCondition = someCondition || (last.hasCondition && last.condition.find_first_of("<>=") != std::string::npos)
            || (last.hasCondition && last.condition.find("\xE2\x89") != std::string::npos);
    }
    // Written by branches: a piece "… se <comparison>", in a text the interpreter refuses as it
    // stands (so that no text it takes today changes meaning).
    if (!someCondition || !refusedAsOneExpression(typed))
        return std::nullopt;

    BranchDefinition d;
    std::vector<BranchInterval> taken;
    std::vector<std::size_t> owner;
    for (std::size_t b = 0; b < pieces.size(); ++b) {
        const Piece& p = pieces[b];
        const std::string where = named(b, p);
        // Each piece needs either "se" or an otherwise word.
        if (!p.hasCondition && !p.otherwise)
            refuse(where + "falta a condição (escreva «se …» depois da expressão, ou «senão» no último ramo).");
        if (p.expression.empty())
            refuse(where + "falta a expressão antes de «" + (p.otherwise ? p.condition : std::string("se")) + "».");
        Branch branch{p.expression, p.condition, {}};
        if (p.otherwise) {
            // The otherwise branch is refused anywhere but last, so `taken` then holds every other
            // branch's intervals.
            if (b + 1 != pieces.size())
                refuse(where + "«" + p.condition + "» só pode ser o último ramo.");
            branch.intervals = complement(taken);
            if (branch.intervals.empty())
                refuse(where + "os outros ramos já abrangem todos os valores de x: não resta nenhum para «" + p.condition + "».");
        } else {
            branch.intervals = readCondition(p.condition, where);
            // Empty pieces such as those from "2 < x < 1" are dropped before the overlap check,
            // and a condition left with none is refused.
            branch.intervals.erase(std::remove_if(branch.intervals.begin(), branch.intervals.end(), empty), branch.intervals.end());
            if (branch.intervals.empty())
                refuse(where + "nenhum x verifica a condição «" + p.condition + "».");
            refuseOverlaps(branch.intervals, b, pieces, taken, owner);
            for (const BranchInterval& mine : branch.intervals) {
                taken.push_back(mine);
                owner.push_back(b);
            }
        }
        // Checked after the intervals are known, so points inside the branch's own range are
        // probed too.
        checkExpression(branch, where);
        d.branches.push_back(std::move(branch));
    }
    return d;
}

void PiecewiseEquation::Equation(const std::string& text)
{
    // Only marks the text unread; parsing and any refusal wait for the next Solve or branches
    // call.
    Text = text;
    Read_ = false;
    Stale = true;
}

void PiecewiseEquation::Var(const std::string& name, double value)
{
    if (name == "x") {
        Var("x", value);
        return;
    }
    Stale = true;
    const auto known = std::find_if(Variables.begin(), Variables.end(), [&](const auto& v) { return v.first == name; });
    if (known != Variables.end())
        known->second = value;
    else
        Variables.emplace_back(name, value);
    if (Read_)
        for (clsEquation& e : Pieces)
            e.Var(name, value);
}

void PiecewiseEquation::Read()
{
    // Rebuilt from scratch each time, keeping Pieces parallel to Definition->branches.
    Pieces.clear();
    Definition = readBranches(Text);
    if (Definition) {
        for (const Branch& b : Definition->branches) {
            Pieces.emplace_back();
            Pieces.back().Equation(b.expression);
        }
    } else {
        Pieces.emplace_back();
        Pieces.back().Equation(Text);
    }
    // Replays variables and x set before reading, since the pieces did not exist then.
    for (clsEquation& e : Pieces) {
        for (const auto& [name, value] : Variables)
            e.Var(name, value);
        if (XSet)
            e.Var("x", X);
    }
    Read_ = true;
}

void PiecewiseEquation::Solve()
{
    if (!Read_)
        Read();
    if (!Definition) {
        Pieces.front().Solve();
        Result = Pieces.front().Solution();
    } else {
        // Only the chosen branch is solved; an x outside every interval gives UndefinedResult
        // without solving anything.
        const int b = Definition->branchAt(X);
        if (b < 0) {
            Result = UndefinedResult;
        } else {
            Pieces[static_cast<std::size_t>(b)].Solve();
            Result = Pieces[static_cast<std::size_t>(b)].Solution();
        }
    }
    Stale = false;
}

const BranchDefinition* PiecewiseEquation::branches()
{
    if (!Read_)
        Read();
    // The pointer refers to this object's Definition, which the next Read replaces.
    return Definition ? &*Definition : nullptr;
}

} // namespace zelvora
