// Low-level tree builders: operator choice by width, signedness and memory,
// constants, folding at the target's widths, casts, and statement nodes.
#include "translate/trn18.h"

#include <cstdlib>
#include <initializer_list>

#include "frontend/asm.h"
#include "frontend/initdata.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "options/options.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "support/stackguard.h"
#include "support/wrapint.h"
#include "translate/trnexprtypes.h"
#include "translate/trnpasses.h"

// ---------------------------------------------------------------------------
// Type sizes and classes

int ll_get_frame_pointer_size(void) { return stack_multi_bank_flag ? 2 : 1; }

static int s_base(const type_node *t) {
    return t && t->type == BASIC_TYPE ? t->data.basic.base : 0;
}
static bool s_is_integer(const type_node *t) { return s_base(t) == BT_CHAR || s_base(t) == BT_INT; }
static bool s_is_float(const type_node *t) { return s_base(t) == BT_FLOAT; }
static bool s_is_arithmetic(const type_node *t) {
    return s_base(t) >= BT_CHAR && s_base(t) <= BT_DOUBLE;
}
static bool s_is_pointer(const type_node *t) { return t && t->type == POINTER_TYPE; }
static bool s_is_signed(const type_node *t) {
    return t && t->type == BASIC_TYPE && (t->modifiers & TM_SIGNED);
}
static bool s_is_rom(const type_node *t) { return t && t->location == ROM_LOC; }
static bool s_is_near(const type_node *t) { return t && t->range == NEAR_RANGE; }

static int s_size(const pcodell_t *node) { return ll_sizeof_type(node->type); }

// 0, 1, 2, 3 for sizes 1 to 4; any other size is an internal error.
static int s_width(int size) {
    KORVASH_ASSERT(size >= 1 && size <= 4);
    return size - 1;
}

// 0, 1, 2, 3 for sizes 1 to 4, 4 (the block form) for any other size.
static int s_width_or_block(int size) { return size >= 1 && size <= 4 ? size - 1 : 4; }

// Of four forms ordered ROM near, ROM far, RAM near, RAM far.
static int s_memory_form(const type_node *t, int rom_near, int rom_far, int ram_near,
                         int ram_far) {
    if (s_is_rom(t))
        return s_is_near(t) ? rom_near : rom_far;
    return s_is_near(t) ? ram_near : ram_far;
}

static pcodell_t *s_binary(int opcode, pcodell_t *left, pcodell_t *right, int line,
                           const char *file) {
    return pcodell_create(opcode, left, right, line, file);
}

static pcodell_t *s_cop(int opcode, int cop, pcodell_t *left, pcodell_t *right, int line,
                        const char *file) {
    pcodell_t *node = pcodell_create(opcode, left, right, line, file);
    node->data.expr.cop = cop;
    return node;
}

// ---------------------------------------------------------------------------
// Constants

static const int s_cnst_ops[] = {I_CNST8, I_CNST8, I_CNST16, I_CNST16, I_CNST24,
                                 I_CNST24, I_CNST32, I_CNST32, I_CNSTF};

pcodell_t *ll_constant(int kind, int32_t value, int line, const char *file) {
    KORVASH_ASSERT(kind >= CONST_CHAR && kind <= CONST_FLOAT);
    pcodell_t *node = pcodell_create(s_cnst_ops[kind], nullptr, nullptr, line, file);
    node->data.expr.cnst.value.kind = kind;
    node->data.expr.cnst.value.value.int32 = value;
    return node;
}

type_node *ll_get_constant_type(int kind) {
    static const int s_modifiers[] = {
        TM_SIGNED, 0, TM_SIGNED | TM_SHORT, TM_SHORT, TM_SIGNED | TM_SHORT | TM_LONG,
        TM_SHORT | TM_LONG, TM_SIGNED | TM_LONG, TM_LONG, 0,
    };
    KORVASH_ASSERT(kind >= CONST_CHAR && kind <= CONST_FLOAT);
    type_node *t = type_create();
    t->type = BASIC_TYPE;
    t->data.basic.base = kind <= CONST_UCHAR ? BT_CHAR : kind == CONST_FLOAT ? BT_FLOAT : BT_INT;
    t->modifiers = static_cast<uint8_t>(s_modifiers[kind]);
    return t;
}

const_value ll_get_constant_value(const pcodell_t *node) { return node->data.expr.cnst.value; }

static pcodell_t *s_typed_constant(int kind, int32_t value, int line, const char *file) {
    pcodell_t *node = ll_constant(kind, value, line, file);
    node->type = ll_get_constant_type(kind);
    return node;
}

pcodell_t *ll_new_unsigned_const(uint32_t value, int line, const char *file) {
    if (value <= 254)
        return s_typed_constant(CONST_UCHAR, static_cast<int32_t>(value & 0xFF), line, file);
    if (value <= 65534)
        return s_typed_constant(CONST_UINT, static_cast<int32_t>(value & 0xFFFF), line, file);
    int kind = value <= 16777214 ? CONST_USHORT_LONG : CONST_ULONG;
    return s_typed_constant(kind, static_cast<int32_t>(value), line, file);
}

pcodell_t *ll_new_signed_const(int32_t value, int line, const char *file) {
    uint32_t word = static_cast<uint32_t>(value);
    if (value >= -127 && value <= 126)
        return s_typed_constant(CONST_CHAR, static_cast<int32_t>(word & 0xFF), line, file);
    if (value >= -32767 && value <= 32766)
        return s_typed_constant(CONST_INT, static_cast<int32_t>(word & 0xFFFF), line, file);
    int kind = value >= -8388607 && value <= 8388606 ? CONST_SHORT_LONG : CONST_LONG;
    return s_typed_constant(kind, value, line, file);
}

pcodell_t *ll_new_float_const(uint32_t bits, int line, const char *file) {
    return s_typed_constant(CONST_FLOAT, static_cast<int32_t>(bits), line, file);
}

// ---------------------------------------------------------------------------
// Folding helpers: constants are read as raw value words and folded results
// take the left constant's kind.

static uint32_t s_word(const pcodell_t *node) {
    return static_cast<uint32_t>(node->data.expr.cnst.value.value.int32);
}

static int s_kind(const pcodell_t *node) { return node->data.expr.cnst.value.kind; }

static float s_float_value(const pcodell_t *node) {
    const_value c = node->data.expr.cnst.value;
    switch (c.kind) {
    case CONST_FLOAT: return c.value.float32;
    case CONST_UCHAR:
    case CONST_UINT:
    case CONST_USHORT_LONG:
    case CONST_ULONG: return static_cast<float>(get_unsigned_constant_value(c));
    default: return static_cast<float>(get_signed_constant_value(c));
    }
}

static int32_t s_float_word(float f) {
    const_word w;
    w.float32 = f;
    return w.int32;
}

// The left word with its low byte or low 16 bits replaced (sizes 1 and 2),
// or the result itself (sizes 3 and 4).
static uint32_t s_merge(uint32_t left, uint32_t result, int size) {
    switch (size) {
    case 1: return (left & ~0xFFu) | (result & 0xFFu);
    case 2: return (left & ~0xFFFFu) | (result & 0xFFFFu);
    default: return result;
    }
}

static pcodell_t *s_folded(const pcodell_t *left, uint32_t word, int line, const char *file) {
    return ll_constant(s_kind(left), static_cast<int32_t>(word), line, file);
}

static bool s_both_constant(const pcodell_t *left, const pcodell_t *right) {
    return is_pcodell_constant(left) && is_pcodell_constant(right);
}

enum s_arith_op { S_ADD, S_SUB, S_MUL };

// Sum, difference or product of two constants at the left's width.
static pcodell_t *s_fold_arith(s_arith_op op, const pcodell_t *left, const pcodell_t *right,
                               int line, const char *file) {
    if (s_is_float(left->type)) {
        float a = s_float_value(left), b = s_float_value(right);
        float r = op == S_ADD ? a + b : op == S_SUB ? a - b : a * b;
        return s_folded(left, static_cast<uint32_t>(s_float_word(r)), line, file);
    }
    uint32_t a = s_word(left), b = s_word(right);
    uint32_t r = op == S_ADD ? a + b : op == S_SUB ? a - b : a * b;
    int size = s_size(left);
    s_width(size);
    if (size == 3)
        r &= 0xFFFFFFu;
    return s_folded(left, s_merge(a, r, size), line, file);
}

enum s_bit_op { S_AND, S_OR, S_XOR };

static pcodell_t *s_fold_bitwise(s_bit_op op, const pcodell_t *left, const pcodell_t *right,
                                 int line, const char *file) {
    uint32_t a = s_word(left), b = s_word(right);
    uint32_t r = op == S_AND ? a & b : op == S_OR ? a | b : a ^ b;
    int size = s_size(left);
    s_width(size);
    return s_folded(left, s_merge(a, r, size), line, file);
}

// ---------------------------------------------------------------------------
// Statements and structure

pcodell_t *ll_nop_statement(int line, const char *file) {
    return pcodell_create(I_NOP, nullptr, nullptr, line, file);
}

pcodell_t *ll_label(symbol *label, int line, const char *file) {
    pcodell_t *node = pcodell_create(I_LABEL, nullptr, nullptr, line, file);
    node->data.label = label;
    return node;
}

pcodell_t *ll_jump_statement(symbol *label, int line, const char *file) {
    pcodell_t *node = pcodell_create(I_JMP, nullptr, nullptr, line, file);
    node->data.jmp.label = label;
    return node;
}

pcodell_t *ll_if_statement(pcodell_t *condition, symbol *label, int line, const char *file) {
    pcodell_t *node = pcodell_create(I_IF, condition, nullptr, line, file);
    node->data.jmp.label = label;
    return node;
}

pcodell_t *ll_switch_statement(pcodell_t *control, switch_record *record, int line,
                               const char *file) {
    static const int s_ops[] = {I_SWITCH8, I_SWITCH16, I_SWITCH24, I_SWITCH32};
    pcodell_t *node = pcodell_create(s_ops[s_width(s_size(control))], control, nullptr, line, file);
    node->data.sw = record;
    return node;
}

#if KORVASH_EXTENDED_MODE
pcodell_t *ll_return_statement(pcodell_t *value, int param_bytes, symbol *return_label, int line,
                               const char *file) {
#else
pcodell_t *ll_return_statement(pcodell_t *value, symbol *return_label, int line, const char *file) {
    const int param_bytes = 0;
#endif
    static const int s_ops[] = {I_RET8, I_RET16, I_RET24, I_RET32, I_RETX};
    int size = 0;
    int opcode = I_RET;
    if (value) {
        size = s_size(value);
        if (size > 0)
            opcode = s_ops[s_width_or_block(size)];
    } else {
        value = ll_nop_statement(line, file);
    }
    pcodell_t *node = pcodell_create(opcode, value, nullptr, line, file);
    node->data.jmp.label = return_label;
    node->data.jmp.size = size;
    node->data.jmp.param_size = param_bytes;
    return node;
}

// The bytes of a function's result. A result of an undefined tag has been
// refused where the function is defined or called; it counts as none.
static int s_result_size(const type_node *result) {
    if (result->type == SUE_TYPE && result->data.sue.tag && !result->data.sue.tag->type)
        return 0;
    return ll_sizeof_type(result);
}

static pcodell_t *s_function_marker(int opcode, symbol *function, int param_bytes,
                                    int local_bytes, int line, const char *file) {
    pcodell_t *node = pcodell_create(opcode, nullptr, nullptr, line, file);
    node->data.funct.sym = function;
    node->data.funct.param_size = param_bytes;
    node->data.funct.frame_size = local_bytes;
    type_node *result = type_function_return_type(function->data.var.type);
    node->data.funct.ret_size = s_result_size(result);
    type_free(result);
    return node;
}

pcodell_t *ll_function_begin(symbol *function, int param_bytes, int local_bytes, int line,
                             const char *file) {
    return s_function_marker(I_BFUNCT, function, param_bytes, local_bytes, line, file);
}

pcodell_t *ll_function_end(symbol *function, int param_bytes, int local_bytes, int line,
                           const char *file) {
    return s_function_marker(I_EFUNCT, function, param_bytes, local_bytes, line, file);
}

pcodell_t *ll_assembly(hinst *first) {
    pcodell_t *node = pcodell_create(I_ASM, nullptr, nullptr, first->line, first->file);
    node->data.asm_item = first;
    return node;
}

pcodell_t *ll_pragma(const intptr_t *words, int line, const char *file) {
    if (words[0] != 0) {
        pcodell_t *node = pcodell_create(I_PRAGMA, nullptr, nullptr, line, file);
        for (int i = 0; i < LL_PRAGMA_WORDS; i++)
            node->data.pragma[i] = words[i];
        return node;
    }
    symbol *marker = sym_enter_section(
        static_cast<int>(words[3]), reinterpret_cast<const char *>(words[4]),
        static_cast<int>(words[6]), static_cast<int>(words[5]), static_cast<int>(words[7]),
        static_cast<int>(words[8]), static_cast<int>(words[9]));
    pcodell_t *node = pcodell_create(I_SECTION, nullptr, nullptr, line, file);
    node->data.section = marker ? marker->data.marker.section : nullptr;
    return node;
}

pcodell_t *ll_right(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    return s_binary(I_RIGHT, left, right, line, file);
}

pcodell_t *ll_left(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    return s_binary(I_LEFT, left, right, line, file);
}

static int s_conditional_opcode(const pcodell_t *first) {
    static const int s_ops[] = {I_COND8, I_COND16, I_COND24, I_COND32, I_CONDX};
    return s_base(first->type) == BT_VOID ? I_COND : s_ops[s_width_or_block(s_size(first))];
}

pcodell_t *ll_conditional(pcodell_t *condition, pcodell_t *first, pcodell_t *second,
                          symbol *false_label, symbol *end_label, int line, const char *file) {
    int opcode = s_conditional_opcode(first);
    pcodell_t *second_branch = ll_right(ll_label(false_label, line, file), second, line, file);
    pcodell_t *separator = pcodell_create(I_CONDSEP, first, second_branch, line, file);
    pcodell_t *joined = ll_left(separator, ll_label(end_label, line, file), line, file);
    pcodell_t *node = pcodell_create(opcode, condition, joined, line, file);
    for (pcodell_t *n : {node, separator}) {
        n->data.expr.cond.false_label = false_label;
        n->data.expr.cond.end_label = end_label;
    }
    return node;
}

void ll_conditional_replace_operands(pcodell_t *conditional,
                                     const std::function<pcodell_t *(pcodell_t *)> &replace) {
    KORVASH_ASSERT(conditional->right && conditional->right->opcode == I_LEFT);
    pcodell_t *separator = conditional->right->left;
    KORVASH_ASSERT(separator->opcode == I_CONDSEP && separator->right->opcode == I_RIGHT);
    separator->left = replace(separator->left);
    separator->right->right = replace(separator->right->right);
    conditional->opcode = s_conditional_opcode(separator->left);
}

initial_data *ll_initialize_string_literal(symbol *literal) {
    if (!literal->literal)
        return nullptr;
    initial_data *first = nullptr;
    initial_data **link = &first;
    for (int i = 0; i <= literal->literal_length; i++) {
        initial_data *item = static_cast<initial_data *>(calloc(1, sizeof(initial_data)));
        if (!item)
            post_error(101);
        item->kind = VALUE_INITIALIZER;
        item->value = i < literal->literal_length ? static_cast<uint8_t>(literal->literal[i]) : 0;
        *link = item;
        link = &item->next;
    }
    literal->data.var.init = first;
    return first;
}

// ---------------------------------------------------------------------------
// Identifiers, indirection, members, calls, arguments, assignment

pcodell_t *ll_ident(symbol *sym, int line, const char *file) {
    int opcode = I_IDSTK;
    if (sym->data.var.sclass != AUTO)
        opcode = s_memory_form(sym->data.var.type, I_IDROM16, I_IDROM24, I_IDRAM8, I_IDRAM16);
    pcodell_t *node = pcodell_create(opcode, nullptr, nullptr, line, file);
    node->data.expr.var.sym = sym;
    return node;
}

pcodell_t *ll_indir(pcodell_t *pointer, int size, int location, int range) {
    int opcode = I_IND8RAM8 + (location == RAM_LOC ? 0 : 10) + (range != NEAR_RANGE ? 5 : 0) +
                 s_width_or_block(size);
    pcodell_t *node = pcodell_create(opcode, pointer, nullptr, pointer->line, pointer->file);
    node->data.expr.size = size;
    node->data.size = size;
    set_pcodell_lvalue(node);
    return node;
}

pcodell_t *ll_reference(pcodell_t *expression, int location, int range) {
    KORVASH_ASSERT(location == RAM_LOC || location == ROM_LOC);
    KORVASH_ASSERT(range == NEAR_RANGE || range == FAR_RANGE);
    return isPcodellIndirection(expression) ? expression->left : expression;
}

static pcodell_t *s_member_address(pcodell_t *value, int line, const char *file) {
    int opcode =
        s_memory_form(value->type, I_MEMBERROM16, I_MEMBERROM24, I_MEMBERRAM8, I_MEMBERRAM16);
    return pcodell_create(opcode, value, nullptr, line, file);
}

// A call's structure result of more than four bytes becomes a place only
// through a member address of the call, which copies it out (the call's
// member rules). A bit-field of it is read from that copy seen as the whole
// structure: the member at offset 0, an object that is not an lvalue.
static pcodell_t *s_call_result_object(pcodell_t *call, int line, const char *file) {
    pcodell_t *address = s_member_address(call, line, file);
    address->type = type_reference(type_copy(call->type));
    pcodell_t *object = ll_indir(address, call->data.size, call->type->location, call->type->range);
    object->type = type_copy(call->type);
    return object;
}

pcodell_t *ll_member_access(pcodell_t *value, const member_record *member, int line,
                            const char *file) {
    KORVASH_ASSERT(value && value->left);
    pcodell_t *node;
    if (member->is_bitfield && value->opcode == I_CALLX)
        value = s_call_result_object(value, line, file);
    if (member->is_bitfield) {
        int opcode = s_memory_form(value->type, I_BITFROM16, I_BITFROM24, I_BITFRAM8, I_BITFRAM16);
        node = pcodell_create(opcode, value, nullptr, line, file);
    } else if (is_pcodell_constant(value->left)) {
        // A struct at a constant address: the member's address is a constant.
        KORVASH_ASSERT(isPcodellIndirection(value));
        pcodell_t *address = value->left;
        uint32_t word = s_word(address);
        uint32_t sum = word + static_cast<uint32_t>(member->offset);
        switch (s_size(address)) {
        case 2: word = s_merge(word, sum, 2); break;
        case 3: word = sum & 0xFFFFFFu; break;
        default: KORVASH_ASSERT(0);
        }
        address->data.expr.cnst.value.value.int32 = static_cast<int32_t>(word);
        address->type = type_reference(type_copy(member->type));
        pcodell_t *result = pcodell_copy(address);
        pcodellFreeTree(value);
        return result;
    } else {
        node = s_member_address(value, line, file);
    }
    const bool in_base = !member->is_bitfield && trn_pass_member_offset_into_base(value, member->offset, line, file);
    node->data.expr.member.offset = in_base ? 0 : member->offset;
    node->data.expr.member.bit_offset = member->bit_offset;
    node->data.expr.member.bit_size = member->bit_width;
    node->data.expr.member.is_signed = s_is_signed(member->type) ? 1 : 0;
    return node;
}

pcodell_t *ll_call(pcodell_t *function, pcodell_t *first_arg, int line, const char *file) {
    static const int s_ops[] = {I_CALL8, I_CALL16, I_CALL24, I_CALL32, I_CALLX};
    const type_node *pointer = function->type;
    KORVASH_ASSERT(s_is_pointer(pointer) && is_type_function(pointer->next) && pointer->next->next);
    int size = s_result_size(pointer->next->next);
    int opcode = size == 0 ? I_CALL : s_ops[s_width_or_block(size)];
    pcodell_t *node = pcodell_create(opcode, function, first_arg, line, file);
    int bytes = 0;
    for (const pcodell_t *arg = first_arg; arg && !isPcodellNop(arg); arg = arg->left)
        if (arg->opcode != I_ARGNOP)
            bytes += s_size(arg->right);
    node->data.call.arg_bytes = bytes;
    node->data.size = size;
    return node;
}

pcodell_t *ll_arg(pcodell_t *argument, int no_argument, int line, const char *file) {
    static const int s_ops[] = {I_ARG8, I_ARG16, I_ARG24, I_ARG32, I_ARGX};
    int size = argument && argument->type ? s_size(argument) : 0;
    int opcode = I_ARGNOP;
    if (!no_argument) {
        if (size == 0)
            // A void value cannot be passed; keep a node that pushes nothing.
            yyerror("void expression used as an argument");
        else
            opcode = s_ops[s_width_or_block(size)];
    }
    pcodell_t *node = pcodell_create(opcode, nullptr, argument, line, file);
    node->data.size = size;
    return node;
}

pcodell_t *ll_assign(pcodell_t *lvalue, pcodell_t *value, int size, int line, const char *file) {
    static const int s_ops[] = {I_MOV8, I_MOV16, I_MOV24, I_MOV32, I_MOVX};
    pcodell_t *node = pcodell_create(s_ops[s_width_or_block(size)], lvalue, value, line, file);
    node->data.expr.size = size;
    node->data.size = size;
    return node;
}

symbol *ll_get_function_sym(const pcodell_t *node) {
    if (node && (node->opcode == I_IDROM16 || node->opcode == I_IDROM24))
        return node->data.expr.var.sym;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Arithmetic and bitwise operators

static const int s_cop_ops[] = {I_cop8, I_cop16, I_cop24, I_cop32};
static const int s_cop_assign_ops[] = {I_cop8A, I_cop16A, I_cop24A, I_cop32A};

pcodell_t *ll_add(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    if (s_both_constant(left, right))
        return s_fold_arith(S_ADD, left, right, line, file);
    int opcode;
    if (s_is_arithmetic(left->type) && s_is_arithmetic(right->type)) {
        opcode = s_is_float(left->type) ? I_ADDF : s_cop_ops[s_width(s_size(left))];
    } else {
        int size = s_size(left);
        KORVASH_ASSERT(size >= 1 && size <= 3);
        opcode = s_cop_ops[size - 1];
    }
    return s_cop(opcode, B_ADD, left, right, line, file);
}

pcodell_t *ll_sub(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    static const int s_ops[] = {I_SUB8, I_SUB16, I_SUB24, I_SUB32};
    if (s_both_constant(left, right))
        return s_fold_arith(S_SUB, left, right, line, file);
    int opcode;
    if (s_is_arithmetic(left->type) && s_is_arithmetic(right->type)) {
        opcode = s_is_float(left->type) ? I_SUBF : s_ops[s_width(s_size(left))];
    } else {
        int size = s_size(left);
        KORVASH_ASSERT(size >= 1 && size <= 3);
        opcode = s_ops[size - 1];
    }
    return s_binary(opcode, left, right, line, file);
}

// The signed (even index) or unsigned form of a width.
static int s_signed_form(const int (&ops)[8], const pcodell_t *left) {
    return ops[2 * s_width(s_size(left)) + (s_is_signed(left->type) ? 0 : 1)];
}

pcodell_t *ll_mul(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    static const int s_ops[] = {I_MUL8S,  I_MUL8U,  I_MUL16S, I_MUL16U,
                                I_MUL24S, I_MUL24U, I_MUL32S, I_MUL32U};
    if (s_both_constant(left, right))
        return s_fold_arith(S_MUL, left, right, line, file);
    int opcode = s_is_integer(left->type) ? s_signed_form(s_ops, left) : I_MULF;
    return s_binary(opcode, left, right, line, file);
}

// The quotient or remainder of two integer words at a width, signed or not;
// a divisor that is 0 at the width gives the dividend, there being nothing
// to fold.
static uint32_t s_divide_words(bool remainder, uint32_t a, uint32_t b, int size, bool is_signed) {
    KORVASH_ASSERT(size >= 1 && size <= 4);
    const int bits = 8 * size;
    const uint32_t mask = wrap_mask(bits);
    if ((b & mask) == 0)
        return a;
    uint32_t r;
    if (is_signed) {
        int32_t x = wrap_sign_extend(a, bits), y = wrap_sign_extend(b, bits);
        r = wrap_word(remainder ? wrap_rem(x, y) : wrap_div(x, y));
    } else {
        r = remainder ? (a & mask) % (b & mask) : (a & mask) / (b & mask);
    }
    return s_merge(a, r & mask, size);
}

static pcodell_t *s_fold_div(const pcodell_t *left, const pcodell_t *right, int line,
                             const char *file) {
    if (s_is_float(left->type)) {
        float q = s_float_value(left) / s_float_value(right);
        return s_folded(left, static_cast<uint32_t>(s_float_word(q)), line, file);
    }
    bool is_signed = s_is_signed(left->type) || s_is_signed(right->type);
    uint32_t q = s_divide_words(false, s_word(left), s_word(right), s_size(left), is_signed);
    return s_folded(left, q, line, file);
}

// A float constant divided by zero folds as IEEE single precision divides:
// an infinity, or NaN for 0.0 / 0.0. An integer one is left to run time,
// unfolded: it is no constant, and where a constant is required the division
// is reported.
pcodell_t *ll_div(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    static const int s_ops[] = {I_DIV8S,  I_DIV8U,  I_DIV16S, I_DIV16U,
                                I_DIV24S, I_DIV24U, I_DIV32S, I_DIV32U};
    if (s_both_constant(left, right)) {
        const_value c = right->data.expr.cnst.value;
        if (c.kind == CONST_FLOAT || get_unsigned_constant_value(c) != 0)
            return s_fold_div(left, right, line, file);
    }
    int opcode = s_is_integer(left->type) ? s_signed_form(s_ops, left) : I_DIVF;
    return s_binary(opcode, left, right, line, file);
}

// The remainder at the width and signedness of the left constant's kind.
static pcodell_t *s_fold_mod(const pcodell_t *left, const pcodell_t *right, int line,
                             const char *file) {
    const int kind = s_kind(left);
    KORVASH_ASSERT(kind >= CONST_CHAR && kind <= CONST_ULONG);
    uint32_t r = s_divide_words(true, s_word(left), s_word(right), kind / 2 + 1, kind % 2 == 0);
    return s_folded(left, r, line, file);
}

pcodell_t *ll_mod(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    static const int s_ops[] = {I_MOD8S,  I_MOD8U,  I_MOD16S, I_MOD16U,
                                I_MOD24S, I_MOD24U, I_MOD32S, I_MOD32U};
    if (s_both_constant(left, right) && get_unsigned_constant_value(right->data.expr.cnst.value) != 0)
        return s_fold_mod(left, right, line, file);
    return s_binary(s_signed_form(s_ops, left), left, right, line, file);
}

static pcodell_t *s_bitwise(s_bit_op op, int cop, pcodell_t *left, pcodell_t *right, int line,
                            const char *file) {
    if (s_both_constant(left, right))
        return s_fold_bitwise(op, left, right, line, file);
    return s_cop(s_cop_ops[s_width(s_size(left))], cop, left, right, line, file);
}

pcodell_t *ll_bitwise_and(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    return s_bitwise(S_AND, B_AND, left, right, line, file);
}

pcodell_t *ll_bitwise_or(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    return s_bitwise(S_OR, B_OR, left, right, line, file);
}

pcodell_t *ll_bitwise_xor(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    return s_bitwise(S_XOR, B_XOR, left, right, line, file);
}

pcodell_t *ll_bitwise_not(pcodell_t *operand, int line, const char *file) {
    static const int s_ops[] = {I_COM8, I_COM16, I_COM24, I_COM32};
    int size = s_size(operand);
    if (is_pcodell_constant(operand)) {
        uint32_t a = s_word(operand);
        uint32_t r = ~a;
        if (s_width(size) == 2)
            r &= 0xFFFFFFu;
        operand->data.expr.cnst.value.value.int32 = static_cast<int32_t>(s_merge(a, r, size));
        return operand;
    }
    return pcodell_create(s_ops[s_width(size)], operand, nullptr, line, file);
}

// Shifts of two constants: logical in both directions, the count taken modulo
// 32 from its value word.
static pcodell_t *s_fold_shift(bool left_shift, const pcodell_t *value, const pcodell_t *count,
                               int line, const char *file) {
    KORVASH_ASSERT(!s_is_float(value->type));
    KORVASH_ASSERT(s_size(count) == 1);
    unsigned n = s_word(count) & 0x1Fu;
    uint32_t a = s_word(value);
    int size = s_size(value);
    static const uint32_t s_masks[] = {0xFFu, 0xFFFFu, 0xFFFFFFu, 0xFFFFFFFFu};
    uint32_t mask = s_masks[s_width(size)];
    uint32_t r;
    if (left_shift)
        r = size == 4 ? a << n : size == 3 ? (a << n) & mask : (a & mask) << n;
    else
        r = (a & mask) >> n;
    return s_folded(value, s_merge(a, r, size), line, file);
}

pcodell_t *ll_shift_left(pcodell_t *value, pcodell_t *count, int line, const char *file) {
    static const int s_ops[] = {I_SHL8, I_SHL16, I_SHL24, I_SHL32};
    if (s_both_constant(value, count))
        return s_fold_shift(true, value, count, line, file);
    return s_binary(s_ops[s_width(s_size(value))], value, count, line, file);
}

pcodell_t *ll_shift_right(pcodell_t *value, pcodell_t *count, int line, const char *file) {
    static const int s_ops[] = {I_SHR8, I_SHR16, I_SHR24, I_SHR32};
    if (s_both_constant(value, count))
        return s_fold_shift(false, value, count, line, file);
    return s_binary(s_ops[s_width(s_size(value))], value, count, line, file);
}

// ---------------------------------------------------------------------------
// Comparisons and logic

enum s_compare { S_LESS, S_GREATER, S_EQUAL };

static pcodell_t *s_fold_compare(s_compare how, const pcodell_t *left, const pcodell_t *right,
                                 int line, const char *file) {
    bool result;
    if (s_is_float(left->type)) {
        float a = s_float_value(left), b = s_float_value(right);
        result = how == S_LESS ? a < b : how == S_GREATER ? a > b : a == b;
    } else if (s_is_signed(left->type)) {
        int32_t a = get_signed_constant_value(left->data.expr.cnst.value);
        int32_t b = get_signed_constant_value(right->data.expr.cnst.value);
        result = how == S_LESS ? a < b : how == S_GREATER ? a > b : a == b;
    } else {
        uint32_t a = get_unsigned_constant_value(left->data.expr.cnst.value);
        uint32_t b = get_unsigned_constant_value(right->data.expr.cnst.value);
        result = how == S_LESS ? a < b : how == S_GREATER ? a > b : a == b;
    }
    return ll_constant(CONST_UCHAR, result ? 1 : 0, line, file);
}

static pcodell_t *s_ordering(s_compare how, const int (&ops)[8], int float_op, pcodell_t *left,
                             pcodell_t *right, int line, const char *file) {
    bool arithmetic = s_is_arithmetic(left->type) && s_is_arithmetic(right->type);
    if (arithmetic && s_both_constant(left, right))
        return s_fold_compare(how, left, right, line, file);
    int opcode = arithmetic && !s_is_integer(left->type) ? float_op : s_signed_form(ops, left);
    return s_binary(opcode, left, right, line, file);
}

pcodell_t *ll_less_than(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    static const int s_ops[] = {I_LT8S, I_LT8U, I_LT16S, I_LT16U, I_LT24S, I_LT24U, I_LT32S, I_LT32U};
    return s_ordering(S_LESS, s_ops, I_LTF, left, right, line, file);
}

pcodell_t *ll_greater_than(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    static const int s_ops[] = {I_GT8S, I_GT8U, I_GT16S, I_GT16U, I_GT24S, I_GT24U, I_GT32S, I_GT32U};
    return s_ordering(S_GREATER, s_ops, I_GTF, left, right, line, file);
}

pcodell_t *ll_equal(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    static const int s_ops[] = {I_EQ8, I_EQ16, I_EQ24, I_EQ32};
    if (s_both_constant(left, right))
        return s_fold_compare(S_EQUAL, left, right, line, file);
    int base = s_base(left->type);
    int opcode = base == BT_FLOAT || base == BT_DOUBLE ? I_EQF : s_ops[s_width(s_size(left))];
    return s_binary(opcode, left, right, line, file);
}

pcodell_t *ll_test(pcodell_t *operand, int line, const char *file) {
    static const int s_ops[] = {I_TST8, I_TST16, I_TST24, I_TST32};
    int opcode = s_is_integer(operand->type) || s_is_pointer(operand->type)
                     ? s_ops[s_width(s_size(operand))]
                     : I_TSTF;
    return pcodell_create(opcode, operand, nullptr, line, file);
}

pcodell_t *ll_logical_not(pcodell_t *operand, int line, const char *file) {
    return pcodell_create(I_LNOT, operand, nullptr, line, file);
}

static pcodell_t *s_logical(int opcode, pcodell_t *left, pcodell_t *right, symbol *label,
                            int line, const char *file) {
    pcodell_t *node = pcodell_create(opcode, left, right, line, file);
    node->data.expr.logic_label = label;
    return node;
}

pcodell_t *ll_logical_or(pcodell_t *left, pcodell_t *right, symbol *label, int line,
                         const char *file) {
    return s_logical(I_LOR, left, right, label, line, file);
}

pcodell_t *ll_logical_and(pcodell_t *left, pcodell_t *right, symbol *label, int line,
                          const char *file) {
    return s_logical(I_LAND, left, right, label, line, file);
}

// ---------------------------------------------------------------------------
// Increment and decrement: families of five (8, 16, 24, 32, F), RAM then ROM.

static pcodell_t *s_step(int ram_family, pcodell_t *lvalue, int step, int line,
                         const char *file) {
    const type_node *t = lvalue->type;
    int form = s_is_integer(t) || s_is_pointer(t) ? s_width(ll_sizeof_type(t)) : 4;
    int memory = t && t->location == RAM_LOC ? 0 : I_PREINC8ROM - I_PREINC8RAM;
    pcodell_t *node = pcodell_create(ram_family + memory + form, lvalue, nullptr, line, file);
    node->data.expr.step = step;
    return node;
}

pcodell_t *ll_pre_increment(pcodell_t *lvalue, int step, int line, const char *file) {
    return s_step(I_PREINC8RAM, lvalue, step, line, file);
}

pcodell_t *ll_pre_decrement(pcodell_t *lvalue, int step, int line, const char *file) {
    return s_step(I_PREDEC8RAM, lvalue, step, line, file);
}

pcodell_t *ll_post_increment(pcodell_t *lvalue, int step, int line, const char *file) {
    return s_step(I_PSTINC8RAM, lvalue, step, line, file);
}

pcodell_t *ll_post_decrement(pcodell_t *lvalue, int step, int line, const char *file) {
    return s_step(I_PSTDEC8RAM, lvalue, step, line, file);
}

// ---------------------------------------------------------------------------
// Compound assignment

static bool s_is_scalar_integer(const type_node *t) { return s_is_integer(t) || s_is_pointer(t); }

pcodell_t *ll_add_assign(pcodell_t *lvalue, pcodell_t *value, int line, const char *file) {
    int opcode = s_is_scalar_integer(lvalue->type) ? s_cop_assign_ops[s_width(s_size(lvalue))]
                                                   : I_ADDFA;
    return s_cop(opcode, B_ADD, lvalue, value, line, file);
}

pcodell_t *ll_sub_assign(pcodell_t *lvalue, pcodell_t *value, int line, const char *file) {
    static const int s_ops[] = {I_SUB8A, I_SUB16A, I_SUB24A, I_SUB32A};
    int opcode = s_is_scalar_integer(lvalue->type) ? s_ops[s_width(s_size(lvalue))] : I_SUBFA;
    return s_binary(opcode, lvalue, value, line, file);
}

pcodell_t *ll_mul_assign(pcodell_t *lvalue, pcodell_t *value, int line, const char *file) {
    static const int s_ops[] = {I_MUL8AS,  I_MUL8AU,  I_MUL16AS, I_MUL16AU,
                                I_MUL24AS, I_MUL24AU, I_MUL32AS, I_MUL32AU};
    int opcode = s_is_scalar_integer(lvalue->type) ? s_signed_form(s_ops, lvalue) : I_MULFA;
    return s_binary(opcode, lvalue, value, line, file);
}

pcodell_t *ll_div_assign(pcodell_t *lvalue, pcodell_t *value, int line, const char *file) {
    static const int s_ops[] = {I_DIV8AS,  I_DIV8AU,  I_DIV16AS, I_DIV16AU,
                                I_DIV24AS, I_DIV24AU, I_DIV32AS, I_DIV32AU};
    int opcode = s_is_scalar_integer(lvalue->type) ? s_signed_form(s_ops, lvalue) : I_DIVFA;
    return s_binary(opcode, lvalue, value, line, file);
}

pcodell_t *ll_mod_assign(pcodell_t *lvalue, pcodell_t *value, int line, const char *file) {
    static const int s_ops[] = {I_MOD8AS,  I_MOD8AU,  I_MOD16AS, I_MOD16AU,
                                I_MOD24AS, I_MOD24AU, I_MOD32AS, I_MOD32AU};
    return s_binary(s_signed_form(s_ops, lvalue), lvalue, value, line, file);
}

pcodell_t *ll_shift_left_assign(pcodell_t *lvalue, pcodell_t *count, int line, const char *file) {
    static const int s_ops[] = {I_SHL8A, I_SHL16A, I_SHL24A, I_SHL32A};
    return s_binary(s_ops[s_width(s_size(lvalue))], lvalue, count, line, file);
}

pcodell_t *ll_shift_right_assign(pcodell_t *lvalue, pcodell_t *count, int line,
                                 const char *file) {
    static const int s_ops[] = {I_SHR8A, I_SHR16A, I_SHR24A, I_SHR32A};
    return s_binary(s_ops[s_width(s_size(lvalue))], lvalue, count, line, file);
}

static pcodell_t *s_bitwise_assign(int cop, pcodell_t *lvalue, pcodell_t *value, int line,
                                   const char *file) {
    return s_cop(s_cop_assign_ops[s_width(s_size(lvalue))], cop, lvalue, value, line, file);
}

pcodell_t *ll_and_assign(pcodell_t *lvalue, pcodell_t *value, int line, const char *file) {
    return s_bitwise_assign(B_AND, lvalue, value, line, file);
}

pcodell_t *ll_or_assign(pcodell_t *lvalue, pcodell_t *value, int line, const char *file) {
    return s_bitwise_assign(B_OR, lvalue, value, line, file);
}

pcodell_t *ll_xor_assign(pcodell_t *lvalue, pcodell_t *value, int line, const char *file) {
    return s_bitwise_assign(B_XOR, lvalue, value, line, file);
}

// ---------------------------------------------------------------------------
// Casts

// The constant kind of an integer of size 1 to 4 and the given signedness.
static int s_integer_kind(int size, bool is_signed) {
    return 2 * s_width(size) + (is_signed ? 0 : 1);
}

// A read of a volatile object stays one under its new type.
static pcodell_t *s_retyped(pcodell_t *e, const type_node *target) {
    e->type = trn_converted_read_type(e, target);
    return e;
}

// A constant converted in place to kind, with the matching operator and type.
static pcodell_t *s_converted(pcodell_t *e, int kind, const type_node *target) {
    do_convert_constant_type(&e->data.expr.cnst.value, kind);
    e->opcode = s_cnst_ops[kind];
    return s_retyped(e, target);
}

static pcodell_t *s_conversion(int opcode, pcodell_t *e, const type_node *target, int line,
                               const char *file) {
    pcodell_t *node = pcodell_create(opcode, e, nullptr, line, file);
    node->type = type_copy(target);
    return node;
}

// Integer widening and narrowing by (source size, target size), 1 to 4 each.
static int s_resize_op(int from, int to, bool is_signed) {
    static const int s_widen[4][4] = {
        {0, I_C8TO16S, I_C8TO24S, I_C8TO32S},
        {0, 0, I_C16TO24S, I_C16TO32S},
        {0, 0, 0, I_C24TO32S},
        {0, 0, 0, 0},
    };
    static const int s_narrow[4][4] = {
        {0, 0, 0, 0},
        {I_C16TO8, 0, 0, 0},
        {I_C24TO8, I_C24TO16, 0, 0},
        {I_C32TO8, I_C32TO16, I_C32TO24, 0},
    };
    int f = s_width(from), t = s_width(to);
    int opcode = from < to ? s_widen[f][t] + (is_signed ? 0 : 1) : s_narrow[f][t];
    KORVASH_ASSERT(opcode != 0 && from != to);
    return opcode;
}

pcodell_t *ll_cast(pcodell_t *e, const type_node *target, int line, const char *file) {
    const type_node *source = e->type;
    bool constant = is_pcodell_constant(e) != 0;

    if (s_is_integer(source) && s_is_integer(target)) {
        int ssz = ll_sizeof_type(source), tsz = ll_sizeof_type(target);
        if (constant)
            return s_converted(e, s_integer_kind(tsz, s_is_signed(target)), target);
        if (ssz == tsz)
            return s_retyped(e, target);
        if (ssz > tsz)
            if (pcodell_t *narrowed = trn_pass_narrowed(e, target, line, file))
                return narrowed;
        // A truth value (0 or 1) widens alike either way; clearing the high
        // bytes is the shorter code.
        bool sign_extended = s_is_signed(source) && !trn_is_truth_value(e);
        return s_conversion(s_resize_op(ssz, tsz, sign_extended), e, target, line, file);
    }
    if (s_is_pointer(source) && s_is_pointer(target)) {
        int ssz = ll_sizeof_type(source), tsz = ll_sizeof_type(target);
        if (ssz == tsz)
            return s_retyped(e, target);
        if (constant) {
            KORVASH_ASSERT(tsz == 2 || tsz == 3);
            return s_converted(e, tsz == 2 ? CONST_UINT : CONST_USHORT_LONG, target);
        }
        if (tsz == 2)
            return s_conversion(I_C24TO16, e, target, line, file);
        if (tsz == 3)
            return s_conversion(I_C16TO24U, e, target, line, file);
        post_error(100, "invalid pointer size detected");
        return e;
    }
    if (s_is_pointer(source) && s_is_integer(target)) {
        int ssz = ll_sizeof_type(source), tsz = ll_sizeof_type(target);
        if (ssz == tsz)
            return s_retyped(e, target);
        KORVASH_ASSERT(ssz == 2 || ssz == 3);
        if (constant)
            return s_converted(e, s_integer_kind(tsz, false), target);
        return s_conversion(s_resize_op(ssz, tsz, false), e, target, line, file);
    }
    if (s_is_pointer(source) && s_is_float(target)) {
        post_error(1514);
        return e;
    }
    if (s_is_integer(source) && s_is_pointer(target)) {
        int ssz = ll_sizeof_type(source), tsz = ll_sizeof_type(target);
        KORVASH_ASSERT(tsz == 2 || tsz == 3);
        if (ssz == tsz)
            return s_retyped(e, target);
        if (constant)
            return s_converted(e, tsz == 2 ? CONST_UINT : CONST_USHORT_LONG, target);
        KORVASH_ASSERT(ssz != 2 || tsz == 3);
        KORVASH_ASSERT(ssz != 3 || tsz == 2);
        return s_conversion(s_resize_op(ssz, tsz, false), e, target, line, file);
    }
    if (s_is_float(source) && s_is_float(target))
        return e;
    if (s_is_float(source) && s_is_integer(target)) {
        int tsz = ll_sizeof_type(target);
        static const int s_ops[] = {I_CFTO8, I_CFTO16, I_CFTO24, I_CFTO32};
        if (constant)
            return s_converted(e, s_integer_kind(tsz, s_is_signed(target)), target);
        return s_conversion(s_ops[s_width(tsz)], e, target, line, file);
    }
    if (s_is_integer(source) && s_is_float(target)) {
        if (constant)
            return s_converted(e, CONST_FLOAT, target);
        int w = s_width(ll_sizeof_type(source));
        int opcode = I_C8UTOF + 2 * w + (s_is_signed(source) ? 1 : 0);
        return s_conversion(opcode, e, target, line, file);
    }
    if (s_is_float(source) && s_is_pointer(target)) {
        // No conversion exists; rejected like the reverse cast.
        post_error(1514);
        return e;
    }
    KORVASH_ASSERT(0);
    return e;
}
