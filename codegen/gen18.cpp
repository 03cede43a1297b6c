// Function frames: the prologue and epilogue of ordinary functions, and the
// context save and restore around interrupt routines.
#include "codegen/gen18.h"

#include "codegen/gen18hidden.h"
#include "codegen/gen18move.h"
#include "codegen/gen18ptr.h"
#include "codegen/gen18stackinit.h"
#include "codegen/gen18tmp.h"
#include "codegen/i18inst.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "device/insteffects.h"
#include "device/teshinst.h"
#include "frontend/initdata.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/gensymbols.h"
#include "support/compiler_assert.h"
#include "translate/trn18.h"
#include "translate/trnunit.h"


// The largest literal of ADDFSR and SUBFSR.
#define FSR_STEP_MAX 63

// ---- emission helpers -----------------------------------------------------------

// One MOVFF, two elements.
static ocode *s_movff(ocode *list, symbol *src, int32_t src_offset, symbol *dst, int32_t dst_offset,
                      int line, const char *file) {
    return objAppend(list, o18MovFFX(1, src, src_offset, dst, dst_offset, line, file));
}

// Whether an instruction of the code, up to the start of another function,
// satisfies changes.
template <typename Changes>
static int s_body_has(const ocode *list, Changes changes) {
    for (const ocode *e = list; e && e->type != OC_BFUNCT; e = e->next)
        if (e->type == OC_INST && changes(e))
            return 1;
    return 0;
}

#if KORVASH_EXTENDED_MODE
// ADDFSR or SUBFSR of FSRf by n in steps of at most 63; at least one step
// when at_least_one is set.
static ocode *s_fsr_steps(ocode *list, bool add, int f, int n, bool at_least_one, int line,
                          const char *file) {
    if (n <= 0 && !at_least_one)
        return list;
    do {
        int step = n < FSR_STEP_MAX ? n : FSR_STEP_MAX;
        list = o18AppendInst(list, add ? i18_ADDFSR(f, step) : i18_SUBFSR(f, step), line, file);
        n -= FSR_STEP_MAX;
    } while (n > 0);
    return list;
}

// ---- ordinary functions -----------------------------------------------------------

// Locals and parameters need a frame, and so does a return value wider than
// the four bytes that come back without one.
static bool s_has_frame(int locals, int params, int return_size) {
    return locals + params != 0 || static_cast<unsigned>(return_size) > 4;
}

static ocode *s_allocate_frame(int locals, int params, int return_size, int large_stack, int line,
                               const char *file) {
    if (!s_has_frame(locals, params, return_size))
        return nullptr;
    ocode *list = s_movff(nullptr, FSR2Lsym, 0, POSTINC1sym, 0, line, file);
    if (large_stack)
        list = s_movff(list, FSR2Lsym, 1, POSTINC1sym, 0, line, file);
    list = s_movff(list, FSR1Lsym, 0, FSR2Lsym, 0, line, file);
    if (large_stack)
        list = s_movff(list, FSR1Lsym, 1, FSR2Lsym, 1, line, file);
    list = s_fsr_steps(list, false, 2, params + (large_stack ? 2 : 1), true, line, file);
    return s_fsr_steps(list, true, 1, locals, false, line, file);
}

static ocode *s_deallocate_frame(int locals, int params, int return_size, int large_stack, int line,
                                 const char *file) {
    if (!s_has_frame(locals, params, return_size))
        return nullptr;
    // FSR1 back to the saved frame pointer (its high byte with the large
    // stack); popping it leaves FSR1 as it was before the prologue.
    ocode *list = s_fsr_steps(nullptr, false, 1, locals + 1, true, line, file);
    if (large_stack)
        list = s_movff(list, POSTDEC1sym, 0, FSR2Lsym, 1, line, file);
    return s_movff(list, INDF1sym, 0, FSR2Lsym, 0, line, file);
}

static ocode *s_process_non_interrupt(symbol *fsym, int locals, int params, int large_stack,
                                      ocode *body, int begin_line, const char *begin_file,
                                      int end_line, const char *end_file) {
    type_node *return_type = type_function_return_type(fsym->data.var.type);
    int return_size = ll_sizeof_type(return_type);
    type_free(return_type);
    ocode *list = s_allocate_frame(locals, params, return_size, large_stack, begin_line, begin_file);
    list = objAppend(list, body);
    list = objAppend(list,
                     s_deallocate_frame(locals, params, return_size, large_stack, end_line, end_file));
    return o18AppendInst(list, i18_RETURN(0), end_line, end_file);
}

// ---- what an interrupt routine's body changes ----------------------------------------

namespace {

// How one file-select register appears in file operands: its two bytes and
// its three stepping ports, as symbols or as literal data addresses.
struct fsr_registers {
    int number;
    symbol *pair, *low, *high, *preinc, *postdec, *postinc;
    int32_t low_address;  // high byte at +1; PREINC, POSTDEC, POSTINC at +3, +4, +5
};

}  // namespace

static fsr_registers s_fsr0(void) {
    return {0, FSR0sym, FSR0Lsym, FSR0Hsym, PREINC0sym, POSTDEC0sym, POSTINC0sym, 0xFE9};
}

static fsr_registers s_fsr2(void) {
    return {2, FSR2sym, FSR2Lsym, FSR2Hsym, PREINC2sym, POSTDEC2sym, POSTINC2sym, 0xFD9};
}

static bool s_is_literal(const operand &op, int32_t value) {
    return op.type == LITERAL_OP && op.data.literal == value;
}

// FSRnL or FSRnH.
static bool s_is_fsr_byte(const operand &op, const fsr_registers &r) {
    if (op.type == LITERAL_OP)
        return op.data.literal == r.low_address || op.data.literal == r.low_address + 1;
    if (op.type != SYMBOL_OP)
        return false;
    const symbol *sym = op.data.symbol.sym;
    int32_t offset = op.data.symbol.offset;
    return ((sym == r.pair || sym == r.low) && (offset == 0 || offset == 1)) || sym == r.high;
}

// PREINCn, POSTDECn or POSTINCn: every access steps FSRn.
static bool s_is_fsr_port(const operand &op, const fsr_registers &r) {
    if (op.type == LITERAL_OP)
        return op.data.literal >= r.low_address + 3 && op.data.literal <= r.low_address + 5;
    if (op.type != SYMBOL_OP)
        return false;
    const symbol *sym = op.data.symbol.sym;
    return sym == r.preinc || sym == r.postdec || sym == r.postinc;
}

// The destination operand of a MOVFF or MOVSF: slot 0 of its WORD2 element.
static const operand &s_second_word_operand(const ocode *e) {
    const ocode *second = e->next;
    KORVASH_ASSERT(second && second->type == OC_INST && second->data.inst.ins->opcode == WORD2);
    const operand &op = second->data.inst.ins->operand[0];
    KORVASH_ASSERT(op.type == LITERAL_OP || op.type == SYMBOL_OP);
    return op;
}

// A call; an FSR instruction of FSRn; a write of one of its bytes; any
// access through one of its ports.
static bool s_changes_fsr(const ocode *e, const fsr_registers &r) {
    const ins *inst = e->data.inst.ins;
    const operand &file = inst->operand[0];
    const instruction_effects &fx = effects_of(inst->opcode);
    if (fx.flow == FLOW_CALL)
        return true;
    if (fx.writes & EFFECT_FSR)
        return s_is_literal(file, r.number);
    if (fx.writes & EFFECT_FSR2)
        return r.number == 2;
    if (fx.file != FILE_USE_NONE) {
        if (s_is_fsr_port(file, r))
            return true;
        if (s_is_fsr_byte(file, r)) {
            const int d = fx.operands.dest;
            KORVASH_ASSERT(d < 0 || inst->operand[d].type == LITERAL_OP);
            if (effects_writes_file(fx, d < 0 ? 1 : inst->operand[d].data.literal))
                return true;
        }
    }
    if (fx.second_word == SECOND_WORD_FILE) {
        const operand &dst = s_second_word_operand(e);
        return s_is_fsr_byte(dst, r) || s_is_fsr_port(dst, r);
    }
    return false;
}

// Whether the code, up to the start of another function, changes FSRn.
static int s_does_change(const ocode *list, const fsr_registers &r) {
    return s_body_has(list, [&r](const ocode *e) { return s_changes_fsr(e, r); });
}

static bool s_changes_fsr0(const ocode *e) { return s_changes_fsr(e, s_fsr0()); }
static int s_does_change_FSR2(const ocode *list) { return s_does_change(list, s_fsr2()); }

// ---- interrupt routines: this instruction set's part -------------------------------

// One step of FSR0 along a saved section.
static ins *s_fsr0_step(bool upwards) { return upwards ? i18_ADDFSR(0, 1) : i18_SUBFSR(0, 1); }

// The single-bank frame code needs the stack's bank in FSR2H.
static ocode *s_save_stack_bank(ocode *list, int line, const char *file) {
    list = s_movff(list, FSR2Lsym, 1, PREINC1sym, 0, line, file);
    return s_movff(list, FSR1Lsym, 1, FSR2Lsym, 1, line, file);
}

static ocode *s_restore_stack_bank(ocode *list, int line, const char *file) {
    return s_movff(list, POSTDEC1sym, 0, FSR2Lsym, 1, line, file);
}

// With locals the frame code saves the frame pointer itself.
static bool s_saves_fsr2(int locals, const ocode *body) {
    return locals <= 0 && s_does_change_FSR2(body);
}

// The routine's frame holds its locals only.
static ocode *s_interrupt_frame(int locals, int params, int large_stack, int line,
                                const char *file) {
    return s_allocate_frame(locals, 0, 0, large_stack, line, file);
}

static ocode *s_interrupt_frame_release(int locals, int params, int large_stack, int line,
                                        const char *file) {
    return s_deallocate_frame(locals, 0, 0, large_stack, line, file);
}

#else

// Without ADDFSR, SUBFSR, ADDULNK and SUBULNK the stack and frame pointers
// move by single steps through POSTINC1 and POSTDEC1, or by an addition to
// the low byte whose carry a single step takes into the high byte. FSR2
// addresses the first local; below it lie the caller's saved FSR2 (FSR2L,
// and FSR2H above it with the large stack) and the arguments.

// Frame sizes come from the translation, which limits them well below 256.
static void s_check_frame_size(int locals) { KORVASH_ASSERT(locals >= 0 && locals <= 0xFF); }

static ocode *s_step_fsr1(ocode *list, symbol *port, int n, int line, const char *file) {
    for (int i = 0; i < n; i++)
        list = o18AppendInst(list, i18_opWF(MOVF, port, 0, 1), line, file);
    return list;
}

static ocode *s_allocate_frame(int locals, int has_params, int multi_bank, int line,
                               const char *file) {
    s_check_frame_size(locals);
    ocode *list = nullptr;
    if (locals > 0 || has_params) {
        list = s_movff(list, FSR2Lsym, 0, POSTINC1sym, 0, line, file);
        if (multi_bank)
            list = s_movff(list, FSR2Hsym, 0, POSTINC1sym, 0, line, file);
        list = s_movff(list, FSR1Lsym, 0, FSR2Lsym, 0, line, file);
        if (multi_bank)
            list = s_movff(list, FSR1Hsym, 0, FSR2Hsym, 0, line, file);
    }
    if (multi_bank ? locals <= 5 : locals < 2)
        return s_step_fsr1(list, POSTINC1sym, locals, line, file);
    list = o18AppendInst(list, i18_MOVLW(locals), line, file);
    if (!multi_bank)
        return o18AppendInst(list, i18_opWF(ADDWF, FSR1Lsym, 0, 1), line, file);
    // On a carry FSR1L becomes 0xFF and one post-increment carries into
    // FSR1H; FSR1L then takes the sum.
    list = o18AppendInst(list, i18_opWF(ADDWF, FSR1Lsym, 0, 0), line, file);
    list = objAppend(list, objBNCLiteral(3, line, file));
    list = o18AppendInst(list, i18_SETF(FSR1Lsym, 0), line, file);
    list = o18AppendInst(list, i18_opWF(MOVF, POSTINC1sym, 0, 1), line, file);
    return o18AppendInst(list, i18_MOVWF(FSR1Lsym, 0), line, file);
}

// keep_w: W may hold the function's 8-bit result and waits in TABLAT while
// the frame is released. An interrupt routine returns nothing and restores
// or reloads W itself, so its release leaves TABLAT alone: the interrupted
// code may be between a table read and its use of TABLAT.
static ocode *s_release(int locals, int multi_bank, bool keep_w, int line, const char *file) {
    if (locals <= (multi_bank ? 3 : 1))
        return s_step_fsr1(nullptr, POSTDEC1sym, locals, line, file);
    ocode *list = nullptr;
    if (keep_w)
        list = o18AppendInst(list, i18_MOVWF(TABLATsym, 0), line, file);
    // Without a borrow straight to MOVWF FSR1; with one, FSR1L is cleared
    // and one post-decrement borrows from FSR1H.
    list = o18AppendInst(list, i18_MOVLW(locals), line, file);
    list = o18AppendInst(list, i18_opWF(SUBWF, FSR1sym, 0, 0), line, file);
    list = objAppend(list, objBCLiteral(3, line, file));
    list = o18AppendInst(list, i18_CLRF(FSR1sym, 0), line, file);
    list = o18AppendInst(list, i18_opWF(MOVF, POSTDEC1sym, 0, 1), line, file);
    list = o18AppendInst(list, i18_MOVWF(FSR1sym, 0), line, file);
    if (keep_w)
        list = o18AppendInst(list, i18_opWF(MOVF, TABLATsym, 0, 0), line, file);
    return list;
}

static ocode *s_deallocate(int locals, int has_params, int multi_bank, bool keep_w, int line,
                           const char *file) {
    s_check_frame_size(locals);
    ocode *list = s_release(locals, multi_bank, keep_w, line, file);
    if (locals > 0 || has_params) {
        list = o18AppendInst(list, i18_opWF(MOVF, POSTDEC1sym, 0, 1), line, file);
        if (multi_bank)
            list = s_movff(list, POSTDEC1sym, 0, FSR2Hsym, 0, line, file);
        list = s_movff(list, INDF1sym, 0, FSR2Lsym, 0, line, file);
    }
    return list;
}

static ocode *s_deallocate_frame(int locals, int has_params, int multi_bank, int line,
                                 const char *file) {
    return s_deallocate(locals, has_params, multi_bank, true, line, file);
}

static ocode *s_process_non_interrupt(symbol *fsym, int locals, int params, int multi_bank,
                                      ocode *body, int begin_line, const char *begin_file,
                                      int end_line, const char *end_file) {
    const int has_params = params > 0;
    ocode *list = s_allocate_frame(locals, has_params, multi_bank, begin_line, begin_file);
    list = objAppend(list, body);
    list = objAppend(list, s_deallocate_frame(locals, has_params, multi_bank, end_line, end_file));
    return o18AppendInst(list, i18_RETURN(0), end_line, end_file);
}

// ---- what an interrupt routine's body changes ----------------------------------------

// FSR0L or FSR0H, as a byte symbol or as the pair FSR0 with offset 0 or 1.
static bool s_is_fsr0_byte(const operand &op) {
    if (op.type != SYMBOL_OP)
        return false;
    const symbol *sym = op.data.symbol.sym;
    int32_t offset = op.data.symbol.offset;
    if (sym == FSR0Lsym || sym == FSR0sym)
        return offset == 0 || offset == 1;
    return sym == FSR0Hsym && offset == 0;
}

// POSTINC0, POSTDEC0 or PREINC0: every access steps FSR0.
static bool s_is_fsr0_port(const operand &op) {
    if (op.type != SYMBOL_OP)
        return false;
    const symbol *sym = op.data.symbol.sym;
    return sym == POSTINC0sym || sym == POSTDEC0sym || sym == PREINC0sym;
}

// MOVFF operands may also be literal data addresses.
static bool s_is_literal_in(const operand &op, int32_t first, int32_t last) {
    return op.type == LITERAL_OP && op.data.literal >= first && op.data.literal <= last;
}

// A call; LFSR of FSR0; a write of one of its bytes; any access through one
// of its ports (a read steps FSR0 too).
static bool s_changes_fsr0(const ocode *e) {
    const ins *inst = e->data.inst.ins;
    const operand &file = inst->operand[0];
    const instruction_effects &fx = effects_of(inst->opcode);
    if (fx.flow == FLOW_CALL)
        return true;
    if (fx.writes & EFFECT_FSR)
        return file.type == LITERAL_OP && file.data.literal == 0;
    if (fx.file != FILE_USE_NONE) {
        if (s_is_fsr0_port(file) || (fx.full_address && s_is_literal_in(file, 0xFEC, 0xFEE)))
            return true;
        // A d operand that is no literal 0 writes the file register.
        const operand *d = fx.operands.dest >= 0 ? &inst->operand[fx.operands.dest] : nullptr;
        const bool to_w = d && d->type == LITERAL_OP && d->data.literal == 0;
        if (s_is_fsr0_byte(file) && effects_writes_file(fx, to_w ? 0 : 1))
            return true;
    }
    if (fx.second_word == SECOND_WORD_FILE) {
        // The destination is slot 0 of the second word.
        const ocode *second = e->next;
        KORVASH_ASSERT(second && second->type == OC_INST && second->data.inst.ins->opcode == WORD2);
        const operand &dst = second->data.inst.ins->operand[0];
        return s_is_fsr0_byte(dst) || s_is_fsr0_port(dst) || s_is_literal_in(dst, 0xFE9, 0xFEA) ||
               s_is_literal_in(dst, 0xFEC, 0xFEE);
    }
    return false;
}

// ---- interrupt routines: this instruction set's part -------------------------------

// One step of FSR0 along a saved section, through its port.
static ins *s_fsr0_step(bool upwards) {
    return i18_opWF(MOVF, upwards ? POSTINC0sym : POSTDEC0sym, 0, 1);
}

// The routine's frame lies in the stack's bank.
static ocode *s_save_stack_bank(ocode *list, int line, const char *file) {
    list = s_movff(list, FSR2Hsym, 0, PREINC1sym, 0, line, file);
    return s_movff(list, FSR1Hsym, 0, FSR2Hsym, 0, line, file);
}

static ocode *s_restore_stack_bank(ocode *list, int line, const char *file) {
    return s_movff(list, POSTDEC1sym, 0, FSR2Hsym, 0, line, file);
}

// FSR2 is saved by the frame code alone.
static bool s_saves_fsr2(int locals, const ocode *body) { return false; }

static ocode *s_interrupt_frame(int locals, int params, int multi_bank, int line,
                                const char *file) {
    return s_allocate_frame(locals, params > 0, multi_bank, line, file);
}

// Leaves TABLAT alone (see s_release).
static ocode *s_interrupt_frame_release(int locals, int params, int multi_bank, int line,
                                        const char *file) {
    return s_deallocate(locals, params > 0, multi_bank, false, line, file);
}

#endif  // KORVASH_EXTENDED_MODE

// ---- interrupt routines -------------------------------------------------------------

// Saved sections: a loop copies one byte per round, FSR0 walking the section
// from one end until it has copied the byte at the other end. The bound is a
// whole data address (12 bits, so its low and high bytes), which copies a
// section of any size completely, 256 bytes and more included; a size of 0
// skips the loop.

// Elements of the loop of s_section_copy_loop.
#define SECTION_LOOP_LENGTH 10

// Branches over the loop that follows when both bytes of the section's size
// are 0 (a data-memory section is smaller than 64K).
static ocode *s_skip_loop_if_section_empty(ocode *list, symbol *section, int line,
                                           const char *file) {
    list = o18AppendInst(list, i18_LSCNSIZEL(section, 0), line, file);
    list = o18AppendInst(list, i18_IORLW(0), line, file);
    list = objAppend(list, objBNZLiteral(4, line, file));
    list = o18AppendInst(list, i18_LSCNSIZEH(section, 0), line, file);
    list = o18AppendInst(list, i18_IORLW(0), line, file);
    return objAppend(list, objBZLiteral(1 + SECTION_LOOP_LENGTH, line, file));
}

// MOVFF src,dst; done when FSR0 equals the bound, whose low and high bytes
// bound_low and bound_high load into W; else FSR0 steps up or down by one.
static ocode *s_section_copy_loop(ocode *list, symbol *src, symbol *dst, ins *bound_low,
                                  ins *bound_high, bool upwards, int line, const char *file) {
    list = s_movff(list, src, 0, dst, 0, line, file);
    list = o18AppendInst(list, bound_low, line, file);
    list = o18AppendInst(list, i18_opWF(XORWF, FSR0Lsym, 0, 0), line, file);
    list = objAppend(list, objBNZLiteral(4, line, file));
    list = o18AppendInst(list, bound_high, line, file);
    list = o18AppendInst(list, i18_opWF(XORWF, FSR0Hsym, 0, 0), line, file);
    list = objAppend(list, objBZLiteral(3, line, file));
    list = o18AppendInst(list, s_fsr0_step(upwards), line, file);
    return objAppend(list, objBranchLiteral(1 - SECTION_LOOP_LENGTH, line, file));
}

// Pushes the section's bytes from its first up to its last, the end address.
static ocode *s_save_section(ocode *list, symbol *section, int line, const char *file) {
    list = objAppend(list, o18LoadFSR(0, section, 0, line, file));
    list = s_skip_loop_if_section_empty(list, section, line, file);
    return s_section_copy_loop(list, INDF0sym, PREINC1sym, i18_LSCNENDL(section, 0),
                               i18_LSCNENDH(section, 0), true, line, file);
}

// Pops them back from its last byte down to its first, the section's address.
static ocode *s_restore_section(ocode *list, symbol *section, int line, const char *file) {
    list = objAppend(list, o18LoadScnEndFSR(section, 0, 0, line, file));
    list = s_skip_loop_if_section_empty(list, section, line, file);
    return s_section_copy_loop(list, POSTDEC1sym, INDF0sym, i18_LADDRL(section, 0),
                               i18_LADDRH(section, 0), false, line, file);
}

static ocode *s_process_interrupt(const interrupt_record *record, int locals, int params,
                                  int large_stack, ocode *body, int begin_line,
                                  const char *begin_file, int end_line, const char *end_file) {
    KORVASH_ASSERT(record);
    const int bl = begin_line;
    const char *bf = begin_file;
    const bool fast = record->high_priority != 0;

    bool saves_section = false;
    interrupt_save_entry *last = nullptr;
    for (interrupt_save_entry *item = record->saves; item; item = item->next) {
        KORVASH_ASSERT(item->kind == SAVE_SYMBOL || item->kind == SAVE_SECTION);
        saves_section |= item->kind == SAVE_SECTION;
        last = item;
    }

    // Save code: pushes through PREINC1, so the scratch byte at FSR1 that
    // the interrupted code may be using is never written.
    ocode *list = nullptr;
    if (!fast) {
        list = s_movff(list, STATUSsym, 0, PREINC1sym, 0, bl, bf);
        list = s_movff(list, BSRsym, 0, PREINC1sym, 0, bl, bf);
        list = o18AppendInst(list, i18_MOVWF(PREINC1sym, 0), bl, bf);
    }
    if (!large_stack)
        list = s_save_stack_bank(list, bl, bf);
    // What the body and its callees may change of the places the compiler's
    // own sequences use (codegen/gen18hidden.cpp), less what the save=
    // clause saves itself.
    const hidden_places changes = o18HiddenChanges(body, s_changes_fsr0);
    const hidden_places hidden = changes & ~HIDDEN_FSR0 & ~o18HiddenSavedByClause(record);
    const bool save_fsr0 = saves_section || (changes & HIDDEN_FSR0) != 0;
    if (save_fsr0) {
        list = s_movff(list, FSR0Lsym, 0, PREINC1sym, 0, bl, bf);
        list = s_movff(list, FSR0Hsym, 0, PREINC1sym, 0, bl, bf);
    }
    list = o18SaveHidden(list, hidden, bl, bf);
    const bool save_fsr2 = s_saves_fsr2(locals, body);
    if (save_fsr2) {
        list = s_movff(list, FSR2Lsym, 0, PREINC1sym, 0, bl, bf);
        list = s_movff(list, FSR2Hsym, 0, PREINC1sym, 0, bl, bf);
    }
    for (interrupt_save_entry *item = record->saves; item; item = item->next) {
        if (item->kind == SAVE_SYMBOL) {
            for (int32_t i = 0; i < item->size; i++)
                list = s_movff(list, item->sym, i, PREINC1sym, 0, bl, bf);
        } else {
            list = s_save_section(list, item->sym, bl, bf);
        }
    }
    list = o18AppendInst(list, i18_opWF(MOVF, POSTINC1sym, 0, 1), bl, bf);
    list = objAppend(list, s_interrupt_frame(locals, params, large_stack, bl, bf));

    list = objAppend(list, body);

    // Restore code, in the opposite order.
    const int el = end_line;
    const char *ef = end_file;
    list = objAppend(list, s_interrupt_frame_release(locals, params, large_stack, el, ef));
    list = o18AppendInst(list, i18_opWF(MOVF, POSTDEC1sym, 0, 1), el, ef);
    for (interrupt_save_entry *item = last; item; item = item->prev) {
        if (item->kind == SAVE_SYMBOL) {
            for (int32_t i = item->size - 1; i >= 0; i--)
                list = s_movff(list, POSTDEC1sym, 0, item->sym, i, el, ef);
        } else {
            list = s_restore_section(list, item->sym, el, ef);
        }
    }
    if (save_fsr2) {
        list = s_movff(list, POSTDEC1sym, 0, FSR2Hsym, 0, el, ef);
        list = s_movff(list, POSTDEC1sym, 0, FSR2Lsym, 0, el, ef);
    }
    list = o18RestoreHidden(list, hidden, el, ef);
    if (save_fsr0) {
        list = s_movff(list, POSTDEC1sym, 0, FSR0Hsym, 0, el, ef);
        list = s_movff(list, POSTDEC1sym, 0, FSR0Lsym, 0, el, ef);
    }
    if (!large_stack)
        list = s_restore_stack_bank(list, el, ef);
    if (!fast) {
        // STATUS last: it also undoes the flags that MOVF changes.
        list = o18AppendInst(list, i18_opWF(MOVF, POSTDEC1sym, 0, 0), el, ef);
        list = s_movff(list, POSTDEC1sym, 0, BSRsym, 0, el, ef);
        list = s_movff(list, POSTDEC1sym, 0, STATUSsym, 0, el, ef);
    }
    return o18AppendInst(list, i18_RETFIE(fast ? 1 : 0), el, ef);
}

// ---- entry ----------------------------------------------------------------------------

ocode *o18ProcessFunction(ocode *body, int locals, int params, symbol *fsym, int begin_line,
                          const char *begin_file, int end_line, const char *end_file) {
    KORVASH_ASSERT(fsym);
    if (fsym->interrupt_info)
        return s_process_interrupt(fsym->interrupt_info, locals, params, stack_multi_bank_flag,
                                   body, begin_line, begin_file, end_line, end_file);
    ocode *code = s_process_non_interrupt(fsym, locals, params, stack_multi_bank_flag, body,
                                          begin_line, begin_file, end_line, end_file);
    o18NoteFunctionChanges(fsym, o18HiddenChanges(code, s_changes_fsr0));
    tmp_note_function(fsym, code);
    return code;
}

ocode *obj_pragma(void) {
    KORVASH_ASSERT(!"unimplemented pragma");
    return nullptr;
}

#if !KORVASH_EXTENDED_MODE
// The stores need no extended instruction, so they are the extended build's;
// a single item of another kind is an internal error here too.
ocode *o18InitializeStackBlock(int k, const initial_data *items, int line, const char *file) {
    KORVASH_ASSERT(!items || items->next || items->kind == VALUE_INITIALIZER ||
                   items->kind == ADDRESS_INITIALIZER);
    return o18_initialize_stack_block(k, items, line, file);
}
#endif
