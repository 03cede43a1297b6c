// The sequences that need no library routine, run on the bench core in
// non-extended mode: products by constants through the A area, and
// unsigned remainders by powers of two with the result also copied.
#include <map>
#include <vector>

#include "codegen/gen18-24.h"
#include "codegen/inst.h"
#include "codegen/mathlib.h"
#include "device/teshinst.h"
#include "tests/bench/core.h"
#include "tests/bench/encode.h"
#include "tests/common/codegen_listing.h"

namespace {

constexpr uint32_t CODE = 0x100;
constexpr uint16_t V = 0x180, D = 0x2A0, N = 0x40;  // v in bank 1, d in bank 2, n in access RAM

class MathlibBenchTest : public SequenceTest {
protected:
    bench::Core core{false};
    std::map<const symbol *, uint16_t> address;

    void SetUp() override {
        address = {{v, V}, {d, D}, {n, N},
                   {PRODLsym, bench::PRODL}, {TABLATsym, bench::TABLAT}, {WREGsym, bench::WREG},
                   {STATUSsym, bench::STATUS}, {INDF0sym, bench::INDF0},
                   {POSTINC0sym, bench::POSTINC0}, {POSTDEC0sym, bench::POSTDEC0},
                   {PREINC0sym, bench::PREINC0}, {FSR0Lsym, bench::FSR0L}};
        // AARGB7 .. AARGB0 upwards from 0x10; REMB0 .. REMB3 on AARGB4 .. AARGB7.
        symbol *const a[] = {AARGB7sym, AARGB6sym, AARGB5sym, AARGB4sym,
                             AARGB3sym, AARGB2sym, AARGB1sym, AARGB0sym};
        for (int i = 0; i < 8; ++i) address[a[i]] = static_cast<uint16_t>(0x10 + i);
        symbol *const r[] = {REMB3sym, REMB2sym, REMB1sym, REMB0sym};
        for (int i = 0; i < 4; ++i) address[r[i]] = static_cast<uint16_t>(0x10 + i);
        symbol *const b[] = {BARGB3sym, BARGB2sym, BARGB1sym, BARGB0sym};
        for (int i = 0; i < 4; ++i) address[b[i]] = static_cast<uint16_t>(0x20 + i);
    }

    uint16_t Resolve(const operand &op) {
        EXPECT_TRUE(address.count(op.data.symbol.sym)) << op.data.symbol.sym->name;
        return static_cast<uint16_t>(address[op.data.symbol.sym] + op.data.symbol.offset);
    }

    std::vector<int32_t> Operands(const ins *inst) {
        std::vector<int32_t> out;
        for (const operand &op : inst->operand) {
            if (op.type == SYMBOL_OP) {
                uint16_t at = Resolve(op);
                out.push_back(op.reloct == RELOCT_HIGH ? at >> 8 : inst->opcode == MOVFF ? at : at & 0xFF);
            } else if (op.type == LITERAL_OP) {
                out.push_back(inst->opcode == MOVLW ? op.data.literal & 0xFF : op.data.literal);
            }
        }
        return out;
    }

    // Loads the list (straight-line code without calls or branches), frees
    // it, and runs it with BSR 0 up to the SLEEP placed after it.
    void Run(ocode *list) {
        bench::CodeWriter code(core, CODE);
        for (const ocode *e = list; e; e = e->next) {
            ASSERT_EQ(e->type, OC_INST);
            const ins *inst = e->data.inst.ins;
            std::vector<int32_t> ops = Operands(inst);
            if (inst->opcode == MOVFF) {
                e = e->next;
                ops.push_back(Resolve(e->data.inst.ins->operand[0]));
            }
            switch (ops.size()) {
            case 0: code.op(inst->opcode); break;
            case 1: code.op(inst->opcode, {ops[0]}); break;
            case 2: code.op(inst->opcode, {ops[0], ops[1]}); break;
            default: code.op(inst->opcode, {ops[0], ops[1], ops[2]}); break;
            }
        }
        code.op(SLEEP);
        objFree(list);
        core.poke(bench::BSR, 0);
        core.set_pc(CODE);
        core.clear_stop();
        ASSERT_EQ(core.run(10000), bench::Stop::Halted) << core.stop_reason();
    }
};

TEST_F(MathlibBenchTest, ProductOfPRODLByConstantKeepsAllSixteenBits) {
    for (uint32_t c : {3u, 0x0203u, 0x0105u, 0x0A00u, 0x1234u, 0x00FFu}) {
        for (uint32_t x : {0x1234u, 0xFFFFu, 0x8001u}) {
            core.poke_n(bench::PRODL, x, 2);
            Run(o18MUL16A_Iconst(PRODLsym, 0, 0, c, AT));
            EXPECT_EQ(core.peek_n(bench::PRODL, 2), (x * c) & 0xFFFF) << std::hex << x << " * " << c;
        }
    }
}

TEST_F(MathlibBenchTest, UnsignedRemainderOfSixteenBitsByPowerOfTwo) {
    for (uint32_t k : {2u, 4u, 0x80u, 0x100u, 0x800u, 0x8000u}) {
        core.poke_n(V, 0xBEEF, 2);
        Run(o18MOD16A_Iconst(0, v, 0, 1, k, AT));
        EXPECT_EQ(core.peek_n(V, 2), 0xBEEFu % k) << std::hex << k;
    }
}

TEST_F(MathlibBenchTest, UnsignedRemainderByPowerOfTwoAlsoFillsTheCopy) {
    struct Case {
        int n;
        uint32_t k;
    };
    for (const Case c : {Case{4, 0x100}, Case{4, 0x10}, Case{3, 0x8000}, Case{3, 0x10000},
                         Case{4, 0x80000000}}) {
        const uint32_t x = c.n == 4 ? 0x92345678 : 0x345678;
        // The destination and the copy lie in different banks.
        core.poke_n(V, x, c.n);
        core.poke_n(D, 0xA5A5A5A5, c.n);
        Run(o18MODLongA_Iconst(0, c.n, d, 0, 1, v, 0, 1, c.k, AT));
        EXPECT_EQ(core.peek_n(V, c.n), x % c.k) << c.n << " " << std::hex << c.k;
        EXPECT_EQ(core.peek_n(D, c.n), x % c.k) << c.n << " " << std::hex << c.k;
        // Through FSR0.
        core.poke_n(V, x, c.n);
        core.poke_n(D, 0xA5A5A5A5, c.n);
        core.set_fsr(0, V);
        Run(o18MODLongA_Iconst(0, c.n, d, 0, 1, INDF0sym, 0, 0, c.k, AT));
        EXPECT_EQ(core.peek_n(V, c.n), x % c.k) << "FSR0 " << c.n << " " << std::hex << c.k;
        EXPECT_EQ(core.peek_n(D, c.n), x % c.k) << "FSR0 " << c.n << " " << std::hex << c.k;
    }
}

}  // namespace
