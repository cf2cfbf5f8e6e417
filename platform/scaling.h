#pragma once

#include <QByteArray>
#include <QMargins>
#include <QSize>
#include <QString>
#include <array>
#include <optional>

class QMenu;
class QMenuBar;
class QSettings;
class QWidget;

namespace zelvora {

class Navigator;

/// The sizes the windows can be shown at. The program's layout is made in pixels; Qt's own
/// scaling makes every text, line and picture grow together, and stay sharp.
enum class SizeChoice { Normal, Size125, Size150, Size175, Size200, FitScreen };

/// One entry of the "Tamanho" menu.
struct SizeEntry {
    SizeChoice choice;
    const char* name;    ///< the action's object name, also the value kept in the settings
    const char* caption; ///< UTF-8 menu text
    double factor;       ///< the scale; 0 for "Ajustar ao ecrã", which is measured
};

/// The menu's entries, in their order.
const std::array<SizeEntry, 6>& sizeMenu();

/// The size the windows are shown at: the choice and the scale it stands for (for
/// "Ajustar ao ecrã", the scale measured when it was chosen).
struct SizeInEffect {
    SizeChoice choice = SizeChoice::Normal;
    double factor = 1.0;
};

/// The program's settings: the user's configuration file of the program.
QSettings& programSettings();

/// The size kept in `settings`; 100 % when none is kept or what is kept is not understood.
SizeInEffect storedSize(QSettings& settings);
/// Keeps the size in `settings` for the next start.
void storeSize(QSettings& settings, const SizeInEffect& size);

/// The largest scale, on top of `current`, at which a window of `natural` size (without its
/// frame, in today's pixels) fits `available` with `frame` around it; whole hundredths,
/// between 0.5 and 4.
double fitFactor(double current, QSize natural, QSize available, QMargins frame);

/// The scale the toolkit is given: the desktop's own (QT_SCALE_FACTOR as the desktop set it,
/// or nothing) times the chosen one. Empty when neither scales.
QByteArray combinedScaleFactor(const std::optional<QByteArray>& desktop, double chosen);

/// Puts the combined scale into the environment, before the application object is made;
/// restoreDesktopScale() gives the environment back as the desktop set it.
class ScaleEnvironment {
public:
    /// Reads the desktop's QT_SCALE_FACTOR.
    ScaleEnvironment();
    /// Sets QT_SCALE_FACTOR to the desktop's scale times `chosen`.
    void apply(double chosen) const;
    /// QT_SCALE_FACTOR as it was when the program started.
    void restoreDesktopScale() const;

private:
    std::optional<QByteArray> desktop_;
};

/// Adds the "Tamanho" menu to `bar`, its entries owned by `owner`: the size in effect is
/// ticked, and a choice goes to `navigator`.
QMenu* addSizeMenu(QMenuBar* bar, QWidget* owner, Navigator& navigator);

} // namespace zelvora
