#include "study/answernotice.h"

#include <QAccessible>

namespace zelvora {

AnswerNotice::AnswerNotice(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnswerNotice"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(1, 1);
    hide();
}

void AnswerNotice::tell(const QString& answer)
{
    setAccessibleName(answer);
    // A notification is spoken when it starts showing: hidden first, so that the same
    // answer twice (the same study run again) is spoken twice.
    hide();
    show();
}

} // namespace zelvora
