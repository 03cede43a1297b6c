// Object library: the target's COFF variant held in memory (Coff), its
// layout and writer, its reader and its text dump.
//
// Byte order. The file is little-endian and packed. Headers, relocation and
// line-number entries are held in memory as host structures with named
// fields; the writer encodes and the reader decodes every field explicitly at
// its file offset (coff_encode_* / coff_decode_*), so neither the host's byte
// order nor its padding ever reaches the file. The symbol table and the string
// table are held in their file form: `symbols` is an array of 18-byte entries
// (symbol and auxiliary entries interleaved, exactly as in the file) and
// `strings` is the string-table block whose first 4 bytes hold its length.
// Build symbol entries as `syment`/`auxent` and store them with
// coff_encode_syment / coff_encode_auxent; read them back with the decoders.
//
// Names. A name field (`_n_name`, `_s_name`) is its 8 file bytes: either the
// name in place (zero padded) or 4 zero bytes followed by the little-endian
// string-table offset (coff_set_name_offset, coff_name_offset).
//
// Allocation. Every block a Coff points to comes from malloc/calloc and is
// released by coff_free.
#pragma once
#include <cstdint>
#include <cstdio>

// ---------------------------------------------------------------------------
// Sizes of the file records.
constexpr unsigned COFF_FILHSZ = 20;   // file header
constexpr unsigned COFF_OPTHSZ = 16;   // optional header
constexpr unsigned COFF_SCNHSZ = 40;   // section header
constexpr unsigned COFF_RELSZ = 12;    // relocation entry
constexpr unsigned COFF_LINESZ = 16;   // line-number entry
constexpr unsigned COFF_SYMESZ = 18;   // symbol or auxiliary entry
constexpr unsigned COFF_GNU_RELSZ = 10;   // common-COFF relocation entry
constexpr unsigned COFF_GNU_LINESZ = 6;   // common-COFF line-number entry

constexpr uint16_t COFF_FILE_MAGIC = 0x1234;

// f_flags bits.
constexpr uint16_t COFF_F_RELFLG = 0x0001;    // relocation information stripped
constexpr uint16_t COFF_F_EXEC = 0x0002;      // executable
constexpr uint16_t COFF_F_LNNO = 0x0004;      // line numbers stripped
constexpr uint16_t COFF_F_LSYMS = 0x0080;     // local symbols stripped
constexpr uint16_t COFF_F_EXTENDED = 0x4000;  // extended instruction set
constexpr uint16_t COFF_F_GENERIC = 0x8000;   // generic processor

// s_flags bits: the five section kinds and the attributes.
constexpr uint32_t COFF_STYP_TEXT = 0x20;        // code
constexpr uint32_t COFF_STYP_DATA = 0x40;        // idata
constexpr uint32_t COFF_STYP_BSS = 0x80;         // udata
constexpr uint32_t COFF_STYP_DATA_ROM = 0x100;   // romdata
constexpr uint32_t COFF_STYP_ACTREC = 0x10000;   // activation record
constexpr uint32_t COFF_STYP_ABS = 0x1000;       // absolute
constexpr uint32_t COFF_STYP_SHARED = 0x2000;
constexpr uint32_t COFF_STYP_OVERLAY = 0x4000;
constexpr uint32_t COFF_STYP_ACCESS = 0x8000;    // access bank

// Section type numbers (set_scn_flags, getScnType).
constexpr int COFF_SCN_NONE = 0;
constexpr int COFF_SCN_CODE = 1;
constexpr int COFF_SCN_IDATA = 2;
constexpr int COFF_SCN_UDATA = 3;
constexpr int COFF_SCN_ROMDATA = 4;
constexpr int COFF_SCN_ACTREC = 5;

// Storage classes (n_sclass).
constexpr int COFF_C_AUTO = 1;
constexpr int COFF_C_EXT = 2;
constexpr int COFF_C_STAT = 3;
constexpr int COFF_C_LABEL = 6;
constexpr int COFF_C_MOS = 8;       // member of a structure
constexpr int COFF_C_STRTAG = 10;
constexpr int COFF_C_MOU = 11;      // member of a union
constexpr int COFF_C_UNTAG = 12;
constexpr int COFF_C_ENTAG = 15;
constexpr int COFF_C_FIELD = 18;    // bit-field member
constexpr int COFF_C_BLOCK = 100;   // .bb, .eb
constexpr int COFF_C_FCN = 101;     // .bf, .ef
constexpr int COFF_C_EOS = 102;
constexpr int COFF_C_FILE = 103;
constexpr int COFF_C_EOF = 107;
constexpr int COFF_C_SECTION = 109;

// Base types (low 4 bits of n_type).
constexpr int COFF_T_NULL = 0;
constexpr int COFF_T_VOID = 1;
constexpr int COFF_T_CHAR = 2;
constexpr int COFF_T_SHORT = 3;
constexpr int COFF_T_INT = 4;
constexpr int COFF_T_LONG = 5;
constexpr int COFF_T_FLOAT = 6;
constexpr int COFF_T_DOUBLE = 7;
constexpr int COFF_T_STRUCT = 8;
constexpr int COFF_T_UNION = 9;
constexpr int COFF_T_ENUM = 10;
constexpr int COFF_T_UCHAR = 12;
constexpr int COFF_T_USHORT = 13;
constexpr int COFF_T_UINT = 14;
constexpr int COFF_T_ULONG = 15;

// Derived-type codes; level k (0 = the symbol itself) sits at bits 4+2k.
constexpr int COFF_DT_NON = 0;
constexpr int COFF_DT_PTR = 1;
constexpr int COFF_DT_FCN = 2;
constexpr int COFF_DT_ARY = 3;
constexpr int COFF_N_TMASK = 0x0f;   // base type mask
constexpr int COFF_N_DERIVED = 6;    // number of derived-type fields

// Auxiliary-entry kinds (coff_has_aux).
constexpr int COFF_AUX_NONE = 0;
constexpr int COFF_AUX_FILE = 1;
constexpr int COFF_AUX_SCN = 2;
constexpr int COFF_AUX_TAG = 3;
constexpr int COFF_AUX_EOS = 4;
constexpr int COFF_AUX_FCN = 5;
constexpr int COFF_AUX_ARR = 6;
constexpr int COFF_AUX_EOBF = 7;   // .ef, .eb
constexpr int COFF_AUX_BOBF = 8;   // .bf, .bb
constexpr int COFF_AUX_VAR = 9;
constexpr int COFF_AUX_FIELD = 11;

// ---------------------------------------------------------------------------
// Records in host form. Field comments give the file offset.

struct filehdr {
    uint16_t f_magic;    // 0
    uint16_t f_nscns;    // 2
    uint32_t f_timdat;   // 4
    uint32_t f_symptr;   // 8
    uint32_t f_nsyms;    // 12
    uint16_t f_opthdr;   // 16
    uint16_t f_flags;    // 18
};

struct opthdr {
    uint16_t magic;            // 0
    uint16_t vstamp;           // 2
    uint32_t proc_type;        // 4
    uint32_t rom_width_bits;   // 8
    uint32_t ram_width_bits;   // 12
};

struct scnhdr {
    char _s_name[8];      // 0: name in place, or 4 zero bytes + string offset
    uint32_t s_paddr;     // 8
    uint32_t s_vaddr;     // 12
    uint32_t s_size;      // 16
    uint32_t s_scnptr;    // 20
    uint32_t s_relptr;    // 24
    uint32_t s_lnnoptr;   // 28
    uint16_t s_nreloc;    // 32
    uint16_t s_nlnno;     // 34
    uint32_t s_flags;     // 36
};

struct reloc {
    uint32_t r_vaddr;    // 0
    uint32_t r_symndx;   // 4
    int16_t r_offset;    // 8
    uint16_t r_type;     // 10
};

struct lineno {
    uint32_t l_srcndx;   // 0
    uint16_t l_lnno;     // 4
    uint32_t l_paddr;    // 6
    uint16_t l_flags;    // 10
    uint32_t l_fcnndx;   // 12
};

struct syment {
    char _n_name[8];     // 0: name in place, or 4 zero bytes + string offset
    uint32_t n_value;    // 8
    int16_t n_scnum;     // 12
    uint16_t n_type;     // 14
    int8_t n_sclass;     // 16
    uint8_t n_numaux;    // 17
};

// One auxiliary entry; the member in use follows from its symbol
// (coff_has_aux). Bytes of the entry that the layout does not name are 0 in
// the file.
union auxent {
    struct {
        uint32_t x_offset;     // 0: string-table offset of the file name
        uint32_t x_incline;    // 4
        uint8_t x_fileflag;    // 8
    } x_file;
    struct {
        uint32_t x_scnlen;     // 0
        uint16_t x_nreloc;     // 4
        uint16_t x_nlinno;     // 6
    } x_scn;
    struct {
        uint16_t x_size;       // 6
        uint32_t x_endndx;     // 12
    } x_tag;
    struct {
        uint32_t x_tagndx;     // 0
        uint16_t x_size;       // 6
    } x_eos;
    struct {
        uint32_t x_tagndx;     // 0
        uint32_t x_size;       // 4
        uint32_t x_lnnoptr;    // 8
        uint32_t x_endndx;     // 12
        int16_t x_actscnum;    // 16
    } x_fcn;
    struct {
        uint32_t x_tagndx;     // 0
        uint16_t x_lnno;       // 4
        uint16_t x_size;       // 6
        uint16_t x_dimen[5];   // 8..17; [4] is the fifth level's unnamed slot
    } x_arr;
    struct {
        uint32_t x_srcndx;     // 0
        uint16_t x_lnno;       // 4
    } x_eobf;
    struct {
        uint32_t x_srcndx;     // 0
        uint16_t x_lnno;       // 4
        uint32_t x_endndx;     // 12
    } x_bobf;
    struct {
        uint32_t x_tagndx;     // 0
        uint16_t x_size;       // 6
    } x_var;
    struct {
        uint16_t x_size;       // 6
    } x_field;
};

// One 18-byte symbol-table entry in file form.
struct coff_entry {
    unsigned char bytes[COFF_SYMESZ];
};
static_assert(sizeof(coff_entry) == COFF_SYMESZ, "a symbol-table entry is 18 file bytes");

// Common-COFF forms, only for coff_print_gnureloc and coff_print_gnulineno.
struct gnu_reloc {
    uint32_t r_vaddr;    // 0
    uint32_t r_symndx;   // 4
    uint16_t r_type;     // 8
};

struct gnu_lineno {
    uint32_t l_addr;     // 0: l_symndx when l_lnno is 0, else l_paddr
    uint16_t l_lnno;     // 4
};

// ---------------------------------------------------------------------------
// The object in memory.

struct CoffSection {
    scnhdr hdr;
    reloc *relocs;            // s_nreloc entries, owned
    lineno *linenos;          // s_nlnno entries, owned
    unsigned char *rawdata;   // s_size bytes, owned; none for udata/actrec
};

struct Coff {
    char *name;               // path to write (or that was read), owned
    filehdr fhdr;
    opthdr ohdr;
    CoffSection *sections;    // f_nscns sections, owned
    coff_entry *symbols;      // f_nsyms entries, owned
    unsigned char *strings;   // string table, length word first, owned
};

// ---------------------------------------------------------------------------
// Lifecycle, layout and writing.

Coff *coff_create();
void coff_preWrite(Coff *c);
void coff_fixupAuxFcns(Coff *c);
// Writes the object to the file c->name: 1 when all of it was written.
int coff_write(Coff *c);
// The same into a stream opened for writing, which it closes in every case;
// a block that could not be written completely prints its message.
int coff_write_stream(Coff *c, FILE *f);
void coff_free(Coff *c);
void coff_free_section(CoffSection *s);

// Reading and dumping.
Coff *coff_read(const char *path);
void coff_print(const Coff *c);

// Section flags.
void set_scn_flags(scnhdr *h, int type, int absolute, int shared, int overlay, int access);
int getScnType(const scnhdr *h);
int isScnActRec(const scnhdr *h);
int isScnAbs(const scnhdr *h);
int isScnShared(const scnhdr *h);
int isScnOverlay(const scnhdr *h);

// Symbol classification.
int coff_has_aux(const syment *s);
int coff_isAry(const syment *s);
int coff_isFcn(const syment *s);
int coff_is_tag(const syment *s);
int coff_is_sue_var(const syment *s);
int coff_isScn(const syment *s);
int coff_isRelocatable(const syment *s);

// File-header predicates.
int coff_hasRelocation(const filehdr *h);
int coff_isExecutable(const filehdr *h);
int coff_hasLineNumbers(const filehdr *h);
int coff_hasLocalSymbols(const filehdr *h);

// ---------------------------------------------------------------------------
// Field-by-field little-endian encoding of every record.

void coff_encode_filehdr(const filehdr *h, unsigned char out[COFF_FILHSZ]);
void coff_decode_filehdr(const unsigned char in[COFF_FILHSZ], filehdr *h);
void coff_encode_opthdr(const opthdr *h, unsigned char out[COFF_OPTHSZ]);
void coff_decode_opthdr(const unsigned char in[COFF_OPTHSZ], opthdr *h);
void coff_encode_scnhdr(const scnhdr *h, unsigned char out[COFF_SCNHSZ]);
void coff_decode_scnhdr(const unsigned char in[COFF_SCNHSZ], scnhdr *h);
void coff_encode_reloc(const reloc *r, unsigned char out[COFF_RELSZ]);
void coff_decode_reloc(const unsigned char in[COFF_RELSZ], reloc *r);
void coff_encode_lineno(const lineno *l, unsigned char out[COFF_LINESZ]);
void coff_decode_lineno(const unsigned char in[COFF_LINESZ], lineno *l);
void coff_encode_syment(const syment *s, coff_entry *out);
void coff_decode_syment(const coff_entry *in, syment *s);
// Auxiliary entries by kind; a kind without a layout encodes 18 zero bytes
// and decodes to an all-zero auxent.
void coff_encode_auxent(const auxent *a, int aux_kind, coff_entry *out);
void coff_decode_auxent(const coff_entry *in, int aux_kind, auxent *a);

// Name fields (_n_name, _s_name).
int coff_name_is_offset(const char name[8]);      // first 4 bytes all zero
uint32_t coff_name_offset(const char name[8]);    // string-table offset
void coff_set_name_offset(char name[8], uint32_t offset);

// Length of the string table (its first 4 bytes); 0 when there is none.
uint32_t coff_strings_length(const Coff *c);

// Little-endian helpers.
uint16_t coff_get16(const unsigned char *p);
uint32_t coff_get32(const unsigned char *p);
void coff_put16(unsigned char *p, uint16_t v);
void coff_put32(unsigned char *p, uint32_t v);

// ---------------------------------------------------------------------------
// Dump printers (standard output).

void coff_print_filehdr(const filehdr *h);
void coff_print_opthdr(const opthdr *h);
void coff_print_scnhdr(const scnhdr *h);
void coff_print_reloc(const reloc *r);
void coff_print_lineno(const lineno *l);
void coff_print_syment(const syment *s);
void coff_print_aux_file(const auxent *a);
void coff_print_aux_scn(const auxent *a);
void coff_print_aux_tag(const auxent *a);
void coff_print_aux_eos(const auxent *a);
void coff_print_aux_fcn(const auxent *a);
void coff_print_aux_arr(const auxent *a);
void coff_print_aux_eobf(const auxent *a);
void coff_print_aux_bobf(const auxent *a);
void coff_print_aux_var(const auxent *a);
void coff_print_aux_field(const auxent *a);
void coff_print_rawdata(const unsigned char *data, uint32_t count);
void coff_print_gnureloc(const gnu_reloc *r);
void coff_print_gnulineno(const gnu_lineno *l);

// "0x" and 2 x bytes lower-case hex digits of value cut to bytes (1 to 4),
// or "<NaN>". Returned by value, so several calls may share one statement:
// printf("%s %s", hexPrint(a, 4).text, hexPrint(b, 2).text).
struct coff_hex {
    char text[11];
};
coff_hex hexPrint(uint32_t value, int bytes);
