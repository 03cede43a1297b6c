// The disassembly held against the core (disasm_check.h). The operands are
// read back from their text, so that what is checked is what a reader of the
// disassembly sees.
#include "tests/bench/disasm_check.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <strings.h>
#include <unordered_map>
#include <memory>

#include "device/teshinst.h"
#include "object/coffdisasm.h"
#include "object/coffutil.h"
#include "tests/bench/core.h"
#include "tests/bench/loader.h"

namespace bench {
namespace {

// Bounds the report for one object, since a single wrong shift or table entry could otherwise give
// a line for each instruction that follows.
constexpr size_t MOST_FAILURES = 5;

// The kinds of instruction whose operands the check reads alike.
enum class Form { File, Branch, Call, Goto, Lfsr, Movff, Movsf, Movss, Fields };

// Sorts instructions by how their operands map to the decoded fields. A type that no case names
// falls to Fields, where operands are compared with the op[] entries of the same index, so an
// instruction whose value the core keeps in extra needs a case of its own.
Form form_of(int type) {
    switch (type) {
    case ADDWF: case ADDWFC: case ANDWF: case COMF: case DCFSNZ: case DECF: case DECFSZ:
    case INCF: case INCFSZ: case INFSNZ: case IORWF: case MOVF: case RLCF: case RLNCF:
    case RRCF: case RRNCF: case SUBFWB: case SUBWF: case SUBWFB: case SWAPF: case XORWF:
    case BCF: case BSF: case BTFSC: case BTFSS: case BTG:
    case CLRF: case CPFSEQ: case CPFSGT: case CPFSLT: case MOVWF: case MULWF: case NEGF:
    case SETF: case TSTFSZ:
        return Form::File;
    case BC: case BN: case BNC: case BNN: case BNOV: case BNZ: case BOV: case BZ:
    case BRA: case RCALL:
        return Form::Branch;
    case CALL: return Form::Call;
    case GOTO: return Form::Goto;
    case LFSR: return Form::Lfsr;
    case MOVFF: return Form::Movff;
    case MOVSF: return Form::Movsf;
    case MOVSS: return Form::Movss;
    default: return Form::Fields;
    }
}

// A C number that is the whole text.
bool number_of(const std::string &text, int64_t *value) {
    // strtoll would skip blanks and accept a sign, so the first character has to be a digit: "-5"
    // is no number here. Base 0 reads "0x1F" as 31 and "010" as 8.
    if (text.empty() || !(isdigit(static_cast<unsigned char>(text[0])))) return false;
    errno = 0;
    char *end = nullptr;
    long long n = std::strtoll(text.c_str(), &end, 0);
    // A value out of range sets errno, and text left over, as in "12ab", stops end before the
    // terminator. On failure *value stays as it was, which lets callers keep a default in it.
    if (errno || *end) return false;
    *value = n;
    return true;
}

// The mnemonic, whatever the case of its letters.
bool same_name(const char *mnemonic, const std::string &text) {
    return strcasecmp(mnemonic, text.c_str()) == 0;
}

// Gives what stands between the parentheses when the call is the whole text: "low(buf+1)" with
// "low" gives "buf+1". On a mismatch *inner is left alone, so one string can serve several
// attempts in a row.
bool wrapped(const std::string &text, const std::string &function, std::string *inner) {
    const std::string open = function + "(";
    if (text.size() <= open.size() || text.compare(0, open.size(), open) != 0 || text.back() != ')') return false;
    *inner = text.substr(open.size(), text.size() - open.size() - 1);
    return true;
}

// Evaluates operand texts with the addresses of one object's link. A name
// is the disassembly's name of a symbol-table entry (coff_symbol_names): a
// symbol the object defines is where the link placed its section, one it
// does not define the global of its own name.
class Evaluator {
public:
    // The loader and the object name are kept by reference and the coff as a bare pointer, so all
    // three must outlive the evaluator.
    Evaluator(const Loader &loader, const std::string &object, const Coff *coff)
        : loader_(loader), object_(object), coff_(coff) {
        const std::vector<std::string> names = coff_symbol_names(coff);
        // The index into names is also the index into the symbol table, so nameless entries are
        // skipped but still counted. emplace keeps the first entry if a name occurs twice.
        for (uint32_t i = 0; i < names.size(); ++i)
            if (!names[i].empty()) entry_of_.emplace(names[i], i);
    }

    // A number, a symbol or a section's size(...) or end(...), with an
    // offset, or low(...), high(...), upper(...) of one.
    bool value(const std::string &text, int64_t *out, std::string *error) const {
        std::string inner;
        static const char *const bytes[] = {"low", "high", "upper"};
        for (int b = 0; b < 3; ++b)
            if (wrapped(text, bytes[b], &inner)) {
                // The inner expression is evaluated whole, offset included, before a byte is cut
                // out of it. With buf at 0x12FF, high(buf+1) is therefore 0x13 and not 0x12.
                if (!value(inner, out, error)) return false;
                *out = (*out >> (8 * b)) & 0xFF;
                return true;
            }
        if (number_of(text, out)) return true;
        std::string base = text;
        int64_t offset = 0;
        size_t sign = text.find_last_of("+-");
        // The last sign splits the text if a number follows it: "buf-3" is buf with offset -3.
        // Otherwise the sign is taken as part of the name and the whole text is looked up.
        if (sign != std::string::npos && sign > 0 && number_of(text.substr(sign + 1), &offset)) {
            base = text.substr(0, sign);
            if (text[sign] == '-') offset = -offset;
        }
        if (!address(base, out, error)) return false;
        *out += offset;
        return true;
    }

private:
    bool address(const std::string &base, int64_t *out, std::string *error) const {
        std::string section;
        const bool size = wrapped(base, "size", &section);
        if (size || wrapped(base, "end", &section)) {
            const PlacedSection *placed = placed_section(section);
            if (!placed) {
                *error = "no section " + section;
                return false;
            }
            // Placed entries with the same name and address count as one section, as long as the
            // longest of them. With a start of 0x100 and 0x20 bytes, size(...) is 0x20 and
            // end(...) is 0x11F, the last byte. The end of an empty section is its start, not the
            // byte before it.
            uint32_t bytes = 0;
            for (const PlacedSection &p : loader_.sections())
                if (p.name == placed->name && p.address == placed->address) bytes = std::max(bytes, p.size);
            *out = size ? bytes : placed->address + (bytes ? bytes - 1 : 0);
            return true;
        }
        auto entry = entry_of_.find(base);
        if (entry == entry_of_.end()) {
            *error = "no symbol " + base;
            return false;
        }
        syment s;
        coff_decode_syment(&coff_->symbols[entry->second], &s);
        // n_scnum counts from one, so 1 means sections[0]; zero, negative or too large numbers go
        // on to the lookup by name below. In an absolute section n_value is already the address.
        // Elsewhere it counts from the section's start: value 4 in a section placed at 0x200 gives
        // 0x204.
        if (s.n_scnum > 0 && s.n_scnum <= coff_->fhdr.f_nscns) {
            const scnhdr &h = coff_->sections[s.n_scnum - 1].hdr;
            const PlacedSection *placed = placed_section(coff_section_name(coff_, s.n_scnum - 1));
            if (!placed) {
                *error = base + "'s section was not placed";
                return false;
            }
            *out = isScnAbs(&h) ? s.n_value : placed->address + s.n_value;
            return true;
        }
        // The loader is asked for the name stored in the symbol table, because base is the name
        // that the disassembly gave the entry and need not be the same text.
        const std::string name = coff_name_text(coff_, s._n_name);
        if (const LinkedSymbol *global = loader_.symbol(name)) {
            *out = global->address;
            return true;
        }
        // A section symbol (".name") that nothing defines is its section's start.
        const PlacedSection *placed = name.size() > 1 && name[0] == '.' ? placed_section(name.substr(1)) : nullptr;
        if (!placed) {
            *error = "no address for " + base;
            return false;
        }
        *out = placed->address;
        return true;
    }

    // The section of that name, the object's own first.
    const PlacedSection *placed_section(const std::string &name) const {
        // The first match from any object is a fallback that a later match from this object
        // replaces. Without the preference, a section name used by several objects could resolve
        // to another object's address.
        const PlacedSection *found = nullptr;
        for (const PlacedSection &p : loader_.sections())
            if (p.name == name && (!found || p.object == object_)) found = &p;
        return found;
    }

    const Loader &loader_;
    const std::string &object_;
    const Coff *coff_;
    std::unordered_map<std::string, uint32_t> entry_of_;
};

std::string line_text(const coff_disasm_line &line) {
    std::string text = line.mnemonic;
    for (size_t i = 0; i < line.operands.size(); ++i) text += (i ? ", " : " ") + line.operands[i];
    return text;
}

std::string hex_text(int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<long long>(value));
    return text;
}

// One instruction against the core's decoded form at its linked address.
class LineCheck {
public:
    // The evaluator, the line and the decoded form are held by reference and must live until run()
    // has returned.
    LineCheck(const Evaluator &evaluate, const coff_disasm_line &line, const Decoded &d, int64_t section_shift)
        : evaluate_(evaluate), line_(line), d_(d), shift_(section_shift) {}

    // "" when it agrees, else why not.
    std::string run() {
        const std::vector<std::string> &ops = line_.operands;
        const bool missing = std::find(ops.begin(), ops.end(), "???") != ops.end();
        if (line_.mnemonic == "dw" || missing) {
            expect(d_.type == NO_INSTRUCTION, "the core decodes an instruction (type " + std::to_string(d_.type) + ")");
            return why_;
        }
        // The range is tested first, so getInstName is called just for types from 1 to
        // INSTRUCTION_TYPE_COUNT.
        if (d_.type < 1 || d_.type > INSTRUCTION_TYPE_COUNT || !same_name(getInstName(d_.type), line_.mnemonic))
            return "the core decodes type " + std::to_string(d_.type);
        const instruction_type type = d_.type;
        expect(line_.nwords == (hasWord2(type, ZELTCORE_SET) ? 2 : 1), "its words");
        // In these chains count() comes first, so ops[] is not indexed unless the number of
        // operands is right, and a mismatch ends the chain. The result of a chain is dropped
        // because expect() has already put the message in why_.
        switch (form_of(type)) {
        case Form::File: file(type); break;
        // Branches alone go through program_target(), which shifts a plain number by the section's
        // move. A number in a CALL or GOTO is compared as it is written.
        case Form::Branch: count(1) && equal(ops[0], program_target(ops[0]), d_.extra, "the target"); break;
        case Form::Call:
            count(2) && equal(ops[0], target(ops[0]), d_.extra, "the target") && field(ops[1], 1, "the fast bit");
            break;
        case Form::Goto: count(1) && equal(ops[0], target(ops[0]), d_.extra, "the target"); break;
        case Form::Lfsr: count(2) && field(ops[0], 0, "the FSR") && equal(ops[1], target(ops[1]), d_.extra, "the literal"); break;
        case Form::Movff:
            // The source is cut to 12 bits before it is held against op[0]. If its text did not
            // evaluate, the -1 becomes 0xFFF here, but the error has been recorded by then.
            count(2) && equal(ops[0], target(ops[0]) & 0xFFF, d_.op[0], "the source") &&
                equal(ops[1], target(ops[1]), d_.extra, "the destination");
            break;
        case Form::Movsf:
            count(2) && indexed(ops[0], d_.op[0], "the source") && equal(ops[1], target(ops[1]), d_.extra, "the destination");
            break;
        case Form::Movss:
            count(2) && indexed(ops[0], d_.op[0], "the source") && indexed(ops[1], d_.extra, "the destination");
            break;
        case Form::Fields: {
            size_t n = 0;
            // The instruction table, not the text, says how many operands are due, at most three.
            for (int which = 0; which < 3; ++which) n += hasOperand(type, ZELTCORE_SET, which) ? 1 : 0;
            if (!count(n)) break;
            for (size_t i = 0; i < n; ++i) equal(ops[i], literal(ops[i]), d_.op[i], "operand " + std::to_string(i + 1));
            break;
        }
        }
        return why_;
    }

private:
    // Keeps just the first failure, so a later mismatch that follows from it does not hide the
    // cause. Returning the condition is what lets checks be chained with &&.
    bool expect(bool holds, const std::string &what) {
        if (!holds && why_.empty()) why_ = what;
        return holds;
    }

    bool count(size_t n) {
        return expect(line_.operands.size() == n, std::to_string(line_.operands.size()) + " operands, not " + std::to_string(n));
    }

    // The value of an operand text; a text that does not evaluate fails the
    // line and gives -1.
    int64_t target(const std::string &text) {
        // The evaluator writes v only on success, so -1 survives a failure. Comparing it
        // afterwards does no harm, since the evaluator's error is already the message kept.
        int64_t v = -1;
        std::string error;
        if (!evaluate_.value(text, &v, &error)) expect(false, error);
        return v;
    }

    // A literal: a number as written, a symbol's byte as the field takes it.
    int64_t literal(const std::string &text) {
        // The cut applies to symbols alone: one at 0x345 gives 0x45. A number is not cut, so a
        // written 0x145 does not pass for a field that holds 0x45.
        int64_t v;
        return number_of(text, &v) ? v : target(text) & 0xFF;
    }

    // A branch target written as a number is an address of the object's
    // section, which the link moved.
    int64_t program_target(const std::string &text) {
        // If a section that starts at 0 is placed at 0x800, a written 0x10 means 0x810. A symbol
        // needs no shift, as the evaluator gives linked addresses.
        int64_t v;
        return number_of(text, &v) ? v + shift_ : target(text);
    }

    bool equal(const std::string &text, int64_t written, int64_t decoded, const std::string &what) {
        return expect(written == decoded, what + " " + text + " is " + hex_text(written) + ", the core's " + hex_text(decoded));
    }

    bool field(const std::string &text, int which, const std::string &what) {
        return equal(text, target(text), d_.op[which], what);
    }

    // The brackets are taken off before evaluation, so the offset may be an expression as well as
    // a number. "[]" fails on its length.
    bool indexed(const std::string &text, int64_t decoded, const std::string &what) {
        std::string inner;
        if (!expect(text.size() > 2 && text.front() == '[' && text.back() == ']', what + " " + text + " is no [offset]"))
            return false;
        return equal(text, target(text.substr(1, text.size() - 2)), decoded, what);
    }

    // f,d,a / f,b,a / f,a, or the indexed [k],d / [k],b / [k].
    void file(int type) {
        const std::vector<std::string> &ops = line_.operands;
        // This is the index of the access operand: 2 in f,d,a and 1 in f,a. The indexed form
        // leaves that operand out, so it has `access` operands and the others have one more.
        const int access = hasOperandThree(type, ZELTCORE_SET) ? 2 : 1;
        if (!ops.empty() && ops[0].front() == '[') {
            if (!count(access)) return;
            // d_.extra tells the ways of addressing apart: it equals INDEXED or BANKED, or it is
            // the full data address that an access-bank operand reaches.
            expect(d_.extra == INDEXED, "the core's operand is not indexed") && indexed(ops[0], d_.op[0], "the offset");
        } else {
            if (!count(access + 1)) return;
            const std::string &a = ops[access];
            if (!expect(a == "ACCESS" || a == "BANKED", "the access operand " + a)) return;
            int64_t f;
            if (a == "BANKED") {
                // A banked operand is compared by its byte in op[0], to which literal() reduces a
                // symbol. The bank is not part of the comparison.
                expect(d_.extra == BANKED, "the core's operand is not banked") &&
                    equal(ops[0], literal(ops[0]), d_.op[0], "the file register");
            } else if (number_of(ops[0], &f)) {
                // The access bank: 0x000..0x05F, then 0xF60..0xFFF.
                equal(ops[0], f >= ACCESS_SPLIT ? 0xF00 + f : f, d_.extra, "the access-bank address");
            } else {
                // A symbol evaluates to a whole data address, so it needs none of the mapping that
                // turns a written 0x80 into 0xF80 above.
                equal(ops[0], target(ops[0]), d_.extra, "the access-bank address");
            }
        }
        // The middle operand has index 1 in the indexed form too, since only the access operand is
        // dropped there. F must decode as 1 and W as 0; other text is evaluated as a bit number.
        if (access == 2 && ops.size() >= 2) {
            const std::string &middle = ops[1];
            if (middle == "W" || middle == "F")
                equal(middle, middle == "F", d_.op[1], "the destination");
            else
                field(middle, 1, "the bit");
        }
    }

    const Evaluator &evaluate_;
    const coff_disasm_line &line_;
    const Decoded &d_;
    int64_t shift_;
    std::string why_;
};

}  // namespace

std::string check_disassembly(const std::string &path, const Loader &loader, Core &core) {
    // Declared before the evaluator, which keeps the bare pointer, so the object is freed after
    // the evaluator is gone.
    std::unique_ptr<Coff, void (*)(Coff *)> coff(coff_read(path.c_str()), coff_free);
    if (!coff) return "the object cannot be read again";
    const Evaluator evaluate(loader, path, coff.get());
    std::vector<std::string> failures;
    for (int i = 0; i < coff->fhdr.f_nscns && failures.size() < MOST_FAILURES; ++i) {
        const scnhdr &h = coff->sections[i].hdr;
        if (getScnType(&h) != COFF_SCN_CODE || h.s_size == 0) continue;
        const std::string name = coff_section_name(coff.get(), i);
        const PlacedSection *placed = nullptr;
        // There is no fallback to another object here: a section of the same name from elsewhere
        // would give a wrong shift for the whole section.
        for (const PlacedSection &p : loader.sections())
            if (p.object == path && p.name == name) placed = &p;
        if (!placed) {
            failures.push_back("section " + name + " was not placed");
            continue;
        }
        // The distance the link moved the section. With s_paddr 0 and a placement at 0x800 it is
        // 0x800, and the line at 0x10 is checked against what the core decodes at 0x810.
        const int64_t shift = int64_t(placed->address) - h.s_paddr;
        for (const coff_disasm_line &line : coff_disassemble_section(coff.get(), i)) {
            // The check is made and run in one expression, so a temporary bound to its references
            // lives until run() is done.
            std::string why = LineCheck(evaluate, line, core.decoded(uint32_t(line.address + shift)), shift).run();
            if (why.empty()) continue;
            failures.push_back(name + " " + hex_text(line.address) + " \"" + line_text(line) + "\": " + why);
            // Leaves this section; the condition of the outer loop then ends the walk over the
            // others.
            if (failures.size() == MOST_FAILURES) break;
        }
    }
    std::string text;
    for (const std::string &f : failures) text += (text.empty() ? "" : "\n") + f;
    return text;
}

}  // namespace bench
