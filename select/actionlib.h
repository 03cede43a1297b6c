// What the generated rule actions are compiled against: the code-list and
// instruction builders of code generation, the attribute stack, the shape
// functions, and the few helpers the action notation turns into (frame
// bytes, constant bytes, the value word of a general constant). Included by
// the generated actions file only; never by a labeller, so the cost notation
// of select/gen18-notation.h and the builder names never meet.
#pragma once
#ifdef KORVASH_COST_NOTATION
#error "the rule actions are compiled without the cost notation of select/gen18-notation.h"
#endif
#define KORVASH_ACTIONLIB

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "codegen/gen18-16.h"
#include "codegen/gen18-24.h"
#include "codegen/gen18-32.h"
#include "codegen/gen18-8.h"
#include "codegen/gen18-call.h"
#include "codegen/gen18-constdiv.h"
#include "codegen/gen18-switch.h"
#include "codegen/gen18.h"
#include "codegen/gen18move.h"
#include "codegen/gen18ptr.h"
#include "codegen/gen18stackinit.h"
#include "codegen/gen18tmp.h"
#include "codegen/i18inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/gensymbols.h"
#include "ir/pcodell.h"
#include "select/attribstack.h"
#include "select/labelcost.h"
#include "select/shapes.h"
#include "support/compiler_assert.h"
#include "support/floatrep.h"

// The code an action builds. Its last element is kept, and a leaf's list is
// joined at the end its reduction recorded, so that each join walks only
// the code it adds, not the code of the levels below.
struct act_list {
    ocode *head = nullptr;
    ocode *end = nullptr;
};

// Puts code, whose last element is code_end, after the list's end.
static inline void act_join(act_list &list, ocode *code, ocode *code_end) {
    if (!code) return;
    KORVASH_ASSERT(code_end && code_end->next == nullptr);
    if (list.head) {
        KORVASH_ASSERT(list.end->next == nullptr && list.end != code && code != list.head);
        list.end->next = code;
        code->prev = list.end;
    } else {
        list.head = code;
    }
    list.end = code_end;
}

// New code: its end is found by walking it.
static inline void act_join(act_list &list, ocode *code) {
    ocode *end = code;
    if (end)
        while (end->next) end = end->next;
    act_join(list, code, end);
}

// The code of a leaf's entry.
static inline void act_join(act_list &list, const attrib_entry &leaf) {
    act_join(list, leaf.ilist, attrib_code_end(leaf));
}

// The kids of the node p, as the assertion texts write them.
#ifndef LEFT_CHILD
#define LEFT_CHILD(p) ((p)->left)
#endif
#ifndef RIGHT_CHILD
#define RIGHT_CHILD(p) ((p)->right)
#endif

// Frame byte i of a frame place: [loc_offset + i], taken modulo 256.
static inline int act_k(const attrib_entry &e, int i) { return (e.loc_offset + i) & 0xFF; }

// The node's right operand, an 8-bit constant (a count, a step, a divisor),
// as an unsigned byte.
static inline int act_right_constant8(const pcodell_t *p) {
    return static_cast<uint8_t>(p->right->data.expr.cnst.value.value.int8);
}

// The byte and the bit within it of the one bit that the mask of a one-bit
// test p, I_TSTn(I_copn(value, constant)), selects.
static inline int act_one_bit_position(const pcodell_t *p) {
    const pcodell_t *c = p->left->right;
    const uint32_t mask = c->opcode == I_CNST16 ? static_cast<uint16_t>(c->data.expr.cnst.value.value.int16)
                          : c->opcode == I_CNST24
                              ? static_cast<uint32_t>(c->data.expr.cnst.value.value.int32) & 0xFFFFFFu
                              : static_cast<uint32_t>(c->data.expr.cnst.value.value.int32);
    return log2(mask);
}
static inline int act_one_bit_byte(const pcodell_t *p) { return act_one_bit_position(p) / 8; }
static inline int act_one_bit_of_byte(const pcodell_t *p) { return act_one_bit_position(p) % 8; }

// Byte i of an integer constant.
static inline int32_t act_ibyte(const attrib_entry &e, int i) {
    return static_cast<int32_t>((static_cast<uint32_t>(e.icnst_value) >> (8 * i)) & 0xFF);
}

// The value word of a general constant as the constant builders take it.
static inline intptr_t act_gvalue(const attrib_entry &e) { return attrib_gcnst_word(e); }

// MOVLW of byte i (0..3) of a general constant.
static inline ocode *act_load_gconst(const attrib_entry &e, int i, int line, const char *file) {
    intptr_t v = act_gvalue(e);
    switch (i) {
    case 0: return o18LoadLiteralW(e.gcnst.type, v, e.gcnst.addend, line, file);
    case 1: return o18LoadLiteralHighW(e.gcnst.type, v, e.gcnst.addend, line, file);
    case 2: return o18LoadLiteralUpperW(e.gcnst.type, v, e.gcnst.addend, line, file);
    default: return o18LoadLiteralVeryUpperW(e.gcnst.type, v, e.gcnst.addend, line, file);
    }
}
