/*
 * Turns a text dump into sections and symbols in one pass over its lines, with small queries over
 * the result. Heading lines switch a mode that decides how the lines after them are read, while
 * relocation and line-number entries are recognised by their prefix in any mode. Names held in the
 * string table are noted as offsets during the pass and filled in after the last line, so the
 * strings may come after everything that refers to them.
 */
#include "coffdump_text.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

bool starts_with(const std::string &text, const std::string &prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// "a=1, b=0x2, c=x (note)" into {a: 1, b: 0x2, c: x}: a key is the word
// before '=', its value the text after it up to the next comma or blank.
std::map<std::string, std::string> fields_of(const std::string &text) {
    // For "s_flags=0x20, s_size=4" the first '=' walks back to "s_flags" and forward to the comma,
    // giving "0x20"; the blank before "s_size" stops the second key. Brackets count as key
    // characters, so an indexed name keeps its index. A repeated key keeps its last value.
    std::map<std::string, std::string> fields;
    for (size_t eq = text.find('='); eq != std::string::npos; eq = text.find('=', eq + 1)) {
        size_t key_start = eq;
        while (key_start > 0 && (std::isalnum(static_cast<unsigned char>(text[key_start - 1])) ||
                                 text[key_start - 1] == '_' || text[key_start - 1] == '[' ||
                                 text[key_start - 1] == ']'))
            --key_start;
        size_t value_end = text.find_first_of(", ", eq + 1);
        if (value_end == std::string::npos) value_end = text.size();
        fields[text.substr(key_start, eq - key_start)] = text.substr(eq + 1, value_end - eq - 1);
    }
    return fields;
}

// Clears *ok on a missing key and never sets it, so a run of calls can share one flag that is
// tested once at the end. Base 0 takes 0x as hex, a leading 0 as octal and the rest as decimal.
uint32_t number(const std::map<std::string, std::string> &fields, const std::string &key,
                bool *ok) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        *ok = false;
        return 0;
    }
    return static_cast<uint32_t>(std::strtol(it->second.c_str(), nullptr, 0));
}

// A name printed as "_n_name=X" or, when it lives in the string table, as
// "_n_offset=N" ("_s_name" and "_s_offset" for sections).
struct PendingName {
    bool in_strings = false;
    uint32_t offset = 0;
};

// A direct name wins and is written at once; otherwise the offset is handed back for
// parse_coffdump to look up. With neither key, *name stays as it was.
PendingName name_of(const std::map<std::string, std::string> &fields, const std::string &name_key,
                    const std::string &offset_key, std::string *name) {
    PendingName pending;
    auto direct = fields.find(name_key);
    if (direct != fields.end()) {
        *name = direct->second;
        return pending;
    }
    auto offset = fields.find(offset_key);
    if (offset != fields.end()) {
        pending.in_strings = true;
        pending.offset = static_cast<uint32_t>(std::strtoul(offset->second.c_str(), nullptr, 0));
    }
    return pending;
}

}  // namespace

uint16_t DumpSection::word(uint32_t address) const {
    // Both bytes of the word must lie in the raw data: with 4 bytes at paddr 0x100, 0x102 is the
    // last readable address and 0x103 gives 0xFFFF.
    if (address < paddr || address - paddr + 1 >= raw.size()) return 0xFFFF;
    uint32_t at = address - paddr;
    return static_cast<uint16_t>(raw[at] | raw[at + 1] << 8);
}

uint32_t DumpSymbol::aux_field(const std::string &field) const {
    auto it = aux_fields.find(field);
    return it == aux_fields.end() ? 0xFFFFFFFFu
                                  : static_cast<uint32_t>(std::strtoul(it->second.c_str(), nullptr, 0));
}

// Compares the stored index, not the position in the vector: auxiliary entries are folded away, so
// the two can differ. The pointer refers into the symbols vector and lasts only until that vector
// changes.
const DumpSymbol *CoffDump::symbol_at(uint32_t index) const {
    for (const DumpSymbol &s : symbols)
        if (static_cast<uint32_t>(s.index) == index) return &s;
    return nullptr;
}

std::vector<const DumpSymbol *> CoffDump::named(const std::string &name) const {
    std::vector<const DumpSymbol *> found;
    for (const DumpSymbol &s : symbols)
        if (s.name == name) found.push_back(&s);
    return found;
}

std::vector<const DumpSection *> CoffDump::with_flags(uint32_t mask) const {
    std::vector<const DumpSection *> found;
    // A mask of 0 matches every section.
    for (const DumpSection &s : sections)
        if ((s.flags & mask) == mask) found.push_back(&s);
    return found;
}

// Appends to *dump without clearing it, and a failure leaves the records read so far in place.
// Lines that fit no mode are skipped.
bool parse_coffdump(const std::string &text, CoffDump *dump, std::string *error) {
    enum class Mode { Headers, Section, Raw, Symbols, Strings } mode = Mode::Headers;
    std::map<std::string, std::string> header;
    std::vector<PendingName> section_names, symbol_names;
    std::map<uint32_t, std::string> strings;
    std::istringstream lines(text);
    int line_number = 0;
    auto fail = [&](const std::string &why) {
        *error = "coffdump line " + std::to_string(line_number) + ": " + why;
        return false;
    };
    // The header fields gathered so far become the current section's.
    auto close_header = [&]() {
        // Acts only while a section header is open, so a later heading doesn't close it again and
        // push a second name; section_names pairs with sections by position.
        if (mode != Mode::Section || dump->sections.empty()) return true;
        DumpSection &s = dump->sections.back();
        bool ok = true;
        s.flags = number(header, "s_flags", &ok);
        s.size = number(header, "s_size", &ok);
        s.paddr = number(header, "s_paddr", &ok);
        section_names.push_back(name_of(header, "_s_name", "_s_offset", &s.name));
        return ok;
    };
    for (std::string line; std::getline(lines, line);) {
        ++line_number;
        if (line == "Section Header:") {
            // Must run before emplace_back, since it fills the last section; clearing the map then
            // keeps old fields from passing for the new section's.
            if (!close_header()) return fail("section header without its fields");
            dump->sections.emplace_back();
            header.clear();
            mode = Mode::Section;
        } else if (line == "Raw Data:") {
            if (!close_header()) return fail("section header without its fields");
            mode = Mode::Raw;
        } else if (line == "Symbol Table:") {
            if (!close_header()) return fail("section header without its fields");
            mode = Mode::Symbols;
        } else if (line == "String Table:") {
            // Tested ahead of the modes, so that an entry following raw data isn't read as hex
            // digits.
            mode = Mode::Strings;
        } else if (starts_with(line, "Line Number: ") || starts_with(line, "Relocation: ")) {
            if (dump->sections.empty()) return fail("entry outside a section");
            auto f = fields_of(line);
            bool ok = true;
            if (line[0] == 'L') {
                DumpLineNumber l;
                l.srcndx = number(f, "l_srcndx", &ok);
                l.lnno = number(f, "l_lnno", &ok);
                l.paddr = number(f, "l_paddr", &ok);
                l.fcnndx = number(f, "l_fcnndx", &ok);
                dump->sections.back().line_numbers.push_back(l);
            } else {
                DumpRelocation r;
                r.vaddr = number(f, "r_vaddr", &ok);
                r.symndx = number(f, "r_symndx", &ok);
                // Narrowing to 16 bits restores the sign: 0xFFFE becomes -2.
                r.offset = static_cast<int16_t>(number(f, "r_offset", &ok));
                r.type = static_cast<int>(number(f, "r_type", &ok));
                dump->sections.back().relocations.push_back(r);
            }
            if (!ok) return fail("incomplete entry: " + line);
        } else if (mode == Mode::Section) {
            for (auto &[key, value] : fields_of(line)) header[key] = value;
        } else if (mode == Mode::Raw) {
            std::string hex;
            for (char c : line)
                if (!std::isspace(static_cast<unsigned char>(c))) hex += c;
            // Whitespace is already dropped, so "0A 1B" is two bytes and a blank line adds none.
            if (hex.size() % 2) return fail("odd raw data: " + line);
            for (size_t i = 0; i < hex.size(); i += 2)
                dump->sections.back().raw.push_back(
                    static_cast<uint8_t>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
        } else if (mode == Mode::Symbols && starts_with(line, "Index[")) {
            size_t close = line.find("]=");
            if (close == std::string::npos) return fail("symbol line: " + line);
            // Skips the six characters of "Index["; atoi stops at the bracket.
            int index = std::atoi(line.c_str() + 6);
            std::string body = line.substr(close + 2);
            if (starts_with(body, "Symbol: ")) {
                DumpSymbol s;
                s.index = index;
                auto f = fields_of(body);
                bool ok = true;
                s.value = number(f, "n_value", &ok);
                s.scnum = static_cast<int16_t>(std::strtol(f["n_scnum"].c_str(), nullptr, 0));
                s.type = number(f, "n_type", &ok);
                s.sclass = static_cast<int>(number(f, "n_sclass", &ok));
                s.numaux = static_cast<int>(number(f, "n_numaux", &ok));
                if (!ok) return fail("incomplete symbol: " + line);
                symbol_names.push_back(name_of(f, "_n_name", "_n_offset", &s.name));
                dump->symbols.push_back(s);
            } else {
                if (dump->symbols.empty()) return fail("aux entry without its symbol");
                // With several auxiliary entries, the last one replaces those before it.
                dump->symbols.back().aux = body;
                dump->symbols.back().aux_fields = fields_of(body);
            }
        } else if (mode == Mode::Strings && starts_with(line, "Offset[")) {
            size_t close = line.find("]= ");
            if (close == std::string::npos) return fail("string line: " + line);
            // Keeps the rest of the line whole, blanks included, unlike fields_of, which ends a
            // value at a blank.
            strings[static_cast<uint32_t>(std::atoi(line.c_str() + 7))] = line.substr(close + 3);
        }
    }
    for (size_t i = 0; i < section_names.size() && i < dump->sections.size(); ++i)
        if (section_names[i].in_strings) dump->sections[i].name = strings[section_names[i].offset];
    // Each symbol pushed one pending name, so the indexes match. An offset absent from the table
    // yields an empty name, not a failure.
    for (size_t i = 0; i < symbol_names.size(); ++i)
        if (symbol_names[i].in_strings) dump->symbols[i].name = strings[symbol_names[i].offset];
    return true;
}
