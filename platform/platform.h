#pragma once

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <functional>
#include <optional>

class QPaintDevice;
class QWidget;

namespace zelvora {

enum class MessageIcon { None, Information };

/// What the save dialog is asked to look like.
struct SaveDialogOptions {
    QString title;
    QString filter;            // e.g. "Mapa de bits (*.bmp)"; several separated by ";;"
    QString defaultExtension;  // without the dot
    QString directory;         // initial folder
    bool confirmOverwrite = true;
    bool folderMustExist = true; // a name in a missing folder is refused by the dialog, which stays open
};

/// A one-page document to print on A4.
struct PrintJob {
    QString documentName; ///< its name in the printer's queue and the PDF's title
    QPageLayout::Orientation orientation = QPageLayout::Portrait; ///< the one it fits best
    /// Paints the page on the device given (a printer, a PDF, an image), whatever its size;
    /// false when it could not paint there.
    std::function<bool(QPaintDevice&)> paint;
};

enum class PrintOutcome { Printed, Cancelled, Failed };

/// The platform abstraction layer: the program's one interface to the desktop. Windows never
/// call the toolkit's dialogs, beep, sleep, event processing or clipboard directly.
class Platform {
public:
    virtual ~Platform() = default;

    /// Modal message box with an OK button.
    virtual void messageBox(QWidget* parent, const QString& title, const QString& text,
                            MessageIcon icon) = 0;
    /// Modal question with the buttons "Sim" and "Não" ("Não" the default); true for "Sim".
    virtual bool question(QWidget* parent, const QString& title, const QString& text) = 0;
    /// Modal message with the buttons "OK" and "Cancelar" ("OK" the default); true for "OK".
    virtual bool confirm(QWidget* parent, const QString& title, const QString& text) = 0;
    /// The print dialog for the job, set to A4 in its orientation; on confirmation the page is
    /// painted on the printer (or into the PDF file the dialog chose).
    virtual PrintOutcome print(QWidget* parent, const PrintJob& job) = 0;
    virtual void beep() = 0;
    virtual void sleep(int milliseconds) = 0;
    /// Processes every pending window event and returns.
    virtual void processEvents() = 0;
    /// Modal colour picker; nothing when the user cancels.
    virtual std::optional<QColor> pickColor(QWidget* parent, const QColor& initial) = 0;
    /// Modal save dialog; an empty string when the user cancels.
    virtual QString saveFileName(QWidget* parent, const SaveDialogOptions& options) = 0;
    /// Clears the clipboard and places the image on it; false when the clipboard could not be used.
    virtual bool setClipboardImage(const QImage& image) = 0;
    /// Clears the clipboard and places the text on it, and the same as HTML where `html` is not
    /// empty (programs that take formatted text get the HTML); false when it could not be used.
    virtual bool setClipboardText(const QString& text, const QString& html = {}) = 0;
};

} // namespace zelvora
