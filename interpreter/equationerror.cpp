#include "interpreter/equationerror.h"

#include <utility>

namespace zelvora {

EquationError::EquationError(int number, std::string description)
    : number_(number), source_("Interpretador"), description_(std::move(description))
{
}

EquationError EquationError::invalidArgument() { return {5, "Argumento inválido."}; }
EquationError EquationError::overflow() { return {6, "Capacidade excedida."}; }
EquationError EquationError::divisionByZero() { return {11, "Divisão por zero."}; }
EquationError EquationError::unbalancedParentheses() { return {1100, "Número de parênteses incorrecto."}; }

EquationError EquationError::undefinedFunction(const std::string& token)
{
    return {1101, "Função não definida: " + token + ")"};
}

EquationError EquationError::undefinedVariable(const std::string& name)
{
    return {1102, "Variável não definida: " + name};
}

EquationError EquationError::invalidExpression() { return {1103, "Expressão inválida"}; }

EquationError EquationError::emptyArgument(const std::string& token)
{
    return {1104, "Argumento inválido na expressão: " + token + ")"};
}

EquationError EquationError::invalidCharacter(const std::string& character)
{
    return {1105, "Carácter inválido na expressão: " + character};
}

EquationError EquationError::arithmetic(int number)
{
    switch (number) {
    case 5: return invalidArgument();
    case 11: return divisionByZero();
    default: return overflow();
    }
}

} // namespace zelvora
