#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

namespace zelvora::fullstudy {

/// Work done away from the interface thread, with one flag to stop it. Each piece of work runs
/// on Qt's thread pool, looks at the flag now and then, and gives back what is to be done with
/// its result; that is then done on the interface thread. Cancelling raises the flag of every
/// piece running and gives later work a fresh one; what a stopped piece gives back is still
/// done (to say that it stopped, or to drop a result its owner no longer wants). When the task
/// is destroyed the flag is raised and nothing comes back.
class BackgroundTask : public QObject {
    Q_OBJECT
public:
    using Then = std::function<void()>;
    /// The work itself: it must not throw (what it throws is dropped with its result).
    using Work = std::function<Then(const std::atomic<bool>& cancelled)>;

    explicit BackgroundTask(QObject* parent = nullptr);
    ~BackgroundTask() override;

    void run(Work work);
    void cancel();
    /// How many pieces of work have not come back yet.
    int running() const { return running_; }

signals:
    /// Emitted when a piece of work starts or has come back.
    void runningChanged();

private:
    std::shared_ptr<std::atomic<bool>> flag_;
    int running_ = 0;
};

} // namespace zelvora::fullstudy
