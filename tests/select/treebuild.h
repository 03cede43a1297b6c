// Low-level trees for labeller tests: nodes built directly, freed with their
// match states when the builder goes.
#pragma once
#include <cstdlib>
#include <vector>

#include "ir/pcodell.h"

class TreeBuilder {
public:
    ~TreeBuilder() {
        for (pcodell_t *n : nodes_) {
            free(n->state);
            free(n);
        }
    }
    pcodell_t *op(int opcode, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
        pcodell_t *n = static_cast<pcodell_t *>(calloc(1, sizeof(pcodell_t)));
        n->opcode = opcode;
        n->line = line_;
        n->file = file_;
        n->left = left;
        n->right = right;
        nodes_.push_back(n);
        return n;
    }
    pcodell_t *cnst(int opcode, int32_t value) {
        pcodell_t *n = op(opcode);
        n->data.expr.cnst.value.value.int32 = value;
        return n;
    }
    // A node standing for an already labelled kid: a fresh state of the
    // given type in which only the listed nonterminals are derivable.
    template <class State>
    pcodell_t *leaf(std::initializer_list<std::pair<int, int>> costs, int nts) {
        pcodell_t *n = op(I_NOP);
        State *s = static_cast<State *>(calloc(1, sizeof(State)));
        for (int i = 1; i <= nts; ++i) s->cost[i] = 0x7fff;
        for (auto [nt, cost] : costs) s->cost[nt] = static_cast<int16_t>(cost);
        n->state = reinterpret_cast<match_state *>(s);
        return n;
    }

    // The source position of the nodes made from now on.
    void position(int line, const char *file) {
        line_ = line;
        file_ = file;
    }

private:
    std::vector<pcodell_t *> nodes_;
    int line_ = 0;
    const char *file_ = nullptr;
};
