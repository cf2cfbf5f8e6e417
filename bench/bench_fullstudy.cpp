// Opening the "Estudo da função" window on a drawn function, from the window's creation until
// the whole study is shown (the study itself runs on another thread: process CPU time counts
// it), against one Desenhar of the same function on the default window. Functions of the kind
// students study.
#include "paired.h"

#include "fullstudy/functionstudywindow.h"
#include "platform/fakeplatform.h"
#include "platform/fakenavigator.h"
#include "study/form1access.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <memory>

using namespace zelvora;

namespace {

const char* const Functions[] = {
    "x^3-3x", "(x^2-4)/(x-1)", "x*exp(-x)", "ln(x)", "2sen(x)+1", "sqr(4-x^2)", "x^4",
};

/// A study window with the function drawn, and the study window of it opened and closed.
class Bench {
public:
    explicit Bench(const char* expression)
        : form_(platform_, navigator_)
    {
        ui(form_)->Função1->setText(QString::fromUtf8(expression));
        form_.DesenharEixos_Click();
        form_.Desenhar_Click();
    }

    void open()
    {
        window_ = std::make_unique<FunctionStudyWindow>(form_, platform_);
        // Waits without spinning: the process CPU time is then the window's and the study's.
        QEventLoop loop;
        QObject::connect(window_.get(), &FunctionStudyWindow::studyShown, &loop, &QEventLoop::quit);
        if (window_->busy())
            loop.exec();
    }

    void close() { window_.reset(); }
    void draw() { form_.Desenhar_Click(); }
    bool drawn() const { return form_.GraficoDesenhado && platform_.messages.empty(); }

private:
    FakePlatform platform_;
    FakeNavigator navigator_;
    Form1 form_;
    std::unique_ptr<FunctionStudyWindow> window_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::Arguments arguments(argc, argv);
    benchmark::Initialize(&arguments.count(), arguments.values());
    if (benchmark::ReportUnrecognizedArguments(arguments.count(), arguments.values()))
        return 1;
    std::vector<std::unique_ptr<Bench>> benches;
    bench::Pairs pairs;
    for (const char* expression : Functions) {
        benches.push_back(std::make_unique<Bench>(expression));
        Bench* b = benches.back().get();
        if (!b->drawn()) {
            std::fprintf(stderr, "%s was not drawn.\n", expression);
            return 1;
        }
        bench::Pair pair;
        pair.label = expression;
        pair.command = [b] { b->open(); };
        pair.floor = [b] { b->draw(); };
        pair.settle = [b] {
            b->close();
            QApplication::processEvents();
        };
        pairs.add(std::string("EstudoDaFuncao_vs_Desenhar/") + expression, std::move(pair), 10);
    }
    bench::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    pairs.print("Estudo da função shown against one Desenhar (target: the median function at most 1x)", "function",
                "study ms");
    return reporter.failed ? 1 : 0;
}
