// Tables of rules keyed by an enumeration: one row per value, in the
// enumeration's order, so that a key's row is the row at its value and a
// table that leaves a value out or lists one twice does not compile.
#pragma once
#include <cstddef>

// Whether rows holds one row per value of Key up to last, in order.
template <typename Row, std::size_t N, typename Key>
constexpr bool keyed_table_in_order(const Row (&rows)[N], Key Row::*key, Key last) {
    for (std::size_t i = 0; i < N; i++)
        if (static_cast<std::size_t>(rows[i].*key) != i)
            return false;
    return N == static_cast<std::size_t>(last) + 1;
}

// The row of a key in a table keyed_table_in_order accepts.
template <typename Row, std::size_t N, typename Key>
constexpr const Row &keyed_row(const Row (&rows)[N], Key key) {
    return rows[static_cast<std::size_t>(key)];
}
