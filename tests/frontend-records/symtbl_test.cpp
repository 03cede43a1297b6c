/*
 * Tests the symbol table: sections, the master list with its markers, nested scopes, compiler-made
 * names and basic types. A global environment sets the module up once, and the tests then share
 * that one table. A test therefore notes the length of the master list before it acts and looks at
 * what came after, or opens a scope of its own. Reported errors are captured from stdout and
 * compared by number, while internal errors are tested by the death of a child process or by a
 * jump to abortbuf.
 */
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "driver/main.h"
#include "frontend/symtbl.h"
#include "support/cerror.h"
#include "translate/ptrans.h"
#include "translate/trn18.h"
#include "translate/trnlayer.h"

namespace {

// The module begins once per run, as in the compiler: every test works on the
// one symbol table and looks only at what it adds itself.
class SymtblEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        maxerror = 1000;
        // Must be set before sym_begin_module, which names the default sections after the last
        // part of this path.
        strcpy(ofile, "/tmp/objdir/main.o");
        dependent_file_list = list_create(sizeof(char *));
        sym_begin_module();
        trnInitialize();
    }
};

// Registered during static initialisation, so it is in place before the tests start. GoogleTest
// takes ownership of the object and calls SetUp once ahead of the first test.
testing::Environment *const s_environment = testing::AddGlobalTestEnvironment(new SymtblEnvironment);

// Only creates the symbol, with no type; it can't be looked up and isn't on the master list until
// a test declares it.
symbol *var(const char *name, int sclass = SC_STATIC) {
    return sym_create_symbol(name, nullptr, LINK_INTERNAL, sclass);
}

// The items appended to the master list since mark items were there.
std::vector<symbol *> items_since(unsigned mark) {
    std::vector<symbol *> out;
    unsigned i = 0;
    for (void *p = list_first(master_symbol_list); p; p = list_next(p), i++)
        if (i >= mark)
            out.push_back(*static_cast<symbol **>(p));
    return out;
}

std::vector<int> kinds(const std::vector<symbol *> &items) {
    std::vector<int> out;
    for (symbol *s : items)
        out.push_back(s->type);
    return out;
}

TEST(Sections, DefaultSectionsAreNamedAfterTheObjectFile) {
    const char *names[] = {".udata_main.o", ".idata_main.o", ".romdata_main.o", ".code_main.o"};
    const int section_kinds[] = {SCN_UDATA, SCN_IDATA, SCN_ROMDATA, SCN_CODE};
    void *p = list_first(section_set);
    for (int i = 0; i < 4; i++, p = list_next(p)) {
        ASSERT_NE(p, nullptr);
        sym_section *sec = static_cast<sym_section *>(p);
        EXPECT_STREQ(sec->name, names[i]);
        EXPECT_EQ(sec->kind, section_kinds[i]);
        EXPECT_EQ(sec->attributes, 0);
        EXPECT_EQ(sec->address, 0);
    }
    // Their markers open the master list, in the same order.
    std::vector<symbol *> first = items_since(0);
    ASSERT_GE(first.size(), 4u);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(first[i]->type, SYM_SECTION);
        EXPECT_STREQ(first[i]->name, names[i]);
        EXPECT_EQ(first[i]->line, 0);
        EXPECT_STREQ(first[i]->file, "");
        // Marker and section point at each other, and first_marker stays on the earliest marker of
        // the section.
        EXPECT_EQ(first[i]->data.marker.section->first_marker, first[i]);
    }
    EXPECT_STREQ(sym_get_default_code_section()->name, ".code_main.o");
    EXPECT_EQ(sym_get_default_code_section()->kind, SCN_CODE);
}

// Entering a code section again returns its existing marker. Entering a data section makes a new
// marker each time, while the section's first_marker keeps pointing at the first one.
TEST(Sections, CodeSectionsAreMarkedOnceDataSectionsOnEveryEntry) {
    unsigned mark = master_symbol_list->count;
    symbol *code1 = sym_enter_section(SCN_CODE, "mycode", 0, 0, 0, 0, 0);
    symbol *code2 = sym_enter_section(SCN_CODE, "mycode", 0, 0, 0, 0, 0);
    EXPECT_EQ(code1, code2);
    symbol *data1 = sym_enter_section(SCN_IDATA, "mydata", 0, 0, 0, 0, 0);
    symbol *data2 = sym_enter_section(SCN_IDATA, "mydata", 0, 0, 0, 0, 0);
    EXPECT_NE(data1, data2);
    EXPECT_EQ(data2->data.marker.section->first_marker, data1);
    // The default code section is not marked again; a default data section is.
    symbol *default_code = sym_enter_section(SCN_CODE, nullptr, 0, 0, 0, 0, 0);
    EXPECT_EQ(default_code, sym_get_default_code_section()->first_marker);
    symbol *default_udata = sym_enter_section(SCN_UDATA, nullptr, 0, 0, 0, 0, 0);
    // Five different calls could have added a marker, but the default code section was marked at
    // module start, and the second "mycode" added nothing either, so four remain.
    std::vector<symbol *> added = items_since(mark);
    ASSERT_EQ(added.size(), 4u);
    EXPECT_EQ(added[0], code1);
    EXPECT_EQ(added[1], data1);
    EXPECT_EQ(added[2], data2);
    EXPECT_EQ(added[3], default_udata);
    EXPECT_STREQ(default_udata->name, ".udata_main.o");
    char *udata = sym_get_current_udata_scn_name();
    EXPECT_STREQ(udata, ".udata_main.o");
    // The getter hands out a heap copy of the name, which the caller must free.
    free(udata);
    char *idata = sym_get_current_idata_scn_name();
    EXPECT_STREQ(idata, "mydata");
    free(idata);
    EXPECT_DEATH(sym_enter_section(5, nullptr, 0, 0, 0, 0, 0), "Internal compiler error");
}

// Finds each " [" in the output and lets atoi read the digits up to the closing bracket. The
// offset of 2 skips the blank and the bracket.
std::vector<int> reported_numbers(const std::string &out) {
    std::vector<int> numbers;
    for (size_t at = out.find(" ["); at != std::string::npos; at = out.find(" [", at + 1))
        numbers.push_back(atoi(out.c_str() + at + 2));
    return numbers;
}

TEST(Sections, ReentryReportsEveryMismatchInOrderAndKeepsTheFirstAttributes) {
    symbol *first = sym_enter_section(SCN_UDATA, "attrs", 1, 0, 0, 0, 0);
    sym_section *sec = first->data.marker.section;
    unsigned errors = get_error_count();
    testing::internal::CaptureStdout();
    // Differs from the first entry in every argument but the name: the kind, the three attribute
    // flags and the address. Each difference has its own message, five in all, and they come in a
    // fixed order that isn't the order of the arguments.
    symbol *again = sym_enter_section(SCN_IDATA, "attrs", 0, 1, 1, 1, 0x100);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(reported_numbers(out), (std::vector<int>{1050, 1054, 1055, 1053, 1052})) << out;
    EXPECT_NE(out.find("section address permitted only at definition"), std::string::npos);
    EXPECT_EQ(get_error_count(), errors + 5);
    // The conflicting entry still gets a marker for the existing section, whose kind, attributes
    // and address stay as first defined.
    EXPECT_EQ(again->data.marker.section, sec);
    EXPECT_EQ(sec->kind, SCN_UDATA);
    EXPECT_EQ(sec->attributes, SCN_SHARE);
    EXPECT_EQ(sec->address, 0);
    // It is now the current idata section although it stays udata.
    char *idata = sym_get_current_idata_scn_name();
    EXPECT_STREQ(idata, "attrs");
    free(idata);
}

TEST(Sections, TypeMismatchAndSameAddress) {
    sym_enter_section(SCN_IDATA, "kinds", 0, 0, 0, 0, 0);
    testing::internal::CaptureStdout();
    // The current section is tracked by the kind asked for, not by the section's own kind. So
    // "kinds" becomes the current udata section here although it remains an idata section.
    symbol *m = sym_enter_section(SCN_UDATA, "kinds", 0, 0, 0, 0, 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(reported_numbers(out), (std::vector<int>{1054}));
    EXPECT_EQ(m->data.marker.section->kind, SCN_IDATA);
    char *udata = sym_get_current_udata_scn_name();
    EXPECT_STREQ(udata, "kinds");
    free(udata);

    sym_enter_section(SCN_UDATA, "fixed", 0, 0, 0, 1, 0x80);
    testing::internal::CaptureStdout();
    // Giving an address on re-entry is an error even if it equals the first one, since the address
    // belongs to the definition alone.
    sym_enter_section(SCN_UDATA, "fixed", 0, 0, 0, 1, 0x80);
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(reported_numbers(out), (std::vector<int>{1050}));

    testing::internal::CaptureStdout();
    sym_enter_section(SCN_UDATA, "fixed", 0, 0, 0, 0, 0);
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "");  // re-entering without the address is no mismatch
    // Makes the default data sections current again, so that later tests don't start inside
    // "fixed" or "kinds".
    sym_enter_section(SCN_UDATA, nullptr, 0, 0, 0, 0, 0);
    sym_enter_section(SCN_IDATA, nullptr, 0, 0, 0, 0, 0);
}

TEST(Sections, ActivationRecordName) {
    char *name = sym_make_act_rec_scn_name("f");
    // Built from the full object path, a colon and the function name; unlike the default section
    // names, it keeps the directory.
    EXPECT_STREQ(name, "/tmp/objdir/main.o:f");
    free(name);
    EXPECT_DEATH(sym_make_act_rec_scn_name(nullptr), "Internal compiler error");
    EXPECT_STREQ(sym_get_current_romdata_scn()->name, ".romdata_main.o");
}

std::vector<std::string> dependent_files() {
    std::vector<std::string> out;
    for (void *p = list_first(dependent_file_list); p; p = list_next(p))
        out.push_back(*static_cast<char **>(p));
    return out;
}

// A marker goes into the list whenever the next listed symbol comes from another file, also on the
// way back to /src/main.c. A header leaves the dependent file list once it gets a marker. The
// extern symbol isn't listed, so /inc/h3.h gets no marker and stays. The exact comparison at the
// end needs that list to be empty when the test starts.
TEST(MasterList, SourceFileMarkersAtEveryChangeOfFile) {
    for (const char *path : {"/inc/h1.h", "/inc/h2.h", "/inc/h3.h"})
        *static_cast<char **>(list_append(dependent_file_list)) = strdup(path);
    unsigned mark = master_symbol_list->count;
    sym_enter_file("/src/main.c", NO_LINENO, 0);
    symbol *a = var("a"), *b = var("b"), *c = var("c"), *d = var("d");
    sym_declare_symbol(a, 1, 3, "/src/main.c");
    sym_declare_symbol(b, 1, 4, "/inc/h1.h");
    sym_declare_symbol(c, 1, 5, "/inc/h2.h");
    sym_declare_symbol(d, 1, 6, "/src/main.c");
    sym_declare_symbol(var("e", SC_EXTERN), 1, 7, "/inc/h3.h");  // extern: not listed
    std::vector<symbol *> added = items_since(mark);
    ASSERT_EQ(kinds(added), (std::vector<int>{SYM_SOURCE_FILE, VARIABLE, SYM_SOURCE_FILE, VARIABLE,
                                              SYM_SOURCE_FILE, VARIABLE, SYM_SOURCE_FILE, VARIABLE}));
    EXPECT_STREQ(added[0]->name, "/src/main.c");
    EXPECT_EQ(added[0]->data.marker.file_flag, 0);
    EXPECT_EQ(added[1], a);
    EXPECT_STREQ(added[2]->name, "/inc/h1.h");
    EXPECT_EQ(added[2]->data.marker.file_flag, 1);
    EXPECT_EQ(added[2]->line, 4);
    EXPECT_STREQ(added[2]->file, "/inc/h1.h");
    EXPECT_EQ(added[3], b);
    EXPECT_STREQ(added[4]->name, "/inc/h2.h");
    EXPECT_STREQ(added[6]->name, "/src/main.c");
    EXPECT_EQ(added[7], d);
    // The header that contributed nothing stays a dependent file.
    EXPECT_EQ(dependent_files(), (std::vector<std::string>{"/inc/h3.h"}));
}

TEST(MasterList, FileWhosePathDoesNotFitIsError1042AndGetsNoMarker) {
    // 307 characters in all: 5 for the directory, 300 for the name and 2 for the extension.
    std::string too_long = "/src/" + std::string(300, 'h') + ".h";
    sym_enter_file("/src/unit.c", NO_LINENO, 0);
    unsigned mark = master_symbol_list->count;
    unsigned errors = get_error_count();
    symbol *a = var("longa"), *b = var("longb"), *c = var("shortc");
    testing::internal::CaptureStdout();
    sym_declare_symbol(a, 1, 3, too_long.c_str());
    sym_declare_symbol(b, 1, 4, too_long.c_str());  // the same file: reported once
    sym_declare_symbol(c, 1, 5, "/src/unit.c");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(reported_numbers(out), (std::vector<int>{1042})) << out;
    EXPECT_NE(out.find("filename for #line directive exceeds maximum filename length"),
              std::string::npos) << out;
    EXPECT_EQ(get_error_count(), errors + 1);
    // The symbols are listed; no source-file marker carries the relative name.
    std::vector<symbol *> added = items_since(mark);
    // No marker appears before the third symbol either, because the refused file never replaced
    // /src/unit.c as the file last marked.
    ASSERT_EQ(kinds(added), (std::vector<int>{VARIABLE, VARIABLE, VARIABLE}));
    EXPECT_EQ(added[0], a);
    EXPECT_EQ(added[2], c);
}

// Lookup mode 0 searches from the innermost scope outwards, 1 looks at the current scope only, and
// 2 looks at the current scope and file scope but nothing in between. In sym_declare_symbol, a
// second argument of 1 declares at file scope and 0 in the current scope.
TEST(Scopes, LookupModesAndShadowing) {
    symbol *file_a = var("la"), *file_b = var("lb");
    sym_declare_symbol(file_a, 1, NO_LINENO);
    sym_declare_symbol(file_b, 1, NO_LINENO);
    EXPECT_EQ(file_a->nesting_level, 0);
    int outer = sym_get_nesting_level();

    // A prototype scope is the simplest way to open one more level; no function has to be open.
    sym_begin_prototype();
    symbol *inner_a = var("la"), *inner_c = var("lc");
    sym_declare_symbol(inner_a, 0, NO_LINENO);
    sym_declare_symbol(inner_c, 0, NO_LINENO);
    EXPECT_EQ(inner_a->nesting_level, outer + 1);
    sym_begin_prototype();
    symbol *innermost_d = var("ld");
    sym_declare_symbol(innermost_d, 0, NO_LINENO);
    // Declared at file scope from inside: level 0, seen everywhere.
    symbol *late = var("lz");
    sym_declare_symbol(late, 1, NO_LINENO);
    EXPECT_EQ(late->nesting_level, 0);

    EXPECT_EQ(sym_lookup_sym("la", 0), inner_a);
    EXPECT_EQ(sym_lookup_sym("la", 1), nullptr);
    EXPECT_EQ(sym_lookup_sym("la", 2), file_a);  // skips the intermediate scope
    EXPECT_EQ(sym_lookup_sym("lc", 2), nullptr);
    EXPECT_EQ(sym_lookup_sym("lc", 0), inner_c);
    EXPECT_EQ(sym_lookup_sym("ld", 1), innermost_d);
    EXPECT_EQ(sym_lookup_sym("ld", 2), innermost_d);
    EXPECT_EQ(sym_lookup_sym("lb", 0), file_b);
    EXPECT_EQ(sym_lookup_sym("lz", 2), late);
    EXPECT_EQ(sym_lookup_sym("nowhere", 0), nullptr);

    // Closing a scope drops its names and makes the one around it current again, so "lc" is now
    // found in mode 1.
    sym_end_prototype();
    EXPECT_EQ(sym_lookup_sym("ld", 0), nullptr);
    EXPECT_EQ(sym_lookup_sym("lc", 1), inner_c);
    sym_end_prototype();
    EXPECT_EQ(sym_get_nesting_level(), outer);
    EXPECT_EQ(sym_lookup_sym("la", 0), file_a);
    EXPECT_EQ(sym_lookup_sym("lc", 0), nullptr);
}

TEST(Scopes, DeclaringTwiceKeepsBothAndFindsTheLater) {
    sym_begin_prototype();
    symbol *first = var("dup"), *second = var("dup");
    sym_declare_symbol(first, 0, NO_LINENO);
    sym_declare_symbol(second, 0, NO_LINENO);
    EXPECT_EQ(sym_lookup_sym("dup", 1), second);
    // Declaring a symbol that is already in the scope puts it in front again, so the lookup moves
    // back from second to first.
    sym_declare_symbol(first, 0, NO_LINENO);
    EXPECT_EQ(sym_lookup_sym("dup", 1), first);
    sym_end_prototype();
}

// Tags follow the same scope rules as symbols. The inner union hides the outer struct of the same
// name without touching it, and the struct is found again when the scope closes.
TEST(Scopes, Tags) {
    tag_record *outer = sym_declare_tag("point", STRUCT_TAG);
    EXPECT_STREQ(outer->name, "point");
    EXPECT_EQ(outer->kind, STRUCT_TAG);
    EXPECT_EQ(outer->type, nullptr);
    sym_begin_prototype();
    EXPECT_EQ(sym_lookup_tag("point", 1), nullptr);
    EXPECT_EQ(sym_lookup_tag("point", 0), outer);
    tag_record *inner = sym_declare_tag("point", UNION_TAG);
    EXPECT_EQ(sym_lookup_tag("point", 1), inner);
    sym_end_prototype();
    EXPECT_EQ(sym_lookup_tag("point", 0), outer);
}

TEST(Scopes, FunctionsBlocksAndLabels) {
    unsigned mark = master_symbol_list->count;
    int level = sym_get_nesting_level();
    symbol *f = var("func");
    // Made outside a function, to show that a label of the same name inside one neither clashes
    // with it nor replaces it.
    symbol *outside = sym_create_label("L1");
    EXPECT_EQ(outside->type, SYM_LABEL);
    EXPECT_EQ(sym_lookup_label("L1"), outside);

    sym_begin_function(f, 10, "");
    EXPECT_EQ(sym_get_nesting_level(), level + 1);
    EXPECT_EQ(sym_lookup_label("L1"), nullptr);  // the current label scope only
    symbol *label = sym_create_label("L1");
    EXPECT_STREQ(label->name, "L1");
    EXPECT_EQ(sym_lookup_label("L1"), label);
    // Functions don't nest. The child process takes the failure, so the open function in this
    // process is unaffected.
    EXPECT_DEATH(sym_begin_function(f, 10, ""), "Internal compiler error");

    sym_begin_block(11, "");  // the outermost block uses the function's scopes
    EXPECT_EQ(sym_get_nesting_level(), level + 1);
    symbol *local = var("local", AUTO);
    sym_declare_symbol(local, 0, 12, "");
    sym_begin_block(13, "");
    EXPECT_EQ(sym_get_nesting_level(), level + 2);
    // A tag adds nothing to the master list; this one only serves to show that it vanishes with
    // its block.
    sym_declare_tag("blocktag", ENUM_TAG);
    sym_end_block(14, "");
    EXPECT_EQ(sym_lookup_tag("blocktag", 0), nullptr);
    EXPECT_EQ(sym_lookup_sym("local", 1), local);
    // Ending the outermost block already closes the scope the function opened, so the level drops
    // here and not in sym_end_function.
    sym_end_block(15, "");
    EXPECT_EQ(sym_get_nesting_level(), level);
    EXPECT_EQ(sym_lookup_sym("local", 0), nullptr);
    sym_end_function(f, 15, "");
    EXPECT_EQ(sym_lookup_label("L1"), outside);
    // A symbol keeps its level after its scope is gone.
    EXPECT_EQ(local->nesting_level, level + 1);

    std::vector<symbol *> added = items_since(mark);
    // The inner block's pair of markers lies inside the outer pair, and the outer pair inside the
    // function's. The local variable stands where it was declared, between the two block begins.
    EXPECT_EQ(kinds(added), (std::vector<int>{SYM_FUNCTION_BEGIN, SYM_BLOCK_BEGIN, VARIABLE,
                                              SYM_BLOCK_BEGIN, SYM_BLOCK_END, SYM_BLOCK_END,
                                              SYM_FUNCTION_END}));
    EXPECT_EQ(added[0], f->bf_marker);
    EXPECT_EQ(added[0]->data.marker.sym, f);
    EXPECT_EQ(added[0]->line, 10);
    EXPECT_EQ(added[6], f->ef_marker);
    EXPECT_EQ(added[6]->data.marker.sym, f);
    EXPECT_EQ(added[3]->line, 13);
    // With the function closed, a second end and a block outside a function are both internal
    // errors.
    EXPECT_DEATH(sym_end_function(f, 16, ""), "Internal compiler error");
    EXPECT_DEATH(sym_begin_block(16, ""), "Internal compiler error");
}

TEST(Symbols, AutoObjectInProgramMemoryMovesToFarRam) {
    // Copied first, because the function under test changes the type it is given in place; passing
    // int_type itself would alter the shared type for later tests.
    type_node *rom_int = type_copy(int_type);
    rom_int->location = ROM_LOC;
    rom_int->range = NEAR_RANGE;
    unsigned errors = get_error_count();
    testing::internal::CaptureStdout();
    symbol *sym = sym_create_symbol("x", rom_int, LINK_NONE, AUTO);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[1174] local 'x' in program memory can not be 'auto'"), std::string::npos)
        << out;
    EXPECT_EQ(get_error_count(), errors + 1);
    // The symbol holds the very type node passed in, so the move to far RAM is visible through
    // rom_int. The error doesn't stop the symbol from being created.
    EXPECT_EQ(sym->data.var.type, rom_int);
    EXPECT_EQ(rom_int->location, RAM_LOC);
    EXPECT_EQ(rom_int->range, FAR_RANGE);
    EXPECT_EQ(sym->type, VARIABLE);
    EXPECT_EQ(sym->data.var.sclass, AUTO);

    // A static object may live in program memory: no message, and the location is left alone.
    type_node *rom_static = type_copy(int_type);
    rom_static->location = ROM_LOC;
    testing::internal::CaptureStdout();
    sym_create_symbol("y", rom_static, LINK_INTERNAL, SC_STATIC);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(rom_static->location, ROM_LOC);
}

// The only test that makes generated names, so every counter starts at 0.
TEST(Symbols, GeneratedNamesCountFromZero) {
    unsigned mark = master_symbol_list->count;
    symbol *tmp = sym_temp_symbol(3);
    EXPECT_STREQ(tmp->name, "__tmp_0");
    EXPECT_EQ(tmp->type, VARIABLE);
    EXPECT_EQ(tmp->linkage, LINK_INTERNAL);
    EXPECT_EQ(tmp->data.var.sclass, SC_STATIC);
    type_node *t = tmp->data.var.type;
    EXPECT_EQ(t->type, ARRAY_TYPE);
    EXPECT_EQ(t->data.array.count, 3);
    EXPECT_EQ(t->location, RAM_LOC);
    EXPECT_EQ(t->range, FAR_RANGE);
    ASSERT_NE(t->next, nullptr);
    // The element type must be a copy, since setting location and range on the shared char_type
    // would reach other symbols.
    EXPECT_NE(t->next, char_type);
    EXPECT_EQ(t->next->data.basic.base, BT_CHAR);
    EXPECT_EQ(t->next->location, RAM_LOC);
    EXPECT_EQ(t->next->range, FAR_RANGE);
    EXPECT_STREQ(sym_temp_symbol(1)->name, "__tmp_1");

    symbol *label = sym_temp_label(5, "a.c");
    EXPECT_STREQ(label->name, "__tmplbl_0");
    EXPECT_EQ(label->type, SYM_LABEL);
    EXPECT_EQ(label->line, 5);
    EXPECT_STREQ(label->file, "a.c");
    EXPECT_STREQ(sym_temp_label(6, "a.c")->name, "__tmplbl_1");

    symbol *str = sym_string_symbol(5);
    EXPECT_STREQ(str->name, "__string_0");
    EXPECT_EQ(str->linkage, LINK_INTERNAL);
    EXPECT_EQ(str->data.var.sclass, SC_STATIC);
    t = str->data.var.type;
    EXPECT_EQ(t->type, ARRAY_TYPE);
    // One more than the 5 asked for, which leaves room for the terminating zero.
    EXPECT_EQ(t->data.array.count, 6);
    EXPECT_EQ(t->location, ROM_LOC);
    EXPECT_EQ(t->range, NEAR_RANGE);
    // Placement and const are set on the array and on its element type alike, so code that looks
    // at either one sees constant program memory.
    EXPECT_EQ(t->qualifiers & TQ_CONST, TQ_CONST);
    EXPECT_EQ(t->next->location, ROM_LOC);
    EXPECT_EQ(t->next->range, NEAR_RANGE);
    EXPECT_EQ(t->next->qualifiers & TQ_CONST, TQ_CONST);

    symbol *config = sym_config_symbol();
    EXPECT_STREQ(config->name, "__config_0");
    EXPECT_EQ(config->data.var.type->type, BASIC_TYPE);
    EXPECT_EQ(config->data.var.type->location, ROM_LOC);
    EXPECT_EQ(config->data.var.type->range, NEAR_RANGE);
    // The config symbol takes the default ROM range in force when it is made. The range is put
    // back right after, so later tests see near again.
    set_default_rom_range(FAR_RANGE);
    symbol *far_config = sym_config_symbol();
    set_default_rom_range(NEAR_RANGE);
    EXPECT_STREQ(far_config->name, "__config_1");
    EXPECT_EQ(far_config->data.var.type->range, FAR_RANGE);

    char buffer[16];
    EXPECT_EQ(sym_get_fake_tag_name(buffer, sizeof buffer), 8);  // 7 characters + 1
    EXPECT_STREQ(buffer, "__tag_0");
    EXPECT_EQ(sym_get_fake_tag_name(buffer, sizeof buffer), 8);  // 7 characters + 1
    EXPECT_STREQ(buffer, "__tag_1");

    // None of them is declared anywhere.
    EXPECT_EQ(master_symbol_list->count, mark);
    EXPECT_EQ(sym_lookup_sym("__tmp_0", 0), nullptr);
    EXPECT_EQ(sym_lookup_label("__tmplbl_0"), nullptr);

    // A buffer too small for the name is fatal.
    testing::internal::CaptureStdout();
    volatile bool aborted = false;
    // The fatal error comes back by a jump to abortbuf, so setjmp has to run before the call. The
    // first return is 0 and makes the call; the jump returns nonzero and sets aborted. The 4-byte
    // limit can't hold the 8 bytes the name needs.
    if (setjmp(abortbuf) == 0)
        sym_get_fake_tag_name(buffer, 4);
    else
        aborted = true;
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(aborted);
    EXPECT_NE(out.find("[100] -internal- compiler tag name buffer too small"), std::string::npos) << out;
}

TEST(MasterList, DumpNamesEachItemByKind) {
    testing::internal::CaptureStdout();
    sym_dump_symtbl();
    std::string out = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 tests for a prefix. Only the start is compared, because
    // what follows depends on which tests ran before.
    EXPECT_EQ(out.rfind(".section: .udata_main.o\n.section: .idata_main.o\n", 0), 0u) << out;
}

// The basic types that the compiler-made symbols copy.
TEST(BasicTypes, MadeOncePerUnitWithTheirSizes) {
    EXPECT_EQ(CharSize, 1);
    EXPECT_EQ(UCharSize, 1);
    EXPECT_EQ(IntSize, 2);
    EXPECT_EQ(ShortIntSize, 2);
    EXPECT_EQ(ShortLongIntSize, 3);
    EXPECT_EQ(LongIntSize, 4);
    EXPECT_EQ(FloatSize, 4);
    EXPECT_EQ(DoubleSize, 4);
    EXPECT_EQ(LongDoubleSize, 4);
    // Despite its name, the symbol carries the char type.
    EXPECT_EQ(VoidSym->data.var.type, char_type);
    EXPECT_STREQ(VoidSym->name, "__VoidSym");
    EXPECT_EQ(char_type->location, RAM_LOC);
    EXPECT_EQ(char_type->range, FAR_RANGE);
    EXPECT_EQ(char_type->modifiers, TM_SIGNED);
    EXPECT_EQ(unsigned_char_type->modifiers, 0);
    EXPECT_EQ(default_function_type->type, FUNCTION_TYPE);
    EXPECT_EQ(default_function_type->location, ROM_LOC);
    EXPECT_EQ(default_function_type->range, NEAR_RANGE);
    EXPECT_EQ(default_function_type->modifiers, 0);
    // The next link of a function type leads to its return type, here an int in RAM while the
    // function itself is in ROM.
    EXPECT_TRUE(are_types_compatible(default_function_type->next, int_type, 0));
    EXPECT_EQ(default_function_type->next->location, RAM_LOC);
    EXPECT_EQ(void_function_type->modifiers, TM_PROTOTYPED);
    EXPECT_EQ(void_function_type->next->data.basic.base, BT_VOID);

    type_node *far_rom_char = type_copy(char_type);
    far_rom_char->location = ROM_LOC;
    type_node *pointer = type_reference(far_rom_char);
    // The size is worked out from the target type at each call, so the same pointer node changes
    // size as far_rom_char is altered. Only a far ROM target needs 3 bytes; near ROM takes 2, and
    // so does RAM even when its range is far.
    EXPECT_EQ(ll_sizeof_type(pointer), 3);
    far_rom_char->range = NEAR_RANGE;
    EXPECT_EQ(ll_sizeof_type(pointer), 2);
    far_rom_char->location = RAM_LOC;
    far_rom_char->range = FAR_RANGE;
    EXPECT_EQ(ll_sizeof_type(pointer), 2);
    type_node *array = type_create();
    array->type = ARRAY_TYPE;
    array->next = type_copy(int_type);
    EXPECT_EQ(ll_sizeof_type(array), 2);  // no count: the element size
    array->data.array.count = 5;
    // Five elements of 2 bytes each.
    EXPECT_EQ(ll_sizeof_type(array), 10);
}

}  // namespace
