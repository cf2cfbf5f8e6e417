#include "app/windows.h"

#include "app/form2.h"
#include "fullstudy/functionstudywindow.h"
#include "help/helpviewer.h"
#include "study/form1.h"

#include "platform/platform.h"
#include "platform/screenfit.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>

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
    if (Form2* start = loadStart())
        bringForward(start);
}

Form2* Windows::loadStart()
{
    if (quitting_)
        return nullptr;
    if (!start_) {
        start_ = new Form2(*this);
        connect(start_, &Form2::closed, this, [this] { unload(start_); });
    }
    return start_;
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
    if (HelpViewer* viewer = loadViewer(shown))
        bringForward(viewer);
}

HelpViewer* Windows::loadViewer(Viewer shown)
{
    const int formNumber = static_cast<int>(shown);
    const ViewerLayout* layout = viewerLayout(formNumber);
    if (quitting_ || !layout)
        return nullptr;
    QPointer<HelpViewer>& viewer = viewers_[static_cast<std::size_t>(formNumber - firstViewer)];
    if (!viewer) {
        viewer = new HelpViewer(*layout);
        connect(viewer, &HelpViewer::closed, this, [this, &viewer] { unload(viewer); });
    }
    return viewer;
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

void Windows::setSize(const SizeInEffect& size, QSettings* settings)
{
    size_ = size;
    settings_ = settings;
}

void Windows::chooseSize(SizeChoice choice)
{
    // "Ajustar ao ecrã" chosen again measures again: the screen may be another one.
    if (quitting_ || (choice == size_.choice && choice != SizeChoice::FitScreen))
        return;
    QWidget* asking = QApplication::activeWindow();
    if (!asking)
        asking = study_ ? static_cast<QWidget*>(study_) : static_cast<QWidget*>(start_);
    SizeInEffect chosen {choice, 1.0};
    for (const SizeEntry& entry : sizeMenu())
        if (entry.choice == choice)
            chosen.factor = entry.factor;
    if (choice == SizeChoice::FitScreen) {
        // The study window at its natural size, its frame and the screen, all measured at
        // the scale in effect.
        QWidget* measured = study_ ? static_cast<QWidget*>(study_) : static_cast<QWidget*>(start_);
        QSize natural(Form2::ClientSize);
        if (measured)
            for (QObject* child : measured->children())
                if (auto* fit = dynamic_cast<ScreenFit*>(child))
                    natural = fit->naturalClientSize();
        const QScreen* screen = measured && measured->screen() ? measured->screen() : QGuiApplication::primaryScreen();
        const QSize available = screen ? screen->availableGeometry().size() : natural;
        chosen.factor = fitFactor(size_.factor, natural, available, ScreenFit::knownFrame());
    }
    QSettings& settings = settings_ ? *settings_ : programSettings();
    if (chosen.factor == size_.factor) {
        // Already at that scale: kept for the next start, nothing to reopen.
        size_ = chosen;
        storeSize(settings, chosen);
        return;
    }
    if (!platform_.confirm(asking, QStringLiteral("Zelvora"), QStringLiteral("O programa vai reabrir com o novo tamanho.")))
        return;
    storeSize(settings, chosen);
    size_ = chosen;
    reopeningFile_ = writeReopening(reopening());
    quit();
}

Reopening Windows::reopening() const
{
    Reopening state;
    state.start = start_ != nullptr;
    if (study_)
        state.study = study_->session();
    for (int form = firstViewer; form <= lastViewer; ++form)
        if (const HelpViewer* shown = viewer(form))
            state.viewers.emplace_back(form, shown->page());
    return state;
}

void Windows::reopen(const Reopening& state)
{
    // The study window is the one activated: the others are shown behind it, so that no
    // return to it from them erases the graphs it draws again.
    const bool studyOnTop = state.study.has_value();
    auto show = [studyOnTop](QWidget* window) {
        if (!window)
            return;
        if (!studyOnTop) {
            bringForward(window);
            return;
        }
        window->setAttribute(Qt::WA_ShowWithoutActivating, true);
        window->show();
    };
    if (state.start)
        show(loadStart());
    for (const auto& [form, page] : state.viewers) {
        if (!viewerLayout(form))
            continue;
        HelpViewer* shown = loadViewer(static_cast<Viewer>(form));
        show(shown);
        for (int p = 1; shown && p < page && shown->page() < page; ++p)
            shown->SetaD_Click();
    }
    if (studyOnTop && !quitting_) {
        // Whatever activation the window system gives the others is over before the study
        // window shows.
        QCoreApplication::processEvents();
        if (!study_) {
            study_ = new Form1(platform_, *this);
            connect(study_, &Form1::closed, this, [this] { unload(study_); });
        }
        study_->restoreSession(*state.study);
        showStudy();
    }
    // A program with no window left would never end.
    if (!anyWindowOpen())
        showStart();
}

void Windows::end()
{
    if (ended_)
        return;
    ended_ = true;
    endProgram_();
}

} // namespace zelvora
