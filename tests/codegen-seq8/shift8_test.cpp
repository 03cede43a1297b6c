// 8-bit shifts: the exact sequences, their word costs and what they compute.
#include <string>

#include "codegen/gen18-8.h"
#include "listing.h"
#include "sim.h"

namespace {

class Shift8Test : public SeqTest {
protected:
    // Replaces @ by the operand and # by its access bit.
    static std::string Form(std::string text, const std::string &operand, const char *access) {
        for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, operand);
        for (size_t at; (at = text.find('#')) != std::string::npos;) text.replace(at, 1, access);
        return text;
    }
    static int Count(const ocode *list) {
        int n = 0;
        for (; list; list = list->next) ++n;
        return n;
    }
};

// The sequences by count, in either form (@ the byte, # its access bit).
const char *const s_left[8] = {
    "",
    "bcf @, 7, #; rlncf @, 1, #",
    nullptr,  // differs by form
    "swapf @, 0, #; rrncf WREG, 1, 0; andlw 248; movwf @, #",
    "swapf @, 0, #; andlw 240; movwf @, #",
    "swapf @, 0, #; rlncf WREG, 1, 0; andlw 224; movwf @, #",
    "rrncf @, 0, #; rrncf WREG, 1, 0; andlw 192; movwf @, #",
    "rrcf @, 1, #; clrf @, #; rrcf @, 1, #",
};
const char *const s_right[8] = {
    "",
    "bcf @, 0, #; rrncf @, 1, #",
    "bcf STATUS, 0, 0; rrcf @, 1, #; bcf STATUS, 0, 0; rrcf @, 1, #",
    "swapf @, 0, #; rlncf WREG, 1, 0; andlw 31; movwf @, #",
    "swapf @, 0, #; andlw 15; movwf @, #",
    "swapf @, 0, #; rrncf WREG, 1, 0; andlw 7; movwf @, #",
    "rlncf @, 0, #; rlncf WREG, 1, 0; andlw 3; movwf @, #",
    "rlcf @, 1, #; clrf @, #; rlcf @, 1, #",
};

TEST_F(Shift8Test, InPlaceByConstantSequences) {
    for (int n = 0; n < 8; ++n) {
        std::string left_memory = n == 2 ? "movlw 4; mulwf @, #; movff PRODL; word2 @" : s_left[n];
        std::string left_frame = n == 2 ? "movlw 4; mulwf @, #; movf PRODL, 0, 0; movwf @, #" : s_left[n];
        EXPECT_EQ(Listing(o18SHL8InPlaceByConst(&far_.sym, 1, 1, n, AT)), Form(left_memory, "f + 1", "1")) << n;
        EXPECT_EQ(Listing(o18SHL8InPlaceByConst_idx(3, n, AT)), Form(left_frame, "3", "0")) << n;
        EXPECT_EQ(Listing(o18SHR8InPlaceByConst(&near_.sym, 0, 0, n, AT)), Form(s_right[n], "n", "0")) << n;
        EXPECT_EQ(Listing(o18SHR8InPlaceByConst_idx(3, n, AT)), Form(s_right[n], "3", "0")) << n;
    }
}

TEST_F(Shift8Test, CostsAreTheWordsEmitted) {
    for (int n = 0; n < 8; ++n) {
        ocode *lists[4] = {o18SHL8InPlaceByConst(&far_.sym, 0, 0, n, AT), o18SHL8InPlaceByConst_idx(2, n, AT),
                           o18SHR8InPlaceByConst(&far_.sym, 0, 0, n, AT), o18SHR8InPlaceByConst_idx(2, n, AT)};
        EXPECT_EQ(o18SHL8InPlaceByConstCost(n), Count(lists[0])) << n;
        EXPECT_EQ(o18SHL8InPlaceByConstCost_idx(n), Count(lists[1])) << n;
        EXPECT_EQ(o18SHR8InPlaceByConstCost(n), Count(lists[2])) << n;
        EXPECT_EQ(o18SHR8InPlaceByConstCost_idx(n), Count(lists[3])) << n;
        for (ocode *list : lists) objFree(list);
    }
    EXPECT_EQ(o18SHL8InPlaceByConstCost(4), 3);
    for (int n : {8, 9, -1}) {
        EXPECT_EQ(o18SHL8InPlaceByConstCost(n), 0);
        EXPECT_EQ(o18SHR8InPlaceByConstCost_idx(n), 0);
    }
}

TEST_F(Shift8Test, CountsBeyondTheByteClearIt) {
    EXPECT_EQ(Listing(o18SHL8InPlaceByConst(&far_.sym, 0, 0, 8, AT)), "clrf f, 1");
    EXPECT_EQ(Listing(o18SHR8InPlaceByConst_idx(4, 12, AT)), "clrf 4, 0");
    EXPECT_EQ(Listing(o18SHR8InPlaceByConst(&far_.sym, 0, 0, -1, AT)), "");
    EXPECT_EQ(Listing(o18SHL8WbyConst(9, AT)), "clrf PRODL, 0");
}

TEST_F(Shift8Test, InPlaceByConstantComputesTheShift) {
    for (int n = 0; n < 8; ++n) {
        ocode *lists[4] = {o18SHL8InPlaceByConst(&far_.sym, 0, 0, n, AT), o18SHL8InPlaceByConst_idx(5, n, AT),
                           o18SHR8InPlaceByConst(&far_.sym, 0, 0, n, AT), o18SHR8InPlaceByConst_idx(5, n, AT)};
        for (int x : {0x00, 0x01, 0x80, 0xA5, 0x5A, 0xFF}) {
            for (int form = 0; form < 4; ++form) {
                for (int carry : {0, 1}) {
                    ByteMachine m;
                    m.SetCarry(carry);
                    uint8_t &byte = form % 2 ? m.frame[5] : m.Reg(&far_.sym);
                    byte = x;
                    m.W() = 0x3C;
                    m.Run(lists[form]);
                    int expect = form < 2 ? (x << n) & 0xFF : x >> n;
                    EXPECT_EQ(byte, expect) << "form " << form << " n " << n << " x " << x;
                }
            }
        }
        for (ocode *list : lists) objFree(list);
    }
}

TEST_F(Shift8Test, LoopsByW) {
    EXPECT_EQ(Listing(o18SHR8InPlaceByW(&far_.sym, 0, 1, AT)),
              "andlw 255; OC_BZ 5; rrncf f, 1, 1; bcf f, 7, 1; decf WREG, 1, 0; OC_BNZ -3");
    EXPECT_EQ(Listing(o18SHL8InPlaceByW(&near_.sym, 1, 0, AT)),
              "andlw 255; OC_BZ 5; rlncf n + 1, 1, 0; bcf n + 1, 0, 0; decf WREG, 1, 0; OC_BNZ -3");
    EXPECT_EQ(Listing(o18SHL8WInPlaceByF(&far_.sym, 2, 1, AT)),
              "movf f + 2, 1, 1; OC_BZ 5; rlncf WREG, 1, 0; andlw 254; decf f + 2, 1, 1; OC_BNZ -3");
    EXPECT_EQ(Listing(o18SHR8WInPlaceByF(&near_.sym, 0, 0, AT)),
              "movf n, 1, 0; OC_BZ 5; rrncf WREG, 1, 0; andlw 127; decf n, 1, 0; OC_BNZ -3");

    // The whole count in W is shifted: 8 and more leave 0. W ends 0.
    for (int count : {0, 1, 3, 7, 8, 9, 15, 128, 255}) {
        ocode *left = o18SHL8InPlaceByW(&far_.sym, 0, 0, AT);
        ocode *right = o18SHR8InPlaceByW(&far_.sym, 0, 0, AT);
        for (ocode *list : {left, right}) {
            ByteMachine m;
            m.Reg(&far_.sym) = 0xB7;
            m.W() = count;
            m.Run(list);
            int expect = count >= 8 ? 0 : list == left ? (0xB7 << count) & 0xFF : 0xB7 >> count;
            EXPECT_EQ(m.Reg(&far_.sym), expect) << count;
            EXPECT_EQ(m.W(), 0);
        }
        objFree(left);
        objFree(right);
    }
}

TEST_F(Shift8Test, LoopsByACountByte) {
    // The count is not masked and ends 0.
    for (int count : {0, 1, 4, 7, 8, 200}) {
        ocode *left = o18SHL8WInPlaceByF(&near_.sym, 0, 0, AT);
        ocode *right = o18SHR8WInPlaceByF(&near_.sym, 0, 0, AT);
        for (ocode *list : {left, right}) {
            ByteMachine m;
            m.Reg(&near_.sym) = count;
            m.W() = 0xC3;
            m.Run(list);
            int expect = count >= 8 ? 0 : list == left ? (0xC3 << count) & 0xFF : 0xC3 >> count;
            EXPECT_EQ(m.W(), expect) << count;
            EXPECT_EQ(m.Reg(&near_.sym), 0);
        }
        objFree(left);
        objFree(right);
    }
}

TEST_F(Shift8Test, WByConstant) {
    const char *const mull[8] = {"movwf PRODL, 0", "mullw 2", "mullw 4", "mullw 8",
                                 "mullw 16", "mullw 32", "mullw 64", "mullw 128"};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(Listing(o18SHL8WbyConst(n, AT)), mull[n]) << n;
    EXPECT_EQ(Listing(o18SHL8WbyConst(8, AT)), "clrf PRODL, 0");

    const char *const right[8] = {
        "",
        "andlw 254; rrncf WREG, 1, 0",
        "andlw 252; rrncf WREG, 1, 0; rrncf WREG, 1, 0",
        "andlw 248; rrncf WREG, 1, 0; rrncf WREG, 1, 0; rrncf WREG, 1, 0",
        "andlw 240; swapf WREG, 1, 0",
        "andlw 224; swapf WREG, 1, 0; rrncf WREG, 1, 0",
        "andlw 192; rlncf WREG, 1, 0; rlncf WREG, 1, 0",
        "andlw 128; rlncf WREG, 1, 0",
    };
    for (int n = 0; n < 8; ++n) EXPECT_EQ(Listing(o18SHR8WbyConst(n, AT)), right[n]) << n;
    EXPECT_EQ(Listing(o18SHR8WbyConst(8, AT)), "");

    for (int n = 0; n <= 8; ++n) {
        ocode *left = o18SHL8WbyConst(n, AT);
        ocode *shr = o18SHR8WbyConst(n, AT);
        for (int x : {0x01, 0x96, 0xFF}) {
            ByteMachine m;
            m.W() = x;
            m.Run(left);
            EXPECT_EQ(m.Reg(PRODLsym), (x << n) & 0xFF) << n;
            EXPECT_EQ(m.W(), x);
            if (n < 8) {
                ByteMachine r;
                r.W() = x;
                r.Run(shr);
                EXPECT_EQ(r.W(), x >> n) << n;
            }
        }
        objFree(left);
        objFree(shr);
    }
}

}  // namespace
