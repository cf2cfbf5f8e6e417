// Renders the study window offscreen to PNG files, to look at it beside its layout tables, and
// the page it prints, with the key of a study's marks.
#include "platform/fakenavigator.h"
#include "platform/fakeplatform.h"
#include "study/form1access.h"
#include "study/surface.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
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

    // A function defined by branches with a jump: ● and ○ at x = 0.
    form.ApagarGráfico_Click();
    form.EixosRad_Click();
    ui(form)->HScroll2->setValue(2);
    form.CommonDialog1.Color = Qt::blue;
    ui(form)->Função1->setText(QStringLiteral("(exp(x)-1)/(2x) se x<0; x+1 se x>=0"));
    form.Desenhar_Click();
    QApplication::processEvents();
    form.grab().save(folder + QStringLiteral("/form1-branches.png"));

    ui(form)->HScroll1->setValue(0);
    ui(form)->Crescente->setChecked(true);
    // An A4 sheet at 150 dots per inch, upright.
    QImage sheet(1240, 1754, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(5906);
    sheet.setDotsPerMeterY(5906);
    sheet.fill(Qt::white);
    paintPage(sheet, form.printedPage());
    sheet.save(folder + QStringLiteral("/printed-page.png"));
    return 0;
}
