// The choice between a division's sequence and the math library's call.
//
// The model, per division or remainder by a constant d of n bytes:
//   - the call costs about 6n + 2 words (the operands staged into the
//     library's places, the CALL, the result taken back) and as many
//     cycles, plus the routine's own: a shift-and-subtract loop of 8n
//     turns of about 7 + 5n cycles and some 30 cycles around it, 12n + 8
//     more for the signs of a signed division (126 cycles for 8 bits, 302
//     for 16, 558 for 24, 894 for 32, unsigned);
//   - the sequence costs its words (o18DivideByConstantWords) and about as
//     many cycles (it is straight-line code of one-cycle instructions but
//     MOVFF);
//   - the statement runs R times per run of its function (the loops around
//     it: 16 turns a loop, nested ones multiplied, an endless loop once and
//     the other loops of a unit that has one 4 times; select/stmtruns);
//   - a word is worth 4 cycles, as in procedural abstraction's model
//     (optimise/opt18-pacost.cpp).
// The sequence is taken where (call cycles - sequence cycles) * R is at
// least 4 * (sequence words - call words): in a loop always, in
// straight-line code where the cycles saved pay for the words added (for
// every division of these widths as it stands; the model still decides).
#include <map>
#include <tuple>

#include "codegen/gen18-constdiv.h"
#include "ir/pcodell.h"
#include "translate/trnexprtypes.h"

namespace {

uint32_t s_statement_runs = 1;

constexpr int WORD_CYCLES = 4;

int s_call_words(int n) { return 6 * n + 2; }

long s_routine_cycles(int n, bool is_signed) {
    long cycles = 30 + 8L * n * (7 + 5 * n);
    return is_signed ? cycles + 12 * n + 8 : cycles;
}

// The sequence's words, computed once per operation.
int s_sequence_words(const o18_division &op) {
    static std::map<std::tuple<int, bool, bool, bool, uint32_t>, int> known;
    auto key = std::make_tuple(op.bytes, op.is_signed, op.remainder, op.exact, op.divisor);
    auto found = known.find(key);
    if (found != known.end())
        return found->second;
    int words = o18DivideWords(op);
    known.emplace(key, words);
    return words;
}

bool s_power_of_two(uint32_t d) { return d != 0 && (d & (d - 1)) == 0; }

// A compound assignment's operator (x /= k, x %= k).
bool s_compound(int opcode) { return opcode >= I_MUL8AS && opcode <= I_MOD32AU; }

// Whether the node reads a volatile object in place.
bool s_volatile_read(const pcodell_t *node) {
    return node && isPcodellIndirection(node) && trn_is_volatile_type(node->type);
}

// Divisors that other rules compute in line as well, in the ways that suit
// their places best: 8 bits in W by 1, by -1 and (unsigned) by a power of
// two, and so korvash-traditional's compound assignments of every width on
// their targets (through FSR0 and TBLPTR too); a byte widened to 16 bits
// halved; a 32-bit unsigned value by 256 (its bytes moved, which a volatile
// value may not be: its low byte would go unread).
bool s_left_to_other_rules(const pcodell_t *node, const o18_division &op) {
    uint32_t d = op.divisor;
    uint32_t minus_one = op.bytes >= 4 ? 0xFFFFFFFFu : (1u << (8 * op.bytes)) - 1;
    bool in_line = d == 1 || (op.is_signed && d == minus_one) || (!op.is_signed && s_power_of_two(d));
    if (op.bytes == 1 || (in_line && s_compound(node->opcode)))
        return in_line;
    if (op.bytes == 2)
        return d == 2 && !op.remainder && node->left && node->left->opcode == I_C8TO16U;
    if (op.bytes == 4)
        return !op.is_signed && !op.remainder && d == 256 && !s_volatile_read(node->left);
    return false;
}

}  // namespace

void o18SetStatementRuns(uint32_t runs) { s_statement_runs = runs ? runs : 1; }

bool o18DivideByMultiplyingOp(const o18_division &op) {
    if (op.divisor == 0)
        return false;  // a division by zero is the library's
    int words = s_sequence_words(op);
    if (words < 0)
        return false;
    int n = op.bytes;
    long call_cycles = s_call_words(n) + s_routine_cycles(n, op.is_signed);
    long saved = (call_cycles - words) * long(s_statement_runs);
    return saved >= long(WORD_CYCLES) * (words - s_call_words(n));
}

bool o18DivideByMultiplying(const pcodell_t *node) {
    o18_division op;
    if (!o18DivisionOf(node, &op) || s_left_to_other_rules(node, op))
        return false;
    return o18DivideByMultiplyingOp(op);
}
