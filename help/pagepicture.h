#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

namespace zelvora {

/// One help page shown at its natural frame size. The page's SVG file is read and drawn
/// only while the picture is visible, and the drawing is dropped when it is hidden, so a
/// viewer holds at most one rendered page however many pages it has.
class PagePicture : public QWidget {
    Q_OBJECT
public:
    /// A picture of the given frame size showing the SVG file at `path` (a resource path).
    PagePicture(const QString& path, QSize frame, QWidget* parent = nullptr);

    /// The file this picture shows.
    QString path() const { return path_; }
    /// Whether a rendered page is currently held in memory.
    bool holdsRendering() const { return !rendering_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void render();

    QString path_;
    QImage rendering_;
};

} // namespace zelvora
