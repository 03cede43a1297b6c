// Automatic aggregates initialised on the stack: one byte straight into the
// frame, more through FSR0, as listed and as run on the bench core.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "codegen/gen18.h"
#include "codegen/i18inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "frontend/initdata.h"
#include "frontend/symtbl.h"
#include "support.h"
#include "tests/bench/listrun.h"

namespace {

// Items: a value 0..255, or -1 - selector for a byte of the address of the
// test's symbol (-1 low, -2 high, -3 upper).
class Items {
public:
    // Builds the linked list the generator walks. Each record has its own allocation, so the raw
    // next pointers stay valid while the vector grows, but the list lives no longer than this
    // object.
    Items(const std::vector<int> &items, symbol *sym = nullptr, int32_t offset = 0) {
        for (int v : items) {
            auto record = std::make_unique<initial_data>();
            if (v >= 0) {
                record->kind = VALUE_INITIALIZER;
                record->value = static_cast<uint8_t>(v);
            } else {
                record->kind = ADDRESS_INITIALIZER;
                record->sym = sym;
                record->offset = offset;
                // Maps -1, -2 and -3 to byte numbers 0, 1 and 2.
                record->byte_number = -1 - v;
            }
            // The link must be made before the push_back, while back() is still the previous
            // record and record still owns the new one.
            if (!records_.empty())
                records_.back()->next = record.get();
            records_.push_back(std::move(record));
        }
    }
    // An empty list is passed on as a null pointer.
    initial_data *first() const { return records_.empty() ? nullptr : records_.front().get(); }
    // Gives write access to a record, so that a test can spoil one after the list is built; the
    // index is not checked.
    initial_data *at(size_t i) const { return records_[i].get(); }

private:
    std::vector<std::unique_ptr<initial_data>> records_;
};

class InitTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUpCodegen();
        stack_multi_bank_flag = 0;
    }
    void TearDown() override { stack_multi_bank_flag = 0; }
    // Created on the first call, which comes from a test body and so after SetUpCodegen, then
    // shared by the later tests.
    static symbol *Target() {
        static symbol *t = Variable("init_target", 4, FAR_RANGE);
        return t;
    }
    // Frees the code once its text has been copied into lines, so callers can pass a temporary
    // Items and have nothing to release.
    static Lines List(int k, const Items &items) {
        ocode *code = o18InitializeStackBlock(k, items.first(), 7, "t.c");
        Lines lines = Listing(code);
        objFree(code);
        return lines;
    }
};

struct InitCase {
    const char *what;
    int k;
    std::vector<int> items;
    int large_stack;
    Lines expected;
};

void PrintTo(const InitCase &c, std::ostream *out) { *out << c.what; }

class InitListTest : public InitTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(InitListTest, Stores) {
    const InitCase &c = GetParam();
    stack_multi_bank_flag = c.large_stack;
    EXPECT_EQ(List(c.k, Items(c.items, Target())), c.expected);
}

// The sequence depends on the number of items and on k. A single byte at 0 goes through INDF2;
// elsewhere PLUSW2 needs k in W. CLRF and SETF need no value in W, but another value does, so it
// waits in the free byte at FSR1 while W is loaded with k. Several bytes go through FSR0, set to
// FSR2 + k and advanced by POSTINC0. These cases use the small stack, where adding k to the low
// byte needs no carry.
INSTANTIATE_TEST_SUITE_P(
    Blocks, InitListTest,
    ::testing::Values(
        InitCase{"nothing", 3, {}, 0, {}},
        InitCase{"zero_at_0", 0, {0}, 0, {"CLRF INDF2,0"}},
        InitCase{"ff_at_0", 0, {0xFF}, 0, {"SETF INDF2,0"}},
        InitCase{"zero_at_3", 3, {0}, 0, {"MOVLW 3", "CLRF PLUSW2,0"}},
        InitCase{"ff_at_4", 4, {0xFF}, 0, {"MOVLW 4", "SETF PLUSW2,0"}},
        InitCase{"value_at_0", 0, {0x42}, 0, {"MOVLW 66", "MOVWF INDF2,0"}},
        InitCase{"value_at_5", 5, {0x42}, 0,
                 {"MOVLW 66", "MOVWF INDF1,0", "MOVLW 5", "MOVFF INDF1,PLUSW2"}},
        InitCase{"address_high_at_0", 0, {-2}, 0, {"MOVLW high(init_target)", "MOVWF INDF2,0"}},
        InitCase{"address_upper_at_2", 2, {-3}, 0,
                 {"MOVLW upper(init_target)", "MOVWF INDF1,0", "MOVLW 2", "MOVFF INDF1,PLUSW2"}},
        InitCase{"several_at_0", 0, {0, 0xFF, 7, -1, -2}, 0,
                 {"MOVFF FSR2L,FSR0L", "MOVFF FSR2L+1,FSR0L+1", "CLRF POSTINC0,0",
                  "SETF POSTINC0,0", "MOVLW 7", "MOVWF POSTINC0,0", "MOVLW low(init_target)",
                  "MOVWF POSTINC0,0", "MOVLW high(init_target)", "MOVWF POSTINC0,0"}},
        InitCase{"two_at_6", 6, {1, 2}, 0,
                 {"MOVF FSR2L,0,0", "ADDLW 6", "MOVWF FSR0L,0", "MOVFF FSR2L+1,FSR0L+1",
                  "MOVLW 1", "MOVWF POSTINC0,0", "MOVLW 2", "MOVWF POSTINC0,0"}}),
    [](const ::testing::TestParamInfo<InitCase> &info) { return std::string(info.param.what); });

// The offset has to stay inside the low and high operators, since adding 3 can carry into the high
// byte.
TEST_F(InitTest, AnAddressByteKeepsTheItemsOffset) {
    EXPECT_EQ(List(0, Items({-1, -2}, Target(), 3)),
              (Lines{"MOVFF FSR2L,FSR0L", "MOVFF FSR2L+1,FSR0L+1", "MOVLW low(init_target+3)",
                     "MOVWF POSTINC0,0", "MOVLW high(init_target+3)", "MOVWF POSTINC0,0"}));
}

TEST_F(InitTest, EveryElementCarriesThePosition) {
    ocode *code = o18InitializeStackBlock(2, Items({5, 6, 7}).first(), 7, "t.c");
    for (const std::string &p : Positions(code))
        EXPECT_EQ(p, "7 t.c");
    objFree(code);
}

// Covers a bad kind in a list of several items and in a single item, which are stored by different
// sequences, and then a byte number just past the largest valid one, 2.
TEST_F(InitTest, AnItemOfAnotherKindIsAnInternalError) {
    Items several({1, 2});
    several.at(1)->kind = EXPRESSION_INITIALIZER;
    EXPECT_DEATH(o18InitializeStackBlock(0, several.first(), 7, "t.c"), "Internal compiler error");
    Items one({1});
    one.at(0)->kind = EXPRESSION_INITIALIZER;
    EXPECT_DEATH(o18InitializeStackBlock(0, one.first(), 7, "t.c"), "Internal compiler error");
    Items selector({-1, 4}, Target());
    selector.at(0)->byte_number = 3;
    EXPECT_DEATH(o18InitializeStackBlock(0, selector.first(), 7, "t.c"), "Internal compiler error");
}

// ---- on the bench core ------------------------------------------------------------

struct InitRun {
    const char *what;
    int k;
    std::vector<int> items;
    int large_stack;
    uint16_t fsr2;
};

void PrintTo(const InitRun &c, std::ostream *out) { *out << c.what; }

class InitRunTest : public InitTest, public ::testing::WithParamInterface<InitRun> {};

// The frame bytes k, k + 1, ... get the items, address bytes those of the
// linked variable; the bytes around them keep their values, and FSR1 and
// FSR2 do not move (the byte at FSR1 is scratch).
TEST_P(InitRunTest, TheFrameGetsTheBytes) {
    const InitRun &c = GetParam();
    stack_multi_bank_flag = c.large_stack;
    static symbol *pointee = Variable("init_pointee", 2, FAR_RANGE);
    // The offset of 1 applies to each address item, which is why the expected address below is one
    // past the variable's own.
    Items items(c.items, pointee, 1);
    bench::ListRun r(bench::Mode::Traditional);
    r.banked("init_pointee", 2);
    ASSERT_EQ(r.load(o18InitializeStackBlock(c.k, items.first(), 7, "t.c")), "");
    bench::Core &core = r.core();
    // FSR1 is put 0x40 above the frame, outside the 14 bytes compared below, so a value parked at
    // FSR1 cannot disturb the result.
    const uint16_t fsr1 = static_cast<uint16_t>(c.fsr2 + 0x40);
    core.set_fsr(2, c.fsr2);
    core.set_fsr(1, fsr1);
    // The window runs from two bytes below the frame pointer to offset 11; a byte that is not
    // written must still read 0xCC.
    for (int i = -2; i < 12; i++)
        core.poke(static_cast<uint16_t>(c.fsr2 + i), 0xCC);
    ASSERT_EQ(r.run(), "");

    const uint32_t address = r.address("init_pointee") + 1;
    std::vector<int> expected(14, 0xCC), frame;
    // Element 0 of the vector stands for frame offset -2, hence the 2. For six items at k = 5 they
    // fill elements 7 to 12, and 0 to 6 and 13 keep 0xCC. A new case must keep k plus its item
    // count within 12, or the loop writes past the vector.
    int j = c.k + 2;
    // A selector of -2 shifts the address right by 8 and takes its second byte.
    for (int v : c.items)
        expected[j++] = v >= 0 ? v : (address >> (8 * (-1 - v))) & 0xFF;
    for (int i = -2; i < 12; i++)
        frame.push_back(core.peek(static_cast<uint16_t>(c.fsr2 + i)));
    EXPECT_EQ(frame, expected);
    EXPECT_EQ(core.fsr(1), fsr1);
    EXPECT_EQ(core.fsr(2), c.fsr2);
}

// In the last case the frame starts at 0xBFC and the first item goes to offset 5, so the low byte
// sum 0xFC + 5 carries and the bytes belong at 0xC01 onwards. Losing that carry would put them at
// 0xB01.
INSTANTIATE_TEST_SUITE_P(
    Runs, InitRunTest,
    ::testing::Values(InitRun{"zero_at_0", 0, {0}, 0, 0xB10}, InitRun{"ff_at_3", 3, {0xFF}, 0, 0xB10},
                      InitRun{"value_at_0", 0, {0x42}, 0, 0xB10},
                      InitRun{"value_at_9", 9, {0x42}, 0, 0xB10},
                      InitRun{"address_high_at_4", 4, {-2}, 0, 0xB10},
                      InitRun{"several_at_0", 0, {0, 0xFF, 7, -1, -2}, 0, 0xB10},
                      InitRun{"several_at_5_across_banks", 5, {9, 0, -1, -2, 0xFF, 3}, 1, 0xBFC}),
    [](const ::testing::TestParamInfo<InitRun> &info) { return std::string(info.param.what); });

}  // namespace
