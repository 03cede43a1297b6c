// Simulated Zelt18 core (instruction set 4) for running compiled code in
// tests: program memory, data memory with the special function registers,
// the hardware return stack, the extended and the traditional mode.
//
// Memory map of the bench (the loader places everything by it):
//   program memory  0x000000..0x1FFFFF, erased to 0xFF; configuration bytes
//                   0x300000..0x30000F are kept apart (config_bytes)
//   data memory     0x000..0xFFF; 0xF60..0xFFF are the special function
//                   registers (SFR_BASE). The access bank is 0x000..0x05F
//                   and 0xF60..0xFFF: an access-bit-0 operand f < 0x60 is
//                   0x000 + f (traditional mode) or the byte [FSR2 + f]
//                   (extended mode), f >= 0x60 is 0xF00 + f.
// Instructions are decoded through the project's instruction-set tables
// (device/teshinst.h) and the decoded form of each program word is cached;
// any write into program memory (loader, TBLWT) drops the cached words it
// touches.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace bench {

constexpr uint32_t PROGRAM_SIZE = 0x200000;
constexpr uint32_t CONFIG_BASE = 0x300000;
constexpr uint32_t CONFIG_SIZE = 16;
constexpr unsigned DATA_SIZE = 0x1000;
constexpr unsigned SFR_BASE = 0xF60;
constexpr unsigned ACCESS_SPLIT = 0x60;
constexpr unsigned HARDWARE_STACK_DEPTH = 31;

// Interrupt vectors (program addresses).
constexpr uint32_t RESET_VECTOR = 0x000;
constexpr uint32_t HIGH_VECTOR = 0x008;
constexpr uint32_t LOW_VECTOR = 0x018;

// Data addresses of the special function registers the bench models.
enum Sfr : uint16_t {
    TOSU = 0xFFF, TOSH = 0xFFE, TOSL = 0xFFD, STKPTR = 0xFFC,
    PCLATU = 0xFFB, PCLATH = 0xFFA, PCL = 0xFF9,
    TBLPTRU = 0xFF8, TBLPTRH = 0xFF7, TBLPTRL = 0xFF6, TABLAT = 0xFF5,
    PRODH = 0xFF4, PRODL = 0xFF3,
    INDF0 = 0xFEF, POSTINC0 = 0xFEE, POSTDEC0 = 0xFED, PREINC0 = 0xFEC,
    PLUSW0 = 0xFEB, FSR0H = 0xFEA, FSR0L = 0xFE9,
    WREG = 0xFE8,
    INDF1 = 0xFE7, POSTINC1 = 0xFE6, POSTDEC1 = 0xFE5, PREINC1 = 0xFE4,
    PLUSW1 = 0xFE3, FSR1H = 0xFE2, FSR1L = 0xFE1,
    BSR = 0xFE0,
    INDF2 = 0xFDF, POSTINC2 = 0xFDE, POSTDEC2 = 0xFDD, PREINC2 = 0xFDC,
    PLUSW2 = 0xFDB, FSR2H = 0xFDA, FSR2L = 0xFD9,
    STATUS = 0xFD8,
};

// STATUS bits.
enum StatusBit : uint8_t { C = 0x01, DC = 0x02, Z = 0x04, OV = 0x08, N = 0x10 };

// Why a run ended.
enum class Stop {
    Running,          // not stopped yet
    Returned,         // the start-up's call returned to the exit address
    Halted,           // HALT, SLEEP or STOP executed
    CycleCap,         // the cycle cap was reached (a program that loops)
    BadInstruction,   // a word that is no instruction of the mode, or TRAP/TRET
    StackOverflow,    // a 32nd return address was pushed
    StackUnderflow,   // RETURN, RETLW, RETFIE, POP, ADDULNK/SUBULNK or a host
                      // routine's return with an empty stack
    BadAddress,       // PC outside program memory or odd
    HostFailure,      // a host routine reported a failure (stop_reason says why)
};

const char *stop_name(Stop stop);

// The interrupts a planned run raises (Core::plan_interrupts).
enum class InterruptSource { High, Low, Both };
const char *interrupt_source_name(InterruptSource source);  // "high", "low", "both"
// A source by its name; false when the name is none.
bool parse_interrupt_source(const std::string &name, InterruptSource *source);

// Interrupts raised at instruction boundaries while a program runs. Once PC
// first reaches start, each planned level becomes due a pseudo-random 1 to
// period cycles (from seed) after the start or after its routine's RETFIE,
// and is entered at the first instruction boundary from then on at which the
// core lets it in: a high-priority interrupt unless a high-priority routine
// is in service, a low-priority one only when no routine is. So a period of 1
// enters the routine at every boundary, and a high-priority routine may
// interrupt a low-priority one. The low level's delay does not run while a
// high-priority routine does, so that interrupted code always goes on.
// Reaching the exit address ends the plan.
// Cycles spent in the routines do not count towards the run's cycle cap;
// a routine that has not returned after routine_cycle_cap cycles ends the
// run with Stop::CycleCap.
struct InterruptPlan {
    InterruptSource source = InterruptSource::High;
    uint32_t period = 0;    // 0: nothing planned
    uint64_t seed = 0;
    uint32_t start = 0;
    uint64_t routine_cycle_cap = 100000;
};

class Core;
// A routine of the runtime library implemented on the host. It runs when
// execution reaches its bound address (after the CALL that reached it) and
// acts on the core's registers and memory; the core then returns as RETURN 0
// would. It may call core.fail(reason) to end the run.
using HostRoutine = std::function<void(Core &)>;

// One cached decoded program word.
struct Decoded {
    int16_t type = 0;       // instruction type (teshinst numbering), 0 = not decoded yet;
                            // also HOST_CALL and NO_INSTRUCTION below
    uint16_t word = 0;      // the program word
    uint16_t op[3] = {};    // operands one to three as the tables give them
    uint32_t extra = 0;     // precomputed value (second word, branch target, ...)
    int32_t host = -1;      // index of a bound host routine, -1 for none
};

// Decoded::type values beyond the tables' numbering.
constexpr int16_t HOST_CALL = 200;       // a bound host routine's address
constexpr int16_t NO_INSTRUCTION = 201;  // a word the mode cannot execute

// Decoded::extra by instruction: the target's byte address (CALL, GOTO, the
// relative branches), the literal (LFSR), the destination (MOVFF, MOVSF,
// MOVSS); for an instruction with a file operand the data address it names
// when that is fixed (below DATA_SIZE: the access bank), or one of these,
// resolved at each execution.
constexpr uint32_t BANKED = 0x10000;        // BSR:f
constexpr uint32_t INDEXED = 0x20000;       // [FSR2 + f]

// Cycles a host routine counts, its return included (its CALL not).
constexpr uint64_t HOST_ROUTINE_CYCLES = 10;

// Behaviour of the instructions the core's table has beyond the common
// family core:
//   HALT, SLEEP, STOP   end the run with Stop::Halted (PC after the word)
//   CLRWDT, PAUSE       do nothing
//   LOG                 appends W to log()
//   TRAP, TRET          end the run with Stop::BadInstruction
//   RESET               PC = RESET_VECTOR, return stack emptied; registers
//                       and memory are kept
// Other choices of the bench:
//   - TBLWT writes TABLAT straight into program memory (no holding
//     registers, no erase); writes outside program memory and the
//     configuration bytes are dropped, reads there give 0.
//   - Indirect access (INDFn and friends, [k], PUSHL, MOVSF, MOVSS) whose
//     target is itself one of the indirect registers reads 0 and writes
//     nothing.
//   - A write to PCL clears bit 0 of the target, as CALLW does with W.
//   - LFSR naming FSR3 ends the run with Stop::BadInstruction, and so does a
//     two-word instruction whose second word is not a WORD2 word.
//   - An instruction that sets flags does not write STATUS as its
//     destination (CLRF STATUS leaves C, DC, OV and N and sets Z).
//   - Interrupt enable bits are not modelled. The core keeps which levels
//     are in service as the global enable bits would: entering a level puts
//     it in service, RETFIE ends the innermost one (high before low). A
//     planned interrupt (plan_interrupts) honours them; interrupt() always
//     enters.
//   - Stop::BadInstruction leaves PC on the offending word; every other stop
//     by an instruction leaves it after the word (or at the jump target).
class Core {
public:
    explicit Core(bool extended);
    ~Core();
    Core(const Core &) = delete;
    Core &operator=(const Core &) = delete;

    bool extended() const { return extended_; }

    // ---- Memory, without side effects (for loaders and checks) ----
    uint8_t program_byte(uint32_t address) const;
    void set_program_byte(uint32_t address, uint8_t value);   // 0x300000.. goes to config
    uint16_t program_word(uint32_t address) const;            // little-endian, even address
    void set_program_word(uint32_t address, uint16_t word);
    // peek and poke see a register's content: TOSU/TOSH/TOSL and STKPTR are
    // the return stack's, PCL reads PC's low byte (poke ignores it), the
    // indirect registers read 0; register widths (FSRnH, BSR, STATUS,
    // PCLATU, TBLPTRU) apply to poke.
    uint8_t peek(uint16_t address) const;                     // data byte, no SFR side effects
    void poke(uint16_t address, uint8_t value);
    uint32_t peek_n(uint16_t address, int bytes) const;       // little-endian, 1..4 bytes
    void poke_n(uint16_t address, uint32_t value, int bytes);
    const uint8_t *config_bytes() const { return config_; }

    // ---- Registers ----
    uint8_t w() const { return data_[WREG]; }
    void set_w(uint8_t v) { data_[WREG] = v; }
    uint8_t status() const { return data_[STATUS]; }
    void set_status(uint8_t v) { data_[STATUS] = v & 0x1F; }
    uint16_t fsr(int n) const;                    // FSR0..FSR2, 12 bits
    void set_fsr(int n, uint16_t value);
    uint32_t pc() const { return pc_; }
    void set_pc(uint32_t address) { pc_ = address; }
    uint32_t tblptr() const;
    void set_tblptr(uint32_t address);            // 22 bits
    unsigned stack_depth() const { return stack_depth_; }
    uint32_t stack_entry(unsigned level) const;  // 0 = the oldest

    // ---- Data access as instructions do it (SFR side effects applied) ----
    uint8_t read(uint16_t address);               // INDFn/POSTINCn/... act
    void write(uint16_t address, uint8_t value);
    // How many times instructions (and read(), write()) have read and written
    // the data byte since the core was made: an indirect access counts on the
    // byte it reaches, a read-modify-write instruction once each way; peek
    // and poke do not count.
    uint32_t reads_of(uint16_t address) const { return reads_[address & 0xFFF]; }
    uint32_t writes_of(uint16_t address) const { return writes_[address & 0xFFF]; }

    // ---- Hardware stack and calls ----
    bool push_return(uint32_t address);           // false (and stop) on overflow
    bool pop_return(uint32_t *address);           // false (and stop) on underflow

    // ---- Host routines ----
    // Binds a host routine to a program address; the word there is never
    // decoded. Returns its index.
    int bind_host(uint32_t address, HostRoutine routine, std::string name);
    const std::string &host_name(int index) const { return host_names_[index]; }
    // Ends the run with Stop::HostFailure.
    void fail(std::string reason);
    // Lets a host routine count cycles beyond HOST_ROUTINE_CYCLES.
    void add_cycles(uint64_t n) { cycles_ += n; }

    // ---- Interrupts ----
    // Pushes PC, copies W, STATUS and BSR into the fast-return shadow, puts
    // the level in service and continues at HIGH_VECTOR or LOW_VECTOR.
    // RETFIE 1 restores the shadow.
    bool interrupt(bool high);
    // Raises interrupts at instruction boundaries from now on as the plan
    // says (a period of 0 plans none); counts start again.
    void plan_interrupts(const InterruptPlan &plan);
    // Planned interrupts entered so far, and the cycles spent in their
    // routines (a nested routine's within the outer one's).
    uint64_t interrupts_taken() const { return interrupts_taken_; }
    uint64_t interrupt_cycles() const { return routine_cycles_; }

    // ---- Running ----
    // The address whose reaching ends the run with Stop::Returned.
    void set_exit_address(uint32_t address) { exit_address_ = address; }
    // Executes one instruction (nothing once stopped), after entering a
    // planned interrupt that is due at this boundary.
    void step();
    // Runs until a stop or until cycles() reaches cycle_cap (beyond the
    // cycles of planned interrupts' routines).
    Stop run(uint64_t cycle_cap);
    Stop stopped() const { return stop_; }
    const std::string &stop_reason() const { return stop_reason_; }
    void clear_stop() { stop_ = Stop::Running; stop_reason_.clear(); }
    uint64_t cycles() const { return cycles_; }
    uint64_t instructions() const { return instructions_; }
    // The instruction at a program address as the core executes it (decoded
    // now unless its cached form is current).
    const Decoded &decoded(uint32_t address);
    // W at each LOG executed, in order.
    const std::vector<uint8_t> &log() const { return log_; }
    // From now on, counts each instruction's executions and cycles by the
    // word address it starts at (run() only; nullptr stops counting).
    struct WordProfile { uint64_t executions = 0, cycles = 0; };
    void set_profile(std::vector<WordProfile> *per_word) { profile_ = per_word; }

private:
    // Decoding and execution.
    Decoded &decode(uint32_t address);
    void execute();
    void forget_decoded(uint32_t address);
    void halt(Stop stop, std::string reason);
    void bad_instruction(uint32_t address, const std::string &why);

    // Operand addresses: an effective address is a plain data address
    // (indirect registers already resolved) or NO_ADDRESS.
    uint16_t operand_address(const Decoded &d);
    uint16_t resolve(uint16_t address);
    uint16_t indirect_target(uint16_t address) const;
    uint16_t through_fsr2(unsigned offset) const;
    uint8_t load(uint16_t ea);
    void store(uint16_t ea, uint8_t value);
    uint8_t load_special(uint16_t ea);
    void store_special(uint16_t ea, uint8_t value);
    void put_result(const Decoded &d, uint16_t ea, uint8_t value);
    void put_flagged(const Decoded &d, uint16_t ea, uint8_t value);
    void store_flagged(uint16_t ea, uint8_t value);

    // Flags.
    void set_flags(uint8_t mask, uint8_t value);
    void set_zn(uint8_t value);
    uint8_t add_with_flags(uint8_t a, uint8_t b, unsigned carry_in);

    // Control flow.
    void skip_word();
    bool do_return(bool fast);
    void end_of_service();
    void at_boundary();
    void arm(int level, uint64_t earliest);
    bool do_call(uint32_t target, uint32_t return_address);
    void table_read(int mode);
    void table_write(int mode);
    void step_tblptr(int mode, bool before);

    struct Free { void operator()(void *p) const; };

    bool extended_;
    // Each byte complemented, so that zeroed memory is erased (0xFF).
    std::unique_ptr<uint8_t[], Free> program_;
    std::unique_ptr<Decoded[], Free> decoded_;   // one per program word
    uint8_t config_[CONFIG_SIZE];
    uint8_t data_[DATA_SIZE];
    uint32_t reads_[DATA_SIZE] = {}, writes_[DATA_SIZE] = {};
    uint32_t pc_ = 0;
    uint32_t stack_[HARDWARE_STACK_DEPTH];
    unsigned stack_depth_ = 0;
    uint8_t shadow_w_ = 0, shadow_status_ = 0, shadow_bsr_ = 0;
    // Interrupt levels in service (IN_SERVICE_HIGH, IN_SERVICE_LOW) and the
    // plan: while it waits for its start next_due_ is 0, once started the
    // lowest of due_ (index 0 high, 1 low; ~0 for a level not due), and ~0
    // without a plan, so that a boundary looks no further most of the time.
    unsigned in_service_ = 0;
    InterruptPlan plan_;
    bool plan_started_ = false;
    uint64_t due_[2] = {~uint64_t(0), ~uint64_t(0)};
    uint64_t next_due_ = ~uint64_t(0);
    uint64_t random_ = 0;
    uint64_t service_entry_ = 0;          // cycle the outermost routine in service was entered
    uint64_t high_entry_ = 0;             // cycle the planned high-priority routine was entered
    uint64_t interrupts_taken_ = 0, routine_cycles_ = 0;
    uint32_t exit_address_ = 0xFFFFFFFF;
    uint64_t cycles_ = 0, instructions_ = 0;
    std::vector<WordProfile> *profile_ = nullptr;
    Stop stop_ = Stop::Running;
    std::string stop_reason_;
    std::vector<HostRoutine> hosts_;
    std::vector<std::string> host_names_;
    std::unordered_map<uint32_t, int> host_at_;   // program address -> host index
    std::vector<uint8_t> log_;
};

}  // namespace bench
