#include "interpreter/typedsymbols.h"

#include "interpreter/equationerror.h"

#include <string_view>

namespace zelvora {

namespace {

constexpr char32_t Squared = U'\u00B2';
constexpr char32_t Cubed = U'\u00B3';
constexpr char32_t MinusSign = U'\u2212';
constexpr char32_t Times = U'\u00D7';
constexpr char32_t MiddleDot = U'\u00B7';
constexpr char32_t Divide = U'\u00F7';
constexpr char32_t Root = U'\u221A';
constexpr char32_t Pi = U'\u03C0';
constexpr char32_t NoBreakSpace = U'\u00A0';
constexpr char32_t ThinSpace = U'\u2009';
constexpr char32_t NarrowNoBreakSpace = U'\u202F';
// Stands for a byte sequence that is not UTF-8.
constexpr char32_t Replacement = U'\uFFFD';

// Roots inside roots, each a call of the translation inside the one before: far more than
// anyone writes, few enough for the stack.
constexpr int MostNestedRoots = 1000;

bool asciiOnly(const std::string& text)
{
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

std::u32string decode(const std::string& text)
{
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
        } else {
            out += Replacement;
            ++i;
            continue;
        }
        bool whole = i + extra < text.size();
        for (int k = 1; whole && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                whole = false;
            else
                c = (c << 6) | (next & 0x3F);
        }
        if (!whole) {
            out += Replacement;
            ++i;
            continue;
        }
        out += c;
        i += extra + 1;
    }
    return out;
}

std::string encode(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool unicodeBlank(char32_t c)
{
    return c == NoBreakSpace || c == ThinSpace || c == NarrowNoBreakSpace;
}

bool known(char32_t c)
{
    switch (c) {
    case Squared:
    case Cubed:
    case MinusSign:
    case Times:
    case MiddleDot:
    case Divide:
    case Root:
    case Pi: return true;
    default: return c < 0x80 || unicodeBlank(c);
    }
}

bool letter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_';
}

bool digit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || c == U'.';
}

// Characters the scan reads; it drops every other one.
bool significant(char32_t c)
{
    if (c >= 0x80)
        return !unicodeBlank(c);
    return letter(c) || digit(c) || std::u32string_view(U"+-*/\\^%(),").find(c) != std::u32string_view::npos;
}

bool startsOperand(char32_t c)
{
    return letter(c) || digit(c) || c == U'(' || c == Root || c == Pi;
}

bool endsOperand(char c)
{
    return letter(c) || digit(c) || c == ')';
}

class Translator {
public:
    explicit Translator(std::u32string text)
        : in_(std::move(text))
    {
    }

    std::string run()
    {
        while (pos_ < in_.size())
            next();
        return std::move(out_);
    }

private:
    // The position of the next character the scan reads, from `from` on (the end if none).
    std::size_t ahead(std::size_t from) const
    {
        while (from < in_.size() && !significant(in_[from]))
            ++from;
        return from;
    }

    char32_t peek() const
    {
        const std::size_t at = ahead(pos_);
        return at < in_.size() ? in_[at] : 0;
    }

    // An operand written right after another one is a product: 'xπ', '2√x', '(x+1)√x'. The
    // scan would join 'x' and 'pi' into one name, and takes nothing after ')' as a factor.
    void joinBefore()
    {
        for (auto it = out_.rbegin(); it != out_.rend(); ++it)
            if (significant(static_cast<unsigned char>(*it))) {
                if (endsOperand(*it))
                    out_ += '*';
                return;
            }
    }

    void joinAfter()
    {
        if (startsOperand(peek()))
            out_ += '*';
    }

    // One character of the text at the current position.
    void next()
    {
        const char32_t c = in_[pos_];
        if (c == Root) {
            root(true);
            return;
        }
        ++pos_;
        switch (c) {
        case Squared:
        case Cubed:
            out_ += c == Squared ? "^2" : "^3";
            // 'x²3' is x² times 3, not x to the 23rd.
            if (digit(peek()))
                out_ += '*';
            break;
        case MinusSign: out_ += '-'; break;
        case Times:
        case MiddleDot: out_ += '*'; break;
        case Divide: out_ += '/'; break;
        case Pi:
            joinBefore();
            out_ += "pi";
            joinAfter();
            break;
        default: out_ += unicodeBlank(c) ? ' ' : static_cast<char>(c); break;
        }
    }

    // A parenthesised group from the current "(" to its matching ")", or to the end of an
    // unbalanced text (the scan then refuses it).
    void group()
    {
        int depth = 0;
        while (pos_ < in_.size()) {
            const char32_t c = in_[pos_];
            if (c == U'(')
                ++depth;
            const bool closes = c == U')' && --depth == 0;
            next();
            if (closes)
                return;
        }
    }

    // Whether the group opening at `open` is raised to a power: '√(x)²' is the root of (x)².
    bool raised(std::size_t open) const
    {
        int depth = 0;
        for (std::size_t i = open; i < in_.size(); ++i) {
            if (in_[i] == U'(')
                ++depth;
            else if (in_[i] == U')' && --depth == 0) {
                const std::size_t at = ahead(i + 1);
                return at < in_.size() && (in_[at] == Squared || in_[at] == Cubed || in_[at] == U'^');
            }
        }
        return false;
    }

    // √ and what follows it: a number, a name, a call, a group, π or another root, with the
    // powers written after it, since a power binds tighter than the root, as it does than a
    // minus sign: '√x²' is √(x²), '√2x' is √2 times x. A root of nothing becomes 'sqr()',
    // which the evaluation refuses as a call without an argument.
    void root(bool outermost)
    {
        ++pos_;
        if (++roots_ > MostNestedRoots)
            throw EquationError::overflow();
        joinBefore();
        pos_ = ahead(pos_);
        if (pos_ < in_.size() && in_[pos_] == U'(' && !raised(pos_)) {
            out_ += "sqr";
            group();
        } else {
            out_ += "sqr(";
            if (primary())
                powers();
            out_ += ')';
        }
        --roots_;
        if (outermost)
            joinAfter();
    }

    bool primary()
    {
        pos_ = ahead(pos_);
        if (pos_ >= in_.size())
            return false;
        const char32_t c = in_[pos_];
        if (c == Root) {
            root(false);
        } else if (c == Pi) {
            out_ += "pi";
            ++pos_;
        } else if (c == U'(') {
            group();
        } else if (letter(c)) {
            while (pos_ < in_.size() && (letter(in_[pos_]) || digit(in_[pos_])))
                out_ += static_cast<char>(in_[pos_++]);
            const std::size_t at = ahead(pos_);
            if (at < in_.size() && in_[at] == U'(') {
                pos_ = at;
                group();
            }
        } else if (digit(c)) {
            while (pos_ < in_.size() && digit(in_[pos_]))
                out_ += static_cast<char>(in_[pos_++]);
        } else {
            return false;
        }
        return true;
    }

    void powers()
    {
        while (true) {
            const std::size_t at = ahead(pos_);
            if (at >= in_.size())
                return;
            const char32_t c = in_[at];
            if (c == Squared || c == Cubed) {
                out_ += c == Squared ? "^2" : "^3";
                pos_ = at + 1;
            } else if (c == U'^') {
                out_ += '^';
                pos_ = at + 1;
                if (!primary())
                    return;
            } else {
                return;
            }
        }
    }

    std::u32string in_;
    std::size_t pos_ = 0;
    std::string out_;
    int roots_ = 0;
};

} // namespace

std::string translateTypedSymbols(const std::string& text)
{
    if (asciiOnly(text))
        return text;
    std::u32string decoded = decode(text);
    for (char32_t c : decoded)
        if (!known(c))
            throw EquationError::invalidCharacter(encode(c));
    return Translator(std::move(decoded)).run();
}

} // namespace zelvora
