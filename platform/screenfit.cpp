#include "platform/screenfit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zelvora {

namespace {

// The frame of the last window the desktop framed: the best guess for the next window.
QMargins lastFrame;

// The desktop frames a new window a moment after it is shown; it is looked for this often.
constexpr int FrameTries = 20;
constexpr int FrameRetryMs = 50;

QSize shrunk(QSize size, const QMargins& m)
{
    return QSize(size.width() - m.left() - m.right(), size.height() - m.top() - m.bottom());
}

} // namespace

ClientScroller::ClientScroller(QWidget* client, QWidget* parent, bool followWindow)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("clientScroller"));
    setFrameShape(QFrame::NoFrame);
    // Lays the viewport out without the frame at once, not at the first resize.
    setViewportMargins(0, 0, 0, 0);
    setWidgetResizable(followWindow);
    setWidget(client);
    // The scroll area is no stop of the keyboard's round; the control that takes the focus
    // is scrolled into view instead.
    setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && widget() && widget()->isAncestorOf(now))
            ensureWidgetVisible(now);
    });
}

ScreenFit::ScreenFit(QWidget* window, QSize natural, Measure measure, std::optional<QPoint> place)
    : QObject(window), window_(window), natural_(natural), measure_(measure), place_(place),
      frame_(lastFrame)
{
    window_->installEventFilter(this);
    window_->setMaximumSize(naturalClientSize());
    window_->resize(naturalClientSize());
    if (place_)
        window_->setGeometry(QRect(*place_, naturalClientSize()));
}

QMargins ScreenFit::knownFrame()
{
    return lastFrame;
}

QSize ScreenFit::naturalClientSize() const
{
    return measure_ == Measure::Outer ? shrunk(natural_, frame_) : natural_;
}

void ScreenFit::apply()
{
    const QSize client = naturalClientSize();
    window_->setMaximumSize(client);
    const QScreen* screen = window_->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), client);
    // A window without a place of its own is placed by the desktop until it has been framed.
    std::optional<QPoint> at = place_;
    if (!at && measured_)
        at = window_->geometry().topLeft();
    const QSize outerSize = client.grownBy(frame_);
    const bool room = at ? available.contains(QRect(*at, client).marginsAdded(frame_))
                         : outerSize.width() <= available.width() && outerSize.height() <= available.height();
    if (room) {
        if (place_)
            window_->setGeometry(QRect(*place_, client));
        else
            window_->resize(client);
        return;
    }
    // No room: as large as the available area allows, moved into it. A direction that scrolls
    // takes room for its scroll bar from the other direction when the screen has it, so that
    // the other direction need not scroll as well.
    const QSize space = shrunk(available.size(), frame_);
    QSize fitted = client.boundedTo(space).expandedTo(QSize(1, 1));
    const int bar = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window_);
    QSize largest = client;
    if (fitted.height() < client.height() && fitted.width() == client.width()) {
        fitted.setWidth(std::min(client.width() + bar, space.width()));
        largest.setWidth(fitted.width());
    } else if (fitted.width() < client.width() && fitted.height() == client.height()) {
        fitted.setHeight(std::min(client.height() + bar, space.height()));
        largest.setHeight(fitted.height());
    }
    window_->setMaximumSize(largest);
    const QPoint corner = at ? *at - QPoint(frame_.left(), frame_.top()) : available.topLeft();
    QRect outer(corner, fitted.grownBy(frame_));
    if (outer.right() > available.right())
        outer.moveRight(available.right());
    if (outer.bottom() > available.bottom())
        outer.moveBottom(available.bottom());
    if (outer.left() < available.left())
        outer.moveLeft(available.left());
    if (outer.top() < available.top())
        outer.moveTop(available.top());
    window_->setGeometry(QRect(outer.topLeft() + QPoint(frame_.left(), frame_.top()), fitted));
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Show && !shown_) {
        // Placed before the desktop maps the window, then again once its frame is known
        // (some window systems know it at once, others only once the window is framed).
        shown_ = true;
        const QWindow* handle = window_->windowHandle();
        if (handle && !handle->frameMargins().isNull()) {
            frame_ = handle->frameMargins();
            lastFrame = frame_;
            measured_ = true;
        }
        apply();
        if (!measured_)
            measureFrame(FrameTries);
    }
    return QObject::eventFilter(watched, event);
}

void ScreenFit::measureFrame(int triesLeft)
{
    QPointer<ScreenFit> self(this);
    QTimer::singleShot(FrameRetryMs, this, [self, triesLeft] {
        if (!self || !self->window_->isVisible())
            return;
        const QWindow* handle = self->window_->windowHandle();
        const QMargins frame = handle ? handle->frameMargins() : QMargins();
        if (frame.isNull()) {
            if (triesLeft > 1)
                self->measureFrame(triesLeft - 1);
            return;
        }
        lastFrame = frame;
        self->measured_ = true;
        if (frame != self->frame_) {
            self->frame_ = frame;
            self->apply();
        }
    });
}

} // namespace zelvora
