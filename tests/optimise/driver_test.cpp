// One code section through the whole road: literal branches, the rounds of
// passes, the join and branch resolution.
#include <string>

#include "fixture.h"
#include "optimise/opt18.h"

namespace {

struct DriverTest : testing::Test {
  opt_symbols syms;
  list_builder code;
  symbol *f = syms.function("_f");
  symbol *g = syms.function("_g");
  int saved = global_optimize_flag;

  std::string body(const ocode *list) {
    std::string text = listing_of(list), out;
    for (size_t at = 0; at < text.size();) {
      size_t eol = text.find('\n', at);
      std::string line = text.substr(at, eol - at + 1);
      out += line.substr(line.find(')') + 3);
      at = eol + 1;
    }
    return out;
  }
  void build() {
    code.add(ocodeBFunct(f, 1, "t.c"));
    code.inst(i18_MOVLW(1));
    code.add(ocodeBZLiteral(2, 1, "t.c"));  // over the BRA
    code.add(ocodeBranchLiteral(2, 1, "t.c"));
    code.inst(i18_NOP());
    code.inst2(i18_CALL(g, 0, 0), i18_CALL2(g, 0));
    code.inst(i18_RETURN(0));
    code.add(ocodeEFunct(f, 9, "t.c"));
    code.add(ocodeNop());
    code.add(ocodeBFunct(g, 10, "t.c"));
    code.inst(i18_MOVLW(4));
    code.inst(i18_RETURN(0));
    code.add(ocodeEFunct(g, 19, "t.c"));
  }
  ~DriverTest() override {
    global_optimize_flag = saved;
    free_list(code.head);
  }
};

TEST_F(DriverTest, WithoutOptimisationOnlyResolves) {
  global_optimize_flag = 0;
  build();
  opt_optimize_code_list(&code.head);
  EXPECT_EQ(body(code.head),
            "OC_BFUNCT: _f\nmovlw 1\nbz 1\nbra 1\nnop\ncall _g, 0\nword2 _g\nreturn 0\nOC_EFUNCT: _f\n"
            "OC_NOP\nOC_BFUNCT: _g\nmovlw 4\nreturn 0\nOC_EFUNCT: _g\n");
}

TEST_F(DriverTest, RoundsThenJoinThenResolve) {
  build();
  opt_optimize_code_list(&code.head);
  EXPECT_EQ(body(code.head),
            "OC_BFUNCT: _f\nmovlw 1\nbnz 1\nnop\ngoto _g\nword2 _g\nOC_EFUNCT: _f\n"
            "OC_BFUNCT: _g\nretlw 4\nOC_EFUNCT: _g\n");
}

}  // namespace
