#include "translate/trnframeorder.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "options/options.h"
#include "translate/pcodell.h"
#include "translate/trn18.h"

// The function's automatic locals in the order the frame gave them offsets.
static std::vector<symbol *> s_locals;

void trnNoteFrameLocal(symbol *local) { s_locals.push_back(local); }

// A use at loop depth d weighs 8^d, deep nests capped at 8^4.
static uint64_t s_depth_weight(int depth) { return uint64_t(1) << (3 * std::min(depth, 4)); }

static void s_count_uses(const pcodell_t *tree, uint64_t weight, std::unordered_map<const symbol *, uint64_t> &uses) {
    pcodell_any_node(tree, [&](const pcodell_t *n) {
        if (n->opcode == I_IDSTK && n->data.expr.var.sym) {
            auto found = uses.find(n->data.expr.var.sym);
            if (found != uses.end()) found->second += weight;
        }
        return false;
    });
}

// The label a statement jumps to (a jump or a conditional branch), or null.
static const symbol *s_jump_target(const pcodell_t *t) {
    return t && (t->opcode == I_JMP || t->opcode == I_IF) ? t->data.jmp.label : nullptr;
}

void trnOrderFrame(const stmt *list) {
    std::vector<symbol *> locals;
    locals.swap(s_locals);
    if (!global_optimize_flag || locals.size() < 2) return;
    // Loops are the spans from a label to a later jump back to it; a
    // statement's depth is the number of spans around it.
    std::vector<const stmt *> all;
    std::unordered_map<const symbol *, size_t> label_at;
    for (const stmt *st = list; st; st = st->next) {
        if (st->tree && st->tree->opcode == I_LABEL) label_at.emplace(st->tree->data.label, all.size());
        all.push_back(st);
    }
    std::vector<int> depth_change(all.size() + 1, 0);
    for (size_t i = 0; i < all.size(); ++i) {
        auto target = label_at.find(s_jump_target(all[i]->tree));
        if (target != label_at.end() && target->second <= i) {
            depth_change[target->second] += 1;
            depth_change[i + 1] -= 1;
        }
    }
    std::unordered_map<const symbol *, uint64_t> uses;
    for (const symbol *local : locals) uses.emplace(local, 0);
    int depth = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        depth += depth_change[i];
        s_count_uses(all[i]->tree, s_depth_weight(depth), uses);
    }
    // The first declared on a tie.
    symbol *first = nullptr;
    uint64_t best = 0;
    for (symbol *local : locals) {
        const int32_t size = ll_sizeof_type(local->data.var.type);
        const uint64_t gain = uses[local] * uint64_t(std::clamp<int32_t>(size, 1, 2));
        if (gain > best) {
            best = gain;
            first = local;
        }
    }
    if (!first || first->data.var.offset == 0) return;
    int32_t offset = ll_sizeof_type(first->data.var.type);
    const int32_t old_first = first->data.var.offset;
    first->data.var.offset = 0;
    for (symbol *local : locals) {
        if (local == first) continue;
        // The locals before the moved one shift up past it; those after it stay.
        if (local->data.var.offset < old_first) local->data.var.offset += offset;
    }
}
