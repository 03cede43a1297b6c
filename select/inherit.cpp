// Hooks that pass inherited attributes down to a rule's leaves before they
// are reduced: a destination, a temporary, the labels and sense of a
// condition, or the marker that precedes a call. Hook 0 writes the first
// leaf's entry, hook 1 the second's (or, past a `label` leaf, the third's).
// Each changes only the fields it names.
#include "codegen/gen18-constdiv.h"
#include "codegen/gen18tmp.h"
#include "codegen/olayer.h"
#include "frontend/symtbl.h"
#include "ir/gensymbols.h"
#include "ir/pcodell.h"
#include "select/attribstack.h"
#include "select/gen18-main.h"
#include "support/compiler_assert.h"

#define SELF ATTR_SELF
#define LOGIC ATTR_SELF

static void sCopyDest(attrib_entry &to, const attrib_entry &from) {
    to.loc_sym = from.loc_sym;
    to.loc_offset = from.loc_offset;
}

static void sCopyDestSize(attrib_entry &to, const attrib_entry &from) {
    sCopyDest(to, from);
    to.size = from.size;
}

static void sCopyLogic(attrib_entry &to, const attrib_entry &from) {
    to.true_lbl = from.true_lbl;
    to.false_lbl = from.false_lbl;
    to.logic_flags = from.logic_flags;
}

static void sSetSense(attrib_entry &e, int branch_on_false) {
    e.logic_flags = (e.logic_flags & ~1) | (branch_on_false & 1);
}

// A temporary of n bytes as the leaf's location and size.
static void sTempWithSize(attrib_entry &e, int32_t n) {
    sAllocTempStorage(&e, (uint32_t)n);
    e.size = n;
}

static void sFixedRegister(attrib_entry &e, symbol *reg) {
    e.loc_sym = reg;
    e.loc_offset = 0;
}

// ---- hook 0 ----

void hook_dest_first(pcodell_t *) { sCopyDest(ATTR_LEAF(1), SELF); }
void hook_dest_size_first(pcodell_t *) { sCopyDestSize(ATTR_LEAF(1), SELF); }
void hook_frame_dest_first(pcodell_t *) { ATTR_LEAF(1).loc_offset = SELF.loc_offset; }

void hook_temp8_first(pcodell_t *) { sAllocTempStorage(&ATTR_LEAF(1), 1); }
void hook_temp16_first(pcodell_t *) { sAllocTempStorage(&ATTR_LEAF(1), 2); }
void hook_temp24_first(pcodell_t *) { sAllocTempStorage(&ATTR_LEAF(1), 3); }
void hook_temp32_first(pcodell_t *) { sAllocTempStorage(&ATTR_LEAF(1), 4); }

// A dividend that a division by a constant works on in place
// (codegen/gen18-constdiv.h): the destination where it lies in the
// temporaries' block, whose bank the sequence selects, else a temporary of
// its own, which the action copies into the destination.
void hook_division_first(pcodell_t *node) {
    if (SELF.loc_sym == tmp_get_sym())
        sCopyDest(ATTR_LEAF(1), SELF);
    else
        sAllocTempStorage(&ATTR_LEAF(1), (uint32_t)o18DivisionBytes(node->opcode));
}

void hook_fsr0_first(pcodell_t *) { sFixedRegister(ATTR_LEAF(1), FSR0Lsym); }
void hook_tblptr_first(pcodell_t *) { sFixedRegister(ATTR_LEAF(1), TBLPTRLsym); }

// Saves of the live temporaries go here; an interrupt routine saves none.
void hook_call_marker(pcodell_t *node) {
    SELF.ilist = tmp_in_int() ? nullptr : objPushTemps(node->line, node->file);
}

void hook_struct_return_temp(pcodell_t *node) { sTempWithSize(ATTR_LEAF(1), node->data.jmp.size); }

// The operand is tested with swapped labels and the opposite sense.
void hook_lnot(pcodell_t *) {
    KORVASH_ASSERT(LOGIC.true_lbl);
    KORVASH_ASSERT(LOGIC.false_lbl);
    attrib_entry &op = ATTR_LEAF(1);
    op.false_lbl = SELF.true_lbl;
    op.true_lbl = SELF.false_lbl;
    sSetSense(op, ~SELF.logic_flags & 1);
}

void hook_cond_value(pcodell_t *node) {
    attrib_entry &cond = ATTR_LEAF(1);
    cond.true_lbl = sym_temp_label(node->line, node->file);
    cond.false_lbl = sym_temp_label(node->line, node->file);
    sSetSense(cond, 0);
}

void hook_if(pcodell_t *node) {
    attrib_entry &cond = ATTR_LEAF(1);
    cond.true_lbl = node->data.jmp.label;
    cond.false_lbl = sym_temp_label(node->line, node->file);
    sSetSense(cond, 0);
}

void hook_logic_test(pcodell_t *) { sCopyLogic(ATTR_LEAF(1), SELF); }

// The left operand of && jumps to the expression's false label when it fails.
void hook_land_first(pcodell_t *node) {
    attrib_entry &left = ATTR_LEAF(1);
    left.false_lbl = SELF.false_lbl;
    left.true_lbl = sym_temp_label(node->line, node->file);
    sSetSense(left, 1);
}

// The left operand of || jumps to the expression's true label when it holds.
void hook_lor_first(pcodell_t *node) {
    attrib_entry &left = ATTR_LEAF(1);
    left.true_lbl = SELF.true_lbl;
    left.false_lbl = sym_temp_label(node->line, node->file);
    sSetSense(left, 0);
}

// ---- hook 1 ----

void hook_var_dest_second(pcodell_t *) { sCopyDest(ATTR_LEAF(2), ATTR_LEAF(1)); }
void hook_frame_slot_second(pcodell_t *) { ATTR_LEAF(2).loc_offset = ATTR_LEAF(1).loc_offset; }

void hook_struct_var_second(pcodell_t *node) {
    sCopyDest(ATTR_LEAF(2), ATTR_LEAF(1));
    ATTR_LEAF(2).size = node->left->data.size;
}

// A structure bound for the frame is built in a temporary first.
void hook_struct_frame_temp_second(pcodell_t *node) { sTempWithSize(ATTR_LEAF(2), node->left->data.size); }
void hook_struct_ptr_temp_second(pcodell_t *) { sTempWithSize(ATTR_LEAF(2), ATTR_LEAF(1).size); }
void hook_struct_arg_temp_second(pcodell_t *node) { sTempWithSize(ATTR_LEAF(2), node->data.size); }

void hook_dest_second(pcodell_t *) { sCopyDest(ATTR_LEAF(2), SELF); }
void hook_frame_dest_second(pcodell_t *) { ATTR_LEAF(2).loc_offset = SELF.loc_offset; }
void hook_dest_third(pcodell_t *) { sCopyDest(ATTR_LEAF(3), SELF); }
void hook_dest_size_second(pcodell_t *) { sCopyDestSize(ATTR_LEAF(2), SELF); }
void hook_dest_size_third(pcodell_t *) { sCopyDestSize(ATTR_LEAF(3), SELF); }

// The left operand's code, then the label it falls through to; the right
// operand decides with the whole expression's labels and sense.
static void sLogicSecond(pcodell_t *node, symbol *between) {
    const attrib_entry &left = ATTR_LEAF(1);
    ocode *label = objLabel(between, node->line, node->file);
    ocode *end = attrib_code_end(left);
    if (end) {
        end->next = label;
        label->prev = end;
    }
    attrib_set_code(SELF, left.ilist ? left.ilist : label, label);
    sCopyLogic(ATTR_LEAF(2), SELF);
}

void hook_land_second(pcodell_t *node) { sLogicSecond(node, ATTR_LEAF(1).true_lbl); }
void hook_lor_second(pcodell_t *node) { sLogicSecond(node, ATTR_LEAF(1).false_lbl); }
