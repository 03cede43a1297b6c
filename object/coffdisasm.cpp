// Disassembly of an object's code sections (coffdisasm.h). The object is
// read as it is: nothing here trusts an index, offset or name of it beyond
// what its tables hold, so that a damaged object prints what can be read.
#include "object/coffdisasm.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>

#include "codegen/inst.h"
#include "device/teshinst.h"
#include "object/coffutil.h"

namespace {

std::string s_string_at(const Coff *c, uint32_t offset) {
    char field[8] = {};
    coff_set_name_offset(field, offset);
    return coff_name_text(c, field);
}

// What the symbol table tells the disassembly of one section.
struct s_section_symbols {
    std::map<uint32_t, std::vector<coff_disasm_line::label>> labels;  // by address
};

// The source file of every .file entry by its index.
std::map<uint32_t, std::string> s_source_files(const Coff *c) {
    std::map<uint32_t, std::string> files;
    const uint32_t count = c->symbols ? c->fhdr.f_nsyms : 0;
    for (uint32_t i = 0; i < count; i++) {
        syment s;
        coff_decode_syment(&c->symbols[i], &s);
        if (s.n_sclass == COFF_C_FILE && s.n_numaux > 0 && i + 1 < count) {
            auxent a;
            coff_decode_auxent(&c->symbols[i + 1], COFF_AUX_FILE, &a);
            files[i] = s_string_at(c, a.x_file.x_offset);
        }
        i += s.n_numaux;
    }
    return files;
}

// The functions and labels of section `number` (1-based) by address.
s_section_symbols s_labels_of(const Coff *c, int number, const std::vector<std::string> &names) {
    s_section_symbols out;
    const uint32_t count = c->symbols ? c->fhdr.f_nsyms : 0;
    for (uint32_t i = 0; i < count; i++) {
        syment s;
        coff_decode_syment(&c->symbols[i], &s);
        const bool named = s.n_sclass == COFF_C_EXT || s.n_sclass == COFF_C_STAT || s.n_sclass == COFF_C_LABEL;
        if (named && s.n_scnum == number)
            out.labels[s.n_value].push_back({names[i], coff_isFcn(&s) != 0});
        i += s.n_numaux;
    }
    return out;
}

std::string s_lower(const char *text) {
    std::string out(text);
    for (char &ch : out)
        ch = (char)tolower((unsigned char)ch);
    return out;
}

std::string s_format(const char *format, unsigned long value) {
    char text[32];
    snprintf(text, sizeof text, format, value);
    return text;
}

// symbol+offset, symbol-offset or the symbol alone.
std::string s_with_offset(const std::string &base, int offset) {
    if (offset == 0)
        return base;
    return base + (offset > 0 ? "+" : "-") + std::to_string(offset > 0 ? offset : -(long)offset);
}

// A relocated operand as the linker computes it: the symbol's address (or
// the named section's size or last address) plus the offset, and for a
// byte of it the function that selects the byte. `literal` tells a literal
// instruction's byte from a file register's field, which takes the low
// byte without saying so.
std::string s_relocated(const std::string &symbol, const reloc &r, bool literal) {
    // A section's size and end name it by a symbol "." + its name.
    const std::string section = symbol.size() > 1 && symbol[0] == '.' ? symbol.substr(1) : symbol;
    const std::string size = s_with_offset("size(" + section + ")", r.r_offset);
    const std::string end = s_with_offset("end(" + section + ")", r.r_offset);
    const std::string plain = s_with_offset(symbol, r.r_offset);
    switch (r.r_type) {
    case RELOCT_HIGH: case RELOCT_MOVLB: return "high(" + plain + ")";
    case RELOCT_UPPER: return "upper(" + plain + ")";
    case RELOCT_LOW: case RELOCT_FILE: return literal ? "low(" + plain + ")" : plain;
    case RELOCT_SCNSIZE_LOW: return "low(" + size + ")";
    case RELOCT_SCNSIZE_HIGH: return "high(" + size + ")";
    case RELOCT_SCNSIZE_UPPER: return "upper(" + size + ")";
    case RELOCT_SCNEND_LOW: return "low(" + end + ")";
    case RELOCT_SCNEND_HIGH: return "high(" + end + ")";
    case RELOCT_SCNEND_UPPER: return "upper(" + end + ")";
    case RELOCT_SCNEND_LFSR: case RELOCT_SCNEND_LFSR2: return end;
    default: return plain;
    }
}

// An operand without relocation.
std::string s_operand_text(const written_operand &op) {
    switch (op.form) {
    case WRITTEN_MISSING: return "???";
    case WRITTEN_INDEXED: return s_format("[0x%lx]", op.value);
    case WRITTEN_NUMBER: break;
    }
    switch (op.letter) {
    case 'd': return op.value ? "F" : "W";
    case 'a': return op.value ? "BANKED" : "ACCESS";
    case 'b': case 's': return s_format("%lu", op.value);
    case 'f': return s_format(op.width <= 2 ? "%lu" : "0x%lx", op.value);
    default: return s_format("0x%lx", op.value);
    }
}

// The written operand that a relocation of the first (second) word of an
// instruction of type `type` fills: the row's operand that has a relocation
// type (the operand the second word carries); -1 when there is none.
int s_relocated_operand(int type, bool second_word) {
    if (second_word)
        return hasWord2(type, ZELTCORE_SET) ? getWord2Arg(type, ZELTCORE_SET) - 1 : -1;
    for (int which = 0; which < 3; which++)
        if (hasOperand(type, ZELTCORE_SET, which) && getOperandReloct(type, ZELTCORE_SET, which) != -1)
            return which;
    return -1;
}

std::string s_symbol_name(const std::vector<std::string> &names, uint32_t index) {
    if (index < names.size() && !names[index].empty())
        return names[index];
    return "<symbol " + std::to_string(index) + ">";
}

}  // namespace

std::string coff_name_text(const Coff *c, const char field[8]) {
    if (!coff_name_is_offset(field))
        return std::string(field, strnlen(field, 8));
    uint32_t offset = coff_name_offset(field), length = coff_strings_length(c);
    if (offset < 4 || offset >= length)
        return "";
    const char *text = reinterpret_cast<const char *>(c->strings) + offset;
    return std::string(text, strnlen(text, length - offset));
}

bool coff_is_extended(const Coff *c) { return (c->fhdr.f_flags & COFF_F_EXTENDED) != 0; }

std::vector<std::string> coff_symbol_names(const Coff *c) {
    const uint32_t count = c->symbols ? c->fhdr.f_nsyms : 0;
    std::vector<std::string> own(count), names(count);
    std::vector<bool> defined(count, false);
    // How many things of the object a name names: each symbol it defines,
    // and one for all the entries of a symbol it does not define.
    std::map<std::string, int> sharing;
    std::map<std::string, bool> undefined;
    std::string function;  // the function whose .bf ... .ef the walk is in
    for (uint32_t i = 0; i < count; i++) {
        syment s;
        coff_decode_syment(&c->symbols[i], &s);
        own[i] = names[i] = coff_name_text(c, s._n_name);
        const bool named = s.n_sclass == COFF_C_EXT || s.n_sclass == COFF_C_STAT || s.n_sclass == COFF_C_LABEL;
        if (named && s.n_scnum > 0) {
            defined[i] = true;
            sharing[own[i]]++;
            // A static of a function: the function's entry comes before its .bf.
            if (s.n_sclass == COFF_C_STAT && !coff_isFcn(&s) && !function.empty())
                names[i] = function + "." + own[i];
            if (coff_isFcn(&s))
                function = own[i];
        } else if (named && !undefined[own[i]]) {
            undefined[own[i]] = true;
            sharing[own[i]]++;
        } else if (s.n_sclass == COFF_C_FCN && own[i] == ".ef") {
            function.clear();
        }
        i += s.n_numaux;
    }
    std::map<std::string, int> qualified;
    for (uint32_t i = 0; i < count; i++)
        if (defined[i] && sharing[own[i]] > 1)
            qualified[names[i]]++;
    for (uint32_t i = 0; i < count; i++) {
        if (!defined[i] || sharing[own[i]] == 1)
            names[i] = own[i];
        else if (qualified[names[i]] > 1 || undefined[names[i]])
            names[i] += "#" + std::to_string(i);
    }
    return names;
}

std::string coff_section_name(const Coff *c, int index) {
    return coff_name_text(c, c->sections[index].hdr._s_name);
}

std::vector<coff_disasm_line> coff_disassemble_section(const Coff *c, int index) {
    std::vector<coff_disasm_line> lines;
    const CoffSection &section = c->sections[index];
    if (getScnType(&section.hdr) != COFF_SCN_CODE || !section.rawdata)
        return lines;
    const bool extended = coff_is_extended(c);
    const std::vector<std::string> names = coff_symbol_names(c);
    const std::map<uint32_t, std::string> files = s_source_files(c);
    const s_section_symbols symbols = s_labels_of(c, index + 1, names);
    std::multimap<uint32_t, const reloc *> relocs;  // by offset in the section
    for (unsigned i = 0; section.relocs && i < section.hdr.s_nreloc; i++)
        relocs.emplace(section.relocs[i].r_vaddr, &section.relocs[i]);
    std::map<uint32_t, const lineno *> line_at;      // by address
    for (unsigned i = 0; section.linenos && i < section.hdr.s_nlnno; i++)
        line_at.emplace(section.linenos[i].l_paddr, &section.linenos[i]);

    const uint32_t base = section.hdr.s_paddr;
    const uint32_t nwords = section.hdr.s_size / 2;
    auto word_at = [&](uint32_t n) { return coff_get16(section.rawdata + 2 * n); };
    lines.reserve(nwords);
    for (uint32_t n = 0; n < nwords;) {
        coff_disasm_line line;
        const uint32_t offset = 2 * n;
        line.address = base + offset;
        line.words[0] = word_at(n);
        const uint16_t second = n + 1 < nwords ? word_at(n + 1) : 0;
        auto named = symbols.labels.find(line.address);
        if (named != symbols.labels.end())
            line.labels = named->second;
        auto source = line_at.find(line.address);
        if (source != line_at.end()) {
            auto file = files.find(source->second->l_srcndx);
            line.file = file != files.end() ? file->second : "";
            line.line = source->second->l_lnno;
        }
        if (!isOpcodeValid(line.words[0], ZELTCORE_SET, extended)) {
            line.mnemonic = "dw";
            line.operands.push_back(s_format("0x%04lx", line.words[0]));
            lines.push_back(std::move(line));
            n++;
            continue;
        }
        // A relocated file operand is never a frame offset: its field, 0
        // until the linker fills it, is no offset.
        auto first = relocs.equal_range(offset);
        written_instruction w;
        disasmOperands(line.address, line.words[0], second, ZELTCORE_SET,
                       extended && first.first == first.second, &w);
        line.nwords = w.words;
        if (w.words == 2)
            line.words[1] = second;
        line.mnemonic = s_lower(getInstName(w.type));
        for (int i = 0; i < w.count; i++)
            line.operands.push_back(s_operand_text(w.operand[i]));
        std::vector<bool> taken(w.count, false);
        for (int word = 0; word < w.words; word++) {
            auto range = relocs.equal_range(offset + 2 * word);
            const int which = s_relocated_operand(w.type, word == 1);
            for (auto it = range.first; it != range.second; ++it) {
                const reloc &r = *it->second;
                const std::string symbol = s_symbol_name(names, r.r_symndx);
                if (which >= 0 && which < w.count && !taken[which]) {
                    const bool literal = w.operand[which].letter == 'k';
                    line.operands[which] = s_relocated(symbol, r, literal);
                    taken[which] = true;
                } else if (which < 0 || which >= w.count) {
                    line.comment += (line.comment.empty() ? "" : "; ") + std::string("relocation ") +
                                    std::to_string(r.r_type) + " of " + s_with_offset(symbol, r.r_offset);
                }
            }
        }
        n += w.words;
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace {

// The lines of source files, read once each; none for a file that cannot
// be read.
class s_sources {
public:
    // The text of the line, its leading blanks left out; "" when unknown.
    std::string text(const std::string &path, unsigned line) {
        auto it = files_.find(path);
        if (it == files_.end()) {
            std::vector<std::string> lines;
            std::ifstream in(path);
            for (std::string l; std::getline(in, l);)
                lines.push_back(l);
            it = files_.emplace(path, std::move(lines)).first;
        }
        if (line == 0 || line > it->second.size())
            return "";
        const std::string &l = it->second[line - 1];
        size_t start = l.find_first_not_of(" \t");
        size_t end = l.find_last_not_of(" \t\r");
        return start == std::string::npos ? "" : l.substr(start, end + 1 - start);
    }

private:
    std::map<std::string, std::vector<std::string>> files_;
};

std::string s_base_name(const std::string &path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The column where mnemonics start: address, two words and the gaps.
constexpr int S_MNEMONIC_COLUMN = 19;

void s_print_line(const coff_disasm_line &line) {
    char words[16];
    if (line.nwords == 2)
        snprintf(words, sizeof words, "%04x %04x", line.words[0], line.words[1]);
    else
        snprintf(words, sizeof words, "%04x", line.words[0]);
    std::string text = line.mnemonic;
    if (!line.operands.empty()) {
        text.resize(std::max<size_t>(text.size() + 1, 8), ' ');
        for (size_t i = 0; i < line.operands.size(); i++)
            text += (i ? ", " : "") + line.operands[i];
    }
    if (!line.comment.empty())
        text += "  ; " + line.comment;
    printf("%06" PRIx32 "  %-9s  %s\n", line.address, words, text.c_str());
}

}  // namespace

void coff_print_disassembly(const Coff *c) {
    printf("Disassembly of '%s', %s instruction set\n", c->name ? c->name : "",
           coff_is_extended(c) ? "extended" : "traditional");
    s_sources sources;
    for (int i = 0; i < c->fhdr.f_nscns; i++) {
        const scnhdr &h = c->sections[i].hdr;
        if (getScnType(&h) != COFF_SCN_CODE)
            continue;
        printf("\nSection %d '%s': %" PRIu32 " bytes", i + 1, coff_section_name(c, i).c_str(), h.s_size);
        if (isScnAbs(&h))
            printf(" at 0x%06" PRIx32, h.s_paddr);
        printf("\n");
        std::string file;
        unsigned source_line = 0;
        for (const coff_disasm_line &line : coff_disassemble_section(c, i)) {
            for (const coff_disasm_line::label &label : line.labels)
                printf("%s%s:\n", label.function ? "\n" : "", label.name.c_str());
            if (line.line != 0 && (line.line != source_line || line.file != file)) {
                file = line.file;
                source_line = line.line;
                std::string text = sources.text(file, source_line);
                printf("%*s; %s:%u%s%s\n", S_MNEMONIC_COLUMN, "", s_base_name(file).c_str(), source_line,
                       text.empty() ? "" : ": ", text.c_str());
            }
            s_print_line(line);
        }
    }
}
