// The partner on POSIX systems: posix_spawnp with two pipes. Its answers are
// awaited with poll, so that one that dies or falls silent ends the run with
// a message instead of a hang.
#include <fcntl.h>
#include <sched.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "large_partner.h"

extern char **environ;

namespace peldrin::bench {

struct Partner {
    pid_t pid;
    int in, out;         // its standard input (ours to write), its standard output
    std::string buffer;  // what it wrote past the last line taken
    std::string name;    // for the messages
};

namespace {

constexpr size_t kLongestLine = 4096;

bool Fail(const Partner &p, const char *what) {
    std::fprintf(stderr, "peldrin_bench_2048: the partner '%s' %s\n", p.name.c_str(), what);
    return false;
}

void CloseBoth(int fds[2]) {
    ::close(fds[0]);
    ::close(fds[1]);
}

// This process, and so the partner that inherits it, kept to the CPU it runs
// on: the machine's CPUs run at different speeds at the same moment (one
// build's passes ran 1.5 x slower than the other's on another CPU, 1.0 on the
// same), and the passes take turns, so one CPU serves both.
void StayOnThisCpu() {
    const int cpu = ::sched_getcpu();
    if (cpu < 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (::sched_setaffinity(0, sizeof one, &one) != 0)
        std::fprintf(stderr, "peldrin_bench_2048: cannot keep to CPU %d: %s\n", cpu, std::strerror(errno));
}

}  // namespace

Partner *StartPartner(const std::vector<std::string> &argv) {
    // A partner that has gone shows as a failed write, not as SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    StayOnThisCpu();
    int toChild[2], fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0) return nullptr;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        CloseBoth(toChild);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    std::vector<char *> args;
    for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    if (error != 0) {
        std::fprintf(stderr, "peldrin_bench_2048: cannot start partner %s: %s\n", argv[0].c_str(),
                     std::strerror(error));
        ::close(toChild[1]);
        ::close(fromChild[0]);
        return nullptr;
    }
    return new Partner{pid, toChild[1], fromChild[0], {}, argv[0]};
}

bool SendLine(Partner &p, const std::string &line) {
    const std::string text = line + '\n';
    for (size_t at = 0; at < text.size();) {
        const ssize_t n = ::write(p.in, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Fail(p, "is gone (cannot write to it)");
        at += static_cast<size_t>(n);
    }
    return true;
}

bool ReadLine(Partner &p, std::string &line, int seconds) {
    for (;;) {
        const size_t end = p.buffer.find('\n');
        if (end != std::string::npos) {
            line = p.buffer.substr(0, end);
            p.buffer.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();  // a Windows text stream
            return true;
        }
        if (p.buffer.size() > kLongestLine) return Fail(p, "wrote an overlong line");
        pollfd wait = {p.out, POLLIN, 0};
        const int ready = ::poll(&wait, 1, seconds * 1000);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return Fail(p, ("gave no answer in " + std::to_string(seconds) + " s").c_str());
        char chunk[512];
        const ssize_t n = ready < 0 ? -1 : ::read(p.out, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Fail(p, "ended without an answer");
        p.buffer.append(chunk, static_cast<size_t>(n));
    }
}

bool StopPartner(Partner *p, bool kill) {
    ::close(p->in);  // its end of input: a partner that reads on quits
    if (kill) ::kill(p->pid, SIGTERM);
    ::close(p->out);
    int status = 0;
    while (::waitpid(p->pid, &status, 0) < 0 && errno == EINTR) {
    }
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok && !kill) {
        const std::string how = WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                                                  : "ended by signal " + std::to_string(WTERMSIG(status));
        Fail(*p, how.c_str());
    }
    delete p;
    return ok;
}

}  // namespace peldrin::bench
