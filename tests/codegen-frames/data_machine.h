// A small model of the core's data memory and of the instructions that the
// frame and interrupt code is made of, to run a wrapped routine and check
// what it saves and restores, not only how it is spelt. Addresses are those
// of the core's special function registers; symbols get the addresses the
// test places them at, as a linker would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "codegen/gensymbols.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "device/teshinst.h"

struct DataMachine {
    static constexpr uint32_t WREG = 0xFE8, STATUS = 0xFD8, BSR = 0xFE0;
    static constexpr uint8_t ZERO = 4;  // STATUS bit Z
    // FSRnL of FSR0, FSR1 and FSR2; FSRnH is one above, and PLUSWn, PREINCn,
    // POSTDECn, POSTINCn and INDFn follow it.
    static constexpr uint32_t FSR_LOW[3] = {0xFE9, 0xFE1, 0xFD9};

    uint8_t ram[4096] = {};
    std::map<const symbol *, uint32_t> address;
    std::map<const symbol *, uint32_t> section_size;
    std::function<void(DataMachine &)> body;  // what a NOP does
    int steps = 0;

    DataMachine() {
        address[WREGsym] = WREG;
        address[STATUSsym] = STATUS;
        address[BSRsym] = BSR;
        symbol *const fsr[3][8] = {
            {FSR0sym, FSR0Lsym, FSR0Hsym, PLUSW0sym, PREINC0sym, POSTDEC0sym, POSTINC0sym, INDF0sym},
            {FSR1sym, FSR1Lsym, FSR1Hsym, PLUSW1sym, PREINC1sym, POSTDEC1sym, POSTINC1sym, INDF1sym},
            {FSR2sym, FSR2Lsym, FSR2Hsym, PLUSW2sym, PREINC2sym, POSTDEC2sym, POSTINC2sym, INDF2sym}};
        for (int n = 0; n < 3; n++) {
            address[fsr[n][0]] = FSR_LOW[n];
            for (int i = 1; i < 8; i++) address[fsr[n][i]] = FSR_LOW[n] + i - 1;
        }
    }

    // A section named by its symbol: its bytes from start on.
    void PlaceSection(const symbol *section, uint32_t start, uint32_t size) {
        address[section] = start;
        section_size[section] = size;
    }

    uint32_t Fsr(int n) const { return ram[FSR_LOW[n]] | (ram[FSR_LOW[n] + 1] & 0x0F) << 8; }
    void SetFsr(int n, uint32_t value) {
        ram[FSR_LOW[n]] = value & 0xFF;
        ram[FSR_LOW[n] + 1] = (value >> 8) & 0x0F;
    }
    uint8_t &W() { return ram[WREG]; }
    bool Zero() const { return ram[STATUS] & ZERO; }
    void SetZero(uint8_t v) { ram[STATUS] = (ram[STATUS] & ~ZERO) | (v == 0 ? ZERO : 0); }

    // The byte an access to the data address reaches, after the stepping of
    // an FSR that the address names through one of its ports.
    uint32_t Effective(uint32_t a) {
        for (int n = 0; n < 3; n++) {
            uint32_t fsr = Fsr(n);
            switch (static_cast<int>(a - FSR_LOW[n])) {
            case 2: return (fsr + static_cast<int8_t>(W())) & 0xFFF;           // PLUSWn
            case 3: SetFsr(n, fsr + 1); return (fsr + 1) & 0xFFF;             // PREINCn
            case 4: SetFsr(n, fsr - 1); return fsr;                           // POSTDECn
            case 5: SetFsr(n, fsr + 1); return fsr;                           // POSTINCn
            case 6: return fsr;                                               // INDFn
            default: break;
            }
        }
        return a & 0xFFF;
    }

    uint32_t SectionEnd(const symbol *section) {
        return address.at(section) + section_size.at(section) - 1;
    }

    // The data address of a file-register operand.
    uint32_t Address(const operand &op) {
        if (op.type == LITERAL_OP) return op.data.literal;
        return address.at(op.data.symbol.sym) + op.data.symbol.offset;
    }

    // The value of a literal operand, relocated by its type.
    uint32_t Literal(const operand &op) {
        if (op.type == LITERAL_OP) return op.data.literal;
        const symbol *sym = op.data.symbol.sym;
        uint32_t offset = op.data.symbol.offset;
        switch (op.reloct) {
        case RELOCT_SCNSIZE_LOW: return section_size.at(sym) & 0xFF;
        case RELOCT_SCNSIZE_HIGH: return section_size.at(sym) >> 8 & 0xFF;
        case RELOCT_SCNEND_LOW: return (SectionEnd(sym) + offset) & 0xFF;
        case RELOCT_SCNEND_HIGH: return (SectionEnd(sym) + offset) >> 8 & 0xFF;
        case RELOCT_SCNEND_LFSR: return SectionEnd(sym) + offset;
        case RELOCT_HIGH: return Address(op) >> 8 & 0xFF;
        case RELOCT_LOW: return Address(op) & 0xFF;
        case RELOCT_LFSR: return Address(op);
        default: ADD_FAILURE() << "relocation " << op.reloct; return 0;
        }
    }

    // Runs the list to its RETFIE, at most limit steps. The shadow registers
    // of a fast return are the W, STATUS and BSR of the start.
    void Run(const ocode *list, int limit = 100000) {
        const uint8_t shadow[3] = {ram[WREG], ram[STATUS], ram[BSR]};
        std::vector<const ocode *> code;
        for (const ocode *e = list; e; e = e->next) code.push_back(e);
        for (size_t pc = 0; pc < code.size(); steps++) {
            ASSERT_LT(steps, limit) << "does not end";
            const ocode *e = code[pc];
            if (e->type == OC_BRANCH || e->type == OC_BZ || e->type == OC_BNZ) {
                ASSERT_EQ(e->data.branch.type, LITERAL_BRANCH);
                bool taken = e->type == OC_BRANCH || (e->type == OC_BZ) == Zero();
                pc = taken ? pc + e->data.branch.literal : pc + 1;
                continue;
            }
            ASSERT_EQ(e->type, OC_INST) << "element " << pc;
            const ins *inst = e->data.inst.ins;
            if (inst->opcode == RETFIE) {
                if (inst->operand[0].data.literal) {
                    ram[WREG] = shadow[0];
                    ram[STATUS] = shadow[1];
                    ram[BSR] = shadow[2];
                }
                return;
            }
            const ocode *next = pc + 1 < code.size() ? code[pc + 1] : nullptr;
            const ins *second = next && next->type == OC_INST ? next->data.inst.ins : nullptr;
            ASSERT_NO_FATAL_FAILURE(Step(inst, second));
            pc += inst->opcode == MOVFF || inst->opcode == LFSR ? 2 : 1;
        }
        FAIL() << "no RETFIE";
    }

    void Step(const ins *inst, const ins *second) {
        const operand &op = inst->operand[0];
        auto store = [&](uint32_t at, uint8_t v) {
            SetZero(v);
            if (inst->operand[1].data.literal) ram[at] = v;
            else W() = v;
        };
        switch (inst->opcode) {
        case NOP:
            if (body) body(*this);
            break;
        case MOVLW: W() = Literal(op) & 0xFF; break;
        case IORLW: W() |= Literal(op); SetZero(W()); break;
        case MOVWF: ram[Effective(Address(op))] = W(); break;
        case CLRF: ram[Effective(Address(op))] = 0; SetZero(0); break;
        case MOVF: { uint32_t at = Effective(Address(op)); store(at, ram[at]); break; }
        case XORWF: { uint32_t at = Effective(Address(op)); store(at, ram[at] ^ W()); break; }
        case ADDFSR: SetFsr(op.data.literal, Fsr(op.data.literal) + inst->operand[1].data.literal); break;
        case SUBFSR: SetFsr(op.data.literal, Fsr(op.data.literal) - inst->operand[1].data.literal); break;
        case LFSR:
            ASSERT_TRUE(second && second->opcode == WORD2);
            SetFsr(op.data.literal, Literal(inst->operand[1]));
            break;
        case MOVFF: {
            ASSERT_TRUE(second && second->opcode == WORD2);
            uint8_t v = ram[Effective(Address(op))];
            ram[Effective(Address(second->operand[0]))] = v;
            break;
        }
        default:
            FAIL() << "instruction " << inst->opcode << " is not modelled";
        }
    }
};
