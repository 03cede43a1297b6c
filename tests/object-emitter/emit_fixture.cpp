/*
 * Builds a compilation unit by hand, has the emitter write it as an object file, and turns that
 * file back into text for comparison. The unit keeps its records in deques, where their addresses
 * stay fixed, and enters sections, files, variables, functions and markers in the global master
 * symbol list in call order. Instructions go into separate lists that hang from the code sections.
 * The unit creates and frees the global lists, so one unit at a time may be live, and emit_run()
 * must come while it is.
 */
#include "emit_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "codegen/olayer.h"
#include "driver/main.h"
#include "object/coffutil.h"
#include "object/emitter.h"
#include "support/list.h"

emit_unit::emit_unit() {
    master_symbol_list = list_create(sizeof(symbol *));
    dependent_file_list = list_create(sizeof(char *));
}

static void s_free_text(void *payload) { free(*static_cast<char **>(payload)); }

emit_unit::~emit_unit() {
    // The deques still exist while this body runs, so the section pointers hold. The symbols
    // belong to their deque, so their list is freed without a payload function.
    for (auto &c : code)
        objFree(c.section->code_list);
    list_free(master_symbol_list, nullptr);
    master_symbol_list = nullptr;
    list_free(dependent_file_list, s_free_text);
    dependent_file_list = nullptr;
}

char *emit_unit::text(const std::string &s) {
    texts.push_back(s);
    // A deque does not move its strings as it grows, so this pointer holds even for a short text
    // kept inside the string object.
    return texts.back().data();
}

type_node *emit_unit::basic(int base, int modifiers, int location, int range) {
    type_node &t = types.emplace_back();
    t.type = BASIC_TYPE;
    t.data.basic.base = base;
    t.modifiers = static_cast<uint8_t>(modifiers);
    t.location = location;
    t.range = range;
    return &t;
}

type_node *emit_unit::derived(int kind, type_node *next, int count) {
    type_node &t = types.emplace_back();
    t.type = kind;
    t.next = next;
    // The new type takes its storage from the type below it: an array of ROM chars lies in ROM.
    t.location = next ? next->location : RAM_LOC;
    t.range = next ? next->range : FAR_RANGE;
    if (kind == ARRAY_TYPE)
        t.data.array.count = count;
    return &t;
}

type_node *emit_unit::sue(tag_record *tag, int location, int range) {
    type_node &t = types.emplace_back();
    t.type = SUE_TYPE;
    t.data.sue.tag = tag;
    t.location = location;
    t.range = range;
    return &t;
}

tag_record *emit_unit::tag(const char *name, int kind, int size) {
    tag_record &t = tags.emplace_back();
    t.name = name ? text(name) : nullptr;
    t.kind = kind;
    // A negative size gives an incomplete tag with no definition; member() must not be called on
    // it, since it follows owner->type.
    if (size >= 0) {
        tag_definition &d = definitions.emplace_back();
        d.type = kind;
        d.size = size;
        t.type = &d;
    }
    return &t;
}

member_record *emit_unit::member(tag_record *owner, const char *name, type_node *type,
                                 int offset) {
    member_record &m = members.emplace_back();
    m.name = name ? text(name) : nullptr;
    m.type = type;
    m.offset = offset;
    // link is the pointer that will receive the new member, so an empty list needs no special case
    // and members keep their call order.
    member_record **link = &owner->type->data.su.members;
    while (*link)
        link = &(*link)->next;
    *link = &m;
    return &m;
}

static void s_append_item(symbol *item) {
    *static_cast<symbol **>(list_append(master_symbol_list)) = item;
}

sym_section *emit_unit::section(int kind, const char *name, int attributes, int address) {
    sym_section &s = sections.emplace_back();
    s.kind = kind;
    s.name = text(name);
    s.attributes = static_cast<uint8_t>(attributes);
    s.address = address;
    enter(&s);
    // add() needs this tail record. enter() makes none, so entering a section again neither resets
    // its tail nor frees its code twice.
    if (kind == SCN_CODE)
        code.push_back({&s, nullptr});
    return &s;
}

void emit_unit::enter(sym_section *scn) {
    symbol &m = symbols.emplace_back();
    m.type = SYM_SECTION;
    m.name = scn->name;
    m.data.marker.section = scn;
    s_append_item(&m);
}

symbol *emit_unit::file(const char *path, int flag) {
    symbol &m = symbols.emplace_back();
    m.type = SYM_SOURCE_FILE;
    m.name = text(path);
    m.data.marker.file_flag = static_cast<uint8_t>(flag);
    s_append_item(&m);
    return &m;
}

static void s_init_var(symbol &s, char *name, type_node *type, int linkage, int sclass) {
    s.type = VARIABLE;
    s.name = name;
    s.data.var.type = type;
    s.linkage = linkage;
    s.data.var.sclass = sclass;
}

symbol *emit_unit::var(const char *name, type_node *type, int linkage, int sclass, int flags) {
    symbol &s = symbols.emplace_back();
    s_init_var(s, text(name), type, linkage, sclass);
    s.flags = static_cast<uint8_t>(flags);
    s.line = 7;
    s.file = text("/src/main.c");
    s_append_item(&s);
    return &s;
}

symbol *emit_unit::external(const char *name, type_node *type, int linkage) {
    symbol &s = symbols.emplace_back();
    s_init_var(s, text(name), type, linkage, SC_EXTERN);
    return &s;
}

symbol *emit_unit::label(const char *name) {
    symbol &s = symbols.emplace_back();
    s.type = SYM_LABEL;
    s.name = text(name);
    return &s;
}

symbol *emit_unit::function(const char *name, type_node *type, int linkage) {
    symbol &s = symbols.emplace_back();
    s_init_var(s, text(name), type, linkage, SC_NONE);
    s.flags = SYM_DEFINED;
    // derived() gave the function type the location of its return type, so ROM is set here; this
    // changes the caller's node.
    type->location = ROM_LOC;
    s_append_item(&s);
    return &s;
}

static symbol *s_marker(std::deque<symbol> &symbols, int kind, int line, char *file) {
    symbol &m = symbols.emplace_back();
    m.type = kind;
    m.line = line;
    m.file = file;
    s_append_item(&m);
    return &m;
}

symbol *emit_unit::begin_function(symbol *fn, int line, const char *file) {
    symbol *m = s_marker(symbols, SYM_FUNCTION_BEGIN, line, text(file));
    m->data.marker.sym = fn;
    fn->bf_marker = m;
    return m;
}

symbol *emit_unit::end_function(symbol *fn, int line, const char *file) {
    symbol *m = s_marker(symbols, SYM_FUNCTION_END, line, text(file));
    m->data.marker.sym = fn;
    fn->ef_marker = m;
    return m;
}

symbol *emit_unit::block(int kind, int line, const char *file) {
    return s_marker(symbols, kind, line, text(file));
}

// No values give a null list, and each value is cut to its low byte, so 300 becomes 44.
initial_data *emit_unit::bytes(const std::vector<int> &values) {
    initial_data *first = nullptr;
    initial_data **link = &first;
    for (int v : values) {
        initial_data &d = inits.emplace_back();
        d.kind = VALUE_INITIALIZER;
        d.value = static_cast<uint8_t>(v);
        *link = &d;
        link = &d.next;
    }
    return first;
}

// One initialiser stands for one byte of an address, so a two-byte pointer needs two, the later
// one built first and passed as next.
initial_data *emit_unit::address(symbol *sym, int offset, int byte_number, initial_data *next) {
    initial_data &d = inits.emplace_back();
    d.kind = ADDRESS_INITIALIZER;
    d.sym = sym;
    d.offset = offset;
    d.byte_number = byte_number;
    d.next = next;
    return &d;
}

ocode *emit_unit::add(sym_section *scn, ocode *element) {
    for (auto &c : code) {
        if (c.section != scn)
            continue;
        // The first element becomes the section's head; later ones are linked both ways behind the
        // tail. Elements must be added singly.
        if (!c.tail) {
            scn->code_list = element;
        } else {
            c.tail->next = element;
            element->prev = c.tail;
        }
        c.tail = element;
        return element;
    }
    ADD_FAILURE() << "not a code section";
    return element;
}

ocode *emit_unit::inst(sym_section *scn, ins *record, int line, const char *file) {
    return add(scn, objInst(record, line, file));
}

ocode *emit_unit::place(sym_section *scn, symbol *lbl) {
    ocode *element = objLabel(lbl, 0, "");
    // The emitter aborts on a placed label whose flag is 0, so it is set here for each label.
    element->data.label.used_in_relocation = 1;
    return add(scn, element);
}

void emit_run(const char *path) { emit_write_object_file(path); }

std::string emit_dump(const char *path) {
    setenv("TZ", "UTC", 1);
    tzset();
    // Capture starts before the read so that a failed read returns the reader's message. Captures
    // cannot nest, so a caller must end its own first.
    testing::internal::CaptureStdout();
    Coff *c = coff_read(path);
    if (c) {
        c->fhdr.f_timdat = 0;
        coff_print(c);
        coff_free(c);
    }
    return testing::internal::GetCapturedStdout();
}

std::string dump_from(const std::string &dump, const std::string &from) {
    // The newline ties the match to a line start, so text on the first line is not found, and
    // searching a result again moves on to the next match.
    size_t at = dump.find("\n" + from);
    return at == std::string::npos ? std::string() : dump.substr(at + 1);
}

bool file_exists(const char *path) { return access(path, F_OK) == 0; }

std::string temp_dir() {
    char pattern[] = "/tmp/korvash-emit-XXXXXX";
    // mkdtemp() rewrites the array in place, and the path is copied into a string before the array
    // goes out of scope.
    const char *dir = mkdtemp(pattern);
    return dir ? dir : "/tmp";
}

void expect_dump(const std::string &name, const std::string &text) {
    std::string path = std::string(EMIT_EXPECTED_DIR) + "/" + name + ".txt";
    if (getenv("KORVASH_WRITE_EXPECTED")) {
        FILE *f = fopen(path.c_str(), "w");
        ASSERT_TRUE(f);
        fputs(text.c_str(), f);
        fclose(f);
        return;
    }
    FILE *f = fopen(path.c_str(), "r");
    // A failed ASSERT leaves just this function; the calling test goes on.
    ASSERT_TRUE(f) << "missing " << path;
    std::string expected;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        expected.append(buffer, n);
    fclose(f);
    EXPECT_EQ(text, expected) << "dump differs from " << path;
}
