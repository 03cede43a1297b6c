// Dead-code removal on hand-built functions: the whole data-flow chain runs
// on fresh blocks, then the pass; the listing after the pass shows what
// stayed.
#include <functional>
#include <string>
#include <vector>

#include "device/teshinst.h"
#include "fixture.h"
#include "ir/gensymbols.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-dce.h"
#include "optimise/opt18-dfa.h"
#include "translate/trnlayer.h"

namespace {

// A function being built, with the symbols it refers to.
struct dce_function {
  // Declared first because members are initialised in order and the symbols below are made from
  // it. A test builds the body with the helpers, closes it with end(), calls remove_dead_code()
  // and compares body().
  opt_symbols syms;
  list_builder code;
  symbol *fn = syms.function("_f");
  symbol *callee = syms.function("_g");
  // Storage of every kind the pass tells apart.
  symbol *global = variable("glob", SC_NONE, LINK_EXTERNAL);
  symbol *global2 = variable("glob2", SC_NONE, LINK_EXTERNAL);
  symbol *file_static = variable("stat", SC_STATIC, LINK_INTERNAL);
  // Made with the same storage class and linkage as file_static, yet a last write to it may go
  // while one to file_static stays. The name is what differs between the two, so it must not be
  // changed freely.
  symbol *temps = variable("__tmp_0", SC_STATIC, LINK_INTERNAL);
  symbol *overlay = variable("ovl", SC_OVERLAY, LINK_NONE);
  // Volatile: each access is an effect of its own, whether or not the value is used.
  symbol *port = variable("PORTB", SC_EXTERN, LINK_EXTERNAL, true);
  // { volatile char m0; char m1; } alone and as an array of two.
  byte_struct record_type{"vp"};
  symbol *record = variable("rec", SC_STATIC, LINK_INTERNAL);
  symbol *records = variable("recs", SC_STATIC, LINK_INTERNAL);
  // The type of records points at this node, and the node at the tag inside record_type. They are
  // members so that they live as long as the symbols; an object of this struct must not be copied
  // or moved.
  type_node record_element{};
  // The frame's automatic objects, as the front end lists them.
  listed_frame frame{syms, fn};
  type_node return_type{};
  int counter = 1;

  explicit dce_function(int return_base = BT_VOID)
  {
    record_type.type_of(record);
    record_element.type = SUE_TYPE;
    record_element.data.sue.tag = &record_type.tag;
    // Changes the type node in place to an array of two records. With two bytes to a record,
    // offsets 0 and 2 are volatile, 1 and 3 plain.
    records->data.var.type->type = ARRAY_TYPE;
    records->data.var.type->data.array.count = 2;
    records->data.var.type->next = &record_element;
    return_type.type = BASIC_TYPE;
    return_type.data.basic.base = return_base;
    code.add(ocodeBFunct(fn, 1, "t.c"));
  }
  ~dce_function() { free_list(code.head); }

  symbol *variable(const char *name, int sclass, int linkage, bool is_volatile = false)
  {
    symbol *sym = syms.variable(name);
    sym->data.var.sclass = sclass;
    sym->linkage = linkage;
    if (is_volatile)
      sym->data.var.type->qualifiers |= TQ_VOLATILE;
    return sym;
  }

  ocode *inst(ins *i) { return code.inst(i); }
  // Both words are built from the same operands. The listing shows the source on the first and the
  // destination on the second, so a move from glob to glob2 reads "movff glob", "word2 glob2".
  void movff(symbol *src, int32_t src_offset, symbol *dst, int32_t dst_offset)
  {
    code.inst2(i18_MOVFF(src, src_offset, dst, dst_offset), i18_MOVFF2(src, src_offset, dst, dst_offset));
  }
  void call(symbol *target) { code.inst2(i18_CALL(target, 0, 0), i18_CALL2(target, 0)); }
  // A label placed later with place().
  ocode *new_label(const char *name) { return ocodeLabel(syms.label(name), 2, "t.c"); }
  // Keeping creation and placing apart lets a forward branch name its label before the label is in
  // the list. A label that is never placed is not freed with the list either.
  ocode *place(ocode *label) { return code.add(label); }
  ocode *branch(int kind, ocode *label) { return code.add(ocodeBLabel(kind, label, 3, "t.c")); }
  void end() { code.add(ocodeEFunct(fn, 9, "t.c")); }

  // One round's analysis and the pass on fresh blocks; the blocks are
  // joined again afterwards. Returns the pass's result.
  int remove_dead_code()
  {
    // The order is fixed by what each step reads: blocks first, then the definitions and how far
    // they reach, then the uses, and the chains that link uses to definitions. The pass follows
    // these chains backwards from what must stay.
    basic_block *first = s_calculate_basic_blocks(code.head, &counter);
    bitset_map *defs = opt_bitmap_defs(first);
    opt_reaching_defs(first, defs);
    bitset_map *uses = opt_bitmap_uses(first);
    opt_build_chains(defs, uses);
    // The return type decides which registers are live at a RETURN: W for a char, the PRODL pair
    // for an int, neither for void.
    int changed = opt_dead_code_removal(&return_type, first, defs, uses);
    // Released while the blocks still exist, since it takes the first block. The branches are
    // converted after that, and the blocks are freed last.
    opt_release_dataflow(first, defs, uses);
    s_convert_block_branches(first);
    opt_free_blocks(first);
    return changed;
  }

  // Instruction words and pseudo branches.
  int instruction_count() const
  {
    // Counts records, so a two-word instruction adds two. The range test relies on the pseudo
    // branches lying together in the enumeration from OC_BRANCH to OC_BTFBC; labels are left out.
    int n = 0;
    for (const ocode *r = code.head; r; r = r->next)
      n += r->type == OC_INST || (r->type >= OC_BRANCH && r->type <= OC_BTFBC);
    return n;
  }

  // The listing without the position column and the function markers.
  std::string body() const
  {
    return listing_without_positions(code.head, true);
  }
};

struct DceSuite : testing::Test {
  static void SetUpTestSuite()
  {
    // The register symbols are global and outlive a suite. If another suite in this process has
    // made them already, making them again would replace symbols that may be in use.
    if (WREGsym)
      return;
    sym_begin_module();
    trnInitialize();
    genInitSymbols();
  }
};

// ---- the table -----------------------------------------------------------------------

struct dce_case {
  const char *name;
  int return_base;  // BT_VOID, BT_CHAR, BT_INT
  std::function<void(dce_function &)> build;  // the body; the end marker follows
  const char *after;                          // the listing after the pass
};

// A body is run through the analysis and the pass once, so a row in which a whole chain disappears
// shows that one call is enough. In the listings the last number of a file operand is the bank
// flag, 1 for a banked access.
const dce_case dce_cases[] = {
    // Stores whose value nobody needs.
    {"StaticOverwrittenWithoutUseGoes", BT_VOID,
     [](dce_function &f) {
       // The first store is overwritten before anything reads it. The load of 1 had that store as
       // its one user and goes with it.
       f.inst(i18_MOVLW(1));
       f.inst(i18_MOVWF(f.file_static, 0));
       f.inst(i18_MOVLW(2));
       f.inst(i18_MOVWF(f.file_static, 0));
       f.inst(i18_RETURN(0));
     },
     "movlw 2\nmovwf stat, 1\nreturn 0\n"},
    {"LastGlobalWriteBeforeReturnStays", BT_VOID,
     [](dce_function &f) {
       f.inst(i18_MOVLW(5));
       f.inst(i18_MOVWF(f.global, 0));
       f.inst(i18_RETURN(0));
     },
     "movlw 5\nmovwf glob, 1\nreturn 0\n"},
    {"TemporaryReadLaterStays", BT_VOID,
     [](dce_function &f) {
       // Read backwards from the store to glob: it needs W from the MOVF, which needs the
       // temporary, which needs the MOVWF, which needs the literal. One needed store at the end
       // keeps the entire chain.
       f.inst(i18_MOVLW(3));
       f.inst(i18_MOVWF(f.temps, 0));
       f.inst(i18_opWF(MOVF, f.temps, 0, 0));
       f.inst(i18_MOVWF(f.global, 0));
       f.inst(i18_RETURN(0));
     },
     "movlw 3\nmovwf __tmp_0, 1\nmovf __tmp_0, 0, 1\nmovwf glob, 1\nreturn 0\n"},
    {"ChainOfTemporariesNobodyReadsGoes", BT_VOID,
     [](dce_function &f) {
       // The same kind of chain ending in a byte nobody reads. Each link is used by the next, so
       // counting uses would keep them; starting from needed effects finds none.
       f.inst(i18_MOVLW(3));
       f.inst(i18_MOVWF(f.temps, 0));
       f.inst(i18_opWF(MOVF, f.temps, 0, 0));
       f.inst(i18_MOVWF(f.temps, 1));
       f.inst(i18_RETURN(0));
     },
     "return 0\n"},
    {"UnusedOverlayLocalGoes", BT_VOID,
     [](dce_function &f) {
       f.inst(i18_CLRF(f.overlay, 0));
       f.inst(i18_RETURN(0));
     },
     "return 0\n"},
    {"MovffToADeadByteGoesWithItsSecondWord", BT_VOID,
     [](dce_function &f) {
       f.movff(f.global, 0, f.temps, 0);
       f.movff(f.global, 0, f.global2, 0);
       f.inst(i18_RETURN(0));
     },
     "movff glob\nword2 glob2\nreturn 0\n"},

    {"GlobalWriteBeforeACallStays", BT_VOID,
     [](dce_function &f) {
       // The callee may read glob, so the 1 must be in place at the call even though this function
       // overwrites it later.
       f.inst(i18_MOVLW(1));
       f.inst(i18_MOVWF(f.global, 0));
       f.call(f.callee);
       f.inst(i18_MOVLW(2));
       f.inst(i18_MOVWF(f.global, 0));
       f.inst(i18_RETURN(0));
     },
     "movlw 1\nmovwf glob, 1\ncall _g, 0\nword2 _g\nmovlw 2\nmovwf glob, 1\nreturn 0\n"},
    {"FixedRecordStays", BT_VOID,
     [](dce_function &f) {
       // Both loads are dead in a void function; the fixed flag alone saves the first.
       f.inst(i18_MOVLW(3))->is_immutable = 1;
       f.inst(i18_MOVLW(4));
       f.inst(i18_RETURN(0));
     },
     "movlw 3\nreturn 0\n"},

    // The value that goes back to the caller.
    {"CharResultInWStays", BT_CHAR,
     [](dce_function &f) {
       f.inst(i18_MOVLW(7));
       f.inst(i18_RETURN(0));
     },
     "movlw 7\nreturn 0\n"},
    {"VoidFunctionLosesUnusedW", BT_VOID,
     [](dce_function &f) {
       f.inst(i18_MOVLW(7));
       f.inst(i18_RETURN(0));
     },
     "return 0\n"},
    {"IntResultInProdStaysButNotW", BT_INT,
     [](dce_function &f) {
       // Each MOVLW that feeds a byte of the result stays. The last one leaves 9 in W, which an
       // int function does not return, so it goes.
       f.inst(i18_MOVLW(1));
       f.inst(i18_MOVWF(PRODLsym, 0));
       f.inst(i18_MOVLW(0));
       f.inst(i18_MOVWF(PRODLsym, 1));
       f.inst(i18_MOVLW(9));
       f.inst(i18_RETURN(0));
     },
     "movlw 1\nmovwf PRODL, 0\nmovlw 0\nmovwf PRODL + 1, 0\nreturn 0\n"},

    // Volatile storage and what a pointer may reach.
    {"EveryVolatileWriteStays", BT_VOID,
     [](dce_function &f) {
       f.inst(i18_MOVLW(1));
       f.inst(i18_MOVWF(f.port, 0));
       f.inst(i18_MOVLW(2));
       f.inst(i18_MOVWF(f.port, 0));
       f.inst(i18_RETURN(0));
     },
     "movlw 1\nmovwf PORTB, 1\nmovlw 2\nmovwf PORTB, 1\nreturn 0\n"},
    {"VolatileReadWithDeadResultStays", BT_VOID,
     [](dce_function &f) {
       f.inst(i18_opWF(MOVF, f.port, 0, 0));
       // The temporary is dead, but the read of the port and the write of the temporary are one
       // instruction, so the write stays with the read.
       f.movff(f.port, 0, f.temps, 0);
       f.inst(i18_MOVLW(0));
       f.inst(i18_RETURN(0));
     },
     "movf PORTB, 0, 1\nmovff PORTB\nword2 __tmp_0\nreturn 0\n"},
    {"PostIncrementReadWithDeadResultStays", BT_VOID,
     [](dce_function &f) {
       // This read stays because it also steps FSR0. The one through INDF0 stays because FSR0 may
       // point at volatile storage, and it keeps the LFSR that sets its pointer.
       f.inst(i18_opWF(MOVF, POSTINC0sym, 0, 0));
       f.code.inst2(i18_LFSR(f.global, 0, 0), i18_LFSR2(f.global, 0, 0));
       f.inst(i18_opWF(MOVF, INDF0sym, 0, 0));
       f.inst(i18_MOVLW(0));
       f.inst(i18_RETURN(0));
     },
     "movf POSTINC0, 0, 0\nlfsr 0, glob\nword2 glob\nmovf INDF0, 0, 0\nreturn 0\n"},
    // An instruction stays only for an effect beyond the function's data
    // flow, a value still live at its end, a write of volatile storage or a
    // value that a kept instruction uses; a read of the frame or the stack
    // through INDF1, INDF2, PLUSW1 or PLUSW2 has none of these, and goes
    // when nothing needs its result.
    {"FrameReadIntoAnOverwrittenStaticGoes", BT_VOID,
     [](dce_function &f) {
       // 0xFE is the index -2 for the move through PLUSW2. Once the move is dead, nothing needs
       // the index.
       f.inst(i18_MOVLW(0xFE));
       f.movff(PLUSW2sym, 0, f.file_static, 0);
       f.inst(i18_MOVLW(3));
       f.inst(i18_MOVWF(f.file_static, 0));
       f.inst(i18_RETURN(0));
     },
     "movlw 3\nmovwf stat, 1\nreturn 0\n"},
    {"StackAndFrameReadsWithDeadResultsGo", BT_VOID,
     [](dce_function &f) {
       f.inst(i18_opWF(MOVF, INDF1sym, 0, 0));
       f.inst(i18_opWF(MOVF, INDF2sym, 0, 0));
       f.inst(i18_MOVLW(2));
       f.inst(i18_opWF(ADDWF, PLUSW1sym, 0, 0));
       f.movff(INDF2sym, 0, f.temps, 0);
       f.inst(i18_RETURN(0));
     },
     "return 0\n"},
    {"ReadsThroughFsr0AndSteppingReadsStay", BT_VOID,
     [](dce_function &f) {
       // This literal is the index of a read that stays, so it stays too. The MOVLW 0 further down
       // has no user and goes.
       f.inst(i18_MOVLW(1));
       f.inst(i18_opWF(MOVF, PLUSW0sym, 0, 0));
       f.inst(i18_opWF(MOVF, POSTINC2sym, 0, 0));
       f.movff(POSTDEC2sym, 0, f.temps, 0);
       f.inst(i18_opWF(MOVF, PREINC1sym, 0, 0));
       f.inst(i18_MOVLW(0));
       f.inst(i18_RETURN(0));
     },
     "movlw 1\nmovf PLUSW0, 0, 0\nmovf POSTINC2, 0, 0\nmovff POSTDEC2\nword2 __tmp_0\nmovf PREINC1, 0, 0\n"
     "return 0\n"},
    // A read of a volatile object stays, in the frame as anywhere: the byte
    // [FSR2+k], or through INDF2 and PLUSW2 where FSR2 holds the frame's
    // first byte and W a literal; where the data flow cannot tell the byte,
    // a function with volatile frame bytes keeps the read.
    {"VolatileFrameByteReadsWithDeadResultsStay", BT_VOID,
     [](dce_function &f) {
       f.frame.object("v", 1, true);
       f.frame.object("t", 2, false);
       // The three instructions at offset 1 touch the volatile byte and stay, though the W, PROD
       // and temporary they set are dead. The same kinds of read at offset 2 touch the plain byte
       // and go.
       f.inst(i18_opWF_idx(MOVF, 1, 0));
       f.inst(i18_MULWF_idx(1));
       f.code.inst2(i18_MOVSF(1, f.temps, 0), i18_MOVSF2(1, f.temps, 0));
       f.inst(i18_opWF_idx(MOVF, 2, 0));
       f.code.inst2(i18_MOVSF(2, f.temps, 0), i18_MOVSF2(2, f.temps, 0));
       f.inst(i18_RETURN(0));
     },
     "movf 1, 0, 0\nmulwf 1, 0\nmovsf 1\nword2 __tmp_0\nreturn 0\n"},
    {"VolatileFrameBytesThroughIndf2AndPlusw2Stay", BT_VOID,
     [](dce_function &f) {
       f.frame.object("p", -2, true);
       f.frame.object("v", 0, true);
       f.frame.object("t", 1, false);
       // Puts the frame's start into FSR2, which gives INDF2 offset 0. It stays because the reads
       // that are kept use the pointer.
       f.movff(FSR1Lsym, 0, FSR2Lsym, 0);
       f.inst(i18_opWF(MOVF, INDF2sym, 0, 0));
       // As a signed index 0xFE is -2, the volatile p, so load and read stay. The index 1 below
       // selects the plain t, and that pair goes.
       f.inst(i18_MOVLW(0xFE));
       f.movff(PLUSW2sym, 0, f.temps, 0);
       f.inst(i18_MOVLW(1));
       f.inst(i18_opWF(MOVF, PLUSW2sym, 0, 0));
       f.inst(i18_RETURN(0));
     },
     "movff FSR1L\nword2 FSR2L\nmovf INDF2, 0, 0\nmovlw 254\nmovff PLUSW2\nword2 __tmp_0\nreturn 0\n"},
    {"FrameReadOfAByteTheDataFlowCannotTellStays", BT_VOID,
     [](dce_function &f) {
       f.frame.object("v", 1, true);
       f.movff(FSR1Lsym, 0, FSR2Lsym, 0);
       // The index comes from memory, so the byte read next is unknown and might be v. That keeps
       // the read, and with it this load.
       f.inst(i18_opWF(MOVF, f.global, 0, 0));
       f.inst(i18_opWF(MOVF, PLUSW2sym, 0, 0));
       f.inst(i18_MOVLW(1));
       f.call(f.callee);
       // The literal 1 was in W before the call, but the callee may have changed it, so the index
       // is unknown again.
       f.inst(i18_opWF(MOVF, PLUSW2sym, 0, 0));
       // After this step FSR2 no longer holds the frame's first byte, which makes even the plain
       // INDF2 read below one of an unknown byte.
       f.inst(i18_opWF(MOVF, POSTINC2sym, 0, 1));
       f.inst(i18_opWF(MOVF, INDF2sym, 0, 0));
       f.inst(i18_RETURN(0));
     },
     "movff FSR1L\nword2 FSR2L\nmovf glob, 0, 1\nmovf PLUSW2, 0, 0\nmovlw 1\ncall _g, 0\nword2 _g\n"
     "movf PLUSW2, 0, 0\nmovf POSTINC2, 1, 0\nmovf INDF2, 0, 0\nreturn 0\n"},
    {"FrameReadsOfAFunctionWithoutVolatileBytesGo", BT_VOID,
     [](dce_function &f) {
       f.frame.object("t", 1, false);
       // Again an unknown index, but no listed object of this frame is volatile, so it does not
       // matter which byte is read. The read goes and takes its index load along.
       f.inst(i18_opWF(MOVF, f.global, 0, 0));
       f.inst(i18_opWF(MOVF, PLUSW2sym, 0, 0));
       f.inst(i18_opWF_idx(MOVF, 1, 0));
       f.inst(i18_RETURN(0));
     },
     "return 0\n"},
    {"VolatileMembersAndElementsStay", BT_VOID,
     [](dce_function &f) {
       f.inst(i18_opWF(MOVF, f.record, 0, 0));
       f.inst(i18_opWF(MOVF, f.record, 1, 0));
       f.inst(i18_opWF(MOVF, f.records, 2, 0));
       f.inst(i18_opWF(MOVF, f.records, 3, 0));
       f.inst(i18_MOVLW(1));
       // Two writes to each byte of the record. For the volatile byte 0 both stay; for the plain
       // byte 1 the first is overwritten unread and goes, and the second stays because the static
       // outlives the call.
       f.inst(i18_MOVWF(f.record, 0));
       f.inst(i18_MOVWF(f.record, 1));
       f.inst(i18_MOVLW(2));
       f.inst(i18_MOVWF(f.record, 0));
       f.inst(i18_MOVWF(f.record, 1));
       f.inst(i18_RETURN(0));
     },
     "movf rec, 0, 1\nmovf recs + 2, 0, 1\nmovlw 1\nmovwf rec, 1\nmovlw 2\nmovwf rec, 1\nmovwf rec + 1, 1\n"
     "return 0\n"},
    {"FrameWriteReachingTheEndStays", BT_VOID,
     [](dce_function &f) {
       f.inst(i18_MOVLW(4));
       // A frame byte counts as live at the function's end, unlike the overlay local above, whose
       // unread write goes.
       f.inst(i18_MOVWF_idx(2));
       f.inst(i18_RETURN(0));
     },
     "movlw 4\nmovwf 2, 0\nreturn 0\n"},
    {"FrameWriteInALoopThatNeverEndsStays", BT_VOID,
     [](dce_function &f) {
       // No path leads from this loop to the end marker, so being live at the end cannot be what
       // keeps the store; it has to be kept all the same.
       ocode *l = f.new_label("L");
       f.place(l);
       f.inst(i18_MOVLW(4));
       f.inst(i18_MOVWF_idx(2));
       f.branch(OC_BRANCH, l);
     },
     "OC_LABEL\nmovlw 4\nmovwf 2, 0\nOC_BRANCH NULL\n"},

    {"InterruptRestoreStays", BT_VOID,
     [](dce_function &f) {
       // Pops W, BSR and STATUS. STATUS comes last because the MOVF into W sets flags, while the
       // moves after it leave W and the flags alone. None of the three values is read again here,
       // yet the interrupted code needs them.
       f.inst(i18_opWF(MOVF, POSTDEC1sym, 0, 0));
       f.movff(POSTDEC1sym, 0, BSRsym, 0);
       f.movff(POSTDEC1sym, 0, STATUSsym, 0);
       f.inst(i18_RETFIE(0));
     },
     "movf POSTDEC1, 0, 0\nmovff POSTDEC1\nword2 BSR\nmovff POSTDEC1\nword2 STATUS\nretfie 0\n"},

    // Effects outside the data flow.
    {"CallsAndTableWritesStay", BT_VOID,
     [](dce_function &f) {
       // Stays because the callee may take its argument from W.
       f.inst(i18_MOVLW(4));
       f.call(f.callee);
       f.inst(i18_TBLWT());
       f.inst(i18_TBLWTPOSTINC());
       f.inst(i18_RCALLliteral(0));
       f.inst(i18_RETURN(0));
     },
     "movlw 4\ncall _g, 0\nword2 _g\ntblwt\ntblwtpostinc\nrcall 0\nreturn 0\n"},
    {"TableReadsSetTheVolatileLatch", BT_VOID,
     [](dce_function &f) {
       f.inst(i18_TBLRD());
       f.inst(i18_TBLRDPOSTINC());
       f.inst(i18_RETURN(0));
     },
     "tblrd\ntblrdpostinc\nreturn 0\n"},
    {"FlagsReadByABranchKeepTheirDefiner", BT_VOID,
     [](dce_function &f) {
       ocode *l = f.new_label("L");
       // The value loaded into W is dead, but the zero flag it sets decides the BZ.
       f.inst(i18_opWF(MOVF, f.temps, 0, 0));
       f.branch(OC_BZ, l);
       f.inst(i18_MOVLW(1));
       f.inst(i18_MOVWF(f.global, 0));
       f.place(l);
       f.inst(i18_RETURN(0));
     },
     "movf __tmp_0, 0, 1\nOC_BZ NULL\nmovlw 1\nmovwf glob, 1\nOC_LABEL\nreturn 0\n"},
    {"BitTestedByABranchKeepsItsWriter", BT_VOID,
     [](dce_function &f) {
       ocode *l = f.new_label("L");
       f.inst(i18_MOVLW(8));
       f.inst(i18_MOVWF(f.temps, 0));
       ocode *test = f.branch(OC_BTFBS, l);
       // The tested byte is filled in by hand: the temporary, banked, bit 3. The literal 8 sets
       // just that bit, so the test depends on the store, and the store on the load.
       test->data.branch.data.src_type = SRC_SYM;
       test->data.branch.data.sym = f.temps;
       test->data.branch.data.access = 1;
       test->data.branch.data.bit = 3;
       f.inst(i18_CLRF(f.global, 0));
       f.place(l);
       f.inst(i18_RETURN(0));
     },
     "movlw 8\nmovwf __tmp_0, 1\nOC_BTFBS __tmp_0+0, 3, 1 --> NULL\nclrf glob, 1\nOC_LABEL\nreturn 0\n"},
    {"FlagsReachingTheEndKeepNothing", BT_VOID,
     [](dce_function &f) {
       // Moves glob onto itself, so its one effect is on the flags, and nothing reads those before
       // the end.
       f.inst(i18_opWF(MOVF, f.global, 0, 1));
       f.inst(i18_RETURN(0));
     },
     "return 0\n"},
    {"CompilerWorkingRegistersGo", BT_VOID,
     [](dce_function &f) {
       f.inst(i18_MOVLB(2));
       f.inst(i18_RETURN(0));
     },
     "return 0\n"},
    {"BankSelectUsedByABankedAccessStays", BT_VOID,
     [](dce_function &f) {
       // The store to glob is a banked access and so uses the bank register, which keeps this
       // MOVLB; the row above has no such access and loses it.
       f.inst(i18_MOVLB(2));
       f.inst(i18_MOVLW(0));
       f.inst(i18_MOVWF(f.global, 0));
       f.inst(i18_RETURN(0));
     },
     "movlb 2\nmovlw 0\nmovwf glob, 1\nreturn 0\n"},
    {"VolatileTablePointerWriteStays", BT_VOID,
     [](dce_function &f) {
       f.inst(i18_MOVLW(0));
       f.inst(i18_MOVWF(TBLPTRLsym, 0));
       f.inst(i18_MOVWF(TABLATsym, 0));
       f.inst(i18_RETURN(0));
     },
     "movlw 0\nmovwf TBLPTRL, 0\nmovwf TABLAT, 0\nreturn 0\n"},

    // Loops and blocks.
    {"LoopCounterUsedAcrossTheBackEdgeStays", BT_VOID,
     [](dce_function &f) {
       ocode *head = f.new_label("HEAD");
       f.inst(i18_CLRF(f.temps, 0));
       f.place(head);
       f.inst(i18_opWF(MOVF, f.temps, 0, 0));
       f.inst(i18_MOVWF(f.global, 0));
       // The next round's MOVF reads this value over the back edge, and the XORWF reads it in this
       // round: W becomes 0 when the counter reaches 10, which ends the BNZ loop. The CLRF is
       // needed for the first round alone.
       f.inst(i18_opWF(INCF, f.temps, 0, 1));
       f.inst(i18_MOVLW(10));
       f.inst(i18_opWF(XORWF, f.temps, 0, 0));
       f.branch(OC_BNZ, head);
       f.inst(i18_RETURN(0));
     },
     "clrf __tmp_0, 1\nOC_LABEL\nmovf __tmp_0, 0, 1\nmovwf glob, 1\nincf __tmp_0, 1, 1\nmovlw 10\n"
     "xorwf __tmp_0, 0, 1\nOC_BNZ NULL\nreturn 0\n"},
    {"StoresInALoopThatNeverEndsStay", BT_VOID,
     [](dce_function &f) {
       ocode *head = f.new_label("FOREVER");
       f.place(head);
       f.inst(i18_MOVLW(1));
       f.inst(i18_MOVWF(f.global, 0));
       // The temporary is never read, so this store goes even in an endless loop, while the store
       // to glob before it stays.
       f.inst(i18_MOVWF(f.temps, 0));
       f.branch(OC_BRANCH, head);
     },
     "OC_LABEL\nmovlw 1\nmovwf glob, 1\nOC_BRANCH NULL\n"},
    {"BlockLeftEmptyIsDropped", BT_VOID,
     [](dce_function &f) {
       ocode *skip = f.new_label("SKIP");
       ocode *join = f.new_label("JOIN");
       f.inst(i18_opWF(MOVF, f.global, 0, 1));
       f.branch(OC_BZ, skip);
       f.inst(i18_MOVLW(1));
       f.branch(OC_BRANCH, join);
       f.place(skip);
       // The store below the join is dead, so both loads go. This one was its block's entire
       // content: the block is dropped and the BZ is sent on to the block of the RETURN, which
       // then carries a label for each of the two branches.
       f.inst(i18_MOVLW(2));
       f.place(join);
       f.inst(i18_MOVWF(f.temps, 0));
       f.inst(i18_RETURN(0));
     },
     "movf glob, 1, 1\nOC_BZ NULL\nOC_BRANCH NULL\nOC_LABEL\nOC_LABEL\nreturn 0\n"},
};

// Makes a failing case print its name; without it the test library would dump the bytes of the
// struct.
void PrintTo(const dce_case &c, std::ostream *os) { *os << c.name; }

class DceTable : public DceSuite, public testing::WithParamInterface<dce_case> {};

TEST_P(DceTable, ListingAfterThePass)
{
  const dce_case &c = GetParam();
  dce_function f(c.return_base);
  c.build(f);
  f.end();
  // Counted before the pass so that its result can be checked against what happened: 1 exactly if
  // instructions are missing afterwards, 0 otherwise.
  int records_before = f.instruction_count();
  int changed = f.remove_dead_code();
  EXPECT_EQ(f.body(), c.after);
  EXPECT_EQ(changed, f.instruction_count() < records_before);
}

INSTANTIATE_TEST_SUITE_P(Cases, DceTable, testing::ValuesIn(dce_cases),
                         [](const testing::TestParamInfo<dce_case> &info) { return info.param.name; });

// ---- across rounds and without an analysis --------------------------------------------

TEST_F(DceSuite, RecordKeptInAnEarlierRoundStaysWhenItsUserGoes)
{
  dce_function f;
  f.inst(i18_MOVLW(5));
  ocode *store = f.inst(i18_MOVWF(f.global, 0));
  f.inst(i18_RETURN(0));
  f.end();
  // Nothing goes in this round: the store is live at the return, and it needs the load.
  EXPECT_EQ(f.remove_dead_code(), 0);
  // A later pass takes the store away; the load it needed stays marked.
  EXPECT_EQ(remove_instruction(store), 0);
  // A lone MOVLW before the RETURN of a void function would go on a first run, as the table shows.
  // It survives here because the mark sits on the record and is not cleared when fresh blocks are
  // cut.
  EXPECT_EQ(f.remove_dead_code(), 0);
  EXPECT_EQ(f.body(), "movlw 5\nreturn 0\n");
}

TEST_F(DceSuite, WithoutDefinitionsNothingIsRemoved)
{
  dce_function f;
  f.inst(i18_MOVLW(5));
  f.inst(i18_RETURN(0));
  f.end();
  basic_block *first = s_calculate_basic_blocks(f.code.head, &f.counter);
  // Without definitions and uses the pass cannot tell what is needed, so it returns 0 and leaves
  // even this plainly unused load. No data flow was built, so just the blocks are left to be
  // converted and freed.
  EXPECT_EQ(opt_dead_code_removal(&f.return_type, first, nullptr, nullptr), 0);
  s_convert_block_branches(first);
  opt_free_blocks(first);
  EXPECT_EQ(f.body(), "movlw 5\nreturn 0\n");
}

}  // namespace
