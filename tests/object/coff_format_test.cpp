// Record encoding, section flags, symbol classification, layout and fix-ups.
#include "coff_test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

using Bytes = std::vector<unsigned char>;

// Copies a raw array into a vector, so that a comparison covers the length too and a failure
// prints the bytes.
static Bytes s_bytes(const unsigned char *p, size_t n) {
    return Bytes(p, p + n);
}

// ---------------------------------------------------------------------------
// Section flags.

struct ScnFlagsCase {
    // The attributes are plain ints because the cases also pass values such as 7 and -1, which
    // must count as set just like 1.
    int type, absolute, shared, overlay, access;
    uint32_t flags;
};

TEST(CoffFlags, SetScnFlagsReplacesEveryBit) {
    // A type from 1 to 5 gives one type bit, and the tested values outside that range give none.
    // Each attribute adds its own bit: type 1 with all four is 0x20 + 0x1000 + 0x2000 + 0x4000 +
    // 0x8000 = 0xF020.
    const ScnFlagsCase cases[] = {
        {1, 0, 0, 0, 0, 0x20},     {2, 0, 0, 0, 0, 0x40},    {3, 0, 0, 0, 0, 0x80},
        {4, 0, 0, 0, 0, 0x100},    {5, 0, 0, 0, 0, 0x10000}, {0, 0, 0, 0, 0, 0},
        {6, 0, 0, 0, 0, 0},        {-1, 1, 0, 0, 0, 0x1000}, {1, 1, 1, 1, 1, 0xF020},
        {3, 0, 1, 0, 0, 0x2080},   {2, 0, 0, 1, 0, 0x4040},  {5, 7, 0, 0, -1, 0x19000},
    };
    for (const ScnFlagsCase &t : cases) {
        scnhdr h = {};
        // Starting from all ones shows that the old flags are replaced; bits merely added to them
        // would stay set.
        h.s_flags = 0xFFFFFFFF;
        set_scn_flags(&h, t.type, t.absolute, t.shared, t.overlay, t.access);
        EXPECT_EQ(h.s_flags, t.flags) << "type " << t.type;
    }
}

TEST(CoffFlags, TypeAndAttributeTests) {
    // When several type bits are set, the lower type number is reported: 0x60 holds types 1 and 2
    // and gives 1. The activation record test looks at its own bit instead, so 0x10080 is type 3
    // and an activation record at once. The access bit alone, 0x8000, gives no type and sets none
    // of the four predicates.
    struct Case {
        uint32_t flags;
        int type, actrec, abs, shared, overlay;
    } cases[] = {
        {0x20, 1, 0, 0, 0, 0},      {0x40, 2, 0, 0, 0, 0},    {0x80, 3, 0, 0, 0, 0},
        {0x100, 4, 0, 0, 0, 0},     {0x10000, 5, 1, 0, 0, 0}, {0x60, 1, 0, 0, 0, 0},
        {0x8000, 0, 0, 0, 0, 0},    {0x10080, 3, 1, 0, 0, 0}, {0x7000, 0, 0, 1, 1, 1},
        {0x1100, 4, 0, 1, 0, 0},
    };
    for (const Case &t : cases) {
        scnhdr h = {};
        h.s_flags = t.flags;
        EXPECT_EQ(getScnType(&h), t.type) << std::hex << t.flags;
        EXPECT_EQ(isScnActRec(&h), t.actrec) << std::hex << t.flags;
        EXPECT_EQ(isScnAbs(&h), t.abs) << std::hex << t.flags;
        EXPECT_EQ(isScnShared(&h), t.shared) << std::hex << t.flags;
        EXPECT_EQ(isScnOverlay(&h), t.overlay) << std::hex << t.flags;
    }
}

TEST(CoffFlags, FileHeaderPredicates) {
    filehdr h = {};
    // Three of these flags mark something as absent, so a header with no flags reports
    // relocations, line numbers and local symbols as present. The executable flag works the other
    // way round.
    EXPECT_EQ(coff_hasRelocation(&h), 1);
    EXPECT_EQ(coff_isExecutable(&h), 0);
    EXPECT_EQ(coff_hasLineNumbers(&h), 1);
    EXPECT_EQ(coff_hasLocalSymbols(&h), 1);
    h.f_flags = 0x0087;
    EXPECT_EQ(coff_hasRelocation(&h), 0);
    // The test asks for any nonzero value here, while the other predicates are held to exactly 0
    // or 1.
    EXPECT_NE(coff_isExecutable(&h), 0);
    EXPECT_EQ(coff_hasLineNumbers(&h), 0);
    EXPECT_EQ(coff_hasLocalSymbols(&h), 0);
}

// ---------------------------------------------------------------------------
// Symbol classification.

static syment s_sym(const char *name, uint16_t type, int sclass, int numaux) {
    syment s = {};
    // strncpy fills the rest of the 8-byte field with zeros and adds no terminator to a name of 8
    // characters, which is the form the field has in the file.
    strncpy(s._n_name, name, 8);
    s.n_type = type;
    s.n_sclass = (int8_t)sclass;
    s.n_numaux = (uint8_t)numaux;
    return s;
}

TEST(CoffClassify, HasAuxFollowsTheRulesInOrder) {
    // The kind is the number of the auxiliary layout, 0 for none. In n_type the low 4 bits are the
    // basic type and each following pair is a derivation: 1 pointer, 2 function, 3 array. So 0x24
    // is a function, and 0x94 is a pointer to a function, which does not count because just the
    // first pair is tested for functions. Arrays are also found further out: 0xC014 has its 3 in
    // the sixth pair.
    struct Case {
        const char *what;
        syment s;
        int kind;
    } cases[] = {
        {".bf with aux", s_sym(".bf", 0, 101, 1), 8},
        {".bf without aux", s_sym(".bf", 0, 101, 0), 0},
        {".ef", s_sym(".ef", 0, 101, 1), 7},
        {".bb", s_sym(".bb", 0, 100, 1), 8},
        {".eb", s_sym(".eb", 0, 100, 1), 7},
        {"4-character name is no .bf", s_sym(".bfx", 0, 101, 1), 0},
        {".file", s_sym(".file", 0, 103, 1), 1},
        {".file wins over array type", s_sym(".file", 0x30, 103, 1), 1},
        {".eos", s_sym(".eos", 0, 102, 1), 4},
        {"bit-field", s_sym("b", 0x04, 18, 1), 11},
        {"bit-field wins over array", s_sym("b", 0x34, 18, 1), 11},
        {"array", s_sym("a", 0x34, 2, 1), 6},
        {"array at the sixth level", s_sym("a", 0xC014, 2, 1), 6},
        {"array of structs", s_sym("a", 0x38, 2, 1), 6},
        {"function", s_sym("f", 0x24, 2, 1), 5},
        {"function returning a struct", s_sym("f", 0x28, 2, 1), 5},
        {"pointer to function is no function", s_sym("p", 0x94, 2, 1), 0},
        {"struct tag", s_sym("S", 8, 10, 1), 3},
        {"union tag", s_sym("U", 9, 12, 1), 3},
        {"enum tag", s_sym("E", 10, 15, 1), 3},
        {"struct variable", s_sym("v", 8, 2, 1), 9},
        {"union variable", s_sym("v", 9, 3, 1), 9},
        {"enum variable", s_sym("v", 10, 1, 1), 9},
        {"section symbol", s_sym(".text", 0, 109, 1), 2},
        {"aux without a kind", s_sym("x", 4, 2, 1), 0},
        {"plain variable", s_sym("x", 4, 2, 0), 0},
    };
    for (const Case &t : cases)
        EXPECT_EQ(coff_has_aux(&t.s), t.kind) << t.what;
}

TEST(CoffClassify, SymbolPredicates) {
    // One symbol can satisfy several predicates: type 0x38 is an array of structs, and class 10
    // makes it a tag as well. The order that settles such overlaps belongs to coff_has_aux, not to
    // the predicates.
    syment s = s_sym("x", 0x38, 10, 0);
    EXPECT_EQ(coff_isAry(&s), 1);
    EXPECT_EQ(coff_isFcn(&s), 0);
    EXPECT_EQ(coff_is_tag(&s), 1);
    EXPECT_EQ(coff_is_sue_var(&s), 1);
    EXPECT_EQ(coff_isScn(&s), 0);
    s = s_sym("f", 0x2C, 109, 0);
    EXPECT_EQ(coff_isAry(&s), 0);
    EXPECT_EQ(coff_isFcn(&s), 1);
    EXPECT_EQ(coff_is_tag(&s), 0);
    EXPECT_EQ(coff_is_sue_var(&s), 0);
    EXPECT_EQ(coff_isScn(&s), 1);

    // Both conditions must hold: a positive section number and a suitable storage class. Class 2
    // counts in section 1 but not in section 0, and class 1 does not count even in section 1.
    struct Case {
        int16_t scnum;
        int sclass;
        int relocatable;
    } cases[] = {{1, 2, 1}, {1, 3, 1}, {2, 6, 1}, {1, 100, 1}, {1, 101, 1}, {1, 1, 0},
                 {1, 103, 0}, {0, 2, 0}, {-1, 3, 0}, {-2, 101, 0}};
    for (const Case &t : cases) {
        syment r = s_sym("r", 0, t.sclass, 0);
        r.n_scnum = t.scnum;
        EXPECT_EQ(coff_isRelocatable(&r), t.relocatable) << t.scnum << " " << t.sclass;
    }
}

// ---------------------------------------------------------------------------
// Encoding of the fixed records: every field little-endian at its offset.

TEST(CoffCodec, FileAndOptionalHeaders) {
    // The multi-byte values are built from differing bytes where possible, so a swapped byte order
    // or a field at the wrong offset changes the encoded result.
    filehdr fh = {0x1234, 0x0203, 0x11223344, 0x55667788, 0x99AABBCC, 16, 0xC000};
    unsigned char b[COFF_FILHSZ];
    coff_encode_filehdr(&fh, b);
    EXPECT_EQ(s_bytes(b, sizeof b), (Bytes{0x34, 0x12, 0x03, 0x02, 0x44, 0x33, 0x22, 0x11, 0x88, 0x77,
                                           0x66, 0x55, 0xCC, 0xBB, 0xAA, 0x99, 0x10, 0x00, 0x00, 0xC0}));
    filehdr back;
    coff_decode_filehdr(b, &back);
    EXPECT_EQ(memcmp(&back, &fh, sizeof fh), 0);

    // The last value has its top bit set, so the test covers the full unsigned 32-bit range.
    opthdr oh = {0x0102, 0x0304, 0x4550, 16, 0x80000008};
    unsigned char o[COFF_OPTHSZ];
    coff_encode_opthdr(&oh, o);
    EXPECT_EQ(s_bytes(o, sizeof o), (Bytes{0x02, 0x01, 0x04, 0x03, 0x50, 0x45, 0, 0, 16, 0, 0, 0, 8, 0, 0, 0x80}));
    opthdr oback;
    coff_decode_opthdr(o, &oback);
    EXPECT_EQ(memcmp(&oback, &oh, sizeof oh), 0);
}

TEST(CoffCodec, SectionHeaderRelocationAndLineNumber) {
    scnhdr h = {};
    memcpy(h._s_name, "abcdef", 6);
    h.s_paddr = 0x100;
    h.s_vaddr = 0x01020304;
    h.s_size = 0x200;
    h.s_scnptr = 0x24;
    h.s_relptr = 0x300;
    h.s_lnnoptr = 0x400;
    h.s_nreloc = 0x0506;
    h.s_nlnno = 0x0708;
    // This value needs more than 16 bits, so a flags field cut to two bytes would lose the
    // 0x10000.
    h.s_flags = 0x10020;
    unsigned char b[COFF_SCNHSZ];
    coff_encode_scnhdr(&h, b);
    EXPECT_EQ(s_bytes(b, sizeof b),
              (Bytes{'a', 'b', 'c', 'd', 'e', 'f', 0, 0, 0x00, 0x01, 0, 0, 0x04, 0x03, 0x02, 0x01, 0x00, 0x02, 0, 0,
                     0x24, 0, 0, 0, 0x00, 0x03, 0, 0, 0x00, 0x04, 0, 0, 0x06, 0x05, 0x08, 0x07, 0x20, 0x00, 0x01, 0}));
    scnhdr hback;
    coff_decode_scnhdr(b, &hback);
    EXPECT_EQ(memcmp(&hback, &h, sizeof h), 0);

    // The offset is signed: -2 is stored as FE FF and must come back as -2, not as 65534.
    reloc r = {0x0A0B, 0x01020304, -2, 0x0507};
    unsigned char rb[COFF_RELSZ];
    coff_encode_reloc(&r, rb);
    EXPECT_EQ(s_bytes(rb, sizeof rb), (Bytes{0x0B, 0x0A, 0, 0, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0x07, 0x05}));
    reloc rback;
    coff_decode_reloc(rb, &rback);
    EXPECT_EQ(rback.r_offset, -2);
    EXPECT_EQ(rback.r_vaddr, r.r_vaddr);
    EXPECT_EQ(rback.r_symndx, r.r_symndx);
    EXPECT_EQ(rback.r_type, r.r_type);

    // l_paddr starts at byte 6 of the packed record.
    lineno l = {0x11, 0x2233, 0x44556677, 0x8899, 0xAABBCCDD};
    unsigned char lb[COFF_LINESZ];
    coff_encode_lineno(&l, lb);
    EXPECT_EQ(s_bytes(lb, sizeof lb), (Bytes{0x11, 0, 0, 0, 0x33, 0x22, 0x77, 0x66, 0x55, 0x44, 0x99, 0x88, 0xDD,
                                            0xCC, 0xBB, 0xAA}));
    lineno lback;
    coff_decode_lineno(lb, &lback);
    EXPECT_EQ(lback.l_srcndx, l.l_srcndx);
    EXPECT_EQ(lback.l_lnno, l.l_lnno);
    EXPECT_EQ(lback.l_paddr, l.l_paddr);
    EXPECT_EQ(lback.l_flags, l.l_flags);
    EXPECT_EQ(lback.l_fcnndx, l.l_fcnndx);
}

TEST(CoffCodec, SymbolEntryAndNames) {
    syment s = {};
    memcpy(s._n_name, "seven77", 7);
    s.n_value = 0x01020304;
    // The section number and the storage class are signed. They are stored as FE FF and FF, and
    // decoding has to extend the sign again.
    s.n_scnum = -2;
    s.n_type = 0x0324;
    s.n_sclass = -1;
    s.n_numaux = 1;
    coff_entry e;
    coff_encode_syment(&s, &e);
    EXPECT_EQ(s_bytes(e.bytes, COFF_SYMESZ), (Bytes{'s', 'e', 'v', 'e', 'n', '7', '7', 0, 0x04, 0x03, 0x02, 0x01,
                                                   0xFE, 0xFF, 0x24, 0x03, 0xFF, 0x01}));
    syment back;
    coff_decode_syment(&e, &back);
    EXPECT_EQ(memcmp(back._n_name, s._n_name, 8), 0);
    EXPECT_EQ(back.n_value, s.n_value);
    EXPECT_EQ(back.n_scnum, -2);
    EXPECT_EQ(back.n_type, s.n_type);
    EXPECT_EQ(back.n_sclass, -1);
    EXPECT_EQ(back.n_numaux, 1);

    char name[8];
    // The field starts out full of letters, so the test shows that coff_set_name_offset clears the
    // first four bytes itself. Those four zeros mark the name as an offset, held in the last four
    // bytes.
    memset(name, 'x', 8);
    coff_set_name_offset(name, 0x00012345);
    EXPECT_EQ(s_bytes((unsigned char *)name, 8), (Bytes{0, 0, 0, 0, 0x45, 0x23, 0x01, 0}));
    EXPECT_EQ(coff_name_is_offset(name), 1);
    EXPECT_EQ(coff_name_offset(name), 0x12345u);
    // A zero first byte is not enough to mark an offset; here the second byte is 1, so this counts
    // as an inline name.
    const char empty[8] = {0, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(coff_name_is_offset(empty), 0);
}

// Every auxiliary layout: the named fields at their offsets, every other byte
// 0, and decoding gives the fields back.
TEST(CoffCodec, EveryAuxiliaryLayout) {
    // Describes one expected field: its byte offset in the 18-byte entry, its width and its value.
    // Bytes covered by no field are expected to be 0.
    struct Field {
        unsigned offset, width;
        uint32_t value;
    };
    struct Case {
        int kind;
        auxent a;
        std::vector<Field> fields;
    };
    std::vector<Case> cases;
    // The same variable serves each layout in turn and is cleared in between, so values from the
    // previous layout cannot reach the next case.
    auxent a;

    memset(&a, 0, sizeof a);
    a.x_file = {0x104, 0x0203, 1};
    cases.push_back({COFF_AUX_FILE, a, {{0, 4, 0x104}, {4, 4, 0x0203}, {8, 1, 1}}});
    memset(&a, 0, sizeof a);
    a.x_scn = {0x01020304, 0x0506, 0x0708};
    cases.push_back({COFF_AUX_SCN, a, {{0, 4, 0x01020304}, {4, 2, 0x0506}, {6, 2, 0x0708}}});
    memset(&a, 0, sizeof a);
    a.x_tag = {0x1234, 0x00ABCDEF};
    cases.push_back({COFF_AUX_TAG, a, {{6, 2, 0x1234}, {12, 4, 0x00ABCDEF}}});
    memset(&a, 0, sizeof a);
    a.x_eos = {0x0A0B0C0D, 0x0E0F};
    cases.push_back({COFF_AUX_EOS, a, {{0, 4, 0x0A0B0C0D}, {6, 2, 0x0E0F}}});
    memset(&a, 0, sizeof a);
    // The last field is signed, so -3 appears in the expected bytes as 0xFFFD.
    a.x_fcn = {0x11, 0x22, 0x33445566, 0x77, -3};
    cases.push_back({COFF_AUX_FCN, a, {{0, 4, 0x11}, {4, 4, 0x22}, {8, 4, 0x33445566}, {12, 4, 0x77}, {16, 2, 0xFFFD}}});
    memset(&a, 0, sizeof a);
    a.x_arr.x_tagndx = 9;
    a.x_arr.x_lnno = 0x0102;
    a.x_arr.x_size = 0x0304;
    // The five dimensions take two bytes each from offset 8, so the last one ends exactly at the
    // entry's 18th byte.
    for (int i = 0; i < 5; i++)
        a.x_arr.x_dimen[i] = (uint16_t)(0x1010 * (i + 1));
    cases.push_back({COFF_AUX_ARR,
                     a,
                     {{0, 4, 9}, {4, 2, 0x0102}, {6, 2, 0x0304}, {8, 2, 0x1010}, {10, 2, 0x2020}, {12, 2, 0x3030},
                      {14, 2, 0x4040}, {16, 2, 0x5050}}});
    memset(&a, 0, sizeof a);
    a.x_eobf = {0x0C, 0x0D0E};
    cases.push_back({COFF_AUX_EOBF, a, {{0, 4, 0x0C}, {4, 2, 0x0D0E}}});
    memset(&a, 0, sizeof a);
    a.x_bobf = {0x0C, 0x0D0E, 0x00102030};
    cases.push_back({COFF_AUX_BOBF, a, {{0, 4, 0x0C}, {4, 2, 0x0D0E}, {12, 4, 0x00102030}}});
    memset(&a, 0, sizeof a);
    a.x_var = {0x45, 0x0607};
    cases.push_back({COFF_AUX_VAR, a, {{0, 4, 0x45}, {6, 2, 0x0607}}});
    memset(&a, 0, sizeof a);
    a.x_field.x_size = 0x0B;
    cases.push_back({COFF_AUX_FIELD, a, {{6, 2, 0x0B}}});

    for (const Case &t : cases) {
        coff_entry e;
        // The filler makes a byte that the encoder leaves unwritten show up as AA where 0 is
        // expected.
        memset(&e, 0xAA, sizeof e);
        coff_encode_auxent(&t.a, t.kind, &e);
        // The expected entry is built from the field list, low byte first: value 0x0203 with width
        // 4 at offset 4 gives 03 02 00 00 in bytes 4 to 7.
        Bytes want(COFF_SYMESZ, 0);
        for (const Field &f : t.fields)
            for (unsigned k = 0; k < f.width; k++)
                want[f.offset + k] = (unsigned char)(f.value >> (8 * k));
        EXPECT_EQ(s_bytes(e.bytes, COFF_SYMESZ), want) << "kind " << t.kind;
        auxent back;
        // Decoding is checked by encoding the result again. Comparing bytes avoids comparing parts
        // of auxent that the layout does not use, and a field lost in decoding would still show as
        // a difference.
        coff_decode_auxent(&e, t.kind, &back);
        coff_entry again;
        coff_encode_auxent(&back, t.kind, &again);
        EXPECT_EQ(memcmp(again.bytes, e.bytes, COFF_SYMESZ), 0) << "kind " << t.kind;
    }

    // A kind without a layout is 18 zero bytes.
    coff_entry e;
    memset(&e, 0xAA, sizeof e);
    // The source holds nonzero file data, so the zeros have to come from the unknown kind and not
    // from empty input.
    coff_encode_auxent(&cases[0].a, 10, &e);
    EXPECT_EQ(s_bytes(e.bytes, COFF_SYMESZ), Bytes(COFF_SYMESZ, 0));
}

// ---------------------------------------------------------------------------
// Layout.

TEST(CoffLayout, FreshObjectIsAllZero) {
    Coff *c = coff_create();
    ASSERT_NE(c, nullptr);
    Coff zero;
    memset(&zero, 0, sizeof zero);
    // The whole struct is compared, so a member added to Coff must also start as zero bytes for
    // this to hold.
    EXPECT_EQ(memcmp(c, &zero, sizeof zero), 0);
    EXPECT_EQ(c->fhdr.f_magic, 0);
    coff_free(c);
    // Both release functions must accept null.
    coff_free(nullptr);
    coff_free_section(nullptr);
}

TEST(CoffLayout, OffsetsFollowTheContents) {
    Coff *c = coff_create();
    TestStrings strings;
    std::vector<coff_entry> symbols = {test_sym("a", 0, 1, 4, 2, 0, strings), test_sym("b", 0, 2, 4, 2, 0, strings)};
    // The mix covers the reasons for having no raw data: uninitialized data, an activation record
    // with size 10, and sections of size 0. Such a section may still own relocations, as "empty"
    // does.
    std::vector<TestSection> sections = {
        {"udata", COFF_STYP_BSS, 200, 0, {}, {}, {}},
        {"code", COFF_STYP_TEXT | COFF_STYP_ABS, 6, 0x100, {1, 2, 3, 4, 5, 6}, {{0, 0, 0, 1}, {2, 1, 0, 2}},
         {{0, 1, 0x100, 0, 0}}},
        {"actrec", COFF_STYP_ACTREC, 10, 0, {}, {}, {}},
        {"empty", COFF_STYP_TEXT, 0, 0, {}, {{0, 0, 0, 3}}, {}},
        {"idata_long", COFF_STYP_DATA | COFF_STYP_ACCESS, 3, 0, {7, 8, 9}, {}, {{0, 2, 0, 0, 0}, {0, 3, 1, 0, 0}}},
        {"rom", COFF_STYP_DATA_ROM, 0, 0, {}, {}, {}},
    };
    test_fill(c, sections, symbols, strings);
    // The time stamp is taken inside coff_preWrite, so it is checked against a range; the clock
    // may move to the next second during the call.
    time_t before = time(nullptr);
    coff_preWrite(c);
    time_t after = time(nullptr);

    // R is where the headers end. The blocks are grouped by kind across the sections: 6 + 3 raw
    // bytes from 276, three 12-byte relocations from 285, three 16-byte line entries from 321, and
    // the symbols at 369. An offset of 0 means that the section has no such block.
    const uint32_t R = 36 + 40 * 6;   // 276
    struct Want {
        uint32_t scnptr, relptr, lnnoptr;
    } want[] = {
        {0, 0, 0},                          // udata: no raw data
        {R, R + 9, R + 9 + 36},             // code: raw 6, 2 relocations, 1 line
        {0, 0, 0},                          // activation record
        {0, R + 9 + 24, 0},                 // size 0 with a relocation
        {R + 6, 0, R + 9 + 36 + 16},        // idata after the code's raw bytes
        {0, 0, 0},                          // romdata of size 0
    };
    for (int i = 0; i < 6; i++) {
        const scnhdr &h = c->sections[i].hdr;
        EXPECT_EQ(h.s_scnptr, want[i].scnptr) << "section " << i;
        EXPECT_EQ(h.s_relptr, want[i].relptr) << "section " << i;
        EXPECT_EQ(h.s_lnnoptr, want[i].lnnoptr) << "section " << i;
    }
    EXPECT_EQ(c->fhdr.f_symptr, R + 9 + 36 + 48);
    EXPECT_EQ(c->fhdr.f_magic, 0x1234);
    EXPECT_EQ(c->fhdr.f_opthdr, 16);
    EXPECT_GE((time_t)c->fhdr.f_timdat, before);
    EXPECT_LE((time_t)c->fhdr.f_timdat, after);
    coff_free(c);
}

TEST(CoffLayout, EmptyObject) {
    Coff *c = coff_create();
    coff_preWrite(c);
    // With no symbols the offset is 0, not the position where the table would have started.
    EXPECT_EQ(c->fhdr.f_symptr, 0u);
    EXPECT_EQ(c->fhdr.f_magic, 0x1234);
    EXPECT_EQ(c->fhdr.f_opthdr, 16);
    coff_free(c);
}

// Two functions in one code section with lines 0..9 and 10..19, a function
// without lines, and one whose section number is not in the object.
TEST(CoffLayout, FixupPointsEachFunctionAtItsFirstLine) {
    Coff *c = coff_create();
    TestStrings strings;
    auxent fcn = {};
    // Set in advance to show that the fix-up changes x_lnnoptr and leaves this field alone.
    fcn.x_fcn.x_actscnum = 2;
    auxent stale = {};
    // Belongs to "far", whose section 9 does not exist. The fix-up has to skip that symbol, so the
    // 77 must still be there afterwards.
    stale.x_fcn.x_lnnoptr = 77;
    std::vector<coff_entry> symbols = {
        test_sym("f", 0, 2, 0x24, 2, 1, strings),      test_aux(fcn, COFF_AUX_FCN),     // 0, 1
        test_sym("x", 0, 1, 0x04, 2, 0, strings),                                       // 2
        test_sym("g", 0, 2, 0x21, 3, 1, strings),      test_aux(fcn, COFF_AUX_FCN),     // 3, 4
        test_sym("nolines", 0, 2, 0x21, 3, 1, strings), test_aux(fcn, COFF_AUX_FCN),    // 5, 6
        test_sym("far", 0, 9, 0x21, 3, 1, strings),    test_aux(stale, COFF_AUX_FCN),   // 7, 8
    };
    // Section numbers count from 1, so this is section 1 and the code is section 2. Its single
    // line entry also names function 0, which is "f", but "f" lies in section 2. Its pointer must
    // therefore lead to the code section's line entries and not to this one.
    TestSection data = {"data", COFF_STYP_DATA, 2, 0, {0, 0}, {}, {{0, 1, 0, 0, 0}}};
    TestSection code = {"code", COFF_STYP_TEXT, 40, 0, std::vector<unsigned char>(40, 0), {}, {}};
    // Entries 0 to 9 name symbol 0, "f", and entries 10 to 19 name symbol 3, "g". These are symbol
    // table indices, so the auxiliary entry at 1 counts.
    for (uint32_t j = 0; j < 20; j++)
        code.linenos.push_back(lineno{0, (uint16_t)(j + 1), 2 * j, 0, j < 10 ? 0u : 3u});
    test_fill(c, {data, code}, symbols, strings);
    coff_preWrite(c);

    uint32_t lnno = c->sections[1].hdr.s_lnnoptr;
    ASSERT_NE(lnno, 0u);
    // Takes the index of the auxiliary entry, one past its symbol, and checks on the way that
    // x_actscnum kept its value: 2 from `fcn`, or 0 from `stale` at index 8.
    auto lnnoptr = [&](int index) {
        auxent a;
        coff_decode_auxent(&c->symbols[index], COFF_AUX_FCN, &a);
        EXPECT_EQ(a.x_fcn.x_actscnum, index == 8 ? 0 : 2);
        return a.x_fcn.x_lnnoptr;
    };
    EXPECT_EQ(lnnoptr(1), lnno);
    // The first line entry of "g" is number 10, and 10 * 16 bytes gives 160. "nolines" has no
    // entry in its section and gets 0.
    EXPECT_EQ(lnnoptr(4), lnno + 160);
    EXPECT_EQ(lnnoptr(6), 0u);
    EXPECT_EQ(lnnoptr(8), 77u);
    coff_free(c);
}
