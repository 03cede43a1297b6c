// Walks of a frame local through FSR2: the copy of FSR2 into FSR0 goes and
// the walk steps FSR2 where FSR0 ends back at the frame's base and nothing
// reads FSR0 before it is loaded anew; every other walk stays as it is.
#include "optimise/opt18-framewalk.h"
#include "tests/optimise/blockpass.h"

namespace {

using T = BlockPassTest;

int walk(basic_block *first) { return opt_walk_frame_through_fsr2(first, false); }
int walk_returning_structure(basic_block *first) { return opt_walk_frame_through_fsr2(first, true); }

// MOVFF FSR2L,FSR0L; MOVFF FSR2H,FSR0H, as the driver names the bytes.
void load_fsr0_from_fsr2(T &t) {
  t.movff(FSR2Lsym, 0, FSR0Lsym, 0);
  t.movff(FSR2Lsym, 1, FSR0Lsym, 1);
}

// c <<= 1 of a 16-bit local at the frame's base.
void shift_left_through_fsr0(T &t) {
  t.op(i18_BCF(STATUSsym, 0, 0));
  t.op(i18_opWF(RLCF, POSTINC0sym, 0, 1));
  t.op(i18_opWF(RLCF, POSTDEC0sym, 0, 1));
}

#define LOAD "movff FSR2L; word2 FSR0L; movff FSR2L + 1; word2 FSR0L + 1; "
#define SHIFT_THROUGH_FSR0 "bcf STATUS, 0, 0; rlcf POSTINC0, 1, 0; rlcf POSTDEC0, 1, 0; "
#define SHIFT_THROUGH_FSR2 "bcf STATUS, 0, 0; rlcf POSTINC2, 1, 0; rlcf POSTDEC2, 1, 0; "

const block_pass_case kWalkCases[] = {
    // FSR0 is loaded again before anything reads it.
    {"WalkBeforeANewLoad",
     [](T &t) { load_fsr0_from_fsr2(t); shift_left_through_fsr0(t); t.lfsr(0, t.buf); t.op(i18_RETURN(0)); },
     SHIFT_THROUGH_FSR2 "lfsr 0, _buf; word2 _buf; return 0", 1},
    // The function returns no structure: FSR0 ends with it.
    {"WalkBeforeTheReturn",
     [](T &t) { load_fsr0_from_fsr2(t); shift_left_through_fsr0(t); t.op(i18_RETURN(0)); },
     SHIFT_THROUGH_FSR2 "return 0", 1},
    // PLUSW0 reaches FSR0 + W, PLUSW2 FSR2 + W: the same byte.
    {"IndexedBytes",
     [](T &t) {
       load_fsr0_from_fsr2(t);
       t.op(i18_MOVLW(1));
       t.op(i18_opWF(RRCF, PLUSW0sym, 0, 1));
       t.op(i18_opWF(RRCF, INDF0sym, 0, 1));
       t.op(i18_RETURN(0));
     },
     "movlw 1; rrcf PLUSW2, 1, 0; rrcf INDF2, 1, 0; return 0", 1},
    // Two walks in a row: each one's load ends the one before it.
    {"TwoWalks",
     [](T &t) {
       load_fsr0_from_fsr2(t);
       shift_left_through_fsr0(t);
       load_fsr0_from_fsr2(t);
       t.op(i18_MOVLW(0x21));
       t.op(i18_opWF(XORWF, POSTINC0sym, 0, 1));
       t.op(i18_BTG(POSTDEC0sym, 0, 4));
       t.op(i18_RETURN(0));
     },
     SHIFT_THROUGH_FSR2 "movlw 33; xorwf POSTINC2, 1, 0; btg POSTDEC2, 4, 0; return 0",
     1},
    // FSR0's own byte read after the walk.
    {"FsrReadAfterTheWalkStays",
     [](T &t) { load_fsr0_from_fsr2(t); shift_left_through_fsr0(t); t.movf_w(FSR0Lsym); t.op(i18_RETURN(0)); },
     LOAD SHIFT_THROUGH_FSR0 "movf FSR0L, 0, 0; return 0", 0},
    // The last access two bytes up, a sum: FSR2 could not get back.
    {"WalkThatEndsAwayFromTheBaseStays",
     [](T &t) {
       load_fsr0_from_fsr2(t);
       t.movf_w(POSTINC0sym);
       t.op(i18_opWF(ADDWF, POSTINC0sym, 0, 0));
       t.op(i18_opWF(ADDWF, INDF0sym, 0, 0));
       t.lfsr(0, t.buf);
       t.op(i18_RETURN(0));
     },
     LOAD "movf POSTINC0, 0, 0; addwf POSTINC0, 0, 0; addwf INDF0, 0, 0; lfsr 0, _buf; word2 _buf; return 0", 0},
    // s += w of 16 bits: the last access steps back instead of on.
    {"LastAccessStepsBack",
     [](T &t) {
       load_fsr0_from_fsr2(t);
       t.op(i18_opWF(ADDWF, POSTINC0sym, 0, 1));
       t.op(i18_MOVLW(0));
       t.op(i18_opWF(ADDWFC, POSTINC0sym, 0, 1));
       t.op(i18_RETURN(0));
     },
     "addwf POSTINC2, 1, 0; movlw 0; addwfc POSTDEC2, 1, 0; return 0", 1},
    // A test of 16 bits ORs the top byte stepping back.
    {"TestOfTwoBytesStepsBack",
     [](T &t) {
       load_fsr0_from_fsr2(t);
       t.movf_w(POSTINC0sym);
       t.op(i18_opWF(IORWF, INDF0sym, 0, 0));
       t.op(i18_RETURN(0));
     },
     "movf POSTINC2, 0, 0; iorwf POSTDEC2, 0, 0; return 0", 1},
    // A test of 32 bits reads bytes 2 and 1 again on the way back.
    {"TestOfFourBytesReadsTheMiddleAgain",
     [](T &t) {
       load_fsr0_from_fsr2(t);
       t.movf_w(POSTINC0sym);
       t.op(i18_opWF(IORWF, POSTINC0sym, 0, 0));
       t.op(i18_opWF(IORWF, POSTINC0sym, 0, 0));
       t.op(i18_opWF(IORWF, INDF0sym, 0, 0));
       t.op(i18_RETURN(0));
     },
     "movf POSTINC2, 0, 0; iorwf POSTINC2, 0, 0; iorwf POSTINC2, 0, 0; iorwf POSTDEC2, 0, 0; "
     "iorwf POSTDEC2, 0, 0; iorwf POSTDEC2, 0, 0; return 0", 1},
    // The frame reached through PLUSW2 while FSR2 would be stepped.
    {"WalkThatReachesTheFrameOtherwiseStays",
     [](T &t) {
       load_fsr0_from_fsr2(t);
       t.op(i18_MOVLW(2));
       t.movff(POSTINC0sym, 0, PLUSW2sym, 0);
       t.movff(POSTDEC0sym, 0, PLUSW2sym, 0);
       t.op(i18_RETURN(0));
     },
     LOAD "movlw 2; movff POSTINC0; word2 PLUSW2; movff POSTDEC0; word2 PLUSW2; return 0",
     0},
    // A callee may read FSR0 (a runtime routine's pointer argument).
    {"WalkBeforeACallStays",
     [](T &t) { load_fsr0_from_fsr2(t); shift_left_through_fsr0(t); t.call(t.g); t.op(i18_RETURN(0)); },
     LOAD SHIFT_THROUGH_FSR0 "call _g, 0; word2 _g; return 0", 0},
};

using WalkTable = BlockPassTable<walk>;
TEST_P(WalkTable, ListingAfterThePass) { expect_row(); }
INSTANTIATE_TEST_SUITE_P(Cases, WalkTable, testing::ValuesIn(kWalkCases), block_pass_case_name);

TEST_F(BlockPassTest, WalkBeforeTheReturnOfAStructureStays) {
  EXPECT_EQ(run([](T &t) { load_fsr0_from_fsr2(t); shift_left_through_fsr0(t); t.op(i18_RETURN(0)); },
                walk_returning_structure),
            0);
  EXPECT_EQ(listing(), LOAD SHIFT_THROUGH_FSR0 "return 0");
}

// A loop back to the walk's own block: the walk is all that reads FSR0 there.
TEST_F(BlockPassTest, WalkInALoop) {
  symbol *top = syms.label("T");
  EXPECT_EQ(run(
                [&](T &t) {
                  t.label(top);
                  load_fsr0_from_fsr2(t);
                  shift_left_through_fsr0(t);
                  t.bz_to(top);
                  t.op(i18_RETURN(0));
                },
                walk),
            1);
  EXPECT_EQ(listing().find("FSR0"), std::string::npos) << listing();
}

}  // namespace
