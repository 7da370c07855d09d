// The 2048 x 2048 benchmark: peldrin, libgd, cairo, AGG and the store limit
// draw the same nine workloads in one process, passes interleaved, and the
// table gives each one's median time per primitive and peldrin's ratios.
// The 32-bit Windows build of this program has peldrin alone; its --tsv
// figures are what --win32 of the native one joins.
//
//   peldrin_bench_2048 [--reps N] [--systems peldrin,limit,...] [--tsv FILE]
//                      [--win32 FILE] [--markdown FILE] [--chart FILE]
//                      [--notes FILE] [--bmp PATH] [WORKLOAD...]
//
// WORKLOADs are the names of --list; none means all of them.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "large_report.h"
#include "large_systems.h"

using namespace peldrin::bench;

namespace {

[[noreturn]] void Usage(const char *message) {
    std::fprintf(stderr, "peldrin_bench_2048: %s\n", message);
    std::fprintf(stderr,
                 "usage: peldrin_bench_2048 [--reps N] [--systems LIST] [--tsv FILE] [--win32 FILE]\n"
                 "                          [--markdown FILE] [--chart FILE] [--notes FILE] [--bmp PATH]\n"
                 "                          [--list] [WORKLOAD...]\n");
    std::exit(2);
}

struct Options {
    int reps = 5;
    bool systems[kSystemCount] = {true, true, true, true, true};
    bool workloads[kWorkloads] = {};
    std::string tsv, win32, markdown, chart, notes, bmp;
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

}  // namespace

int main(int argc, char **argv) {
    const Options o = Parse(argc, argv);
    Report report;
    report.reps = o.reps;
    std::copy(std::begin(o.systems), std::end(o.systems), report.shown);
    // The inputs first, so that a bad one fails before the long run.
    if (!o.win32.empty() && !ReadWin32(o.win32, report)) return 1;
    if (!o.notes.empty() && !ReadNotes(o.notes, report)) return 1;
    const Scene scene = MakeScene();
    void *states[kSystemCount] = {};
    for (int k = 0; k < kSystemCount; ++k)
        if (o.systems[k] && !(states[k] = kBuiltSystems[k]->open(scene))) {
            std::fprintf(stderr, "peldrin_bench_2048: %s could not be set up\n", kBuiltSystems[k]->name);
            return 1;
        }
    PrintHeader(report, stdout);
    for (int i = 0; i < kWorkloads; ++i) {
        if (!o.workloads[i]) continue;
        const Workload w = static_cast<Workload>(i);
        std::vector<double> times[kSystemCount];
        // One pass unmeasured, then the systems take turns, so that the
        // machine's moods fall on all of them alike.
        for (int rep = -1; rep < o.reps; ++rep)
            for (int k = 0; k < kSystemCount; ++k) {
                if (!states[k]) continue;
                const double t = kBuiltSystems[k]->pass(states[k], w, o.bmp.c_str());
                if (t >= 0 && rep >= 0) times[k].push_back(t);
            }
        Row &row = report.rows[i];
        row.measured = true;
        for (int k = 0; k < kSystemCount; ++k)
            row.ns[k] = times[k].empty() ? -1 : Median(times[k]) * 1e9 / Info(w).count;
        PrintRow(report, w, stdout);
        std::fflush(stdout);
    }
    std::remove(o.bmp.c_str());
    for (int k = 0; k < kSystemCount; ++k)
        if (states[k]) kBuiltSystems[k]->close(states[k]);
    if (!o.win32.empty()) PrintWin32(report, stdout);
    if (!o.tsv.empty() && !WriteTsv(o.tsv, report)) return 1;
    if (!o.markdown.empty() && !WriteMarkdown(o.markdown, report)) return 1;
    if (!o.chart.empty() && !WriteChart(o.chart, report)) return 1;
    return 0;
}
