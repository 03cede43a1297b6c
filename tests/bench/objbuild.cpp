// Object builder for bench tests: the emitter's encoding of instructions
// and data, its symbol-table order (definitions, then externals) and its
// name rules, without the compiler's symbol table behind it.
#include "tests/bench/objbuild.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "optimise/opt18-branch.h"

namespace bench {

namespace {

// Wrong use of the builder ends in an exception, not in a return value; since this never returns,
// callers need no code after it.
[[noreturn]] void misuse(const std::string &message) { throw std::logic_error("object builder: " + message); }

// The range test relies on the pseudo-branch kinds being consecutive values from OC_BRANCH to
// OC_BTFBC.
bool is_pseudo_branch(const ocode *e) { return e->type >= OC_BRANCH && e->type <= OC_BTFBC; }

// Whether a literal branch's target lies within the wrapped list, counted
// in instruction elements and never across a function marker (as the
// optimiser walks it); `begin` is the wrapper's begin marker, no target.
bool literal_target_inside(const ocode *branch, int32_t n, const ocode *begin) {
    // The branch itself counts as the first element, so n = 1 lands on the element after it, n =
    // -1 on the one before it and n = 0 on the branch itself. Labels and other elements that
    // encode no instruction are stepped over without being counted.
    const bool forward = n > 0;
    const ocode *e = branch;
    for (int32_t left = forward ? n : -n; left > 0; e = forward ? e->next : e->prev) {
        // Tested only while elements are still left to count, so landing exactly on the end marker
        // is accepted. With one instruction A after the branch, n = 2 walks branch, A, end marker
        // and passes; n = 3 stops at the marker and fails.
        if (!e || e->type == (forward ? OC_EFUNCT : OC_BFUNCT))
            return false;
        if (e->type == OC_INST || is_pseudo_branch(e))
            --left;
    }
    return e && e != begin;
}

// The target distance of a literal branch that the resolution converts:
// a pseudo branch's own, or a real branch instruction's offset plus one.
bool has_literal_target(const ocode *e, int32_t *n) {
    // The distance is stored before the kind is known, so *n means something only when the result
    // is true.
    if (is_pseudo_branch(e)) {
        *n = e->data.branch.literal;
        return e->data.branch.type == LITERAL_BRANCH;
    }
    // Branches from inline assembly and conditional skips report no target here, so
    // resolve_branches() does not range-check them.
    if (e->type != OC_INST || e->data.inst.ins->from_inline_asm || !is_branch(e) || is_skip_conditional(e))
        return false;
    // A real offset counts from the following instruction while the walk counts from the branch:
    // offset 0 becomes distance 1, and offset -1 becomes 0, the branch itself.
    const operand &op = e->data.inst.ins->operand[0];
    *n = op.data.literal + 1;
    return op.type == LITERAL_OP;
}

std::vector<unsigned char> string_table(const std::vector<std::string> &strings) {
    // The first four bytes hold the table's size, themselves included, and can be filled in only
    // after the last string; a table without strings is 4 bytes long and says 4.
    std::vector<unsigned char> table(4);
    for (const std::string &s : strings)
        table.insert(table.end(), s.c_str(), s.c_str() + s.size() + 1);
    coff_put32(table.data(), static_cast<uint32_t>(table.size()));
    return table;
}

// Fills an 8-byte name field: in place up to `limit` characters, else in
// the string table.
void set_name(char field[8], const std::string &name, size_t limit, std::vector<std::string> &strings,
              uint32_t &next_offset) {
    memset(field, 0, 8);
    if (name.empty()) {
        // Four leading zero bytes would mark a string-table reference. A nonzero second byte
        // prevents that, while the zero first byte still reads as an empty name.
        field[1] = 1;
    } else if (name.size() <= limit) {
        memcpy(field, name.data(), name.size());
    } else {
        // The offset counts from the start of the table, size field included. A 9-character name
        // stored at 4 moves the next one to 14, its terminator counted. This must advance exactly
        // as string_table() lays the strings out, so strings may only be appended, in this order.
        coff_set_name_offset(field, next_offset);
        strings.push_back(name);
        next_offset += static_cast<uint32_t>(name.size() + 1);
    }
}

// The blocks come from malloc because they become part of a Coff, which is released as a whole by
// C code. The raw copy restricts T to plain data; an empty vector gives a null pointer.
template <typename T>
T *copy_out(const std::vector<T> &items) {
    if (items.empty())
        return nullptr;
    T *block = static_cast<T *>(malloc(sizeof(T) * items.size()));
    memcpy(block, items.data(), sizeof(T) * items.size());
    return block;
}

}  // namespace

ObjectBuilder::ObjectBuilder(bool extended) : extended_(extended) { init_compiler_symbols(); }
ObjectBuilder::~ObjectBuilder() = default;

void ObjectBuilder::section(const std::string &name, int kind, uint32_t attributes, uint32_t address) {
    // Naming an existing section reopens it and continues at its old location; kind, attributes
    // and address of the repeated call are ignored, not compared.
    for (size_t i = 0; i < sections_.size(); i++)
        if (sections_[i].name == name) {
            current_ = static_cast<int>(i);
            return;
        }
    if (kind < COFF_SCN_CODE || kind > COFF_SCN_ACTREC)
        misuse("section '" + name + "' has no section kind");
    // Only absolute sections use the address. Elsewhere the location starts at 0, so symbol values
    // are offsets into the section; in an absolute section they are real addresses.
    const bool absolute = attributes & COFF_STYP_ABS;
    sections_.push_back({name, kind, attributes, absolute ? address : 0, absolute ? address : 0, {}, 0, {}});
    current_ = static_cast<int>(sections_.size() - 1);
}

// Every emitter goes through this check, which keeps stored bytes and reserved space from mixing
// in one section: no kind accepted by byte() or add_word() is accepted by reserve().
ObjectBuilder::Section &ObjectBuilder::current(const char *what, std::initializer_list<int> kinds) {
    if (current_ < 0)
        misuse(std::string(what) + " outside any section");
    Section &s = sections_[current_];
    for (int kind : kinds)
        if (s.kind == kind)
            return s;
    misuse(std::string(what) + " does not belong in section '" + s.name + "'");
}

uint32_t ObjectBuilder::location() const { return current_ < 0 ? 0 : sections_[current_].location; }

void ObjectBuilder::define(const std::string &name, int sclass, uint16_t coff_type, uint16_t aux_size) {
    if (current_ < 0)
        misuse("symbol '" + name + "' outside any section");
    // Only globals must be unique. Statics and labels may repeat a name, and relocations then bind
    // to the first definition in the table.
    if (sclass == COFF_C_EXT)
        for (const Symbol &s : symbols_)
            if (s.name == name && s.sclass == COFF_C_EXT)
                misuse("global '" + name + "' defined twice");
    // The value is the current location, so a symbol has to be defined before the code or data it
    // names is emitted.
    symbols_.push_back({name, sections_[current_].location, current_, coff_type, sclass, aux_size});
}

void ObjectBuilder::global(const std::string &name, uint16_t coff_type, uint16_t aux_size) {
    define(name, COFF_C_EXT, coff_type, aux_size);
}
void ObjectBuilder::local(const std::string &name, uint16_t coff_type, uint16_t aux_size) {
    define(name, COFF_C_STAT, coff_type, aux_size);
}
void ObjectBuilder::label(const std::string &name) { define(name, COFF_C_LABEL, 0, 0); }

void ObjectBuilder::add_word(uint16_t word) {
    Section &s = current("a code word", {COFF_SCN_CODE});
    // Low byte first: 0x1234 is stored as 0x34, 0x12. Locations count bytes, hence the step of 2.
    s.bytes.push_back(static_cast<uint8_t>(word));
    s.bytes.push_back(static_cast<uint8_t>(word >> 8));
    s.location += 2;
}

void ObjectBuilder::word(uint16_t word, int reloct, const std::string &symbol, int32_t offset) {
    Section &s = current("a code word", {COFF_SCN_CODE});
    // A type of -1 means no relocation. The entry is made before the word is appended, so the byte
    // count is still the word's own offset; it is relative to the section even when that section
    // is absolute.
    if (reloct != -1)
        s.relocations.push_back({static_cast<uint32_t>(s.bytes.size()), symbol, offset, reloct});
    add_word(word);
}

void ObjectBuilder::inst(ins *record) {
    // Takes ownership of the record at once, so it is freed on normal return and on each exception
    // below.
    std::unique_ptr<ins, decltype(&free)> owner(record, &free);
    Section &s = current("an instruction", {COFF_SCN_CODE});
    if (record->opcode == BANKSEL || record->opcode == PAGESEL)
        misuse("BANKSEL and PAGESEL are no instructions of the core");
    uint16_t word = 0;
    setInstType(&word, record->opcode, ZELTCORE_SET);
    // Starts from the bare opcode and merges the operands in. A symbol operand leaves its field
    // clear for the linker and adds a relocation at the word's offset, which is why add_word()
    // comes last.
    for (int slot = 0; slot < 3; slot++) {
        const operand &op = record->operand[slot];
        if (op.type == SYMBOL_OP) {
            if (!op.data.symbol.sym || !op.data.symbol.sym->name)
                misuse(std::string("a symbol operand without symbol on ") + getInstName(record->opcode));
            if (op.reloct != -1)
                s.relocations.push_back({static_cast<uint32_t>(s.bytes.size()), op.data.symbol.sym->name,
                                         op.data.symbol.offset, op.reloct});
        } else if (op.type == LITERAL_OP) {
            // Negative literals pass as two's complement, -2 as 0xFFFE.
            const uint16_t value = static_cast<uint16_t>(op.data.literal);
            if (slot == 0)
                setOperandOne(&word, value, ZELTCORE_SET);
            else if (slot == 1)
                setOperandTwo(&word, value, ZELTCORE_SET);
            else
                setOperandThree(&word, value, ZELTCORE_SET);
        }
    }
    add_word(word);
}

// Runs the optimiser's branch resolution over a list with pseudo branches.
// Named labels are kept (marked used). The list is wrapped in a function
// marker pair for the duration: the resolution expects calls inside a
// function, and a branch may then target the end of the list.
void ObjectBuilder::resolve_branches(ocode *&list) {
    bool pseudo = false;
    for (ocode *e = list; e; e = e->next)
        pseudo |= is_pseudo_branch(e) != 0;
    // Without pseudo branches the list stays as it is, and literal offsets of real branches are
    // encoded unchecked.
    if (!pseudo)
        return;
    ::symbol *wrapper = owned("__objbuild_function", VARIABLE, FAR_RANGE);
    ocode *begin = objBeginFunct(wrapper, 0, "");
    ocode *end = objEndFunct(wrapper, 0, "");
    list = objAppend(objAppend(begin, list), end);
    // Everything is checked before the resolution changes the list. On failure the markers and all
    // elements between them are freed together, and the caller's pointer is cleared because its
    // elements are gone.
    for (ocode *e = begin->next; e != end; e = e->next) {
        int32_t n = 0;
        if (has_literal_target(e, &n) && !literal_target_inside(e, n, begin)) {
            objFree(begin);
            list = nullptr;
            misuse("a branch over " + std::to_string(n) + " elements leaves its code list");
        }
        if (e->type == OC_PUSHTEMPS || e->type == OC_POPTEMPS) {
            objFree(begin);
            list = nullptr;
            misuse("the temporaries of a code list are not saved yet (OC_PUSHTEMPS, OC_POPTEMPS)");
        }
        if (e->type == OC_LABEL && e->data.label.sym)
            e->data.label.used_in_relocation = 1;
    }
    s_convert_literal_branches(list);
    s_resolve_branches(list);
    // The first element is read again from the marker, since the resolution may have replaced it.
    // The list is then cut loose at both ends before the markers are freed one by one; an empty
    // result becomes null.
    list = begin->next == end ? nullptr : begin->next;
    if (list) {
        list->prev = nullptr;
        end->prev->next = nullptr;
    }
    begin->next = end->prev = nullptr;
    ocodeFree(begin);
    ocodeFree(end);
}

// Consumes the list: its elements are freed here, and its instruction records by inst().
void ObjectBuilder::code(ocode *list) {
    resolve_branches(list);
    for (ocode *e = list; e; e = e->next) {
        switch (e->type) {
        case OC_INST:
            inst(e->data.inst.ins);
            // inst() has already freed the record; clearing the pointer keeps objFree() from
            // freeing it a second time.
            e->data.inst.ins = nullptr;
            break;
        case OC_LABEL:
            // Labels without a symbol serve only the branch resolution and leave no trace in the
            // object.
            if (e->data.label.sym)
                label(e->data.label.sym->name);
            break;
        case OC_BFUNCT:
            // A function marker emits no code; it defines the function's symbol at the current
            // location, static for internal linkage and global otherwise.
            if (e->data.funct.sym)
                define(e->data.funct.sym->name,
                       e->data.funct.sym->linkage == LINK_INTERNAL ? COFF_C_STAT : COFF_C_EXT,
                       (COFF_DT_FCN << 4) | COFF_T_VOID, 0);
            break;
        case OC_NOP: case OC_EFUNCT: case OC_FUNCTION:
            break;
        default: {
            // The kind is copied first because e belongs to the list being freed.
            const int kind = e->type;
            objFree(list);
            misuse("code-list element of kind " + std::to_string(kind) + " cannot be encoded");
        }
        }
    }
    objFree(list);
}

void ObjectBuilder::byte(uint8_t value) {
    Section &s = current("a data byte", {COFF_SCN_IDATA, COFF_SCN_ROMDATA});
    s.bytes.push_back(value);
    s.location++;
}

void ObjectBuilder::bytes(std::initializer_list<uint8_t> values) {
    for (uint8_t v : values)
        byte(v);
}

void ObjectBuilder::address_byte(int reloct, const std::string &symbol, int32_t offset) {
    Section &s = current("an address byte", {COFF_SCN_IDATA, COFF_SCN_ROMDATA});
    // Recorded before the zero placeholder is appended, so it points at that byte. One call covers
    // one byte; a wider address takes one call per byte, each with its own relocation type.
    s.relocations.push_back({static_cast<uint32_t>(s.bytes.size()), symbol, offset, reloct});
    byte(0);
}

void ObjectBuilder::reserve(uint32_t count) {
    Section &s = current("reserved bytes", {COFF_SCN_UDATA, COFF_SCN_ACTREC});
    // Reserved space counts toward location and section size but stores no bytes, so build()
    // leaves the raw data of such a section null.
    s.reserved += count;
    s.location += count;
}

::symbol *ObjectBuilder::owned(const std::string &name, int kind, int range) {
    // The symbol points at the name and type inside its own entry, so entries of owned_ must keep
    // their addresses for as long as a code list refers to them.
    OwnedSymbol &o = owned_.emplace_back();
    o.name = name;
    o.type.location = RAM_LOC;
    o.type.range = range;
    o.sym.type = kind;
    o.sym.name = o.name.data();
    o.sym.data.var.type = &o.type;
    o.sym.linkage = LINK_EXTERNAL;
    return &o.sym;
}

::symbol *ObjectBuilder::variable(const std::string &name, bool near) {
    return owned(name, VARIABLE, near ? NEAR_RANGE : FAR_RANGE);
}

::symbol *ObjectBuilder::code_label(const std::string &name) { return owned(name, SYM_LABEL, FAR_RANGE); }

// Changes nothing in the builder, so it can be called repeatedly; each call returns a new Coff
// that belongs to the caller.
Coff *ObjectBuilder::build(const std::string &name) const {
    std::vector<std::string> strings;
    // The string table's own size field takes the first 4 bytes.
    uint32_t next_offset = 4;

    // Symbol table: the definitions in order, then one external entry per
    // name that relocations need and nothing here defines.
    std::vector<coff_entry> table;
    std::map<std::string, uint32_t> index;
    auto add_entry = [&](const std::string &sym_name, uint32_t value, int scnum, uint16_t type, int sclass,
                         uint16_t aux_size) {
        syment e{};
        set_name(e._n_name, sym_name, 7, strings, next_offset);
        e.n_value = value;
        e.n_scnum = static_cast<int16_t>(scnum);
        e.n_type = type;
        e.n_sclass = static_cast<int8_t>(sclass);
        e.n_numaux = aux_size ? 1 : 0;
        // Relocations refer to symbols by table position, and size entries take positions too: if
        // the first symbol has one, it fills 0 and 1 and the next symbol gets 2. emplace keeps the
        // first entry of a repeated name.
        index.emplace(sym_name, static_cast<uint32_t>(table.size()));
        table.emplace_back();
        coff_encode_syment(&e, &table.back());
        if (!aux_size)
            return;
        // The symbol's type decides which form the size entry has, so a size on a plain scalar is
        // refused.
        const int kind = coff_has_aux(&e);
        auxent a{};
        if (kind == COFF_AUX_ARR)
            a.x_arr.x_size = aux_size;
        else if (kind == COFF_AUX_VAR)
            a.x_var.x_size = aux_size;
        else
            misuse("symbol '" + sym_name + "' gets a size entry but its type is no array or structure");
        table.emplace_back();
        coff_encode_auxent(&a, kind, &table.back());
    };
    // Section numbers in the file start at 1; 0 marks an undefined symbol, as the external entries
    // below use it.
    for (const Symbol &s : symbols_)
        add_entry(s.name, s.value, s.section + 1, s.type, s.sclass, s.aux_size);
    // add_entry() also extends the index, so a name used by several relocations gets a single
    // external entry.
    for (const Section &section : sections_)
        for (const Relocation &r : section.relocations)
            if (!index.count(r.symbol))
                add_entry(r.symbol, 0, 0, 0, COFF_C_EXT, 0);

    Coff *c = coff_create();
    c->name = strdup(name.c_str());
    c->fhdr.f_magic = COFF_FILE_MAGIC;
    c->fhdr.f_nscns = static_cast<uint16_t>(sections_.size());
    // Counts table slots, size entries included, not just symbols.
    c->fhdr.f_nsyms = static_cast<uint32_t>(table.size());
    c->fhdr.f_opthdr = COFF_OPTHSZ;
    c->fhdr.f_flags = extended_ ? COFF_F_EXTENDED : 0;
    c->symbols = copy_out(table);
    // Zeroed memory leaves the header fields not set below at 0.
    if (!sections_.empty())
        c->sections = static_cast<CoffSection *>(calloc(sections_.size(), sizeof(CoffSection)));
    for (size_t i = 0; i < sections_.size(); i++) {
        const Section &s = sections_[i];
        CoffSection &out = c->sections[i];
        set_name(out.hdr._s_name, s.name, 6, strings, next_offset);
        set_scn_flags(&out.hdr, s.kind, (s.attributes & COFF_STYP_ABS) != 0, (s.attributes & COFF_STYP_SHARED) != 0,
                      (s.attributes & COFF_STYP_OVERLAY) != 0, (s.attributes & COFF_STYP_ACCESS) != 0);
        out.hdr.s_paddr = s.address;
        out.hdr.s_size = static_cast<uint32_t>(s.bytes.size()) + s.reserved;
        out.rawdata = copy_out(s.bytes);
        std::vector<reloc> relocs;
        // at() always finds the name, because the loop over the relocations above gave each
        // undefined one an entry.
        for (const Relocation &r : s.relocations)
            relocs.push_back({r.vaddr, index.at(r.symbol), static_cast<int16_t>(r.offset),
                              static_cast<uint16_t>(r.type)});
        out.hdr.s_nreloc = static_cast<uint16_t>(relocs.size());
        out.relocs = copy_out(relocs);
    }
    // Must come after the section loop, since long section names add strings as well.
    c->strings = copy_out(string_table(strings));
    return c;
}

bool ObjectBuilder::write(const std::string &path) const {
    // The path doubles as the object's name, which is how coff_write() learns where to write. The
    // Coff is freed whether or not writing succeeds.
    Coff *c = build(path);
    coff_preWrite(c);
    const bool written = coff_write(c) != 0;
    coff_free(c);
    return written;
}

}  // namespace bench
