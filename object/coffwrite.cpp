// Writing a laid-out Coff to its file. Each part of the file is written as
// one block and flushed before the next, so a failure is reported against
// the block it happened in.
#include "object/coffutil.h"

#include <cstdio>

// The file being written and the name its messages use.
struct s_writer {
    FILE *f;
    const char *name;
};

static int s_put(s_writer *w, const void *bytes, size_t count) {
    return fwrite(bytes, 1, count, w->f) == count;
}

// Ends a block: flushes it and, when any of it failed, prints the block's
// message and closes the file.
static int s_end_block(s_writer *w, int ok, const char *message) {
    if (ok && fflush(w->f) == 0)
        return 1;
    printf(message, w->name);
    fclose(w->f);
    w->f = nullptr;
    return 0;
}

static int s_write_relocs(s_writer *w, const CoffSection *s) {
    if (!s->relocs)
        return 0;
    for (unsigned i = 0; i < s->hdr.s_nreloc; i++) {
        unsigned char b[COFF_RELSZ];
        coff_encode_reloc(&s->relocs[i], b);
        if (!s_put(w, b, sizeof b))
            return 0;
    }
    return 1;
}

static int s_write_linenos(s_writer *w, const CoffSection *s) {
    if (!s->linenos)
        return 0;
    for (unsigned i = 0; i < s->hdr.s_nlnno; i++) {
        unsigned char b[COFF_LINESZ];
        coff_encode_lineno(&s->linenos[i], b);
        if (!s_put(w, b, sizeof b))
            return 0;
    }
    return 1;
}

int coff_write(Coff *c) {
    if (!c || !c->name)
        return 0;
    FILE *f = fopen(c->name, "wb");
    if (!f)
        return 0;
    return coff_write_stream(c, f);
}

int coff_write_stream(Coff *c, FILE *f) {
    s_writer w = {f, c->name};

    unsigned char fh[COFF_FILHSZ];
    coff_encode_filehdr(&c->fhdr, fh);
    if (!s_end_block(&w, s_put(&w, fh, sizeof fh), "File '%s' could not write COFF file header.\n"))
        return 0;

    unsigned char oh[COFF_OPTHSZ];
    coff_encode_opthdr(&c->ohdr, oh);
    if (!s_end_block(&w, s_put(&w, oh, sizeof oh),
                     "File '%s' could not write COFF optional file header.\n"))
        return 0;

    unsigned n = c->fhdr.f_nscns;
    for (unsigned i = 0; i < n; i++) {
        unsigned char sh[COFF_SCNHSZ];
        int ok = c->sections != nullptr;
        if (ok) {
            coff_encode_scnhdr(&c->sections[i].hdr, sh);
            ok = s_put(&w, sh, sizeof sh);
        }
        if (!s_end_block(&w, ok, "File '%s' could not write COFF section header.\n"))
            return 0;
    }
    for (unsigned i = 0; i < n; i++) {
        const CoffSection *s = &c->sections[i];
        if (!s->hdr.s_scnptr || !s->hdr.s_size)
            continue;
        int ok = s->rawdata && s_put(&w, s->rawdata, s->hdr.s_size);
        if (!s_end_block(&w, ok, "File '%s' could not write COFF raw data.\n"))
            return 0;
    }
    for (unsigned i = 0; i < n; i++) {
        const CoffSection *s = &c->sections[i];
        if (s->hdr.s_nreloc &&
            !s_end_block(&w, s_write_relocs(&w, s), "File '%s' could not write COFF relocation entries.\n"))
            return 0;
    }
    for (unsigned i = 0; i < n; i++) {
        const CoffSection *s = &c->sections[i];
        if (s->hdr.s_nlnno &&
            !s_end_block(&w, s_write_linenos(&w, s), "File '%s' could not write COFF line numbers.\n"))
            return 0;
    }

    if (c->fhdr.f_nsyms) {
        int ok = c->symbols != nullptr;
        for (uint32_t i = 0; ok && i < c->fhdr.f_nsyms; i++)
            ok = s_put(&w, c->symbols[i].bytes, COFF_SYMESZ);
        if (!s_end_block(&w, ok, "File '%s' could not write COFF symbol table.\n"))
            return 0;
    }

    // A block too short for its own length word is no string table.
    uint32_t strings = coff_strings_length(c);
    if (strings >= 4 &&
        !s_end_block(&w, s_put(&w, c->strings, strings), "File '%s' could not write COFF string table.\n"))
        return 0;

    return fclose(w.f) == 0;
}
