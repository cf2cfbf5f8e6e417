// The tools' answers computed without a window: the wording of a failure, and the marks as a
// screen reader hears them.
#include "calculus/tools.h"
#include "fullstudy/toolspageanswers.h"

#include <gtest/gtest.h>

namespace zelvora::fullstudy {
namespace {

const ToolSubject Cubic{"x^3-3x", -12, 12};

// A tool that throws calculus::StudyRefused still yields an answer: answerOrRefusal turns the
// refusal into its message, as the last case expects "Recusado." from a lambda that only throws.
TEST(ToolAnswers, EachFailureSaysWhyInOneWording)
{
    // The tools sit in std::function so a lambda that throws can stand beside those that return an
    // answer.
    const struct {
        const char* name;
        std::function<ToolAnswer()> tool;
        const char* says; ///< how the answer begins
    } cases[] = {
        {"malformed box", [] { return imageAnswer(Cubic, QStringLiteral("2+*3")); }, "Erro na expressão: "},
        {"a variable in a box", [] { return tangentAnswer(Cubic, QStringLiteral("2x")); }, "Escreva um número: \"2x\" tem uma variável."},
        {"malformed function", [] { return imageAnswer({"x^", -1, 1}, QStringLiteral("1")); }, "Erro na expressão: "},
        {"reversed interval", [] { return extremaAnswer(Cubic, QStringLiteral("2"), QStringLiteral("1"), {}); },
         "O valor de a deve ser menor que o de b."},
        {"a study refused", [] () -> ToolAnswer { throw calculus::StudyRefused{"Recusado."}; }, "Recusado."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the start is compared, so the parser's detail after "Erro na expressão: " may
        // change without failing the test.
        const QString text = answerOrRefusal(c.tool).text;
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.says))) << text.toStdString();
    }
}

// Each mark is replaced within its line, e.g. "x ≈ 0,5 ?" becomes "x ≈ 0,5, não provado"; a "?"
// inside prose, as in the table summary, stays as written.
TEST(ToolAnswers, MarksAreSpokenInWords)
{
    const struct {
        const char* written;
        const char* spoken;
    } cases[] = {
        {"f(2) = 2 ✓", "f(2) = 2, provado"},
        {"x ≈ 1,53 ✓\nx ≈ 2 ? (não provado: zero duplo)", "x ≈ 1,53, provado\nx ≈ 2, não provado: zero duplo"},
        {"x ≈ 0,5 ?", "x ≈ 0,5, não provado"},
        {"Tabela de 3 linhas; os valores com ? não estão provados (— não existe).",
         "Tabela de 3 linhas; os valores com ? não estão provados (— não existe)."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spokenMarks(QString::fromUtf8(c.written)).toStdString(), c.spoken);
}

} // namespace
} // namespace zelvora::fullstudy
