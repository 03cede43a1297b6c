// The peephole's read back of a stored byte in korvash-traditional: MOVWF
// f; MOVF f,W loses the MOVF only where f reads as it was written.
#include "optimise/opt18-peep.h"
#include "tests/optimise/blockpass.h"

namespace {

using T = BlockPassTest;

// The peephole's read back of a stored byte (MOVWF f; MOVF f,W) goes for a
// register that reads as written (PRODL) and stays for one whose
// unimplemented bits read 0 (STATUS).
int peephole_every_block(basic_block *first) {
  for (basic_block *b = first; b; b = b->next)
    s_peephole_optimizations(b);
  return 0;
}

TEST_F(BlockPassTest, ReadBackOfARegisterGoesOnlyWhereItReadsAsWritten) {
  for (symbol *reg : {PRODLsym, STATUSsym}) {
    SCOPED_TRACE(reg->name);
    run(
        [reg](T &t) {
          t.op(i18_MOVWF(reg, 0));
          t.movf_w(reg);
          t.op(i18_ANDLW(1));
          t.op(i18_RETURN(0));
        },
        peephole_every_block);
    EXPECT_EQ(listing().find("movf") == std::string::npos, reg == PRODLsym) << listing();
    reset();
  }
}

}  // namespace
