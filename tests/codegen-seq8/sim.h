// A small interpreter of the instructions that the byte shift sequences use,
// to check what a sequence computes and not only how it is spelt.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "codegen/gensymbols.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "device/teshinst.h"

struct ByteMachine {
    std::map<std::pair<const symbol *, int32_t>, uint8_t> memory;  // also WREG, STATUS, PROD
    uint8_t frame[256] = {};

    uint8_t &Reg(const symbol *sym, int32_t offset = 0) { return memory[{sym, offset}]; }
    uint8_t &W() { return Reg(WREGsym); }
    bool Carry() { return Reg(STATUSsym) & 1; }
    void SetCarry(bool c) { Reg(STATUSsym) = (Reg(STATUSsym) & ~1) | (c ? 1 : 0); }
    bool Zero() { return Reg(STATUSsym) & 4; }
    void SetZero(uint8_t v) { Reg(STATUSsym) = (Reg(STATUSsym) & ~4) | (v == 0 ? 4 : 0); }

    // The file register of slot 0: a symbol plus offset, or the frame byte.
    uint8_t &File(const ins *inst) {
        const operand &op = inst->operand[0];
        if (op.type == LITERAL_OP) return frame[op.data.literal & 0xFF];
        // The frame pointer FSR2 addresses frame[0].
        if (op.data.symbol.sym == PLUSW2sym) return frame[W()];
        if (op.data.symbol.sym == INDF2sym) return frame[0];
        return Reg(op.data.symbol.sym, op.data.symbol.offset);
    }

    // Runs the list; at most limit steps.
    void Run(const ocode *list, int limit = 10000) {
        std::vector<const ocode *> code;
        for (const ocode *e = list; e; e = e->next) code.push_back(e);
        for (size_t pc = 0; pc < code.size() && limit-- > 0;) {
            const ocode *e = code[pc];
            if (e->type == OC_BZ || e->type == OC_BNZ) {
                ASSERT_EQ(e->data.branch.type, LITERAL_BRANCH);
                bool taken = (e->type == OC_BZ) == Zero();
                pc = taken ? pc + e->data.branch.literal : pc + 1;
                continue;
            }
            ASSERT_EQ(e->type, OC_INST);
            Step(e->data.inst.ins, code, pc);
        }
        ASSERT_GT(limit, 0) << "does not end";
    }

    void Step(const ins *inst, const std::vector<const ocode *> &code, size_t &pc) {
        int lit = inst->operand[0].data.literal;
        auto d_store = [&](uint8_t r) {
            if (inst->operand[1].data.literal) File(inst) = r; else W() = r;
        };
        switch (inst->opcode) {
        case MOVLW: W() = lit & 0xFF; break;
        case ANDLW: W() &= lit; SetZero(W()); break;
        case MULLW: Prod(W() * (lit & 0xFF)); break;
        case MULWF: Prod(W() * File(inst)); break;
        case MOVWF: File(inst) = W(); break;
        case CLRF: File(inst) = 0; SetZero(0); break;
        case BCF: File(inst) &= ~(1 << inst->operand[1].data.literal); break;
        case BSF: File(inst) |= 1 << inst->operand[1].data.literal; break;
        case MOVF: { uint8_t v = File(inst); SetZero(v); d_store(v); break; }
        case INCF: { uint8_t v = File(inst) + 1; SetZero(v); d_store(v); break; }
        case COMF: { uint8_t v = ~File(inst); SetZero(v); d_store(v); break; }
        case ADDWF: { uint8_t v = File(inst) + W(); SetZero(v); d_store(v); break; }
        case ANDWF: { uint8_t v = File(inst) & W(); SetZero(v); d_store(v); break; }
        case IORWF: { uint8_t v = File(inst) | W(); SetZero(v); d_store(v); break; }
        case XORWF: { uint8_t v = File(inst) ^ W(); SetZero(v); d_store(v); break; }
        case SETF: File(inst) = 0xFF; break;
        case BTG: File(inst) ^= 1 << inst->operand[1].data.literal; break;
        case DECF: { uint8_t v = File(inst) - 1; SetZero(v); d_store(v); break; }
        case SWAPF: { uint8_t v = File(inst); d_store((v << 4) | (v >> 4)); break; }
        case RLNCF: { uint8_t v = File(inst); d_store((v << 1) | (v >> 7)); break; }
        case RRNCF: { uint8_t v = File(inst); d_store((v >> 1) | (v << 7)); break; }
        case RLCF: {
            uint8_t v = File(inst);
            uint8_t r = (v << 1) | (Carry() ? 1 : 0);
            SetCarry(v & 0x80);
            d_store(r);
            break;
        }
        case RRCF: {
            uint8_t v = File(inst);
            uint8_t r = (v >> 1) | (Carry() ? 0x80 : 0);
            SetCarry(v & 1);
            d_store(r);
            break;
        }
        case MOVFF: {
            const ins *second = code.at(pc + 1)->data.inst.ins;
            ASSERT_EQ(second->opcode, WORD2);
            uint8_t v = File(inst);
            File(second) = v;
            ++pc;
            break;
        }
        default: FAIL() << "instruction " << inst->opcode << " not simulated";
        }
        ++pc;
    }

    void Prod(unsigned p) {
        Reg(PRODLsym) = p & 0xFF;
        Reg(PRODHsym) = (p >> 8) & 0xFF;
    }
};
