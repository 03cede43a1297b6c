// The disassembly check against words the link put into the core, and
// against words changed behind it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "codegen/inst.h"
#include "tests/bench/core.h"
#include "tests/bench/disasm_check.h"
#include "tests/bench/loader.h"
#include "tests/bench/objbuild.h"

namespace {

using namespace bench;

constexpr uint16_t FUNCTION_TYPE = (COFF_DT_FCN << 4) | COFF_T_VOID;

// An object file of every kind of operand the check reads: a frame offset
// (or in the traditional mode an access-RAM byte), an access-bank register,
// a banked variable with an offset, a byte of an address, a two-word
// instruction with both operands relocated, a call and a branch.
struct Linked {
    explicit Linked(bool extended) : core(extended), loader(extended) {
        char dir[] = "/tmp/disasm-check-XXXXXX";
        path = std::string(mkdtemp(dir)) + "/test.o";
        ObjectBuilder b(extended);
        b.section("vars", COFF_SCN_UDATA);
        b.global("count", COFF_T_UINT);
        b.reserve(2);
        b.section("text", COFF_SCN_CODE);
        b.global("main", FUNCTION_TYPE);
        b.word(0x6E05);                                // movwf [0x5] / movwf 0x5, ACCESS
        b.word(0x6E00, RELOCT_FILE, "WREG");           // movwf WREG, ACCESS
        b.word(0x0100, RELOCT_HIGH, "count");          // movlb high(count)
        b.word(0x2B00, RELOCT_FILE, "count", 1);       // incf count+1, F, BANKED
        b.word(0x0E00, RELOCT_LOW, "count");           // movlw low(count)
        b.word(0xC000, RELOCT_MOVFF, "count");         // movff count, WREG
        b.word(0xF000, RELOCT_MOVFF2, "WREG");
        b.word(0xD801, RELOCT_BRA_RCALL, "sub");       // rcall sub
        b.word(0xE1FF);                                // bnz to itself
        b.word(0x0012);                                // return 0
        b.label("sub");
        b.word(0x0012);
        EXPECT_TRUE(b.write(path));
        EXPECT_TRUE(loader.add_file(path)) << loader.error();
        EXPECT_TRUE(loader.link(core)) << loader.error();
        for (const PlacedSection &p : loader.sections())
            if (p.name == "text") text = p.address;
    }
    ~Linked() {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ec);
    }

    std::string path;
    Core core;
    Loader loader;
    uint32_t text = 0;
};

TEST(DisassemblyCheck, AgreesWithTheLinkedCode) {
    for (bool extended : {true, false}) {
        Linked l(extended);
        EXPECT_EQ(check_disassembly(l.path, l.loader, l.core), "") << (extended ? "extended" : "traditional");
    }
}

// A word changed after the link: the operand or the instruction the core
// decodes is no longer what the disassembly of the object writes.
TEST(DisassemblyCheck, NamesWhatTheCoreDecodesOtherwise) {
    struct Change {
        uint32_t offset;
        uint16_t flip;   // the bits of the linked word changed
        const char *said;
    };
    const Change changes[] = {
        {0x00, 0x0003, "\"movwf [0x5]\": the offset [0x5] is 0x5, the core's 0x6"},
        {0x00, 0x0100, "\"movwf [0x5]\": the core's operand is not indexed"},
        {0x02, 0x0001, "\"movwf WREG, ACCESS\": the access-bank address WREG is 0xfe8, the core's 0xfe9"},
        {0x04, 0x0003, "\"movlb high(count)\": operand 1 high(count) is 0x1, the core's 0x2"},
        {0x06, 0x0200, "\"incf count+1, F, BANKED\": the destination F is 0x1, the core's 0x0"},
        {0x06, 0x0001, "\"incf count+1, F, BANKED\": the file register count+1 is 0x9, the core's 0x8"},
        {0x08, 0x0010, "\"movlw low(count)\": operand 1 low(count) is 0x8, the core's 0x18"},
        {0x0c, 0x0001, "\"movff count, WREG\": the destination WREG is 0xfe8, the core's 0xfe9"},
        {0x0e, 0x0001, "\"rcall sub\": the target sub is 0x214, the core's 0x216"},
        {0x10, 0x0100, "\"bnz 0x10\": the core decodes type 21"},
        {0x12, 0xF000, "\"return 0\": the core decodes type 102"},
    };
    for (const Change &c : changes) {
        Linked l(true);
        const uint32_t at = l.text + c.offset;
        l.core.set_program_word(at, l.core.program_word(at) ^ c.flip);
        const std::string said = check_disassembly(l.path, l.loader, l.core);
        EXPECT_NE(said.find(c.said), std::string::npos) << "wanted: " << c.said << "\nsaid: " << said;
    }
}

}  // namespace
