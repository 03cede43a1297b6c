// The instruction effects (device/insteffects.h) held against the core:
// every instruction of the core runs once, with each of a table of operands,
// in both modes and from two states, and what it changed must be within what
// its effects say it may change; where its file register is a plain byte,
// flipping a flag, W or BSR that the effects say it does not read must not
// change what it does.
#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "device/insteffects.h"
#include "tests/bench-core/fixture.h"

namespace bench {
namespace {

constexpr uint32_t BRANCH_TARGET = 0x000800;
constexpr uint16_t FSR_START[3] = {0x130, 0x240, 0x350};
constexpr uint16_t PLAIN = 0x20;  // a file register of the access bank below the SFRs
constexpr uint32_t TABLE_START = 0x000400;  // where TBLPTR points

// One file register as an 8-bit f with its access bit.
struct FileCase {
    uint8_t f;
    int a;
    const char *name;
};

const FileCase FILE_CASES[] = {
    {PLAIN, 0, "access"},  {PLAIN, 1, "banked"},    {0xE8, 0, "WREG"},    {0xD8, 0, "STATUS"},
    {0xE0, 0, "BSR"},      {0xEE, 0, "POSTINC0"},   {0xED, 0, "POSTDEC0"}, {0xE4, 0, "PREINC1"},
    {0xEB, 0, "PLUSW0"},   {0xDF, 0, "INDF2"},      {0xE9, 0, "FSR0L"},   {0xF3, 0, "PRODL"},
    {0x05, 0, "low access"},
};

// 12-bit data addresses: MOVFF's source and the destination of MOVFF and MOVSF.
const uint16_t FULL_ADDRESSES[] = {0x120, 0xFE8, 0xFD8, 0xFEE, 0xFE3};

// The state an instruction starts from and leaves.
struct State {
    std::array<uint8_t, DATA_SIZE> data{};
    uint32_t pc = 0;
    unsigned depth = 0;
    std::array<uint32_t, HARDWARE_STACK_DEPTH> stack{};
    std::array<uint8_t, 4> program{};  // program memory about where TBLPTR starts
    Stop stop = Stop::Running;
};

State snapshot(const Core &core) {
    State s;
    for (unsigned a = 0; a < DATA_SIZE; ++a) s.data[a] = core.peek(uint16_t(a));
    s.data[PCL] = 0;  // PC is compared on its own
    for (unsigned r = 0; r < 3; ++r) {  // the FSRs' own bytes (peek reads the indirect ones as 0)
        uint16_t fsr = core.fsr(int(r));
        s.data[FSR0L - 8 * r] = uint8_t(fsr);
        s.data[FSR0L - 8 * r + 1] = uint8_t(fsr >> 8);
    }
    s.pc = core.pc();
    s.depth = core.stack_depth();
    for (unsigned i = 0; i < HARDWARE_STACK_DEPTH; ++i) s.stack[i] = core.stack_entry(i);
    for (int i = 0; i < 4; ++i) s.program[i] = core.program_byte(TABLE_START + i - 1);
    s.stop = core.stopped();
    return s;
}

// An instruction with its operands, as encode() takes them.
struct Case {
    int type;
    std::vector<int32_t> operands;
    int d = 1, a = 0, s = 0;
    uint8_t f = 0;           // the 8-bit file register, if any
    uint16_t full = 0;       // MOVFF's source
    uint16_t to = 0;         // the second word's destination
    std::string text;
};

// Every operand combination the table gives for the instruction.
std::vector<Case> cases_of(const instruction_effects &e) {
    const effect_operands &o = e.operands;
    std::vector<Case> cases{Case{e.type, {}, 1, 0, 0, 0, 0, 0, getInstName(e.type)}};
    auto expand = [&](int slot, const std::vector<int32_t> &values, auto apply) {
        if (slot < 0) return;
        std::vector<Case> more;
        for (const Case &c : cases)
            for (int32_t v : values) {
                Case n = c;
                if (int(n.operands.size()) <= slot) n.operands.resize(slot + 1);
                n.operands[slot] = v;
                apply(n, v);
                more.push_back(n);
            }
        cases = more;
    };
    if (o.file >= 0 && e.full_address) {
        expand(o.file, {FULL_ADDRESSES, FULL_ADDRESSES + 5}, [](Case &c, int32_t v) { c.full = uint16_t(v); });
    } else if (o.file >= 0) {
        std::vector<Case> more;
        for (const FileCase &fc : FILE_CASES) {
            Case n = cases[0];
            n.operands.resize(3);
            n.operands[o.file] = fc.f;
            n.operands[o.access] = fc.a;
            n.f = fc.f;
            n.a = fc.a;
            n.text += std::string(" ") + fc.name;
            more.push_back(n);
        }
        cases = more;
    }
    expand(o.dest, {0, 1}, [](Case &c, int32_t v) { c.d = v; });
    expand(o.bit, {0, 4}, [](Case &, int32_t) {});
    expand(o.fast, {0, 1}, [](Case &c, int32_t v) { c.s = v; });
    expand(o.fsr, {0, 1, 2}, [](Case &, int32_t) {});
    expand(o.frame, {0, 6}, [](Case &, int32_t) {});
    expand(o.offset, {4}, [](Case &, int32_t) {});
    if (e.type == CALL || e.type == GOTO)
        expand(o.literal, {int32_t(BRANCH_TARGET)}, [](Case &, int32_t) {});
    else if (e.type == LFSR)
        expand(o.literal, {0x1A5}, [](Case &, int32_t) {});
    else
        expand(o.literal, {0x37, 0x86}, [](Case &, int32_t) {});
    if (e.second_word == SECOND_WORD_FILE)
        expand(1, {FULL_ADDRESSES, FULL_ADDRESSES + 5}, [](Case &c, int32_t v) { c.to = uint16_t(v); });
    else if (e.second_word == SECOND_WORD_FRAME)
        expand(1, {3, 0x41}, [](Case &c, int32_t v) { c.to = uint16_t(v); });
    for (Case &c : cases)
        for (size_t i = 0; i < c.operands.size(); ++i) c.text += (i ? "," : " ") + std::to_string(c.operands[i]);
    return cases;
}

// Sets up the core: the instruction at START, the others after it NOPs;
// data, registers and a return stack of two entries from the variant. What
// a run leaves is all set again, the shadows of the fast return aside: one
// core serves the cases of one instruction, and only CALL writes them and
// only RETURN and RETFIE read them.
void prepare(Core &core, const Case &c, int variant) {
    core.clear_stop();
    for (uint32_t discarded; core.stack_depth();) core.pop_return(&discarded);
    for (unsigned a = 0; a < SFR_BASE; ++a) core.poke(uint16_t(a), uint8_t(a * 37 + 11 + variant * 101));
    CodeWriter code(core, START);
    std::vector<int32_t> ops = c.operands;
    switch (ops.size()) {
    case 0: code.op(c.type); break;
    case 1: code.op(c.type, {ops[0]}); break;
    case 2: code.op(c.type, {ops[0], ops[1]}); break;
    default: code.op(c.type, {ops[0], ops[1], ops[2]}); break;
    }
    for (int i = 0; i < 4; ++i) code.op(NOP);
    for (int n = 0; n < 3; ++n) core.set_fsr(n, FSR_START[n]);
    core.set_w(variant ? 0xC7 : 0x5A);
    core.set_status(variant ? 0x1B : 0x04);
    core.poke(BSR, 0x02);
    core.poke(PRODL, 0x34);
    core.poke(PRODH, 0x12);
    core.set_tblptr(TABLE_START);
    for (int i = -1; i < 3; ++i) core.set_program_byte(TABLE_START + i, uint8_t(0x22 + 0x11 * i));
    core.poke(TABLAT, 0x99);
    core.push_return(0x000100);
    core.push_return(0x000104);
    core.set_pc(START);
}

State run(Core &core, const Case &c, int variant, uint16_t flip = 0, uint8_t mask = 0) {
    prepare(core, c, variant);
    if (mask) core.poke(flip, core.peek(flip) ^ mask);
    core.step();
    return snapshot(core);
}

uint16_t fsr_of(const State &s, int n) {
    return uint16_t((s.data[FSR0L - 8 * n + 1] & 0x0F) << 8 | s.data[FSR0L - 8 * n]);
}

// The data address that an access through a 12-bit address reaches; an
// access through POSTINCn, POSTDECn or PREINCn steps FSRn in s and gives n
// in *stepped (else -1).
uint16_t through(State &s, uint16_t address, int *stepped) {
    *stepped = -1;
    if (address < FSR2L || address > INDF0) return address;
    unsigned offset = (address - FSR2L) & 7;
    if (offset < 2 || offset > 6) return address;
    int n = 2 - int((address - FSR2L) >> 3);
    uint16_t fsr = fsr_of(s, n), target = fsr;
    int step = 0;
    switch (offset) {
    case 6: break;                                                      // INDFn
    case 5: step = 1; break;                                            // POSTINCn
    case 4: step = -1; break;                                           // POSTDECn
    case 3: step = 1; target = uint16_t((fsr + 1) & 0xFFF); break;      // PREINCn
    default: target = uint16_t((fsr + int8_t(s.data[WREG])) & 0xFFF);  // PLUSWn
    }
    if (step) {
        *stepped = n;
        uint16_t moved = uint16_t((fsr + step) & 0xFFF);
        s.data[FSR0L - 8 * n] = uint8_t(moved);
        s.data[FSR0L - 8 * n + 1] = uint8_t(moved >> 8);
    }
    return target;
}

// What the instruction may change.
struct Allowed {
    std::set<uint16_t> bytes;  // data addresses, registers' among them
    uint8_t flags = 0;
    bool program = false, stack = false;
};

void allow_register(Allowed &allowed, uint32_t effects, const State &s, const Case &c) {
    auto allow = [&](std::initializer_list<uint16_t> addresses) {
        for (uint16_t a : addresses) allowed.bytes.insert(a);
    };
    allowed.flags |= uint8_t(effects & EFFECT_FLAGS);
    if (effects & EFFECT_W) allow({WREG});
    if (effects & EFFECT_BSR) allow({BSR});
    if (effects & EFFECT_PROD) allow({PRODL, PRODH});
    if (effects & EFFECT_TBLPTR) allow({TBLPTRL, TBLPTRH, TBLPTRU});
    if (effects & EFFECT_TABLAT) allow({TABLAT});
    if (effects & EFFECT_FSR) {
        uint16_t low = uint16_t(FSR0L - 8 * c.operands[0]);
        allow({low, uint16_t(low + 1)});
    }
    if (effects & EFFECT_FSR2) allow({FSR2L, FSR2H});
    if (effects & EFFECT_FRAME)  // [FSR2] of PUSHL, [FSR2+z] of MOVSS
        for (unsigned k = 0; k < 0x80; ++k) allow({uint16_t((fsr_of(s, 2) + k) & 0xFFF)});
    if (effects & EFFECT_STACK) {
        allowed.stack = true;
        allow({TOSL, TOSH, TOSU, STKPTR});
    }
    if (effects & EFFECT_PROGRAM) allowed.program = true;
}

// A file register named by its 12-bit address: the byte written, and the
// FSR an indirect register steps whether it is read or written.
void allow_file(Allowed &allowed, State &s, uint16_t address, bool written) {
    int stepped;
    uint16_t target = through(s, address, &stepped);
    if (stepped >= 0) {
        allowed.bytes.insert(uint16_t(FSR0L - 8 * stepped));
        allowed.bytes.insert(uint16_t(FSR0L - 8 * stepped + 1));
    }
    if (!written) return;
    allowed.bytes.insert(target);
    if (target == STATUS) allowed.flags = C | DC | Z | OV | N;
}

// The 12-bit address of the 8-bit f with its access bit.
uint16_t file_address(const State &s, const Case &c, bool extended) {
    if (c.a == 1) return uint16_t((s.data[BSR] & 0x0F) << 8 | c.f);
    if (c.f >= ACCESS_SPLIT) return uint16_t(0xF00 | c.f);
    return extended ? uint16_t((fsr_of(s, 2) + c.f) & 0xFFF) : c.f;
}

Allowed allowed_changes(const instruction_effects &e, const Case &c, const State &before, bool extended) {
    Allowed allowed;
    State s = before;  // as the accesses step the FSRs: the source first
    allow_register(allowed, effects_writes(e, c.d, c.s), s, c);
    if (e.file != FILE_USE_NONE) {
        uint16_t address = e.full_address ? c.full : file_address(s, c, extended);
        allow_file(allowed, s, address, effects_writes_file(e, c.d));
    }
    if (e.second_word == SECOND_WORD_FILE) allow_file(allowed, s, c.to, true);
    return allowed;
}

uint32_t next_pc(const instruction_effects &e) { return START + (e.second_word == SECOND_WORD_NONE ? 2 : 4); }

std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%03X", value);
    return text;
}

// The instruction's change from one state lies within what it may change.
void check_changes(Core &core, const instruction_effects &e, const Case &c, int variant) {
    const bool extended = core.extended();
    prepare(core, c, variant);
    State before = snapshot(core);
    core.step();
    State after = snapshot(core);
    const std::string where = c.text + (extended ? " extended" : " traditional") + " state " + std::to_string(variant);
    Allowed allowed = allowed_changes(e, c, before, extended);
    for (unsigned a = 0; a < DATA_SIZE; ++a) {
        if (before.data[a] == after.data[a] || allowed.bytes.count(uint16_t(a))) continue;
        if (a == STATUS) {
            EXPECT_EQ((before.data[a] ^ after.data[a]) & ~allowed.flags, 0)
                << where << ": STATUS " << hex(before.data[a]) << " -> " << hex(after.data[a]);
            continue;
        }
        ADD_FAILURE() << where << ": changed " << hex(a) << " " << hex(before.data[a]) << " -> "
                      << hex(after.data[a]);
    }
    if (!allowed.stack) {
        EXPECT_EQ(after.depth, before.depth) << where << ": the stack";
        EXPECT_EQ(after.stack, before.stack) << where << ": the stack";
    }
    if (!allowed.program) {
        EXPECT_EQ(after.program, before.program) << where << ": program memory";
    }
    switch (e.flow) {
    case FLOW_NEXT:
        EXPECT_EQ(after.pc, next_pc(e)) << where;
        EXPECT_EQ(after.stop, Stop::Running) << where;
        break;
    case FLOW_SKIP:
        EXPECT_TRUE(after.pc == next_pc(e) || after.pc == next_pc(e) + 2) << where << ": PC " << hex(after.pc);
        break;
    case FLOW_BRANCH:
        EXPECT_TRUE(after.pc == next_pc(e) || after.pc == next_pc(e) + 8) << where << ": PC " << hex(after.pc);
        break;
    case FLOW_JUMP:
    case FLOW_CALL:
        EXPECT_NE(after.pc, next_pc(e)) << where;
        break;
    case FLOW_RETURN:
        EXPECT_EQ(after.pc, before.stack[before.depth - 1]) << where;
        break;
    case FLOW_HALT:
        EXPECT_EQ(after.stop, Stop::Halted) << where;
        break;
    case FLOW_RESET:
        EXPECT_EQ(after.pc, RESET_VECTOR) << where;
        break;
    case FLOW_TRAP:
        EXPECT_EQ(after.stop, Stop::BadInstruction) << where;
        break;
    }
}

// Flipping what the instruction does not read changes only that: the
// flipped bits stay flipped where the instruction does not write them.
void check_reads(Core &core, const instruction_effects &e, const Case &c, int variant) {
    const bool extended = core.extended();
    struct Flip {
        uint16_t address;
        uint8_t mask;
        uint32_t effect;
    };
    const Flip flips[] = {{STATUS, C, EFFECT_C}, {STATUS, DC, EFFECT_DC}, {STATUS, Z, EFFECT_Z},
                          {STATUS, OV, EFFECT_OV}, {STATUS, N, EFFECT_N}, {WREG, 0x81, EFFECT_W},
                          {BSR, 0x01, EFFECT_BSR}};
    const uint32_t reads = effects_reads(e, c.a, c.s), writes = effects_writes(e, c.d, c.s);
    const State plain = run(core, c, variant);
    for (const Flip &flip : flips) {
        if (reads & flip.effect) continue;
        State flipped = run(core, c, variant, flip.address, flip.mask);
        if (!(writes & flip.effect)) flipped.data[flip.address] ^= flip.mask;
        EXPECT_EQ(flipped.data, plain.data)
            << c.text << (extended ? " extended" : " traditional") << ": depends on " << hex(flip.address)
            << " bits " << hex(flip.mask);
        EXPECT_EQ(flipped.pc, plain.pc) << c.text << ": the flow depends on " << hex(flip.address);
    }
}

// The file register is a plain byte of data memory (no register, no
// indirect access, nothing reached through W or BSR) in every case the
// read check runs.
bool reaches_plain_byte(const instruction_effects &e, const Case &c, bool extended) {
    if (e.file != FILE_USE_NONE && !e.full_address && !(c.f == PLAIN && c.a == 0) && !(extended && c.f == 0x05))
        return false;
    if (e.full_address && c.full != 0x120) return false;
    if (e.second_word == SECOND_WORD_FILE && c.to != 0x120) return false;
    return true;
}

std::vector<int> core_instructions() {
    std::vector<int> types;
    for (int t = 1; t <= INSTRUCTION_TYPE_COUNT; ++t)
        if (effects_of(t).type == t) types.push_back(t);
    return types;
}

// Runs the check over every instruction, operand case and state, in each
// mode that has the instruction; a failure names them.
template <typename Check>
void for_every_case(bool plain_only, Check check) {
    for (int type : core_instructions()) {
        const instruction_effects &e = effects_of(type);
        for (bool extended : {false, true}) {
            if (e.extended && !extended) continue;
            Core core(extended);
            for (const Case &c : cases_of(e))
                if (!plain_only || reaches_plain_byte(e, c, extended))
                    for (int variant = 0; variant < 2; ++variant) check(core, e, c, variant);
        }
    }
}

TEST(Effects, InstructionsChangeNoMoreThanTheyMay) { for_every_case(false, check_changes); }

TEST(Effects, InstructionsDependOnNothingElseTheyRead) { for_every_case(true, check_reads); }

}  // namespace
}  // namespace bench
