#include "study/form1.h"

#include "platform/platform.h"
#include "study/numberformat.h"
#include "study/surface.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>
#include <QStandardPaths>

namespace zelvora {

namespace {

// The folder of the last successful save of this run: the next save starts there.
QString lastSaveFolder;

bool writableFolder(const QString& path)
{
    const QFileInfo folder(path);
    return !path.isEmpty() && folder.isDir() && folder.isWritable();
}

/// Where the save dialog starts: the last folder saved to in this run; else the program's
/// folder when the user may write there (an installed program's folder is not), else the
/// user's pictures folder, else the home folder.
QString saveStartFolder()
{
    if (writableFolder(lastSaveFolder))
        return lastSaveFolder;
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (writableFolder(programFolder))
        return programFolder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (writableFolder(pictures))
        return pictures;
    return QDir::homePath();
}

} // namespace

void Form1::VerCoordenadas_Click()
{
    if (VerCoordenadas->isChecked()) {
        Picture1->setPointer(Qt::CrossCursor);
        Picture2->setPointer(Qt::CrossCursor);
    } else {
        Label8->clear();
        Picture1->setPointer(Qt::ArrowCursor);
        Picture2->setPointer(Qt::ArrowCursor);
    }
}

QString Form1::coordinatesText(float x, float y, const QLocale& locale)
{
    return QStringLiteral("(") + generalNumber(roundHalfEven(x, 2), 7, locale) + QStringLiteral(" , ")
        + generalNumber(roundHalfEven(y, 2), 7, locale) + QStringLiteral(")");
}

void Form1::Picture1_MouseMove(float x, float y)
{
    if (!VerCoordenadas->isChecked())
        return;
    Picture1->setPointer(Qt::CrossCursor);
    Label8->setText(coordinatesText(x, y));
}

void Form1::Picture2_MouseMove(float x, float y)
{
    if (!VerCoordenadas->isChecked())
        return;
    Picture2->setPointer(Qt::CrossCursor);
    Label8->setText(coordinatesText(x, y));
}

void Form1::Frame5_MouseMove()
{
    restorePointer();
}

void Form1::Frame6_MouseMove()
{
    restorePointer();
}

void Form1::GuardarGráfico_Click()
{
    for (;;) {
        SaveDialogOptions options;
        options.title = QStringLiteral("Guardar como");
        options.filter = QStringLiteral("Mapa de bits (*.bmp)");
        options.defaultExtension = QStringLiteral("bmp");
        options.directory = saveStartFolder();
        options.confirmOverwrite = true;
        options.folderMustExist = true;
        const QString chosen = platform_.saveFileName(this, options);
        if (chosen.isEmpty())
            return;
        QString fileName = chosen;
        const QString suffix = QFileInfo(fileName).suffix();
        if (suffix.isEmpty()) {
            // A name typed without an extension gets the default one.
            if (!fileName.endsWith(QLatin1Char('.')))
                fileName += QLatin1Char('.');
            fileName += QStringLiteral("bmp");
        } else if (suffix.compare(QLatin1String("bmp"), Qt::CaseInsensitive) != 0) {
            platform_.messageBox(this, QStringLiteral("Zelvora"), QStringLiteral("Essa extensão não é permitida."),
                                 MessageIcon::None);
            continue;
        }
        // The dialog asked before replacing the name it gave back. A name completed here is
        // another file, which must not be replaced without its own question; "Não" returns to
        // the dialog.
        if (fileName != chosen && QFileInfo::exists(fileName)) {
            const QString question = QStringLiteral("O ficheiro %1 já existe.\r\nDeseja substituí-lo?")
                                         .arg(QFileInfo(fileName).fileName());
            if (!platform_.question(this, QStringLiteral("Guardar como"), question))
                continue;
        }
        if (!writeBitmap(fileName)) {
            platform_.messageBox(this, QStringLiteral("Zelvora"),
                                 QStringLiteral("Não foi possível guardar a imagem em ")
                                     + QDir::toNativeSeparators(fileName) + QLatin1Char('.'),
                                 MessageIcon::None);
            return;
        }
        lastSaveFolder = QFileInfo(fileName).absolutePath();
        return;
    }
}

bool Form1::writeBitmap(const QString& fileName)
{
    // Written beside the chosen name and renamed over it at the end, so that an existing
    // file is either replaced whole or left as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!Picture1->image().convertToFormat(QImage::Format_RGB888).save(&file, "BMP")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void Form1::CopiarFunção_Click()
{
    if (!platform_.setClipboardImage(Picture1->image()))
        platform_.messageBox(this, QStringLiteral("Zelvora"), QStringLiteral("Não foi possível copiar a imagem."),
                             MessageIcon::None);
}

} // namespace zelvora
