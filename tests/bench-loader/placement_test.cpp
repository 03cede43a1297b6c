// Placement of each section kind into the two memory spaces, and what
// symbol() tells about the symbols of the placed objects.
#include "tests/bench-loader/fixture.h"

namespace loader_test {
namespace {

// Both ranges are half-open, so ranges that only touch do not overlap: 0x108 with 16 bytes ends at
// 0x118, and a section starting there is accepted. An empty range counts as overlapping only when
// it lies strictly inside the other one.
bool overlaps(uint32_t a, uint32_t a_size, uint32_t b, uint32_t b_size) {
    return a < b + b_size && b < a + a_size;
}

// Access sections live in 0x000..0x05F in traditional mode and are reached
// with access bit 0.
TEST(Placement, AccessSectionInTraditionalMode) {
    ObjectBuilder b(false);
    // The symbol is requested before the section that defines it; the two meet through the name
    // "flag" alone.
    symbol *flag = b.variable("flag", true);
    b.section("acs", COFF_SCN_UDATA, COFF_STYP_ACCESS);
    // Two bytes in front of flag give it a nonzero offset, so the address check below fails if the
    // loader reports the section's start instead of section plus offset.
    b.reserve(2);
    b.global("flag", COFF_T_UCHAR);
    b.reserve(1);
    begin_main(b);
    emit(b, {i18_MOVLW(0x12), i18_MOVWF(flag, 0), i18_RETURN(0)});
    Bench bench(false);
    bench.add(b);
    ASSERT_TRUE(bench.link_and_run());
    const uint32_t at = bench.address("flag");
    EXPECT_LT(at, ACCESS_SPLIT);
    EXPECT_EQ(at, bench.placed("acs")->address + 2);
    EXPECT_EQ(bench.core.peek(static_cast<uint16_t>(at)), 0x12);
}

TEST(Placement, AccessSectionRefusedInExtendedMode) {
    ObjectBuilder b(true);
    // In extended mode an operand below 0x60 with access bit 0 is an offset from FSR2, so a fixed
    // variable there could not be reached that way. The rest of the object is an ordinary program,
    // which leaves this section as the reason for the error.
    b.section("acs", COFF_SCN_IDATA, COFF_STYP_ACCESS);
    b.byte(1);
    simple_program(b);
    Bench bench(true);
    bench.add(b);
    // link_error() returns "" on success, so an accepted section fails both searches below.
    const std::string error = bench.link_error();
    EXPECT_NE(error.find("section 'acs'"), std::string::npos) << error;
    EXPECT_NE(error.find("FSR2-indexed window"), std::string::npos) << error;
}

// Banked sections from DATA_BASE: one of at most 256 bytes never crosses a
// bank boundary, and nothing overlaps __RETVAL0, another section, the stack.
TEST(Placement, BankedSectionsKeepToTheirBank) {
    // The sizes probe the edges of the bank rule: 256 fills a bank exactly, 300 is exempt because
    // it cannot fit in one, 0 is empty, and 129 with 128 is one byte too much for a shared bank.
    const uint32_t sizes[] = {200, 100, 256, 30, 300, 1, 0, 129, 128};
    ObjectBuilder b;
    for (size_t i = 0; i < std::size(sizes); i++) {
        // Alternating the two kinds shows that activation records and plain uninitialised data
        // obey the same placement rule and stay clear of each other.
        b.section("d" + std::to_string(i), i % 2 ? COFF_SCN_UDATA : COFF_SCN_ACTREC);
        b.reserve(sizes[i]);
    }
    simple_program(b);
    Bench bench(true);
    bench.add(b);
    ASSERT_EQ(bench.link_error(), "");
    // The list starts with the eight return value bytes and grows by each data section checked, so
    // every pair of ranges is compared once.
    std::vector<std::pair<uint32_t, uint32_t>> taken = {{bench.address("__RETVAL0"), 8}};
    EXPECT_GE(bench.address("__RETVAL0"), DATA_BASE);
    // Program sections are skipped because their addresses count in another memory space; an equal
    // number there is no collision.
    for (const PlacedSection &s : bench.loader.sections()) {
        if (s.program)
            continue;
        SCOPED_TRACE(s.name + " at " + hex(s.address));
        EXPECT_GE(s.address, DATA_BASE);
        // The end is exclusive, so a section may run right up to the stack's first byte.
        EXPECT_LE(s.address + s.size, STACK_BASE);
        if (s.size <= 0x100) {
            // The offset in the bank plus the size may reach 0x100 but not pass it. For d0 at
            // 0x108 this is 8 + 200 = 208; d1 put directly behind it would give 208 + 100 = 308
            // and cross into the next bank.
            EXPECT_LE((s.address & 0xFF) + s.size, 0x100u);
        }
        for (const auto &[at, size] : taken)
            EXPECT_FALSE(overlaps(s.address, s.size, at, size));
        taken.push_back({s.address, s.size});
    }
    // 8 + 200 bytes fill bank 1 to 0x1CF: the next 100 start bank 2.
    EXPECT_EQ(bench.placed("d1")->address, 0x200u);
}

// Absolute sections stay at their address; relocatable ones go around them.
TEST(Placement, AbsoluteSectionsAndOthersAroundThem) {
    ObjectBuilder b;
    // 0x108 is the first byte after the return value area, the very place a relocatable section
    // would otherwise take first, so moving_data has to give way.
    b.section("fixed_data", COFF_SCN_UDATA, COFF_STYP_ABS, 0x108);
    b.global("fixed_var", COFF_T_UCHAR);
    b.reserve(16);
    b.section("moving_data", COFF_SCN_UDATA);
    b.reserve(8);
    b.section("fixed_code", COFF_SCN_CODE, COFF_STYP_ABS, 0x800);
    b.global("fixed_fn", FUNCTION_TYPE);
    b.inst(i18_RETURN(0));
    b.section("filler", COFF_SCN_CODE);
    // A NOP is one word, so the filler is 0x700 bytes long. Starting at any even address from
    // 0x102 to 0x800 it would cover fixed_fn, which forces the loader to look past the fixed
    // function. The filler is never called; only its length matters.
    for (int i = 0; i < 0x380; i++)
        b.inst(i18_NOP());
    simple_program(b);
    Bench bench(true);
    bench.add(b);
    ASSERT_TRUE(bench.link_and_run());
    EXPECT_EQ(bench.address("fixed_var"), 0x108u);
    EXPECT_EQ(bench.address("fixed_fn"), 0x800u);
    const PlacedSection *moving = bench.placed("moving_data");
    const PlacedSection *filler = bench.placed("filler");
    EXPECT_FALSE(overlaps(moving->address, 8, 0x108, 16));
    // fixed_fn is a single RETURN, hence the two bytes.
    EXPECT_FALSE(overlaps(filler->address, filler->size, 0x800, 2));
    EXPECT_GE(filler->address, CODE_BASE);
    EXPECT_EQ(bench.core.program_word(0x800), 0x0012);  // RETURN 0
}

// Code from CODE_BASE, romdata after all code.
TEST(Placement, RomdataFollowsCode) {
    ObjectBuilder b;
    // The romdata section comes first in the object, so the order of definition alone would put it
    // in front of the code.
    b.section("rom_a", COFF_SCN_ROMDATA);
    b.global("ra");
    b.bytes({1, 2, 3});
    b.section("other_code", COFF_SCN_CODE);
    b.global("other", FUNCTION_TYPE);
    b.inst(i18_RETURN(0));
    simple_program(b);
    Bench bench(true);
    bench.add(b);
    ASSERT_EQ(bench.link_error(), "");
    const PlacedSection *rom = bench.placed("rom_a");
    // other_code precedes main's section in the object and therefore gets the first code address;
    // main is then not at CODE_BASE.
    EXPECT_EQ(bench.placed("other_code")->address, CODE_BASE);
    for (const PlacedSection &s : bench.loader.sections())
        if (s.kind == COFF_SCN_CODE) {
            EXPECT_LE(s.address + s.size, rom->address) << s.name;
        }
    // Reading the third byte shows that the contents were written at the reported address, not
    // just that the address was assigned.
    EXPECT_EQ(bench.core.program_byte(rom->address + 2), 3);
}

// Configuration bytes: in the configuration space, or for devices that keep
// them in program memory, an absolute romdata section at its end.
TEST(Placement, ConfigurationBytes) {
    ObjectBuilder b;
    b.section(".config_300000_t.o", COFF_SCN_ROMDATA, COFF_STYP_ABS, CONFIG_BASE);
    b.bytes({0x12, 0x34});
    // This section leaves a gap of three bytes after the first one, so its byte must go to index 5
    // by address and not be appended at index 2.
    b.section(".config_300005_t.o", COFF_SCN_ROMDATA, COFF_STYP_ABS, CONFIG_BASE + 5);
    b.byte(0x56);
    b.section(".config_fff9_t.o", COFF_SCN_ROMDATA, COFF_STYP_ABS, 0xFFF9);
    b.byte(0x78);
    simple_program(b);
    Bench bench(true);
    bench.add(b);
    ASSERT_EQ(bench.link_error(), "");
    // The array is indexed from CONFIG_BASE. The byte at 0xFFF9 lies in ordinary program memory
    // and is read through program_byte() instead.
    const uint8_t *config = bench.core.config_bytes();
    EXPECT_EQ(config[0], 0x12);
    EXPECT_EQ(config[1], 0x34);
    EXPECT_EQ(config[5], 0x56);
    EXPECT_EQ(bench.core.program_byte(0xFFF9), 0x78);
    // A section in the configuration space still counts as a program section, so loops over data
    // sections skip it.
    EXPECT_TRUE(bench.placed(".config_300005_t.o")->program);
}

TEST(Placement, ConfigurationSpaceHoldsRomdataOnly) {
    ObjectBuilder b;
    // The address is the one accepted for romdata in the preceding test; only the section kind
    // differs, so the refusal depends on the kind.
    b.section("cfg_code", COFF_SCN_CODE, COFF_STYP_ABS, CONFIG_BASE);
    b.inst(i18_NOP());
    simple_program(b);
    Bench bench(true);
    bench.add(b);
    EXPECT_NE(bench.link_error().find("outside program memory"), std::string::npos);
}

// Overlay sections of one name share a placement as large as the largest.
// Overlay sections of one name, and shared ones alike, share one placement
// as large as the largest; the size relocation sees that size.
TEST(Placement, OverlaySectionsShareOnePlace) {
    for (uint32_t attribute : {COFF_STYP_OVERLAY, COFF_STYP_SHARED}) {
        SCOPED_TRACE(attribute);
        ObjectBuilder a, b;
        // The smaller contribution is added first, so the shared place has to grow from 3 to 5
        // bytes when the second object arrives.
        a.section(".tmpdata", COFF_SCN_UDATA, attribute);
        a.local("__tmp_0", COFF_DT_ARY << 4 | COFF_T_CHAR, 3);
        a.reserve(3);
        b.section(".tmpdata", COFF_SCN_UDATA, attribute);
        b.local("__tmp_0", COFF_DT_ARY << 4 | COFF_T_CHAR, 5);
        b.reserve(5);
        // A one-byte neighbour exposes a loader that reserves only the first object's 3 bytes,
        // since it could then land on the fourth or fifth.
        b.section("after", COFF_SCN_UDATA);
        b.reserve(1);
        simple_program(a);
        a.section("probe", COFF_SCN_CODE);
        a.global("probe", FUNCTION_TYPE);
        // A section is named by a dot followed by its own name, which gives two dots here. The
        // probe is never run; only its encoded literal is read.
        a.inst(i18_LSCNSIZEL(a.variable("..tmpdata"), 0));
        Bench bench(true);
        bench.add(a, "a.o");
        bench.add(b, "b.o");
        ASSERT_EQ(bench.link_error(), "");
        // Both symbols are local and have the same name, so the lookup has to say which object is
        // meant.
        const LinkedSymbol *ta = bench.loader.symbol("a.o", "__tmp_0");
        const LinkedSymbol *tb = bench.loader.symbol("b.o", "__tmp_0");
        ASSERT_TRUE(ta && tb);
        EXPECT_EQ(ta->address, tb->address);
        // Sharing a place does not merge the symbols: each keeps the size from its own object's
        // aux entry.
        EXPECT_EQ(ta->size, 3u);
        EXPECT_EQ(tb->size, 5u);
        EXPECT_FALSE(overlaps(bench.placed("after")->address, 1, ta->address, 5));
        // The probe sits in a.o, whose own section has 3 bytes, so a literal of 5 can only come
        // from the merged size.
        EXPECT_EQ(hex(bench.core.program_word(bench.address("probe"))), hex(0x0E05));  // MOVLW 5
    }
}

// Plain sections of one name from two objects keep a place each.
TEST(Placement, PlainSectionsOfOneNameKeepTheirOwnPlaces) {
    ObjectBuilder a, b;
    a.section("vars_common", COFF_SCN_UDATA);
    a.global("first", COFF_T_UINT);
    a.reserve(2);
    b.section("vars_common", COFF_SCN_UDATA);
    b.global("second", COFF_T_UINT);
    b.reserve(2);
    // Only one object receives the program, because simple_program defines the globals main and
    // out.
    simple_program(a);
    Bench bench(true);
    bench.add(a, "a.o");
    bench.add(b, "b.o");
    ASSERT_EQ(bench.link_error(), "");
    EXPECT_FALSE(overlaps(bench.address("first"), 2, bench.address("second"), 2));
}

// Statics of two objects with one name are two symbols.
TEST(Symbols, StaticsPerObject) {
    // Different initial values tell the two statics apart, so mixing up the objects shows in the
    // bytes as well as in the addresses.
    ObjectBuilder a, b;
    a.section("va", COFF_SCN_IDATA);
    a.local("count", COFF_T_UCHAR);
    a.byte(7);
    b.section("vb", COFF_SCN_IDATA);
    b.local("count", COFF_T_UCHAR);
    b.byte(9);
    simple_program(a);
    Bench bench(true);
    bench.add(a, "a.o");
    bench.add(b, "b.o");
    ASSERT_EQ(bench.link_error(), "");
    const LinkedSymbol *ca = bench.loader.symbol("a.o", "count");
    const LinkedSymbol *cb = bench.loader.symbol("b.o", "count");
    ASSERT_TRUE(ca && cb);
    // Nothing has been run at this point: linking alone must already have put the initialised
    // bytes into data memory.
    EXPECT_EQ(bench.core.peek(static_cast<uint16_t>(ca->address)), 7);
    EXPECT_EQ(bench.core.peek(static_cast<uint16_t>(cb->address)), 9);
    // An unknown name yields a null pointer and not an error, so callers must test the result
    // before using it.
    EXPECT_EQ(bench.loader.symbol("a.o", "missing"), nullptr);
}

// Sizes from the aux entry, the base type, or the distance to the next
// variable where the type leaves the width open.
TEST(Symbols, SizesAndTypes) {
    // One row describes a symbol as written to the object (type, and aux_size with 0 for none),
    // the bytes it really occupies, and the size the loader must report.
    struct Variable {
        const char *name;
        uint16_t type;
        uint16_t aux_size;
        uint32_t reserved;
        uint32_t size;
    };
    // The rows s and sl, and likewise p and fp, show why the type alone is not enough: a short may
    // take 2 or 3 bytes, and so may a pointer. The order matters, because the start of the
    // following variable settles the width.
    const Variable variables[] = {
        {"c", COFF_T_CHAR, 0, 1, 1},
        {"i", COFF_T_INT, 0, 2, 2},
        {"l", COFF_T_ULONG, 0, 4, 4},
        {"f", COFF_T_FLOAT, 0, 4, 4},
        {"s", COFF_T_SHORT, 0, 2, 2},
        {"sl", COFF_T_USHORT, 0, 3, 3},  // short long is written as short
        {"p", COFF_DT_PTR << 4 | COFF_T_CHAR, 0, 2, 2},
        {"fp", COFF_DT_PTR << 4 | COFF_T_CHAR, 0, 3, 3},
        {"a", COFF_DT_ARY << 4 | COFF_T_INT, 10, 10, 10},
        {"st", COFF_T_STRUCT, 6, 6, 6},
        {"last", COFF_T_UCHAR, 0, 1, 1},
    };
    ObjectBuilder b;
    b.section("vars", COFF_SCN_UDATA);
    for (const Variable &v : variables) {
        // The symbol is defined before its bytes are reserved, so the variables lie back to back:
        // c at offset 0, i at 1, l at 3, f at 7, and last at 37.
        b.global(v.name, v.type, v.aux_size);
        b.reserve(v.reserved);
    }
    simple_program(b);
    Bench bench(true);
    bench.add(b);
    ASSERT_EQ(bench.link_error(), "");
    // simple_program also calls its data section vars, and placed() returns the first entry of
    // that name, so this relies on the test's own variables being listed first.
    uint32_t at = bench.placed("vars")->address;
    for (const Variable &v : variables) {
        const LinkedSymbol *s = bench.loader.symbol(v.name);
        ASSERT_NE(s, nullptr) << v.name;
        EXPECT_EQ(s->size, v.size) << v.name;
        EXPECT_EQ(s->coff_type, v.type) << v.name;
        EXPECT_EQ(s->address, at) << v.name;
        EXPECT_FALSE(s->program);
        at += v.reserved;
    }
    const LinkedSymbol *main = bench.loader.symbol("main");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->program);
    // A function gets size 0, as its symbol carries no length.
    EXPECT_EQ(main->size, 0u);
    const LinkedSymbol *tblptr = bench.loader.symbol("TBLPTR");
    ASSERT_NE(tblptr, nullptr);
    EXPECT_EQ(tblptr->address, TBLPTRL);
    EXPECT_EQ(tblptr->size, 3u);
}

// Every register name the code generator uses is predefined at its SFR.
TEST(Symbols, RegistersOfTheCodeGenerator) {
    // The call has to come before the table, which copies the symbol pointers as they are at that
    // moment.
    init_compiler_symbols();
    // A name for a whole multi-byte register stands for its low byte, so FSR0 and FSR0L, or PROD
    // and PRODL, share an address.
    const std::pair<symbol *, uint16_t> registers[] = {
        {BSRsym, BSR}, {STATUSsym, STATUS}, {WREGsym, WREG}, {FSR0sym, FSR0L}, {FSR0Lsym, FSR0L},
        {FSR0Hsym, FSR0H}, {INDF0sym, INDF0}, {PREINC0sym, PREINC0}, {POSTINC0sym, POSTINC0},
        {POSTDEC0sym, POSTDEC0}, {FSR1sym, FSR1L}, {FSR1Lsym, FSR1L}, {FSR1Hsym, FSR1H}, {INDF1sym, INDF1},
        {POSTDEC1sym, POSTDEC1}, {PREINC1sym, PREINC1}, {POSTINC1sym, POSTINC1}, {FSR2sym, FSR2L},
        {FSR2Lsym, FSR2L}, {FSR2Hsym, FSR2H}, {INDF2sym, INDF2}, {PREINC2sym, PREINC2},
        {POSTINC2sym, POSTINC2}, {POSTDEC2sym, POSTDEC2}, {PLUSW0sym, PLUSW0}, {PLUSW1sym, PLUSW1},
        {PLUSW2sym, PLUSW2}, {PRODsym, PRODL}, {PRODLsym, PRODL}, {PRODHsym, PRODH}, {TBLPTRsym, TBLPTRL},
        {TBLPTRLsym, TBLPTRL}, {TBLPTRHsym, TBLPTRH}, {TBLPTRUsym, TBLPTRU}, {TABLATsym, TABLAT},
        {PCLsym, PCL}, {PCLATHsym, PCLATH}, {PCLATUsym, PCLATU}, {TOSsym, TOSL}, {STKPTRsym, STKPTR},
    };
    ObjectBuilder b;
    simple_program(b);
    Bench bench(true);
    bench.add(b);
    ASSERT_EQ(bench.link_error(), "");
    for (const auto &[sym, address] : registers) {
        // The lookup uses the name stored in the generator's symbol, so a difference in spelling
        // between generator and loader fails here.
        const LinkedSymbol *s = bench.loader.symbol(sym->name);
        ASSERT_NE(s, nullptr) << sym->name;
        EXPECT_EQ(s->address, address) << sym->name;
    }
    // The stack and the return value area are data memory rather than registers, so they are
    // compared with the memory layout.
    EXPECT_EQ(bench.address(StackSym->name), STACK_BASE);
    EXPECT_GE(bench.address(RETVALsym->name), DATA_BASE);
}

}  // namespace
}  // namespace loader_test
