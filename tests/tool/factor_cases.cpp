/*
 * Pairs decimal texts with the bit pattern of the double they must read as, or with the refusal
 * expected instead, and holds ParseFactor to them. Build puts the table together from midpoint
 * constants, altering a last digit or appending digits to land just beside a tie. Cases keeps the
 * one table for the whole program, and Mismatch runs a single entry and puts any difference into
 * words. Results are compared as bits, so a wrong last place or a lost sign of zero counts as a
 * failure.
 */
#include "factor_cases.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "values.h"

namespace script::factor_cases {

namespace {

// Mismatch compares this with strcmp, so it must equal the whole text ParseFactor returns, not
// just a part of it.
constexpr const char *kOutOfRange = "is out of range";

// Exact midpoints between two neighbouring doubles; ties go to the even one.
// Between 0.49999999999999994 and 0.5:
constexpr const char *kBelowHalf = "0.4999999999999999722444243843710864894092082977294921875";
// Between 0.9999999999999999 and 1:
constexpr const char *kBelowOne = "0.999999999999999944488848768742172978818416595458984375";
// Between 1 and 1.0000000000000002:
constexpr const char *kAboveOne = "1.00000000000000011102230246251565404236316680908203125";
// Between 1.7976931348623157e308, the largest double, and 2^1024.
constexpr const char *kAboveMax =
    "1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490179775872070"
    "9633028641669288791094655554785194040263065748867150582068190890200070838367627385484581771153176447"
    "5730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904"
    "174497792";
// Between 0 and 4.9406564584124654e-324, the smallest subnormal (e-324).
constexpr const char *kHalfTiniest =
    "2.47032822920623272088284396434110686182529901307162382212792841250337753635104375932649918180817996"
    "1898982823477228588654633283551779698981993873980053909390631503565951557022639229085839244910518443"
    "5931802849936536152500319370457678249219365623669863658480757001585769269903706311928279558551332927"
    "8343384093519780155312465972635795746227664652728272200563740064854999770965994704540208281662262378"
    "5739345073633900796776193057750674017632467360096895134053553745851666113422376667860416215968046191"
    "4467291840300530057530849048765391711386591646239524912623653881879636239373280423891018672348497668"
    "2350898633885879256283027559956575244555072551893136908362547791869486679949683240497058210285131854"
    "51396213837722826145437693412532098591327667236328125";

// `text` with its last digit lowered by one (it must not end in 0).
std::string LastDigitDown(std::string text) {
    // No borrow is made: a final 0 would become '/', and an empty string has no back() to change.
    // Lowering kBelowHalf turns its ending 875 into 874, just under the midpoint, so it must read
    // as kUnderHalf.
    --text.back();
    return text;
}

// For positive doubles, patterns one apart are neighbours: kHalf minus 1 is kUnderHalf. The even
// one of a pair has a last bit of 0, which is why the tie between these two goes to kHalf.
constexpr uint64_t kHalf = 0x3FE0000000000000;      // 0.5
constexpr uint64_t kUnderHalf = 0x3FDFFFFFFFFFFFFF; // 0.49999999999999994
constexpr uint64_t kOne = 0x3FF0000000000000;
// One more would be 0x7FF0000000000000, the pattern of infinity.
constexpr uint64_t kMax = 0x7FEFFFFFFFFFFFFF;

// The padding counts significant digits, without the point or a leading zero: kAboveOne has 54 and
// kBelowHalf 55, so 800 - 54 and 800 - 55 fill them up to 800. Where a refusal is expected, the 0
// for the bits is only a filler that Mismatch does not compare.
std::vector<Case> Build() {
    // Strings rather than the bare constants, because + cannot join two character pointers.
    const std::string half = kBelowHalf;
    const std::string one = kAboveOne;
    // kMax is odd, so this tie goes up to 2^1024, which does not fit, and is refused; one digit
    // lower still reads as kMax.
    const std::string max = kAboveMax;
    // Digits only: the exponent is appended after any change to the last digit, otherwise the
    // change would hit the exponent. The tie is between 0 and pattern 1, so it goes to 0, and one
    // further digit tips it to 1.
    const std::string tiniest = kHalfTiniest;
    return {
        // Texts that a C runtime has read 2^52 times too small.
        {"0.4999999999999999722444243843710864894092", kUnderHalf, nullptr},
        {"0.2499999999999999861222121921855432447046", 0x3FCFFFFFFFFFFFFF, nullptr},
        {"4.999999999999999722444243843710864894092e-1", kUnderHalf, nullptr},
        {"3.9999999999999997779553950749686919152736663818359374", 0x400FFFFFFFFFFFFF, nullptr},

        // Midpoints, and one digit past them on either side.
        {half, kHalf, nullptr},
        {LastDigitDown(half), kUnderHalf, nullptr},
        {half + "1", kHalf, nullptr},
        {kBelowOne, kOne, nullptr},
        {LastDigitDown(kBelowOne), 0x3FEFFFFFFFFFFFFF, nullptr},
        {std::string(kBelowOne) + "1", kOne, nullptr},
        {one, kOne, nullptr},
        {LastDigitDown(one), kOne, nullptr},
        {one + "1", 0x3FF0000000000001, nullptr},
        {"3.9999999999999997779553950749686919152736663818359375", 0x4010000000000000, nullptr},
        // 2^53 + 1 ties down to 2^53, 2^53 + 3 up to 2^53 + 4.
        {"9007199254740993", 0x4340000000000000, nullptr},
        {"9007199254740992.9999999999999999999999999999", 0x4340000000000000, nullptr},
        {"9007199254740993.0000000000000000000000000001", 0x4340000000000001, nullptr},
        {"9007199254740995", 0x4340000000000002, nullptr},
        {"9007199254740994.9999999999999999999999999999", 0x4340000000000001, nullptr},

        // 17 significant digits and more, up to 800, where the last decides.
        {"0.30000000000000004", 0x3FD3333333333334, nullptr},
        {"0.1000000000000000055511151231257827021181583404541015625", 0x3FB999999999999A, nullptr},
        {"123456789012345678901234567890", 0x45F8EE90FF6C373E, nullptr},
        {one + std::string(800 - 54, '0'), kOne, nullptr},
        {one + std::string(800 - 55, '0') + "1", 0x3FF0000000000001, nullptr},
        {half + std::string(800 - 55, '0'), kHalf, nullptr},
        {LastDigitDown(half) + std::string(800 - 55, '9'), kUnderHalf, nullptr},

        // Leading zeros, before and after the point.
        {"0000000000000000000000000000000.4999999999999999722444243843710864894092", kUnderHalf, nullptr},
        {"0.0000000000000000000004999999999999999722444243843710864894092e21", kUnderHalf, nullptr},
        {"0." + std::string(100, '0') + "5", 0x2B1BFF2EE48E0530, nullptr},
        {"-000.25", 0xBFD0000000000000, nullptr},

        // The top of the range: the largest double, and past it.
        {"1.7976931348623157e308", kMax, nullptr},
        {"1.7976931348623158e308", kMax, nullptr},
        {LastDigitDown(max), kMax, nullptr},
        {max, 0, kOutOfRange},
        {"1.7976931348623159e308", 0, kOutOfRange},
        {"-1e309", 0, kOutOfRange},
        {"1e99999999999999999999", 0, kOutOfRange},

        // Subnormals, and what is too small even for them: it reads as
        // zero of its sign.
        {"2.2250738585072014e-308", 0x0010000000000000, nullptr},
        {"2.2250738585072011e-308", 0x000FFFFFFFFFFFFF, nullptr},
        {"4.9406564584124654e-324", 0x0000000000000001, nullptr},
        {tiniest + "e-324", 0, nullptr},
        {LastDigitDown(tiniest) + "e-324", 0, nullptr},
        {tiniest + "1e-324", 0x0000000000000001, nullptr},
        {"2.4703282292062327e-324", 0, nullptr},
        {"2.4703282292062328e-324", 0x0000000000000001, nullptr},
        {"1e-400", 0, nullptr},
        {"-1e-400", 0x8000000000000000, nullptr},
        {"1e-99999999999999999999", 0, nullptr},
        {"0e99999999999999999999", 0, nullptr},
    };
}

std::string Bits(uint64_t bits) {
    // Needs 19 characters: "0x", 16 digits and the terminating null. The zero padding keeps
    // patterns aligned when two are compared by eye.
    char text[24];
    std::snprintf(text, sizeof text, "0x%016" PRIX64, bits);
    return text;
}

}  // namespace

const std::vector<Case> &Cases() {
    // Built on the first call, so it does not depend on the initialization order of other files'
    // statics; the reference stays valid until the program's statics are destroyed.
    static const std::vector<Case> cases = Build();
    return cases;
}

std::string Mismatch(const Case &c) {
    // Set beforehand so that the bits copied below are defined even if a refusal leaves it
    // untouched.
    double value = 0;
    const char *why = ParseFactor(c.text, &value);
    uint64_t bits = 0;
    // Comparing doubles with == would take -0 for 0 and miss a lost sign in "-1e-400", which must
    // give 0x8000000000000000.
    std::memcpy(&bits, &value, sizeof bits);
    // Keeps failure messages readable: an 800-digit text with its point is cut to 60 characters
    // and "... (801 characters)".
    const std::string shown = c.text.size() > 60 ? c.text.substr(0, 60) + "... (" + std::to_string(c.text.size()) + " characters)" : c.text;
    if (c.why != nullptr) {
        // A refusal for another reason is a mismatch too. The null test must come first, since
        // strcmp needs two real strings.
        if (why != nullptr && std::strcmp(why, c.why) == 0) return "";
        return shown + ": expected '" + c.why + "', got " + (why != nullptr ? std::string("'") + why + "'" : Bits(bits));
    }
    // Must precede the comparison of bits: a refusal that left value at 0 would otherwise pass for
    // a case expecting zero, such as "1e-400".
    if (why != nullptr) return shown + ": expected " + Bits(c.bits) + ", refused: " + why;
    if (bits != c.bits) return shown + ": expected " + Bits(c.bits) + ", got " + Bits(bits);
    return "";
}

}  // namespace script::factor_cases
