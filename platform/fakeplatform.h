#pragma once

#include "platform/platform.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace zelvora {

/// A platform for tests: records what the program asks for and answers from a script.
/// It never blocks and never shows a window.
class FakePlatform : public Platform {
public:
    /// One message box the program showed.
    struct Message {
        QString title;
        QString text;
        MessageIcon icon;
    };

    void messageBox(QWidget* parent, const QString& title, const QString& text,
                    MessageIcon icon) override;
    bool question(QWidget* parent, const QString& title, const QString& text) override;
    bool confirm(QWidget* parent, const QString& title, const QString& text) override;
    PrintOutcome print(QWidget* parent, const PrintJob& job) override;
    void beep() override;
    void sleep(int milliseconds) override;
    void processEvents() override;
    std::optional<QColor> pickColor(QWidget* parent, const QColor& initial) override;
    QString saveFileName(QWidget* parent, const SaveDialogOptions& options) override;
    bool setClipboardImage(const QImage& image) override;
    bool setClipboardText(const QString& text, const QString& html = {}) override;

    /// Recorded calls.
    std::vector<Message> messages;
    std::vector<Message> questions;
    std::vector<Message> confirmations;
    std::vector<PrintJob> printJobs;
    int beeps = 0;
    std::vector<int> sleeps;
    int processEventsCalls = 0;
    std::vector<SaveDialogOptions> saveDialogs;
    std::vector<QColor> colourDialogInitials;
    QImage clipboard;
    QString clipboardText;
    QString clipboardHtml;
    /// Where a confirmed print dialog prints, as an A4 PDF file, instead of into `printedPage`.
    QString printToFile;

    /// Scripted answers, taken from the front; an empty script means "cancelled".
    std::deque<std::optional<QColor>> colourAnswers;
    std::deque<QString> fileNameAnswers;
    /// Answers to the questions, true for "Sim"; an empty script answers "Não".
    std::deque<bool> questionAnswers;
    /// Answers to the confirmations, true for "OK"; an empty script answers "Cancelar".
    std::deque<bool> confirmAnswers;
    /// Whether the print dialog is confirmed; an empty script cancels. A confirmed job is
    /// painted into `printedPage`, an A4 page at 96 dots per inch in the job's orientation.
    std::deque<bool> printAnswers;
    QImage printedPage;
    /// Whether the printer cannot be painted on (to try the program's message).
    bool printFails = false;
    /// Whether setClipboardImage() should fail (to try the program's message).
    bool clipboardFails = false;

    /// Called from processEvents() and sleep(), so that a test can act in the middle of a run.
    std::function<void()> onEvents;
    /// Whether processEvents() really processes Qt's pending events (repaints, deferred deletes).
    bool processQtEvents = false;

    /// Texts of the recorded messages, in order.
    QStringList messageTexts() const;
    /// Forgets every recorded call.
    void clearRecords();
};

} // namespace zelvora
