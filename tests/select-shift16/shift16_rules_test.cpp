// The 16-bit shift rules into and out of frame slots, from pointers and the
// argument stack, run on the core from prepared attribute entries: each rule
// of a series by its own count (16 and 255 for the last), each count-in-W
// rule by counts from 0 to 255, several values each, checked against the C
// result (0 from 16 places on, zero fill for >>).
#include <string>

#include "ir/gensymbols.h"
#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "select/reduce.h"
#include "tests/common/codegen_listing.h"
#include "tests/common/sequence_bench.h"

namespace {

using bench::ListRun;
using bench::Mode;

// Where a rule's value is before its code runs.
enum class Source { other_slot, same_slot, ram, w_zero_extended, arg_stack, fsr0, tblptr };
// Where its result goes.
enum class Dest { slot, ram };

// A 16-bit value fills two slots, low byte first: the result lies at 4 and 5, the other source at
// 9 and 10. The two numbers must stay at least 2 apart, or preparing the destination would
// overwrite the source.
constexpr int DEST_K = 4;   // the destination slot
constexpr int SOURCE_J = 9; // another slot

// A rule's own count is first_count plus its distance from first. In the row 3056 to 3065 with
// first_count 7, rule 3060 shifts by 7 + 4 = 11 and rule 3065 by 16.
struct Series {
    int first, last;  // rules; the last takes every count from last_count up
    bool left;
    Source source;
    Dest dest;
    int first_count;  // of the first rule; 0 for count-in-W rules
    bool zero_flag;   // count-in-W rule whose Z flag comes from W
};

// Rows that differ only in their rule numbers, such as the three left shifts from ram, are
// prepared and checked alike. The row 3289 to 3296 ends at count 8, not 16, because a
// zero-extended byte shifted right by 8 is already 0.
const Series constant_series[] = {
    {3056, 3065, true, Source::w_zero_extended, Dest::slot, 7, false},
    {3066, 3081, true, Source::same_slot, Dest::slot, 1, false},
    {3082, 3097, true, Source::other_slot, Dest::slot, 1, false},
    {3098, 3113, true, Source::arg_stack, Dest::slot, 1, false},
    {3114, 3129, true, Source::fsr0, Dest::slot, 1, false},
    {3130, 3145, true, Source::tblptr, Dest::slot, 1, false},
    {3146, 3161, true, Source::ram, Dest::slot, 1, false},
    {3162, 3177, true, Source::ram, Dest::slot, 1, false},
    {3178, 3193, true, Source::ram, Dest::slot, 1, false},
    {3196, 3211, true, Source::other_slot, Dest::ram, 1, false},
    {3214, 3229, true, Source::other_slot, Dest::ram, 1, false},
    {3289, 3296, false, Source::w_zero_extended, Dest::slot, 1, false},
    {3297, 3312, false, Source::same_slot, Dest::slot, 1, false},
    {3313, 3328, false, Source::other_slot, Dest::slot, 1, false},
    {3329, 3344, false, Source::arg_stack, Dest::slot, 1, false},
    {3345, 3360, false, Source::fsr0, Dest::slot, 1, false},
    {3361, 3376, false, Source::tblptr, Dest::slot, 1, false},
    {3377, 3392, false, Source::ram, Dest::slot, 1, false},
    {3393, 3408, false, Source::ram, Dest::slot, 1, false},
    {3409, 3424, false, Source::ram, Dest::slot, 1, false},
    {3427, 3442, false, Source::other_slot, Dest::ram, 1, false},
    {3445, 3460, false, Source::other_slot, Dest::ram, 1, false},
};

// Each row names one rule, so first equals last. Some rules appear twice, once with the source in
// another slot and once in the destination slot itself, because the same code has to give the
// right result in place too.
const Series w_count_rules[] = {
    {3050, 3050, true, Source::other_slot, Dest::slot, 0, false},
    {3050, 3050, true, Source::same_slot, Dest::slot, 0, false},
    {3051, 3051, true, Source::arg_stack, Dest::slot, 0, false},
    {3052, 3052, true, Source::ram, Dest::slot, 0, false},
    {3053, 3053, true, Source::ram, Dest::slot, 0, false},
    {3055, 3055, true, Source::other_slot, Dest::slot, 0, true},
    {3055, 3055, true, Source::same_slot, Dest::slot, 0, true},
    {3194, 3194, true, Source::other_slot, Dest::ram, 0, false},
    {3195, 3195, true, Source::other_slot, Dest::ram, 0, true},
    {3212, 3212, true, Source::other_slot, Dest::ram, 0, false},
    {3213, 3213, true, Source::other_slot, Dest::ram, 0, true},
    {3283, 3283, false, Source::other_slot, Dest::slot, 0, false},
    {3283, 3283, false, Source::same_slot, Dest::slot, 0, false},
    {3284, 3284, false, Source::arg_stack, Dest::slot, 0, false},
    {3285, 3285, false, Source::ram, Dest::slot, 0, false},
    {3286, 3286, false, Source::ram, Dest::slot, 0, false},
    {3288, 3288, false, Source::other_slot, Dest::slot, 0, true},
    {3425, 3425, false, Source::other_slot, Dest::ram, 0, false},
    {3426, 3426, false, Source::other_slot, Dest::ram, 0, true},
    {3443, 3443, false, Source::other_slot, Dest::ram, 0, false},
    {3444, 3444, false, Source::other_slot, Dest::ram, 0, true},
    {3230, 3230, false, Source::ram, Dest::ram, 0, true},
    {3231, 3231, false, Source::ram, Dest::ram, 0, true},
};

// 0x8001 has both end bits set and 0x7FFE has both clear. A set top bit exposes a sign fill:
// 0x8001 >> 1 must give 0x4000, not 0xC000. 0x0100 has a single bit next to the byte boundary, so
// a lost carry between the bytes shows.
const unsigned values[] = {0xB5C3, 0x8001, 0xFFFF, 0x0100, 0x7FFE, 0x1234};

unsigned expected(bool left, unsigned x, int count) {
    // Needed before the shift below, since shifting a 32-bit unsigned by 255 is undefined in C++.
    // The mask then drops what leaves 16 bits: 0xB5C3 << 1 is 0x16B86, which becomes 0x6B86.
    if (count >= 16) return 0;
    return left ? (x << count) & 0xFFFF : x >> count;
}

class Shift16Rules : public SequenceTest {
protected:
    void SetUp() override {
        node_.line = 7;
        node_.file = "t.c";
        node_.right = &constant_;
        constant_.opcode = I_CNST8;
        s_attrib_stack_tos = &s_attrib_stack[1];
    }
    // The attribute stack is global and outlives the fixture, so its top goes back to the base for
    // whatever runs next.
    void TearDown() override { s_attrib_stack_tos = s_attrib_stack; }

    // The rule's code list, from entries prepared for its source and
    // destination.
    ocode *action(const Series &series, int rule, int count) {
        // Clearing the entries keeps a symbol or offset of the previous rule from reaching this
        // one. For values in W, on the argument stack or at TBLPTR, the value's entry stays
        // cleared.
        for (int i = 0; i < 4; ++i) s_attrib_stack[i] = attrib_entry{};
        attrib_entry &self = ATTR_SELF, &value = ATTR_LEAF(1);
        if (series.dest == Dest::slot) self.loc_offset = DEST_K;
        else self.loc_sym = d;
        if (series.source == Source::other_slot) value.loc_offset = SOURCE_J;
        else if (series.source == Source::same_slot) value.loc_offset = DEST_K;
        else if (series.source == Source::ram) value.loc_sym = v;
        else if (series.source == Source::fsr0) value.loc_sym = INDF0sym;
        // A count of 255 is stored as -1, the same eight bits.
        constant_.data.expr.cnst.value.value.int8 = static_cast<int8_t>(count);
        _action_2(rule, &node_);
        ocode *list = ATTR_SELF.ilist;
        ATTR_SELF.ilist = nullptr;
        return list;
    }

    // Runs the loaded rule on x (with the count in W when count_in_w) and
    // checks the destination, and that the pointers end as they should.
    void check(SequenceBench &r, const Series &series, int rule, unsigned x, int count, bool count_in_w) {
        const std::string where = "rule " + std::to_string(rule) + " x " + std::to_string(x) + " count " +
                                  std::to_string(count);
        const uint16_t fsr1 = ListRun::STACK_POINTER;
        switch (series.source) {
        case Source::other_slot:
            r.set_frame(SOURCE_J, x & 0xFF);
            r.set_frame(SOURCE_J + 1, x >> 8);
            break;
        case Source::same_slot:
            r.set_frame(DEST_K, x & 0xFF);
            r.set_frame(DEST_K + 1, x >> 8);
            break;
        case Source::ram: r.set("v", x, 2); break;
        // x itself is cut to its low byte, so the expected result is computed from what W holds:
        // 0xB5C3 is tested as 0x00C3.
        case Source::w_zero_extended: x &= 0xFF; break;
        case Source::arg_stack:
            // FSR1 points just past the argument, whose low byte is at FSR1 - 2 and high byte at
            // FSR1 - 1. The rule has to pop it, which is checked after the run.
            r.set("FSR1L", fsr1, 2);
            r.core().poke(fsr1 - 2, x & 0xFF);
            r.core().poke(fsr1 - 1, x >> 8);
            break;
        case Source::fsr0:
            r.set(FSR0_TARGET, x, 2);
            r.set("FSR0L", r.address(FSR0_TARGET), 2);
            break;
        case Source::tblptr:
            r.set(TBLPTR_TARGET, x, 2);
            r.set("TBLPTRL", r.address(TBLPTR_TARGET), 3);
            break;
        }
        // Whatever the destination held before must not matter.
        if (series.dest == Dest::ram) {
            r.set("d", 0xA55A, 2);
        } else if (series.source != Source::same_slot) {
            // Left out for same_slot, where these two bytes already hold x.
            r.set_frame(DEST_K, 0x5A);
            r.set_frame(DEST_K + 1, 0xA5);
        }
        if (count_in_w || series.source == Source::w_zero_extended) {
            r.set("WREG", count_in_w ? count : x);
            // Z is set only for a rule that takes it from W, and only for count 0. The other rules
            // get a clear Z even with 0 in W, so one that relied on the flag would fail here.
            r.set("STATUS", series.zero_flag && count == 0 ? bench::Z : 0);
        }
        // A failed ASSERT leaves only this function; the calling loop goes on with its next value.
        ASSERT_EQ(r.run(), "") << where;
        const unsigned got = series.dest == Dest::slot ? r.frame(DEST_K) | r.frame(DEST_K + 1) << 8 : r.get("d", 2);
        EXPECT_EQ(got, expected(series.left, x, count)) << where;
        // Right shifts by 8 to 15 leave FSR0 and TBLPTR on the high byte.
        const unsigned moved = !series.left && count >= 8 && count < 16 ? 1 : 0;
        if (series.source == Source::arg_stack) {
            EXPECT_EQ(r.get("FSR1L", 2), fsr1 - 2u) << where;
        } else if (series.source == Source::fsr0) {
            // Rule 3352 shifts right by 8 and must leave FSR0 one higher; rule 3360, run with 16
            // and 255, must leave it where it was.
            EXPECT_EQ(r.get("FSR0L", 2), r.address(FSR0_TARGET) + moved) << where;
        } else if (series.source == Source::tblptr) {
            EXPECT_EQ(r.get("TBLPTRL", 3), r.address(TBLPTR_TARGET) + moved) << where;
        }
    }

    pcodell_t node_{}, constant_{};
};

TEST_F(Shift16Rules, ConstantCountSeriesShiftByTheirCount) {
    SequenceBench r(Mode::Extended);
    for (const Series &series : constant_series)
        for (int rule = series.first; rule <= series.last; ++rule) {
            const int own = series.first_count + rule - series.first;
            for (int count : {own, 255}) {
                // Only the last rule of a series is also run with 255. The code is generated anew
                // for each count, because a constant count is known to the action.
                if (count == 255 && rule != series.last) continue;
                ASSERT_EQ(r.load(action(series, rule, count)), "") << rule;
                for (unsigned x : values) check(r, series, rule, x, count, false);
            }
        }
}

TEST_F(Shift16Rules, CountInWRulesShiftByEveryCountAndGiveZeroFromSixteen) {
    SequenceBench r(Mode::Extended);
    for (const Series &series : w_count_rules) {
        // One load serves all the counts, since the count arrives in W at run time.
        ASSERT_EQ(r.load(action(series, series.first, 0)), "") << series.first;
        // The counts surround the byte boundary at 8 and the end at 16. From 128 up, bit 7 is set,
        // and 128 and 129 share their low four bits with 0 and 1, so code that looked only at
        // those bits would return x or x shifted by one instead of 0.
        for (int count : {0, 1, 4, 7, 8, 9, 15, 16, 17, 128, 129, 200, 255})
            for (unsigned x : values) check(r, series, series.first, x, count, true);
    }
}

}  // namespace
