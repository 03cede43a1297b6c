// 8-bit shifts: the exact sequences, their word costs and what they compute.
#include <string>

#include "codegen/gen18-8.h"
#include "tests/common/codegen_listing.h"
#include "tests/common/sequence_bench.h"

namespace {

using bench::ListRun;
using bench::Mode;

class Shift8Test : public SequenceTest {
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

// The frame forms (_idx) name the byte [FSR2 + 5]: extended mode.
TEST_F(Shift8Test, InPlaceByConstantComputesTheShift) {
    SequenceBench r(Mode::Extended);
    for (int n = 0; n < 8; ++n) {
        ocode *lists[4] = {o18SHL8InPlaceByConst(&far_.sym, 0, 0, n, AT), o18SHL8InPlaceByConst_idx(5, n, AT),
                           o18SHR8InPlaceByConst(&far_.sym, 0, 0, n, AT), o18SHR8InPlaceByConst_idx(5, n, AT)};
        for (int form = 0; form < 4; ++form) {
            ASSERT_EQ(r.load(lists[form]), "") << "form " << form << " n " << n;
            for (int x : {0x00, 0x01, 0x80, 0xA5, 0x5A, 0xFF}) {
                for (int carry : {0, 1}) {
                    r.core().set_status(carry ? bench::C : 0);
                    if (form % 2)
                        r.set_frame(5, x);
                    else
                        r.set("f", x);
                    r.core().set_w(0x3C);
                    ASSERT_EQ(r.run(), "");
                    int expect = form < 2 ? (x << n) & 0xFF : x >> n;
                    EXPECT_EQ(form % 2 ? r.frame(5) : r.get("f"), expect)
                        << "form " << form << " n " << n << " x " << x;
                }
            }
        }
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
    SequenceBench left(Mode::Extended), right(Mode::Extended);
    ASSERT_EQ(left.load(o18SHL8InPlaceByW(&far_.sym, 0, 0, AT)), "");
    ASSERT_EQ(right.load(o18SHR8InPlaceByW(&far_.sym, 0, 0, AT)), "");
    for (int count : {0, 1, 3, 7, 8, 9, 15, 128, 255}) {
        for (ListRun *r : {&left, &right}) {
            r->set("f", 0xB7);
            r->core().set_w(static_cast<uint8_t>(count));
            ASSERT_EQ(r->run(), "");
            int expect = count >= 8 ? 0 : r == &left ? (0xB7 << count) & 0xFF : 0xB7 >> count;
            EXPECT_EQ(r->get("f"), expect) << count;
            EXPECT_EQ(r->core().w(), 0);
        }
    }
}

// The count byte is n, in the access bank: traditional mode.
TEST_F(Shift8Test, LoopsByACountByte) {
    // The count is not masked and ends 0.
    SequenceBench left(Mode::Traditional), right(Mode::Traditional);
    ASSERT_EQ(left.load(o18SHL8WInPlaceByF(&near_.sym, 0, 0, AT)), "");
    ASSERT_EQ(right.load(o18SHR8WInPlaceByF(&near_.sym, 0, 0, AT)), "");
    for (int count : {0, 1, 4, 7, 8, 200}) {
        for (ListRun *r : {&left, &right}) {
            r->set("n", count);
            r->core().set_w(0xC3);
            ASSERT_EQ(r->run(), "");
            int expect = count >= 8 ? 0 : r == &left ? (0xC3 << count) & 0xFF : 0xC3 >> count;
            EXPECT_EQ(r->core().w(), expect) << count;
            EXPECT_EQ(r->get("n"), 0);
        }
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

    SequenceBench left(Mode::Extended), shr(Mode::Extended);
    for (int n = 0; n <= 8; ++n) {
        ASSERT_EQ(left.load(o18SHL8WbyConst(n, AT)), "");
        ASSERT_EQ(shr.load(o18SHR8WbyConst(n, AT)), "");
        for (int x : {0x01, 0x96, 0xFF}) {
            left.core().set_w(static_cast<uint8_t>(x));
            ASSERT_EQ(left.run(), "");
            EXPECT_EQ(left.get("PRODL"), (x << n) & 0xFF) << n;
            EXPECT_EQ(left.core().w(), x);
            if (n < 8) {
                shr.core().set_w(static_cast<uint8_t>(x));
                ASSERT_EQ(shr.run(), "");
                EXPECT_EQ(shr.core().w(), x >> n) << n;
            }
        }
    }
}

}  // namespace
