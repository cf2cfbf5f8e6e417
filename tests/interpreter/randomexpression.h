#pragma once

// Random token soups of the expression language, for the tests that feed random texts to the
// interpreter and to the study. Most are malformed; most of the rest reach a value.

#include <array>
#include <random>
#include <span>
#include <string>

namespace zelvora {

/// The tokens of the soup: names, numbers, operators, brackets and functions of the language.
inline constexpr std::array<const char*, 47> SoupTokens{
    "x", "y", "q", "2", "0", "1.5", "0.4", ".", "..", "pi", "e", "+", "-", "-", "*", "/", "\\",
    "%", "^", "(", "(", ")", ")", ",", "sen(", "log(", "max(", "min(", "foo(", "sqr(", "mod(",
    "exp(", "abs(", "arcsin(", "cosech(", "cotan(", "logn(", "1e5", " ", "x", "x", "(", ")", "3",
    "^7", "^(-4)", "x^12"};

/// A soup of 1 to 14 tokens from the list; three times in four its brackets are closed, so that
/// evaluation is reached.
inline std::string randomExpression(std::mt19937& gen, std::span<const char* const> tokens = SoupTokens)
{
    std::uniform_int_distribution<std::size_t> piece(0, tokens.size() - 1);
    std::uniform_int_distribution<int> length(1, 14);
    std::string text;
    const int n = length(gen);
    int open = 0;
    for (int i = 0; i < n; ++i) {
        const std::string p = tokens[piece(gen)];
        open += p.back() == '(' ? 1 : (p == ")" ? -1 : 0);
        text += p;
    }
    if (gen() % 4 != 0)
        for (; open > 0; --open)
            text += ')';
    return text;
}

} // namespace zelvora
