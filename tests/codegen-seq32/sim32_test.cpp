// What the multi-byte sequences on RAM operands compute, run on the
// interpreter of the 16-bit tests over a spread of values.
#include "../codegen-seq16/machine.h"
#include "listing.h"

namespace {

const uint32_t s_values[] = {0x00000000, 0x00000001, 0x000000FF, 0x00010000, 0x00FFFFFF,
                             0x12345678, 0x7FFFFFFF, 0x80000000, 0xFFFF0001, 0xFFFFFFFF};

class Sim32Test : public Seq32Test {
protected:
    static void Set(Machine16 &m, symbol *sym, int n, uint32_t value) {
        for (int i = 0; i < n; ++i) m.Reg(sym, i) = (value >> (8 * i)) & 0xFF;
    }
    static uint32_t Get(Machine16 &m, symbol *sym, int n) {
        uint32_t value = 0;
        for (int i = 0; i < n; ++i) value |= static_cast<uint32_t>(m.Reg(sym, i)) << (8 * i);
        return value;
    }
    static uint32_t Mask(int n) { return n == 4 ? 0xFFFFFFFFu : 0xFFFFFFu; }
    // Runs the list and frees it (with the label it may end with).
    static void Run(Machine16 &m, ocode *list) {
        m.Run(list);
        symbol *label = nullptr;
        for (const ocode *e = list; e; e = e->next)
            if (e->type == OC_LABEL) label = e->data.label.sym;
        objFree(list);
        if (label) FreeLabel(label);
    }
};

TEST_F(Sim32Test, ShiftsByVariableCount) {
    for (int n : {3, 4})
        for (uint32_t value : s_values)
            for (int count : {0, 1, 7, 8, 9, 23, 24, 31, 40}) {
                uint32_t x = value & Mask(n);
                int c = count & 31;
                uint32_t left = c >= 8 * n ? 0 : (x << c) & Mask(n);
                uint32_t right = c >= 8 * n ? 0 : x >> c;
                Machine16 m;
                Set(m, w, n, x);
                m.Reg(d) = static_cast<uint8_t>(count);
                Run(m, o18SHLLong(n, v, 0, 1, w, 0, 1, d, 0, 1, AT));
                EXPECT_EQ(Get(m, v, n), left) << n << " " << x << " << " << count;
                Machine16 r;
                Set(r, v, n, x);
                r.W() = static_cast<uint8_t>(count);
                Run(r, o18SHRLongA(0, n, 1, v, 0, 1, WREGsym, 0, 0, AT));
                EXPECT_EQ(Get(r, v, n), right) << n << " " << x << " >> " << count;
            }
}

TEST_F(Sim32Test, ShiftsByConstant) {
    for (int n : {3, 4})
        for (uint32_t value : s_values)
            for (unsigned c : {0u, 1u, 2u, 8u, 15u, 23u, 24u, 31u}) {
                uint32_t x = value & Mask(n);
                uint32_t left = c >= 8u * n ? x : (x << c) & Mask(n);
                uint32_t right = c >= 8u * n ? x : x >> c;
                Machine16 m;
                Set(m, this->n, n, x);
                Run(m, o18SHLLongA_Iconst(n, this->n, 0, 0, c, AT));
                EXPECT_EQ(Get(m, this->n, n), left) << n << " " << x << " << " << c;
                Machine16 r;
                Set(r, this->n, n, x);
                Run(r, o18SHRLongA_Iconst(0, n, this->n, 0, 0, c, AT));
                EXPECT_EQ(Get(r, this->n, n), right) << n << " " << x << " >> " << c;
            }
}

TEST_F(Sim32Test, InPlaceShiftsThroughAPointerLeaveItOnByteZero) {
    const uint16_t at = 0x120;
    for (int n : {3, 4})
        for (uint32_t value : {0x00A5C3E7u, 0x12345678u, 0xFFFFFFFFu})
            for (unsigned c : {1u, 2u, 7u, 8u, 9u, 16u, 23u}) {
                uint32_t x = value & Mask(n);
                for (bool table : {false, true}) {
                    symbol *d = table ? TBL : INDF0sym;
                    for (bool left : {true, false}) {
                        Machine16 m;
                        uint8_t *bytes = table ? m.rom : m.ram;
                        for (int i = 0; i < n; ++i) bytes[at + i] = (x >> (8 * i)) & 0xFF;
                        m.SetPair(table ? TBLPTRLsym : FSR0Lsym, at);
                        m.SetPair(FSR1Lsym, 0x300);  // the loops may count in INDF1
                        Run(m, left ? o18SHLLongA_Iconst(n, d, 0, 0, c, AT)
                                    : o18SHRLongA_Iconst(0, n, d, 0, 0, c, AT));
                        uint32_t got = 0;
                        for (int i = 0; i < n; ++i) got |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
                        uint32_t expect = left ? (x << c) & Mask(n) : x >> c;
                        const char *how = left ? " << " : " >> ";
                        EXPECT_EQ(got, expect) << n << " " << x << how << c << " table " << table;
                        EXPECT_EQ(table ? m.Tblptr() : m.Fsr0(), at)
                            << n << " " << x << how << c << " table " << table;
                    }
                }
            }
}

TEST_F(Sim32Test, ArithmeticAndComparison) {
    for (uint32_t a : s_values)
        for (uint32_t b : s_values) {
            Machine16 m;
            Set(m, v, 4, a);
            Set(m, w, 4, b);
            Run(m, o18SUBLong(4, d, 0, 1, v, 0, 1, w, 0, 1, AT));
            EXPECT_EQ(Get(m, d, 4), a - b);
            Run(m, o18copLong(B_ADD, 4, d, 0, 1, v, 0, 1, w, 0, 1, AT));
            EXPECT_EQ(Get(m, d, 4), a + b);
            Run(m, o18copLongA_Iconst(B_ADD, 4, nullptr, 0, 0, v, 0, 1, b, AT));
            EXPECT_EQ(Get(m, v, 4), a + b);
            Set(m, v, 4, a);
            Run(m, o18SUBLongA_Iconst(4, nullptr, 0, v, 0, 1, b, AT));
            EXPECT_EQ(Get(m, v, 4), a - b);
            for (int cop : {B_AND, B_OR, B_XOR}) {
                uint32_t expect = cop == B_AND ? a & b : cop == B_OR ? a | b : a ^ b;
                Set(m, v, 4, a);
                Run(m, o18copLongA_Iconst(cop, 4, nullptr, 0, 0, v, 0, 1, b, AT));
                EXPECT_EQ(Get(m, v, 4), expect) << cop << " " << a << " " << b;
            }
            Set(m, v, 4, a);
            Run(m, o18NegateLong(4, v, 0, 1, AT));
            EXPECT_EQ(Get(m, v, 4), 0u - a);
            Set(m, v, 4, a);
            Run(m, o18CompareLong(0, 4, v, 0, 1, w, 0, 1, AT));
            EXPECT_EQ(m.Carry(), a >= b) << a << " " << b;
            Run(m, o18CompareLong_Iconst1(0, v, 0, 1, static_cast<int>(b), AT));
            EXPECT_EQ(m.Carry(), a >= b) << a << " " << b;
            Run(m, o18Equal(4, v, 0, 1, w, 0, 1, AT));
            EXPECT_EQ(m.Zero(), a == b) << a << " " << b;
            Run(m, o18Equal_Gconst(4, v, 0, 1, INT_CONST, static_cast<intptr_t>(b), 0, AT));
            EXPECT_EQ(m.Zero(), a == b) << a << " " << b;
        }
}

}  // namespace
