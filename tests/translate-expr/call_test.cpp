// Calls and arguments.
#include "exprfixture.h"

namespace {

// Translates calls and checks the argument chain, the conversions and the messages. The call()
// helper takes a callee name and a list of functions that make the arguments, walks the parameters
// beside them, links the argument nodes and hands the chain to trn_call(). The makers are plain
// function pointers, so the lambdas capture nothing and reach their operands by object name or as
// constants. Two tests build the chain by hand, for a callee not yet declared and for one that is
// no function.
class ExprCall : public ExprTest {
protected:
    // The arguments of a call translated as the tree grammar does: each one
    // against the parameter at its position, chained through left and
    // closed by an I_NOP.
    pcodell_t *call(const char *callee, std::initializer_list<pcodell_t *(*)()> args) {
        return run([&] {
            pcodell_t *f = rv(callee);
            // The callee's value is a pointer to the function. Anything else leaves fn null or of
            // another type, and is_function then guards the reads of its function data.
            const type_node *fn = f->type->type == POINTER_TYPE ? f->type->next : nullptr;
            bool is_function = fn && fn->type == FUNCTION_TYPE;
            const param_node *param = is_function ? fn->data.function.params : nullptr;
            // Tells trnArg() that arguments past the parameter list are acceptable: the callee is
            // no function, has no prototype, or is variadic.
            int extra = !is_function || !(fn->modifiers & TM_PROTOTYPED) ||
                        (fn->modifiers & TM_VARIADIC);
            pcodell_t *first = nullptr, **link = &first;
            int number = 0;
            for (auto make : args) {
                // Numbering starts at 1, the form in which messages such as "type mismatch in
                // argument 2" name the argument.
                pcodell_t *arg = trnArg(make(), param, is_function ? f : nullptr, ++number, extra, 1, "t.c");
                // Once the parameters run out, param stays null and the remaining arguments are
                // made without one.
                if (param)
                    param = param->next;
                *link = arg;
                // link points at the left field of the last node, so the next argument, or the
                // closing I_NOP, lands there. With no arguments the I_NOP itself becomes first.
                link = &arg->left;
            }
            *link = trnNop(1, "t.c");
            return trn_call(f, first, 1, "t.c");
        });
    }
};

TEST_F(ExprCall, ArgumentChainEndsInNop) {
    object("c_f", function(sint(), {sint(), schar()}, TM_PROTOTYPED));
    pcodell_t *n = call("c_f", {[] { return k(CONST_CHAR, 1); }, [] { return k(CONST_CHAR, 2); }});
    // The first argument is the outer node and the second hangs on its left. Since the dump prints
    // left before right, the second appears above the first one's value.
    EXPECT_EQ(dump(n), shape(R"(
I_CALL16
  I_IDROM16(c_f)
  I_ARG16
    I_ARG8
      I_NOP
      I_CNST8(2)
    I_CNST16(1))"));
    // The converted sizes are summed: 2 bytes for the int parameter and 1 for the char.
    EXPECT_EQ(n->data.call.arg_bytes, 3);
    EXPECT_EQ(ll_sizeof_type(n->type), 2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprCall, ArgumentCounts) {
    object("c_one", function(voidt(), {sint()}, TM_PROTOTYPED));
    object("c_var", function(voidt(), {sint()}, TM_PROTOTYPED | TM_VARIADIC));
    pcodell_t *n = call("c_one", {[] { return k(CONST_CHAR, 1); }, [] { return k(CONST_CHAR, 2); }});
    EXPECT_EQ(numbers(), std::vector<int>{1204});
    EXPECT_EQ(messages[0].text, "too many arguments in function call");
    EXPECT_EQ(n->opcode, I_CALL);
    // The place of the surplus argument holds an I_NOP, so its value is not passed, and the call
    // is still built.
    EXPECT_EQ(n->right->left->opcode, I_NOP);
    messages.clear();
    // Two arguments beyond the single parameter are accepted because the callee is variadic.
    call("c_var", {[] { return k(CONST_CHAR, 1); }, [] { return k(CONST_CHAR, 2); },
                   [] { return k(CONST_CHAR, 3); }});
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprCall, UndeclaredFunctionPassesCharAsCharUnlessPromoted) {
    object("c_c", schar());
    pcodell_t *n = run([] {
        pcodell_t *f = rvalue(trnIdent("c_h", 1, 1, 1, "t.c"));
        pcodell_t *arg = trnArg(rv("c_c"), nullptr, f, 1, 1, 1, "t.c");
        arg->left = trnNop(1, "t.c");
        return trn_call(f, arg, 1, "t.c");
    });
    EXPECT_EQ(numbers(), std::vector<int>{2058});
    EXPECT_EQ(messages[0].text, "call of function without prototype");
    EXPECT_EQ(n->right->opcode, I_ARG8);
    // Turns integer promotion on. The same char argument went as one byte above and now goes as an
    // int.
    suppress_integer_promotion_flag = 0;
    pcodell_t *promoted = call("c_h", {[] { return rv("c_c"); }});
    EXPECT_EQ(promoted->right->opcode, I_ARG16);
}

TEST_F(ExprCall, FormattedOutputFunctionsAlwaysGetInt) {
    object("c_ch", schar());
    object("printf", function(sint(), {}, 0));
    object("printfx", function(sint(), {}, 0));
    object("vsprintf", function(sint(), {pointer_to(schar())}, TM_PROTOTYPED | TM_VARIADIC));
    object("c_fmt", pointer_to(schar()));
    EXPECT_EQ(call("printf", {[] { return rv("c_ch"); }})->right->opcode, I_ARG16);
    // This name merely begins with printf and keeps the one-byte argument, so the names are
    // matched whole.
    EXPECT_EQ(call("printfx", {[] { return rv("c_ch"); }})->right->opcode, I_ARG8);
    pcodell_t *v = call("vsprintf", {[] { return rv("c_fmt"); }, [] { return rv("c_ch"); }});
    // The char is the second argument, past the one declared parameter, hence the step through
    // left.
    EXPECT_EQ(v->right->left->opcode, I_ARG16);
    EXPECT_EQ(v->right->left->right->opcode, I_C8TO16S);
}

TEST_F(ExprCall, ArgumentsAreConvertedToTheirParameters) {
    object("c_conv", function(voidt(), {slong(), sint(), sint()}, TM_PROTOTYPED));
    object("c_i", sint());
    object("c_fl", flt());
    object("c_p", pointer_to(schar()));
    // The three arguments need different conversions: int widened to long, float cut to int, and a
    // pointer taken as an int, which is the one that draws a message.
    pcodell_t *n = call("c_conv", {[] { return rv("c_i"); }, [] { return rv("c_fl"); },
                                   [] { return rv("c_p"); }});
    EXPECT_EQ(numbers(), std::vector<int>{2054});
    EXPECT_EQ(messages[0].text, "suspicious pointer conversion");
    const pcodell_t *a1 = n->right, *a2 = a1->left, *a3 = a2->left;
    EXPECT_EQ(a1->opcode, I_ARG32);
    EXPECT_EQ(a1->right->opcode, I_C16TO32S);
    EXPECT_EQ(a2->right->opcode, I_CFTO16);
    EXPECT_EQ(a3->opcode, I_ARG16);
    // The pointer argument now carries a basic type, that of its int parameter, and needs no
    // conversion of width.
    EXPECT_EQ(a3->right->type->type, BASIC_TYPE);
}

TEST_F(ExprCall, RejectedArgumentsBecomeEmptyStatements) {
    object("c_int", function(voidt(), {sint()}, TM_PROTOTYPED));
    object("c_old", function(voidt(), {}, 0));
    type_node *big = aggregate("c_Big", STRUCT_TAG, {{"a", sint()}, {"b", sint()}});
    object("c_sarg", function(voidt(), {big}, TM_PROTOTYPED));
    object("c_s", aggregate("c_S", STRUCT_TAG, {{"a", sint()}}));
    object("c_vf", function(voidt(), {}, TM_PROTOTYPED));
    pcodell_t *n = call("c_int", {[] { return rv("c_s"); }});
    EXPECT_EQ(numbers(), std::vector<int>{1146});
    EXPECT_EQ(messages[0].text, "type mismatch in argument 1");
    // An I_NOP takes the place of the refused argument, so the chain stays linked and trn_call()
    // can still run on it.
    EXPECT_EQ(n->right->opcode, I_NOP);
    messages.clear();
    // A struct with the same leading members but of another size.
    call("c_sarg", {[] { return rv("c_s"); }});
    call("c_old", {[] { return k(CONST_CHAR, 1); },
                   [] { return trn_call(rv("c_vf"), trnNop(1, "t.c"), 1, "t.c"); }});
    // The first 1146 is the struct of the wrong size, the second the void call passed as argument
    // 2. The note about the missing prototype, 2058, comes last, after the arguments have been
    // translated.
    EXPECT_EQ(numbers(), (std::vector<int>{1146, 1146, 2058}));
    EXPECT_EQ(messages[1].text, "type mismatch in argument 2");
}

TEST_F(ExprCall, PointerQualifiersOfArguments) {
    object("c_takes_const", function(voidt(), {pointer_to(qualified(schar(), TQ_CONST))}, TM_PROTOTYPED));
    object("c_takes_plain", function(voidt(), {pointer_to(schar())}, TM_PROTOTYPED));
    object("c_pc", pointer_to(schar()));
    object("c_pk", pointer_to(qualified(schar(), TQ_CONST)));
    // Adding const to the pointee is silent; dropping it below gives 2066, the number a simple
    // assignment gives for the same pair.
    call("c_takes_const", {[] { return rv("c_pc"); }});
    EXPECT_TRUE(messages.empty());
    call("c_takes_plain", {[] { return rv("c_pk"); }});
    EXPECT_EQ(numbers(), std::vector<int>{2066});
}

TEST_F(ExprCall, CallOfANonFunctionIsTheCallee) {
    object("c_notf", sint());
    pcodell_t *callee = nullptr;
    pcodell_t *n = run([&] {
        pcodell_t *arg = trnArg(k(CONST_CHAR, 1), nullptr, nullptr, 1, 1, 1, "t.c");
        // Without a function to pass to, trnArg() already yields an I_NOP and records nothing,
        // which leaves 1202 as the only message of this call.
        EXPECT_EQ(arg->opcode, I_NOP);
        arg->left = trnNop(1, "t.c");
        return trn_call(callee = rv("c_notf"), arg, 1, "t.c");
    });
    EXPECT_EQ(n, callee);
    EXPECT_EQ(numbers(), std::vector<int>{1202});
    EXPECT_EQ(messages[0].text, "call of non-function");
}

}  // namespace
