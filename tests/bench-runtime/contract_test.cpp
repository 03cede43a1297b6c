// The calling contract of every runtime routine, through the core: names,
// operand and result layout, FSR1, what survives a call and what does not.
#include <gtest/gtest.h>

#include <set>

#include "tests/bench-runtime/caller.h"
#include "tests/bench/runtime.h"

namespace runtime_test {
namespace {

using namespace bench;

struct ShapedRoutine {
    const char *routine;
    Shape shape;
};

// Every stack routine the generated code calls, with its operands and result.
const ShapedRoutine STACK_ROUTINES[] = {
    {"__div08u", {2, 1, 1}},    {"__div08s", {2, 1, 1}},    {"__mod08u", {2, 1, 1}},
    {"__mod08s", {2, 1, 1}},    {"__div16u", {2, 2, 2}},    {"__div16s", {2, 2, 2}},
    {"__mod16u", {2, 2, 2}},    {"__mod16s", {2, 2, 2}},    {"__div24u", {2, 3, 3}},
    {"__div24s", {2, 3, 3}},    {"__mod24u", {2, 3, 3}},    {"__mod24s", {2, 3, 3}},
    {"__div32u", {2, 4, 4}},    {"__div32s", {2, 4, 4}},    {"__mod32u", {2, 4, 4}},
    {"__mod32s", {2, 4, 4}},    {"__mul16", {2, 2, 2}},     {"__mul24", {2, 3, 3}},
    {"__mul32", {2, 4, 4}},     {"__addFP", {2, 4, 4}},     {"__subFP", {2, 4, 4}},
    {"__mulFP", {2, 4, 4}},     {"__divFP", {2, 4, 4}},     {"__castFP32", {1, 4, 4}},
    {"__castFP24", {1, 4, 3}},  {"__castFP16", {1, 4, 2}},  {"__castFP08", {1, 4, 1}},
    {"__cast32sFP", {1, 4, 4}}, {"__cast24sFP", {1, 3, 4}}, {"__cast16sFP", {1, 2, 4}},
    {"__cast08sFP", {1, 1, 4}}, {"__cast32uFP", {1, 4, 4}}, {"__cast24uFP", {1, 3, 4}},
    {"__cast16uFP", {1, 2, 4}}, {"__cast08uFP", {1, 1, 4}}, {"__ltFP", {2, 4, 0}},
    {"__gtFP", {2, 4, 0}},      {"__eqFP", {2, 4, 0}},
};

TEST(RuntimeNames, EveryRoutineOfTheGeneratedCodeOnceAndNothingElse) {
    std::set<std::string> expected{"__pow2x16"};
    for (const ShapedRoutine &entry : STACK_ROUTINES) expected.insert(entry.routine);
    const std::vector<std::string> &names = runtime_routine_names();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    EXPECT_EQ(names.size(), expected.size()) << "a name is listed twice";
}

TEST(RuntimeNames, EveryRoutineIsBoundInProgramMemory) {
    Bench bench;
    std::set<uint32_t> addresses;
    for (const std::string &name : runtime_routine_names()) {
        const LinkedSymbol *symbol = bench.loader.symbol(name);
        ASSERT_NE(symbol, nullptr) << name;
        EXPECT_TRUE(symbol->program) << name;
        addresses.insert(symbol->address);
    }
    EXPECT_EQ(addresses.size(), runtime_routine_names().size()) << "two routines share an address";
}

class StackContract : public testing::TestWithParam<ShapedRoutine> {};

// Operands that are ordinary numbers for every routine: small integers,
// divisors that are not zero, and floats between 1 and 4.
TEST_P(StackContract, KeepsTheContractWithBothSentinelSets) {
    const ShapedRoutine &entry = GetParam();
    for (const Sentinels &sentinels : SENTINEL_SETS) {
        StackCaller caller(entry.routine, entry.shape, sentinels);
        caller.call(0x40302010, 0x3F8A0B0C);
        EXPECT_EQ(caller.violation(), "") << "sentinel W 0x" << std::hex << int(sentinels.w);
    }
}

TEST_P(StackContract, RefusesACallWithTooFewBytesOnTheStack) {
    const ShapedRoutine &entry = GetParam();
    Bench bench;
    int short_by_one = entry.shape.operands * entry.shape.operand_bytes - 1;
    Code code;
    for (int i = 0; i < short_by_one; ++i) code.movlw(0x01).movwf(POSTINC1);
    code.call(bench.address_of(entry.routine)).ret();
    EXPECT_EQ(bench.run(code), Stop::HostFailure);
    EXPECT_NE(bench.core.stop_reason().find(entry.routine), std::string::npos) << bench.core.stop_reason();
}

INSTANTIATE_TEST_SUITE_P(EveryStackRoutine, StackContract, testing::ValuesIn(STACK_ROUTINES), RoutineName());

// __pow2x16 works on registers only: the count in W, the result in
// PRODL:PRODH, the software stack untouched.
struct Pow2Case {
    uint8_t count;
    uint16_t expected;
};

TEST(Pow2x16, OneShiftedLeftByTheCountAndZeroFromSixteenOn) {
    const Pow2Case cases[] = {{0, 0x0001},  {1, 0x0002},  {7, 0x0080},  {8, 0x0100}, {9, 0x0200},
                              {14, 0x4000}, {15, 0x8000}, {16, 0x0000}, {17, 0},     {31, 0},
                              {32, 0},      {128, 0},     {255, 0}};
    Bench bench;
    for (const Sentinels &sentinels : SENTINEL_SETS) {
        for (const Pow2Case &c : cases) {
            Sentinels with_count = sentinels;
            with_count.w = c.count;
            Code code = set_registers(with_count);
            for (uint8_t guard : GUARD) code.movlw(guard).movwf(POSTINC1);
            code.append(set_w_and_status(with_count)).call(bench.address_of("__pow2x16")).ret();
            // The byte at FSR1 survives interrupts; the routine must leave it too.
            bench.core.poke(OPERAND_BASE, 0x96);
            ASSERT_EQ(bench.run(code), Stop::Returned) << bench.core.stop_reason();
            Core &core = bench.core;
            EXPECT_EQ(core.peek(PRODL) | core.peek(PRODH) << 8, c.expected) << "count " << int(c.count);
            EXPECT_EQ(core.fsr(1), OPERAND_BASE);
            for (int i = 0; i < GUARD_BYTES; ++i) EXPECT_EQ(core.peek(uint16_t(STACK_BASE + i)), GUARD[i]);
            EXPECT_EQ(core.peek(OPERAND_BASE), 0x96);
            // PROD holds the result, so only W and STATUS must have changed.
            std::string violations = register_violations(core, with_count, CHANGES_W);
            EXPECT_EQ(violations, "") << "count " << int(c.count);
        }
    }
}

}  // namespace
}  // namespace runtime_test
