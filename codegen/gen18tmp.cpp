// Compiler temporaries: block bookkeeping, the allocator and the pass that
// saves the temporaries live across calls.
#include "codegen/gen18tmp.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "codegen/gen18move.h"
#include "codegen/gensymbols.h"
#include "codegen/i18inst.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"

namespace {

// Bit i: byte offset i of the current block is live.
struct live_set {
    uint32_t word[TMP_LIVE_SET_WORDS];
};

}  // namespace

static int s_in_int;
static symbol *s_main_tmp_sym;
static symbol *s_int_tmp_sym;
static uint32_t s_main_tmp_next_off;
static uint32_t s_int_tmp_next_off;
static uint32_t s_main_tmp_scn_sz;
static uint32_t s_int_tmp_scn_sz;
static live_set s_popped_temps[POPPED_TEMPS_SZ];
static int s_popped_temps_index;

// ---- blocks -----------------------------------------------------------------

void tmp_enter_main(void) {
    s_in_int = 0;
    s_main_tmp_next_off = 0;
    s_main_tmp_scn_sz = 0;
    s_main_tmp_sym = sym_temp_symbol(0);
}

void tmp_enter_int(void) {
    s_in_int = 1;
    s_int_tmp_next_off = 0;
    s_int_tmp_scn_sz = 0;
    s_int_tmp_sym = sym_temp_symbol(0);
}

// Gives the block symbol its size and declares it in the named section.
static void s_place_block(symbol *sym, uint32_t size, const char *section, int overlay) {
    sym->data.var.type->data.array.count = static_cast<int32_t>(size);
    sym_enter_section(SCN_UDATA, section, 0, overlay, 0, 0, 0);
    sym_declare_symbol(sym, 1, NO_LINENO);
}

void tmp_exit_main(void) {
    KORVASH_ASSERT(s_main_tmp_sym);
    if (s_main_tmp_scn_sz == 0)
        return;
    s_place_block(s_main_tmp_sym, s_main_tmp_scn_sz, ".tmpdata", 1);
}

void tmp_exit_int(const char *section_name) {
    KORVASH_ASSERT(section_name);
    KORVASH_ASSERT(s_int_tmp_sym);
    if (s_int_tmp_scn_sz == 0) {
        // Nothing refers to an unused block's symbol.
        type_free(s_int_tmp_sym->data.var.type);
        free(s_int_tmp_sym->name);
        free(s_int_tmp_sym);
    } else {
        s_place_block(s_int_tmp_sym, s_int_tmp_scn_sz, section_name, 0);
    }
    s_int_tmp_sym = nullptr;
    s_in_int = 0;
}

int tmp_in_int(void) { return s_in_int; }

symbol *tmp_get_sym(void) { return s_in_int ? s_int_tmp_sym : s_main_tmp_sym; }

uint32_t tmp_alloc(uint32_t n) {
    uint32_t *next = s_in_int ? &s_int_tmp_next_off : &s_main_tmp_next_off;
    uint32_t offset = *next;
    *next += n;
    return offset;
}

void tmp_clear(void) {
    uint32_t *next = s_in_int ? &s_int_tmp_next_off : &s_main_tmp_next_off;
    uint32_t *size = s_in_int ? &s_int_tmp_scn_sz : &s_main_tmp_scn_sz;
    if (*next > *size)
        *size = *next;
    *next = 0;
}

// ---- live sets ----------------------------------------------------------------

// The set's word and bit mask of a temporary's offset. A block larger than
// the sets can describe cannot be compiled.
static uint32_t *s_live_bit(live_set *set, int32_t offset, uint32_t *mask) {
    uint32_t i = static_cast<uint32_t>(offset);
    if (i >= TMP_MAX_OFFSET) {
        post_error(1511);
        longjmp(abortbuf, 1);
    }
    *mask = 1u << (i % 32);
    return &set->word[i / 32];
}

static bool s_is_temp(const operand &op) {
    return op.type == SYMBOL_OP && op.data.symbol.sym == tmp_get_sym();
}

// ---- instruction units: a WORD2 element belongs to the instruction before it

static bool s_is_inst(const ocode *e, int opcode) {
    return e && e->type == OC_INST && e->data.inst.ins->opcode == opcode;
}

static bool s_is_two_word(const ocode *e) {
    return e && e->type == OC_INST && hasWord2(e->data.inst.ins->opcode, ZELTCORE_SET);
}

static ocode *s_next_unit(ocode *e) {
    ocode *next = e->next;
    if (s_is_inst(next, WORD2) && (!next->data.inst.ins->from_inline_asm || s_is_two_word(e)))
        return next->next;
    return next;
}

static ocode *s_prev_unit(ocode *e) {
    ocode *prev = e->prev;
    if (!s_is_inst(prev, WORD2))
        return prev;
    ocode *before = prev->prev;
    if (prev->data.inst.ins->from_inline_asm)
        return s_is_two_word(before) ? before : prev;
    KORVASH_ASSERT(s_is_two_word(before));
    return before;
}

// What one instruction unit writes and reads: kill before use, so a unit
// that reads and writes the same temporary leaves it live.
static void s_update_live(live_set *live, ocode *e) {
    const ins *inst = e->data.inst.ins;
    const operand *written = nullptr;
    const operand *read = nullptr;
    switch (inst->opcode) {
    case CLRF:
    case MOVWF:
    case SETF:
        written = &inst->operand[0];
        break;
    case MOVFF:
        KORVASH_ASSERT(s_is_inst(e->next, WORD2));
        written = &e->next->data.inst.ins->operand[0];
        read = &inst->operand[0];
        break;
    case LFSR:
        read = &inst->operand[1];
        break;
    default:
        read = &inst->operand[0];
        break;
    }
    uint32_t mask;
    if (written && s_is_temp(*written))
        *s_live_bit(live, written->data.symbol.offset, &mask) &= ~mask;
    if (read && s_is_temp(*read))
        *s_live_bit(live, read->data.symbol.offset, &mask) |= mask;
}

// ---- save and restore code ----------------------------------------------------

// Pushes the set's bytes, lowest offset first.
static ocode *s_save_code(const live_set &set, int line, const char *file) {
    ocode *code = nullptr;
    for (int32_t i = 0; i < TMP_MAX_OFFSET; i++)
        if (set.word[i / 32] & (1u << (i % 32)))
            code = objAppend(code, o18MovFFX(1, tmp_get_sym(), i, POSTINC1sym, 0, line, file));
    return code;
}

// Pops them back in the opposite order, leaving FSR1 where the pushes began.
static ocode *s_restore_code(const live_set &set, int line, const char *file) {
    ocode *code = nullptr;
    for (int32_t i = TMP_MAX_OFFSET - 1; i >= 0; i--) {
        if (set.word[i / 32] & (1u << (i % 32))) {
            code = o18AppendInst(code, i18_opWF(MOVF, POSTDEC1sym, 0, 1), line, file);
            code = objAppend(code, o18MovFFX(1, INDF1sym, 0, tmp_get_sym(), i, line, file));
        }
    }
    return code;
}

// Puts code (possibly empty) in the marker's place and frees the marker.
// Returns what now stands where the marker stood: the code, or else the
// marker's successor.
static ocode *s_replace_marker(ocode *marker, ocode *code) {
    ocode *prev = marker->prev;
    ocode *next = marker->next;
    ocode *first = code ? objAppend(code, next) : next;
    if (first)
        first->prev = prev;
    if (prev)
        prev->next = first;
    marker->prev = marker->next = nullptr;
    ocodeFree(marker);
    return first;
}

ocode *tmp_save_and_restore(ocode *list) {
    if (!list)
        return nullptr;
    live_set live;
    memset(&live, 0, sizeof live);

    ocode *before = list->prev;
    ocode *first = list;
    ocode *e = list;
    for (ocode *u = s_next_unit(e); u; u = s_next_unit(u))
        e = u;

    while (e && e != before) {
        ocode *prev = s_prev_unit(e);
        bool is_first = e == first;
        ocode *replacement = e;
        switch (e->type) {
        case OC_INST:
            s_update_live(&live, e);
            break;
        case OC_POPTEMPS: {
            ocode *code = s_restore_code(live, e->line, e->file);
            KORVASH_ASSERT(s_popped_temps_index < POPPED_TEMPS_SZ);
            s_popped_temps[s_popped_temps_index++] = live;
            replacement = s_replace_marker(e, code);
            break;
        }
        case OC_PUSHTEMPS: {
            KORVASH_ASSERT(s_popped_temps_index > 0);
            const live_set &saved = s_popped_temps[--s_popped_temps_index];
            replacement = s_replace_marker(e, s_save_code(saved, e->line, e->file));
            break;
        }
        default:
            break;
        }
        if (is_first)
            first = replacement;
        e = prev;
    }
    return first;
}
