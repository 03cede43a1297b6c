// Integer constants of #if at the edges of 32 bits, in every base and with
// every suffix: the type and value each reads as, or the error for one that
// no 32-bit value represents. All rows go through one run of prelvash.
#include <algorithm>
#include <cstdint>
#include <sstream>

#include <gtest/gtest.h>

#include "run_prelvash.h"

namespace {

using u128 = unsigned __int128;

// What a constant reads as: a signed or unsigned 32-bit value, or refused.
enum kind { SIGNED, UNSIGNED, REFUSED };
struct reading {
    kind k;
    uint32_t value;
};

// One value with its readings: as a decimal constant without and with "U",
// and as a hexadecimal, octal or binary one without and with "U".
struct constant_row {
    const char *decimal;
    reading decimal_plain, decimal_u, other_plain, other_u;
};

constexpr reading S(uint32_t v) { return {SIGNED, v}; }
constexpr reading U(uint32_t v) { return {UNSIGNED, v}; }
constexpr reading R = {REFUSED, 0};

// Above 2147483647 a constant is unsigned, a decimal one as any other (no
// signed 32-bit type holds it); beyond 32 bits it is refused.
const constant_row s_rows[] = {
    {"0", S(0), U(0), S(0), U(0)},
    {"1", S(1), U(1), S(1), U(1)},
    {"2147483647", S(2147483647), U(2147483647), S(2147483647), U(2147483647)},
    {"2147483648", U(2147483648u), U(2147483648u), U(2147483648u), U(2147483648u)},
    {"3000000000", U(3000000000u), U(3000000000u), U(3000000000u), U(3000000000u)},
    {"4294967295", U(4294967295u), U(4294967295u), U(4294967295u), U(4294967295u)},
    {"4294967296", R, R, R, R},
    {"68719476735", R, R, R, R},
    {"18446744073709551616", R, R, R, R},
    {"1000000000000000000000000000000", R, R, R, R},
};

const char *const s_plain_suffixes[] = {"", "l", "L", "ll", "LL"};
const char *const s_unsigned_suffixes[] = {"u", "U", "ul", "uL", "UL", "lu", "Lu", "LU", "ull", "LLU", "lul"};

u128 s_parse(const char *decimal) {
    u128 v = 0;
    for (const char *p = decimal; *p; p++)
        v = v * 10 + (*p - '0');
    return v;
}

std::string s_digits(u128 v, unsigned base, bool upper) {
    const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), digits[(unsigned)(v % base)]);
        v /= base;
    } while (v != 0);
    return text;
}

// The spellings of a value that are not decimal.
std::vector<std::string> s_other_spellings(const char *decimal) {
    u128 v = s_parse(decimal);
    return {"0x" + s_digits(v, 16, false), "0X" + s_digits(v, 16, true), "0" + s_digits(v, 8, false),
            "0b" + s_digits(v, 2, false), "0B" + s_digits(v, 2, false)};
}

// The #if lines that hold when `text` reads as expected: its value, and its
// type (the difference of the constant and itself, less one, is negative only
// when signed).
std::string s_check(const std::string &text, reading r) {
    char value[32];
    snprintf(value, sizeof value, r.k == SIGNED ? "%u" : "0x%Xu", (unsigned)r.value);
    return "(" + text + ") == " + value + " && (" + text + ") - (" + text + ") - 1 " + (r.k == SIGNED ? "<" : ">") +
           " 0";
}

struct spelled {
    std::string text;
    reading r;
};

std::vector<spelled> s_spellings(void) {
    std::vector<spelled> all;
    for (const constant_row &row : s_rows) {
        for (const char *suffix : s_plain_suffixes) {
            all.push_back({std::string(row.decimal) + suffix, row.decimal_plain});
            for (const std::string &other : s_other_spellings(row.decimal))
                all.push_back({other + suffix, row.other_plain});
        }
        for (const char *suffix : s_unsigned_suffixes) {
            all.push_back({std::string(row.decimal) + suffix, row.decimal_u});
            for (const std::string &other : s_other_spellings(row.decimal))
                all.push_back({other + suffix, row.other_u});
        }
    }
    return all;
}

// The lines of the output that are text, not markers.
std::vector<std::string> s_text_lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("#line ", 0) != 0 && !line.empty())
            lines.push_back(line);
    return lines;
}

TEST(Prelvash, IntegerConstantsReadAsTheirTypeAndValue) {
    std::ostringstream source;
    std::vector<std::string> expected;
    int serial = 0;
    for (const spelled &c : s_spellings()) {
        if (c.r.k == REFUSED)
            continue;
        std::string tag = "ok_" + std::to_string(serial++) + "_" + c.text;
        source << "#if " << s_check(c.text, c.r) << "\n" << tag << "\n#else\nwrong_" << c.text << "\n#endif\n";
        expected.push_back(tag);
    }
    // Unsigned, these decimals take part in the arithmetic as C has it.
    const struct {
        const char *condition;
        bool holds;
    } s_conditions[] = {
        {"4294967295 == 0xFFFFFFFF", true},   {"4294967295 == -1", true},
        {"2147483648 / 2 == 1073741824", true}, {"4294967295 == 2147483647", false},
        {"2147483648 > 0", true},             {"-1 < 2147483648", false},
        {"4294967295 + 1 == 0", true},        {"3000000000 >> 31 == 1", true},
        {"2147483647 < 2147483648", true},     {"2147483648 % 10 == 8", true},
    };
    for (const auto &c : s_conditions) {
        std::string tag = std::string(c.holds ? "holds_" : "fails_") + std::to_string(serial++);
        source << "#if " << c.condition << "\n" << tag << "\n#endif\n";
        if (c.holds)
            expected.push_back(tag);
    }
    std::string dir = make_temp_dir();
    write_file(dir + "/t.c", source.str());
    prelvash_run run = run_prelvash(dir, {"-o", "t.i", "-e", "t.err", "t.c"});
    EXPECT_EQ(0, run.status) << run.out;
    EXPECT_EQ(expected, s_text_lines(run.files["t.i"]));
    system(("rm -rf '" + dir + "'").c_str());
}

// No 32-bit value is right for these: each is refused where it stands, also
// where its value is not needed. (A run stops at its 25th error: the rows go
// in runs of fewer.)
TEST(Prelvash, IntegerConstantsBeyond32BitsAreRefused) {
    std::vector<std::string> refused;
    for (const spelled &c : s_spellings())
        if (c.r.k == REFUSED)
            refused.push_back(c.text);
    ASSERT_FALSE(refused.empty());
    const size_t per_run = 24;
    for (size_t first = 0; first < refused.size(); first += per_run) {
        std::ostringstream source;
        std::vector<std::string> expected;
        size_t end = std::min(refused.size(), first + per_run);
        for (size_t i = first; i < end; i++) {
            const char *form = i % 3 == 0 ? "#if %s\n" : i % 3 == 1 ? "#if 0 && %s\n" : "#if 1 || (%s) == 0\n";
            char line[128];
            snprintf(line, sizeof line, form, refused[i].c_str());
            source << line << "#endif\n";
            expected.push_back("Error[1000] @DIR@/t.c " + std::to_string(2 * (i - first) + 1) + " : integer constant '" +
                               refused[i] + "' does not fit in 32 bits");
        }
        std::string dir = make_temp_dir();
        write_file(dir + "/t.c", source.str());
        prelvash_run run = run_prelvash(dir, {"-o", "t.i", "-e", "t.err", "t.c"});
        EXPECT_EQ(1, run.status);
        std::vector<std::string> reported;
        std::istringstream err(replace_all(run.files["t.err"], dir, "@DIR@"));
        for (std::string text; std::getline(err, text);)
            reported.push_back(text);
        EXPECT_EQ(expected, reported);
        system(("rm -rf '" + dir + "'").c_str());
    }
}

}  // namespace
