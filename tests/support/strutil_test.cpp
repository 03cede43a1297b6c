#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <string>

#include "support/strutil.h"

namespace {

TEST(Strcatdyn, NullStartsAFreshString) {
    char *s = strcatdyn(nullptr, "");
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "");
    s = strcatdyn(s, "--suppress-message=1200 ");
    s = strcatdyn(s, "--suppress-message=2054 ");
    EXPECT_STREQ(s, "--suppress-message=1200 --suppress-message=2054 ");
    free(s);
}

// The buffer always spans whole 512-byte blocks; the last byte of the
// expected capacity must be writable (the sanitizer build checks this).
void expect_capacity(char *s, size_t capacity) {
    EXPECT_GE(malloc_usable_size(s), capacity);
    s[capacity - 1] = s[capacity - 1];
}

TEST(Strcatdyn, GrowsByWholeBlocks) {
    std::string a511(511, 'a');
    char *s = strcatdyn(nullptr, a511.c_str());
    expect_capacity(s, 512);
    s = strcatdyn(s, "b");  // 512 characters and the terminator need a second block
    EXPECT_EQ(strlen(s), 512u);
    EXPECT_EQ(s[511], 'b');
    expect_capacity(s, 1024);
    std::string big(2000, 'c');  // several blocks in one call
    s = strcatdyn(s, big.c_str());
    EXPECT_EQ(strlen(s), 2512u);
    expect_capacity(s, 2560);
    EXPECT_EQ(std::string(s), a511 + "b" + big);
    free(s);
}

}  // namespace
