// Declarations: storage classes, linkage, the redeclaration rules with their
// messages, entry into scopes and the master symbol list, and the frame
// offsets that parameters and locals receive.
#include "declfixture.h"

#include "options/options.h"
#include "translate/trn18.h"
#include "translate/trndecl.h"
#include "translate/trnfunction.h"
#include "translate/trnlayer.h"
#include "translate/trnstmt.h"
#include "translate/trntype.h"

namespace {

class StorageClass : public DeclTest {};

// Counts list entries, not distinct symbols, so a symbol entered twice counts twice. Callers
// compare two results instead of expecting an absolute number, because the list may already hold
// entries when a test starts.
unsigned master_count() {
    unsigned n = 0;
    for (void *p = list_first(master_symbol_list); p; p = list_next(p))
        n++;
    return n;
}

// Three of the words name a class: extern, static and register. The first sets the result and each
// of the other two conflicts with what is already there, so there are two 1160 messages and
// register, which stands for AUTO, is the result. The words const and int play no part.
TEST_F(StorageClass, LastWordWinsAndEachFurtherWordIsReported) {
    int sclass = -1;
    run([&] { sclass = trnResolveSclass(words({"extern const static int register"})); });
    EXPECT_EQ(sclass, AUTO);
    EXPECT_EQ(numbers(), (std::vector<int>{1160, 1160}));
    EXPECT_EQ(messages[0].text, "conflicting storage classes specified");
    const struct {
        const char *words;
        int sclass;
    } table[] = {{"int", SC_NONE},     {"extern int", SC_EXTERN}, {"static int", SC_STATIC},
                 {"auto int", AUTO},   {"register", AUTO},        {"overlay char", SC_OVERLAY}};
    for (const auto &row : table) {
        // The two 1160 messages from above are still recorded here, so without this the first row
        // would already fail its check for silence.
        messages.clear();
        run([&] { sclass = trnResolveSclass(words({row.words})); });
        EXPECT_EQ(sclass, row.sclass) << row.words;
        EXPECT_TRUE(messages.empty()) << row.words;
    }
}

// The fatal message ends the captured call early, which shows in the aborted flag. No result is
// kept, since the call is not expected to deliver one.
TEST_F(StorageClass, TypedefWordIsFatal) {
    run([&] { trnResolveSclass(words({"typedef int"})); });
    EXPECT_TRUE(aborted);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, 100);
    EXPECT_EQ(messages[0].text, "-internal- unhandled typedef declaration");
}

// Declares all four objects before checking anything, so the single 2072 shows that the first
// three were silent. The auto object is still created: its class is dropped to SC_NONE and it gets
// external linkage, just like the plain one.
TEST_F(StorageClass, FileScopeObjects) {
    symbol *plain = declare("fs_plain", words({"int"}));
    symbol *stat = declare("fs_static", words({"static int"}));
    symbol *ext = declare("fs_extern", words({"extern int"}));
    symbol *aut = declare("fs_auto", words({"auto int"}));
    // Stops the test on a null symbol, because the checks below dereference all four.
    ASSERT_TRUE(plain && stat && ext && aut);
    EXPECT_EQ(numbers(), (std::vector<int>{2072}));
    EXPECT_EQ(messages[0].text, "invalid storage class specifier for fs_auto; ignoring");
    EXPECT_EQ(plain->linkage, LINK_EXTERNAL);
    EXPECT_EQ(plain->data.var.sclass, SC_NONE);
    EXPECT_EQ(stat->linkage, LINK_INTERNAL);
    EXPECT_EQ(ext->linkage, LINK_EXTERNAL);
    EXPECT_EQ(aut->linkage, LINK_EXTERNAL);
    EXPECT_EQ(aut->data.var.sclass, SC_NONE);
    EXPECT_EQ(plain->nesting_level, 0);
    EXPECT_EQ(sym_lookup_sym("fs_plain", 0), plain);
}

// A function declared without a class is stored as SC_EXTERN, where an object in the same position
// keeps SC_NONE. A static function must also turn up in the list that trn_static_functions
// returns.
TEST_F(StorageClass, FunctionsWithoutClassAreExtern) {
    symbol *f = declare("fs_function", words({function_word({}), "int"}));
    symbol *s = declare("fs_static_function", words({"static", function_word({}), "int"}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(f->data.var.sclass, SC_EXTERN);
    EXPECT_EQ(f->linkage, LINK_EXTERNAL);
    EXPECT_EQ(s->linkage, LINK_INTERNAL);
    bool listed = false;
    // Searches the whole list by symbol pointer, so the position of the new entry does not matter.
    for (trn_function_entry *e = trn_static_functions(); e; e = e->next)
        listed = listed || e->function == s;
    EXPECT_TRUE(listed);
}

TEST_F(StorageClass, ObjectsEnterTheMasterListUnlessExtern) {
    // The count goes from n to n for the extern, n + 1 for the definition, n + 2 for the repeated
    // definition, and stays at n + 2 for the closing extern. Code that walks the master list must
    // therefore expect to meet the same symbol more than once.
    const unsigned before = master_count();
    declare("ml_extern", words({"extern char"}));
    EXPECT_EQ(master_count(), before);
    declare("ml_defined", words({"char"}));
    EXPECT_EQ(master_count(), before + 1);
    // A redeclaration with linkage enters the symbol again unless extern.
    declare("ml_defined", words({"char"}));
    EXPECT_EQ(master_count(), before + 2);
    declare("ml_defined", words({"extern char"}));
    EXPECT_EQ(master_count(), before + 2);
    EXPECT_TRUE(messages.empty());
}

// The function is refused outright with no symbol made, unlike an overlay object inside a
// function, which LocalFunctionsAndOverlays expects to survive as an auto.
TEST_F(StorageClass, OverlayFunctionIsRejected) {
    symbol *f = declare("overlay_function", words({"overlay", function_word({}), "int"}));
    EXPECT_EQ(f, nullptr);
    ASSERT_EQ(numbers(), (std::vector<int>{1304}));
    EXPECT_EQ(messages[0].text, "illegal use of obsolete 'overlay' storage class for symbol 'overlay_function'");
}

// A declaration with no declarator yields no statement, yet resolving its words has the lasting
// effect of entering the tag. The non-null type shows that the tag is complete and not merely
// known by name.
TEST_F(StorageClass, TagDeclarationAloneDeclaresNothing) {
    stmt *s = nullptr;
    run([&] {
        s = trnDeclareType(trnResolveType(
            words({struct_word("decl_alone", members({member_word("a", words({"int"}))}))}), 1,
            "unit.c"));
    });
    EXPECT_EQ(s, nullptr);
    EXPECT_TRUE(messages.empty());
    ASSERT_NE(sym_lookup_tag("decl_alone", 1), nullptr);
    EXPECT_NE(sym_lookup_tag("decl_alone", 1)->type, nullptr);
}

// ---- the redeclaration matrix ----------------------------------------------

struct redeclaration_case {
    const char *name;
    const char *first;   // type words of the first declaration
    const char *second;  // of the second, in the same (file) scope
    // True when the second declaration hands back the first one's symbol. That can still come with
    // a message: TypeMismatch is accepted and reports 1109.
    bool accepted;
    // Numbers from both declarations together, since the messages are not cleared between them.
    std::vector<int> messages;
    // Not compared for rejected rows, which put 0 here.
    int linkage;  // of the symbol after the second declaration
};

class Redeclaration : public DeclTest, public testing::WithParamInterface<redeclaration_case> {};

// Declares the same name twice at file scope. Acceptance means that one symbol serves both
// declarations, so the pointers are compared and not just the properties.
TEST_P(Redeclaration, AtFileScope) {
    const redeclaration_case &c = GetParam();
    std::string name = std::string("rd_") + c.name;
    symbol *first = declare(name.c_str(), words({c.first}));
    ASSERT_NE(first, nullptr);
    symbol *second = declare(name.c_str(), words({c.second}));
    EXPECT_EQ(numbers(), c.messages);
    if (c.accepted) {
        EXPECT_EQ(second, first);
        EXPECT_EQ(first->linkage, c.linkage);
    } else {
        // A refused redeclaration gives no symbol and must leave the first one in place, still
        // found by its name.
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(sym_lookup_sym(name.c_str(), 0), first);
    }
}

// An extern declaration takes over the linkage already there, so static followed by extern stays
// internal. A plain int asks for external linkage itself and so clashes with an earlier static,
// and a static clashes with an earlier external. Type and qualifier differences are reported as
// 1109 but do not reject the declaration.
const redeclaration_case s_redeclarations[] = {
    {"IntInt", "int", "int", true, {}, LINK_EXTERNAL},
    {"IntExtern", "int", "extern int", true, {}, LINK_EXTERNAL},
    {"ExternInt", "extern int", "int", true, {}, LINK_EXTERNAL},
    {"StaticStatic", "static int", "static int", true, {}, LINK_INTERNAL},
    {"StaticExtern", "static int", "extern int", true, {}, LINK_INTERNAL},
    {"ExternStatic", "extern int", "static int", false, {1508}, 0},
    {"IntStatic", "int", "static int", false, {1508}, 0},
    {"StaticInt", "static int", "int", false, {1508}, 0},
    {"TypeMismatch", "int", "char", true, {1109}, LINK_EXTERNAL},
    {"QualifierMismatch", "int", "const int", true, {1109}, LINK_EXTERNAL},
};

// The row's name becomes part of the test's name, so googletest needs the names to be unique
// within the table and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Matrix, Redeclaration, testing::ValuesIn(s_redeclarations),
                         [](const testing::TestParamInfo<redeclaration_case> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(StorageClass, RedeclarationMessagesNameTheSymbol) {
    declare("rd_named", words({"extern int"}));
    declare("rd_named", words({"static int"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "inconsistent linkage for rd_named");
}

// Completing an array has two effects. The type node of the first declaration gets the size filled
// in, so whatever already points at it sees 10 elements, and the symbol is given a different node
// that also has the count 10.
TEST_F(StorageClass, ArraySizeCompletesTheFirstType) {
    symbol *first = declare("rd_array", words({"extern [] int"}));
    ASSERT_NE(first, nullptr);
    // Kept before the second declaration, because that one replaces the symbol's type pointer.
    type_node *old = first->data.var.type;
    symbol *second = declare("rd_array", words({array_word(hint(10)), "int"}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(second, first);
    EXPECT_EQ(old->data.array.count, 10);
    EXPECT_NE(first->data.var.type, old);
    EXPECT_EQ(first->data.var.type->data.array.count, 10);
}

// Two file-scope int arrays of the same name; a size of 0 is none.
struct array_redeclaration_case {
    const char *name;
    int first;
    int second;
    // For differing sizes this is the second one: 2 followed by 3 leaves 3.
    int count;  // of the symbol's type afterwards
    std::vector<int> messages;
};

class ArrayRedeclaration : public DeclTest,
                           public testing::WithParamInterface<array_redeclaration_case> {};

static typehl *s_int_array(int size) {
    // An open array is passed as a null size expression and not as a constant 0, so the 0 in the
    // table is just a marker for "no size".
    return words({array_word(size ? hint(size) : nullptr), "int"});
}

// An unknown size gives way to a known one in either order: 2 then none stays 2, and none then 3
// becomes 3. Two different known sizes report 1109, but the declaration still returns the first
// symbol, whose type then has the new size.
TEST_P(ArrayRedeclaration, KeepsTheKnownSize) {
    const array_redeclaration_case &c = GetParam();
    std::string name = std::string("rd_array_") + c.name;
    symbol *first = declare(name.c_str(), s_int_array(c.first));
    ASSERT_NE(first, nullptr);
    type_node *old = first->data.var.type;
    EXPECT_EQ(declare(name.c_str(), s_int_array(c.second)), first);
    EXPECT_EQ(numbers(), c.messages);
    EXPECT_EQ(first->data.var.type->data.array.count, c.count);
    // The node of the first declaration is expected to match just where the sizes were compatible.
    // After a 1109 the test makes no claim about it.
    if (c.messages.empty()) {
        EXPECT_EQ(old->data.array.count, c.count);
    }
}

const array_redeclaration_case s_array_redeclarations[] = {
    {"SizedThenOpen", 2, 0, 2, {}},
    {"OpenThenSized", 0, 3, 3, {}},
    {"OpenThenOpen", 0, 0, 0, {}},
    {"SameSizes", 4, 4, 4, {}},
    {"OtherSizes", 2, 3, 3, {1109}},
};

INSTANTIATE_TEST_SUITE_P(Sizes, ArrayRedeclaration, testing::ValuesIn(s_array_redeclarations),
                         [](const testing::TestParamInfo<array_redeclaration_case> &info) {
                             return std::string(info.param.name);
                         });

// The words run from the outermost type inwards, so the first is int[2][3]. The open outer size in
// its redeclaration agrees with 2, and the message comes from the inner 3 against 4. The pointer
// pair shows that the size behind a pointer is compared as well, which makes two messages.
TEST_F(StorageClass, InnerArraySizesMustAgree) {
    declare("rd_rows", words({array_word(hint(2)), array_word(hint(3)), "int"}));
    declare("rd_rows", words({"extern", array_word(nullptr), array_word(hint(4)), "int"}));
    declare("rd_row_pointer", words({"*", array_word(hint(3)), "int"}));
    declare("rd_row_pointer", words({"*", array_word(hint(4)), "int"}));
    EXPECT_EQ(numbers(), (std::vector<int>{1109, 1109}));
}

TEST_F(StorageClass, PrototypeSurvivesAnUnprototypedRedeclaration) {
    symbol *first = declare("rd_kept_prototype", words({function_word({{"a", words({"long"})}}), "int"}));
    // The second argument makes the word an unprototyped function, that is "()" and not "(void)".
    declare("rd_kept_prototype", words({function_word({}, false), "int"}));
    EXPECT_TRUE(messages.empty());
    // The type is read from the symbol after both declarations, so these checks would catch the
    // parameter list being replaced by the empty one.
    const type_node *type = first->data.var.type;
    EXPECT_TRUE(type->modifiers & TM_PROTOTYPED);
    ASSERT_NE(type->data.function.params, nullptr);
    EXPECT_EQ(describe(type->data.function.params->type), "signed long int ram far");
}

// The reverse order: the later prototype is written into the type node of the first declaration.
// The checks go through the old pointer for that reason, and they cover the parameters as well as
// the prototyped and variadic flags.
TEST_F(StorageClass, PrototypeCompletesAnUnprototypedFunction) {
    symbol *first = declare("rd_function", words({function_word({}, false), "int"}));
    type_node *old = first->data.var.type;
    // The "..." item has no type words. It shows up as the TM_VARIADIC flag and not as a checked
    // parameter.
    declare("rd_function", words({function_word({{"a", words({"int"})}, {"...", nullptr}}), "int"}));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(old->modifiers & TM_PROTOTYPED);
    EXPECT_TRUE(old->modifiers & TM_VARIADIC);
    ASSERT_NE(old->data.function.params, nullptr);
    EXPECT_EQ(describe(old->data.function.params->type), "signed int ram far");
}

// Both "void main(void)" and "void main()" pass silently. The third form breaks two rules at once:
// it has the wrong shape for main (1157), and it disagrees with the declarations before it (1109),
// in that order.
TEST_F(StorageClass, MainMustBeVoidOfVoid) {
    declare("main", words({function_word({}), "void"}));
    declare("main", words({function_word({}, false), "void"}));
    EXPECT_TRUE(messages.empty());
    declare("main", words({function_word({{"argc", words({"int"})}}), "int"}));
    ASSERT_EQ(numbers(), (std::vector<int>{1157, 1109}));
    EXPECT_EQ(messages[0].text, "function 'main' should be declared as 'void main (void)'");
}

// ---- block scope and parameters ---------------------------------------------

class BlockScope : public DeclTest {};

// A local without a class word becomes AUTO with no linkage and is a new symbol, so the outer int
// is hidden and not redeclared. That is why the differing type brings no 1109 here.
TEST_F(BlockScope, LocalsAreAutoAndHideOuterNames) {
    declare("bs_outer", words({"int"}));
    begin_definition("bs_function_1", words({function_word({}), "void"}), {});
    symbol *local = declare("bs_outer", words({"near char"}));
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(local->data.var.sclass, AUTO);
    EXPECT_EQ(local->linkage, LINK_NONE);
    // The words say near, but the local ends up in the far range, without a message.
    EXPECT_EQ(local->data.var.type->range, FAR_RANGE);
    EXPECT_EQ(sym_lookup_sym("bs_outer", 0), local);
}

// A second declaration of the name is refused within one block but accepted in a nested one, where
// it makes a different symbol. The messages are not cleared on the way, so the size staying at 1
// shows that the nested declaration was silent.
TEST_F(BlockScope, SameNameTwiceInOneBlock) {
    begin_definition("bs_function_2", words({function_word({}), "void"}), {});
    symbol *first = declare("bs_twice", words({"int"}));
    symbol *second = declare("bs_twice", words({"int"}));
    EXPECT_EQ(second, nullptr);
    ASSERT_EQ(numbers(), (std::vector<int>{1505}));
    EXPECT_EQ(messages[0].text, "redeclaration of 'bs_twice'");
    run([&] { sym_begin_block(3, "unit.c"); });
    symbol *inner = declare("bs_twice", words({"int"}));
    EXPECT_NE(inner, nullptr);
    EXPECT_NE(inner, first);
    EXPECT_EQ(numbers().size(), 1u);
    // extern after an auto of the same block: no linkage to agree with.
    run([&] { sym_end_block(4, "unit.c"); });
    EXPECT_EQ(declare("bs_twice", words({"extern int"})), nullptr);
    EXPECT_EQ(numbers(), (std::vector<int>{1505, 1505}));
}

// An extern inside a function makes no new symbol when the file already has the object. It returns
// that very symbol, and the linkage stays internal although the words say extern.
TEST_F(BlockScope, ExternInsideFunctionFindsStaticFileObject) {
    symbol *file_object = declare("bs_static_object", words({"static int"}));
    begin_definition("bs_function_3", words({function_word({}), "void"}), {});
    symbol *inner = declare("bs_static_object", words({"extern int"}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(inner, file_object);
    EXPECT_EQ(inner->linkage, LINK_INTERNAL);
}

// Program memory depends on the storage class. An auto is reported but still created in data
// memory, a static is accepted silently and has no linkage, and an extern is reported with the
// same number but gives no symbol.
TEST_F(BlockScope, ProgramMemoryLocals) {
    begin_definition("bs_function_4", words({function_word({}), "void"}), {});
    symbol *a = declare("bs_rom_auto", words({"rom int"}));
    ASSERT_NE(a, nullptr);  // reported when created; moved to data memory
    EXPECT_EQ(numbers(), (std::vector<int>{1174}));
    EXPECT_EQ(messages[0].text, "local 'bs_rom_auto' in program memory can not be 'auto'");
    EXPECT_EQ(a->data.var.type->location, RAM_LOC);
    symbol *s = declare("bs_rom_static", words({"static rom int"}));
    EXPECT_NE(s, nullptr);
    EXPECT_EQ(numbers().size(), 1u);
    EXPECT_EQ(s->linkage, LINK_NONE);
    EXPECT_EQ(declare("bs_rom_extern", words({"extern rom int"})), nullptr);
    EXPECT_EQ(numbers(), (std::vector<int>{1174, 1174}));
}

// Both declarations are reported and then carried on with a replacement class: the static function
// becomes an ordinary extern one, and the overlay object becomes an auto.
TEST_F(BlockScope, LocalFunctionsAndOverlays) {
    begin_definition("bs_function_5", words({function_word({}), "void"}), {});
    symbol *f = declare("bs_local_function", words({"static", function_word({}), "int"}));
    symbol *o = declare("bs_overlay", words({"overlay char"}));
    EXPECT_EQ(numbers(), (std::vector<int>{2072, 2100}));
    EXPECT_EQ(messages[0].text, "invalid storage class specifier for bs_local_function; ignoring");
    EXPECT_EQ(messages[1].text, "obsolete use of 'overlay' for symbol 'bs_overlay', processing as 'auto'");
    EXPECT_EQ(f->data.var.sclass, SC_EXTERN);
    EXPECT_EQ(f->linkage, LINK_EXTERNAL);
    EXPECT_EQ(o->data.var.sclass, AUTO);
}

// The parameter words are resolved twice, first inside the function type and then when the
// parameter itself is declared. A second 2101 would mean that the parameter of the definition was
// treated like one of a prototype. The parameter ends as AUTO in spite of its static.
TEST_F(BlockScope, DefinitionParametersTakeNoPrototypeWarnings) {
    begin_definition("bs_function_6",
                     words({function_word({{"p", words({"static int"})}}), "void"}),
                     {{"p", words({"static int"})}});
    // Once for the prototype of the definition's own declaration.
    EXPECT_EQ(numbers(), (std::vector<int>{2101}));
    symbol *p = sym_lookup_sym("p", 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->data.var.sclass, AUTO);
    EXPECT_FALSE(p->flags & SYM_PROTOTYPE_PARAM);
}

// The prototype uses plain int for both parameters, so the two messages can come just from the
// parameter declarations that follow: 1509 for the extern one and 1174 for the rom one.
TEST_F(BlockScope, ParameterErrors) {
    begin_definition("bs_function_7",
                     words({function_word({{"pe", words({"int"})}, {"pr", words({"int"})}}),
                            "void"}),
                     {{"pe", words({"extern int"})}, {"pr", words({"rom int"})}});
    EXPECT_EQ(numbers(), (std::vector<int>{1509, 1174}));
    EXPECT_EQ(messages[0].text, "pe cannot have 'extern' storage class");
}

TEST_F(BlockScope, ParameterInProgramMemory) {
    symbol *s = nullptr;
    run([&] {
        // These words give a pointer to rom char, where rom belongs to the target. The assignment
        // below changes the outer node, so that the pointer object itself is in program memory.
        type_node *t = trnResolveType(words({"* rom char"}), 1, "unit.c");
        t->location = ROM_LOC;  // a parameter object placed in program memory
        s = trn_declare_sym("bs_rom_param", t, SC_EXTERN, 1, 1, 1, "unit.c");
    });
    // An auto parameter in program memory is moved to data memory when its
    // symbol is made (1174), so only a parameter of another class gets here.
    EXPECT_EQ(s, nullptr);
    ASSERT_EQ(numbers(), (std::vector<int>{1509, 1173, 1174}));
    EXPECT_EQ(messages[1].text, "cannot locate a parameter in program memory, 'bs_rom_param'");
}

// ---- frames ------------------------------------------------------------------

class Frame : public DeclTest {
  protected:
    // The flag is global. If it stayed set, the frames of later tests would have a two-byte frame
    // pointer and their locals would move up by one, for example from 7 to 8.
    void TearDown() override {
        stack_multi_bank_flag = 0;
        DeclTest::TearDown();
    }
    // Defines a function of the parameters and declares the locals in its body.
    std::vector<int> offsets(const char *function, const std::vector<const char *> &params,
                             const std::vector<typehl *> &locals, const char *param_type = "int") {
        std::vector<param_record> unused;
        (void)unused;
        typenodehl *fw = function_word({});
        // The list is linked by hand because the names come in a run-time vector. The tail pointer
        // appends at the end and so keeps the order, which matters because a parameter's offset
        // depends on its position.
        param_record **tail = &fw->data.fn.params;
        for (const char *name : params) {
            param_record *r = new param_record{};
            r->declarator = hident(name);
            // Builds new words for this record and again for the parameter's own declaration, so
            // the two do not share one word list.
            r->type = words({param_type});
            *tail = r;
            tail = &r->next;
        }
        // Called outside the block below, because declare does its own capture.
        symbol *sym = declare(function, words({fw, "void"}));
        EXPECT_NE(sym, nullptr);
        // The steps depend on each other: the function is entered first, parameters are declared
        // between that and the start of the body, and the block is opened last so that the locals
        // belong to it.
        run([&] {
            definition = trn_begin_function(function, 1, "unit.c");
            sym_begin_function(definition, 1, "unit.c");
            for (const char *name : params)
                trn_declare_sym(name, trnResolveType(words({param_type}), 1, "unit.c"), 0, 0, 1,
                                1, "unit.c");
            trn_begin_function_body();
            sym_begin_block(1, "unit.c");
        });
        std::vector<int> out;
        for (const char *name : params)
            out.push_back(sym_lookup_sym(name, 1)->data.var.offset);
        int n = 0;
        // Each local is allocated right after it is declared, so offsets follow the order of the
        // list and a message about the frame size belongs to the local just added.
        for (typehl *type : locals) {
            std::string name = std::string(function) + "_local" + std::to_string(n++);
            symbol *local = declare(name.c_str(), type);
            run([&] { trn_allocate_auto_local(local); });
            out.push_back(local->data.var.offset);
        }
        return out;
    }
};

// With two-byte ints the last parameter is at 0, the middle one at 2 and the first at 4, which
// makes 6 bytes. The frame pointer takes byte 6, the char goes to 7 and the int to 8. The stack
// frame size of 3 counts just the locals, 1 + 2.
TEST_F(Frame, ParametersFromTheLastAndLocalsAfterTheFramePointer) {
    EXPECT_EQ(offsets("frame_abc", {"fa", "fb", "fc"}, {words({"char"}), words({"int"})}),
              (std::vector<int>{4, 2, 0, 7, 8}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(trn_param_frame_size(), 6);
    EXPECT_EQ(trn_stack_frame_size(), 3);
}

// The same 6 bytes of parameters are followed by a frame pointer in bytes 6 and 7, so the first
// local moves from 7 to 8.
TEST_F(Frame, TwoByteFramePointerWithAMultiBankStack) {
    stack_multi_bank_flag = 1;
    EXPECT_EQ(offsets("frame_multibank", {"ma", "mb", "mc"}, {words({"char"})}),
              (std::vector<int>{4, 2, 0, 8}));
}

TEST_F(Frame, ParameterLimit) {
    // The strings must outlive the vector of pointers into them and must not move, so this vector
    // is filled completely before the first c_str is taken.
    std::vector<std::string> names;
    for (int i = 0; i < 49; i++)
        names.push_back("lim_p" + std::to_string(i));
    std::vector<const char *> params;
    for (const std::string &n : names)
        params.push_back(n.c_str());
    // Leaves 48 parameters, 96 bytes, which pass silently. The frame pointer does not push this
    // frame without locals over the limit. Adding the 49th back gives 98 bytes and the message.
    params.pop_back();
    offsets("frame_48", params, {});
    EXPECT_TRUE(messages.empty());
    // Closes the first function before the next definition is begun. The messages were empty up to
    // here, so the single 1300 below belongs to the second function.
    end_definition();
    params.push_back(names.back().c_str());
    offsets("frame_49", params, {});
    EXPECT_EQ(numbers(), (std::vector<int>{1300}));
    EXPECT_EQ(messages[0].text, "stack frame too large");
}

TEST_F(Frame, LocalLimitIsReportedPerLocal) {
    std::vector<std::string> names;
    // Forty-five ints take 90 bytes, which leaves room for the frame pointer and the five-byte
    // array and nothing more.
    for (int i = 0; i < 45; i++)
        names.push_back("loc_p" + std::to_string(i));
    std::vector<const char *> params;
    for (const std::string &n : names)
        params.push_back(n.c_str());
    offsets("frame_90", params,
            {words({array_word(hint(5)), "char"}), words({"char"}), words({"char"})});
    // 90 + 1 + 5 = 96 fits; each further byte is reported.
    EXPECT_EQ(numbers(), (std::vector<int>{1300, 1300}));
}

}  // namespace
