// The Estudo da função window over the real calculus core, with functions whose study once grew
// without bound: it shows the study or its reasons, the program's memory stays within the
// study's budget meanwhile, and Cancelar ends the worker.
#include "calculus/budget.h"
#include "fullstudy/functionstudywindow.h"
#include "platform/fakenavigator.h"
#include "platform/fakeplatform.h"
#include "study/form1.h"
#include "study/form1access.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <sys/resource.h>

namespace zelvora {

namespace {

// Hang guards only: a study ends within its budget of five seconds.
constexpr int StudyTimeout = 20000;

/// Lowers the soft cap on the address space for the life of the object, so that a study that
/// runs away fails this test instead of taking the machine.
class AddressSpaceCap {
public:
    explicit AddressSpaceCap(std::size_t extra)
    {
        getrlimit(RLIMIT_AS, &saved_);
        unsigned long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lu", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        rlimit cap = saved_;
        cap.rlim_cur = std::min<rlim_t>(saved_.rlim_max, pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + extra);
        setrlimit(RLIMIT_AS, &cap);
    }
    ~AddressSpaceCap() { setrlimit(RLIMIT_AS, &saved_); }
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

private:
    rlimit saved_{};
};

class BudgetWindowTest : public ::testing::Test {
protected:
    void SetUp() override { form = std::make_unique<Form1>(platform, navigator); }

    void TearDown() override
    {
        delete window.data();
        form.reset();
    }

    void draw(const QString& expression, const QString& xmin, const QString& xmax)
    {
        ui(form)->Xmin->setText(xmin);
        ui(form)->Xmax->setText(xmax);
        ui(form)->Função1->setText(expression);
        form->DesenharEixos_Click();
        form->Desenhar_Click();
        ASSERT_TRUE(form->GraficoDesenhado);
    }

    FakePlatform platform;
    FakeNavigator navigator;
    std::unique_ptr<Form1> form;
    QPointer<FunctionStudyWindow> window;
};

} // namespace

TEST_F(BudgetWindowTest, TheRemainderOfAGaussianIsStudiedWithinTheMemoryBudget)
{
    draw(QStringLiteral("mod(exp(x^2),3)"), QStringLiteral("-3"), QStringLiteral("3"));
    // The study's worker thread reserves its stack and an arena of the allocator beside what it
    // uses: room for those over the budget, which the resident size is checked against.
    const AddressSpaceCap cap(calculus::MostStudyMemory + (std::size_t{256} << 20));
    const std::size_t before = calculus::residentMemory();
    std::size_t peak = before;
    window = new FunctionStudyWindow(*form, platform, FunctionStudyWindow::coreStudy());
    QTRY_VERIFY_WITH_TIMEOUT((peak = std::max(peak, calculus::residentMemory()), !window->busy()), StudyTimeout);
    ASSERT_TRUE(window->study().has_value()) << window->progressLabel->text().toStdString();
    EXPECT_EQ(window->study()->expression, "mod(exp(x^2),3)");
    EXPECT_FALSE(window->progressLabel->text().isEmpty());
    EXPECT_LE(peak, before + calculus::MostStudyMemory) << "grew by " << (peak - before) / (1 << 20) << " MB";
}

TEST_F(BudgetWindowTest, CancelarEndsTheWorkerOfTheRealCore)
{
    // A sum of a hundred waves: its study takes its whole budget.
    QString waves;
    for (int k = 1; k < 120; ++k)
        waves += QStringLiteral("%1sen(%2x)*cos(x/%2)").arg(k > 1 ? QStringLiteral("+") : QString()).arg(k);
    draw(waves, QStringLiteral("-12"), QStringLiteral("12"));
    window = new FunctionStudyWindow(*form, platform, FunctionStudyWindow::coreStudy());
    QTest::qWait(300);
    ASSERT_TRUE(window->busy());
    QTest::mouseClick(window->cancelButton, Qt::LeftButton);
    EXPECT_TRUE(window->progressLabel->text().startsWith(QStringLiteral("Estudo cancelado")));
    // The worker sees the flag at its next evaluation and gives its thread back.
    QTRY_COMPARE_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount(), 0, StudyTimeout);
    EXPECT_FALSE(window->study());
}

} // namespace zelvora
