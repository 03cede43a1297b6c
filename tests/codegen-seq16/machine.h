// A small interpreter of the instructions that the 16-bit sequences emit,
// to check what a sequence computes and not only how it is spelt. Named
// bytes live in a map by symbol and offset; the bytes that FSR0 and FSR1
// point at and the program memory at TBLPTR live in arrays.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "codegen/gensymbols.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "device/teshinst.h"

// Executes a generated instruction list on simulated memory, so that a test can set operands, run
// the list and read back the results. Run walks the list, resolves branches and MOVFF pairs itself
// and hands other instructions to Step. Step finds its operand byte through Cell, which also notes
// any pointer step, and Settle applies that step once the access is done. Registers such as W,
// STATUS and the pointers share one map with the variables, so code that writes FSR0L by name also
// moves the pointer.
struct Machine16 {
    // A byte that was never set reads as 0, since the map creates it on first use. A register's
    // high byte is offset 1 of its low symbol, which is how Pair finds it.
    std::map<std::pair<const symbol *, int32_t>, uint8_t> named;
    uint8_t ram[0x1000] = {};    // data memory reached through FSR0 and FSR1
    uint8_t rom[0x10000] = {};   // program memory reached through TBLPTR

    uint8_t &Reg(const symbol *sym, int32_t offset = 0) { return named[{sym, offset}]; }
    uint8_t &W() { return Reg(WREGsym); }
    uint16_t Pair(const symbol *low) { return Reg(low, 0) | Reg(low, 1) << 8; }
    void SetPair(const symbol *low, uint16_t value) {
        Reg(low, 0) = value & 0xFF;
        Reg(low, 1) = value >> 8;
    }
    uint16_t Fsr0() { return Pair(FSR0Lsym); }
    uint16_t Fsr1() { return Pair(FSR1Lsym); }
    uint16_t Tblptr() { return Pair(TBLPTRLsym); }
    // The address is not masked here, so it must be below 0xFFF.
    uint16_t Ram16(uint16_t at) { return ram[at] | ram[at + 1] << 8; }
    uint16_t Rom16(uint16_t at) { return rom[at] | rom[at + 1] << 8; }

    bool Carry() { return Reg(STATUSsym) & 1; }
    bool Zero() { return Reg(STATUSsym) & 4; }
    // Replaces bit 0 only; SetZero does the same with bit 2, so the two flags can be set in either
    // order.
    void SetCarry(bool c) { Reg(STATUSsym) = (Reg(STATUSsym) & ~1) | (c ? 1 : 0); }
    void SetZero(uint8_t v) { Reg(STATUSsym) = (Reg(STATUSsym) & ~4) | (v == 0 ? 4 : 0); }

    // The byte a file operand names; an indirect port's pointer step is
    // left pending until the instruction is done.
    int pending0 = 0, pending1 = 0;
    // The returned reference stays valid while the pointer moves, so an instruction can read and
    // write one byte before Settle runs. PREINC0 is the exception that steps at once, since its
    // new address is the one to use. Addresses wrap at 12 bits to stay inside ram.
    uint8_t &Cell(const symbol *sym, int32_t offset) {
        if (sym == INDF0sym || sym == POSTINC0sym || sym == POSTDEC0sym || sym == PREINC0sym) {
            EXPECT_EQ(offset, 0);
            if (sym == PREINC0sym) SetPair(FSR0Lsym, Fsr0() + 1);
            pending0 = sym == POSTINC0sym ? 1 : sym == POSTDEC0sym ? -1 : 0;
            return ram[Fsr0() & 0xFFF];
        }
        if (sym == PLUSW0sym) {
            // W is a signed offset from FSR0, which does not move.
            EXPECT_EQ(offset, 0);
            // W is read as signed: 0xFF reaches the byte just below FSR0.
            return ram[(Fsr0() + static_cast<int8_t>(W())) & 0xFFF];
        }
        if (sym == INDF1sym || sym == POSTINC1sym || sym == POSTDEC1sym) {
            EXPECT_EQ(offset, 0);
            pending1 = sym == POSTINC1sym ? 1 : sym == POSTDEC1sym ? -1 : 0;
            return ram[Fsr1() & 0xFFF];
        }
        // Frame access through PLUSW2 is not modelled and fails the test. EXPECT is used because
        // ASSERT would need a void function.
        EXPECT_NE(sym, PLUSW2sym);
        return Reg(sym, offset);
    }
    void Settle() {
        if (pending0) SetPair(FSR0Lsym, Fsr0() + pending0);
        if (pending1) SetPair(FSR1Lsym, Fsr1() + pending1);
        pending0 = pending1 = 0;
    }

    // Runs the list; at most limit steps.
    void Run(const ocode *list, int limit = 20000) {
        std::vector<const ocode *> code;
        for (const ocode *e = list; e; e = e->next) code.push_back(e);
        // Labels and branches use up steps too, so a loop that never exits runs out of limit and
        // fails below.
        for (size_t pc = 0; pc < code.size() && limit-- > 0;) {
            const ocode *e = code[pc];
            if (e->type == OC_LABEL) {
                ++pc;
                continue;
            }
            if (e->type == OC_BZ || e->type == OC_BNZ) {
                // BZ is taken when Z is set and BNZ when it is clear: both sides of the comparison
                // must agree.
                bool taken = (e->type == OC_BZ) == Zero();
                if (!taken) {
                    ++pc;
                } else if (e->data.branch.type == LITERAL_BRANCH) {
                    pc += e->data.branch.literal;
                } else {
                    ASSERT_EQ(e->data.branch.type, SYMBOL_BRANCH);
                    size_t to = 0;
                    while (to < code.size() &&
                           !(code[to]->type == OC_LABEL && code[to]->data.label.sym == e->data.branch.sym))
                        ++to;
                    ASSERT_LT(to, code.size());
                    pc = to;
                }
                continue;
            }
            ASSERT_EQ(e->type, OC_INST);
            const ins *inst = e->data.inst.ins;
            // MOVFF takes two list entries: the first holds the source and the WORD2 after it the
            // destination.
            if (inst->opcode == MOVFF) {
                ASSERT_LT(pc + 1, code.size());
                const ins *second = code[pc + 1]->data.inst.ins;
                ASSERT_EQ(second->opcode, WORD2);
                uint8_t value = Cell(inst->operand[0].data.symbol.sym, inst->operand[0].data.symbol.offset);
                // The source's pointer step has to land before the destination is looked up, as
                // both may go through the same pointer.
                Settle();
                Cell(second->operand[0].data.symbol.sym, second->operand[0].data.symbol.offset) = value;
                Settle();
                pc += 2;
                continue;
            }
            Step(inst);
            Settle();
            ++pc;
        }
        ASSERT_GT(limit, 0) << "does not end";
    }

    void Table(int step) { SetPair(TBLPTRLsym, Tblptr() + step); }

    void Step(const ins *inst) {
        const operand &op0 = inst->operand[0];
        int lit = op0.data.literal;
        auto file = [&]() -> uint8_t & { return Cell(op0.data.symbol.sym, op0.data.symbol.offset); };
        // r is passed by value, so the result is fixed before f or W changes. Z follows the result
        // wherever it is stored.
        auto d_store = [&](uint8_t &f, uint8_t r) {
            if (inst->operand[1].data.literal) f = r; else W() = r;
            SetZero(r);
        };
        switch (inst->opcode) {
        case MOVLW: W() = lit & 0xFF; break;
        case ANDLW: W() &= lit; SetZero(W()); break;
        // Bank selects have no effect, as named bytes are found by symbol; only the listings check
        // them.
        case MOVLB: break;
        case MOVWF: file() = W(); break;
        case CLRF: file() = 0; SetZero(0); break;
        case SETF: file() = 0xFF; break;
        case MOVF: { uint8_t &f = file(); d_store(f, f); break; }
        case COMF: { uint8_t &f = file(); d_store(f, ~f); break; }
        case ANDWF: { uint8_t &f = file(); d_store(f, f & W()); break; }
        case IORWF: { uint8_t &f = file(); d_store(f, f | W()); break; }
        case XORWF: { uint8_t &f = file(); d_store(f, f ^ W()); break; }
        case ADDWF: case ADDWFC: {
            uint8_t &f = file();
            // The old carry is read before SetCarry replaces it. 0xFF + 1 stores 0 and sets the
            // carry, which a following ADDWFC adds to the high byte.
            int sum = f + W() + (inst->opcode == ADDWFC && Carry() ? 1 : 0);
            SetCarry(sum > 0xFF);
            d_store(f, sum & 0xFF);
            break;
        }
        case SUBWF: case SUBWFB: {
            uint8_t &f = file();
            int diff = f - W() - (inst->opcode == SUBWFB && !Carry() ? 1 : 0);
            // Carry means no borrow: 0 - 1 gives -1, so the carry is cleared and 0xFF stored.
            SetCarry(diff >= 0);
            d_store(f, diff & 0xFF);
            break;
        }
        case INCF: { uint8_t &f = file(); SetCarry(f == 0xFF); d_store(f, f + 1); break; }
        case DECF: { uint8_t &f = file(); SetCarry(f != 0); d_store(f, f - 1); break; }
        // Only negating 0 sets the carry, which Negate16 sequences add to the high byte.
        case NEGF: { uint8_t &f = file(); SetCarry(f == 0); f = -f; SetZero(f); break; }
        case RLCF: {
            uint8_t &f = file();
            uint8_t r = f << 1 | (Carry() ? 1 : 0);
            // Bit 7 must be taken from f before d_store overwrites it; the old carry is already in
            // r.
            SetCarry(f & 0x80);
            d_store(f, r);
            break;
        }
        case RRCF: {
            uint8_t &f = file();
            uint8_t r = f >> 1 | (Carry() ? 0x80 : 0);
            SetCarry(f & 1);
            d_store(f, r);
            break;
        }
        case BCF: file() &= ~(1 << inst->operand[1].data.literal); break;
        case BSF: file() |= 1 << inst->operand[1].data.literal; break;
        case BTG: file() ^= 1 << inst->operand[1].data.literal; break;
        case MULWF: SetPair(PRODLsym, W() * file()); break;
        case TBLRD: Reg(TABLATsym) = rom[Tblptr()]; break;
        case TBLRDPOSTINC: Reg(TABLATsym) = rom[Tblptr()]; Table(1); break;
        case TBLRDPOSTDEC: Reg(TABLATsym) = rom[Tblptr()]; Table(-1); break;
        case TBLRDPREINC: Table(1); Reg(TABLATsym) = rom[Tblptr()]; break;
        case TBLWT: rom[Tblptr()] = Reg(TABLATsym); break;
        case TBLWTPOSTINC: rom[Tblptr()] = Reg(TABLATsym); Table(1); break;
        case TBLWTPOSTDEC: rom[Tblptr()] = Reg(TABLATsym); Table(-1); break;
        case TBLWTPREINC: Table(1); rom[Tblptr()] = Reg(TABLATsym); break;
        // FAIL leaves only Step, so Run goes on with the next entry.
        default: FAIL() << "no model of " << inst_print(inst);
        }
    }
};
