// Code side of the emitter: functions, blocks, instruction words,
// relocations against defined, later and undefined symbols, line numbers,
// absolute code sections and activation records.
#include <gtest/gtest.h>

#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "emit_test_base.h"
#include "support/cerror.h"

// Every instruction must name a path that has a .file item, or the emitter aborts, so each test
// enters this one with u.file() before adding code.
static const char *const s_main = "/src/main.c";

// A branch as branch resolution leaves it: the target label as a relocated
// symbol operand.
static ins *s_branch_to(symbol *label) {
    ins *record = inst_create();
    record->opcode = BRA;
    record->operand[0].type = SYMBOL_OP;
    // The symbol must be set: a relocated operand without one ends the run with fatal error 100.
    record->operand[0].data.symbol.sym = label;
    record->operand[0].reloct = RELOCT_BRA_RCALL;
    return record;
}

// The unit is described twice: the master list carries symbols and scopes, the code lists carry
// instructions. Each function therefore has a begin and an end in both, with matching lines.
TEST_F(EmitTest, FunctionsBlocksCodeAndUndefinedSymbols) {
    emit_unit u;
    sym_section *code = nullptr;
    u.section(SCN_UDATA, ".udata_t.o");
    u.section(SCN_IDATA, ".idata_t.o");
    u.section(SCN_ROMDATA, ".romdata_t.o");
    code = u.section(SCN_CODE, ".code_t.o");
    u.file(s_main, 0);
    symbol *g = u.var("g", u.basic(BT_INT), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);
    symbol *ext = u.external("ext", u.derived(FUNCTION_TYPE, u.basic(BT_INT)));
    // label() leaves lbl out of the master list, as external() does ext. place() positions lbl
    // after the branch to it; ext is never placed and stays undefined.
    symbol *lbl = u.label("__tmplbl_0");

    // void main8(void) { { auto int local; ... } }
    symbol *main8 = u.function("main8", u.derived(FUNCTION_TYPE, u.basic(BT_VOID)));
    u.begin_function(main8, 10, s_main);
    u.block(SYM_BLOCK_BEGIN, 10, s_main);
    symbol *local = u.var("local", u.basic(BT_INT), LINK_NONE, AUTO);
    local->data.var.offset = 3;
    u.block(SYM_BLOCK_END, 20, s_main);
    u.end_function(main8, 20, s_main);
    // static void f2(void) {}
    symbol *f2 = u.function("f2", u.derived(FUNCTION_TYPE, u.basic(BT_VOID)), LINK_INTERNAL);
    u.begin_function(f2, 30, s_main);
    u.end_function(f2, 31, s_main);
    // #pragma code abscode=0x100 and void isr(void) there
    sym_section *abscode = u.section(SCN_CODE, "abscode", SCN_ABSOLUTE, 0x100);
    symbol *isr = u.function("isr", u.derived(FUNCTION_TYPE, u.basic(BT_VOID)));
    u.begin_function(isr, 40, s_main);
    u.end_function(isr, 44, s_main);

    u.add(code, objBeginFunct(main8, 10, s_main));
    u.inst(code, i18_MOVLW(5), 11, s_main);
    u.inst(code, i18_MOVWF(g, 1), 12, s_main);
    u.inst(code, s_branch_to(lbl), 13, s_main);
    // One call takes two instruction words, so both are queued back to back with the same target
    // and line.
    u.inst(code, i18_CALL(ext, 0, 0), 14, s_main);
    u.inst(code, i18_CALL2(ext, 0), 14, s_main);
    u.place(code, lbl);
    u.add(code, objNop());  // a no-op element places nothing
    u.inst(code, i18_RETURN(0), 0, s_main);
    u.add(code, objEndFunct(main8, 20, s_main));
    u.add(code, objBeginFunct(f2, 30, s_main));
    u.inst(code, i18_NOP(), 30, s_main);
    u.add(code, objEndFunct(f2, 31, s_main));
    u.add(abscode, objBeginFunct(isr, 40, s_main));
    // Each word takes two bytes, so from the section's start at 0x100 the NOPs stand at 0x100 and
    // 0x102 and the MOVWF at 0x104.
    u.inst(abscode, i18_NOP(), 41, s_main);
    u.inst(abscode, i18_NOP(), 42, s_main);
    u.inst(abscode, i18_MOVWF(g, 0), 43, s_main);
    u.add(abscode, objEndFunct(isr, 44, s_main));

    emit_run(obj.c_str());
    expect_dump("functions", dump_from(emit_dump(obj.c_str()), "Section Header:"));
}

TEST_F(EmitTest, OverlayLocalsGoToTheFunctionsActivationRecord) {
    emit_unit u;
    u.section(SCN_UDATA, ".udata_t.o");
    sym_section *code = u.section(SCN_CODE, ".code_t.o");
    u.file(s_main, 0);
    symbol *ovl = u.function("ovl", u.derived(FUNCTION_TYPE, u.basic(BT_VOID)));
    ovl->has_overlay_locals = 1;
    u.begin_function(ovl, 5, s_main);
    u.var("tmp", u.basic(BT_INT), LINK_NONE, SC_OVERLAY);
    // An int takes two bytes and a char one, so tmp lies at 0 and tmp2 at 2, which makes the
    // record 3 bytes long.
    u.var("tmp2", u.basic(BT_CHAR), LINK_NONE, SC_OVERLAY);
    u.end_function(ovl, 6, s_main);
    u.add(code, objBeginFunct(ovl, 5, s_main));
    u.inst(code, i18_NOP(), 5, s_main);
    u.add(code, objEndFunct(ovl, 6, s_main));

    emit_run(obj.c_str());
    std::string dump = emit_dump(obj.c_str());
    // Third section: "t.o:ovl", an activation record reserving 3 bytes.
    std::string third = dump_from(dump_from(dump_from(dump, "Section Header:").substr(1),
                                            "Section Header:").substr(1),
                                  "Section Header:");
    EXPECT_EQ(third.substr(0, third.find("Symbol Table:")),
              "Section Header:\n_s_offset=37\ns_paddr=0x00000000\ns_vaddr=0x00000000\n"
              "s_size=0x00000003\ns_scnptr=0x00000000\ns_relptr=0x00000000\n"
              "s_lnnoptr=0x00000000\ns_nreloc=0\ns_nlnno=0\ns_flags=0x00010000\n\nRaw Data:\n");
    // String table names start at offset 4 and end in a zero byte: .udata_t.o takes 11 bytes,
    // .code_t.o 10 and /src/main.c 12, so the next name starts at 4 + 11 + 10 + 12 = 37.
    EXPECT_NE(dump.find("Offset[37]= t.o:ovl\n"), std::string::npos);
    EXPECT_NE(dump.find("x_lnnoptr=0x0000009e, x_endndx=0\nx_actscnum=3\n"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("_n_name=tmp, n_value=0x00000000, n_scnum=3, n_type=0x0004, n_sclass=3"),
              std::string::npos);
    EXPECT_NE(dump.find("_n_name=tmp2, n_value=0x00000002, n_scnum=3, n_type=0x0002, n_sclass=3"),
              std::string::npos);
}

TEST_F(EmitTest, FarVariableInAccessSectionIsWarnedAndStillWritten) {
    emit_unit u;
    u.section(SCN_UDATA, ".acs", SCN_ACCESS);
    u.section(SCN_CODE, ".code_t.o");
    u.file(s_main, 0);
    // A near variable belongs in an access section and must add nothing to the output, which is
    // compared whole below.
    u.var("nearok", u.basic(BT_CHAR, TM_SIGNED, RAM_LOC, NEAR_RANGE), LINK_EXTERNAL, SC_NONE,
          SYM_TENTATIVE);
    u.var("farvar", u.basic(BT_CHAR), LINK_EXTERNAL, SC_NONE, SYM_TENTATIVE);
    // The current position is set away from farvar's own, to show that the warning uses the
    // symbol's file and line and that the emitter leaves this position as it was.
    strcpy(yyfilename, "/src/other.c");
    yylineno = 99;
    testing::internal::CaptureStdout();
    emit_run(obj.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "/src/main.c:7:Warning [2001] non-near symbol 'farvar' declared in access "
                   "section '.acs'\n");
    EXPECT_STREQ(yyfilename, "/src/other.c");
    EXPECT_EQ(yylineno, 99);
    // nearok takes byte 0, so the value 1 shows that farvar still got its place after the warning.
    EXPECT_NE(emit_dump(obj.c_str()).find("_n_name=farvar, n_value=0x00000001, n_scnum=1"),
              std::string::npos);
}
