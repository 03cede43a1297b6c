// Copy propagation on small functions: each row is a body before the pass,
// its listing after the pass and the pass's result.
#include "blockpass.h"
#include "optimise/opt18-copyprop.h"

namespace {

using T = BlockPassTest;

// Each row gives a name, a function that builds the body, the expected listing and the expected
// result, 1 if something was rewritten. The last number of a file operand is its bank flag: a, b
// and c are reached through the access bank (0), x and y through the bank register (1). So when a
// read of x becomes a read of its source a, "movf _x, 0, 1" turns into "movf _a, 0, 0", name and
// flag together.
const block_pass_case kCases[] = {
    // ---- what is rewritten ----
    {"MovfReadsNearSourceThroughAccessBank",
     [](T &t) { t.movff(t.a, t.x); t.movf_w(t.x); },
     "movff _a; word2 _x; movf _a, 0, 0", 1},
    {"MovfKeepsFarSource",
     [](T &t) { t.movff(t.x, t.a); t.movf_w(t.a); },
     "movff _x; word2 _a; movf _a, 0, 0", 0},
    {"MovffTakesSourceOfAnyRange",
     [](T &t) { t.movff(t.x, t.y); t.movff(t.y, t.buf); },
     "movff _x; word2 _y; movff _x; word2 _buf", 1},
    {"AluReadOfCopyIsRewritten",
     [](T &t) { t.movff(t.a, t.x); t.op(i18_opWF(ADDWF, t.x, 0, 0)); },
     "movff _a; word2 _x; addwf _a, 0, 0", 1},
    {"MovfToFileIsRewritten",
     [](T &t) { t.movff(t.a, t.x); t.op(i18_opWF(MOVF, t.x, 0, 1)); },
     "movff _a; word2 _x; movf _a, 1, 0", 1},
    {"ByteOffsetsAreDistinct",
     [](T &t) { t.movff(t.a, 0, t.x, 1); t.movf_w(t.x, 0); t.movf_w(t.x, 1); },
     "movff _a; word2 _x + 1; movf _x, 0, 1; movf _a, 0, 0", 1},
    {"CopyOfWStandsForTheByte",
     [](T &t) { t.op(i18_MOVWF(t.x, 0)); t.op(i18_opWF(ADDWF, t.x, 0, 0)); },
     "movwf _x, 1; addwf WREG, 0, 0", 1},
    {"ChainKeepsIntermediateSourceWhenFirstIsWritten",
     [](T &t) {
       // After the second copy, c equals both b and a, and the copy itself is rewritten to read a.
       // Clearing a ends that half, but b still holds the old value, so the last read falls back
       // to b. Remembering just the earliest source would lose this.
       t.movff(t.a, t.b);
       t.movff(t.b, t.c);
       t.op(i18_CLRF(t.a, 0));
       t.movf_w(t.c);
     },
     "movff _a; word2 _b; movff _a; word2 _c; clrf _a, 0; movf _b, 0, 0", 1},
    {"TwoWordInstructionsBetweenArePassedOver",
     [](T &t) {
       t.movff(t.a, t.x);
       // Both words of the stack-to-stack move have to be stepped over as a pair; a second word
       // met by itself is an internal error.
       t.code.inst2(i18_MOVSS(1, 2), i18_MOVSS2(1, 2));
       t.movf_w(t.x);
     },
     "movff _a; word2 _x; movss 1; word2 2; movf _a, 0, 0", 1},
    {"WriteThroughFsr1Or2ForgetsNothing",
     [](T &t) {
       t.movff(t.a, t.x);
       // Writes through FSR1 and FSR2 are taken to reach the stack and the frame, not named static
       // storage, so x still equals a afterwards.
       t.op(i18_MOVWF(INDF1sym, 0));
       t.op(i18_MOVWF(PLUSW2sym, 0));
       t.op(i18_CLRF(INDF2sym, 0));
       t.movf_w(t.x);
     },
     "movff _a; word2 _x; movwf INDF1, 0; movwf PLUSW2, 0; clrf INDF2, 0; movf _a, 0, 0", 1},

    // ---- what kills a copy ----
    {"LaterLoadOfWKillsCopyOfW",
     [](T &t) { t.op(i18_MOVWF(t.x, 0)); t.op(i18_MOVLW(3)); t.movf_w(t.x); },
     "movwf _x, 1; movlw 3; movf _x, 0, 1", 0},
    {"MovfOfCopyOfWStays",
     [](T &t) { t.op(i18_MOVWF(t.x, 0)); t.movf_w(t.x); },
     "movwf _x, 1; movf _x, 0, 1", 0},
    {"WriteOfSourceKillsCopy",
     [](T &t) { t.movff(t.a, t.x); t.op(i18_opWF(INCF, t.a, 0, 1)); t.movf_w(t.x); },
     "movff _a; word2 _x; incf _a, 1, 0; movf _x, 0, 1", 0},
    {"WriteOfDestinationKillsCopy",
     [](T &t) { t.movff(t.a, t.x); t.op(i18_BSF(t.x, 0, 3)); t.movf_w(t.x); },
     "movff _a; word2 _x; bsf _x, 3, 1; movf _x, 0, 1", 0},
    {"MovfChangesStatus",
     [](T &t) {
       t.movff(STATUSsym, t.x);
       // Loading W sets the zero and negative flags, so STATUS no longer equals the saved x.
       // Rewriting the restore to read STATUS would copy the changed register onto itself and lose
       // the saved flags.
       t.movf_w(t.a);
       t.movff(t.x, STATUSsym);
     },
     "movff STATUS; word2 _x; movf _a, 0, 0; movff _x; word2 STATUS", 0},
    {"MultiplyKillsProduct",
     [](T &t) { t.movff(PRODLsym, 1, t.x, 0); t.op(i18_MULWF(t.a, 0)); t.movff(t.x, t.y); },
     "movff PRODL + 1; word2 _x; mulwf _a, 0; movff _x; word2 _y", 0},
    {"PopKillsTopOfStack",
     [](T &t) { t.movff(TOSsym, 1, t.x, 0); t.op(T::bare(POP)); t.movff(t.x, t.y); },
     "movff TOS + 1; word2 _x; pop; movff _x; word2 _y", 0},
    {"VolatileSourceNeverPropagated",
     [](T &t) { t.movff(t.v, t.b); t.movf_w(t.b); },
     "movff _v; word2 _b; movf _b, 0, 0", 0},
    {"VolatileDestinationNeverPropagated",
     [](T &t) { t.movff(t.a, t.v); t.movf_w(t.v); },
     "movff _a; word2 _v; movf _v, 0, 0", 0},
    {"VolatileMemberNeverPropagatedPlainMemberIs",
     [](T &t) { t.movff(t.a, 0, t.r, 0); t.movf_w(t.r); t.movff(t.a, 0, t.r, 1); t.movf_w(t.r, 1); },
     "movff _a; word2 _r; movf _r, 0, 0; movff _a; word2 _r + 1; movf _a, 0, 0", 1},
    {"IndirectSourceNeverRecorded",
     [](T &t) { t.movff(INDF1sym, t.b); t.movf_w(t.b); },
     "movff INDF1; word2 _b; movf _b, 0, 0", 0},
    {"CallForgetsEverything",
     [](T &t) { t.movff(t.a, t.x); t.call(t.g); t.movf_w(t.x); },
     "movff _a; word2 _x; call _g, 0; word2 _g; movf _x, 0, 1", 0},
    {"RcallForgetsEverything",
     [](T &t) { t.movff(t.a, t.x); t.op(i18_RCALLliteral(5)); t.movf_w(t.x); },
     "movff _a; word2 _x; rcall 5; movf _x, 0, 1", 0},
    {"CallwForgetsEverything",
     [](T &t) { t.movff(t.a, t.x); t.op(i18_CALLW()); t.movf_w(t.x); },
     "movff _a; word2 _x; callw; movf _x, 0, 1", 0},
    {"InlineAssemblyForgetsEverything",
     [](T &t) { t.movff(t.a, t.x); t.op(T::from_asm(i18_NOP())); t.movf_w(t.x); },
     "movff _a; word2 _x; nop; movf _x, 0, 1", 0},
    {"InlineAssemblyIsNeverRewritten",
     [](T &t) { t.movff(t.a, t.x); t.op(T::from_asm(i18_opWF(MOVF, t.x, 0, 0))); },
     "movff _a; word2 _x; movf _x, 0, 1", 0},
    {"CopyDoesNotCrossIntoBranchTarget",
     [](T &t) {
       symbol *l = t.syms.label("L");
       t.movff(t.a, t.x);
       // The branch ends the block in which the copy was made. What is known about copies ends
       // there too: neither the read on the fall-through path nor the one behind the label is
       // rewritten.
       t.bz_to(l);
       t.movf_w(t.x);
       t.label(l);
       t.movf_w(t.x);
     },
     "movff _a; word2 _x; OC_BZ NULL; movf _x, 0, 1; OC_LABEL; movf _x, 0, 1", 0},
};

// Each write through FSR0 may reach the copy's bytes; each write through
// FSR1 or FSR2 only steps the pointer.
struct indirect_case {
  const char *name;
  // Address of the global pointer, not its value: the table is initialised before any test runs,
  // while the register symbols are created during set-up. The test reads the pointer when it uses
  // the row.
  symbol **reg;
  bool forgets;
};
const indirect_case kIndirectWrites[] = {
    {"Indf0", &INDF0sym, true},       {"Postinc0", &POSTINC0sym, true}, {"Postdec0", &POSTDEC0sym, true},
    {"Preinc0", &PREINC0sym, true},   {"Plusw0", &PLUSW0sym, true},     {"Indf1", &INDF1sym, false},
    {"Postinc1", &POSTINC1sym, false}, {"Plusw1", &PLUSW1sym, false},   {"Indf2", &INDF2sym, false},
    {"Postdec2", &POSTDEC2sym, false}, {"Preinc2", &PREINC2sym, false}, {"Plusw2", &PLUSW2sym, false},
};

struct CopyPropagation : BlockPassTest, testing::WithParamInterface<block_pass_case> {};

TEST_P(CopyPropagation, Rewrites) {
  // run() must come first, since listing() shows the code as the pass left it.
  EXPECT_EQ(run(GetParam().body, opt_copy_propagation), GetParam().changed);
  EXPECT_EQ(listing(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Table, CopyPropagation, testing::ValuesIn(kCases), block_pass_case_name);

TEST_F(BlockPassTest, WriteThroughFsr0ForgetsEveryCopy) {
  for (const indirect_case &row : kIndirectWrites) {
    SCOPED_TRACE(row.name);
    // The rows share one fixture object, so each starts again from an empty function.
    reset();
    symbol *reg = *row.reg;
    int changed = run([&](T &t) { t.movff(t.a, t.x); t.op(i18_MOVWF(reg, 0)); t.movf_w(t.x); },
                      opt_copy_propagation);
    EXPECT_EQ(changed, row.forgets ? 0 : 1);
    // The text after the last separator is the final read, the one record that differs: it still
    // names x if the write made the pass forget the copy, and names a if not.
    EXPECT_EQ(listing().substr(listing().rfind("; ") + 2), row.forgets ? "movf _x, 0, 1" : "movf _a, 0, 0");
  }
}

// A stepping read moves its FSR and forgets the copies held in that FSR's
// bytes (under both names of the high byte), and nothing else.
TEST_F(BlockPassTest, SteppingReadForgetsOnlyItsFsr) {
  run(
      [](T &t) {
        // FSR1Lsym at offset 1 and FSR1Hsym at offset 0 are the same byte, so both spellings get a
        // copy. The copy in FSR0L is the control that has to survive.
        t.movff(t.a, 0, FSR1Lsym, 0);
        t.movff(t.b, 0, FSR1Lsym, 1);
        t.movff(t.c, 0, FSR1Hsym, 0);
        t.movff(t.a, 0, FSR0Lsym, 0);
        // Stepping adds one to the whole pointer, and a carry can change the high byte as well as
        // the low one, so no copy in either byte may be trusted afterwards.
        t.movf_w(POSTINC1sym);
        t.movff(FSR1Lsym, 0, t.y, 0);
        t.movff(FSR1Lsym, 1, t.y, 0);
        t.movff(FSR1Hsym, 0, t.y, 0);
        t.movff(FSR0Lsym, 0, t.y, 0);
      },
      opt_copy_propagation);
  std::string after = listing();
  // Cuts off the copies made beforehand. Of the four reads that follow, the one of FSR0L alone is
  // rewritten, to a.
  EXPECT_EQ(after.substr(after.find("movf POSTINC1")),
            "movf POSTINC1, 0, 0; movff FSR1L; word2 _y; movff FSR1L + 1; word2 _y; movff FSR1H; word2 _y; "
            "movff _a; word2 _y");
}

// LFSR, ADDFSR, SUBFSR and PUSHL move an FSR: copies held in it are gone.
TEST_F(BlockPassTest, FsrInstructionsForgetTheirFsr) {
  run(
      [](T &t) {
        t.movff(t.a, 0, FSR0Lsym, 0);
        t.lfsr(0, t.buf);
        t.movff(FSR0Lsym, 0, t.y, 0);
        t.movff(t.a, 0, FSR1Lsym, 1);
        // The copy sits in the high byte though the step is just 2: adding to the low byte can
        // carry into it.
        t.op(i18_ADDFSR(1, 2));
        t.movff(FSR1Lsym, 1, t.y, 0);
        t.movff(t.a, 0, FSR2Lsym, 0);
        t.op(i18_SUBFSR(2, 2));
        t.movff(FSR2Lsym, 0, t.y, 0);
        t.movff(t.a, 0, FSR2Hsym, 0);
        // PUSHL stores its literal through FSR2 and then steps FSR2 down, so it counts as an
        // instruction that moves the pointer.
        t.op(i18_PUSHL(7));
        t.movff(FSR2Hsym, 0, t.y, 0);
      },
      opt_copy_propagation);
  // The body holds no direct move from a to y. One can appear only if a read of an FSR byte was
  // replaced by its stale source, so its absence covers the four cases together.
  EXPECT_EQ(listing().find("movff _a; word2 _y"), std::string::npos) << listing();
}

TEST_F(BlockPassTest, FixedRecordIsNotRewritten) {
  EXPECT_EQ(run(
                [](T &t) {
                  t.movff(t.a, t.x);
                  // Apart from this flag the body is that of the first table row, where the read
                  // is rewritten.
                  t.movf_w(t.x)->is_immutable = 1;
                },
                opt_copy_propagation),
            0);
  EXPECT_EQ(listing(), "movff _a; word2 _x; movf _x, 0, 1");
}

using CopyPropagationDeath = BlockPassTest;

TEST_F(CopyPropagationDeath, InconsistentCodeIsAnInternalError) {
  // Each death statement runs in a child process started afresh, so the code it builds never
  // reaches this fixture and no reset is needed between the three.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The cases are a second word without its first, an FSR number beyond 0 to 2, and an opcode that
  // the pass does not accept. Each must stop with the message instead of being passed over.
  EXPECT_DEATH(run([](T &t) { t.op(i18_MOVFF2(t.a, 0, t.b, 0)); }, opt_copy_propagation), "Internal compiler error");
  EXPECT_DEATH(run([](T &t) { t.op(i18_ADDFSR(3, 1)); }, opt_copy_propagation), "Internal compiler error");
  EXPECT_DEATH(run([](T &t) { t.op(T::bare(HALT)); }, opt_copy_propagation), "Internal compiler error");
}

}  // namespace
