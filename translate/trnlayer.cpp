// The translation layer's predefined basic types and their sizes.
#include "translate/trnlayer.h"

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "translate/ptrans.h"
#include "translate/trn18.h"

type_node *long_double_type;
type_node *double_type;
type_node *float_type;
type_node *long_int_type;
type_node *short_long_int_type;
type_node *short_int_type;
type_node *int_type;
type_node *char_type;
type_node *unsigned_char_type;
type_node *void_type;
type_node *default_function_type;
type_node *void_function_type;

int LongDoubleSize;
int DoubleSize;
int FloatSize;
int LongIntSize;
int ShortLongIntSize;
int ShortIntSize;
int IntSize;
int CharSize;
int UCharSize;

symbol *VoidSym;

int plain_char_signed_flag = 1;
int suppress_integer_promotion_flag = 1;

static type_node *s_basic(int base, int modifiers, int *size) {
    type_node *t = type_create();
    t->type = BASIC_TYPE;
    t->data.basic.base = base;
    t->modifiers = static_cast<uint8_t>(modifiers);
    if (size)
        *size = ll_sizeof_type(t);
    return t;
}

// A function in program memory at the default ROM range, returning a copy of
// result located in RAM with far range.
static type_node *s_function(int modifiers, const type_node *result) {
    type_node *f = type_create();
    f->type = FUNCTION_TYPE;
    f->location = ROM_LOC;
    f->range = get_default_rom_range();
    f->modifiers = static_cast<uint8_t>(modifiers);
    f->next = type_copy(result);
    f->next->location = RAM_LOC;
    f->next->range = FAR_RANGE;
    return f;
}

void trnInitialize(void) {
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
    void_function_type = s_function(TM_PROTOTYPED, void_type);
}
