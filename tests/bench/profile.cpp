/*
 * Turns a run's per-word execution and cycle counts into a text report. One pass over the counts
 * in address order builds the listing and adds each word's cycles to the symbol it falls under;
 * the totals are then ranked and put ahead of the listing. Instructions are decoded from the
 * core's program memory when the report is made, so the core must still hold the program that was
 * profiled.
 */
#include "tests/bench/profile.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>

#include "device/teshinst.h"

namespace bench {
namespace {

std::string format(const char *pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char *pattern, ...) {
    // Longer text is cut to 255 characters.
    char text[256];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

// The mnemonic and the raw operand fields of the word at address, and the
// second word's field where the instruction has one.
std::string instruction_text(const Core &core, uint32_t address) {
    const uint16_t word = core.program_word(address);
    const int type = getInstType(word, ZELTCORE_SET);
    std::string text = getInstName(type);
    // A space goes before the first operand printed, whichever field that is, and a comma before
    // later ones.
    const char *separator = " ";
    for (int i = 0; i < 3; ++i) {
        if (i == 0 ? !hasOperandOne(type, ZELTCORE_SET)
                   : i == 1 ? !hasOperandTwo(type, ZELTCORE_SET) : !hasOperandThree(type, ZELTCORE_SET))
            continue;
        text += format("%s0x%X", separator, getOperand(word, ZELTCORE_SET, i));
        separator = ", ";
    }
    if (hasWord2(type, ZELTCORE_SET))
        text += format(" / 0x%X", getOperandOne(core.program_word(address + 2), ZELTCORE_SET));
    return text;
}

}  // namespace

std::string profile_listing(const Core &core, const Loader &loader, const std::vector<Core::WordProfile> &per_word) {
    // Program symbols by address; the first name at an address names it.
    std::map<uint32_t, std::string> names;
    for (const LinkedSymbol &symbol : loader.program_symbols()) names.emplace(symbol.address, symbol.name);
    // The nearest symbol at or below the address: with symbols at 0x100 and 0x140, 0x13E belongs
    // to the first. Addresses below every symbol give "?".
    auto owner = [&](uint32_t address) -> std::string {
        auto it = names.upper_bound(address);
        return it == names.begin() ? "?" : std::prev(it)->second;
    };

    uint64_t total = 0;
    std::map<std::string, uint64_t> per_symbol;
    std::string listing;
    std::string current;
    for (uint32_t index = 0; index < per_word.size(); ++index) {
        const Core::WordProfile &word = per_word[index];
        if (!word.executions) continue;
        // Counts are kept per 16-bit word, addresses are in bytes: index 0x80 is address 0x100.
        const uint32_t address = index << 1;
        const std::string name = owner(address);
        if (name != current) listing += name + ":\n";
        current = name;
        total += word.cycles;
        // Symbols at different addresses that share a name share one total.
        per_symbol[name] += word.cycles;
        listing += format("  %06X %9llu %9llu  ", address, (unsigned long long)word.executions,
                          (unsigned long long)word.cycles) +
                   instruction_text(core, address) + "\n";
    }
    std::vector<std::pair<uint64_t, std::string>> ranked;
    for (const auto &[name, cycles] : per_symbol) ranked.emplace_back(cycles, name);
    // Sorting through reverse iterators puts the largest cycle count first.
    std::sort(ranked.rbegin(), ranked.rend());
    std::string out = format("profile: %llu cycles\n", (unsigned long long)total);
    for (const auto &[cycles, name] : ranked)
        out += format("  %9llu %5.1f%%  %s\n", (unsigned long long)cycles, total ? 100.0 * cycles / total : 0.0,
                      name.c_str());
    return out + "  address executions cycles  instruction\n" + listing;
}

}  // namespace bench
