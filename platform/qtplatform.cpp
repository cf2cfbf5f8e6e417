#include "platform/qtplatform.h"

#include "platform/vectorstate.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QMimeData>
#include <QRegularExpression>
#include <QPushButton>
#include <QThread>

namespace zelvora {

void QtPlatform::messageBox(QWidget* parent, const QString& title, const QString& text,
                            MessageIcon icon)
{
    QMessageBox box(icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::NoIcon,
                    title, text, QMessageBox::Ok, parent);
    box.exec();
}

namespace {

// A modal box with two buttons of the program's own words, whatever translations Qt has loaded;
// true when the first was clicked. Escape answers the second.
bool twoButtons(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                const QString& first, QMessageBox::ButtonRole firstRole, const QString& second,
                QMessageBox::ButtonRole secondRole, bool firstIsDefault)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    QPushButton* one = box.addButton(first, firstRole);
    QPushButton* two = box.addButton(second, secondRole);
    box.setDefaultButton(firstIsDefault ? one : two);
    box.setEscapeButton(two);
    box.exec();
    return box.clickedButton() == one;
}

} // namespace

bool QtPlatform::question(QWidget* parent, const QString& title, const QString& text)
{
    return twoButtons(parent, QMessageBox::Question, title, text, QStringLiteral("Sim"), QMessageBox::YesRole,
                      QStringLiteral("Não"), QMessageBox::NoRole, false);
}

bool QtPlatform::confirm(QWidget* parent, const QString& title, const QString& text)
{
    return twoButtons(parent, QMessageBox::Information, title, text, QStringLiteral("OK"), QMessageBox::AcceptRole,
                      QStringLiteral("Cancelar"), QMessageBox::RejectRole, true);
}

PrintOutcome QtPlatform::print(QWidget* parent, const PrintJob& job)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.documentName);
    printer.setCreator(QStringLiteral("Zelvora"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(job.orientation);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    // One page: no page range to choose.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome::Cancelled;
    return job.paint && job.paint(printer) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

void QtPlatform::beep()
{
    QApplication::beep();
}

void QtPlatform::sleep(int milliseconds)
{
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void QtPlatform::processEvents()
{
    QCoreApplication::processEvents();
    // The repaints just done may leave the vector registers in a state that slows the
    // evaluations the caller goes back to.
    clearUpperVectorState();
}

std::optional<QColor> QtPlatform::pickColor(QWidget* parent, const QColor& initial)
{
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

namespace {

/// Qt's save dialog, which can refuse a name in a folder that does not exist and stay open
/// (Qt's own accepts it, and the file cannot be written afterwards).
class SaveDialog : public QFileDialog {
public:
    SaveDialog(QWidget* parent, const SaveDialogOptions& options)
        : QFileDialog(parent, options.title, options.directory, options.filter)
        , folderMustExist_(options.folderMustExist)
    {
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (folderMustExist_ && !files.isEmpty()) {
            const QFileInfo chosen(files.constFirst());
            if (!chosen.isDir() && !chosen.absoluteDir().exists()) {
                QMessageBox::warning(this, windowTitle(),
                                     QStringLiteral("A pasta %1 não existe.\nVerifique o nome da pasta.")
                                         .arg(QDir::toNativeSeparators(chosen.absolutePath())));
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    bool folderMustExist_;
};

} // namespace

QString QtPlatform::saveFileName(QWidget* parent, const SaveDialogOptions& options)
{
    // Qt's own dialog, so that the default extension and the replace question behave the
    // same on every desktop.
    SaveDialog dialog(parent, options);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(options.defaultExtension);
    // With several types to choose from, a name typed without an extension gets the one of
    // the type chosen.
    if (options.filter.contains(QStringLiteral(";;")))
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            static const QRegularExpression extension(QStringLiteral("\\*\\.(\\w+)"));
            const QRegularExpressionMatch match = extension.match(filter);
            if (match.hasMatch())
                dialog.setDefaultSuffix(match.captured(1));
        });
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool QtPlatform::setClipboardImage(const QImage& image)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || image.isNull())
        return false;
    clipboard->clear();
    clipboard->setImage(image);
    return true;
}

bool QtPlatform::setClipboardText(const QString& text, const QString& html)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->clear();
    auto* data = new QMimeData;
    data->setText(text);
    if (!html.isEmpty())
        data->setHtml(html);
    clipboard->setMimeData(data);
    return true;
}

} // namespace zelvora
