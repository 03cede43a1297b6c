// Redundant-store elimination on small functions: each row is a body before
// the pass, its listing after the pass and the pass's result.
#include "blockpass.h"
#include "optimise/opt18-redstore.h"

namespace {

using T = BlockPassTest;

// LFSR n with a literal address.
void lfsr_literal(T &t, int n, int32_t address) {
  // Both halves are built for _buf and then lose that symbol. The address sits in operand 1 of the
  // first half, behind the FSR number, and in operand 0 of the second half. Both must change
  // together: with n 1 and address 0x234 the pair lists as "lfsr 1, 564; word2 564".
  ins *first = i18_LFSR(t.buf, 0, n), *second = i18_LFSR2(t.buf, 0, n);
  first->operand[1] = {};
  first->operand[1].type = LITERAL_OP;
  first->operand[1].data.literal = address;
  // Copied once the literal operand is complete, so both words carry the same address.
  second->operand[0] = first->operand[1];
  t.code.inst2(first, second);
}

// MOVSF [2],FSR0L: a pointer held in the frame loaded into FSR0.
void frame_byte_into_fsr0(T &t) { t.code.inst2(i18_MOVSF(2, FSR0Lsym, 0), i18_MOVSF2(2, FSR0Lsym, 0)); }

// The frame load, one instruction, and the frame load again.
void frame_load_around(T &t, ins *between) {
  // Each call builds a fresh pair of instructions, so the second load is a separate record with
  // equal operands, which is what the pass has to recognise. The caller has already built the
  // middle instruction, but it enters the list between the two.
  frame_byte_into_fsr0(t);
  t.op(between);
  frame_byte_into_fsr0(t);
}

// In rows with result 1 exactly one instruction goes, and a two-word one takes its second record
// along; rows with result 0 expect the body unchanged. In the listings the trailing 0 or 1 of a
// file instruction is the access bit: _a, _b and _v are reached through the access bank, _x and _y
// through BSR.
const block_pass_case kCases[] = {
    // ---- constants and addresses ----
    {"SameLiteralIntoWAgain",
     [](T &t) { t.op(i18_MOVLW(5)); t.op(i18_MOVWF(t.x, 0)); t.op(i18_MOVLW(5)); },
     "movlw 5; movwf _x, 1", 1},
    {"ArithmeticOnWKeepsLoad",
     [](T &t) { t.op(i18_MOVLW(5)); t.op(i18_ADDLW(1)); t.op(i18_MOVLW(5)); },
     "movlw 5; addlw 1; movlw 5", 0},
    {"OtherLiteralKeepsLoad",
     [](T &t) { t.op(i18_MOVLW(5)); t.op(i18_MOVLW(6)); t.op(i18_MOVLW(5)); },
     "movlw 5; movlw 6; movlw 5", 0},
    {"SameAddressByteIntoWAgain",
     [](T &t) { t.op(i18_LADDRL(t.buf, 2)); t.op(i18_MOVWF(t.x, 0)); t.op(i18_LADDRL(t.buf, 2)); },
     "movlw _buf + 2; movwf _x, 1", 1},
    {"OtherByteOfTheAddressKeepsLoad",
     [](T &t) { t.op(i18_LADDRL(t.buf, 0)); t.op(i18_LADDRH(t.buf, 0)); t.op(i18_LADDRL(t.buf, 1)); },
     "movlw _buf; movlw high( _buf ); movlw _buf + 1", 0},
    {"ClearedByteCopiedIntoW",
     [](T &t) { t.op(i18_CLRF(t.a, 0)); t.movf_w(t.a); t.op(i18_MOVLW(0)); },
     "clrf _a, 0; movf _a, 0, 0", 1},
    {"SetByteCopiedIntoW",
     [](T &t) { t.op(i18_SETF(WREGsym, 0)); t.op(i18_MOVLW(-1)); },
     "setf WREG, 0", 1},
    {"NegatedByteIsUnknown",
     [](T &t) { t.op(i18_CLRF(t.a, 0)); t.op(i18_NEGF(t.a, 0)); t.movf_w(t.a); t.op(i18_MOVLW(0)); },
     "clrf _a, 0; negf _a, 0; movf _a, 0, 0; movlw 0", 0},
    {"CopiedByteInheritsConstant",
     [](T &t) {
       t.op(i18_MOVLW(7));
       t.op(i18_MOVWF(t.a, 0));
       t.movff(t.a, t.b);
       // W must lose its 7 here. Otherwise the last load would go because of the first one, and
       // the copy through _b would prove nothing.
       t.op(i18_MOVLW(3));
       // _b got 7 from _a, which got it from W, so this read puts a known 7 back into W. The read
       // itself stays, since W held 3 before it.
       t.movf_w(t.b);
       t.op(i18_MOVLW(7));
     },
     "movlw 7; movwf _a, 0; movff _a; word2 _b; movlw 3; movf _b, 0, 0", 1},
    {"SameBankSelectedAgain",
     [](T &t) { t.op(i18_BANKSEL(t.x, 0)); t.op(i18_MOVWF(t.x, 0)); t.op(i18_BANKSEL(t.x, 0)); },
     "movlb high( _x ); movwf _x, 1", 1},
    {"SameLiteralBankAgain",
     [](T &t) { t.op(i18_MOVLB(2)); t.op(i18_MOVLB(2)); },
     "movlb 2", 1},
    {"CallForgetsBank",
     [](T &t) { t.op(i18_BANKSEL(t.x, 0)); t.call(t.g); t.op(i18_BANKSEL(t.x, 0)); },
     "movlb high( _x ); call _g, 0; word2 _g; movlb high( _x )", 0},
    {"RcallForgetsW",
     [](T &t) { t.op(i18_MOVLW(5)); t.op(i18_RCALLliteral(4)); t.op(i18_MOVLW(5)); },
     "movlw 5; rcall 4; movlw 5", 0},
    {"CallwForgetsW",
     [](T &t) { t.op(i18_MOVLW(5)); t.op(i18_CALLW()); t.op(i18_MOVLW(5)); },
     "movlw 5; callw; movlw 5", 0},

    // ---- copies ----
    {"SameStoreOfWAgain",
     [](T &t) { t.op(i18_MOVWF(t.x, 0)); t.op(i18_MOVWF(t.x, 0)); },
     "movwf _x, 1", 1},
    {"NewWKeepsStore",
     [](T &t) { t.op(i18_MOVWF(t.x, 0)); t.movf_w(t.y); t.op(i18_MOVWF(t.x, 0)); },
     "movwf _x, 1; movf _y, 0, 1; movwf _x, 1", 0},
    {"SameMovffAgainGoesWithItsSecondWord",
     [](T &t) { t.movff(t.a, t.b); t.movff(t.a, t.b); },
     "movff _a; word2 _b", 1},
    {"RedundantMovffInsideBlock",
     [](T &t) { t.movff(t.a, t.b); t.movff(t.a, t.b); t.op(i18_MOVLW(1)); t.op(i18_MOVWF(t.b, 0)); },
     "movff _a; word2 _b; movlw 1; movwf _b, 0", 1},
    {"MovffBackKeepsBoth",
     [](T &t) { t.movff(t.a, t.b); t.movff(t.b, t.a); },
     "movff _a; word2 _b; movff _b; word2 _a", 0},
    {"CopiedByteInheritsCopyOfW",
     [](T &t) { t.op(i18_MOVLW(7)); t.op(i18_MOVWF(t.a, 0)); t.movff(t.a, t.b); t.op(i18_MOVWF(t.b, 0)); },
     "movlw 7; movwf _a, 0; movff _a; word2 _b", 1},
    {"MovfChangesStatus",
     [](T &t) { t.movff(STATUSsym, t.x); t.movf_w(t.a); t.movff(STATUSsym, t.x); },
     "movff STATUS; word2 _x; movf _a, 0, 0; movff STATUS; word2 _x", 0},

    // ---- volatile and indirect bytes ----
    {"VolatileStoreKept",
     [](T &t) { t.op(i18_MOVWF(t.v, 0)); t.op(i18_MOVWF(t.v, 0)); },
     "movwf _v, 0; movwf _v, 0", 0},
    {"VolatileReadKept",
     [](T &t) { t.movff(t.v, t.x); t.movff(t.v, t.x); },
     "movff _v; word2 _x; movff _v; word2 _x", 0},
    {"VolatileReadThroughWKept",
     [](T &t) { t.movf_w(t.v); t.op(i18_MOVWF(t.x, 0)); t.movff(t.v, t.x); },
     "movf _v, 0, 0; movwf _x, 1; movff _v; word2 _x", 0},
    {"VolatileMemberStoreAndReadKeptPlainMemberNot",
     [](T &t) { t.op(i18_MOVWF(t.r, 0)); t.op(i18_MOVWF(t.r, 0)); t.movff(t.r, 0, t.x, 0); t.movff(t.r, 0, t.x, 0);
                // The doubled stores and reads at offset 0 all remain, while the second store at
                // offset 1 goes. Whether a byte is volatile is thus decided for each byte of a
                // symbol, not for the symbol as a whole.
                t.op(i18_MOVWF(t.r, 1)); t.op(i18_MOVWF(t.r, 1)); },
     "movwf _r, 0; movwf _r, 0; movff _r; word2 _x; movff _r; word2 _x; movwf _r + 1, 0", 1},
    {"StoreAfterWriteThroughFsr0Kept",
     [](T &t) { t.op(i18_MOVWF(t.x, 0)); t.op(i18_MOVWF(INDF0sym, 0)); t.op(i18_MOVWF(t.x, 0)); },
     "movwf _x, 1; movwf INDF0, 0; movwf _x, 1", 0},
    // FSR0 loaded with an array's address: a write through it stays in the
    // array (the bytes of the others keep their facts), unless it is volatile.
    {"StoreAfterWriteThroughFsr0IntoArrayRemoved",
     [](T &t) { t.lfsr(0, t.arr); t.op(i18_MOVWF(t.x, 0)); t.op(i18_MOVWF(PLUSW0sym, 0)); t.op(i18_MOVWF(t.x, 0)); },
     "lfsr 0, _arr; word2 _arr; movwf _x, 1; movwf PLUSW0, 0", 1},
    {"StoreIntoArrayAfterWriteThroughFsr0IntoItKept",
     [](T &t) { t.lfsr(0, t.arr, 128); t.movff(t.x, t.arr); t.op(i18_CLRF(PLUSW0sym, 0)); t.movff(t.x, t.arr); },
     "lfsr 0, _arr + 128; word2 _arr + 128; movff _x; word2 _arr; clrf PLUSW0, 0; movff _x; word2 _arr", 0},
    {"StoreAfterWriteThroughFsr0IntoVolatileArrayKept",
     [](T &t) { t.lfsr(0, t.varr); t.op(i18_MOVWF(t.x, 0)); t.op(i18_MOVWF(INDF0sym, 0)); t.op(i18_MOVWF(t.x, 0)); },
     "lfsr 0, _varr; word2 _varr; movwf _x, 1; movwf INDF0, 0; movwf _x, 1", 0},
    {"StoreAfterWriteThroughFsr1Removed",
     [](T &t) { t.op(i18_MOVWF(t.x, 0)); t.op(i18_MOVWF(INDF1sym, 0)); t.op(i18_MOVWF(t.x, 0)); },
     "movwf _x, 1; movwf INDF1, 0", 1},
    {"IndirectStoreKept",
     [](T &t) { t.op(i18_MOVWF(POSTINC1sym, 0)); t.op(i18_MOVWF(POSTINC1sym, 0)); t.movff(INDF0sym, t.x);
                // Nothing in this body loads FSR0, so where INDF0 points is unknown and the
                // repeated read stays. The two POSTINC1 stores stay as well, because each one
                // steps FSR1 and the next writes another address.
                t.movff(INDF0sym, t.x); },
     "movwf POSTINC1, 0; movwf POSTINC1, 0; movff INDF0; word2 _x; movff INDF0; word2 _x", 0},
    // INDF2 is the frame's byte 0.
    {"SameFrameByteThroughIndf2Again",
     [](T &t) { t.op(i18_MOVWF(POSTINC1sym, 0)); t.movff(INDF2sym, t.x); t.movff(INDF2sym, t.x); },
     "movwf POSTINC1, 0; movff INDF2; word2 _x", 1},

    // ---- FSR loads ----
    {"SameLfsrAgain",
     [](T &t) { t.lfsr(0, t.buf); t.op(i18_MOVWF(INDF1sym, 0)); t.lfsr(0, t.buf); },
     "lfsr 0, _buf; word2 _buf; movwf INDF1, 0", 1},
    {"LfsrOfOtherAddressKept",
     [](T &t) { t.lfsr(0, t.buf); t.lfsr(0, t.buf, 1); },
     "lfsr 0, _buf; word2 _buf; lfsr 0, _buf + 1; word2 _buf + 1", 0},
    {"WriteOfFsrLowKeepsLfsr",
     [](T &t) { t.lfsr(0, t.buf); t.op(i18_MOVWF(FSR0Lsym, 0)); t.lfsr(0, t.buf); },
     "lfsr 0, _buf; word2 _buf; movwf FSR0L, 0; lfsr 0, _buf; word2 _buf", 0},
    {"WriteOfFsrHighKeepsLfsr",
     [](T &t) { t.lfsr(2, t.buf); t.op(i18_opWF(INCF, FSR2Lsym, 1, 1)); t.lfsr(2, t.buf); },
     "lfsr 2, _buf; word2 _buf; incf FSR2L + 1, 1, 0; lfsr 2, _buf; word2 _buf", 0},
    {"SteppingReadKeepsLfsr",
     [](T &t) { t.lfsr(1, t.buf); t.movf_w(POSTDEC1sym); t.lfsr(1, t.buf); },
     "lfsr 1, _buf; word2 _buf; movf POSTDEC1, 0, 0; lfsr 1, _buf; word2 _buf", 0},
    {"AddfsrKeepsLfsr",
     [](T &t) { t.lfsr(2, t.buf); t.op(i18_ADDFSR(2, 1)); t.lfsr(2, t.buf); },
     "lfsr 2, _buf; word2 _buf; addfsr 2, 1; lfsr 2, _buf; word2 _buf", 0},
    {"PushlKeepsLfsr",
     [](T &t) { t.lfsr(2, t.buf); t.op(i18_PUSHL(3)); t.lfsr(2, t.buf); },
     "lfsr 2, _buf; word2 _buf; pushl 3; lfsr 2, _buf; word2 _buf", 0},
    {"WriteThroughFsr0KeepsLfsr",
     [](T &t) { t.lfsr(0, t.buf); t.op(i18_CLRF(INDF0sym, 0)); t.lfsr(0, t.buf); },
     "lfsr 0, _buf; word2 _buf; clrf INDF0, 0; lfsr 0, _buf; word2 _buf", 0},
    {"WriteThroughFsr0IntoArrayLeavesLfsrRedundant",
     [](T &t) { t.lfsr(0, t.arr); t.op(i18_CLRF(PLUSW0sym, 0)); t.lfsr(0, t.arr); },
     "lfsr 0, _arr; word2 _arr; clrf PLUSW0, 0", 1},
    {"SteppingWriteIntoArrayKeepsLfsr",
     [](T &t) { t.lfsr(0, t.arr); t.op(i18_CLRF(POSTINC0sym, 0)); t.lfsr(0, t.arr); },
     "lfsr 0, _arr; word2 _arr; clrf POSTINC0, 0; lfsr 0, _arr; word2 _arr", 0},
    {"CallKeepsLfsr",
     [](T &t) { t.lfsr(0, t.buf); t.call(t.g); t.lfsr(0, t.buf); },
     "lfsr 0, _buf; word2 _buf; call _g, 0; word2 _g; lfsr 0, _buf; word2 _buf", 0},
    {"LfsrAfterLoadThroughW",
     [](T &t) {
       // The pointer is loaded a byte at a time through W: FSR0L gets the low byte of the address
       // and, at offset 1, FSR0H the high byte.
       t.op(i18_LADDRL(t.buf, 0));
       t.op(i18_MOVWF(FSR0Lsym, 0));
       // W changes here, yet what is known about FSR0L must survive: it holds the address byte,
       // whatever W holds now.
       t.op(i18_LADDRH(t.buf, 0));
       t.op(i18_MOVWF(FSR0Lsym, 1));
       // Removable because both bytes of FSR0 already hold what LFSR would write; one matching
       // byte would not be enough.
       t.lfsr(0, t.buf);
     },
     "movlw _buf; movwf FSR0L, 0; movlw high( _buf ); movwf FSR0L + 1, 0", 1},
    {"HighByteHoldingAnotherLowByteKeepsLfsr",
     [](T &t) {
       t.lfsr(0, t.buf);
       t.lfsr(1, t.buf, 1);
       // FSR0H receives the low byte of _buf + 1. The next LFSR wants the high byte of _buf there,
       // so it stays although FSR0L still holds the right value.
       t.movff(FSR1Lsym, 0, FSR0Lsym, 1);
       t.lfsr(0, t.buf);
     },
     "lfsr 0, _buf; word2 _buf; lfsr 1, _buf + 1; word2 _buf + 1; movff FSR1L; word2 FSR0L + 1; "
     "lfsr 0, _buf; word2 _buf", 0},
    {"SameLiteralLfsrAgain",
     [](T &t) { lfsr_literal(t, 1, 0x234); t.op(i18_MOVLW(0x34)); lfsr_literal(t, 1, 0x234); },
     "lfsr 1, 564; word2 564; movlw 52", 1},

    // ---- what the pass leaves alone ----
    {"InlineAssemblyKeptAndForgetsEverything",
     [](T &t) {
       t.op(i18_MOVLW(5));
       // Equal to its neighbours but marked as inline assembly, so it must stay. What it leaves in
       // W is not relied on either, which is why the third load stays although W holds 5 already.
       t.op(T::from_asm(i18_MOVLW(5)));
       t.op(i18_MOVLW(5));
     },
     "movlw 5; movlw 5; movlw 5", 0},
    // The block after the branch has one way in, the fall-through; the
    // labelled one two.
    {"KnowledgeCrossesOnlyIntoABlockWithOneWayIn",
     [](T &t) {
       symbol *l = t.syms.label("L");
       t.op(i18_MOVLW(5));
       // Not taken, control falls into the next load with W still 5, so that load goes. Taken, it
       // arrives at L with W 5, while the fall-through arrives there with 5 + 1 = 6, so the load
       // behind the label must stay.
       t.bz_to(l);
       t.op(i18_MOVLW(5));
       t.op(i18_ADDLW(1));
       t.label(l);
       t.op(i18_MOVLW(5));
     },
     "movlw 5; OC_BZ NULL; addlw 1; OC_LABEL; movlw 5", 1},
    {"KnowledgeDoesNotCrossPastASkip",
     [](T &t) {
       t.op(i18_MOVLW(5));
       // With bit 0 of _a clear the ADDLW is skipped and W stays 5; with it set W becomes 6. The
       // last load is reached both ways and has to stay.
       t.op(i18_BTFSC(t.a, 0, 0));
       t.op(i18_ADDLW(1));
       t.op(i18_MOVLW(5));
     },
     "movlw 5; btfsc _a, 0, 0; addlw 1; movlw 5", 0},

    // ---- bytes of the frame ----
    {"SameFrameByteIntoFsr0Again",
     [](T &t) {
       frame_byte_into_fsr0(t);
       // Reading through FSR0 changes W but neither FSR0L nor the frame byte, so the second load
       // would write the value FSR0L already has.
       t.movf_w(INDF0sym);
       frame_byte_into_fsr0(t);
     },
     "movsf 2; word2 FSR0L; movf INDF0, 0, 0", 1},
    {"FrameByteWrittenKeepsTheLoad",
     [](T &t) {
       frame_byte_into_fsr0(t);
       // Copies frame byte 5 over byte 2, the very byte the load reads, so FSR0L no longer matches
       // the frame and the second load is needed.
       t.code.inst2(i18_MOVSS(5, 2), i18_MOVSS2(5, 2));
       frame_byte_into_fsr0(t);
     },
     "movsf 2; word2 FSR0L; movss 5; word2 2; movsf 2; word2 FSR0L", 0},
    {"FrameByteThroughPlusw2Again",
     [](T &t) {
       // PLUSW2 addresses FSR2 plus W, so W decides which frame byte is read, here byte 3.
       t.op(i18_MOVLW(3));
       t.movff(PLUSW2sym, FSR0Lsym);
       t.movf_w(INDF0sym);
       // The read through INDF0 overwrote W, so this load stays. With W known to be 3 again,
       // PLUSW2 names the same byte as before and the second MOVFF can go.
       t.op(i18_MOVLW(3));
       t.movff(PLUSW2sym, FSR0Lsym);
     },
     "movlw 3; movff PLUSW2; word2 FSR0L; movf INDF0, 0, 0; movlw 3", 1},
    {"WriteThroughPlusw2KeepsTheLoad",
     [](T &t) {
       t.op(i18_MOVLW(3));
       t.movff(PLUSW2sym, FSR0Lsym);
       // Stores W into frame byte 3, so FSR0L is no longer known to be a copy of that byte and the
       // last load stays.
       t.op(i18_MOVWF(PLUSW2sym, 0));
       t.movff(PLUSW2sym, FSR0Lsym);
     },
     "movlw 3; movff PLUSW2; word2 FSR0L; movwf PLUSW2, 0; movff PLUSW2; word2 FSR0L", 0},
    {"PushKeepsTheFrame", [](T &t) { frame_load_around(t, i18_MOVWF(POSTINC1sym, 0)); },
     "movsf 2; word2 FSR0L; movwf POSTINC1, 0", 1},
    {"WriteBelowFsr1ForgetsTheFrame", [](T &t) { frame_load_around(t, i18_MOVWF(INDF1sym, 0)); },
     "movsf 2; word2 FSR0L; movwf INDF1, 0; movsf 2; word2 FSR0L", 0},
    {"MovedFsr2ForgetsTheFrame", [](T &t) { frame_load_around(t, i18_SUBFSR(2, 1)); },
     "movsf 2; word2 FSR0L; subfsr 2, 1; movsf 2; word2 FSR0L", 0},
    {"FixedRecordKept",
     [](T &t) { t.op(i18_MOVLW(5)); t.op(i18_MOVLW(5))->is_immutable = 1; },
     "movlw 5; movlw 5", 0},
};

struct RedundantStores : BlockPassTest, testing::WithParamInterface<block_pass_case> {};

TEST_P(RedundantStores, Removes) {
  // run() has to come first, because listing() shows the function as the pass left it. Both checks
  // are non-fatal, so a wrong result still gets its listing compared.
  EXPECT_EQ(run(GetParam().body, opt_redundant_store_elimination), GetParam().changed);
  EXPECT_EQ(listing(), GetParam().after);
}

// gtest requires the suffixes within a suite to be unique and made of letters, digits and
// underscores, which limits what the name generator may return.
INSTANTIATE_TEST_SUITE_P(Table, RedundantStores, testing::ValuesIn(kCases), block_pass_case_name);

// Each instruction that changes W, BSR, the product or TBLPTR ends what was
// known about it; the next identical load stays.
TEST_F(BlockPassTest, EveryWriterOfARegisterEndsItsFacts) {
  struct row {
    const char *name;
    std::function<void(T &)> load;
    std::function<void(T &)> writer;
  };
  // ANDLW 9 shows how strict the W rows are: 9 & 9 leaves W at 9, yet the second load must stay,
  // since the row expects the pass to forget W and not to compute the result.
  auto movlw = [](T &t) { t.op(i18_MOVLW(9)); };
  // Destination 0 sends the result to W, so the instruction reads _x and changes W.
  auto w_to = [](int opcode) { return [opcode](T &t) { t.op(i18_opWF(opcode, t.x, 0, 0)); }; };
  // Takes a factory and not an instruction, so that the instruction is made when the row's body
  // runs and not when the table is built.
  auto one = [](std::function<ins *()> make) { return [make](T &t) { t.op(make()); }; };
  const row rows[] = {
      {"Addwf", movlw, w_to(ADDWF)},
      {"Swapf", movlw, w_to(SWAPF)},
      {"Movf", movlw, w_to(MOVF)},
      {"Andlw", movlw, one([] { return i18_ANDLW(9); })},
      {"Daw", movlw, one([] { return T::bare(DAW); })},
      {"MovffIntoW", movlw, [](T &t) { t.movff(t.a, 0, WREGsym, 0); }},
      {"ClrfW", movlw, one([] { return i18_CLRF(WREGsym, 0); })},
      {"BcfW", movlw, one([] { return i18_BCF(WREGsym, 0, 1); })},
      {"IncfW", movlw, one([] { return i18_opWF(INCF, WREGsym, 0, 1); })},
      {"MovsfIntoW",
       movlw, [](T &t) { t.code.inst2(i18_MOVSF(2, WREGsym, 0), i18_MOVSF2(2, WREGsym, 0)); }},
      {"MovwfBsr", [](T &t) { t.op(i18_MOVLB(1)); }, one([] { return i18_MOVWF(BSRsym, 0); })},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    reset();
    int changed = run(
        [&](T &t) {
          // Without the writer these would be two equal loads in a row and the second would go, as
          // in SameLiteralBankAgain. Result 0 therefore shows that the writer ended the fact.
          r.load(t);
          r.writer(t);
          r.load(t);
        },
        opt_redundant_store_elimination);
    EXPECT_EQ(changed, 0) << listing();
  }
}

// The product, the return stack and the table pointer: stores of a copy of
// them stay once an instruction has changed them.
TEST_F(BlockPassTest, RegisterGroupsAreForgottenTogether) {
  struct row {
    const char *name;
    // Address of the register's symbol pointer. It is read after reset(), so the row uses the
    // pointer that is current then.
    symbol **reg;
    // Selects a byte of the group: PRODL + 1 is PRODH, and TOS + 2 is the upper byte of the top of
    // the return stack.
    int32_t offset;
    // PUSH and POP take no operands; the two multiplies get theirs when the body is built.
    int opcode;
  };
  const row rows[] = {
      {"ProdlMullw", &PRODLsym, 0, MULLW}, {"ProdhMulwf", &PRODLsym, 1, MULWF},
      {"TosPush", &TOSsym, 2, PUSH},       {"TosPop", &TOSsym, 0, POP},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    reset();
    symbol *reg = *r.reg;
    int changed = run(
        [&](T &t) {
          // This copy makes _x equal to the register byte. A multiply writes both product bytes,
          // and PUSH and POP replace the whole top of stack, so the same copy afterwards may bring
          // another value.
          t.movff(reg, r.offset, t.x, 0);
          ins *change = T::bare(r.opcode);
          if (r.opcode == MULWF)
            change = i18_MULWF(t.a, 0);
          else if (r.opcode == MULLW)
            change = i18_MULLW(3);
          t.op(change);
          t.movff(reg, r.offset, t.x, 0);
        },
        opt_redundant_store_elimination);
    EXPECT_EQ(changed, 0) << listing();
  }
}

using RedundantStoresDeath = BlockPassTest;

TEST_F(RedundantStoresDeath, InconsistentCodeIsAnInternalError) {
  // In this style gtest runs the test binary anew for each death statement instead of only forking
  // the process.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The record is well formed when it is added. Its second operand is then retyped as a symbol, so
  // the pass meets an operand kind that does not go with ADDWF.
  EXPECT_DEATH(run([](T &t) { t.op(i18_opWF(ADDWF, t.a, 0, 0))->data.inst.ins->operand[1].type = SYMBOL_OP; },
                   opt_redundant_store_elimination),
               "Internal compiler error");
  EXPECT_DEATH(run([](T &t) { t.op(T::bare(MOVLB)); }, opt_redundant_store_elimination), "Internal compiler error");
  EXPECT_DEATH(run([](T &t) { t.op(T::bare(TRAP)); }, opt_redundant_store_elimination), "Internal compiler error");
}

}  // namespace
