/*
 * Declares the Platform implementation built on Qt. It overrides each service with Qt's version:
 * message boxes, questions and confirmations, printing, beeps, pauses, event processing, colour
 * and save-file dialogs, and the clipboard.
 */
#pragma once

#include "platform/platform.h"

namespace zelvora {

/// The platform of the running program: Qt's message boxes, dialogs, clipboard and event loop.
class QtPlatform : public Platform {
public:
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
    // A call made through a Platform reference takes Platform's default for html, not this one,
    // because C++ default arguments follow the static type.
    bool setClipboardText(const QString& text, const QString& html = {}) override;
};

} // namespace zelvora
