/*
 * Drives the translator's declaration and function entry points directly. Definitions build on
 * single declarations, and both work through translator state that outlives each call, so the
 * order of steps matters and the storage defaults are set again around each test.
 */
#include "traditional_fixture.h"

#include <csetjmp>
#include <string>

#include "ir/pcodell.h"
#include "support/cerror.h"
#include "translate/ptrans.h"
#include "translate/trndecl.h"
#include "translate/trnfunction.h"
#include "translate/trninit.h"
#include "translate/trnlayer.h"
#include "translate/trnstmt.h"
#include "translate/trntype.h"


typenodehl *struct_word(const char *tag, int char_members) {
    typehl *list = new_typehl();
    // A count of 2 appends m0 and m1; zero passes on an empty list.
    for (int i = 0; i < char_members; i++)
        typehl_append(list, member_word(("m" + std::to_string(i)).c_str(), words({"char"})));
    return struct_word(tag, list);
}

static void s_default_settings() {
    default_local_storage_class = AUTO;
    set_default_range(RAM_LOC, FAR_RANGE);
    set_default_range(ROM_LOC, NEAR_RANGE);
}

void TraditionalTest::SetUp() {
    TranslateTest::SetUp();
    s_default_settings();
}

void TraditionalTest::TearDown() {
    TranslateTest::TearDown();
    s_default_settings();
}

symbol *TraditionalTest::declare(const char *name, typehl *type) {
    symbol *sym = nullptr;
    run([&] {
        type_node *t = trnResolveType(type, 1, "unit.c");
        // The flag is true only between entering a function and beginning its body, so
        // begin_definition declares parameters in that gap.
        sym = trn_declare_sym(name, t, trnResolveSclass(type), 0,
                              trnInFunction() && !trnInFunctionBody(), 1, "unit.c");
        // A null symbol skips initializer processing and is returned to the caller.
        if (sym)
            stmtFreeList(trnProcessInitializers(sym, nullptr));
    });
    return sym;
}

void TraditionalTest::begin_definition(const char *name, typehl *function_type,
                                       std::initializer_list<param_item> params) {
    symbol *sym = declare(name, function_type);
    // A failure here returns from this helper only; the calling test carries on.
    ASSERT_NE(sym, nullptr);
    run([&] {
        definition = trnBeginFunction(name, 1, "unit.c");
        sym_begin_function(definition, 1, "unit.c");
    });
    for (const param_item &p : params)
        declare(p.name, p.type);
    run([&] {
        trnBeginFunctionBody();
        sym_begin_block(1, "unit.c");
    });
}

std::string where(const type_node *type) {
    // Unmatched values print as a question mark, as in "rom ?".
    std::string out = type->location == RAM_LOC ? "ram" : type->location == ROM_LOC ? "rom" : "?";
    out += type->range == FAR_RANGE ? " far" : type->range == NEAR_RANGE ? " near" : " ?";
    return out;
}
