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
#include "tests/common/compiler_labels.h"

namespace {

// A test builds functions from begin(), records and end(), runs the resolver on code.head and
// compares result(). The fixture frees the records and the label symbols the resolver made.
struct ResolveTest : testing::Test {
  opt_symbols syms;
  list_builder code;
  symbol *fn = syms.function("_f");

  void begin(symbol *f = nullptr) { code.add(ocodeBFunct(f ? f : fn, 1, "t.c")); }
  void end(symbol *f = nullptr) { code.add(ocodeEFunct(f ? f : fn, 9, "t.c")); }
  // Labels carry a symbol so that only far branches make label symbols.
  ocode *label() { return code.add(ocodeLabel(syms.label("_l"), 2, "t.c")); }
  // The target may be null for a forward branch, whose label does not exist yet; the test fills it
  // in later.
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
      // Generated label names end in a number, so the nine characters of the prefix and the digits
      // behind them become L: "goto __tmplbl_12" reads "goto L", whichever number was given out.
      for (size_t t; (t = line.find("__tmplbl_")) != std::string::npos;) {
        size_t e = t + 9;
        while (e < line.size() && isdigit((unsigned char)line[e]))
          ++e;
        line.replace(t, e - t, "L");
      }
      // The text of a record starts three characters from the closing parenthesis of its line
      // number, past the colon and the blank: "(   3): bra 5" gives "bra 5".
      if (line.find("): nop") == std::string::npos && line.find("OC_BFUNCT") == std::string::npos &&
          line.find("OC_EFUNCT") == std::string::npos)
        out += line.substr(line.find(')') + 3);
      at = eol + 1;
    }
    return out;
  }
  // Frees the label symbols that resolution made for far branches.
  void free_made_labels() {
    // A set, because a label record, the goto to it and the goto's second word share one symbol,
    // which must be freed once.
    std::set<symbol *> made;
    for (ocode *r = code.head; r; r = r->next) {
      symbol *sym = nullptr;
      if (r->type == OC_LABEL)
        sym = r->data.label.sym;
      else if (r->type == OC_INST && r->data.inst.ins->operand[0].type == SYMBOL_OP)
        sym = r->data.inst.ins->operand[0].data.symbol.sym;
      if (is_compiler_label(sym))
        made.insert(sym);
    }
    // Freed after the walk, because later records may still refer to a symbol already collected.
    for (symbol *sym : made)
      free_compiler_label(sym);
  }
  // The label symbols are found through the records, so the records have to go last.
  ~ResolveTest() override {
    free_made_labels();
    free_list(code.head);
  }
};

TEST_F(ResolveTest, RealBranchesBecomeLabelBranches) {
  begin();
  // BRA counts from the instruction after it, so 0 names the next instruction and -1 the branch
  // itself. Conversion puts a label in front of each target: before the MOVLW for this one, before
  // the branch itself for the other.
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
  // Numbered after the conversion, which added label records to the list.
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
    // Going forward the branch is added before its label, so the target fields are set further
    // down, once the label exists.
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

// Each pair sits on both sides of a limit. Backward, 1019 nops and the branch itself give bra
// -1020; one nop more takes a goto, although BRA could encode -1021, so the resolver keeps a
// margin. BZ changes form between 118 and 119 words: bnz 1 steps over a bra that covers the
// distance. Beyond BRA's limit bnz 2 steps over the two words of a goto. In the last row btfsc
// skips the bra when the bit is clear, and bra -2 leads back to the btfsc.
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

TEST_F(ResolveTest, BitTestOverTwoWordsIsInvertedSkipOverBra) {
  symbol *v = syms.variable("_v");
  begin();
  ocode *b = code.add(ocodeBTFBSSymbol(v, 0, 0, 3, nullptr, 3, "t.c"));
  // The target is two words on. With bit 3 clear btfsc skips the bra and the MOVFF runs; with it
  // set bra 2 passes both words of the MOVFF.
  code.inst2(i18_MOVFF(v, 0, v, 1), i18_MOVFF2(v, 0, v, 1));
  ocode *l = label();
  code.inst(i18_RETURN(0));
  end();
  b->data.branch.type = LABEL_BRANCH;
  b->data.branch.label = l;
  s_resolve_branches(code.head);
  EXPECT_EQ(result(), "btfsc _v, 3, 1\nbra 2\nmovff _v\nword2 _v + 1\nreturn 0\n");
}

TEST_F(ResolveTest, BranchToAFunctionIsAlwaysGoto) {
  symbol *g = syms.function("_g");
  begin();
  // _g has no record in this list, so there is no distance to measure; GOTO reaches all of program
  // memory.
  code.add(ocodeBranchSymbol(g, 3, "t.c"));
  end();
  s_resolve_branches(code.head);
  EXPECT_EQ(result(), "goto _g\nword2 _g\n");
}

// Two forward branches, each over the other and 1017 words: unresolved, each
// counts the other at two words and neither fits; once one is decided the
// other fits too. The result is the fixed point, not the first pass.
TEST_F(ResolveTest, BranchesShortenEachOther) {
  begin();
  ocode *a = branch(OC_BRANCH, nullptr);
  nops(1017);
  ocode *b = branch(OC_BRANCH, nullptr);
  ocode *la = label();
  nops(1017);
  ocode *lb = label();
  code.inst(i18_RETURN(0));
  end();
  a->data.branch.label = la;
  b->data.branch.label = lb;
  ocode_enumerate(code.head);
  EXPECT_EQ(s_max_distance_to_branch_target(a), 1020);
  s_resolve_branches(code.head);
  // The first branch passes 1017 nops and the second branch, by now one word: 1018, the longest
  // forward bra in the boundary table. The second passes its 1017 nops.
  EXPECT_EQ(result(), "bra 1018\nbra 1017\nreturn 0\n");
}

// The distances summed in the tree agree with the walk to the target on
// lists of branches forward, backward, to the next record and over each
// other, before and after branches shrink and second words go. Layout
// letters: n a one-word instruction, w a two-word one, 0-9 a label, b<d> a
// branch to label d, z<d> a conditional one.
struct TreeDistanceCase {
  const char *layout;
};

struct DistancesAgree : ResolveTest, testing::WithParamInterface<TreeDistanceCase> {
  std::vector<ocode *> branches;
  std::vector<ocode *> second_words;

  void build(const char *layout) {
    ocode *labels[10] = {};
    std::vector<std::pair<ocode *, int>> targets;
    begin();
    for (const char *c = layout; *c; ++c) {
      if (*c == 'n') {
        code.inst(i18_NOP());
      } else if (*c == 'w') {
        symbol *v = syms.variable("_v");
        code.inst2(i18_MOVFF(v, 0, v, 1), i18_MOVFF2(v, 0, v, 1));
        // Both words have just been appended, so the tail is the second one.
        second_words.push_back(code.tail);
      } else if (isdigit((unsigned char)*c)) {
        labels[*c - '0'] = label();
      } else {
        branches.push_back(branch(*c == 'b' ? OC_BRANCH : OC_BZ, nullptr));
        // Moving c on consumes the target digit, which would otherwise be read as a label: "b00"
        // is a branch to label 0 followed by label 0.
        targets.emplace_back(branches.back(), *++c - '0');
      }
    }
    end();
    for (auto [b, l] : targets) {
      ASSERT_NE(labels[l], nullptr);
      b->data.branch.label = labels[l];
    }
  }
  void expect_agreement(const branch_distances &distances, const char *when) {
    for (ocode *b : branches)
      for (int limit : {1, 3, 6, 65535}) {
        // Up to the limit both figures must be equal; above it they need only agree that the
        // target is too far. The limit 65535 is far beyond these lists, so there the full
        // distances are compared.
        int walked = s_max_distance_to_branch_target(b, limit);
        int summed = distances.distance(b, limit);
        if (walked <= limit)
          EXPECT_EQ(summed, walked) << when << ", branch at " << b->index << ", limit " << limit;
        else
          EXPECT_GT(summed, limit) << when << ", branch at " << b->index << ", limit " << limit;
      }
  }
};

TEST_P(DistancesAgree, WithTheWalk) {
  build(GetParam().layout);
  ocode_enumerate(code.head);
  branch_distances distances(code.head);
  expect_agreement(distances, "unresolved");
  // Every other branch is decided by hand and reported with resize(), which mixes decided and
  // undecided sizes in one list.
  for (size_t k = 0; k < branches.size(); k += 2) {
    branches[k]->data.branch.resolved = branches[k]->type == OC_BRANCH ? RESOLVED_BRA : RESOLVED_BRACOND;
    distances.resize(branches[k]);
  }
  expect_agreement(distances, "every other resolved");
  for (ocode *w : second_words) {
    // Read before the record is removed; drop() needs the position it had.
    int32_t at = w->index;
    remove_instruction(w);
    distances.drop(at);
  }
  expect_agreement(distances, "second words gone");
}

// Lists of every length up to past a few powers of two, which the tree's
// nodes are cut by: a branch over all of it each way.
TEST_F(DistancesAgree, OverEveryLength) {
  // For two words the layout is "0b1nn1wb0". Apart from the nops a list has eight records, so the
  // lengths run from 8 to 77 and pass 16, 32 and 64. As a plain TEST_F this test has no parameter
  // and must not call GetParam().
  for (int words = 0; words < 70; ++words) {
    std::string layout = "0b1" + std::string(words, 'n') + "1w" + "b0";
    build(layout.c_str());
    ocode_enumerate(code.head);
    branch_distances distances(code.head);
    expect_agreement(distances, layout.c_str());
    // build() appends to the list and to both vectors, so all three start empty again; the vectors
    // would otherwise keep pointers to freed records.
    free_list(code.head);
    code = list_builder();
    branches.clear();
    second_words.clear();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DistancesAgree,
    testing::Values(TreeDistanceCase{"b0nnn0n"}, TreeDistanceCase{"0nnnb0"}, TreeDistanceCase{"0b0"},
                    TreeDistanceCase{"b00"}, TreeDistanceCase{"b1nz0nwn0nb2n1wz22"},
                    TreeDistanceCase{"0nwb1z0nnwn1b0"}, TreeDistanceCase{"z1b2b0n0w1nnnw2"},
                    TreeDistanceCase{"b9wwwwwwnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn9"}));

// A CALL within one section becomes RCALL when its reach is certain.
struct CallCase {
  const char *name;
  int words;            // one-word instructions between caller and callee
  bool same_section;
  bool inline_asm;
  const char *expected;  // the call's listing
};

struct ResolveCall : ResolveTest, testing::WithParamInterface<CallCase> {};

TEST_P(ResolveCall, NearCallInTheSameSectionBecomesRcall) {
  const CallCase &c = GetParam();
  symbol *caller = syms.function("_f");
  symbol *callee = syms.function("_g");
  char code_section[] = "code_a", other_section[] = "code_b";
  caller->varlocate_flags = callee->varlocate_flags = VARLOCATE_SECTION;
  caller->varlocate_section = code_section;
  callee->varlocate_section = c.same_section ? code_section : other_section;
  begin(caller);
  ins *call = i18_CALL(callee, 0, 0);
  ins *call2 = i18_CALL2(callee, 0);
  call->from_inline_asm = call2->from_inline_asm = c.inline_asm;
  code.inst2(call, call2);
  code.inst(i18_RETURN(0));
  // The RETURN counts as well: 1016 nops put 1017 words between the call and _g and still allow
  // RCALL, 1017 nops do not.
  nops(c.words);
  end(caller);
  // The callee's begin record is stored on its symbol, which links the call to a place in the
  // list.
  callee->bfunct_ocode = code.add(ocodeBFunct(callee, 10, "t.c"));
  code.inst(i18_RETURN(0));
  end(callee);
  s_resolve_branches(code.head);
  std::string out = result();
  EXPECT_EQ(out.substr(0, out.find("return")), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ResolveCall,
    testing::Values(CallCase{"Near", 1016, true, false, "rcall _g, 0\n"},
                    CallCase{"TooFar", 1017, true, false, "call _g, 0\nword2 _g\n"},
                    CallCase{"OtherSection", 10, false, false, "call _g, 0\nword2 _g\n"},
                    CallCase{"InlineAssembly", 10, true, true, "call _g, 0\nword2 _g\n"}),
    [](const testing::TestParamInfo<CallCase> &info) { return std::string(info.param.name); });

// Labels no relocation needs go; inside a function with in-line assembly
// the named ones stay, marked used.
TEST_F(ResolveTest, LabelCleanUpKeepsNamedLabelsOfInlineAssembly) {
  symbol *f = syms.function("_f");
  symbol *g = syms.function("_g");
  g->flags |= SYM_HAS_INLINE_ASM;
  // Both functions get the same body: a named label, a label without a symbol and a RETURN. Only
  // _g carries the inline assembly flag.
  for (symbol *fn : {f, g}) {
    begin(fn);
    label();
    code.add(ocodeLabel(nullptr, 2, "t.c"));
    code.inst(i18_RETURN(0));
    end(fn);
  }
  s_resolve_branches(code.head);
  EXPECT_EQ(listing_of(code.head),
            "(   1): OC_BFUNCT: _f\n(   1): return 0\n(   9): OC_EFUNCT: _f\n(   1): OC_BFUNCT: _g\n"
            "(   2): OC_LABEL: _l\n(   1): return 0\n(   9): OC_EFUNCT: _g\n");
  // Four steps from the head: the RETURN, the end of _f, the begin of _g, then the label that
  // stayed.
  EXPECT_TRUE(code.head->next->next->next->next->data.label.used_in_relocation);
}

}  // namespace
