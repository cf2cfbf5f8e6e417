#pragma once

// The client of the algebra helper (zelvora-cas): it starts the helper when first asked, sends
// one request at a time and waits for its answer no longer than the request's time limit. On a
// time limit, a cancel, or a helper that dies or answers nonsense, it kills the helper; the next
// request starts a fresh one, so no state of an abandoned computation reaches the next. Qt-free
// and POSIX, for the command line and the window alike.

#include "cas/json.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <sys/types.h>

namespace zelvora::cas {

/// The helper's path: $ZELVORA_CAS, else zelvora-cas beside the running program, else
/// ../libexec/zelvora/zelvora-cas from its folder.
std::string defaultHelperPath();

/// One helper process and the requests made of it.
class Client {
public:
    explicit Client(std::string helperPath = defaultHelperPath());
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    /// How a request ended.
    enum class Status {
        Answered,    ///< the helper's answer is in `answer`
        TimedOut,    ///< no answer within the limit: the helper was killed
        Cancelled,   ///< the cancel flag was raised: the helper was killed
        Died,        ///< the helper ended or answered what is not JSON: it was killed
        Unavailable, ///< the helper could not be started, or another request held it too long
    };
    struct Reply {
        Status status = Status::Unavailable;
        Json answer;
    };

    /// Sends the request (an object; its "id" is set here) and waits for the answer, at most
    /// `limit`, looking at `cancel` every few milliseconds.
    Reply request(Json request, std::chrono::milliseconds limit, const std::atomic<bool>* cancel = nullptr);

    /// Kills the helper, if it runs.
    void stop();

    /// The helper's process id, or 0 when none runs (for tests that kill it).
    pid_t pid() const { return pid_; }
    /// How many helpers this client has started.
    int starts() const { return starts_; }

private:
    bool start();
    void kill();

    std::string path_;
    std::timed_mutex busy_;
    pid_t pid_ = 0;
    int fd_ = -1;
    std::string pending_; // bytes read past the last answer line
    long long nextId_ = 1;
    int starts_ = 0;
};

} // namespace zelvora::cas
