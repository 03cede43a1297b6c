// Literal-branch conversion and branch resolution by worst-case distance.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "device/teshinst.h"
#include "fixture.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-branch.h"

namespace {

struct ResolveTest : testing::Test {
  opt_symbols syms;
  list_builder code;
  symbol *fn = syms.function("_f");

  void begin(symbol *f = nullptr) { code.add(ocodeBFunct(f ? f : fn, 1, "t.c")); }
  void end(symbol *f = nullptr) { code.add(ocodeEFunct(f ? f : fn, 9, "t.c")); }
  // Labels carry a symbol so that only far branches make label symbols.
  ocode *label() { return code.add(ocodeLabel(syms.label("_l"), 2, "t.c")); }
  ocode *branch(int kind, ocode *target) { return code.add(ocodeBLabel(kind, target, 3, "t.c")); }
  void nops(int n) {
    for (int i = 0; i < n; ++i)
      code.inst(i18_NOP());
  }
  // The listing from the first record after the function begin, nops left out.
  std::string result() {
    std::string text = listing_of(code.head);
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
      size_t eol = text.find('\n', at);
      std::string line = text.substr(at, eol - at + 1);
      for (size_t t; (t = line.find("__tmplbl_")) != std::string::npos;) {
        size_t e = t + 9;
        while (e < line.size() && isdigit((unsigned char)line[e]))
          ++e;
        line.replace(t, e - t, "L");
      }
      if (line.find("): nop") == std::string::npos && line.find("OC_BFUNCT") == std::string::npos &&
          line.find("OC_EFUNCT") == std::string::npos)
        out += line.substr(line.find(')') + 3);
      at = eol + 1;
    }
    return out;
  }
  // Frees the label symbols that resolution made for far branches.
  void free_made_labels() {
    std::set<symbol *> made;
    for (ocode *r = code.head; r; r = r->next) {
      symbol *sym = nullptr;
      if (r->type == OC_LABEL)
        sym = r->data.label.sym;
      else if (r->type == OC_INST && r->data.inst.ins->operand[0].type == SYMBOL_OP)
        sym = r->data.inst.ins->operand[0].data.symbol.sym;
      if (sym && strncmp(sym->name, "__tmplbl_", 9) == 0)
        made.insert(sym);
    }
    for (symbol *sym : made) {
      free(sym->name);
      free(sym->file);
      free(sym);
    }
  }
  ~ResolveTest() override {
    free_made_labels();
    free_list(code.head);
  }
};

TEST_F(ResolveTest, RealBranchesBecomeLabelBranches) {
  begin();
  ocode *bra0 = code.inst(i18_BRA(0));
  ocode *next = code.inst(i18_MOVLW(1));
  ocode *self = code.inst(i18_BRA(-1));
  end();
  s_convert_literal_branches(code.head);
  ASSERT_EQ(bra0->type, OC_BRANCH);
  EXPECT_EQ(bra0->data.branch.type, LABEL_BRANCH);
  EXPECT_EQ(bra0->data.branch.label, next->prev);
  EXPECT_EQ(next->prev->type, OC_LABEL);
  ASSERT_EQ(self->type, OC_BRANCH);
  EXPECT_EQ(self->data.branch.label, self->prev);
  ocode_enumerate(code.head);
  EXPECT_EQ(s_max_distance_to_branch_target(self), 0);
}

TEST_F(ResolveTest, InlineAssemblyAndSkipsStayReal) {
  begin();
  ins *asm_bra = i18_BRA(3);
  asm_bra->from_inline_asm = 1;
  ocode *a = code.inst(asm_bra);
  ocode *skip = code.inst(i18_BTFSS(syms.variable("_v"), 0, 1));
  end();
  s_convert_literal_branches(code.head);
  EXPECT_EQ(a->type, OC_INST);
  EXPECT_EQ(skip->type, OC_INST);
}

struct DistanceCase {
  int kind;
  bool backward;
  int words;  // one-word instructions between branch and target
  const char *expected;
};

struct ResolveByDistance : ResolveTest, testing::WithParamInterface<DistanceCase> {};

TEST_P(ResolveByDistance, ChoosesSmallestSafeForm) {
  const DistanceCase &c = GetParam();
  symbol *v = syms.variable("_v");
  begin();
  if (c.backward) {
    ocode *top = label();
    nops(c.words);
    if (c.kind == OC_BTFBS) {
      ocode *b = code.add(ocodeBTFBSSymbol(v, 0, 0, 3, nullptr, 3, "t.c"));
      b->data.branch.type = LABEL_BRANCH;
      b->data.branch.label = top;
    } else {
      branch(c.kind, top);
    }
  } else {
    ocode *b = c.kind == OC_BTFBS ? code.add(ocodeBTFBSSymbol(v, 0, 0, 3, nullptr, 3, "t.c"))
                                  : branch(c.kind, nullptr);
    nops(c.words);
    ocode *l = label();
    code.inst(i18_RETURN(0));
    b->data.branch.type = LABEL_BRANCH;
    b->data.branch.label = l;
    b->data.branch.sym = nullptr;
  }
  end();
  s_resolve_branches(code.head);
  EXPECT_EQ(result(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, ResolveByDistance,
    testing::Values(
        DistanceCase{OC_BRANCH, true, 1019, "bra -1020\n"},
        DistanceCase{OC_BRANCH, true, 1020, "OC_LABEL: L\ngoto L\nword2 L\n"},
        DistanceCase{OC_BRANCH, false, 1018, "bra 1018\nreturn 0\n"},
        DistanceCase{OC_BRANCH, false, 1019, "goto L\nword2 L\nOC_LABEL: L\nreturn 0\n"},
        DistanceCase{OC_BZ, false, 118, "bz 118\nreturn 0\n"},
        DistanceCase{OC_BZ, false, 119, "bnz 1\nbra 119\nreturn 0\n"},
        DistanceCase{OC_BZ, false, 1019, "bnz 2\ngoto L\nword2 L\nOC_LABEL: L\nreturn 0\n"},
        DistanceCase{OC_BZ, true, 119, "bz -120\n"},
        DistanceCase{OC_BTFBS, false, 1, "btfss _v, 3, 1\nreturn 0\n"},
        DistanceCase{OC_BTFBS, true, 0, "btfsc _v, 3, 1\nbra -2\n"}));

}  // namespace
