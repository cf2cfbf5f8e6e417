#pragma once

#include "app/form2.h"
#include "app/reopening.h"
#include "fullstudy/functionstudywindow.h"
#include "help/helpviewer.h"
#include "platform/navigator.h"
#include "study/form1.h"

#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

namespace zelvora {

class Platform;

/// The program's windows: owns the one instance of the start window, the study window and
/// each help viewer. Showing a window creates and loads it on first use and otherwise only
/// shows it as it is; closing a window unloads it; the program ends when the last window
/// has closed, or at once on quit().
class Windows : public QObject, public Navigator {
    Q_OBJECT
public:
    /// `endProgram` is called once when the program must end (the application's quit()
    /// unless a test gives its own).
    explicit Windows(Platform& platform, std::function<void()> endProgram = {});
    ~Windows() override;

    /// Shows the start window Form2, creating it if needed.
    void showStart();
    void showStudy() override;
    void showViewer(Viewer viewer) override;
    /// Shows the "Estudo da função" window of the study window, creating it if needed.
    void showFunctionStudy() override;
    void quit() override;
    SizeInEffect sizeInEffect() const override { return size_; }
    void chooseSize(SizeChoice choice) override;

    /// The size the program started at, and where a new choice is kept (the program's
    /// settings unless a test gives its own).
    void setSize(const SizeInEffect& size, QSettings* settings = nullptr);
    /// The windows open now, each as it is, to carry over a reopening.
    Reopening reopening() const;
    /// Opens the windows of a reopening, each as it was; the study window last, on top.
    void reopen(const Reopening& state);
    /// The file that hands the windows over to the program started again, once the user has
    /// confirmed a new size and the program has ended for it; empty otherwise.
    QString reopeningFile() const { return reopeningFile_; }

    /// The loaded windows, or nullptr for a window that is not loaded; a viewer by the number
    /// of its window (3 for Form3 ... 7 for Form7).
    Form2* start() const { return start_; }
    Form1* study() const { return study_; }
    HelpViewer* viewer(int formNumber) const;
    FunctionStudyWindow* functionStudy() const { return functionStudy_; }

    /// Whether the program has been told to end.
    bool ended() const { return ended_; }

private:
    Form2* loadStart();
    HelpViewer* loadViewer(Viewer viewer);
    void end();
    bool anyWindowOpen() const;
    template <class W> void unload(QPointer<W>& window);

    Platform& platform_;
    std::function<void()> endProgram_;
    QPointer<Form2> start_;
    QPointer<Form1> study_;
    /// Owned by the study window, which closes it with itself.
    QPointer<FunctionStudyWindow> functionStudy_;
    std::array<QPointer<HelpViewer>, 5> viewers_;
    /// Closed windows waiting for their deferred deletion.
    std::vector<QPointer<QWidget>> retired_;
    bool ended_ = false;
    bool quitting_ = false;
    SizeInEffect size_;
    QSettings* settings_ = nullptr;
    QString reopeningFile_;
};

} // namespace zelvora
