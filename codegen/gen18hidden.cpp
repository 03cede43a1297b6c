// The places that the compiler's own sequences change while the C source
// names none of them, so that an interrupt routine restores each one that
// its body, or a function it calls, may change: the interrupted program may
// be between two instructions of such a sequence.
//
// Both compilers:
//   TBLPTRL, TBLPTRH, TBLPTRU  reads of rom data and of switch tables (a
//                              near read also clears TBLPTRU), stepped by
//                              TBLRD*+ and kin; loads of far pointers
//   TABLAT                     every table read; korvash-traditional's
//                              epilogue of a function with more than one
//                              byte of locals (three with -ls) and its
//                              release of more than four argument bytes
//                              keep W there while FSR1 moves
//   PRODL, PRODH               MULLW and MULWF (index scaling, products,
//                              8-bit multiplications), results of 2 bytes,
//                              a byte stored at an array index (it waits
//                              there while W takes the index), the
//                              runtime routines of both compilers
//   PCLATH, PCLATU             calls through pointers and computed jumps
//                              write them, and so does a read of PCL;
//                              korvash-traditional's math library changes
//                              them
//   FSR0                       block copies, pointer reads and writes,
//                              array elements at an index, structure results (the frame code saves it,
//                              as before, with the section saves)
// korvash-extended only:
//   __RETVAL0 .. +3            results of 3 and 4 bytes
// korvash-traditional only:
//   the math library's areas   AARGB0 .. AARGB7 with AEXP (REMB0 .. REMB3
//                              share AARGB4 .. AARGB7), BARGB0 .. BARGB3
//                              with BEXP: operands and results of every
//                              multiplication, division and float operation
//                              that the compiler calls the library for
//
// The byte at FSR1 needs nothing: every save goes through PREINC1, and no
// sequence keeps a value above FSR1 (a pop reads each byte before FSR1
// leaves it). The ordinary temporaries (.tmpdata) that a callee uses are the
// program's own section, which the dialect has the save= clause name.
//
// An instruction changes a place when it writes it as its file operand (a
// MOVFF or MOVSF destination, a result with d = 1, CLRF, MOVWF, ...), by its
// own effect (MULLW and MULWF, table reads and the table pointer's steps, a
// read of PCL), or when it is a call (or a jump to a function). A call to a label reaches code of the
// same body, already looked at; to a function compiled before it in this
// unit, what its record holds (its frame code and, transitively, its own
// calls included); to a runtime routine, what the routine's contract lets it
// change (PRODL:PRODH; in korvash-traditional also PCLATH, PCLATU and the
// math areas); otherwise (a function defined later or in another unit, CALLW
// through a pointer) everything an ordinary call may change.
//
// The routine's own use is left to it: a place whose bytes the save= clause
// names (the register or a byte of it, as a variable) is saved there, once.
// Nothing more is judged from the routine's C: a routine whose C writes such
// a register without naming it in save= gets it saved here as well.
#include "codegen/gen18hidden.h"

#include <cstring>
#include <unordered_map>

#include "codegen/gen18move.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "device/insteffects.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "ir/gensymbols.h"
#include "support/compiler_assert.h"
#include "translate/trnunit.h"

namespace {

// One saved byte: the register or area symbol and the byte within it, and
// its position among the bytes that one another's symbols alias.
struct place_byte {
    symbol **sym;
    int32_t offset;
    int32_t address;  // data address of a register; area position of a math byte
};

// In save order; TBLPTRU first, where it has always been saved.
const place_byte s_places[] = {
    {&TBLPTRUsym, 0, 0xFF8}, {&TBLPTRLsym, 0, 0xFF6}, {&TBLPTRHsym, 0, 0xFF7},
    {&TABLATsym, 0, 0xFF5},  {&PRODLsym, 0, 0xFF3},   {&PRODHsym, 0, 0xFF4},
    {&PCLATHsym, 0, 0xFFA},  {&PCLATUsym, 0, 0xFFB},
#if KORVASH_EXTENDED_MODE
    {&RETVALsym, 0, 0},      {&RETVALsym, 1, 1},      {&RETVALsym, 2, 2},
    {&RETVALsym, 3, 3},
#else
    // The A area runs AARGB7 .. AARGB0, AEXP upwards, the B area BARGB3 ..
    // BARGB0, BEXP (codegen/mathlib.h); the position counts through both.
    {&AARGB7sym, 0, 0},      {&AARGB6sym, 0, 1},      {&AARGB5sym, 0, 2},
    {&AARGB4sym, 0, 3},      {&AARGB3sym, 0, 4},      {&AARGB2sym, 0, 5},
    {&AARGB1sym, 0, 6},      {&AARGB0sym, 0, 7},      {&AEXPsym, 0, 8},
    {&BARGB3sym, 0, 9},      {&BARGB2sym, 0, 10},     {&BARGB1sym, 0, 11},
    {&BARGB0sym, 0, 12},     {&BEXPsym, 0, 13},
#endif
};
constexpr int PLACE_COUNT = sizeof s_places / sizeof s_places[0];
static_assert(PLACE_COUNT < 31, "one bit per place, FSR0 apart");

constexpr hidden_places s_bit(int i) { return hidden_places(1) << i; }
constexpr hidden_places TBLPTR_BYTES = s_bit(0) | s_bit(1) | s_bit(2);
constexpr hidden_places TABLAT_BYTE = s_bit(3);
constexpr hidden_places PROD_BYTES = s_bit(4) | s_bit(5);
constexpr hidden_places PCLATH_U_BYTES = s_bit(6) | s_bit(7);
constexpr int FIRST_AREA_PLACE = 8;
constexpr hidden_places AREA_BYTES = (s_bit(PLACE_COUNT) - 1) & ~(s_bit(FIRST_AREA_PLACE) - 1);
constexpr hidden_places ALL_PLACES = s_bit(PLACE_COUNT) - 1;
// Everything an ordinary call may change.
constexpr hidden_places CALL_CHANGES = ALL_PLACES | HIDDEN_FSR0;

// Register symbols by their data address (a wider register names its low
// byte; an offset reaches the others).
struct register_address {
    symbol **sym;
    int32_t address;
};

const register_address s_registers[] = {
    {&PRODsym, 0xFF3},    {&PRODLsym, 0xFF3},   {&PRODHsym, 0xFF4},   {&TABLATsym, 0xFF5},
    {&TBLPTRsym, 0xFF6},  {&TBLPTRLsym, 0xFF6}, {&TBLPTRHsym, 0xFF7}, {&TBLPTRUsym, 0xFF8},
    {&PCLsym, 0xFF9},     {&PCLATHsym, 0xFFA},  {&PCLATUsym, 0xFFB},
};

#if !KORVASH_EXTENDED_MODE
// Each area symbol's position (REMBk is AARGB(4 + k)) and the last position
// of its area.
struct area_symbol {
    symbol **sym;
    int32_t position, area_end;
};

const area_symbol s_area_symbols[] = {
    {&AARGB7sym, 0, 8}, {&AARGB6sym, 1, 8}, {&AARGB5sym, 2, 8},  {&AARGB4sym, 3, 8},
    {&AARGB3sym, 4, 8}, {&AARGB2sym, 5, 8}, {&AARGB1sym, 6, 8},  {&AARGB0sym, 7, 8},
    {&AEXPsym, 8, 8},   {&REMB3sym, 0, 8},  {&REMB2sym, 1, 8},   {&REMB1sym, 2, 8},
    {&REMB0sym, 3, 8},  {&BARGB3sym, 9, 13}, {&BARGB2sym, 10, 13}, {&BARGB1sym, 11, 13},
    {&BARGB0sym, 12, 13}, {&BEXPsym, 13, 13},
};
#endif

// Compiled functions of the unit and what each may change.
std::unordered_map<const symbol *, hidden_places> s_function_changes;

// Whether sym is the global's symbol, or (by_name) one of its name.
bool s_names(const symbol *sym, symbol *const *global, bool by_name) {
    if (!*global)
        return false;
    if (sym == *global)
        return true;
    return by_name && sym->name && (*global)->name && std::strcmp(sym->name, (*global)->name) == 0;
}

hidden_places s_place_at_address(int32_t address) {
    for (int i = 0; i < FIRST_AREA_PLACE; i++)
        if (s_places[i].address == address)
            return s_bit(i);
    return 0;
}

// The place of byte offset of sym, 0 when it is none of them. by_name also
// takes a symbol of a register's or area's name (a save= item) as that one.
hidden_places s_place_of(const symbol *sym, int32_t offset, bool by_name) {
    if (!sym)
        return 0;
    for (const register_address &r : s_registers)
        if (s_names(sym, r.sym, by_name))
            return s_place_at_address(r.address + offset);
#if KORVASH_EXTENDED_MODE
    if (s_names(sym, &RETVALsym, by_name))
        return offset >= 0 && offset < PLACE_COUNT - FIRST_AREA_PLACE
                   ? s_bit(FIRST_AREA_PLACE + offset)
                   : 0;
#else
    for (const area_symbol &a : s_area_symbols) {
        if (!s_names(sym, a.sym, by_name))
            continue;
        int32_t position = a.position + offset;
        // Past its area's end: the area symbol addresses bytes no table
        // knows; take the whole library's areas.
        if (offset < 0 || position > a.area_end)
            return by_name ? 0 : AREA_BYTES;
        return s_bit(FIRST_AREA_PLACE + position);
    }
#endif
    return 0;
}

hidden_places s_place_of_operand(const operand &op) {
    if (op.type == LITERAL_OP)
        return s_place_at_address(op.data.literal);
    if (op.type == SYMBOL_OP)
        return s_place_of(op.data.symbol.sym, op.data.symbol.offset, false);
    return 0;
}

bool s_is_pcl(const operand &op) {
    if (op.type == LITERAL_OP)
        return op.data.literal == 0xFF9;
    return op.type == SYMBOL_OP && op.data.symbol.sym == PCLsym && op.data.symbol.offset == 0;
}

// The destination operand of a MOVFF or MOVSF: slot 0 of its WORD2 element.
const operand &s_second_word_operand(const ocode *e) {
    const ocode *second = e->next;
    KORVASH_ASSERT(second && second->type == OC_INST && second->data.inst.ins->opcode == WORD2);
    return second->data.inst.ins->operand[0];
}

// What a call to target may change.
hidden_places s_call_changes(const operand &target) {
    if (target.type != SYMBOL_OP || !target.data.symbol.sym)
        return CALL_CHANGES;
    const symbol *sym = target.data.symbol.sym;
    if (sym->type == SYM_LABEL)
        return 0;
    auto known = s_function_changes.find(sym);
    if (known != s_function_changes.end())
        return known->second;
    if (gen_is_runtime_routine(sym))
#if KORVASH_EXTENDED_MODE
        return PROD_BYTES;
#else
        return PROD_BYTES | PCLATH_U_BYTES | AREA_BYTES;
#endif
    return CALL_CHANGES;
}

hidden_places s_instruction_changes(const ocode *e, bool (*changes_fsr0)(const ocode *)) {
    const ins *inst = e->data.inst.ins;
    const operand &file = inst->operand[0];
    switch (inst->opcode) {
    case CALL:
    case RCALL:
        return s_call_changes(file);
    case CALLW:
        return CALL_CHANGES;
    case GOTO:
    case BRA:
        // A jump to a function (in-line assembly's tail call) runs it as a
        // call would; a jump to a label stays in the code looked at.
        return file.type == SYMBOL_OP ? s_call_changes(file) : 0;
    default:
        break;
    }
    hidden_places places = changes_fsr0(e) ? HIDDEN_FSR0 : 0;
    const instruction_effects &fx = effects_of(inst->opcode);
    if (fx.writes & EFFECT_PROD)
        places |= PROD_BYTES;
    if (fx.writes & EFFECT_TABLAT)
        places |= TABLAT_BYTE;
    if (fx.writes & EFFECT_TBLPTR)
        places |= TBLPTR_BYTES;
    // A d operand that is no literal 0 writes the file register.
    const operand *d = fx.operands.dest >= 0 ? &inst->operand[fx.operands.dest] : nullptr;
    const bool to_w = d && d->type == LITERAL_OP && d->data.literal == 0;
    if (effects_writes_file(fx, to_w ? 0 : 1))
        places |= s_place_of_operand(file);
    if (fx.second_word == SECOND_WORD_FILE)
        places |= s_place_of_operand(s_second_word_operand(e));
    // Reading PCL loads PCLATH and PCLATU from the program counter; an
    // instruction that writes PCL alone reads it not.
    bool writes_only = fx.file == FILE_USE_WRITE;
    if (!writes_only && inst->opcode != MOVSF && s_is_pcl(file))
        places |= PCLATH_U_BYTES;
    return places;
}

}  // namespace

hidden_places o18HiddenChanges(const ocode *list, bool (*changes_fsr0)(const ocode *)) {
    hidden_places places = 0;
    for (const ocode *e = list; e && e->type != OC_BFUNCT; e = e->next)
        if (e->type == OC_INST)
            places |= s_instruction_changes(e, changes_fsr0);
    return places;
}

void o18NoteFunctionChanges(const symbol *function, hidden_places places) {
    s_function_changes[function] = places;
}

void o18ForgetFunctionChanges(void) { s_function_changes.clear(); }

hidden_places o18HiddenSavedByClause(const interrupt_record *record) {
    hidden_places places = 0;
    for (const interrupt_save_entry *item = record->saves; item; item = item->next)
        if (item->kind == SAVE_SYMBOL)
            for (int32_t i = 0; i < item->size; i++)
                places |= s_place_of(item->sym, i, true);
    return places;
}

ocode *o18SaveHidden(ocode *list, hidden_places places, int line, const char *file) {
    for (int i = 0; i < PLACE_COUNT; i++)
        if (places & s_bit(i))
            list = objAppend(list, o18MovFFX(1, *s_places[i].sym, s_places[i].offset, PREINC1sym,
                                             0, line, file));
    return list;
}

ocode *o18RestoreHidden(ocode *list, hidden_places places, int line, const char *file) {
    for (int i = PLACE_COUNT - 1; i >= 0; i--)
        if (places & s_bit(i))
            list = objAppend(list, o18MovFFX(1, POSTDEC1sym, 0, *s_places[i].sym,
                                             s_places[i].offset, line, file));
    return list;
}
