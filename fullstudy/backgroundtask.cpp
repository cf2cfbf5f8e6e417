#include "fullstudy/backgroundtask.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace zelvora::fullstudy {

BackgroundTask::BackgroundTask(QObject* parent)
    : QObject(parent)
    , flag_(std::make_shared<std::atomic<bool>>(false))
{
}

BackgroundTask::~BackgroundTask()
{
    // Work still running finds the flag and ends; the watchers go with this object, so what it
    // gives back is never done.
    flag_->store(true);
}

void BackgroundTask::run(Work work)
{
    ++running_;
    emit runningChanged();
    auto* watcher = new QFutureWatcher<Then>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        --running_;
        const Then then = watcher->result();
        watcher->deleteLater();
        if (then)
            then();
        emit runningChanged();
    });
    watcher->setFuture(QtConcurrent::run([work = std::move(work), flag = flag_]() -> Then {
        try {
            return work(*flag);
        } catch (...) {
            return {};
        }
    }));
}

void BackgroundTask::cancel()
{
    flag_->store(true);
    flag_ = std::make_shared<std::atomic<bool>>(false);
}

} // namespace zelvora::fullstudy
