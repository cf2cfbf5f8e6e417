/*
 * Tests the kept window size: how it is written to and read from settings, the fitted scale, how
 * it combines with the desktop's scale, the reopening file, and the Tamanho menu. Choosing a size
 * other than the one in effect asks for confirmation through the fake platform. Once confirmed,
 * the size is stored, the end callback runs and a reopening file is written. A fresh Windows then
 * reads that file with takeReopening and restores the same windows and study with reopen(). Each
 * fixture keeps its settings in an INI file inside a temporary folder.
 */
#include "app/reopening.h"
#include "app/windows.h"
#include "platform/fakeplatform.h"
#include "platform/scaling.h"
#include "study/form1access.h"
#include "study/surface.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zelvora {
namespace {

// Each test gets a new temporary folder and an empty INI file inside it, both gone when the test
// ends.
class SizeSettings : public testing::Test {
protected:
    QTemporaryDir folder;
    QSettings settings {folder.filePath(QStringLiteral("zelvora.conf")), QSettings::IniFormat};
};

TEST_F(SizeSettings, EverySizeIsKeptAndReadBack)
{
    // Empty settings read as the normal size at factor 1.
    EXPECT_EQ(storedSize(settings).choice, SizeChoice::Normal);
    EXPECT_EQ(storedSize(settings).factor, 1.0);
    for (const SizeEntry& entry : sizeMenu()) {
        // An entry whose own factor is not positive is stored with 1.37, so its factor must also
        // come back exactly as it was written.
        const SizeInEffect size {entry.choice, entry.factor > 0 ? entry.factor : 1.37};
        storeSize(settings, size);
        // The value is read back through a separate QSettings on the same file, not through the
        // object that wrote it.
        QSettings again(settings.fileName(), QSettings::IniFormat);
        EXPECT_EQ(storedSize(again).choice, size.choice) << entry.caption;
        EXPECT_EQ(storedSize(again).factor, size.factor) << entry.caption;
    }
}

TEST_F(SizeSettings, WhatIsNotUnderstoodGivesTheNormalSize)
{
    // Each pair is a kept size name and, when not null, a fitted scale. All four rows must fall
    // back to Normal at 1.0.
    const std::pair<const char*, const char*> kept[] = {
        {"Tamanho300", nullptr}, {"AjustarEcra", nullptr}, {"AjustarEcra", "grande"}, {"AjustarEcra", "40"}};
    for (const auto& [size, fitted] : kept) {
        // Cleared so that a key from the previous row cannot affect this one.
        settings.clear();
        settings.setValue(QStringLiteral("janelas/tamanho"), QString::fromUtf8(size));
        if (fitted)
            settings.setValue(QStringLiteral("janelas/escalaAjustada"), QString::fromUtf8(fitted));
        EXPECT_EQ(storedSize(settings).choice, SizeChoice::Normal) << size;
        EXPECT_EQ(storedSize(settings).factor, 1.0) << size;
    }
}

TEST(SizeScale, FittingTakesTheScaleInEffectTheScreenAndTheFrame)
{
    struct Case {
        double current;
        QSize available;
        QMargins frame;
        double fitted;
    } cases[] = {
        {1.0, {1366, 768}, {}, 1.04},
        {1.0, {1920, 1080}, {}, 1.47},
        {1.0, {1920, 1080}, {1, 28, 1, 1}, 1.43},
        // At 150 % the same screen measures two thirds as many pixels.
        {1.5, {1280, 720}, {}, 1.47},
        // Smaller than the window: smaller than 100 %, but never below a half.
        {1.0, {1024, 600}, {}, 0.81},
        {1.0, {300, 200}, {}, 0.5},
    };
    // The expectations match the smaller ratio of available size to this natural size, in device
    // pixels and less the frame, cut to hundredths and held at 0.5 or above. For example, 1366x768
    // gives min(1366/1016 ≈ 1.34, 768/732 ≈ 1.049) = 1.04. At 1.5, 720 rows are 1080 device
    // pixels, so 1080/732 ≈ 1.475 gives 1.47. With the frame, (1080 - 29)/732 ≈ 1.436 gives 1.43.
    const QSize natural(1016, 732);
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(fitFactor(c.current, natural, c.available, c.frame), c.fitted)
            << c.available.width() << "x" << c.available.height() << " at " << c.current;
}

TEST(SizeScale, TheChosenScaleGoesOnTopOfTheDesktops)
{
    struct Case {
        std::optional<QByteArray> desktop;
        double chosen;
        QByteArray combined;
    } cases[] = {
        {std::nullopt, 1.0, ""}, {std::nullopt, 1.5, "1.5"}, {QByteArray("2"), 1.5, "3"},
        {QByteArray("1.25"), 1.0, "1.25"}, {QByteArray("1.25"), 0.8, "1"},
        // Left for Qt to refuse, as without the program.
        {QByteArray("grande"), 1.5, "grande"},
    };
    // The combined value is the desktop factor times the chosen one, written without trailing
    // zeros: 2 × 1.5 gives "3" and 1.25 × 0.8 gives "1". With no desktop factor and a choice of
    // 1.0 the result is empty, and a desktop value that is not a number passes through unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(combinedScaleFactor(c.desktop, c.chosen), c.combined) << c.desktop.value_or("none").constData();
}

StudySession sampleSession()
{
    // The expression contains quotes, the axis boxes hold a decimal comma and 2pi, and the two
    // graphs differ in colour and thickness, so the JSON round trip covers each kind of value.
    StudySession s;
    s.expression = QStringLiteral("x^2/4 - \"3\"");
    s.axisBoxes = {QStringLiteral("-5"), QStringLiteral("5"), QStringLiteral("-2pi"), QStringLiteral("8"),
                   QStringLiteral("1"), QStringLiteral("0,5")};
    s.axisChecks = {true, false, true, false};
    s.radians = true;
    s.graphColour = QColor(255, 0, 0);
    s.background = QColor(255, 255, 200);
    s.thickness = 3;
    s.speed = 0;
    s.graphs = {{QStringLiteral("x^2/4"), QColor(0, 0, 255), 1}, {QStringLiteral("sen(x)"), QColor(255, 0, 0), 3}};
    return s;
}

TEST(Reopening, TheFileGivesBackWhatWasWritten)
{
    // The viewers are pairs of viewer number and page, as the last test reads them back through
    // viewer(6)->page(). The second state has no study session and no viewers.
    const Reopening state {true, sampleSession(), {{3, 2}, {6, 1}}};
    EXPECT_EQ(fromJson(toJson(state)), state);
    const Reopening startOnly {true, std::nullopt, {}};
    EXPECT_EQ(fromJson(toJson(startOnly)), startOnly);
}

TEST(Reopening, AFileThatIsNoReopeningIsRefusedAndLeftAlone)
{
    const QByteArray written = toJson({true, sampleSession(), {}});
    // Each text must be refused: empty text, text that is not JSON, an array, an unknown format, a
    // changed version tag, a renamed key, and a colour not written as #rrggbb.
    const QByteArray texts[] = {
        "", "not json", "[1, 2]", "{\"formato\": \"outro\"}",
        QByteArray(written).replace("zelvora-reabrir-1", "zelvora-reabrir-9"),
        QByteArray(written).replace("\"xmin\"", "\"xmín\""),
        QByteArray(written).replace("#ff0000", "vermelho"),
    };
    for (const QByteArray& text : texts)
        EXPECT_FALSE(fromJson(text)) << text.constData();

    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("notas.txt"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("as minhas notas");
    file.close();
    // A file that is not a reopening is left on disk, unlike a valid one, which the last test sees
    // removed. A missing file also gives nothing.
    EXPECT_FALSE(takeReopening(name));
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_FALSE(takeReopening(folder.filePath(QStringLiteral("nenhum.json"))));
}

/// The program's windows on the recording platform, with the settings in a folder of the test.
class SizeMenu : public testing::Test {
protected:
    // Ties the windows to the temporary settings with a default-constructed size.
    SizeMenu() { windows->setSize({}, &settings); }

    static void settle()
    {
        // Several rounds, because handling one round can post more events. Deferred deletions are
        // sent explicitly, since processEvents outside a running loop does not carry out
        // deleteLater.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    static QAction* entry(QMenu* menu, const char* name)
    {
        for (QAction* action : menu->actions())
            if (action->objectName() == QLatin1String(name))
                return action;
        // Null when no action has that object name, so callers must not assume the entry exists.
        return nullptr;
    }

    /// The study window with two graphs of their own colours on axes of its own.
    Form1* studyWithGraphs()
    {
        windows->showStudy();
        settle();
        Form1* study = windows->study();
        Form1Access::typeAxes(*study, {"-5", "5", "-2", "8", "1", "2"});
        ui(study)->Função1->setText(QStringLiteral("x^2/4"));
        study->DesenharEixos_Click();
        study->Desenhar_Click();
        // The colour is set before the second draw, so the second graph is drawn in red and the
        // first keeps the colour it was drawn with.
        study->CommonDialog1.Color = QColor(255, 0, 0);
        ui(study)->Função1->setText(QStringLiteral("sen(x)+3"));
        study->Desenhar_Click();
        return study;
    }

    QTemporaryDir folder;
    QSettings settings {folder.filePath(QStringLiteral("zelvora.conf")), QSettings::IniFormat};
    FakePlatform platform;
    int ends = 0;
    // Held in a unique_ptr so a test can destroy the windows before reading the reopening file.
    // Declared last, it is built after the settings and platform it uses and destroyed before
    // them. Every end of the program increments ends.
    std::unique_ptr<Windows> windows = std::make_unique<Windows>(platform, [this] { ++ends; });
};

TEST_F(SizeMenu, BothWindowsOfferTheSizesWithTheOneInEffectTicked)
{
    windows->setSize({SizeChoice::Size150, 1.5}, &settings);
    windows->showStart();
    windows->showStudy();
    settle();
    // The same checks run on the start window's menu and on the study window's menu.
    for (QMenu* menu : {windows->start()->Tamanho, Form1Access::of(*windows->study()).Tamanho}) {
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QStringLiteral("Tamanho"));
        QStringList captions;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                captions << action->text();
        EXPECT_EQ(captions, (QStringList {QStringLiteral("100 %"), QStringLiteral("125 %"), QStringLiteral("150 %"),
                                          QStringLiteral("175 %"), QStringLiteral("200 %"),
                                          QStringLiteral("Ajustar ao ecrã")}));
        // The ticks are checked after aboutToShow, the signal a menu gets before it opens.
        emit menu->aboutToShow();
        EXPECT_TRUE(entry(menu, "Tamanho150")->isChecked());
        EXPECT_FALSE(entry(menu, "Tamanho100")->isChecked());
    }
}

TEST_F(SizeMenu, ASizeNotConfirmedChangesNothing)
{
    studyWithGraphs();
    QMenu* menu = Form1Access::of(*windows->study()).Tamanho;
    // No answer is queued in confirmAnswers, and the test expects the question to count as
    // refused. Nothing is stored, nothing ends, no reopening file is written, and the tick stays
    // on 100 %.
    entry(menu, "Tamanho200")->trigger();
    ASSERT_EQ(platform.confirmations.size(), 1u);
    EXPECT_EQ(platform.confirmations[0].text, QStringLiteral("O programa vai reabrir com o novo tamanho."));
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(windows->reopeningFile().isEmpty());
    EXPECT_FALSE(settings.contains(QStringLiteral("janelas/tamanho")));
    EXPECT_TRUE(entry(menu, "Tamanho100")->isChecked());
    EXPECT_FALSE(entry(menu, "Tamanho200")->isChecked());
    // The size in effect asks nothing.
    entry(menu, "Tamanho100")->trigger();
    EXPECT_EQ(platform.confirmations.size(), 1u);
}

TEST_F(SizeMenu, FittingKeepsTheScaleWhenTheWindowAlreadyFits)
{
    // The 1024 x 768 screen the windows were laid out for: they fit it at 100 % and no larger.
    windows->showStudy();
    settle();
    // The fitted factor equals the 1.0 in effect, so nothing is asked and nothing ends. The choice
    // is still stored as FitScreen.
    windows->chooseSize(SizeChoice::FitScreen);
    EXPECT_TRUE(platform.confirmations.empty());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(windows->sizeInEffect().choice, SizeChoice::FitScreen);
    EXPECT_EQ(storedSize(settings).choice, SizeChoice::FitScreen);
    EXPECT_EQ(storedSize(settings).factor, 1.0);

    // Chosen again, it measures again: the same screen, the same scale.
    windows->chooseSize(SizeChoice::FitScreen);
    EXPECT_TRUE(platform.confirmations.empty());
}

TEST_F(SizeMenu, AConfirmedSizeIsKeptAndTheWindowsAreHandedOverAsTheyWere)
{
    windows->showStart();
    windows->showViewer(Viewer::Syntax);
    settle();
    // After this, the reopening must record viewer 6 at page 2.
    windows->viewer(6)->SetaD_Click();
    Form1* study = studyWithGraphs();
    // Typed after the last draw, so the box's text and the drawn picture differ, and both must
    // come back.
    ui(study)->Função1->setText(QStringLiteral("tg(x)"));
    const QImage drawing = ui(study)->Picture1->image();
    const StudySession session = study->session();

    // A single yes answer, enough for the one confirmation.
    platform.confirmAnswers = {true};
    windows->chooseSize(SizeChoice::Size150);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(storedSize(settings).choice, SizeChoice::Size150);
    EXPECT_EQ(storedSize(settings).factor, 1.5);
    const QString file = windows->reopeningFile();
    ASSERT_FALSE(file.isEmpty());
    // The old windows are destroyed first, as when the program ends; the file must outlive them.
    windows.reset();
    settle();

    // The program started again reads the file, removes it and opens the same windows.
    const std::optional<Reopening> state = takeReopening(file);
    ASSERT_TRUE(state);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(state->start);
    EXPECT_EQ(state->viewers, (std::vector<std::pair<int, int>> {{6, 2}}));
    FakePlatform again;
    // A new platform and Windows, as at a fresh start of the program.
    Windows reopened(again, [] {});
    reopened.reopen(*state);
    settle();
    ASSERT_NE(reopened.study(), nullptr);
    ASSERT_NE(reopened.start(), nullptr);
    ASSERT_NE(reopened.viewer(6), nullptr);
    EXPECT_EQ(reopened.viewer(6)->page(), 2);
    const StudySession restored = reopened.study()->session();
    EXPECT_EQ(restored.axisBoxes, session.axisBoxes);
    EXPECT_EQ(restored.graphs.size(), session.graphs.size());
    EXPECT_EQ(restored.graphColour, session.graphColour);
    EXPECT_EQ(restored, session);
    EXPECT_EQ(ui(reopened.study())->Função1->text(), QStringLiteral("tg(x)"));
    // The restored picture must equal the earlier drawing pixel for pixel.
    EXPECT_TRUE(ui(reopened.study())->Picture1->image() == drawing);
    // Reopening must show no message on the new platform.
    EXPECT_TRUE(again.messages.empty());
}

} // namespace
} // namespace zelvora
