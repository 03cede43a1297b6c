// A small compilation unit for emitter tests: sections, source files,
// variables, functions, blocks and code lists put into the master symbol
// list exactly as the front end and code generation leave them, run through
// emit_write_object_file, and read back as a dump.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "frontend/initdata.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"

struct emit_unit {
    std::deque<type_node> types;
    std::deque<symbol> symbols;
    std::deque<sym_section> sections;
    std::deque<tag_record> tags;
    std::deque<tag_definition> definitions;
    std::deque<member_record> members;
    std::deque<initial_data> inits;
    std::deque<std::string> texts;
    // Code lists under construction: head and tail per code section.
    struct code_tail {
        sym_section *section;
        ocode *tail;
    };
    std::vector<code_tail> code;

    emit_unit();
    ~emit_unit();

    char *text(const std::string &s);

    // Types.
    type_node *basic(int base, int modifiers = TM_SIGNED, int location = RAM_LOC,
                     int range = FAR_RANGE);
    type_node *derived(int kind, type_node *next, int count = 0);
    type_node *sue(tag_record *tag, int location = RAM_LOC, int range = FAR_RANGE);
    tag_record *tag(const char *name, int kind, int size);
    member_record *member(tag_record *tag, const char *name, type_node *type, int offset);

    // Master-list items.
    sym_section *section(int kind, const char *name, int attributes = 0, int address = 0);
    void enter(sym_section *section);  // a further section item
    symbol *file(const char *path, int flag);
    symbol *var(const char *name, type_node *type, int linkage, int sclass, int flags = 0);
    // A symbol not in the master list (an external or a label).
    symbol *external(const char *name, type_node *type, int linkage = LINK_EXTERNAL);
    symbol *label(const char *name);
    symbol *function(const char *name, type_node *type, int linkage = LINK_EXTERNAL);
    symbol *begin_function(symbol *function, int line, const char *file);
    symbol *end_function(symbol *function, int line, const char *file);
    symbol *block(int kind, int line, const char *file);
    initial_data *bytes(const std::vector<int> &values);
    initial_data *address(symbol *sym, int offset, int byte_number, initial_data *next = nullptr);

    // Code-list elements of a code section.
    ocode *add(sym_section *section, ocode *element);
    ocode *inst(sym_section *section, ins *record, int line, const char *file);
    ocode *place(sym_section *section, symbol *label);
};

// Runs the emitter on the current master symbol list into path.
void emit_run(const char *path);
// The dump of an object file with its time stamp set to 0 (UTC), or the
// reader's message when it cannot be read.
std::string emit_dump(const char *path);
// The dump's lines from the first line that starts with `from`.
std::string dump_from(const std::string &dump, const std::string &from);
bool file_exists(const char *path);
// A fresh temporary directory for one test.
std::string temp_dir();
// Compares text with the expected file expected/<name>.txt of this test
// area; with KORVASH_WRITE_EXPECTED set in the environment, writes it instead.
void expect_dump(const std::string &name, const std::string &text);
