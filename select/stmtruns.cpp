// The runs of a function's statements by the loops around them (the model
// is in the header).
#include "select/stmtruns.h"

#include <algorithm>
#include <unordered_map>

#include "ir/pcodell.h"

namespace {

constexpr uint32_t LOOP_TURNS = 16;
constexpr uint32_t FIRMWARE_LOOP_TURNS = 4;
constexpr uint32_t MOST_RUNS = 4096;

struct s_loop {
    size_t first, last;  // the statements from the label to the last jump back
    bool leaves;         // the function's own flow can leave it
};

bool s_is_return(int opcode) { return opcode >= I_RET && opcode <= I_RETX; }

// The label a jump statement goes to; null for any other statement.
const symbol *s_jump_target(const pcodell_t *tree) {
    return tree->opcode == I_JMP || tree->opcode == I_IF ? tree->data.jmp.label : nullptr;
}

// The function's body statements, after begin up to its I_EFUNCT.
std::vector<const pcodell_t *> s_body(const stmt *begin) {
    std::vector<const pcodell_t *> body;
    for (const stmt *s = begin->next; s && s->tree->opcode != I_EFUNCT; s = s->next) body.push_back(s->tree);
    return body;
}

std::vector<s_loop> s_loops(const std::vector<const pcodell_t *> &body) {
    std::unordered_map<const symbol *, size_t> label_at;
    for (size_t i = 0; i < body.size(); ++i)
        if (body[i]->opcode == I_LABEL) label_at[body[i]->data.label] = i;
    std::unordered_map<size_t, s_loop> by_header;
    for (size_t i = 0; i < body.size(); ++i) {
        const symbol *target = s_jump_target(body[i]);
        auto at = target ? label_at.find(target) : label_at.end();
        if (at == label_at.end() || at->second > i)
            continue;
        s_loop &loop = by_header.try_emplace(at->second, s_loop{at->second, i, false}).first->second;
        loop.last = std::max(loop.last, i);
        loop.leaves |= body[i]->opcode == I_IF;
    }
    std::vector<s_loop> loops;
    for (auto &[header, loop] : by_header) {
        for (size_t i = loop.first; i <= loop.last && !loop.leaves; ++i) {
            if (s_is_return(body[i]->opcode)) {
                loop.leaves = true;
                break;
            }
            const symbol *target = s_jump_target(body[i]);
            auto at = target ? label_at.find(target) : label_at.end();
            loop.leaves = at != label_at.end() && (at->second < loop.first || at->second > loop.last);
        }
        loops.push_back(loop);
    }
    return loops;
}

}  // namespace

bool sel_unit_has_endless_loop(const stmt *list) {
    for (const stmt *s = list; s; s = s->next) {
        if (s->tree->opcode != I_BFUNCT)
            continue;
        for (const s_loop &loop : s_loops(s_body(s)))
            if (!loop.leaves) return true;
    }
    return false;
}

std::vector<uint32_t> sel_statement_runs(const stmt *begin, bool unit_has_endless_loop) {
    std::vector<const pcodell_t *> body = s_body(begin);
    std::vector<uint32_t> runs(body.size(), 1);
    uint32_t turns = unit_has_endless_loop ? FIRMWARE_LOOP_TURNS : LOOP_TURNS;
    for (const s_loop &loop : s_loops(body)) {
        if (!loop.leaves)
            continue;
        for (size_t i = loop.first; i <= loop.last; ++i) runs[i] = std::min(MOST_RUNS, runs[i] * turns);
    }
    return runs;
}
