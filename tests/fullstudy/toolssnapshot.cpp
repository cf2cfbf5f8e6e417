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
#include <QTableWidget>
#include <QFile>
#include <algorithm>
#include <QTest>

using namespace zelvora;

namespace {

template <class Widget>
Widget* child(QWidget& page, const char* name)
{
    auto* w = page.findChild<Widget*>(QString::fromUtf8(name));
    if (!w)
        qFatal("the tools page has no %s", name);
    return w;
}

/// Every answer, the legend, the table and the points offered, to compare runs byte for byte.
void writeAnswers(QWidget& page, const QString& fileName)
{
    QStringList lines;
    QList<QLabel*> labels = page.findChildren<QLabel*>();
    std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->objectName() < b->objectName(); });
    for (const QLabel* label : labels)
        if (!label->objectName().isEmpty())
            lines << label->objectName() + QStringLiteral(": ") + label->text();
    const auto* table = child<QTableWidget>(page, "table");
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            lines << QStringLiteral("table %1,%2: ").arg(r).arg(c) + table->item(r, c)->text();
    const auto* points = child<QListWidget>(page, "points");
    for (int i = 0; i < points->count(); ++i)
        lines << QStringLiteral("point: ") + points->item(i)->text();
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // A caret that does not blink, so that two grabs of the same page are the same pixels.
    QApplication::setCursorFlashTime(0);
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
    // The page active before anything is typed, and each answer in before the next tool starts,
    // so that two runs draw and list the same.
    (void)QTest::qWaitForWindowActive(&page);
    QTest::qWait(200);
    auto settle = [&] { (void)QTest::qWaitFor([&] { return !page.busy(); }, 60000); };
    settle(); // the points of the study, which the page looks for when it is shown
    auto type = [&](const char* box, const char* text) { child<QLineEdit>(page, box)->setText(QString::fromUtf8(text)); };
    auto click = [&](const char* button) { child<QPushButton>(page, button)->click(); };
    click("firstDerivativeButton");
    type("valueA", "sqr(2)");
    click("valueButton");
    type("equationK", "1");
    click("equationButton");
    settle();
    type("extremaA", "-3");
    type("extremaB", "2");
    click("extremaButton");
    settle();
    type("tangentA", "2");
    click("tangentButton");
    type("rateA", "-1");
    type("rateB", "1");
    click("rateButton");
    type("intersectionG", "x+1");
    click("intersectionButton");
    settle();
    type("limitA", "0");
    click("limitButton");
    type("continuityA", "0");
    click("continuityButton");
    type("bolzanoA", "1");
    type("bolzanoB", "2");
    type("bolzanoK", "2.5");
    click("bolzanoButton");
    child<QCheckBox>(page, "tableFirst")->setChecked(true);
    child<QCheckBox>(page, "tableSecond")->setChecked(true);
    click("tableButton");
    settle();
    page.refreshPoints();
    settle();
    auto* points = child<QListWidget>(page, "points");
    for (int i = 0; i < points->count(); ++i)
        points->item(i)->setCheckState(Qt::Checked);
    QApplication::processEvents();
    QTest::qWait(200);
    writeAnswers(page, folder + QStringLiteral("/tools-answers.txt"));
    page.grab().save(folder + QStringLiteral("/tools-page.png"));
    form.grab().save(folder + QStringLiteral("/tools-form1.png"));
    if (stay) {
        page.setWindowTitle(QStringLiteral("Ferramentas"));
        return app.exec();
    }
    // The page as the Estudo da função window holds it.
    auto* window = new FunctionStudyWindow(form, platform);
    window->show();
    (void)QTest::qWaitFor([&] { return !window->busy() && !window->exactPending(); }, 60000);
    window->pages->setCurrentIndex(1);
    QTest::qWait(200);
    window->grab().save(folder + QStringLiteral("/tools-window.png"));
    for (const char* name : {"/export.png", "/export.svg", "/export.pdf"}) {
        platform.fileNameAnswers = {folder + QString::fromUtf8(name)};
        page.exportDrawing();
    }
    return 0;
}
