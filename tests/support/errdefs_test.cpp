/*
 * The message catalogue is checked as data and through the functions that read it: order, lengths
 * and texts directly in message_table, retrieve_message through a caller's buffer, and the list
 * and help printers through their captured standard output. The table is not sorted by number, so
 * the expected listings are built by walking the table itself. Numbers below 500 are internal: the
 * listings leave them out, but help for a single number still shows them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "isolate.h"
#include "support/errdefs.h"

namespace {

// Searches from the start, since the order is not numeric, and returns null for a number not in
// the table. Callers that use the result unchecked rely on the number being there.
const message_definition *find(uint32_t number) {
    for (const message_definition &m : message_table)
        if (m.number == number)
            return &m;
    return nullptr;
}

// A newline at the end of the text adds no empty element, so the size is the number of lines
// printed.
std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The printers write to standard output, so they run isolated and only the captured text is handed
// back; the string the lambda returns is not used.
std::string captured(void (*show)(int), int number) {
    return run_isolated("/", [&] {
               show(number);
               return std::string();
           })
        .out;
}

TEST(Catalogue, EntriesAreUniqueShortAndInListingOrder) {
    std::set<uint32_t> numbers;
    size_t index_1114 = 0;
    for (size_t i = 0; i < MESSAGE_TABLE_SZ; i++) {
        const message_definition &m = message_table[i];
        // insert reports false in second when the number is already in the set, which is how a
        // duplicate is found.
        EXPECT_TRUE(numbers.insert(m.number).second) << m.number;
        ASSERT_NE(m.text, nullptr);
        EXPECT_LE(strlen(m.text), 94u) << m.number;
        EXPECT_GT(strlen(m.text), 0u) << m.number;  // the reporter relies on it
        if (m.number == 1114)
            index_1114 = i;
    }
    EXPECT_EQ(message_table[0].number, 100u);
    EXPECT_EQ(message_table[MESSAGE_TABLE_SZ - 1].number, 3002u);
    // 1159 stands between 1114 and 1115, so sorting the table by number would change the listing
    // and fail here.
    EXPECT_EQ(message_table[index_1114 + 1].number, 1159u);
    EXPECT_EQ(message_table[index_1114 + 2].number, 1115u);
}

TEST(Catalogue, SampleEntriesHaveTheirExactTexts) {
    struct sample {
        uint32_t number;
        const char *text;
    };
    const sample samples[] = {
        {100, "-internal- %s"},
        {154, "-internal- addAuxArrOrVar() - symbol '%s' has an suetag which is not in the Coff symbol table."},
        {1000, "%s"},
        {1024, "macro '%s' expects %d arguments, but only %d found"},
        {1100, "syntax error"},
        {1114, "case label outside switch statement detected"},
        {1159, "default label outside switch statement detected"},
        {1115, "multiple default labels in switch statement"},
        {1208, "\"#pragma interrupt\" detected inside function body"},
        {1225, "configuration value '%s' not recognized for configuration setting '%s'"},
        {1515, "redefinition of case value %ld"},
        {2003, "_CONFIG_DECL macro has been deprecated; please utilize #pragma config"},
        {2102, "near range specifier ignored for 'auto' variable '%s'"},
        {3002, "comparison of a signed integer to an unsigned integer detected"},
    };
    for (const sample &s : samples) {
        const message_definition *m = find(s.number);
        ASSERT_NE(m, nullptr) << s.number;
        EXPECT_STREQ(m->text, s.text) << s.number;
        char buffer[128];
        // With no zero byte in the buffer beforehand, the comparison succeeds only if
        // retrieve_message writes the terminator itself.
        memset(buffer, 'z', sizeof buffer);
        retrieve_message(static_cast<int>(s.number), buffer, sizeof buffer);
        EXPECT_STREQ(buffer, s.text) << s.number;
    }
}

TEST(Catalogue, HelpTexts) {
    EXPECT_STREQ(find(1070)->help,
                 "The COFF file format only allows 0xffff lines in a single section.  Reduce the "
                 "number of lines in your source file.");
    EXPECT_STREQ(find(1100)->help, "Invalid function type definition.");
    EXPECT_STREQ(find(2101)->help,
                 "When compiling in Extended mode, Omnel Quenta requires all function parameters to "
                 "be of automatic storage class. See the Omnel Quenta User's Guide for more information.");
    // These entries have a null help and 1000 has an empty one; the loop below leaves out all
    // five, and the printers show either as an empty line.
    for (uint32_t none : {101u, 151u, 153u, 154u})
        EXPECT_EQ(find(none)->help, nullptr) << none;
    EXPECT_STREQ(find(1000)->help, "");
    for (const message_definition &m : message_table) {
        if (m.number == 101 || m.number == 151 || m.number == 153 || m.number == 154 || m.number == 1000)
            continue;
        ASSERT_NE(m.help, nullptr) << m.number;
        EXPECT_GT(strlen(m.help), 10u) << m.number;
    }
    for (uint32_t product : {1013u, 1052u, 1053u, 1054u, 1055u, 1157u, 1171u, 1302u, 2101u})
        EXPECT_NE(strstr(find(product)->help, "Omnel Quenta"), nullptr) << product;
}

TEST(Catalogue, RetrieveLeavesBufferAloneForUnknownNumbersAndRespectsSize) {
    char buffer[16];
    strcpy(buffer, "untouched");
    retrieve_message(2, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "untouched");
    char small[8];
    memset(small, 'z', sizeof small);
    char guard = small[sizeof small - 1];
    // A size of 5 leaves room for four characters and the terminator, so index 5 is the first byte
    // that must keep its 'z'.
    retrieve_message(1101, small, 5);  // "lvalue required"
    EXPECT_EQ(std::string(small, 4), "lval");
    EXPECT_EQ(small[5], 'z');
    EXPECT_EQ(small[sizeof small - 1], guard);
}

TEST(Catalogue, ListShowsEveryUserEntryInTableOrder) {
    std::vector<std::string> lines = lines_of(captured([](int) { show_message_list(); }, 0));
    ASSERT_EQ(lines.size(), 201u);
    EXPECT_EQ(lines.front(), "1000: %s");
    EXPECT_EQ(lines.back(), "3002: comparison of a signed integer to an unsigned integer detected");
    size_t i = 0;
    for (const message_definition &m : message_table) {
        if (m.number < 500)
            continue;
        // i moves on only for entries that are listed, so each line is paired with its own entry
        // although internal ones are skipped.
        EXPECT_EQ(lines[i++], std::to_string(m.number) + ": " + m.text);
    }
}

TEST(Catalogue, HelpForOneNumber) {
    EXPECT_EQ(captured(show_message_help, 1100), "1100: syntax error\nInvalid function type definition.\n");
    EXPECT_EQ(captured(show_message_help, 101), "101: -internal- Out of memory\n\n");  // internal, by number
    EXPECT_EQ(captured(show_message_help, 1000), "1000: %s\n\n");
    EXPECT_EQ(captured(show_message_help, 2), "");
}

TEST(Catalogue, HelpForAllEntries) {
    std::string all = captured(show_message_help, 0);
    std::string expected;
    for (const message_definition &m : message_table) {
        // An entry is its heading, its help and an empty line, with a null help printed as empty
        // text. For 1000, whose help is empty, this gives the heading followed by three newlines.
        if (m.number >= 500)
            expected += std::to_string(m.number) + ": " + m.text + "\n" + (m.help ? m.help : "") + "\n\n";
    }
    EXPECT_EQ(all, expected);
    EXPECT_EQ(all.rfind("1000: %s\n\n\n", 0), 0u);
    size_t a = all.find("\n1114: "), b = all.find("\n1159: "), c = all.find("\n1115: ");
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_EQ(all.find("-internal-"), std::string::npos);
}

}  // namespace
