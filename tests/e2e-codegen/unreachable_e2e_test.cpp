// Unreachable code leaves no bytes: for every shape that ends reachable
// control (an endless loop, a return, a goto, a break or continue) and every
// kind of statement after it, a function with the unreachable tail compiles,
// at the default options, to the same code words and relocations as the
// same function without it. Both compilers; each function sits in a code
// section of its own, so that its code is compared alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "coffdump_text.h"
#include "tests/bench/program.h"
#include "tests/common/e2e_run.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kCodeSection = 0x20;

// What every case may use.
const char *const kPrelude =
    "struct S { char a; char n; int w; };\n"
    "struct B { unsigned b0 : 1; unsigned b3 : 1; unsigned f : 4; } bits;\n"
    "char g, g2;\n"
    "int gi;\n"
    "long gl;\n"
    "char arr[8];\n"
    "rom char tbl[4] = { 1, 2, 3, 4 };\n"
    "void (*fp)(void);\n"
    "extern void ext(char);\n";

// A shape: its return type and body, the unreachable tail at '@'.
struct Shape {
    const char *name, *type, *body;
};

const Shape kShapes[] = {
    {"while_1", "void", "while (1) { g = 1; } @"},
    {"for_ever", "void", "for (;;) { ++g2; if (g) continue; g = a; } @"},
    {"do_while_1", "void", "do { g = a; } while (1); @"},
    {"endless_loop_with_inner_break", "void", "for (;;) { while (g) { if (a) break; --g; } g2 = 1; } @"},
    {"return_void_in_middle", "void", "if (a) { g = 1; return; @ } g = 2;"},
    {"return_value_in_middle", "char", "if (a) { return g; @ } return 7;"},
    {"return_value_at_end", "char", "g = a; return g + 1; @"},
    {"goto_forward", "void", "g = a; goto out; @ out: g2 = 3;"},
    {"goto_back", "void", "top: ++g; if (g2) goto top; goto top; @"},
    {"break_in_loop", "void", "while (g) { ++g2; break; @ }"},
    {"continue_in_loop", "void", "while (--g) { ++g2; continue; @ }"},
    {"break_in_switch", "void", "switch (a) { case 1: g = 1; break; @ case 2: g = 2; break; default: g = 5; }"},
};

// A tail: statements that must leave no code where nothing reaches them.
struct Tail {
    const char *name, *code;
};

const Tail kTails[] = {
    {"member_store", "p->n = 0x20;"},
    {"member_step_16", "p->w += 0x1234;"},
    {"arith_8", "g = g * 3 + a;"},
    {"arith_16", "gi = gi * 5 - a;"},
    {"arith_32", "gl = gl / 10 + gl;"},
    {"call", "ext(a);"},
    {"call_through_pointer", "fp();"},
    {"array_index", "arr[a] = arr[a + 1];"},
    {"rom_read", "g = tbl[a & 3];"},
    {"bit_field_store", "bits.b3 = 1; bits.f = a;"},
    {"skips", "if (--g) g2 = 0; if (g == a) g2 = 1; if (bits.b0) ++g2; ++gi; ++p->w;"},
    {"loop", "while (g) { --g; ++p->n; }"},
    {"label", "if (g) goto again; g2 = 1; again: ++g2;"},
};

// One source with a function per tail, each in its own code section; with
// tails when asked, else every function is the shape without one.
std::string Source(const Shape &shape, bool with_tails) {
    std::string text = kPrelude;
    for (const Tail &tail : kTails) {
        std::string body = ReplaceAll(shape.body, "@", with_tails ? tail.code : "");
        text += std::string("#pragma code s_") + tail.name + "\n" + shape.type + " f_" + tail.name +
                "(struct S *p, char a)\n{\n  " + body + "\n}\n";
    }
    return text;
}

// A relocation as the comparison sees it: symbols by name, as two
// compilations number them differently.
std::string RelocationText(const CoffDump &dump, const DumpRelocation &r) {
    const DumpSymbol *sym = dump.symbol_at(r.symndx);
    std::ostringstream text;
    text << "+" << r.vaddr << " type " << r.type << " " << (sym ? sym->name : "?") << "+" << r.offset;
    return text.str();
}

struct SectionCode {
    std::vector<uint8_t> raw;
    std::vector<std::string> relocations;
};

std::map<std::string, SectionCode> CodeSections(const CoffDump &dump) {
    std::map<std::string, SectionCode> sections;
    for (const DumpSection *s : dump.with_flags(kCodeSection)) {
        SectionCode &code = sections[s->name];
        code.raw = s->raw;
        for (const DumpRelocation &r : s->relocations) code.relocations.push_back(RelocationText(dump, r));
    }
    return sections;
}

struct Case {
    const char *compiler;
    const Shape *shape;
};

std::string CaseText(const Case &c) {
    return std::string(c.compiler + 8) + "_" + c.shape->name;  // past "korvash-"
}

std::string CaseName(const testing::TestParamInfo<Case> &info) { return CaseText(info.param); }

void PrintTo(const Case &c, std::ostream *os) { *os << CaseText(c); }

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const char *compiler : {"korvash-traditional", "korvash-extended"})
        for (const Shape &shape : kShapes) cases.push_back({compiler, &shape});
    return cases;
}

class UnreachableTail : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/korvash-e2e-unreachable-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        work_ = fs::canonical(pattern);
    }
    void TearDown() override { fs::remove_all(work_); }

    // Compiles the source at the default options and reads its code back.
    std::map<std::string, SectionCode> Compile(const std::string &name, const std::string &source) {
        WriteFile(work_ / (name + ".c"), source);
        fs::path output = work_ / (name + ".out");
        int status = RunProgram((fs::path(KORVASH_BIN_DIR) / GetParam().compiler).string(),
                                {"-p", bench::PROGRAM_DEVICE, name + ".c"}, work_, output, true);
        EXPECT_EQ(status, 0) << ReadFile(output) << source;
        fs::path dumped = work_ / (name + ".dump");
        EXPECT_EQ(RunProgram(COFFDUMP_PATH, {name + ".o"}, work_, dumped), 0);
        CoffDump dump;
        std::string error;
        EXPECT_TRUE(parse_coffdump(ReadFile(dumped), &dump, &error)) << error;
        return CodeSections(dump);
    }

    fs::path work_;
};

TEST_P(UnreachableTail, LeavesNoBytes) {
    const Shape &shape = *GetParam().shape;
    std::map<std::string, SectionCode> with = Compile("with", Source(shape, true));
    std::map<std::string, SectionCode> without = Compile("without", Source(shape, false));
    for (const Tail &tail : kTails) {
        std::string section = std::string("s_") + tail.name;
        ASSERT_TRUE(with.count(section) && without.count(section)) << section;
        const SectionCode &a = with[section], &b = without[section];
        EXPECT_GT(b.raw.size(), 0u) << section;
        EXPECT_EQ(a.raw.size(), b.raw.size()) << "tail " << tail.name << ": " << tail.code;
        EXPECT_EQ(a.raw, b.raw) << "tail " << tail.name << ": " << tail.code;
        EXPECT_EQ(a.relocations, b.relocations) << "tail " << tail.name << ": " << tail.code;
    }
    EXPECT_EQ(with.size(), without.size());
}

INSTANTIATE_TEST_SUITE_P(Shapes, UnreachableTail, testing::ValuesIn(Cases()), CaseName);

}  // namespace
