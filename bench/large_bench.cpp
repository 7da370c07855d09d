// The 2048 x 2048 benchmark: peldrin, libgd, cairo, AGG and the store limit
// draw the same nine workloads in one process, passes interleaved, and the
// table gives each one's median time per primitive and peldrin's ratios.
// The 32-bit Windows build of this program has peldrin and the limit alone.
// Its figures join the native run's 32-bit / 64-bit table in one of two ways:
// best, it runs as the native run's partner (--partner wine ...exe --serve),
// one pass when asked, in lock step with the native passes of the same rep
// and on the same CPU (large_lockstep.h); or its --tsv file of a run of its
// own is given to --win32, which compares figures taken at other moments.
//
//   peldrin_bench_2048 [--reps N] [--systems peldrin,limit,...] [--tsv FILE]
//                      [--win32 FILE] [--markdown FILE] [--chart FILE]
//                      [--notes FILE] [--bmp PATH] [WORKLOAD...]
//                      [--partner PROGRAM [ARG...]]
//   peldrin_bench_2048 --serve [--systems LIST] [--bmp PATH]
//
// WORKLOADs are the names of --list; none means all of them. --partner comes
// last: the rest of the line is the partner's command.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "large_lockstep.h"
#include "large_report.h"
#include "large_systems.h"

using namespace peldrin::bench;

namespace {

[[noreturn]] void Usage(const char *message) {
    std::fprintf(stderr, "peldrin_bench_2048: %s\n", message);
    std::fprintf(stderr,
                 "usage: peldrin_bench_2048 [--reps N] [--systems LIST] [--tsv FILE] [--win32 FILE]\n"
                 "                          [--markdown FILE] [--chart FILE] [--notes FILE] [--bmp PATH]\n"
                 "                          [--list] [WORKLOAD...] [--partner PROGRAM [ARG...]]\n"
                 "       peldrin_bench_2048 --serve [--systems LIST] [--bmp PATH]\n"
                 "--partner, last, starts the rest of the line as a partner bench (e.g. wine\n"
                 "peldrin_bench_2048.exe --serve) whose passes take turns with this one's, rep by\n"
                 "rep, both kept to the CPU this run starts on; its peldrin and limit figures fill\n"
                 "the 32-bit / 64-bit table, as --win32 FILE (its --tsv of a run of its own) does.\n"
                 "--serve makes this the partner.\n");
    std::exit(2);
}

struct Options {
    int reps = 5;
    bool systems[kSystemCount] = {true, true, true, true, true};
    bool workloads[kWorkloads] = {};
    std::string tsv, win32, markdown, chart, notes, bmp;
    bool serve = false;
    std::vector<std::string> partner;  // its command line
};

Options Parse(int argc, char **argv) {
    Options o;
    bool any = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage((arg + " needs a value").c_str());
            return argv[++i];
        };
        if (arg == "--reps") {
            const std::string v = value();
            char *end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (*end || n < 1 || n > 1000) Usage("--reps takes a count from 1 to 1000");
            o.reps = static_cast<int>(n);
        } else if (arg == "--systems") {
            std::fill(std::begin(o.systems), std::end(o.systems), false);
            std::string list = value() + ",";
            for (size_t at = 0, comma; (comma = list.find(',', at)) != std::string::npos; at = comma + 1) {
                const std::string name = list.substr(at, comma - at);
                int k = 0;
                while (k < kSystemCount && !(kBuiltSystems[k] && name == kBuiltSystems[k]->name)) ++k;
                if (k == kSystemCount) Usage(("no system '" + name + "' in this build").c_str());
                o.systems[k] = true;
            }
        } else if (arg == "--tsv") {
            o.tsv = value();
        } else if (arg == "--win32") {
            o.win32 = value();
        } else if (arg == "--markdown") {
            o.markdown = value();
        } else if (arg == "--chart") {
            o.chart = value();
        } else if (arg == "--notes") {
            o.notes = value();
        } else if (arg == "--bmp") {
            o.bmp = value();
        } else if (arg == "--serve") {
            o.serve = true;
        } else if (arg == "--partner") {
            if (i + 1 >= argc) Usage("--partner needs a command");
            o.partner.assign(argv + i + 1, argv + argc);
            break;
        } else if (arg == "--list") {
            for (int w = 0; w < kWorkloads; ++w) std::printf("%-10s %s\n", Info(static_cast<Workload>(w)).name, Info(static_cast<Workload>(w)).title);
            std::exit(0);
        } else if (!arg.empty() && arg[0] == '-') {
            Usage(("unknown option " + arg).c_str());
        } else {
            const Workload w = WorkloadNamed(arg);
            if (w == Workload::Count) Usage(("unknown workload '" + arg + "' (see --list)").c_str());
            o.workloads[static_cast<int>(w)] = any = true;
        }
    }
    if (!o.partner.empty() && !o.win32.empty()) Usage("--partner and --win32 both give the 32-bit figures; pick one");
    if (o.serve && !o.partner.empty()) Usage("--serve and --partner do not go together");
    if (!any) std::fill(std::begin(o.workloads), std::end(o.workloads), true);
    if (o.bmp.empty()) {
        // Memory-backed where there is such a folder, so that the disk's
        // writeback stays out of the BMP figures.
        std::error_code error;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path dir =
            std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
        o.bmp = (dir / "peldrin_bench_2048.bmp").string();
    }
    for (int k = 0; k < kSystemCount; ++k) o.systems[k] = o.systems[k] && kBuiltSystems[k];
    return o;
}

// The partner's figures per its system, mapped onto the 32-bit table.
struct Lockstep {
    Partner *partner = nullptr;
    std::vector<std::string> systems;        // as its ready line names them
    std::vector<std::vector<double>> times;  // per system, the current workload's passes
    std::vector<double> pass;                // the last answer

    // Ends the run on a partner's failure, with the partner.
    int Fail() {
        if (partner) StopPartner(partner, true);
        partner = nullptr;
        return 1;
    }
};

int Run(const Options &o, void *const states[kSystemCount], Lockstep &lock) {
    Report report;
    report.reps = o.reps;
    std::copy(std::begin(o.systems), std::end(o.systems), report.shown);
    if (!o.win32.empty() && !ReadWin32(o.win32, report)) return 1;
    if (!o.notes.empty() && !ReadNotes(o.notes, report)) return 1;
    if (lock.partner) {
        if (!Handshake(*lock.partner, lock.systems)) return lock.Fail();
        lock.times.assign(lock.systems.size(), {});
    }
    PrintHeader(report, stdout);
    for (int i = 0; i < kWorkloads; ++i) {
        if (!o.workloads[i]) continue;
        const Workload w = static_cast<Workload>(i);
        std::vector<double> times[kSystemCount];
        for (std::vector<double> &t : lock.times) t.clear();
        // One pass unmeasured, then the systems take turns, the partner's
        // last, so that the machine's moods fall on all of them alike.
        for (int rep = -1; rep < o.reps; ++rep) {
            for (int k = 0; k < kSystemCount; ++k) {
                if (!states[k]) continue;
                const double t = kBuiltSystems[k]->pass(states[k], w, o.bmp.c_str());
                if (t >= 0 && rep >= 0) times[k].push_back(t);
            }
            if (!lock.partner) continue;
            if (!AskPass(*lock.partner, w, lock.systems.size(), lock.pass)) return lock.Fail();
            for (size_t j = 0; j < lock.pass.size(); ++j)
                if (lock.pass[j] >= 0 && rep >= 0) lock.times[j].push_back(lock.pass[j]);
        }
        Row &row = report.rows[i];
        row.measured = true;
        auto perPrimitive = [&](std::vector<double> &t) { return t.empty() ? -1 : Median(t) * 1e9 / Info(w).count; };
        for (int k = 0; k < kSystemCount; ++k) row.ns[k] = perPrimitive(times[k]);
        for (size_t j = 0; j < lock.systems.size(); ++j) {
            if (lock.systems[j] == "peldrin") row.win32 = perPrimitive(lock.times[j]);
            if (lock.systems[j] == "limit") row.win32Limit = perPrimitive(lock.times[j]);
        }
        PrintRow(report, w, stdout);
        std::fflush(stdout);
    }
    if (lock.partner) {
        // A partner that fails on quitting leaves its figures in doubt.
        const bool quit = SendLine(*lock.partner, "quit");
        Partner *partner = lock.partner;
        lock.partner = nullptr;
        if (!StopPartner(partner, !quit) || !quit) return 1;
    }
    if (!o.win32.empty() || !lock.systems.empty()) PrintWin32(report, stdout);
    if (!o.tsv.empty() && !WriteTsv(o.tsv, report)) return 1;
    if (!o.markdown.empty() && !WriteMarkdown(o.markdown, report)) return 1;
    if (!o.chart.empty() && !WriteChart(o.chart, report)) return 1;
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    const Options o = Parse(argc, argv);
    Lockstep lock;
    // Started first, so that its start-up (Wine's, and its own set-up)
    // overlaps this one's.
    if (!o.partner.empty() && !(lock.partner = StartPartner(o.partner))) return 1;
    const Scene scene = MakeScene();
    void *states[kSystemCount] = {};
    int status = 0;
    for (int k = 0; k < kSystemCount && status == 0; ++k)
        if (o.systems[k] && !(states[k] = kBuiltSystems[k]->open(scene))) {
            std::fprintf(stderr, "peldrin_bench_2048: %s could not be set up\n", kBuiltSystems[k]->name);
            status = 1;
        }
    if (status == 0) status = o.serve ? Serve(states, o.bmp.c_str()) : Run(o, states, lock);
    if (lock.partner) lock.Fail();
    std::remove(o.bmp.c_str());
    for (int k = 0; k < kSystemCount; ++k)
        if (states[k]) kBuiltSystems[k]->close(states[k]);
    return status;
}
