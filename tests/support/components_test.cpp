// The components of a graph: nodes on one cycle together, every component
// after those it reaches, and a chain longer than any recursion could walk.
#include "support/components.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The component of each node, by its place in the result.
std::vector<int> component_of(const std::vector<std::vector<int>> &components, size_t nodes) {
    std::vector<int> of(nodes, -1);
    for (size_t c = 0; c < components.size(); c++)
        for (int m : components[c])
            of[m] = static_cast<int>(c);
    return of;
}

TEST(GraphComponents, CyclesTogetherAndReachedComponentsFirst) {
    // 0 -> 1 -> 2 -> 1, 2 -> 3, 4 -> 4, 4 -> 0, 5 alone.
    const std::vector<std::vector<int>> successors = {{1}, {2}, {1, 3}, {}, {4, 0}, {}};
    const auto components = graph_components(successors);
    const auto of = component_of(components, successors.size());
    ASSERT_EQ(components.size(), 5u);
    EXPECT_EQ(of[1], of[2]);
    for (int a = 0; a < 6; a++)
        for (int b : successors[a])
            EXPECT_LE(of[b], of[a]) << a << " -> " << b;
    EXPECT_NE(of[0], of[1]);
    EXPECT_EQ(components[of[4]].size(), 1u);
}

TEST(GraphComponents, LongChainAndLongCycle) {
    const int n = 200000;
    std::vector<std::vector<int>> chain(n);
    for (int i = 0; i + 1 < n; i++)
        chain[i].push_back(i + 1);
    const auto components = graph_components(chain);
    ASSERT_EQ(components.size(), static_cast<size_t>(n));
    EXPECT_EQ(components.front(), std::vector<int>{n - 1});
    chain[n - 1].push_back(0);
    const auto cycle = graph_components(chain);
    ASSERT_EQ(cycle.size(), 1u);
    EXPECT_EQ(cycle[0].size(), static_cast<size_t>(n));
}

}  // namespace
