// Every relocation type on a hand-built object at fixed addresses: the
// patched words are compared with words encoded by hand, and the program
// is run to show that the code reaches the bytes the relocations name.
// Each case runs in both modes (MOVSF only in the extended one).
#include <functional>
#include <stdexcept>

#include "codegen/olayer.h"

#include "tests/bench-loader/fixture.h"

namespace loader_test {
namespace {

// The fixed layout of every case.
constexpr uint16_t OUT = 0x230;        // out[4]
// layout() does not use this constant: var gets its address from the 4 bytes reserved for out, so
// 0x230 + 4 must stay equal to it.
constexpr uint16_t VAR = 0x234;        // var[2]
// The three address bytes 01, 23 and 45 all differ and none is zero, so a swapped or dropped byte
// shows in the patched literals.
constexpr uint32_t TABLE = 0x012345;   // table[3] = A5 5A 3C
// The size 0x123 needs two bytes and carries the end into the next bank: the last byte is at 0x300
// + 0x123 - 1 = 0x422.
constexpr uint16_t BIG = 0x300;        // section "big", 0x123 bytes
constexpr uint32_t TEXT = 0x1000;      // main
// Jumps encode word addresses: 0x2468 / 2 = 0x1234, which puts 0x34 in the first word of a CALL or
// GOTO and 0x012 in the second.
constexpr uint32_t SUB = 0x2468;       // sub: W = 0xC1, out = W

// The symbols belong to the builder of one test and are filled in by layout(), so a case body can
// use them without creating them again.
struct Symbols {
    symbol *out, *var, *table, *sub, *big;
};

using Body = std::function<void(ObjectBuilder &, const Symbols &)>;

// The address is a byte address in program memory, so consecutive instruction words are 2 apart.
struct Word {
    uint32_t address;
    uint16_t word;
};
// Here the address is in data memory, read after the program has ended.
struct Byte {
    uint16_t address;
    uint8_t value;
};

// A new case needs a name of its own made of letters and digits, since the name becomes part of
// the test name, and word addresses that follow from the instructions in its body.
struct Case {
    const char *name;
    bool extended_only;
    Body body;                 // main's code from TEXT, its RETURN included
    std::vector<Word> words;   // patched words
    std::vector<Byte> after;   // data bytes after the run
};

// The order matters at the end: main's section is opened last and stays open, so the first
// instruction a case body emits lands exactly at TEXT.
void layout(ObjectBuilder &b, Symbols &s) {
    // These names are not defined yet; the sections below do that. The last one stands for the
    // section big itself, written as a dot and the section name.
    s = {b.variable("out"), b.variable("var"), b.variable("table"), b.code_label("sub"), b.variable(".big")};
    b.section("vars", COFF_SCN_UDATA, COFF_STYP_ABS, OUT);
    b.global("out", COFF_T_UCHAR);
    b.reserve(4);
    b.global("var", COFF_T_UINT);
    b.reserve(2);
    b.section("table", COFF_SCN_ROMDATA, COFF_STYP_ABS, TABLE);
    b.global("table");
    b.bytes({0xA5, 0x5A, 0x3C});
    b.section("big", COFF_SCN_UDATA, COFF_STYP_ABS, BIG);
    b.reserve(0x123);
    b.section("subs", COFF_SCN_CODE, COFF_STYP_ABS, SUB);
    b.label("sub");
    b.inst(i18_MOVLW(0xC1));
    // sub leaves its mark in out[0] and its value in W, so a case can tell whether sub was reached
    // and whether control came back.
    movff(b, WREGsym, 0, s.out, 0);
    b.inst(i18_RETURN(0));
    begin_main(b, "text", COFF_STYP_ABS, TEXT);
}

const Case s_cases[] = {
    {"Call", false,
     [](ObjectBuilder &b, const Symbols &s) {
         // The copy to out[1] runs only if the CALL returned here, so 0xC1 in both bytes proves
         // the way there and back.
         emit(b, {i18_CALL(s.sub, 0, 0), i18_CALL2(s.sub, 0)});
         movff(b, WREGsym, 0, s.out, 1);
         b.inst(i18_RETURN(0));
     },
     {{TEXT, 0xEC34}, {TEXT + 2, 0xF012}},
     {{OUT, 0xC1}, {OUT + 1, 0xC1}}},
    {"Goto", false,
     [](ObjectBuilder &b, const Symbols &s) {
         // GOTO pushes no return address, so sub's RETURN goes straight back to the start-up. The
         // copy below is not reached and out[1] stays 0.
         emit(b, {i18_GOTO(s.sub, 0), i18_GOTO2(s.sub, 0)});
         movff(b, WREGsym, 0, s.out, 1);
         b.inst(i18_RETURN(0));
     },
     {{TEXT, 0xEF34}, {TEXT + 2, 0xF012}},
     {{OUT, 0xC1}, {OUT + 1, 0x00}}},
    {"AddressBytesAsLiterals", false,
     [](ObjectBuilder &b, const Symbols &s) {
         // The target is table + 1 = 0x012346, which splits into the literals 0x46, 0x23 and 0x01.
         // The MOVWF after each load puts them 4 bytes apart. TBLRD then fetches the second table
         // byte, 0x5A.
         emit(b, {i18_LADDRL(s.table, 1), i18_MOVWF(TBLPTRLsym, 0), i18_LADDRH(s.table, 1),
                  i18_MOVWF(TBLPTRHsym, 0), i18_LADDRU(s.table, 1), i18_MOVWF(TBLPTRUsym, 0), i18_TBLRD()});
         movff(b, TABLATsym, 0, s.out, 0);
         b.inst(i18_RETURN(0));
     },
     {{TEXT, 0x0E46}, {TEXT + 4, 0x0E23}, {TEXT + 8, 0x0E01}},
     {{OUT, 0x5A}}},
    {"BankSelectAndBankedFile", false,
     [](ObjectBuilder &b, const Symbols &s) {
         // var + 1 is 0x235: the bank select receives 2 and the file field 0x35. The access bit is
         // set in 0x6F35, so the write depends on the bank selected before it.
         emit(b, {i18_BANKSEL(s.var, 1), i18_MOVLW(0xC4), i18_MOVWF(s.var, 1), i18_RETURN(0)});
     },
     {{TEXT, 0x0102}, {TEXT + 4, 0x6F35}},
     {{VAR + 1, 0xC4}}},
    {"MovlbFromInlineAssembly", false,
     [](ObjectBuilder &b, const Symbols &s) {
         // The relocation is attached to a raw word and finds its target by name; bank 2 is merged
         // into 0x0100 and gives 0x0102.
         b.word(0x0100, RELOCT_MOVLB, "var");
         emit(b, {i18_MOVLW(0xC5), i18_MOVWF(s.var, 0), i18_RETURN(0)});
     },
     {{TEXT, 0x0102}, {TEXT + 4, 0x6F34}},
     {{VAR, 0xC5}}},
    {"LowByteOnFileField", false,
     [](ObjectBuilder &b, const Symbols &s) {
         // Only the low byte may change. In 0x9734 the upper byte holds the opcode, bit number 3
         // and the access bit, and damage to it would clear another bit. SETF leaves 0xFF, and
         // clearing bit 3 makes 0xF7.
         emit(b, {i18_BANKSEL(s.var, 0), i18_SETF(s.var, 0), i18_BCF(s.var, 0, 3), i18_RETURN(0)});
     },
     {{TEXT + 2, 0x6934}, {TEXT + 4, 0x9734}},
     {{VAR, 0xF7}}},
    {"AccessBankFileField", false,
     [](ObjectBuilder &b, const Symbols &s) {
         // PRODL is at 0xFF3, inside the access bank, so the word keeps its access bit clear
         // (0x6E), takes only 0xF3 and needs no bank select.
         emit(b, {i18_MOVLW(0x3C), i18_MOVWF(PRODLsym, 0)});
         movff(b, PRODLsym, 0, s.out, 0);
         b.inst(i18_RETURN(0));
     },
     {{TEXT + 2, 0x6EF3}},
     {{OUT, 0x3C}}},
    {"Movff", false,
     [](ObjectBuilder &b, const Symbols &s) {
         // Each MOVFF word carries a full 12-bit address, 0xFF3 and 0x234, so the copy does not
         // depend on the selected bank.
         emit(b, {i18_MOVLW(0xC8), i18_MOVWF(PRODLsym, 0)});
         movff(b, PRODLsym, 0, s.var, 0);
         b.inst(i18_RETURN(0));
     },
     {{TEXT + 4, 0xCFF3}, {TEXT + 6, 0xF234}},
     {{VAR, 0xC8}}},
    {"Movsf", true,
     [](ObjectBuilder &b, const Symbols &s) {
         // MOVSF reads from FSR2 plus an offset. Writing through INDF2 first puts the value at
         // offset 0, where the instruction picks it up; only the second word holds a relocated
         // address.
         emit(b, {i18_MOVLW(0xC9), i18_MOVWF(INDF2sym, 0), i18_MOVSF(0, s.var, 0), i18_MOVSF2(0, s.var, 0),
                  i18_RETURN(0)});
     },
     {{TEXT + 4, 0xEB00}, {TEXT + 6, 0xF234}},
     {{VAR, 0xC9}}},
    {"Lfsr", false,
     [](ObjectBuilder &b, const Symbols &s) {
         // The 12-bit address 0x235 is split: the upper digit 2 goes into the first word and 0x35
         // into the second. The write through INDF0 then shows which byte FSR0 points to.
         emit(b, {i18_LFSR(s.var, 1, 0), i18_LFSR2(s.var, 1, 0), i18_MOVLW(0xCA), i18_MOVWF(INDF0sym, 0),
                  i18_RETURN(0)});
     },
     {{TEXT, 0xEE02}, {TEXT + 2, 0xF035}},
     {{VAR + 1, 0xCA}}},
    {"RcallForward", false,
     [](ObjectBuilder &b, const Symbols &) {
         // The distance counts words from the instruction after the branch: the target is at TEXT
         // + 4, the next instruction at TEXT + 2, so the field is 1.
         symbol *near_sub = b.code_label("near_sub");
         emit(b, {symbol_operand(RCALL, near_sub, RELOCT_BRA_RCALL), i18_RETURN(0)});
         b.label("near_sub");
         b.inst(i18_MOVLW(0xCB));
         movff(b, WREGsym, 0, b.variable("out"), 0);
         b.inst(i18_RETURN(0));
     },
     {{TEXT, 0xD801}},
     {{OUT, 0xCB}}},
    {"BraBothWays", false,
     [](ObjectBuilder &b, const Symbols &s) {
         // Forward, l2 at TEXT + 10 is (10 - 2) / 2 = 4 words away. Backward, from TEXT + 12 to l1
         // at TEXT + 2 is -5 words, which is 0x7FB in the 11-bit field.
         symbol *l1 = b.code_label("l1"), *l2 = b.code_label("l2");
         b.inst(symbol_operand(BRA, l2, RELOCT_BRA_RCALL));
         b.label("l1");
         b.inst(i18_MOVLW(0xCC));
         movff(b, WREGsym, 0, s.out, 0);
         b.inst(i18_RETURN(0));
         b.label("l2");
         b.inst(symbol_operand(BRA, l1, RELOCT_BRA_RCALL));
     },
     {{TEXT, 0xD004}, {TEXT + 10, 0xD7FB}},
     {{OUT, 0xCC}}},
    {"ConditionalForward", false,
     [](ObjectBuilder &b, const Symbols &s) {
         symbol *taken = b.code_label("taken");
         // CLRF sets the zero flag, so BZ is certain to be taken and the RETURN behind it is
         // skipped. From TEXT + 4 to TEXT + 6 is one word.
         emit(b, {i18_CLRF(PRODLsym, 0), symbol_operand(BZ, taken, RELOCT_CONDBRA), i18_RETURN(0)});
         b.label("taken");
         b.inst(i18_MOVLW(0xCD));
         movff(b, WREGsym, 0, s.out, 0);
         b.inst(i18_RETURN(0));
     },
     {{TEXT + 2, 0xE001}},
     {{OUT, 0xCD}}},
    {"ConditionalBackward", false,
     [](ObjectBuilder &b, const Symbols &s) {
         symbol *loop = b.code_label("loop");
         emit(b, {i18_CLRF(PRODHsym, 0), i18_MOVLW(3), i18_MOVWF(PRODLsym, 0)});
         b.label("loop");
         // DECF has to come directly before BNZ, because INCF changes the zero flag too. PRODL
         // counts down from 3 while PRODH counts the passes. The branch goes back from TEXT + 12
         // to TEXT + 6, -3 words, or 0xFD in 8 bits.
         emit(b, {i18_opWF(INCF, PRODHsym, 0, 1), i18_opWF(DECF, PRODLsym, 0, 1),
                  symbol_operand(BNZ, loop, RELOCT_CONDBRA)});
         movff(b, PRODHsym, 0, s.out, 0);
         b.inst(i18_RETURN(0));
     },
     {{TEXT + 10, 0xE1FD}},
     {{OUT, 3}}},
    {"SectionSize", false,
     [](ObjectBuilder &b, const Symbols &s) {
         // Each load is one word and each MOVFF two, so the three patched literals are 6 bytes
         // apart. The size 0x000123 gives 0x23, 0x01 and 0x00.
         b.inst(i18_LSCNSIZEL(s.big, 0));
         movff(b, WREGsym, 0, s.out, 0);
         b.inst(i18_LSCNSIZEH(s.big, 0));
         movff(b, WREGsym, 0, s.out, 1);
         b.inst(i18_LSCNSIZEU(s.big, 0));
         movff(b, WREGsym, 0, s.out, 2);
         b.inst(i18_RETURN(0));
     },
     {{TEXT, 0x0E23}, {TEXT + 6, 0x0E01}, {TEXT + 12, 0x0E00}},
     {{OUT, 0x23}, {OUT + 1, 0x01}, {OUT + 2, 0x00}}},
    {"SectionEnd", false,
     [](ObjectBuilder &b, const Symbols &s) {
         // The end of a section is the address of its last byte, 0x422, and not the one after it.
         b.inst(i18_LSCNENDL(s.big, 0));
         movff(b, WREGsym, 0, s.out, 0);
         b.inst(i18_LSCNENDH(s.big, 0));
         movff(b, WREGsym, 0, s.out, 1);
         b.inst(i18_LSCNENDU(s.big, 0));
         movff(b, WREGsym, 0, s.out, 2);
         b.inst(i18_RETURN(0));
     },
     {{TEXT, 0x0E22}, {TEXT + 6, 0x0E04}, {TEXT + 12, 0x0E00}},
     {{OUT, 0x22}, {OUT + 1, 0x04}, {OUT + 2, 0x00}}},
    {"LfsrToSectionEnd", false,
     [](ObjectBuilder &b, const Symbols &s) {
         // Writing through FSR0 shows that the end is inclusive: the mark lands in the last byte
         // of big, and 0x423 behind it stays 0.
         emit(b, {i18_LFSRSCNEND(s.big, 0, 0), i18_LFSRSCNEND2(s.big, 0, 0), i18_MOVLW(0xCE),
                  i18_MOVWF(INDF0sym, 0), i18_RETURN(0)});
     },
     {{TEXT, 0xEE04}, {TEXT + 2, 0xF022}},
     {{BIG + 0x122, 0xCE}, {BIG + 0x123, 0x00}}},
};

// The parameter is an index into s_cases together with the mode, true for extended.
class Relocation : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(Relocation, PatchesTheWordAndReachesTheBytes) {
    const Case &c = s_cases[std::get<0>(GetParam())];
    const bool extended = std::get<1>(GetParam());
    if (c.extended_only && !extended)
        GTEST_SKIP() << "an instruction of the extended mode";
    // Builder and bench have to be given the same mode.
    ObjectBuilder b(extended);
    Symbols s;
    layout(b, s);
    c.body(b, s);
    Bench bench(extended);
    bench.add(b);
    // link_and_run() has already recorded the failure, and the memory checks would only add
    // misleading ones.
    if (!bench.link_and_run())
        return;
    // Comparing the hex texts makes a mismatch readable as instruction words.
    for (const Word &w : c.words)
        EXPECT_EQ(hex(bench.core.program_word(w.address)), hex(w.word)) << "word at " << hex(w.address);
    for (const Byte &byte : c.after)
        EXPECT_EQ(hex(bench.core.peek(byte.address)), hex(byte.value)) << "byte at " << hex(byte.address);
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<int, bool>> &info) {
    return std::string(s_cases[std::get<0>(info.param)].name) +
           (std::get<1>(info.param) ? "_Extended" : "_Traditional");
}

// The index range is half-open and follows the table's size, so a case added to the table runs in
// both modes without a change here.
INSTANTIATE_TEST_SUITE_P(AllTypes, Relocation,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(s_cases))),
                                            ::testing::Bool()),
                         case_name);

// Address bytes of initialised data (types 4, 3, 21): a pointer in idata is
// copied to data memory and the code writes through it; a romdata copy of
// the same bytes is in program memory.
TEST(DataRelocation, IdataPointerIsCopiedAndUsable) {
    ObjectBuilder b;
    symbol *ptr = b.variable("ptr");
    b.section("vars", COFF_SCN_UDATA);
    b.global("target", COFF_T_UCHAR);
    b.reserve(1);
    b.section("ptrs", COFF_SCN_IDATA);
    b.global("ptr", COFF_DT_PTR << 4 | COFF_T_UCHAR);
    // The low byte comes first, as the program reads it: byte 0 goes to FSR0L and byte 1 to FSR0H.
    b.address_byte(RELOCT_LOW, "target");
    b.address_byte(RELOCT_HIGH, "target");
    b.section("rom_ptrs", COFF_SCN_ROMDATA);
    b.global("rom_ptr");
    // An offset of 2 checks that the addend is applied to the whole address before it is split
    // into bytes. A program address takes three bytes, hence the upper one.
    b.address_byte(RELOCT_LOW, "main", 2);
    b.address_byte(RELOCT_HIGH, "main", 2);
    b.address_byte(RELOCT_UPPER, "main", 2);
    begin_main(b);
    movff(b, ptr, 0, FSR0Lsym, 0);
    movff(b, ptr, 1, FSR0Hsym, 0);
    // The value reaches target only if the pointer in data memory was relocated and is in place
    // before main runs.
    emit(b, {i18_MOVLW(0xD1), i18_MOVWF(INDF0sym, 0), i18_RETURN(0)});
    Bench bench(true);
    bench.add(b);
    ASSERT_TRUE(bench.link_and_run());

    const uint32_t target_address = bench.address("target");
    EXPECT_EQ(bench.core.peek_n(static_cast<uint16_t>(bench.address("ptr")), 2), target_address);
    EXPECT_EQ(bench.core.peek(static_cast<uint16_t>(target_address)), 0xD1);
    const uint32_t rom = bench.address("rom_ptr");
    const uint32_t expected = bench.address("main") + 2;
    EXPECT_EQ(bench.core.program_byte(rom), expected & 0xFF);
    EXPECT_EQ(bench.core.program_byte(rom + 1), (expected >> 8) & 0xFF);
    EXPECT_EQ(bench.core.program_byte(rom + 2), (expected >> 16) & 0xFF);
}

// main in one object calls ping in another, which calls pong back in the
// first; each leaves its mark.
TEST(CrossObject, TwoObjectsCallEachOther) {
    ObjectBuilder a, b;
    // Each builder gets its own symbol for a function the other object defines; the loader joins
    // them by name.
    symbol *ping = a.variable("ping"), *pong = b.variable("pong"), *out = a.variable("out");
    a.section("vars", COFF_SCN_UDATA);
    a.global("out", COFF_T_UCHAR, 0);
    a.reserve(3);
    begin_main(a);
    emit(a, {i18_CALL(ping, 0, 0), i18_CALL2(ping, 0), i18_MOVLW(0xA1)});
    movff(a, WREGsym, 0, out, 0);
    a.inst(i18_RETURN(0));
    // pong follows main's RETURN in the same section, so it has an offset within the section that
    // the call from the other object must include.
    a.global("pong", FUNCTION_TYPE);
    a.inst(i18_MOVLW(0xA3));
    movff(a, WREGsym, 0, out, 2);
    a.inst(i18_RETURN(0));

    b.section("code_b", COFF_SCN_CODE);
    b.global("ping", FUNCTION_TYPE);
    emit(b, {i18_MOVLW(0xA2)});
    movff(b, WREGsym, 0, b.variable("out"), 1);
    emit(b, {i18_CALL(pong, 0, 0), i18_CALL2(pong, 0), i18_RETURN(0)});

    Bench bench(true);
    bench.add(a, "a.o");
    bench.add(b, "b.o");
    ASSERT_TRUE(bench.link_and_run());
    const uint16_t at = static_cast<uint16_t>(bench.address("out"));
    // The marks appear low byte first: 0xA1 from main, 0xA2 from ping and 0xA3 from pong. main
    // writes its mark after ping has returned, so the value also proves that both calls came back.
    EXPECT_EQ(bench.core.peek_n(at, 3), 0xA3A2A1u);
}

// A host routine gets its address from the loader and runs when called.
TEST(HostRoutine, CalledByName) {
    ObjectBuilder b;
    symbol *helper = b.variable("__helper"), *out = b.variable("out");
    b.section("vars", COFF_SCN_UDATA);
    b.global("out", COFF_T_UCHAR);
    b.reserve(1);
    begin_main(b);
    emit(b, {i18_MOVLW(5), i18_CALL(helper, 0, 0), i18_CALL2(helper, 0)});
    movff(b, WREGsym, 0, out, 0);
    b.inst(i18_RETURN(0));
    Bench bench(true);
    // A decoy is registered first and fails the run if it is called, so picking the wrong routine
    // cannot go unnoticed.
    bench.loader.add_host_routine("__other", [](Core &core) { core.fail("wrong routine"); });
    bench.loader.add_host_routine("__helper", [](Core &core) { core.set_w(core.w() * 7); });
    bench.add(b);
    ASSERT_TRUE(bench.link_and_run());
    // Routines get consecutive words in the order they were registered, which puts the second one
    // 2 bytes after HOST_BASE.
    EXPECT_EQ(bench.address("__helper"), HOST_BASE + 2);
    // W enters the routine as 5 and leaves it as 5 * 7 = 35, so the value is passed both ways.
    EXPECT_EQ(bench.core.peek(static_cast<uint16_t>(bench.address("out"))), 35);
}

// The reset vector and the start-up, as the words a linker would write.
TEST(StartUp, ResetVectorStackPointersAndExit) {
    for (bool extended : {true, false}) {
        ObjectBuilder b(extended);
        simple_program(b);
        Bench bench(extended);
        bench.add(b);
        // Linking and running are separate here so that the program counter can be checked at the
        // reset vector before anything executes.
        ASSERT_TRUE(bench.loader.link(bench.core)) << bench.loader.error();
        const uint32_t main = bench.address("main");
        EXPECT_EQ(main, CODE_BASE);
        const uint16_t expected[] = {
            0xEF80, 0xF000,                                   // reset: GOTO 0x100
        };
        EXPECT_EQ(bench.core.program_word(0), expected[0]);
        EXPECT_EQ(bench.core.program_word(2), expected[1]);
        // The CALL carries main's word address: bits 0 to 7 in the first word and the rest, main
        // >> 9, in the second. The closing BRA has distance -1, all ones in 11 bits, and so jumps
        // to itself.
        const uint16_t startup[] = {0xEE1A, 0xF000, 0xEE2A, 0xF000,  // LFSR 1 / 2, 0xA00
                                    static_cast<uint16_t>(0xEC00 | ((main >> 1) & 0xFF)),
                                    static_cast<uint16_t>(0xF000 | (main >> 9)),
                                    0xD7FF};                          // BRA $
        for (int i = 0; i < 7; i++)
            EXPECT_EQ(hex(bench.core.program_word(STARTUP_ADDRESS + 2 * i)), hex(startup[i])) << i;
        // Two LFSR and one CALL of two words each come before the final branch, so the exit is 6
        // words or 12 bytes in.
        EXPECT_EQ(bench.loader.exit_address(), STARTUP_ADDRESS + 12);
        EXPECT_EQ(bench.core.pc(), RESET_VECTOR);
        ASSERT_EQ(bench.core.run(CYCLE_CAP), Stop::Returned) << bench.core.stop_reason();
        // main does not touch the pointers, so after the run both still hold what the start-up
        // loaded.
        EXPECT_EQ(bench.core.fsr(1), STACK_BASE);
        EXPECT_EQ(bench.core.fsr(2), STACK_BASE);
        EXPECT_EQ(bench.core.peek(static_cast<uint16_t>(bench.address("out"))), 0x11);
    }
}

// A code list with pseudo branches goes through the project's branch
// resolution; the loop runs three times.
TEST(ObjectBuilder, CodeListWithPseudoBranches) {
    ObjectBuilder b;
    symbol *out = b.variable("out");
    symbol *loop = b.code_label("loop");
    b.section("vars", COFF_SCN_UDATA);
    b.global("out", COFF_T_UCHAR);
    b.reserve(1);
    begin_main(b);
    ocode *list = objInst(i18_MOVLW(3), 1, "t.c");
    list = objAppend(list, objInst(i18_MOVWF(PRODLsym, 0), 1, "t.c"));
    list = objAppend(list, objInst(i18_CLRF(PRODHsym, 0), 1, "t.c"));
    list = objAppend(list, objLabel(loop, 1, "t.c"));
    list = objAppend(list, objInst(i18_opWF(INCF, PRODHsym, 0, 1), 1, "t.c"));
    list = objAppend(list, objInst(i18_opWF(DECF, PRODLsym, 0, 1), 1, "t.c"));
    // The branch tests the flag left by the DECF just before it, so nothing that changes the zero
    // flag may be put in between.
    list = objAppend(list, objBNZSymbol(loop, 1, "t.c"));
    // If this jump were lost or fell short, the SETF would run and out would be 0xFF instead of 3.
    list = objAppend(list, objBranchLiteral(2, 1, "t.c"));
    list = objAppend(list, objInst(i18_SETF(PRODHsym, 0), 1, "t.c"));  // jumped over
    list = objAppend(list, objInst(i18_NOP(), 1, "t.c"));
    b.code(list);
    movff(b, PRODHsym, 0, out, 0);
    b.inst(i18_RETURN(0));
    Bench bench(true);
    bench.add(b);
    ASSERT_TRUE(bench.link_and_run());
    EXPECT_EQ(bench.core.peek(static_cast<uint16_t>(bench.address("out"))), 3);
}

TEST(ObjectBuilder, BranchLeavingItsListIsRefused) {
    ObjectBuilder b;
    begin_main(b);
    ocode *list = objInst(i18_NOP(), 1, "t.c");
    // The list holds two instructions, so a distance of 5 points past its end.
    list = objAppend(list, objBranchLiteral(5, 1, "t.c"));
    try {
        // The refusal comes while the list is added to the builder, before any object is built or
        // linked, and it is an exception rather than an error text.
        b.code(list);
        FAIL() << "accepted";
    } catch (const std::logic_error &e) {
        // The message is checked as well, so a logic_error thrown for another reason does not
        // pass.
        EXPECT_NE(std::string(e.what()).find("leaves its code list"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace loader_test
