// Tables keyed by an enumeration: a table that leaves a key out, lists one
// twice or out of order is refused; a key finds its own row.
#include "support/keyedtable.h"

#include <gtest/gtest.h>

namespace {

enum class colour { red, green, blue };

struct row {
    colour key;
    int weight;
};

constexpr row whole[] = {{colour::red, 1}, {colour::green, 2}, {colour::blue, 3}};
constexpr row swapped[] = {{colour::red, 1}, {colour::blue, 3}, {colour::green, 2}};
constexpr row short_of_one[] = {{colour::red, 1}, {colour::green, 2}};
constexpr row twice[] = {{colour::red, 1}, {colour::red, 1}, {colour::blue, 3}};

static_assert(keyed_table_in_order(whole, &row::key, colour::blue));
static_assert(!keyed_table_in_order(swapped, &row::key, colour::blue));
static_assert(!keyed_table_in_order(short_of_one, &row::key, colour::blue));
static_assert(!keyed_table_in_order(twice, &row::key, colour::blue));

TEST(KeyedTable, EachKeyFindsItsOwnRow) {
    for (const row &r : whole) {
        EXPECT_EQ(keyed_row(whole, r.key).key, r.key);
        EXPECT_EQ(keyed_row(whole, r.key).weight, r.weight);
    }
}

}  // namespace
