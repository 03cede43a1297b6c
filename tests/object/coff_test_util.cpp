#include "coff_test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

uint32_t TestStrings::add(const char *s) {
    uint32_t off = 4 + (uint32_t)bytes.size();
    bytes.append(s);
    bytes.push_back('\0');
    return off;
}

void test_set_name(char field[8], const char *name, unsigned limit, TestStrings &strings) {
    memset(field, 0, 8);
    size_t n = strlen(name);
    if (n == 0)
        field[1] = 1;
    else if (n <= limit)
        memcpy(field, name, n);
    else
        coff_set_name_offset(field, strings.add(name));
}

coff_entry test_sym(const char *name, uint32_t value, int16_t scnum, uint16_t type, int8_t sclass,
                    uint8_t numaux, TestStrings &strings) {
    syment s = {};
    test_set_name(s._n_name, name, 7, strings);
    s.n_value = value;
    s.n_scnum = scnum;
    s.n_type = type;
    s.n_sclass = sclass;
    s.n_numaux = numaux;
    coff_entry e;
    coff_encode_syment(&s, &e);
    return e;
}

coff_entry test_aux(const auxent &a, int kind) {
    coff_entry e;
    coff_encode_auxent(&a, kind, &e);
    return e;
}

template <typename T>
static T *s_heap_copy(const std::vector<T> &v) {
    if (v.empty())
        return nullptr;
    T *p = (T *)malloc(sizeof(T) * v.size());
    memcpy(p, v.data(), sizeof(T) * v.size());
    return p;
}

void test_fill(Coff *c, const std::vector<TestSection> &sections, const std::vector<coff_entry> &symbols,
               TestStrings &strings) {
    c->fhdr.f_nscns = (uint16_t)sections.size();
    if (!sections.empty())
        c->sections = (CoffSection *)calloc(sections.size(), sizeof(CoffSection));
    for (size_t i = 0; i < sections.size(); i++) {
        const TestSection &t = sections[i];
        CoffSection *s = &c->sections[i];
        test_set_name(s->hdr._s_name, t.name, 6, strings);
        s->hdr.s_flags = t.flags;
        s->hdr.s_size = t.size;
        s->hdr.s_paddr = t.paddr;
        s->hdr.s_nreloc = (uint16_t)t.relocs.size();
        s->hdr.s_nlnno = (uint16_t)t.linenos.size();
        s->rawdata = s_heap_copy(t.raw);
        s->relocs = s_heap_copy(t.relocs);
        s->linenos = s_heap_copy(t.linenos);
    }
    c->fhdr.f_nsyms = (uint32_t)symbols.size();
    c->symbols = s_heap_copy(symbols);
    uint32_t length = 4 + (uint32_t)strings.bytes.size();
    c->strings = (unsigned char *)malloc(length);
    coff_put32(c->strings, length);
    memcpy(c->strings + 4, strings.bytes.data(), strings.bytes.size());
}

Coff *test_small_object(const char *path) {
    Coff *c = coff_create();
    TestStrings strings;
    auxent file = {};
    file.x_file.x_offset = strings.add("main.c");
    auxent fcn = {};
    fcn.x_fcn.x_actscnum = 0;
    std::vector<coff_entry> symbols = {
        test_sym(".file", 0, -2, 0, COFF_C_FILE, 1, strings),
        test_aux(file, COFF_AUX_FILE),
        test_sym("main", 0, 1, 0x20 | COFF_T_VOID, COFF_C_EXT, 1, strings),
        test_aux(fcn, COFF_AUX_FCN),
    };
    TestSection code = {"code", COFF_STYP_TEXT, 4, 0, {0x12, 0x0e, 0x34, 0xef}, {}, {}};
    code.relocs.push_back(reloc{2, 2, -3, 7});
    code.linenos.push_back(lineno{0, 12, 0, 0, 2});
    test_fill(c, {code}, symbols, strings);
    c->fhdr.f_flags = COFF_F_EXTENDED;
    c->ohdr.proc_type = 0x4550;
    c->ohdr.rom_width_bits = 16;
    c->ohdr.ram_width_bits = 8;
    if (path)
        c->name = strdup(path);
    coff_preWrite(c);
    c->fhdr.f_timdat = 1000000000;
    return c;
}

TestDir::TestDir() {
    char tmpl[] = "/tmp/coff-test-XXXXXX";
    char *p = mkdtemp(tmpl);
    EXPECT_NE(p, nullptr);
    path = p ? p : "/tmp";
}

TestDir::~TestDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::string TestDir::file(const char *name) const {
    return path + "/" + name;
}

std::vector<unsigned char> test_read_file(const std::string &path) {
    std::vector<unsigned char> bytes;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    int ch;
    while ((ch = fgetc(f)) != EOF)
        bytes.push_back((unsigned char)ch);
    fclose(f);
    return bytes;
}

void test_write_file(const std::string &path, const std::vector<unsigned char> &bytes) {
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) {
        EXPECT_EQ(fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    }
    fclose(f);
}

std::string test_capture_stdout(const std::function<void()> &fn) {
    fflush(stdout);
    testing::internal::CaptureStdout();
    fn();
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

std::string test_small_dump(const std::string &name) {
    return "CoffFile: '" + name + "'\n" +
           "File Header:\n"
           "f_magic=4660\n"
           "f_nscns=1\n"
           "f_timdat=1000000000  (Sun Sep  9 01:46:40)\n"
           "f_symptr=0x0000006c\n"
           "f_nsyms=4\n"
           "f_opthdr=16\n"
           "f_flags=0x4000\n"
           "\n"
           "Optional Header:\n"
           "magic=0\n"
           "vstamp=0\n"
           "proc_type=0x00004550\n"
           "rom_width_bits=16\n"
           "ram_width_bits=8\n"
           "\n"
           "Section Header:\n"
           "_s_name=code\n"
           "s_paddr=0x00000000\n"
           "s_vaddr=0x00000000\n"
           "s_size=0x00000004\n"
           "s_scnptr=0x0000004c\n"
           "s_relptr=0x00000050\n"
           "s_lnnoptr=0x0000005c\n"
           "s_nreloc=1\n"
           "s_nlnno=1\n"
           "s_flags=0x00000020\n"
           "\n"
           "Line Number: l_srcndx=0, l_lnno=12, l_paddr=0x00000000, l_flags=0x0000, l_fcnndx=2\n"
           "\n"
           "Relocation: r_vaddr=0x00000002, r_symndx=2, r_offset=-3,  r_type=7\n"
           "\n"
           "Raw Data:\n"
           "120e34ef\n"
           "\n"
           "\n"
           "Symbol Table:\n"
           "Index[0]=Symbol: _n_name=.file, n_value=0x00000000, n_scnum=-2, n_type=0x0000, n_sclass=103, "
           "n_numaux=1\n"
           "Index[1]=Aux File: x_offset=4, x_incline=0\n"
           "Index[2]=Symbol: _n_name=main, n_value=0x00000000, n_scnum=1, n_type=0x0021, n_sclass=2, "
           "n_numaux=1\n"
           "Index[3]=Aux Fcn:  x_tagndx=0, x_size=0 (unused?), x_lnnoptr=0x0000005c, x_endndx=0\n"
           "x_actscnum=0\n"
           "\n"
           "String Table:\n"
           "Offset[4]= main.c\n"
           "\n";
}
