// Declarations side of the emitter: sections, source files, variables with
// their data and relocations, struct and union definitions, names.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "driver/main.h"
#include "emit_fixture.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "emit_test_base.h"
#include "object/coffutil.h"
#include "object/emitter.h"

TEST_F(EmitTest, EmptyUnitHasItsSectionsAndFileEntries) {
    emit_unit u;
    u.section(SCN_UDATA, ".udata_t.o");
    u.section(SCN_IDATA, ".idata_t.o");
    u.section(SCN_ROMDATA, ".romdata_t.o");
    u.section(SCN_CODE, ".code_t.o");
    u.file("/src/main.c", 0);
    emit_run(obj.c_str());
    expect_dump("empty_unit", dump_from(emit_dump(obj.c_str()), "File Header:"));
}

// The four default sections and the primary source file, in front-end order.
struct default_sections {
    sym_section *udata, *idata, *romdata, *code;
    explicit default_sections(emit_unit &u) {
        udata = u.section(SCN_UDATA, ".udata_t.o");
        idata = u.section(SCN_IDATA, ".idata_t.o");
        romdata = u.section(SCN_ROMDATA, ".romdata_t.o");
        code = u.section(SCN_CODE, ".code_t.o");
        u.file("/src/main.c", 0);
    }
};

TEST_F(EmitTest, VariablesGetDataRelocationsAndEntries) {
    emit_unit u;
    default_sections s(u);
    // int counter;  (tentative)
    u.var("counter", u.basic(BT_INT), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);
    // static rom const char msg[3] = "ab";
    type_node *msg_type = u.derived(ARRAY_TYPE, u.basic(BT_CHAR, TM_SIGNED, ROM_LOC), 3);
    symbol *msg = u.var("msg", msg_type, LINK_INTERNAL, SC_STATIC, SYM_INITIALIZED);
    msg->data.var.init = u.bytes({'a', 'b', 0});
    // unsigned char flag = 5;
    symbol *flag = u.var("flag", u.basic(BT_CHAR, 0), LINK_EXTERNAL, SC_NONE, SYM_INITIALIZED);
    flag->data.var.init = u.bytes({5});
    // char *pointer8 = &later + 1;  (the variable's entry comes later)
    symbol *later = nullptr;
    symbol *pointer = u.var("pointer8", u.derived(POINTER_TYPE, u.basic(BT_CHAR)), LINK_EXTERNAL,
                            SC_NONE, SYM_INITIALIZED);
    // long later;  a second item for it (tentative, then defined) makes one entry
    later = u.var("later", u.basic(BT_INT, TM_SIGNED | TM_LONG), LINK_EXTERNAL, SC_NONE,
                  SYM_TENTATIVE);
    pointer->data.var.init = u.address(later, 1, 0, u.address(later, 1, 1));
    *static_cast<symbol **>(list_append(master_symbol_list)) = later;
    // extern-less declarations that get no entry: an enumeration constant, a
    // prototype parameter, a declared-only variable, a function declaration
    symbol *constant = u.var("RED", u.basic(BT_INT), LINK_NONE, SC_NONE, SYM_TENTATIVE);
    constant->enum_flags = SYM_ENUM_CONSTANT;
    u.var("param", u.basic(BT_INT), LINK_NONE, AUTO, SYM_PROTOTYPE_PARAM);
    u.var("declared", u.basic(BT_INT), LINK_EXTERNAL, SC_NONE);
    u.var("proto", u.derived(FUNCTION_TYPE, u.basic(BT_INT)), LINK_EXTERNAL, SC_NONE,
          SYM_TENTATIVE);

    emit_run(obj.c_str());
    expect_dump("variables", dump_from(emit_dump(obj.c_str()), "Section Header:"));
}

TEST_F(EmitTest, StructUnionAndArrayDefinitionsComeBeforeTheirUsers) {
    emit_unit u;
    default_sections s(u);
    // struct node { struct node *next; int value; unsigned flags : 3; int; char; };
    tag_record *node = u.tag("node", STRUCT_TAG, 7);
    u.member(node, "next", u.derived(POINTER_TYPE, u.sue(node)), 0);
    u.member(node, "value", u.basic(BT_INT), 2);
    member_record *bits = u.member(node, "flags", u.basic(BT_INT, 0), 4);
    bits->is_bitfield = 1;
    bits->bit_offset = 2;
    bits->bit_width = 3;
    u.member(node, nullptr, u.basic(BT_INT), 5);
    u.member(node, nullptr, u.basic(BT_CHAR), 6);
    u.var("head", u.sue(node), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);

    // struct A { struct B b; char c; };  struct B { struct A *pa; };
    tag_record *a = u.tag("A", STRUCT_TAG, 3);
    tag_record *b = u.tag("B", STRUCT_TAG, 2);
    u.member(a, "b", u.sue(b), 0);
    u.member(a, "c", u.basic(BT_CHAR), 2);
    u.member(b, "pa", u.derived(POINTER_TYPE, u.sue(a)), 0);
    u.var("va", u.sue(a), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);

    // union U { int i; char c[2]; } table[2];
    tag_record *un = u.tag("U", UNION_TAG, 2);
    u.member(un, "i", u.basic(BT_INT), 0);
    u.member(un, "c", u.derived(ARRAY_TYPE, u.basic(BT_CHAR), 2), 0);
    u.var("table", u.derived(ARRAY_TYPE, u.sue(un), 2), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);

    // enum E e;  struct opaque *op;  char big[2][3][4][5][6][7];
    tag_record *en = u.tag("E", ENUM_TAG, 2);
    u.var("e", u.sue(en), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);
    tag_record *opaque = u.tag("opaque", STRUCT_TAG, -1);
    u.var("op", u.derived(POINTER_TYPE, u.sue(opaque)), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);
    type_node *big = u.basic(BT_CHAR);
    for (int n = 7; n >= 2; n--)
        big = u.derived(ARRAY_TYPE, big, n);
    u.var("big", big, LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);

    // struct node get(void);  defined here
    symbol *get = u.function("get", u.derived(FUNCTION_TYPE, u.sue(node)));
    u.begin_function(get, 50, "/src/main.c");
    u.end_function(get, 51, "/src/main.c");

    emit_run(obj.c_str());
    expect_dump("definitions", dump_from(emit_dump(obj.c_str()), "Symbol Table:"));
}

// The x_fileflag byte of every .file entry, in table order.
static std::vector<int> s_file_flags(const char *path) {
    std::vector<int> flags;
    Coff *c = coff_read(path);
    if (!c)
        return flags;
    for (uint32_t i = 0; i + 1 < c->fhdr.f_nsyms; i++) {
        syment entry;
        coff_decode_syment(&c->symbols[i], &entry);
        if (coff_has_aux(&entry) != COFF_AUX_FILE)
            continue;
        auxent aux;
        coff_decode_auxent(&c->symbols[i + 1], COFF_AUX_FILE, &aux);
        flags.push_back(aux.x_file.x_fileflag);
    }
    coff_free(c);
    return flags;
}

TEST_F(EmitTest, SourceFilesChainAndLineNumbersNameTheFirstEntry) {
    emit_unit u;
    default_sections s(u);
    u.var("a", u.basic(BT_CHAR), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);
    u.file("/src/inc.h", 1);
    u.var("h", u.basic(BT_CHAR), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);
    u.file("/src/main.c", 1);
    symbol *f = u.function("f", u.derived(FUNCTION_TYPE, u.basic(BT_VOID)));
    u.begin_function(f, 9, "/src/main.c");
    u.end_function(f, 12, "/src/main.c");
    *static_cast<char **>(list_append(dependent_file_list)) = strdup("/src/dep.h");

    u.add(s.code, objBeginFunct(f, 9, "/src/main.c"));
    u.inst(s.code, i18_NOP(), 10, "/src/main.c");
    u.inst(s.code, i18_NOP(), 3, "/src/inc.h");
    u.inst(s.code, i18_NOP(), 11, "/src/../src/main.c");
    u.add(s.code, objEndFunct(f, 12, "/src/main.c"));

    emit_run(obj.c_str());
    std::string dump = emit_dump(obj.c_str());
    expect_dump("source_files", dump_from(dump, "Line Number:"));
    EXPECT_EQ(s_file_flags(obj.c_str()), (std::vector<int>{0, 1, 1, 1}));
}

TEST_F(EmitTest, NamesOfSevenAndEightCharactersAndSectionsOfSixAndSeven) {
    emit_unit u;
    u.section(SCN_UDATA, "udata6");
    u.section(SCN_IDATA, "idata_7");
    u.section(SCN_CODE, "");
    u.file("/src/main.c", 0);
    u.var("seven_7", u.basic(BT_CHAR), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);
    u.var("eight__8", u.basic(BT_CHAR), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);
    u.var("", u.basic(BT_CHAR), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);
    emit_run(obj.c_str());
    std::string dump = emit_dump(obj.c_str());
    EXPECT_NE(dump.find("_s_name=udata6\n"), std::string::npos);
    EXPECT_NE(dump.find("_s_offset=4\n"), std::string::npos);
    EXPECT_NE(dump.find("Offset[4]= idata_7\n"), std::string::npos);
    EXPECT_NE(dump.find("Symbol: _n_name=seven_7, "), std::string::npos);
    EXPECT_NE(dump.find("Offset[24]= eight__8\n"), std::string::npos);
    // An empty name is held in place as the bytes 0, 1: an empty in-place name.
    EXPECT_NE(dump.find("Symbol: _n_name=, n_value=0x00000002"), std::string::npos);
    Coff *c = coff_read(obj.c_str());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->symbols[4].bytes[0], 0);
    EXPECT_EQ(c->symbols[4].bytes[1], 1);
    // An empty section name likewise.
    EXPECT_EQ(c->sections[2].hdr._s_name[0], 0);
    EXPECT_EQ(c->sections[2].hdr._s_name[1], 1);
    coff_free(c);
}

TEST_F(EmitTest, NamedDeviceClearsTheGenericFlag) {
    generic_processor_flag = 0;
    emit_unit u;
    default_sections s(u);
    emit_run(obj.c_str());
    std::string dump = emit_dump(obj.c_str());
    EXPECT_NE(dump.find("\nf_flags=0x4000\n"), std::string::npos) << dump;
}

// Per symbol entry of an object: its name (in-place names only) and, when its
// auxiliary entry is an x_var or x_arr, that entry's tag index.
struct tag_use {
    std::string name;
    int aux_kind;
    uint32_t tagndx;
};

static std::vector<tag_use> s_entries(const char *path) {
    std::vector<tag_use> out;
    Coff *c = coff_read(path);
    if (!c)
        return out;
    for (uint32_t i = 0; i < c->fhdr.f_nsyms; i++) {
        syment entry;
        coff_decode_syment(&c->symbols[i], &entry);
        tag_use use{std::string(entry._n_name, strnlen(entry._n_name, 8)), COFF_AUX_NONE, 0};
        int kind = entry.n_numaux ? coff_has_aux(&entry) : COFF_AUX_NONE;
        if (kind == COFF_AUX_VAR || kind == COFF_AUX_ARR) {
            auxent aux;
            coff_decode_auxent(&c->symbols[i + 1], kind, &aux);
            use.aux_kind = kind;
            use.tagndx = kind == COFF_AUX_VAR ? aux.x_var.x_tagndx : aux.x_arr.x_tagndx;
        }
        out.push_back(use);
        if (entry.n_numaux) {
            out.push_back({"", COFF_AUX_NONE, 0});  // the auxiliary entry's own index
            i++;
        }
    }
    coff_free(c);
    return out;
}

static uint32_t s_index_of(const std::vector<tag_use> &entries, const std::string &name) {
    for (size_t i = 0; i < entries.size(); i++)
        if (entries[i].name == name)
            return static_cast<uint32_t>(i);
    ADD_FAILURE() << "no entry " << name;
    return 0;
}

static const tag_use &s_entry(const std::vector<tag_use> &entries, const std::string &name) {
    return entries[s_index_of(entries, name)];
}

TEST_F(EmitTest, TagIndicesWaitingForEnclosingDefinitionsAreAllFilledIn) {
    emit_unit u;
    default_sections s(u);
    // struct S { struct T { struct S *a[2]; } t; } w;
    tag_record *ts = u.tag("S", STRUCT_TAG, 4);
    tag_record *tt = u.tag("T", STRUCT_TAG, 4);
    u.member(tt, "a", u.derived(ARRAY_TYPE, u.derived(POINTER_TYPE, u.sue(ts)), 2), 0);
    u.member(ts, "t", u.sue(tt), 0);
    u.var("w", u.sue(ts), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);
    // struct P { struct Q { struct R { struct Q *pq; struct P *pp; struct P *arr[2]; } r; } q; }
    // v;  R's members wait for two enclosing tags, queued in the other order.
    tag_record *tp = u.tag("P", STRUCT_TAG, 8);
    tag_record *tq = u.tag("Q", STRUCT_TAG, 8);
    tag_record *tr = u.tag("R", STRUCT_TAG, 8);
    u.member(tr, "pq", u.derived(POINTER_TYPE, u.sue(tq)), 0);
    u.member(tr, "pp", u.derived(POINTER_TYPE, u.sue(tp)), 2);
    u.member(tr, "arr", u.derived(ARRAY_TYPE, u.derived(POINTER_TYPE, u.sue(tp)), 2), 4);
    u.member(tq, "r", u.sue(tr), 0);
    u.member(tp, "q", u.sue(tq), 0);
    u.var("v", u.sue(tp), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);
    emit_run(obj.c_str());

    std::vector<tag_use> entries = s_entries(obj.c_str());
    ASSERT_FALSE(entries.empty());
    struct {
        const char *member, *tag;
        int aux_kind;
    } cases[] = {
        {"a", "S", COFF_AUX_ARR},  {"t", "T", COFF_AUX_VAR},   {"w", "S", COFF_AUX_VAR},
        {"pq", "Q", COFF_AUX_VAR}, {"pp", "P", COFF_AUX_VAR},  {"arr", "P", COFF_AUX_ARR},
        {"r", "R", COFF_AUX_VAR},  {"q", "Q", COFF_AUX_VAR},   {"v", "P", COFF_AUX_VAR},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.member);
        const tag_use &use = s_entry(entries, c.member);
        EXPECT_EQ(use.aux_kind, c.aux_kind);
        EXPECT_EQ(use.tagndx, s_index_of(entries, c.tag));
    }
    for (const tag_use &use : entries)
        EXPECT_NE(use.tagndx, 0xFFFFFFFFu) << use.name;
}

// The last object of a compilation keeps its structures to the process's end:
// it is the same object, and a write after it starts from a fresh state.
TEST_F(EmitTest, LastObjectOfAProcessIsTheSameObjectAndLeavesNoState) {
    emit_unit u;
    default_sections s(u);
    // Enough names and relocations that the emitter's maps grow past their
    // first size.
    symbol *previous = u.var("v0", u.basic(BT_INT), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);
    for (int i = 1; i < 300; ++i) {
        std::string name = "p" + std::to_string(i);
        symbol *pointer = u.var(u.text(name), u.derived(POINTER_TYPE, u.basic(BT_INT)),
                                LINK_EXTERNAL, SC_NONE, SYM_INITIALIZED);
        pointer->data.var.init = u.address(previous, 0, 0, u.address(previous, 0, 1));
        previous = pointer;
    }
    std::string first = dir + "/first.o", last = dir + "/last.o", after = dir + "/after.o";
    emit_write_object_file(first.c_str());
    emit_write_last_object_file(last.c_str());
    emit_write_object_file(after.c_str());
    std::string expected = dump_from(emit_dump(first.c_str()), "File Header:");
    ASSERT_NE(expected.find("f_nsyms="), std::string::npos);
    EXPECT_EQ(dump_from(emit_dump(last.c_str()), "File Header:"), expected);
    EXPECT_EQ(dump_from(emit_dump(after.c_str()), "File Header:"), expected);
}
