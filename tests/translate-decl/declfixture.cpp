// The declaration tests' fixture.
#include "declfixture.h"

#include "translate/trndecl.h"
#include "translate/trnfunction.h"
#include "translate/trnlayer.h"
#include "translate/trnstmt.h"
#include "translate/trntype.h"

// Sets the flag after the base class has done its own setup, so that the value holds when the test
// body runs. The expected texts count on it: plain char reads as "signed char".
void DeclTest::SetUp() {
    TranslateTest::SetUp();
    plain_char_signed_flag = 1;
}

// A test may clear the flag, as the one for enum objects does. It is put back here so that the
// change does not reach tests on other fixtures.
void DeclTest::TearDown() {
    plain_char_signed_flag = 1;
    TranslateTest::TearDown();
}

// Resolves the type before the class, so messages about the type come first. The result stays null
// when the captured call is cut short as well as when the declaration is refused.
symbol *DeclTest::declare(const char *name, typehl *type, int sclass) {
    symbol *sym = nullptr;
    run([&] {
        type_node *t = trnResolveType(type, 1, "unit.c");
        int c = sclass >= 0 ? sclass : trnResolveSclass(type);
        // Between entering a function and starting its body, a declaration counts as a parameter.
        // At file scope and inside the body it does not.
        sym = trn_declare_sym(name, t, c, 0, trnInFunction() && !trnInFunctionBody(), 1,
                              "unit.c");
    });
    return sym;
}

void DeclTest::begin_definition(const char *name, typehl *function_type,
                                std::initializer_list<param_item> params) {
    symbol *sym = declare(name, function_type);
    // Returns from this helper alone; the calling test goes on, without a function having been
    // entered.
    ASSERT_NE(sym, nullptr);
    run([&] {
        definition = trn_begin_function(name, 1, "unit.c");
        sym_begin_function(definition, 1, "unit.c");
        for (const param_item &p : params) {
            type_node *t = trnResolveType(p.type, 1, "unit.c");
            trn_declare_sym(p.name, t, trnResolveSclass(p.type), 0, 1, 1, "unit.c");
        }
        trn_begin_function_body();
        // Opens the block of the body, so that later locals are declared there and not next to the
        // parameters.
        sym_begin_block(1, "unit.c");
    });
}

// A null type gives an empty string. Location, range and qualifiers are added for each node, so an
// array of char reads "[0] ram far const > signed char ram far".
std::string describe(const type_node *type) {
    std::string out;
    for (const type_node *t = type; t; t = t->next) {
        if (!out.empty())
            out += " > ";
        switch (t->type) {
        case POINTER_TYPE: out += "*"; break;
        case ARRAY_TYPE: out += "[" + std::to_string(t->data.array.count) + "]"; break;
        case FUNCTION_TYPE:
            out += "(";
            if (t->modifiers & TM_PROTOTYPED)
                out += "proto";
            if (t->modifiers & TM_VARIADIC)
                out += " ...";
            out += ")";
            break;
        case SUE_TYPE:
            out += t->data.sue.tag && t->data.sue.tag->kind == UNION_TAG ? "union " : "struct ";
            out += t->data.sue.tag ? t->data.sue.tag->name : "?";
            break;
        case BASIC_TYPE: {
            // The sign is written for every basic type, floating types included, so a plain float
            // reads "unsigned float".
            out += (t->modifiers & TM_SIGNED) ? "signed " : "unsigned ";
            // Tests for both bits together first, since either of the single tests below would
            // also match a short long.
            if ((t->modifiers & (TM_SHORT | TM_LONG)) == (TM_SHORT | TM_LONG))
                out += "short long ";
            else if (t->modifiers & TM_SHORT)
                out += "short ";
            else if (t->modifiers & TM_LONG)
                out += "long ";
            // Indexed by the base number, so the order of the names must follow the values of the
            // base constants. Numbers outside 0 to 5 print as "?".
            static const char *const s_bases[] = {"none", "void", "char", "int", "float", "double"};
            out += t->data.basic.base >= 0 && t->data.basic.base <= 5 ? s_bases[t->data.basic.base]
                                                                      : "?";
            if (t->is_bitfield)
                out += ":" + std::to_string(t->bit_offset) + "+" + std::to_string(t->bit_width);
            break;
        }
        default: out += "?"; break;
        }
        out += t->location == RAM_LOC ? " ram" : t->location == ROM_LOC ? " rom" : " noloc";
        out += t->range == FAR_RANGE ? " far" : t->range == NEAR_RANGE ? " near" : " norange";
        if (t->qualifiers & TQ_CONST)
            out += " const";
        if (t->qualifiers & TQ_VOLATILE)
            out += " volatile";
    }
    return out;
}
