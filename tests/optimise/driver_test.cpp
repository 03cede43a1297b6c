// The optimiser's driver: the road of a code section under the options, the
// functions left alone for their in-line assembly, the round loop and its
// cap, the varlocate promises and the one name per special-register byte.
#include <string>

#include "device/teshinst.h"
#include "fixture.h"
#include "frontend/symtbl.h"
#include "frontend/varlocate.h"
#include "ir/gensymbols.h"
#include "optimise/opt18.h"
#include "translate/trnlayer.h"

namespace {

// Real register symbols and a symbol table, made once for the program.
struct DriverEnvironment : testing::Environment {
  void SetUp() override {
    sym_begin_module();
    trnInitialize();
    genInitSymbols();
  }
};
testing::Environment *const s_environment = testing::AddGlobalTestEnvironment(new DriverEnvironment);

// The default code section's entry in the master symbol list.
symbol *section_marker() { return sym_get_default_code_section()->first_marker; }

// Listing without the position column.
std::string body(const ocode *list) { return listing_without_positions(list); }

int count_of(const std::string &text, const std::string &what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// Every option variable of the optimiser, restored after each test. The
// passes that other modules own are off unless a test turns them on, so the
// listings show the driver's own road.
struct option_values {
  int *variable;
  int value;
};

struct DriverTest : testing::Test {
  opt_symbols syms;
  list_builder code;
  std::vector<option_values> saved;
  symbol *near_x = syms.variable("_x", NEAR_RANGE);

  DriverTest() {
    int *variables[] = {&global_optimize_flag, &do_banking_optimizations, &do_unreachable_code_removal,
                        &do_code_straightening, &do_tail_merging, &do_branch_optimizations,
                        &do_dead_code_removal, &do_procedural_abstraction, &procedural_abstraction_count,
                        &do_copy_propagation, &do_redundant_store_elimination, &do_wreg_tracking,
                        &dump_procedural_abstraction, &dump_assembly_level_basic_blocks};
    for (int *v : variables)
      saved.push_back({v, *v});
    do_banking_optimizations = do_wreg_tracking = do_code_straightening = do_tail_merging = 0;
    do_copy_propagation = do_redundant_store_elimination = do_dead_code_removal = 0;
    do_procedural_abstraction = 0;
  }
  ~DriverTest() override {
    for (const option_values &o : saved)
      *o.variable = o.value;
    free_list(code.head);
  }

  // A function returning void, as the front end declares it.
  symbol *function(const char *name, bool inline_asm = false) {
    symbol *sym = syms.variable(name);
    sym->data.var.type->type = FUNCTION_TYPE;
    sym->data.var.type->next = void_type;
    if (inline_asm)
      sym->flags |= SYM_HAS_INLINE_ASM;
    return sym;
  }
  void begin(symbol *f) { code.add(ocodeBFunct(f, 1, "t.c")); }
  void end(symbol *f) { code.add(ocodeEFunct(f, 9, "t.c")); }
  // MOVFF x,WREG of a near x, then W masked (Z and N written): the
  // peephole makes the MOVFF a MOVF x,W.
  void movff_to_wreg() {
    code.inst2(i18_MOVFF(near_x, 0, WREGsym, 0), i18_MOVFF2(near_x, 0, WREGsym, 0));
    code.inst(i18_ANDLW(7));
  }
  std::string optimise() {
    opt_optimize_code_list(section_marker(), &code.head);
    return body(code.head);
  }
  // Two functions: f branches over a BRA (literal branches), copies x to W
  // and ends in CALL g; RETURN. A NOP lies between the functions.
  void two_functions(symbol *f, symbol *g) {
    begin(f);
    code.add(ocodeBZLiteral(2, 1, "t.c"));
    code.add(ocodeBranchLiteral(4, 1, "t.c"));  // over both words of the MOVFF and the ANDLW
    movff_to_wreg();
    code.inst2(i18_CALL(g, 0, 0), i18_CALL2(g, 0));
    code.inst(i18_RETURN(0));
    end(f);
    code.add(ocodeNop());
    begin(g);
    code.inst(i18_MOVLW(4));
    code.inst(i18_RETURN(0));
    end(g);
  }
};

TEST_F(DriverTest, WithoutOptimisationOnlyLiteralBranchesAndResolution) {
  global_optimize_flag = 0;
  two_functions(function("_f"), function("_g"));
  EXPECT_EQ(optimise(),
            "OC_BFUNCT: _f\nbz 1\nbra 3\nmovff _x\nword2 WREG\nandlw 7\ncall _g, 0\nword2 _g\nreturn 0\n"
            "OC_EFUNCT: _f\nOC_NOP\nOC_BFUNCT: _g\nmovlw 4\nreturn 0\nOC_EFUNCT: _g\n");
}

TEST_F(DriverTest, RoundsThenJoinThenPostPeepholeThenResolution) {
  two_functions(function("_f"), function("_g"));
  // BZ over BRA inverted, MOVFF to MOVF, CALL;RETURN to GOTO; the NOP
  // between the functions is gone.
  EXPECT_EQ(optimise(),
            "OC_BFUNCT: _f\nbnz 2\nmovf _x, 0, 0\nandlw 7\ngoto _g\nword2 _g\nOC_EFUNCT: _f\n"
            "OC_BFUNCT: _g\nretlw 4\nOC_EFUNCT: _g\n");
}

TEST_F(DriverTest, FunctionWithInlineAssemblyIsLeftAsGenerated) {
  // f's translation met an _asm block holding only a label: no record of f
  // comes from in-line assembly, yet f is not optimised and keeps its named
  // label; g, with the same body, is optimised and loses its label.
  symbol *f = function("_f", true);
  symbol *g = function("_g");
  for (symbol *fn : {f, g}) {
    begin(fn);
    code.add(ocodeLabel(syms.label(fn == f ? "asm_label_f" : "asm_label_g"), 2, "t.c"));
    movff_to_wreg();
    code.inst(i18_MOVLW(2));
    code.inst(i18_RETURN(0));
    end(fn);
  }
  EXPECT_EQ(optimise(),
            "OC_BFUNCT: _f\nOC_LABEL: asm_label_f\nmovff _x\nword2 WREG\nandlw 7\nmovlw 2\nreturn 0\n"
            "OC_EFUNCT: _f\nOC_BFUNCT: _g\nmovf _x, 0, 0\nandlw 7\nretlw 2\nOC_EFUNCT: _g\n");
}

TEST_F(DriverTest, PostAbstractionPeepholeRunsAlsoForInlineAssembly) {
  symbol *f = function("_f", true);
  symbol *g = function("_g");
  begin(f);
  code.inst2(i18_CALL(g, 0, 0), i18_CALL2(g, 0));
  code.inst(i18_RETURN(0));
  end(f);
  begin(g);
  code.inst(i18_RETURN(0));
  end(g);
  EXPECT_EQ(optimise(), "OC_BFUNCT: _f\ngoto _g\nword2 _g\nOC_EFUNCT: _f\nOC_BFUNCT: _g\nreturn 0\nOC_EFUNCT: _g\n");
}

TEST_F(DriverTest, EveryRoundPassKeepsASkipAndWhatItSkips) {
  for (int *v : {&do_banking_optimizations, &do_wreg_tracking, &do_code_straightening, &do_tail_merging,
                 &do_copy_propagation, &do_redundant_store_elimination, &do_dead_code_removal})
    *v = 1;
  type_node *near_char = type_copy(char_type);
  near_char->range = NEAR_RANGE;
  symbol *x = sym_create_symbol("skip_x", near_char, LINK_EXTERNAL, SC_NONE);
  symbol *y = sym_create_symbol("skip_y", type_copy(near_char), LINK_EXTERNAL, SC_NONE);
  symbol *local = sym_create_symbol("skip_local", type_copy(near_char), LINK_NONE, SC_OVERLAY);
  symbol *f = function("_f");
  // y = 5, then cleared unless bit 0 of x is set: the store of 5 reaches
  // the end on the path that skips the CLRF. Then a local that nothing
  // reads is cleared under a skip: the CLRF is dead, yet taking it away
  // would make the skip skip the RETURN.
  begin(f);
  code.inst(i18_MOVLW(5));
  code.inst(i18_MOVWF(y, 0));
  code.inst(i18_BTFSC(x, 0, 0));
  code.inst(i18_CLRF(y, 0));
  code.inst(i18_BTFSS(x, 0, 1));
  code.inst(i18_CLRF(local, 0));
  code.inst(i18_RETURN(0));
  end(f);
  EXPECT_EQ(optimise(),
            "OC_BFUNCT: _f\nmovlw 5\nmovwf skip_y, 0\nbtfsc skip_x, 0, 0\nclrf skip_y, 0\n"
            "btfss skip_x, 1, 0\nclrf skip_local, 0\nreturn 0\nOC_EFUNCT: _f\n");
}

// Two functions with the same run of eight instructions: worth one
// abstracted procedure when abstraction runs.
struct AbstractionTest : DriverTest {
  void build() {
    symbol *a = syms.variable("_a"), *b = syms.variable("_b");
    for (const char *name : {"_f", "_g"}) {
      symbol *fn = function(name);
      begin(fn);
      for (int i = 0; i < 4; ++i) {
        code.inst2(i18_MOVFF(a, i, b, i), i18_MOVFF2(a, i, b, i));
        code.inst(i18_opWF(INCF, b, i, 1));
      }
      code.inst2(i18_CALL(fn, 0, 0), i18_CALL2(fn, 0));
      code.inst(i18_RETURN(0));
      end(fn);
    }
  }
};

TEST_F(AbstractionTest, NoAbstractionWithCountZeroOrSwitchedOffButPostPeephole) {
  struct setting {
    int enabled, count;
  } settings[] = {{1, 0}, {0, 4}};
  for (const setting &s : settings) {
    free_list(code.head);
    code = {};
    do_procedural_abstraction = s.enabled;
    procedural_abstraction_count = s.count;
    build();
    std::string out = optimise();
    EXPECT_EQ(count_of(out, "__pa_"), 0) << out;
    EXPECT_EQ(count_of(out, "goto _"), 2) << out;
    EXPECT_EQ(count_of(out, "return"), 0) << out;
  }
}

TEST_F(AbstractionTest, AbstractionRunsWhenOn) {
  do_procedural_abstraction = 1;
  procedural_abstraction_count = 4;
  build();
  std::string out = optimise();
  EXPECT_GT(count_of(out, "__pa_"), 0) << out;
}

TEST(RoundLoop, StopsAfterTheTenthRoundOfChanges) {
  int rounds = 0;
  EXPECT_EQ(opt_run_rounds([&] { return ++rounds, 1; }), 10);
  EXPECT_EQ(rounds, 10);
}

TEST(RoundLoop, StopsAfterTheFirstRoundWithoutChange) {
  int rounds = 0;
  EXPECT_EQ(opt_run_rounds([&] { return ++rounds < 3; }), 3);
  EXPECT_EQ(opt_run_rounds([] { return 0; }), 1);
}

TEST_F(DriverTest, BlockDumpPerRoundWithBlockNumbersGrowingAcrossRounds) {
  dump_assembly_level_basic_blocks = 1;
  symbol *f = function("_f");
  symbol *g = function("_g");
  begin(f);
  movff_to_wreg();
  ocode *bra = code.add(ocodeBranchSymbol(nullptr, 1, "t.c"));
  ocode *l = code.add(ocodeLabel(syms.label("L"), 1, "t.c"));
  code.inst(i18_RETURN(0));
  end(f);
  bra->data.branch.type = LABEL_BRANCH;
  bra->data.branch.label = l;
  begin(g);
  code.inst(i18_RETURN(0));
  end(g);
  testing::internal::CaptureStdout();
  opt_optimize_code_list(section_marker(), &code.head);
  std::string out = testing::internal::GetCapturedStdout();
  // f: the BRA to the next instruction goes in round 1, round 2 changes
  // nothing; g: one round. Every dump is framed.
  EXPECT_EQ(count_of(out, "++++++++++ Dump of assembly level basic blocks"), 3) << out;
  EXPECT_EQ(count_of(out, "++++++++++ end of assembly level basic block dump"), 3) << out;
  size_t g_dump = out.rfind("++++++++++ Dump");
  std::string f_dumps = out.substr(0, g_dump), g_dumps = out.substr(g_dump);
  EXPECT_EQ(count_of(f_dumps, "BLOCK #1:"), 1) << out;  // round 2 numbers on
  EXPECT_EQ(count_of(f_dumps, "BLOCK #"), 6) << out;
  EXPECT_NE(g_dumps.find("BLOCK #1:"), std::string::npos) << out;  // a new function starts at 1
}

// ---- varlocate promises ----------------------------------------------------------

TEST(Varlocate, EarliestPromiseOfAKindStaysAndBothKindsStay) {
  symbol *v = sym_create_symbol("varlocate_v", type_copy(char_type), LINK_EXTERNAL, SC_NONE);
  sym_declare_symbol(v, 1, NO_LINENO);
  const char *stored = varlocate_bank("varlocate_v", 3);
  EXPECT_STREQ(stored, "varlocate_v");
  varlocate_bank("varlocate_v", 5);
  varlocate_section("varlocate_v", "fast");
  varlocate_section("varlocate_v", "slow");
  varlocate_bank("varlocate_nobody", 1);
  // Newest first.
  const varlocate_item *item = varlocate_list();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->kind, 0);
  EXPECT_STREQ(item->name, "varlocate_nobody");
  EXPECT_EQ(item->next->kind, 1);
  EXPECT_STREQ(item->next->section, "slow");

  int saved = global_optimize_flag;
  global_optimize_flag = 0;  // the promises apply whatever the options
  testing::internal::CaptureStdout();
  optimize_assembly();
  std::string out = testing::internal::GetCapturedStdout();
  global_optimize_flag = saved;
  EXPECT_NE(out.find("symbol 'varlocate_nobody' unknown in varlocate"), std::string::npos) << out;
  EXPECT_EQ(v->varlocate_flags, VARLOCATE_BANK | VARLOCATE_SECTION);
  EXPECT_EQ(v->varlocate_bank, 3);
  EXPECT_STREQ(v->varlocate_section, "fast");
}

// ---- one name per special-register byte ------------------------------------------

struct symref_case {
  symbol **sym;
  int32_t offset;
  symbol **to;
  int32_t to_offset;
};

TEST(Normalisation, EveryRowAndWhatNoRowMatches) {
  const symref_case cases[] = {
      {&FSR0Hsym, 0, &FSR0Lsym, 1},     {&POSTINC0sym, 1, &INDF0sym, 0}, {&POSTDEC0sym, 1, &POSTINC0sym, 0},
      {&POSTDEC0sym, 2, &INDF0sym, 0},  {&FSR0sym, 0, &FSR0Lsym, 0},     {&FSR0sym, 1, &FSR0Lsym, 1},
      {&FSR1Hsym, 0, &FSR1Lsym, 1},     {&FSR1sym, 0, &FSR1Lsym, 0},     {&FSR1sym, 1, &FSR1Lsym, 1},
      {&FSR2Hsym, 0, &FSR2Lsym, 1},     {&FSR2sym, 0, &FSR2Lsym, 0},     {&FSR2sym, 1, &FSR2Lsym, 1},
      {&PRODHsym, 0, &PRODLsym, 1},     {&PRODsym, 0, &PRODLsym, 0},     {&PRODsym, 1, &PRODLsym, 1},
      {&TBLPTRHsym, 0, &TBLPTRLsym, 1}, {&TBLPTRUsym, 0, &TBLPTRLsym, 2},
      // No row: left alone.
      {&FSR0Hsym, 1, &FSR0Hsym, 1},     {&POSTDEC0sym, 0, &POSTDEC0sym, 0}, {&FSR0Lsym, 1, &FSR0Lsym, 1},
      {&WREGsym, 0, &WREGsym, 0},       {&FSR2sym, 2, &FSR2sym, 2},
  };
  for (const symref_case &c : cases) {
    symbol *sym = *c.sym;
    int32_t offset = c.offset;
    s_normalize_symref(&sym, &offset);
    EXPECT_EQ(sym, *c.to) << (*c.sym)->name << "+" << c.offset;
    EXPECT_EQ(offset, c.to_offset) << (*c.sym)->name << "+" << c.offset;
  }
}

TEST(Normalisation, ReachesEveryOperandOfTheSectionWhateverTheOptions) {
  opt_symbols syms;
  list_builder code;
  symbol *f = syms.variable("_f");
  f->data.var.type->type = FUNCTION_TYPE;
  f->data.var.type->next = void_type;
  code.add(ocodeBFunct(f, 1, "t.c"));
  code.inst2(i18_MOVFF(FSR0Hsym, 0, FSR2sym, 1), i18_MOVFF2(FSR0Hsym, 0, FSR2sym, 1));
  // LFSR of FSR0H: both words; the record after its second word is one of
  // its own.
  code.inst2(i18_LFSR(FSR0Hsym, 0, 1), i18_LFSR2(FSR0Hsym, 0, 1));
  code.inst(i18_MOVWF(PRODHsym, 0));
  code.add(ocodeBTFBSLiteral(TBLPTRUsym, 0, 0, 3, 2, 1, "t.c"));
  code.inst(i18_opWF(MOVF, FSR0sym, 1, 0));
  code.add(ocodeBTFBCLiteral_idx(1, 3, 2, 1, "t.c"));
  code.inst(i18_RETURN(0));
  code.add(ocodeEFunct(f, 9, "t.c"));

  sym_section *section = sym_get_default_code_section();
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->code_list, nullptr);
  section->code_list = code.head;
  int saved = global_optimize_flag;
  global_optimize_flag = 0;
  optimize_assembly();
  global_optimize_flag = saved;
  EXPECT_EQ(body(section->code_list),
            "OC_BFUNCT: _f\nmovff FSR0L + 1\nword2 FSR2L + 1\nlfsr 1, FSR0L + 1\nword2 FSR0L + 1\n"
            "movwf PRODL + 1, 0\nbtfss TBLPTRL + 2, 3, 0\nmovf FSR0L + 1, 0, 0\nbtfsc 1, 3, 0\nreturn 0\n"
            "OC_EFUNCT: _f\n");
  free_list(section->code_list);
  section->code_list = nullptr;
  code.head = nullptr;
}

}  // namespace
