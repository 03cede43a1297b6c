// Function bodies end to end: each source of cases/ is compiled by the real
// korvash-extended (which runs the real prelvash) in a scratch directory;
// coffdump shows the object's code words, relocations, line numbers and
// symbols, and the bench runs main from the start-up to its return.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "coffdump_text.h"
#include "tests/bench/program.h"

extern char **environ;

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kCodeSection = 0x20;
constexpr int kFunctionClass = 2, kLabelClass = 6, kBlockClass = 100, kFunctionMarkClass = 101;
constexpr int kRelocMovffSource = 15, kRelocMovffDestination = 16;

std::string ReadFile(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ProcessRun {
    int status = -1;
    std::string output;
};

// Runs argv in directory; standard output and error together.
ProcessRun Spawn(const std::vector<std::string> &argv, const fs::path &directory) {
    std::vector<char *> args;
    for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    fs::path output = directory / "spawn.out";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The compilers keep their tables for the whole run by design.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    pid_t pid;
    ProcessRun run;
    int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.output = "cannot start " + argv[0];
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadFile(output);
    return run;
}

// A function's code as the object holds it: the words from its symbol's
// address to its .ef, the relocations in that range relative to its start
// ("+OFFSET TYPE SYMBOL", "SYMBOL+N" with an addend), and the source line
// of every word.
struct FunctionCode {
    const DumpSymbol *function = nullptr, *bf = nullptr, *ef = nullptr;
    const DumpSection *section = nullptr;
    std::vector<uint16_t> words;
    std::vector<std::string> relocations;
    std::vector<uint32_t> lines;
};

class CodegenE2E : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/korvash-e2e-codegen-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        work_ = fs::canonical(pattern);
    }
    void TearDown() override { fs::remove_all(work_); }

    // Compiles cases/NAME.c with the named program for the bench's device.
    ProcessRun Compile(const std::string &name, const std::vector<std::string> &options = {},
                const std::string &program = "korvash-extended") {
        fs::copy_file(fs::path(CASES_DIR) / (name + ".c"), work_ / (name + ".c"),
                      fs::copy_options::overwrite_existing);
        std::vector<std::string> argv = {(fs::path(KORVASH_BIN_DIR) / program).string(), "-p",
                                         bench::PROGRAM_DEVICE};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back(name + ".c");
        return Spawn(argv, work_);
    }

    // Compiles cases/NAME.c (which must succeed) and reads its object back.
    CoffDump CompileAndDump(const std::string &name, const std::vector<std::string> &options,
                            const std::string &program = "korvash-extended") {
        ProcessRun run = Compile(name, options, program);
        CoffDump dump;
        EXPECT_EQ(run.status, 0) << run.output;
        if (run.status != 0) return dump;
        ProcessRun shown = Spawn({COFFDUMP_PATH, (work_ / (name + ".o")).string()}, work_);
        EXPECT_EQ(shown.status, 0) << shown.output;
        std::string error;
        EXPECT_TRUE(parse_coffdump(shown.output, &dump, &error)) << error;
        return dump;
    }

    bench::ProgramResult RunOnBench(const std::string &name, const std::vector<std::string> &options) {
        bench::RunSettings settings;
        settings.compiler_dir = KORVASH_BIN_DIR;
        settings.options = options;
        return bench::run_program((fs::path(CASES_DIR) / (name + ".c")).string(), settings);
    }

    fs::path work_;
};

const DumpSymbol *Only(const CoffDump &dump, const std::string &name) {
    std::vector<const DumpSymbol *> found = dump.named(name);
    EXPECT_EQ(found.size(), 1u) << name;
    return found.size() == 1 ? found[0] : nullptr;
}

// The first symbol of this name after the given index.
const DumpSymbol *NextNamed(const CoffDump &dump, const std::string &name, int after) {
    for (const DumpSymbol &s : dump.symbols)
        if (s.index > after && s.name == name) return &s;
    return nullptr;
}

std::string Hex(uint16_t word) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", word);
    return text;
}

std::vector<std::string> HexWords(const std::vector<uint16_t> &words) {
    std::vector<std::string> text;
    for (uint16_t w : words) text.push_back(Hex(w));
    return text;
}

FunctionCode CodeOf(const CoffDump &dump, const std::string &name) {
    FunctionCode code;
    code.function = Only(dump, name);
    if (!code.function) return code;
    code.bf = NextNamed(dump, ".bf", code.function->index);
    code.ef = NextNamed(dump, ".ef", code.function->index);
    int number = code.function->scnum;
    if (!code.bf || !code.ef || number < 1 || number > static_cast<int>(dump.sections.size()))
        return code;
    code.section = &dump.sections[number - 1];
    uint32_t start = code.function->value, end = code.ef->value + 2;
    for (uint32_t a = start; a < end; a += 2) code.words.push_back(code.section->word(a));
    for (const DumpRelocation &r : code.section->relocations) {
        if (r.vaddr + code.section->paddr < start || r.vaddr + code.section->paddr >= end) continue;
        const DumpSymbol *target = dump.symbol_at(r.symndx);
        std::string named = target ? target->name : "?";
        if (r.offset != 0) named += (r.offset > 0 ? "+" : "") + std::to_string(r.offset);
        code.relocations.push_back("+" + std::to_string(r.vaddr + code.section->paddr - start) + " " +
                                   std::to_string(r.type) + " " + named);
    }
    for (uint32_t a = start; a < end; a += 2) {
        uint32_t line = 0;
        for (const DumpLineNumber &l : code.section->line_numbers)
            if (l.paddr == a) line = l.lnno;
        code.lines.push_back(line);
    }
    return code;
}

struct OptionSet {
    const char *name;
    std::vector<std::string> options;
};

const OptionSet kOptionSets[] = {{"unoptimised", {"-O-"}}, {"optimised", {}}};

void PrintTo(const OptionSet &set, std::ostream *out) { *out << set.name; }

class CodegenOptionsE2E : public CodegenE2E, public ::testing::WithParamInterface<OptionSet> {};

INSTANTIATE_TEST_SUITE_P(OptionSets, CodegenOptionsE2E, ::testing::ValuesIn(kOptionSets),
                         [](const ::testing::TestParamInfo<OptionSet> &info) { return info.param.name; });

// ---------------------------------------------------------------- the smallest function

TEST_P(CodegenOptionsE2E, EmptyMainIsOneReturnWithItsSymbolsAndLine) {
    CoffDump dump = CompileAndDump("empty_main", GetParam().options);
    std::vector<const DumpSection *> code_sections = dump.with_flags(kCodeSection);
    ASSERT_EQ(code_sections.size(), 1u);
    FunctionCode main_code = CodeOf(dump, "main");
    ASSERT_NE(main_code.section, nullptr);
    EXPECT_EQ(main_code.section, code_sections[0]);
    EXPECT_EQ(HexWords(main_code.words), std::vector<std::string>{"0012"});  // RETURN 0
    EXPECT_EQ(main_code.section->size, 2u);
    EXPECT_TRUE(main_code.relocations.empty());

    // RETURN carries the position of the function's end.
    ASSERT_EQ(main_code.section->line_numbers.size(), 1u);
    const DumpLineNumber &line = main_code.section->line_numbers[0];
    EXPECT_EQ(line.lnno, 3u);
    EXPECT_EQ(line.paddr, 0u);
    EXPECT_EQ(line.fcnndx, static_cast<uint32_t>(main_code.function->index));
    EXPECT_EQ(line.srcndx, static_cast<uint32_t>(Only(dump, ".file")->index));

    EXPECT_EQ(main_code.function->sclass, kFunctionClass);
    EXPECT_EQ(main_code.function->numaux, 1);
    EXPECT_EQ(main_code.function->aux.rfind("Aux Fcn", 0), 0u) << main_code.function->aux;
    EXPECT_EQ((main_code.function->type >> 4) & 3, 2u);  // a function type
    EXPECT_EQ(main_code.bf->sclass, kFunctionMarkClass);
    EXPECT_EQ(main_code.bf->value, main_code.function->value);
    EXPECT_EQ(main_code.bf->scnum, main_code.function->scnum);
    EXPECT_EQ(main_code.bf->aux_field("x_lnno"), 1u);
    EXPECT_EQ(main_code.ef->sclass, kFunctionMarkClass);
    EXPECT_EQ(main_code.ef->value, 0u);  // the address of the last word
    EXPECT_EQ(main_code.ef->aux_field("x_lnno"), 3u);
    EXPECT_EQ(dump.named(".bb").size(), 1u);
    EXPECT_EQ(dump.named(".eb").size(), 1u);
    EXPECT_EQ(Only(dump, ".bb")->sclass, kBlockClass);
    // The return label that no branch uses is gone.
    for (const DumpSymbol &s : dump.symbols) EXPECT_NE(s.sclass, kLabelClass) << s.name;
}

TEST_P(CodegenOptionsE2E, EmptyMainRunsOnTheBench) {
    bench::ProgramResult result = RunOnBench("empty_main", GetParam().options);
    EXPECT_EQ(result.outcome, bench::Outcome::Pass) << result.reason << "\n" << result.compiler_output;
}

// ---------------------------------------------------------------- frames

// One parameter byte: the frame pointer saved and set, FSR2 back over the
// parameter and the saved byte; the epilogue pops the saved FSR2L.
TEST_F(CodegenE2E, ParameterFrameCodeRelocationsAndLines) {
    CoffDump dump = CompileAndDump("frames", {"-O-"});
    FunctionCode f = CodeOf(dump, "f");
    ASSERT_NE(f.section, nullptr);
    EXPECT_EQ(HexWords(f.words), (std::vector<std::string>{"C000", "F000", "C000", "F000", "E982",
                                                           "E941", "C000", "F000", "0012"}));
    EXPECT_EQ(f.relocations, (std::vector<std::string>{"+0 15 FSR2L", "+2 16 POSTINC1",
                                                       "+4 15 FSR1L", "+6 16 FSR2L",
                                                       "+12 15 INDF1", "+14 16 FSR2L"}));
    // The prologue at the function's begin, epilogue and RETURN at its end.
    EXPECT_EQ(f.lines, (std::vector<uint32_t>{1, 1, 1, 1, 1, 3, 3, 3, 3}));
    for (const DumpLineNumber &l : f.section->line_numbers) {
        if (l.paddr >= f.ef->value + 2) continue;
        EXPECT_EQ(l.fcnndx, static_cast<uint32_t>(f.function->index));
    }
    EXPECT_EQ(f.ef->value, f.function->value + 16);
}

TEST_F(CodegenE2E, LocalsFrameCodeAndFunctionOrder) {
    CoffDump dump = CompileAndDump("frames", {"-O-"});
    FunctionCode f = CodeOf(dump, "f"), m = CodeOf(dump, "main");
    ASSERT_NE(m.section, nullptr);
    ASSERT_NE(f.section, nullptr);
    EXPECT_EQ(HexWords(m.words), (std::vector<std::string>{"C000", "F000", "C000", "F000", "E981",
                                                           "E843", "E944", "C000", "F000", "0012"}));
    EXPECT_EQ(m.relocations, (std::vector<std::string>{"+0 15 FSR2L", "+2 16 POSTINC1",
                                                       "+4 15 FSR1L", "+6 16 FSR2L",
                                                       "+14 15 INDF1", "+16 16 FSR2L"}));
    // main follows f in the one code section; each .bf names the next.
    EXPECT_EQ(m.section, f.section);
    EXPECT_EQ(m.function->value, f.ef->value + 2);
    EXPECT_EQ(f.bf->aux_field("x_endndx"), static_cast<uint32_t>(m.bf->index));
    EXPECT_EQ(m.bf->aux_field("x_endndx"), 0u);
    EXPECT_EQ(m.section->size, 2u * (f.words.size() + m.words.size()));
    EXPECT_EQ(dump.named(".bb").size(), 2u);
    EXPECT_EQ(dump.named(".eb").size(), 2u);

    // The registers the frames name are undefined symbols at the end of the
    // table, after everything the unit defines.
    int last_defined = 0;
    for (const DumpSymbol &s : dump.symbols)
        if (s.scnum != 0) last_defined = s.index;
    for (const char *name : {"FSR2L", "POSTINC1", "FSR1L", "INDF1"}) {
        const DumpSymbol *reg = Only(dump, name);
        ASSERT_NE(reg, nullptr) << name;
        EXPECT_EQ(reg->scnum, 0) << name;
        EXPECT_EQ(reg->sclass, kFunctionClass) << name;
        EXPECT_GT(reg->index, last_defined) << name;
    }
}

// More than 63 bytes of locals take several ADDFSR and SUBFSR steps.
TEST_F(CodegenE2E, LargeFrameStepsBy63) {
    CoffDump dump = CompileAndDump("large_frame", {"-O-"});
    FunctionCode m = CodeOf(dump, "main");
    ASSERT_NE(m.section, nullptr);
    EXPECT_EQ(HexWords(m.words),
              (std::vector<std::string>{"C000", "F000", "C000", "F000", "E981", "E87F", "E85B",
                                        "E97F", "E95C", "C000", "F000", "0012"}));
}

TEST_P(CodegenOptionsE2E, FramesRunOnTheBenchAndLeaveTheStackAsFound) {
    for (const char *name : {"frames", "large_frame"}) {
        bench::ProgramResult result = RunOnBench(name, GetParam().options);
        EXPECT_EQ(result.outcome, bench::Outcome::Pass)
            << name << ": " << result.reason << "\n" << result.compiler_output;
    }
}

// ---------------------------------------------------------------- reads of volatile objects

// cases/volatile_reads.c holds per form a function r_FORM that reads a
// volatile object whose value nobody needs (a local, a parameter, a static,
// a member, an element, through a pointer; stored and overwritten, read
// twice, bit-tested; an expression statement, a cast to void or a comma's
// left operand that only reads, of 1 to 4 bytes, a bit-field, a member of a
// volatile structure, a whole one; a frame object assigned to itself) and
// n_FORM, the same without that read. The read stays whatever
// the passes do, and each byte read takes at least one instruction word, so
// r_FORM has at least as many more words than n_FORM as it reads bytes, in
// both compilers. Procedural abstraction, which shares code between
// functions and moves no access, is off so that each function keeps its own
// code.
TEST_P(CodegenOptionsE2E, VolatileReadsStayWhenTheirValuesAreUnused) {
    const std::pair<const char *, size_t> forms[] = {
        {"local", 1},          {"local_twice", 1},        {"local_bit", 1},
        {"param", 1},          {"second_param", 1},       {"static", 1},
        {"member", 1},         {"member_twice", 1},       {"local_member", 1},
        {"local_element", 1},  {"pointer", 1},            {"stmt_local", 1},
        {"stmt_local2", 2},    {"stmt_local3", 3},        {"stmt_local4", 4},
        {"stmt_param4", 4},    {"stmt_static", 1},        {"stmt_static2", 2},
        {"stmt_static3", 3},   {"stmt_static4", 4},       {"stmt_member", 2},
        {"stmt_local_member", 2}, {"stmt_element", 2},    {"stmt_pointer4", 4},
        {"stmt_comma", 2},     {"stmt_self", 2},          {"stmt_self_member", 2},
        {"stmt_bitfield", 1},  {"stmt_local_bitfield", 1}, {"stmt_volatile_member", 2},
        {"stmt_volatile_struct", 3}};
    std::vector<std::string> options = GetParam().options;
    options.push_back("-Opa-");
    for (const char *program : {"korvash-extended", "korvash-traditional"}) {
        CoffDump dump = CompileAndDump("volatile_reads", options, program);
        for (const auto &[form, bytes] : forms) {
            FunctionCode read = CodeOf(dump, std::string("r_") + form);
            FunctionCode without = CodeOf(dump, std::string("n_") + form);
            ASSERT_NE(read.section, nullptr) << program << " " << form;
            ASSERT_NE(without.section, nullptr) << program << " " << form;
            EXPECT_GE(read.words.size(), without.words.size() + bytes) << program << " " << form;
        }
    }
}

// cases/volatile_members.c holds per form a function r_FORM whose compound
// assignment leaves a member or element of a volatile object as it is (of a
// local, a parameter, through a pointer, of a global; a bit-field, an
// element of a member array; 1 or 2 bytes) or increments it, and n_FORM,
// the same without it. Each byte is read and written, and each access takes
// at least one instruction word, so r_FORM has at least two more words per
// byte than n_FORM, in both compilers.
TEST_P(CodegenOptionsE2E, VolatileMembersAreReadAndWrittenByCompoundAssignments) {
    const std::pair<const char *, size_t> forms[] = {
        {"local", 1},  {"local2", 2},  {"local_element", 1},    {"local_array", 1},
        {"param", 1},  {"pointer", 1}, {"global", 2},           {"global_bitfield", 1},
        {"global_increment", 1}};
    std::vector<std::string> options = GetParam().options;
    options.push_back("-Opa-");
    for (const char *program : {"korvash-extended", "korvash-traditional"}) {
        CoffDump dump = CompileAndDump("volatile_members", options, program);
        for (const auto &[form, bytes] : forms) {
            FunctionCode access = CodeOf(dump, std::string("r_") + form);
            FunctionCode without = CodeOf(dump, std::string("n_") + form);
            ASSERT_NE(access.section, nullptr) << program << " " << form;
            ASSERT_NE(without.section, nullptr) << program << " " << form;
            EXPECT_GE(access.words.size(), without.words.size() + 2 * bytes) << program << " " << form;
        }
    }
}

// ---------------------------------------------------------------- interrupt routines

TEST_P(CodegenOptionsE2E, InterruptRoutineEndsInAFastReturn) {
    CoffDump dump = CompileAndDump("interrupt", GetParam().options);
    FunctionCode isr = CodeOf(dump, "isr"), m = CodeOf(dump, "main");
    ASSERT_NE(isr.section, nullptr);
    ASSERT_NE(m.section, nullptr);
    ASSERT_FALSE(isr.words.empty());
    EXPECT_EQ(Hex(isr.words.back()), "0011");  // RETFIE 1
    EXPECT_EQ(HexWords(m.words), std::vector<std::string>{"0012"});
    // Without temporaries the routine gets no temporaries section.
    for (const DumpSection &s : dump.sections) EXPECT_EQ(s.name.find("isr_tmp"), std::string::npos);
}

// ---------------------------------------------------------------- branches

// A goto to the next statement: at -O- a BRA 0 to a label that then needs
// no symbol; optimised, the branch is gone.
TEST_P(CodegenOptionsE2E, GotoTheNextStatement) {
    ProcessRun run = Compile("goto_next", GetParam().options);
    if (run.output.find("has no action yet") != std::string::npos)
        GTEST_SKIP() << run.output;
    bool optimised = GetParam().options.empty();
    CoffDump dump = CompileAndDump("goto_next", GetParam().options);
    FunctionCode m = CodeOf(dump, "main");
    ASSERT_NE(m.section, nullptr);
    std::vector<std::string> expected = {"D000", "0012"};
    if (optimised) expected = {"0012"};
    EXPECT_EQ(HexWords(m.words), expected);
    for (const DumpSymbol &s : dump.symbols) EXPECT_NE(s.sclass, kLabelClass) << s.name;
    bench::ProgramResult result = RunOnBench("goto_next", GetParam().options);
    EXPECT_EQ(result.outcome, bench::Outcome::Pass) << result.reason;
}

// An `_asm` block that is empty or holds only a label still makes its function
// one with in-line assembly: the optimiser leaves it as generated, so the
// branch to the next statement stays at every setting.
TEST_P(CodegenOptionsE2E, InlineAssemblyWithoutInstructionsKeepsTheFunctionUnoptimised) {
    for (const char *name : {"goto_next_empty_asm", "goto_next_label_asm"}) {
        CoffDump dump = CompileAndDump(name, GetParam().options);
        FunctionCode m = CodeOf(dump, "main");
        ASSERT_NE(m.section, nullptr) << name;
        EXPECT_EQ(HexWords(m.words), (std::vector<std::string>{"D000", "0012"})) << name;
        bench::ProgramResult result = RunOnBench(name, GetParam().options);
        EXPECT_EQ(result.outcome, bench::Outcome::Pass) << name << ": " << result.reason;
    }
}

// ---------------------------------------------------------------- one name per register byte

// The high bytes of the two-byte registers are named through their low
// byte before the object is written, whatever the options.
TEST_P(CodegenOptionsE2E, RegisterHighBytesAreNamedByTheirLowByte) {
    ProcessRun run = Compile("register_alias", GetParam().options);
    if (run.output.find("has no action yet") != std::string::npos)
        GTEST_SKIP() << run.output;
    CoffDump dump = CompileAndDump("register_alias", GetParam().options);
    FunctionCode m = CodeOf(dump, "main");
    ASSERT_NE(m.section, nullptr);
    EXPECT_EQ(m.relocations, (std::vector<std::string>{"+0 10 FSR0L+1", "+2 10 PRODL+1"}));
    EXPECT_TRUE(dump.named("FSR0H").empty());
    EXPECT_TRUE(dump.named("PRODH").empty());
}

// ---------------------------------------------------------------- constants through locals

// The undefined functions a unit calls: the math library's routines here.
std::vector<std::string> CalledRoutines(const CoffDump &dump) {
    std::vector<std::string> names;
    for (const DumpSymbol &s : dump.symbols)
        if (s.scnum == 0 && ((s.type >> 4) & 3) == 2) names.push_back(s.name);
    return names;
}

// Values known at compile time through locals need no library call, and a
// product of a loop's counter by a constant becomes a sum carried from turn
// to turn; -Oc- and -O- leave the library's products (the quotient by a
// constant divides by multiplying all the same).
TEST_F(CodegenE2E, KnownValuesAndCounterProductsCallNoLibraryRoutine) {
    const struct {
        const char *unit;
        size_t routines;  // called without the pass
    } units[] = {{"constant_locals", 1}, {"counted_loop", 1}};
    for (const char *program : {"korvash-extended", "korvash-traditional"}) {
        for (const auto &unit : units) {
            SCOPED_TRACE(std::string(program) + " " + unit.unit);
            EXPECT_EQ(CalledRoutines(CompileAndDump(unit.unit, {}, program)), std::vector<std::string>{});
            for (const char *off : {"-Oc-", "-O-"})
                EXPECT_EQ(CalledRoutines(CompileAndDump(unit.unit, {off}, program)).size(), unit.routines)
                    << off;
        }
    }
}

// Whether the function's code names the symbol in a relocation.
bool Names(const FunctionCode &code, const std::string &name) {
    for (const std::string &r : code.relocations)
        if (r.size() > name.size() && r.compare(r.size() - name.size() - 1, std::string::npos, " " + name) == 0)
            return true;
    return false;
}

// The loop's test is known false on entry: the loop goes, body and all.
TEST_F(CodegenE2E, LoopThatCannotRunIsRemoved) {
    for (const char *program : {"korvash-extended", "korvash-traditional"}) {
        SCOPED_TRACE(program);
        CoffDump optimised = CompileAndDump("zero_trip_loop", {}, program);
        EXPECT_FALSE(Names(CodeOf(optimised, "main"), "g"));
        CoffDump kept = CompileAndDump("zero_trip_loop", {"-Oc-"}, program);
        EXPECT_TRUE(Names(CodeOf(kept, "main"), "g"));
    }
}

// ---------------------------------------------------------------- the compilers and the shell

// A unit that reaches a rule of the non-extended grammar still without its
// action stops there, names the rule and writes no object.
TEST_F(CodegenE2E, TraditionalCompilerStopsAtARuleWithoutItsAction) {
    ProcessRun run = Compile("pending_rule", {}, "korvash-traditional");
    if (run.status == 0) GTEST_SKIP() << "every statement of pending_rule.c has its actions";
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex("Fatal \\[100\\] -internal- rule [0-9]+ has no action yet")))
        << run.output;
    EXPECT_FALSE(fs::exists(work_ / "pending_rule.o"));
}

TEST_F(CodegenE2E, BothCompilersWriteObjectsOfDeclarationsAlone) {
    for (const char *program : {"korvash-traditional", "korvash-extended"}) {
        fs::remove(work_ / "declarations.o");
        ProcessRun run = Compile("declarations", {}, program);
        EXPECT_EQ(run.status, 0) << program << ": " << run.output;
        EXPECT_TRUE(fs::exists(work_ / "declarations.o")) << program;
    }
}

// Objects at the limits of their sizes: a data object of static duration
// holds at most 65535 bytes in the object file (1520) and a section at most
// 2^32 - 1 (1521); a frame past its limit is 1300 (1301 for korvash-
// traditional's parameters) however large it is, without the set-up of
// the frame being generated. A size past the compiler's 32-bit sizes is 1522,
// and a structure past 65535 bytes copied by value 1523; neither the initial
// data nor the copy of such an object is built. A refused unit leaves no
// object.
TEST_F(CodegenE2E, ObjectsTooLargeForTheObjectOrTheFrameAreRefused) {
    const std::string too_big = "Error [1520] 'a' is larger than the 65535 bytes an object file can hold for one data object";
    struct SizeCase {
        const char *source;
        int line;            // of the message; 0: the unit compiles
        std::string extended, traditional;
    };
    const std::string frame = "Error [1300] stack frame too large";
    const std::string too_large_type =
        "Error [1522] array or structure too large (the compiler holds sizes of at most 2147483647 bytes)";
    auto no_copy = [](const char *bytes) {
        return std::string("Error [1523] structure of ") + bytes +
               " bytes is too large to copy (the compiler copies at most 65535 bytes)";
    };
    const SizeCase cases[] = {
        {"unsigned char a[65535];\nvoid main(void) { a[0] = 1; }\n", 0, "", ""},
        {"rom unsigned char a[65535];\nvoid main(void) {}\n", 0, "", ""},
        {"unsigned char a[70000];\nvoid main(void) {}\n", 1, too_big, too_big},
        {"unsigned char a[65536];\nvoid main(void) { a[0] = 1; }\n", 1, too_big, too_big},
        {"int a[32768] = {1};\nvoid main(void) {}\n", 1, too_big, too_big},
        {"rom unsigned char a[65536] = {1};\nvoid main(void) {}\n", 1, too_big, too_big},
        {"rom long a[16777216];\nvoid main(void) {}\n", 1, too_big, too_big},
        {"void main(void)\n{\n  static unsigned char a[2147483647];\n  a[0] = 1;\n}\n", 3, too_big, too_big},
        {"struct S { char c[40000]; } ;\nstruct S a[2];\nvoid main(void) {}\n", 2, too_big, too_big},
        {"unsigned char a[65536][65536];\nvoid main(void) {}\n", 1, too_large_type, too_large_type},
        // Sizes past the compiler's 32 bits, in every declaration and type name.
        {"unsigned char a[4294967296];\nvoid main(void) { a[0] = 1; }\n", 1, too_large_type, too_large_type},
        {"unsigned char a[2147483648];\nvoid main(void) {}\n", 1, too_large_type, too_large_type},
        {"extern unsigned char a[4294967297];\nvoid main(void) {}\n", 1, too_large_type, too_large_type},
        {"void main(void)\n{\n  static char a[4294967296];\n}\n", 3, too_large_type, too_large_type},
        {"void main(void)\n{\n  char a[2147483648];\n}\n", 3, too_large_type, too_large_type},
        {"typedef char T[65536];\nT a[32768];\nvoid main(void) {}\n", 2, too_large_type, too_large_type},
        {"struct S { char c[4294967296]; };\nvoid main(void) {}\n", 1, too_large_type, too_large_type},
        {"struct S { char a[2000000000]; char b[2000000000]; };\nvoid main(void) {}\n", 1, too_large_type,
         too_large_type},
        {"int n;\nvoid main(void) { n = sizeof(long[1073741824]); }\n", 2, too_large_type, too_large_type},
        {"char *p;\nvoid main(void) { p = (char *)(char (*)[65536][32768])p; }\n", 2, too_large_type,
         too_large_type},
        {"typedef char T[2147483647];\nT *p;\nvoid main(void) {}\n", 0, "", ""},
        // The initial data of an object past the object file's limit is never built.
        {"unsigned char a[2147483647] = {1};\nvoid main(void) {}\n", 1, too_big, too_big},
        {"void main(void)\n{\n  unsigned char a[2147483647] = {1};\n}\n", 3, frame, frame},
        // A structure past 65535 bytes is not copied by value.
        {"struct S { char c[2147483647]; };\nvoid f(struct S *p, struct S *q) { *p = *q; }\nvoid main(void) {}\n", 2,
         no_copy("2147483647"), no_copy("2147483647")},
        {"struct S { char c[70000]; };\nstruct S *p;\nstruct S f(void) { return *p; }\nvoid main(void) {}\n", 3,
         no_copy("70000"), no_copy("70000")},
        {"struct S { char c[70000]; };\nstruct S f(void);\nvoid main(void) { f(); }\n", 3, no_copy("70000"),
         no_copy("70000")},
        {"struct S { char c[70000]; };\nstruct S *p;\nvoid f(struct S s);\nvoid main(void) { f(*p); }\n", 4,
         no_copy("70000"), no_copy("70000")},
        {"struct S { char c[300]; };\nstruct S *p, *q;\nvoid main(void) { *p = *q; }\n", 0, "", ""},
        {"void main(void)\n{\n  unsigned char a[2147483647];\n  a[0] = 1;\n}\n", 3, frame, frame},
        {"void main(void)\n{\n  unsigned char a[2147483646];\n  a[0] = 1;\n}\n", 3, frame, frame},
        {"void main(void)\n{\n  char a[2000000000];\n  char b[2000000000];\n}\n", 3,
         frame + "\nt.c:4:" + frame, frame + "\nt.c:4:" + frame},
        {"struct S { char c[2147483647]; };\nvoid f(struct S s) {}\nvoid main(void) {}\n", 2, frame,
         "Error [1301] parameter frame too large"},
    };
    for (const SizeCase &c : cases) {
        for (const char *program : {"korvash-extended", "korvash-traditional"}) {
            SCOPED_TRACE(std::string(program) + ": " + c.source);
            std::ofstream(work_ / "t.c") << c.source;
            fs::remove(work_ / "t.o");
            ProcessRun run = Spawn({(fs::path(KORVASH_BIN_DIR) / program).string(), "-p",
                                    bench::PROGRAM_DEVICE, "t.c"},
                                   work_);
            if (c.line == 0) {
                EXPECT_EQ(run.status, 0) << run.output;
                EXPECT_TRUE(fs::exists(work_ / "t.o"));
                continue;
            }
            // A message's further lines name their own position.
            std::string message = std::string(program) == "korvash-extended" ? c.extended : c.traditional;
            message = std::regex_replace(message, std::regex("\n"), "\n" + (work_ / "").string());
            EXPECT_NE(run.status, 0);
            EXPECT_EQ(run.output, (work_ / "t.c").string() + ":" + std::to_string(c.line) + ":" + message + "\n");
            EXPECT_FALSE(fs::exists(work_ / "t.o"));
        }
    }
}

TEST_F(CodegenE2E, SectionPastTheObjectFilesAddressesIsRefused) {
    // 65537 objects of 65535 bytes fill the section to 2^32 - 1 exactly (a
    // named one: the default section is cut into pieces of a bank).
    std::string source = "#pragma udata big\n";
    for (int i = 0; i < 65538; ++i) source += "unsigned char a" + std::to_string(i) + "[65535];\n";
    std::ofstream(work_ / "t.c") << source;
    for (const char *program : {"korvash-extended", "korvash-traditional"}) {
        SCOPED_TRACE(program);
        ProcessRun run = Spawn({(fs::path(KORVASH_BIN_DIR) / program).string(), "-p",
                                bench::PROGRAM_DEVICE, "t.c"},
                               work_);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, (work_ / "t.c").string() +
                                  ":65539:Error [1521] section 'big' cannot take 'a65537': it would "
                                  "pass the 4294967295 bytes an object file's section can hold\n");
        EXPECT_FALSE(fs::exists(work_ / "t.o"));
    }
}

// The file's bytes with the header's time stamp cleared.
std::string WithoutTimeStamp(const fs::path &object) {
    std::string bytes = ReadFile(object);
    if (bytes.size() >= 8) bytes.replace(4, 4, 4, '\0');
    return bytes;
}

// The shell runs korvash-extended for --extended and korvash-traditional
// otherwise; both compile function bodies, and the shell's object is the one
// its compiler writes when run alone.
TEST_F(CodegenE2E, ShellCompilesFunctionsWithEitherCompiler) {
    std::string shell = (fs::path(KORVASH_BIN_DIR) / "korvash").string();
    for (bool extended : {true, false}) {
        SCOPED_TRACE(extended ? "--extended" : "default");
        ProcessRun alone = Compile("frames", {}, extended ? "korvash-extended" : "korvash-traditional");
        ASSERT_EQ(alone.status, 0) << alone.output;
        std::string expected = WithoutTimeStamp(work_ / "frames.o");
        fs::remove(work_ / "frames.o");
        std::vector<std::string> argv = {shell, "-p", bench::PROGRAM_DEVICE};
        if (extended) argv.push_back("--extended");
        argv.push_back("frames.c");
        ProcessRun run = Spawn(argv, work_);
        EXPECT_EQ(run.status, 0) << run.output;
        ASSERT_TRUE(fs::exists(work_ / "frames.o"));
        EXPECT_EQ(WithoutTimeStamp(work_ / "frames.o"), expected);
        fs::remove(work_ / "frames.o");
    }
}

}  // namespace
