// What the 16-bit sequences compute, run on the interpreter: every builder
// over a spread of values and constants, on each kind of operand.
#include "listing.h"
#include "machine.h"

namespace {

const uint16_t s_values[] = {0x0000, 0x0001, 0x00FF, 0x0100, 0x1234, 0x7FFF, 0x8000, 0x80FF, 0xABCD, 0xFFFF};
const uint16_t s_constants[] = {0x0000, 0x0001, 0x0002, 0x0003, 0x0005, 0x0008, 0x00FF, 0x0100, 0x0101,
                                0x0105, 0x0203, 0x0300, 0x0501, 0x0A03, 0x1234, 0x7FFF, 0x8000, 0xFE01,
                                0xFF00, 0xFF7F, 0xFFF8, 0xFFFF};
const uint16_t s_ram_at = 0x120, s_rom_at = 0x340, s_stack_at = 0x200;

enum Kind { RAM, NEAR, FSR0, TABLE, PROD };

class Sim16Test : public Seq16Test {
protected:
    struct Place {
        Kind kind;
        symbol *sym;
        int offset;
        int banked;
    };
    Place At(Kind kind) {
        switch (kind) {
        case RAM: return {RAM, v, 2, 1};
        case NEAR: return {NEAR, n, 0, 0};
        case FSR0: return {FSR0, INDF0sym, 0, 0};
        case TABLE: return {TABLE, TBL, 0, 0};
        case PROD: return {PROD, PRODLsym, 0, 0};
        }
        return {};
    }
    static void Set(Machine16 &m, const Place &p, uint16_t value) {
        m.SetPair(FSR0Lsym, s_ram_at);
        m.SetPair(FSR1Lsym, s_stack_at);
        m.SetPair(TBLPTRLsym, s_rom_at);
        if (p.kind == FSR0) {
            m.ram[s_ram_at] = value & 0xFF;
            m.ram[s_ram_at + 1] = value >> 8;
        } else if (p.kind == TABLE) {
            m.rom[s_rom_at] = value & 0xFF;
            m.rom[s_rom_at + 1] = value >> 8;
        } else {
            m.Reg(p.sym, p.offset) = value & 0xFF;
            m.Reg(p.sym, p.offset + 1) = value >> 8;
        }
    }
    // The value, checking that a pointer to it ends where it started.
    static uint16_t Get(Machine16 &m, const Place &p) {
        if (p.kind == FSR0) {
            EXPECT_EQ(m.Fsr0(), s_ram_at);
            return m.Ram16(s_ram_at);
        }
        if (p.kind == TABLE) {
            EXPECT_EQ(m.Tblptr(), s_rom_at);
            return m.Rom16(s_rom_at);
        }
        return m.Reg(p.sym, p.offset) | m.Reg(p.sym, p.offset + 1) << 8;
    }
    // Runs the list on the value at p and returns what is left there.
    uint16_t RunOn(ocode *list, const Place &p, uint16_t value) {
        Machine16 m;
        Set(m, p, value);
        m.Run(list);
        objFree(list);
        EXPECT_EQ(m.Fsr1(), s_stack_at);
        return Get(m, p);
    }
};

uint16_t s_cop(int cop, uint16_t a, uint16_t b) {
    switch (cop) {
    case B_ADD: return a + b;
    case B_AND: return a & b;
    case B_OR: return a | b;
    default: return a ^ b;
    }
}

TEST_F(Sim16Test, MultiplyByConstant) {
    for (Kind kind : {RAM, NEAR, FSR0, TABLE, PROD})
        for (uint16_t c : s_constants)
            for (uint16_t x : s_values) {
                Place p = At(kind);
                EXPECT_EQ(RunOn(o18MUL16A_Iconst(p.sym, p.offset, p.banked, c, AT), p, x),
                          static_cast<uint16_t>(x * c))
                    << "kind " << kind << " " << x << " * " << c;
            }
}

TEST_F(Sim16Test, MultiplyTwoValues) {
    for (uint16_t a : s_values)
        for (uint16_t b : {0x0000, 0x0003, 0x0101, 0x1234, 0xFFFF}) {
            const uint16_t product = static_cast<uint16_t>(a * b);
            for (int form = 0; form < 4; ++form) {
                Machine16 m;
                m.SetPair(FSR1Lsym, s_stack_at);
                m.SetPair(v, a);
                m.SetPair(w, b);
                symbol *dst = form == 0 ? d : form == 1 ? v : form == 2 ? w : PRODLsym;
                ocode *list = o18Mul16(dst, 0, 1, v, 0, w, 0, AT);
                m.Run(list);
                objFree(list);
                EXPECT_EQ(m.Pair(dst), product) << "form " << form << " " << a << " * " << b;
                EXPECT_EQ(m.Fsr1(), s_stack_at);
            }
        }
}

TEST_F(Sim16Test, ShiftByVariableCount) {
    for (Kind kind : {RAM, NEAR, FSR0, TABLE})
        for (int count = 0; count <= 20; ++count)
            for (uint16_t x : s_values) {
                Place p = At(kind);
                Machine16 m;
                Set(m, p, x);
                m.Reg(w, 1) = count;
                ocode *list = o18SHL16A(p.sym, p.offset, p.banked, w, 1, 1, 0, AT);
                m.Run(list);
                objFree(list);
                EXPECT_EQ(Get(m, p), count >= 16 ? 0 : static_cast<uint16_t>(x << count))
                    << "kind " << kind << " " << x << " << " << count;
                for (int is_signed = 0; is_signed < 2; ++is_signed) {
                    Set(m, p, x);
                    m.W() = count;
                    list = o18SHR16A(is_signed, p.sym, p.offset, p.banked, WREGsym, 0, 0, AT);
                    m.Run(list);
                    objFree(list);
                    uint16_t expect = is_signed ? static_cast<uint16_t>(static_cast<int16_t>(x) >> (count & 15))
                                                : static_cast<uint16_t>(x >> (count & 15));
                    EXPECT_EQ(Get(m, p), expect) << "kind " << kind << " " << x << " >> " << count
                                                 << (is_signed ? " signed" : "");
                    EXPECT_EQ(m.Fsr1(), s_stack_at);
                }
            }
}

TEST_F(Sim16Test, ShiftByConstant) {
    for (Kind kind : {RAM, NEAR, FSR0, TABLE})
        for (uint32_t count = 0; count <= 20; ++count)
            for (uint16_t x : s_values) {
                Place p = At(kind);
                EXPECT_EQ(RunOn(o18SHL16A_Iconst(p.sym, p.offset, p.banked, count, AT), p, x),
                          count >= 16 ? 0 : static_cast<uint16_t>(x << count))
                    << "kind " << kind << " " << x << " << " << count;
                // Right shifts by 16 or more clear the value, signed or not.
                for (int is_signed = 0; is_signed < 2; ++is_signed) {
                    uint16_t expect = count >= 16 ? 0
                                      : is_signed ? static_cast<uint16_t>(static_cast<int16_t>(x) >> count)
                                                  : static_cast<uint16_t>(x >> count);
                    EXPECT_EQ(RunOn(o18SHR16A_Iconst(is_signed, p.sym, p.offset, p.banked, count, AT), p, x),
                              expect)
                        << "kind " << kind << " " << x << " >> " << count << (is_signed ? " signed" : "");
                }
            }
}

TEST_F(Sim16Test, CompoundByConstant) {
    for (Kind kind : {RAM, NEAR, FSR0, TABLE})
        for (uint16_t c : s_constants)
            for (uint16_t x : s_values) {
                Place p = At(kind);
                for (int cop = B_ADD; cop <= B_XOR; ++cop)
                    EXPECT_EQ(RunOn(o18cop16A_Iconst(cop, p.sym, p.offset, p.banked, c, AT), p, x),
                              s_cop(cop, x, c))
                        << "kind " << kind << " cop " << cop << " " << x << ", " << c;
                EXPECT_EQ(RunOn(o18SUB16A_Iconst(p.sym, p.offset, p.banked, c, AT), p, x),
                          static_cast<uint16_t>(x - c))
                    << "kind " << kind << " " << x << " - " << c;
            }
}

TEST_F(Sim16Test, CompoundByValue) {
    for (uint16_t x : s_values)
        for (uint16_t y : {0x0001, 0x00FF, 0x8001, 0xFFFF}) {
            // Into each kind of destination from a RAM source.
            for (Kind kind : {RAM, NEAR, FSR0, TABLE}) {
                Place p = At(kind);
                for (int cop = B_ADD; cop <= B_XOR + 1; ++cop) {
                    Machine16 m;
                    Set(m, p, x);
                    m.SetPair(w, y);
                    ocode *list = cop > B_XOR ? o18SUB16A(p.sym, p.offset, p.banked, w, 0, 1, AT)
                                              : o18cop16A(cop, p.sym, p.offset, p.banked, w, 0, 1, AT);
                    m.Run(list);
                    objFree(list);
                    EXPECT_EQ(Get(m, p), cop > B_XOR ? static_cast<uint16_t>(x - y) : s_cop(cop, x, y))
                        << "kind " << kind << " cop " << cop;
                }
            }
            // From an indirect source, which ends advanced by 2.
            for (Kind kind : {FSR0, TABLE}) {
                Place p = At(kind);
                for (int cop = B_ADD; cop <= B_XOR + 1; ++cop) {
                    Machine16 m;
                    Set(m, p, y);
                    m.SetPair(d, x);
                    ocode *list = cop > B_XOR ? o18SUB16A(d, 0, 1, p.sym, 0, 0, AT)
                                              : o18cop16A(cop, d, 0, 1, p.sym, 0, 0, AT);
                    m.Run(list);
                    objFree(list);
                    EXPECT_EQ(m.Pair(d), cop > B_XOR ? static_cast<uint16_t>(x - y) : s_cop(cop, x, y));
                    EXPECT_EQ(kind == FSR0 ? m.Fsr0() : m.Tblptr(), (kind == FSR0 ? s_ram_at : s_rom_at) + 2);
                }
            }
        }
}

TEST_F(Sim16Test, NegateMoveAndStoreConstant) {
    for (Kind kind : {RAM, NEAR, FSR0, TABLE}) {
        Place p = At(kind);
        for (uint16_t x : s_values) {
            EXPECT_EQ(RunOn(o18Negate16(p.sym, p.offset, p.banked, AT), p, x), static_cast<uint16_t>(-x))
                << "kind " << kind << " -" << x;
            EXPECT_EQ(RunOn(o18MOV16_Gconst(p.sym, p.offset, p.banked, INT_CONST, x, 0, AT), p, 0x5A5A), x);
            // Into the place from w, and from the place into d.
            Machine16 m;
            Set(m, p, 0x5A5A);
            m.SetPair(w, x);
            ocode *list = o18MOV16(p.sym, p.offset, w, 0, AT);
            m.Run(list);
            objFree(list);
            EXPECT_EQ(Get(m, p), x);
            list = o18MOV16(d, 0, p.sym, p.offset, AT);
            m.Run(list);
            objFree(list);
            EXPECT_EQ(m.Pair(d), x);
            EXPECT_EQ(Get(m, p), x);
        }
    }
}

TEST_F(Sim16Test, PointerBumps) {
    for (uint32_t step : {0x0u, 0x1u, 0x2u, 0xFFu, 0x100u, 0x101u, 0x1FFu, 0x300u, 0xFEEDu, 0x12345u})
        for (uint16_t at : {0x0000, 0x00FF, 0x0F01, 0xFFFF}) {
            Machine16 m;
            m.SetPair(FSR0Lsym, at);
            m.SetPair(TBLPTRLsym, at);
            m.Reg(TBLPTRUsym) = 0x12;
            ocode *list = o18BumpRamPointer(step, AT);
            m.Run(list);
            objFree(list);
            list = o18BumpNearRomPointer(step, AT);
            m.Run(list);
            objFree(list);
            EXPECT_EQ(m.Fsr0(), static_cast<uint16_t>(at + step)) << at << " + " << step;
            EXPECT_EQ(m.Tblptr(), static_cast<uint16_t>(at + step)) << at << " + " << step;
            EXPECT_EQ(m.Reg(TBLPTRUsym), 0x12);
        }
}

TEST_F(Sim16Test, OperationsIntoAnotherPlace) {
    for (uint16_t x : s_values)
        for (uint16_t c : s_constants)
            for (int cop = B_ADD; cop <= B_XOR; ++cop) {
                Machine16 m;
                m.SetPair(v, x);
                ocode *list = o18opLiteral16(cop, 2, d, 0, 1, c, v, 0, 1, AT);
                m.Run(list);
                objFree(list);
                EXPECT_EQ(m.Pair(d), s_cop(cop, x, c)) << cop << " " << x << ", " << c;
                m.SetPair(d, 0);
                list = o18opGconst16(cop, 2, d, 0, 0, INT_CONST, c, 0, v, 0, 0, AT);
                m.Run(list);
                objFree(list);
                EXPECT_EQ(m.Pair(d), s_cop(cop, x, c)) << cop << " " << x << ", " << c;
                // FSR0 = v op (the value FSR0 points at).
                m.SetPair(FSR0Lsym, s_ram_at);
                m.SetPair(FSR1Lsym, s_stack_at);
                m.ram[s_ram_at] = c & 0xFF;
                m.ram[s_ram_at + 1] = c >> 8;
                list = o18opF16(cop, 2, FSR0Lsym, 0, 0, v, 0, 0, POSTINC0sym, 0, 0, AT);
                m.Run(list);
                objFree(list);
                EXPECT_EQ(m.Fsr0(), s_cop(cop, x, c)) << cop << " " << x << ", " << c;
            }
}

TEST_F(Sim16Test, EqualityWithConstant) {
    for (Kind kind : {RAM, NEAR, FSR0, TABLE})
        for (uint16_t x : s_values)
            for (int c : {0x0000, 0x00FF, 0x0100, 0x1234, 0xFFFF, static_cast<int>(x)}) {
                Place p = At(kind);
                Machine16 m;
                Set(m, p, x);
                ocode *list = o18Equal16_Gconst(p.sym, p.offset, p.banked, INT_CONST, c, 0, AT);
                m.Run(list);
                const ocode *last = list;
                while (last->next) last = last->next;
                FreeLabel(last->data.label.sym);
                objFree(list);
                EXPECT_EQ(m.Zero(), x == c) << "kind " << kind << " " << x << " == " << c;
            }
}

}  // namespace
