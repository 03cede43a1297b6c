// Writing and reading object files: exact bytes, round trips, and the
// messages of failed writes and of truncated or damaged files.
#include "coff_test_util.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using Bytes = std::vector<unsigned char>;

// Joins the pieces in list order, so an expected file can be written as one piece per field or
// record.
static Bytes s_cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Shifts put the low byte first whatever the byte order of the host, and the expected bytes stay
// independent of the encoders under test: 1000000000 is 0x3B9ACA00 and becomes 00 CA 9A 3B.
static Bytes s_le32(uint32_t v) {
    return {(unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16), (unsigned char)(v >> 24)};
}

static Bytes s_zeros(size_t n) {
    return Bytes(n, 0);
}

// The file of test_small_object, byte for byte.
static Bytes s_small_file() {
    // The pieces fall at fixed offsets that later tests cut and patch at: file header 0, optional
    // header 20, section header 36, raw data 76, relocation 80, line number 92, symbols 108,
    // string table 180, end 191. The string table's length word counts itself, so "main.c" with
    // its terminator gives 4 + 7 = 11. Changing any piece's size means changing the offsets stored
    // in the headers and the numbers in those tests.
    return s_cat({
        // file header
        {0x34, 0x12, 0x01, 0x00}, s_le32(1000000000), s_le32(108), s_le32(4), {0x10, 0x00, 0x00, 0x40},
        // optional header
        {0, 0, 0, 0}, s_le32(0x4550), s_le32(16), s_le32(8),
        // section header "code"
        {'c', 'o', 'd', 'e', 0, 0, 0, 0}, s_le32(0), s_le32(0), s_le32(4), s_le32(76), s_le32(80), s_le32(92),
        {1, 0, 1, 0}, s_le32(0x20),
        // raw data
        {0x12, 0x0e, 0x34, 0xef},
        // relocation: vaddr 2, symbol 2, offset -3, type 7
        s_le32(2), s_le32(2), {0xfd, 0xff, 0x07, 0x00},
        // line number: file 0, line 12, address 0, flags 0, function 2
        s_le32(0), {12, 0}, s_le32(0), {0, 0}, s_le32(2),
        // .file and its x_file
        {'.', 'f', 'i', 'l', 'e', 0, 0, 0}, s_le32(0), {0xfe, 0xff, 0, 0, 103, 1},
        s_le32(4), s_zeros(14),
        // main and its x_fcn, whose x_lnnoptr is the line entry's offset
        {'m', 'a', 'i', 'n', 0, 0, 0, 0}, s_le32(0), {1, 0, 0x21, 0, 2, 1},
        s_le32(0), s_le32(0), s_le32(92), s_le32(0), {0, 0},
        // string table
        s_le32(11), {'m', 'a', 'i', 'n', '.', 'c', 0},
    });
}

// Takes the object that was written as `a` and the one read back as `b`. Fixed records are
// compared in encoded form, so padding inside the structs cannot cause a difference. The two
// buffers have the size of a section header, 40 bytes, the largest record encoded here.
static void s_expect_same_object(const Coff *a, const Coff *b) {
    unsigned char x[COFF_SCNHSZ], y[COFF_SCNHSZ];
    coff_encode_filehdr(&a->fhdr, x);
    coff_encode_filehdr(&b->fhdr, y);
    EXPECT_EQ(memcmp(x, y, COFF_FILHSZ), 0) << "file header";
    coff_encode_opthdr(&a->ohdr, x);
    coff_encode_opthdr(&b->ohdr, y);
    EXPECT_EQ(memcmp(x, y, COFF_OPTHSZ), 0) << "optional header";
    // The loops below index both objects with the counts of `a`, so a difference in the counts has
    // to stop the comparison first. ASSERT leaves just this helper; the calling test goes on.
    ASSERT_EQ(a->fhdr.f_nscns, b->fhdr.f_nscns);
    for (unsigned i = 0; i < a->fhdr.f_nscns; i++) {
        const CoffSection &s = a->sections[i], &t = b->sections[i];
        coff_encode_scnhdr(&s.hdr, x);
        coff_encode_scnhdr(&t.hdr, y);
        EXPECT_EQ(memcmp(x, y, COFF_SCNHSZ), 0) << "section header " << i;
        // Raw data is expected back when the section has both a file offset and a size. An
        // uninitialized section has a size but offset 0, and its rawdata must be null after
        // reading.
        if (s.hdr.s_scnptr && s.hdr.s_size) {
            ASSERT_NE(t.rawdata, nullptr) << "section " << i;
            EXPECT_EQ(memcmp(s.rawdata, t.rawdata, s.hdr.s_size), 0) << "raw data " << i;
        } else {
            EXPECT_EQ(t.rawdata, nullptr) << "section " << i;
        }
        for (unsigned j = 0; j < s.hdr.s_nreloc; j++) {
            coff_encode_reloc(&s.relocs[j], x);
            coff_encode_reloc(&t.relocs[j], y);
            EXPECT_EQ(memcmp(x, y, COFF_RELSZ), 0) << "relocation " << i << "." << j;
        }
        for (unsigned j = 0; j < s.hdr.s_nlnno; j++) {
            coff_encode_lineno(&s.linenos[j], x);
            coff_encode_lineno(&t.linenos[j], y);
            EXPECT_EQ(memcmp(x, y, COFF_LINESZ), 0) << "line number " << i << "." << j;
        }
    }
    ASSERT_EQ(a->fhdr.f_nsyms, b->fhdr.f_nsyms);
    if (a->fhdr.f_nsyms) {
        EXPECT_EQ(memcmp(a->symbols, b->symbols, COFF_SYMESZ * a->fhdr.f_nsyms), 0) << "symbols";
    }
    ASSERT_EQ(coff_strings_length(a), coff_strings_length(b));
    // An object may have no string table at all. The lengths were compared above, so this guard
    // merely keeps a null pointer away from memcmp.
    if (a->strings) {
        EXPECT_EQ(memcmp(a->strings, b->strings, coff_strings_length(a)), 0) << "strings";
    }
}

// An object with every kind of section, attribute and auxiliary entry, long
// and short names, and an auxiliary entry that no rule classifies.
static Coff *s_rich_object(const std::string &path) {
    // The trailing numbers below are symbol table indices, and they count auxiliary entries too.
    // Other records refer to them: tag index 14 is "S", and the line entries of "code" name
    // function 4, "long_function_name". Inserting an entry shifts the later indices, so those
    // references must be changed with it. The caller releases the result with coff_free.
    Coff *c = coff_create();
    TestStrings st;
    auxent a;
    std::vector<coff_entry> sy;
    // Appends the current contents of `a` as an entry of the given kind, then clears it, so that
    // fields set for one entry do not carry over into the next.
    auto aux = [&](int kind) { sy.push_back(test_aux(a, kind)); memset(&a, 0, sizeof a); };
    memset(&a, 0, sizeof a);

    sy.push_back(test_sym(".file", 2, -2, 0, 103, 1, st));               // 0
    a.x_file.x_offset = st.add("src/main.c");
    aux(COFF_AUX_FILE);
    sy.push_back(test_sym(".file", 0, -2, 0, 103, 1, st));               // 2
    a.x_file.x_offset = st.add("h.h");
    a.x_file.x_fileflag = 1;
    aux(COFF_AUX_FILE);
    sy.push_back(test_sym("long_function_name", 0x200, 1, 0x28, 2, 1, st));   // 4
    a.x_fcn.x_tagndx = 14;
    a.x_fcn.x_actscnum = 5;
    aux(COFF_AUX_FCN);
    sy.push_back(test_sym(".bf", 0x200, 1, 0, 101, 1, st));              // 6
    a.x_bobf.x_lnno = 5;
    aux(COFF_AUX_BOBF);
    sy.push_back(test_sym(".bb", 0x200, 1, 0, 100, 1, st));              // 8
    a.x_bobf = {0, 6, 11};
    aux(COFF_AUX_BOBF);
    sy.push_back(test_sym(".eb", 0x202, 1, 0, 100, 1, st));              // 10
    a.x_eobf = {0, 7};
    aux(COFF_AUX_EOBF);
    sy.push_back(test_sym(".ef", 0x204, 1, 0, 101, 1, st));              // 12
    a.x_eobf = {0, 9};
    aux(COFF_AUX_EOBF);
    sy.push_back(test_sym("S", 0, -2, 8, 10, 1, st));                    // 14
    a.x_tag = {24, 0};
    aux(COFF_AUX_TAG);
    sy.push_back(test_sym("member", 0, -1, 4, 8, 0, st));                // 16
    sy.push_back(test_sym("bits", 19, -1, 14, 18, 1, st));               // 17
    a.x_field.x_size = 3;
    aux(COFF_AUX_FIELD);
    sy.push_back(test_sym("grid", 4, -1, 0x3C, 8, 1, st));               // 19
    a.x_arr.x_size = 20;
    for (int i = 0; i < 5; i++)
        a.x_arr.x_dimen[i] = (uint16_t)(i + 2);
    aux(COFF_AUX_ARR);
    sy.push_back(test_sym(".eos", 24, -2, 0, 102, 1, st));               // 21
    a.x_eos = {14, 24};
    aux(COFF_AUX_EOS);
    sy.push_back(test_sym("svar", 0, 2, 8, 2, 1, st));                   // 23
    a.x_var = {14, 24};
    aux(COFF_AUX_VAR);
    sy.push_back(test_sym(".scn", 0, 1, 0, 109, 1, st));                 // 25
    a.x_scn = {6, 2, 2};
    aux(COFF_AUX_SCN);
    // Names of 7, 8 and 0 characters try the edges of the 8-byte name field; one of 8 characters
    // leaves no room there for a terminating zero.
    sy.push_back(test_sym("seven77", 1, 2, 2, 3, 0, st));                // 27
    sy.push_back(test_sym("eight888", 0, 0, 4, 2, 0, st));               // 28
    sy.push_back(test_sym("", 4, 1, 0, 6, 0, st));                       // 29
    // Class 2 with plain type 4 matches no classification rule although the symbol claims one
    // auxiliary entry. The entry that follows holds the bytes A0 to B1, which have to come through
    // writing and reading unchanged.
    sy.push_back(test_sym("odd", 0, 2, 4, 2, 1, st));                    // 30
    coff_entry raw;
    for (unsigned i = 0; i < COFF_SYMESZ; i++)
        raw.bytes[i] = (unsigned char)(0xA0 + i);
    sy.push_back(raw);
    sy.push_back(test_sym(".eof", 0, -2, 0, 107, 0, st));                // 32

    // Neighbouring bytes differ, and the largest value, 32 * 7 = 224, still fits in a byte, so
    // shifted or repeated raw data shows up in the comparison.
    std::vector<unsigned char> rom(33);
    for (unsigned i = 0; i < rom.size(); i++)
        rom[i] = (unsigned char)(i * 7);
    // The sizes and contents differ on purpose: "udata" has size 200 but no bytes while still
    // owning a relocation and a line entry, and "abcdef" has size 0 with a relocation. The
    // relocations name symbols by table index, such as 27 for "seven77" and 30 for "odd".
    std::vector<TestSection> sc = {
        {"code", COFF_STYP_TEXT | COFF_STYP_ABS, 6, 0x200, {0x01, 0x0e, 0x02, 0x6e, 0x12, 0x00},
         {{0x200, 27, 0, 10}, {0x202, 30, -1, 11}}, {{0, 5, 0x200, 0, 4}, {2, 6, 0x202, 0, 4}}},
        {"idata_section_long", COFF_STYP_DATA | COFF_STYP_ACCESS, 3, 0, {1, 2, 3}, {{1, 23, 2, 4}}, {}},
        {"udata", COFF_STYP_BSS | COFF_STYP_SHARED, 200, 0, {}, {{0, 28, 0, 3}}, {{0, 1, 0, 0, 0}}},
        {"rom", COFF_STYP_DATA_ROM | COFF_STYP_OVERLAY, 33, 0, rom, {}, {}},
        {"f:act", COFF_STYP_ACTREC, 10, 0, {}, {}, {}},
        {"abcdef", COFF_STYP_TEXT, 0, 0, {}, {{0, 4, 0, 9}}, {}},
    };
    test_fill(c, sc, sy, st);
    c->fhdr.f_flags = COFF_F_EXTENDED | COFF_F_GENERIC;
    c->ohdr = {0, 0, 0x1234, 16, 8};
    c->name = strdup(path.c_str());
    // Layout comes last because it computes the file offsets from the section contents and counts
    // filled in above.
    coff_preWrite(c);
    return c;
}

// ---------------------------------------------------------------------------

TEST(CoffWrite, SmallObjectBytes) {
    TestDir dir;
    std::string path = dir.file("small.o");
    Coff *c = test_small_object(path.c_str());
    // coff_write returns 1 for success. The result is checked against bytes put together by hand,
    // which catches a mistake made alike in encoding and decoding; a round trip would hide it.
    EXPECT_EQ(coff_write(c), 1);
    EXPECT_EQ(test_read_file(path), s_small_file());
    // Writing again gives the same bytes.
    EXPECT_EQ(coff_write(c), 1);
    // Equal bytes here also show that the first write left the object unchanged and that the
    // second replaced the file instead of appending to it.
    EXPECT_EQ(test_read_file(path), s_small_file());
    coff_free(c);
}

TEST(CoffWrite, EmptyObjectIsHeadersAndStrings) {
    TestDir dir;
    std::string path = dir.file("empty.o");
    Coff *c = coff_create();
    TestStrings st;
    test_fill(c, {}, {}, st);
    c->name = strdup(path.c_str());
    coff_preWrite(c);
    // coff_preWrite stores the current time, so the fixed value has to be set after it for the
    // expected bytes to be known.
    c->fhdr.f_timdat = 7;
    ASSERT_EQ(coff_write(c), 1);
    // The file is 20 + 16 + 4 = 40 bytes. With no symbols the symbol offset stays 0, and the final
    // 4 is the length word of a string table that holds nothing but itself.
    Bytes want = s_cat({{0x34, 0x12, 0, 0}, s_le32(7), s_le32(0), s_le32(0), {16, 0, 0, 0}, s_zeros(16), s_le32(4)});
    EXPECT_EQ(test_read_file(path), want);

    Coff *back = coff_read(path.c_str());
    ASSERT_NE(back, nullptr);
    s_expect_same_object(c, back);
    // Counts of 0 come back as null pointers, not as empty allocations.
    EXPECT_EQ(back->sections, nullptr);
    EXPECT_EQ(back->symbols, nullptr);
    coff_free(back);
    coff_free(c);
}

TEST(CoffWrite, WithoutLayoutTheMagicIsZero) {
    TestDir dir;
    std::string path = dir.file("raw.o");
    Coff *c = coff_create();
    c->name = strdup(path.c_str());
    ASSERT_EQ(coff_write(c), 1);
    // coff_preWrite is what sets the magic and the optional header size, and it was not called.
    // The write still succeeds: 20 + 16 zero bytes, with no length word at the end because the
    // object has no string table.
    EXPECT_EQ(test_read_file(path), s_zeros(36));
    coff_free(c);
}

TEST(CoffRoundTrip, EveryRecordKind) {
    TestDir dir;
    std::string path = dir.file("rich.o");
    Coff *c = s_rich_object(path);
    ASSERT_EQ(coff_write(c), 1);

    std::string out;
    Coff *back = nullptr;
    // The output is captured so that any message printed while reading a good file fails the test.
    out = test_capture_stdout([&] { back = coff_read(path.c_str()); });
    EXPECT_EQ(out, "");
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->name, path.c_str());
    s_expect_same_object(c, back);

    // The udata section keeps its relocation and line number; the section of
    // size 0 keeps its relocation.
    EXPECT_EQ(back->sections[2].hdr.s_scnptr, 0u);
    EXPECT_EQ(back->sections[2].rawdata, nullptr);
    ASSERT_NE(back->sections[2].relocs, nullptr);
    EXPECT_EQ(back->sections[2].relocs[0].r_symndx, 28u);
    ASSERT_NE(back->sections[2].linenos, nullptr);
    ASSERT_NE(back->sections[5].relocs, nullptr);
    // A size of 0 leaves out the raw data but must not leave out the relocation's file offset.
    EXPECT_NE(back->sections[5].hdr.s_relptr, 0u);
    EXPECT_EQ(back->sections[5].relocs[0].r_type, 9);

    // The function's x_lnnoptr points at its first line entry.
    auxent fcn;
    // Entry 5 is the auxiliary entry of symbol 4. The first line entry of section 0 names function
    // 4, so the pointer set during layout equals the start of that section's line numbers. The
    // x_actscnum beside it must survive the fix-up.
    coff_decode_auxent(&back->symbols[5], COFF_AUX_FCN, &fcn);
    EXPECT_EQ(fcn.x_fcn.x_lnnoptr, back->sections[0].hdr.s_lnnoptr);
    EXPECT_EQ(fcn.x_fcn.x_actscnum, 5);

    // Writing what was read reproduces the file byte for byte.
    std::string copy = dir.file("copy.o");
    free(back->name);
    // The object is written under its new name without another coff_preWrite, because the offsets
    // and the time read from the file are to be kept. A new layout could store a later time and
    // break the comparison.
    back->name = strdup(copy.c_str());
    ASSERT_EQ(coff_write(back), 1);
    EXPECT_EQ(test_read_file(copy), test_read_file(path));
    coff_free(back);
    coff_free(c);
}

TEST(CoffRoundTrip, ObjectWithoutSymbolsOrStringTable) {
    TestDir dir;
    std::string path = dir.file("nosym.o");
    Coff *c = coff_create();
    TestStrings st;
    test_fill(c, {{"code", COFF_STYP_TEXT, 2, 0, {1, 2}, {{0, 0, 0, 1}}, {{0, 1, 0, 0, 0}}},
                  {"data_with_long_name", COFF_STYP_DATA, 1, 0, {9}, {}, {}}},
              {}, st);
    c->name = strdup(path.c_str());
    coff_preWrite(c);
    ASSERT_EQ(coff_write(c), 1);
    Coff *back = coff_read(path.c_str());
    ASSERT_NE(back, nullptr);
    s_expect_same_object(c, back);
    coff_free(back);

    // Without a string table block the file ends after the line numbers.
    free(c->strings);
    // The string table is the last block, so dropping it moves nothing before it and no second
    // layout is needed.
    c->strings = nullptr;
    ASSERT_EQ(coff_write(c), 1);
    back = coff_read(path.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->strings, nullptr);
    EXPECT_EQ(back->sections[1].rawdata[0], 9);
    coff_free(back);
    coff_free(c);
}

TEST(CoffRead, MissingOptionalHeaderIsReadAfterItsMessage) {
    TestDir dir;
    std::string path = dir.file("noopt.o");
    // The header gives 0 as the optional header size, so the section header starts directly at
    // byte 20, and the 4-byte string table follows at 60. The reader prints its message and goes
    // on, leaving the optional header zero.
    test_write_file(path, s_cat({{0x34, 0x12, 1, 0}, s_le32(0), s_le32(0), s_le32(0), {0, 0, 0, 0},
                                 {'o', 'n', 'l', 'y', 0, 0, 0, 0}, s_zeros(32), s_le32(4)}));
    Coff *c = nullptr;
    std::string out = test_capture_stdout([&] { c = coff_read(path.c_str()); });
    EXPECT_EQ(out, "File '" + path + "', missing COFF optional file header.\n");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(memcmp(c->sections[0].hdr._s_name, "only", 5), 0);
    EXPECT_EQ(c->ohdr.proc_type, 0u);
    EXPECT_EQ(coff_strings_length(c), 4u);
    coff_free(c);
}

// Each damaged form of the small object gives its message, and no object.
TEST(CoffRead, TruncatedAndDamagedFiles) {
    TestDir dir;
    const Bytes good = s_small_file();
    // Keeps the first n bytes of the good file; the two helpers below instead overwrite one field
    // in a copy, leaving `good` intact for the next case.
    auto cut = [&](size_t n) { return Bytes(good.begin(), good.begin() + n); };
    auto set32 = [&](size_t at, uint32_t v) {
        Bytes b = good;
        coff_put32(b.data() + at, v);
        return b;
    };
    auto set16 = [&](size_t at, uint16_t v) {
        Bytes b = good;
        coff_put16(b.data() + at, v);
        return b;
    };
    const char *header = "could not read COFF file header.";
    const char *length = "could not read COFF string table length.";
    const char *strings = "could not read COFF string table.";
    // The patched offsets are 8 and 12 for the symbol offset and count, and 52 to 70 for fields of
    // the section header that starts at 36. A file cut at 36 already fails on the string table
    // length, since that table is looked for before the section headers. The symbol offset
    // 0xFFFFFFF0 plus 4 * 18 would wrap to 56 in 32 bits and land inside the file, so the case
    // also requires a sum that does not wrap.
    struct Case {
        const char *what;
        Bytes file;
        const char *message;
    } cases[] = {
        {"empty file", cut(0), header},
        {"cut in the file header", cut(19), header},
        {"wrong magic", set16(0, 0x1235), "does not appear to be a valid COFF file."},
        {"byte-swapped magic", set16(0, 0x3412), "does not appear to be a valid COFF file."},
        {"cut at the optional header", cut(20), "could not read COFF optional file header."},
        {"cut in the optional header", cut(35), "could not read COFF optional file header."},
        {"cut at the section header", cut(36), length},
        {"cut in the symbol table", cut(150), length},
        {"cut in the length word", cut(182), length},
        {"cut in the strings", cut(190), strings},
        {"symbol count past the end", set32(12, 0x0FFFFFFF), length},
        {"symbol offset past the end", set32(8, 0xFFFFFFF0), length},
        {"string length too small", set32(180, 3), strings},
        {"string length past the end", set32(180, 0xFFFFFFFF), strings},
        {"raw data size past the end", set32(52, 0xFFFFFFFF), "could not read raw data."},
        {"raw data offset past the end", set32(56, 189), "could not read raw data."},
        {"line count past the end", set16(70, 0xFFFF), "could not read line numbers."},
        {"line offset past the end", set32(64, 180), "could not read line numbers."},
        {"relocation count past the end", set16(68, 0xFFFF), "could not read relocation info."},
        {"relocation offset past the end", set32(60, 0xFFFFFFFF), "could not read relocation info."},
    };
    for (const Case &t : cases) {
        std::string path = dir.file("bad.o");
        test_write_file(path, t.file);
        // A non-null start value proves that the null checked below was returned by coff_read.
        Coff *c = (Coff *)1;
        std::string out = test_capture_stdout([&] { c = coff_read(path.c_str()); });
        EXPECT_EQ(c, nullptr) << t.what;
        EXPECT_EQ(out, "File '" + path + "', " + t.message + "\n") << t.what;
    }
}

TEST(CoffRead, SectionHeadersCutShort) {
    TestDir dir;
    std::string path = dir.file("headers.o");
    Coff *c = coff_create();
    TestStrings st;
    test_fill(c, {{"a", COFF_STYP_TEXT, 0, 0, {}, {}, {}}, {"b", COFF_STYP_DATA, 0, 0, {}, {}, {}},
                  {"c", COFF_STYP_BSS, 0, 0, {}, {}, {}}},
              {}, st);
    // Without a string table the file ends right after the headers: 36 + 3 * 40 = 156 bytes.
    free(c->strings);
    c->strings = nullptr;
    c->name = strdup(path.c_str());
    coff_preWrite(c);
    ASSERT_EQ(coff_write(c), 1);
    coff_free(c);
    Bytes file = test_read_file(path);
    ASSERT_EQ(file.size(), 156u);

    // The uncut file must read well first, so that the failures below come from the cuts alone.
    Coff *whole = coff_read(path.c_str());
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->fhdr.f_nscns, 3);
    coff_free(whole);

    // The cuts fall inside the first header (36 to 75), inside the second (76 to 115), and one
    // byte before the end of the third.
    for (size_t n : {40u, 100u, 155u}) {
        test_write_file(path, Bytes(file.begin(), file.begin() + n));
        Coff *r = (Coff *)1;
        std::string out = test_capture_stdout([&] { r = coff_read(path.c_str()); });
        EXPECT_EQ(r, nullptr) << n;
        EXPECT_EQ(out, "File '" + path + "', could not read section header.\n") << n;
    }
}

TEST(CoffRead, FileCutAtTheStringTableHasNone) {
    TestDir dir;
    std::string path = dir.file("nostr.o");
    Bytes good = s_small_file();
    // Byte 180 is the end of the symbol table. A file that stops exactly there counts as having no
    // string table, while one cut at 182, inside the length word, is rejected.
    test_write_file(path, Bytes(good.begin(), good.begin() + 180));
    Coff *c = coff_read(path.c_str());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->strings, nullptr);
    EXPECT_EQ(c->fhdr.f_nsyms, 4u);
    coff_free(c);
}

TEST(CoffRead, MissingFile) {
    TestDir dir;
    std::string path = dir.file("absent.o");
    Coff *c = (Coff *)1;
    std::string out = test_capture_stdout([&] { c = coff_read(path.c_str()); });
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(out, "Could not open file '" + path + "'.\n");
}

// ---------------------------------------------------------------------------
// Write failures.

TEST(CoffWrite, UnopenableFileFailsSilently) {
    Coff *c = test_small_object("/nonexistent-directory/x.o");
    int result = -1;
    std::string out = test_capture_stdout([&] { result = coff_write(c); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(out, "");
    coff_free(c);
    // A null object is accepted and reported as a failure.
    EXPECT_EQ(coff_write(nullptr), 0);
}

TEST(CoffWrite, FullDeviceFailsAtTheFileHeader) {
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    // The device opens normally and then refuses data for lack of space. The message must name the
    // very first block, so an error noticed only when the file is closed would not pass.
    Coff *c = test_small_object("/dev/full");
    int result = -1;
    std::string out = test_capture_stdout([&] { result = coff_write(c); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(out, "File '/dev/full' could not write COFF file header.\n");
    coff_free(c);
}

// Writes the small object in a child process whose files may grow to at most
// `limit` bytes; gives the child's standard output and coff_write's result.
static std::pair<std::string, int> s_write_limited(const std::string &path, rlim_t limit) {
    // The pipe brings back what the child prints. The size limit applies to a whole process, so it
    // is set in a child and the test program's own files are not affected.
    int fds[2];
    if (pipe(fds) != 0)
        return {"pipe failed", -1};
    // Text still waiting in the stdout buffer would be copied by fork and then flushed by the
    // child into the pipe.
    fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 1);
        // By default this signal kills a process that exceeds the limit. When it is ignored, the
        // write fails with an error that coff_write can report.
        signal(SIGXFSZ, SIG_IGN);
        Coff *c = test_small_object(path.c_str());
        struct rlimit rl;
        // The current limits are read first so that the hard limit keeps its value and just the
        // soft one is lowered.
        getrlimit(RLIMIT_FSIZE, &rl);
        rl.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &rl);
        int result = coff_write(c);
        // _exit does not flush stdio buffers, so the message would be lost without this. _exit is
        // used so that the child skips the exit handlers inherited from the test program.
        fflush(stdout);
        // The exit status carries coff_write's result, so status 0 here means that the write
        // failed.
        _exit(result);
    }
    // The parent's copy of the write end must be closed, or read would never see the end of the
    // data.
    close(fds[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, (size_t)n);
    close(fds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained; a child blocked on a full pipe would otherwise
    // never exit.
    waitpid(pid, &status, 0);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(CoffWrite, EachBlockReportsItsOwnFailure) {
    TestDir dir;
    std::string path = dir.file("limited.o");
    // The limits sit at the edges of the blocks: 20 is reached when the file header fits exactly
    // and the optional header gets no byte, and 75 leaves the section header one byte short. At
    // 190 just the last byte of the string table is missing.
    struct Case {
        rlim_t limit;
        const char *block;
    } cases[] = {
        {0, "COFF file header"},      {19, "COFF file header"},     {20, "COFF optional file header"},
        {36, "COFF section header"},  {75, "COFF section header"},  {76, "COFF raw data"},
        {80, "COFF relocation entries"}, {91, "COFF relocation entries"}, {92, "COFF line numbers"},
        {108, "COFF symbol table"},   {179, "COFF symbol table"},   {180, "COFF string table"},
        {190, "COFF string table"},
    };
    for (const Case &t : cases) {
        auto [out, result] = s_write_limited(path, t.limit);
        EXPECT_EQ(result, 0) << t.limit;
        EXPECT_EQ(out, "File '" + path + "' could not write " + t.block + ".\n") << t.limit;
        // The file keeps what was written before the failure.
        EXPECT_EQ(test_read_file(path).size(), t.limit) << t.limit;
    }
    // 191 is the full size of the file, so the write just fits.
    auto [out, result] = s_write_limited(path, 191);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(test_read_file(path), s_small_file());
}
