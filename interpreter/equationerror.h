#pragma once

#include <exception>
#include <string>

namespace zelvora {

/// A failure of the interpreter: a number, the source "Interpretador" and a Portuguese description.
class EquationError : public std::exception {
public:
    /// Builds the error with its number and its full description.
    EquationError(int number, std::string description);

    /// The error number (1100 to 1105 for the interpreter's own errors, 5, 6 or 11 for arithmetic).
    int number() const noexcept { return number_; }
    /// Always "Interpretador".
    const std::string& source() const noexcept { return source_; }
    /// The text shown to the user.
    const std::string& description() const noexcept { return description_; }
    /// The description, for generic handlers.
    const char* what() const noexcept override { return description_.c_str(); }

    /// Error 5 "Argumento inválido.".
    static EquationError invalidArgument();
    /// Error 6 "Capacidade excedida.".
    static EquationError overflow();
    /// Error 11 "Divisão por zero.".
    static EquationError divisionByZero();
    /// Error 1100 "Número de parênteses incorrecto.".
    static EquationError unbalancedParentheses();
    /// Error 1101 for the function token `token` (which ends in "(").
    static EquationError undefinedFunction(const std::string& token);
    /// Error 1102 for the variable `name`.
    static EquationError undefinedVariable(const std::string& name);
    /// Error 1103 "Expressão inválida".
    static EquationError invalidExpression();
    /// Error 1104 for the function token `token` called with nothing between its parentheses.
    static EquationError emptyArgument(const std::string& token);
    /// Error 1105 for a character outside the language (given as its UTF-8 text).
    static EquationError invalidCharacter(const std::string& character);
    /// The error of a numbered arithmetic fault (5, 6 or 11).
    static EquationError arithmetic(int number);

private:
    int number_;
    std::string source_;
    std::string description_;
};

} // namespace zelvora
