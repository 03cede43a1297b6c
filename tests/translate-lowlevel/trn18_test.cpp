/*
 * Checks the builders that turn typed operands into low-level nodes: type sizes, constants,
 * folding, operator choice, memory access, members, calls, statements and casts. Operands come
 * from the fixtures as typed variables or constants; a builder reads their types to pick an
 * opcode, or folds constants to a new constant. Most tests run a table of cases through one loop,
 * and the node's opcode and data fields are then compared. Inputs with no valid translation are
 * expected to abort with an internal compiler error or to raise the error count. A few tests
 * change global state, such as the multi-bank stack flag, and have to allow for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "fixtures.h"
#include "frontend/asm.h"
#include "frontend/initdata.h"
#include "frontend/symtbl.h"
#include "options/options.h"
#include "support/cerror.h"
#include "translate/trn18.h"

using namespace fixtures;

namespace {

// ---------------------------------------------------------------------------
// Sizes

type_node *sue(int size) {
    // The size is reached through the tag and its definition, so both records are needed even for
    // a bare size. calloc leaves the other fields zero, which means no members and no name.
    tag_definition *d = static_cast<tag_definition *>(calloc(1, sizeof(tag_definition)));
    d->size = size;
    tag_record *tag = static_cast<tag_record *>(calloc(1, sizeof(tag_record)));
    tag->type = d;
    type_node *t = type_create();
    t->type = SUE_TYPE;
    t->data.sue.tag = tag;
    return t;
}

// The element type hangs on next, as a pointee does, so arrays nest: two rows of three 4-byte
// longs measure 2 * 3 * 4 = 24.
type_node *array_of(type_node *element, int count) {
    type_node *t = type_create();
    t->type = ARRAY_TYPE;
    t->data.array.count = count;
    t->next = element;
    return t;
}

// The location is ROM and the range decides how wide the function's address is: 2 bytes for near
// and 3 for far. The result type hangs on next.
type_node *function(int range, type_node *result) {
    type_node *t = type_create();
    t->type = FUNCTION_TYPE;
    t->location = ROM_LOC;
    t->range = range;
    t->next = result;
    return t;
}

// A pointer's size follows from where its pointee lies, not from the pointer's own placement: only
// far ROM needs 3 bytes. A function counts as its address. An array with count 0 measures one
// element, so s16 with count 0 gives 2.
TEST(LlSizeof, SizesOfTheTargetsTypes) {
    struct {
        type_node *type;
        int size;
    } cases[] = {
        {void_t(), 0},
        {s8(), 1},
        {u8(), 1},
        {s16(), 2},
        {basic(BT_INT, TM_SHORT), 2},
        {s24(), 3},
        {u24(), 3},
        {s32(), 4},
        {flt(), 4},
        {basic(BT_DOUBLE), 4},
        {sue(7), 7},
        {pointer(RAM_LOC, NEAR_RANGE), 2},
        {pointer(RAM_LOC, FAR_RANGE), 2},
        {pointer(ROM_LOC, NEAR_RANGE), 2},
        {pointer(ROM_LOC, FAR_RANGE), 3},
        {array_of(s16(), 5), 10},
        {array_of(s16(), 0), 2},
        {array_of(array_of(s32(), 3), 2), 24},
        {function(NEAR_RANGE, s16()), 2},
        {function(FAR_RANGE, s16()), 3},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ll_sizeof_type(c.type), c.size);
}

TEST(LlSizeofDeathTest, PointeeWithoutLocationOrRange) {
    type_node *p = pointer(RAM_LOC, FAR_RANGE);
    // The fixture sets a valid range, which is removed again here. Without it the choice between 2
    // and 3 bytes cannot be made, so the size computation stops.
    p->next->range = NO_RANGE;
    EXPECT_DEATH(ll_sizeof_type(p), "Internal compiler error");
    EXPECT_DEATH(ll_sizeof_type(basic(9)), "Internal compiler error");
}

TEST(LlSizeof, FramePointerFollowsTheMultiBankStack) {
    // The flag is a global option, so it is set explicitly before each reading and put back to 0
    // at the end; otherwise later tests would run with a 2-byte frame pointer.
    stack_multi_bank_flag = 0;
    EXPECT_EQ(ll_get_frame_pointer_size(), 1);
    stack_multi_bank_flag = 1;
    EXPECT_EQ(ll_get_frame_pointer_size(), 2);
    stack_multi_bank_flag = 0;
}

// ---------------------------------------------------------------------------
// Constants

TEST(LlConstants, MakersChooseTheNarrowestKind) {
    // The limits leave out the extreme values of each width: 254 is an unsigned char but 255 is
    // already an unsigned int, and -127 to 126 fit a signed char while -128 and 127 do not. 1- and
    // 2-byte words are cut to their width, so -127 is stored as 0x81. The 24-bit kind keeps the
    // sign-extended word: -8388607 stays 0xFF800001.
    struct {
        bool is_signed;
        int32_t value;
        int kind, opcode;
        uint32_t word;
    } cases[] = {
        {false, 0, CONST_UCHAR, I_CNST8, 0},
        {false, 254, CONST_UCHAR, I_CNST8, 254},
        {false, 255, CONST_UINT, I_CNST16, 255},
        {false, 65534, CONST_UINT, I_CNST16, 65534},
        {false, 65535, CONST_USHORT_LONG, I_CNST24, 65535},
        {false, 16777214, CONST_USHORT_LONG, I_CNST24, 16777214},
        {false, 16777215, CONST_ULONG, I_CNST32, 16777215},
        {false, -1, CONST_ULONG, I_CNST32, 0xFFFFFFFF},
        {true, -127, CONST_CHAR, I_CNST8, 0x81},
        {true, 126, CONST_CHAR, I_CNST8, 126},
        {true, -128, CONST_INT, I_CNST16, 0xFF80},
        {true, 127, CONST_INT, I_CNST16, 127},
        {true, -32767, CONST_INT, I_CNST16, 0x8001},
        {true, 32767, CONST_SHORT_LONG, I_CNST24, 32767},
        {true, -8388607, CONST_SHORT_LONG, I_CNST24, static_cast<uint32_t>(-8388607)},
        {true, 8388607, CONST_LONG, I_CNST32, 8388607},
        {true, -8388608, CONST_LONG, I_CNST32, static_cast<uint32_t>(-8388608)},
    };
    for (const auto &c : cases) {
        // The table stores signed values, so the cast turns the unsigned row with -1 into
        // 0xFFFFFFFF, the largest input.
        pcodell_t *n = c.is_signed ? ll_new_signed_const(c.value, 4, "t.c")
                                   : ll_new_unsigned_const(static_cast<uint32_t>(c.value), 4, "t.c");
        EXPECT_EQ(n->opcode, c.opcode) << c.value;
        EXPECT_EQ(ll_get_constant_value(n).kind, c.kind) << c.value;
        EXPECT_EQ(word_of(n), c.word) << c.value;
        ASSERT_NE(n->type, nullptr);
        EXPECT_TRUE(are_types_compatible(n->type, ll_get_constant_type(c.kind), 1)) << c.value;
        EXPECT_EQ(n->line, 4);
    }
    // The float maker takes the bit pattern of the number, not the number, so 2.5f goes through
    // float_bits first.
    pcodell_t *f = ll_new_float_const(float_bits(2.5f), 1, "t.c");
    EXPECT_EQ(f->opcode, I_CNSTF);
    EXPECT_EQ(get_float_constant_value(ll_get_constant_value(f)), 2.5f);
    EXPECT_EQ(f->type->data.basic.base, BT_FLOAT);
    // ll_constant leaves the type null, unlike the makers above. A caller that passes the node on
    // to a builder has to set the type first, as the cnst fixture does.
    EXPECT_EQ(ll_constant(CONST_UCHAR, 3, 1, "t.c")->type, nullptr);
}

TEST(LlConstants, TypesOfTheKinds) {
    // The array is indexed by constant kind, 0 to 8, so its order has to match the CONST_ values.
    // Kinds 2 and 3 carry TM_SHORT without TM_LONG and are 2 bytes wide; TM_SHORT together with
    // TM_LONG means 3 bytes.
    type_node *expected[] = {s8(), u8(), basic(BT_INT, TM_SIGNED | TM_SHORT),
                             basic(BT_INT, TM_SHORT), s24(), u24(),
                             s32(), u32(), flt()};
    for (int kind = 0; kind <= 8; kind++) {
        type_node *t = ll_get_constant_type(kind);
        EXPECT_TRUE(are_types_compatible(t, expected[kind], 0)) << kind;
        // The type of a constant has no placement of its own, so it must not look like an object
        // in RAM or ROM.
        EXPECT_EQ(t->location, NO_LOC);
        EXPECT_EQ(t->range, NO_RANGE);
    }
}

TEST(LlConstantsDeathTest, KindAboveEight) {
    // Kind 8, the float, is the last one, so 9 is the first number that has to be refused.
    EXPECT_DEATH(ll_constant(9, 0, 1, "t.c"), "Internal compiler error");
    EXPECT_DEATH(ll_get_constant_type(9), "Internal compiler error");
}

// ---------------------------------------------------------------------------
// Folding

using binary_builder = pcodell_t *(*)(pcodell_t *, pcodell_t *, int, const char *);

// One folding example. The kinds are given as plain numbers in CONST_ order, from 0 for signed
// char to 7 for unsigned long; the words are raw 32-bit patterns, so the bytes above the kind's
// width can be checked as well.
struct fold_case {
    const char *what;
    binary_builder builder;
    int left_kind;
    uint32_t left;
    int right_kind;
    uint32_t right;
    int kind;       // of the result
    uint32_t word;  // of the result
};

// The left kind sets the width and, except for comparisons, the kind of the result. For 1- and
// 2-byte kinds just the low bytes are replaced: 0xC8 + 0x64 = 0x12C, so 0x123400C8 becomes
// 0x1234002C. The 24-bit kinds are masked instead: 0xFFFFFF + 1 gives 0. Division truncates toward
// zero, so -7 / 2 is -3, or 0xFFFD. With a signed char divisor the unsigned char 200 is read as
// -56, and -56 / 2 = -28 is 0xE4.
TEST(LlFold, IntegerOperationsAtTheLeftWidth) {
    // Right shifts fill with zeros even for signed kinds: 0xF8 >> 1 is 0x7C. A 24-bit value is
    // masked first, so 0xFF800000 >> 23 gives 1. On a long, a count of 33 acts as 1. In 16 bits
    // 0x4001 << 2 is 0x10004, which leaves 0x0004 under the old upper half 0x5555. Comparisons
    // yield an unsigned char of 0 or 1 and read only the bytes of the kind, so 0x10005 equals 5 as
    // an unsigned int.
    const fold_case cases[] = {
        {"uchar 200+100 keeps the upper bytes", ll_add, 1, 0x123400C8, 1, 100, 1, 0x1234002C},
        {"int 0x7FFF+1", ll_add, 2, 0x7FFF, 2, 1, 2, 0x8000},
        {"short long 0xFFFFFF+1", ll_add, 4, 0xFFFFFF, 4, 1, 4, 0},
        {"ulong wraps", ll_add, 7, 0xFFFFFFFF, 7, 1, 7, 0},
        {"uchar 5-6", ll_sub, 1, 5, 1, 6, 1, 0xFF},
        {"uint 300*300", ll_mul, 3, 300, 3, 300, 3, 0x5F90},
        {"short long 0x800000*2", ll_mul, 5, 0x800000, 5, 2, 5, 0},
        {"int -7/2", ll_div, 2, 0xFFF9, 2, 2, 2, 0xFFFD},
        {"uint 65529/2", ll_div, 3, 0xFFF9, 3, 2, 3, 32764},
        {"uchar 200 / schar 2 is signed", ll_div, 1, 200, 0, 2, 1, 0xE4},
        {"schar -128/-1", ll_div, 0, 0x80, 0, 0xFF, 0, 0x80},
        {"short long -7/2", ll_div, 4, 0xFFFFF9, 4, 2, 4, 0xFFFFFD},
        {"ushort long 0xFFFFF9/2", ll_div, 5, 0xFFFFF9, 5, 2, 5, 0x7FFFFC},
        {"long min/-1", ll_div, 6, 0x80000000, 6, 0xFFFFFFFF, 6, 0x80000000},
        {"int -7%2", ll_mod, 2, 0xFFF9, 2, 2, 2, 0xFFFF},
        {"uint 65529%2", ll_mod, 3, 0xFFF9, 3, 2, 3, 1},
        {"schar -7%3", ll_mod, 0, 0xF9, 0, 3, 0, 0xFF},
        {"short long -7%2", ll_mod, 4, 0xFFFFF9, 4, 2, 4, 0xFFFFFF},
        {"long -7%2", ll_mod, 6, 0xFFFFFFF9, 6, 2, 6, 0xFFFFFFFF},
        {"ulong %", ll_mod, 7, 0xFFFFFFF9, 7, 16, 7, 9},
        {"uchar & keeps the upper bytes", ll_bitwise_and, 1, 0x1234FF0F, 1, 0xF0, 1, 0x1234FF00},
        {"uint |", ll_bitwise_or, 3, 0xAB000F00, 3, 0x00F0, 3, 0xAB000FF0},
        {"short long ^ on the whole word", ll_bitwise_xor, 5, 0x00FF00FF, 5, 0x0F00000F, 5, 0x0FFF00F0},
        {"schar -8 >> 1 is logical", ll_shift_right, 0, 0xF8, 1, 1, 0, 0x7C},
        {"uint 0x8000 >> 15", ll_shift_right, 3, 0x8000, 1, 15, 3, 1},
        {"short long >> masks to 24 bits", ll_shift_right, 4, 0xFF800000, 1, 23, 4, 1},
        {"long >> is unsigned", ll_shift_right, 6, 0x80000000, 1, 31, 6, 1},
        {"uchar 0x81 << 1", ll_shift_left, 1, 0x81, 1, 1, 1, 0x02},
        {"int << keeps the upper half", ll_shift_left, 2, 0x55554001, 1, 2, 2, 0x55550004},
        {"short long 0x800000 << 1", ll_shift_left, 4, 0x800000, 1, 1, 4, 0},
        {"long << 33 shifts by 1", ll_shift_left, 7, 1, 1, 33, 7, 2},
        {"lt signed", ll_less_than, 0, 0xFF, 0, 1, 1, 1},
        {"lt unsigned", ll_less_than, 1, 0xFF, 1, 1, 1, 0},
        {"gt short long signed", ll_greater_than, 4, 0x7FFFFF, 4, 0x800000, 1, 1},
        {"eq reads the kind's width", ll_equal, 3, 0x10005, 3, 5, 1, 1},
        {"eq different", ll_equal, 7, 5, 7, 6, 1, 0},
    };
    for (const fold_case &c : cases) {
        // Each operand is typed by its own kind, because the builders need types to decide whether
        // and how to fold. Both nodes are new for each row, so no row sees a constant changed by
        // another.
        pcodell_t *left = cnst(c.left_kind, c.left, ll_get_constant_type(c.left_kind));
        pcodell_t *right = cnst(c.right_kind, c.right, ll_get_constant_type(c.right_kind));
        pcodell_t *r = c.builder(left, right, 6, "f.c");
        ASSERT_TRUE(is_pcodell_constant(r)) << c.what;
        EXPECT_EQ(ll_get_constant_value(r).kind, c.kind) << c.what;
        EXPECT_EQ(word_of(r), c.word) << c.what << std::hex << " got " << word_of(r);
        // A folded constant comes back untyped, so the caller has to set the type before using it
        // as an operand again.
        EXPECT_EQ(r->type, nullptr) << c.what;
        EXPECT_EQ(r->line, 6) << c.what;
    }
}

// Reads the result as a float from the same union whose int32 member word_of reads. The opcode is
// checked first, since the float member means nothing for an integer constant.
float float_result(const pcodell_t *n) {
    EXPECT_EQ(n->opcode, I_CNSTF);
    return n->data.expr.cnst.value.value.float32;
}

TEST(LlFold, FloatOperationsInSinglePrecision) {
    EXPECT_EQ(float_result(ll_add(fcnst(1.5f), fcnst(2.25f), 1, "t.c")), 3.75f);
    EXPECT_EQ(float_result(ll_sub(fcnst(1.5f), fcnst(2.25f), 1, "t.c")), -0.75f);
    EXPECT_EQ(float_result(ll_mul(fcnst(1.5f), fcnst(-4.0f), 1, "t.c")), -6.0f);
    EXPECT_EQ(float_result(ll_div(fcnst(1.0f), fcnst(0.5f), 1, "t.c")), 2.0f);
    // One third has no exact binary form, so equality with the float quotient shows that the
    // result was rounded to single precision.
    EXPECT_EQ(float_result(ll_div(fcnst(1.0f), fcnst(3.0f), 1, "t.c")), 1.0f / 3.0f);
    float nan = __builtin_nanf("");
    // Every comparison with a NaN gives 0, even NaN == NaN. Comparing the words would call two
    // equal NaN patterns equal, so the comparison has to be done on floats. The result is an
    // unsigned char, not a float.
    struct {
        binary_builder builder;
        float a, b;
        uint32_t result;
    } compares[] = {
        {ll_equal, 2.5f, 2.5f, 1}, {ll_equal, nan, nan, 0},       {ll_less_than, nan, 1.0f, 0},
        {ll_greater_than, nan, 1.0f, 0}, {ll_less_than, -1.0f, 1.0f, 1},
        {ll_greater_than, -1.0f, 1.0f, 0},
    };
    for (const auto &c : compares) {
        pcodell_t *r = c.builder(fcnst(c.a), fcnst(c.b), 1, "t.c");
        EXPECT_EQ(r->opcode, I_CNST8);
        EXPECT_EQ(ll_get_constant_value(r).kind, CONST_UCHAR);
        EXPECT_EQ(word_of(r), c.result);
    }
}

// An integer division by a constant zero is left to run time (a constant
// expression that needs it reports it where it is evaluated); a float one
// folds to what IEEE single precision gives: a signed infinity, NaN for 0/0.
TEST(LlFold, ZeroDivisorIsLeftToRunTimeUnlessFloat) {
    // The last divisor is 0xFFFF0000 as an unsigned int. Its low 16 bits are 0, so it counts as
    // zero although the word is not.
    struct {
        binary_builder builder;
        pcodell_t *left, *right;
    } cases[] = {
        {ll_div, cnst(1, 7, u8()), cnst(1, 0, u8())},
        {ll_mod, cnst(1, 7, u8()), cnst(1, 0, u8())},
        {ll_div, cnst(6, 7, s32()), cnst(6, 0, s32())},
        {ll_mod, cnst(3, 7, u16()), cnst(3, 0xFFFF0000u, u16())},
    };
    for (const auto &c : cases) {
        pcodell_t *r = c.builder(c.left, c.right, 1, "t.c");
        // The result must be a new node with both operands still attached, so the division stays
        // in the tree. A folded constant would have lost them.
        EXPECT_TRUE(r != c.left && r->left == c.left && r->right == c.right);
    }
    struct {
        float dividend, divisor;
        uint32_t bits;
    } floats[] = {
        {7.0f, 0.0f, 0x7F800000u}, {7.0f, -0.0f, 0xFF800000u}, {-7.0f, 0.0f, 0xFF800000u},
        {-7.0f, -0.0f, 0x7F800000u},
    };
    // The bits are compared so that the sign of the infinity is fixed: it is negative exactly when
    // one of the operands is negative, and negative zero counts as negative here.
    for (const auto &f : floats)
        EXPECT_EQ(float_bits(float_result(ll_div(fcnst(f.dividend), fcnst(f.divisor), 1, "t.c"))),
                  f.bits);
    // A NaN is unequal to everything, itself included, so it can't be checked with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(float_result(ll_div(fcnst(0.0f), fcnst(-0.0f), 1, "t.c"))));
}

TEST(LlFold, BitwiseNotChangesTheConstantInPlace) {
    // Only the bytes of the kind are flipped for 1- and 2-byte kinds: 0x12345600 becomes
    // 0x123456FF. A 24-bit constant is cut to its width, so ~1 is 0x00FFFFFE with a zero top byte.
    struct {
        int kind;
        uint32_t word, result;
    } cases[] = {
        {1, 0x12345600, 0x123456FF},
        {2, 0x12340000, 0x1234FFFF},
        {5, 0x00000001, 0x00FFFFFE},
        {7, 0x0F0F0F0F, 0xF0F0F0F0},
    };
    for (const auto &c : cases) {
        pcodell_t *n = cnst(c.kind, c.word, ll_get_constant_type(c.kind));
        // The operand node itself is returned with a new word. Anyone who still holds a pointer to
        // the constant sees the complemented value, so a shared constant has to be copied first.
        EXPECT_EQ(ll_bitwise_not(n, 1, "t.c"), n);
        EXPECT_EQ(word_of(n), c.result);
    }
    EXPECT_EQ(ll_bitwise_not(var(s24()), 1, "t.c")->opcode, I_COM24);
}

TEST(LlFoldDeathTest, ShiftsOfFloatsOrWideCounts) {
    EXPECT_DEATH(ll_shift_left(fcnst(1.0f), cnst(1, 1, u8()), 1, "t.c"),
                 "Internal compiler error");
    // The count has to be a one-byte constant. Here the value 1 would be a fine count, but its
    // unsigned int kind is refused.
    EXPECT_DEATH(ll_shift_right(cnst(3, 1, u16()), cnst(3, 1, u16()), 1, "t.c"),
                 "Internal compiler error");
}

// ---------------------------------------------------------------------------
// Operator choice

struct choice_case {
    const char *what;
    // Built while the table is being initialised, so a builder that aborts ends the run before the
    // loop can name the case.
    pcodell_t *node;
    int opcode;
};

// The width comes from the operand's size, and pointers count as unsigned integers of 2 or 3
// bytes. Multiply, divide, remainder and ordering have signed and unsigned forms; add, subtract,
// shifts and equality do not, as their opcodes carry no S or U. Double takes the float operators.
// Two constants of pointer type are not folded but still produce I_LT16U. A 9-byte struct has no
// width of its own and is assigned with I_MOVX.
TEST(LlOperators, ChosenByWidthSignednessAndKind) {
    const choice_case cases[] = {
        {"int + int", ll_add(var(s16()), var(s16()), 1, "t.c"), I_cop16},
        {"char + char", ll_add(var(s8()), var(u8()), 1, "t.c"), I_cop8},
        {"long + long", ll_add(var(s32()), var(s32()), 1, "t.c"), I_cop32},
        {"float + float", ll_add(var(flt()), var(flt()), 1, "t.c"), I_ADDF},
        {"far pointer + int", ll_add(var(ptr3()), var(s24()), 1, "t.c"), I_cop24},
        {"near pointer + int", ll_add(var(ptr2()), var(s16()), 1, "t.c"), I_cop16},
        {"short long - short long", ll_sub(var(s24()), var(s24()), 1, "t.c"), I_SUB24},
        {"float - float", ll_sub(var(flt()), var(flt()), 1, "t.c"), I_SUBF},
        {"pointer - pointer", ll_sub(var(ptr2()), var(ptr2()), 1, "t.c"), I_SUB16},
        {"schar * schar", ll_mul(var(s8()), var(s8()), 1, "t.c"), I_MUL8S},
        {"uchar * uchar", ll_mul(var(u8()), var(u8()), 1, "t.c"), I_MUL8U},
        {"long * long", ll_mul(var(s32()), var(s32()), 1, "t.c"), I_MUL32S},
        {"float * float", ll_mul(var(flt()), var(flt()), 1, "t.c"), I_MULF},
        {"ulong / ulong", ll_div(var(u32()), var(u32()), 1, "t.c"), I_DIV32U},
        {"int / int", ll_div(var(s16()), var(s16()), 1, "t.c"), I_DIV16S},
        {"float / float", ll_div(var(flt()), var(flt()), 1, "t.c"), I_DIVF},
        {"short long % short long", ll_mod(var(s24()), var(s24()), 1, "t.c"), I_MOD24S},
        {"uint % uint", ll_mod(var(u16()), var(u16()), 1, "t.c"), I_MOD16U},
        {"long & long", ll_bitwise_and(var(s32()), var(s32()), 1, "t.c"), I_cop32},
        {"uchar | uchar", ll_bitwise_or(var(u8()), var(u8()), 1, "t.c"), I_cop8},
        {"int ^ int", ll_bitwise_xor(var(s16()), var(s16()), 1, "t.c"), I_cop16},
        {"~ulong", ll_bitwise_not(var(u32()), 1, "t.c"), I_COM32},
        {"schar >> n has no signed form", ll_shift_right(var(s8()), var(u8()), 1, "t.c"), I_SHR8},
        {"long >> n", ll_shift_right(var(s32()), var(u8()), 1, "t.c"), I_SHR32},
        {"int << n", ll_shift_left(var(s16()), var(u8()), 1, "t.c"), I_SHL16},
        {"uint < uint", ll_less_than(var(u16()), var(u16()), 1, "t.c"), I_LT16U},
        {"schar < schar", ll_less_than(var(s8()), var(s8()), 1, "t.c"), I_LT8S},
        {"pointer < pointer is unsigned", ll_less_than(var(ptr3()), var(ptr3()), 1, "t.c"), I_LT24U},
        {"float < float", ll_less_than(var(flt()), var(flt()), 1, "t.c"), I_LTF},
        {"long > long", ll_greater_than(var(s32()), var(s32()), 1, "t.c"), I_GT32S},
        {"ushort long > ushort long", ll_greater_than(var(u24()), var(u24()), 1, "t.c"), I_GT24U},
        {"float > float", ll_greater_than(var(flt()), var(flt()), 1, "t.c"), I_GTF},
        {"constant pointers are not folded", ll_less_than(cnst(3, 1, ptr2()), cnst(3, 2, ptr2()), 1, "t.c"), I_LT16U},
        {"float == float", ll_equal(var(flt()), var(flt()), 1, "t.c"), I_EQF},
        {"double == double", ll_equal(var(basic(BT_DOUBLE)), var(basic(BT_DOUBLE)), 1, "t.c"), I_EQF},
        {"short long == short long", ll_equal(var(s24()), var(s24()), 1, "t.c"), I_EQ24},
        {"pointer == pointer", ll_equal(var(ptr2()), var(ptr2()), 1, "t.c"), I_EQ16},
        {"test far pointer", ll_test(var(ptr3()), 1, "t.c"), I_TST24},
        {"test char", ll_test(var(u8()), 1, "t.c"), I_TST8},
        {"test long", ll_test(var(s32()), 1, "t.c"), I_TST32},
        {"test float", ll_test(var(flt()), 1, "t.c"), I_TSTF},
        {"uchar += ", ll_add_assign(var(u8()), var(u8()), 1, "t.c"), I_cop8A},
        {"pointer += ", ll_add_assign(var(ptr3()), var(s24()), 1, "t.c"), I_cop24A},
        {"float += ", ll_add_assign(var(flt()), var(flt()), 1, "t.c"), I_ADDFA},
        {"long -= ", ll_sub_assign(var(s32()), var(s32()), 1, "t.c"), I_SUB32A},
        {"float -= ", ll_sub_assign(var(flt()), var(flt()), 1, "t.c"), I_SUBFA},
        {"uint *= ", ll_mul_assign(var(u16()), var(u16()), 1, "t.c"), I_MUL16AU},
        {"float *= ", ll_mul_assign(var(flt()), var(flt()), 1, "t.c"), I_MULFA},
        {"schar /= ", ll_div_assign(var(s8()), var(s8()), 1, "t.c"), I_DIV8AS},
        {"float /= ", ll_div_assign(var(flt()), var(flt()), 1, "t.c"), I_DIVFA},
        {"ulong %= ", ll_mod_assign(var(u32()), var(u32()), 1, "t.c"), I_MOD32AU},
        {"short long %= ", ll_mod_assign(var(s24()), var(s24()), 1, "t.c"), I_MOD24AS},
        {"short long <<= ", ll_shift_left_assign(var(s24()), var(u8()), 1, "t.c"), I_SHL24A},
        {"schar >>= ", ll_shift_right_assign(var(s8()), var(u8()), 1, "t.c"), I_SHR8A},
        {"int &= ", ll_and_assign(var(s16()), var(s16()), 1, "t.c"), I_cop16A},
        {"long |= ", ll_or_assign(var(s32()), var(s32()), 1, "t.c"), I_cop32A},
        {"uchar ^= ", ll_xor_assign(var(u8()), var(u8()), 1, "t.c"), I_cop8A},
        {"assign 1", ll_assign(var(u8()), var(u8()), 1, 1, "t.c"), I_MOV8},
        {"assign 3", ll_assign(var(ptr3()), var(ptr3()), 3, 1, "t.c"), I_MOV24},
        {"assign 4", ll_assign(var(s32()), var(s32()), 4, 1, "t.c"), I_MOV32},
        {"assign block", ll_assign(var(sue(9)), var(sue(9)), 9, 1, "t.c"), I_MOVX},
    };
    // The names are compared instead of the numbers, so a failure prints the two operators in
    // readable form.
    for (const choice_case &c : cases)
        EXPECT_STREQ(pcodell_get_opcode_name(c.node->opcode), pcodell_get_opcode_name(c.opcode))
            << c.what;

    // Add, and, or and xor share one opcode per width, so the opcode check above can't tell them
    // apart: int & int and int ^ int are both I_cop16. The sub-operator in data.expr.cop is what
    // separates them, in the plain and the assigning forms alike.
    struct {
        pcodell_t *node;
        int cop;
    } cops[] = {
        {ll_add(var(s16()), var(s16()), 1, "t.c"), B_ADD},
        {ll_add_assign(var(s16()), var(s16()), 1, "t.c"), B_ADD},
        {ll_bitwise_and(var(s16()), var(s16()), 1, "t.c"), B_AND},
        {ll_bitwise_or(var(s16()), var(s16()), 1, "t.c"), B_OR},
        {ll_bitwise_xor(var(s16()), var(s16()), 1, "t.c"), B_XOR},
        {ll_and_assign(var(s16()), var(s16()), 1, "t.c"), B_AND},
        {ll_or_assign(var(s16()), var(s16()), 1, "t.c"), B_OR},
        {ll_xor_assign(var(s16()), var(s16()), 1, "t.c"), B_XOR},
    };
    for (const auto &c : cops)
        EXPECT_EQ(c.node->data.expr.cop, c.cop);
    // The size of a block move is kept in two fields, data.expr.size and data.size, and both have
    // to agree.
    pcodell_t *mov = ll_assign(var(sue(9)), var(sue(9)), 9, 1, "t.c");
    EXPECT_EQ(mov->data.expr.size, 9);
    EXPECT_EQ(mov->data.size, 9);
}

// Places the operand itself, which is what selects the RAM or ROM form of a step operator. The
// given type is changed and returned, so it must not be shared with another case.
type_node *located(type_node *t, int location) {
    t->location = location;
    t->range = FAR_RANGE;
    return t;
}

// The memory in the opcode is that of the stepped object, not of what it points to. ptr2 has a
// pointee in RAM, but placed in ROM it gives I_PSTINC16ROM; ptr3 points into ROM, but placed in
// RAM it gives I_PSTINC24RAM.
TEST(LlOperators, IncrementAndDecrementByWidthAndMemory) {
    using step_builder = pcodell_t *(*)(pcodell_t *, int, int, const char *);
    struct {
        step_builder builder;
        type_node *type;
        int opcode;
    } cases[] = {
        {ll_pre_increment, located(s16(), RAM_LOC), I_PREINC16RAM},
        {ll_pre_increment, located(u8(), ROM_LOC), I_PREINC8ROM},
        {ll_post_increment, located(ptr2(), ROM_LOC), I_PSTINC16ROM},
        {ll_post_increment, located(ptr3(), RAM_LOC), I_PSTINC24RAM},
        {ll_pre_decrement, located(s32(), RAM_LOC), I_PREDEC32RAM},
        {ll_pre_decrement, located(flt(), RAM_LOC), I_PREDECFRAM},
        {ll_post_decrement, located(flt(), ROM_LOC), I_PSTDECFROM},
        {ll_post_decrement, located(s24(), ROM_LOC), I_PSTDEC24ROM},
        {ll_pre_increment, located(sue(5), RAM_LOC), I_PREINCFRAM},  // neither integer nor pointer
    };
    for (const auto &c : cases) {
        pcodell_t *n = c.builder(var(c.type), 5, 1, "t.c");
        EXPECT_STREQ(pcodell_get_opcode_name(n->opcode), pcodell_get_opcode_name(c.opcode));
        // The step is stored as given. The builder doesn't scale it by the size of a pointee, as
        // the pointer cases show, so that has to be done before the call.
        EXPECT_EQ(n->data.expr.step, 5);
    }
}

TEST(LlOperatorsDeathTest, SizesOutsideTheFamily) {
    // Five bytes match none of the widths 1 to 4, and add has no block form as assignment does.
    EXPECT_DEATH(ll_add(var(sue(5)), var(sue(5)), 1, "t.c"), "Internal compiler error");
    // A long on the left combined with a near pointer on the right is refused for both subtraction
    // and addition, whereas a pointer on the left of an integer is accepted.
    EXPECT_DEATH(ll_sub(var(s32()), var(ptr2()), 1, "t.c"), "Internal compiler error");
    EXPECT_DEATH(ll_add(var(s32()), var(ptr2()), 1, "t.c"), "Internal compiler error");
}

// ---------------------------------------------------------------------------
// Indirection, identifiers, members

TEST(LlIndir, EveryIndirectionCode) {
    // The expected name is put together from a width and a memory, so five widths and four
    // memories cover all twenty codes without listing them.
    const char *widths[] = {"8", "16", "24", "32", "X"};
    // 7 stands for the sizes without a width of their own and selects the X form; the node still
    // records the true size.
    const int sizes[] = {1, 2, 3, 4, 7};
    struct {
        int location, range;
        const char *memory;
    } memories[] = {
        {RAM_LOC, NEAR_RANGE, "RAM8"},
        {RAM_LOC, FAR_RANGE, "RAM16"},
        {ROM_LOC, NEAR_RANGE, "ROM16"},
        {ROM_LOC, FAR_RANGE, "ROM24"},
    };
    for (const auto &m : memories)
        for (int w = 0; w < 5; w++) {
            // The operand has the same type in all rows, so the opcode can depend only on the
            // location and range passed to ll_indir, not on the operand's pointer type.
            pcodell_t *p = var(ptr2());
            // ll_indir has no line parameter and takes the position from its operand. The odd
            // number 31 shows that it was copied.
            p->line = 31;
            pcodell_t *n = ll_indir(p, sizes[w], m.location, m.range);
            std::string expected = std::string("I_IND") + widths[w] + m.memory;
            EXPECT_STREQ(pcodell_get_opcode_name(n->opcode), expected.c_str());
            EXPECT_EQ(n->data.expr.size, sizes[w]);
            EXPECT_EQ(n->data.size, sizes[w]);
            EXPECT_EQ(n->data.expr.flags & 1, 1);
            EXPECT_EQ(n->left, p);
            EXPECT_EQ(n->line, 31);
        }
    // The name table and the enumeration could shift together unnoticed, so one code is also fixed
    // by its number.
    EXPECT_EQ(ll_indir(var(ptr2()), 2, RAM_LOC, FAR_RANGE)->opcode, 236);
}

TEST(LlIndir, ReferenceRemovesOneIndirection) {
    pcodell_t *p = var(ptr2());
    pcodell_t *ind = ll_indir(p, 2, RAM_LOC, FAR_RANGE);
    // Taking the address of *p gives back the very node p, without a new node. An operand that is
    // not an indirection is returned unchanged, as the next check shows.
    EXPECT_EQ(ll_reference(ind, RAM_LOC, FAR_RANGE), p);
    EXPECT_EQ(ll_reference(p, ROM_LOC, NEAR_RANGE), p);
}

TEST(LlIndirDeathTest, ReferenceNeedsAKnownLocationAndRange) {
    // The location and range are checked even though the operand has no indirection to remove, so
    // a caller can't pass placeholders.
    EXPECT_DEATH(ll_reference(var(ptr2()), NO_LOC, FAR_RANGE), "Internal compiler error");
    EXPECT_DEATH(ll_reference(var(ptr2()), RAM_LOC, 7), "Internal compiler error");
}

TEST(LlIdent, StackOrMemoryOfTheSymbol) {
    // An AUTO symbol is on the stack whatever its type says about placement. For the other storage
    // classes, SC_NONE included, location and range of the type pick the opcode.
    struct {
        int sclass, location, range, opcode;
    } cases[] = {
        {AUTO, RAM_LOC, FAR_RANGE, I_IDSTK},
        {SC_STATIC, ROM_LOC, NEAR_RANGE, I_IDROM16},
        {SC_EXTERN, ROM_LOC, FAR_RANGE, I_IDROM24},
        {SC_NONE, RAM_LOC, NEAR_RANGE, I_IDRAM8},
        {SC_STATIC, RAM_LOC, FAR_RANGE, I_IDRAM16},
    };
    for (const auto &c : cases) {
        type_node *t = s16();
        t->location = c.location;
        t->range = c.range;
        symbol *s = named("v", t, c.sclass);
        pcodell_t *n = ll_ident(s, 2, "t.c");
        EXPECT_EQ(n->opcode, c.opcode);
        EXPECT_EQ(n->data.expr.var.sym, s);
        // The symbol is returned just for identifiers in ROM, where functions live. For RAM and
        // stack identifiers the answer is null, which callers have to expect.
        EXPECT_EQ(ll_get_function_sym(n), c.opcode == I_IDROM16 || c.opcode == I_IDROM24 ? s : nullptr);
    }
}

// Zeroes the whole record first, so the bit-field members are 0 unless given and a plain member
// needs just an offset and a type.
member_record member(int offset, type_node *type, int bitfield = 0, int bit_offset = 0,
                     int bit_width = 0) {
    member_record m{};
    m.offset = offset;
    m.type = type;
    m.is_bitfield = bitfield;
    m.bit_offset = bit_offset;
    m.bit_width = bit_width;
    return m;
}

// A struct lvalue at the address given by pointer, placed at location/range.
pcodell_t *struct_lvalue(pcodell_t *address, int location, int range) {
    // The placement is given twice, to the indirection and to the struct type. Both must agree, or
    // the object would seem to lie in two different memories.
    pcodell_t *s = ll_indir(address, 6, location, range);
    s->type = sue(6);
    s->type->location = location;
    s->type->range = range;
    return s;
}

TEST(LlMember, NodesByMemoryWithTheMemberFields) {
    struct {
        int location, range, member_op, bitfield_op;
    } cases[] = {
        {ROM_LOC, NEAR_RANGE, I_MEMBERROM16, I_BITFROM16},
        {ROM_LOC, FAR_RANGE, I_MEMBERROM24, I_BITFROM24},
        {RAM_LOC, NEAR_RANGE, I_MEMBERRAM8, I_BITFRAM8},
        {RAM_LOC, FAR_RANGE, I_MEMBERRAM16, I_BITFRAM16},
    };
    // Location and range choose both the member and the bit-field operator, so each row checks the
    // two against the same memory.
    for (const auto &c : cases) {
        member_record m = member(3, s8());
        pcodell_t *s = struct_lvalue(var(ptr2()), c.location, c.range);
        pcodell_t *n = ll_member_access(s, &m, 4, "t.c");
        EXPECT_EQ(n->opcode, c.member_op);
        EXPECT_EQ(n->left, s);
        EXPECT_EQ(n->data.expr.member.offset, 3);
        // The flag follows the member's type: 1 for the signed char here, and 0 for the unsigned
        // bit-field below.
        EXPECT_EQ(n->data.expr.member.is_signed, 1);

        member_record b = member(1, u8(), 1, 2, 3);
        // A bit-field is never folded, also at a constant address.
        pcodell_t *at_constant = struct_lvalue(cnst(3, 0x100, ptr2()), c.location, c.range);
        pcodell_t *f = ll_member_access(at_constant, &b, 4, "t.c");
        EXPECT_EQ(f->opcode, c.bitfield_op);
        EXPECT_EQ(f->data.expr.member.offset, 1);
        EXPECT_EQ(f->data.expr.member.bit_offset, 2);
        EXPECT_EQ(f->data.expr.member.bit_size, 3);
        EXPECT_EQ(f->data.expr.member.is_signed, 0);
    }
}

TEST(LlMember, MemberOfAStructAtAConstantAddressFolds) {
    // The offset 3 is added at the width of the address, and a carry out of it is lost: 0xFFFE + 3
    // = 0x10001 leaves 0x0001 in 16 bits, and 0xFFFFFE + 3 leaves 0x000001 in 24. In a 2-byte
    // address the upper half of the word is untouched, so 0xABCDFFFE becomes 0xABCD0001.
    struct {
        uint32_t address;
        type_node *pointer_type;
        int kind;
        uint32_t result;
    } cases[] = {
        {0xFFFE, ptr2(), CONST_UINT, 0x0001},
        {0xABCDFFFE, ptr2(), CONST_UINT, 0xABCD0001},  // the upper half stays
        {0xFFFFFE, ptr3(), CONST_USHORT_LONG, 0x000001},
        {0x001000, ptr3(), CONST_USHORT_LONG, 0x001003},
    };
    for (const auto &c : cases) {
        member_record m = member(3, s32());
        pcodell_t *s = struct_lvalue(cnst(c.kind, c.address, c.pointer_type), RAM_LOC, FAR_RANGE);
        pcodell_t *r = ll_member_access(s, &m, 4, "t.c");
        ASSERT_TRUE(is_pcodell_constant(r));
        EXPECT_EQ(word_of(r), c.result);
        // The folded node is the address of the member, not its value, so its type is a pointer to
        // the member's type and the caller still has to add the indirection.
        ASSERT_TRUE(r->type && r->type->type == POINTER_TYPE);
        EXPECT_TRUE(are_types_compatible(r->type->next, s32(), 0));
        EXPECT_NE(r->type->next, m.type);  // a copy of the member's type
    }
}

TEST(LlMemberDeathTest, ConstantAddressOfAnotherSize) {
    member_record m = member(3, s32());
    // A 4-byte constant is neither a near nor a far address, so there is no width at which the
    // offset could be added.
    EXPECT_DEATH(ll_member_access(struct_lvalue(cnst(7, 1, u32()), RAM_LOC, FAR_RANGE), &m, 1, "t.c"),
                 "Internal compiler error");
    // The struct here is a plain identifier whose type was given no location, so no memory can be
    // chosen for the member.
    EXPECT_DEATH(ll_member_access(var(sue(4)), &m, 1, "t.c"), "Internal compiler error");
}

// ---------------------------------------------------------------------------
// Calls, arguments, returns and structure

pcodell_t *callee(type_node *result) {
    // ll_call finds the result type by going from the callee's pointer type to the function and on
    // to its next. var would make a stack identifier, so the opcode is changed to that of a
    // function in near ROM.
    type_node *f = function(NEAR_RANGE, result);
    type_node *p = type_create();
    p->type = POINTER_TYPE;
    p->next = f;
    pcodell_t *n = var(p);
    n->opcode = I_IDROM16;
    return n;
}

TEST(LlCall, ArgumentBytesAndResultSize) {
    pcodell_t *a1 = ll_arg(var(s16()), 0, 1, "t.c");
    // The nonzero second argument makes this I_ARGNOP. The node still records its size of 4, so
    // whoever adds up argument bytes has to look at the opcode and not just at the size.
    pcodell_t *a2 = ll_arg(var(s32()), 1, 1, "t.c");  // pushes nothing
    pcodell_t *a3 = ll_arg(var(u32()), 0, 1, "t.c");
    EXPECT_EQ(a1->opcode, I_ARG16);
    EXPECT_EQ(a1->data.size, 2);
    EXPECT_EQ(a1->left, nullptr);
    EXPECT_EQ(a2->opcode, I_ARGNOP);
    EXPECT_EQ(a2->data.size, 4);
    // Arguments are chained through left. ll_arg leaves that link null, so the caller connects
    // them and closes the list with a no-operation node.
    a1->left = a2;
    a2->left = a3;
    a3->left = ll_nop_statement(1, "t.c");
    pcodell_t *call = ll_call(callee(s16()), a1, 1, "t.c");
    EXPECT_EQ(call->opcode, I_CALL16);
    // The int adds 2 bytes, the argument that pushes nothing adds 0 and the unsigned long adds 4,
    // so the call has 6 bytes of arguments.
    EXPECT_EQ(call->data.call.arg_bytes, 6);
    EXPECT_EQ(call->data.size, 2);
    EXPECT_EQ(call->right, a1);

    struct {
        type_node *result;
        int opcode;
    } cases[] = {{void_t(), I_CALL}, {u8(), I_CALL8}, {ptr3(), I_CALL24},
                 {s32(), I_CALL32}, {sue(5), I_CALLX}};
    for (const auto &c : cases) {
        // A lone no-operation node is the empty argument list, which gives 0 bytes. The call
        // opcode follows the size of the result, and a struct uses the X form.
        pcodell_t *n = ll_call(callee(c.result), ll_nop_statement(1, "t.c"), 1, "t.c");
        EXPECT_EQ(n->opcode, c.opcode);
        EXPECT_EQ(n->data.call.arg_bytes, 0);
    }
    EXPECT_EQ(ll_arg(var(sue(6)), 0, 1, "t.c")->opcode, I_ARGX);
    EXPECT_EQ(ll_arg(var(s24()), 0, 1, "t.c")->opcode, I_ARG24);
}

TEST(LlCall, VoidArgumentIsAnError) {
    // The error count is global and may already be above 0 from earlier tests, so just the
    // difference is checked.
    unsigned errors = get_error_count();
    testing::internal::CaptureStdout();
    pcodell_t *a = ll_arg(var(void_t()), 0, 1, "t.c");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(get_error_count(), errors + 1);
    // An error doesn't stop the translation: a node still comes back, as I_ARGNOP with size 0, so
    // the argument list can be linked as usual.
    EXPECT_EQ(a->opcode, I_ARGNOP);
    EXPECT_EQ(a->data.size, 0);
}

TEST(LlStatements, ReturnsByValueSize) {
    symbol *label = named("ret");
    // A return without a value gets a no-operation node on the left, so code that walks the tree
    // finds a child there in both forms. That node takes the line of the statement.
    pcodell_t *none = ll_return_statement(nullptr, 4, label, 9, "t.c");
    EXPECT_EQ(none->opcode, I_RET);
    ASSERT_NE(none->left, nullptr);
    EXPECT_EQ(none->left->opcode, I_NOP);
    EXPECT_EQ(none->left->line, 9);
    EXPECT_EQ(none->data.jmp.size, 0);
    EXPECT_EQ(none->data.jmp.param_size, 4);
    EXPECT_EQ(none->data.jmp.label, label);
    // The opcode and jmp.size both come from the type of the value. A float returns like any
    // 4-byte value, a far pointer uses the 24-bit form, and a void expression gives plain I_RET
    // with size 0 even though it is present.
    struct {
        type_node *type;
        int opcode;
    } cases[] = {{void_t(), I_RET}, {u8(), I_RET8}, {s16(), I_RET16}, {ptr3(), I_RET24},
                 {flt(), I_RET32}, {sue(6), I_RETX}};
    for (const auto &c : cases) {
        pcodell_t *r = ll_return_statement(var(c.type), 2, label, 9, "t.c");
        EXPECT_EQ(r->opcode, c.opcode);
        EXPECT_EQ(r->data.jmp.size, ll_sizeof_type(c.type));
    }
}

TEST(LlStatements, SwitchFunctionMarkersAndJumps) {
    // The switch operator depends on the width alone; signed and unsigned selectors share it.
    int opcodes[] = {I_SWITCH8, I_SWITCH16, I_SWITCH24, I_SWITCH32};
    type_node *types[] = {u8(), s16(), s24(), u32()};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(ll_switch_statement(var(types[i]), nullptr, 1, "t.c")->opcode, opcodes[i]);

    // The return size isn't passed in but worked out from the symbol's function type: a long
    // result gives 4.
    symbol *f = named("f", function(NEAR_RANGE, s32()));
    pcodell_t *b = ll_function_begin(f, 3, 5, 10, "t.c");
    pcodell_t *e = ll_function_end(f, 3, 5, 20, "t.c");
    EXPECT_EQ(b->opcode, I_BFUNCT);
    EXPECT_EQ(e->opcode, I_EFUNCT);
    // The begin and end markers carry the same data, so a consumer of the end marker needn't look
    // back for the beginning.
    for (pcodell_t *n : {b, e}) {
        EXPECT_EQ(n->data.funct.sym, f);
        EXPECT_EQ(n->data.funct.param_size, 3);
        EXPECT_EQ(n->data.funct.frame_size, 5);
        EXPECT_EQ(n->data.funct.ret_size, 4);
    }
    EXPECT_EQ(e->line, 20);

    symbol *l = named("L");
    pcodell_t *cond = var(s16());
    pcodell_t *i = ll_if_statement(cond, l, 1, "t.c");
    EXPECT_EQ(i->opcode, I_IF);
    EXPECT_EQ(i->left, cond);
    EXPECT_EQ(i->data.jmp.label, l);
    EXPECT_EQ(ll_jump_statement(l, 1, "t.c")->data.jmp.label, l);
    EXPECT_EQ(ll_label(l, 1, "t.c")->data.label, l);
    pcodell_t *lor = ll_logical_or(var(s16()), var(s16()), l, 1, "t.c");
    EXPECT_EQ(lor->opcode, I_LOR);
    // The logical operators keep their label in data.expr.logic_label, unlike I_IF and I_JMP,
    // which use data.jmp.label.
    EXPECT_EQ(lor->data.expr.logic_label, l);
    EXPECT_EQ(ll_logical_and(var(s16()), var(s16()), l, 1, "t.c")->opcode, I_LAND);
    EXPECT_EQ(ll_logical_not(var(s16()), 1, "t.c")->opcode, I_LNOT);
    EXPECT_EQ(ll_right(var(s16()), var(s16()), 1, "t.c")->opcode, I_RIGHT);
    EXPECT_EQ(ll_left(var(s16()), var(s16()), 1, "t.c")->opcode, I_LEFT);
}

TEST(LlStatements, ConditionalExpressionShape) {
    symbol *l1 = named("L1"), *l2 = named("L2");
    // The tree has the form I_COND32(c, I_LEFT(I_CONDSEP(a, I_RIGHT(label l1, b)), label l2)).
    // Walked from left to right it gives c, a, l1, b, l2, so the false label comes right before
    // the second alternative and the end label after both.
    pcodell_t *c = var(s16()), *a = var(s32()), *b = var(s32());
    pcodell_t *n = ll_conditional(c, a, b, l1, l2, 3, "t.c");
    EXPECT_EQ(n->opcode, I_COND32);
    EXPECT_EQ(n->left, c);
    pcodell_t *joined = n->right;
    ASSERT_EQ(joined->opcode, I_LEFT);
    pcodell_t *sep = joined->left;
    ASSERT_EQ(sep->opcode, I_CONDSEP);
    EXPECT_EQ(joined->right->opcode, I_LABEL);
    EXPECT_EQ(joined->right->data.label, l2);
    EXPECT_EQ(sep->left, a);
    ASSERT_EQ(sep->right->opcode, I_RIGHT);
    EXPECT_EQ(sep->right->left->opcode, I_LABEL);
    EXPECT_EQ(sep->right->left->data.label, l1);
    EXPECT_EQ(sep->right->right, b);
    // Both labels are stored on the condition and on the separator, so each can be handled without
    // access to the other.
    for (pcodell_t *x : {n, sep}) {
        EXPECT_EQ(x->data.expr.cond.false_label, l1);
        EXPECT_EQ(x->data.expr.cond.end_label, l2);
        EXPECT_EQ(x->line, 3);
    }
    // The width comes from the alternatives, not from the condition, which stays an int
    // throughout: void gives plain I_COND and an 8-byte struct I_CONDX.
    EXPECT_EQ(ll_conditional(c, var(void_t()), var(void_t()), l1, l2, 3, "t.c")->opcode, I_COND);
    EXPECT_EQ(ll_conditional(c, var(sue(8)), var(sue(8)), l1, l2, 3, "t.c")->opcode, I_CONDX);
    EXPECT_EQ(ll_conditional(c, var(u8()), var(u8()), l1, l2, 3, "t.c")->opcode, I_COND8);
}

TEST(LlStatements, PragmaRecordsAndSections) {
    intptr_t words[LL_PRAGMA_WORDS] = {1, 7, 0, 0, 0, 1, 0, 0, 0, 0};
    char name[] = "isr";
    // The words are intptr_t so that a record can carry pointers next to numbers.
    words[3] = reinterpret_cast<intptr_t>(name);
    pcodell_t *p = ll_pragma(words, 7, "t.c");
    EXPECT_EQ(p->opcode, I_PRAGMA);
    // The whole record is compared, so the pointer in it has to be the same one. The node refers
    // to the caller's string without copying it, and the string must live as long as the node.
    EXPECT_EQ(memcmp(p->data.pragma, words, sizeof words), 0);

    sym_begin_module();
    char section[] = "mycode";
    // With 0 as the first word the record describes a section: word 3 holds its kind and word 4
    // its name. The result is I_SECTION with a section record in place of the raw words.
    intptr_t scn[LL_PRAGMA_WORDS] = {0, 7, 0, SCN_CODE, reinterpret_cast<intptr_t>(section),
                                     0, 0, 0, 0, 0};
    pcodell_t *s = ll_pragma(scn, 7, "t.c");
    EXPECT_EQ(s->opcode, I_SECTION);
    ASSERT_NE(s->data.section, nullptr);
    EXPECT_STREQ(s->data.section->name, "mycode");
    EXPECT_EQ(s->data.section->kind, SCN_CODE);
}

TEST(LlStatements, AssemblyTakesTheItemsPosition) {
    char file[] = "a.c";
    hinst item{};
    item.type = INST_HINST;
    item.line = 42;
    item.file = file;
    // ll_assembly takes no position, so line and file come from the item. The node keeps a pointer
    // to the item and not a copy, so the item has to outlive it.
    pcodell_t *n = ll_assembly(&item);
    EXPECT_EQ(n->opcode, I_ASM);
    EXPECT_EQ(n->data.asm_item, &item);
    EXPECT_EQ(n->line, 42);
    EXPECT_STREQ(n->file, "a.c");
}

TEST(LlStatements, StringLiteralBytesWithTheTerminator) {
    symbol *s = named("__string_0");
    char text[] = "hi";
    s->literal = text;
    // The length leaves out the terminator, yet the data gets one: "hi" with length 2 becomes the
    // three bytes 'h', 'i' and 0.
    s->literal_length = 2;
    initial_data *d = ll_initialize_string_literal(s);
    ASSERT_NE(d, nullptr);
    // The returned list is also attached to the symbol, so both names refer to the same records
    // and they must not be released twice.
    EXPECT_EQ(s->data.var.init, d);
    const uint8_t expected[] = {'h', 'i', 0};
    for (uint8_t byte : expected) {
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->kind, VALUE_INITIALIZER);
        EXPECT_EQ(d->value, byte);
        d = d->next;
    }
    // Nothing may follow the terminator; an extra record would make the object larger than the
    // string.
    EXPECT_EQ(d, nullptr);
    // A symbol that was given no literal yields null, not an empty string with a terminator.
    EXPECT_EQ(ll_initialize_string_literal(named("__string_1")), nullptr);
}

// ---------------------------------------------------------------------------
// Casts

struct cast_case {
    const char *what;
    type_node *source;
    bool constant;
    uint32_t word;  // of a constant source (its kind from the source type)
    type_node *target;
    int opcode;     // of the result; 0: the expression itself retyped
    // Has a meaning in rows with a constant source only; the default 0 is also the number of
    // CONST_CHAR.
    int kind = 0;         // of a converted constant
    uint32_t result = 0;  // word of a converted constant
};

// Picks the constant kind for an integer or pointer type from its size. Pointers are unsigned
// whatever their modifiers say. A float would be taken for a 4-byte integer, so the caller has to
// sort it out first.
int kind_of(const type_node *t) {
    switch (ll_sizeof_type(t)) {
    case 1: return t->type == BASIC_TYPE && (t->modifiers & TM_SIGNED) ? CONST_CHAR : CONST_UCHAR;
    case 2: return t->type == BASIC_TYPE && (t->modifiers & TM_SIGNED) ? CONST_INT : CONST_UINT;
    case 3: return t->type == BASIC_TYPE && (t->modifiers & TM_SIGNED) ? CONST_SHORT_LONG : CONST_USHORT_LONG;
    default: return t->type == BASIC_TYPE && (t->modifiers & TM_SIGNED) ? CONST_LONG : CONST_ULONG;
    }
}

// Narrowing has one operator per pair of widths, while widening follows the signedness of the
// source: an int to an unsigned short long is I_C16TO24S. Addresses are widened with zeros, even
// from a signed char. Between integers and pointers of the same width the expression is just
// retyped, with no node added.
TEST(LlCast, EveryPairOfScalarKinds) {
    // Worked constants: 300 is 0x12C and leaves 44 in a byte, and the float 300.0f gives the same
    // 44. The int 0x8000 is negative and widens to 0xFF8000. The far address 0x12345 cut to 16
    // bits is 0x2345. A constant pointer cast to an integer gets an unsigned kind even if the
    // target is signed, so a long target gives CONST_ULONG. The float -1.5f is truncated to -1,
    // stored as 0xFFFF.
    const cast_case cases[] = {
        // integer to integer
        {"(uchar) 300", s16(), true, 300, u8(), I_CNST8, CONST_UCHAR, 44},
        {"(schar) 0xFF", u16(), true, 0xFF, s8(), I_CNST8, CONST_CHAR, 0xFF},
        {"(long) -1 char", s8(), true, 0xFF, s32(), I_CNST32, CONST_LONG, 0xFFFFFFFF},
        {"(ushort long) int", s16(), true, 0x8000, u24(), I_CNST24, CONST_USHORT_LONG, 0xFF8000},
        {"(int) long", s32(), false, 0, s16(), I_C32TO16},
        {"(uchar) int", s16(), false, 0, u8(), I_C16TO8},
        {"(uchar) short long", s24(), false, 0, u8(), I_C24TO8},
        {"(char) long", s32(), false, 0, s8(), I_C32TO8},
        {"(int) short long", s24(), false, 0, s16(), I_C24TO16},
        {"(short long) long", u32(), false, 0, s24(), I_C32TO24},
        {"(long) schar", s8(), false, 0, s32(), I_C8TO32S},
        {"(long) uchar", u8(), false, 0, s32(), I_C8TO32U},
        {"(int) schar", s8(), false, 0, s16(), I_C8TO16S},
        {"(uint) uchar", u8(), false, 0, u16(), I_C8TO16U},
        {"(short long) schar", s8(), false, 0, s24(), I_C8TO24S},
        {"(short long) uchar", u8(), false, 0, u24(), I_C8TO24U},
        {"(short long) int", s16(), false, 0, u24(), I_C16TO24S},
        {"(short long) uint", u16(), false, 0, s24(), I_C16TO24U},
        {"(long) int", s16(), false, 0, u32(), I_C16TO32S},
        {"(long) uint", u16(), false, 0, s32(), I_C16TO32U},
        {"(long) short long", s24(), false, 0, s32(), I_C24TO32S},
        {"(long) ushort long", u24(), false, 0, s32(), I_C24TO32U},
        {"(uint) int", s16(), false, 0, u16(), 0},
        // pointer to pointer
        {"near to near", ptr2(), false, 0, pointer(ROM_LOC, NEAR_RANGE), 0},
        {"near to far", ptr2(), false, 0, ptr3(), I_C16TO24U},
        {"far to near", ptr3(), false, 0, pointer(ROM_LOC, NEAR_RANGE), I_C24TO16},
        {"constant near to far", ptr2(), true, 0x1234, ptr3(), I_CNST24, CONST_USHORT_LONG, 0x1234},
        {"constant far to near", ptr3(), true, 0x12345, ptr2(), I_CNST16, CONST_UINT, 0x2345},
        // pointer to integer
        {"near pointer to int", ptr2(), false, 0, s16(), 0},
        {"near pointer to char", ptr2(), false, 0, s8(), I_C16TO8},
        {"near pointer to short long", ptr2(), false, 0, s24(), I_C16TO24U},
        {"near pointer to long", ptr2(), false, 0, s32(), I_C16TO32U},
        {"far pointer to char", ptr3(), false, 0, u8(), I_C24TO8},
        {"far pointer to int", ptr3(), false, 0, s16(), I_C24TO16},
        {"far pointer to long", ptr3(), false, 0, s32(), I_C24TO32U},
        {"far pointer to short long", ptr3(), false, 0, s24(), 0},
        {"constant pointer to long", ptr3(), true, 0x123456, s32(), I_CNST32, CONST_ULONG, 0x123456},
        {"constant pointer to char", ptr2(), true, 0x1234, s8(), I_CNST8, CONST_UCHAR, 0x34},
        // integer to pointer
        {"char to near pointer", u8(), false, 0, ptr2(), I_C8TO16U},
        {"signed char to far pointer", s8(), false, 0, ptr3(), I_C8TO24U},
        {"int to near pointer", s16(), false, 0, ptr2(), 0},
        {"int to far pointer", s16(), false, 0, ptr3(), I_C16TO24U},
        {"short long to near pointer", s24(), false, 0, ptr2(), I_C24TO16},
        {"short long to far pointer", s24(), false, 0, ptr3(), 0},
        {"long to near pointer", s32(), false, 0, ptr2(), I_C32TO16},
        {"long to far pointer", u32(), false, 0, ptr3(), I_C32TO24},
        {"constant to near pointer", s32(), true, 0x12345678, ptr2(), I_CNST16, CONST_UINT, 0x5678},
        {"constant to far pointer", u8(), true, 0x80, ptr3(), I_CNST24, CONST_USHORT_LONG, 0x80},
        // float and integers
        {"(uchar) float", flt(), false, 0, u8(), I_CFTO8},
        {"(int) float", flt(), false, 0, s16(), I_CFTO16},
        {"(short long) float", flt(), false, 0, s24(), I_CFTO24},
        {"(long) float", flt(), false, 0, u32(), I_CFTO32},
        {"(float) uchar", u8(), false, 0, flt(), I_C8UTOF},
        {"(float) schar", s8(), false, 0, flt(), I_C8STOF},
        {"(float) uint", u16(), false, 0, flt(), I_C16UTOF},
        {"(float) int", s16(), false, 0, flt(), I_C16STOF},
        {"(float) ushort long", u24(), false, 0, flt(), I_C24UTOF},
        {"(float) short long", s24(), false, 0, flt(), I_C24STOF},
        {"(float) ulong", u32(), false, 0, flt(), I_C32UTOF},
        {"(float) long", s32(), false, 0, flt(), I_C32STOF},
        {"(float) -3", s16(), true, 0xFFFD, flt(), I_CNSTF, CONST_FLOAT, float_bits(-3.0f)},
        {"(int) -1.5f reads -1", flt(), true, float_bits(-1.5f), s16(), I_CNST16, CONST_INT, 0xFFFF},
        {"(uint) 2.5f", flt(), true, float_bits(2.5f), u16(), I_CNST16, CONST_UINT, 2},
        {"(uchar) 300.0f", flt(), true, float_bits(300.0f), u8(), I_CNST8, CONST_UCHAR, 44},
        {"(long) -70000.0f", flt(), true, float_bits(-70000.0f), s32(), I_CNST32, CONST_LONG,
         static_cast<uint32_t>(-70000)},
    };
    for (const cast_case &c : cases) {
        pcodell_t *e;
        if (c.constant) {
            // Float has to be picked out here because kind_of judges by size and would return an
            // integer kind for it.
            int kind = c.source->type == BASIC_TYPE && c.source->data.basic.base == BT_FLOAT
                           ? CONST_FLOAT
                           : kind_of(c.source);
            e = cnst(kind, c.word, c.source);
        } else {
            e = var(c.source);
        }
        pcodell_t *r = ll_cast(e, c.target, 8, "c.c");
        ASSERT_NE(r, nullptr) << c.what;
        ASSERT_NE(r->type, nullptr) << c.what;
        EXPECT_TRUE(are_types_compatible(r->type, c.target, 1)) << c.what;
        // The result has its own type node, so setting a location or range on it later doesn't
        // reach the type that was passed in.
        EXPECT_NE(r->type, c.target) << c.what << ": the target is copied";
        if (c.opcode == 0) {
            EXPECT_EQ(r, e) << c.what;
            continue;
        }
        EXPECT_STREQ(pcodell_get_opcode_name(r->opcode), pcodell_get_opcode_name(c.opcode)) << c.what;
        if (c.constant) {
            // A constant is converted without a new node, so the caller's pointer already refers
            // to the converted value and the old one is gone.
            EXPECT_EQ(r, e) << c.what << ": converted in place";
            EXPECT_EQ(ll_get_constant_value(r).kind, c.kind) << c.what;
            // Just the bytes that belong to the resulting kind are compared; what the conversion
            // leaves above them is left open. The chain of <= works because the kinds are numbered
            // by rising width, and float, the last, gets the full mask.
            uint32_t mask = c.kind <= CONST_UCHAR ? 0xFF : c.kind <= CONST_UINT ? 0xFFFF
                          : c.kind <= CONST_USHORT_LONG ? 0xFFFFFF : 0xFFFFFFFF;
            EXPECT_EQ(word_of(r) & mask, c.result) << c.what << std::hex << " got " << word_of(r);
        } else {
            EXPECT_EQ(r->left, e) << c.what;
            EXPECT_EQ(r->line, 8) << c.what;
        }
    }
}

TEST(LlCast, FloatToFloatIsUnchanged) {
    type_node *t = flt();
    pcodell_t *e = var(t);
    EXPECT_EQ(ll_cast(e, flt(), 1, "t.c"), e);
    // The type stays the very same node here, unlike the other successful casts, which attach a
    // copy of the target.
    EXPECT_EQ(e->type, t);
}

TEST(LlCast, PointerAndFloatDoNotConvert) {
    // Both directions are refused with the same message, also when a float is cast to a pointer.
    for (bool to_float : {true, false}) {
        type_node *t = to_float ? ptr2() : flt();
        pcodell_t *e = var(t);
        unsigned errors = get_error_count();
        testing::internal::CaptureStdout();
        pcodell_t *r = ll_cast(e, to_float ? flt() : ptr2(), 1, "t.c");
        std::string out = testing::internal::GetCapturedStdout();
        // After the error the expression is returned with its old type, so the caller gets a
        // usable node but can't assume that it has the target type.
        EXPECT_EQ(r, e);
        EXPECT_EQ(r->type, t);
        EXPECT_EQ(get_error_count(), errors + 1);
        EXPECT_NE(out.find("[1514] cast of a pointer to floating point is undefined"),
                  std::string::npos)
            << out;
    }
}

TEST(LlCastDeathTest, PairsWithoutAConversion) {
    // These pairs abort instead of counting an error: a struct source, even one as large as the
    // 2-byte target, a void target and an array target.
    EXPECT_DEATH(ll_cast(var(sue(2)), s16(), 1, "t.c"), "Internal compiler error");
    EXPECT_DEATH(ll_cast(var(s16()), void_t(), 1, "t.c"), "Internal compiler error");
    EXPECT_DEATH(ll_cast(var(u8()), array_of(u8(), 2), 1, "t.c"), "Internal compiler error");
}

}  // namespace
