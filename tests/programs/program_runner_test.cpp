// The program runner (tests/bench/program.h) against stand-in compilers:
// scripts that print what a real compilation would and, when it succeeds,
// hand over an object built here. So every outcome of run_program shows
// whatever the real code generators can do today: the skips, the compile
// failures, the command it runs in each mode, and the runs and checks of a
// loaded object on the core in each mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "codegen/i18inst.h"
#include "codegen/inst.h"
#include "ir/gensymbols.h"
#include "tests/bench/objbuild.h"
#include "tests/bench/program.h"

namespace fs = std::filesystem;

namespace {

using bench::Mode;
using bench::ObjectBuilder;
using bench::Outcome;

constexpr uint16_t FUNCTION = (COFF_DT_FCN << 4) | COFF_T_VOID;
constexpr uint16_t INT_ARRAY = (COFF_DT_ARY << 4) | COFF_T_INT;

std::string read_file(const fs::path &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const fs::path &path, const std::string &text) { std::ofstream(path) << text; }

// A scratch directory with a stand-in compiler and a C source.
class Runner : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/korvash-runner-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The stand-in of the mode's compiler (the only one in the directory)
    // prints output and exits with status; with an object it copies that
    // object to the -fo argument first. It keeps its arguments.
    void compiler(const std::string &output, int status, const fs::path &object = {}, Mode mode = Mode::Extended) {
        for (Mode other : {Mode::Extended, Mode::Traditional}) fs::remove(dir_ / bench::compiler_name(other));
        fs::path script = dir_ / bench::compiler_name(mode);
        std::string copy = object.empty() ? "" : "cp '" + object.string() + "' \"$2\"; ";
        write_file(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (dir_ / "arguments.txt").string() +
                               "'\nwhile [ $# -gt 0 ]; do if [ \"$1\" = -fo ]; then :; " + copy +
                               "fi; shift; done\ncat <<'END'\n" + output + "\nEND\nexit " +
                               std::to_string(status) + "\n");
        fs::permissions(script, fs::perms::owner_all);
    }

    bench::ProgramResult run(const std::string &source_text, std::vector<std::string> options = {},
                             Mode mode = Mode::Extended, bool profile = false) {
        fs::path source = dir_ / "program.c";
        write_file(source, source_text);
        bench::RunSettings settings;
        settings.compiler_dir = dir_.string();
        settings.mode = mode;
        settings.options = std::move(options);
        settings.cycle_cap = 100000;
        settings.profile = profile;
        return bench::run_program(source.string(), settings);
    }

    // Writes the object and makes the stand-in compiler deliver it.
    void compiles_to(const ObjectBuilder &object, Mode mode = Mode::Extended) {
        fs::path path = dir_ / "built.o";
        ASSERT_TRUE(object.write(path.string()));
        compiler("", 0, path, mode);
    }

    std::vector<std::string> arguments() {
        std::vector<std::string> words;
        std::istringstream lines(read_file(dir_ / "arguments.txt"));
        for (std::string line; std::getline(lines, line);) words.push_back(line);
        return words;
    }

    fs::path dir_;
};

// What each compiler's output makes of a run: code not built yet (a rule
// without its action, named in the reason) is skipped with the compiler's
// message; every other failure
// fails with the exit status and the output.
TEST_F(Runner, CompileOutcomesInEachMode) {
    struct Row {
        const char *output;
        int status;
        Outcome outcome;
        const char *reason;  // the whole reason of a skip, a part of a failure's
    };
    const Row rows[] = {
        {"program.c:11:Fatal [100] -internal- rule 135 has no action yet", 1, Outcome::Skip,
         "Fatal [100] -internal- rule 135 has no action yet"},
        {"program.c:2:Fatal [100] -internal- unable to reduce tree:", 1, Outcome::Fail,
         "program.c:2:Fatal [100] -internal- unable to reduce tree:"},
        {"Fatal [103] --extended cannot be specified to the non-extended mode compiler", 1, Outcome::Fail,
         "Fatal [103] --extended cannot be specified"},
        {"program.c:2:Error [1105] symbol 'q' has not been defined", 1, Outcome::Fail,
         "program.c:2:Error [1105] symbol 'q' has not been defined"},
        {"program.c:2:Warning [2058] but no object written", 0, Outcome::Fail,
         "program.c:2:Warning [2058] but no object written"},
    };
    for (Mode mode : {Mode::Traditional, Mode::Extended})
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(bench::compiler_name(mode)) + ": " + row.output);
            compiler(row.output, row.status, {}, mode);
            bench::ProgramResult result = run("void main(void) {}\n", {}, mode);
            EXPECT_EQ(result.outcome, row.outcome) << result.reason;
            if (row.outcome == Outcome::Skip) {
                EXPECT_EQ(result.reason, row.reason);
            } else {
                EXPECT_NE(result.reason.find("exit status " + std::to_string(row.status)), std::string::npos)
                    << result.reason;
                EXPECT_NE(result.reason.find(row.reason), std::string::npos) << result.reason;
            }
        }
}

// A compiler that ends by a signal (its assertion handler aborts) fails the
// run with the signal, the command and what it printed.
TEST_F(Runner, CompilerCrashesFailWithItsOutput) {
    compiler("Internal compiler error processing program.c: 7", 0, {}, Mode::Traditional);
    fs::path script = dir_ / "korvash-traditional";
    std::string text = read_file(script);
    write_file(script, text.substr(0, text.rfind("exit ")) + "kill -ABRT $$\n");
    bench::ProgramResult result = run("void main(void) {}\n", {}, Mode::Traditional);
    EXPECT_EQ(result.outcome, Outcome::Fail);
    EXPECT_NE(result.reason.find("korvash-traditional ended by signal 6: " + script.string() + " -p 8F8722"),
              std::string::npos)
        << result.reason;
    EXPECT_NE(result.reason.find("\nInternal compiler error processing program.c: 7"), std::string::npos)
        << result.reason;
}

// The mode's compiler, the device, the option set's options, then the
// program's own, the output names in the scratch directory and the source
// last.
TEST_F(Runner, CompilerCommand) {
    for (Mode mode : {Mode::Extended, Mode::Traditional}) {
        SCOPED_TRACE(bench::compiler_name(mode));
        compiler("program.c:1:Fatal [100] -internal- rule 7 has no action yet", 1, {}, mode);
        bench::ProgramResult result = run("/* options: -Oi -w3 */\nvoid main(void) {}\n", {"-O-"}, mode);
        EXPECT_EQ(result.outcome, Outcome::Skip) << result.reason;
        ASSERT_FALSE(result.command.empty());
        EXPECT_EQ(result.command[0], (dir_ / bench::compiler_name(mode)).string());
        std::vector<std::string> words = arguments();
        ASSERT_EQ(words.size(), 10u) << read_file(dir_ / "arguments.txt");
        EXPECT_EQ(std::vector<std::string>(words.begin(), words.begin() + 5),
                  (std::vector<std::string>{"-p", "8F8722", "-O-", "-Oi", "-w3"}));
        EXPECT_EQ(words[5], "-fo");
        EXPECT_EQ(fs::path(words[6]).parent_path(), fs::path(result.directory));
        EXPECT_EQ(words[7], "-fe");
        EXPECT_EQ(words[9], (dir_ / "program.c").string());
        EXPECT_FALSE(fs::exists(result.directory)) << "the scratch directory stays behind";
    }
}

// A program that names its modes is skipped in the others without a
// compilation; an unknown mode fails.
TEST_F(Runner, ProgramsRunOnlyInTheModesTheyName) {
    compiler("program.c:1:Fatal [100] -internal- rule 7 has no action yet", 1, {}, Mode::Traditional);
    bench::ProgramResult result = run("/* modes: traditional */\nvoid main(void) {}\n");
    EXPECT_EQ(result.outcome, Outcome::Skip);
    EXPECT_EQ(result.reason, "the program's modes leave out the extended mode");
    EXPECT_TRUE(result.command.empty());
    EXPECT_FALSE(fs::exists(dir_ / "arguments.txt"));

    result = run("/* modes: traditional */\nvoid main(void) {}\n", {}, Mode::Traditional);
    EXPECT_EQ(result.outcome, Outcome::Skip);
    EXPECT_EQ(result.reason, "Fatal [100] -internal- rule 7 has no action yet");

    result = run("/* modes: extended tradition */\nvoid main(void) {}\n", {}, Mode::Traditional);
    EXPECT_EQ(result.outcome, Outcome::Fail);
    EXPECT_EQ(result.reason, "line 1: unknown mode \"tradition\" (extended or traditional)");
}

// A traced run's record: the program, the compiler and the directory it was
// started from, the option set's options
// (not the trace option), the first line of the status, then the output.
TEST_F(Runner, RunRecordNamesTheCompiler) {
    compiler("   3: <  135>    wreg_Z: v8stk\nprogram.c:11:Fatal [100] -internal- rule 135 has no action yet", 1, {},
             Mode::Traditional);
    bench::RunSettings settings;
    settings.compiler_dir = "/some/bin";
    settings.mode = Mode::Traditional;
    settings.options = {"-O-", "-x"};
    bench::ProgramResult result = run("void main(void) {}\n", settings.options, Mode::Traditional);
    std::string path = (dir_ / "program.c").string();
    EXPECT_EQ(bench::run_record(path, {"-O-"}, settings, result),
              "program: " + path + "\ncompiler: korvash-traditional\ncompilers: /some/bin\noptions: -O-\nstatus: SKIP " + path +
                  " [korvash-traditional] -O- -x: Fatal [100] -internal- rule 135 has no action yet\n" +
                  "   3: <  135>    wreg_Z: v8stk\nprogram.c:11:Fatal [100] -internal- rule 135 has no action yet\n");
    settings.mode = Mode::Extended;
    result.outcome = Outcome::Fail;
    result.reason = "wrong\nsecond line";
    result.compiler_output.clear();
    EXPECT_EQ(bench::run_record(path, {}, settings, result),
              "program: " + path + "\ncompiler: korvash-extended\ncompilers: /some/bin\noptions:\nstatus: FAIL " + path +
                  " -O- -x: wrong\n");
}

// MOVFF WREG, destination + offset as its two records.
void move_w(ObjectBuilder &b, symbol *destination, int32_t offset = 0) {
    b.inst(i18_MOVFF(WREGsym, 0, destination, offset));
    b.inst(i18_MOVFF2(WREGsym, 0, destination, offset));
}

// main stores each byte of values into variables of several types, and the
// program memory holds a word: the object the checks read.
void store(ObjectBuilder &b, const char *name, std::initializer_list<uint8_t> bytes) {
    int offset = 0;
    for (uint8_t value : bytes) {
        b.inst(i18_MOVLW(value));
        move_w(b, b.variable(name), offset++);
    }
}

void typed_variables(ObjectBuilder &b) {
    b.section("vars", COFF_SCN_UDATA);
    b.global("c", COFF_T_CHAR);
    b.reserve(1);
    b.global("i", COFF_T_INT);
    b.reserve(2);
    b.global("s", COFF_T_SHORT);  // a short long: the type does not tell
    b.reserve(3);
    b.global("l", COFF_T_ULONG);
    b.reserve(4);
    b.global("arr", INT_ARRAY, 6);
    b.reserve(6);
    b.section("constants", COFF_SCN_ROMDATA);
    b.global("word_in_rom", COFF_T_UINT);
    b.bytes({0x34, 0x12});
}

void storing_main(ObjectBuilder &b) {
    b.section("text", COFF_SCN_CODE);
    b.global("main", FUNCTION);
    store(b, "c", {0x81});
    store(b, "i", {0xFE, 0xFF});
    store(b, "s", {0x56, 0x34, 0x12});
    store(b, "l", {0xEF, 0xCD, 0xAB, 0x89});
    store(b, "arr", {1, 0, 2, 0, 0x03, 0x80});
}

TEST_F(Runner, ExpectationsReadWhatTheProgramStored) {
    ObjectBuilder b;
    typed_variables(b);
    storing_main(b);
    b.inst(i18_RETURN(0));
    compiles_to(b);
    bench::ProgramResult result = run(
        "/* expect: c == -127 */ /* expect: c == 0x81 */\n"
        "/* expect: i == -2 */\n"
        "/* expect: s:24 == 0x123456 */ /* expect: s+1:16 == 0x1234 */\n"
        "/* expect: l == 0x89ABCDEF */ /* expect: l == -1985229329 */\n"
        "/* expect: arr[0] == 1 */ /* expect: arr[2] == -32765 */ /* expect: arr[1]:8 == 0 */\n"
        "/* expect: arr + 4 : 8 == 3 */\n"
        "/* expect: word_in_rom == 0x1234 */ /* expect: word_in_rom+1:8 == 0x12 */\n");
    EXPECT_EQ(result.outcome, Outcome::Pass) << result.reason;
    EXPECT_GT(result.cycles, 0u);
}

// The profile accounts for every cycle of the run, each under the function
// its instruction belongs to, and lists what ran with its executions.
TEST_F(Runner, ProfileListsEveryCycleByFunction) {
    ObjectBuilder b;
    typed_variables(b);
    storing_main(b);
    b.inst(i18_RETURN(0));
    compiles_to(b);
    bench::ProgramResult result = run("/* expect: c == 0x81 */\n", {}, Mode::Extended, true);
    ASSERT_EQ(result.outcome, Outcome::Pass) << result.reason;
    EXPECT_EQ(result.profile.rfind("profile: " + std::to_string(result.cycles) + " cycles\n", 0), 0u)
        << result.profile;
    EXPECT_NE(result.profile.find("\nmain:\n"), std::string::npos) << result.profile;
    EXPECT_NE(result.profile.find("         1         2  RETURN 0x0\n"), std::string::npos) << result.profile;
    EXPECT_TRUE(run("/* expect: c == 0x81 */\n").profile.empty());
}

// The stores write each byte once and read none; a MOVFF reads its source
// and writes its destination, one byte twice when they are the same.
TEST_F(Runner, CountExpectationsCountEachByteReadAndWritten) {
    ObjectBuilder b;
    typed_variables(b);
    storing_main(b);
    for (const auto &[from, from_offset, to, to_offset] :
         {std::tuple{"c", 0, "c", 0}, std::tuple{"i", 1, "arr", 5}}) {
        b.inst(i18_MOVFF(b.variable(from), from_offset, b.variable(to), to_offset));
        b.inst(i18_MOVFF2(b.variable(from), from_offset, b.variable(to), to_offset));
    }
    b.inst(i18_RETURN(0));
    compiles_to(b);
    bench::ProgramResult result = run(
        "/* expect: writes(l) == 1 */ /* expect: reads(l) == 0 */ /* expect: writes(s:24) == 1 */\n"
        "/* expect: reads(c) == 1 */ /* expect: writes(c) == 2 */ /* expect: c == 0x81 */\n"
        "/* expect: reads(i:8) == 0 */ /* expect: reads(i+1:8) == 1 */ /* expect: writes(arr[1]) == 1 */\n"
        "/* expect: writes(arr+5:8) == 2 */ /* expect: reads(arr:32) == 0 */ /* expect: reads(arr+4:16) == 0 */\n");
    EXPECT_EQ(result.outcome, Outcome::Pass) << result.reason;
    const std::pair<const char *, const char *> cases[] = {
        {"writes(c) == 1", "writes of c+0 (data 0x"},
        {"writes(c) == 1", "): expected 1, actual 2"},
        {"reads(i) == 1", "reads of i+0"},
        {"reads(word_in_rom) == 0", "word_in_rom is in program memory"},
        {"reads(c) == -1", "malformed expectation"},
        {"reads(arr) == 0", "the width of arr is not known"},
    };
    for (const auto &[expectation, message] : cases) {
        SCOPED_TRACE(expectation);
        result = run(std::string("/* expect: ") + expectation + " */\n");
        EXPECT_EQ(result.outcome, Outcome::Fail);
        EXPECT_NE(result.reason.find(message), std::string::npos) << result.reason;
    }
}

TEST_F(Runner, WrongOrUncheckableExpectationsFail) {
    const std::pair<const char *, const char *> cases[] = {
        {"i == 5", "line 1 \"i == 5\": i (16 bits at data 0x"},
        {"i == 5", "): expected 0x0005, actual 0xFFFE"},
        {"arr[2] == 3", "expected 0x0003, actual 0x8003"},
        {"word_in_rom == 0x1235", "at program 0x"},
        {"nothing == 1", "no symbol nothing in the linked program"},
        {"s == 0x123456", "the width of s is not known from its type"},
        {"arr == 1", "the width of arr is not known"},
        {"c[0] == 1", "the width of c is not known"},
        {"arr[3] == 0", "reads beyond the 6 bytes of arr"},
        {"arr+5:16 == 0", "reads beyond the 6 bytes of arr"},
        {"c == 256", "does not fit 8 bits"},
        {"c == -129", "does not fit 8 bits"},
        {"c = 1", "line 1: malformed expectation \"c = 1\""},
        {"c:12 == 1", "malformed expectation"},
        {"c == 0x1FFFFFFFF", "malformed expectation"},
    };
    ObjectBuilder b;
    typed_variables(b);
    storing_main(b);
    b.inst(i18_RETURN(0));
    compiles_to(b);
    for (const auto &[expectation, message] : cases) {
        SCOPED_TRACE(expectation);
        bench::ProgramResult result = run(std::string("/* expect: ") + expectation + " */\n");
        EXPECT_EQ(result.outcome, Outcome::Fail);
        EXPECT_NE(result.reason.find(message), std::string::npos) << result.reason;
    }
}

// Every failing expectation is reported, not only the first.
TEST_F(Runner, AllFailuresAreReported) {
    ObjectBuilder b;
    typed_variables(b);
    storing_main(b);
    b.inst(i18_RETURN(0));
    compiles_to(b);
    bench::ProgramResult result = run("/* expect: c == 1 */\n/* expect: i == -2 */\n/* expect: l == 3 */\n");
    EXPECT_EQ(result.outcome, Outcome::Fail);
    EXPECT_NE(result.reason.find("line 1 \"c == 1\""), std::string::npos) << result.reason;
    EXPECT_EQ(result.reason.find("line 2"), std::string::npos) << result.reason;
    EXPECT_NE(result.reason.find("line 3 \"l == 3\""), std::string::npos) << result.reason;
}

TEST_F(Runner, RunsThatDoNotEndByMainsReturnFail) {
    struct Fault {
        const char *what;
        void (*ending)(ObjectBuilder &);
        const char *message;
    };
    const Fault faults[] = {
        {"a loop", [](ObjectBuilder &b) { b.inst(i18_BRA(-1)); }, "the run ended by cycle cap"},
        {"a byte left on the software stack",
         [](ObjectBuilder &b) {
             move_w(b, POSTINC1sym);
             b.inst(i18_RETURN(0));
         },
         "FSR1 is 0xA01 after main returned, not the stack base 0xA00"},
        {"a frame pointer not restored",
         [](ObjectBuilder &b) {
             move_w(b, FSR2Lsym);
             b.inst(i18_RETURN(0));
         },
         "FSR2 is 0xA80 after main returned"},
    };
    for (const Fault &fault : faults) {
        SCOPED_TRACE(fault.what);
        ObjectBuilder b;
        typed_variables(b);
        storing_main(b);
        b.inst(i18_MOVLW(0x80));
        fault.ending(b);
        compiles_to(b);
        bench::ProgramResult result = run("/* expect: c == -127 */\n");
        EXPECT_EQ(result.outcome, Outcome::Fail);
        EXPECT_NE(result.reason.find(fault.message), std::string::npos) << result.reason;
    }
}

// The mode reaches the loader and the core: a non-extended object with a
// byte in an access section, which only the non-extended mode places
// (0x000..0x05F), written with the access bit 0, which only the non-extended
// core takes as that address; the extended mode refuses the object.
TEST_F(Runner, TraditionalObjectsRunOnTheNonExtendedCore) {
    ObjectBuilder b(false);
    b.section("near_vars", COFF_SCN_UDATA, COFF_STYP_ACCESS);
    b.global("near_byte", COFF_T_UCHAR);
    b.reserve(1);
    b.section("vars", COFF_SCN_UDATA);
    b.global("copy", COFF_T_UCHAR);
    b.reserve(1);
    b.section("text", COFF_SCN_CODE);
    b.global("main", FUNCTION);
    b.inst(i18_MOVLW(0x5A));
    b.inst(i18_MOVWF(b.variable("near_byte", true), 0));
    b.inst(i18_MOVFF(b.variable("near_byte", true), 0, b.variable("copy"), 0));
    b.inst(i18_MOVFF2(b.variable("near_byte", true), 0, b.variable("copy"), 0));
    b.inst(i18_RETURN(0));
    compiles_to(b, Mode::Traditional);
    const char source[] = "/* expect: near_byte == 0x5A */ /* expect: copy == 0x5A */\n";
    bench::ProgramResult result = run(source, {}, Mode::Traditional);
    EXPECT_EQ(result.outcome, Outcome::Pass) << result.reason;
    EXPECT_GT(result.cycles, 0u);

    compiles_to(b, Mode::Extended);
    result = run(source, {}, Mode::Extended);
    EXPECT_EQ(result.outcome, Outcome::Fail);
    EXPECT_NE(result.reason.find("the link failed: "), std::string::npos) << result.reason;
}

// "interrupt:" raises each named interrupt after main returns: the high
// vector adds 1 to c, the low one adds 0x10, and both return with RETFIE.
// A routine that never returns fails the run, naming the interrupt.
TEST_F(Runner, InterruptsRaisedAfterMainReturns) {
    for (bool returns : {true, false}) {
        SCOPED_TRACE(returns ? "routines return" : "the low routine loops");
        ObjectBuilder b;
        typed_variables(b);
        storing_main(b);  // c = 0x81
        b.inst(i18_RETURN(0));
        // A vector that adds amount to c and ends with its last instruction.
        auto vector = [&b](const char *name, uint32_t address, int amount, ins *last) {
            b.section(name, COFF_SCN_CODE, COFF_STYP_ABS, address);
            b.inst(i18_MOVFF(b.variable("c"), 0, WREGsym, 0));
            b.inst(i18_MOVFF2(b.variable("c"), 0, WREGsym, 0));
            b.inst(i18_ADDLW(amount));
            move_w(b, b.variable("c"));
            b.inst(last);
        };
        vector("high_vector", 0x08, 1, i18_RETFIE(1));
        vector("low_vector", 0x18, 0x10, returns ? i18_RETFIE(1) : i18_BRA(-1));
        compiles_to(b);
        bench::ProgramResult result = run("/* interrupt: high low */ /* interrupt: high */\n"
                                          "/* expect: c:8 == 0x93 */\n");
        if (returns) {
            EXPECT_EQ(result.outcome, Outcome::Pass) << result.reason;
        } else {
            EXPECT_EQ(result.outcome, Outcome::Fail);
            EXPECT_NE(result.reason.find("not by the low-priority interrupt routine's return"), std::string::npos)
                << result.reason;
        }
    }
    bench::ProgramAnnotations a;
    std::string error;
    EXPECT_FALSE(bench::parse_annotations("/* interrupt: medium */\n", &a, &error));
    EXPECT_NE(error.find("unknown interrupt \"medium\""), std::string::npos) << error;
}

// "interrupt-every:" (or the settings) runs the program a second time with
// interrupts at every boundary of main: a routine that keeps what it changes
// passes and the status counts its entries; one that changes W breaks what
// main stores, which the expectations of the interrupted run tell; one that
// changes a byte that only a count names differs from the run without
// interrupts; one that never returns fails.
TEST_F(Runner, InterruptsWhileMainRuns) {
    struct Row {
        const char *name;
        void (*routine)(ObjectBuilder &b);
        const char *reason;  // a part of the failure's; null: the run passes
    };
    const Row rows[] = {
        {"keeps W", [](ObjectBuilder &b) { b.inst(i18_MOVLW(0x55)); b.inst(i18_RETFIE(1)); }, nullptr},
        {"changes W", [](ObjectBuilder &b) { b.inst(i18_MOVLW(0x55)); b.inst(i18_RETFIE(0)); },
         "\": c (8 bits at data 0x"},
        {"changes a counted byte",
         [](ObjectBuilder &b) {
             b.inst(i18_MOVLW(0xAA));
             move_w(b, b.variable("arr"), 5);
             b.inst(i18_RETFIE(1));
         },
         "line 2 \"reads(arr+5:8) == 0\": arr holds 0xAA, without interrupts 0x80"},
        {"never returns", [](ObjectBuilder &b) { b.inst(i18_BRA(-1)); }, "has not returned"},
    };
    for (const char *source : {"high", "low"})
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(source) + ": " + row.name);
            ObjectBuilder b;
            typed_variables(b);
            storing_main(b);
            b.inst(i18_RETURN(0));
            for (const auto &[name, address] : {std::pair{"high_vector", 0x08}, std::pair{"low_vector", 0x18}}) {
                b.section(name, COFF_SCN_CODE, COFF_STYP_ABS, address);
                row.routine(b);
            }
            compiles_to(b);
            const std::string every = std::string(source) + " 1 3";
            bench::ProgramResult result = run("/* interrupt-every: " + every + " */ /* expect: c == 0x81 */\n"
                                              "/* expect: reads(arr+5:8) == 0 */ /* expect: l == 0x89ABCDEF */\n");
            const std::string with = "with interrupts (" + every + ", ";
            if (!row.reason) {
                EXPECT_EQ(result.outcome, Outcome::Pass) << result.reason;
                // storing_main's instructions, each a boundary: 16 stores of two, the return.
                EXPECT_EQ(result.interrupts_taken, 33u);
                EXPECT_GT(result.interrupted_cycles, result.cycles);
            } else {
                EXPECT_EQ(result.outcome, Outcome::Fail);
                EXPECT_NE(result.reason.find(with), std::string::npos) << result.reason;
                EXPECT_NE(result.reason.find(row.reason), std::string::npos) << result.reason;
            }
        }

    // The settings' plan, shown in the status line with the interrupts taken.
    ObjectBuilder b;
    typed_variables(b);
    storing_main(b);
    b.inst(i18_RETURN(0));
    b.section("high_vector", COFF_SCN_CODE, COFF_STYP_ABS, 0x08);
    b.inst(i18_RETFIE(1));
    compiles_to(b);
    fs::path source = dir_ / "program.c";
    write_file(source, "/* expect: c == 0x81 */\n");
    bench::RunSettings settings;
    settings.compiler_dir = dir_.string();
    settings.interrupt_every = {bench::InterruptSource::High, 4, 11};
    bench::ProgramResult result = bench::run_program(source.string(), settings);
    EXPECT_EQ(result.outcome, Outcome::Pass) << result.reason;
    EXPECT_GT(result.interrupts_taken, 0u);
    EXPECT_LT(result.interrupts_taken, 33u);
    EXPECT_NE(bench::status_line("program.c", settings, result)
                  .find(" interrupt-every high 4 11 (" + std::to_string(result.cycles) +
                        " cycles; with interrupts high 4 11: " + std::to_string(result.interrupted_cycles) +
                        " cycles, " +
                        std::to_string(result.interrupts_taken) + " interrupts taken)"),
              std::string::npos)
        << bench::status_line("program.c", settings, result);

    for (const char *comment : {"high 0 1", "medium 4 1", "high 4", "high 4 1 2", "high -4 1"}) {
        bench::ProgramAnnotations a;
        std::string error;
        EXPECT_FALSE(bench::parse_annotations(std::string("/* interrupt-every: ") + comment + " */\n", &a, &error))
            << comment;
        EXPECT_NE(error.find("malformed interrupt-every"), std::string::npos) << error;
    }
    // A budget of 4 interrupts stretches the period to 2 x main's cycles / 4.
    settings.interrupt_budget = 4;
    result = bench::run_program(source.string(), settings);
    EXPECT_EQ(result.outcome, Outcome::Pass) << result.reason;
    EXPECT_EQ(result.interrupt_every.period, result.cycles / 2);
    EXPECT_LE(result.interrupts_taken, 4u);
    bench::ProgramAnnotations a;
    std::string error;
    EXPECT_FALSE(bench::parse_annotations("/* interrupt-every: low 4 1 */ /* interrupt-every: low 4 2 */\n", &a, &error));
    bench::ProgramAnnotations both;
    ASSERT_TRUE(bench::parse_annotations("/* interrupt-every: both 0x10 7 */\n", &both, &error)) << error;
    EXPECT_EQ(both.interrupt_every.source, bench::InterruptSource::Both);
    EXPECT_EQ(both.interrupt_every.period, 16u);
    EXPECT_EQ(both.interrupt_every.seed, 7u);
}

TEST_F(Runner, LinkFailuresFail) {
    ObjectBuilder b;
    typed_variables(b);  // no main
    compiles_to(b);
    bench::ProgramResult result = run("/* expect: c == 0 */\n");
    EXPECT_EQ(result.outcome, Outcome::Fail);
    EXPECT_NE(result.reason.find("the link failed: "), std::string::npos) << result.reason;
    EXPECT_NE(result.reason.find("main"), std::string::npos) << result.reason;
}

// A program of several units: every unit named by "units:" (relative to the
// program's folder) is compiled with the same command, into an object of
// its own, and all objects are linked; the stand-in compiler delivers the
// object built here under the source's name and fails for any other source.
// "ends-at:" ends the run when PC reaches a function's entry, as main's
// return would, for a main that loops for ever: here main stores, calls
// finished (whose store must not run) and spins. The checks read what main
// stored, the interrupts while main runs end there too, and those after the
// end enter from the loader's exit address (the high vector adds 1 to c). A
// name that is no code symbol fails the run, naming it.
TEST_F(Runner, RunsEndAtTheNamedFunction) {
    ObjectBuilder b;
    typed_variables(b);
    storing_main(b);  // c = 0x81
    b.inst(i18_CALL(b.variable("finished"), 0, 0));
    b.inst(i18_CALL2(b.variable("finished"), 0));
    b.inst(i18_BRA(-1));
    b.global("finished", FUNCTION);
    store(b, "c", {0x55});
    b.inst(i18_RETURN(0));
    b.section("high_vector", COFF_SCN_CODE, COFF_STYP_ABS, 0x08);
    b.inst(i18_MOVFF(b.variable("c"), 0, WREGsym, 0));
    b.inst(i18_MOVFF2(b.variable("c"), 0, WREGsym, 0));
    b.inst(i18_ADDLW(1));
    move_w(b, b.variable("c"));
    b.inst(i18_RETFIE(1));
    b.section("low_vector", COFF_SCN_CODE, COFF_STYP_ABS, 0x18);
    b.inst(i18_RETFIE(1));
    compiles_to(b);
    struct Row {
        const char *annotations;
        const char *reason;  // a part of the failure's; null: the run passes
    };
    const Row rows[] = {
        {"/* ends-at: finished */ /* expect: c == 0x81 */ /* expect: l == 0x89ABCDEF */", nullptr},
        {"/* ends-at: finished */ /* interrupt: high */ /* interrupt-every: low 1 3 */ /* expect: c == 0x82 */",
         nullptr},
        {"/* expect: c == 0x81 */", "the run ended by cycle cap"},
        {"/* ends-at: absent */ /* expect: c == 0x81 */", "the ends-at function absent is no symbol of the program's code"},
        {"/* ends-at: c */ /* expect: c == 0x81 */", "the ends-at function c is no symbol of the program's code"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.annotations);
        bench::ProgramResult result = run(std::string(row.annotations) + "\n");
        if (!row.reason) {
            EXPECT_EQ(result.outcome, Outcome::Pass) << result.reason;
        } else {
            EXPECT_EQ(result.outcome, Outcome::Fail);
            EXPECT_NE(result.reason.find(row.reason), std::string::npos) << result.reason;
        }
    }
    bench::ProgramResult interrupted = run("/* ends-at: finished */ /* interrupt-every: low 1 3 */\n");
    EXPECT_EQ(interrupted.outcome, Outcome::Pass) << interrupted.reason;
    EXPECT_GT(interrupted.interrupts_taken, 0u);
    bench::ProgramAnnotations a;
    std::string error;
    ASSERT_TRUE(bench::parse_annotations("/* ends-at:  finished */\n", &a, &error)) << error;
    EXPECT_EQ(a.ends_at, "finished");
    for (const char *text : {"/* ends-at: */\n", "/* ends-at: f g */\n", "/* ends-at: f */ /* ends-at: f */\n"}) {
        bench::ProgramAnnotations twice;
        EXPECT_FALSE(bench::parse_annotations(text, &twice, &error)) << text;
        EXPECT_NE(error.find("a program names one ends-at function, once"), std::string::npos) << error;
    }
}

TEST_F(Runner, ProgramsOfSeveralUnits) {
    fs::create_directories(dir_ / "units");
    ObjectBuilder main_unit, other_unit;
    main_unit.section("code_main", COFF_SCN_CODE);
    main_unit.global("main", FUNCTION);
    main_unit.inst(i18_CALL(main_unit.variable("helper"), 0, 0));
    main_unit.inst(i18_CALL2(main_unit.variable("helper"), 0));
    main_unit.inst(i18_RETURN(0));
    other_unit.section("vars_b", COFF_SCN_UDATA);
    other_unit.global("out", COFF_T_UCHAR);
    other_unit.reserve(1);
    other_unit.section("code_b", COFF_SCN_CODE);
    other_unit.global("helper", FUNCTION);
    other_unit.inst(i18_MOVLW(0x5A));
    move_w(other_unit, other_unit.variable("out"));
    other_unit.inst(i18_RETURN(0));
    ASSERT_TRUE(main_unit.write((dir_ / "program.o").string()));
    ASSERT_TRUE(other_unit.write((dir_ / "b.o").string()));
    fs::path script = dir_ / bench::compiler_name(Mode::Extended);
    write_file(script, "#!/bin/sh\nprintf '%s ' \"$@\" >> '" + (dir_ / "commands.txt").string() +
                           "'\necho >> '" + (dir_ / "commands.txt").string() +
                           "'\nfor last; do :; done\nobject=\n"
                           "while [ $# -gt 0 ]; do if [ \"$1\" = -fo ]; then object=$2; fi; shift; done\n"
                           "built='" + dir_.string() + "'/$(basename \"$last\" .c).o\n"
                           "if [ -f \"$built\" ]; then echo \"compiled $last\"; cp \"$built\" \"$object\"; exit 0; fi\n"
                           "echo \"$last:1:Error [1105] symbol 'x' has not been defined\"; exit 1\n");
    fs::permissions(script, fs::perms::owner_all);
    write_file(dir_ / "units" / "b.c", "void helper(void) {}\n");

    bench::ProgramResult result =
        run("/* units: units/b.c */ /* options: -w3 */\n/* expect: out == 0x5A */\n", {"-O-"});
    EXPECT_EQ(result.outcome, Outcome::Pass) << result.reason;
    std::istringstream commands(read_file(dir_ / "commands.txt"));
    std::string program_command, unit_command;
    std::getline(commands, program_command);
    std::getline(commands, unit_command);
    EXPECT_NE(program_command.find("-p 8F8722 -O- -w3 -fo "), std::string::npos) << program_command;
    EXPECT_NE(unit_command.find("-p 8F8722 -O- -w3 -fo "), std::string::npos) << unit_command;
    EXPECT_NE(unit_command.find((dir_ / "units" / "b.c").string()), std::string::npos) << unit_command;
    EXPECT_NE(result.compiler_output.find("compiled " + (dir_ / "program.c").string() + "\nunit: " +
                                          (dir_ / "units" / "b.c").string() + "\ncompiled "),
              std::string::npos)
        << result.compiler_output;

    result = run("/* units: units/missing.c */\n");
    EXPECT_EQ(result.outcome, Outcome::Fail);
    EXPECT_NE(result.reason.find("the unit " + (dir_ / "units" / "missing.c").string() +
                                 " that the program names is no file"),
              std::string::npos)
        << result.reason;

    write_file(dir_ / "units" / "c.c", "int x;\n");
    result = run("/* units: units/b.c units/c.c */\n");
    EXPECT_EQ(result.outcome, Outcome::Fail);
    EXPECT_NE(result.reason.find("exit status 1"), std::string::npos) << result.reason;
    EXPECT_NE(result.reason.find("c.c:1:Error [1105]"), std::string::npos) << result.reason;

    // The same object twice: the link names the duplicate.
    fs::copy_file(dir_ / "b.o", dir_ / "c.o");
    result = run("/* units: units/b.c units/c.c */\n");
    EXPECT_EQ(result.outcome, Outcome::Fail);
    EXPECT_NE(result.reason.find("duplicate definition of 'out'"), std::string::npos) << result.reason;
    EXPECT_NE(result.reason.find("unit2_c.o"), std::string::npos) << result.reason;
}

TEST(Annotations, ParsedForms) {
    bench::ProgramAnnotations a;
    std::string error;
    ASSERT_TRUE(bench::parse_annotations("x = 1; /* expect: v[3]+2:24 == -0x10 */\n"
                                         "/*options: -Oi  -k */ /* plain comment */\n"
                                         "/* expect:w==7*/\n",
                                         &a, &error))
        << error;
    ASSERT_EQ(a.expectations.size(), 2u);
    const bench::Expectation &e = a.expectations[0];
    EXPECT_EQ(e.line, 1);
    EXPECT_EQ(e.symbol, "v");
    EXPECT_TRUE(e.indexed);
    EXPECT_EQ(e.index, 3u);
    EXPECT_EQ(e.offset, 2u);
    EXPECT_EQ(e.width, 24);
    EXPECT_EQ(e.value, -0x10);
    EXPECT_EQ(a.expectations[1].symbol, "w");
    EXPECT_EQ(a.expectations[1].line, 3);
    EXPECT_FALSE(a.expectations[1].indexed);
    EXPECT_EQ(a.expectations[1].width, 0);
    EXPECT_EQ(a.options, (std::vector<std::string>{"-Oi", "-k"}));
    EXPECT_TRUE(a.units.empty());
    ASSERT_TRUE(bench::parse_annotations("/* units: units/a_b.c  units/a_c.c */\n", &a, &error)) << error;
    EXPECT_EQ(a.units, (std::vector<std::string>{"units/a_b.c", "units/a_c.c"}));
}

TEST(Annotations, DeviceNamesOneProcessorOnce) {
    struct Case {
        const char *text;
        bool accepted;
        const char *device;
    };
    const Case cases[] = {
        {"int x;\n", true, ""},
        {"/* device: 8F8828 */\n", true, "8F8828"},
        {"/* device:  8J6715  */ /* expect: c == 1 */\n", true, "8J6715"},
        {"/* device: */\n", false, ""},
        {"/* device: 8F8828 8F8722 */\n", false, ""},
        {"/* device: 8F8828 */\n/* device: 8F8828 */\n", false, ""},
    };
    for (const Case &c : cases) {
        bench::ProgramAnnotations a;
        std::string error;
        EXPECT_EQ(bench::parse_annotations(c.text, &a, &error), c.accepted) << c.text << error;
        if (c.accepted) {
            EXPECT_EQ(a.device, c.device) << c.text;
        }
    }
}

}  // namespace
