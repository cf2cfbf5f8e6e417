/*
 * Cuts expression text into tokens with priorities, and lists the 1-based positions of the
 * prioritised tokens from highest priority to lowest. Scanner::run passes each character to take.
 * take grows a pending name or number in text_, and flush appends it once a character of another
 * kind arrives. Operators, names and parentheses get a priority of level_ plus a fixed rank, and
 * level_ rises by LevelStep inside each parenthesis. After the last character, run flushes, checks
 * the depth, then calls buildOrder.
 */
#include "interpreter/scanner.h"

#include "interpreter/equationerror.h"

#include <algorithm>

namespace zelvora {

namespace {

// Positions, levels and priorities are 16-bit signed counters.
constexpr int CounterMax = 32767;
constexpr int CounterMin = -32768;
constexpr int LevelStep = 7;

enum class Pending { None, Name, Number };

class Scanner {
public:
    TokenList run(const std::string& text)
    {
        // Positions are 16-bit counters, so text longer than CounterMax is refused before
        // scanning.
        if (text.size() > static_cast<std::size_t>(CounterMax))
            throw EquationError::overflow();
        for (char c : text)
            take(c);
        flush();
        // The flush above runs first so that a trailing name or number is appended. A nonzero
        // level means the counts of '(' and ')' differ.
        if (level_ != 0)
            throw EquationError::unbalancedParentheses();
        buildOrder();
        return std::move(list_);
    }

private:
    void append(TokenKind kind, std::string text, int priority)
    {
        if (list_.tokens.size() >= static_cast<std::size_t>(CounterMax))
            throw EquationError::overflow();
        list_.tokens.push_back(Token{kind, std::move(text), priority});
    }

    void appendOperator(char op, int rank) { append(TokenKind::Operator, std::string(1, op), level_ + rank); }

    void flush()
    {
        if (pending_ == Pending::Name)
            append(TokenKind::Name, std::move(text_), level_ + 6);
        else if (pending_ == Pending::Number)
            append(TokenKind::Number, std::move(text_), 0);
        text_.clear();
        pending_ = Pending::None;
    }

    void take(char c)
    {
        if (isNameLetter(c)) {
            if (pending_ == Pending::Number) {
                flush();
                appendOperator('*', 3); // implicit multiplication: '2x', '5sen(x)'
            }
            pending_ = Pending::Name;
            text_ += c;
            afterOperand_ = true;
        } else if ((c >= '0' && c <= '9') || c == '.') {
            if (pending_ == Pending::None)
                pending_ = Pending::Number;
            // A '.' is stored as ','. A digit after a letter stays in the pending name, so 'x2' is
            // one name.
            text_ += (c == '.') ? ',' : c;
            afterOperand_ = true;
        } else if (c == '(') {
            if (pending_ == Pending::Name) {
                append(TokenKind::Function, text_ + "(", level_ + LevelStep);
            } else {
                // '2(' is a product too. text_ is copied here because it is cleared below on
                // either branch.
                if (pending_ == Pending::Number) {
                    append(TokenKind::Number, text_, 0);
                    appendOperator('*', 3);
                }
                append(TokenKind::Open, "(", level_ + LevelStep);
            }
            text_.clear();
            pending_ = Pending::None;
            // The check is two steps ahead, so the highest priority inside the new level, a name
            // at level_ + 7 + 6, still fits 16 bits.
            if (level_ + 2 * LevelStep > CounterMax)
                throw EquationError::overflow();
            level_ += LevelStep;
            afterOperand_ = false;
        } else if (c == '*' || c == '/' || c == '\\') {
            flush();
            appendOperator(c, 3);
            afterOperand_ = false;
        } else if (c == '+') {
            flush();
            appendOperator('+', 1);
            afterOperand_ = false;
        } else if (c == '-') {
            flush();
            // A minus at the start, or after an operator, '(' or ',', is unary.
            if (afterOperand_)
                appendOperator('-', 1);
            else
                append(TokenKind::UnaryMinus, "~", level_ + 4);
            afterOperand_ = false;
        } else if (c == '^') {
            flush();
            appendOperator('^', 5);
            afterOperand_ = false;
        } else if (c == '%') {
            flush();
            appendOperator('%', 2);
            afterOperand_ = false;
        } else if (c == ',') {
            flush();
            append(TokenKind::Separator, std::string(), 0);
            afterOperand_ = false;
        } else if (c == ')') {
            flush();
            // The priority is level_ before the decrement, so it equals that of the matching '('.
            append(TokenKind::Close, ")", level_);
            if (level_ - LevelStep < CounterMin)
                throw EquationError::overflow();
            level_ -= LevelStep;
            afterOperand_ = true;
        }
        // Any other character is dropped without ending the pending name or number.
    }

    void buildOrder()
    {
        auto& order = list_.order;
        // For '2*(x+1)' the priorities are 0,3,7,13,8,0,7, giving the order 4,5,3,7,2. Numbers and
        // separators, at 0, stay out, and stable_sort keeps 3 before 7 on their tie.
        for (std::size_t i = 0; i < list_.tokens.size(); ++i)
            if (list_.tokens[i].priority >= 1)
                order.push_back(static_cast<int>(i) + 1);
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            return list_.tokens[a - 1].priority > list_.tokens[b - 1].priority;
        });
    }

    TokenList list_;
    std::string text_;
    Pending pending_ = Pending::None;
    int level_ = 0;
    bool afterOperand_ = false;
};

} // namespace

TokenList scanExpression(const std::string& text)
{
    return Scanner().run(text);
}

std::string asciiLower(const std::string& text)
{
    // Only bytes A-Z change, so UTF-8 multi-byte sequences pass through unchanged.
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

} // namespace zelvora
