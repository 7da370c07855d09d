// A partner process of the 2048 x 2048 benchmark, spoken to a line at a
// time through pipes to its standard input and output (large_lockstep.h has
// what is said). One file a platform; where a build cannot start one,
// StartPartner says so.
#pragma once

#include <string>
#include <vector>

namespace peldrin::bench {

struct Partner;

// Starts `argv` (the program looked up in PATH, no shell) with this
// environment and standard error, this process and it kept to the CPU this
// one runs on; null, with a message, when it cannot.
Partner *StartPartner(const std::vector<std::string> &argv);
// One line to it; false, with a message, when it is gone.
bool SendLine(Partner &partner, const std::string &line);
// One line from it, without the line end (a trailing CR too). False, with a
// message, when it ended, sent an overlong line, or kept silent for
// `seconds`.
bool ReadLine(Partner &partner, std::string &line, int seconds);
// Closes its input and waits for it; `kill` ends it first. True when it ran
// to exit status 0.
bool StopPartner(Partner *partner, bool kill);

}  // namespace peldrin::bench
