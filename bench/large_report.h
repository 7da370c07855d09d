// The 2048 x 2048 benchmark's results: the table on the terminal, the
// tab-separated figures, the Markdown tables of docs/performance.md and the
// peldrin-draw script of its chart.
#pragma once

#include <cstdio>
#include <string>

#include "large_scene.h"

namespace peldrin::bench {

// The systems in table order (kSystemCount of them): peldrin, the three
// peers, the limit.
constexpr int kPeers[3] = {1, 2, 3};
constexpr int kLimitColumn = 4;
extern const char *const kSystemNames[kSystemCount];

struct Row {
    bool measured = false;
    double ns[kSystemCount] = {-1, -1, -1, -1, -1};  // per primitive; negative: not measured
    double win32 = -1;                                 // peldrin through the 32-bit DLL
    double win32Limit = -1;                            // the store limit there
    std::string note;                                  // what makes the difference
};

struct Report {
    int reps = 0;
    bool shown[kSystemCount] = {};  // the terminal table's columns
    Row rows[kWorkloads];
};

// The fastest peer's column, or -1 when no peer drew the workload.
int FastestPeer(const Row &row);

void PrintHeader(const Report &report, FILE *out);
void PrintRow(const Report &report, Workload w, FILE *out);
void PrintWin32(const Report &report, FILE *out);

// The tab-separated figures: workload, system, nanoseconds per primitive.
bool WriteTsv(const std::string &path, const Report &report);
// The 32-bit run's figures, in the same form (peldrin and the limit).
bool ReadWin32(const std::string &path, Report &report);
// One line a workload: its name, then the sentence.
bool ReadNotes(const std::string &path, Report &report);
bool WriteMarkdown(const std::string &path, const Report &report);
bool WriteChart(const std::string &path, const Report &report);

}  // namespace peldrin::bench
