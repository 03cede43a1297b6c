// Text dump of a Coff on standard output, one printer per record kind.
#include "object/coffutil.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>

coff_hex hexPrint(uint32_t value, int bytes) {
    coff_hex h;
    if (bytes < 1 || bytes > 4) {
        snprintf(h.text, sizeof h.text, "<NaN>");
        return h;
    }
    uint32_t mask = bytes == 4 ? 0xffffffffu : ((1u << (8 * bytes)) - 1);
    snprintf(h.text, sizeof h.text, "0x%0*" PRIx32, 2 * bytes, value & mask);
    return h;
}

// The first 19 characters of ctime's text (weekday, month, day, time of day),
// or nothing when the stamp cannot be converted.
static void s_time_text(uint32_t stamp, char out[20]) {
    out[0] = 0;
    time_t t = (time_t)stamp;
    char buf[64];
    if (ctime_r(&t, buf)) {
        memcpy(out, buf, 19);
        out[19] = 0;
    }
}

void coff_print_filehdr(const filehdr *h) {
    char when[20];
    s_time_text(h->f_timdat, when);
    printf("File Header:\n");
    printf("f_magic=%hu\n", h->f_magic);
    printf("f_nscns=%hu\n", h->f_nscns);
    printf("f_timdat=%" PRIu32 "  (%s)\n", h->f_timdat, when);
    printf("f_symptr=%s\n", hexPrint(h->f_symptr, 4).text);
    printf("f_nsyms=%" PRIu32 "\n", h->f_nsyms);
    printf("f_opthdr=%hu\n", h->f_opthdr);
    printf("f_flags=%s\n", hexPrint(h->f_flags, 2).text);
}

void coff_print_opthdr(const opthdr *h) {
    printf("Optional Header:\n");
    printf("magic=%hu\n", h->magic);
    printf("vstamp=%hu\n", h->vstamp);
    printf("proc_type=%s\n", hexPrint(h->proc_type, 4).text);
    printf("rom_width_bits=%" PRIu32 "\n", h->rom_width_bits);
    printf("ram_width_bits=%" PRIu32 "\n", h->ram_width_bits);
}

void coff_print_scnhdr(const scnhdr *h) {
    printf("Section Header:\n");
    if (!coff_name_is_offset(h->_s_name))
        printf("_s_name=%.8s\n", h->_s_name);
    else
        printf("_s_offset=%" PRIu32 "\n", coff_name_offset(h->_s_name));
    printf("s_paddr=%s\n", hexPrint(h->s_paddr, 4).text);
    printf("s_vaddr=%s\n", hexPrint(h->s_vaddr, 4).text);
    printf("s_size=%s\n", hexPrint(h->s_size, 4).text);
    printf("s_scnptr=%s\n", hexPrint(h->s_scnptr, 4).text);
    printf("s_relptr=%s\n", hexPrint(h->s_relptr, 4).text);
    printf("s_lnnoptr=%s\n", hexPrint(h->s_lnnoptr, 4).text);
    printf("s_nreloc=%hu\n", h->s_nreloc);
    printf("s_nlnno=%hu\n", h->s_nlnno);
    printf("s_flags=%s\n", hexPrint(h->s_flags, 4).text);
}

void coff_print_reloc(const reloc *r) {
    printf("Relocation: r_vaddr=%s, r_symndx=%" PRIu32 ", r_offset=%hd,  r_type=%hu\n",
           hexPrint(r->r_vaddr, 4).text, r->r_symndx, r->r_offset, r->r_type);
}

void coff_print_lineno(const lineno *l) {
    printf("Line Number: l_srcndx=%" PRIu32 ", l_lnno=%hu, l_paddr=%s, l_flags=%s, l_fcnndx=%" PRIu32 "\n",
           l->l_srcndx, l->l_lnno, hexPrint(l->l_paddr, 4).text, hexPrint(l->l_flags, 2).text, l->l_fcnndx);
}

void coff_print_syment(const syment *s) {
    printf("Symbol: ");
    if (!coff_name_is_offset(s->_n_name))
        printf("_n_name=%.8s, ", s->_n_name);
    else
        printf("_n_offset=%" PRIu32 ", ", coff_name_offset(s->_n_name));
    printf("n_value=%s, n_scnum=%hd, n_type=%s, n_sclass=%d, n_numaux=%d\n", hexPrint(s->n_value, 4).text,
           s->n_scnum, hexPrint(s->n_type, 2).text, (int)s->n_sclass, (int)s->n_numaux);
}

void coff_print_aux_file(const auxent *a) {
    printf("Aux File: x_offset=%" PRIu32 ", x_incline=%" PRIu32 "\n", a->x_file.x_offset, a->x_file.x_incline);
}

void coff_print_aux_scn(const auxent *a) {
    printf("Aux Scn: x_scnlen=%" PRIu32 ", x_nreloc=%hu, x_nlinno=%hu\n", a->x_scn.x_scnlen, a->x_scn.x_nreloc,
           a->x_scn.x_nlinno);
}

void coff_print_aux_tag(const auxent *a) {
    printf("Aux Tag: x_size=%hu, x_endndx=%" PRIu32 "\n", a->x_tag.x_size, a->x_tag.x_endndx);
}

void coff_print_aux_eos(const auxent *a) {
    printf("Aux Eos: x_tagndx=%" PRIu32 ", x_size=%hu\n", a->x_eos.x_tagndx, a->x_eos.x_size);
}

void coff_print_aux_fcn(const auxent *a) {
    printf("Aux Fcn:  x_tagndx=%" PRIu32 ", x_size=%" PRIu32 " (unused?), x_lnnoptr=%s, x_endndx=%" PRIu32 "\n",
           a->x_fcn.x_tagndx, a->x_fcn.x_size, hexPrint(a->x_fcn.x_lnnoptr, 4).text, a->x_fcn.x_endndx);
    // The signed section number is widened with its sign and shown unsigned.
    printf("x_actscnum=%u\n", (unsigned)(int)a->x_fcn.x_actscnum);
}

void coff_print_aux_arr(const auxent *a) {
    printf("Aux Arr: x_tagndx=%" PRIu32 ", x_lnno=%hu (unused?), x_size=%hu, x_dimen[0]=%hu, x_dimen[1]=%hu, "
           "x_dimen[2]=%hu, x_dimen[3]=%hu\n",
           a->x_arr.x_tagndx, a->x_arr.x_lnno, a->x_arr.x_size, a->x_arr.x_dimen[0], a->x_arr.x_dimen[1],
           a->x_arr.x_dimen[2], a->x_arr.x_dimen[3]);
}

void coff_print_aux_eobf(const auxent *a) {
    printf("Aux Eobf: x_srcndx=%" PRIu32 ", x_lnno=%hu\n", a->x_eobf.x_srcndx, a->x_eobf.x_lnno);
}

void coff_print_aux_bobf(const auxent *a) {
    printf("Aux Bobf: x_srcndx=%" PRIu32 ", x_lnno=%hu, x_endndx=%" PRIu32 "\n", a->x_bobf.x_srcndx,
           a->x_bobf.x_lnno, a->x_bobf.x_endndx);
}

void coff_print_aux_var(const auxent *a) {
    printf("Aux Var: x_tagndx=%" PRIu32 ", x_size=%hu\n", a->x_var.x_tagndx, a->x_var.x_size);
}

void coff_print_aux_field(const auxent *a) {
    printf("Aux Field: x_size=%hu\n", a->x_field.x_size);
}

void coff_print_rawdata(const unsigned char *data, uint32_t count) {
    for (uint32_t i = 0; i < count; i++) {
        if (i > 0 && i % 4 == 0) {
            putchar(' ');
            if (i % 32 == 0)
                putchar('\n');
        }
        printf("%0*x", 2, data[i]);
    }
    putchar('\n');
}

void coff_print_gnureloc(const gnu_reloc *r) {
    printf("Relocation: r_vaddr=%s, r_symndx=%" PRIu32 ", r_type=%hu\n", hexPrint(r->r_vaddr, 4).text,
           r->r_symndx, r->r_type);
}

void coff_print_gnulineno(const gnu_lineno *l) {
    printf("Gnu Line Number: ");
    if (l->l_lnno == 0)
        printf("l_symndx=%" PRIu32 "\n", l->l_addr);
    else
        printf("l_paddr=%s, l_lnno=%hu\n", hexPrint(l->l_addr, 4).text, l->l_lnno);
}

static void s_print_aux(const coff_entry *e, int kind) {
    typedef void (*printer)(const auxent *);
    static const printer sPrinters[] = {
        nullptr, coff_print_aux_file, coff_print_aux_scn, coff_print_aux_tag, coff_print_aux_eos,
        coff_print_aux_fcn, coff_print_aux_arr, coff_print_aux_eobf, coff_print_aux_bobf, coff_print_aux_var,
        nullptr, coff_print_aux_field,
    };
    auxent a;
    coff_decode_auxent(e, kind, &a);
    if (kind > 0 && kind <= COFF_AUX_FIELD && sPrinters[kind])
        sPrinters[kind](&a);
}

static void s_print_section(const CoffSection *s) {
    const scnhdr *h = &s->hdr;
    coff_print_scnhdr(h);
    printf("\n");
    if (h->s_nlnno && s->linenos) {
        for (unsigned j = 0; j < h->s_nlnno; j++)
            coff_print_lineno(&s->linenos[j]);
        printf("\n");
    }
    if (h->s_nreloc && s->relocs) {
        for (unsigned j = 0; j < h->s_nreloc; j++)
            coff_print_reloc(&s->relocs[j]);
        printf("\n");
    }
    printf("Raw Data:\n");
    if (h->s_size && s->rawdata) {
        coff_print_rawdata(s->rawdata, h->s_size);
        printf("\n\n");
    }
}

static void s_print_symbols(const Coff *c) {
    printf("Symbol Table:\n");
    uint64_t n = c->symbols ? c->fhdr.f_nsyms : 0;
    for (uint64_t i = 0; i < n; i++) {
        syment s;
        coff_decode_syment(&c->symbols[i], &s);
        printf("Index[%d]=", (int)i);
        coff_print_syment(&s);
        int kind = coff_has_aux(&s);
        if (kind != COFF_AUX_NONE && i + 1 < n) {
            i++;
            printf("Index[%d]=", (int)i);
            s_print_aux(&c->symbols[i], kind);
        }
    }
}

// Each string from offset 4; a last string without its zero ends at the end
// of the table.
static void s_print_strings(const Coff *c) {
    printf("String Table:\n");
    uint32_t length = coff_strings_length(c);
    uint64_t off = 4;
    while (off < length) {
        const char *p = (const char *)c->strings + off;
        const void *z = memchr(p, 0, length - off);
        uint64_t len = z ? (uint64_t)((const char *)z - p) : length - off;
        printf("Offset[%d]= %.*s\n", (int)off, (int)len, p);
        off += len + 1;
    }
    printf("\n");
}

void coff_print(const Coff *c) {
    if (!c)
        return;
    printf("CoffFile: ");
    if (c->name)
        printf("'%s'\n", c->name);
    else
        printf("<unnamed>\n");
    coff_print_filehdr(&c->fhdr);
    printf("\n");
    coff_print_opthdr(&c->ohdr);
    printf("\n");
    if (c->sections)
        for (unsigned i = 0; i < c->fhdr.f_nscns; i++)
            s_print_section(&c->sections[i]);
    s_print_symbols(c);
    printf("\n");
    s_print_strings(c);
}
