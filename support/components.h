// The strongly connected components of a directed graph.
#pragma once

#include <vector>

// The components of the graph whose node i has the successors successors[i],
// each the list of its nodes, every component after all those it reaches
// (Tarjan's, without recursion: a graph may be one chain of thousands of
// nodes).
std::vector<std::vector<int>> graph_components(const std::vector<std::vector<int>> &successors);
