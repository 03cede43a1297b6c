/*
 * Checks the numbers, type nodes and expression trees that the type layer produces for sizes,
 * usual arithmetic conversions, promotion, lvalue conversion and pointer differences. The tests
 * share global state: two flags steer the results, and trnInitialize builds the predefined nodes
 * from the plain-char flag as it stands at the call. SetUp therefore sets the flags first and
 * initializes afterwards, and a test that changes the plain-char flag must initialize again. The
 * promotion flag takes effect at once. Conversions receive the addresses of the operand pointers,
 * because they may put a new node in an operand's place.
 */
#include <gtest/gtest.h>

#include "fixtures.h"
#include "translate/ptrans.h"
#include "translate/trnlayer.h"

using namespace fixtures;

namespace {

class BasicTypes : public testing::Test {
protected:
    void SetUp() override {
        plain_char_signed_flag = 1;
        suppress_integer_promotion_flag = 1;
        trnInitialize();
    }
    // The flags are globals and outlive the fixture. The predefined nodes are not rebuilt here;
    // the next SetUp does that.
    void TearDown() override {
        plain_char_signed_flag = 1;
        suppress_integer_promotion_flag = 1;
    }
};

TEST_F(BasicTypes, PredefinedNodesAndSizes) {
    EXPECT_EQ(LongDoubleSize, 4);
    EXPECT_EQ(DoubleSize, 4);
    EXPECT_EQ(FloatSize, 4);
    EXPECT_EQ(LongIntSize, 4);
    EXPECT_EQ(ShortLongIntSize, 3);
    EXPECT_EQ(ShortIntSize, 2);
    EXPECT_EQ(IntSize, 2);
    EXPECT_EQ(CharSize, 1);
    EXPECT_EQ(UCharSize, 1);
    // Double and long double share the float base type, which matches their size of 4 above.
    EXPECT_EQ(double_type->data.basic.base, BT_FLOAT);
    EXPECT_EQ(long_double_type->data.basic.base, BT_FLOAT);
    EXPECT_TRUE(char_type->modifiers & TM_SIGNED);
    EXPECT_FALSE(unsigned_char_type->modifiers & TM_SIGNED);
    EXPECT_EQ(ll_sizeof_type(void_type), 0);

    // An assertion that stops the test, because the following lines dereference the symbol.
    ASSERT_NE(VoidSym, nullptr);
    EXPECT_STREQ(VoidSym->name, "__VoidSym");
    EXPECT_EQ(VoidSym->data.var.type, char_type);
    EXPECT_EQ(VoidSym->linkage, LINK_EXTERNAL);
    EXPECT_EQ(VoidSym->data.var.sclass, SC_EXTERN);
    EXPECT_EQ(char_type->location, RAM_LOC);
    EXPECT_EQ(char_type->range, FAR_RANGE);
    EXPECT_EQ(int_type->location, NO_LOC);

    EXPECT_EQ(default_function_type->type, FUNCTION_TYPE);
    EXPECT_EQ(default_function_type->location, ROM_LOC);
    EXPECT_EQ(default_function_type->range, get_default_rom_range());
    EXPECT_FALSE(default_function_type->modifiers & TM_PROTOTYPED);
    // The return type is compatible with int_type but must be a separate node: it carries RAM_LOC
    // and FAR_RANGE, while int_type itself has NO_LOC.
    EXPECT_TRUE(are_types_compatible(default_function_type->next, int_type, 0));
    EXPECT_NE(default_function_type->next, int_type);
    EXPECT_EQ(default_function_type->next->location, RAM_LOC);
    EXPECT_EQ(default_function_type->next->range, FAR_RANGE);
    EXPECT_TRUE(void_function_type->modifiers & TM_PROTOTYPED);
    EXPECT_EQ(void_function_type->next->data.basic.base, BT_VOID);
}

TEST_F(BasicTypes, PlainCharUnsigned) {
    plain_char_signed_flag = 0;
    // Without this second call char_type would still be the signed node that SetUp produced.
    trnInitialize();
    EXPECT_FALSE(char_type->modifiers & TM_SIGNED);
}

// The eight integral types of the conversion table, in its order.
type_node *integral(int i) {
    // The indices must stay in step with the rows and columns of s_table. An index outside 0 to 6
    // yields u32().
    switch (i) {
    case 0: return s8();
    case 1: return u8();
    case 2: return s16();
    case 3: return u16();
    case 4: return s24();
    case 5: return u24();
    case 6: return s32();
    default: return u32();
    }
}

// 'L' or 'R': whose type both operands have after the conversions.
const char *const s_table[8] = {
    "LRRRRRRR",  // char (signed)
    "LLRRRRRR",  // unsigned char
    "LLRRRRRR",  // int
    "LLLRRRRR",  // unsigned int
    "LLLLRRRR",  // short long
    "LLLLLRRR",  // unsigned short long
    "LLLLLLRR",  // long
    "LLLLLLLR",  // unsigned long
};

// With promotion on, char operands enter the table as int.
int promoted(int i, bool promotion) { return promotion && i < 2 ? 2 : i; }

TEST_F(BasicTypes, UsualArithmeticConversionsTable) {
    for (bool promotion : {false, true}) {
        // The flag has the opposite sense of the loop variable: 0 turns promotion on.
        suppress_integer_promotion_flag = promotion ? 0 : 1;
        for (int l = 0; l < 8; l++)
            for (int r = 0; r < 8; r++) {
                type_node *lt = integral(l), *rt = integral(r);
                pcodell_t *left = var(lt), *right = var(rt);
                // Different line numbers let the check below tell which operand a new node took
                // its position from.
                left->line = 1;
                right->line = 2;
                trnUsualArithmeticConversions(&left, &right);
                // For l = 0 and r = 1 with promotion on, both indices become 2, s_table[2][2] is
                // 'R' and int is expected. With promotion off, s_table[0][1] is 'R' and unsigned
                // char is expected.
                int pl = promoted(l, promotion), pr = promoted(r, promotion);
                type_node *expected = integral(s_table[pl][pr] == 'L' ? pl : pr);
                EXPECT_TRUE(are_types_compatible(left->type, expected, 0))
                    << l << "," << r << " promotion " << promotion;
                EXPECT_TRUE(are_types_compatible(right->type, expected, 0))
                    << l << "," << r << " promotion " << promotion;
                // Pointer equality shows that the very type nodes survive. Promotion is excluded
                // because it changes even a pair of equal chars.
                if (l == r && !promotion) {
                    EXPECT_EQ(left->type, lt) << "no conversion of compatible operands";
                    EXPECT_EQ(right->type, rt);
                }
                // A widening node takes the position of the operand whose type it takes.
                if (!promotion && ll_sizeof_type(lt) < ll_sizeof_type(rt)) {
                    EXPECT_EQ(left->line, 2);
                }
            }
    }
}

TEST_F(BasicTypes, ConversionsWithPromotionOn) {
    suppress_integer_promotion_flag = 0;
    // Two unsigned chars give signed int, since promotion comes before the table. In the pair u8
    // and u16 the char first becomes int, and then unsigned int wins over int.
    struct {
        type_node *left, *right;
        type_node *result;
    } cases[] = {
        {s8(), s8(), s16()},  {u8(), u8(), s16()}, {u8(), s8(), s16()},
        {u8(), u16(), u16()},   {s8(), s32(), s32()}, {s16(), u8(), s16()},
    };
    for (const auto &c : cases) {
        pcodell_t *left = var(c.left), *right = var(c.right);
        trnUsualArithmeticConversions(&left, &right);
        EXPECT_TRUE(are_types_compatible(left->type, c.result, 0));
        EXPECT_TRUE(are_types_compatible(right->type, c.result, 0));
    }
    // Without promotion two chars stay char and nothing is built.
    suppress_integer_promotion_flag = 1;
    pcodell_t *a = var(s8()), *b = var(s8());
    // The call may overwrite a and b, so the original pointers are kept for comparison.
    pcodell_t *a0 = a, *b0 = b;
    trnUsualArithmeticConversions(&a, &b);
    EXPECT_EQ(a, a0);
    EXPECT_EQ(b, b0);
}

// Int and short int agree in size and signedness and differ here by TM_SHORT alone, so the result
// depends on the order of the operands.
TEST_F(BasicTypes, EqualSizeAndSignednessTakesTheRightType) {
    // int + an int-sized constant (short int): the left becomes short int.
    pcodell_t *left = var(s16());
    pcodell_t *right = ll_new_signed_const(300, 1, "t.c");
    trnUsualArithmeticConversions(&left, &right);
    EXPECT_TRUE(left->type->modifiers & TM_SHORT);
    // With the constant on the left, the constant becomes int.
    pcodell_t *c = ll_new_signed_const(300, 1, "t.c");
    pcodell_t *v = var(s16());
    trnUsualArithmeticConversions(&c, &v);
    EXPECT_FALSE(c->type->modifiers & TM_SHORT);
    // The constant is still a constant node and has not been wrapped in a cast.
    EXPECT_EQ(c->opcode, I_CNST16);
}

TEST_F(BasicTypes, AnyFloatOperandMakesBothFloat) {
    for (int i = 0; i < 8; i++) {
        pcodell_t *left = var(integral(i)), *right = var(flt());
        trnUsualArithmeticConversions(&left, &right);
        EXPECT_EQ(left->type->data.basic.base, BT_FLOAT);
        EXPECT_EQ(ll_sizeof_type(left->type), 4);
        EXPECT_EQ(right->type->data.basic.base, BT_FLOAT);
        // A variable is converted at run time, so the integer operand ends up under a cast node.
        EXPECT_TRUE(is_opcode_cast(left->opcode));
    }
    // A constant is folded instead: the integer 3 becomes a float constant node holding 3.0. The
    // float stands on the left here, so the conversion works in both directions.
    pcodell_t *left = fcnst(1.0f), *right = cnst(CONST_UCHAR, 3, u8());
    trnUsualArithmeticConversions(&left, &right);
    EXPECT_EQ(right->opcode, I_CNSTF);
    EXPECT_EQ(right->data.expr.cnst.value.value.float32, 3.0f);
}

TEST_F(BasicTypes, IntegerPromotion) {
    pcodell_t *c = var(u8());
    // With promotion suppressed this entry point hands back the same node, whereas
    // s_do_integer_promotion does not look at the flag and converts.
    EXPECT_EQ(trn_integer_promotion(c), c);
    pcodell_t *p = s_do_integer_promotion(c);
    EXPECT_EQ(p->opcode, I_C8TO16U);  // unsigned char becomes signed int
    EXPECT_TRUE(are_types_compatible(p->type, int_type, 0));
    suppress_integer_promotion_flag = 0;
    EXPECT_EQ(trn_integer_promotion(var(s8()))->opcode, I_C8TO16S);
    // A 24-bit value is already wider than int and is returned untouched, even with promotion on.
    pcodell_t *sl = var(s24());
    EXPECT_EQ(trn_integer_promotion(sl), sl);
}

TEST_F(BasicTypes, LvalueToRvalue) {
    pcodell_t *k = cnst(CONST_UCHAR, 1, u8());
    suppress_integer_promotion_flag = 0;
    // A constant stays an 8-bit constant although promotion is on, and it gets no unconverted
    // type.
    EXPECT_EQ(trnLvalueToRvalue(k, 1, "t.c"), k);
    EXPECT_EQ(k->has_unconverted_type, 0);
    EXPECT_EQ(k->opcode, I_CNST8);

    // A char object promotes but remembers its char type.
    pcodell_t *c = ll_indir(var(ptr2()), 1, RAM_LOC, FAR_RANGE);
    c->type = s8();
    pcodell_t *r = trnLvalueToRvalue(c, 1, "t.c");
    EXPECT_EQ(r->opcode, I_C8TO16S);
    EXPECT_EQ(r->has_unconverted_type, 1);
    // The remembered type keeps the size at 1 byte, although the promoted value has 2.
    EXPECT_EQ(ll_sizeof_type(r->unconverted_type), 1);
    suppress_integer_promotion_flag = 1;

    // An array decays to a pointer to its element; sizeof still sees the array.
    type_node *element = s16();
    element->location = RAM_LOC;
    element->range = FAR_RANGE;
    type_node *array = type_create();
    array->type = ARRAY_TYPE;
    // Five elements of 2 bytes give the 10 bytes passed to ll_indir below and expected again from
    // the unconverted type.
    array->data.array.count = 5;
    array->location = RAM_LOC;
    array->range = FAR_RANGE;
    array->next = element;
    pcodell_t *address = var(ptr2());
    pcodell_t *a = ll_indir(address, 10, RAM_LOC, FAR_RANGE);
    a->type = array;
    pcodell_t *d = trnLvalueToRvalue(a, 1, "t.c");
    // The indirection is dropped: the result is the address node itself, now typed as a pointer.
    EXPECT_EQ(d, address);
    ASSERT_EQ(d->type->type, POINTER_TYPE);
    EXPECT_TRUE(are_types_compatible(d->type->next, s16(), 0));
    EXPECT_EQ(d->type->location, RAM_LOC);
    EXPECT_EQ(ll_sizeof_type(d->type), 2);
    EXPECT_EQ(d->has_unconverted_type, 1);
    EXPECT_EQ(ll_sizeof_type(d->unconverted_type), 10);

    // A function designator becomes a pointer to the function.
    pcodell_t *f = var(nullptr);
    f->opcode = I_IDROM16;
    f->type = default_function_type;
    pcodell_t *fp = trnLvalueToRvalue(f, 1, "t.c");
    // The designator node is retyped in place, and its function type moves to unconverted_type.
    EXPECT_EQ(fp, f);
    ASSERT_EQ(fp->type->type, POINTER_TYPE);
    EXPECT_EQ(fp->type->next, default_function_type);
    EXPECT_EQ(fp->unconverted_type->type, FUNCTION_TYPE);

    // Pointers, floats and structs are only marked.
    pcodell_t *x = var(flt());
    EXPECT_EQ(trnLvalueToRvalue(x, 1, "t.c"), x);
    EXPECT_EQ(x->has_unconverted_type, 1);
}

TEST_F(BasicTypes, PointerDifferenceTypes) {
    struct {
        int size;
        type_node *expected;
    } cases[] = {{1, s8()}, {2, s16()}, {3, s24()}, {4, s32()}};
    // The one-byte difference type must be signed even when plain char is unsigned, so the cases
    // run under both settings.
    for (int plain_signed : {1, 0}) {
        plain_char_signed_flag = plain_signed;
        trnInitialize();
        for (const auto &c : cases) {
            type_node *t = sGetPtrdiff_t(c.size);
            EXPECT_TRUE(are_types_compatible(t, c.expected, 0)) << c.size;
            // For size 2 the result is compatible with int_type yet must not be that shared node.
            EXPECT_NE(t, int_type);
        }
    }
}

}  // namespace
