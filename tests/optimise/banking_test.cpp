// The banking pass on hand-built functions: each case is a code list and
// the listing the pass leaves, under the options the case sets.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "device/teshinst.h"
#include "fixture.h"
#include "ir/gensymbols.h"
#include "optimise/opt18-banking.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18.h"
#include "support/list.h"

namespace {

// The register symbols the pass compares with, made for the test and put
// back afterwards.
struct register_symbols {
  struct slot {
    symbol **global;
    symbol *saved;
  };
  std::vector<slot> slots;
  void make(opt_symbols &syms, symbol **global, const char *name) {
    slots.push_back({global, *global});
    *global = syms.variable(name, NEAR_RANGE);
    (*global)->data.var.type->location = RAM_LOC;
  }
  ~register_symbols() {
    for (const slot &s : slots)
      *s.global = s.saved;
  }
};

// One function under construction: BFUNCT, the case's code, EFUNCT.
struct banking_code {
  opt_symbols syms;
  std::deque<type_node> element_types;
  register_symbols regs;
  list_builder code;
  symbol *fn = syms.function("_f");

  banking_code() {
    regs.make(syms, &WREGsym, "WREG");
    regs.make(syms, &BSRsym, "BSR");
    regs.make(syms, &STATUSsym, "STATUS");
    regs.make(syms, &PLUSW0sym, "PLUSW0");
    regs.make(syms, &PLUSW2sym, "PLUSW2");
    regs.make(syms, &INDF0sym, "INDF0");
    regs.make(syms, &INDF2sym, "INDF2");
    regs.make(syms, &POSTINC0sym, "POSTINC0");
    regs.make(syms, &POSTINC2sym, "POSTINC2");
    regs.make(syms, &POSTDEC0sym, "POSTDEC0");
    regs.make(syms, &PREINC0sym, "PREINC0");
    regs.make(syms, &FSR0Lsym, "FSR0L");
    regs.make(syms, &FSR0Hsym, "FSR0H");
    regs.make(syms, &FSR2Lsym, "FSR2L");
    regs.make(syms, &FSR2Hsym, "FSR2H");
    code.add(ocodeBFunct(fn, 1, "t.c"));
  }
  list *saved_symbol_list = master_symbol_list;
  ~banking_code() {
    free_list(code.head);
    if (master_symbol_list != saved_symbol_list)
      list_free(master_symbol_list, nullptr);
    master_symbol_list = saved_symbol_list;
    opt_forget_data_index();
  }
  // The symbol list holds exactly these symbols.
  void symbol_list(std::initializer_list<symbol *> symbols) {
    master_symbol_list = list_create(sizeof(symbol *));
    for (symbol *s : symbols)
      *static_cast<symbol **>(list_append(master_symbol_list)) = s;
    opt_forget_data_index();
  }

  // A banked variable of bytes bytes (1, 2 or 4), or an array of bytes
  // chars when array is set.
  symbol *var(const char *name, int bytes = 1, bool array = false) {
    symbol *sym = syms.variable(name, FAR_RANGE);
    type_node *type = sym->data.var.type;
    type->location = RAM_LOC;
    if (array) {
      type_node &element = element_types.emplace_back();
      element.type = BASIC_TYPE;
      element.data.basic.base = BT_CHAR;
      element.location = RAM_LOC;
      type->type = ARRAY_TYPE;
      type->next = &element;
      type->data.array.count = bytes;
    } else {
      type->type = BASIC_TYPE;
      type->data.basic.base = bytes == 1 ? BT_CHAR : BT_INT;
      type->modifiers = bytes == 4 ? TM_LONG : 0;
    }
    return sym;
  }
  symbol *var_in_bank(const char *name, int bank) {
    symbol *sym = var(name);
    sym->varlocate_flags |= VARLOCATE_BANK;
    sym->varlocate_bank = bank;
    return sym;
  }
  symbol *var_in_section(const char *name, char *section) {
    symbol *sym = var(name);
    sym->varlocate_flags |= VARLOCATE_SECTION;
    sym->varlocate_section = section;
    return sym;
  }

  ocode *add(ins *i) { return code.inst(i); }
  ocode *movlb(symbol *s, int32_t offset = 0) { return add(i18_BANKSEL(s, offset)); }
  void movlb_number(int k) { add(i18_MOVLB(k)); }
  void movlw(int k) { add(i18_MOVLW(k)); }
  void movwf(symbol *s, int32_t offset = 0) { add(i18_MOVWF(s, offset)); }
  void op(int type, symbol *s, int d) { add(i18_opWF(type, s, 0, d)); }
  void movff(symbol *from, symbol *to) {
    add(i18_MOVFF(from, 0, to, 0));
    add(i18_MOVFF2(from, 0, to, 0));
  }
  void call(const char *name) {
    symbol *g = syms.function(name);
    add(i18_CALL(g, 0, 0));
    add(i18_CALL2(g, 0));
  }
  void ret() { add(i18_RETURN(0)); }
  // FSR0 := FSR2 + k as the frame sequence forms it.
  void point_fsr0_into_frame(int k) {
    op(MOVF, FSR2Lsym, 0);
    add(i18_ADDLW(k));
    movwf(FSR0Lsym);
    movff(FSR2Hsym, FSR0Hsym);
  }
  // An 8-byte array _buf of the unit, listed with v in the symbol list.
  symbol *listed_buffer(symbol *v) {
    symbol *buf = var("_buf", 8, true);
    symbol_list({v, buf});
    return buf;
  }
  void lfsr0(symbol *s, int32_t offset = 0) {
    add(i18_LFSR(s, offset, 0));
    add(i18_LFSR2(s, offset, 0));
  }
  // A label not yet placed; place() puts it at the end of the code.
  ocode *label(const char *name) { return ocodeLabel(syms.label(name), 2, "t.c"); }
  void place(ocode *label) { code.add(label); }
  void branch(int kind, ocode *target) { code.add(ocodeBLabel(kind, target, 3, "t.c")); }

  // before; BZ J; on_fall_through; J: at_join; RETURN. The join's two
  // predecessors are the block before the branch and the fall-through.
  using step = std::function<void(banking_code &)>;
  void two_paths(const step &before, const step &on_fall_through, const step &at_join) {
    ocode *join = label("J");
    before(*this);
    branch(OC_BZ, join);
    on_fall_through(*this);
    place(join);
    at_join(*this);
    ret();
  }

  // before; T: MOVLB _v; INCF _v; in_body; BNZ T; RETURN: a loop whose
  // header selects the bank of _v.
  void counting_loop(const step &before, const step &in_body) {
    symbol *v = var("_v");
    ocode *top = label("T");
    before(*this);
    place(top);
    movlb(v);
    op(INCF, v, 1);
    in_body(*this);
    branch(OC_BNZ, top);
    ret();
  }

  // Cuts into blocks, runs the pass, joins again.
  void optimise(const std::function<void(basic_block *)> &pass = s_optimize_banking) {
    code.add(ocodeEFunct(fn, 9, "t.c"));
    int counter = 1;
    basic_block *first = s_calculate_basic_blocks(code.head, &counter);
    pass(first);
    s_convert_block_branches(first);
    opt_free_blocks(first);
  }
  // The listing between BFUNCT and EFUNCT without the position column;
  // labels made by the join are shown as "L".
  std::string body() const {
    return listing_without_positions(code.head, true, true);
  }
};

struct options {
  int banking = 1;
  int wreg = 1;
};

struct banking_case {
  const char *name;
  std::function<void(banking_code &)> build;
  const char *after;  // the listing the pass leaves
  options set{};
};

// MOVLB v; MOVF v,W; MOVLB v; MOVWF v.
void select_twice(banking_code &c)
{
  symbol *v = c.var("_v");
  c.movlb(v);
  c.op(MOVF, v, 0);
  c.movlb(v);
  c.movwf(v);
  c.ret();
}

void select_4(banking_code &c) { c.movlb_number(4); }
void load_1(banking_code &c) { c.movlw(1); }
void nothing(banking_code &) {}

// W holds 7 before the branch and other on the fall-through; the join
// loads 7.
banking_code::step paths_loading(int other)
{
  return [other](banking_code &c) {
    symbol *y = c.var("_y");
    auto load_7 = [](banking_code &c) { c.movlw(7); };
    c.two_paths(load_7,
                [y, other](banking_code &c) {
                  c.movwf(y);
                  c.movlw(other);
                },
                [y](banking_code &c) {
                  c.movlw(7);
                  c.movwf(y);
                });
  };
}

std::vector<banking_case> cases()
{
  return {
      // ---- bank selects within one block ----
      {"SecondSelectOfOneVariableGoes", select_twice,
       "movlb high( _v )\nmovf _v, 0, 1\nmovwf _v, 1\nreturn 0\n"},
      {"SecondSelectStaysWithBankingOff", select_twice,
       "movlb high( _v )\nmovf _v, 0, 1\nmovlb high( _v )\nmovwf _v, 1\nreturn 0\n", {0, 1}},
      {"VariablesOfOneVarlocateBankShareIt",
       [](banking_code &c) {
         c.movlb(c.var_in_bank("_a", 2));
         c.movlb(c.var_in_bank("_b", 2));
         c.movlb(c.var_in_bank("_c", 3));
         c.movlb_number(3);
         c.ret();
       },
       "movlb high( _a )\nmovlb high( _c )\nreturn 0\n"},
      {"VariablesOfOneSmallSectionShareIt",
       [](banking_code &c) {
         static char section[] = ".udata_small";
         symbol *a = c.var_in_section("_a", section);
         symbol *b = c.var_in_section("_b", section);
         c.symbol_list({a, b});
         c.movlb(a);
         c.movlb(b);
         c.ret();
       },
       "movlb high( _a )\nreturn 0\n"},
      {"GroupNamesShareABank",
       [](banking_code &c) {
         c.movlb(c.var("#tmp:1"));
         c.movlb(c.var("#tmp:2"));
         c.movlb(c.var("#other:1"));
         c.ret();
       },
       "movlb high( #tmp:1 )\nmovlb high( #other:1 )\nreturn 0\n"},
      {"BytesOfASmallVariableShareItsBank",
       [](banking_code &c) {
         symbol *v = c.var("_v", 2);
         c.movlb(v);
         c.movlb(v, 1);
         c.ret();
       },
       "movlb high( _v )\nreturn 0\n"},
      {"BytesOfALargeArrayMayLieInTwoBanks",
       [](banking_code &c) {
         symbol *a = c.var("_a", 300, true);
         c.movlb(a, 280);
         c.movlb(a, 0);
         c.movlb(a, 0);
         c.ret();
       },
       "movlb high( _a + 280 )\nmovlb high( _a )\nreturn 0\n"},
      {"CallForgetsTheBank",
       [](banking_code &c) {
         symbol *v = c.var("_v");
         c.movlb(v);
         c.call("_g");
         c.movlb(v);
         c.add(i18_CALLW());
         c.movlb(v);
         c.ret();
       },
       "movlb high( _v )\ncall _g, 0\nword2 _g\nmovlb high( _v )\ncallw\nmovlb high( _v )\nreturn 0\n"},
      {"OtherWritesToBsrForgetTheBank",
       [](banking_code &c) {
         symbol *v = c.var("_v");
         c.movlb(v);
         c.movwf(BSRsym);
         c.movlb(v);
         c.add(i18_CLRF(BSRsym, 0));
         c.movlb(v);
         c.movff(v, BSRsym);
         c.movlb(v);
         c.ret();
       },
       "movlb high( _v )\nmovwf BSR, 0\nmovlb high( _v )\nclrf BSR, 0\nmovlb high( _v )\nmovff _v\nword2 BSR\n"
       "movlb high( _v )\nreturn 0\n"},
      {"WriteThroughFsr0ForgetsBankAndW",
       [](banking_code &c) {
         symbol *v = c.var("_v");
         c.movlw(5);
         c.movlb(v);
         c.movwf(POSTINC0sym);
         c.movlb(v);
         c.movlw(5);
         c.movwf(POSTINC2sym);  // the frame pointer never points at BSR or W
         c.movlb(v);
         c.movlw(5);
         c.ret();
       },
       "movlw 5\nmovlb high( _v )\nmovwf POSTINC0, 0\nmovlb high( _v )\nmovlw 5\nmovwf POSTINC2, 0\nreturn 0\n"},
      // ---- writes through FSR0 where FSR0 points into data memory ----
      {"FrameWritesThroughFsr0KeepBankAndW",
       [](banking_code &c) {
         symbol *v = c.var("_v");
         c.movlb(v);
         c.point_fsr0_into_frame(3);
         c.movlw(7);
         c.movwf(POSTINC0sym);
         c.movlb(v);
         c.movlw(7);
         c.movwf(INDF0sym);
         c.movlb(v);
         c.movlw(7);
         c.ret();
       },
       "movlb high( _v )\nmovf FSR2L, 0, 0\naddlw 3\nmovwf FSR0L, 0\nmovff FSR2H\nword2 FSR0H\nmovlw 7\n"
       "movwf POSTINC0, 0\nmovwf INDF0, 0\nreturn 0\n"},
      {"FrameAddressWithCarryIntoFsr0HForgets",
       [](banking_code &c) {
         // The large stack's frame sequence adds the offset's high byte.
         symbol *v = c.var("_v");
         c.movlb(v);
         c.point_fsr0_into_frame(3);
         c.movlw(0);
         c.op(ADDWFC, FSR0Hsym, 1);
         c.movwf(POSTINC0sym);
         c.movlb(v);
         c.ret();
       },
       "movlb high( _v )\nmovf FSR2L, 0, 0\naddlw 3\nmovwf FSR0L, 0\nmovff FSR2H\nword2 FSR0H\nmovlw 0\n"
       "addwfc FSR0H, 1, 0\nmovwf POSTINC0, 0\nmovlb high( _v )\nreturn 0\n"},
      {"FrameLowWithAnotherHighByteForgets",
       [](banking_code &c) {
         symbol *v = c.var("_v");
         symbol *p = c.var("_p");
         c.movlb(v);
         c.op(MOVF, FSR2Lsym, 0);
         c.add(i18_ADDLW(3));
         c.movwf(FSR0Lsym);
         c.movff(p, FSR0Hsym);
         c.movwf(POSTINC0sym);
         c.movlb(v);
         c.ret();
       },
       "movlb high( _v )\nmovf FSR2L, 0, 0\naddlw 3\nmovwf FSR0L, 0\nmovff _p\nword2 FSR0H\n"
       "movwf POSTINC0, 0\nmovlb high( _v )\nreturn 0\n"},
      {"FrameLowBeforeFsr2MovedForgets",
       [](banking_code &c) {
         symbol *v = c.var("_v");
         c.movlb(v);
         c.op(MOVF, FSR2Lsym, 0);
         c.add(i18_ADDLW(3));
         c.op(MOVF, POSTINC2sym, 1);  // FSR2 steps: FSR2L + 3 is no longer W
         c.movwf(FSR0Lsym);
         c.movff(FSR2Hsym, FSR0Hsym);
         c.movwf(INDF0sym);
         c.movlb(v);
         c.ret();
       },
       "movlb high( _v )\nmovf FSR2L, 0, 0\naddlw 3\nmovf POSTINC2, 1, 0\nmovwf FSR0L, 0\nmovff FSR2H\n"
       "word2 FSR0H\nmovwf INDF0, 0\nmovlb high( _v )\nreturn 0\n"},
      {"DataObjectWritesKeepTheBankWithinTheSteps",
       [](banking_code &c) {
         symbol *v = c.var("_v");
         symbol *buf = c.listed_buffer(v);
         c.lfsr0(buf, 7);
         c.movlb(v);
         c.movwf(POSTINC0sym);  // the byte loaded
         c.movlb(v);
         c.add(i18_ADDFSR(0, 126));
         c.movwf(PREINC0sym);  // 128 bytes above it: below BSR
         c.movlb(v);
         c.movwf(PREINC0sym);  // 129
         c.movlb(v);
         c.ret();
       },
       "lfsr 0, _buf + 7\nword2 _buf + 7\nmovlb high( _v )\nmovwf POSTINC0, 0\naddfsr 0, 126\n"
       "movwf PREINC0, 0\nmovwf PREINC0, 0\nmovlb high( _v )\nreturn 0\n"},
      {"DataObjectStepBelowTheLoadedByteForgets",
       [](banking_code &c) {
         symbol *v = c.var("_v");
         symbol *buf = c.listed_buffer(v);
         c.lfsr0(buf);
         c.movlb(v);
         c.movwf(POSTDEC0sym);
         c.movlb(v);
         c.movwf(INDF0sym);  // one byte below the loaded one: may have wrapped
         c.movlb(v);
         c.ret();
       },
       "lfsr 0, _buf\nword2 _buf\nmovlb high( _v )\nmovwf POSTDEC0, 0\nmovwf INDF0, 0\n"
       "movlb high( _v )\nreturn 0\n"},
      {"PluswOfADataObjectNeedsAKnownW",
       [](banking_code &c) {
         symbol *v = c.var("_v");
         symbol *buf = c.listed_buffer(v);
         c.lfsr0(buf);
         c.movlb(v);
         c.movlw(0x7F);
         c.movwf(PLUSW0sym);  // 127 bytes on
         c.movlb(v);
         c.movlw(0x81);
         c.movwf(PLUSW0sym);  // 127 bytes back
         c.movlb(v);
         c.op(MOVF, v, 0);
         c.movwf(PLUSW0sym);  // W unknown
         c.movlb(v);
         c.ret();
       },
       "lfsr 0, _buf\nword2 _buf\nmovlb high( _v )\nmovlw 127\nmovwf PLUSW0, 0\nmovlw 129\n"
       "movwf PLUSW0, 0\nmovlb high( _v )\nmovf _v, 0, 1\nmovwf PLUSW0, 0\nmovlb high( _v )\nreturn 0\n"},
      // An element at a computed index of the object LFSR loaded (a[i] = x):
      // C keeps the write within the object. Once FSR0 has stepped, it is
      // not known to be at the object's element 0 any more. An object that
      // its section names (as every defined one is) counts the same.
      {"PluswOfTheLoadedObjectAtAnUnknownIndexKeepsTheBank",
       [](banking_code &c) {
         symbol *v = c.var("_v");
         static char section[] = "udata_t";
         symbol *buf = c.var_in_section("_buf", section);
         c.symbol_list({v, buf});
         c.lfsr0(buf);
         c.movlb(v);
         c.op(MOVF, v, 0);
         c.movwf(PLUSW0sym);  // W unknown: an element of _buf
         c.movlb(v);
         c.movwf(POSTINC0sym);
         c.movlb(v);
         c.op(MOVF, v, 0);
         c.movwf(PLUSW0sym);  // stepped: anywhere
         c.movlb(v);
         c.ret();
       },
       "lfsr 0, _buf\nword2 _buf\nmovlb high( _v )\nmovf _v, 0, 1\nmovwf PLUSW0, 0\nmovwf POSTINC0, 0\n"
       "movf _v, 0, 1\nmovwf PLUSW0, 0\nmovlb high( _v )\nreturn 0\n"},
      {"OnlyBytesOfDataObjectsOfTheUnitCount",
       [](banking_code &c) {
         symbol *v = c.var("_v");
         symbol *buf = c.var("_buf", 8, true);
         symbol *outside = c.var("_outside", 8, true);
         outside->data.var.sclass = SC_EXTERN;
         symbol *unlisted = c.var("_unlisted", 8, true);
         c.symbol_list({v, buf, outside});
         c.movlb(v);
         c.lfsr0(buf, 8);  // past the end
         c.movwf(INDF0sym);
         c.movlb(v);
         c.lfsr0(outside);
         c.movwf(INDF0sym);
         c.movlb(v);
         c.lfsr0(unlisted);
         c.movwf(INDF0sym);
         c.movlb(v);
         c.lfsr0(buf);
         c.call("_g");  // a call may move FSR0
         c.movlb(v);
         c.movwf(INDF0sym);
         c.movlb(v);
         c.ret();
       },
       "movlb high( _v )\nlfsr 0, _buf + 8\nword2 _buf + 8\nmovwf INDF0, 0\nmovlb high( _v )\n"
       "lfsr 0, _outside\nword2 _outside\nmovwf INDF0, 0\nmovlb high( _v )\nlfsr 0, _unlisted\n"
       "word2 _unlisted\nmovwf INDF0, 0\nmovlb high( _v )\nlfsr 0, _buf\nword2 _buf\ncall _g, 0\n"
       "word2 _g\nmovlb high( _v )\nmovwf INDF0, 0\nmovlb high( _v )\nreturn 0\n"},
      {"FixedSelectStays",
       [](banking_code &c) {
         symbol *v = c.var("_v");
         c.movlb(v);
         c.movlb(v)->is_immutable = 1;
         c.ret();
       },
       "movlb high( _v )\nmovlb high( _v )\nreturn 0\n"},

      // ---- bank knowledge across blocks ----
      {"LoneRedundantSelectKeepsItsBlock",
       [](banking_code &c) {
         symbol *v = c.var("_v");
         auto select_v = [v](banking_code &c) { c.movlb(v); };
         // The fall-through is a block of this one select.
         c.two_paths(select_v, select_v, [v](banking_code &c) {
           c.movlb(v);
           c.op(MOVF, v, 0);
         });
       },
       "movlb high( _v )\nOC_BZ NULL\nmovlb high( _v )\nL\nmovf _v, 0, 1\nreturn 0\n"},
      {"PredecessorsSelectingOneNumberAgree",
       [](banking_code &c) {
         c.two_paths(select_4,
                     [](banking_code &c) {
                       c.movlw(1);
                       c.movlb_number(4);
                       c.movlw(2);
                     },
                     select_4);
       },
       "movlb 4\nOC_BZ NULL\nmovlw 1\nmovlw 2\nL\nreturn 0\n"},
      {"NumberKnownOnBothPathsAgrees",
       [](banking_code &c) {
         symbol *v = c.var_in_bank("_v", 4);
         auto select_v = [v](banking_code &c) { c.movlb(v); };
         // One path knows bank 4, the other _v and bank 4.
         c.two_paths(select_4,
                     [select_v](banking_code &c) {
                       c.movlb(c.var("_w"));
                       select_v(c);
                     },
                     select_v);
       },
       "movlb 4\nOC_BZ NULL\nmovlb high( _w )\nmovlb high( _v )\nL\nreturn 0\n"},
      {"OnlySymbolAgainstOnlyNumberStartsUnknown",
       [](banking_code &c) {
         symbol *v = c.var("_v");
         c.two_paths(select_4, [v](banking_code &c) { c.movlb(v); }, select_4);
       },
       // The join's select is needed on the fall-through alone, and goes there.
       "movlb 4\nOC_BZ NULL\nmovlb high( _v )\nmovlb 4\nL\nreturn 0\n"},
      {"HeaderSelectKeptByTheBackEdgeMovesBeforeTheLoop",
       [](banking_code &c) {
         c.counting_loop(
             [](banking_code &c) {
               c.call("_g");
               c.movlw(1);
             },
             nothing);
       },
       // After the call, which changes the bank; before the load of W, which
       // leaves it alone.
       "call _g, 0\nword2 _g\nmovlb high( _v )\nmovlw 1\nL\nincf _v, 1, 1\nOC_BNZ NULL\nreturn 0\n"},
      {"HeaderSelectStaysWhenTwoPathsEnterWithout",
       [](banking_code &c) {
         // The block before the loop branches round a block that falls in:
         // two entries lack the bank, and one of them has two successors.
         ocode *top = c.label("T");
         c.counting_loop(
             [top](banking_code &c) {
               c.movlw(1);
               c.branch(OC_BZ, top);
               c.movlw(2);
               c.place(top);
             },
             nothing);
       },
       "movlw 1\nOC_BZ NULL\nmovlw 2\nL\nL\nmovlb high( _v )\nincf _v, 1, 1\nOC_BNZ NULL\nreturn 0\n"},
      {"HeaderSelectStaysWhenTheBackEdgeWritesBsr",
       // FSR0 is not known: the write may be to BSR.
       [](banking_code &c) { c.counting_loop(load_1, [](banking_code &c) { c.movwf(INDF0sym); }); },
       "movlw 1\nL\nmovlb high( _v )\nincf _v, 1, 1\nmovwf INDF0, 0\nOC_BNZ NULL\nreturn 0\n"},
      {"LoopBackEdgeWithAnotherBankKeepsTheSelect",
       [](banking_code &c) {
         symbol *v = c.var("_v");
         ocode *top = c.label("T");
         c.movlb(v);
         c.place(top);
         c.movlb(v);
         c.op(INCF, v, 1);
         c.movlb(c.var("_w"));
         c.branch(OC_BNZ, top);
         c.ret();
       },
       "movlb high( _v )\nL\nmovlb high( _v )\nincf _v, 1, 1\nmovlb high( _w )\nOC_BNZ NULL\nreturn 0\n"},
      {"LoopKeepingItsBankDropsItsSelect",
       [](banking_code &c) {
         symbol *v = c.var("_v");
         ocode *top = c.label("T");
         c.movlb(v);
         c.add(i18_CLRF(v, 0));
         c.place(top);
         c.movlb(v);
         c.op(INCF, v, 1);
         c.branch(OC_BNZ, top);
         c.movlb(v);
         c.ret();
       },
       // Once the loop has been walked its back edge knows _v as well.
       "movlb high( _v )\nclrf _v, 1\nL\nincf _v, 1, 1\nOC_BNZ NULL\nreturn 0\n"},
      {"BankingOffKeepsKnowledgeInsideBlocks",
       [](banking_code &c) {
         symbol *v = c.var("_v");
         symbol *x = c.var("_x");
         ocode *next = c.label("N");
         c.movlb(v);
         c.branch(OC_BRANCH, next);
         c.place(next);
         c.movff(v, WREGsym);  // another block: the bank is not known here
         c.op(ADDWF, x, 0);
         c.ret();
       },
       "movlb high( _v )\nOC_BRANCH NULL\nL\nmovff _v\nword2 WREG\naddwf _x, 0, 1\nreturn 0\n", {0, 1}},

      // ---- MOVFF through W in the selected bank ----
      {"MovffIntoWBecomesMovf",
       [](banking_code &c) {
         symbol *x = c.var("_x");
         symbol *y = c.var("_y");
         c.movlw(5);
         c.movlb(x);
         c.movff(x, WREGsym);
         c.movwf(y);
         c.movlw(5);  // W became _x: the reload stays
         c.op(ADDWF, y, 1);
         c.ret();
       },
       "movlw 5\nmovlb high( _x )\nmovf _x, 0, 1\nmovwf _y, 1\nmovlw 5\naddwf _y, 1, 1\nreturn 0\n"},
      {"MovffIntoWStaysBeforeAFlagTest",
       [](banking_code &c) {
         symbol *x = c.var("_x");
         ocode *out = c.label("O");
         c.movlb(x);
         c.movff(x, WREGsym);
         c.branch(OC_BZ, out);
         c.ret();
         c.place(out);
         c.ret();
       },
       "movlb high( _x )\nmovff _x\nword2 WREG\nOC_BZ NULL\nreturn 0\nL\nreturn 0\n"},
      {"MovffIntoWStaysBeforeAReturn",
       [](banking_code &c) {
         symbol *x = c.var("_x");
         c.movlb(x);
         c.movff(x, WREGsym);
         c.ret();
       },
       "movlb high( _x )\nmovff _x\nword2 WREG\nreturn 0\n"},
      {"MovffIntoWOutsideTheBankStays",
       [](banking_code &c) {
         symbol *x = c.var("_x");
         c.movlb(c.var("_other"));
         c.movff(x, WREGsym);
         c.movlw(7);  // W is not known after the MOVFF's second word
         c.movlw(7);
         c.op(ANDWF, x, 0);
         c.ret();
       },
       "movlb high( _other )\nmovff _x\nword2 WREG\nmovlw 7\nandwf _x, 0, 1\nreturn 0\n"},
      {"MovffFromWBecomesMovwf",
       [](banking_code &c) {
         symbol *y = c.var("_y");
         c.movlw(3);
         c.movlb(y);
         c.movff(WREGsym, y);
         c.movlw(3);  // W is unchanged by the store
         c.ret();
       },
       "movlw 3\nmovlb high( _y )\nmovwf _y, 1\nreturn 0\n"},
      {"MovffFromWOutsideTheBankStays",
       [](banking_code &c) {
         symbol *y = c.var("_y");
         c.movlb(c.var("_other"));
         c.movff(WREGsym, y);
         c.ret();
       },
       "movlb high( _other )\nmovff WREG\nword2 _y\nreturn 0\n"},

      // ---- W tracking ----
      {"ReloadOfTheHeldValueGoes",
       [](banking_code &c) {
         symbol *y = c.var("_y");
         c.movlw(5);
         c.movwf(y);
         c.movlw(5);
         c.ret();
       },
       "movlw 5\nmovwf _y, 1\nreturn 0\n"},
      {"ReloadStaysWithWTrackingOff",
       [](banking_code &c) {
         c.movlw(5);
         c.movlw(5);
         c.ret();
       },
       "movlw 5\nmovlw 5\nreturn 0\n", {1, 0}},
      {"SumIsNotReducedToAByte",
       [](banking_code &c) {
         c.movlw(5);
         c.add(i18_ADDLW(251));  // 256: W is 0, but the value is kept as 256
         c.movlw(0);
         c.add(i18_ADDLW(1));
         c.add(i18_ANDLW(3));  // 1 & 3
         c.add(i18_IORLW(4));  // 5
         c.add(i18_XORLW(1));  // 4
         c.movlw(4);
         c.ret();
       },
       "movlw 5\naddlw 251\nmovlw 0\naddlw 1\nandlw 3\niorlw 4\nxorlw 1\nreturn 0\n"},
      {"AddressByteMakesWUnknown",
       [](banking_code &c) {
         symbol *y = c.var("_y");
         c.movlw(0);
         c.add(i18_LADDRL(y, 0));
         c.movlw(0);
         c.ret();
       },
       "movlw 0\nmovlw _y\nmovlw 0\nreturn 0\n"},
      {"PredecessorsHoldingOneValueAgree", paths_loading(7),
       "movlw 7\nOC_BZ NULL\nmovwf _y, 1\nL\nmovwf _y, 1\nreturn 0\n"},
      {"PredecessorsHoldingTwoValuesDisagree", paths_loading(8),
       "movlw 7\nOC_BZ NULL\nmovwf _y, 1\nmovlw 8\nL\nmovlw 7\nmovwf _y, 1\nreturn 0\n"},
      {"MovsfIntoWMakesWUnknown",
       [](banking_code &c) {
         c.movlw(1);
         c.add(i18_MOVSF(2, WREGsym, 0));
         c.add(i18_MOVSF2(2, WREGsym, 0));
         c.movlw(1);
         c.ret();
       },
       "movlw 1\nmovsf 2\nword2 WREG\nmovlw 1\nreturn 0\n"},

      // ---- PLUSW with W known to be 0 ----
      {"PluswWithWZeroBecomesIndf",
       [](banking_code &c) {
         symbol *y = c.var("_y");
         c.movlw(0);
         c.movwf(PLUSW2sym);
         c.movff(PLUSW0sym, y);
         c.call("_g");
         c.movwf(PLUSW2sym);  // W is not known after the call
         c.ret();
       },
       "movlw 0\nmovwf INDF2, 0\nmovff INDF0\nword2 _y\ncall _g, 0\nword2 _g\nmovwf PLUSW2, 0\nreturn 0\n"},
  };
}

TEST(Banking, TableOfListings) {
  const int saved_banking = do_banking_optimizations, saved_wreg = do_wreg_tracking;
  for (const banking_case &c : cases()) {
    do_banking_optimizations = c.set.banking;
    do_wreg_tracking = c.set.wreg;
    banking_code code;
    c.build(code);
    code.optimise();
    EXPECT_EQ(code.body(), c.after) << c.name;
  }
  do_banking_optimizations = saved_banking;
  do_wreg_tracking = saved_wreg;
}

// What writes W: a reload of W's value after each instruction stays exactly
// when the instruction writes W.
TEST(Banking, ReloadAfterEachInstructionStaysWhenItWritesW) {
  struct row {
    const char *name;
    std::function<ins *(symbol *y)> make;
    bool writes_w;
  };
  const std::vector<row> rows = {
      {"movwf", [](symbol *y) { return i18_MOVWF(y, 0); }, false},
      {"addwf to f", [](symbol *y) { return i18_opWF(ADDWF, y, 0, 1); }, false},
      {"addwf to W", [](symbol *y) { return i18_opWF(ADDWF, y, 0, 0); }, true},
      {"swapf to W", [](symbol *y) { return i18_opWF(SWAPF, y, 0, 0); }, true},
      {"incf WREG", [](symbol *) { return i18_opWF(INCF, WREGsym, 0, 1); }, true},
      {"clrf WREG", [](symbol *) { return i18_CLRF(WREGsym, 0); }, true},
      {"bsf WREG", [](symbol *) { return i18_BSF(WREGsym, 0, 1); }, true},
      {"clrf", [](symbol *y) { return i18_CLRF(y, 0); }, false},
      {"mulwf", [](symbol *y) { return i18_MULWF(y, 0); }, false},
      {"mullw", [](symbol *) { return i18_MULLW(3); }, false},
      {"sublw", [](symbol *) { return i18_SUBLW(3); }, true},
      {"tblrd", [](symbol *) { return i18_TBLRD(); }, false},
  };
  for (const row &r : rows) {
    banking_code code;
    symbol *y = code.var("_y");
    code.movlw(9);
    code.add(r.make(y));
    code.movlw(9);
    code.ret();
    code.optimise();
    const std::string after = code.body();
    const size_t reloads = after.find("movlw 9", after.find("movlw 9") + 1);
    EXPECT_EQ(reloads != std::string::npos, r.writes_w) << r.name << "\n" << after;
  }
}

// A section larger than a bank may hold its variables in two banks.
TEST(Banking, VariablesOfALargeSectionMayLieInTwoBanks) {
  static char section[] = ".udata_large";
  banking_code code;
  symbol *a = code.var_in_section("_a", section);
  symbol *b = code.var_in_section("_b", section);
  // The section also holds a 300-byte array, found through the symbol list.
  symbol *big = code.var("_big", 300, true);
  big->varlocate_flags |= VARLOCATE_SECTION;
  big->varlocate_section = section;
  code.symbol_list({a, b, big});
  code.movlb(a);
  code.movlb(b);
  code.ret();
  code.optimise();
  EXPECT_EQ(code.body(), "movlb high( _a )\nmovlb high( _b )\nreturn 0\n");
}

// A loop whose test comes last selects its variable's bank: the selection
// moves to the way in when the body leaves that bank selected (and a select
// the body repeats goes), and stays when the body may change BSR. A join
// outside a loop moves it the same way.
TEST(Banking, SelectionAtALoopsTestMovesToTheWayIn) {
  struct row {
    const char *name;
    std::function<void(banking_code &, symbol *v)> body;
    bool in_loop;
    const char *after;
  };
  const std::vector<row> rows = {
      {"BodyKeepsTheBank", [](banking_code &c, symbol *) { c.movlw(1); }, true,
       "movlb high( _v )\nmovlw 0\nOC_BRANCH NULL\nL\nmovlw 1\nL\nmovf _v, 0, 1\nOC_BNZ NULL\nreturn 0\n"},
      {"BodySelectsTheBankItself",
       [](banking_code &c, symbol *v) {
         c.movlb(v);
         c.movwf(v);
       },
       true,
       "movlb high( _v )\nmovlw 0\nOC_BRANCH NULL\nL\nmovwf _v, 1\nL\nmovf _v, 0, 1\nOC_BNZ NULL\nreturn 0\n"},
      {"BodyCallsAFunction", [](banking_code &c, symbol *) { c.call("_g"); }, true,
       "movlw 0\nOC_BRANCH NULL\nL\ncall _g, 0\nword2 _g\nL\nmovlb high( _v )\nmovf _v, 0, 1\nOC_BNZ NULL\n"
       "return 0\n"},
      {"BodySelectsAnotherBank", [](banking_code &c, symbol *) { c.movlb_number(4); }, true,
       "movlw 0\nOC_BRANCH NULL\nL\nmovlb 4\nL\nmovlb high( _v )\nmovf _v, 0, 1\nOC_BNZ NULL\nreturn 0\n"},
      // The test's branch goes out instead of back: the join's select still
      // moves into the one way in that lacks it.
      {"NoWayBack",
       [](banking_code &c, symbol *v) {
         c.movlb(v);
         c.movwf(v);
       },
       false,
       "movlb high( _v )\nmovlw 0\nOC_BRANCH NULL\nmovlb high( _v )\nmovwf _v, 1\nL\nmovf _v, 0, 1\nOC_BZ NULL\nL\n"
       "return 0\n"},
  };
  for (const row &r : rows) {
    banking_code c;
    symbol *v = c.var("_v");
    ocode *body = c.label("B"), *test = c.label("T"), *out = c.label("X");
    c.movlw(0);
    c.branch(OC_BRANCH, test);
    c.place(body);
    r.body(c, v);
    c.place(test);
    c.movlb(v);
    c.op(MOVF, v, 0);
    if (r.in_loop)
      c.branch(OC_BNZ, body);
    else {
      c.branch(OC_BZ, out);
      c.place(out);
    }
    c.ret();
    c.optimise();
    EXPECT_EQ(c.body(), r.after) << r.name;
  }
}

}  // namespace
