// Renders the tools page and the study window it draws on, offscreen, to PNG files, and
// exports the labelled drawing in the three formats, to look at them; not a test.
#include "fullstudy/functionstudywindow.h"
#include "fullstudy/toolspage.h"
#include "platform/fakenavigator.h"
#include "platform/fakeplatform.h"
#include "study/form1access.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace zelvora;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    // "--window": stays open with the page and the study window, for a look with a screen reader.
    const bool stay = argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--window");
    const QString folder = argc > 1 && !stay ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString expression = argc > 2 && !stay ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("x^3-3x");
    FakePlatform platform;
    FakeNavigator navigator;
    Form1 form(platform, navigator);
    form.show();
    QApplication::processEvents();
    form.Form_Activate();
    Form1Access::typeAxes(form, {"-4", "4", "-5", "5", "1", "1"});
    form.DesenharEixos_Click();
    ui(form)->Função1->setText(expression);
    form.Desenhar_Click();

    ToolsPage page(form, platform);
    page.resize(700, 1500);
    page.show();
    auto settle = [&] { (void)QTest::qWaitFor([&] { return !page.busy(); }, 60000); };
    page.firstDerivativeButton->click();
    page.valueA->setText(QStringLiteral("sqr(2)"));
    page.valueButton->click();
    page.equationK->setText(QStringLiteral("1"));
    page.equationButton->click();
    page.extremaA->setText(QStringLiteral("-3"));
    page.extremaB->setText(QStringLiteral("2"));
    page.extremaButton->click();
    page.tangentA->setText(QStringLiteral("2"));
    page.tangentButton->click();
    page.rateA->setText(QStringLiteral("-1"));
    page.rateB->setText(QStringLiteral("1"));
    page.rateButton->click();
    page.intersectionG->setText(QStringLiteral("x+1"));
    page.intersectionButton->click();
    page.limitA->setText(QStringLiteral("0"));
    page.limitButton->click();
    page.continuityA->setText(QStringLiteral("0"));
    page.continuityButton->click();
    page.bolzanoA->setText(QStringLiteral("1"));
    page.bolzanoB->setText(QStringLiteral("2"));
    page.bolzanoK->setText(QStringLiteral("2.5"));
    page.bolzanoButton->click();
    page.tableFirst->setChecked(true);
    page.tableSecond->setChecked(true);
    page.tableButton->click();
    settle();
    page.refreshPoints();
    settle();
    for (int i = 0; i < page.points->count(); ++i)
        page.points->item(i)->setCheckState(Qt::Checked);
    QApplication::processEvents();
    QTest::qWait(200);
    page.grab().save(folder + QStringLiteral("/tools-page.png"));
    form.grab().save(folder + QStringLiteral("/tools-form1.png"));
    if (stay) {
        page.setWindowTitle(QStringLiteral("Ferramentas"));
        return app.exec();
    }
    // The page as the Estudo da função window holds it.
    auto* window = new FunctionStudyWindow(form, platform);
    window->show();
    (void)QTest::qWaitFor([&] { return !window->busy(); }, 60000);
    window->pages->setCurrentIndex(1);
    QTest::qWait(200);
    window->grab().save(folder + QStringLiteral("/tools-window.png"));
    for (const char* name : {"/export.png", "/export.svg", "/export.pdf"}) {
        platform.fileNameAnswers = {folder + QString::fromUtf8(name)};
        page.exportDrawing();
    }
    return 0;
}
