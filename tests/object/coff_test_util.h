// Helpers for the object library tests: building objects in memory, temporary
// files, captured standard output.
#pragma once
#include "object/coffutil.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Strings of a string table under construction (without its length word).
struct TestStrings {
    std::string bytes;
    uint32_t add(const char *s);   // offset of the new string
};

// Puts a name into an 8-byte name field: in place when at most `limit`
// characters (7 for symbols, 6 for sections), else into the string table.
// An empty name is stored as the bytes 0, 1.
void test_set_name(char field[8], const char *name, unsigned limit, TestStrings &strings);

coff_entry test_sym(const char *name, uint32_t value, int16_t scnum, uint16_t type, int8_t sclass,
                    uint8_t numaux, TestStrings &strings);
coff_entry test_aux(const auxent &a, int kind);

struct TestSection {
    const char *name;
    uint32_t flags;
    uint32_t size;
    uint32_t paddr;
    std::vector<unsigned char> raw;   // empty: no raw-data block
    std::vector<reloc> relocs;
    std::vector<lineno> linenos;
};

// Fills a fresh Coff (from coff_create) with sections, symbols and strings,
// every block on the heap as the library expects.
void test_fill(Coff *c, const std::vector<TestSection> &sections, const std::vector<coff_entry> &symbols,
               TestStrings &strings);

// A small object: one code section "code" with 4 bytes, a relocation and a
// line number; .file with its aux, function "main" with its x_fcn; strings
// "main.c". Laid out, with the time stamp fixed at 1000000000 and named
// `path` (may be null).
Coff *test_small_object(const char *path);

// A temporary directory removed with its files at destruction.
struct TestDir {
    std::string path;
    TestDir();
    ~TestDir();
    std::string file(const char *name) const;
};

std::vector<unsigned char> test_read_file(const std::string &path);
void test_write_file(const std::string &path, const std::vector<unsigned char> &bytes);

// Standard output printed while fn runs.
std::string test_capture_stdout(const std::function<void()> &fn);

// The exact dump of test_small_object, for an object named `name`.
std::string test_small_dump(const std::string &name);
