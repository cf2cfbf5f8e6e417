#include "app/windows.h"

#include "app/form2.h"
#include "fullstudy/functionstudywindow.h"
#include "help/helpviewer.h"
#include "study/form1.h"

#include <QApplication>

namespace zelvora {

namespace {

constexpr int firstViewer = 3;
constexpr int lastViewer = 7;

void bringForward(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

Windows::Windows(Platform& platform, std::function<void()> endProgram)
    : platform_(platform), endProgram_(std::move(endProgram))
{
    if (!endProgram_)
        endProgram_ = [] { QCoreApplication::quit(); };
    // The program ends when the last of its own windows has closed, which this class
    // tracks; the toolkit's rule (the last visible window) is switched off so that the
    // two can never disagree.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        app->setQuitOnLastWindowClosed(false);
        // Lets the desktop match the windows to the installed launcher and its icon.
        QGuiApplication::setDesktopFileName(QStringLiteral("zelvora"));
    }
}

Windows::~Windows()
{
    // No window may call back into this object while the windows go.
    for (QObject* window : std::initializer_list<QObject*>{start_, study_})
        if (window)
            window->disconnect(this);
    for (QPointer<HelpViewer>& viewer : viewers_)
        if (viewer)
            viewer->disconnect(this);
    for (QPointer<HelpViewer>& viewer : viewers_)
        delete viewer.data();
    delete study_.data();
    delete start_.data();
    for (const QPointer<QWidget>& window : retired_)
        delete window.data();
}

HelpViewer* Windows::viewer(int formNumber) const
{
    if (formNumber < firstViewer || formNumber > lastViewer)
        return nullptr;
    return viewers_[static_cast<std::size_t>(formNumber - firstViewer)];
}

void Windows::showStart()
{
    if (quitting_)
        return;
    if (!start_) {
        start_ = new Form2(*this);
        connect(start_, &Form2::closed, this, [this] { unload(start_); });
    }
    bringForward(start_);
}

void Windows::showStudy()
{
    if (quitting_)
        return;
    if (!study_) {
        study_ = new Form1(platform_, *this);
        connect(study_, &Form1::closed, this, [this] { unload(study_); });
    }
    bringForward(study_);
}

void Windows::showFunctionStudy()
{
    if (quitting_ || !study_ || study_->closing)
        return;
    if (!functionStudy_)
        functionStudy_ = new FunctionStudyWindow(*study_, platform_);
    bringForward(functionStudy_);
}

void Windows::showViewer(Viewer shown)
{
    const int formNumber = static_cast<int>(shown);
    const ViewerLayout* layout = viewerLayout(formNumber);
    if (quitting_ || !layout)
        return;
    QPointer<HelpViewer>& viewer = viewers_[static_cast<std::size_t>(formNumber - firstViewer)];
    if (!viewer) {
        viewer = new HelpViewer(*layout);
        connect(viewer, &HelpViewer::closed, this, [this, &viewer] { unload(viewer); });
    }
    bringForward(viewer);
}

template <class W> void Windows::unload(QPointer<W>& window)
{
    if (!window)
        return;
    // The window may be closing from inside one of its own handlers (a study run that
    // processes events), so it is deleted later, never here; the next show loads a new one.
    W* closedWindow = window.data();
    window = nullptr;
    closedWindow->disconnect(this);
    std::erase_if(retired_, [](const QPointer<QWidget>& gone) { return gone.isNull(); });
    retired_.emplace_back(closedWindow);
    closedWindow->deleteLater();
    if (!quitting_ && !anyWindowOpen())
        end();
}

bool Windows::anyWindowOpen() const
{
    if (start_ || study_)
        return true;
    for (const QPointer<HelpViewer>& viewer : viewers_)
        if (viewer)
            return true;
    return false;
}

void Windows::quit()
{
    if (quitting_)
        return;
    quitting_ = true;
    // Closing the study window first sets its closing flag, so that a study run or a pause
    // in progress returns as soon as control goes back to it.
    if (study_)
        study_->close();
    for (QPointer<HelpViewer>& viewer : viewers_)
        if (viewer)
            viewer->close();
    if (start_)
        start_->close();
    end();
}

void Windows::end()
{
    if (ended_)
        return;
    ended_ = true;
    endProgram_();
}

} // namespace zelvora
