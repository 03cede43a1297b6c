// Speed of the simulated core: runs an endless loop of mixed instructions
// (byte and bit operations, indirect access, MOVFF, skips, branches, calls,
// table reads, the [k] form) for about a second, then prints simulated
// instructions and cycles per second.
#include <chrono>
#include <cstdio>

#include "device/teshinst.h"
#include "tests/bench/core.h"
#include "tests/bench/encode.h"

using namespace bench;

namespace {

constexpr uint32_t LOOP = 0x200, SUB = 0x400;

void write_program(Core &core) {
    CodeWriter code(core, LOOP);
    code.op(LFSR, {0, 0x100}).op(LFSR, {1, 0x180}).op(LFSR, {2, 0x300})
        .op(MOVLW, {8}).op(MOVWF, {0x80, 0})
        .op(CLRF, {TBLPTRU & 0xFF, 0}).op(CLRF, {TBLPTRH & 0xFF, 0}).op(CLRF, {TBLPTRL & 0xFF, 0});
    uint32_t inner = code.here();
    code.op(MOVF, {POSTINC0 & 0xFF, 0, 0})
        .op(ADDWF, {0x10, 1, 0})                  // [FSR2 + 0x10] in extended mode
        .op(MOVWF, {POSTINC1 & 0xFF, 0})
        .op(MOVFF, {0x310, 0x120})
        .op(RLCF, {0x20, 1, 1})
        .op(BTFSC, {0x20, 3, 1})
        .op(INCF, {0x21, 1, 1})
        .op(CPFSLT, {0x22, 1})
        .op(XORLW, {0x5A})
        .op(TBLRDPOSTINC)
        .op(CALL, {int32_t(SUB), 0})
        .op(DECFSZ, {0x80, 1, 0})
        .branch_to(BRA, inner)
        .op(GOTO, {int32_t(LOOP)});
    CodeWriter(core, SUB).op(ANDLW, {0x3F}).op(SUBWF, {0x23, 1, 1}).op(BNZ, {1}).op(NOP)
        .op(RETURN, {0});
}

}  // namespace

int main() {
    Core core(true);
    write_program(core);
    core.set_pc(LOOP);
    uint64_t cap = 0;
    auto begin = std::chrono::steady_clock::now();
    double seconds = 0;
    while (seconds < 1.0) {
        cap += 10'000'000;
        if (core.run(cap) != Stop::CycleCap) {
            std::printf("unexpected stop: %s (%s)\n", stop_name(core.stopped()), core.stop_reason().c_str());
            return 1;
        }
        core.clear_stop();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    std::printf("%llu instructions, %llu cycles in %.3f s\n",
                static_cast<unsigned long long>(core.instructions()),
                static_cast<unsigned long long>(core.cycles()), seconds);
    std::printf("%.1f million simulated instructions per second\n", core.instructions() / seconds / 1e6);
    std::printf("%.1f million simulated cycles per second\n", core.cycles() / seconds / 1e6);
    return 0;
}
