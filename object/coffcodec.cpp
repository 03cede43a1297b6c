// Little-endian, packed encoding of every object-file record, field by field
// at its file offset.
#include "object/coffutil.h"

#include <cstring>

// Combines the bytes by shifting, so the result depends on neither the host's byte order nor the
// pointer's alignment: the bytes 34 12 give 0x1234 everywhere. The caller must supply two readable
// bytes, as no length is passed.
uint16_t coff_get16(const unsigned char *p) {
    return (uint16_t)(p[0] | (p[1] << 8));
}

uint32_t coff_get32(const unsigned char *p) {
    // Each byte is widened to uint32_t before its shift. Left as a promoted int, a top byte of
    // 0x80 or more would be shifted into the sign bit.
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

void coff_put16(unsigned char *p, uint16_t v) {
    p[0] = (unsigned char)(v & 0xff);
    p[1] = (unsigned char)(v >> 8);
}

void coff_put32(unsigned char *p, uint32_t v) {
    p[0] = (unsigned char)(v & 0xff);
    p[1] = (unsigned char)((v >> 8) & 0xff);
    p[2] = (unsigned char)((v >> 16) & 0xff);
    p[3] = (unsigned char)(v >> 24);
}

// Four leading zero bytes mark a name kept in the string table. An entirely zero field passes too,
// with offset 0, which coff_name_text turns into an empty name.
int coff_name_is_offset(const char name[8]) {
    return name[0] == 0 && name[1] == 0 && name[2] == 0 && name[3] == 0;
}

// Meaningful only once coff_name_is_offset has accepted the field; for a name held in place this
// would read its last four characters as a number.
uint32_t coff_name_offset(const char name[8]) {
    return coff_get32((const unsigned char *)name + 4);
}

// Clearing the first half is what makes coff_name_is_offset recognise the field later. The
// disassembler also builds such a field to look up a bare string-table offset through
// coff_name_text.
void coff_set_name_offset(char name[8], uint32_t offset) {
    memset(name, 0, 4);
    coff_put32((unsigned char *)name + 4, offset);
}

// The fields are contiguous, the last ending at byte 19. The array bound in the parameter is not
// enforced by C++, so the caller must provide the whole buffer.
void coff_encode_filehdr(const filehdr *h, unsigned char out[COFF_FILHSZ]) {
    coff_put16(out + 0, h->f_magic);
    coff_put16(out + 2, h->f_nscns);
    coff_put32(out + 4, h->f_timdat);
    coff_put32(out + 8, h->f_symptr);
    coff_put32(out + 12, h->f_nsyms);
    coff_put16(out + 16, h->f_opthdr);
    coff_put16(out + 18, h->f_flags);
}

void coff_decode_filehdr(const unsigned char in[COFF_FILHSZ], filehdr *h) {
    h->f_magic = coff_get16(in + 0);
    h->f_nscns = coff_get16(in + 2);
    h->f_timdat = coff_get32(in + 4);
    h->f_symptr = coff_get32(in + 8);
    h->f_nsyms = coff_get32(in + 12);
    h->f_opthdr = coff_get16(in + 16);
    h->f_flags = coff_get16(in + 18);
}

void coff_encode_opthdr(const opthdr *h, unsigned char out[COFF_OPTHSZ]) {
    coff_put16(out + 0, h->magic);
    coff_put16(out + 2, h->vstamp);
    coff_put32(out + 4, h->proc_type);
    coff_put32(out + 8, h->rom_width_bits);
    coff_put32(out + 12, h->ram_width_bits);
}

void coff_decode_opthdr(const unsigned char in[COFF_OPTHSZ], opthdr *h) {
    h->magic = coff_get16(in + 0);
    h->vstamp = coff_get16(in + 2);
    h->proc_type = coff_get32(in + 4);
    h->rom_width_bits = coff_get32(in + 8);
    h->ram_width_bits = coff_get32(in + 12);
}

void coff_encode_scnhdr(const scnhdr *h, unsigned char out[COFF_SCNHSZ]) {
    // All eight bytes are copied raw, since the field may hold an offset with embedded zeros or a
    // full-length name without a terminator; a string copy would break both.
    memcpy(out + 0, h->_s_name, 8);
    coff_put32(out + 8, h->s_paddr);
    coff_put32(out + 12, h->s_vaddr);
    coff_put32(out + 16, h->s_size);
    coff_put32(out + 20, h->s_scnptr);
    coff_put32(out + 24, h->s_relptr);
    coff_put32(out + 28, h->s_lnnoptr);
    coff_put16(out + 32, h->s_nreloc);
    coff_put16(out + 34, h->s_nlnno);
    coff_put32(out + 36, h->s_flags);
}

void coff_decode_scnhdr(const unsigned char in[COFF_SCNHSZ], scnhdr *h) {
    memcpy(h->_s_name, in + 0, 8);
    h->s_paddr = coff_get32(in + 8);
    h->s_vaddr = coff_get32(in + 12);
    h->s_size = coff_get32(in + 16);
    h->s_scnptr = coff_get32(in + 20);
    h->s_relptr = coff_get32(in + 24);
    h->s_lnnoptr = coff_get32(in + 28);
    h->s_nreloc = coff_get16(in + 32);
    h->s_nlnno = coff_get16(in + 34);
    h->s_flags = coff_get32(in + 36);
}

void coff_encode_reloc(const reloc *r, unsigned char out[COFF_RELSZ]) {
    coff_put32(out + 0, r->r_vaddr);
    coff_put32(out + 4, r->r_symndx);
    // The offset is signed and keeps its two's complement bits: -2 is stored as 0xfffe, the bytes
    // fe ff.
    coff_put16(out + 8, (uint16_t)r->r_offset);
    coff_put16(out + 10, r->r_type);
}

void coff_decode_reloc(const unsigned char in[COFF_RELSZ], reloc *r) {
    r->r_vaddr = coff_get32(in + 0);
    r->r_symndx = coff_get32(in + 4);
    // The cast restores the sign, so 0xfffe becomes -2 again and the disassembly can write the
    // operand as symbol-2.
    r->r_offset = (int16_t)coff_get16(in + 8);
    r->r_type = coff_get16(in + 10);
}

void coff_encode_lineno(const lineno *l, unsigned char out[COFF_LINESZ]) {
    coff_put32(out + 0, l->l_srcndx);
    coff_put16(out + 4, l->l_lnno);
    // The address starts at byte 6, off a four-byte boundary, where a compiler's natural struct
    // layout would insert padding. This is why the record is not copied as a whole.
    coff_put32(out + 6, l->l_paddr);
    coff_put16(out + 10, l->l_flags);
    coff_put32(out + 12, l->l_fcnndx);
}

void coff_decode_lineno(const unsigned char in[COFF_LINESZ], lineno *l) {
    l->l_srcndx = coff_get32(in + 0);
    l->l_lnno = coff_get16(in + 4);
    l->l_paddr = coff_get32(in + 6);
    l->l_flags = coff_get16(in + 10);
    l->l_fcnndx = coff_get32(in + 12);
}

// The fields cover bytes 0 to 17 without a gap, so the entry needs no clearing first, unlike an
// auxiliary one.
void coff_encode_syment(const syment *s, coff_entry *out) {
    unsigned char *b = out->bytes;
    memcpy(b + 0, s->_n_name, 8);
    coff_put32(b + 8, s->n_value);
    coff_put16(b + 12, (uint16_t)s->n_scnum);
    coff_put16(b + 14, s->n_type);
    b[16] = (unsigned char)s->n_sclass;
    b[17] = s->n_numaux;
}

void coff_decode_syment(const coff_entry *in, syment *s) {
    const unsigned char *b = in->bytes;
    memcpy(s->_n_name, b + 0, 8);
    s->n_value = coff_get32(b + 8);
    // Section numbers are signed: 0xffff becomes -1, so the n_scnum > 0 test in coff_symbol_names
    // does not take it for section 65535.
    s->n_scnum = (int16_t)coff_get16(b + 12);
    s->n_type = coff_get16(b + 14);
    s->n_sclass = (int8_t)b[16];
    // Counts the auxiliary entries that follow in the same table. Code walking the symbols must
    // step over that many, or it would decode them as symbols.
    s->n_numaux = b[17];
}

// The kind is not written to the entry, so a reader must work it out from the symbol that precedes
// it and pass the same kind to coff_decode_auxent.
void coff_encode_auxent(const auxent *a, int aux_kind, coff_entry *out) {
    unsigned char *b = out->bytes;
    // Most kinds leave gaps between their fields. Clearing first keeps old contents of the entry
    // out of them and makes equal input give equal bytes.
    memset(b, 0, COFF_SYMESZ);
    switch (aux_kind) {
    case COFF_AUX_FILE:
        coff_put32(b + 0, a->x_file.x_offset);
        coff_put32(b + 4, a->x_file.x_incline);
        b[8] = a->x_file.x_fileflag;
        break;
    case COFF_AUX_SCN:
        coff_put32(b + 0, a->x_scn.x_scnlen);
        coff_put16(b + 4, a->x_scn.x_nreloc);
        coff_put16(b + 6, a->x_scn.x_nlinno);
        break;
    case COFF_AUX_TAG:
        coff_put16(b + 6, a->x_tag.x_size);
        coff_put32(b + 12, a->x_tag.x_endndx);
        break;
    case COFF_AUX_EOS:
        coff_put32(b + 0, a->x_eos.x_tagndx);
        coff_put16(b + 6, a->x_eos.x_size);
        break;
    case COFF_AUX_FCN:
        coff_put32(b + 0, a->x_fcn.x_tagndx);
        // A function's size takes four bytes from offset 4, whereas the tag, end-of-structure,
        // array, variable and field kinds keep a two-byte size at offset 6. Decoding with the
        // wrong kind therefore yields plausible but false numbers.
        coff_put32(b + 4, a->x_fcn.x_size);
        coff_put32(b + 8, a->x_fcn.x_lnnoptr);
        coff_put32(b + 12, a->x_fcn.x_endndx);
        coff_put16(b + 16, (uint16_t)a->x_fcn.x_actscnum);
        break;
    case COFF_AUX_ARR:
        coff_put32(b + 0, a->x_arr.x_tagndx);
        coff_put16(b + 4, a->x_arr.x_lnno);
        coff_put16(b + 6, a->x_arr.x_size);
        // Five two-byte dimensions occupy bytes 8 to 17, right up to the end of the entry, so
        // there is no room for a sixth.
        for (int i = 0; i < 5; i++)
            coff_put16(b + 8 + 2 * i, a->x_arr.x_dimen[i]);
        break;
    case COFF_AUX_EOBF:
        coff_put32(b + 0, a->x_eobf.x_srcndx);
        coff_put16(b + 4, a->x_eobf.x_lnno);
        break;
    case COFF_AUX_BOBF:
        coff_put32(b + 0, a->x_bobf.x_srcndx);
        coff_put16(b + 4, a->x_bobf.x_lnno);
        coff_put32(b + 12, a->x_bobf.x_endndx);
        break;
    case COFF_AUX_VAR:
        coff_put32(b + 0, a->x_var.x_tagndx);
        coff_put16(b + 6, a->x_var.x_size);
        break;
    case COFF_AUX_FIELD:
        coff_put16(b + 6, a->x_field.x_size);
        break;
    // An unknown kind is not reported; the entry simply stays all zero.
    default:
        break;
    }
}

void coff_decode_auxent(const coff_entry *in, int aux_kind, auxent *a) {
    const unsigned char *b = in->bytes;
    // Whatever the chosen case does not set reads as zero instead of what the caller's record held
    // before.
    memset(a, 0, sizeof *a);
    switch (aux_kind) {
    case COFF_AUX_FILE:
        // This is a string-table offset, not the name itself; s_source_files resolves it to the
        // path of the source file.
        a->x_file.x_offset = coff_get32(b + 0);
        a->x_file.x_incline = coff_get32(b + 4);
        a->x_file.x_fileflag = b[8];
        break;
    case COFF_AUX_SCN:
        a->x_scn.x_scnlen = coff_get32(b + 0);
        a->x_scn.x_nreloc = coff_get16(b + 4);
        a->x_scn.x_nlinno = coff_get16(b + 6);
        break;
    case COFF_AUX_TAG:
        a->x_tag.x_size = coff_get16(b + 6);
        a->x_tag.x_endndx = coff_get32(b + 12);
        break;
    case COFF_AUX_EOS:
        a->x_eos.x_tagndx = coff_get32(b + 0);
        a->x_eos.x_size = coff_get16(b + 6);
        break;
    case COFF_AUX_FCN:
        a->x_fcn.x_tagndx = coff_get32(b + 0);
        a->x_fcn.x_size = coff_get32(b + 4);
        a->x_fcn.x_lnnoptr = coff_get32(b + 8);
        a->x_fcn.x_endndx = coff_get32(b + 12);
        // Signed like a symbol's section number, so 0xffff is read back as -1.
        a->x_fcn.x_actscnum = (int16_t)coff_get16(b + 16);
        break;
    case COFF_AUX_ARR:
        a->x_arr.x_tagndx = coff_get32(b + 0);
        a->x_arr.x_lnno = coff_get16(b + 4);
        a->x_arr.x_size = coff_get16(b + 6);
        for (int i = 0; i < 5; i++)
            a->x_arr.x_dimen[i] = coff_get16(b + 8 + 2 * i);
        break;
    case COFF_AUX_EOBF:
        a->x_eobf.x_srcndx = coff_get32(b + 0);
        a->x_eobf.x_lnno = coff_get16(b + 4);
        break;
    case COFF_AUX_BOBF:
        a->x_bobf.x_srcndx = coff_get32(b + 0);
        a->x_bobf.x_lnno = coff_get16(b + 4);
        a->x_bobf.x_endndx = coff_get32(b + 12);
        break;
    case COFF_AUX_VAR:
        a->x_var.x_tagndx = coff_get32(b + 0);
        a->x_var.x_size = coff_get16(b + 6);
        break;
    case COFF_AUX_FIELD:
        a->x_field.x_size = coff_get16(b + 6);
        break;
    // An unknown kind gives a zeroed record and no error, matching the encoder.
    default:
        break;
    }
}
