// How far the sweeps go: what every study marks on the start-up window, and the number of
// samples of the sweeps from x = 0 on windows far narrower than their distance from 0.
#include "studywindow.h"

#include "study/analysis/studyrun.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>

namespace zelvora::testing {
namespace {

using analysisSweeps = StudyWindow;

// A fingerprint of the marks: FNV-1a over the position and colour of every changed pixel.
quint64 fingerprint(const std::vector<Change>& marks)
{
    quint64 hash = 14695981039346656037ull;
    auto mix = [&hash](quint64 v) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (v >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    for (const Change& c : marks) {
        mix(static_cast<quint64>(c.pixel.x()));
        mix(static_cast<quint64>(c.pixel.y()));
        mix(c.colour & 0xFFFFFF);
    }
    return hash;
}

constexpr quint64 PlotMarks = 3153523746984302758ull;

TEST_F(analysisSweeps, EveryStudyMarksTheStartUpWindowAsItAlwaysDid)
{
    // The marks of each study on x and y from -12 to 12, taken before the sweeps learned to
    // skip what cannot be seen: not one pixel may change.
    const struct {
        const char* name;
        QRadioButton* Form1Controls::*option;
        const char* expression;
        quint64 marks;
        int samples;
        int beeps;
    } cases[] = {
        {"Zeros", &Form1Controls::Zeros, "5sen(x)", 0xc6beae3da63ec0faull, 50001, 7},
        {"Positiva", &Form1Controls::Positiva, "5sen(x)", 0x2eefaa3bb69ba9b1ull, 50001, 140},
        {"Negativa", &Form1Controls::Negativa, "5sen(x)", 0xfce137c3a2d3c397ull, 50001, 281},
        {"Crescente", &Form1Controls::Crescente, "5sen(x)", 0xad2f47bf9c31ac8cull, 50001, 269},
        {"Decrescente", &Form1Controls::Decrescente, "5sen(x)", 0x8346ff3c4e13aaefull, 50001, 292},
        {"ConcavidadeCima", &Form1Controls::ConcavidadeCima, "5sen(x)", 0xfe19c5d5e0464547ull, 50001, 279},
        {"ConcavidadeBaixo", &Form1Controls::ConcavidadeBaixo, "5sen(x)", 0x5f6b6e69b67b457dull, 50001, 282},
        {"Par", &Form1Controls::Par, "5sen(x)", 0xc2339d9a65d8f55full, 25001, 0},
        {"Ímpar", &Form1Controls::Ímpar, "x*x/4-3", 0x4213bfebbf9c8a58ull, 25001, 0},
        {"MáximosRelativos", &Form1Controls::MáximosRelativos, "5sen(x)", 0x6c32cacda32ee246ull, 50001, 8},
        {"MínimosRelativos", &Form1Controls::MínimosRelativos, "5sen(x)", 0x5cfbb2924c1d2168ull, 50001, 8},
        {"PontosInflexão", &Form1Controls::PontosInflexão, "5sen(x)", 0xc6beae3da63ec0faull, 50001, 7},
        {"AssVerticais", &Form1Controls::AssVerticais, "1/x", 0x87d258d487e9a4a4ull, 50001, 0},
        {"AssHorizDireita", &Form1Controls::AssHorizDireita, "1/x+2", 0x5d1a0962c2c24e62ull, 25001, 0},
        {"AssHorizEsquerda", &Form1Controls::AssHorizEsquerda, "arctg(x)", 0xf4962f8208a28940ull, 25001, 0},
        {"AssOblíquas", &Form1Controls::AssOblíquas, "x/2+1+1/x", 0x34c5abddb82afb28ull, 0, 0},
    };
    // Without numbers on the axes the marks do not depend on the fonts installed.
    ui(form)->GradNumX->setChecked(false);
    ui(form)->GradNumY->setChecked(false);
    // The plot's own dots, handed to the surface in single precision.
    drawGraph("5sen(x)");
    const QImage plotted = picture();
    form->DesenharEixos_Click();
    EXPECT_EQ(fingerprint(changes(picture(), plotted)), PlotMarks);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawGraph(c.expression);
        const QImage before = picture();
        (ui(form)->*c.option)->setChecked(true);
        const std::vector<Change> marks = changes(before, picture());
        EXPECT_FALSE(marks.empty());
        EXPECT_EQ(fingerprint(marks), c.marks);
        EXPECT_EQ(platform.processEventsCalls, c.samples);
        EXPECT_EQ(platform.beeps, c.beeps);
        form->ResetA_Click();
    }
}

TEST_F(analysisSweeps, SweepsFromZeroSkipWhatCannotBeSeenAndStopAtTheirCap)
{
    // Windows of x far narrower than their distance from 0, where a sweep from 0 with the
    // window's own step once took 97 s, or practically never ended.
    const struct {
        const char* name;
        QRadioButton* Form1Controls::*option;
        const char* expression;
        double xmin, xmax, ymin, ymax;
        int atLeast; // samples inside the window that must still be taken
    } cases[] = {
        {"Par, 10000 to 10001", &Form1Controls::Par, "5sen(x)", 10000, 10001, -12, 12, 50000},
        {"Ímpar, 10000 to 10001", &Form1Controls::Ímpar, "x-10000", 10000, 10001, -12, 12, 50000},
        {"right, 10000 to 10001", &Form1Controls::AssHorizDireita, "1/x+2", 10000, 10001, -20000, 20000, 50000},
        {"left, -10001 to -10000", &Form1Controls::AssHorizEsquerda, "1/x+2", -10001, -10000, -20000, 20000, 50000},
        {"Par, 1 to 1+1e-15", &Form1Controls::Par, "x", 1, 1 + 1e-15, -12, 12, 1},
        {"Ímpar, 1 to 1+1e-15", &Form1Controls::Ímpar, "x", 1, 1 + 1e-15, -12, 12, 1},
        {"right, 1 to 1+1e-15", &Form1Controls::AssHorizDireita, "x", 1, 1 + 1e-15, -12, 12, 1},
        {"left, -1-1e-15 to -1", &Form1Controls::AssHorizEsquerda, "x", -1 - 1e-15, -1, -12, 12, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        drawGraph(c.expression, c.xmin, c.xmax, c.ymin, c.ymax);
        // Every sample of these sweeps processes events; one past the cap closes the window,
        // which ends the run.
        ui(form)->HScroll1->setValue(0);
        at(StudyRun::MaxSamples + 1, [&] { form->close(); });
        const QImage before = picture();
        (ui(form)->*c.option)->setChecked(true);
        EXPECT_LE(platform.processEventsCalls, StudyRun::MaxSamples);
        EXPECT_GE(platform.processEventsCalls, c.atLeast);
        EXPECT_FALSE(form->closing);
        if (c.option == &Form1Controls::Par || c.option == &Form1Controls::Ímpar) {
            // The red trace is still drawn inside the window.
            int red = 0;
            for (const Change& m : changes(before, picture()))
                red += m.colour == qRgb(255, 0, 0);
            EXPECT_GT(red, 0);
        }
    }
}

} // namespace
} // namespace zelvora::testing
