// The attribute stack the reducer and the rules' hooks share. Hooks exchange
// everything through fixed-size entries found relative to s_attrib_stack_tos:
// the node's own entry is just below it, the entries of the pattern's leaves
// (left to right) at it and after it.
#pragma once

#include <cstdint>

#include "codegen/gconstkind.h"
#include "ir/pcodell.h"

struct ocode;
struct symbol;

struct attrib_entry {
    symbol *loc_sym;      // location holding (or to receive) the value; null on the frame
    int32_t loc_offset;   // offset from loc_sym, or the FSR2-relative frame offset
    int32_t size;         // bytes of an aggregate value
    int32_t bit_offset;   // lowest bit of a bit-field, bit of a single-bit mask
    int32_t bit_width;    // bits of a bit-field
    int32_t bit_flags;    // bit 0: the bit-field is signed
    int32_t icnst_value;  // integer constant
    struct {
        int32_t type;  // INT_CONST, FLOAT_CONST, RELOC_CONST
        union {
            int32_t ival;
            float fval;
            symbol *sym;
        } value;
        int32_t addend;  // RELOC_CONST: byte offset added to the symbol's address
    } gcnst;
    ocode *ilist;        // code of the subtree; null when none
    ocode *ilist_end;    // its last element, as the reducer recorded it for ...
    ocode *ilist_end_of; // ... this list: when ilist is another, the end is unknown
    symbol *true_lbl;    // a condition branches here when it holds
    symbol *false_lbl;   // ... or here when it fails
    int32_t logic_flags;  // bit 0: 0 branch to true_lbl on true, 1 branch to false_lbl on false
};

// The value word of an entry's general constant as the constant builders of
// code generation take it: the address symbol of an address constant, else the
// 32 bits of the integer or of the float.
static inline intptr_t attrib_gcnst_word(const attrib_entry &e) {
    if (e.gcnst.type == RELOC_CONST) return reinterpret_cast<intptr_t>(e.gcnst.value.sym);
    return static_cast<intptr_t>(static_cast<uint32_t>(e.gcnst.value.ival));
}

extern attrib_entry s_attrib_stack[sATTRIBSTACKSIZE];
extern attrib_entry *s_attrib_stack_tos;

// $$ and $1..$3 of the hook being run.
#define ATTR_SELF (s_attrib_stack_tos[-1])
#define ATTR_LEAF(i) (s_attrib_stack_tos[(i)-1])

// The last element of the entry's code: its recorded end where the entry
// still holds the list it was recorded for and nothing follows it, else
// found by walking the list.
ocode *attrib_code_end(const attrib_entry &entry);

// Makes code, whose last element is end, the entry's code.
static inline void attrib_set_code(attrib_entry &entry, ocode *code, ocode *end) {
    entry.ilist = code;
    entry.ilist_end = end;
    entry.ilist_end_of = code;
}

// Gives the entry a fresh compiler temporary of n bytes as its location.
void sAllocTempStorage(attrib_entry *entry, uint32_t n);
