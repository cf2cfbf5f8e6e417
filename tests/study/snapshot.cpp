// Renders the study window offscreen to PNG files, to look at it beside its layout tables.
#include "platform/fakenavigator.h"
#include "platform/fakeplatform.h"
#include "study/form1access.h"
#include "study/surface.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QPixmap>

using namespace zelvora;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    FakePlatform platform;
    FakeNavigator navigator;
    Form1 form(platform, navigator);
    form.show();
    QApplication::processEvents();
    form.Form_Activate();
    form.grab().save(folder + QStringLiteral("/form1-axes.png"));
    form.Desenhar_Click();
    QApplication::processEvents();
    form.grab().save(folder + QStringLiteral("/form1-plot.png"));
    ui(form)->HScroll2->setValue(5);
    form.CommonDialog1.Color = Qt::red;
    ui(form)->Função1->setText(QStringLiteral("x^2/4-6"));
    form.Desenhar_Click();
    form.EixosRad_Click();
    form.Desenhar_Click();
    QApplication::processEvents();
    form.grab().save(folder + QStringLiteral("/form1-radians.png"));
    ui(form)->Picture1->image().save(folder + QStringLiteral("/picture1.png"));
    return 0;
}
