// Reads the text that coffdump prints for an object file back into plain
// records, so that end-to-end tests can ask about sections, relocations,
// line numbers and symbols by name.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct DumpRelocation {
    uint32_t vaddr = 0, symndx = 0;
    int offset = 0, type = 0;
};

struct DumpLineNumber {
    uint32_t srcndx = 0, lnno = 0, paddr = 0, fcnndx = 0;
};

struct DumpSection {
    std::string name;
    uint32_t flags = 0, size = 0, paddr = 0;
    std::vector<uint8_t> raw;
    std::vector<DumpRelocation> relocations;
    std::vector<DumpLineNumber> line_numbers;
    // The 16-bit code word at a byte address of the section (low byte
    // first); 0xFFFF outside its raw data.
    uint16_t word(uint32_t address) const;
};

struct DumpSymbol {
    int index = 0;
    std::string name;
    uint32_t value = 0, type = 0;
    int scnum = 0, sclass = 0, numaux = 0;
    // The auxiliary entry's line as coffdump prints it ("Aux Fcn: ..."), and
    // its fields by name.
    std::string aux;
    std::map<std::string, std::string> aux_fields;
    uint32_t aux_field(const std::string &field) const;
};

struct CoffDump {
    std::vector<DumpSection> sections;
    std::vector<DumpSymbol> symbols;  // aux entries folded into their symbol

    // The symbol with this table index, or null.
    const DumpSymbol *symbol_at(uint32_t index) const;
    // Every symbol of this name, in table order.
    std::vector<const DumpSymbol *> named(const std::string &name) const;
    // The sections whose flags include every bit of the mask.
    std::vector<const DumpSection *> with_flags(uint32_t mask) const;
};

// Parses coffdump's output; false with *error on a line it cannot read.
bool parse_coffdump(const std::string &text, CoffDump *dump, std::string *error);
