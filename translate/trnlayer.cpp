// The translation layer's type vocabulary: the predefined basic types with
// their sizes, and the usual conversions of C operands.
#include "translate/trnlayer.h"

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "translate/trn18.h"
#include "translate/trnsize.h"


symbol *VoidSym;


static type_node *s_basic(int base, int modifiers, int *size) {
    type_node *t = type_create();
    t->type = BASIC_TYPE;
    t->data.basic.base = base;
    t->modifiers = static_cast<uint8_t>(modifiers);
    if (size)
        *size = ll_sizeof_type(t);
    return t;
}

#if KORVASH_EXTENDED_MODE
// Built-in function types return with far range; the one without
// parameters is prototyped.
static int s_result_range(void) { return FAR_RANGE; }
static const int s_void_function_modifiers = TM_PROTOTYPED;
#else
// Built-in function types return with the default RAM range; neither is
// marked as prototyped.
static int s_result_range(void) { return trnGetDefaultRange(RAM_LOC); }
static const int s_void_function_modifiers = 0;
#endif

// A function in program memory at the default ROM range, returning a copy of
// result located in RAM.
static type_node *s_function(int modifiers, const type_node *result) {
    type_node *f = type_create();
    f->type = FUNCTION_TYPE;
    f->location = ROM_LOC;
    f->range = get_default_rom_range();
    f->modifiers = static_cast<uint8_t>(modifiers);
    f->next = type_copy(result);
    f->next->location = RAM_LOC;
    f->next->range = s_result_range();
    return f;
}

// How deep the translation is within operands of sizeof.
static int s_sizeof_operand_depth = 0;

void trnInitialize(void) {
    s_sizeof_operand_depth = 0;
    long_double_type = s_basic(BT_FLOAT, 0, &LongDoubleSize);
    double_type = s_basic(BT_FLOAT, 0, &DoubleSize);
    float_type = s_basic(BT_FLOAT, 0, &FloatSize);
    long_int_type = s_basic(BT_INT, TM_LONG | TM_SIGNED, &LongIntSize);
    short_long_int_type = s_basic(BT_INT, TM_LONG | TM_SHORT | TM_SIGNED, &ShortLongIntSize);
    short_int_type = s_basic(BT_INT, TM_SHORT | TM_SIGNED, &ShortIntSize);
    int_type = s_basic(BT_INT, TM_SIGNED, &IntSize);
    char_type = s_basic(BT_CHAR, plain_char_signed_flag == 1 ? TM_SIGNED : 0, &CharSize);
    unsigned_char_type = s_basic(BT_CHAR, 0, &UCharSize);
    void_type = s_basic(BT_VOID, 0, nullptr);

    VoidSym = sym_create_symbol("__VoidSym", char_type, LINK_EXTERNAL, SC_EXTERN);
    char_type->location = RAM_LOC;
    char_type->range = FAR_RANGE;

    default_function_type = s_function(0, int_type);
    void_function_type = s_function(s_void_function_modifiers, void_type);
}

// ---------------------------------------------------------------------------
// The usual conversions

static int s_base(const type_node *t) {
    return t && t->type == BASIC_TYPE ? t->data.basic.base : 0;
}

static bool s_is_signed(const type_node *t) {
    return t && t->type == BASIC_TYPE && (t->modifiers & TM_SIGNED);
}

pcodell_t *s_do_integer_promotion(pcodell_t *node) {
    if (s_base(node->type) == BT_CHAR)
        return ll_cast(node, int_type, node->line, node->file);
    return node;
}

pcodell_t *trn_integer_promotion(pcodell_t *node) {
    return suppress_integer_promotion_flag ? node : s_do_integer_promotion(node);
}

// Converts *from to the type of to, at to's source position.
static void s_convert_to(pcodell_t **from, const pcodell_t *to) {
    *from = ll_cast(*from, to->type, to->line, to->file);
}

void trnUsualArithmeticConversions(pcodell_t **left, pcodell_t **right) {
    if (s_base((*left)->type) == BT_FLOAT || s_base((*right)->type) == BT_FLOAT) {
        *left = ll_cast(*left, float_type, (*left)->line, (*left)->file);
        *right = ll_cast(*right, float_type, (*right)->line, (*right)->file);
        return;
    }
    *left = trn_integer_promotion(*left);
    *right = trn_integer_promotion(*right);
    const type_node *l = (*left)->type, *r = (*right)->type;
    if (are_types_compatible(l, r, 0))
        return;
    int lsize = ll_sizeof_type(l), rsize = ll_sizeof_type(r);
    if (lsize < rsize)
        s_convert_to(left, *right);
    else if (rsize < lsize)
        s_convert_to(right, *left);
    else if (s_is_signed(l) == s_is_signed(r) || s_is_signed(l))
        s_convert_to(left, *right);  // equal sizes: the right type, or the unsigned one
    else
        s_convert_to(right, *left);
}

void trn_enter_sizeof_operand(void) { ++s_sizeof_operand_depth; }

void trn_leave_sizeof_operand(void) {
    KORVASH_ASSERT(s_sizeof_operand_depth > 0);
    --s_sizeof_operand_depth;
}

pcodell_t *sConvertArrayToRvalue(pcodell_t *node, int line, const char *file) {
    // Only an array object decays to the address of its first element: the
    // array member of a structure that is not an object (a call's result, an
    // assignment's or a conditional's value) has no address. sizeof measures
    // its operand unconverted, so there it stays silent.
    if (isPcodellIndirection(node) && !(node->data.expr.flags & 1) && s_sizeof_operand_depth == 0)
        post_error(1101);
    const type_node *array = node->type;
    type_node *element = type_copy(array->next);
    pcodell_t *address = ll_reference(node, array->location, array->range);
    address->type = type_reference(element);
    address->type->location = element->location;
    address->type->range = element->range;
    return address;
}

pcodell_t *sConvertFunctionToRvalue(pcodell_t *node, int line, const char *file) {
    type_node *function = node->type;
    pcodell_t *address = ll_reference(node, function->location, function->range);
    address->type = type_reference(function);
    return address;
}

pcodell_t *trnLvalueToRvalue(pcodell_t *node, int line, const char *file) {
    if (is_pcodell_constant(node))
        return node;
    type_node *before = type_copy(node->type);
    pcodell_t *result = node;
    if (node->type && node->type->type == FUNCTION_TYPE)
        result = sConvertFunctionToRvalue(node, line, file);
    else if (node->type && node->type->type == ARRAY_TYPE)
        result = sConvertArrayToRvalue(node, line, file);
    else if (s_base(node->type) == BT_CHAR || s_base(node->type) == BT_INT)
        result = trn_integer_promotion(node);
    result->has_unconverted_type = 1;
    result->unconverted_type = before;
    return result;
}

type_node *sGetPtrdiff_t(int size) {
    const type_node *chosen = long_int_type;
    if (size == CharSize)
        chosen = char_type;
    else if (size == IntSize)
        chosen = int_type;
    else if (size == ShortIntSize)
        chosen = short_int_type;
    else if (size == ShortLongIntSize)
        chosen = short_long_int_type;
    type_node *t = type_copy(chosen);
    t->modifiers |= TM_SIGNED;
    return t;
}
