// Builds an object (a Coff in memory) the way the compiler's emitter writes
// one, for tests that run hand-made code on the bench: sections of every
// kind, symbols at the current location, instruction records encoded with
// the instruction-set tables (symbol operands become relocations of the
// record's type), code lists, data bytes, relocated address bytes and
// reserved bytes. Names referenced but not defined here become external
// entries at the end of the symbol table, as the emitter's are.
//
// Misuse (a word outside a code section, a pseudo branch whose target lies
// outside its list, ...) throws std::logic_error with what went wrong.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "object/coffutil.h"

struct ins;
struct ocode;

namespace bench {

// Enters the compiler's register, software-stack, return-value and runtime
// routine symbols (ir/gensymbols.h) unless they exist already, so
// instruction builders can name them. The ObjectBuilder calls it.
void init_compiler_symbols();

class ObjectBuilder {
public:
    explicit ObjectBuilder(bool extended = true);
    ~ObjectBuilder();
    ObjectBuilder(const ObjectBuilder &) = delete;
    ObjectBuilder &operator=(const ObjectBuilder &) = delete;

    // Begins a section, or continues the one of that name. kind is
    // COFF_SCN_CODE .. COFF_SCN_ACTREC; attributes are COFF_STYP_ABS,
    // COFF_STYP_ACCESS, COFF_STYP_OVERLAY, COFF_STYP_SHARED; address is the
    // start of an absolute section.
    void section(const std::string &name, int kind, uint32_t attributes = 0, uint32_t address = 0);

    // Symbols at the current location of the current section. aux_size,
    // when not 0, writes an auxiliary entry with that x_size (the type must
    // have an array level, or be a structure or union).
    void global(const std::string &name, uint16_t coff_type = 0, uint16_t aux_size = 0);
    void local(const std::string &name, uint16_t coff_type = 0, uint16_t aux_size = 0);  // static
    void label(const std::string &name);

    // Code sections: one instruction record (owned from now on; a WORD2
    // record is the second word), a whole code list (freed here), a raw
    // word with an optional relocation on it.
    void inst(ins *record);
    // OC_INST and OC_LABEL elements become words and labels, OC_BFUNCT a
    // global function symbol; a list holding pseudo branches first goes
    // through the optimiser's branch resolution (as the compiler's do).
    void code(ocode *list);
    void word(uint16_t word, int reloct = -1, const std::string &symbol = {}, int32_t offset = 0);

    // Idata and romdata sections: plain bytes, and a byte with a relocation
    // (4 low, 3 high, 21 upper byte of the symbol's address plus offset).
    void byte(uint8_t value);
    void bytes(std::initializer_list<uint8_t> values);
    void address_byte(int reloct, const std::string &symbol, int32_t offset = 0);
    // Udata and activation-record sections.
    void reserve(uint32_t count);

    // The current section's location counter (absolute in an absolute one).
    uint32_t location() const;

    // Symbols for the instruction builders, owned by the builder: a variable
    // or function (near: in the access bank, so file-register operands get
    // access bit 0), and a code label for OC_LABEL elements and branches.
    ::symbol *variable(const std::string &name, bool near = false);
    ::symbol *code_label(const std::string &name);

    // A new Coff of everything so far; the caller owns it (Loader::add_object).
    Coff *build(const std::string &name = "test.o") const;
    // Builds and writes the object file; false when it cannot be written.
    bool write(const std::string &path) const;

private:
    struct Relocation {
        uint32_t vaddr;
        std::string symbol;
        int32_t offset;
        int type;
    };
    struct Section {
        std::string name;
        int kind;
        uint32_t attributes;
        uint32_t address;
        uint32_t location;           // next address (absolute sections) or offset
        std::vector<uint8_t> bytes;  // raw data; code words low byte first
        uint32_t reserved = 0;       // udata and activation record
        std::vector<Relocation> relocations;
    };
    struct Symbol {
        std::string name;
        uint32_t value;
        int section;  // index into sections_
        uint16_t type;
        int sclass;
        uint16_t aux_size;
    };
    struct OwnedSymbol {
        std::string name;
        type_node type{};
        ::symbol sym{};
    };

    Section &current(const char *what, std::initializer_list<int> kinds);
    void define(const std::string &name, int sclass, uint16_t coff_type, uint16_t aux_size);
    void add_word(uint16_t word);
    void resolve_branches(ocode *&list);
    ::symbol *owned(const std::string &name, int kind, int range);

    bool extended_;
    std::vector<Section> sections_;
    int current_ = -1;
    std::vector<Symbol> symbols_;
    std::deque<OwnedSymbol> owned_;
};

}  // namespace bench
