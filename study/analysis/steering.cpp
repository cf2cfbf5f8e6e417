// The commands that steer the study runs: pause, resume and the two resets.
#include "platform/platform.h"
#include "study/analysis/studyrun.h"

#include <QPointer>
#include <QRadioButton>
#include <QToolButton>

namespace zelvora {

namespace {

// One turn of the wait of Parar.
constexpr int WaitSleep = 50;

} // namespace

void Form1::Parar_Click()
{
    Continuar->show();
    Parar->hide();
    PodeContinuar = false;
    // Pressed during a run, this wait runs inside the run's event processing, so the run is
    // held at the end of its sample. The window may close meanwhile: then the wait ends and
    // nothing of the window is touched again.
    const QPointer<Form1> self(this);
    Platform& platform = platform_;
    while (true) {
        platform.sleep(WaitSleep);
        if (self.isNull() || self->closing)
            return;
        platform.processEvents();
        if (self.isNull() || self->closing)
            return;
        if (PodeContinuar)
            return;
    }
}

void Form1::Continuar_Click()
{
    Continuar->hide();
    Parar->show();
    PodeContinuar = true;
}

void Form1::ResetA_Click()
{
    for (QRadioButton* option : studyOptions())
        unselectOption(option);
}

void Form1::ResetB_Click()
{
    const QPointer<Form1> self(this);
    ApagarGráfico_Click();
    if (self.isNull() || closing)
        return;
    for (QRadioButton* option : studyOptions())
        unselectOption(option);
    Desenhar_Click();
}

} // namespace zelvora
