// Test-side linker: places the sections of objects written by the compiler
// (read with the object library) into a simulated core's memories, resolves
// symbols, applies every relocation type, copies initialised data as a
// start-up routine would and writes the start-up code. Nothing of it ships.
//
// Placement (see core.h for the memory map):
//   program  reset vector 0x000: GOTO STARTUP_ADDRESS; the start-up at
//            STARTUP_ADDRESS loads FSR1 and FSR2 with the software stack
//            base, CALLs main and ends at exit_address(); relocatable code
//            from CODE_BASE upward, then romdata; absolute sections at their
//            address; configuration sections at 0x300000 (or, for devices
//            that keep them there, at the end of program memory); host
//            routines of the runtime library in HOST_BASE upward.
//   data     access sections in the access bank 0x000..0x05F (refused in
//            extended mode, where those addresses are the [k] window of
//            FSR2), below the math library's registers in traditional mode
//            (MATH_AREAS_BASE..MATH_AREAS_END, see below); all other data
//            sections (and the bench's __RETVAL0) banked from DATA_BASE
//            upward, a section of at most 256 bytes never crossing a bank
//            boundary, a larger one where it fits across banks; absolute
//            data at its address; the software stack from STACK_BASE to
//            STACK_END. set_data_regions() places data as linker scripts of
//            other regions do: OneBank, every region one bank, so a section
//            larger than a bank does not link; JoinedPair, the banks 1 and 2
//            (JOINED_BANKS_BASE..0x2FF) one region, as firmware joins two
//            banks for a large buffer, every other one bank: the sections
//            larger than a bank go there first, from its start, in the
//            order of the objects and their sections, and may cross its
//            bank boundary.
// Sections of one name from several objects must agree in kind and in the
// attributes absolute, access, shared and overlay; overlay and shared ones
// share one placement as large as the largest of them (absolute ones one
// address), every other keeps a placement of its own. Relocations 25..32 name a section by a
// symbol "." + section name, looked up first among the sections of the
// referring object; any other relocation naming such a symbol that nothing
// defines gets the section's start address. The end address of a section is
// the address of its last byte; a section of size 0 has its start address as
// its end.
// Failures (unreadable object, unresolved symbol, overlapping placement,
// unknown relocation type, a value that does not fit its field, a
// duplicate definition, sections of one name that disagree) make link()
// return false with error() saying what and where; the loader never crashes
// on a bad object.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/bench/core.h"

struct Coff;

namespace bench {

constexpr uint32_t STARTUP_ADDRESS = 0x000100;
constexpr uint32_t CODE_BASE = 0x000200;
constexpr uint32_t HOST_BASE = 0x1F0000;
constexpr uint16_t DATA_BASE = 0x100;
constexpr uint16_t JOINED_BANKS_BASE = 0x100;
constexpr uint16_t STACK_BASE = 0xA00;
constexpr uint16_t STACK_END = 0xF5F;

// Traditional mode: the math library's registers, which the loader defines
// (AEXP, AARGB0..AARGB7, BEXP, BARGB0..BARGB3, REMB0..REMB3) at the top of
// the access bank, since the compiler reaches them with access bit 0. The
// compiler addresses an n-byte operand as the register of index n - 1 plus
// offsets 0 .. n - 1, low byte first, so each register lies one byte below
// the one of the next lower index: AARGB7 .. AARGB0 and then AEXP run
// upward, BARGB3 .. BARGB0 and BEXP likewise, and REMBk is the byte of
// AARGB(4 + k). A float is AARGB2 + 0..3 (BARGB2): its fourth byte is AEXP
// (BEXP).
constexpr uint16_t AEXP_ADDRESS = 0x05A;
constexpr uint16_t BEXP_ADDRESS = 0x05F;
constexpr uint16_t aargb_address(int k) { return uint16_t(AEXP_ADDRESS - 1 - k); }
constexpr uint16_t bargb_address(int k) { return uint16_t(BEXP_ADDRESS - 1 - k); }
constexpr uint16_t remb_address(int k) { return aargb_address(4 + k); }
constexpr uint16_t MATH_AREAS_BASE = aargb_address(7);  // the lowest of their bytes
constexpr uint16_t MATH_AREAS_END = BEXP_ADDRESS;       // the highest

// The bench's peripheral registers: special function registers the core
// keeps as plain bytes (below FSR2L..STATUS, no side effect), predefined in
// both modes so that programs reach them as extern volatile near objects,
// low byte first. Latches and ports of 8 bits, timers and compare registers
// of 16, captures of 24 and periods of 32, six of each width: enough for
// two operands and a result of each signedness.
struct Peripheral {
    const char *name;
    uint16_t address;
    uint32_t size;
};
const std::vector<Peripheral> &peripheral_registers();

// The data regions a placement has (see the placement above).
enum class DataRegions { Spanning, OneBank, JoinedPair };

// Where one section landed.
struct PlacedSection {
    std::string object;     // object name (file path or the name given)
    std::string name;       // section name
    int kind = 0;           // COFF_SCN_CODE .. COFF_SCN_ACTREC
    uint32_t flags = 0;     // s_flags
    bool program = false;   // in program memory (code, romdata, config)
    uint32_t address = 0;
    uint32_t size = 0;
};

// A symbol known after link().
struct LinkedSymbol {
    std::string name;
    uint32_t address = 0;
    bool program = false;   // a program-memory address
    uint16_t coff_type = 0; // n_type of the defining entry (0 for predefined)
    // Bytes: the aux entry's x_size when there is one, else the width of the
    // base type; where n_type leaves the width open (short or short long,
    // pointers, enumerations) the distance to the next variable of the
    // section (or its end) decides. 0 for functions and labels; a register
    // has its width (1, 2 or 3).
    uint32_t size = 0;
};

class Loader {
public:
    explicit Loader(bool extended);
    ~Loader();
    Loader(const Loader &) = delete;
    Loader &operator=(const Loader &) = delete;

    // The mode it places and relocates for; the core's must be the same.
    bool extended() const;
    // The data regions of the placement (see above); Spanning unless set.
    void set_data_regions(DataRegions regions);

    // Reads an object file; false with error() when it cannot be read.
    bool add_file(const std::string &path);
    // Adds an object held in memory; the loader owns it from now on.
    void add_object(Coff *coff, const std::string &name);
    // Defines a symbol that no object defines (beyond the registers, _stack,
    // __RETVAL0 and in traditional mode the math library's registers, which
    // the loader predefines).
    void define_symbol(const std::string &name, uint32_t address, bool program);
    // Adds a host routine: it gets an address in HOST_BASE upward and is
    // bound to the core by link(); objects call it by name.
    void add_host_routine(const std::string &name, HostRoutine routine);

    // Places, resolves and relocates everything into the core, copies the
    // initial data, writes the start-up and sets the core's PC to the reset
    // vector and its exit address. The entry function is "main" (error when
    // no object defines it) unless set_entry names another.
    bool link(Core &core);
    void set_entry(const std::string &name) { entry_ = name; }
    const std::string &error() const { return error_; }

    const std::vector<PlacedSection> &sections() const { return placed_; }
    // After link(): a symbol by name (globals, statics of the objects, the
    // predefined ones); nullptr when unknown.
    const LinkedSymbol *symbol(const std::string &name) const;
    // After link(): a symbol of one object (its statics and labels included);
    // object is the name given to add_object or the path given to add_file.
    const LinkedSymbol *symbol(const std::string &object, const std::string &name) const;
    uint32_t exit_address() const { return exit_address_; }
    // After link(): every symbol of a program-memory address, globals and
    // each object's own.
    std::vector<LinkedSymbol> program_symbols() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<PlacedSection> placed_;
    std::string entry_ = "main";
    std::string error_;
    uint32_t exit_address_ = 0;
};

}  // namespace bench
