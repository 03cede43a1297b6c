// Compiler temporaries: block bookkeeping, the allocator and the pass that
// saves the temporaries live across calls. Liveness follows the statement's
// branches (pseudo branches to its labels or by a literal distance) and
// skips, loops included; a branch that leaves the statement leaves no
// temporary live. A literal distance over a call grows by the save and
// restore code.
#include "codegen/gen18tmp.h"

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "codegen/gen18move.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/gensymbols.h"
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
// The sets of the restores met and not yet matched by their saves: one per
// call nested in the arguments of a call, as deep as the source nests them.
static std::vector<live_set> s_popped_temps;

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

// Gives the block symbol its size and declares it in the named section. The
// non-extended build's temporaries are near, so their sections are access
// sections.
static void s_place_block(symbol *sym, uint32_t size, const char *section, int overlay) {
    sym->data.var.type->data.array.count = static_cast<int32_t>(size);
    sym_enter_section(SCN_UDATA, section, 0, overlay, KORVASH_EXTENDED_MODE ? 0 : 1, 0, 0);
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
        sym_free_record(s_int_tmp_sym);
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

// ---- what a called function may change of the ordinary block ------------------

// Per function compiled so far in this unit: the bytes of the ordinary block
// that its code names, and those that the functions it calls may change.
static std::unordered_map<const symbol *, live_set> s_function_temps;

static live_set s_every_byte(void) {
    live_set all;
    memset(&all, 0xFF, sizeof all);
    return all;
}

// Adds to `changed` what a call to target may change; false when that is not
// known (a function of another unit, one compiled later, this one itself, an
// absolute address). A runtime routine uses no temporaries of this block: the
// compiler calls them inside expressions without saving any.
static bool s_add_call_temps(live_set *changed, const operand &target) {
    if (target.type != SYMBOL_OP || !target.data.symbol.sym)
        return false;
    const symbol *sym = target.data.symbol.sym;
    if (sym->type == SYM_LABEL)
        return true;
    auto known = s_function_temps.find(sym);
    if (known == s_function_temps.end())
        return gen_is_runtime_routine(sym);
    for (int w = 0; w < TMP_LIVE_SET_WORDS; w++)
        changed->word[w] |= known->second.word[w];
    return true;
}

// Adds the block bytes that instruction element e may change; false when it
// may change any of them: a call through a pointer or to a function not
// known, or a temporary named other than as a file register (its address
// taken, so that a pointer may reach the bytes after it).
static bool s_add_element_temps(live_set *changed, const ocode *e) {
    const ins *inst = e->data.inst.ins;
    switch (inst->opcode) {
    case CALL:
    case RCALL:
        return s_add_call_temps(changed, inst->operand[0]);
    case CALLW:
        return false;
    case MOVLB:
        return true;
    case GOTO:
    case BRA:
        // A jump to a function (in-line assembly's tail call) runs it.
        if (inst->operand[0].type == SYMBOL_OP)
            return s_add_call_temps(changed, inst->operand[0]);
        return true;
    default:
        break;
    }
    const bool moved_to = inst->opcode == WORD2 && e->prev && e->prev->type == OC_INST &&
                          (e->prev->data.inst.ins->opcode == MOVFF ||
                           e->prev->data.inst.ins->opcode == MOVSF);
    for (int k = 0; k < INS_OPERAND_COUNT; k++) {
        const operand &op = inst->operand[k];
        if (op.type != SYMBOL_OP || op.data.symbol.sym != s_main_tmp_sym)
            continue;
        const auto type = static_cast<instruction_type>(inst->opcode);
        const bool file = k == 0 && (moved_to || type == MOVFF ||
                                     (type != WORD2 &&
                                      getOperandReloct(type, ZELTCORE_SET, 0) == RELOCT_FILE));
        const int32_t offset = op.data.symbol.offset;
        if (!file || offset < 0 || offset >= TMP_MAX_OFFSET)
            return false;
        changed->word[offset / 32] |= 1u << (offset % 32);
    }
    return true;
}

void tmp_note_function(const symbol *function, const ocode *code) {
    live_set changed;
    memset(&changed, 0, sizeof changed);
    for (const ocode *e = code; e && e->type != OC_BFUNCT; e = e->next)
        if (e->type == OC_INST && !s_add_element_temps(&changed, e)) {
            changed = s_every_byte();
            break;
        }
    s_function_temps[function] = changed;
}

void tmp_forget_functions(void) { s_function_temps.clear(); }

int tmp_is_noted_function(const symbol *function) { return s_function_temps.count(function) != 0; }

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

// ---- liveness over the statement's control flow ----------------------------

static void s_mark_live(live_set *live, const symbol *sym, int32_t offset, bool is_live) {
    if (sym != tmp_get_sym())
        return;
    uint32_t mask;
    uint32_t *word = s_live_bit(live, offset, &mask);
    *word = is_live ? *word | mask : *word & ~mask;
}

static void s_mark_operand(live_set *live, const operand *op, bool is_live) {
    if (op && op->type == SYMBOL_OP)
        s_mark_live(live, op->data.symbol.sym, op->data.symbol.offset, is_live);
}

static bool s_is_branch(const ocode *e) { return e->type >= OC_BRANCH && e->type <= OC_BTFBC; }

// A pseudo branch or a skip instruction: a unit with a second way on.
static bool s_has_second_way(const ocode *e) { return s_is_branch(e) || is_skip_conditional(e); }

// What one unit writes and reads, applied to the set live after it: kill
// before use, so a unit that reads and writes the same temporary leaves it
// live. A bit-test branch reads the register it tests.
static void s_transfer(live_set *live, const ocode *e) {
    if (e->type == OC_BTFBS || e->type == OC_BTFBC) {
        const ocode_bit_test &bit = e->data.branch.data;
#if KORVASH_EXTENDED_MODE
        if (bit.src_type == SRC_SYM)
#endif
            s_mark_live(live, bit.sym, bit.offset, true);
        return;
    }
    if (e->type != OC_INST)
        return;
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
    case MOVLB:
        // Selects the bank of its operand: no byte of it is read.
        return;
    default:
        read = &inst->operand[0];
        break;
    }
    s_mark_operand(live, written, false);
    s_mark_operand(live, read, true);
}

namespace {

// A literal branch whose count passes markers or ends on one, noted before
// they expand: its distance grows by the words of the markers whose code
// comes between it and where it lands, or is counted again up to a label
// without symbol (which counts for nothing) that holds the landing place.
struct literal_span {
    ocode *branch;
    ocode *place;                // the label, or null
    std::vector<size_t> passed;  // marker units, without a label
};

// One statement's units in order, where each of its elements lies (a WORD2
// with the unit it belongs to) and where its labels are placed. Kept in
// static storage, since message 1511 leaves the pass by longjmp.
struct statement_flow {
    std::vector<ocode *> units;
    std::unordered_map<const ocode *, size_t> unit_of;
    std::unordered_map<const symbol *, size_t> label_unit;
    // Per unit: the unit a branch or skip goes to (units.size(): out of
    // the statement, where no temporary is live any more).
    std::vector<size_t> target;
    // Per unit, and one more for the end: the bytes live before it.
    std::vector<live_set> live_in;
    std::vector<literal_span> literal_spans;
    // Per unit: the instruction words a marker became.
    std::vector<int32_t> words;
};

statement_flow s_flow;

}  // namespace

static bool s_is_marker(const ocode *e) { return e->type == OC_PUSHTEMPS || e->type == OC_POPTEMPS; }

static bool s_counts(const ocode *e) { return e->type == OC_INST || s_is_branch(e); }

// The element a literal branch reaches: counting the branch as the first,
// the n-th instruction element (each WORD2 and pseudo branch is one)
// forward, or back for a negative n; null once the count leaves the
// statement. Markers count for nothing; the units of those passed go to
// `markers`.
static ocode *s_literal_target(const ocode *branch, std::vector<size_t> *markers = nullptr) {
    int32_t n = branch->data.branch.literal;
    bool forward = n > 0;
    int32_t steps = forward ? n : -n;
    ocode *e = const_cast<ocode *>(branch);
    while (steps > 0 && e && s_flow.unit_of.count(e)) {
        if (s_counts(e))
            --steps;
        else if (markers && s_is_marker(e))
            markers->push_back(s_flow.unit_of[e]);
        e = forward ? e->next : e->prev;
    }
    return steps == 0 ? e : nullptr;
}

static size_t s_branch_target(const ocode *branch) {
    const size_t outside = s_flow.units.size();
    const ocode *to = nullptr;
    switch (branch->data.branch.type) {
    case LITERAL_BRANCH:
        to = s_literal_target(branch);
        break;
    case LABEL_BRANCH:
        to = branch->data.branch.label;
        break;
    case SYMBOL_BRANCH: {
        auto at = s_flow.label_unit.find(branch->data.branch.sym);
        return at == s_flow.label_unit.end() ? outside : at->second;
    }
    default:
        return outside;
    }
    auto at = s_flow.unit_of.find(to);
    return at == s_flow.unit_of.end() ? outside : at->second;
}

// A skip goes on after the instruction it skips: the unit after the next
// instruction unit (both words of a two-word one are that unit).
static size_t s_skip_target(size_t skip) {
    const statement_flow &flow = s_flow;
    for (size_t i = skip + 1; i < flow.units.size(); i++)
        if (s_counts(flow.units[i]))
            return i + 1;
    return flow.units.size();
}

// The units from the first element to the last, as the backward walk meets
// them, put in order, with their branch targets.
// Empties a map kept from statement to statement. Clearing costs the
// buckets, which stay as many as the largest statement needed: when they
// far outnumber the entries they are let go, so that every statement after
// a large one costs its own size.
template <class Map> static void s_empty(Map &map) {
    if (map.bucket_count() > 4 * map.size() + 64)
        map = Map();
    else
        map.clear();
}

static void s_build_flow(ocode *list) {
    statement_flow &flow = s_flow;
    flow.units.clear();
    s_empty(flow.unit_of);
    s_empty(flow.label_unit);
    ocode *before = list->prev;
    ocode *e = list;
    for (ocode *u = s_next_unit(e); u; u = s_next_unit(u))
        e = u;
    for (; e && e != before; e = s_prev_unit(e))
        flow.units.push_back(e);
    std::reverse(flow.units.begin(), flow.units.end());
    for (size_t i = 0; i < flow.units.size(); i++) {
        ocode *unit = flow.units[i];
        ocode *end = i + 1 < flow.units.size() ? flow.units[i + 1] : nullptr;
        for (ocode *x = unit; x && x != end; x = x->next)
            flow.unit_of[x] = i;
        if (unit->type == OC_LABEL && unit->data.label.sym)
            flow.label_unit[unit->data.label.sym] = i;
    }
    flow.target.assign(flow.units.size(), flow.units.size());
    for (size_t i = 0; i < flow.units.size(); i++)
        if (s_is_branch(flow.units[i]))
            flow.target[i] = s_branch_target(flow.units[i]);
        else if (is_skip_conditional(flow.units[i]))
            flow.target[i] = s_skip_target(i);
}

static void s_union(live_set *into, const live_set &from) {
    for (int w = 0; w < TMP_LIVE_SET_WORDS; w++)
        into->word[w] |= from.word[w];
}

// The bytes live before each unit: what is live after it (the next unit's
// set, and at a branch or skip the target's as well; only the target's
// after an unconditional branch) through the unit's transfer, repeated until no set
// grows, so that loops inside the statement are followed too.
static void s_compute_liveness(void) {
    statement_flow &flow = s_flow;
    const size_t n = flow.units.size();
    live_set empty;
    memset(&empty, 0, sizeof empty);
    flow.live_in.assign(n + 1, empty);
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = n; i-- > 0;) {
            const ocode *e = flow.units[i];
            live_set live = e->type == OC_BRANCH ? flow.live_in[flow.target[i]] : flow.live_in[i + 1];
            if (s_has_second_way(e))
                s_union(&live, flow.live_in[flow.target[i]]);
            s_transfer(&live, e);
            if (memcmp(&live, &flow.live_in[i], sizeof live) != 0) {
                flow.live_in[i] = live;
                changed = true;
            }
        }
    }
}

// ---- save and restore code ----------------------------------------------------

// Pushes the set's bytes, lowest offset first.
static ocode *s_save_code(const live_set &set, int line, const char *file) {
    ocode *code = nullptr;
    for (int32_t i = 0; i < TMP_MAX_OFFSET; i++)
        if (set.word[i / 32] & (1u << (i % 32)))
            code = objAppend(code, o18Push(tmp_get_sym(), i, 1, line, file));
    return code;
}

// Pops them back in the opposite order, leaving FSR1 where the pushes began.
static ocode *s_restore_code(const live_set &set, int line, const char *file) {
    ocode *code = nullptr;
    for (int32_t i = TMP_MAX_OFFSET - 1; i >= 0; i--)
        if (set.word[i / 32] & (1u << (i % 32)))
            code = objAppend(code, o18Pop(tmp_get_sym(), i, 1, line, file));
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

static bool s_is_call(const ocode *e) {
    return s_is_inst(e, CALL) || s_is_inst(e, CALLW) || s_is_inst(e, RCALL);
}

// What the call at unit e may change of the block: everything, unless it is
// a direct call to a function noted or to a runtime routine.
static live_set s_call_temps(const ocode *e) {
    live_set changed;
    memset(&changed, 0, sizeof changed);
    if (!s_is_inst(e, CALL) && !s_is_inst(e, RCALL))
        return s_every_byte();
    const operand &target = e->data.inst.ins->operand[0];
    if (target.type != SYMBOL_OP || !target.data.symbol.sym ||
        target.data.symbol.sym->type == SYM_LABEL || !s_add_call_temps(&changed, target))
        return s_every_byte();
    return changed;
}

// A literal branch forward that lands at or before unit `end`: the step
// over the bank change in the argument release of a stack that may span
// banks.
static bool s_is_skip_within(size_t unit, size_t end) {
    const ocode *e = s_flow.units[unit];
    return s_is_branch(e) && e->data.branch.type == LITERAL_BRANCH && s_flow.target[unit] > unit &&
           s_flow.target[unit] <= end;
}

// The bytes a restore marker at unit `marker` brings back: those live just
// after its call, the nearest call before it in straight-line code (forward
// steps that stay before the marker count as straight-line). The copy of a
// structure result and the argument release stand between the call and the
// marker; a temporary the copy writes is dead after the call, so it is
// neither saved nor restored over the copied bytes. A marker with no call of
// its own (a label, another branch or marker comes first) restores what is
// live at the marker. Of the bytes live after the call only those that the
// call may change are restored; the rest keep their values over it.
static live_set s_live_after_call(size_t marker) {
    const statement_flow &flow = s_flow;
    for (size_t i = marker; i-- > 0;) {
        const ocode *e = flow.units[i];
        if (s_is_call(e)) {
            live_set live = flow.live_in[i + 1];
            const live_set changed = s_call_temps(e);
            for (int w = 0; w < TMP_LIVE_SET_WORDS; w++)
                live.word[w] &= changed.word[w];
            return live;
        }
        if (e->type != OC_INST && !s_is_skip_within(i, marker))
            break;
    }
    return flow.live_in[marker];
}

// ---- literal distances over markers ------------------------------------------

// A branch that lands on a marker lands at the start of its code, but past
// a restore reached forward, since a branch over a call leaves its save and
// restore code together. Counted forward, the landing element after new
// code stays where it was; counted back, it is the element before the last
// one counted, so a label keeps a marker's place there.
static void s_note_literal_spans(void) {
    statement_flow &flow = s_flow;
    flow.literal_spans.clear();
    flow.words.assign(flow.units.size(), 0);
    for (ocode *unit : flow.units) {
        if (!s_is_branch(unit) || unit->data.branch.type != LITERAL_BRANCH)
            continue;
        literal_span span{unit, nullptr, {}};
        ocode *to = s_literal_target(unit, &span.passed);
        bool on_marker = to && flow.unit_of.count(to) && s_is_marker(to);
        if (on_marker && unit->data.branch.literal > 0 && to->type == OC_POPTEMPS)
            span.passed.push_back(flow.unit_of[to]);
        else if (on_marker && unit->data.branch.literal < 0)
            span.place = objInsertLabel(to);
        if (span.place || !span.passed.empty())
            flow.literal_spans.push_back(std::move(span));
    }
}

// A backward distance: 1 and the instruction elements strictly between the
// element after the label and the branch.
static int32_t s_back_distance(const ocode *branch, const ocode *label) {
    int32_t n = 1;
    for (const ocode *e = branch->prev; e != label->next; e = e->prev)
        n += s_counts(e);
    return -n;
}

// Gives each noted branch its distance over the expanded code and takes the
// labels out again.
static void s_adjust_literal_spans(void) {
    const statement_flow &flow = s_flow;
    for (const literal_span &span : flow.literal_spans) {
        int32_t &n = span.branch->data.branch.literal;
        if (span.place) {
            n = s_back_distance(span.branch, span.place);
            s_replace_marker(span.place, nullptr);
            continue;
        }
        int32_t words = 0;
        for (size_t unit : span.passed)
            words += flow.words[unit];
        n += n > 0 ? words : -words;
    }
}

static int32_t s_count_words(const ocode *code) {
    int32_t words = 0;
    for (; code; code = code->next)
        words += code->type == OC_INST;
    return words;
}

ocode *tmp_save_and_restore(ocode *list) {
    if (!list)
        return nullptr;
    s_build_flow(list);
    s_compute_liveness();
    s_note_literal_spans();

    // The markers, last first: a restore stacks the set live after its
    // call, and the save before that call takes it off again.
    statement_flow &flow = s_flow;
    ocode *first = flow.units.front();
    for (size_t i = flow.units.size(); i-- > 0;) {
        ocode *e = flow.units[i];
        ocode *replacement = e;
        if (e->type == OC_POPTEMPS) {
            const live_set live = s_live_after_call(i);
            ocode *code = s_restore_code(live, e->line, e->file);
            s_popped_temps.push_back(live);
            flow.words[i] = s_count_words(code);
            replacement = s_replace_marker(e, code);
        } else if (e->type == OC_PUSHTEMPS) {
            KORVASH_ASSERT(!s_popped_temps.empty());
            const live_set saved = s_popped_temps.back();
            s_popped_temps.pop_back();
            ocode *code = s_save_code(saved, e->line, e->file);
            flow.words[i] = s_count_words(code);
            replacement = s_replace_marker(e, code);
        }
        if (i == 0)
            first = replacement;
    }
    s_adjust_literal_spans();
    return first;
}
