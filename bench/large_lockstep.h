// Lock step with a partner bench (the 32-bit Windows build under Wine): it
// runs one pass when asked, between this bench's own passes of the same rep,
// so the two builds' passes fall within milliseconds of each other and the
// host's fast and slow phases fall on both alike.
//
// The partner, started with --serve, sets up its systems and writes
//   ready SYSTEM...
// Each line it then reads is a workload's name, to which it runs one pass of
// each of its systems and answers one line: per system, in the order of the
// ready line, the seconds the pass took, or - where it has nothing that does
// the workload. "quit", or the end of its input, ends it.
#pragma once

#include <string>
#include <vector>

#include "large_partner.h"
#include "large_systems.h"

namespace peldrin::bench {

// The partner's side, until quit; the exit status. `states` as opened, null
// for the systems not run.
int Serve(void *const states[kSystemCount], const char *bmpPath);

// The ready line's systems; false, with a message, on anything else.
bool Handshake(Partner &partner, std::vector<std::string> &systems);
// One pass of each of the partner's `count` systems: seconds, negative where
// it has none. False, with a message, when it is gone or answers anything but
// that.
bool AskPass(Partner &partner, Workload w, size_t count, std::vector<double> &seconds);
// An answer line into `count` figures; false when it is not one.
bool ParseAnswer(const std::string &line, size_t count, std::vector<double> &seconds);

}  // namespace peldrin::bench
