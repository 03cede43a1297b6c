// Interrupt routines: context save and restore around the body, and the
// scans that decide whether FSR0 and FSR2 are saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "codegen/gen18.h"
#include "codegen/i18inst.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/gensymbols.h"
#include "options/options.h"
#include "support.h"
#include "tests/bench/listrun.h"
#include "translate/trnlayer.h"
#include "translate/trnunit.h"

namespace {

// Base of the tests here. Wrap compiles a body as the given interrupt routine, without parameters,
// and returns its printed lines: 10 marks the entry code, 30 the exit code.
class InterruptTest : public InterruptFixture {
protected:
    static Lines Wrap(symbol *isr, ocode *body, int locals = 0) {
        return printed_lines(o18ProcessFunction(body, locals, 0, isr, 10, kBeginFile, 30, kEndFile));
    }
};

// FSR1 enters on a free byte S. PREINC1 saves from S + 1 on, so S keeps its contents, and the MOVF
// through POSTINC1 then moves FSR1 to the next free byte for the body. On exit the MOVF through
// POSTDEC1 steps back onto the last saved byte, and the last pop leaves FSR1 at S. RETFIE 1 brings
// W, STATUS and BSR back from the shadow registers, so the flags that the MOVFs change do no harm.
TEST_F(InterruptTest, HighPrioritySingleBankSavesOnlyTheStackBank) {
    Lines expected = {"(  10): movff FSR2L + 1",   "(  10): word2 PREINC1", "(  10): movff FSR1L + 1",
                      "(  10): word2 FSR2L + 1",   "(  10): movf POSTINC1, 1, 0",
                      "(  20): nop",               "(  30): movf POSTDEC1, 1, 0",
                      "(  30): movff POSTDEC1",    "(  30): word2 FSR2L + 1",
                      "(  30): retfie 1"};
    EXPECT_EQ(Wrap(Isr(1), Add(nullptr, i18_NOP())), expected);
}

// RETFIE 0 uses no shadow registers, so the code saves the three itself. STATUS goes first, by a
// MOVFF that leaves the flags alone, and comes back last, because the MOVF that reloads W changes
// them. With a large stack the high byte of FSR2 is not touched here.
TEST_F(InterruptTest, LowPriorityLargeStackSavesStatusBsrAndW) {
    stack_multi_bank_flag = 1;
    Lines expected = {"(  10): movff STATUS",      "(  10): word2 PREINC1",
                      "(  10): movff BSR",         "(  10): word2 PREINC1",
                      "(  10): movwf PREINC1, 0",  "(  10): movf POSTINC1, 1, 0",
                      "(  20): nop",               "(  30): movf POSTDEC1, 1, 0",
                      "(  30): movf POSTDEC1, 0, 0", "(  30): movff POSTDEC1",
                      "(  30): word2 BSR",         "(  30): movff POSTDEC1",
                      "(  30): word2 STATUS",      "(  30): retfie 0"};
    EXPECT_EQ(Wrap(Isr(0), Add(nullptr, i18_NOP())), expected);
}

// What any call may change of the places the compiler's sequences use, in
// save order: the table pointer (TBLPTRU first), TABLAT, PROD, PCLATH and
// PCLATU, the 4-byte result area.
const Lines kHidden = {"TBLPTRU", "TBLPTRL", "TBLPTRH", "TABLAT", "PRODL", "PRODH", "PCLATH",
                       "PCLATU",  "__RETVAL0", "__RETVAL0 + 1", "__RETVAL0 + 2", "__RETVAL0 + 3"};

// The entry lines that push the places in the given order, two lines for each MOVFF.
Lines SaveOf(const Lines &places) {
    Lines lines;
    for (const std::string &p : places) {
        lines.push_back("(  10): movff " + p);
        lines.push_back("(  10): word2 PREINC1");
    }
    return lines;
}

// The exit lines that pop the same places. Saves and restores must mirror each other on the stack,
// so the list is walked from its end.
Lines RestoreOf(const Lines &places) {
    Lines lines;
    for (auto p = places.rbegin(); p != places.rend(); ++p) {
        lines.push_back("(  30): movff POSTDEC1");
        lines.push_back("(  30): word2 " + *p);
    }
    return lines;
}

// A function of another unit (or defined later) may change every one of
// them, and FSR0.
TEST_F(InterruptTest, ACallWithoutLocalsSavesFsr0AndFsr2) {
    // The large stack leaves out the saving of the stack bank, so the FSR2 lines below come from
    // the call alone.
    stack_multi_bank_flag = 1;
    symbol *callee = Variable("isr_callee", 1, FAR_RANGE);
    ocode *body = Add(nullptr, i18_CALL(callee, 0, 0));
    body = Add(body, i18_CALL2(callee, 0));
    // FSR0 is pushed first, then the places of kHidden, then FSR2, and they come off in the
    // opposite order. The two MOVFs stand next to the body, inside all the saves.
    Lines expected = Join(
        {{"(  10): movff FSR0L", "(  10): word2 PREINC1", "(  10): movff FSR0H",
          "(  10): word2 PREINC1"},
         SaveOf(kHidden),
         {"(  10): movff FSR2L", "(  10): word2 PREINC1", "(  10): movff FSR2H",
          "(  10): word2 PREINC1", "(  10): movf POSTINC1, 1, 0", "(  20): call isr_callee, 0",
          "(  20): word2 isr_callee", "(  30): movf POSTDEC1, 1, 0", "(  30): movff POSTDEC1",
          "(  30): word2 FSR2H", "(  30): movff POSTDEC1", "(  30): word2 FSR2L"},
         RestoreOf(kHidden),
         {"(  30): movff POSTDEC1", "(  30): word2 FSR0H", "(  30): movff POSTDEC1",
          "(  30): word2 FSR0L", "(  30): retfie 1"}});
    EXPECT_EQ(Wrap(Isr(1), body), expected);
}

TEST_F(InterruptTest, WithLocalsTheFrameCodeSavesTheFramePointer) {
    stack_multi_bank_flag = 1;
    symbol *callee = Variable("isr_callee2", 1, FAR_RANGE);
    ocode *body = Add(nullptr, i18_CALL(callee, 0, 0));
    body = Add(body, i18_CALL2(callee, 0));
    // With locals the frame code saves FSR2 itself, so the context code does not push it again.
    // The MOVF through POSTINC1 must come before the frame: the frame pushes with POSTINC1 and
    // needs FSR1 on a free byte. On exit the frame is taken down first, which puts FSR1 back on
    // that byte, and only then does the MOVF step down to the saved context. For 2 locals FSR1
    // goes up by 2 and down by 3.
    Lines expected = Join(
        {{"(  10): movff FSR0L", "(  10): word2 PREINC1", "(  10): movff FSR0H",
          "(  10): word2 PREINC1"},
         SaveOf(kHidden),
         {"(  10): movf POSTINC1, 1, 0",
          "(  10): movff FSR2L",      "(  10): word2 POSTINC1",
          "(  10): movff FSR2L + 1",  "(  10): word2 POSTINC1",
          "(  10): movff FSR1L",      "(  10): word2 FSR2L",
          "(  10): movff FSR1L + 1",  "(  10): word2 FSR2L + 1",
          "(  10): subfsr 2, 2",      "(  10): addfsr 1, 2",
          "(  20): call isr_callee2, 0",  "(  20): word2 isr_callee2",
          "(  30): subfsr 1, 3",      "(  30): movff POSTDEC1",
          "(  30): word2 FSR2L + 1",  "(  30): movff INDF1",
          "(  30): word2 FSR2L",      "(  30): movf POSTDEC1, 1, 0"},
         RestoreOf(kHidden),
         {"(  30): movff POSTDEC1",   "(  30): word2 FSR0H",
          "(  30): movff POSTDEC1",   "(  30): word2 FSR0L",
          "(  30): retfie 1"}});
    EXPECT_EQ(Wrap(Isr(1), body, 2), expected);
}

// A function compiled before the routine: what its code may change. One
// that writes a byte of __RETVAL0 and multiplies; a runtime routine changes
// PROD alone. (Any call has the routine without locals save FSR2.)
TEST_F(InterruptTest, ACallOfAFunctionCompiledBeforeSavesWhatItMayChange) {
    // The callee is compiled first, so that the generator knows what its code changes when it
    // meets the call in the routine.
    stack_multi_bank_flag = 1;
    type_node *function = type_create();
    function->type = FUNCTION_TYPE;
    function->next = type_copy(void_type);
    symbol *callee = sym_create_symbol("isr_known", function, LINK_EXTERNAL, SC_NONE);
    ocode *code = AddMovff(Add(nullptr, i18_MULLW(3)), WREGsym, 0, RETVALsym, 2);
    // The list of the callee is freed at once. What was learnt about the function has to live
    // apart from its code for the routine below to use it.
    objFree(o18ProcessFunction(code, 0, 0, callee, 1, kBeginFile, 2, kEndFile));
    ocode *body = Add(Add(nullptr, i18_CALL(callee, 0, 0)), i18_CALL2(callee, 0));
    body = Add(Add(body, i18_CALL(__div16usym, 0, 0)), i18_CALL2(__div16usym, 0));
    // The union of what the two calls change, with PRODL and PRODH saved once although both change
    // them. FSR0 and the rest of kHidden are absent, since neither call is known to touch them.
    const Lines places = {"PRODL", "PRODH", "__RETVAL0 + 2"};
    Lines expected = Join(
        {SaveOf(places), SaveOf({"FSR2L", "FSR2H"}),
         {"(  10): movf POSTINC1, 1, 0", "(  20): call isr_known, 0", "(  20): word2 isr_known",
          "(  20): call __div16u, 0", "(  20): word2 __div16u", "(  30): movf POSTDEC1, 1, 0"},
         RestoreOf({"FSR2L", "FSR2H"}), RestoreOf(places), {"(  30): retfie 1"}});
    EXPECT_EQ(Wrap(Isr(1), body), expected);
}

// The list order is the save order: b is pushed first, then the bytes of a from the lowest up. The
// exit code pops a + 1, a and b.
TEST_F(InterruptTest, SavedVariablesComeBackInTheOppositeOrder) {
    stack_multi_bank_flag = 1;
    symbol *a = Variable("a", 2, FAR_RANGE);
    symbol *b = Variable("b", 1, NEAR_RANGE);
    // save=a,b: the list holds b first.
    interrupt_save_entry *saves = Saves({{SAVE_SYMBOL, b, 1, nullptr, nullptr},
                                         {SAVE_SYMBOL, a, 2, nullptr, nullptr}});
    Lines expected = {"(  10): movff b",         "(  10): word2 PREINC1",
                      "(  10): movff a",         "(  10): word2 PREINC1",
                      "(  10): movff a + 1",     "(  10): word2 PREINC1",
                      "(  10): movf POSTINC1, 1, 0", "(  20): nop",
                      "(  30): movf POSTDEC1, 1, 0", "(  30): movff POSTDEC1",
                      "(  30): word2 a + 1",     "(  30): movff POSTDEC1",
                      "(  30): word2 a",         "(  30): movff POSTDEC1",
                      "(  30): word2 b",         "(  30): retfie 1"};
    EXPECT_EQ(Wrap(Isr(1, saves), Add(nullptr, i18_NOP())), expected);
}

TEST_F(InterruptTest, ASavedSectionIsCopiedByLoopsThroughFsr0) {
    // As before, the large stack keeps the saving of the stack bank out of the expected lines.
    // FSR0 is saved although the NOP does not use it, because the copy loops do.
    stack_multi_bank_flag = 1;
    symbol *section = Variable(".scn", 1, FAR_RANGE);
    interrupt_save_entry *saves = Saves({{SAVE_SECTION, section, 0, nullptr, nullptr}});
    ocode *code = o18ProcessFunction(Add(nullptr, i18_NOP()), 0, 0, Isr(1, saves), 10, kBeginFile,
                                     30, kEndFile);
    // Each copy loop is skipped for an empty section, and ends once FSR0
    // equals the address of the section's other end, both of its bytes.
    Lines expected = {"(  10): movff FSR0L",        "(  10): word2 PREINC1",
                      "(  10): movff FSR0H",        "(  10): word2 PREINC1",
                      "(  10): lfsr 0, .scn",       "(  10): word2 .scn",
                      "(  10): movlw .scn",         "(  10): iorlw 0",
                      "(  10): OC_BNZ 4",           "(  10): movlw .scn",
                      "(  10): iorlw 0",            "(  10): OC_BZ 11",
                      "(  10): movff INDF0",        "(  10): word2 PREINC1",
                      "(  10): movlw .scn",         "(  10): xorwf FSR0L, 0, 0",
                      "(  10): OC_BNZ 4",           "(  10): movlw .scn",
                      "(  10): xorwf FSR0H, 0, 0",  "(  10): OC_BZ 3",
                      "(  10): addfsr 0, 1",        "(  10): OC_BRANCH -9",
                      "(  10): movf POSTINC1, 1, 0", "(  20): nop",
                      "(  30): movf POSTDEC1, 1, 0", "(  30): lfsr 0, .scn",
                      "(  30): word2 .scn",         "(  30): movlw .scn",
                      "(  30): iorlw 0",            "(  30): OC_BNZ 4",
                      "(  30): movlw .scn",         "(  30): iorlw 0",
                      "(  30): OC_BZ 11",           "(  30): movff POSTDEC1",
                      "(  30): word2 INDF0",        "(  30): movlw .scn",
                      "(  30): xorwf FSR0L, 0, 0",  "(  30): OC_BNZ 4",
                      "(  30): movlw high( .scn )", "(  30): xorwf FSR0H, 0, 0",
                      "(  30): OC_BZ 3",            "(  30): subfsr 0, 1",
                      "(  30): OC_BRANCH -9",       "(  30): movff POSTDEC1",
                      "(  30): word2 FSR0H",        "(  30): movff POSTDEC1",
                      "(  30): word2 FSR0L",        "(  30): retfie 1"};
    // Branch distances count list elements from the branch itself. In the entry code, OC_BNZ 4
    // after the low size byte goes to the MOVFF, OC_BZ 11 goes past the loop, and OC_BRANCH -9
    // returns to the MOVFF. MOVLW leaves the flags alone, so IORLW 0 is there to set Z from W. The
    // end test comes after the copy and before the step, so FSR0 stops on the last byte copied and
    // never leaves the section.
    ASSERT_EQ(printed_lines(code), expected);
    // The save starts at the section's address and stops at its end; the
    // restore the other way round. The size guards read both bytes of the
    // size.
    std::vector<int> relocations;
    // The printed text shows the same .scn for a size, an end and an address, so the relocation
    // types are compared separately. Labels and branches carry no instruction and are skipped.
    for (const ocode *e = code; e; e = e->next) {
        if (e->type != OC_INST)
            continue;
        for (const operand &op : e->data.inst.ins->operand)
            if (op.type == SYMBOL_OP && op.data.symbol.sym == section)
                relocations.push_back(op.reloct);
    }
    // Six for the save, then six for the restore: the two words of LFSR, both bytes of the size,
    // and both bytes of the address to stop at. The save runs up from the start and the restore
    // down from the end, in the order the bytes come off the stack.
    EXPECT_EQ(relocations, (std::vector<int>{RELOCT_LFSR, RELOCT_LFSR2, RELOCT_SCNSIZE_LOW,
                                             RELOCT_SCNSIZE_HIGH, RELOCT_SCNEND_LOW,
                                             RELOCT_SCNEND_HIGH, RELOCT_SCNEND_LFSR,
                                             RELOCT_SCNEND_LFSR2, RELOCT_SCNSIZE_LOW,
                                             RELOCT_SCNSIZE_HIGH, RELOCT_LOW, RELOCT_HIGH}));
    objFree(code);
}

// ---- what the save and restore code does -----------------------------------

struct SectionRun {
    // One run of the saved section: its size in bytes, the priority of the routine, and the
    // settings for stack_multi_bank_flag and lfsr_valid. Size 0 is valid and must copy nothing.
    const char *what;
    uint32_t size;
    int high_priority;
    int large_stack;
    int lfsr;
};

void PrintTo(const SectionRun &c, std::ostream *out) { *out << c.what; }

// InterruptTest takes no parameter of its own; the second base adds GetParam to it.
class SectionRunTest : public InterruptTest, public ::testing::WithParamInterface<SectionRun> {};

// The routine runs on the simulated core, entered as an interrupt, with its
// saved section placed across a bank boundary; its body overwrites the
// section, both bytes next to it, FSR0, W and STATUS. Extended mode: the
// copy loops step FSR0 with ADDFSR and SUBFSR.
TEST_P(SectionRunTest, TheWholeSectionComesBack) {
    const SectionRun &c = GetParam();
    stack_multi_bank_flag = c.large_stack;
    lfsr_valid = c.lfsr;
    // Static, so that all cases share the two symbols. The size of the section is not in the
    // symbol: each case places it anew below, and the code reads it through relocations.
    static symbol *section = Variable(".run_scn", 1, FAR_RANGE);
    static symbol *b = Variable("run_b", 1, FAR_RANGE);
    // save=.run_scn,run_b: the variable is saved first, restored last.
    interrupt_save_entry *saves = Saves({{SAVE_SYMBOL, b, 1, nullptr, nullptr},
                                         {SAVE_SECTION, section, 0, nullptr, nullptr}});
    // The body is a NOP behind a label, where the test steps in.
    symbol *body_label = sym_temp_label(20, kBodyFile);
    const std::string body_name = body_label->name;
    ocode *body = Add(objLabel(body_label, 20, kBodyFile), i18_NOP());
    ocode *code = o18ProcessFunction(body, 0, 0, Isr(c.high_priority, saves), 10, kBeginFile, 30, kEndFile);

    // From 0x3A0 there are 96 bytes up to the bank boundary at 0x400, so the sizes from 255 on
    // cross it.
    const uint16_t start = 0x3A0, stack = bench::ListRun::STACK_POINTER;
    bench::ListRun r(bench::Mode::Extended);
    r.absolute("run_scn", start, c.size);
    r.banked("run_b", 1);
    // Pushed above the free byte, FSR1 then on the next free one: FSR2H unless the stack is large, STATUS, BSR and W
    // when slow, FSR0, run_b and the section.
    const uint32_t pushed = (c.large_stack ? 0 : 1) + (c.high_priority ? 0 : 3) + 2 + 1 + c.size;
    // For 300 bytes in a slow routine with a small stack the sum is 1 + 3 + 2 + 1 + 300 = 307.
    // FSR1 is recorded inside the body to check that depth, which the final state alone would not
    // show.
    uint32_t fsr1_in_body = 0;
    // Runs in the middle of the routine and stands for a body that changes everything it can. It
    // captures locals by reference, so it can run only while this test is active.
    r.at(body_name, [&](bench::Core &core) {
        fsr1_in_body = core.fsr(1);
        for (uint32_t i = 0; i < c.size; i++)
            core.poke(static_cast<uint16_t>(start + i), 0xEE);
        // The neighbours are overwritten as well. They are not saved, so they must still hold 0xEE
        // afterwards; a loop that runs one byte too far would bring the old value back.
        core.poke(start - 1, 0xEE);
        core.poke(static_cast<uint16_t>(start + c.size), 0xEE);
        r.set("run_b", 0xEE);
        // FSR0 is moved away from where the save loop left it, so the restore has to load its own
        // start address.
        core.set_fsr(0, 0x456);
        core.set_w(0xEE);
        core.set_status(0);
    });
    ASSERT_EQ(r.load(code), "");

    bench::Core &core = r.core();
    // As 7 is odd, the pattern repeats only after 256 bytes. Adjacent bytes differ, and a restore
    // shifted by one byte shows.
    for (uint32_t i = 0; i < c.size; i++)
        core.poke(static_cast<uint16_t>(start + i), static_cast<uint8_t>(i * 7 + 1));
    core.poke(start - 1, 0x11);
    core.poke(static_cast<uint16_t>(start + c.size), 0x22);
    r.set("run_b", 0x5A);
    core.poke(stack, 0x77);  // the free byte FSR1 addresses on entry
    core.set_fsr(0, 0x123);
    core.set_fsr(1, stack);
    // FSR2 gets a value different from FSR1, so a restore that mixes up the two is noticed.
    core.set_fsr(2, stack - 4);
    core.set_w(0x42);
    core.set_status(0x05);
    core.poke(bench::BSR, 0x03);
    // Reads the section with one byte on either side, size + 2 bytes in all. For an empty section
    // these are two different bytes, so front and back below stay distinct.
    auto bytes_around_section = [&] {
        std::vector<uint8_t> bytes;
        for (uint32_t at = start - 1; at <= start + c.size; at++)
            bytes.push_back(core.peek(static_cast<uint16_t>(at)));
        return bytes;
    };
    const std::vector<uint8_t> before = bytes_around_section();

    ASSERT_EQ(r.run_interrupt(c.high_priority), "");

    // The extra 1 is the step of the MOVF through POSTINC1. One byte with a fast return and a
    // large stack gives 2 + 1 + 1 = 4 pushed, so FSR1 is at stack + 5 in the body.
    EXPECT_EQ(fsr1_in_body, stack + pushed + 1);
    std::vector<uint8_t> after = bytes_around_section();
    EXPECT_EQ(after.front(), 0xEE) << "the byte before the section is not saved";
    EXPECT_EQ(after.back(), 0xEE) << "the byte after the section is not saved";
    // With the neighbours checked, their old values are put back so that one comparison covers the
    // whole section.
    after.front() = before.front();
    after.back() = before.back();
    EXPECT_EQ(after, before);
    EXPECT_EQ(r.get("run_b"), 0x5Au);
    // The free byte still has its value because the saves start one above it.
    EXPECT_EQ(core.peek(stack), 0x77);
    EXPECT_EQ(core.fsr(0), 0x123u);
    EXPECT_EQ(core.fsr(1), stack);
    EXPECT_EQ(core.fsr(2), stack - 4);
    // W, STATUS and BSR must come back on either path: from the shadow registers when the return
    // is fast, from the stack when it is slow.
    EXPECT_EQ(core.w(), 0x42);
    EXPECT_EQ(core.status(), 0x05);
    EXPECT_EQ(core.peek(bench::BSR), 0x03);
}

// The sizes test the two-byte comparisons. 256 and 512 have a low size byte of 0, so the guard
// must also read the high one to tell them from an empty section. A section of 300 bytes ends at
// 0x4CB, whose low byte is already met at 0x3CB; a loop that compared the low byte alone would
// stop there.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SectionRunTest,
    ::testing::Values(SectionRun{"empty", 0, 1, 1, 1}, SectionRun{"one_byte", 1, 1, 1, 1},
                      SectionRun{"255_bytes", 255, 0, 0, 0}, SectionRun{"256_bytes", 256, 1, 1, 1},
                      SectionRun{"300_bytes_slow_small_stack", 300, 0, 0, 1},
                      SectionRun{"300_bytes_without_lfsr", 300, 1, 1, 0},
                      SectionRun{"512_bytes", 512, 0, 1, 1}),
    [](const ::testing::TestParamInfo<SectionRun> &info) { return std::string(info.param.what); });

TEST_F(InterruptTest, ASaveItemOfAnotherKindIsAnInternalError) {
    symbol *a = Variable("bad_kind", 1, FAR_RANGE);
    // The kind is set to 7 to reach the branch for an unknown save item. The body is null because
    // the routine is not expected to get as far as printing.
    interrupt_save_entry *saves = Saves({{7, a, 1, nullptr, nullptr}});
    symbol *isr = Isr(1, saves);
    EXPECT_DEATH(Wrap(isr, nullptr), "Internal compiler error");
}

// ---- which bodies change FSR0 and FSR2 ---------------------------------------

struct ScanCase {
    // One body and whether its code changes FSR0 and FSR2. The body is a function and not a list,
    // because GoogleTest collects the cases before any SetUp runs; the elements are built only
    // inside the test.
    const char *what;
    std::function<ocode *()> body;
    bool fsr0;
    bool fsr2;
};

void PrintTo(const ScanCase &c, std::ostream *out) { *out << c.what; }

// An instruction whose file register is given by its address and not by a symbol. d is the
// destination in slot 1: 0 puts the result in W, 1 in the register. All three slots are typed as
// literals.
ins *Literal(int opcode, int32_t address, int d) {
    ins *inst = inst_create();
    inst->opcode = opcode;
    inst->operand[0].type = LITERAL_OP;
    inst->operand[0].data.literal = address;
    inst->operand[1].type = LITERAL_OP;
    inst->operand[1].data.literal = d;
    inst->operand[2].type = LITERAL_OP;
    return inst;
}

// What counts is a change, not a use. POSTINC, POSTDEC and PREINC step their FSR even when only
// read, so any access counts, while PLUSW and INDF leave it alone. The FSR bytes themselves count
// only when they are the destination: INCF into FSR0L does, MOVF from FSR0L into W does not.
// Literal addresses follow the same rule: 0xFEA is the high byte of FSR0, 0xFD9 the low byte of
// FSR2, and 0xFDE is POSTINC2.
const std::vector<ScanCase> &ScanCases() {
    static const std::vector<ScanCase> cases = {
        {"nothing", [] { return One(i18_NOP()); }, false, false},
        {"post_increment_read", [] { return One(i18_opWF(MOVF, POSTINC0sym, 0, 0)); }, true, false},
        {"step_then_read_low_byte",
         [] { return Two(i18_opWF(MOVF, POSTINC0sym, 0, 0), i18_opWF(MOVF, FSR0Lsym, 0, 0)); },
         true, false},
        {"read_low_byte_into_w", [] { return One(i18_opWF(MOVF, FSR0Lsym, 0, 0)); }, false, false},
        {"plusw_and_indf", [] { return Two(i18_opWF(MOVF, PLUSW0sym, 0, 0), i18_opWF(MOVF, INDF0sym, 0, 0)); },
         false, false},
        {"increment_low_byte", [] { return One(i18_opWF(INCF, FSR0Lsym, 0, 1)); }, true, false},
        {"high_byte_as_low_plus_one", [] { return One(i18_opWF(DECF, FSR2Lsym, 1, 1)); }, false, true},
        {"pair_symbol_high_byte", [] { return One(i18_opWF(COMF, FSR2sym, 1, 1)); }, false, true},
        {"literal_address_high_byte", [] { return One(Literal(ADDWF, 0xFEA, 1)); }, true, false},
        {"literal_address_into_w", [] { return One(Literal(ADDWF, 0xFD9, 0)); }, false, false},
        {"literal_postinc2_into_w", [] { return One(Literal(MOVF, 0xFDE, 0)); }, false, true},
        {"clear_high_byte", [] { return One(i18_CLRF(FSR0Hsym, 0)); }, true, false},
        {"movwf_postdec2", [] { return One(i18_MOVWF(POSTDEC2sym, 0)); }, false, true},
        {"compare_low_byte", [] { return One(i18_CPFSEQ(FSR0Lsym, 0)); }, false, false},
        {"compare_preinc", [] { return One(i18_CPFSEQ(PREINC0sym, 0)); }, true, false},
        {"bit_test_postinc2", [] { return One(i18_BTFSC(POSTINC2sym, 0, 1)); }, false, true},
        {"bit_set_low_byte", [] { return One(i18_BSF(FSR2Lsym, 0, 1)); }, false, true},
        {"movff_into_fsr2l", [] {
             // The destination of a MOVFF counts as a write, here to FSR2L.
             return Two(i18_MOVFF(X(), 0, FSR2Lsym, 0), i18_MOVFF2(X(), 0, FSR2Lsym, 0)); }, false, true},
        {"movff_from_postinc0", [] {
             // The source counts too when it is a stepping port, although the instruction only
             // reads it.
             return Two(i18_MOVFF(POSTINC0sym, 0, X(), 0), i18_MOVFF2(POSTINC0sym, 0, X(), 0)); }, true, false},
        {"movff_from_fsr0l", [] {
             // Reading FSR0L as a plain source changes nothing, so this is the counterpart of the
             // case above.
             return Two(i18_MOVFF(FSR0Lsym, 0, X(), 0), i18_MOVFF2(FSR0Lsym, 0, X(), 0)); }, false, false},
        {"movsf_into_fsr0h", [] { return Two(i18_MOVSF(1, FSR0Hsym, 0), i18_MOVSF2(1, FSR0Hsym, 0)); },
         true, false},
        {"movss", [] { return Two(i18_MOVSS(1, 2), i18_MOVSS2(1, 2)); }, false, false},
        {"addfsr_0", [] { return One(i18_ADDFSR(0, 4)); }, true, false},
        {"subfsr_2", [] { return One(i18_SUBFSR(2, 4)); }, false, true},
        {"addfsr_1", [] { return One(i18_ADDFSR(1, 4)); }, false, false},
        {"lfsr_2", [] { return Two(i18_LFSR(X(), 0, 2), i18_LFSR2(X(), 0, 2)); }, false, true},
        {"lfsr_1", [] { return Two(i18_LFSR(X(), 0, 1), i18_LFSR2(X(), 0, 1)); }, false, false},
        {"addulnk", [] { return One(i18_ADDULNK(1)); }, false, true},
        {"pushl", [] { return One(i18_PUSHL(1)); }, false, true},
        {"callw", [] { return One(i18_CALLW()); }, true, true},
        {"rcall", [] { return One(i18_RCALLliteral(3)); }, true, true},
        {"label_is_skipped", [] {
             // A label carries no instruction. The scan has to go past it and still find the
             // POSTINC0 behind it.
             return objAppend(objLabel(nullptr, 20, kBodyFile), One(i18_opWF(MOVF, POSTINC0sym, 0, 0)));
         }, true, false},
        {"scan_stops_at_another_function", [] {
             // CALLW alone marks both registers, as in the case named callw. Behind the start of
             // another function it must not count, so both are false here.
             return objAppend(objBeginFunct(X(), 20, kBodyFile), One(i18_CALLW()));
         }, false, false},
    };
    return cases;
}

class ScanTest : public InterruptTest, public ::testing::WithParamInterface<ScanCase> {};

// Compares whole lines, so FSR2L does not match FSR2L + 1.
bool Has(const Lines &lines, const std::string &line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_P(ScanTest, SavesExactlyTheChangedRegisters) {
    // With a small stack the routine would also save the high byte of FSR2 for the stack bank. The
    // large stack leaves the scan as the only reason to save FSR2, as these routines have no
    // locals.
    stack_multi_bank_flag = 1;
    Lines code = Wrap(Isr(1), GetParam().body());
    // Save and restore are checked separately, so one without the other fails. The line numbers 10
    // and 30 keep a body that itself names FSR0L or FSR2L from being taken for context code.
    EXPECT_EQ(Has(code, "(  10): movff FSR0L"), GetParam().fsr0);
    EXPECT_EQ(Has(code, "(  30): word2 FSR0L"), GetParam().fsr0);
    EXPECT_EQ(Has(code, "(  10): movff FSR2L"), GetParam().fsr2);
    EXPECT_EQ(Has(code, "(  30): word2 FSR2L"), GetParam().fsr2);
}

INSTANTIATE_TEST_SUITE_P(Scans, ScanTest, ::testing::ValuesIn(ScanCases()),
                         [](const ::testing::TestParamInfo<ScanCase> &info) {
                             // The name becomes part of the test name, so it must be unique and
                             // made of letters, digits and underscores.
                             return std::string(info.param.what);
                         });

TEST_F(InterruptTest, MovffWithoutItsSecondWordIsAnInternalError) {
    symbol *isr = Isr(1);
    // The list ends with the first word of the MOVFF. The scan expects the second word right
    // behind it and stops with an internal error instead of reading on.
    ocode *body = One(i18_MOVFF(X(), 0, FSR0Lsym, 0));
    EXPECT_DEATH(Wrap(isr, body), "Internal compiler error");
}

TEST_F(InterruptTest, ByteOperationOnTheFsrNeedsALiteralDestination) {
    symbol *isr = Isr(1);
    ins *inst = i18_opWF(INCF, FSR0Lsym, 0, 1);
    // Slot 1 decides whether the result goes to FSR0L or to W. With a symbol there the scan cannot
    // tell whether FSR0 changes, and it must not guess. The operand is altered by hand after
    // i18_opWF has built it with a literal.
    inst->operand[1].type = SYMBOL_OP;
    inst->operand[1].data.symbol.sym = X();
    EXPECT_DEATH(Wrap(isr, One(inst)), "Internal compiler error");
}

}  // namespace
