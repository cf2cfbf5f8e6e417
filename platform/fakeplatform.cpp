/*
 * A test Platform: each call appends its arguments to a public record, and calls that need an
 * answer take the next one from a deque, where an empty deque means cancel or no. print paints a
 * confirmed job onto a null image, into a PDF file or onto an A4 image. sleep and processEvents
 * call the test's onEvents hook. clearRecords empties the records but keeps the scripts.
 */
#include "platform/fakeplatform.h"

#include "platform/vectorstate.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QPdfWriter>

namespace zelvora {

void FakePlatform::messageBox(QWidget*, const QString& title, const QString& text, MessageIcon icon)
{
    messages.push_back({title, text, icon});
}

bool FakePlatform::question(QWidget*, const QString& title, const QString& text)
{
    // question has no icon parameter, so the record carries MessageIcon::None.
    questions.push_back({title, text, MessageIcon::None});
    // An empty script answers false, the same as "Não".
    if (questionAnswers.empty())
        return false;
    const bool answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
}

bool FakePlatform::confirm(QWidget*, const QString& title, const QString& text)
{
    confirmations.push_back({title, text, MessageIcon::None});
    if (confirmAnswers.empty())
        return false;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

PrintOutcome FakePlatform::print(QWidget*, const PrintJob& job)
{
    printJobs.push_back(job);
    // The job has already been recorded, so a cancelled print still shows in printJobs.
    if (printAnswers.empty())
        return PrintOutcome::Cancelled;
    const bool confirmed = printAnswers.front();
    printAnswers.pop_front();
    if (!confirmed)
        return PrintOutcome::Cancelled;
    // A4 is 210 x 297 mm: 794 x 1123 pixels at 96 dots per inch.
    if (printFails) {
        // Painting onto a null image makes the outcome depend on what job.paint returns: a painter
        // that returns false on an unusable device gives Failed.
        QImage unusable;
        return job.paint && job.paint(unusable) ? PrintOutcome::Printed : PrintOutcome::Failed;
    }
    // A PDF is written only when printFails is off, and it then takes the place of printedPage.
    if (!printToFile.isEmpty()) {
        QPdfWriter writer(printToFile);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(job.orientation);
        return job.paint && job.paint(writer) ? PrintOutcome::Printed : PrintOutcome::Failed;
    }
    const bool portrait = job.orientation == QPageLayout::Portrait;
    printedPage = QImage(portrait ? QSize(794, 1123) : QSize(1123, 794), QImage::Format_RGB32);
    // 3780 dots per metre is 96 / 0.0254, rounded, so the image reports 96 dots per inch.
    printedPage.setDotsPerMeterX(3780);
    printedPage.setDotsPerMeterY(3780);
    printedPage.fill(Qt::white);
    // A job without a paint function is Failed.
    return job.paint && job.paint(printedPage) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

void FakePlatform::beep()
{
    ++beeps;
}

void FakePlatform::sleep(int milliseconds)
{
    sleeps.push_back(milliseconds);
    // Nothing waits; the hook lets a test act at the point where the program would pause.
    if (onEvents)
        onEvents();
}

void FakePlatform::processEvents()
{
    ++processEventsCalls;
    // With processQtEvents set, this does the same as QtPlatform::processEvents before it calls
    // the hook.
    if (processQtEvents) {
        QCoreApplication::processEvents();
        clearUpperVectorState();
    }
    if (onEvents)
        onEvents();
}

std::optional<QColor> FakePlatform::pickColor(QWidget*, const QColor& initial)
{
    colourDialogInitials.push_back(initial);
    if (colourAnswers.empty())
        return std::nullopt;
    // A scripted std::nullopt also answers cancel, but it uses up an entry.
    std::optional<QColor> answer = colourAnswers.front();
    colourAnswers.pop_front();
    return answer;
}

QString FakePlatform::saveFileName(QWidget*, const SaveDialogOptions& options)
{
    saveDialogs.push_back(options);
    if (fileNameAnswers.empty())
        return {};
    QString answer = fileNameAnswers.front();
    fileNameAnswers.pop_front();
    return answer;
}

bool FakePlatform::setClipboardImage(const QImage& image)
{
    // A failure leaves the clipboard fields as they were.
    if (clipboardFails)
        return false;
    clipboard = image;
    return true;
}

bool FakePlatform::setClipboardText(const QString& text, const QString& html)
{
    if (clipboardFails)
        return false;
    clipboardText = text;
    clipboardHtml = html;
    return true;
}

QStringList FakePlatform::messageTexts() const
{
    QStringList texts;
    for (const Message& m : messages)
        texts << m.text;
    return texts;
}

// The scripts, printToFile, printFails, clipboardFails, onEvents and processQtEvents are left as
// they are.
void FakePlatform::clearRecords()
{
    messages.clear();
    questions.clear();
    confirmations.clear();
    printJobs.clear();
    printedPage = QImage();
    beeps = 0;
    sleeps.clear();
    processEventsCalls = 0;
    saveDialogs.clear();
    colourDialogInitials.clear();
    clipboard = QImage();
    clipboardText.clear();
    clipboardHtml.clear();
}

} // namespace zelvora
