// Identifiers, constants and the unary and postfix operators.
#include <cstring>

#include "exprfixture.h"
#include "optimise/opt18.h"
#include "translate/trnexprtypes.h"
#include "translate/trntype.h"

namespace {

using ExprUnary = ExprTest;

TEST_F(ExprUnary, ObjectIsAnLvalueIndirectionThroughItsAddress) {
    object("u_x", sint());
    pcodell_t *n = run([] { return lv("u_x"); });
    EXPECT_EQ(dump(n), shape("I_IND16RAM16\n  I_IDRAM16(u_x)"));
    // Bit 0 of the flags marks the node as an lvalue. The address below it has pointer type, which
    // is what the address operator later hands back.
    EXPECT_EQ(n->data.expr.flags & 1, 1);
    EXPECT_EQ(n->left->type->type, POINTER_TYPE);
    EXPECT_EQ(sym_lookup_sym("u_x", 0)->ref_count, 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprUnary, ArrayInDataMemoryIsReachedFar) {
    type_node *a = array_of(basic(BT_INT, TM_SIGNED), 5);
    // Both the array and its element are made near, because array_of() copied the range earlier
    // and the two no longer follow each other. The test then sees that the translator turns both
    // far. The size is 5 elements of 2 bytes, 10.
    a->range = NEAR_RANGE;
    a->next->range = NEAR_RANGE;
    object("u_arr", a);
    pcodell_t *n = run([] { return lv("u_arr"); });
    EXPECT_EQ(n->opcode, I_INDXRAM16);
    EXPECT_EQ(n->type->range, FAR_RANGE);
    EXPECT_EQ(n->type->next->range, FAR_RANGE);
    EXPECT_EQ(n->data.expr.size, 10);
}

// After the error the caller still gets a usable identifier node, tied to VoidSym and typed as
// char, so translation of the enclosing expression can go on.
TEST_F(ExprUnary, UndefinedNameStandsInAsVoidSym) {
    pcodell_t *n = run([] { return lv("u_nowhere"); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, 1105);
    EXPECT_EQ(messages[0].text, "symbol 'u_nowhere' has not been defined");
    EXPECT_TRUE(isPcodellIdentifier(n));
    EXPECT_EQ(n->data.expr.var.sym, VoidSym);
    EXPECT_EQ(n->type, char_type);
}

TEST_F(ExprUnary, CalledUndeclaredNameIsDeclaredAsFunctionReturningInt) {
    // The third argument is 1 for a name in call position. That turns the undeclared name into an
    // extern function at file level without a message; 2058 comes later, from the call itself.
    pcodell_t *n = run([] { return trnIdent("u_later", 1, 1, 1, "t.c"); });
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(n->opcode, I_IDROM16);
    EXPECT_EQ(n->type, default_function_type);
    symbol *sym = sym_lookup_sym("u_later", 0);
    ASSERT_NE(sym, nullptr);
    EXPECT_EQ(sym->linkage, LINK_EXTERNAL);
    EXPECT_EQ(sym->data.var.sclass, SC_EXTERN);
    EXPECT_EQ(sym->nesting_level, 0);
    // A nop node stands for the empty argument list.
    pcodell_t *call = run([&] { return trn_call(rvalue(n), trnNop(1, "t.c"), 1, "t.c"); });
    EXPECT_EQ(numbers(), std::vector<int>{2058});
    EXPECT_EQ(call->opcode, I_CALL16);
}

TEST_F(ExprUnary, EnumeratorIsConstantWithItsEnumerationType) {
    // The symbol is built by hand because object() has no way to set the enumerator fields. The
    // kind CONST_CHAR goes with the 8-bit type and gives an 8-bit constant.
    symbol *e = sym_create_symbol("u_RED", uchar(), LINK_NONE, SC_NONE);
    e->enum_flags = SYM_ENUM_CONSTANT;
    e->enum_value.kind = CONST_CHAR;
    e->enum_value.value.int32 = 5;
    sym_declare_symbol(e, 1, 1, "t.c");
    pcodell_t *n = run([] { return lv("u_RED"); });
    EXPECT_EQ(dump(n), shape("I_CNST8(5)"));
    EXPECT_EQ(n->type->data.basic.base, BT_CHAR);
    EXPECT_EQ(n->type->modifiers & TM_SIGNED, 0);
    // uchar() places its type in data memory, yet a constant occupies no object, so the resulting
    // type must carry no location.
    EXPECT_EQ(n->type->location, 0);
}

TEST_F(ExprUnary, IndexScalesTheIndexByTheElementSize) {
    object("u_ia", array_of(sint(), 5));
    object("u_i", schar());
    // The flag is global, so the previous value is put back right after the first call; the narrow
    // form below depends on optimisation being on.
    const int optimising = global_optimize_flag;
    global_optimize_flag = 0;
    pcodell_t *n = run([] { return trnIndex(lv("u_ia"), rv("u_i"), 1, "t.c"); });
    global_optimize_flag = optimising;
    // The signed index is widened before it is scaled: an index of 3 gives the offset 6, and -1
    // gives -2.
    EXPECT_EQ(dump(n), shape(R"(
I_IND16RAM16
  I_cop16(B_ADD)
    I_IDRAM16(u_ia)
    I_MUL16S
      I_C8TO16S
        I_IND8RAM16
          I_IDRAM16(u_i)
      I_CNST16(2))"));
    EXPECT_EQ(n->data.expr.flags & 1, 1);
    // While optimising, the offset into an object of under 256 bytes is
    // computed in 8 bits.
    pcodell_t *narrow = run([] { return trnIndex(lv("u_ia"), rv("u_i"), 1, "t.c"); });
    // For the indices 0 to 4 the product is at most 8, so it fits in 8 bits and the unsigned
    // widening leaves it unchanged.
    EXPECT_EQ(dump(narrow), shape(R"(
I_IND16RAM16
  I_cop16(B_ADD)
    I_IDRAM16(u_ia)
    I_C8TO16U
      I_MUL8U
        I_IND8RAM16
          I_IDRAM16(u_i)
        I_CNST8(2))"));
    // C allows the index and the array to change places. The operands keep their written order in
    // the sum, so the address is now the right child.
    pcodell_t *swapped = run([] { return trnIndex(rv("u_i"), lv("u_ia"), 1, "t.c"); });
    EXPECT_EQ(swapped->opcode, I_IND16RAM16);
    EXPECT_EQ(swapped->left->right->opcode, I_IDRAM16);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprUnary, IndexNeedsAPointerAndAnInteger) {
    object("u_j", sint());
    pcodell_t *first = nullptr;
    // The assignment inside the argument keeps the node that was passed in, so the test can
    // require that very node back, not an equal copy.
    pcodell_t *n = run([&] { return trnIndex(first = rv("u_j"), rv("u_j"), 1, "t.c"); });
    EXPECT_EQ(numbers(), std::vector<int>{1129});
    EXPECT_EQ(n, first);
}

TEST_F(ExprUnary, AddressOfRemovesTheIndirection) {
    object("u_ax", sint());
    // Taking the address peels off the indirection that lv() put on top, so no operator is added.
    // The size of 2 is that of the pointer, not of the int.
    pcodell_t *n = run([] { return trnReference(lv("u_ax"), 1, "t.c"); });
    EXPECT_EQ(dump(n), shape("I_IDRAM16(u_ax)"));
    ASSERT_EQ(n->type->type, POINTER_TYPE);
    EXPECT_EQ(n->type->location, RAM_LOC);
    EXPECT_EQ(n->type->range, FAR_RANGE);
    EXPECT_EQ(ll_sizeof_type(n->type), 2);
    EXPECT_EQ(n->type->qualifiers, 0);
}

TEST_F(ExprUnary, AddressOfProgramMemoryKeepsItsRangeAndQualifiers) {
    object("u_rom", qualified(in_rom(sint(), NEAR_RANGE), TQ_CONST));
    pcodell_t *n = run([] { return trnReference(lv("u_rom"), 1, "t.c"); });
    EXPECT_EQ(n->type->location, ROM_LOC);
    EXPECT_EQ(n->type->range, NEAR_RANGE);
    // The object's const shows on the result type itself, whereas the fixture's pointer_to()
    // clears the qualifiers of the pointer it makes.
    EXPECT_EQ(n->type->qualifiers, TQ_CONST);
    EXPECT_EQ(n->type->next->range, NEAR_RANGE);
}

// struct { char flag : 1; char c; } with a 1-bit field at bit 0.
static type_node *s_bit_struct(const char *tag) {
    type_node *field = ExprTest::basic(BT_CHAR);
    field->is_bitfield = 1;
    field->bit_width = 1;
    type_node *s = ExprTest::aggregate(tag, STRUCT_TAG, {{"flag", field}, {"c", ExprTest::basic(BT_CHAR)}});
    // aggregate() knows nothing of bit-fields, so the member record is completed here. The field
    // has byte 0 to itself, c follows at offset 1, and the size is set to 2 to agree with that.
    member_record *m = s->data.sue.tag->type->data.su.members;
    m->is_bitfield = 1;
    m->bit_width = 1;
    m->next->offset = 1;
    s->data.sue.tag->type->size = 2;
    return s;
}

TEST_F(ExprUnary, AddressOfBitFieldIsRefused) {
    object("u_bits", s_bit_struct("u_B"));
    pcodell_t *member = nullptr;
    pcodell_t *n = run([&] {
        // The member node is kept because a bit-field has no address of its own: the operator must
        // give the node back with its indirection still in place, which the dump below confirms.
        member = trnMemberAccess(lv("u_bits"), "flag", 1, 1, "t.c");
        return trnReference(member, 1, "t.c");
    });
    EXPECT_EQ(numbers(), std::vector<int>{1200});
    EXPECT_EQ(n, member);
    EXPECT_EQ(dump(member), shape("I_IND8RAM16\n  I_BITFRAM16\n    I_IND16RAM16\n      I_IDRAM16(u_bits)"));
}

struct indir_case {
    const char *name;
    int message;
};

TEST_F(ExprUnary, IndirectionErrorsReturnTheOperand) {
    object("u_int", sint());
    object("u_vp", pointer_to(voidt()));
    object("u_ip", pointer_to(aggregate("u_Inc", STRUCT_TAG, {})));
    for (indir_case c : {indir_case{"u_int", 1130}, {"u_vp", 1201}, {"u_ip", 1207}}) {
        // run() appends, so without this the comparison with a single number would fail from the
        // second case on.
        messages.clear();
        pcodell_t *operand = nullptr;
        pcodell_t *n = run([&] { return trnIndir(operand = rv(c.name), 1, "t.c"); });
        EXPECT_EQ(numbers(), std::vector<int>{c.message}) << c.name;
        EXPECT_EQ(n, operand) << c.name;
    }
    // The list still holds the message of the last case, u_ip, because clearing happens at the
    // start of a round.
    EXPECT_EQ(messages[0].text, "tag 'u_Inc' is incomplete");
    messages.clear();
    pcodell_t *pointer = nullptr;
    // Indexing scales by the size of the pointed-to type, so an incomplete tag stops it as well,
    // and the pointer operand comes back.
    EXPECT_EQ(run([&] { return trnIndex(pointer = rv("u_ip"), k(CONST_CHAR, 1), 1, "t.c"); }), pointer);
    EXPECT_EQ(numbers(), std::vector<int>{1207});
}

TEST_F(ExprUnary, IndirectionOfPointer) {
    object("u_p", pointer_to(slong()));
    pcodell_t *n = run([] { return trnIndir(rv("u_p"), 1, "t.c"); });
    // Two loads are expected: the inner one fetches the 2-byte pointer from u_p, the outer one
    // reaches the 4-byte long it points to.
    EXPECT_EQ(dump(n), shape("I_IND32RAM16\n  I_IND16RAM16\n    I_IDRAM16(u_p)"));
    EXPECT_EQ(n->data.expr.flags & 1, 1);
    EXPECT_EQ(ll_sizeof_type(n->type), 4);
}

TEST_F(ExprUnary, MemberThroughPointer) {
    type_node *s = aggregate("u_S", STRUCT_TAG, {{"a", sint()}, {"m", schar()}});
    object("u_sp", pointer_to(s));
    // The copy gives u_so a type node of its own, since s already serves as the pointee of u_sp
    // and the translator may change a type in place.
    object("u_so", type_copy(s));
    pcodell_t *n = run([] { return trnMemberAccess(rv("u_sp"), "m", 0, 1, "t.c"); });
    EXPECT_TRUE(messages.empty());
    // The fourth argument, 0, selects '->', so the pointer is loaded first by I_IND16RAM16. The
    // node above that load covers the whole struct of 2 + 1 = 3 bytes, and a, being 2 bytes long,
    // puts m at offset 2.
    EXPECT_EQ(dump(n), shape(R"(
I_IND8RAM16
  I_MEMBERRAM16
    I_IND24RAM16
      I_IND16RAM16
        I_IDRAM16(u_sp))"));
    EXPECT_EQ(n->left->data.expr.member.offset, 2);
    EXPECT_EQ(n->left->data.expr.member.is_signed, 1);
    EXPECT_EQ(n->data.expr.flags & 1, 1);
    pcodell_t *d = run([] { return trnMemberAccess(lv("u_so"), "a", 1, 1, "t.c"); });
    // With '.', the struct indirection sits directly on the object's address, one load fewer than
    // through the pointer.
    EXPECT_EQ(dump(d), shape("I_IND16RAM16\n  I_MEMBERRAM16\n    I_IND24RAM16\n      I_IDRAM16(u_so)"));
    EXPECT_TRUE(messages.empty());
}

// The operand's type decides the tree, not the operator written: the wrong form gets a warning and
// is then translated as the right one.
TEST_F(ExprUnary, MemberOperatorFormIsCorrectedWithAWarning) {
    type_node *s = aggregate("u_W", STRUCT_TAG, {{"a", sint()}});
    object("u_wp", pointer_to(s));
    object("u_wo", type_copy(s));
    pcodell_t *dot = run([] { return trnMemberAccess(rv("u_wp"), "a", 1, 1, "t.c"); });
    pcodell_t *arrow = run([] { return trnMemberAccess(lv("u_wo"), "a", 0, 1, "t.c"); });
    EXPECT_EQ(numbers(), (std::vector<int>{2062, 2063}));
    EXPECT_EQ(messages[0].text, "'->' operator expected, not '.'");
    // This struct is 2 bytes long, so its own indirection is I_IND16RAM16 as well. The node below
    // it tells the forms apart: a load of the pointer for dot, the plain address of the object for
    // arrow.
    EXPECT_EQ(dot->left->left->opcode, I_IND16RAM16);
    EXPECT_EQ(dot->left->left->left->opcode, I_IND16RAM16);
    EXPECT_EQ(arrow->left->left->opcode, I_IND16RAM16);
    EXPECT_EQ(arrow->left->left->left->opcode, I_IDRAM16);
}

TEST_F(ExprUnary, MemberErrorsReturnTheOperand) {
    object("u_mo", aggregate("u_M", STRUCT_TAG, {{"a", sint()}}));
    object("u_mi", pointer_to(aggregate("u_MI", STRUCT_TAG, {})));
    object("u_mn", sint());
    struct {
        const char *object, *member;
        int message;
        const char *text;
    } cases[] = {
        {"u_mo", "zz", 1205, "unknown member 'zz' in 'u_M'"},
        {"u_mi", "a", 1207, "tag 'u_MI' is incomplete"},
        {"u_mn", "a", 1151, "struct or union object designator expected"},
    };
    for (const auto &c : cases) {
        messages.clear();
        pcodell_t *operand = nullptr;
        pcodell_t *n = run([&] { return trnMemberAccess(operand = lv(c.object), c.member, 1, 1, "t.c"); });
        // This has to be an ASSERT, because the next check reads messages[0] and an empty vector
        // has no such element.
        ASSERT_EQ(numbers(), std::vector<int>{c.message}) << c.object;
        EXPECT_EQ(messages[0].text, c.text);
        EXPECT_EQ(n, operand);
    }
}

TEST_F(ExprUnary, Casts) {
    object("u_sc", schar());
    object("u_ci", sint());
    EXPECT_EQ(dump(run([] { return trnCast(rv("u_sc"), slong(), 1, "t.c"); })),
              shape("I_C8TO32S\n  I_IND8RAM16\n    I_IDRAM16(u_sc)"));
    EXPECT_EQ(dump(run([] { return trnCast(rv("u_ci"), uchar(), 1, "t.c"); })),
              shape("I_C16TO8\n  I_IND16RAM16\n    I_IDRAM16(u_ci)"));
    // The constant is folded to the low 8 bits: 300 - 256 = 44.
    pcodell_t *c = run([] { return trnCast(k(CONST_UINT, 300), uchar(), 1, "t.c"); });
    EXPECT_EQ(dump(c), shape("I_CNST8(44)"));
    EXPECT_EQ(c->type->modifiers & TM_SIGNED, 0);
    pcodell_t *v = nullptr;
    // A cast to void adds no conversion node; it returns the operand itself with its type changed,
    // so the type is checked on the same node.
    pcodell_t *n = run([&] { return trnCast(v = rv("u_ci"), voidt(), 1, "t.c"); });
    EXPECT_EQ(n, v);
    EXPECT_EQ(n->type->data.basic.base, BT_VOID);
    EXPECT_TRUE(messages.empty());
}

// Struct to int, float to pointer and pointer to float are all refused. The operand comes back
// with no conversion applied; the last check shows that it keeps its pointer type.
TEST_F(ExprUnary, CastErrors) {
    object("u_cs", aggregate("u_CS", STRUCT_TAG, {{"a", sint()}}));
    object("u_cp", pointer_to(sint()));
    object("u_cf", flt());
    pcodell_t *s = nullptr, *f = nullptr, *p = nullptr;
    EXPECT_EQ(run([&] { return trnCast(s = rv("u_cs"), sint(), 1, "t.c"); }), s);
    EXPECT_EQ(run([&] { return trnCast(f = rv("u_cf"), pointer_to(sint()), 1, "t.c"); }), f);
    pcodell_t *kept = run([&] { return trnCast(p = rv("u_cp"), flt(), 1, "t.c"); });
    EXPECT_EQ(numbers(), (std::vector<int>{1152, 1152, 1514}));
    EXPECT_EQ(kept, p);
    EXPECT_EQ(kept->type->type, POINTER_TYPE);
}

TEST_F(ExprUnary, SizeofMeasuresTheTypeBeforeConversion) {
    object("u_sa", array_of(sint(), 5));
    object("u_sz", schar());
    // Promotion is switched on so that a char measured after conversion would give 2. The expected
    // 1 shows that the type from before the conversion is used, just as the array gives 10 and not
    // the 2 of a pointer.
    suppress_integer_promotion_flag = 0;
    pcodell_t *array = run([] { return trnSizeofExpression(rv("u_sa"), 1, "t.c"); });
    pcodell_t *promoted = run([] { return trnSizeofExpression(rv("u_sz"), 1, "t.c"); });
    // The comma operator yields the converted value, so here the array has become a pointer of 2
    // bytes, even though the constant on the left is dropped and the right operand's own node is
    // what remains.
    pcodell_t *comma = run([] {
        return trnSizeofExpression(trnCommaExpression(k(CONST_CHAR, 0), rv("u_sa"), 1, "t.c"), 1,
                                   "t.c");
    });
    EXPECT_EQ(dump(array), shape("I_CNST16(10)"));
    EXPECT_EQ(dump(promoted), shape("I_CNST16(1)"));
    EXPECT_EQ(dump(comma), shape("I_CNST16(2)"));
    EXPECT_EQ(array->data.expr.cnst.value.kind, CONST_UINT);
    EXPECT_EQ(array->type->modifiers & TM_SIGNED, 0);
    EXPECT_TRUE(messages.empty());
}

// Type words of a type name: the kinds in order, a struct word naming tag.
static typehl *s_words(std::initializer_list<int> kinds, const char *tag = nullptr) {
    typehl *list = new_typehl();
    for (int kind : kinds) {
        typenodehl *word = new_typenodehl(kind);
        // A list holding D_STRUCT needs a tag, since strdup cannot take null.
        if (kind == D_STRUCT)
            word->data.su.name = strdup(tag);
        typehl_append(list, word);
    }
    return list;
}

TEST_F(ExprUnary, SizeofTypeName) {
    aggregate("u_Later", STRUCT_TAG, {});
    EXPECT_EQ(dump(run([] { return trn_sizeof_type(s_words({D_LONG}), 1, "t.c"); })),
              shape("I_CNST16(4)"));
    // The words run from the outside in, so this is a pointer to the struct; its size does not
    // depend on the tag being complete.
    EXPECT_EQ(dump(run([] { return trn_sizeof_type(s_words({D_POINTER, D_STRUCT}, "u_Later"), 1, "t.c"); })),
              shape("I_CNST16(2)"));
    EXPECT_TRUE(messages.empty());
    // The struct itself has no size yet. After the error the result is still a constant, 1, so the
    // caller has something to go on with.
    EXPECT_EQ(dump(run([] { return trn_sizeof_type(s_words({D_STRUCT}, "u_Later"), 1, "t.c"); })),
              shape("I_CNST16(1)"));
    EXPECT_EQ(numbers(), std::vector<int>{1165});
}

TEST_F(ExprUnary, IncompleteTagReferences) {
    type_node *inc = aggregate("u_T", STRUCT_TAG, {});
    EXPECT_EQ(run_int([&] { return trn_check_illegal_tag_reference(inc); }), 1);
    // An array needs the size of its element, so the check looks through it. A pointer does not
    // need the size of its pointee, so the check stops there and returns 0.
    EXPECT_EQ(run_int([&] { return trn_check_illegal_tag_reference(array_of(type_copy(inc), 2)); }), 1);
    EXPECT_EQ(run_int([&] { return trn_check_illegal_tag_reference(pointer_to(type_copy(inc))); }), 0);
    EXPECT_EQ(run_int([&] { return trn_check_illegal_tag_reference(sint()); }), 0);
    EXPECT_EQ(numbers(), (std::vector<int>{1165, 1165}));
    EXPECT_EQ(messages[0].text, "reference to incomplete tag 'u_T'");
}

TEST_F(ExprUnary, UnaryPlusPromotesOnlyWhenAsked) {
    object("u_pc", schar());
    pcodell_t *same = run([] { return trnUnaryPlus(rv("u_pc")); });
    EXPECT_EQ(same->opcode, I_IND8RAM16);
    EXPECT_EQ(same->has_unconverted_type, 0);
    suppress_integer_promotion_flag = 0;
    // An lvalue is passed this time: unary plus turns it into a value by itself before widening
    // the char to 16 bits.
    pcodell_t *wide = run([] { return trnUnaryPlus(lv("u_pc")); });
    EXPECT_EQ(wide->opcode, I_C8TO16S);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprUnary, UnaryMinus) {
    object("u_mu", uint());
    pcodell_t *folded = run([] { return trnUnaryMinus(k(CONST_UCHAR, 5), 1, "t.c"); });
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(folded->opcode, I_CNST8);
    EXPECT_EQ(folded->data.expr.cnst.value.kind, CONST_UCHAR);
    // Negation stays within the constant's 8 bits: 256 - 5 = 251.
    EXPECT_EQ(get_unsigned_constant_value(folded->data.expr.cnst.value), 251u);
    pcodell_t *f = run([] { return trnUnaryMinus(fk(2.5f), 1, "t.c"); });
    EXPECT_EQ(dump(f), shape("I_CNSTF(-2.500000)"));
    // Multiplying by -1 gives the bits an unsigned negation needs: 5 becomes 65531 at 16 bits. The
    // signed and the unsigned product agree in those low bits.
    pcodell_t *n = run([] { return trnUnaryMinus(rv("u_mu"), 1, "t.c"); });
    EXPECT_EQ(numbers(), std::vector<int>{2059});
    // The product is taken at the signed type of the width (the in-line
    // negation rules), its value of the operand's unsigned type.
    EXPECT_EQ(dump(n), shape(R"(
I_MUL16S
  I_IND16RAM16
    I_IDRAM16(u_mu)
  I_CNST16(-1))"));
    EXPECT_FALSE(trn_is_signed(n->type));
}

// translate is a plain function pointer, so the lambdas in the table must not capture anything;
// the operand reaches them as the parameter.
struct unary_error {
    pcodell_t *(*translate)(pcodell_t *);
    int message;
};

TEST_F(ExprUnary, WrongOperandsAreReturnedAfterTheMessage) {
    object("u_ws", aggregate("u_WS", STRUCT_TAG, {{"a", sint()}}));
    object("u_wf", flt());
    const unary_error cases[] = {
        {[](pcodell_t *o) { return trnUnaryPlus(o); }, 1149},
        {[](pcodell_t *o) { return trnUnaryMinus(o, 1, "t.c"); }, 1150},
        {[](pcodell_t *o) { return trnPreIncrement(o, 1, "t.c"); }, 1147},
        {[](pcodell_t *o) { return trnPostIncrement(o, 1, "t.c"); }, 1147},
        {[](pcodell_t *o) { return trnPreDecrement(o, 1, "t.c"); }, 1148},
        {[](pcodell_t *o) { return trnPostDecrement(o, 1, "t.c"); }, 1148},
    };
    for (const unary_error &c : cases) {
        messages.clear();
        pcodell_t *operand = nullptr;
        EXPECT_EQ(run([&] { return c.translate(operand = lv("u_ws")); }), operand);
        EXPECT_EQ(numbers(), std::vector<int>{c.message});
    }
    messages.clear();
    pcodell_t *operand = nullptr;
    // The complement accepts integers alone, so a float is enough to be refused here, while the
    // operators in the table need a struct to fail.
    EXPECT_EQ(run([&] { return trnBitwiseNot(operand = rv("u_wf"), 1, "t.c"); }), operand);
    EXPECT_EQ(numbers(), std::vector<int>{1140});
}

TEST_F(ExprUnary, BitwiseNot) {
    object("u_bn", sint());
    EXPECT_EQ(dump(run([] { return trnBitwiseNot(rv("u_bn"), 1, "t.c"); })),
              shape("I_COM16\n  I_IND16RAM16\n    I_IDRAM16(u_bn)"));
    // With promotion suppressed the complement is taken at 8 bits: 0x0F becomes 0xF0, which is
    // 240. At 16 bits it would be 65520.
    EXPECT_EQ(dump(run([] { return trnBitwiseNot(k(CONST_UCHAR, 0x0F), 1, "t.c"); })),
              shape("I_CNST8(240)"));
}

TEST_F(ExprUnary, IncrementsStepByThePointedToSize) {
    object("u_ii", sint());
    object("u_lp", pointer_to(slong()));
    object("u_ff", flt());
    object("u_kc", qualified(sint(), TQ_CONST));
    object("u_np", pointer_to(aggregate("u_NP", STRUCT_TAG, {})));
    pcodell_t *pre = run([] { return trnPreIncrement(lv("u_ii"), 1, "t.c"); });
    EXPECT_EQ(dump(pre), shape("I_PREINC16RAM\n  I_IND16RAM16\n    I_IDRAM16(u_ii)"));
    EXPECT_EQ(pre->data.expr.step, 1);
    // The opcode follows the 2-byte pointer being changed, the step follows the long it points to,
    // hence 16 in the name and a step of 4.
    pcodell_t *post = run([] { return trnPostIncrement(lv("u_lp"), 1, "t.c"); });
    EXPECT_EQ(dump(post), shape("I_PSTINC16RAM\n  I_IND16RAM16\n    I_IDRAM16(u_lp)"));
    EXPECT_EQ(post->data.expr.step, 4);
    pcodell_t *fl = run([] { return trnPreDecrement(lv("u_ff"), 1, "t.c"); });
    EXPECT_EQ(fl->opcode, I_PREDECFRAM);
    EXPECT_EQ(fl->data.expr.step, 1);
    EXPECT_TRUE(messages.empty());
    // Changing a const object is reported with 1102, but the node is still built. The incomplete
    // pointee below is different: it offers no size to step by, so the operand is returned.
    pcodell_t *k2 = run([] { return trnPostDecrement(lv("u_kc"), 1, "t.c"); });
    EXPECT_EQ(k2->opcode, I_PSTDEC16RAM);
    pcodell_t *operand = nullptr;
    EXPECT_EQ(run([&] { return trnPreIncrement(operand = lv("u_np"), 1, "t.c"); }), operand);
    EXPECT_EQ(numbers(), (std::vector<int>{1102, 1207}));
}

TEST_F(ExprUnary, CommaEvaluatesLeftThenGivesRight) {
    object("u_c1", sint());
    object("u_c2", slong());
    // Loading u_c1 is kept in the tree under I_RIGHT, while the type comes from the right operand,
    // a 4-byte long.
    pcodell_t *n = run([] { return trnCommaExpression(rv("u_c1"), rv("u_c2"), 1, "t.c"); });
    EXPECT_EQ(n->opcode, I_RIGHT);
    EXPECT_EQ(ll_sizeof_type(n->type), 4);
    pcodell_t *right = nullptr;
    // A constant on the left has no effect to preserve, so no I_RIGHT is built and the right
    // operand's node itself is the result.
    EXPECT_EQ(run([&] { return trnCommaExpression(k(CONST_CHAR, 1), right = rv("u_c2"), 1, "t.c"); }),
              right);
}

TEST_F(ExprUnary, LvalueCheck) {
    object("u_lv", sint());
    type_node *s = aggregate("u_LS", STRUCT_TAG, {{"a", sint()}});
    object("u_lf", function(s, {}, TM_PROTOTYPED));
    EXPECT_EQ(run_int([] { return trnConfirmLval(lv("u_lv")); }), 1);
    EXPECT_EQ(run_int([] { return trnConfirmLval(k(CONST_CHAR, 1)); }), 0);
    // A struct returned by a call is a value, not an object, and its member inherits that, so '.'
    // gives no lvalue here although it does for a declared struct.
    EXPECT_EQ(run_int([] {
                  pcodell_t *call = trn_call(rv("u_lf"), trnNop(1, "t.c"), 1, "t.c");
                  return trnConfirmLval(trnMemberAccess(call, "a", 1, 1, "t.c"));
              }),
              0);
    EXPECT_EQ(numbers(), (std::vector<int>{1101, 1101}));
    EXPECT_EQ(messages[0].text, "lvalue required");
}

}  // namespace
