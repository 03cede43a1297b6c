// The non-extended grammar's float actions on prepared attribute entries,
// for what a bench run cannot tell apart: where a postfix step parks the old
// value when its result goes to the A registers themselves, and how the
// constant operand of a program-memory compound assignment and a float
// constant are loaded byte by byte (a MOVLW only where W does not hold the
// byte yet; TBLPTR kept on the software stack around FPA32, FPS32 and FPD32
// only).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "ir/gensymbols.h"
#include "tests/select/action_fixture.h"

namespace {

std::string trim(const std::string &s) {
    size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// "AARGB2+1" as the listing prints it.
std::string operand(const std::string &text) {
    size_t plus = text.find('+');
    return plus == std::string::npos ? text : text.substr(0, plus) + " + " + text.substr(plus + 1);
}

// A sequence in assembly spelling, items separated by ';', as a listing.
// Every file operand here is a register (access bit 0).
std::string listing_of(const std::string &text) {
    std::string out, item;
    std::istringstream in(text);
    while (std::getline(in, item, ';')) {
        item = trim(item);
        size_t space = item.find(' ');
        std::string m = item.substr(0, space), ops = space == std::string::npos ? "" : item.substr(space + 1);
        size_t comma = ops.find(',');
        std::string a = operand(trim(ops.substr(0, comma)));
        std::string b = comma == std::string::npos ? "" : trim(ops.substr(comma + 1));
        std::string line;
        if (m == "MOVFF") line = "movff " + a + "; word2 " + operand(b);
        else if (m == "CALL") line = "call " + a + ", 0; word2 " + a;
        else if (m == "MOVLW") line = "movlw " + std::to_string(std::strtol(a.c_str(), nullptr, 0));
        else if (m == "XORLW") line = "xorlw " + std::to_string(std::strtol(a.c_str(), nullptr, 0));
        else if (m == "CLRF" || m == "MOVWF") line = (m == "CLRF" ? "clrf " : "movwf ") + a + ", 0";
        else if (m == "MOVF" || m == "INCF" || m == "DECF")
            line = (m == "MOVF" ? "movf " : m == "INCF" ? "incf " : "decf ") + a + (b == "W" ? ", 0, 0" : ", 1, 0");
        else if (m == "TBLRD*+") line = "tblrdpostinc";
        else if (m == "TBLRD*") line = "tblrd";
        else if (m == "TBLWT*-") line = "tblwtpostdec";
        else if (m == "TBLWT*") line = "tblwt";
        else if (m == "@1" || m == "@2") line = "movlw " + std::string(m == "@1" ? "17" : "34");
        else ADD_FAILURE() << "no spelling for " << item;
        out += (out.empty() ? "" : "; ") + line;
    }
    return out;
}

// Sequences shared by the cases.
const std::string kOne = "CLRF BARGB2; CLRF BARGB2+1; MOVLW 0x80; MOVWF BARGB2+2; MOVLW 0x3F; MOVWF BARGB2+3";
const std::string kReadX = "MOVFF x,AARGB2; MOVFF x+1,AARGB2+1; MOVFF x+2,AARGB2+2; MOVFF x+3,AARGB2+3";
const std::string kWriteX = "MOVFF AARGB2,x; MOVFF AARGB2+1,x+1; MOVFF AARGB2+2,x+2; MOVFF AARGB2+3,x+3";
const std::string kReadFsr0 =
    "MOVFF POSTINC0,AARGB2; MOVFF POSTINC0,AARGB2+1; MOVFF POSTINC0,AARGB2+2; MOVFF INDF0,AARGB2+3";
const std::string kOldDownFsr0 = "MOVFF POSTDEC0,{3}; MOVFF POSTDEC0,{2}; MOVFF POSTDEC0,{1}; MOVFF INDF0,{0}";
const std::string kSaveTblptr = "MOVFF TBLPTRL,POSTINC1; MOVFF TBLPTRH,POSTINC1; MOVFF TBLPTRU,POSTINC1";
const std::string kRestoreTblptr =
    "MOVF POSTDEC1,F; MOVFF POSTDEC1,TBLPTRU; MOVFF POSTDEC1,TBLPTRH; MOVFF INDF1,TBLPTRL";
const std::string kWriteBackRom =
    "MOVFF AARGB2+3,TABLAT; TBLWT*-; MOVFF AARGB2+2,TABLAT; TBLWT*-; MOVFF AARGB2+1,TABLAT; TBLWT*-; "
    "MOVFF AARGB2,TABLAT; TBLWT*";

// {i} in a sequence: byte i of the place.
std::string bytes_of(std::string text, const std::string &place) {
    for (int i = 0; i < 4; ++i) {
        std::string key = "{" + std::to_string(i) + "}";
        std::string byte = i == 0 ? place : place + "+" + std::to_string(i);
        for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), byte);
    }
    return text;
}

class FloatActions : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        leaf(1).ilist = nullptr;
    }
    // The node's result goes to AARGB2 or to y.
    void result_to(bool a_registers) {
        self().loc_sym = a_registers ? AARGB2sym : &y_.sym;
        self().loc_offset = 0;
    }
    void right_constant(float value) { right_.data.expr.cnst.value.value.float32 = value; }
    test_symbol x_{"x"}, y_{"y"};
};

// x++ with a result: the old value goes to y from x itself before x is
// written; to the A registers, which hold the new value, it waits in the
// B registers (free again after the call).
TEST_F(FloatActions, PostIncrementOfANamedFloatParksTheOldValueForTheARegisters) {
    for (bool to_a : {false, true}) {
        SetUp();
        leaf(1).loc_sym = &x_.sym;
        result_to(to_a);
        std::string tail = to_a ? "MOVFF x,BARGB2; MOVFF x+1,BARGB2+1; MOVFF x+2,BARGB2+2; MOVFF x+3,BARGB2+3; " +
                                      kWriteX +
                                      "; MOVFF BARGB2,AARGB2; MOVFF BARGB2+1,AARGB2+1; MOVFF BARGB2+2,AARGB2+2; "
                                      "MOVFF BARGB2+3,AARGB2+3"
                                : "MOVFF x,y; MOVFF x+1,y+1; MOVFF x+2,y+2; MOVFF x+3,y+3; " + kWriteX;
        EXPECT_EQ(run(1565), listing_of(kReadX + "; " + kOne + "; CALL FPA32; " + tail)) << to_a;
        SetUp();
        leaf(1).loc_sym = &x_.sym;
        result_to(to_a);
        EXPECT_EQ(run(1577), listing_of(kReadX + "; " + kOne + "; CALL FPS32; " + tail)) << to_a;
    }
}

// Through FSR0 the old value is read back walking down to byte 0, and the
// new value written walking up (FSR0 ends on byte 3); for the A registers
// the new value is parked first.
TEST_F(FloatActions, PostIncrementThroughFsr0WalksDownForTheOldValue) {
    for (bool to_a : {false, true}) {
        SetUp();
        result_to(to_a);
        std::string body =
            to_a ? "MOVFF AARGB2,BARGB2; MOVFF AARGB2+1,BARGB2+1; MOVFF AARGB2+2,BARGB2+2; MOVFF AARGB2+3,BARGB2+3; " +
                       bytes_of(kOldDownFsr0, "AARGB2") +
                       "; MOVFF BARGB2,POSTINC0; MOVFF BARGB2+1,POSTINC0; MOVFF BARGB2+2,POSTINC0; MOVFF BARGB2+3,INDF0"
                 : bytes_of(kOldDownFsr0, "y") +
                       "; MOVFF AARGB2,POSTINC0; MOVFF AARGB2+1,POSTINC0; MOVFF AARGB2+2,POSTINC0; "
                       "MOVFF AARGB2+3,INDF0";
        std::string listing = run(1588);
        std::string expect = listing_of(kReadFsr0 + "; " + kOne + "; CALL FPS32; " + body);
        // the bank select of the result comes first
        ASSERT_GT(listing.size(), expect.size()) << to_a;
        EXPECT_EQ(listing.substr(listing.size() - expect.size()), expect) << to_a;
        EXPECT_EQ(listing.substr(0, listing.size() - expect.size()),
                  std::string("movlb high( ") + (to_a ? "AARGB2" : "y") + " ); ")
            << to_a;
    }
}

// A frame float at offset 5: the old value for the A registers is swapped
// byte by byte with the new one, walking down from offset 8.
TEST_F(FloatActions, PostIncrementOfAFrameFloatSwapsForTheARegisters) {
    leaf(1).loc_offset = 5;
    result_to(true);
    const std::string read =
        "MOVLW 5; MOVFF PLUSW2,AARGB2; INCF WREG,W; MOVFF PLUSW2,AARGB2+1; INCF WREG,W; MOVFF PLUSW2,AARGB2+2; "
        "INCF WREG,W; MOVFF PLUSW2,AARGB2+3";
    const std::string swap =
        "MOVLW 8; MOVFF PLUSW2,BARGB2+3; MOVFF AARGB2+3,PLUSW2; DECF WREG,W; MOVFF PLUSW2,BARGB2+2; "
        "MOVFF AARGB2+2,PLUSW2; DECF WREG,W; MOVFF PLUSW2,BARGB2+1; MOVFF AARGB2+1,PLUSW2; DECF WREG,W; "
        "MOVFF PLUSW2,BARGB2; MOVFF AARGB2,PLUSW2; MOVFF BARGB2,AARGB2; MOVFF BARGB2+1,AARGB2+1; "
        "MOVFF BARGB2+2,AARGB2+2; MOVFF BARGB2+3,AARGB2+3";
    EXPECT_EQ(run(1567), listing_of(read + "; " + kOne + "; CALL FPA32; " + swap));
}

// (*rp)++ of a program-memory float with a result: the old value goes to
// the result byte by byte as it is read and waits on the software stack
// across the call, popped into the result after the write-back, so that
// the A registers as the result end with the old value, not the new one.
// The decrement has the copies alone.
TEST_F(FloatActions, PostIncrementInProgramMemoryPopsTheOldValueIntoTheResult) {
    for (bool to_a : {false, true}) {
        const std::string r = to_a ? "AARGB2" : "y";
        std::string read;
        for (int i = 0; i < 4; ++i)
            read += bytes_of(std::string(i < 3 ? "TBLRD*+" : "TBLRD*") + "; MOVFF TABLAT,AARGB2" +
                                 (i ? "+" + std::to_string(i) : "") + "; MOVFF TABLAT,{" + std::to_string(i) +
                                 "}; ",
                             r);
        const std::string push = "MOVFF AARGB2,POSTINC1; MOVFF AARGB2+1,POSTINC1; MOVFF AARGB2+2,POSTINC1; "
                                 "MOVFF AARGB2+3,POSTINC1; ";
        const std::string pop =
            bytes_of("; MOVF POSTDEC1,F; MOVFF POSTDEC1,{3}; MOVFF POSTDEC1,{2}; MOVFF POSTDEC1,{1}; MOVFF INDF1,{0}",
                     r);
        SetUp();
        result_to(to_a);
        EXPECT_EQ(run(1591), listing_of(read + push + kOne + "; CALL FPA32; " + kWriteBackRom + pop)) << to_a;
        SetUp();
        result_to(to_a);
        EXPECT_EQ(run(1592), listing_of(read + kOne + "; CALL FPS32; " + kWriteBackRom)) << to_a;
    }
}

// rom float += constant: each constant byte is stored by MOVLW and MOVWF,
// the MOVLW left out where the byte equals the one before; TBLPTR is kept
// across FPA32, FPS32 and FPD32, not FPM32; the division loads the whole
// constant before it reads the float.
TEST_F(FloatActions, ProgramMemoryCompoundAssignmentLoadsTheConstantByBytes) {
    struct Case {
        int rule;
        float constant;
        const char *routine;
        bool keeps_tblptr, constant_first;
        const char *bytes[4];  // the constant's byte stores, lowest first
    };
    const Case cases[] = {
        {3484, 1.0f, "FPA32", true, false, {"MOVLW 0; MOVWF BARGB2", "MOVWF BARGB2+1", "MOVLW 0x80; MOVWF BARGB2+2",
                                             "MOVLW 0x3F; MOVWF BARGB2+3"}},
        {3489, 0.0f, "FPS32", true, false, {"MOVLW 0; MOVWF BARGB2", "MOVWF BARGB2+1", "MOVWF BARGB2+2", "MOVWF BARGB2+3"}},
        {3494, -0.0f, "FPM32", false, false, {"MOVLW 0; MOVWF BARGB2", "MOVWF BARGB2+1", "MOVWF BARGB2+2",
                                               "MOVLW 0x80; MOVWF BARGB2+3"}},
        {3499, 0.1f, "FPD32", true, true, {"MOVLW 0xCD; MOVWF BARGB2", "MOVLW 0xCC; MOVWF BARGB2+1", "MOVWF BARGB2+2",
                                            "MOVLW 0x3D; MOVWF BARGB2+3"}},
    };
    for (const Case &c : cases) {
        SetUp();
        right_constant(c.constant);
        std::string loads;
        for (int i = 0; i < 4; ++i) {
            std::string read = std::string(i < 3 ? "TBLRD*+" : "TBLRD*") + "; MOVFF TABLAT,AARGB2" +
                               (i ? "+" + std::to_string(i) : "");
            if (c.constant_first) loads += std::string(c.bytes[i]) + "; ";
            else loads += std::string(c.bytes[i]) + "; " + read + "; ";
        }
        if (c.constant_first)
            for (int i = 0; i < 4; ++i)
                loads += std::string(i < 3 ? "TBLRD*+" : "TBLRD*") + "; MOVFF TABLAT,AARGB2" +
                         (i ? "+" + std::to_string(i) : "") + "; ";
        std::string call = "CALL " + std::string(c.routine);
        if (c.keeps_tblptr) call = kSaveTblptr + "; " + call + "; " + kRestoreTblptr;
        EXPECT_EQ(run(c.rule), listing_of(loads + call + "; " + kWriteBackRom)) << "rule " << c.rule;
    }
}

// A float constant into the A or B registers: CLRF for a zero byte, else
// MOVLW and MOVWF, each byte with its own MOVLW.
TEST_F(FloatActions, FloatConstantsIntoTheArgumentRegisters) {
    node_.data.expr.cnst.value.value.float32 = -1.0f;
    EXPECT_EQ(run(1557), listing_of("CLRF AARGB2; CLRF AARGB2+1; MOVLW 0x80; MOVWF AARGB2+2; MOVLW 0xBF; "
                                    "MOVWF AARGB2+3"));
    SetUp();
    node_.data.expr.cnst.value.value.float32 = 3.0e38f;  // 0x7F61B1E6
    EXPECT_EQ(run(1558), listing_of("MOVLW 0xE6; MOVWF BARGB2; MOVLW 0xB1; MOVWF BARGB2+1; MOVLW 0x61; "
                                    "MOVWF BARGB2+2; MOVLW 0x7F; MOVWF BARGB2+3"));
}

}  // namespace
