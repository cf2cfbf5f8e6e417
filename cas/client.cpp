/*
 * Runs the helper as a child process joined by a socket pair and trades newline-ended JSON lines
 * with it. request holds the timed mutex for its whole exchange and starts the helper when pid_ is
 * 0. It tags the request with a fresh id, then alternates non-blocking send and recv with short
 * polls until a line with that id arrives. A timeout, a cancel, end of stream or a malformed line
 * all go through kill, which closes the socket, reaps the process and clears pending_, so the next
 * request spawns a fresh helper.
 */
#include "cas/client.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn so the helper inherits this process's environment.
extern char** environ;

namespace zelvora::cas {

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks at the cancel flag.
constexpr std::chrono::milliseconds CancelPoll{10};
// An answer line longer than this is not one the helper writes.
constexpr std::size_t MaxAnswer = 1 << 20;

bool executable(const std::string& path) { return !path.empty() && access(path.c_str(), X_OK) == 0; }

// Caps each poll at CancelPoll so the cancel flag is rechecked: with 35 ms left it returns 10,
// with 4 ms left 4, and past the deadline 0, which makes poll return at once.
int millisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, CancelPoll.count()));
}

} // namespace

std::string defaultHelperPath()
{
    if (const char* env = std::getenv("ZELVORA_CAS"); env && *env)
        return env;
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        std::string dir(self, static_cast<std::size_t>(n));
        dir.erase(dir.rfind('/'));
        for (const char* candidate : {"/zelvora-cas", "/../libexec/zelvora/zelvora-cas"})
            if (executable(dir + candidate))
                return dir + candidate;
    }
    return "zelvora-cas";
}

Client::Client(std::string helperPath)
    : path_(std::move(helperPath))
{
}

Client::~Client() { kill(); }

void Client::stop()
{
    std::lock_guard lock(busy_);
    kill();
}

bool Client::start()
{
    if (!executable(path_))
        return false;
    // A socket pair is a two-way pipe whose writes can refuse a dead reader without SIGPIPE.
    int ends[2];
    // Both ends are close-on-exec; the copies dup2 makes in the child lose that flag, so the
    // helper keeps only its standard input and output.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // posix_spawn rather than fork: the window calls this from a worker thread of a
    // multithreaded program, where only an exec may follow a fork.
    std::string path = path_;
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the child's end is closed so that the helper's exit shows up here as
    // end of stream, with recv returning 0.
    close(ends[1]);
    if (spawned != 0) {
        close(ends[0]);
        return false;
    }
    // Non-blocking, so send and recv return EAGAIN rather than hold the thread past the deadline
    // or the cancel flag.
    fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    pid_ = pid;
    fd_ = ends[0];
    pending_.clear();
    ++starts_;
    return true;
}

void Client::kill()
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    pid_ = 0;
    pending_.clear();
}

Client::Reply Client::request(Json request, std::chrono::milliseconds limit, const std::atomic<bool>* cancel)
{
    const Clock::time_point deadline = Clock::now() + limit;
    std::unique_lock lock(busy_, std::defer_lock);
    // A second caller waits for the first only until its own deadline; failing that, it gets the
    // default Reply, whose status is Unavailable.
    if (!lock.try_lock_until(deadline))
        return {};
    if (pid_ == 0 && !start())
        return {};
    const long long id = nextId_++;
    request.set("id", static_cast<double>(id));
    const std::string line = request.dump() + "\n";

    const auto abandon = [&](Status why) {
        kill();
        return Reply{why, {}};
    };
    // Checked before every send and every poll; when both hold, cancel wins over the deadline.
    const auto stopped = [&]() -> std::optional<Status> {
        if (cancel && cancel->load())
            return Status::Cancelled;
        if (Clock::now() >= deadline)
            return Status::TimedOut;
        return std::nullopt;
    };

    for (std::size_t sent = 0; sent < line.size();) {
        if (const auto why = stopped())
            return abandon(*why);
        // MSG_NOSIGNAL turns a write to an exited helper into an error that falls to Died instead
        // of a SIGPIPE.
        const ssize_t n = send(fd_, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{fd_, POLLOUT, 0};
            poll(&p, 1, millisecondsLeft(deadline));
        } else {
            return abandon(Status::Died);
        }
    }
    for (;;) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            const std::string answer = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            const std::optional<Json> json = Json::parse(answer);
            if (!json || !json->isObject())
                return abandon(Status::Died);
            // A request the helper could not read comes back without its id.
            const Json& answered = (*json)["id"];
            // The id is compared as a double because it was stored as a JSON number; a null id is
            // also taken as this request's answer.
            if (answered.type() == Json::Type::Null || (answered.isNumber() && answered.number() == static_cast<double>(id)))
                return {Status::Answered, *json};
            continue; // not this request's answer
        }
        // With no newline yet, a buffer above MaxAnswer is treated as a broken helper rather than
        // left to grow without bound.
        if (pending_.size() > MaxAnswer)
            return abandon(Status::Died);
        if (const auto why = stopped())
            return abandon(*why);
        pollfd p{fd_, POLLIN, 0};
        // A timeout or error from poll just loops back to stopped, which ends the wait once the
        // deadline passes.
        if (poll(&p, 1, millisecondsLeft(deadline)) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        if (n > 0)
            pending_.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            return abandon(Status::Died);
    }
}

} // namespace zelvora::cas
