#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelvora {

/// What a token of the expression is.
enum class TokenKind : std::uint8_t {
    Number,     ///< digits, with "," where the user typed "."
    Name,       ///< a variable or a constant
    Function,   ///< a name followed by "(", text included
    Operator,   ///< + - * / \ ^ %
    UnaryMinus, ///< "~"
    Open,       ///< "("
    Close,      ///< ")"
    Separator,  ///< "," between arguments; starts empty during evaluation
};

/// One entry of the scanned expression.
struct Token {
    TokenKind kind;
    std::string text;
    int priority;
};

/// The scanned expression: tokens (position p is tokens[p - 1]) and the evaluation order.
struct TokenList {
    std::vector<Token> tokens;
    /// Positions (counted from 1) of the evaluation steps, highest priority first, left to right on ties.
    std::vector<int> order;
};

/// Cuts lower-case expression text into prioritised tokens and builds the evaluation order.
/// Throws EquationError 1100 for unbalanced parentheses and 6 when a 16-bit counter overflows.
TokenList scanExpression(const std::string& text);

/// True for the characters that make names: ASCII letters and "_".
constexpr bool isNameLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

/// Lower-cases ASCII A-Z only; every other byte is kept as it is.
std::string asciiLower(const std::string& text);

} // namespace zelvora
