// Interrupt routines without the extended instructions: context save and
// restore through PREINC1 and POSTDEC1, the FSR0 scan, the save= list, and
// the whole routine entered as an interrupt on the bench core.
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
#include "ir/gensymbols.h"
#include "options/options.h"
#include "support.h"
#include "tests/bench/listrun.h"
#include "translate/trnunit.h"

namespace {

class InterruptTest : public InterruptFixture {
protected:
    // Processes the body as the routine isr with the given bytes of locals, lists the result and
    // frees it. The Lines hold copies of the text, so they outlive the code. A body goes into one
    // call and is gone afterwards, which is why the tests build a new one for each Wrap.
    static Lines Wrap(symbol *isr, ocode *body, int locals = 0) {
        ocode *code = o18ProcessFunction(body, locals, 0, isr, 10, kBeginFile, 30, kEndFile);
        Lines lines = Listing(code);
        objFree(code);
        return lines;
    }
};

// PREINC1 steps before it writes, so the byte FSR1 points at on entry is never overwritten. MOVFF
// changes neither W nor the flags, so STATUS and BSR can go first and W can wait for its one-word
// MOVWF.
const Lines kSaveSlow = {"MOVFF STATUS,PREINC1", "MOVFF BSR,PREINC1", "MOVWF PREINC1,0"};
// The reverse of kSaveSlow. The MOVF that brings W back sets N and Z, so STATUS must be restored
// after it.
const Lines kRestoreSlow = {"MOVF POSTDEC1,0,0", "MOVFF POSTDEC1,BSR", "MOVFF POSTDEC1,STATUS"};
// With a single-bank stack FSR2H is made equal to FSR1H, because the interrupted code may have
// left FSR2 in another bank. The old value has to be pushed first.
const Lines kSaveBank = {"MOVFF FSR2H,PREINC1", "MOVFF FSR1H,FSR2H"};
const Lines kRestoreBank = {"MOVFF POSTDEC1,FSR2H"};
const Lines kSaveFsr0 = {"MOVFF FSR0L,PREINC1", "MOVFF FSR0H,PREINC1"};
const Lines kRestoreFsr0 = {"MOVFF POSTDEC1,FSR0H", "MOVFF POSTDEC1,FSR0L"};
// The pushes leave FSR1 on the last saved byte. Reading POSTINC1 back into itself moves FSR1 up to
// a free byte without changing memory or W: with FSR1 at 0xB08 on entry and one byte saved at
// 0xB09, the body starts with 0xB0A.
const Lines kFree = {"MOVF POSTINC1,1,0"};
// Undoes kFree, so that FSR1 is on the last saved byte again before the first POSTDEC1 reads it.
// Without this step each restore would read one byte too high.
const Lines kLast = {"MOVF POSTDEC1,1,0"};
const Lines kNone = {};

// One combination of priority and stack size with the complete listing expected for it.
// large_stack goes into stack_multi_bank_flag.
struct SaveCase {
    const char *what;
    int high_priority;
    int large_stack;
    Lines expected;
};

// Found by GoogleTest when it prints a parameter, so a failure shows the case name instead of the
// raw bytes of the struct.
void PrintTo(const SaveCase &c, std::ostream *out) { *out << c.what; }

class SaveSequenceTest : public InterruptTest, public ::testing::WithParamInterface<SaveCase> {};

// A body that touches neither FSR0 nor calls: no FSR0 save.
TEST_P(SaveSequenceTest, SaveAndRestoreAroundTheBody) {
    const SaveCase &c = GetParam();
    stack_multi_bank_flag = c.large_stack;
    EXPECT_EQ(Wrap(Isr(c.high_priority), Add(nullptr, i18_NOP())), c.expected);
}

// The high priority cases end in RETFIE 1, which takes W, STATUS and BSR back from the shadow
// registers, so they need no pushes for these. RETFIE 0 does not, hence kSaveSlow in the low ones.
// A large stack drops the FSR2H pair. What is saved last is restored first: kRestoreBank comes
// before kRestoreSlow.
INSTANTIATE_TEST_SUITE_P(
    Priorities, SaveSequenceTest,
    ::testing::Values(
        SaveCase{"high", 1, 0,
                 {"MOVFF FSR2H,PREINC1", "MOVFF FSR1H,FSR2H", "MOVF POSTINC1,1,0", "NOP",
                  "MOVF POSTDEC1,1,0", "MOVFF POSTDEC1,FSR2H", "RETFIE 1"}},
        SaveCase{"high_large", 1, 1, Join({kFree, {"NOP"}, kLast, {"RETFIE 1"}})},
        SaveCase{"low", 0, 0,
                 Join({kSaveSlow, kSaveBank, kFree, {"NOP"}, kLast, kRestoreBank, kRestoreSlow,
                       {"RETFIE 0"}})},
        SaveCase{"low_large", 0, 1,
                 Join({kSaveSlow, kFree, {"NOP"}, kLast, kRestoreSlow, {"RETFIE 0"}})}),
    [](const ::testing::TestParamInfo<SaveCase> &info) { return std::string(info.param.what); });

// What any call may change of the places the compiler's sequences use,
// each byte pushed in this order: the table pointer (TBLPTRU first), TABLAT,
// PROD, PCLATH and PCLATU, the math library's areas.
const Lines kHidden = {"TBLPTRU", "TBLPTRL", "TBLPTRH", "TABLAT", "PRODL", "PRODH", "PCLATH",
                       "PCLATU",  "AARGB7",  "AARGB6",  "AARGB5", "AARGB4", "AARGB3", "AARGB2",
                       "AARGB1",  "AARGB0",  "AEXP",    "BARGB3", "BARGB2", "BARGB1", "BARGB0",
                       "BEXP"};

// Expected pushes for the places, in the order given.
Lines SaveOf(const Lines &places) {
    Lines lines;
    for (const std::string &p : places) lines.push_back("MOVFF " + p + ",PREINC1");
    return lines;
}

// Expected pops for the same list SaveOf takes, walked backwards because the stack returns the
// last byte first. A test passes one list to both and so checks that they match.
Lines RestoreOf(const Lines &places) {
    Lines lines;
    for (auto p = places.rbegin(); p != places.rend(); ++p) lines.push_back("MOVFF POSTDEC1," + *p);
    return lines;
}

// A function of another unit (or defined later) may change every one of
// them, and FSR0.
TEST_F(InterruptTest, ACallOfAnUnknownFunctionSavesWhatAnyCallMayChange) {
    // This symbol has not been through o18ProcessFunction, so nothing is known about what its code
    // changes.
    symbol *callee = Variable("isr_callee", 1, FAR_RANGE);
    ocode *body = Add(Add(nullptr, i18_CALL(callee, 0, 0)), i18_CALL2(callee, 0));
    // CALL is two list elements but one listed line. FSR0 is pushed ahead of the other places and
    // therefore comes back after them.
    EXPECT_EQ(Wrap(Isr(1), body),
              Join({kSaveBank, kSaveFsr0, SaveOf(kHidden), kFree, {"CALL isr_callee,0"}, kLast,
                    RestoreOf(kHidden), kRestoreFsr0, kRestoreBank, {"RETFIE 1"}}));
}

// A function compiled before the routine: what its code, frame code
// included, may change. Its epilogue of 2 bytes of locals keeps W in
// TABLAT; its call of a math routine adds that routine's contract.
TEST_F(InterruptTest, ACallOfAFunctionCompiledBeforeSavesWhatItMayChange) {
    // Processing the callee first is what makes the difference to the unknown function above: its
    // 2 bytes of locals give it an epilogue, and the effects found there are used when the routine
    // calls it. The order of the two o18ProcessFunction calls matters, while the callee's code
    // itself can be freed at once.
    symbol *callee = Variable("isr_known", 1, FAR_RANGE);
    objFree(o18ProcessFunction(Add(nullptr, i18_NOP()), 2, 0, callee, 1, kBeginFile, 2,
                               kEndFile));
    ocode *body = Add(Add(nullptr, i18_CALL(callee, 0, 0)), i18_CALL2(callee, 0));
    // FSR0 is absent as well as the rest of kHidden: TABLAT is the one place this callee may
    // change.
    EXPECT_EQ(Wrap(Isr(1), body),
              Join({kSaveBank, SaveOf({"TABLAT"}), kFree, {"CALL isr_known,0"}, kLast,
                    RestoreOf({"TABLAT"}), kRestoreBank, {"RETFIE 1"}}));

    // Effects pass through more than one level of calls. The routine calls isr_outer, which calls
    // isr_known and a math routine, and has to save what both may change: TABLAT from the first,
    // PROD, PCLATH, PCLATU and the math areas from the second.
    symbol *outer = Variable("isr_outer", 1, FAR_RANGE);
    ocode *calls = Add(Add(nullptr, i18_CALL(callee, 0, 0)), i18_CALL2(callee, 0));
    calls = Add(Add(calls, i18_CALL(FXM1616Usym, 0, 0)), i18_CALL2(FXM1616Usym, 0));
    objFree(o18ProcessFunction(calls, 0, 0, outer, 1, kBeginFile, 2, kEndFile));
    // These are the places of kHidden without the three bytes of the table pointer, in the same
    // order.
    const Lines math = {"TABLAT", "PRODL",  "PRODH",  "PCLATH", "PCLATU", "AARGB7", "AARGB6",
                        "AARGB5", "AARGB4", "AARGB3", "AARGB2", "AARGB1", "AARGB0", "AEXP",
                        "BARGB3", "BARGB2", "BARGB1", "BARGB0", "BEXP"};
    body = Add(Add(nullptr, i18_CALL(outer, 0, 0)), i18_CALL2(outer, 0));
    EXPECT_EQ(Wrap(Isr(1), body),
              Join({kSaveBank, SaveOf(math), kFree, {"CALL isr_outer,0"}, kLast, RestoreOf(math),
                    kRestoreBank, {"RETFIE 1"}}));
}

// Each instruction of the body and the places it makes the routine save; a
// place the save= clause names is saved there alone.
TEST_F(InterruptTest, EachPlaceIsSavedWhenTheBodyMayChangeIt) {
    // The body is a function and not a finished list, so that each list is built just before the
    // Wrap that uses it up. Several rows turn on addresses and not on names: PROD+1 is PRODH,
    // AARGB1+1 is AARGB0, and REMB0 is the same byte as AARGB4. Reading PCL loads PCLATH and
    // PCLATU, so a read needs them saved, while a write to PCL leaves them as they are.
    const struct {
        const char *what;
        std::function<ocode *()> body;
        Lines saved;
    } cases[] = {
        {"mullw", [] { return Add(nullptr, i18_MULLW(3)); }, {"PRODL", "PRODH"}},
        {"mulwf", [] { return Add(nullptr, i18_MULWF(WREGsym, 0)); }, {"PRODL", "PRODH"}},
        {"tblrd", [] { return Add(nullptr, i18_TBLRD()); }, {"TABLAT"}},
        {"tblrd*+", [] { return Add(nullptr, i18_TBLRDPOSTINC()); },
         {"TBLPTRU", "TBLPTRL", "TBLPTRH", "TABLAT"}},
        {"prod high byte", [] { return Add(nullptr, i18_MOVWF(PRODsym, 1)); }, {"PRODH"}},
        {"tablat written", [] { return AddMovff(nullptr, WREGsym, 0, TABLATsym, 0); },
         {"TABLAT"}},
        {"tablat read", [] { return Add(nullptr, i18_opWF(MOVF, TABLATsym, 0, 0)); }, {}},
        {"pclath", [] { return Add(nullptr, i18_CLRF(PCLATHsym, 0)); }, {"PCLATH"}},
        {"pcl read", [] { return Add(nullptr, i18_opWF(MOVF, PCLsym, 0, 0)); },
         {"PCLATH", "PCLATU"}},
        {"pcl written", [] { return Add(nullptr, i18_MOVWF(PCLsym, 0)); }, {}},
        {"math area", [] { return Add(nullptr, i18_MOVWF(AARGB1sym, 1)); }, {"AARGB0"}},
        {"remainder", [] { return Add(nullptr, i18_CLRF(REMB0sym, 0)); }, {"AARGB4"}},
        {"label call", [] {
             // A call whose target is a label adds no saves, in contrast to a call of a function
             // symbol.
             symbol *label = sym_create_label("isr_local");
             return Add(Add(nullptr, i18_CALL(label, 0, 0)), i18_CALL2(label, 0)); }, {}},
        {"jump to a function", [] {
             // Jumping to a function counts like calling an unknown one, since its code runs with
             // the interrupted program's registers either way.
             symbol *f = Variable("isr_jumped", 1, FAR_RANGE);
             return Add(Add(nullptr, i18_GOTO(f, 0)), i18_GOTO2(f, 0)); },
         Join({{"FSR0L", "FSR0H"}, kHidden})},
        {"call of a trampoline", [] { return Add(nullptr, i18_RCALLliteral(3)); },
         Join({{"FSR0L", "FSR0H"}, kHidden})},
        {"math routine", [] { return Add(Add(nullptr, i18_CALL(FXD0808Usym, 0, 0)),
                                         i18_CALL2(FXD0808Usym, 0)); },
         {"PRODL", "PRODH", "PCLATH", "PCLATU", "AARGB7", "AARGB6", "AARGB5", "AARGB4", "AARGB3",
          "AARGB2", "AARGB1", "AARGB0", "AEXP", "BARGB3", "BARGB2", "BARGB1", "BARGB0", "BEXP"}},
    };
    // Collects the saved places out of the listing. "MOVFF " has 6 characters and ",PREINC1" has
    // 8, so the name is what remains after taking 14 off: "MOVFF TABLAT,PREINC1" has 20 and leaves
    // the 6 of TABLAT. The length test comes first so that the subtraction cannot wrap and no name
    // is empty. The FSR2H push is left out because it belongs to the single-bank stack and not to
    // the body.
    for (const auto &c : cases) {
        Lines lines = Wrap(Isr(1), c.body());
        Lines saved;
        for (const std::string &line : lines)
            if (line.rfind("MOVFF ", 0) == 0 && line.size() > 14 &&
                line.compare(line.size() - 8, 8, ",PREINC1") == 0 && line != "MOVFF FSR2H,PREINC1")
                saved.push_back(line.substr(6, line.size() - 14));
        EXPECT_EQ(saved, c.saved) << c.what;
    }
    // save=TABLAT,PROD: the clause saves them; the table pointer is left here.
    symbol *tablat = TABLATsym, *prod = PRODsym;
    // Each entry gives the kind, the symbol and its size in bytes. PROD has size 2 and gives
    // pushes of PROD and PROD+1.
    interrupt_save_entry *saves = Saves({{SAVE_SYMBOL, tablat, 1, nullptr, nullptr},
                                         {SAVE_SYMBOL, prod, 2, nullptr, nullptr}});
    // The table read with a step changes the table pointer and TABLAT, and the multiplication
    // changes PROD. TABLAT and PROD are in the clause, so just the pointer is added by the scan,
    // pushed before the clause's places and popped after them.
    ocode *body = Add(Add(nullptr, i18_TBLRDPOSTINC()), i18_MULLW(3));
    EXPECT_EQ(Wrap(Isr(1, saves), body),
              Join({kSaveBank, SaveOf({"TBLPTRU", "TBLPTRL", "TBLPTRH"}),
                    {"MOVFF TABLAT,PREINC1", "MOVFF PROD,PREINC1", "MOVFF PROD+1,PREINC1"}, kFree,
                    {"TBLRDPOSTINC", "MULLW 3"}, kLast,
                    {"MOVFF POSTDEC1,PROD+1", "MOVFF POSTDEC1,PROD", "MOVFF POSTDEC1,TABLAT"},
                    RestoreOf({"TBLPTRU", "TBLPTRL", "TBLPTRH"}), kRestoreBank, {"RETFIE 1"}}));
}

// TBLPTRU is saved when the body writes it or steps the whole table
// pointer; reads of it, of program memory without a step, and writes of
// the lower bytes save nothing.
TEST_F(InterruptTest, TblptruIsSavedWhenTheBodyMayChangeIt) {
    // Each instruction is built once here and used up by its one Wrap. TBLPTRL+2 is TBLPTRU, so
    // the ADDWFC with destination 1 writes the upper byte, whereas INCF with destination 0 puts
    // its result in W and changes nothing else but flags.
    const struct {
        ins *first;
        bool saves;
    } cases[] = {
        {i18_CLRF(TBLPTRUsym, 0), true},
        {i18_opWF(ADDWFC, TBLPTRLsym, 2, 1), true},
        {i18_opWF(INCF, TBLPTRUsym, 0, 0), false},
        {i18_TBLRDPOSTINC(), true},
        {i18_TBLWTPOSTDEC(), true},
        {i18_TBLRD(), false},
        {i18_MOVWF(TBLPTRLsym, 1), false},
        {i18_opWF(MOVF, TBLPTRUsym, 0, 0), false},
    };
    // Tells whether TBLPTRU is pushed, and fails the test if the push and the pop do not occur
    // together: one without the other would leave FSR1 off by one.
    auto saves = [](const Lines &lines) {
        bool save = std::find(lines.begin(), lines.end(), "MOVFF TBLPTRU,PREINC1") != lines.end();
        bool restore = std::find(lines.begin(), lines.end(), "MOVFF POSTDEC1,TBLPTRU") != lines.end();
        EXPECT_EQ(save, restore);
        return save;
    };
    for (const auto &c : cases) {
        const Lines lines = Wrap(Isr(1), Add(nullptr, c.first));
        EXPECT_EQ(saves(lines), c.saves) << lines[3];
    }
    // A MOVFF is two list elements and does not fit the table of single instructions. As its
    // destination TBLPTRU needs saving, as its source it does not.
    EXPECT_TRUE(saves(Wrap(Isr(1), AddMovff(nullptr, WREGsym, 0, TBLPTRUsym, 0))));
    EXPECT_FALSE(saves(Wrap(Isr(1), AddMovff(nullptr, TBLPTRUsym, 0, WREGsym, 0))));
}

// The saved FSR2 takes two bytes, FSR2 then marks the frame and FSR1 moves up by 6. Branch
// distances count from the branch itself, so BNC 3 lands on the last MOVWF. From 0xBFE the low
// byte gives 0x04 with a carry: SETF makes FSR1 0xBFF, POSTINC1 steps it to 0xC00, and MOVWF gives
// 0xC04. The release mirrors this: 0x04 - 6 borrows with 0xFE in W, CLRF and POSTDEC1 lead to
// 0xBFF, and MOVWF gives 0xBFE. The final INDF1 read leaves FSR1 on the byte kLast expects.
TEST_F(InterruptTest, LocalsGetAFrameInsideTheSavedContext) {
    stack_multi_bank_flag = 1;
    // Low priority, large stack, 6 bytes of locals: the carry reserve, and a
    // release that leaves TABLAT alone (W is restored from the stack).
    EXPECT_EQ(Wrap(Isr(0), Add(nullptr, i18_NOP()), 6),
              Join({kSaveSlow, kFree,
                    {"MOVFF FSR2L,POSTINC1", "MOVFF FSR2H,POSTINC1", "MOVFF FSR1L,FSR2L",
                     "MOVFF FSR1H,FSR2H", "MOVLW 6", "ADDWF FSR1L,0,0", "BNC 3", "SETF FSR1L,0",
                     "MOVF POSTINC1,1,0", "MOVWF FSR1L,0"},
                    {"NOP"},
                    {"MOVLW 6", "SUBWF FSR1,0,0", "BC 3", "CLRF FSR1,0", "MOVF POSTDEC1,1,0",
                     "MOVWF FSR1,0", "MOVF POSTDEC1,1,0", "MOVFF POSTDEC1,FSR2H",
                     "MOVFF INDF1,FSR2L"},
                    kLast, kRestoreSlow, {"RETFIE 0"}}));
}

// The order is reversed for the entries and also for the bytes inside an entry, so sv_a+1 is
// popped before sv_a.
TEST_F(InterruptTest, SavedVariablesComeBackInTheOppositeOrder) {
    stack_multi_bank_flag = 1;
    symbol *a = Variable("sv_a", 2, FAR_RANGE);
    symbol *b = Variable("sv_b", 1, NEAR_RANGE);
    // save=sv_a,sv_b
    interrupt_save_entry *saves = Saves({{SAVE_SYMBOL, a, 2, nullptr, nullptr},
                                         {SAVE_SYMBOL, b, 1, nullptr, nullptr}});
    EXPECT_EQ(Wrap(Isr(1, saves), Add(nullptr, i18_NOP())),
              (Lines{"MOVFF sv_a,PREINC1", "MOVFF sv_a+1,PREINC1", "MOVFF sv_b,PREINC1",
                     "MOVF POSTINC1,1,0", "NOP", "MOVF POSTDEC1,1,0", "MOVFF POSTDEC1,sv_b",
                     "MOVFF POSTDEC1,sv_a+1", "MOVFF POSTDEC1,sv_a", "RETFIE 1"}));
}

// FSR0 is saved although the body does not use it, because the copy loops do. The save walks up
// from the start of the section, and the restore walks down from its last byte, to match the order
// of the stack.
TEST_F(InterruptTest, ASavedSectionIsCopiedWholeThroughFsr0) {
    stack_multi_bank_flag = 1;
    // With 0 here the section's address is loaded one byte at a time by MOVLW and MOVWF.
    lfsr_valid = 0;
    symbol *section = Variable(".scn", 1, FAR_RANGE);
    interrupt_save_entry *saves = Saves({{SAVE_SECTION, section, 0, nullptr, nullptr}});
    // Each loop is skipped when both bytes of the size are 0, and ends once
    // FSR0 equals the whole address of the section's other end.
    const Lines skip = {"MOVLW sizel(.scn)", "IORLW 0", "BNZ 4", "MOVLW sizeh(.scn)", "IORLW 0",
                        "BZ 11"};
    // The loop copies before it compares, so an empty section has to be skipped beforehand or one
    // byte would be copied. Both size bytes count: for 256 bytes the low one is 0. Both address
    // bytes count too: a section of 300 bytes at 0x3A0 ends at 0x4CB, and the low byte alone would
    // already match at 0x3CB, after 44 bytes. BNZ 4 leads to the step of FSR0, BZ 3 out of the
    // loop, and BRA -9 back to the two-word MOVFF.
    EXPECT_EQ(Wrap(Isr(1, saves), Add(nullptr, i18_NOP())),
              Join({kSaveFsr0,
                    {"MOVLW low(.scn)", "MOVWF FSR0L,0", "MOVLW high(.scn)", "MOVWF FSR0L+1,0"},
                    skip,
                    {"MOVFF INDF0,PREINC1", "MOVLW endl(.scn)", "XORWF FSR0L,0,0", "BNZ 4",
                     "MOVLW endh(.scn)", "XORWF FSR0H,0,0", "BZ 3", "MOVF POSTINC0,1,0", "BRA -9"},
                    kFree, {"NOP"}, kLast,
                    {"MOVLW endl(.scn)", "MOVWF FSR0L,0", "MOVLW endh(.scn)", "MOVWF FSR0L+1,0"},
                    skip,
                    {"MOVFF POSTDEC1,INDF0", "MOVLW low(.scn)", "XORWF FSR0L,0,0", "BNZ 4",
                     "MOVLW high(.scn)", "XORWF FSR0H,0,0", "BZ 3", "MOVF POSTDEC0,1,0", "BRA -9"},
                    kRestoreFsr0, {"RETFIE 1"}}));
}

// Positions has one entry for each list element, so a MOVFF counts as two here, unlike in Listing.
// The sums are 5 + 4 + 2 + 1 + 5 = 17 before the body and 4 + 1 + 2 + 2 + 5 + 1 = 15 after it.
TEST_F(InterruptTest, SaveCodeCarriesTheBeginPositionRestoreCodeTheEnd) {
    symbol *b = Variable("pos_b", 1, FAR_RANGE);
    interrupt_save_entry *saves = Saves({{SAVE_SYMBOL, b, 1, nullptr, nullptr}});
    // Called directly and not through Wrap, because Positions needs the list itself before it is
    // freed.
    ocode *code = o18ProcessFunction(Add(nullptr, i18_NOP()), 1, 0, Isr(0, saves), 10, kBeginFile,
                                     30, kEndFile);
    // Save: slow (5 elements), bank (4), pos_b (2), free (1), frame (5).
    // Restore: frame (1 + 1 + 2), last (1), pos_b (2), bank (2), slow (5), RETFIE.
    EXPECT_EQ(Positions(code), Join({Lines(17, "10 begin.c"), {"20 body.c"}, Lines(15, "30 end.c")}));
    objFree(code);
}

// The kind 7 is neither SAVE_SYMBOL nor SAVE_SECTION, and the compiler must stop instead of
// leaving the item unsaved.
TEST_F(InterruptTest, ASaveItemOfAnotherKindIsAnInternalError) {
    symbol *a = Variable("bad_kind", 1, FAR_RANGE);
    symbol *isr = Isr(1, Saves({{7, a, 1, nullptr, nullptr}}));
    EXPECT_DEATH(Wrap(isr, Add(nullptr, i18_NOP())), "Internal compiler error");
}

// A null body is valid input: the scan finds nothing, and the routine still gets its complete
// entry and exit.
TEST_F(InterruptTest, AnEmptyBodyNeedsNoFsr0Save) {
    EXPECT_EQ(Wrap(Isr(1), nullptr),
              Join({kSaveBank, kFree, kLast, kRestoreBank, {"RETFIE 1"}}));
}

// ---- which bodies change FSR0 ----------------------------------------------------

struct ScanCase {
    const char *what;
    std::function<ocode *()> body;
    bool fsr0;
};

void PrintTo(const ScanCase &c, std::ostream *out) { *out << c.what; }

// MOVFF between two operands, each a symbol or (null symbol) a literal address.
ocode *Movff(symbol *src, int32_t src_at, symbol *dst, int32_t dst_at) {
    ins *first = i18_MOVFF(src ? src : X(), src_at, X(), 0);
    ins *second = i18_MOVFF2(X(), 0, dst ? dst : X(), dst_at);
    if (!src) {
        first->operand[0].type = LITERAL_OP;
        first->operand[0].data.literal = src_at;
    }
    if (!dst) {
        second->operand[0].type = LITERAL_OP;
        second->operand[0].data.literal = dst_at;
    }
    return Two(first, second);
}

// The rule behind the table: FSR0 changes when FSR0L or FSR0H is written, and also on a mere read
// through POSTINC0, POSTDEC0 or PREINC0, since the access itself steps the pointer. INDF0 and
// PLUSW0 use FSR0 without changing it. A literal address must be judged like the register's name:
// 0xFE9 is FSR0L, 0xFED POSTDEC0, 0xFEF INDF0 and 0xFEB PLUSW0. For an instruction with a
// destination bit, FSR0L is written when the bit is 1; with 0 the result goes to W.
const std::vector<ScanCase> &ScanCases() {
    static const std::vector<ScanCase> cases = {
        {"nothing", [] { return One(i18_NOP()); }, false},
        {"lfsr_0", [] { return Two(i18_LFSR(X(), 0, 0), i18_LFSR2(X(), 0, 0)); }, true},
        {"lfsr_2", [] { return Two(i18_LFSR(X(), 0, 2), i18_LFSR2(X(), 0, 2)); }, false},
        {"rcall", [] { return One(i18_RCALLliteral(3)); }, true},
        {"movff_from_postinc0", [] { return Movff(POSTINC0sym, 0, X(), 0); }, true},
        {"movff_from_literal_postdec0", [] { return Movff(nullptr, 0xFED, X(), 0); }, true},
        {"movff_from_fsr0l", [] { return Movff(FSR0Lsym, 0, X(), 0); }, false},
        {"movff_from_literal_indf0", [] { return Movff(nullptr, 0xFEF, X(), 0); }, false},
        {"movff_into_fsr0h", [] { return Movff(X(), 0, FSR0Hsym, 0); }, true},
        {"movff_into_fsr0l_plus_one", [] { return Movff(X(), 0, FSR0Lsym, 1); }, true},
        {"movff_into_literal_fsr0l", [] { return Movff(X(), 0, nullptr, 0xFE9); }, true},
        {"movff_into_literal_preinc0", [] { return Movff(X(), 0, nullptr, 0xFEE); }, true},
        {"movff_into_literal_plusw0", [] { return Movff(X(), 0, nullptr, 0xFEB); }, false},
        {"movff_into_indf0", [] { return Movff(X(), 0, INDF0sym, 0); }, false},
        {"mulwf_postinc0", [] { return One(i18_MULWF(POSTINC0sym, 0)); }, true},
        {"mulwf_indf0", [] { return One(i18_MULWF(INDF0sym, 0)); }, false},
        {"tstfsz_postinc0", [] { return One(i18_TSTFSZ(POSTINC0sym, 0)); }, true},
        {"btfsc_preinc0", [] { return One(i18_BTFSC(PREINC0sym, 0, 1)); }, true},
        {"clrf_fsr0l", [] { return One(i18_CLRF(FSR0Lsym, 0)); }, true},
        {"clrf_fsr0h", [] { return One(i18_CLRF(FSR0Hsym, 0)); }, true},
        {"movwf_fsr0l_plus_one", [] { return One(i18_MOVWF(FSR0Lsym, 1)); }, true},
        {"movwf_fsr0_pair", [] { return One(i18_MOVWF(FSR0sym, 0)); }, true},
        {"movwf_postdec0", [] { return One(i18_MOVWF(POSTDEC0sym, 0)); }, true},
        {"movwf_indf0", [] { return One(i18_MOVWF(INDF0sym, 0)); }, false},
        {"bsf_fsr0l", [] { return One(i18_BSF(FSR0Lsym, 0, 3)); }, true},
        {"incf_fsr0l_into_f", [] { return One(i18_opWF(INCF, FSR0Lsym, 0, 1)); }, true},
        {"incf_fsr0l_into_w", [] { return One(i18_opWF(INCF, FSR0Lsym, 0, 0)); }, false},
        {"addwfc_fsr0h_into_f", [] { return One(i18_opWF(ADDWFC, FSR0Hsym, 0, 1)); }, true},
        {"movf_postinc0_into_w", [] { return One(i18_opWF(MOVF, POSTINC0sym, 0, 0)); }, true},
        {"movf_plusw0_into_w", [] { return One(i18_opWF(MOVF, PLUSW0sym, 0, 0)); }, false},
        {"fsr2_is_not_fsr0", [] { return One(i18_opWF(INCF, FSR2Lsym, 0, 1)); }, false},
        {"change_after_a_label", [] {
             // A label has no instruction to examine, and the scan has to go on past it.
             return objAppend(objLabel(nullptr, 20, kBodyFile), One(i18_MOVWF(FSR0Lsym, 0)));
         }, true},
        {"later_change_counts", [] {
             // The first instruction is harmless, so the answer must come from the whole body and
             // not from its first element.
             return Add(One(i18_NOP()), i18_opWF(DECF, FSR0Lsym, 0, 1));
         }, true},
        {"scan_stops_at_another_function", [] {
             // The RCALL would demand a save by itself, as the rcall case shows. That none is made
             // proves that the scan ends at the element which begins a function.
             return objAppend(objBeginFunct(X(), 20, kBodyFile), One(i18_RCALLliteral(3)));
         }, false},
    };
    return cases;
}

class ScanTest : public InterruptTest, public ::testing::WithParamInterface<ScanCase> {};

// Compares whole lines, so the text must match exactly and not just appear within a line.
bool Has(const Lines &lines, const std::string &line) {
    for (const std::string &l : lines)
        if (l == line)
            return true;
    return false;
}

// Looks for the push and the pop separately, since a push without its pop would shift every later
// restore.
TEST_P(ScanTest, SavesFsr0ExactlyWhenTheBodyMayChangeIt) {
    Lines code = Wrap(Isr(1), GetParam().body());
    EXPECT_EQ(Has(code, "MOVFF FSR0L,PREINC1"), GetParam().fsr0);
    EXPECT_EQ(Has(code, "MOVFF POSTDEC1,FSR0L"), GetParam().fsr0);
}

INSTANTIATE_TEST_SUITE_P(Scans, ScanTest, ::testing::ValuesIn(ScanCases()),
                         [](const ::testing::TestParamInfo<ScanCase> &info) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and wants each to be unique within the suite.
                             return std::string(info.param.what);
                         });

// The destination FSR0L was given to the first word, but the scan needs the second word to know
// where a MOVFF writes. Without it there is no right answer, so compilation stops.
TEST_F(InterruptTest, MovffWithoutItsSecondWordIsAnInternalError) {
    symbol *isr = Isr(1);
    EXPECT_DEATH(Wrap(isr, One(i18_MOVFF(X(), 0, FSR0Lsym, 0))), "Internal compiler error");
}

// ---- the whole routine on the bench core -----------------------------------------

struct IsrRun {
    const char *what;
    int high_priority;
    int large_stack;
    int locals;
    uint32_t section_size;  // of the saved section
    int lfsr;
};

void PrintTo(const IsrRun &c, std::ostream *out) { *out << c.what; }

class IsrRunTest : public InterruptTest, public ::testing::WithParamInterface<IsrRun> {};

// save=run_b,.run_scn with the section across a bank boundary. The body,
// behind a label where the test steps in, overwrites the variable, the
// section and the bytes next to it, FSR0, W, STATUS, BSR and FSR2H, and
// stores into its frame; afterwards the interrupted code finds everything
// as it was, the scratch byte at FSR1 and TABLAT included.
TEST_P(IsrRunTest, TheInterruptedCodeFindsItsStateAgain) {
    const IsrRun &c = GetParam();
    stack_multi_bank_flag = c.large_stack;
    lfsr_valid = c.lfsr;
    // Static, so that the symbols are created on the first run and used again by the later ones
    // instead of being declared once for each parameter.
    static symbol *section = Variable(".run_scn", 1, FAR_RANGE);
    static symbol *b = Variable("run_b", 1, FAR_RANGE);
    interrupt_save_entry *saves = Saves({{SAVE_SYMBOL, b, 1, nullptr, nullptr},
                                         {SAVE_SECTION, section, 0, nullptr, nullptr}});
    // The label is the first element of the body, so the hook set on it runs after the complete
    // entry code and before the stores into the frame. Its name is copied for use with the bench,
    // which finds the place by name.
    symbol *label = sym_temp_label(20, kBodyFile);
    const std::string label_name = label->name;
    ocode *body = objLabel(label, 20, kBodyFile);
    for (int k = 0; k < c.locals; k++) {
        // The frame byte k := 0xA0 + k, through INDF2 or PLUSW2 and FSR0.
        body = Add(body, i18_MOVLW(0xA0 + k));
        // The first frame byte is where FSR2 points. The others follow through FSR0, which the
        // hook sets to FSR2 + 1: with 4 locals 0xA0 goes to FSR2 and 0xA1 to 0xA3 go to the next
        // three bytes.
        body = Add(body, k == 0 ? i18_MOVWF(INDF2sym, 0) : i18_MOVWF(POSTINC0sym, 0));
    }
    ocode *code = o18ProcessFunction(body, c.locals, 0, Isr(c.high_priority, saves), 10,
                                     kBeginFile, 30, kEndFile);

    // The single-bank stack stays in its bank; the large one crosses into
    // the next. FSR2 starts in another bank.
    const uint16_t start = 0x3A0, fsr2 = 0xA20;
    // From 0xBF8 eight pushes reach 0xC00. From 0xB08 the longest single-bank run, with 107 saved
    // bytes and a frame, still ends below 0xC00.
    const uint16_t stack = c.large_stack ? 0xBF8 : 0xB08;
    bench::ListRun r(bench::Mode::Traditional);
    // There are 96 bytes from 0x3A0 to the next bank at 0x400, so the sections of 100 bytes and
    // more cross it and the short ones do not.
    r.absolute("run_scn", start, c.section_size);
    r.banked("run_b", 1);
    uint16_t fsr1_in_body = 0, fsr2_in_body = 0;
    // Reads the two stack pointers as the entry code left them, then plays the part of a body that
    // destroys everything it may.
    r.at(label_name, [&](bench::Core &core) {
        fsr1_in_body = core.fsr(1);
        fsr2_in_body = core.fsr(2);
        for (uint32_t i = 0; i < c.section_size; i++)
            core.poke(static_cast<uint16_t>(start + i), 0xEE);
        // The neighbours are overwritten too and must keep 0xEE in the end: a copy one byte too
        // long at either side would bring the old value back.
        core.poke(start - 1, 0xEE);
        core.poke(static_cast<uint16_t>(start + c.section_size), 0xEE);
        core.poke(static_cast<uint16_t>(r.address("run_b")), 0xEE);
        core.set_fsr(0, static_cast<uint16_t>(core.fsr(2) + 1));
        core.set_w(0xEE);
        // Sets all five flags, whereas the interrupted code has two of them set.
        core.set_status(0x1F);
        core.poke(bench::BSR, 0x0E);
    });
    // load and run_interrupt return a text that is empty on success. ASSERT ends the test here,
    // since the checks below mean nothing without a completed run.
    ASSERT_EQ(r.load(code), "");

    bench::Core &core = r.core();
    // As 7 is odd, any 256 bytes in a row are all different, so a copy displaced by a few bytes or
    // made in the wrong order shows up in the comparison.
    for (uint32_t i = 0; i < c.section_size; i++)
        core.poke(static_cast<uint16_t>(start + i), static_cast<uint8_t>(i * 7 + 1));
    core.poke(start - 1, 0x11);
    core.poke(static_cast<uint16_t>(start + c.section_size), 0x22);
    r.set("run_b", 0x5A);
    core.poke(stack, 0x77);  // the scratch byte at FSR1
    core.poke(bench::TABLAT, 0x66);
    core.set_fsr(0, 0x123);
    core.set_fsr(1, stack);
    core.set_fsr(2, fsr2);
    core.set_w(0x42);
    core.set_status(0x05);
    core.poke(bench::BSR, 0x03);
    std::vector<uint8_t> before;
    for (uint32_t i = 0; i < c.section_size; i++)
        before.push_back(core.peek(static_cast<uint16_t>(start + i)));

    ASSERT_EQ(r.run_interrupt(c.high_priority), "");

    // FSR2H, STATUS, BSR and W when slow, FSR0, run_b, the section.
    const uint32_t pushed =
        (c.large_stack ? 0 : 1) + (c.high_priority ? 0 : 3) + 2 + 1 + c.section_size;
    // A frame on the single-bank stack keeps just FSR2L, because FSR2H is already among the saved
    // context. On a large stack the frame has to keep both bytes.
    const uint32_t fp = c.locals ? (c.large_stack ? 2 : 1) : 0;
    // For low_two_locals pushed is 1 + 3 + 2 + 1 + 100 = 107. The 1 added is the step to the free
    // byte, so FSR1 is 0xB08 + 107 + 1 + 1 + 2 = 0xB77, and FSR2 is two lower at 0xB75.
    EXPECT_EQ(fsr1_in_body, stack + pushed + 1 + fp + c.locals);
    if (c.locals) {
        EXPECT_EQ(fsr2_in_body, stack + pushed + 1 + fp);
    } else if (!c.large_stack) {
        // Without a frame the entry code replaces just the high byte, and the low byte is still
        // that of the interrupted code, so the comparison is limited to the bank.
        EXPECT_EQ(fsr2_in_body >> 8, stack >> 8) << "FSR2H is the stack's bank";
    }
    std::vector<uint8_t> after;
    for (uint32_t i = 0; i < c.section_size; i++)
        after.push_back(core.peek(static_cast<uint16_t>(start + i)));
    EXPECT_EQ(after, before);
    EXPECT_EQ(core.peek(start - 1), 0xEE) << "the byte before the section is not saved";
    EXPECT_EQ(core.peek(static_cast<uint16_t>(start + c.section_size)), 0xEE)
        << "the byte after the section is not saved";
    EXPECT_EQ(r.get("run_b"), 0x5Au);
    // The first push steps before it writes, so this byte has to survive even though the
    // interrupted code has not reserved it.
    EXPECT_EQ(core.peek(stack), 0x77);
    EXPECT_EQ(core.peek(bench::TABLAT), 0x66);
    EXPECT_EQ(core.fsr(0), 0x123u);
    EXPECT_EQ(core.fsr(1), stack);
    EXPECT_EQ(core.fsr(2), fsr2);
    EXPECT_EQ(core.w(), 0x42);
    EXPECT_EQ(core.status(), 0x05);
    EXPECT_EQ(core.peek(bench::BSR), 0x03);
}

// The sizes lie around the limits of the copy loop: 0 skips it, 1 ends it at the first comparison,
// 255 fits one size byte, 256 and 512 have a low size byte of 0, and 300 needs both bytes.
INSTANTIATE_TEST_SUITE_P(
    Routines, IsrRunTest,
    ::testing::Values(IsrRun{"high_empty_section", 1, 0, 0, 0, 1},
                      IsrRun{"low_one_byte", 0, 0, 0, 1, 1},
                      IsrRun{"high_one_local", 1, 0, 1, 2, 0},
                      IsrRun{"low_two_locals", 0, 0, 2, 100, 1},
                      IsrRun{"high_large_255_bytes", 1, 1, 0, 255, 0},
                      IsrRun{"low_large_256_bytes_two_locals", 0, 1, 2, 256, 1},
                      IsrRun{"low_large_four_locals", 0, 1, 4, 3, 1},
                      IsrRun{"high_large_300_bytes_six_locals", 1, 1, 6, 300, 0},
                      IsrRun{"low_large_512_bytes", 0, 1, 0, 512, 1}),
    [](const ::testing::TestParamInfo<IsrRun> &info) { return std::string(info.param.what); });

}  // namespace
