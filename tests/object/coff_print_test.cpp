// The text dump: hexPrint, raw data, record printers and the whole dump.
#include "coff_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

class CoffPrint : public testing::Test {
  protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

TEST_F(CoffPrint, HexPrint) {
    EXPECT_STREQ(hexPrint(0x1234, 2).text, "0x1234");
    EXPECT_STREQ(hexPrint(0x1234, 1).text, "0x34");
    EXPECT_STREQ(hexPrint(0x1234, 3).text, "0x001234");
    EXPECT_STREQ(hexPrint(0x1234, 4).text, "0x00001234");
    EXPECT_STREQ(hexPrint(0xDEADBEEF, 4).text, "0xdeadbeef");
    EXPECT_STREQ(hexPrint(0x1234, 0).text, "<NaN>");
    EXPECT_STREQ(hexPrint(0x1234, 5).text, "<NaN>");
    EXPECT_STREQ(hexPrint(0x1234, -1).text, "<NaN>");
    // Two results in one statement stay apart.
    char both[32];
    snprintf(both, sizeof both, "%s %s", hexPrint(1, 1).text, hexPrint(2, 2).text);
    EXPECT_STREQ(both, "0x01 0x0002");
}

TEST_F(CoffPrint, RawDataGroupsAndLines) {
    unsigned char data[33];
    for (unsigned i = 0; i < sizeof data; i++)
        data[i] = (unsigned char)i;
    std::string out = test_capture_stdout([&] { coff_print_rawdata(data, 33); });
    EXPECT_EQ(out, "00010203 04050607 08090a0b 0c0d0e0f 10111213 14151617 18191a1b 1c1d1e1f \n20\n");
    EXPECT_EQ(test_capture_stdout([&] { coff_print_rawdata(data, 5); }), "00010203 04\n");
}

TEST_F(CoffPrint, SmallObjectDump) {
    Coff *c = test_small_object("small.o");
    EXPECT_EQ(test_capture_stdout([&] { coff_print(c); }), test_small_dump("small.o"));
    free(c->name);
    c->name = nullptr;
    std::string unnamed = test_capture_stdout([&] { coff_print(c); });
    EXPECT_EQ(unnamed.substr(0, 22), "CoffFile: <unnamed>\nFi");
    coff_free(c);
    EXPECT_EQ(test_capture_stdout([] { coff_print(nullptr); }), "");
}

TEST_F(CoffPrint, DumpOfWhatWasRead) {
    TestDir dir;
    std::string path = dir.file("small.o");
    Coff *c = test_small_object(path.c_str());
    ASSERT_EQ(coff_write(c), 1);
    coff_free(c);
    Coff *back = coff_read(path.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(test_capture_stdout([&] { coff_print(back); }), test_small_dump(path));
    coff_free(back);
}

TEST_F(CoffPrint, EveryAuxiliaryPrinter) {
    auxent a;
    struct Case {
        void (*print)(const auxent *);
        std::string text;
    };
    memset(&a, 0, sizeof a);
    a.x_fcn = {7, 0, 0x5c, 0, -1};
    std::string fcn = test_capture_stdout([&] { coff_print_aux_fcn(&a); });
    EXPECT_EQ(fcn, "Aux Fcn:  x_tagndx=7, x_size=0 (unused?), x_lnnoptr=0x0000005c, x_endndx=0\n"
                   "x_actscnum=4294967295\n");

    memset(&a, 0, sizeof a);
    a.x_file = {4, 2, 1};
    EXPECT_EQ(test_capture_stdout([&] { coff_print_aux_file(&a); }), "Aux File: x_offset=4, x_incline=2\n");
    memset(&a, 0, sizeof a);
    a.x_scn = {6, 2, 65535};
    EXPECT_EQ(test_capture_stdout([&] { coff_print_aux_scn(&a); }), "Aux Scn: x_scnlen=6, x_nreloc=2, x_nlinno=65535\n");
    memset(&a, 0, sizeof a);
    a.x_tag = {24, 30};
    EXPECT_EQ(test_capture_stdout([&] { coff_print_aux_tag(&a); }), "Aux Tag: x_size=24, x_endndx=30\n");
    memset(&a, 0, sizeof a);
    a.x_eos = {14, 24};
    EXPECT_EQ(test_capture_stdout([&] { coff_print_aux_eos(&a); }), "Aux Eos: x_tagndx=14, x_size=24\n");
    memset(&a, 0, sizeof a);
    a.x_arr.x_tagndx = 14;
    a.x_arr.x_size = 120;
    for (int i = 0; i < 5; i++)
        a.x_arr.x_dimen[i] = (uint16_t)(i + 2);
    EXPECT_EQ(test_capture_stdout([&] { coff_print_aux_arr(&a); }),
              "Aux Arr: x_tagndx=14, x_lnno=0 (unused?), x_size=120, x_dimen[0]=2, x_dimen[1]=3, x_dimen[2]=4, "
              "x_dimen[3]=5\n");
    memset(&a, 0, sizeof a);
    a.x_eobf = {3, 9};
    EXPECT_EQ(test_capture_stdout([&] { coff_print_aux_eobf(&a); }), "Aux Eobf: x_srcndx=3, x_lnno=9\n");
    memset(&a, 0, sizeof a);
    a.x_bobf = {3, 6, 11};
    EXPECT_EQ(test_capture_stdout([&] { coff_print_aux_bobf(&a); }), "Aux Bobf: x_srcndx=3, x_lnno=6, x_endndx=11\n");
    memset(&a, 0, sizeof a);
    a.x_var = {14, 24};
    EXPECT_EQ(test_capture_stdout([&] { coff_print_aux_var(&a); }), "Aux Var: x_tagndx=14, x_size=24\n");
    memset(&a, 0, sizeof a);
    a.x_field.x_size = 3;
    EXPECT_EQ(test_capture_stdout([&] { coff_print_aux_field(&a); }), "Aux Field: x_size=3\n");
}

TEST_F(CoffPrint, CommonCoffEntries) {
    gnu_reloc r = {0x10, 3, 6};
    EXPECT_EQ(test_capture_stdout([&] { coff_print_gnureloc(&r); }),
              "Relocation: r_vaddr=0x00000010, r_symndx=3, r_type=6\n");
    gnu_lineno l = {5, 0};
    EXPECT_EQ(test_capture_stdout([&] { coff_print_gnulineno(&l); }), "Gnu Line Number: l_symndx=5\n");
    l = {0x20, 12};
    EXPECT_EQ(test_capture_stdout([&] { coff_print_gnulineno(&l); }),
              "Gnu Line Number: l_paddr=0x00000020, l_lnno=12\n");
}

// Symbols and strings that the dump must show as they are: long names by
// offset, an empty name, an 8-character in-place section name, an auxiliary
// entry without a kind shown as a symbol, a bit-field's width, and a last
// string without its terminating zero.
TEST_F(CoffPrint, SymbolAndStringTableWalk) {
    Coff *c = coff_create();
    TestStrings st;
    auxent field = {};
    field.x_field.x_size = 5;
    std::vector<coff_entry> sy = {
        test_sym("long_name", 1, 1, 4, 2, 0, st),
        test_sym("", 2, 1, 0, 6, 0, st),
        test_sym("odd", 3, 2, 4, -3, 1, st),
        test_sym("next", 4, 1, 4, 3, 0, st),
        test_sym("bits", 9, -1, 14, 18, 1, st),
        test_aux(field, COFF_AUX_FIELD),
        test_sym("last", 0, 0, 0x24, 2, 1, st),   // its auxiliary entry would lie past the table
    };
    TestSection s8 = {"", COFF_STYP_BSS, 2, 0, {}, {}, {}};
    test_fill(c, {s8}, sy, st);
    memcpy(c->sections[0].hdr._s_name, "eightchr", 8);
    // Drop the last string's terminating zero.
    uint32_t length = coff_strings_length(c) - 1;
    coff_put32(c->strings, length);
    unsigned char *grown = (unsigned char *)realloc(c->strings, length + 4);
    memcpy(grown + length, "tail", 4);
    coff_put32(grown, length + 4);
    c->strings = grown;
    c->name = strdup("x.o");
    coff_preWrite(c);
    c->fhdr.f_timdat = 0;

    std::string out = test_capture_stdout([&] { coff_print(c); });
    auto from = [&](const char *marker) { return out.substr(out.find(marker)); };
    EXPECT_EQ(from("Section Header:").substr(0, 33), "Section Header:\n_s_name=eightchr\n");
    EXPECT_EQ(from("Raw Data:"),
              "Raw Data:\n"
              "Symbol Table:\n"
              "Index[0]=Symbol: _n_offset=4, n_value=0x00000001, n_scnum=1, n_type=0x0004, n_sclass=2, n_numaux=0\n"
              "Index[1]=Symbol: _n_name=, n_value=0x00000002, n_scnum=1, n_type=0x0000, n_sclass=6, n_numaux=0\n"
              "Index[2]=Symbol: _n_name=odd, n_value=0x00000003, n_scnum=2, n_type=0x0004, n_sclass=-3, "
              "n_numaux=1\n"
              "Index[3]=Symbol: _n_name=next, n_value=0x00000004, n_scnum=1, n_type=0x0004, n_sclass=3, "
              "n_numaux=0\n"
              "Index[4]=Symbol: _n_name=bits, n_value=0x00000009, n_scnum=-1, n_type=0x000e, n_sclass=18, "
              "n_numaux=1\n"
              "Index[5]=Aux Field: x_size=5\n"
              "Index[6]=Symbol: _n_name=last, n_value=0x00000000, n_scnum=0, n_type=0x0024, n_sclass=2, "
              "n_numaux=1\n"
              "\n"
              "String Table:\n"
              "Offset[4]= long_nametail\n"
              "\n");
    EXPECT_NE(out.find("f_timdat=0  (Thu Jan  1 00:00:00)\n"), std::string::npos);
    coff_free(c);
}
