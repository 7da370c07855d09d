// Call sequences for the differential test: made from a stream of choices,
// run on two builds of the library side by side, compared after every call,
// shrunk to the shortest that still shows a difference, and written out as
// a peldrin-draw script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "library.h"

namespace diff {

// The choices a sequence is made of: the bytes of a fuzz input (zero past
// its end), or a seeded generator's stream.
class Choices {
public:
    Choices(const uint8_t *data, size_t size) : data_(data), size_(size) {}
    explicit Choices(uint64_t seed) : seeded_(true), state_(seed) {}

    bool Done() const { return !seeded_ && pos_ >= size_; }
    uint8_t Byte();
    uint16_t U16() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
    uint32_t U32() { return static_cast<uint32_t>(U16()) | static_cast<uint32_t>(U16()) << 16; }
    // One of n (0 for none).
    uint32_t Below(uint32_t n) { return n == 0 ? 0 : U32() % n; }

private:
    const uint8_t *data_ = nullptr;
    size_t size_ = 0, pos_ = 0;
    bool seeded_ = false;
    uint64_t state_ = 0, bits_ = 0;
    int left_ = 0;
};

// One call with its arguments as the host passed them. `v` holds the
// vertex array with its spare slot; `ints` the integer arguments in the
// order of the export.
struct Call {
    char name[3] = {0, 0, 0};
    int32_t ints[6] = {0, 0, 0, 0, 0, 0};
    double factor = 0;
    // The factor as the script writes it, where it is not the shortest
    // text of the double: a text that only a correctly rounded reader
    // reads as `factor`.
    std::string factorText;
    std::vector<Vertex> v;
};

// What running found: the index of the first call after which the builds
// differ (-1 for none) and what differs.
struct Outcome {
    int64_t call = -1;
    std::string what;
};

// Makes up to `calls` calls from the choices, running each on both builds
// as it goes (the world points aimed at device pixels are asked of the
// fast build). Stops at the first difference.
Outcome Generate(Library &fast, Library &plain, Choices &choices, int calls, std::vector<Call> &made);

// Runs the calls on fresh canvases of both builds, comparing after each.
Outcome Replay(Library &fast, Library &plain, const std::vector<Call> &calls);

// The shortest sequence found, by removing calls and vertices, that still
// makes the builds differ.
std::vector<Call> Shrink(Library &fast, Library &plain, std::vector<Call> calls);

// The sequence with the canvas's checksum printed at its end, and the
// canvas destroyed, so that sequences can follow one another in a script.
std::vector<Call> Ended(std::vector<Call> calls);

// The calls as a peldrin-draw script.
std::string Script(const std::vector<Call> &calls);

}  // namespace diff
