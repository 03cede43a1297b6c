/*
 * Finds the strongly connected components of a directed graph in one depth-first pass. An outer
 * loop starts a walk at each node not yet numbered. An explicit stack of frames stands in for
 * recursion, so a long chain costs heap memory and not call depth. A second stack holds the nodes
 * reached but not yet given to a component. A node is finished when its successors are used up; if
 * nothing it reaches leads back to an older open node, it and all nodes above it on that second
 * stack form one component. The function keeps no state between calls.
 */
#include "support/components.h"

#include <algorithm>
#include <cstddef>

// Each successor must be a node number from 0 to size - 1: it is used as an index without a check.
// An empty graph gives an empty list. Example: with 0 -> 1, 1 -> 0 and 1 -> 2 the result is {2},
// then {1, 0}, since node 2 is finished first and the pair reaches it.
std::vector<std::vector<int>> graph_components(const std::vector<std::vector<int>> &successors) {
    const int n = static_cast<int>(successors.size());
    std::vector<std::vector<int>> components;
    // index is the order in which a node was first reached, -1 while it has not been. low is the
    // smallest index the node is known to lead back to among open nodes. stack holds the open
    // nodes in the order they were reached.
    std::vector<int> index(n, -1), low(n, 0), stack;
    // Mirrors membership of stack, so that the test for an open node takes constant time; the two
    // must change together.
    std::vector<char> on_stack(n, 0);
    // One suspended visit: the node and the position of the successor to look at next, which is
    // where the visit resumes once a deeper one has ended.
    struct frame {
        int node;
        size_t next_successor;
    };
    std::vector<frame> walk;
    int counter = 0;
    for (int root = 0; root < n; ++root) {
        // Already reached from an earlier root, so its component has been written out by now.
        if (index[root] >= 0)
            continue;
        // Numbering, opening and pushing a node belong together, here and for successors below:
        // the number is what keeps a node from being entered twice.
        walk.push_back({root, 0});
        index[root] = low[root] = counter++;
        stack.push_back(root);
        on_stack[root] = 1;
        while (!walk.empty()) {
            // This reference is good only until walk changes. The push below is therefore the last
            // step before the loop starts over, and the node number is copied before the pop.
            frame &top = walk.back();
            const std::vector<int> &next = successors[top.node];
            if (top.next_successor < next.size()) {
                // The position advances before any push, so the resumed visit goes on with the
                // following successor and not with the same one again.
                const int to = next[top.next_successor++];
                if (index[to] < 0) {
                    index[to] = low[to] = counter++;
                    stack.push_back(to);
                    on_stack[to] = 1;
                    walk.push_back({to, 0});
                } else if (on_stack[to]) {
                    // An edge to an open node closes a cycle or joins one. Edges to nodes whose
                    // component is complete are ignored: letting them lower low would hide the end
                    // of this node's own component. A self-loop changes nothing, as low is never
                    // above the node's own index.
                    low[top.node] = std::min(low[top.node], index[to]);
                }
                continue;
            }
            const int v = top.node;
            walk.pop_back();
            // Hands the result to the node that led here. When v ends its own component, low[v] is
            // its own index, which is larger than the parent's, so the parent stays unchanged.
            if (!walk.empty())
                low[walk.back().node] = std::min(low[walk.back().node], low[v]);
            // A smaller low means v belongs to the component of an older open node, so v stays on
            // the stack until that node is finished. In the example above node 1 has index 1 and
            // low 0 and waits for node 0.
            if (low[v] != index[v])
                continue;
            std::vector<int> members;
            int w;
            // v was pushed before every node still above it, so popping down to v takes exactly
            // its component. The members come out latest reached first, with v last. A node
            // without a cycle gives a component of one.
            do {
                w = stack.back();
                stack.pop_back();
                on_stack[w] = 0;
                members.push_back(w);
            } while (w != v);
            // A component is added only once the walk has left it, which puts the components it
            // reaches ahead of it in the result.
            components.push_back(std::move(members));
        }
    }
    return components;
}
