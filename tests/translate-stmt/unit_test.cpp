// String literals, interrupt records and the end-of-unit checks.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "frontend/pragma.h"
#include "stmtfixture.h"
#include "translate/trn18.h"
#include "translate/trnfunction.h"
#include "translate/trnlayer.h"
#include "translate/trnunit.h"

namespace {

class UnitTest : public StmtTest {
protected:
    static symbol *literal(const char *text) {
        // The length passed leaves out the terminating zero, which the literal's type counts:
        // "same" has length 4 and size 5.
        pcodell_t *id = trnStringLiteral(text, static_cast<int>(strlen(text)), 1, "t.c");
        EXPECT_TRUE(isPcodellIdentifier(id));
        return id->data.expr.var.sym;
    }
    static type_node *void_function() { return type_copy(void_function_type); }
    static pragma_save_item *save(int kind, const char *name, pragma_save_item *next) {
        pragma_save_item *item = new pragma_save_item{};
        item->kind = kind;
        item->name = strdup(name);
        item->next = next;
        return item;
    }
    // The end-of-unit checks run over the whole unit's lists, which other
    // tests fill too: the reported numbers among codes.
    std::vector<int> among(std::initializer_list<int> codes) const {
        // Order and repeats are kept, since tests compare both.
        std::vector<int> found;
        for (int n : numbers)
            if (std::find(codes.begin(), codes.end(), n) != codes.end())
                found.push_back(n);
        return found;
    }
};

TEST_F(UnitTest, EqualLiteralsShareASymbolWhileMerging) {
    symbol *a = literal("same");
    symbol *b = literal("same");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->ref_count, 2);
    EXPECT_EQ(a->literal_length, 4);
    EXPECT_EQ(ll_sizeof_type(a->data.var.type), 5);
    EXPECT_EQ(a->data.var.type->location, ROM_LOC);
    EXPECT_NE(literal("sam"), a);
    // The flag is global, so it is set back to 1 before anything else makes a literal. While it is
    // 0, equal texts get separate symbols.
    merge_duplicate_strings_flag = 0;
    symbol *c = literal("apart");
    symbol *d = literal("apart");
    merge_duplicate_strings_flag = 1;
    EXPECT_NE(c, d);
    EXPECT_EQ(c->ref_count, 1);
    // Merging again joins the newest of the equal literals.
    EXPECT_EQ(literal("apart"), d);
    EXPECT_EQ(d->ref_count, 2);
}

TEST_F(UnitTest, InterruptSaveListKeepsTheWrittenOrder) {
    symbol *isr = object("isr_a", void_function(), SC_EXTERN);
    object("saved_a", sint());
    object("saved_b", basic(BT_INT, TM_LONG));
    // As the pragma leaves them: the last item written first.
    pragma_save_item *items =
        save(SAVE_SYMBOL, "saved_b",
             save(SAVE_SYMBOL, "unknown_x",
                  save(SAVE_SECTION, "scratch", save(SAVE_SYMBOL, "saved_a", nullptr))));
    run([&] { sMarkFunctionAsInterrupt(isr, nullptr, items, 1); });
    // Only unknown_x has no declared symbol; it is reported and left out, and the other items are
    // kept.
    EXPECT_EQ(numbers, std::vector<int>{1210});
    // Attached at the end of the unit, once the function is defined.
    isr->flags |= SYM_DEFINED;
    run([&] { trnPostProcess(nullptr); });
    interrupt_record *r = isr->interrupt_info;
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->tmp_section, "isr_a_tmp");
    EXPECT_EQ(r->high_priority, 1);
    std::vector<std::string> names;
    std::vector<int> sizes;
    for (const interrupt_save_entry *e = r->saves; e; e = e->next) {
        names.push_back(e->sym->name);
        sizes.push_back(e->size);
    }
    // The list built above is reversed back into written order. A saved section appears as a
    // symbol with a dot before its name.
    EXPECT_EQ(names, (std::vector<std::string>{"saved_a", ".scratch", "saved_b"}));
    EXPECT_EQ(sizes[0], 2);
    EXPECT_EQ(sizes[2], 4);
}

TEST_F(UnitTest, InterruptPragmaChecksItsFunction) {
    object("isr_int", type_copy(default_function_type), SC_EXTERN);
    object("isr_var", sint());
    auto pragma = [&](const char *name) {
        intptr_t words[LL_PRAGMA_WORDS] = {};
        words[0] = PRAGMA_INTERRUPT;
        words[3] = reinterpret_cast<intptr_t>(name);
        words[5] = 1;
        pcodell_t *s = trnPragma(words, 1, "t.c");
        EXPECT_EQ(s->opcode, I_NOP);
    };
    run([&] {
        pragma("isr_int");
        pragma("isr_var");
        pragma("isr_new");  // declared by the pragma as void (void)
    });
    // 1108 is for the function that already has another type, 1106 for the variable; isr_new gives
    // no message yet.
    EXPECT_EQ(numbers, (std::vector<int>{1108, 1106}));
    symbol *made = sym_lookup_sym("isr_new", 0);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(is_type_function(made->data.var.type));
    // Never defined: reported at the end of the unit.
    numbers.clear();
    run([&] { trnPostProcess(nullptr); });
    EXPECT_EQ(among({1211}), std::vector<int>{1211});
}

TEST_F(UnitTest, StaticFunctionChecksOncePerDeclaration) {
    auto declare = [&](const char *name) {
        // A second call finds the existing symbol but still passes it to s_process_function, which
        // records the declaration again.
        symbol *f = sym_lookup_sym(name, 0);
        if (!f)
            f = object(name, void_function(), SC_STATIC);
        f->linkage = LINK_INTERNAL;
        s_process_function(f);
        return f;
    };
    declare("st_twice");
    declare("st_twice");
    symbol *called = declare("st_called");
    called->ref_count = 1;
    symbol *defined = declare("st_defined");
    defined->flags |= SYM_DEFINED;
    symbol *good = declare("st_good");
    good->flags |= SYM_DEFINED;
    good->ref_count = 2;
    run([&] { trnPostProcess(nullptr); });
    // Newest declaration first.
    EXPECT_EQ(among({1212, 2064, 2065}), (std::vector<int>{2065, 1212, 2064, 2064}));
}

TEST_F(UnitTest, StringTableHoldsOnlyLiteralsInUse) {
    symbol *used = literal("kept");
    symbol *dropped = literal("dropped");
    // A count of zero marks the literal as unused, so it gets no initial data and no place in the
    // table.
    dropped->ref_count = 0;
    // One statement is already in the list, which shows that the table's section is added after
    // it.
    stmt *list = stmtCreate(ll_nop_statement(1, "t.c"));
    run([&] { list = trnPostProcess(list); });
    ASSERT_NE(list->next, nullptr);
    EXPECT_EQ(list->next->tree->opcode, I_SECTION);
    EXPECT_STREQ(list->next->tree->data.section->name, ".stringtable");
    EXPECT_EQ(bytes(used->data.var.init), "6B 65 70 74 00");
    EXPECT_EQ(dropped->data.var.init, nullptr);
}

}  // namespace
