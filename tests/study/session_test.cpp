#include "fixture.h"

#include <QToolButton>

namespace zelvora {
namespace {

// What the window hands over when the program reopens at another size, put back into a newly
// loaded window: the boxes, the choices and the very same drawing.
TEST_F(Form1Test, ASessionPutBackGivesTheSameBoxesAndDrawing)
{
    setAxes(QStringLiteral("-2pi"), QStringLiteral("2pi"), QStringLiteral("-3"), QStringLiteral("3"),
            QStringLiteral("1"), QStringLiteral("0.5"));
    ui(form)->MarcaY->setChecked(false);
    form->EixosRad_Click();
    form->CommonDialog2.Color = QColor(255, 255, 200);
    form->CorFundo_Click();
    ui(form)->HScroll2->setValue(3);
    ui(form)->HScroll1->setValue(4);
    ui(form)->Função1->setText(QStringLiteral("sen(x)"));
    form->Desenhar_Click();
    form->CommonDialog1.Color = QColor(255, 0, 0);
    ui(form)->HScroll2->setValue(1);
    ui(form)->Função1->setText(QStringLiteral("cos(x)/2"));
    form->Desenhar_Click();
    // Typed after the last plot, and kept as typed.
    ui(form)->Função1->setText(QStringLiteral("tg(x)"));
    const StudySession session = form->session();
    ASSERT_EQ(session.graphs.size(), 2u);
    EXPECT_EQ(session.graphs[0], (DrawnGraph {QStringLiteral("sen(x)"), QColor(0, 0, 255), 3}));

    Form1 reopened(platform, navigator);
    reopened.restoreSession(session);
    reopened.Form_Activate();
    EXPECT_EQ(reopened.session(), session);
    EXPECT_TRUE(reopened.GraficoDesenhado);
    EXPECT_EQ(ui(reopened)->EixosRad->text(), QStringLiteral("Unidades"));
    EXPECT_TRUE(ui(reopened)->Picture1->image() == ui(form)->Picture1->image());
    EXPECT_TRUE(platform.messages.empty());
    // Drawn once: coming back to the window later erases them as it always does.
    reopened.Form_Activate();
    EXPECT_FALSE(reopened.GraficoDesenhado);
}

} // namespace
} // namespace zelvora
