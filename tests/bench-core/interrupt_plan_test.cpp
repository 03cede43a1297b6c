// Planned interrupts: the boundaries they enter at, the levels the core lets
// in, their seeds, and the run's caps with routines in it.
#include <utility>
#include <vector>

#include "tests/bench-core/fixture.h"

namespace bench {
namespace {

constexpr uint32_t RECORD_HIGH = 0x004000;
constexpr uint32_t RECORD_LOW = 0x004010;
constexpr uint16_t SCRATCH = 0xF80;

// Where each routine interrupted (the return address it will go back to),
// and at which level.
struct Entry {
    uint32_t address;
    bool high;
    bool operator==(const Entry &) const = default;
};

void PrintTo(const Entry &e, std::ostream *os) {
    *os << (e.high ? "high at 0x" : "low at 0x") << std::hex << e.address;
}

// Vectors that note where they interrupted through a host routine and
// return: the high one with RETFIE 1, the low one after a few instructions
// of its own that change W and restore it (so that a high-priority
// interrupt has boundaries inside it to enter at).
struct Planned : Machine {
    Planned() {
        core.bind_host(RECORD_HIGH, [this](Core &c) { note(c, true); }, "record high");
        core.bind_host(RECORD_LOW, [this](Core &c) { note(c, false); }, "record low");
        code.at(HIGH_VECTOR).op(CALL, {int32_t(RECORD_HIGH), 0}).op(RETFIE, {1});
        code.at(LOW_VECTOR)
            .op(MOVWF, {SCRATCH & 0xFF, 0})
            .op(CALL, {int32_t(RECORD_LOW), 0})
            .op(MOVLW, {0x77})
            .op(MOVF, {SCRATCH & 0xFF, 0, 0})
            .op(RETFIE, {0});
        code.at(START);
    }
    void note(Core &c, bool high) {
        // The host routine's own return address is on top, the interrupted one below it.
        entries.push_back({c.stack_entry(c.stack_depth() - 2), high});
    }
    Stop run_planned(InterruptSource source, uint32_t period, uint64_t seed, uint64_t cycle_cap = 100000) {
        core.plan_interrupts({source, period, seed, START, 1000});
        return call(cycle_cap);
    }
    std::vector<Entry> entries;
};

// A routine of straight code, a two-word instruction and a skip: the
// boundaries main's instructions begin at, in the order it runs them.
uint32_t straight_main(CodeWriter &code, std::vector<uint32_t> *boundaries) {
    auto at = [&](auto &&write) {
        boundaries->push_back(code.here());
        write();
    };
    at([&] { code.op(MOVLW, {0x12}); });
    at([&] { code.op(MOVFF, {WREG, 0x123}); });
    at([&] { code.op(ADDLW, {0x01}); });
    at([&] { code.op(BTFSC, {WREG & 0xFF, 0, 0}); });   // W = 0x13: bit 0 set, no skip
    at([&] { code.op(ADDLW, {0x10}); });
    at([&] { code.op(BTFSC, {WREG & 0xFF, 0, 0}); });   // W = 0x23: set again
    at([&] { code.op(INCF, {WREG & 0xFF, 0, 0}); });    // W = 0x24
    at([&] { code.op(BTFSC, {WREG & 0xFF, 0, 0}); });   // bit 0 clear: skips the next
    code.op(SETF, {WREG & 0xFF, 0});
    at([&] { code.op(RETURN, {0}); });
    return code.here();
}

TEST(InterruptPlan, PeriodOneEntersAtEveryBoundaryOfTheRun) {
    for (InterruptSource source : {InterruptSource::High, InterruptSource::Low}) {
        SCOPED_TRACE(interrupt_source_name(source));
        Planned m;
        std::vector<uint32_t> boundaries;
        straight_main(m.code, &boundaries);
        ASSERT_EQ(m.run_planned(source, 1, 3), Stop::Returned) << m.core.stop_reason();
        std::vector<Entry> expected;
        for (uint32_t address : boundaries) expected.push_back({address, source == InterruptSource::High});
        EXPECT_EQ(m.entries, expected);
        EXPECT_EQ(m.core.interrupts_taken(), boundaries.size());
        // Nothing the routines changed is left changed: W, the stored byte.
        EXPECT_EQ(m.core.w(), 0x24);
        EXPECT_EQ(m.core.peek(0x123), 0x12);
        EXPECT_EQ(m.core.stack_depth(), 0u);
        EXPECT_GT(m.core.interrupt_cycles(), 0u);
        EXPECT_EQ(m.core.cycles() - m.core.interrupt_cycles(), 12u);   // main's own: MOVFF, the skip and RETURN 2 each
    }
}

// Both levels at every boundary: the high-priority routine enters inside the
// low-priority one, never the other way round, and each level waits while
// it is in service.
TEST(InterruptPlan, HighPriorityNestsInLowPriorityRoutines) {
    Planned m;
    std::vector<uint32_t> boundaries;
    straight_main(m.code, &boundaries);
    ASSERT_EQ(m.run_planned(InterruptSource::Both, 1, 9), Stop::Returned) << m.core.stop_reason();
    auto in_low = [](uint32_t a) { return a >= LOW_VECTOR && a < LOW_VECTOR + 14; };
    auto in_high = [](uint32_t a) { return a >= HIGH_VECTOR && a < HIGH_VECTOR + 6; };
    int high_in_low = 0, low_entries = 0;
    for (const Entry &e : m.entries) {
        EXPECT_FALSE(in_high(e.address)) << std::hex << e.address;
        if (e.high && in_low(e.address)) ++high_in_low;
        if (!e.high) {
            ++low_entries;
            EXPECT_FALSE(in_low(e.address)) << std::hex << e.address;
        }
    }
    EXPECT_GT(high_in_low, 0);
    EXPECT_EQ(low_entries, int(boundaries.size()));
    EXPECT_EQ(m.core.w(), 0x24);
    EXPECT_EQ(m.core.stack_depth(), 0u);
}

// A seed gives the same boundaries every time; another seed others; a longer
// period fewer interrupts, none before the plan's start.
TEST(InterruptPlan, SeedsAreDeterministic) {
    auto entries_of = [](uint32_t period, uint64_t seed) {
        Planned m;
        // A loop of 200 rounds: INCF, DECFSZ, BRA.
        m.code.op(MOVLW, {200}).op(MOVWF, {0x81, 0});
        uint32_t loop = m.code.here();
        m.code.op(INCF, {0x82, 1, 0}).op(DECFSZ, {0x81, 1, 0}).branch_to(BRA, loop).op(RETURN, {0});
        EXPECT_EQ(m.run_planned(InterruptSource::High, period, seed), Stop::Returned) << m.core.stop_reason();
        EXPECT_EQ(m.core.peek(0xF82), 200);
        EXPECT_EQ(m.core.interrupts_taken(), m.entries.size());
        return m.entries;
    };
    const std::vector<Entry> first = entries_of(16, 5);
    EXPECT_EQ(entries_of(16, 5), first);
    EXPECT_NE(entries_of(16, 6), first);
    // 200 rounds of 4 cycles with a due time 1..16 cycles after each return.
    EXPECT_GE(first.size(), 800u / 17);
    EXPECT_LE(first.size(), 800u / 2);
    EXPECT_GT(entries_of(4, 5).size(), first.size());
    for (const Entry &e : first) EXPECT_GE(e.address, START);

    Planned never;
    never.code.op(RETURN, {0});
    never.core.plan_interrupts({InterruptSource::High, 1, 1, START + 0x100, 1000});
    EXPECT_EQ(never.call(), Stop::Returned);
    EXPECT_EQ(never.core.interrupts_taken(), 0u);
}

// The cycle cap counts main's cycles alone; a routine that does not return
// within the plan's cap ends the run.
TEST(InterruptPlan, CapsWithRoutines) {
    Planned m;
    std::vector<uint32_t> boundaries;
    straight_main(m.code, &boundaries);
    EXPECT_EQ(m.run_planned(InterruptSource::Low, 1, 1, 15), Stop::Returned) << m.core.stop_reason();

    Planned looping;
    looping.code.at(HIGH_VECTOR).branch_to(BRA, HIGH_VECTOR);
    looping.code.at(START).op(NOP).op(RETURN, {0});
    EXPECT_EQ(looping.run_planned(InterruptSource::High, 2, 1), Stop::CycleCap);
    EXPECT_NE(looping.core.stop_reason().find("has not returned"), std::string::npos) << looping.core.stop_reason();
    EXPECT_LT(looping.core.cycles(), 1100u);
}

}  // namespace
}  // namespace bench
