// Renders the "Estudo da função" window, and its PNG and PDF exports, to files, to look at them
// by eye; not a test. Arguments: the folder, the expression, then Xmín and Xmáx (the study of
// the core), or no window (the hand-made study of the expression); a fifth argument "todo"
// chooses "Todo o domínio".
#include "fullstudy/functionstudywindow.h"
#include "fullstudy/studyexport.h"
#include "platform/desktop.h"
#include "platform/fakeplatform.h"
#include "study/form1.h"
#include "study/surface.h"
#include "tests/fullstudy/handmade.h"
#include "platform/fakenavigator.h"
#include "study/form1access.h"

#include <QApplication>
#include <QLineEdit>
#include <QPdfWriter>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QThread>

using namespace zelvora;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpDesktop(app);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString expression = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("x^3-3x");
    const auto studies = handmade::all();
    FakePlatform platform;
    FakeNavigator navigator;
    Form1 form(platform, navigator);
    form.show();
    QApplication::processEvents();
    form.Form_Activate();
    const bool core = argc > 4;
    if (core) {
        ui(form)->Xmin->setText(QString::fromLocal8Bit(argv[3]));
        ui(form)->Xmax->setText(QString::fromLocal8Bit(argv[4]));
        form.DesenharEixos_Click();
    }
    ui(form)->Função1->setText(expression);
    form.Desenhar_Click();
    FunctionStudyWindow::StudyCall handmade = [&](const std::string& e, double a, double b, bool, const calculus::StudyOptions&) {
        auto it = studies.find(e);
        calculus::FunctionStudy s = it != studies.end() ? it->second : handmade::base(e, a, b);
        return s;
    };
    FunctionStudyWindow window(form, platform, core ? FunctionStudyWindow::coreStudy() : handmade);
    window.resize(620, 900);
    window.show();
    if (argc > 5 && QString::fromLocal8Bit(argv[5]) == QStringLiteral("todo"))
        window.findChild<QRadioButton*>(QStringLiteral("todoODomínio"))->click();
    while (window.busy() || (window.study() && window.exactPending()))
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
    window.grab().save(folder + QStringLiteral("/estudo-janela.png"));
    // The whole study page, beyond what the window shows without scrolling.
    window.scroller->widget()->grab().save(folder + QStringLiteral("/estudo-conteudo.png"));
    window.variationTable->setCurrentCell(1, 2);
    QApplication::processEvents();
    form.grab().save(folder + QStringLiteral("/estudo-marca.png"));
    fullstudy::studyImage(window.report(), ui(form)->Picture1->image(), 1).save(folder + QStringLiteral("/estudo-pagina.png"));
    QPdfWriter pdf(folder + QStringLiteral("/estudo.pdf"));
    const int pages = fullstudy::printStudy(pdf, window.report(), ui(form)->Picture1->image());
    qInfo("PDF pages: %d", pages);
    return 0;
}
