#pragma once

#include <QWidget>

namespace zelvora {

/// Tells a screen reader the answer of a study run without taking the focus from the
/// options: a transparent one-pixel widget that assistive technologies see as a notification
/// named by the answer. Showing a notification is what screen readers speak of an object
/// that has not the focus, so each answer shows it anew.
class AnswerNotice : public QWidget {
    Q_OBJECT
public:
    explicit AnswerNotice(QWidget* parent = nullptr);

    /// Names the notice by the answer and shows it again, which a screen reader speaks.
    void tell(const QString& answer);
    /// The answer last told (empty before the first).
    QString answer() const { return accessibleName(); }
};

} // namespace zelvora
