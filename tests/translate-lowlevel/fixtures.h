// Small builders of types and nodes for the low-level tree tests.
#pragma once
#include "frontend/const.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "translate/trn18.h"

namespace fixtures {

inline type_node *basic(int base, int modifiers = 0) {
    type_node *t = type_create();
    t->type = BASIC_TYPE;
    t->data.basic.base = base;
    t->modifiers = static_cast<uint8_t>(modifiers);
    return t;
}

inline type_node *s8() { return basic(BT_CHAR, TM_SIGNED); }
inline type_node *u8() { return basic(BT_CHAR); }
inline type_node *s16() { return basic(BT_INT, TM_SIGNED); }
inline type_node *u16() { return basic(BT_INT); }
inline type_node *s24() { return basic(BT_INT, TM_SIGNED | TM_SHORT | TM_LONG); }
inline type_node *u24() { return basic(BT_INT, TM_SHORT | TM_LONG); }
inline type_node *s32() { return basic(BT_INT, TM_SIGNED | TM_LONG); }
inline type_node *u32() { return basic(BT_INT, TM_LONG); }
inline type_node *flt() { return basic(BT_FLOAT); }
inline type_node *void_t() { return basic(BT_VOID); }

// A pointer to pointee placed at location and range; near RAM and near ROM
// pointers are 2 bytes, far ROM pointers 3.
inline type_node *pointer(int location, int range, type_node *pointee = nullptr) {
    if (!pointee)
        pointee = u8();
    pointee->location = location;
    pointee->range = range;
    type_node *p = type_create();
    p->type = POINTER_TYPE;
    p->next = pointee;
    return p;
}
inline type_node *ptr2() { return pointer(RAM_LOC, FAR_RANGE); }
inline type_node *ptr3() { return pointer(ROM_LOC, FAR_RANGE); }

// A non-constant operand of the given type.
inline pcodell_t *var(type_node *type) {
    pcodell_t *n = pcodell_create(I_IDSTK, nullptr, nullptr, 1, "t.c");
    n->type = type;
    return n;
}

// A constant node of kind holding word, typed type.
inline pcodell_t *cnst(int kind, uint32_t word, type_node *type) {
    pcodell_t *n = ll_constant(kind, static_cast<int32_t>(word), 1, "t.c");
    n->type = type;
    return n;
}

inline uint32_t word_of(const pcodell_t *n) {
    return static_cast<uint32_t>(n->data.expr.cnst.value.value.int32);
}

inline uint32_t float_bits(float f) {
    const_word w;
    w.float32 = f;
    return static_cast<uint32_t>(w.int32);
}

inline pcodell_t *fcnst(float f) { return cnst(CONST_FLOAT, float_bits(f), flt()); }

inline symbol *named(const char *name, type_node *type = nullptr, int sclass = SC_STATIC) {
    return sym_create_symbol(name, type, LINK_NONE, sclass);
}

}  // namespace fixtures
