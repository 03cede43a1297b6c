// An object written by the real korvash-extended (a unit of data
// declarations) linked with a hand-built main: its idata is copied to data
// memory, its romdata is read with TBLRD, and symbol() tells sizes, types
// and spaces as the runner of compiled programs needs them.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/bench-loader/fixture.h"

extern char **environ;

namespace loader_test {
namespace {

namespace fs = std::filesystem;

class CompiledObject : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/korvash-bench-loader-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = fs::canonical(pattern);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Compiles the source with korvash-extended in the scratch directory;
    // the object's path, or "" (with the test failed) when it did not work.
    std::string compile(const std::string &source) {
        const fs::path c_file = dir_ / "data.c";
        std::ofstream(c_file) << source;
        std::string program = (fs::path(KORVASH_BIN_DIR) / "korvash-extended").string();
        std::string device = "8F8722", processor = "-p", path = c_file.string();
        std::vector<char *> argv = {program.data(), processor.data(), device.data(), path.data(), nullptr};
        const std::string output = (dir_ / "compiler.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the compiler keeps its tables by design
        const fs::path cwd = fs::current_path();
        fs::current_path(dir_);
        pid_t pid;
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        fs::current_path(cwd);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0) << program;
        int status = 0;
        if (spawned == 0)
            waitpid(pid, &status, 0);
        const fs::path object = dir_ / "data.o";
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(object)) {
            std::ifstream in(output);
            ADD_FAILURE() << "compilation failed: " << std::string(std::istreambuf_iterator<char>(in), {});
            return "";
        }
        return object.string();
    }

    fs::path dir_;
};

TEST_F(CompiledObject, IdataIsCopiedAndRomdataReadable) {
    const std::string object = compile("int a = 0x1205;\nrom char r[3] = {1, 2, 3};\nchar b;\n");
    ASSERT_NE(object, "");

    // main: out[0..1] = a; out[2..3] = r[1..2] through TBLRD*+; b = 0x77.
    ObjectBuilder m(true);
    symbol *out = m.variable("out"), *a = m.variable("a"), *r = m.variable("r"), *b = m.variable("b");
    m.section("vars", COFF_SCN_UDATA);
    m.global("out", COFF_DT_ARY << 4 | COFF_T_UCHAR, 4);
    m.reserve(4);
    begin_main(m);
    movff(m, a, 0, out, 0);
    movff(m, a, 1, out, 1);
    emit(m, {i18_LADDRL(r, 1), i18_MOVWF(TBLPTRLsym, 0), i18_LADDRH(r, 1), i18_MOVWF(TBLPTRHsym, 0),
             i18_LADDRU(r, 1), i18_MOVWF(TBLPTRUsym, 0), i18_TBLRDPOSTINC()});
    movff(m, TABLATsym, 0, out, 2);
    m.inst(i18_TBLRDPOSTINC());
    movff(m, TABLATsym, 0, out, 3);
    m.inst(i18_MOVLW(0x77));
    movff(m, WREGsym, 0, b, 0);
    m.inst(i18_RETURN(0));

    Bench bench(true);
    ASSERT_TRUE(bench.loader.add_file(object)) << bench.loader.error();
    bench.add(m, "main.o");
    ASSERT_TRUE(bench.loader.link(bench.core)) << bench.loader.error();

    const LinkedSymbol *sa = bench.loader.symbol("a");
    const LinkedSymbol *sr = bench.loader.symbol("r");
    const LinkedSymbol *sb = bench.loader.symbol("b");
    ASSERT_TRUE(sa && sr && sb);
    EXPECT_EQ(sa->coff_type, COFF_T_INT);
    EXPECT_EQ(sa->size, 2u);
    EXPECT_FALSE(sa->program);
    EXPECT_EQ(sr->coff_type, COFF_DT_ARY << 4 | COFF_T_CHAR);
    EXPECT_EQ(sr->size, 3u);
    EXPECT_TRUE(sr->program);
    EXPECT_EQ(sb->size, 1u);
    EXPECT_FALSE(sb->program);
    // The start-up's copy happened at link time.
    EXPECT_EQ(bench.core.peek_n(static_cast<uint16_t>(sa->address), 2), 0x1205u);
    EXPECT_EQ(bench.core.program_byte(sr->address + 2), 3);

    ASSERT_EQ(bench.core.run(CYCLE_CAP), Stop::Returned) << bench.core.stop_reason();
    EXPECT_EQ(bench.core.peek_n(static_cast<uint16_t>(bench.address("out")), 4), 0x03021205u);
    EXPECT_EQ(bench.core.peek(static_cast<uint16_t>(sb->address)), 0x77);
}

// A compiled main writes every peripheral register through its extern near
// symbol: each resolves to its register, whose bytes hold what was written,
// low byte first.
TEST_F(CompiledObject, PeripheralRegistersResolveAndHoldWhatIsWritten) {
    static const char *const types[] = {"", "unsigned char", "unsigned int", "unsigned short long",
                                        "unsigned long"};
    std::string declarations, body;
    std::vector<uint32_t> values;
    for (const Peripheral &r : peripheral_registers()) {
        uint32_t value = 0;
        for (uint32_t k = 0; k < r.size; k++)
            value |= uint32_t(values.size() * 8 + k + 1) << (8 * k);  // distinct bytes
        values.push_back(value);
        declarations += std::string("extern volatile near ") + types[r.size] + " " + r.name + ";\n";
        body += std::string("    ") + r.name + " = " + std::to_string(value) + "UL;\n";
    }
    const std::string object = compile(declarations + "void main(void)\n{\n" + body + "}\n");
    ASSERT_NE(object, "");

    Bench bench(true);
    ASSERT_TRUE(bench.loader.add_file(object)) << bench.loader.error();
    ASSERT_TRUE(bench.loader.link(bench.core)) << bench.loader.error();
    ASSERT_EQ(bench.core.run(CYCLE_CAP), Stop::Returned) << bench.core.stop_reason();
    std::set<uint32_t> used;
    for (size_t i = 0; i < values.size(); i++) {
        const Peripheral &r = peripheral_registers()[i];
        const LinkedSymbol *s = bench.loader.symbol(r.name);
        ASSERT_NE(s, nullptr) << r.name;
        EXPECT_EQ(s->address, r.address) << r.name;
        EXPECT_EQ(s->size, r.size) << r.name;
        EXPECT_FALSE(s->program) << r.name;
        // Special function registers without side effects, none sharing a byte.
        EXPECT_GE(r.address, SFR_BASE) << r.name;
        EXPECT_LE(r.address + r.size, unsigned(STATUS)) << r.name;
        for (uint32_t k = 0; k < r.size; k++)
            EXPECT_TRUE(used.insert(r.address + k).second) << r.name << " overlaps another";
        EXPECT_EQ(bench.core.peek_n(r.address, static_cast<int>(r.size)), values[i]) << r.name;
    }
}

}  // namespace
}  // namespace loader_test
