/*
 * Turns the measured times in a Report into a terminal table, tab-separated figures, Markdown
 * tables and a drawing script for a chart, and reads two text files back into the same Report.
 * Ratios come from Ratio and PeerRatio, where -1 stands for a missing figure that Fixed prints as
 * a dash. ReadWin32 and ReadNotes fill fields which the printers and writers use, so they have to
 * run first. The writers build their text in memory and hand it to Save, whose result they return.
 * The table kTargets feeds both the Markdown verdicts and the chart's ticks.
 */
#include "large_report.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace peldrin::bench {

// The order is that of Row::ns, and kPeers and kLimitColumn index into it. These spellings are the
// keys of the tab-separated file, and ReadWin32 compares against two of them, so changing one
// changes the file format.
const char *const kSystemNames[kSystemCount] = {"peldrin", "libgd", "cairo", "agg", "limit"};

namespace {

// Same order as kSystemNames, but for people to read. WriteMarkdown spells its column heads out by
// hand, so a change here has to be made there too.
const char *const kShownNames[kSystemCount] = {"peldrin", "libgd", "cairo", "AGG", "limit"};
// The largest accepted 32-bit / 64-bit ratio, for the Markdown verdict and the chart's green bar.
// The Markdown heading repeats the number as text.
constexpr double kWin32Target = 1.25;

// What the work on speed aims at: peldrin against one named peer, and
// against the limit; 0 where there is no such aim.
struct Target {
    // A column of Row::ns; none is -1, not 0, because 0 is peldrin's own column.
    int peer;
    double peerRatio, limitRatio;
};
// Indexed by the value of Workload, so the rows must stay in the enum's order. A workload added
// without a row here would be zero-filled and get peer 0, which is peldrin itself, instead of -1.
const Target kTargets[kWorkloads] = {
    {-1, 0, 1.1},  // rects
    {3, 0.8, 0},   // segments, against AGG
    {-1, 0, 1.1},  // disks
    {3, 0.8, 1.1}, // circles
    {2, 0.5, 0},   // octagons, against cairo
    {2, 0.5, 0},   // stars
    {-1, 0, 2.5},  // round-pen
    {-1, 0, 3.0},  // rect-pen
    {-1, 0, 1.3},  // bmp
};

// Writes the file whole or not at all: into a neighbour, then renamed.
bool Save(const std::string &path, const std::string &text) {
    const std::string part = path + ".part";
    std::ofstream out(part, std::ios::binary);
    out << text;
    // Closed before the stream is tested, because buffered text may only be written now and a full
    // disk would show only here. Windows also refuses to rename a file that is still open.
    out.close();
    // Windows' rename does not replace a file, hence the second try.
    if (out && (std::rename(part.c_str(), path.c_str()) == 0 ||
                (std::remove(path.c_str()) == 0 && std::rename(part.c_str(), path.c_str()) == 0)))
        return true;
    std::remove(part.c_str());
    std::fprintf(stderr, "peldrin_bench_2048: cannot write %s\n", path.c_str());
    return false;
}

// Returns false so that a reader can report and fail in one statement.
bool CannotRead(const std::string &path) {
    std::fprintf(stderr, "peldrin_bench_2048: cannot read %s\n", path.c_str());
    return false;
}

// A zero or negative time on either side gives -1, which also avoids a division by zero: 30 and 20
// give 1.5, 30 and -1 give -1. Callers therefore test the sign before comparing with a target,
// since -1 would pass any "at most" check.
double Ratio(double a, double b) { return a > 0 && b > 0 ? a / b : -1; }

// The unit is chosen from the unrounded value: 1234 gives "1.23 us", while 999.96 is still below
// 1e3 and gives "1000.0 ns".
std::string Time(double ns) {
    char text[32];
    if (ns < 0)
        return "-";
    else if (ns < 1e3)
        std::snprintf(text, sizeof text, "%.1f ns", ns);
    else if (ns < 1e6)
        std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
    return text;
}

std::string Fixed(double ratio) {
    char text[32];
    if (ratio < 0) return "-";
    std::snprintf(text, sizeof text, "%.2f", ratio);
    return text;
}

double PeerRatio(const Row &row) {
    const int peer = FastestPeer(row);
    return peer < 0 ? -1 : Ratio(row.ns[0], row.ns[peer]);
}

// "met", "not met", or "" when a figure is missing; `rows` checks every target of the row.
std::string Verdict(const Row &row, Workload w) {
    // The peer here is the one named in kTargets, not the fastest one, so the verdict can rest on
    // another ratio than the one printed beside it. For circles, 75 ns against 100 for AGG and 70
    // for the limit gives 0.75 and 1.07, which is met; with a limit of 60 the second ratio is 1.25
    // and the row is not met.
    const Target &t = kTargets[static_cast<int>(w)];
    bool met = true;
    if (t.peer >= 0) {
        const double r = Ratio(row.ns[0], row.ns[t.peer]);
        // A missing figure leaves the verdict open, even if the other target is already known to
        // be missed.
        if (r < 0) return "";
        met = met && r <= t.peerRatio;
    }
    if (t.limitRatio > 0) {
        const double r = Ratio(row.ns[0], row.ns[kLimitColumn]);
        if (r < 0) return "";
        met = met && r <= t.limitRatio;
    }
    return met ? "met" : "**not met**";
}

std::string TargetText(Workload w) {
    // Circles, with both aims, give "<= 0.8 x AGG, <= 1.1 x limit". One decimal is printed, so a
    // target with two would appear rounded.
    const Target &t = kTargets[static_cast<int>(w)];
    std::string text;
    char part[64];
    if (t.peer >= 0) {
        std::snprintf(part, sizeof part, "<= %.1f x %s", t.peerRatio, kShownNames[t.peer]);
        text = part;
    }
    if (t.limitRatio > 0) {
        std::snprintf(part, sizeof part, "%s<= %.1f x limit", text.empty() ? "" : ", ", t.limitRatio);
        text += part;
    }
    return text;
}

}  // namespace

int FastestPeer(const Row &row) {
    int best = -1;
    // Times of zero or less count as not measured. The comparison is strict, so of two equal peers
    // the one in the lower column wins.
    for (int k : kPeers)
        if (row.ns[k] > 0 && (best < 0 || row.ns[k] < row.ns[best])) best = k;
    return best;
}

// The widths and the test of `shown` have to match those in PrintRow, or the columns no longer
// line up.
void PrintHeader(const Report &report, FILE *out) {
    std::fprintf(out, "%d x %d canvas, one byte a pixel; time per primitive, median of %d passes\n\n", kSide, kSide,
                 report.reps);
    std::fprintf(out, "%-10s", "workload");
    for (int k = 0; k < kSystemCount; ++k)
        if (report.shown[k]) std::fprintf(out, " %10s", kShownNames[k]);
    std::fprintf(out, "  %-16s %7s\n", "peldrin / peer", "/ limit");
}

void PrintRow(const Report &report, Workload w, FILE *out) {
    const Row &row = report.rows[static_cast<int>(w)];
    std::fprintf(out, "%-10s", Info(w).name);
    for (int k = 0; k < kSystemCount; ++k)
        if (report.shown[k]) std::fprintf(out, " %10s", Time(row.ns[k]).c_str());
    // Looks at the peers' figures whether or not their columns are shown, so the ratio may name a
    // system that has no column in this table.
    const int peer = FastestPeer(row);
    const std::string peerText = peer < 0 ? "-" : Fixed(PeerRatio(row)) + " (" + kShownNames[peer] + ")";
    std::fprintf(out, "  %-16s %7s\n", peerText.c_str(), Fixed(Ratio(row.ns[0], row.ns[kLimitColumn])).c_str());
}

void PrintWin32(const Report &report, FILE *out) {
    std::fprintf(out, "\n%-10s %10s %10s %15s %15s\n", "workload", "32-bit", "64-bit", "32-bit / 64-bit",
                 "their limits'");
    for (int i = 0; i < kWorkloads; ++i) {
        const Row &row = report.rows[i];
        if (!row.measured) continue;
        std::fprintf(out, "%-10s %10s %10s %15s %15s\n", Info(static_cast<Workload>(i)).name, Time(row.win32).c_str(),
                     Time(row.ns[0]).c_str(), Fixed(Ratio(row.win32, row.ns[0])).c_str(),
                     Fixed(Ratio(row.win32Limit, row.ns[kLimitColumn])).c_str());
    }
}

bool WriteTsv(const std::string &path, const Report &report) {
    std::ostringstream out;
    // Goes by the figures alone, not by `measured`. The stream's default six significant digits
    // apply, so large times come out rounded and may be in exponent form, which ReadWin32 can
    // parse.
    for (int i = 0; i < kWorkloads; ++i)
        for (int k = 0; k < kSystemCount; ++k)
            if (report.rows[i].ns[k] >= 0)
                out << Info(static_cast<Workload>(i)).name << '\t' << kSystemNames[k] << '\t' << report.rows[i].ns[k]
                    << '\n';
    return Save(path, out.str());
}

bool ReadWin32(const std::string &path, Report &report) {
    std::ifstream in(path);
    if (!in) return CannotRead(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        std::string name, system;
        double ns;
        // Extraction splits at blanks as well as tabs and ignores what follows the number; an
        // empty line is an error. Rejecting Workload::Count here keeps the index below inside
        // `rows`.
        if (!(fields >> name >> system >> ns) || WorkloadNamed(name) == Workload::Count ||
            (system != "peldrin" && system != "limit")) {
            std::fprintf(stderr, "%s:%d: expected 'WORKLOAD peldrin|limit NANOSECONDS'\n", path.c_str(), number);
            return false;
        }
        // A repeated workload and system overwrites the earlier figure. Lines taken before a
        // faulty one stay in the report although the call fails.
        Row &row = report.rows[static_cast<int>(WorkloadNamed(name))];
        (system == "peldrin" ? row.win32 : row.win32Limit) = ns;
    }
    return true;
}

bool ReadNotes(const std::string &path, Report &report) {
    std::ifstream in(path);
    if (!in) return CannotRead(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const size_t blank = line.find(' ');
        // Without a blank, `blank` is npos and the whole line is taken as the name; the test below
        // then rejects it even if the name is known.
        const Workload w = WorkloadNamed(line.substr(0, blank));
        if (blank == std::string::npos || w == Workload::Count) {
            std::fprintf(stderr, "%s:%d: expected 'WORKLOAD sentence'\n", path.c_str(), number);
            return false;
        }
        // Skips the run of blanks after the name, so the sentences can be aligned in the notes
        // file.
        report.rows[static_cast<int>(w)].note = line.substr(line.find_first_not_of(' ', blank));
    }
    return true;
}

bool WriteMarkdown(const std::string &path, const Report &report) {
    std::ostringstream out;
    out << "| workload | peldrin | libgd | cairo | AGG | limit |\n|---|---:|---:|---:|---:|---:|\n";
    for (int i = 0; i < kWorkloads; ++i) {
        const Row &row = report.rows[i];
        if (!row.measured) continue;
        out << "| " << Info(static_cast<Workload>(i)).title;
        for (double ns : row.ns) out << " | " << Time(ns);
        out << " |\n";
    }
    out << "\n| workload | peldrin / fastest peer | peldrin / limit | target | | what makes the difference |\n"
           "|---|---|---:|---|---|---|\n";
    for (int i = 0; i < kWorkloads; ++i) {
        const Row &row = report.rows[i];
        const Workload w = static_cast<Workload>(i);
        if (!row.measured) continue;
        const int peer = FastestPeer(row);
        out << "| " << Info(w).title << " | "
            << (peer < 0 ? std::string("-") : Fixed(PeerRatio(row)) + " (" + kShownNames[peer] + ")") << " | "
            << Fixed(Ratio(row.ns[0], row.ns[kLimitColumn])) << " | " << TargetText(w) << " | " << Verdict(row, w)
            << " | " << row.note << " |\n";
    }
    // One 32-bit figure is enough to bring in the third table; its rows without one show dashes
    // and an empty verdict.
    bool win32 = false;
    for (const Row &row : report.rows) win32 = win32 || row.win32 > 0;
    if (win32) {
        out << "\n| workload | 32-bit DLL | x86-64 | 32-bit / 64-bit | target <= 1.25 | their limits' |\n"
               "|---|---:|---:|---:|---|---:|\n";
        for (int i = 0; i < kWorkloads; ++i) {
            const Row &row = report.rows[i];
            if (!row.measured) continue;
            // The verdict uses the unrounded ratio: 1.254 is printed as 1.25 and is still not met.
            const double r = Ratio(row.win32, row.ns[0]);
            out << "| " << Info(static_cast<Workload>(i)).title << " | " << Time(row.win32) << " | "
                << Time(row.ns[0]) << " | " << Fixed(r) << " | "
                << (r < 0 ? "" : r <= kWin32Target ? "met" : "**not met**") << " | "
                << Fixed(Ratio(row.win32Limit, row.ns[kLimitColumn])) << " |\n";
        }
    }
    return Save(path, out.str());
}

// A small picture of the workload under its bars, drawn with the call it
// measures. Coordinates are pixels about the centre (cx, cy); `unit` world
// units a pixel.
void Icon(std::ostringstream &out, Workload w, int cx, int cy, int unit) {
    auto at = [&](int dx, int dy) {
        return std::to_string((cx + dx) * unit) + ',' + std::to_string((cy + dy) * unit);
    };
    auto corners = [&](int dx0, int dy0, int dx1, int dy1) {
        return std::to_string((cx + dx0) * unit) + ' ' + std::to_string((cy + dy0) * unit) + ' ' +
               std::to_string((cx + dx1) * unit) + ' ' + std::to_string((cy + dy1) * unit);
    };
    // Corners start at the top and advance by `step` places round the circle. With 5 corners and
    // step 2 the order is 0, 2, 4, 1, 3, which draws a pentagram; step 1 gives the plain octagon.
    auto ring = [&](int count, int step, int radius) {
        std::string points;
        for (int k = 0; k < count; ++k) {
            const double a = 3.14159265358979 / 2 + 2 * 3.14159265358979 * (k * step % count) / count;
            points += ' ' + at(static_cast<int>(std::lround(radius * std::cos(a))),
                               static_cast<int>(std::lround(radius * std::sin(a))));
        }
        return points;
    };
    // Four points, as in the measured polylines, shared by both pens so that their icons differ
    // only in the pen.
    const std::string zigzag = at(-18, -12) + ' ' + at(-6, 12) + ' ' + at(6, -12) + ' ' + at(18, 12);
    out << "colour #505050\n";
    switch (w) {
        case Workload::Rects: out << "fill-rect " << corners(-16, -12, 16, 12) << '\n'; break;
        case Workload::Segments:
            out << "line " << at(-18, -14) << ' ' << at(18, 10) << "\nline " << at(-16, 14) << ' ' << at(14, -16)
                << "\nline " << at(-4, -18) << ' ' << at(8, 18) << '\n';
            break;
        case Workload::Disks: out << "disk " << cx * unit << ' ' << cy * unit << ' ' << 32 * unit << '\n'; break;
        case Workload::Circles: out << "circle " << cx * unit << ' ' << cy * unit << ' ' << 32 * unit << '\n'; break;
        case Workload::Octagons: out << "polygon" << ring(8, 1, 17) << '\n'; break;
        case Workload::Stars: out << "polygon" << ring(5, 2, 18) << '\n'; break;
        case Workload::RoundPen: out << "round-line " << zigzag << ' ' << 6 * unit << '\n'; break;
        case Workload::RectPen: out << "rect-line " << zigzag << ' ' << 6 * unit << ' ' << 6 * unit << '\n'; break;
        case Workload::Bmp:
            out << "rect " << corners(-17, -13, 17, 13) << "\nfill-rect " << corners(-12, -8, 0, 4) << '\n';
            break;
        default: break;
    }
}

// The chart: per workload, bars for peldrin / fastest peer, peldrin / limit
// and 32-bit / 64-bit, on a log2 scale about the line of 1 (below it peldrin
// is faster), from 1/8 to 16; a short dark line marks each bar's target.
bool WriteChart(const std::string &path, const Report &report) {
    constexpr int kW = 800, kH = 440, kUnit = 10;  // canvas pixels; world units a pixel
    constexpr int kOne = 240, kOctave = 45;        // the row of ratio 1; pixels a doubling
    constexpr int kBar = 18, kGroup = 84, kLeft = 30, kIconRow = 40;
    std::ostringstream out;
    out << "# peldrin's benchmark ratios at 2048 x 2048, written by peldrin_bench_2048.\n"
        << "# Per workload, left to right as in the tables: peldrin / fastest peer (blue),\n"
        << "# peldrin / limit (orange), 32-bit / 64-bit (green); log2 scale about the black\n"
        << "# line of 1, grey lines at 1/8 1/4 1/2 2 4 8; dark ticks mark the targets.\n"
        << "# Under the bars, each workload drawn with the call it measures.\n"
        << "create " << kW << ' ' << kH << "\nbackground #FFFFFF\nclear\nfit 0 0 " << kW * kUnit << ' ' << kH * kUnit
        << '\n';
    // Rows count upwards, so a ratio of 2 lands at 240 + 45 = 285 and 0.5 at 195. Clamping keeps
    // the results between 105 and 420, inside the canvas and above the icons, which are centred on
    // row 40.
    auto row = [&](double ratio) {
        const double r = std::fmin(std::fmax(ratio, 1.0 / 8), 16.0);
        return kOne + static_cast<int>(std::lround(std::log2(r) * kOctave));
    };
    auto hline = [&](int x0, int x1, int y) {
        out << "line " << x0 * kUnit << ',' << y * kUnit << ' ' << x1 * kUnit << ',' << y * kUnit << '\n';
    };
    out << "colour #C8C8C8\n";
    for (double r : {0.125, 0.25, 0.5, 2.0, 4.0, 8.0}) hline(kLeft - 10, kW - 10, row(r));
    out << "colour #000000\n";
    hline(kLeft - 10, kW - 10, kOne);
    const char *const colours[3] = {"#3070C0", "#E08020", "#30A050"};
    // Counts only the measured workloads, so a filtered run leaves no gaps; `i` still picks the
    // target and the icon.
    int group = 0;
    for (int i = 0; i < kWorkloads; ++i) {
        const Row &r = report.rows[i];
        if (!r.measured) continue;
        const Target &t = kTargets[i];
        const double peerTarget = t.peer >= 0 ? t.peerRatio : 0;
        // The first bar is measured against the fastest peer, while its tick comes from the target
        // for the named peer.
        const double ratios[3] = {PeerRatio(r), Ratio(r.ns[0], r.ns[kLimitColumn]), Ratio(r.win32, r.ns[0])};
        const double targets[3] = {peerTarget, t.limitRatio, kWin32Target};
        // Three bars and two gaps of 4 pixels make 62, so the icon is centred 31 pixels from the
        // group's left edge.
        Icon(out, static_cast<Workload>(i), kLeft + group * kGroup + (3 * kBar + 8) / 2, kIconRow, kUnit);
        for (int b = 0; b < 3; ++b) {
            const int x = kLeft + group * kGroup + b * (kBar + 4);
            if (ratios[b] > 0) {
                const int y = row(ratios[b]);
                // The bar runs between the line of 1 and its ratio's row; min and max put the
                // lower row first, whichever side the ratio is on.
                out << "colour " << colours[b] << "\nfill-rect " << x * kUnit << ' ' << std::min(y, kOne) * kUnit
                    << ' ' << (x + kBar - 1) * kUnit << ' ' << std::max(y, kOne) * kUnit << '\n';
            }
            // Independent of the bar: a group without a 32-bit figure still gets the tick at 1.25.
            if (targets[b] > 0) {
                out << "colour #400000\n";
                // Reaches two pixels past the bar on both sides, so the tick stays visible where
                // it crosses the fill.
                hline(x - 2, x + kBar + 1, row(targets[b]));
            }
        }
        ++group;
    }
    return Save(path, out.str());
}

}  // namespace peldrin::bench
