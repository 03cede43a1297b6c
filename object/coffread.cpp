// Reading an object file into a Coff. Every block is checked against the
// file's size before anything is allocated for it, so a damaged count or
// offset gives its message rather than a huge allocation or a crash.
#include "object/coffutil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct s_reader {
    FILE *f;
    const char *path;
    uint64_t size;   // file size in bytes
    Coff *c;
};

enum { S_OK, S_SHORT, S_NOMEM };

static const char sNoMemory[] = "Out of memory.\n";

// Whether [offset, offset + length) lies inside a file of `size` bytes.
static int s_fits(uint64_t size, uint64_t offset, uint64_t length) {
    return offset <= size && length <= size - offset;
}

static int s_read_at(s_reader *r, uint64_t offset, void *dst, uint64_t length) {
    if (!s_fits(r->size, offset, length))
        return 0;
    if (fseek(r->f, (long)offset, SEEK_SET) != 0)
        return 0;
    return fread(dst, 1, length, r->f) == length;
}

// Reads `length` bytes at `offset` into a new block. A block of length 0 is
// empty: no block and no failure.
static int s_load(s_reader *r, uint64_t offset, uint64_t length, unsigned char **out) {
    *out = nullptr;
    if (length == 0)
        return S_OK;
    if (!s_fits(r->size, offset, length))
        return S_SHORT;
    unsigned char *p = (unsigned char *)malloc(length);
    if (!p)
        return S_NOMEM;
    if (!s_read_at(r, offset, p, length)) {
        free(p);
        return S_SHORT;
    }
    *out = p;
    return S_OK;
}

static Coff *s_fail(s_reader *r, const char *message) {
    printf(message, r->path);
    fclose(r->f);
    coff_free(r->c);
    return nullptr;
}

static Coff *s_fail_status(s_reader *r, int status, const char *message) {
    return s_fail(r, status == S_NOMEM ? sNoMemory : message);
}

static uint64_t s_scnhdr_offset(const Coff *c, unsigned i) {
    return (uint64_t)COFF_FILHSZ + c->fhdr.f_opthdr + (uint64_t)COFF_SCNHSZ * i;
}

static int s_read_scnhdr(s_reader *r, unsigned i, scnhdr *h) {
    unsigned char b[COFF_SCNHSZ];
    if (!s_read_at(r, s_scnhdr_offset(r->c, i), b, sizeof b))
        return 0;
    coff_decode_scnhdr(b, h);
    return 1;
}

// Where the string table starts. Normally right after the symbol table; an
// object without symbols has f_symptr 0, and its string table follows the
// last of the headers, raw data, relocations and line numbers.
static int s_strings_offset(s_reader *r, uint64_t *offset) {
    const filehdr *fh = &r->c->fhdr;
    if (fh->f_nsyms != 0 || fh->f_symptr != 0) {
        *offset = fh->f_symptr + (uint64_t)COFF_SYMESZ * fh->f_nsyms;
        return 1;
    }
    uint64_t end = s_scnhdr_offset(r->c, fh->f_nscns);
    for (unsigned i = 0; i < fh->f_nscns; i++) {
        scnhdr h;
        if (!s_read_scnhdr(r, i, &h))
            return 0;
        uint64_t e = 0;
        if (h.s_size && h.s_scnptr && (e = (uint64_t)h.s_scnptr + h.s_size) > end)
            end = e;
        if (h.s_nreloc && (e = h.s_relptr + (uint64_t)COFF_RELSZ * h.s_nreloc) > end)
            end = e;
        if (h.s_nlnno && (e = h.s_lnnoptr + (uint64_t)COFF_LINESZ * h.s_nlnno) > end)
            end = e;
    }
    *offset = end;
    return 1;
}

static Coff *s_read_strings(s_reader *r) {
    uint64_t offset;
    if (!s_strings_offset(r, &offset))
        return s_fail(r, "File '%s', could not read section header.\n");
    if (offset == r->size)
        return r->c;   // the object carries no string table
    unsigned char lb[4];
    if (!s_read_at(r, offset, lb, sizeof lb))
        return s_fail(r, "File '%s', could not read COFF string table length.\n");
    uint32_t length = coff_get32(lb);
    if (length < 4)
        return s_fail(r, "File '%s', could not read COFF string table.\n");
    int st = s_load(r, offset, length, &r->c->strings);
    if (st != S_OK)
        return s_fail_status(r, st, "File '%s', could not read COFF string table.\n");
    return r->c;
}

static Coff *s_read_section(s_reader *r, unsigned i) {
    CoffSection *s = &r->c->sections[i];
    scnhdr *h = &s->hdr;
    if (!s_read_scnhdr(r, i, h))
        return s_fail(r, "File '%s', could not read section header.\n");

    int st;
    if (h->s_size && h->s_scnptr) {
        st = s_load(r, h->s_scnptr, h->s_size, &s->rawdata);
        if (st != S_OK)
            return s_fail_status(r, st, "File '%s', could not read raw data.\n");
    }
    if (h->s_nlnno) {
        unsigned char *b;
        st = s_load(r, h->s_lnnoptr, (uint64_t)COFF_LINESZ * h->s_nlnno, &b);
        if (st != S_OK)
            return s_fail_status(r, st, "File '%s', could not read line numbers.\n");
        s->linenos = (lineno *)malloc(sizeof(lineno) * h->s_nlnno);
        if (!s->linenos) {
            free(b);
            return s_fail(r, sNoMemory);
        }
        for (unsigned j = 0; j < h->s_nlnno; j++)
            coff_decode_lineno(b + COFF_LINESZ * j, &s->linenos[j]);
        free(b);
    }
    if (h->s_nreloc) {
        unsigned char *b;
        st = s_load(r, h->s_relptr, (uint64_t)COFF_RELSZ * h->s_nreloc, &b);
        if (st != S_OK)
            return s_fail_status(r, st, "File '%s', could not read relocation info.\n");
        s->relocs = (reloc *)malloc(sizeof(reloc) * h->s_nreloc);
        if (!s->relocs) {
            free(b);
            return s_fail(r, sNoMemory);
        }
        for (unsigned j = 0; j < h->s_nreloc; j++)
            coff_decode_reloc(b + COFF_RELSZ * j, &s->relocs[j]);
        free(b);
    }
    return r->c;
}

Coff *coff_read(const char *path) {
    if (!path)
        path = "";
    s_reader r = {fopen(path, "rb"), path, 0, nullptr};
    if (!r.f) {
        printf("Could not open file '%s'.\n", path);
        return nullptr;
    }
    r.c = (Coff *)calloc(1, sizeof(Coff));
    if (r.c)
        r.c->name = strdup(path);
    if (!r.c || !r.c->name)
        return s_fail(&r, sNoMemory);

    if (fseek(r.f, 0, SEEK_END) == 0) {
        long end = ftell(r.f);
        r.size = end > 0 ? (uint64_t)end : 0;
    }

    Coff *c = r.c;
    unsigned char fh[COFF_FILHSZ];
    if (!s_read_at(&r, 0, fh, sizeof fh))
        return s_fail(&r, "File '%s', could not read COFF file header.\n");
    coff_decode_filehdr(fh, &c->fhdr);
    if (c->fhdr.f_magic != COFF_FILE_MAGIC)
        return s_fail(&r, "File '%s', does not appear to be a valid COFF file.\n");

    if (c->fhdr.f_opthdr == COFF_OPTHSZ) {
        unsigned char oh[COFF_OPTHSZ];
        if (!s_read_at(&r, COFF_FILHSZ, oh, sizeof oh))
            return s_fail(&r, "File '%s', could not read COFF optional file header.\n");
        coff_decode_opthdr(oh, &c->ohdr);
    } else {
        printf("File '%s', missing COFF optional file header.\n", path);
    }

    if (!s_read_strings(&r))
        return nullptr;

    unsigned char *symbols;
    int st = s_load(&r, c->fhdr.f_symptr, (uint64_t)COFF_SYMESZ * c->fhdr.f_nsyms, &symbols);
    if (st != S_OK)
        return s_fail_status(&r, st, "File '%s', could not read symbol table.\n");
    c->symbols = (coff_entry *)symbols;

    if (c->fhdr.f_nscns) {
        c->sections = (CoffSection *)calloc(c->fhdr.f_nscns, sizeof(CoffSection));
        if (!c->sections)
            return s_fail(&r, sNoMemory);
    }
    for (unsigned i = 0; i < c->fhdr.f_nscns; i++)
        if (!s_read_section(&r, i))
            return nullptr;

    fclose(r.f);
    return c;
}
