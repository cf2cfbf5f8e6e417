// The program's own look and language, whatever the desktop's theme: run in a process of
// their own, since they change the application's palette, style and translators.
#include "platform/desktop.h"
#include "platform/fakenavigator.h"
#include "platform/fakeplatform.h"
#include "platform/qtplatform.h"
#include "study/form1access.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace zelvora {
namespace {

// Relative luminance in the WCAG 2 manner. Each channel is linearised (c/12.92 up to 0.03928,
// otherwise ((c+0.055)/1.055)^2.4) and weighted 0.2126, 0.7152, 0.0722. Pure blue gives 0.0722,
// and grey 40,40,40 gives about 0.021.
double luminance(const QColor& colour)
{
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// Ratio of the lighter to the darker luminance, each plus 0.05, so from 1 to 21 whatever the
// argument order. Blue on 40,40,40 gives (0.0722+0.05)/(0.021+0.05) ≈ 1.72, under the 2.0 checked
// below.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Window 40,40,40 is the dark face used in the contrast check. Base and Text are set explicitly
// for a dark text box with light text.
QPalette darkPalette()
{
    QPalette dark(QColor(230, 230, 230), QColor(40, 40, 40));
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    return dark;
}

// Texts keep their '&' mnemonic marks, so the checks below either include them or strip them
// first.
QStringList textsOf(const QWidget& dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text();
    return texts;
}

/// A desktop with a dark colour scheme, then the program's start-up.
class DesktopLook : public ::testing::Test {
protected:
    // Runs once for the suite. The dark palette is put in place before setUpDesktop, so the
    // program starts up on a dark desktop that it must override.
    static void SetUpTestSuite()
    {
        QApplication::setPalette(darkPalette());
        setUpDesktop(*qApp);
    }
};

// 4.5 is the usual minimum contrast for normal text.
TEST_F(DesktopLook, BlueCaptionsStandOnTheLightFaceTheyWereChosenFor)
{
    FakePlatform platform;
    FakeNavigator navigator;
    Form1 form(platform, navigator);
    const QColor face = ui(form)->Frame1->palette().color(QPalette::Window);
    const QColor caption = ui(form)->Frame1->palette().color(QPalette::WindowText);
    EXPECT_EQ(caption, QColor(0, 0, 255));
    EXPECT_EQ(face, lightPalette().color(QPalette::Window));
    EXPECT_GE(contrast(caption, face), 4.5);
    EXPECT_LT(contrast(caption, darkPalette().color(QPalette::Window)), 2.0) << "the dark face would hide it";
    // Text boxes are white with black text, and the window is painted with the light face.
    EXPECT_EQ(ui(form)->Função1->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(ui(form)->Função1->palette().color(QPalette::Text), QColor(Qt::black));
    const QImage client = ui(form)->clientArea->grab().toImage();
    EXPECT_EQ(client.pixelColor(640, 300), face); // between the drawing area and the frames
}

// Columns 2 to 5 inside the edge must all be exact yellow, which leaves no room for a gradient or
// bevel.
TEST_F(DesktopLook, YellowButtonsAreFlatYellow)
{
    FakePlatform platform;
    FakeNavigator navigator;
    Form1 form(platform, navigator);
    for (QPushButton* button : {ui(form)->ResetA, ui(form)->ResetB, ui(form)->DesenharEixos}) {
        const QImage image = button->grab().toImage();
        // Left of the caption every pixel inside the edge is the same pure yellow.
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < 6; ++x)
                ASSERT_EQ(image.pixelColor(x, y), QColor(255, 255, 0))
                    << button->objectName().toStdString() << " at " << x << "," << y;
    }
}

// Native dialogs are turned off so that Qt's own widgets, and so the installed translators, supply
// the texts.
TEST_F(DesktopLook, ColourAndSaveDialogsSpeakEuropeanPortuguese)
{
    QColorDialog colours;
    colours.setOption(QColorDialog::DontUseNativeDialog);
    const QStringList colourTexts = textsOf(colours);
    EXPECT_EQ(colours.windowTitle(), QStringLiteral("Escolher cor"));
    for (const char* text : {"Cores &básicas", "Cores &personalizadas", "&Vermelho:", "Cancelar", "OK"})
        EXPECT_TRUE(colourTexts.contains(QString::fromUtf8(text))) << text << " in " << colourTexts.join(u'|').toStdString();

    QFileDialog files(nullptr, QStringLiteral("Guardar como"), QString(), QStringLiteral("Mapa de bits (*.bmp)"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList fileTexts = textsOf(files);
    EXPECT_EQ(files.windowTitle(), QStringLiteral("Guardar como"));
    for (const char* text : {"Procurar em:", "&Nome do ficheiro:", "Ficheiros do tipo:", "&Guardar", "Cancelar"})
        EXPECT_TRUE(fileTexts.contains(QString::fromUtf8(text))) << text << " in " << fileTexts.join(u'|').toStdString();
    // Marks are removed so "&Save" and "Save" both count as English. "Arquivo" is ruled out in
    // favour of "ficheiro".
    for (QString text : colourTexts + fileTexts) {
        text.remove(u'&');
        for (const char* english : {"Look in:", "File name:", "Files of type:", "Save", "Cancel",
                                    "Basic colors", "Custom colors", "Select Color", "Pick Screen Color"})
            EXPECT_NE(text, QLatin1String(english));
        EXPECT_FALSE(text.contains(QLatin1String("Arquivo"))) << text.toStdString();
    }

    // Standard buttons must be translated as well, with their mnemonics.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Zelvora"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Sim"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Não"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));
}

// The timer at 605 is queued before saveFileName blocks in the dialog's own event loop, so it runs
// while the dialog is open. Accepting a missing folder must raise exactly one refusal and leave
// the dialog open. Accepting an existing file then closes it with that path.
TEST_F(DesktopLook, SaveDialogRefusesAMissingFolderAndStaysOpen)
{
    QTemporaryDir folder;
    SaveDialogOptions options;
    options.title = QStringLiteral("Guardar como");
    options.filter = QStringLiteral("Mapa de bits (*.bmp)");
    options.defaultExtension = QStringLiteral("bmp");
    options.directory = folder.path();
    QStringList refusals;
    bool stillOpen = false;
    // Finds the visible file dialog among top-level widgets, or null once it has closed.
    auto dialog = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                return d;
        return static_cast<QFileDialog*>(nullptr);
    };
    // The inner timer is queued before accept, so it fires inside the refusal box's modal loop and
    // dismisses it. Without it, the test would block.
    auto accept = [&](const QString& name) {
        QFileDialog* d = dialog();
        ASSERT_NE(d, nullptr);
        // The refusal is a box of its own, closed as soon as it shows.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                refusals << box->text();
                box->accept();
            }
        });
        d->selectFile(name);
        // The call through QDialog* is still virtual, so the file dialog's own accept runs and
        // does the folder check.
        static_cast<QDialog*>(d)->accept(); // public as a QDialog
    };
    QTimer::singleShot(0, [&] {
        accept(folder.filePath(QStringLiteral("nenhuma/grafico.bmp")));
        // Sampled right after the refused accept, before the second accept can close the dialog.
        stillOpen = dialog() != nullptr;
        accept(folder.filePath(QStringLiteral("grafico.bmp")));
    });
    QtPlatform platform;
    // Returns only once the dialog closes, after both queued accepts have run.
    const QString chosen = platform.saveFileName(nullptr, options);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals[0].startsWith(QStringLiteral("A pasta "))) << refusals[0].toStdString();
    EXPECT_TRUE(refusals[0].contains(QStringLiteral("nenhuma não existe"))) << refusals[0].toStdString();
    EXPECT_EQ(chosen, folder.filePath(QStringLiteral("grafico.bmp")));
}

} // namespace
} // namespace zelvora
