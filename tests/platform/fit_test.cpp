// Runs on a screen smaller than the windows (1024 x 600).
#include "app/windows.h"
#include "help/helpviewer.h"
#include "platform/fakeplatform.h"
#include "study/form1access.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace zelvora {
namespace {

class SmallScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_LT(QGuiApplication::primaryScreen()->availableGeometry().height(), 700)
            << "run on a screen smaller than the windows";
        windows = std::make_unique<Windows>(platform, [] {});
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    /// Scrolls `control` into view in its window's client area and clicks it where it shows,
    /// as a user would.
    static void scrollToAndClick(QWidget* window, QWidget* control)
    {
        auto* scroller = window->findChild<QScrollArea*>(QStringLiteral("clientScroller"));
        ASSERT_NE(scroller, nullptr);
        scroller->ensureWidgetVisible(control);
        settle();
        const QPoint centre = control->mapTo(window, control->rect().center());
        ASSERT_TRUE(window->rect().contains(centre)) << control->objectName().toStdString();
        ASSERT_EQ(window->childAt(centre), control) << control->objectName().toStdString();
        QTest::mouseClick(control, Qt::LeftButton, {}, control->mapFrom(window, centre));
        settle();
    }

    FakePlatform platform;
    std::unique_ptr<Windows> windows;
};

TEST_F(SmallScreen, TheStudyWindowFitsAndEveryControlIsReachedByScrolling)
{
    windows->showStudy();
    settle();
    Form1* study = windows->study();
    ASSERT_NE(study, nullptr);
    const QRect available = study->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(study->frameGeometry()));
    // The layout inside is untouched.
    EXPECT_EQ(ui(study)->clientArea->size(), QSize(1016, 710));
    EXPECT_EQ(ui(study)->DesenharEixos->geometry(), QRect(120, 124, 151, 17));
    // The axes button lies below the screen's edge until scrolled to.
    ui(study)->Xmax->setText(QStringLiteral("6"));
    scrollToAndClick(study, ui(study)->DesenharEixos);
    EXPECT_DOUBLE_EQ(study->ValorXmax, 6);
    scrollToAndClick(study, ui(study)->Desenhar);
    EXPECT_TRUE(study->GraficoDesenhado);
    // A control reached from the keyboard is scrolled into view as well.
    study->activateWindow();
    ASSERT_FALSE(study->rect().contains(ui(study)->Xmin->mapTo(study, ui(study)->Xmin->rect().center())));
    ui(study)->Xmin->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_TRUE(study->rect().contains(ui(study)->Xmin->mapTo(study, ui(study)->Xmin->rect().center())));
    // The user may make it larger again, up to where the whole client area shows.
    study->resize(2000, 2000);
    settle();
    EXPECT_EQ(study->size(), study->maximumSize());
    const QWidget* viewport = study->findChild<QScrollArea*>(QStringLiteral("clientScroller"))->viewport();
    EXPECT_GE(viewport->width(), 1016);
    EXPECT_GE(viewport->height(), 710);
    EXPECT_LE(study->width(), 1016 + study->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

TEST_F(SmallScreen, TheStartWindowAndAViewerFitAndScroll)
{
    windows->showStart();
    windows->showViewer(Viewer::Syntax);
    settle();
    for (QWidget* window : {static_cast<QWidget*>(windows->start()), static_cast<QWidget*>(windows->viewer(6))})
        EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()))
            << window->objectName().toStdString();
    HelpViewer* syntax = windows->viewer(6);
    EXPECT_LT(syntax->height(), 754);
    scrollToAndClick(syntax, syntax->SetaD);
    EXPECT_EQ(syntax->page(), 2);
    scrollToAndClick(syntax, syntax->Command1);
    EXPECT_EQ(windows->viewer(6), nullptr);
}

} // namespace
} // namespace zelvora
