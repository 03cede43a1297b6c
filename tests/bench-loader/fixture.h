// Fixture of the loader tests: a core and a loader of one mode, objects
// added from builders, and the instruction records the cases need beyond
// the compiler's builders (branches naming a label).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "codegen/i18inst.h"
#include "codegen/inst.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "tests/bench/core.h"
#include "tests/bench/loader.h"
#include "tests/bench/objbuild.h"

namespace loader_test {

using namespace bench;

constexpr int CYCLE_CAP = 100000;
// A function's n_type: function returning void.
constexpr uint16_t FUNCTION_TYPE = (COFF_DT_FCN << 4) | COFF_T_VOID;

struct Bench {
    explicit Bench(bool extended) : core(extended), loader(extended) {}

    void add(const ObjectBuilder &object, const std::string &name = "test.o") {
        loader.add_object(object.build(name), name);
    }
    // Links; the error text when it fails, "" when it succeeds.
    std::string link_error() { return loader.link(core) ? "" : loader.error(); }
    // Links and runs to the start-up's exit; false (with the test failed)
    // when either does not work out.
    bool link_and_run() {
        if (!loader.link(core)) {
            ADD_FAILURE() << "link failed: " << loader.error();
            return false;
        }
        Stop stop = core.run(CYCLE_CAP);
        if (stop != Stop::Returned) {
            ADD_FAILURE() << "run ended with " << stop_name(stop) << ": " << core.stop_reason();
            return false;
        }
        return true;
    }
    uint32_t address(const std::string &name) const {
        const LinkedSymbol *s = loader.symbol(name);
        EXPECT_NE(s, nullptr) << name;
        return s ? s->address : 0;
    }
    const PlacedSection *placed(const std::string &name) const {
        for (const PlacedSection &s : loader.sections())
            if (s.name == name)
                return &s;
        ADD_FAILURE() << "section " << name << " not placed";
        return nullptr;
    }

    Core core;
    Loader loader;
};

// A relative branch or other one-operand instruction whose operand names a
// symbol with the given relocation type.
inline ins *symbol_operand(int type, symbol *target, int reloct, int32_t offset = 0) {
    ins *record = inst_create();
    record->opcode = type;
    record->operand[0].type = SYMBOL_OP;
    record->operand[0].data.symbol.sym = target;
    record->operand[0].data.symbol.offset = offset;
    record->operand[0].reloct = static_cast<int16_t>(reloct);
    return record;
}

inline void emit(ObjectBuilder &b, std::initializer_list<ins *> records) {
    for (ins *record : records)
        b.inst(record);
}

// MOVFF source, destination as its two records.
inline void movff(ObjectBuilder &b, symbol *src, int32_t src_offset, symbol *dst, int32_t dst_offset) {
    emit(b, {i18_MOVFF(src, src_offset, dst, dst_offset), i18_MOVFF2(src, src_offset, dst, dst_offset)});
}

// A code section holding a global main at its start.
inline void begin_main(ObjectBuilder &b, const std::string &section = "text", uint32_t attributes = 0,
                       uint32_t address = 0) {
    b.section(section, COFF_SCN_CODE, attributes, address);
    b.global("main", FUNCTION_TYPE);
}

// An object with main only: MOVLW value; MOVFF WREG, out; RETURN, and a
// banked udata section holding out.
inline void simple_program(ObjectBuilder &b, uint8_t value = 0x11) {
    b.section("vars", COFF_SCN_UDATA);
    b.global("out", COFF_T_UCHAR);
    b.reserve(1);
    begin_main(b);
    b.inst(i18_MOVLW(value));
    movff(b, WREGsym, 0, b.variable("out"), 0);
    b.inst(i18_RETURN(0));
}

inline std::string hex(uint32_t value) {
    char text[16];
    snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

}  // namespace loader_test
