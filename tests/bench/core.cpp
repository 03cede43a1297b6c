// Simulated Zelt18 core: decoding through the instruction-set tables into a
// per-word cache, and one switch over the cached type per instruction.
#include "tests/bench/core.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "device/teshinst.h"

namespace bench {

namespace {

// Cannot clash with a real address, since resolved addresses are masked to 12 bits. Loads from it
// give 0, stores to it vanish, and neither is counted.
constexpr uint16_t NO_ADDRESS = 0xFFFF;     // effective address that holds nothing
// A register with side effects placed below this bound would be treated as plain memory by load,
// store, poke and operand_address.
constexpr uint16_t FIRST_SPECIAL = 0xFD8;   // data addresses below are plain bytes
// The table pointer has 22 bits. Adding this mask modulo 2^22 is the same as subtracting 1, which
// step_tblptr uses.
constexpr uint32_t TBLPTR_MASK = 0x3FFFFF;

// Decoded::extra of a NO_INSTRUCTION word that starts a two-word
// instruction without a WORD2 word after it.
constexpr uint32_t MISSING_SECOND_WORD = 1;

// Which operand holds the access bit of an instruction with a file operand;
// -1 for the other instructions.
int access_operand(int type) {
    // Operand 1 of the first group is the destination flag or the bit number, which pushes the
    // access bit to 2. A file instruction left out of both groups would get no address from decode
    // and work on data address 0.
    switch (type) {
    case ADDWF: case ADDWFC: case ANDWF: case COMF: case DCFSNZ: case DECF:
    case DECFSZ: case INCF: case INCFSZ: case INFSNZ: case IORWF: case MOVF:
    case RLCF: case RLNCF: case RRCF: case RRNCF: case SUBFWB: case SUBWF:
    case SUBWFB: case SWAPF: case XORWF:
    case BCF: case BSF: case BTFSC: case BTFSS: case BTG:
        return 2;
    case CLRF: case CPFSEQ: case CPFSGT: case CPFSLT: case MOVWF: case MULWF:
    case NEGF: case SETF: case TSTFSZ:
        return 1;
    default:
        return -1;
    }
}

// Kept apart from BRA and RCALL because these carry an 8-bit offset instead of an 11-bit one.
bool is_conditional_branch(int type) {
    switch (type) {
    case BC: case BNC: case BZ: case BNZ: case BN: case BNN: case BOV: case BNOV:
        return true;
    default:
        return false;
    }
}

// Expects no bits set above the given width. For 0xFE in 8 bits: 0xFE ^ 0x80 = 0x7E, and 0x7E -
// 0x80 = -2.
int32_t sign_extend(unsigned value, int bits) {
    unsigned sign = 1u << (bits - 1);
    return int32_t((value ^ sign) - sign);
}

// FSRn low-byte address; the others follow it: +1 FSRnH, +2 PLUSWn,
// +3 PREINCn, +4 POSTDECn, +5 POSTINCn, +6 INDFn.
constexpr uint16_t fsr_low(int n) { return uint16_t(FSR0L - 8 * n); }

// Digits is a minimum, padded with zeros; a longer value is printed whole, and even 8 digits fit
// the buffer.
std::string hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, unsigned(value));
    return text;
}

}  // namespace

const char *stop_name(Stop stop) {
    switch (stop) {
    case Stop::Running: return "running";
    case Stop::Returned: return "returned";
    case Stop::Halted: return "halted";
    case Stop::CycleCap: return "cycle cap";
    case Stop::BadInstruction: return "bad instruction";
    case Stop::StackOverflow: return "stack overflow";
    case Stop::StackUnderflow: return "stack underflow";
    case Stop::BadAddress: return "bad address";
    case Stop::HostFailure: return "host failure";
    }
    // Reached for a value outside the enumeration; the switch has no default, so compilers can
    // warn about an enumerator without a name.
    return "?";
}

const char *interrupt_source_name(InterruptSource source) {
    switch (source) {
    case InterruptSource::High: return "high";
    case InterruptSource::Low: return "low";
    case InterruptSource::Both: return "both";
    }
    return "?";
}

// Accepts exactly the spellings that interrupt_source_name gives, case included. For any other
// name *source keeps its old value.
bool parse_interrupt_source(const std::string &name, InterruptSource *source) {
    for (InterruptSource s : {InterruptSource::High, InterruptSource::Low, InterruptSource::Both})
        if (name == interrupt_source_name(s)) {
            *source = s;
            return true;
        }
    return false;
}

// The arrays come from calloc, so they must go back through free and not delete.
void Core::Free::operator()(void *p) const { std::free(p); }

// Zeroed memory is erased program memory (its bytes are kept complemented)
// and "nothing decoded yet" (type 0); calloc lets the system supply the
// pages lazily, so a core is cheap to make.
Core::Core(bool extended)
    : extended_(extended), program_(static_cast<uint8_t *>(std::calloc(PROGRAM_SIZE, 1))),
      decoded_(static_cast<Decoded *>(std::calloc(PROGRAM_SIZE / 2, sizeof(Decoded)))) {
    if (!program_ || !decoded_) throw std::bad_alloc();
    // Configuration bytes are stored as they are, not complemented like program memory, so they
    // need 0xFF written to read as erased.
    std::memset(config_, 0xFF, sizeof config_);
    std::memset(data_, 0, sizeof data_);
    std::memset(stack_, 0, sizeof stack_);
}

Core::~Core() = default;

// ---- Program memory ----

uint8_t Core::program_byte(uint32_t address) const {
    // An untouched byte is stored as 0x00 and reads as 0xFF.
    if (address < PROGRAM_SIZE) return uint8_t(~program_[address]);
    // Unsigned subtraction checks both ends at once: an address below CONFIG_BASE wraps to a huge
    // number and fails the comparison.
    if (address - CONFIG_BASE < CONFIG_SIZE) return config_[address - CONFIG_BASE];
    return 0;
}

// The way for all writes to program memory, table writes included, so that the decode cache cannot
// keep an instruction whose bytes have changed. Writes outside program and configuration memory
// are dropped.
void Core::set_program_byte(uint32_t address, uint8_t value) {
    if (address < PROGRAM_SIZE) {
        program_[address] = uint8_t(~value);
        forget_decoded(address);
    } else if (address - CONFIG_BASE < CONFIG_SIZE) {
        config_[address - CONFIG_BASE] = value;
    }
}

// Little-endian: the low byte of an instruction word lies at the lower address.
uint16_t Core::program_word(uint32_t address) const {
    return uint16_t(program_byte(address) | program_byte(address + 1) << 8);
}

void Core::set_program_word(uint32_t address, uint16_t word) {
    set_program_byte(address, uint8_t(word));
    set_program_byte(address + 1, uint8_t(word >> 8));
}

// The word at address and the one before it (a two-word instruction whose
// second word this may be) must be decoded again.
void Core::forget_decoded(uint32_t address) {
    uint32_t index = address >> 1;
    // A bound host routine survives this, because decode looks the address up in host_at_ again.
    decoded_[index].type = 0;
    if (index > 0) decoded_[index - 1].type = 0;
}

// ---- Data memory without side effects ----

uint8_t Core::peek(uint16_t address) const {
    // Reads as a debugger would: no counters change, no FSR moves and a read of PCL does not latch
    // the upper PC bytes. The indirect registers read as 0 and are not followed.
    address &= 0xFFF;
    switch (address) {
    case TOSU: case TOSH: case TOSL: {
        uint32_t top = stack_depth_ ? stack_[stack_depth_ - 1] : 0;
        // The three bytes of the top return address lie in order from TOSL up, giving shifts of 0,
        // 8 and 16. With an empty stack all of them read 0.
        int shift = (address - TOSL) * 8;
        return uint8_t(top >> shift) & (address == TOSU ? 0x1F : 0xFF);
    }
    case STKPTR: return uint8_t(stack_depth_);
    case PCL: return uint8_t(pc_);
    default:
        if (indirect_target(address) == NO_ADDRESS) return 0;
        return data_[address];
    }
}

void Core::poke(uint16_t address, uint8_t value) {
    address &= 0xFFF;
    if (address < FIRST_SPECIAL) {
        data_[address] = value;
        return;
    }
    // These go through store_special so that their unused bits stay clear and the return stack
    // follows. The write is not counted.
    switch (address) {
    case TOSU: case TOSH: case TOSL:
    case STKPTR: case PCLATU: case TBLPTRU: case BSR: case STATUS:
    case FSR0H: case FSR1H: case FSR2H:
        store_special(address, value);
        return;
    case PCL:
        // Ignored, because storing to PCL is a jump that also costs a cycle; a poke must cause
        // neither.
        return;
    default:
        if (indirect_target(address) != NO_ADDRESS) data_[address] = value;
    }
}

uint32_t Core::peek_n(uint16_t address, int bytes) const {
    uint32_t value = 0;
    // Starts at the highest address, so the byte at the lowest one ends up least significant:
    // 0x34, 0x12 in memory gives 0x1234.
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | peek(uint16_t(address + i));
    return value;
}

void Core::poke_n(uint16_t address, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) poke(uint16_t(address + i), uint8_t(value >> (8 * i)));
}

// ---- Registers ----

uint16_t Core::fsr(int n) const {
    uint16_t low = fsr_low(n);
    // Reads the register bytes directly, so following a pointer adds nothing to the read counts of
    // the FSR itself.
    return uint16_t((data_[low + 1] & 0x0F) << 8 | data_[low]);
}

void Core::set_fsr(int n, uint16_t value) {
    uint16_t low = fsr_low(n);
    data_[low] = uint8_t(value);
    // Keeps the pointer to 12 bits, so stepping past 0xFFF lands on 0x000 and callers need not
    // mask.
    data_[low + 1] = uint8_t(value >> 8) & 0x0F;
}

uint32_t Core::tblptr() const {
    return uint32_t(data_[TBLPTRU]) << 16 | uint32_t(data_[TBLPTRH]) << 8 | data_[TBLPTRL];
}

void Core::set_tblptr(uint32_t address) {
    data_[TBLPTRL] = uint8_t(address);
    data_[TBLPTRH] = uint8_t(address >> 8);
    data_[TBLPTRU] = uint8_t(address >> 16) & 0x3F;
}

uint32_t Core::stack_entry(unsigned level) const {
    // Level 0 is the oldest entry. Levels at or above the current depth can still show old
    // addresses, because a pop does not clear them.
    return level < HARDWARE_STACK_DEPTH ? stack_[level] : 0;
}

// ---- Data access with side effects ----

// The data address an indirect access lands on: the indirect registers
// themselves hold nothing there.
uint16_t Core::indirect_target(uint16_t address) const {
    // The registers form groups of eight from FSR2L: offsets 0 and 1 are the pointer itself, 2 to
    // 6 the indirect registers, and 7 is an ordinary register that passes through.
    if (address >= FSR2L && address <= INDF0) {
        unsigned offset = (address - FSR2L) & 7;
        if (offset >= 2 && offset <= 6) return NO_ADDRESS;
    }
    return address;
}

uint16_t Core::through_fsr2(unsigned offset) const {
    // The sum wraps at 12 bits, so 0xFFE + 5 is 0x003. A sum that hits an indirect register yields
    // NO_ADDRESS instead of following a second pointer.
    return indirect_target(uint16_t((fsr(2) + offset) & 0xFFF));
}

// Resolves a directly named data address: an indirect register moves its
// FSR as it is meant to and yields the byte it points at.
uint16_t Core::resolve(uint16_t address) {
    // Must run once per operand access, since each call may move an FSR. That is why execute keeps
    // the result in ea and uses it for both the load and the store of a read-modify-write
    // instruction.
    if (address < FSR2L || address > INDF0) return address;
    unsigned offset = (address - FSR2L) & 7;
    if (offset < 2 || offset > 6) return address;
    // The groups run downwards in n: the first one belongs to FSR2, the last to FSR0.
    int n = 2 - int((address - FSR2L) >> 3);
    uint16_t pointer = fsr(n);
    uint16_t target = pointer;
    switch (offset) {
    case 6: break;                                                    // INDFn
    case 5: set_fsr(n, uint16_t(pointer + 1)); break;                 // POSTINCn
    case 4: set_fsr(n, uint16_t(pointer - 1)); break;                 // POSTDECn
    case 3: target = uint16_t(pointer + 1); set_fsr(n, target); break;  // PREINCn
    // W is a signed offset here: 0xFF reaches the byte before the pointer. The FSR stays as it is.
    case 2: target = uint16_t(pointer + int8_t(data_[WREG])); break;  // PLUSWn
    }
    return indirect_target(target & 0xFFF);
}

uint8_t Core::load(uint16_t ea) {
    // Counted under the resolved address, so an access through INDF1 counts for the byte it
    // reaches. Uses of W and STATUS inside instructions go to data_ directly and leave no count.
    if (ea < DATA_SIZE) ++reads_[ea];
    if (ea < FIRST_SPECIAL) return data_[ea];
    return load_special(ea);
}

void Core::store(uint16_t ea, uint8_t value) {
    if (ea < DATA_SIZE) ++writes_[ea];
    if (ea < FIRST_SPECIAL) {
        data_[ea] = value;
        return;
    }
    store_special(ea, value);
}

uint8_t Core::load_special(uint16_t ea) {
    if (ea == NO_ADDRESS) return 0;
    // Reading PCL latches the upper PC bytes, so a later write to PCL can jump relative to this
    // place. During an instruction pc_ already points at the following word.
    if (ea == PCL) {
        data_[PCLATH] = uint8_t(pc_ >> 8);
        data_[PCLATU] = uint8_t(pc_ >> 16) & 0x1F;
    }
    return peek(ea);
}

void Core::store_special(uint16_t ea, uint8_t value) {
    switch (ea) {
    case NO_ADDRESS:
        return;
    case TOSU: case TOSH: case TOSL:
        // With an empty stack there is no top entry to change, so the write is dropped.
        if (stack_depth_) {
            int shift = (ea - TOSL) * 8;
            uint32_t &top = stack_[stack_depth_ - 1];
            // Replaces one byte of the entry and leaves the other two; the next line trims it to
            // the 21 bits of a return address.
            top = (top & ~(0xFFu << shift)) | uint32_t(value) << shift;
            top &= 0x1FFFFF;
        }
        return;
    case STKPTR:
        // Moves the depth alone; entries are neither cleared nor filled, so raising it exposes
        // whatever was stored there before.
        stack_depth_ = value & 0x1F;
        return;
    case PCL:
        // A store to PCL is a computed jump: with PCLATU 0 and PCLATH 0x12, storing 0x35 goes to
        // 0x001234, bit 0 being dropped. The extra cycle makes it cost as much as a branch.
        pc_ = (uint32_t(data_[PCLATU]) << 16 | uint32_t(data_[PCLATH]) << 8 | value) & ~1u;
        cycles_ += 1;
        return;
    case PCLATU: data_[ea] = value & 0x1F; return;
    case TBLPTRU: data_[ea] = value & 0x3F; return;
    case BSR: data_[ea] = value & 0x0F; return;
    // Only the five flag bits exist, so a STATUS written with 0xFF reads back as 0x1F.
    case STATUS: data_[ea] = value & 0x1F; return;
    case FSR0H: case FSR1H: case FSR2H: data_[ea] = value & 0x0F; return;
    default: data_[ea] = value; return;
    }
}

// Access with an instruction's side effects: reading POSTINC1 moves FSR1 and the byte is counted.
// Use peek to look without disturbing the core.
uint8_t Core::read(uint16_t address) { return load(resolve(address & 0xFFF)); }

void Core::write(uint16_t address, uint8_t value) { store(resolve(address & 0xFFF), value); }

// The effective address of the file operand of the instruction.
inline uint16_t Core::operand_address(const Decoded &d) {
    // Decode leaves either a fixed data address here or one of two markers for addresses that
    // depend on registers at run time. BANKED joins BSR with the operand, so BSR 3 and 0x10 give
    // 0x310; the remaining case is an offset from FSR2. The markers must not be below DATA_SIZE.
    uint32_t x = d.extra;
    uint16_t address;
    if (x < DATA_SIZE) address = uint16_t(x);
    else if (x == BANKED) address = uint16_t(data_[BSR] << 8 | d.op[0]);
    else return through_fsr2(d.op[0]);
    // Ordinary addresses skip resolve. Through_fsr2 has already dealt with indirect registers, so
    // its result does not come through here.
    return address < FIRST_SPECIAL ? address : resolve(address);
}

// Stores a byte-oriented instruction's result in W (d = 0) or the file (d = 1).
inline void Core::put_result(const Decoded &d, uint16_t ea, uint8_t value) {
    // A result bound for W goes straight to data_, with no write count.
    if (d.op[1]) store(ea, value);
    else data_[WREG] = value;
}

// An instruction that sets flags never writes STATUS as its destination:
// the flag bits it sets are all that changes there.
inline void Core::store_flagged(uint16_t ea, uint8_t value) {
    if (ea != STATUS) store(ea, value);
}

inline void Core::put_flagged(const Decoded &d, uint16_t ea, uint8_t value) {
    if (d.op[1]) store_flagged(ea, value);
    else data_[WREG] = value;
}

// ---- Flags ----

inline void Core::set_flags(uint8_t mask, uint8_t value) {
    // Bits outside the mask keep their value, which lets set_zn leave C, DC and OV alone.
    data_[STATUS] = uint8_t((data_[STATUS] & ~mask) | (value & mask));
}

inline void Core::set_zn(uint8_t value) {
    set_flags(Z | N, uint8_t((value == 0 ? Z : 0) | (value & 0x80 ? N : 0)));
}

// a + b + carry_in with all five flags; subtraction is a + ~b + carry_in,
// so C and DC read "no borrow" there.
inline uint8_t Core::add_with_flags(uint8_t a, uint8_t b, unsigned carry_in) {
    // For 5 - 7 the call is 5 + 0xF8 + 1 = 0xFE: no carry out, so C is clear and means a borrow,
    // and N is set.
    unsigned sum = unsigned(a) + b + carry_in;
    uint8_t result = uint8_t(sum);
    uint8_t flags = 0;
    if (sum > 0xFF) flags |= C;
    if ((a & 0x0F) + (b & 0x0F) + carry_in > 0x0F) flags |= DC;
    // Overflow means both inputs share a sign that the result lacks, as in 0x7F + 1 = 0x80.
    if (~(a ^ b) & (a ^ result) & 0x80) flags |= OV;
    if (result == 0) flags |= Z;
    if (result & 0x80) flags |= N;
    // Replaces all of STATUS. Callers read the old carry as an argument, which is evaluated before
    // this line runs.
    data_[STATUS] = flags;
    return result;
}

// ---- Stack and control flow ----

bool Core::push_return(uint32_t address) {
    // A full stack stops the core instead of wrapping or dropping an entry, and the return value
    // tells the caller to leave PC alone.
    if (stack_depth_ >= HARDWARE_STACK_DEPTH) {
        halt(Stop::StackOverflow, "return address " + hex(address, 6) + " pushed onto a full stack");
        return false;
    }
    // Entries hold 21 bits.
    stack_[stack_depth_++] = address & 0x1FFFFF;
    return true;
}

bool Core::pop_return(uint32_t *address) {
    if (stack_depth_ == 0) {
        halt(Stop::StackUnderflow, "return stack empty at " + hex(pc_, 6));
        return false;
    }
    *address = stack_[--stack_depth_];
    return true;
}

// Adds the second cycle of a call; execute has already charged the first. On overflow neither PC
// nor the cycle count changes.
inline bool Core::do_call(uint32_t target, uint32_t return_address) {
    if (!push_return(return_address)) return false;
    pc_ = target;
    cycles_ += 1;
    return true;
}

inline bool Core::do_return(bool fast) {
    uint32_t address;
    if (!pop_return(&address)) return false;
    pc_ = address;
    cycles_ += 1;
    // There is one shadow set, shared by CALL with its fast bit and by interrupts. An interrupt
    // taken inside a fast-called routine overwrites the copy, and so does a high-priority one
    // inside a low-priority routine.
    if (fast) {
        data_[WREG] = shadow_w_;
        data_[STATUS] = shadow_status_;
        data_[BSR] = shadow_bsr_;
    }
    return true;
}

// Moves past one word at the cost of one cycle: a skip that skips, or the
// second word of a two-word instruction.
inline void Core::skip_word() {
    // Skipping a two-word instruction lands on its second word, which then runs as a WORD2 that
    // does nothing for one more cycle: three cycles in all for the skip.
    pc_ += 2;
    cycles_ += 1;
}

namespace {
// Bits, because both can be set together while a high-priority routine interrupts a low-priority
// one.
constexpr unsigned IN_SERVICE_HIGH = 1, IN_SERVICE_LOW = 2;
// The largest cycle count, so the single comparison with next_due_ also covers a level that is not
// planned.
constexpr uint64_t NOT_DUE = ~uint64_t(0);
}  // namespace

bool Core::interrupt(bool high) {
    // PC is the next instruction to run, so returning from the service resumes exactly there. If
    // the stack is full nothing else changes.
    if (!push_return(pc_)) return false;
    // Taken at the outermost entry alone, so the time of a nested high-priority routine falls
    // inside the same interval and is not counted twice.
    if (!in_service_) service_entry_ = cycles_;
    shadow_w_ = data_[WREG];
    shadow_status_ = data_[STATUS];
    shadow_bsr_ = data_[BSR];
    in_service_ |= high ? IN_SERVICE_HIGH : IN_SERVICE_LOW;
    pc_ = high ? HIGH_VECTOR : LOW_VECTOR;
    return true;
}

void Core::plan_interrupts(const InterruptPlan &plan) {
    plan_ = plan;
    plan_started_ = false;
    due_[0] = due_[1] = NOT_DUE;
    // Zero sends every instruction boundary to at_boundary until PC reaches the plan's start. A
    // period of 0 means no plan.
    next_due_ = plan.period ? 0 : NOT_DUE;
    // The delays are drawn from this state alone, so equal seeds give equal sequences of delays.
    random_ = plan.seed;
    interrupts_taken_ = routine_cycles_ = 0;
}

// Level 0 (high) or 1 (low) becomes due 0 to period - 1 cycles after
// earliest, if the plan has it.
void Core::arm(int level, uint64_t earliest) {
    // A plan for Low matches level 1 because both sides of the comparison are false there; for
    // High both are true at level 0.
    const bool planned = plan_.source == InterruptSource::Both ||
                         (plan_.source == InterruptSource::High) == (level == 0);
    if (plan_.period && planned) {
        // splitmix64: a well-mixed sequence from any seed, the same on every host.
        uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        // For a period of 100 the delay is 0 to 99 cycles.
        due_[level] = earliest + (z ^ (z >> 31)) % plan_.period;
    } else {
        due_[level] = NOT_DUE;
    }
    next_due_ = std::min(due_[0], due_[1]);
}

// At an instruction boundary once the plan may have something to do: starts
// it when PC reaches its start, then enters the due level the core lets in.
void Core::at_boundary() {
    // Main has finished at this address, so nothing may enter before execute reports the return.
    if (pc_ == exit_address_) return;
    if (!plan_started_) {
        if (pc_ != plan_.start) return;
        plan_started_ = true;
        // As if a routine had returned a cycle ago: the shortest delay enters now.
        arm(0, cycles_);
        arm(1, cycles_);
    }
    int level;
    // High wins when both are due and may interrupt a low-priority routine; low waits until
    // nothing is in service. A level that has to wait stays due and is tried again at each
    // boundary.
    if (due_[0] <= cycles_ && !(in_service_ & IN_SERVICE_HIGH)) level = 0;
    else if (due_[1] <= cycles_ && !in_service_) level = 1;
    else return;
    // The level stays unplanned while its routine runs; end_of_service arms it again, so it cannot
    // be due twice at once.
    due_[level] = NOT_DUE;
    next_due_ = std::min(due_[0], due_[1]);
    if (level == 0) high_entry_ = cycles_;
    ++interrupts_taken_;
    interrupt(level == 0);
}

// RETFIE: the innermost level in service ends; a planned level becomes due
// again.
void Core::end_of_service() {
    // High is tested first because it is the inner one when both bits are set.
    const int level = (in_service_ & IN_SERVICE_HIGH) ? 0 : (in_service_ & IN_SERVICE_LOW) ? 1 : -1;
    // A RETFIE with no interrupt in service is then a plain return.
    if (level < 0) return;
    in_service_ &= level == 0 ? ~IN_SERVICE_HIGH : ~IN_SERVICE_LOW;
    if (!plan_.period || !plan_started_) return;
    // Adds the whole stay in interrupt routines once, when the outermost one ends. The run loop
    // extends main's cap by this sum, so interrupts do not use up main's allowance.
    if (!in_service_) routine_cycles_ += cycles_ - service_entry_;
    // A level's delay runs on the cycles of the code it interrupts: a
    // high-priority routine's cycles do not bring the low level nearer, so
    // that the two cannot take turns for ever while nothing else runs.
    if (level == 0 && due_[1] != NOT_DUE) due_[1] += cycles_ - high_entry_;
    // The extra cycle ensures that even a delay of 0 lets at least one instruction run before this
    // level enters again.
    arm(level, cycles_ + 1);
}

// Table pointer modes: 0 none, 1 post-increment, 2 post-decrement,
// 3 pre-increment.
void Core::step_tblptr(int mode, bool before) {
    // Called both before and after each transfer: mode 3 acts in the first call, modes 1 and 2 in
    // the second, mode 0 in neither.
    if ((mode == 3) != before || mode == 0) return;
    // Wraps at 22 bits, so a decrement from 0 gives 0x3FFFFF.
    set_tblptr((tblptr() + (mode == 2 ? TBLPTR_MASK : 1)) & TBLPTR_MASK);
}

void Core::table_read(int mode) {
    step_tblptr(mode, true);
    data_[TABLAT] = program_byte(tblptr());
    step_tblptr(mode, false);
    cycles_ += 1;
}

// A bench simplification: the byte goes straight into program memory, with
// no holding registers and no erase cycle.
void Core::table_write(int mode) {
    step_tblptr(mode, true);
    // Passes through set_program_byte, so code that writes over its own instructions runs the new
    // ones.
    set_program_byte(tblptr(), data_[TABLAT]);
    step_tblptr(mode, false);
    cycles_ += 1;
}

// ---- Host routines and stops ----

int Core::bind_host(uint32_t address, HostRoutine routine, std::string name) {
    int index = int(hosts_.size());
    hosts_.push_back(std::move(routine));
    host_names_.push_back(std::move(name));
    // Binding an address again replaces its routine; the older one keeps its index in hosts_. The
    // cached word has to be dropped, or an already decoded instruction would go on running in
    // place of the routine.
    host_at_[address] = index;
    if (address < PROGRAM_SIZE) decoded_[address >> 1].type = 0;
    return index;
}

// Lets a host routine stop the core; HOST_CALL then leaves out the return.
void Core::fail(std::string reason) { halt(Stop::HostFailure, std::move(reason)); }

void Core::halt(Stop stop, std::string reason) {
    // The first stop wins, so a later failure cannot hide the original reason.
    if (stop_ != Stop::Running) return;
    stop_ = stop;
    stop_reason_ = std::move(reason);
}

// Stops with PC left on the offending word.
void Core::bad_instruction(uint32_t address, const std::string &why) {
    // Execute has already moved PC past the word, so it is set back here.
    pc_ = address;
    halt(Stop::BadInstruction, why + " at " + hex(address, 6));
}

// ---- Decoding ----

Decoded &Core::decode(uint32_t address) {
    // Fills the cache entry in place. Invalid words are recorded as NO_INSTRUCTION and stop
    // nothing yet: the error is raised when execution reaches them, so data in program memory may
    // be decoded without harm.
    Decoded &d = decoded_[address >> 1];
    d = Decoded{};
    d.word = program_word(address);
    // Looked up before the word is judged, so a routine can be bound to an address whose word is
    // erased or invalid.
    auto host = host_at_.find(address);
    if (host != host_at_.end()) {
        d.type = HOST_CALL;
        d.host = host->second;
        return d;
    }
    if (!isOpcodeValid(d.word, ZELTCORE_SET, extended_)) {
        d.type = NO_INSTRUCTION;
        return d;
    }
    int type = getInstType(d.word, ZELTCORE_SET);
    for (int i = 0; i < 3; ++i) d.op[i] = uint16_t(getOperand(d.word, ZELTCORE_SET, i));

    if (hasWord2(type, ZELTCORE_SET)) {
        uint16_t second = program_word(address + 2);
        // A first word followed by an ordinary instruction is rejected here, before its operands
        // are combined with bits that do not belong to it.
        if (!isOpcodeValid(second, ZELTCORE_SET, extended_) ||
            getInstType(second, ZELTCORE_SET) != WORD2) {
            d.type = NO_INSTRUCTION;
            d.extra = MISSING_SECOND_WORD;
            return d;
        }
        unsigned rest = getOperandOne(second, ZELTCORE_SET);
        switch (type) {
        // The operands form a word address, doubled to get bytes: rest 0x012 and low part 0x34
        // give 0x1234, so the target is 0x2468.
        case CALL: case GOTO: d.extra = (rest << 8 | d.op[0]) << 1; break;
        case LFSR: d.extra = (unsigned(d.op[1]) << 8 | (rest & 0xFF)); break;
        case MOVSS: d.extra = rest & 0x7F; break;
        default: d.extra = rest; break;   // MOVFF, MOVSF destination
        }
    } else if (type == BRA || type == RCALL) {
        // Offsets count words from the following instruction: 0x7FF is -1, which leads back to the
        // branch itself. The mask wraps targets at the ends of program memory.
        d.extra = (address + 2 + 2 * sign_extend(d.op[0], 11)) & (PROGRAM_SIZE - 1);
    } else if (is_conditional_branch(type)) {
        d.extra = (address + 2 + 2 * sign_extend(d.op[0], 8)) & (PROGRAM_SIZE - 1);
    } else if (int a = access_operand(type); a >= 0) {
        // With the access bit clear, operands from ACCESS_SPLIT up name the special registers at
        // 0xF00 | f. Those below are plain low addresses, or offsets from FSR2 in extended mode.
        // All of this is settled here, and only BSR and FSR2 are left for run time.
        unsigned f = d.op[0];
        if (d.op[a]) d.extra = BANKED;
        else if (f >= ACCESS_SPLIT) d.extra = 0xF00 | f;
        else d.extra = extended_ ? INDEXED : f;
    }
    d.type = int16_t(type);
    return d;
}

const Decoded &Core::decoded(uint32_t address) {
    // Wraps and aligns the address, which relies on PROGRAM_SIZE being a power of two.
    Decoded &d = decoded_[(address & (PROGRAM_SIZE - 1)) >> 1];
    return d.type ? d : decode(address & (PROGRAM_SIZE - 2));
}

// ---- Execution ----

void Core::step() {
    // Entering an interrupt can itself stop the core by overflowing the return stack, hence the
    // second check. A single step applies no cycle cap and records no profile.
    if (stop_ == Stop::Running && cycles_ >= next_due_) at_boundary();
    if (stop_ == Stop::Running) execute();
}

Stop Core::run(uint64_t cycle_cap) {
    while (stop_ == Stop::Running) {
        // While a planned routine is in service it is held to its own cap, measured from the
        // outermost entry, and main's cap is not looked at.
        if (in_service_ && plan_.period) {
            // A planned routine's cycles count towards its own cap alone.
            if (cycles_ - service_entry_ >= plan_.routine_cycle_cap) {
                halt(Stop::CycleCap, "the interrupt routine entered " + std::to_string(cycles_ - service_entry_) +
                                         " cycles ago has not returned, at " + hex(pc_, 6));
                break;
            }
        } else if (cycles_ >= cycle_cap + routine_cycles_) {
            halt(Stop::CycleCap, "cycle cap " + std::to_string(cycle_cap) + " reached at " + hex(pc_, 6));
            break;
        }
        if (cycles_ >= next_due_) {
            at_boundary();
            if (stop_ != Stop::Running) break;
        }
        if (profile_) {
            // Both are noted before execute changes them, so skips, taken branches and host
            // routines are charged to the word that caused them.
            const uint32_t at = pc_;
            const uint64_t before = cycles_;
            execute();
            if (at < PROGRAM_SIZE) {
                WordProfile &word = (*profile_)[at >> 1];
                word.executions += 1;
                word.cycles += cycles_ - before;
            }
        } else {
            execute();
        }
    }
    return stop_;
}

void Core::execute() {
    const uint32_t here = pc_;
    // Tested before the range check, so the exit address may lie outside program memory.
    if (here == exit_address_) {
        halt(Stop::Returned, "");
        // Main has returned: the plan raises nothing more.
        plan_.period = 0;
        // A later run on this core takes no planned interrupts until plan_interrupts is called
        // again.
        due_[0] = due_[1] = next_due_ = NOT_DUE;
        return;
    }
    if (here >= PROGRAM_SIZE || (here & 1)) {
        halt(Stop::BadAddress, "PC " + hex(here, 6) + " outside program memory or odd");
        return;
    }
    Decoded *dp = &decoded_[here >> 1];
    if (dp->type == 0) dp = &decode(here);
    // Refers into the cache, so a case that changes program memory must not read d afterwards: the
    // entry may have been reset.
    const Decoded &d = *dp;
    // PC moves on before the instruction acts. Branches overwrite it, skip_word adds to it, and a
    // relative call can take the next address as its return address.
    pc_ = here + 2;
    cycles_ += 1;
    instructions_ += 1;

    switch (d.type) {
    // ---- Byte-oriented file instructions ----
    case ADDWF: {
        uint16_t ea = operand_address(d);
        put_flagged(d, ea, add_with_flags(load(ea), data_[WREG], 0));
        break;
    }
    case ADDWFC: {
        uint16_t ea = operand_address(d);
        // C is passed as a number, which relies on it being bit 0 of STATUS.
        put_flagged(d, ea, add_with_flags(load(ea), data_[WREG], data_[STATUS] & C));
        break;
    }
    case SUBWF: {
        uint16_t ea = operand_address(d);
        // File minus W, with the carry-in of 1 completing the two's complement.
        put_flagged(d, ea, add_with_flags(load(ea), uint8_t(~data_[WREG]), 1));
        break;
    }
    case SUBWFB: {
        uint16_t ea = operand_address(d);
        // A clear C is a borrow from the lower byte: f + ~W + 0 equals f - W - 1, which is how
        // multi-byte subtraction chains.
        put_flagged(d, ea, add_with_flags(load(ea), uint8_t(~data_[WREG]), data_[STATUS] & C));
        break;
    }
    case SUBFWB: {
        uint16_t ea = operand_address(d);
        // The operands are the other way round here: W minus the file.
        put_flagged(d, ea, add_with_flags(data_[WREG], uint8_t(~load(ea)), data_[STATUS] & C));
        break;
    }
    case INCF: {
        uint16_t ea = operand_address(d);
        put_flagged(d, ea, add_with_flags(load(ea), 1, 0));
        break;
    }
    case DECF: {
        uint16_t ea = operand_address(d);
        // Subtracts 1 as ~1 with carry-in: 0 gives 0xFF with C clear, 1 gives 0 with C and Z set.
        put_flagged(d, ea, add_with_flags(load(ea), 0xFE, 1));
        break;
    }
    case ANDWF: case IORWF: case XORWF: case MOVF: case COMF: {
        uint16_t ea = operand_address(d);
        uint8_t v = load(ea), w = data_[WREG];
        uint8_t r = d.type == ANDWF ? v & w : d.type == IORWF ? v | w
                  : d.type == XORWF ? v ^ w : d.type == MOVF ? v : uint8_t(~v);
        put_flagged(d, ea, r);
        set_zn(r);
        break;
    }
    case SWAPF: {
        uint16_t ea = operand_address(d);
        uint8_t v = load(ea);
        put_result(d, ea, uint8_t(v << 4 | v >> 4));
        break;
    }
    case RLCF: case RRCF: {
        uint16_t ea = operand_address(d);
        uint8_t v = load(ea);
        // The old carry goes in at one end before the bit leaving at the other replaces it: RLCF
        // of 0x81 with C clear gives 0x02 and sets C.
        unsigned carry = data_[STATUS] & C;
        uint8_t r = d.type == RLCF ? uint8_t(v << 1 | carry) : uint8_t(v >> 1 | carry << 7);
        bool out = d.type == RLCF ? (v & 0x80) : (v & 1);
        put_flagged(d, ea, r);
        set_flags(C | Z | N, uint8_t((out ? C : 0) | (r == 0 ? Z : 0) | (r & 0x80 ? N : 0)));
        break;
    }
    case RLNCF: case RRNCF: {
        uint16_t ea = operand_address(d);
        uint8_t v = load(ea);
        uint8_t r = d.type == RLNCF ? uint8_t(v << 1 | v >> 7) : uint8_t(v >> 1 | v << 7);
        put_flagged(d, ea, r);
        set_zn(r);
        break;
    }
    case INCFSZ: case INFSNZ: case DECFSZ: case DCFSNZ: {
        uint16_t ea = operand_address(d);
        bool up = d.type == INCFSZ || d.type == INFSNZ;
        // Wraps in 8 bits, so 0xFF + 1 counts as zero for the skip. No flags change.
        uint8_t r = uint8_t(load(ea) + (up ? 1 : -1));
        put_result(d, ea, r);
        bool skip_on_zero = d.type == INCFSZ || d.type == DECFSZ;
        if ((r == 0) == skip_on_zero) skip_word();
        break;
    }

    // ---- File-and-access instructions ----
    case MOVWF: store(operand_address(d), data_[WREG]); break;
    case CLRF:
        // With STATUS as the operand the store is left out and just Z is set; the other flags
        // survive.
        store_flagged(operand_address(d), 0);
        set_flags(Z, Z);
        break;
    case SETF: store(operand_address(d), 0xFF); break;
    case NEGF: {
        uint16_t ea = operand_address(d);
        // Computes 0 - f. Negating 0x80 gives 0x80 again, with OV and N set.
        store_flagged(ea, add_with_flags(0, uint8_t(~load(ea)), 1));
        break;
    }
    case MULWF: {
        unsigned product = unsigned(load(operand_address(d))) * data_[WREG];
        data_[PRODL] = uint8_t(product);
        data_[PRODH] = uint8_t(product >> 8);
        break;
    }
    case CPFSEQ: case CPFSGT: case CPFSLT: case TSTFSZ: {
        // Unsigned comparison of the file with W; neither operand nor any flag changes.
        uint8_t v = load(operand_address(d)), w = data_[WREG];
        bool skip = d.type == CPFSEQ ? v == w : d.type == CPFSGT ? v > w
                  : d.type == CPFSLT ? v < w : v == 0;
        if (skip) skip_word();
        break;
    }

    // ---- Bit-oriented ----
    case BCF: case BSF: case BTG: {
        uint16_t ea = operand_address(d);
        uint8_t bit = uint8_t(1u << d.op[1]), v = load(ea);
        // Uses the plain store, so single flags of STATUS can be set and cleared this way.
        store(ea, d.type == BCF ? uint8_t(v & ~bit) : d.type == BSF ? uint8_t(v | bit) : uint8_t(v ^ bit));
        break;
    }
    case BTFSC: case BTFSS: {
        bool set = load(operand_address(d)) >> d.op[1] & 1;
        if (set == (d.type == BTFSS)) skip_word();
        break;
    }

    // ---- Literals ----
    case MOVLW: data_[WREG] = uint8_t(d.op[0]); break;
    case ADDLW: data_[WREG] = add_with_flags(data_[WREG], uint8_t(d.op[0]), 0); break;
    // Literal minus W, not W minus literal: SUBLW 5 with 7 in W leaves 0xFE.
    case SUBLW: data_[WREG] = add_with_flags(uint8_t(d.op[0]), uint8_t(~data_[WREG]), 1); break;
    case ANDLW: data_[WREG] &= uint8_t(d.op[0]); set_zn(data_[WREG]); break;
    case IORLW: data_[WREG] |= uint8_t(d.op[0]); set_zn(data_[WREG]); break;
    case XORLW: data_[WREG] ^= uint8_t(d.op[0]); set_zn(data_[WREG]); break;
    case MULLW: {
        unsigned product = unsigned(d.op[0] & 0xFF) * data_[WREG];
        data_[PRODL] = uint8_t(product);
        data_[PRODH] = uint8_t(product >> 8);
        break;
    }
    case MOVLB: data_[BSR] = uint8_t(d.op[0] & 0x0F); break;
    case LFSR:
        // There are three pointers; set_fsr with 3 would write to unrelated registers below FSR2L.
        if (d.op[0] == 3) {
            bad_instruction(here, "LFSR of FSR3");
            break;
        }
        set_fsr(d.op[0], uint16_t(d.extra));
        skip_word();
        break;
    case DAW: {
        unsigned r = data_[WREG];
        uint8_t s = data_[STATUS];
        // Adds 6 to each digit above 9 or with a carry out: 0x25 + 0x17 = 0x3C becomes 0x42. The
        // high digit is tested after the low correction, so 0x9A goes to 0xA0 and then 0x100,
        // leaving 0x00 with C set.
        if ((r & 0x0F) > 9 || (s & DC)) r += 0x06;
        if ((r >> 4) > 9 || (s & C)) r += 0x60;
        data_[WREG] = uint8_t(r);
        set_flags(C, (r > 0xFF || (s & C)) ? C : 0);
        break;
    }

    // ---- Moves between files ----
    case MOVFF: {
        // The source is resolved and read before the destination is resolved, so MOVFF
        // POSTDEC1,INDF1 writes through the pointer already moved.
        uint8_t v = load(resolve(d.op[0]));
        store(resolve(uint16_t(d.extra)), v);
        skip_word();
        break;
    }
    case MOVSF: {
        uint8_t v = load(through_fsr2(d.op[0]));
        store(resolve(uint16_t(d.extra)), v);
        skip_word();
        break;
    }
    case MOVSS: {
        uint8_t v = load(through_fsr2(d.op[0]));
        store(through_fsr2(d.extra), v);
        skip_word();
        break;
    }

    // ---- Branches and calls ----
    case BRA: pc_ = d.extra; cycles_ += 1; break;
    case BC: case BNC: case BZ: case BNZ: case BN: case BNN: case BOV: case BNOV: {
        uint8_t s = data_[STATUS];
        bool taken;
        switch (d.type) {
        case BC: taken = s & C; break;
        case BNC: taken = !(s & C); break;
        case BZ: taken = s & Z; break;
        case BNZ: taken = !(s & Z); break;
        case BN: taken = s & N; break;
        case BNN: taken = !(s & N); break;
        case BOV: taken = s & OV; break;
        default: taken = !(s & OV); break;
        }
        // One cycle when not taken, two when taken.
        if (taken) {
            pc_ = d.extra;
            cycles_ += 1;
        }
        break;
    }
    case GOTO: pc_ = d.extra; cycles_ += 1; break;
    case CALL:
        if (d.op[1]) {
            shadow_w_ = data_[WREG];
            shadow_status_ = data_[STATUS];
            shadow_bsr_ = data_[BSR];
        }
        // Returns past both words. No skip_word is needed, since the jump leaves the second word
        // behind.
        do_call(d.extra, here + 4);
        break;
    case RCALL: do_call(d.extra, here + 2); break;
    case CALLW:
        do_call((uint32_t(data_[PCLATU]) << 16 | uint32_t(data_[PCLATH]) << 8 | data_[WREG]) & ~1u,
                here + 2);
        break;
    case RETURN: do_return(d.op[0]); break;
    case RETFIE:
        // Runs after the return has charged its cycle, so that cycle still belongs to the routine.
        // An underflow ends no service.
        if (do_return(d.op[0])) end_of_service();
        break;
    case RETLW:
        data_[WREG] = uint8_t(d.op[0]);
        // Not a fast return: the shadow copy would overwrite the literal just placed in W.
        do_return(false);
        break;
    case PUSH: push_return(here + 2); break;
    case POP: {
        uint32_t discarded;
        pop_return(&discarded);
        break;
    }

    // ---- Table reads and writes ----
    case TBLRD: table_read(0); break;
    case TBLRDPOSTINC: table_read(1); break;
    case TBLRDPOSTDEC: table_read(2); break;
    case TBLRDPREINC: table_read(3); break;
    case TBLWT: table_write(0); break;
    case TBLWTPOSTINC: table_write(1); break;
    case TBLWTPOSTDEC: table_write(2); break;
    case TBLWTPREINC: table_write(3); break;

    // ---- Extended instructions ----
    case ADDFSR: set_fsr(d.op[0], uint16_t(fsr(d.op[0]) + d.op[1])); break;
    case SUBFSR: set_fsr(d.op[0], uint16_t(fsr(d.op[0]) - d.op[1])); break;
    case ADDULNK:
        // Moves the frame pointer and returns in one instruction; the sum wraps at 12 bits.
        set_fsr(2, uint16_t(fsr(2) + d.op[0]));
        do_return(false);
        break;
    case SUBULNK:
        set_fsr(2, uint16_t(fsr(2) - d.op[0]));
        do_return(false);
        break;
    case PUSHL:
        // Writes first and decrements afterwards, so FSR2 ends up on the free byte below the
        // value.
        store(through_fsr2(0), uint8_t(d.op[0]));
        set_fsr(2, uint16_t(fsr(2) - 1));
        break;

    // ---- Control of the core ----
    case NOP: case WORD2: case CLRWDT: case PAUSE: break;
    case LOG: log_.push_back(data_[WREG]); break;
    case HALT: case SLEEP: case STOP:
        // PC stays on the word after the instruction; the reason names the instruction's own
        // address.
        halt(Stop::Halted, std::string(getInstName(d.type)) + " at " + hex(here, 6));
        break;
    case RESET:
        // Data memory, flags, the cycle count and the interrupt plan are kept.
        pc_ = RESET_VECTOR;
        stack_depth_ = 0;
        in_service_ = 0;
        break;
    case TRAP: case TRET:
        bad_instruction(here, getInstName(d.type));
        break;

    case HOST_CALL:
        // Puts PC back on the bound address for the routine to see. The caller's return address is
        // still on the stack and is popped below, unless the routine has stopped the core.
        pc_ = here;
        cycles_ += HOST_ROUTINE_CYCLES - 2;   // with this word's cycle and the return's
        hosts_[d.host](*this);
        if (stop_ == Stop::Running) do_return(false);
        break;
    case NO_INSTRUCTION:
        if (d.extra == MISSING_SECOND_WORD)
            bad_instruction(here, "two-word instruction " + hex(d.word, 4) + " without its second word");
        else
            bad_instruction(here, "word " + hex(d.word, 4) + " is no instruction of the " +
                                      (extended_ ? "extended" : "traditional") + " mode");
        break;
    default:
        bad_instruction(here, std::string("instruction ") + getInstName(d.type) + " not simulated");
        break;
    }
}

}  // namespace bench
