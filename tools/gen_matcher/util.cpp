// Diagnostics and string helpers of the matcher generator.
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "grammar.h"

namespace {
int s_errors = 0;
}

// Returns to the caller, so one run can report several problems; sApplyReuse later stops on a
// nonzero sErrorCount().
void sError(const std::string &where, const std::string &text) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), text.c_str());
    ++s_errors;
}

int sErrorCount() { return s_errors; }

// Ends the process with status 1 at once, without touching the error count.
void sDie(const std::string &text) {
    std::fprintf(stderr, "gen_matcher: %s\n", text.c_str());
    std::exit(1);
}

bool sIsIdent(const std::string &s) {
    // The cast matters because the ctype functions are undefined for negative char values.
    if (s.empty() || !(std::isalpha((unsigned char)s[0]) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum((unsigned char)c) || c == '_')) return false;
    return true;
}

bool sIsNumber(const std::string &s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit((unsigned char)c)) return false;
    return true;
}

std::string sTrim(const std::string &s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Bits needed to hold n, at least 1: 5 gives 3, while 0 and negatives skip the loop and give 1.
int sBitLength(int n) {
    int w = 0;
    while (n > 0) {
        ++w;
        n >>= 1;
    }
    return w < 1 ? 1 : w;
}

// Joins runs of consecutive values, so 1, 2, 3, 7 becomes "1-3, 7"; only ascending neighbours
// merge, and a duplicate starts a new item.
std::string sRanges(const std::vector<int> &numbers) {
    std::string out;
    size_t i = 0;
    while (i < numbers.size()) {
        size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        out += (out.empty() ? "" : ", ") + std::to_string(numbers[i]);
        if (j > i) out += "-" + std::to_string(numbers[j]);
        i = j + 1;
    }
    return out;
}
