#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QScrollArea>
#include <QSize>
#include <optional>

class QWidget;

namespace zelvora {

/// Keeps a top-level window of a fixed layout within the screen's available area.
///
/// The window opens at its natural size and place when the screen has room for it with the
/// frame the desktop draws; otherwise it opens fitted to the available area (its client area
/// scrolls) and the user may resize it, never beyond its natural size. The frame is measured
/// once the window has first been shown, and the placement is made again with it.
class ScreenFit : public QObject {
public:
    enum class Measure {
        Client, ///< `natural` is the size of the window without its frame
        Outer   ///< `natural` is the size of the window with its frame
    };

    /// Watches `window`; `place` is where its top-left corner (without the frame) goes when
    /// there is room, in the screen's coordinates, or nothing to let the desktop choose.
    ScreenFit(QWidget* window, QSize natural, Measure measure, std::optional<QPoint> place);

    /// Sizes (and where needed places) the window for the frame known so far.
    void apply();

    /// The size of the window without its frame when there is room for it.
    QSize naturalClientSize() const;
    /// The frame last measured around any window of the program (none before the first).
    static QMargins knownFrame();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void measureFrame(int triesLeft);

    QWidget* window_;
    QSize natural_;
    Measure measure_;
    std::optional<QPoint> place_;
    QMargins frame_;
    bool shown_ = false;
    bool measured_ = false;
};

/// The frameless scroll area that holds a window's client area, so that on a screen too
/// small for the window the client area keeps its layout and scrolls.
class ClientScroller : public QScrollArea {
public:
    /// Holds `client`; with `followWindow` the client area grows with the window beyond its
    /// minimum size, otherwise it keeps its own size.
    ClientScroller(QWidget* client, QWidget* parent, bool followWindow = false);
};

} // namespace zelvora
