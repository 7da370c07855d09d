/*
 * Carries a dialogue of text lines between a bench run and its partner: Serve is the partner's
 * end, on stdin and stdout, while Handshake and AskPass are the asking end. The partner first
 * names its systems, then answers each workload name with one line of seconds, until "quit" or the
 * end of its input. Figures carry no names and are matched to the ready line by position, so
 * Handshake has to come before the first AskPass.
 */
#include "large_lockstep.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace peldrin::bench {

namespace {

// Wine's first start in a new prefix, and the limit's pixel search, take a
// while; only a partner that has truly stopped should run into this.
constexpr int kPatience = 300;

bool Unexpected(const char *what, const std::string &line) {
    std::fprintf(stderr, "peldrin_bench_2048: the partner answered '%s' %s\n", line.c_str(), what);
    return false;
}

}  // namespace

int Serve(void *const states[kSystemCount], const char *bmpPath) {
    std::string ready = "ready";
    for (int k = 0; k < kSystemCount; ++k)
        if (states[k]) ready += std::string(" ") + kBuiltSystems[k]->name;
    std::printf("%s\n", ready.c_str());
    // Output to a pipe is normally held back in a buffer; unflushed, both ends would wait for each
    // other.
    std::fflush(stdout);
    char text[256];
    while (std::fgets(text, sizeof text, stdin)) {
        text[std::strcspn(text, "\r\n")] = '\0';
        if (std::strcmp(text, "quit") == 0) break;
        const Workload w = WorkloadNamed(text);
        if (w == Workload::Count) {
            // Still exactly one line, so the asker is not left waiting; ParseAnswer refuses it, as
            // "unknown" is no number.
            std::printf("unknown workload '%s'\n", text);
        } else {
            std::string answer;
            for (int k = 0; k < kSystemCount; ++k) {
                if (!states[k]) continue;
                const double t = kBuiltSystems[k]->pass(states[k], w, bmpPath);
                // The dash keeps a system's place when its pass gives a negative time: 0.0125 and
                // -1 go out as "0.0125 -" and are read back as {0.0125, -1}.
                char figure[32] = "-";
                if (t >= 0) std::snprintf(figure, sizeof figure, "%.9g", t);
                answer += (answer.empty() ? "" : " ") + std::string(figure);
            }
            std::printf("%s\n", answer.c_str());
        }
        std::fflush(stdout);
    }
    return 0;
}

bool Handshake(Partner &partner, std::vector<std::string> &systems) {
    std::string line;
    if (!ReadLine(partner, line, kPatience)) return false;
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word != "ready") return Unexpected("on starting, not 'ready SYSTEM...'", line);
    systems.clear();
    while (words >> word) systems.push_back(word);
    if (systems.empty()) return Unexpected("on starting: no systems", line);
    return true;
}

bool ParseAnswer(const std::string &line, size_t count, std::vector<double> &seconds) {
    std::istringstream words(line);
    std::string word;
    seconds.clear();
    while (words >> word) {
        if (word == "-") {
            seconds.push_back(-1);
            continue;
        }
        char *end = nullptr;
        const double t = std::strtod(word.c_str(), &end);
        // strtod also takes "inf", "nan" and the front of "0.5s", all refused here; with negatives
        // refused too, -1 can only come from a dash.
        if (*end || !std::isfinite(t) || t < 0) return false;
        seconds.push_back(t);
    }
    return seconds.size() == count;
}

bool AskPass(Partner &partner, Workload w, size_t count, std::vector<double> &seconds) {
    std::string line;
    if (!SendLine(partner, Info(w).name) || !ReadLine(partner, line, kPatience)) return false;
    if (ParseAnswer(line, count, seconds)) return true;
    const std::string what = std::string("to '") + Info(w).name + "', not one figure (seconds or -) for each of its " +
                             std::to_string(count) + " systems";
    return Unexpected(what.c_str(), line);
}

}  // namespace peldrin::bench
