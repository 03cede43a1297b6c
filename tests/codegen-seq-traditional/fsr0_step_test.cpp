// FSR0 stepped without the extended instructions: a step of FSR0L with its
// carry or borrow taken into FSR0H, no access of the byte FSR0 addresses,
// W kept; run on the core across the ends of a 256-byte page.
#include "codegen/gen18-16.h"
#include "tests/common/codegen_listing.h"
#include "tests/common/sequence_bench.h"

namespace {

using bench::Mode;

class TraditionalFsr0StepTest : public SequenceTest {};

TEST_F(TraditionalFsr0StepTest, StepsTouchNoByte) {
    EXPECT_EQ(Listing(o18StepFSR0(1, AT)), "infsnz FSR0L, 1, 0; incf FSR0L + 1, 1, 0");
    EXPECT_EQ(Listing(o18StepFSR0(-1, AT)), "decf FSR0L, 1, 0; btfss STATUS, 0, 0; decf FSR0L + 1, 1, 0");
    EXPECT_EQ(Listing(o18StepFSR0(0, AT)), "");
    // A member at offset 1 through a pointer.
    EXPECT_EQ(Listing(o18BumpRamPointer(1, AT)), "infsnz FSR0L, 1, 0; incf FSR0L + 1, 1, 0");
}

TEST_F(TraditionalFsr0StepTest, StepsCarryIntoTheHighByte) {
    for (int step : {1, 2, -1, -3}) {
        SequenceBench r(Mode::Traditional);
        ASSERT_EQ(r.load(o18StepFSR0(step, AT)), "");
        for (uint16_t at : {0x000, 0x001, 0x0FE, 0x0FF, 0x100, 0x2FF, 0x300, 0xEFF}) {
            r.core().set_fsr(0, at);
            r.core().set_w(0xA5);
            ASSERT_EQ(r.run(), "");
            EXPECT_EQ(r.core().fsr(0), (at + step) & 0x0FFF) << at << " + " << step;
            EXPECT_EQ(r.core().w(), 0xA5) << at << " + " << step;
        }
    }
}

}  // namespace
