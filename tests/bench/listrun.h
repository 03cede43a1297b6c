// Runs a code list that a code-generation builder made on the simulated
// core, to check what the list computes. The list becomes the code of an
// object (the test's variables its data sections), the loader links it into
// the core, and each run executes it from its first word to its end as a
// called routine (or an interrupt routine) would.
//
// Placement of the test variables:
//   banked     one udata section that the loader keeps inside one bank;
//              every run() starts with BSR on that bank, so lists that
//              select no bank of their own reach them
//   access     an access udata section in 0x000..0x05F: traditional mode
//              only, since in extended mode an access-bit-0 operand below
//              0x60 is the byte [FSR2 + f]
//   absolute   a udata section of the variable's own name at a fixed
//              address (section symbols ".name" name it)
//   program    romdata, read and written through TBLPTR
// Register names (WREG, PRODL, FSR0L, TBLPTRL, ...) are symbols too.
//
// Every load clears data memory and the return stack, erases the code of
// the list before, and sets FSR2 to FRAME_POINTER and FSR1 to
// STACK_POINTER, both in the software stack, far from the variables: frame
// bytes are FRAME_POINTER + k, and FSR1 addresses free stack bytes. Every
// run() sets BSR to the banked variables' bank, as a caller that selected
// it would (an interrupt run keeps the BSR it interrupts), and changes no
// other register before the list's first word. (One core serves all loads
// of a ListRun: making a core per list costs more than the runs.)
//
// load(), run() and run_interrupt() return what went wrong, empty when
// nothing did, so a test writes ASSERT_EQ(r.run(), "").
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/bench/core.h"
#include "tests/bench/loader.h"

struct ocode;

namespace bench {

class ObjectBuilder;

enum class Mode { Traditional, Extended };

class ListRun {
public:
    static constexpr uint16_t FRAME_POINTER = STACK_BASE + 0x100;
    static constexpr uint16_t STACK_POINTER = STACK_BASE + 0x200;
    // Cycles one run may take.
    static constexpr uint64_t CYCLE_CAP = 1000000;

    explicit ListRun(Mode mode);
    ~ListRun();
    ListRun(const ListRun &) = delete;
    ListRun &operator=(const ListRun &) = delete;

    Mode mode() const { return mode_; }

    // Test variables of size bytes, declared before load().
    void banked(const std::string &name, uint32_t size);
    void access(const std::string &name, uint32_t size);
    void absolute(const std::string &name, uint16_t address, uint32_t size);
    void program(const std::string &name, uint32_t size);

    // Calls hook each time execution reaches the list's label `label`,
    // before the instruction there.
    void at(const std::string &label, std::function<void(Core &)> hook);

    // Builds the list into an object (the list and the compiler labels it
    // defines are freed), links it into the cleared core and sets the
    // registers every run starts from.
    std::string load(ocode *list);
    // Runs the loaded list from its first word until it returns.
    std::string run();
    // Enters the loaded list as the high- or low-priority interrupt routine
    // (W, STATUS and BSR go into the fast-return shadow) and runs it until
    // it returns from the interrupt.
    std::string run_interrupt(bool high);

    // After load(): the address of a variable, label or register (a program
    // address for program variables and labels).
    uint32_t address(const std::string &name) const;
    // Bytes of a variable or register, low byte first (1..4 bytes).
    uint32_t get(const std::string &name, int bytes = 1, int32_t offset = 0) const;
    void set(const std::string &name, uint32_t value, int bytes = 1, int32_t offset = 0);

    // The frame byte FRAME_POINTER + k.
    uint8_t frame(int k) const { return core_.peek(static_cast<uint16_t>(FRAME_POINTER + k)); }
    void set_frame(int k, uint8_t value) { core_.poke(static_cast<uint16_t>(FRAME_POINTER + k), value); }
    // A STATUS flag after the last run.
    bool flag(StatusBit bit) const { return (core_.status() & bit) != 0; }

    Core &core() { return core_; }
    const Core &core() const { return core_; }

private:
    struct Variable {
        std::string name;
        uint32_t size;
        uint16_t address;  // absolute ones
    };
    struct Hook {
        std::string label;
        std::function<void(Core &)> call;
        uint32_t address;
    };

    void build(ObjectBuilder &object, ocode *list) const;
    const LinkedSymbol &linked(const std::string &name) const;
    void clear_core();
    std::string finish();

    Mode mode_;
    std::vector<Variable> banked_, access_, absolute_, program_;
    std::vector<Hook> hooks_;
    Core core_;
    std::unique_ptr<Loader> loader_;   // of the last load
    uint32_t start_ = 0;
    uint8_t bank_ = 0;   // of the banked variables
};

}  // namespace bench
