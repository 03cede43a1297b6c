// The code sections of an object as assembly text: each instruction with its
// address, its words, its mnemonic and operands, the symbols its relocations
// name where the linker fills a field, the source line its line-number entry
// gives and the functions and labels that begin at it. The words are decoded
// through the instruction-set tables (device/teshinst.h) in the mode the
// object was compiled for (the file header's extended flag): in the
// extended mode an access-bank operand below 0x60 is the frame offset [k].
//
// Operands: a file register, literal or address in hexadecimal ("0x1f"), a
// bit number, a fast bit and an FSR number in decimal, the destination W or
// F, the access bit ACCESS or BANKED, a frame offset in brackets ("[0x3]"),
// "???" for the part of a two-word instruction whose second word is no
// second word; a relocated operand is its symbol ("count", "count+1"), a
// byte of an address low(...), high(...) or upper(...), and the size or the
// last address of a section size(NAME) or end(NAME). A relative branch
// writes its target's address. A word that is no instruction of the mode is
// "dw 0xNNNN".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Coff;

// One instruction (or one word that is none).
struct coff_disasm_line {
    uint32_t address = 0;         // byte address: absolute in an absolute section,
                                  // else from the section's start
    uint16_t words[2] = {0, 0};
    int nwords = 1;               // 1, or 2 for a two-word instruction
    std::string mnemonic;         // lower case, as the instruction table names it
    std::vector<std::string> operands;
    std::string comment;          // relocations no operand takes; empty mostly
    // Functions and labels that begin at the address, in symbol-table order.
    struct label {
        std::string name;
        bool function;
    };
    std::vector<label> labels;
    std::string file;             // source file of its line-number entry, as recorded
    unsigned line = 0;            // its source line; 0: none
};

// The text of a name field (a symbol's or a section's): in place, or in the
// string table; "" when its offset leads nowhere.
std::string coff_name_text(const Coff *c, const char field[8]);

// Whether the object was compiled for the extended instruction set.
bool coff_is_extended(const Coff *c);

// The name the disassembly gives each entry of the symbol table ("" for an
// auxiliary entry): its own, but where several functions, variables or
// labels of the object share one, a static defined in a function is
// FUNCTION.NAME, and one that is still not told apart NAME#INDEX with its
// symbol-table index.
std::vector<std::string> coff_symbol_names(const Coff *c);

// The instructions of section `index` (0 to f_nscns - 1), in address order;
// none for a section that is not code.
std::vector<coff_disasm_line> coff_disassemble_section(const Coff *c, int index);

// The name of section `index`, from its header or the string table.
std::string coff_section_name(const Coff *c, int index);

// Prints every code section of the object as assembly on standard output:
// a line naming the object and its mode, then per code section a line with
// its name, number, size and (absolute) address, and its instructions, each
// function's and label's name before its first one and the source line (its
// text, where the file can be read) before the first instruction made from
// it.
void coff_print_disassembly(const Coff *c);
