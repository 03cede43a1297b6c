// The disassembly of code sections (object/coffdisasm.h): its text for an
// object built here, in both instruction-set modes.
#include "object/coffdisasm.h"

#include "coff_test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

void s_put_words(std::vector<unsigned char> &raw, std::initializer_list<uint16_t> words) {
    for (uint16_t w : words) {
        raw.push_back((unsigned char)w);
        raw.push_back((unsigned char)(w >> 8));
    }
}

// An object of two code sections: "code", relocatable, holding function f
// made from lines 3 to 6 of `source` with the label loop, and "vec", absolute
// at 0x8, whose last word starts a CALL without its second word.
Coff *s_object(const std::string &source, bool extended) {
    Coff *c = coff_create();
    TestStrings strings;
    auxent file = {};
    file.x_file.x_offset = strings.add(source.c_str());
    auxent fcn = {};
    std::vector<coff_entry> symbols = {
        test_sym(".file", 0, -2, 0, COFF_C_FILE, 1, strings),   // 0
        test_aux(file, COFF_AUX_FILE),                          // 1
        test_sym("f", 0, 1, 0x20 | COFF_T_VOID, COFF_C_EXT, 1, strings),  // 2
        test_aux(fcn, COFF_AUX_FCN),                            // 3
        test_sym("loop", 6, 1, 0, COFF_C_LABEL, 0, strings),    // 4
        test_sym("counter", 0, 0, COFF_T_INT, COFF_C_EXT, 0, strings),  // 5
        test_sym("callee", 0, 0, 0x20 | COFF_T_VOID, COFF_C_EXT, 0, strings),  // 6
        test_sym("..tmpdata", 0, 0, 0, COFF_C_EXT, 0, strings),  // 7
    };
    TestSection code = {"code", COFF_STYP_TEXT, 0, 0, {}, {}, {}};
    s_put_words(code.raw, {
        0x6E05,          // 0x00 movwf, a 0, f 5
        0x5100,          // 0x02 movf f,W banked: relocated
        0x50E8,          // 0x04 movf 0xe8,W, access bank
        0x8602,          // 0x06 bsf, bit 3, a 0, f 2
        0x0E00,          // 0x08 movlw: relocated
        0xC123, 0xF456,  // 0x0a movff 0x123, 0x456
        0xEC00, 0xF000,  // 0x0e call: relocated
        0xD7F9,          // 0x12 bra to 0x06
        0xEE00, 0xF000,  // 0x14 lfsr 0: relocated
        0x0E00,          // 0x18 movlw: relocated
        0x0012,          // 0x1a return 0
        0x0002,          // 0x1c no instruction
    });
    code.size = (uint32_t)code.raw.size();
    code.relocs = {
        reloc{0x02, 5, 1, 10},   // counter+1
        reloc{0x08, 5, 0, 3},    // high(counter)
        reloc{0x0e, 6, 0, 1},    // callee, both words
        reloc{0x10, 6, 0, 14},
        reloc{0x14, 7, 0, 17},   // the section .tmpdata's start
        reloc{0x16, 7, 0, 18},
        reloc{0x18, 7, -1, 25},  // the low byte of its size, less 1
    };
    code.linenos = {
        lineno{0, 3, 0x00, 0, 2}, lineno{0, 3, 0x02, 0, 2}, lineno{0, 4, 0x04, 0, 2},
        lineno{0, 5, 0x06, 0, 2}, lineno{0, 6, 0x0e, 0, 2}, lineno{0, 5, 0x12, 0, 2},
    };
    TestSection vec = {"vec", COFF_STYP_TEXT | COFF_STYP_ABS, 0, 0x8, {}, {}, {}};
    s_put_words(vec.raw, {0xE8C5, 0xEC12});
    vec.size = (uint32_t)vec.raw.size();
    TestSection data = {"data", COFF_STYP_BSS, 4, 0, {}, {}, {}};
    test_fill(c, {code, data, vec}, symbols, strings);
    c->fhdr.f_flags = extended ? COFF_F_EXTENDED : 0;
    c->name = strdup("golden.o");
    return c;
}

std::string s_disassembly(const std::string &source, bool extended) {
    Coff *c = s_object(source, extended);
    std::string text = test_capture_stdout([&] { coff_print_disassembly(c); });
    coff_free(c);
    return text;
}

std::string s_source(const TestDir &dir) {
    std::string path = dir.file("prog.c");
    std::ofstream(path) << "void f(void)\n{\n    x = 1;\n    y = WREG;\n\tflags |= 8;\n    callee();\n}\n";
    return path;
}

}  // namespace

// Relocated operands (a symbol with an offset, a byte of an address, a
// section's size, both words of a call), the frame offset [k], the access
// bank, a two-word instruction, a branch's target, source lines with their
// text, a function and a label, an absolute section and a second word that
// is missing.
TEST(Disassembly, ExtendedObject) {
    TestDir dir;
    EXPECT_EQ(s_disassembly(s_source(dir), true),
              "Disassembly of 'golden.o', extended instruction set\n"
              "\n"
              "Section 1 'code': 30 bytes\n"
              "\n"
              "f:\n"
              "                   ; prog.c:3: x = 1;\n"
              "000000  6e05       movwf   [0x5]\n"
              "000002  5100       movf    counter+1, W, BANKED\n"
              "                   ; prog.c:4: y = WREG;\n"
              "000004  50e8       movf    0xe8, W, ACCESS\n"
              "loop:\n"
              "                   ; prog.c:5: flags |= 8;\n"
              "000006  8602       bsf     [0x2], 3\n"
              "000008  0e00       movlw   high(counter)\n"
              "00000a  c123 f456  movff   0x123, 0x456\n"
              "                   ; prog.c:6: callee();\n"
              "00000e  ec00 f000  call    callee, 0\n"
              "                   ; prog.c:5: flags |= 8;\n"
              "000012  d7f9       bra     0x6\n"
              "000014  ee00 f000  lfsr    0, ..tmpdata\n"
              "000018  0e00       movlw   low(size(.tmpdata)-1)\n"
              "00001a  0012       return  0\n"
              "00001c  0002       dw      0x0002\n"
              "\n"
              "Section 3 'vec': 4 bytes at 0x000008\n"
              "000008  e8c5       addulnk 0x5\n"
              "00000a  ec12       call    ???, 0\n");
}

// The traditional mode: an access-bank operand below 0x60 is the access
// RAM's, and the extended instructions are no instructions.
TEST(Disassembly, TraditionalObject) {
    TestDir dir;
    const std::string text = s_disassembly(s_source(dir), false);
    EXPECT_EQ(text.substr(0, text.find('\n')), "Disassembly of 'golden.o', traditional instruction set");
    for (const char *line : {"000000  6e05       movwf   0x5, ACCESS\n", "000006  8602       bsf     0x2, 3, ACCESS\n",
                             "000008  e8c5       dw      0xe8c5\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
}

// Without its source file the line is named alone; the structured lines
// carry what the text shows.
TEST(Disassembly, LinesOfASection) {
    Coff *c = s_object("/nonexistent/prog.c", true);
    std::string text = test_capture_stdout([&] { coff_print_disassembly(c); });
    EXPECT_NE(text.find("                   ; prog.c:3\n000000"), std::string::npos) << text;
    std::vector<coff_disasm_line> lines = coff_disassemble_section(c, 0);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[5].address, 0x0au);
    EXPECT_EQ(lines[5].nwords, 2);
    EXPECT_EQ(lines[5].words[1], 0xF456);
    EXPECT_EQ(lines[3].labels.size(), 1u);
    EXPECT_EQ(lines[3].labels[0].name, "loop");
    EXPECT_FALSE(lines[3].labels[0].function);
    EXPECT_EQ(lines[3].line, 5u);
    EXPECT_EQ(lines[3].file, "/nonexistent/prog.c");
    EXPECT_TRUE(coff_disassemble_section(c, 1).empty());   // udata: no code
    coff_free(c);
}
