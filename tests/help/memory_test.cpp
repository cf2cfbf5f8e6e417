#include "app/windows.h"
#include "platform/fakeplatform.h"
#include "study/form1access.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace zelvora {
namespace {

/// Peak resident memory of this process in kB, from the kernel's VmHWM; -1 if unknown.
long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

void paintEverything()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            top->repaint();
    QApplication::processEvents();
}

// Every window open at once, each viewer paged through all its pages and left on its
// last: the pages are rendered one at a time, so memory stays small whatever their number.
TEST(HelpMemory, AllWindowsOpenAndEveryPageShownStayUnder150MB)
{
    FakePlatform platform;
    Windows windows(platform, [] {});
    windows.showStart();
    windows.showStudy();
    QApplication::processEvents();
    Form1* study = windows.study();
    ASSERT_NE(study, nullptr);
    ui(study)->HScroll1->setValue(0);
    study->Desenhar_Click();
    ui(study)->MáximosRelativos->setChecked(true);
    paintEverything();

    for (const ViewerLayout& layout : viewerLayouts()) {
        windows.showViewer(static_cast<Viewer>(layout.form));
        HelpViewer* viewer = windows.viewer(layout.form);
        ASSERT_NE(viewer, nullptr);
        paintEverything();
        for (int page = 2; page <= layout.pages; ++page) {
            viewer->SetaD->click();
            paintEverything();
        }
        ASSERT_EQ(viewer->page(), layout.pages);
    }

    const long peak = peakResidentKb();
    ASSERT_GT(peak, 0);
    std::printf("peak resident memory: %ld kB\n", peak);
    EXPECT_LT(peak, 150L * 1024);
}

} // namespace
} // namespace zelvora
