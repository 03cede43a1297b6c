// Test-side linker. The steps of link(), in order: check and decode every
// object (names, symbols, sections), group overlay sections, place the
// groups into the two memory spaces, collect the defined symbols, relocate
// each section's bytes, write them into the core, then write the reset
// vector and the start-up code and bind the host routines.
//
// Any failure throws a LinkError inside this file; link() turns it into
// error() and false, so a bad object never reaches the core half-written
// without saying so.
#include "tests/bench/loader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <sstream>

#include "codegen/inst.h"
#include "device/teshinst.h"
#include "object/coffutil.h"

namespace bench {

namespace {

struct LinkError {
    std::string message;
};

std::string hex(uint32_t value) {
    std::ostringstream out;
    out << "0x" << std::hex << std::uppercase << value;
    return out.str();
}

[[noreturn]] void fail(const std::string &message) { throw LinkError{message}; }

// ---- Decoded objects -------------------------------------------------------

// One entry of a symbol table; auxiliary slots are marked and skipped.
struct ObjectSymbol {
    bool aux_slot = false;
    std::string name;
    syment entry{};
    int aux_kind = COFF_AUX_NONE;
    auxent aux{};
};

struct ObjectSection {
    std::string name;
    scnhdr hdr{};
    int kind = COFF_SCN_NONE;
    int group = -1;           // index into the placement groups
};

struct Object {
    std::string name;
    Coff *coff = nullptr;     // owned
    std::vector<ObjectSymbol> symbols;
    std::vector<ObjectSection> sections;
};

// The text of a name field: in place (up to 8 bytes) or in the string table.
std::string decode_name(const char field[8], const Coff *coff, const std::string &object,
                        const char *what) {
    if (!coff_name_is_offset(field))
        return std::string(field, strnlen(field, 8));
    uint32_t offset = coff_name_offset(field);
    uint32_t length = coff_strings_length(coff);
    if (offset < 4 || offset >= length)
        fail("object '" + object + "': the name of " + what + " lies outside the string table");
    const char *text = reinterpret_cast<const char *>(coff->strings) + offset;
    size_t n = strnlen(text, length - offset);
    if (n == length - offset)
        fail("object '" + object + "': the name of " + what + " is not terminated");
    return std::string(text, n);
}

bool has_raw_data(int kind) {
    return kind == COFF_SCN_CODE || kind == COFF_SCN_IDATA || kind == COFF_SCN_ROMDATA;
}

bool in_program_memory(int kind) { return kind == COFF_SCN_CODE || kind == COFF_SCN_ROMDATA; }

// Checks the structure that the rest relies on and decodes names, symbols
// and auxiliary entries.
void decode_object(Object &object, bool extended) {
    const Coff *c = object.coff;
    const filehdr &fh = c->fhdr;
    bool object_extended = (fh.f_flags & COFF_F_EXTENDED) != 0;
    if (object_extended != extended)
        fail("object '" + object.name + "' is compiled for the " +
             (object_extended ? "extended" : "traditional") + " instruction set, the core runs the " +
             (extended ? "extended" : "traditional") + " one");
    if (fh.f_nscns && !c->sections)
        fail("object '" + object.name + "' has no section headers");
    if (fh.f_nsyms && !c->symbols)
        fail("object '" + object.name + "' has no symbol table");

    for (unsigned i = 0; i < fh.f_nscns; i++) {
        const CoffSection &s = c->sections[i];
        ObjectSection section;
        section.hdr = s.hdr;
        section.kind = getScnType(&s.hdr);
        section.name = decode_name(s.hdr._s_name, c, object.name, ("section " + std::to_string(i + 1)).c_str());
        std::string where = "section '" + section.name + "' of object '" + object.name + "'";
        if (section.kind == COFF_SCN_NONE)
            fail(where + " has no section type (flags " + hex(s.hdr.s_flags) + ")");
        if (has_raw_data(section.kind) && s.hdr.s_size && !s.rawdata)
            fail(where + " has no raw data");
        if (s.hdr.s_nreloc && !s.relocs)
            fail(where + " has no relocation entries");
        if (section.kind == COFF_SCN_CODE && s.hdr.s_size % 2)
            fail(where + " holds an odd number of bytes");
        object.sections.push_back(section);
    }

    object.symbols.resize(fh.f_nsyms);
    for (uint32_t i = 0; i < fh.f_nsyms; i++) {
        ObjectSymbol &sym = object.symbols[i];
        coff_decode_syment(&c->symbols[i], &sym.entry);
        sym.name = decode_name(sym.entry._n_name, c, object.name, ("symbol " + std::to_string(i)).c_str());
        if (sym.entry.n_scnum > static_cast<int>(fh.f_nscns))
            fail("object '" + object.name + "': symbol '" + sym.name + "' names section " +
                 std::to_string(sym.entry.n_scnum) + " of " + std::to_string(fh.f_nscns));
        if (sym.entry.n_numaux > fh.f_nsyms - 1 - i)
            fail("object '" + object.name + "': the auxiliary entries of symbol '" + sym.name +
                 "' run past the symbol table");
        sym.aux_kind = coff_has_aux(&sym.entry);
        if (sym.entry.n_numaux)
            coff_decode_auxent(&c->symbols[i + 1], sym.aux_kind, &sym.aux);
        for (unsigned k = 1; k <= sym.entry.n_numaux; k++)
            object.symbols[i + k].aux_slot = true;
        i += sym.entry.n_numaux;
    }
}

// ---- Placement --------------------------------------------------------------

// Sections that share one placement: an overlay name, or one section alone.
struct Group {
    std::string name;
    int kind = COFF_SCN_NONE;
    uint32_t flags = 0;
    uint32_t size = 0;
    uint32_t address = 0;
    bool placed = false;
    std::vector<std::pair<int, int>> members;  // (object, section)
};

struct Range {
    uint64_t begin, end;  // [begin, end); wide, so a damaged size cannot wrap
    std::string what;
};

// The occupied ranges of one memory space.
class Space {
public:
    void claim(uint32_t begin, uint32_t size, const std::string &what) {
        if (size == 0)
            return;
        const uint64_t end = uint64_t{begin} + size;
        for (const Range &r : used_)
            if (begin < r.end && r.begin < end)
                fail(what + " at " + hex(begin) + ".." + hex(static_cast<uint32_t>(end - 1)) + " overlaps " +
                     r.what + " at " + hex(static_cast<uint32_t>(r.begin)) + ".." +
                     hex(static_cast<uint32_t>(r.end - 1)));
        used_.push_back({begin, end, what});
    }

    // The lowest address from `from` where size bytes fit below limit, at a
    // multiple of align, and (when keep_in_bank) within one 256-byte bank
    // for a section that fits in one.
    std::optional<uint32_t> find(uint32_t from, uint32_t limit, uint32_t size, uint32_t align,
                                 bool keep_in_bank) const {
        uint64_t at = round_up(from, align);
        for (;;) {
            if (keep_in_bank && size <= 0x100 && size && (at & 0xFF) + size > 0x100)
                at = round_up(at, 0x100);
            if (at + size > limit)
                return std::nullopt;
            const Range *hit = nullptr;
            for (const Range &r : used_)
                if (size && at < r.end && r.begin < at + size)
                    hit = &r;
            if (!hit)
                return static_cast<uint32_t>(at);
            at = round_up(hit->end, align);
        }
    }

private:
    static uint64_t round_up(uint64_t value, uint64_t align) { return (value + align - 1) / align * align; }
    std::vector<Range> used_;
};

constexpr uint32_t RESET_SIZE = 4;     // GOTO STARTUP_ADDRESS
constexpr uint32_t STARTUP_SIZE = 14;  // LFSR 1; LFSR 2; CALL entry; BRA $
constexpr uint32_t RETVAL_SIZE = 8;

// ---- Instruction fields -----------------------------------------------------

constexpr instruction_set SET = ZELTCORE_SET;

bool is_literal_instruction(int type) {
    switch (type) {
    case ADDLW: case ANDLW: case IORLW: case MOVLW: case MULLW: case RETLW: case SUBLW: case XORLW:
    case PUSHL:
        return true;
    default:
        return false;
    }
}

// Instructions with an 8-bit file-register field and an access bit.
bool is_file_instruction(int type) {
    switch (type) {
    case ADDWF: case ADDWFC: case ANDWF: case BCF: case BSF: case BTFSC: case BTFSS: case BTG:
    case CLRF: case COMF: case CPFSEQ: case CPFSGT: case CPFSLT: case DCFSNZ: case DECF: case DECFSZ:
    case INCF: case INCFSZ: case INFSNZ: case IORWF: case MOVF: case MOVWF: case MULWF: case NEGF:
    case RLCF: case RLNCF: case RRCF: case RRNCF: case SETF: case SUBFWB: case SUBWF: case SUBWFB:
    case SWAPF: case TSTFSZ: case XORWF:
        return true;
    default:
        return false;
    }
}

bool is_conditional_branch(int type) {
    switch (type) {
    case BC: case BN: case BNC: case BNN: case BNOV: case BNZ: case BOV: case BZ:
        return true;
    default:
        return false;
    }
}

// The access bit is the last operand: f,d,a and f,b,a forms have three.
unsigned access_bit(uint16_t word, int type) {
    return hasOperandThree(type, SET) ? getOperandThree(word, SET) : getOperandTwo(word, SET);
}

// What a relocation does to a word, told apart by the number's family.
bool is_byte_type(int reloct) {
    switch (reloct) {
    case RELOCT_LOW: case RELOCT_HIGH: case RELOCT_UPPER:
    case RELOCT_SCNSIZE_LOW: case RELOCT_SCNSIZE_HIGH: case RELOCT_SCNSIZE_UPPER:
    case RELOCT_SCNEND_LOW: case RELOCT_SCNEND_HIGH: case RELOCT_SCNEND_UPPER:
        return true;
    default:
        return false;
    }
}

bool is_section_type(int reloct) { return reloct >= RELOCT_SCNSIZE_LOW && reloct <= RELOCT_SCNEND_LFSR2; }

// The byte of the value that a byte relocation selects.
uint8_t selected_byte(int reloct, int64_t value) {
    switch (reloct) {
    case RELOCT_HIGH: case RELOCT_SCNSIZE_HIGH: case RELOCT_SCNEND_HIGH:
        return static_cast<uint8_t>(value >> 8);
    case RELOCT_UPPER: case RELOCT_SCNSIZE_UPPER: case RELOCT_SCNEND_UPPER:
        return static_cast<uint8_t>(value >> 16);
    default:
        return static_cast<uint8_t>(value);
    }
}

bool known_type(int reloct) {
    switch (reloct) {
    case RELOCT_CALL: case RELOCT_GOTO: case RELOCT_HIGH: case RELOCT_LOW: case RELOCT_FILE:
    case RELOCT_MOVLB: case RELOCT_CALL_GOTO2: case RELOCT_MOVFF: case RELOCT_MOVFF2: case RELOCT_LFSR:
    case RELOCT_LFSR2: case RELOCT_BRA_RCALL: case RELOCT_CONDBRA: case RELOCT_UPPER:
        return true;
    default:
        return is_section_type(reloct);
    }
}

// Puts the value of relocation `reloct` into the word at program address
// `at`, the way the linker does; a value that does not fit, or a word the
// type does not apply to, is an error told by `where`.
void patch_word(uint16_t &word, int reloct, int64_t value, uint32_t at, bool extended,
                const std::string &where) {
    if (!isOpcodeValid(word, SET, 1))
        fail(where + ": the word " + hex(word) + " is no instruction");
    const int type = getInstType(word, SET);
    const std::string mnemonic = getInstName(type);
    auto refuse = [&]() {
        fail(where + ": relocation type " + std::to_string(reloct) + " does not apply to " + mnemonic);
    };
    auto need = [&](bool fits, const char *what) {
        if (!fits)
            fail(where + ": " + hex(static_cast<uint32_t>(value)) + " does not fit " + what + " of " +
                 mnemonic);
    };
    auto program_address = [&]() {
        need(value >= 0 && value < PROGRAM_SIZE && value % 2 == 0, "the even program address");
    };
    auto data_address = [&]() { need(value >= 0 && value < DATA_SIZE, "the data address"); };

    switch (reloct) {
    case RELOCT_CALL:
    case RELOCT_GOTO:
        if (type != (reloct == RELOCT_CALL ? CALL : GOTO))
            refuse();
        program_address();
        setOperandOne(&word, static_cast<uint16_t>((value >> 1) & 0xFF), SET);
        return;
    case RELOCT_CALL_GOTO2:
        if (type != WORD2)
            refuse();
        program_address();
        setOperandOne(&word, static_cast<uint16_t>((value >> 9) & 0xFFF), SET);
        return;
    case RELOCT_MOVFF:
        if (type != MOVFF)
            refuse();
        data_address();
        setOperandOne(&word, static_cast<uint16_t>(value & 0xFFF), SET);
        return;
    case RELOCT_MOVFF2:
        if (type != WORD2)
            refuse();
        data_address();
        setOperandOne(&word, static_cast<uint16_t>(value & 0xFFF), SET);
        return;
    case RELOCT_LFSR:
    case RELOCT_SCNEND_LFSR:
        if (type != LFSR)
            refuse();
        data_address();
        setOperandTwo(&word, static_cast<uint16_t>((value >> 8) & 0xF), SET);
        return;
    case RELOCT_LFSR2:
    case RELOCT_SCNEND_LFSR2:
        if (type != WORD2)
            refuse();
        data_address();
        setOperandOne(&word, static_cast<uint16_t>(value & 0xFF), SET);
        return;
    case RELOCT_MOVLB:
        if (type != MOVLB)
            refuse();
        data_address();
        setOperandOne(&word, static_cast<uint16_t>(value >> 8), SET);
        return;
    case RELOCT_BRA_RCALL:
    case RELOCT_CONDBRA: {
        const bool conditional = reloct == RELOCT_CONDBRA;
        if (conditional ? !is_conditional_branch(type) : (type != BRA && type != RCALL))
            refuse();
        const int64_t distance = value - (static_cast<int64_t>(at) + 2);
        const int64_t reach = conditional ? 128 : 1024;
        if (distance % 2 || distance / 2 < -reach || distance / 2 >= reach)
            fail(where + ": the target " + hex(static_cast<uint32_t>(value)) + " is out of reach of " +
                 mnemonic + " at " + hex(at));
        setOperandOne(&word, static_cast<uint16_t>((distance / 2) & (conditional ? 0xFF : 0x7FF)), SET);
        return;
    }
    default:
        break;
    }

    // The byte families and the file-register field.
    if (type == MOVLB && reloct == RELOCT_HIGH) {
        data_address();
        setOperandOne(&word, static_cast<uint16_t>(value >> 8), SET);
        return;
    }
    if (is_literal_instruction(type) && (is_byte_type(reloct) || reloct == RELOCT_FILE)) {
        setOperandOne(&word, selected_byte(reloct, value), SET);
        return;
    }
    if (is_file_instruction(type) && (reloct == RELOCT_FILE || reloct == RELOCT_LOW)) {
        data_address();
        if (access_bit(word, type) == 0) {
            const bool access = value >= SFR_BASE || (!extended && value < ACCESS_SPLIT);
            if (!access)
                fail(where + ": " + mnemonic + " reaches " + hex(static_cast<uint32_t>(value)) +
                     " through the access bank, where that address is not (" +
                     (extended ? "0xF60..0xFFF in extended mode" : "0x000..0x05F or 0xF60..0xFFF") + ")");
        }
        setOperandOne(&word, static_cast<uint16_t>(value & 0xFF), SET);
        return;
    }
    refuse();
}

uint16_t encoded(int type) {
    uint16_t word = 0;
    setInstType(&word, type, SET);
    return word;
}

// ---- The register symbols -------------------------------------------------

struct Register {
    const char *name;
    uint16_t address;
    uint32_t size;
};

const Register s_registers[] = {
    {"BSR", BSR, 1},         {"STATUS", STATUS, 1},     {"WREG", WREG, 1},
    {"FSR0", FSR0L, 2},      {"FSR0L", FSR0L, 1},       {"FSR0H", FSR0H, 1},
    {"INDF0", INDF0, 1},     {"PREINC0", PREINC0, 1},   {"POSTINC0", POSTINC0, 1},
    {"POSTDEC0", POSTDEC0, 1}, {"PLUSW0", PLUSW0, 1},
    {"FSR1", FSR1L, 2},      {"FSR1L", FSR1L, 1},       {"FSR1H", FSR1H, 1},
    {"INDF1", INDF1, 1},     {"PREINC1", PREINC1, 1},   {"POSTINC1", POSTINC1, 1},
    {"POSTDEC1", POSTDEC1, 1}, {"PLUSW1", PLUSW1, 1},
    {"FSR2", FSR2L, 2},      {"FSR2L", FSR2L, 1},       {"FSR2H", FSR2H, 1},
    {"INDF2", INDF2, 1},     {"PREINC2", PREINC2, 1},   {"POSTINC2", POSTINC2, 1},
    {"POSTDEC2", POSTDEC2, 1}, {"PLUSW2", PLUSW2, 1},
    {"PROD", PRODL, 2},      {"PRODL", PRODL, 1},       {"PRODH", PRODH, 1},
    {"TBLPTR", TBLPTRL, 3},  {"TBLPTRL", TBLPTRL, 1},   {"TBLPTRH", TBLPTRH, 1},
    {"TBLPTRU", TBLPTRU, 1}, {"TABLAT", TABLAT, 1},
    {"PCL", PCL, 1},         {"PCLATH", PCLATH, 1},     {"PCLATU", PCLATU, 1},
    {"TOS", TOSL, 3},        {"TOSL", TOSL, 1},         {"TOSH", TOSH, 1},
    {"TOSU", TOSU, 1},       {"STKPTR", STKPTR, 1},
};

const Peripheral s_peripherals[] = {
    {"PORTA", 0xF80, 1},  {"PORTB", 0xF81, 1},  {"PORTC", 0xF82, 1},
    {"LATA", 0xF89, 1},   {"LATB", 0xF8A, 1},   {"LATC", 0xF8B, 1},
    {"TMR0", 0xFD6, 2},   {"TMR1", 0xFCE, 2},   {"TMR3", 0xFB2, 2},
    {"CCPR1", 0xFBE, 2},  {"CCPR2", 0xFBB, 2},  {"CCPR3", 0xFB8, 2},
    {"CAPT1", 0xF60, 3},  {"CAPT2", 0xF63, 3},  {"CAPT3", 0xF66, 3},
    {"CAPT4", 0xF69, 3},  {"CAPT5", 0xF6C, 3},  {"CAPT6", 0xF6F, 3},
    {"PERIOD1", 0xF90, 4}, {"PERIOD2", 0xF94, 4}, {"PERIOD3", 0xF98, 4},
    {"PERIOD4", 0xF9C, 4}, {"PERIOD5", 0xFA0, 4}, {"PERIOD6", 0xFA4, 4},
};

// Traditional mode only: the math library's registers (laid out in loader.h).
static_assert(MATH_AREAS_END < ACCESS_SPLIT, "the compiler reaches the math registers through the access bank");
const Register s_math_registers[] = {
    {"AEXP", AEXP_ADDRESS, 1},           {"BEXP", BEXP_ADDRESS, 1},
    {"AARGB0", aargb_address(0), 1},     {"AARGB1", aargb_address(1), 1},
    {"AARGB2", aargb_address(2), 1},     {"AARGB3", aargb_address(3), 1},
    {"AARGB4", aargb_address(4), 1},     {"AARGB5", aargb_address(5), 1},
    {"AARGB6", aargb_address(6), 1},     {"AARGB7", aargb_address(7), 1},
    {"BARGB0", bargb_address(0), 1},     {"BARGB1", bargb_address(1), 1},
    {"BARGB2", bargb_address(2), 1},     {"BARGB3", bargb_address(3), 1},
    {"REMB0", remb_address(0), 1},       {"REMB1", remb_address(1), 1},
    {"REMB2", remb_address(2), 1},       {"REMB3", remb_address(3), 1},
};

// ---- Symbol sizes ------------------------------------------------------------

// See LinkedSymbol::size. gap: bytes from the symbol to the next variable of
// its data section or the section's end, 0 when unknown.
uint32_t symbol_size(const ObjectSymbol &sym, uint32_t gap) {
    if (sym.aux_kind == COFF_AUX_ARR)
        return sym.aux.x_arr.x_size;
    if (sym.aux_kind == COFF_AUX_VAR && (sym.entry.n_type & COFF_N_TMASK) != COFF_T_ENUM)
        return sym.aux.x_var.x_size;
    switch ((sym.entry.n_type >> 4) & 3) {
    case COFF_DT_FCN: return 0;
    case COFF_DT_PTR: case COFF_DT_ARY: return gap;
    default: break;
    }
    switch (sym.entry.n_type & COFF_N_TMASK) {
    case COFF_T_CHAR: case COFF_T_UCHAR: return 1;
    case COFF_T_INT: case COFF_T_UINT: return 2;
    case COFF_T_SHORT: case COFF_T_USHORT: return gap == 3 ? 3 : 2;
    case COFF_T_LONG: case COFF_T_ULONG: case COFF_T_FLOAT: case COFF_T_DOUBLE: return 4;
    default: return gap;
    }
}

bool is_variable_class(int sclass) { return sclass == COFF_C_EXT || sclass == COFF_C_STAT; }

}  // namespace

// ---- The loader ---------------------------------------------------------------

struct Loader::Impl {
    bool extended;
    DataRegions regions = DataRegions::Spanning;
    std::vector<Object> objects;
    std::vector<std::pair<std::string, HostRoutine>> hosts;
    std::vector<LinkedSymbol> defined;  // by define_symbol

    // Results of the last link().
    std::vector<Group> groups;
    std::map<std::string, LinkedSymbol> globals;  // predefined, host and global symbols
    std::map<std::pair<std::string, std::string>, LinkedSymbol> locals;  // (object, name)
    std::map<std::string, std::string> defined_where;  // global name -> where it was defined

    explicit Impl(bool ext) : extended(ext) {}
    ~Impl() {
        for (Object &o : objects)
            coff_free(o.coff);
    }

    void reset() {
        groups.clear();
        globals.clear();
        locals.clear();
        defined_where.clear();
        for (Object &o : objects) {
            o.symbols.clear();
            o.sections.clear();
        }
    }

    std::string where(int object, int section) const {
        return "section '" + objects[object].sections[section].name + "' of object '" +
               objects[object].name + "'";
    }

    // ---- groups and placement ----

    // Sections of one name from several objects must agree in kind and in
    // the attributes absolute, access, shared and overlay, as a linker
    // requires; overlay and shared ones then share one placement as large
    // as the largest, every other keeps its own (a linker's concatenation
    // of them, which nothing addresses but through symbols).
    void make_groups() {
        constexpr uint32_t ATTRIBUTES = COFF_STYP_ABS | COFF_STYP_ACCESS | COFF_STYP_SHARED | COFF_STYP_OVERLAY;
        std::map<std::string, int> first_group;  // section name -> the group of its first section
        for (int o = 0; o < static_cast<int>(objects.size()); o++) {
            for (int s = 0; s < static_cast<int>(objects[o].sections.size()); s++) {
                ObjectSection &section = objects[o].sections[s];
                const uint32_t flags = section.hdr.s_flags;
                auto found = first_group.find(section.name);
                if (found != first_group.end()) {
                    Group &g = groups[found->second];
                    const std::string first = where(g.members[0].first, g.members[0].second);
                    if (g.kind != section.kind)
                        fail(where(o, s) + " is of another kind than " + first);
                    if ((g.flags ^ flags) & ATTRIBUTES)
                        fail(where(o, s) + " is " + attribute_text(flags) + ", " + first + " is " +
                             attribute_text(g.flags) + ": sections of one name must agree");
                    if (flags & (COFF_STYP_OVERLAY | COFF_STYP_SHARED)) {
                        if ((flags & COFF_STYP_ABS) && g.address != section.hdr.s_paddr)
                            fail(where(o, s) + " is placed at " + hex(section.hdr.s_paddr) + ", " + first +
                                 " at " + hex(g.address) + ": overlaid sections of one name share one address");
                        g.size = std::max(g.size, section.hdr.s_size);
                        g.members.push_back({o, s});
                        section.group = found->second;
                        continue;
                    }
                }
                Group g;
                g.name = section.name;
                g.kind = section.kind;
                g.flags = flags;
                g.size = section.hdr.s_size;
                g.address = section.hdr.s_paddr;
                g.members.push_back({o, s});
                section.group = static_cast<int>(groups.size());
                first_group.emplace(section.name, section.group);
                groups.push_back(g);
            }
        }
    }

    // "absolute, overlay" and so on: the attributes of section flags, or
    // "without attributes".
    static std::string attribute_text(uint32_t flags) {
        const std::pair<uint32_t, const char *> names[] = {{COFF_STYP_ABS, "absolute"},
                                                           {COFF_STYP_ACCESS, "access"},
                                                           {COFF_STYP_SHARED, "shared"},
                                                           {COFF_STYP_OVERLAY, "overlay"}};
        std::string text;
        for (const auto &[bit, name] : names)
            if (flags & bit)
                text += (text.empty() ? "" : ", ") + std::string(name);
        return text.empty() ? "without attributes" : text;
    }

    std::string group_what(const Group &g) const {
        const auto [o, s] = g.members[0];
        return where(o, s);
    }

    void place_absolute(Group &g, Space &program, Space &config, Space &data) {
        const std::string what = group_what(g);
        if (in_program_memory(g.kind)) {
            if (g.kind == COFF_SCN_CODE && g.address % 2)
                fail(what + " is placed at the odd address " + hex(g.address));
            const bool in_config = g.address >= CONFIG_BASE;
            const uint32_t base = in_config ? CONFIG_BASE : 0;
            const uint32_t limit = in_config ? CONFIG_BASE + CONFIG_SIZE : PROGRAM_SIZE;
            if (g.address < base || uint64_t{g.address} + g.size > limit ||
                (in_config && g.kind != COFF_SCN_ROMDATA))
                fail(what + " at " + hex(g.address) + " lies outside program memory and configuration space");
            (in_config ? config : program).claim(g.address, g.size, what);
        } else {
            if (uint64_t{g.address} + g.size > DATA_SIZE)
                fail(what + " at " + hex(g.address) + " lies outside data memory");
            if ((g.flags & COFF_STYP_ACCESS) && extended)
                fail(what + " is an access section: in extended mode 0x000..0x05F is the FSR2-indexed window");
            data.claim(g.address, g.size, what);
        }
        g.placed = true;
    }

    void place_in(Group &g, Space &space, uint32_t from, uint32_t limit, uint32_t align, bool keep_in_bank,
                  const char *region) {
        const std::string what = group_what(g);
        std::optional<uint32_t> at = space.find(from, limit, g.size, align, keep_in_bank);
        if (!at)
            fail("no room for " + what + " (" + std::to_string(g.size) + " bytes) in " + region);
        space.claim(*at, g.size, what);
        g.address = *at;
        g.placed = true;
    }

    // Places every group; returns the address of __RETVAL0.
    uint32_t place(std::vector<PlacedSection> &placed) {
        Space program, config, data;
        program.claim(RESET_VECTOR, RESET_SIZE, "the reset vector");
        program.claim(STARTUP_ADDRESS, STARTUP_SIZE, "the start-up code");
        program.claim(HOST_BASE, static_cast<uint32_t>(2 * hosts.size()), "the host routines");
        data.claim(SFR_BASE, DATA_SIZE - SFR_BASE, "the special function registers");
        data.claim(STACK_BASE, STACK_END + 1 - STACK_BASE, "the software stack");
        if (extended)
            data.claim(0, ACCESS_SPLIT, "the FSR2-indexed window");
        else
            data.claim(MATH_AREAS_BASE, MATH_AREAS_END + 1u - MATH_AREAS_BASE, "the math library's registers");

        for (Group &g : groups)
            if (g.flags & COFF_STYP_ABS)
                place_absolute(g, program, config, data);

        for (Group &g : groups)
            if (!g.placed && !in_program_memory(g.kind) && (g.flags & COFF_STYP_ACCESS)) {
                if (extended)
                    fail(group_what(g) +
                         " is an access section: in extended mode 0x000..0x05F is the FSR2-indexed window");
                place_in(g, data, 0, ACCESS_SPLIT, 1, false, "the access bank 0x000..0x05F");
            }

        // A section larger than a bank: where it fits across banks; with
        // one-bank regions nowhere; with the two joined banks there, first
        // and from their start.
        for (Group &g : groups)
            if (!g.placed && !in_program_memory(g.kind) && g.size > 0x100 && regions != DataRegions::Spanning) {
                if (regions == DataRegions::OneBank)
                    fail(group_what(g) + " (" + std::to_string(g.size) +
                         " bytes) is larger than a bank: no data region of one bank holds it");
                place_in(g, data, JOINED_BANKS_BASE, JOINED_BANKS_BASE + 0x200, 1, false,
                         "the two joined banks 0x100..0x2FF");
            }

        std::optional<uint32_t> retval = data.find(DATA_BASE, STACK_BASE, RETVAL_SIZE, 1, true);
        if (!retval)
            fail("no room for __RETVAL0 in banked data memory");
        data.claim(*retval, RETVAL_SIZE, "__RETVAL0");

        for (Group &g : groups)
            if (!g.placed && !in_program_memory(g.kind))
                place_in(g, data, DATA_BASE, STACK_BASE, 1, true, "banked data memory");

        uint32_t code_end = CODE_BASE;
        for (Group &g : groups)
            if (!g.placed && g.kind == COFF_SCN_CODE) {
                place_in(g, program, CODE_BASE, HOST_BASE, 2, false, "program memory");
                code_end = std::max(code_end, g.address + g.size);
            }
        for (Group &g : groups)
            if (!g.placed && g.kind == COFF_SCN_ROMDATA)
                place_in(g, program, code_end, HOST_BASE, 1, false, "program memory");

        for (const Group &g : groups)
            for (const auto &[o, s] : g.members) {
                const ObjectSection &section = objects[o].sections[s];
                PlacedSection p;
                p.object = objects[o].name;
                p.name = section.name;
                p.kind = section.kind;
                p.flags = section.hdr.s_flags;
                p.program = in_program_memory(section.kind);
                p.address = g.address;
                p.size = section.hdr.s_size;
                placed.push_back(p);
            }
        return *retval;
    }

    // ---- symbols ----

    void define_global(const LinkedSymbol &sym, const std::string &where_defined) {
        auto [it, fresh] = globals.emplace(sym.name, sym);
        if (!fresh)
            fail("duplicate definition of '" + sym.name + "': " + defined_where[sym.name] + " and " +
                 where_defined);
        defined_where[sym.name] = where_defined;
    }

    // The address of a symbol entry defined in its object's section.
    uint32_t entry_address(const Object &object, const syment &entry) const {
        const ObjectSection &section = object.sections[entry.n_scnum - 1];
        const uint32_t base = groups[section.group].address;
        return (section.hdr.s_flags & COFF_STYP_ABS) ? entry.n_value : base + entry.n_value;
    }

    void collect_symbols(uint32_t retval) {
        for (const Register &r : s_registers)
            define_global({r.name, r.address, false, 0, r.size}, "a register");
        for (const Peripheral &r : peripheral_registers())
            define_global({r.name, r.address, false, 0, r.size}, "a peripheral register");
        if (!extended)
            for (const Register &r : s_math_registers)
                define_global({r.name, r.address, false, 0, r.size}, "the math library");
        define_global({"_stack", STACK_BASE, false, 0, STACK_END + 1u - STACK_BASE}, "the bench");
        define_global({"__RETVAL0", retval, false, 0, RETVAL_SIZE}, "the bench");
        for (const LinkedSymbol &sym : defined)
            define_global(sym, "define_symbol");
        for (size_t i = 0; i < hosts.size(); i++)
            define_global({hosts[i].first, static_cast<uint32_t>(HOST_BASE + 2 * i), true, 0, 0},
                          "a host routine");

        for (int o = 0; o < static_cast<int>(objects.size()); o++) {
            const Object &object = objects[o];
            for (size_t i = 0; i < object.symbols.size(); i++) {
                const ObjectSymbol &sym = object.symbols[i];
                const int sclass = sym.entry.n_sclass;
                if (sym.aux_slot || sym.entry.n_scnum <= 0 ||
                    (sclass != COFF_C_EXT && sclass != COFF_C_STAT && sclass != COFF_C_LABEL))
                    continue;
                const int s = sym.entry.n_scnum - 1;
                const ObjectSection &section = object.sections[s];
                LinkedSymbol linked;
                linked.name = sym.name;
                linked.address = entry_address(object, sym.entry);
                linked.program = in_program_memory(section.kind);
                linked.coff_type = sym.entry.n_type;
                linked.size = is_variable_class(sclass) ? symbol_size(sym, gap(object, i)) : 0;
                if (sclass == COFF_C_EXT)
                    define_global(linked, where(o, s));
                locals.emplace(std::make_pair(object.name, sym.name), linked);
            }
        }
    }

    // Bytes from variable i to the next variable of its data section (or the
    // section's end); 0 in code.
    uint32_t gap(const Object &object, size_t i) const {
        const syment &entry = object.symbols[i].entry;
        const ObjectSection &section = object.sections[entry.n_scnum - 1];
        if (section.kind == COFF_SCN_CODE)
            return 0;
        const uint32_t start = (section.hdr.s_flags & COFF_STYP_ABS) ? section.hdr.s_paddr : 0;
        uint32_t next = start + section.hdr.s_size;
        for (const ObjectSymbol &other : object.symbols)
            if (!other.aux_slot && other.entry.n_scnum == entry.n_scnum &&
                is_variable_class(other.entry.n_sclass) && other.entry.n_value > entry.n_value)
                next = std::min(next, other.entry.n_value);
        return next > entry.n_value ? next - entry.n_value : 0;
    }

    // The group of the section a section symbol (".name") names, preferring
    // the referring object's own; -1 when there is none.
    int section_group(const std::string &symbol_name, int object, const std::string &where_used) const {
        if (symbol_name.size() < 2 || symbol_name[0] != '.')
            return -1;
        const std::string name = symbol_name.substr(1);
        for (const ObjectSection &s : objects[object].sections)
            if (s.name == name)
                return s.group;
        int found = -1;
        for (int g = 0; g < static_cast<int>(groups.size()); g++)
            if (groups[g].name == name) {
                if (found >= 0)
                    fail(where_used + ": section '" + name + "' is defined by more than one object");
                found = g;
            }
        return found;
    }

    // The value V of a relocation (the symbol's address, or the size or end
    // of the named section, plus r_offset).
    int64_t relocation_value(int o, const reloc &r, const std::string &where_used) const {
        const Object &object = objects[o];
        if (r.r_symndx >= object.symbols.size() || object.symbols[r.r_symndx].aux_slot)
            fail(where_used + ": relocation names symbol index " + std::to_string(r.r_symndx) +
                 ", which is no symbol of the table");
        const ObjectSymbol &sym = object.symbols[r.r_symndx];
        if (is_section_type(r.r_type)) {
            const int g = section_group(sym.name, o, where_used);
            if (g < 0)
                fail(where_used + ": relocation type " + std::to_string(r.r_type) + " names '" + sym.name +
                     "', which is no section");
            const Group &group = groups[g];
            const bool size = r.r_type <= RELOCT_SCNSIZE_UPPER;
            const uint32_t end = group.size ? group.address + group.size - 1 : group.address;
            return static_cast<int64_t>(size ? group.size : end) + r.r_offset;
        }
        if (sym.entry.n_scnum > 0)
            return static_cast<int64_t>(entry_address(object, sym.entry)) + r.r_offset;
        if (sym.entry.n_scnum < 0)
            fail(where_used + ": relocation names '" + sym.name + "', which has no address");
        auto global = globals.find(sym.name);
        if (global != globals.end())
            return static_cast<int64_t>(global->second.address) + r.r_offset;
        const int g = section_group(sym.name, o, where_used);
        if (g >= 0)
            return static_cast<int64_t>(groups[g].address) + r.r_offset;
        fail(where_used + ": unresolved symbol '" + sym.name + "'");
    }

    // ---- relocation and writing ----

    void relocate_and_write(Core &core) {
        for (int o = 0; o < static_cast<int>(objects.size()); o++) {
            const Object &object = objects[o];
            for (int s = 0; s < static_cast<int>(object.sections.size()); s++) {
                const ObjectSection &section = object.sections[s];
                const CoffSection &raw = object.coff->sections[s];
                const std::string here = where(o, s);
                const uint32_t base = groups[section.group].address;
                if (!has_raw_data(section.kind)) {
                    if (section.hdr.s_nreloc)
                        fail(here + " reserves memory only but carries relocations");
                    continue;
                }
                std::vector<uint8_t> bytes(raw.rawdata, raw.rawdata + section.hdr.s_size);
                for (unsigned i = 0; i < section.hdr.s_nreloc; i++)
                    apply(o, raw.relocs[i], section, base, bytes, here);
                for (uint32_t i = 0; i < bytes.size(); i++) {
                    if (in_program_memory(section.kind))
                        core.set_program_byte(base + i, bytes[i]);
                    else
                        core.poke(static_cast<uint16_t>(base + i), bytes[i]);
                }
            }
        }
    }

    void apply(int o, const reloc &r, const ObjectSection &section, uint32_t base, std::vector<uint8_t> &bytes,
               const std::string &here) {
        const std::string at = here + ", offset " + hex(r.r_vaddr);
        if (!known_type(r.r_type))
            fail(at + ": unknown relocation type " + std::to_string(r.r_type));
        const bool code = section.kind == COFF_SCN_CODE;
        if (r.r_vaddr >= bytes.size() || (code && r.r_vaddr % 2))
            fail(at + ": relocation outside the section's " + std::to_string(bytes.size()) + " bytes" +
                 (code ? " or at an odd offset" : ""));
        const int64_t value = relocation_value(o, r, at);
        if (!code) {
            if (!is_byte_type(r.r_type))
                fail(at + ": relocation type " + std::to_string(r.r_type) + " does not apply to a data byte");
            bytes[r.r_vaddr] = selected_byte(r.r_type, value);
            return;
        }
        uint16_t word = static_cast<uint16_t>(bytes[r.r_vaddr] | bytes[r.r_vaddr + 1] << 8);
        patch_word(word, r.r_type, value, base + r.r_vaddr, extended, at);
        bytes[r.r_vaddr] = static_cast<uint8_t>(word);
        bytes[r.r_vaddr + 1] = static_cast<uint8_t>(word >> 8);
    }

    // The two words of a two-word instruction with its value patched in the
    // way the matching relocations would.
    static void write_pair(Core &core, uint32_t at, int type, int first, int second, uint32_t value,
                           unsigned literal_one = 0) {
        uint16_t word = encoded(type);
        if (literal_one)
            setOperandOne(&word, static_cast<uint16_t>(literal_one), SET);
        uint16_t word2 = encoded(WORD2);
        patch_word(word, first, value, at, true, "start-up");
        patch_word(word2, second, value, at + 2, true, "start-up");
        core.set_program_word(at, word);
        core.set_program_word(at + 2, word2);
    }

    uint32_t write_startup(Core &core, uint32_t entry) {
        write_pair(core, RESET_VECTOR, GOTO, RELOCT_GOTO, RELOCT_CALL_GOTO2, STARTUP_ADDRESS);
        uint32_t at = STARTUP_ADDRESS;
        write_pair(core, at, LFSR, RELOCT_LFSR, RELOCT_LFSR2, STACK_BASE, 1);
        write_pair(core, at + 4, LFSR, RELOCT_LFSR, RELOCT_LFSR2, STACK_BASE, 2);
        write_pair(core, at + 8, CALL, RELOCT_CALL, RELOCT_CALL_GOTO2, entry);
        const uint32_t exit = at + 12;
        uint16_t loop = encoded(BRA);  // BRA $: where a returning program would spin
        patch_word(loop, RELOCT_BRA_RCALL, exit, exit, true, "start-up");
        core.set_program_word(exit, loop);
        return exit;
    }
};

Loader::Loader(bool extended) : impl_(std::make_unique<Impl>(extended)) {}
Loader::~Loader() = default;

bool Loader::extended() const { return impl_->extended; }

void Loader::set_data_regions(DataRegions regions) { impl_->regions = regions; }

bool Loader::add_file(const std::string &path) {
    Coff *coff = coff_read(path.c_str());
    if (!coff) {
        error_ = "cannot read object file '" + path + "'";
        return false;
    }
    add_object(coff, path);
    return true;
}

void Loader::add_object(Coff *coff, const std::string &name) {
    Object object;
    object.name = name;
    object.coff = coff;
    impl_->objects.push_back(std::move(object));
}

const std::vector<Peripheral> &peripheral_registers() {
    static const std::vector<Peripheral> table(std::begin(s_peripherals), std::end(s_peripherals));
    return table;
}

void Loader::define_symbol(const std::string &name, uint32_t address, bool program) {
    impl_->defined.push_back({name, address, program, 0, 0});
}

void Loader::add_host_routine(const std::string &name, HostRoutine routine) {
    impl_->hosts.emplace_back(name, std::move(routine));
}

bool Loader::link(Core &core) {
    Impl &impl = *impl_;
    impl.reset();
    placed_.clear();
    error_.clear();
    exit_address_ = 0;
    try {
        if (core.extended() != impl.extended)
            fail(std::string("the core runs the ") + (core.extended() ? "extended" : "traditional") +
                 " instruction set, the loader was made for the other");
        for (Object &object : impl.objects)
            decode_object(object, impl.extended);
        impl.make_groups();
        const uint32_t retval = impl.place(placed_);
        impl.collect_symbols(retval);
        auto entry = impl.globals.find(entry_);
        if (entry == impl.globals.end() || !entry->second.program)
            fail("no object defines the entry function '" + entry_ + "'");
        impl.relocate_and_write(core);
        exit_address_ = impl.write_startup(core, entry->second.address);
        for (size_t i = 0; i < impl.hosts.size(); i++)
            core.bind_host(static_cast<uint32_t>(HOST_BASE + 2 * i), impl.hosts[i].second, impl.hosts[i].first);
        core.set_exit_address(exit_address_);
        core.set_pc(RESET_VECTOR);
        return true;
    } catch (const LinkError &e) {
        error_ = e.message;
        return false;
    }
}

const LinkedSymbol *Loader::symbol(const std::string &name) const {
    auto it = impl_->globals.find(name);
    if (it != impl_->globals.end())
        return &it->second;
    for (const auto &[key, sym] : impl_->locals)
        if (key.second == name)
            return &sym;
    return nullptr;
}

std::vector<LinkedSymbol> Loader::program_symbols() const {
    std::vector<LinkedSymbol> out;
    for (const auto &[name, sym] : impl_->globals)
        if (sym.program) out.push_back(sym);
    for (const auto &[key, sym] : impl_->locals)
        if (sym.program) out.push_back(sym);
    return out;
}

const LinkedSymbol *Loader::symbol(const std::string &object, const std::string &name) const {
    auto it = impl_->locals.find({object, name});
    return it == impl_->locals.end() ? nullptr : &it->second;
}

}  // namespace bench
