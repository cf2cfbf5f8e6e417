/*
 * Checks the coordinate read-out, the pointer shapes, saving and copying the stored graph image,
 * and the general number format. coordinatesText and printedNumber are tested as plain functions
 * of a value and a locale. The window tests call Form1's handlers directly and read the fixture's
 * scripted platform. That platform gives out file-name, question and colour answers in order, and
 * records the messages, save dialogs, questions and clipboard contents. SaveTest draws a graph and
 * opens a temporary folder before each save test.
 */
#include "tests/study/fixture.h"

#include "study/numberformat.h"

#include <QApplication>
#include <QMouseEvent>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

using namespace zelvora;

TEST(CoordinatesText, RoundsHalfToEvenInTheUsersLocale)
{
    const QLocale portuguese(QLocale::Portuguese, QLocale::Portugal);
    const QLocale c = QLocale::c();
    // The locale is held by reference; both locales outlive the loop that reads the cases.
    const struct {
        float x;
        float y;
        const QLocale& locale;
        const char* text;
    } cases[] = {
        {2.349f, -1.5f, portuguese, "(2,35 , -1,5)"},
        {2.349f, -1.5f, c, "(2.35 , -1.5)"},
        {0.125f, 0.375f, portuguese, "(0,12 , 0,38)"},
        {0.004f, -0.004f, portuguese, "(0 , 0)"},
        {12345.678f, -0.001f, c, "(12345.68 , 0)"},
        {-7.0f, 3.1f, c, "(-7 , 3.1)"},
    };
    for (const auto& t : cases)
        EXPECT_EQ(Form1::coordinatesText(t.x, t.y, t.locale), QString::fromUtf8(t.text)) << t.text;
}

TEST_F(Form1Test, ReadOutFollowsThePointerWhileChecked)
{
    // Form_Activate runs first so that the axes and their scale exist before any pointer move is
    // handled.
    form->Form_Activate();
    form->Picture1_MouseMove(2.349f, -1.5f);
    EXPECT_TRUE(ui(form)->Label8->text().isEmpty());

    ui(form)->VerCoordenadas->setChecked(true);
    EXPECT_EQ(ui(form)->Picture1->pointer(), Qt::CrossCursor);
    EXPECT_EQ(ui(form)->Picture2->pointer(), Qt::CrossCursor);
    form->Picture1_MouseMove(2.349f, -1.5f);
    // The form writes with a decimal comma here, as in the Portuguese cases of coordinatesText.
    EXPECT_EQ(ui(form)->Label8->text(), QStringLiteral("(2,35 , -1,5)"));
    form->Picture2_MouseMove(1.0f, 2.0f);
    EXPECT_EQ(ui(form)->Label8->text(), QStringLiteral("(1 , 2)"));

    // Unchecking clears the label and restores the arrow on both pictures, and later moves write
    // nothing.
    ui(form)->VerCoordenadas->setChecked(false);
    EXPECT_TRUE(ui(form)->Label8->text().isEmpty());
    EXPECT_EQ(ui(form)->Picture1->pointer(), Qt::ArrowCursor);
    EXPECT_EQ(ui(form)->Picture2->pointer(), Qt::ArrowCursor);
    form->Picture1_MouseMove(3.0f, 3.0f);
    EXPECT_TRUE(ui(form)->Label8->text().isEmpty());
}

TEST_F(Form1Test, TheFramesRestoreTheWindowsPointer)
{
    for (QWidget* frame : {static_cast<QWidget*>(ui(form)->Frame5), static_cast<QWidget*>(ui(form)->Frame6)}) {
        // A wait cursor is set on the window before each move, so the arrow seen afterwards must
        // come from the move over that frame.
        form->setCursor(Qt::WaitCursor);
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), frame->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &move);
        EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor) << frame->objectName().toStdString();
    }
}

TEST_F(Form1Test, MouseMovesArriveInUserUnits)
{
    form->Form_Activate();
    ui(form)->VerCoordenadas->setChecked(true);
    form->show();
    // The centre pixel of the inner area is the origin.
    QMouseEvent move(QEvent::MouseMove, QPointF(314.5 + Surface::Border, 314.5 + Surface::Border),
                     ui(form)->Picture1->mapToGlobal(QPointF(316.5, 316.5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(ui(form)->Picture1, &move);
    EXPECT_EQ(ui(form)->Label8->text(), QStringLiteral("(0 , 0)"));
}

/// Saving into a temporary folder through scripted dialog answers.
class SaveTest : public Form1Test {
protected:
    // Each save test starts from a drawn graph. Image1[0] is shown over the picture at (0, 0) so
    // the image checks can prove that a marker on top never reaches the saved file.
    void SetUp() override
    {
        Form1Test::SetUp();
        ASSERT_TRUE(folder.isValid());
        form->Form_Activate();
        form->Desenhar_Click();
        ui(form)->Image1[0]->moveTo(0, 0);
        ui(form)->Image1[0]->show();
    }
    // Builds a full path inside the temporary folder; the folder and its contents are removed when
    // the test object is destroyed.
    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

TEST_F(SaveTest, ANameWithoutExtensionGetsBmpAndHoldsTheStoredImage)
{
    platform.fileNameAnswers.push_back(path(QStringLiteral("grafico")));
    form->GuardarGráfico_Click();
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_EQ(platform.saveDialogs.size(), 1u);
    const SaveDialogOptions& options = platform.saveDialogs[0];
    EXPECT_EQ(options.filter, QStringLiteral("Mapa de bits (*.bmp)"));
    EXPECT_EQ(options.defaultExtension, QStringLiteral("bmp"));
    // On the first save the dialog opens in the application's own folder.
    EXPECT_EQ(options.directory, QCoreApplication::applicationDirPath());
    EXPECT_TRUE(options.confirmOverwrite);
    EXPECT_TRUE(options.folderMustExist);

    // QImageReader reads the format from the file's contents, so this shows the file is a real
    // bitmap and not just named .bmp.
    QImageReader reader(path(QStringLiteral("grafico.bmp")));
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    const QImage saved = reader.read();
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(629, 629));
    // The stored image exactly: axes and graph, no arrowheads, no markers.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), ui(form)->Picture1->image().convertToFormat(QImage::Format_RGB32));
    // One file only, so no temporary or half-named file is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("grafico.bmp")});
}

TEST_F(SaveTest, AnotherExtensionIsRefusedAndTheDialogComesBack)
{
    // The first answer is refused and the dialog opens again; the second, with an upper-case BMP,
    // is accepted and written under that exact name.
    platform.fileNameAnswers = {path(QStringLiteral("grafico.jpg")), path(QStringLiteral("grafico.BMP"))};
    form->GuardarGráfico_Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Essa extensão não é permitida."));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Zelvora"));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(platform.saveDialogs.size(), 2u);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("grafico.jpg"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("grafico.BMP"))));
}

TEST_F(SaveTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    const QString existing = path(QStringLiteral("grafico.bmp"));
    const struct {
        const char* name;
        QString typed;       // the name the dialog gave back
        bool asked;          // whether the program asks before replacing
        bool yes;            // the answer to the question
        bool replaced;
    } cases[] = {
        // The dialog confirmed a name whose extension the program completes afterwards, or
        // none at all: the file written is not the one confirmed.
        {"grafico., no", path(QStringLiteral("grafico.")), true, false, false},
        {"grafico., yes", path(QStringLiteral("grafico.")), true, true, true},
        {"grafico, no", path(QStringLiteral("grafico")), true, false, false},
        // The dialog itself confirmed this very name.
        {"grafico.bmp", existing, false, false, true},
    };
    // The old file is rewritten and the records are cleared each round, so every case starts from
    // the same existing grafico.bmp.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile file(existing);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("old contents");
        }
        platform.clearRecords();
        // After "Não" the dialog comes back; cancelling it ends the command.
        platform.fileNameAnswers = {c.typed};
        platform.questionAnswers = {c.yes};
        form->GuardarGráfico_Click();
        EXPECT_TRUE(platform.messages.empty());
        if (c.asked) {
            ASSERT_EQ(platform.questions.size(), 1u);
            EXPECT_EQ(platform.questions[0].title, QStringLiteral("Guardar como"));
            EXPECT_TRUE(platform.questions[0].text.contains(QStringLiteral("grafico.bmp")));
        } else {
            EXPECT_TRUE(platform.questions.empty());
        }
        // Refusing to replace reopens the dialog, and with no answers left that second dialog is
        // cancelled.
        EXPECT_EQ(platform.saveDialogs.size(), c.asked && !c.yes ? 2u : 1u);
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Replacement is seen as a change of content, since the name stays the same.
        EXPECT_EQ(file.readAll() != QByteArray("old contents"), c.replaced);
        // A name such as "grafico." is completed to grafico.bmp, so no file named exactly as typed
        // appears.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("grafico.bmp")});
    }
    // A name completed into one that does not exist yet needs no question.
    platform.clearRecords();
    platform.fileNameAnswers = {path(QStringLiteral("novo."))};
    form->GuardarGráfico_Click();
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("novo.bmp"))));
}

TEST_F(SaveTest, CancellingWritesNothing)
{
    // With one refused answer, the reopened dialog finds no answer and is cancelled, ending the
    // command after two dialogs and one message.
    platform.fileNameAnswers = {path(QStringLiteral("grafico.jpg"))};
    form->GuardarGráfico_Click();
    EXPECT_EQ(platform.saveDialogs.size(), 2u);
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(form->GraficoDesenhado);
}

TEST_F(SaveTest, TheNextSaveStartsInTheFolderLastSavedTo)
{
    QTemporaryDir other;
    platform.fileNameAnswers.push_back(QDir(other.path()).filePath(QStringLiteral("um")));
    form->GuardarGráfico_Click();
    ASSERT_TRUE(QFile::exists(QDir(other.path()).filePath(QStringLiteral("um.bmp"))));
    // There are no answers left, so this dialog is cancelled; only the folder it opened in matters
    // here.
    form->GuardarGráfico_Click(); // cancelled
    ASSERT_EQ(platform.saveDialogs.size(), 2u);
    EXPECT_EQ(platform.saveDialogs[1].directory, other.path());
}

TEST_F(SaveTest, AFailedWriteSaysSoAndLeavesTheOldFileAsItWas)
{
    // A folder that does not exist.
    const QString missing = path(QStringLiteral("nowhere/grafico.bmp"));
    platform.fileNameAnswers = {missing};
    form->GuardarGráfico_Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    // The message shows the path with the platform's native separators and ends with a full stop.
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Não foi possível guardar a imagem em ") + QDir::toNativeSeparators(missing)
                  + QLatin1Char('.'));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::None);
    EXPECT_TRUE(form->GraficoDesenhado);

    // A write that fails half-way over an existing file: a file size limit stops every
    // user, the superuser included, once the bitmap outgrows it.
    const QString existing = path(QStringLiteral("old.bmp"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old contents");
    }
    platform.clearRecords();
    platform.fileNameAnswers = {existing};
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that passing the size limit makes the write fail with an error, rather
    // than ending the test process by default.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Even at one bit per pixel, a 629 × 629 bitmap takes far more than 4096 bytes, so the write
    // has to fail partway.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    form->GuardarGráfico_Click();
    // The limit and the handler are restored right after the click and before any check, so a
    // failing expectation cannot leave them in force.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(platform.messages.size(), 1u);
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old contents"));
    // The old file keeps its bytes and nothing else is left in the folder, so the failed write
    // touched neither the old file nor any file beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.bmp")});
}

TEST_F(Form1Test, CopyPutsTheStoredImageOnTheClipboard)
{
    form->Form_Activate();
    form->CopiarFunção_Click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.clipboard.size(), QSize(629, 629));
    EXPECT_EQ(platform.clipboard, ui(form)->Picture1->image());

    // From here on the scripted clipboard refuses the image, and the copy must report that with a
    // message.
    platform.clipboardFails = true;
    form->CopiarFunção_Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Não foi possível copiar a imagem."));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Zelvora"));
}

TEST(PrintedNumber, GeneralFormatWithBlanks)
{
    const QLocale portuguese(QLocale::Portuguese, QLocale::Portugal);
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1 + 0.2, " 0,3 "},          // a sum of the walk, written with 15 digits
        {-12, "-12 "},
        {12.5, " 12,5 "},
        {1234567, " 1234567 "},        // no thousands separator
        {1.0 / 3, " 0,333333333333333 "},
        {1e16, " 1E+16 "},
    };
    for (const auto& t : cases)
        EXPECT_EQ(printedNumber(t.value, portuguese), QString::fromUtf8(t.text)) << t.text;
    EXPECT_EQ(printedNumber(2.5, QLocale::c()), QStringLiteral(" 2.5 "));
}
