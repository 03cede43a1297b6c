// Faults of objects and of the code in them are reported with a message
// that names what and where; damaged objects and files never crash the
// loader.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "tests/bench-loader/fixture.h"

namespace loader_test {
namespace {

namespace fs = std::filesystem;

struct ErrorCase {
    const char *name;
    bool extended;
    std::function<void(Bench &)> add;  // adds the objects
    std::vector<const char *> message;  // parts of the error text
};

// main's code in section "text" of object "test.o": body, then RETURN.
std::function<void(Bench &)> main_with(std::function<void(ObjectBuilder &)> body, bool extended = true) {
    return [body, extended](Bench &bench) {
        ObjectBuilder b(extended);
        b.section("vars", COFF_SCN_UDATA);
        b.global("out", COFF_T_UCHAR);
        b.reserve(2);
        begin_main(b);
        body(b);
        b.inst(i18_RETURN(0));
        bench.add(b);
    };
}

std::function<void(Bench &)> with_section(const char *name, int kind, uint32_t attributes, uint32_t address,
                                          uint32_t size) {
    return [=](Bench &bench) {
        ObjectBuilder b;
        b.section(name, kind, attributes, address);
        if (kind == COFF_SCN_CODE)
            for (uint32_t i = 0; i < size; i += 2)
                b.inst(i18_NOP());
        else
            b.reserve(size);
        simple_program(b);
        bench.add(b);
    };
}

// Objects a.o (with main) and b.o, each with a section "common" of the
// given kind, attributes and address, 2 bytes (or one word) large, both of
// one mode.
struct CommonSection {
    int kind;
    uint32_t attributes;
    uint32_t address;
};
std::function<void(Bench &)> common_sections(CommonSection first, CommonSection second, bool extended = true) {
    return [=](Bench &bench) {
        ObjectBuilder a(extended), b(extended);
        for (auto [builder, section] : {std::make_pair(&a, first), std::make_pair(&b, second)}) {
            builder->section("common", section.kind, section.attributes, section.address);
            if (section.kind == COFF_SCN_CODE)
                builder->inst(i18_NOP());
            else if (section.kind == COFF_SCN_UDATA)
                builder->reserve(2);
            else
                builder->bytes({1, 2});
        }
        simple_program(a);
        bench.add(a, "a.o");
        bench.add(b, "b.o");
    };
}

const ErrorCase s_cases[] = {
    {"UnresolvedSymbol", true,
     main_with([](ObjectBuilder &b) {
         symbol *missing = b.variable("missing");
         emit(b, {i18_CALL(missing, 0, 0), i18_CALL2(missing, 0)});
     }),
     {"unresolved symbol 'missing'", "section 'text'", "object 'test.o'"}},
    {"DuplicateGlobal", true,
     [](Bench &bench) {
         ObjectBuilder a, b;
         simple_program(a);
         b.section("code_b", COFF_SCN_CODE);
         b.global("main", FUNCTION_TYPE);
         b.inst(i18_RETURN(0));
         bench.add(a, "a.o");
         bench.add(b, "b.o");
     },
     {"duplicate definition of 'main'", "object 'a.o'", "object 'b.o'"}},
    {"DuplicateOfRegister", true,
     [](Bench &bench) {
         ObjectBuilder b;
         b.section("regs", COFF_SCN_UDATA);
         b.global("WREG");
         b.reserve(1);
         simple_program(b);
         bench.add(b);
     },
     {"duplicate definition of 'WREG'", "a register"}},
    {"OverlappingAbsoluteSections", true,
     [](Bench &bench) {
         ObjectBuilder b;
         b.section("one", COFF_SCN_UDATA, COFF_STYP_ABS, 0x300);
         b.reserve(16);
         b.section("two", COFF_SCN_IDATA, COFF_STYP_ABS, 0x30F);
         b.byte(1);
         simple_program(b);
         bench.add(b);
     },
     {"section 'two'", "overlaps section 'one'"}},
    {"DataOnTheStack", true, with_section("low_stack", COFF_SCN_UDATA, COFF_STYP_ABS, 0xA10, 4),
     {"section 'low_stack'", "the software stack"}},
    {"DataOnTheSfrs", true, with_section("ports", COFF_SCN_UDATA, COFF_STYP_ABS, 0xF80, 1),
     {"section 'ports'", "the special function registers"}},
    {"DataInTheIndexedWindow", true, with_section("window", COFF_SCN_UDATA, COFF_STYP_ABS, 0x20, 1),
     {"section 'window'", "FSR2-indexed window"}},
    {"CodeOverTheStartUp", true, with_section("early", COFF_SCN_CODE, COFF_STYP_ABS, 0x108, 4),
     {"section 'early'", "the start-up code"}},
    {"CodeAtAnOddAddress", true, with_section("odd", COFF_SCN_CODE, COFF_STYP_ABS, 0x801, 2),
     {"section 'odd'", "odd address"}},
    {"DataBeyondMemory", true, with_section("far_out", COFF_SCN_UDATA, 0, 0, 0x900),
     {"no room for section 'far_out'"}},
    {"UnknownType", true, main_with([](ObjectBuilder &b) { b.word(0, 99, "out"); }),
     {"unknown relocation type 99", "section 'text'", "object 'test.o'"}},
    {"TypeDoesNotApply", true, main_with([](ObjectBuilder &b) { b.word(0x0E00, RELOCT_CALL, "main"); }),
     {"relocation type 1 does not apply to", "section 'text'"}},
    {"ConditionalBranchOutOfReach", true,
     main_with([](ObjectBuilder &b) {
         b.inst(symbol_operand(BZ, b.code_label("far"), RELOCT_CONDBRA));
         for (int i = 0; i < 128; i++)
             b.inst(i18_NOP());
         b.label("far");
     }),
     {"out of reach of BZ"}},
    {"BranchOutOfReach", true,
     [](Bench &bench) {
         ObjectBuilder b;
         begin_main(b);
         b.inst(symbol_operand(RCALL, b.code_label("sub"), RELOCT_BRA_RCALL));
         b.inst(i18_RETURN(0));
         b.section("distant", COFF_SCN_CODE, COFF_STYP_ABS, 0x4000);
         b.label("sub");
         b.inst(i18_RETURN(0));
         bench.add(b);
     },
     {"out of reach of RCALL"}},
    {"AccessBitZeroToBankedVariable", true,
     main_with([](ObjectBuilder &b) { b.inst(i18_MOVWF(b.variable("out", true), 0)); }),
     {"MOVWF reaches", "through the access bank", "section 'text'"}},
    {"AccessBitZeroToBankedVariableTraditional", false,
     main_with([](ObjectBuilder &b) { b.inst(i18_CLRF(b.variable("out", true), 0)); }, false),
     {"CLRF reaches", "through the access bank"}},
    {"MovffFromProgramAddress", true,
     [](Bench &bench) {
         ObjectBuilder b;
         b.section("far_code", COFF_SCN_CODE, COFF_STYP_ABS, 0x4000);
         b.global("far_fn", FUNCTION_TYPE);
         b.inst(i18_RETURN(0));
         begin_main(b);
         movff(b, b.variable("far_fn"), 0, b.variable("main"), 0);
         bench.add(b);
     },
     {"0x4000 does not fit the data address of MOVFF"}},
    {"NoEntry", true,
     [](Bench &bench) {
         ObjectBuilder b;
         b.section("text", COFF_SCN_CODE);
         b.global("not_main", FUNCTION_TYPE);
         b.inst(i18_RETURN(0));
         bench.add(b);
     },
     {"entry function 'main'"}},
    {"ModeMismatch", false, [](Bench &bench) {
         ObjectBuilder b(true);
         simple_program(b);
         bench.add(b);
     },
     {"object 'test.o'", "compiled for the extended instruction set"}},
    {"CodeRelocationInData", true,
     [](Bench &bench) {
         ObjectBuilder b;
         b.section("ptrs", COFF_SCN_IDATA);
         b.address_byte(RELOCT_CALL, "main");
         simple_program(b);
         bench.add(b);
     },
     {"relocation type 1 does not apply to a data byte", "section 'ptrs'"}},
    {"SectionSizeOfNoSection", true,
     main_with([](ObjectBuilder &b) { b.inst(i18_LSCNSIZEL(b.variable(".nowhere"), 0)); }),
     {"names '.nowhere', which is no section"}},
    {"UnresolvedAcrossObjects", true,
     [](Bench &bench) {
         ObjectBuilder a, b;
         simple_program(a);
         b.section("code_b", COFF_SCN_CODE);
         b.global("helper", FUNCTION_TYPE);
         movff(b, WREGsym, 0, b.variable("counter"), 0);
         b.inst(i18_RETURN(0));
         bench.add(a, "a.o");
         bench.add(b, "b.o");
     },
     {"unresolved symbol 'counter'", "section 'code_b'", "object 'b.o'"}},
    {"DuplicateDataAcrossObjects", true,
     [](Bench &bench) {
         ObjectBuilder a, b;
         simple_program(a);
         b.section("vars_b", COFF_SCN_UDATA);
         b.global("out", COFF_T_UCHAR);
         b.reserve(1);
         bench.add(a, "a.o");
         bench.add(b, "b.o");
     },
     {"duplicate definition of 'out'", "section 'vars' of object 'a.o'", "section 'vars_b' of object 'b.o'"}},
    {"OverlayAndPlainOfOneName", true,
     common_sections({COFF_SCN_UDATA, COFF_STYP_OVERLAY, 0}, {COFF_SCN_UDATA, 0, 0}),
     {"section 'common' of object 'b.o' is without attributes", "section 'common' of object 'a.o' is overlay",
      "must agree"}},
    {"SharedAndPlainOfOneName", true,
     common_sections({COFF_SCN_UDATA, 0, 0}, {COFF_SCN_UDATA, COFF_STYP_SHARED, 0}),
     {"section 'common' of object 'b.o' is shared", "object 'a.o' is without attributes"}},
    {"OverlayAccessAndBankedOfOneName", false,
     common_sections({COFF_SCN_UDATA, COFF_STYP_OVERLAY | COFF_STYP_ACCESS, 0},
                     {COFF_SCN_UDATA, COFF_STYP_OVERLAY, 0}, false),
     {"object 'b.o' is overlay,", "object 'a.o' is access, overlay"}},
    {"OverlayOfTwoKinds", true,
     common_sections({COFF_SCN_UDATA, COFF_STYP_OVERLAY, 0}, {COFF_SCN_IDATA, COFF_STYP_OVERLAY, 0}),
     {"section 'common' of object 'b.o' is of another kind than section 'common' of object 'a.o'"}},
    {"PlainOfTwoKinds", true, common_sections({COFF_SCN_CODE, 0, 0}, {COFF_SCN_ROMDATA, 0, 0}),
     {"section 'common' of object 'b.o' is of another kind"}},
    {"OverlayAtTwoAddresses", true,
     common_sections({COFF_SCN_UDATA, COFF_STYP_OVERLAY | COFF_STYP_ABS, 0x300},
                     {COFF_SCN_UDATA, COFF_STYP_OVERLAY | COFF_STYP_ABS, 0x302}),
     {"object 'b.o' is placed at 0x302", "object 'a.o' at 0x300", "share one address"}},
};

class LinkFault : public ::testing::TestWithParam<int> {};

TEST_P(LinkFault, IsReportedWithWhatAndWhere) {
    const ErrorCase &c = s_cases[GetParam()];
    Bench bench(c.extended);
    c.add(bench);
    const std::string error = bench.link_error();
    ASSERT_NE(error, "") << "the link succeeded";
    for (const char *part : c.message)
        EXPECT_NE(error.find(part), std::string::npos) << "'" << part << "' missing in: " << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkFault, ::testing::Range(0, static_cast<int>(std::size(s_cases))),
                         [](const ::testing::TestParamInfo<int> &info) { return s_cases[info.param].name; });

// ---- Damaged objects in memory ----

// An object whose main stores W into out through one relocated MOVFF.
Coff *valid_object() {
    ObjectBuilder b;
    simple_program(b);
    return b.build("damaged.o");
}

struct Damage {
    const char *name;
    std::function<void(Coff *)> damage;
    const char *message;
};

CoffSection *text_section(Coff *c) {
    for (unsigned i = 0; i < c->fhdr.f_nscns; i++)
        if (getScnType(&c->sections[i].hdr) == COFF_SCN_CODE)
            return &c->sections[i];
    return nullptr;
}

void set_syment(Coff *c, uint32_t index, const std::function<void(syment &)> &change) {
    syment s;
    coff_decode_syment(&c->symbols[index], &s);
    change(s);
    coff_encode_syment(&s, &c->symbols[index]);
}

const Damage s_damages[] = {
    {"RelocationBeyondSection", [](Coff *c) { text_section(c)->relocs[0].r_vaddr = 0x400; },
     "relocation outside the section"},
    {"RelocationAtOddOffset", [](Coff *c) { text_section(c)->relocs[0].r_vaddr = 1; }, "odd offset"},
    {"SymbolIndexBeyondTable", [](Coff *c) { text_section(c)->relocs[0].r_symndx = 1000; },
     "symbol index 1000"},
    {"NameBeyondStringTable",
     [](Coff *c) { set_syment(c, 0, [](syment &s) { coff_set_name_offset(s._n_name, 5000); }); },
     "outside the string table"},
    {"AuxEntriesBeyondTable",
     [](Coff *c) { set_syment(c, c->fhdr.f_nsyms - 1, [](syment &s) { s.n_numaux = 1; }); },
     "run past the symbol table"},
    {"SectionNumberBeyondSections",
     [](Coff *c) { set_syment(c, 0, [](syment &s) { s.n_scnum = 9; }); }, "names section 9"},
    {"CodeWithoutRawData",
     [](Coff *c) {
         CoffSection *text = text_section(c);
         free(text->rawdata);
         text->rawdata = nullptr;
     },
     "has no raw data"},
    {"SectionWithoutType", [](Coff *c) { c->sections[0].hdr.s_flags = 0; }, "has no section type"},
    {"WordThatIsNoInstruction",
     [](Coff *c) {
         CoffSection *text = text_section(c);
         const uint32_t at = text->relocs[0].r_vaddr;
         text->rawdata[at] = 0x50;  // 0x0050: no row of the core
         text->rawdata[at + 1] = 0x00;
     },
     "is no instruction"},
};

class DamagedObject : public ::testing::TestWithParam<int> {};

TEST_P(DamagedObject, IsReported) {
    const Damage &d = s_damages[GetParam()];
    Coff *c = valid_object();
    d.damage(c);
    Bench bench(true);
    bench.loader.add_object(c, "damaged.o");
    const std::string error = bench.link_error();
    EXPECT_NE(error.find(d.message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedObject, ::testing::Range(0, static_cast<int>(std::size(s_damages))),
                         [](const ::testing::TestParamInfo<int> &info) { return s_damages[info.param].name; });

// ---- Damaged files ----

class DamagedFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/korvash-bench-loader-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ObjectBuilder b;
        b.section("table_data", COFF_SCN_ROMDATA);
        b.global("table_with_a_long_name");
        b.bytes({1, 2, 3});
        b.section("pointers", COFF_SCN_IDATA);
        b.address_byte(RELOCT_LOW, "table_with_a_long_name");
        b.address_byte(RELOCT_HIGH, "table_with_a_long_name");
        simple_program(b);
        const std::string path = (dir_ / "good.o").string();
        ASSERT_TRUE(b.write(path));
        std::ifstream in(path, std::ios::binary);
        good_.assign(std::istreambuf_iterator<char>(in), {});
        ASSERT_GT(good_.size(), 100u);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the bytes as a file, reads and links it: the error text, ""
    // when everything worked.
    std::string load(const std::vector<char> &bytes) {
        const std::string path = (dir_ / "damaged.o").string();
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        Bench bench(true);
        testing::internal::CaptureStdout();  // the reader's own messages
        const bool read = bench.loader.add_file(path);
        testing::internal::GetCapturedStdout();
        if (!read)
            return bench.loader.error();
        return bench.link_error();
    }

    fs::path dir_;
    std::vector<char> good_;
};

TEST_F(DamagedFile, TheIntactFileLinks) { EXPECT_EQ(load(good_), ""); }

TEST_F(DamagedFile, WrongMagicIsRefused) {
    std::vector<char> bytes = good_;
    bytes[0] ^= 0x55;
    EXPECT_NE(load(bytes).find("cannot read object file"), std::string::npos);
}

TEST_F(DamagedFile, EveryTruncationIsReported) {
    for (size_t length = 0; length < good_.size(); length++) {
        std::vector<char> bytes(good_.begin(), good_.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_NE(load(bytes), "") << "truncated to " << length << " bytes";
    }
}

// Each byte in turn replaced by 0xFF and by 0x00: whatever the loader makes
// of it, it answers (most often with an error) and never crashes.
TEST_F(DamagedFile, EveryDamagedByteIsSurvived) {
    int refused = 0;
    for (size_t at = 0; at < good_.size(); at++)
        for (char value : {'\xFF', '\x00'}) {
            std::vector<char> bytes = good_;
            if (bytes[at] == value)
                continue;
            bytes[at] = value;
            refused += load(bytes) != "";
        }
    EXPECT_GT(refused, static_cast<int>(good_.size() / 4));
}

}  // namespace
}  // namespace loader_test
