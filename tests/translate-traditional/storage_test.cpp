// Local storage classes, static parameters with their "__f:N" aliases, frame
// offsets and the messages of declarations in korvash-traditional.
#include "traditional_fixture.h"

#include <algorithm>
#include <cstring>

#include "driver/main.h"
#include "ir/pcodell.h"
#include "options/options.h"
#include "translate/trn18.h"
#include "translate/trncall.h"
#include "translate/trndecl.h"
#include "translate/trnfunction.h"
#include "translate/trninit.h"
#include "translate/trnlayer.h"
#include "translate/trnstmt.h"
#include "translate/trnunary.h"
#include "translate/trnunit.h"

namespace {

// Declares functions, parameters and locals from word lists and checks the storage class, section,
// frame offset, alias and messages each one gets. begin_definition opens a function and leaves its
// symbol in definition; declarations up to end_definition are its locals, and those made outside
// are at file scope. default_local_storage_class and stack_multi_bank_flag are global settings
// that take effect when a declaration is processed, so a test sets them before the declarations
// they should affect. Messages pile up over a test, so their order is checked as well as their
// numbers.
class Storage : public TraditionalTest {};

// Gives null when no such symbol exists, which tests use to show that a name was never declared.
symbol *file_symbol(const char *name) { return sym_lookup_sym(name, 2); }

// The class a local and a parameter get without one, by default class.
TEST_F(Storage, DefaultClassOfLocalsAndParameters) {
    struct Row {
        int option;
        // The last row differs between the two: with an overlay default the locals become overlay,
        // but the parameters become static.
        int local, param;
    } rows[] = {{AUTO, AUTO, AUTO}, {SC_STATIC, SC_STATIC, SC_STATIC},
                {SC_OVERLAY, SC_OVERLAY, SC_STATIC}};
    int n = 0;
    for (const Row &row : rows) {
        // Set before the definition begins, because the parameters get their class there.
        default_local_storage_class = row.option;
        std::string f = "dc_f" + std::to_string(n++);
        // The parameters are given twice, once in the function's type and once as the definition's
        // own declarations.
        begin_definition(f.c_str(), words({function_word({{"p", words({"int"})}}), "void"}),
                         {{"p", words({"int"})}});
        symbol *local = declare("l", words({"int"}));
        symbol *param = sym_lookup_sym("p", 0);
        ASSERT_TRUE(local && param) << row.option;
        EXPECT_EQ(local->data.var.sclass, row.local) << row.option;
        EXPECT_EQ(param->data.var.sclass, row.param) << row.option;
        // Only an overlay local sets the flag; in the static and auto rows it stays clear.
        EXPECT_EQ(definition->has_overlay_locals, row.local == SC_OVERLAY) << row.option;
        // Objects at file scope and explicit classes are not affected.
        symbol *explicit_auto = declare("a", words({"auto int"}));
        ASSERT_NE(explicit_auto, nullptr);
        EXPECT_EQ(explicit_auto->data.var.sclass, AUTO);
        end_definition();
    }
    EXPECT_TRUE(numbers().empty());
    // The default is still overlay from the last row, yet an object at file scope keeps no class
    // at all.
    symbol *global = declare("dc_global", words({"int"}));
    EXPECT_EQ(global->data.var.sclass, SC_NONE);
}

TEST_F(Storage, StaticAndOverlayLocalsArePlaced) {
    default_local_storage_class = SC_STATIC;
    begin_definition("pl_f", words({function_word({}), "void"}), {});
    symbol *s = declare("s", words({"int"}));
    // The written class wins over the static default, so one function holds both kinds.
    symbol *o = declare("o", words({"overlay int"}));
    ASSERT_TRUE(s && o);
    // A static local goes to the unit's data section, named after the object file. An overlay
    // local goes to a section named after the object file and the function.
    EXPECT_STREQ(s->varlocate_section, ".udata_unit.o");
    EXPECT_STREQ(o->varlocate_section, "unit.o:pl_f");
    EXPECT_TRUE(definition->has_overlay_locals);
    EXPECT_TRUE(numbers().empty());
}

TEST_F(Storage, ClassWarnings) {
    begin_definition("cw_f", words({function_word({{"q", words({"overlay int"})}}), "void"}),
                     {{"q", words({"overlay int"})}});
    symbol *q = sym_lookup_sym("q", 0);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->data.var.sclass, SC_STATIC);
    // A function declared inside another cannot be static; the word is dropped with 2072 and the
    // symbol becomes extern.
    symbol *g = declare("cw_g", words({"static", function_word({}), "int"}));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->data.var.sclass, SC_EXTERN);
    end_definition();
    // Auto has no meaning at file scope, so it too is dropped with 2072 and the object is left
    // without a class.
    symbol *a = declare("cw_auto", words({"auto int"}));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->data.var.sclass, SC_NONE);
    // The definition's own declaration of q does not warn again.
    std::vector<int> expected = {2071, 2072, 2072};
    EXPECT_EQ(numbers(), expected);
    EXPECT_EQ(texts()[0], "q cannot have 'overlay' storage class; replacing with 'static'");
    EXPECT_EQ(texts()[1], "invalid storage class specifier for cw_g; ignoring");
    EXPECT_EQ(texts()[2], "invalid storage class specifier for cw_auto; ignoring");
}

// Each refused declaration: its message, and no symbol for its initializer.
TEST_F(Storage, RefusedDeclarations) {
    struct Row {
        const char *name;
        std::initializer_list<word_item> type;
        // Whether the row is declared inside a function of its own or at file scope.
        bool in_function;
        int number;
        const char *text;
    } rows[] = {
        {"rf_fn", {"overlay", function_word({}), "int"}, false, 1506,
         "function 'rf_fn' cannot have 'overlay' storage class specifier"},
        {"rf_near", {"overlay near char"}, true, 1507,
         "variable 'rf_near' of 'overlay' storage class cannot have 'near' qualifier"},
        {"rf_rom", {"overlay far rom char"}, true, 1174,
         "local 'rf_rom' in program memory can not be 'auto'"},
        {"rf_fp", {"*", function_word({{"x", words({"static int"})}}), "void"}, false, 1175,
         "static parameter detected in function pointer 'rf_fp'"},
    };
    for (const Row &row : rows) {
        if (row.in_function)
            begin_definition((std::string(row.name) + "_f").c_str(),
                             words({function_word({}), "void"}), {});
        // Messages of earlier rows are still in the list, so each row must add exactly one.
        int before = static_cast<int>(numbers().size());
        symbol *sym = declare(row.name, words(row.type));
        EXPECT_EQ(sym, nullptr) << row.name;
        ASSERT_EQ(static_cast<int>(numbers().size()), before + 1) << row.name;
        EXPECT_EQ(numbers().back(), row.number) << row.name;
        EXPECT_EQ(texts().back(), row.text) << row.name;
        if (row.in_function)
            end_definition();
    }
    // The function pointer's parameter entry became auto.
    symbol *fp = file_symbol("rf_fp");
    ASSERT_NE(fp, nullptr);
    // The symbol is in the table although declare returned null. Its type is a pointer, so next is
    // the function type that holds the parameters.
    EXPECT_EQ(fp->data.var.type->next->data.function.params->sclass, AUTO);
}

TEST_F(Storage, ParameterMessages) {
    begin_definition("pm_f",
                     words({function_word({{"e", words({"extern int"})},
                                           {"r", words({"static rom char"})}}),
                            "void"}),
                     {});
    // Other messages may come as well, so the two numbers are searched for and their order is left
    // open.
    std::vector<int> n = numbers();
    EXPECT_NE(std::find(n.begin(), n.end(), 1509), n.end());
    EXPECT_NE(std::find(n.begin(), n.end(), 1173), n.end());
}

TEST_F(Storage, OverlayAtFileScopeBecomesStatic) {
    symbol *o = declare("fo_object", words({"overlay int"}));
    ASSERT_NE(o, nullptr);
    // Unlike the refused declarations above, this one is reported but still yields a symbol, which
    // is then placed like any static object.
    EXPECT_EQ(numbers(), std::vector<int>{1155});
    EXPECT_EQ(texts()[0], "'overlay' symbol 'fo_object' not in function scope");
    EXPECT_EQ(o->data.var.sclass, SC_STATIC);
    EXPECT_STREQ(o->varlocate_section, ".udata_unit.o");
}

// Auto parameters lie below the saved frame pointer; locals count from 0.
TEST_F(Storage, FrameOffsets) {
    for (int fp : {0, 1}) {
        // The offsets are given out while the definition begins, so the flag must be set before
        // it.
        stack_multi_bank_flag = fp;
        std::string name = "fr_f" + std::to_string(fp);
        begin_definition(name.c_str(),
                         words({function_word({{"a", words({"char"})},
                                               {"b", words({"int"})},
                                               {"c", words({"long"})}}),
                                "void"}),
                         {{"a", words({"char"})}, {"b", words({"int"})}, {"c", words({"long"})}});
        // With the flag set, the parameters start one byte lower. For base 2, the char is at -2,
        // the int fills -4 and -3, and the long fills -8 to -5; for base 3 the offsets are -3, -5
        // and -9.
        const int base = fp ? 3 : 2;
        EXPECT_EQ(sym_lookup_sym("a", 0)->data.var.offset, -base);
        EXPECT_EQ(sym_lookup_sym("b", 0)->data.var.offset, -base - 2);
        EXPECT_EQ(sym_lookup_sym("c", 0)->data.var.offset, -base - 6);
        // 1 + 2 + 4 bytes; the base is not part of the size.
        EXPECT_EQ(trn_param_frame_size(), 7);
        symbol *x = declare("x", words({"int"}));
        symbol *y = declare("y", words({"char"}));
        EXPECT_EQ(x->data.var.offset, 0);
        EXPECT_EQ(y->data.var.offset, 2);
        // The int takes offsets 0 and 1 and the char offset 2. The flag moves only the parameters,
        // not the locals.
        EXPECT_EQ(trn_stack_frame_size(), 3);
        end_definition();
    }
    // The flag is global, and other tests expect the first parameter at -2.
    stack_multi_bank_flag = 0;
    EXPECT_TRUE(numbers().empty());
}

TEST_F(Storage, FrameLimits) {
    // 30 long parameters fill 120 bytes; one char more is too many.
    ASSERT_NE(declare("fl_g", words({function_word({}), "void"})), nullptr);
    // The function is opened step by step here, because declarations made between
    // sym_begin_function and trnBeginFunctionBody are its parameters.
    run([&] {
        definition = trnBeginFunction("fl_g", 1, "unit.c");
        sym_begin_function(definition, 1, "unit.c");
    });
    for (int i = 0; i < 30; i++)
        ASSERT_NE(declare(("p" + std::to_string(i)).c_str(), words({"long"})), nullptr);
    EXPECT_TRUE(numbers().empty());
    // 120 + 1 bytes is over the limit, so the parameter is reported and refused.
    EXPECT_EQ(declare("p30", words({"char"})), nullptr);
    EXPECT_EQ(numbers(), std::vector<int>{1301});
    run([&] {
        // From here on, declarations are locals. They have a limit of 120 bytes of their own,
        // which the full parameter frame does not use up.
        trnBeginFunctionBody();
        sym_begin_block(1, "unit.c");
    });
    // l0 to l119 fill exactly 120 bytes, so no message is added yet.
    for (int i = 0; i < 120; i++)
        declare(("l" + std::to_string(i)).c_str(), words({"char"}));
    EXPECT_EQ(numbers(), std::vector<int>{1301});
    declare("l120", words({"char"}));
    EXPECT_EQ(numbers(), (std::vector<int>{1301, 1300}));
    EXPECT_EQ(texts().back(), "stack frame too large");
}

// A 6-byte structure is returned through a parameter frame of 6 bytes.
TEST_F(Storage, WideReturnValueWidensTheParameterFrame) {
    begin_definition("wr_f",
                     words({function_word({{"a", words({"char"})}, {"b", words({"int"})}}),
                            struct_word("wr_s", 6)}),
                     {{"a", words({"char"})}, {"b", words({"int"})}});
    // The parameters take 1 + 2 = 3 bytes and the result 6. The frame is the larger of the two,
    // not their sum.
    EXPECT_EQ(trn_param_frame_size(), 6);
    end_definition();
    begin_definition("wr_g", words({function_word({{"a", words({"char"})}}), "long"}),
                     {{"a", words({"char"})}});
    EXPECT_EQ(trn_param_frame_size(), 1);  // 4 bytes come back in registers
}

TEST_F(Storage, StaticParametersShareAnAliasPerFunctionAndNumber) {
    default_local_storage_class = SC_STATIC;
    // The first and last parameters become static by default, while the middle one is auto by its
    // own word.
    typehl *type = words({function_word({{"a", words({"int"})}, {"b", words({"auto char"})},
                                         {"c", words({"char"})}}),
                          "void"});
    symbol *f = declare("sp_f", type);
    ASSERT_NE(f, nullptr);
    // An alias is named after the function and the parameter's position from 0. The auto parameter
    // keeps its number, so the third one is 2 and not 1. The declaration alone creates them.
    symbol *a0 = file_symbol("__sp_f:0");
    symbol *a2 = file_symbol("__sp_f:2");
    ASSERT_TRUE(a0 && a2);
    EXPECT_EQ(file_symbol("__sp_f:1"), nullptr);  // the auto parameter has none
    EXPECT_TRUE(a0->flags & SYM_PARAM_ALIAS);
    EXPECT_EQ(a0->data.var.sclass, SC_STATIC);
    // The alias takes its linkage from the function: external here, internal for the static
    // function below.
    EXPECT_EQ(a0->linkage, LINK_EXTERNAL);
    EXPECT_EQ(a0->nesting_level, 0);
    EXPECT_EQ(ll_sizeof_type(a0->data.var.type), 2);
    const param_node *p = f->data.var.type->data.function.params;
    EXPECT_EQ(p->alias, a0);
    EXPECT_EQ(p->next->alias, nullptr);
    EXPECT_EQ(p->next->next->alias, a2);

    begin_definition("sp_f", words({function_word({{"a", words({"int"})},
                                                   {"b", words({"auto char"})},
                                                   {"c", words({"char"})}}),
                                    "void"}),
                     {{"a", words({"int"})}, {"b", words({"auto char"})}, {"c", words({"char"})}});
    // The definition finds the aliases made by the earlier declaration and uses the same symbols.
    EXPECT_EQ(sym_lookup_sym("a", 0)->alias, a0);
    EXPECT_EQ(sym_lookup_sym("c", 0)->alias, a2);
    // Static parameters take no room on the stack, so b lies where a first parameter would, and
    // its single byte is the whole frame.
    EXPECT_EQ(sym_lookup_sym("b", 0)->data.var.offset, -2);
    EXPECT_EQ(trn_param_frame_size(), 1);
    end_definition();

    symbol *s = declare("sp_static", words({"static", function_word({{"x", words({"int"})}}),
                                            "void"}));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(file_symbol("__sp_static:0")->linkage, LINK_INTERNAL);
    EXPECT_TRUE(numbers().empty());
}

// The argument for a static parameter is an assignment to its alias that
// adds no byte to the call's argument frame.
TEST_F(Storage, ArgumentOfAStaticParameterAssignsTheAlias) {
    default_local_storage_class = SC_STATIC;
    symbol *f = declare("ar_f", words({function_word({{"a", words({"int"})},
                                                      {"b", words({"auto int"})}}),
                                       "void"}));
    ASSERT_NE(f, nullptr);
    begin_definition("ar_caller", words({function_word({}), "void"}), {});
    pcodell_t *call = nullptr;
    run([&] {
        pcodell_t *callee = trnLvalueToRvalue(trnIdent("ar_f", 1, 1, 1, "unit.c"), 1, "unit.c");
        const param_node *params = f->data.var.type->data.function.params;
        // The parameter's own entry is passed along, and its class and alias decide between a
        // store and a push.
        pcodell_t *first = trnArg(ll_new_signed_const(5, 1, "unit.c"), params, callee, 1, 0, 1,
                                  "unit.c");
        pcodell_t *second = trnArg(ll_new_signed_const(6, 1, "unit.c"), params->next, callee, 2,
                                   0, 1, "unit.c");
        // Arguments are chained through left, first to last, and a no-op ends the chain.
        first->left = second;
        second->left = ll_nop_statement(1, "unit.c");
        call = trn_call(callee, first, 1, "unit.c");
    });
    ASSERT_NE(call, nullptr);
    pcodell_t *first = call->right;
    // The argument node for a static parameter only wraps the 16 bit store to the alias.
    ASSERT_EQ(first->opcode, I_ARGNOP);
    ASSERT_EQ(first->right->opcode, I_MOV16);
    const pcodell_t *target = first->right->left;
    // The left side of the store is an address expression, so the walk goes down its left operands
    // to the identifier.
    while (target && !isPcodellIdentifier(target))
        target = target->left;
    ASSERT_NE(target, nullptr);
    EXPECT_STREQ(target->data.expr.var.sym->name, "__ar_f:0");
    EXPECT_EQ(first->left->opcode, I_ARG16);
    // Two ints are passed, but only the auto one counts: 2 bytes, not 4.
    EXPECT_EQ(call->data.call.arg_bytes, 2);
    EXPECT_TRUE(numbers().empty());
}

// Prototype parameters reach the master symbol list; the aliases of a
// function only declared here become external references.
TEST_F(Storage, EndOfUnit) {
    default_local_storage_class = SC_STATIC;
    symbol *d = declare("eu_declared", words({function_word({{"a", words({"int"})}}), "void"}));
    ASSERT_NE(d, nullptr);
    begin_definition("eu_defined", words({function_word({{"a", words({"int"})}}), "void"}),
                     {{"a", words({"int"})}});
    end_definition();
    bool listed = false;
    for (void *p = list_first(master_symbol_list); p; p = list_next(p)) {
        // The list functions give the address of the stored pointer, hence the extra level.
        const symbol *item = *static_cast<symbol **>(p);
        // The type and name are checked before the comparison because the list holds symbols of
        // other kinds too. Once found, the result stays true for the rest of the walk.
        listed = listed || (item->type == VARIABLE && item->name && strcmp(item->name, "a") == 0 &&
                            (item->flags & SYM_PROTOTYPE_PARAM));
    }
    EXPECT_TRUE(listed);
    // The list returned is freed here, as only the changes to the symbols matter.
    run([&] { stmtFreeList(trnPostProcess(nullptr)); });
    EXPECT_EQ(file_symbol("__eu_declared:0")->data.var.sclass, SC_EXTERN);
    // The unit that defines the function also holds its parameter storage, so this alias stays
    // static.
    EXPECT_EQ(file_symbol("__eu_defined:0")->data.var.sclass, SC_STATIC);
}

}  // namespace
