// The object in memory: creation and release, section flags, symbol
// classification and the layout pass that computes every file offset.
#include "object/coffutil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unordered_map>
#include <vector>

// Diagnostic switch: when on, the layout and the fix-up print what they set.
static const int DEBUG_COFF = 0;

Coff *coff_create() {
    Coff *c = (Coff *)calloc(1, sizeof(Coff));
    if (!c)
        printf("Out of memory.\n");
    return c;
}

void coff_free_section(CoffSection *s) {
    if (!s)
        return;
    free(s->relocs);
    s->relocs = nullptr;
    free(s->linenos);
    s->linenos = nullptr;
    free(s->rawdata);
    s->rawdata = nullptr;
}

void coff_free(Coff *c) {
    if (!c)
        return;
    if (c->sections) {
        for (unsigned i = 0; i < c->fhdr.f_nscns; i++)
            coff_free_section(&c->sections[i]);
        free(c->sections);
    }
    free(c->name);
    free(c->symbols);
    free(c->strings);
    free(c);
}

uint32_t coff_strings_length(const Coff *c) {
    return c && c->strings ? coff_get32(c->strings) : 0;
}

// ---------------------------------------------------------------------------
// Section flags.

static const uint32_t sScnTypeBits[] = {COFF_STYP_TEXT, COFF_STYP_DATA, COFF_STYP_BSS,
                                        COFF_STYP_DATA_ROM, COFF_STYP_ACTREC};

void set_scn_flags(scnhdr *h, int type, int absolute, int shared, int overlay, int access) {
    uint32_t flags = 0;
    if (absolute)
        flags |= COFF_STYP_ABS;
    if (shared)
        flags |= COFF_STYP_SHARED;
    if (overlay)
        flags |= COFF_STYP_OVERLAY;
    if (access)
        flags |= COFF_STYP_ACCESS;
    if (type >= COFF_SCN_CODE && type <= COFF_SCN_ACTREC)
        flags |= sScnTypeBits[type - 1];
    h->s_flags = flags;
}

int getScnType(const scnhdr *h) {
    for (int i = 0; i < 5; i++)
        if (h->s_flags & sScnTypeBits[i])
            return i + 1;
    return COFF_SCN_NONE;
}

int isScnActRec(const scnhdr *h) { return (h->s_flags & COFF_STYP_ACTREC) != 0; }
int isScnAbs(const scnhdr *h) { return (h->s_flags & COFF_STYP_ABS) != 0; }
int isScnShared(const scnhdr *h) { return (h->s_flags & COFF_STYP_SHARED) != 0; }
int isScnOverlay(const scnhdr *h) { return (h->s_flags & COFF_STYP_OVERLAY) != 0; }

// Udata and activation-record sections reserve memory but have no bytes in
// the file.
static int sHasNoRawData(const scnhdr *h) {
    return (h->s_flags & (COFF_STYP_BSS | COFF_STYP_ACTREC)) != 0;
}

// ---------------------------------------------------------------------------
// Symbol classification.

int coff_isAry(const syment *s) {
    for (int k = 0; k < COFF_N_DERIVED; k++)
        if (((s->n_type >> (4 + 2 * k)) & 3) == COFF_DT_ARY)
            return 1;
    return 0;
}

int coff_isFcn(const syment *s) {
    return ((s->n_type >> 4) & 3) == COFF_DT_FCN;
}

int coff_is_tag(const syment *s) {
    return s->n_sclass == COFF_C_STRTAG || s->n_sclass == COFF_C_UNTAG || s->n_sclass == COFF_C_ENTAG;
}

int coff_is_sue_var(const syment *s) {
    int base = s->n_type & COFF_N_TMASK;
    return base == COFF_T_STRUCT || base == COFF_T_UNION || base == COFF_T_ENUM;
}

int coff_isScn(const syment *s) {
    return s->n_sclass == COFF_C_SECTION;
}

int coff_isRelocatable(const syment *s) {
    if (s->n_scnum <= 0)
        return 0;
    switch (s->n_sclass) {
    case COFF_C_EXT:
    case COFF_C_STAT:
    case COFF_C_LABEL:
    case COFF_C_BLOCK:
    case COFF_C_FCN:
        return 1;
    default:
        return 0;
    }
}

// The name field holds exactly this short name with its terminating zero.
static int sNameIs(const syment *s, const char *name) {
    return memcmp(s->_n_name, name, 4) == 0;   // 3 characters and the zero
}

int coff_has_aux(const syment *s) {
    if (s->n_numaux == 0)
        return COFF_AUX_NONE;
    if (s->n_sclass == COFF_C_FILE)
        return COFF_AUX_FILE;
    if (s->n_sclass == COFF_C_EOS)
        return COFF_AUX_EOS;
    if (s->n_sclass == COFF_C_FIELD)
        return COFF_AUX_FIELD;
    if (coff_isAry(s))
        return COFF_AUX_ARR;
    if (coff_isFcn(s))
        return COFF_AUX_FCN;
    if (sNameIs(s, ".bf") || sNameIs(s, ".bb"))
        return COFF_AUX_BOBF;
    if (sNameIs(s, ".ef") || sNameIs(s, ".eb"))
        return COFF_AUX_EOBF;
    if (coff_is_tag(s))
        return COFF_AUX_TAG;
    if (coff_is_sue_var(s))
        return COFF_AUX_VAR;
    if (coff_isScn(s))
        return COFF_AUX_SCN;
    return COFF_AUX_NONE;
}

// ---------------------------------------------------------------------------
// File-header predicates.

int coff_hasRelocation(const filehdr *h) { return (h->f_flags & COFF_F_RELFLG) == 0; }
int coff_isExecutable(const filehdr *h) { return h->f_flags & COFF_F_EXEC; }
int coff_hasLineNumbers(const filehdr *h) { return (h->f_flags & COFF_F_LNNO) == 0; }
int coff_hasLocalSymbols(const filehdr *h) { return (h->f_flags & COFF_F_LSYMS) == 0; }

// ---------------------------------------------------------------------------
// Layout.

void coff_preWrite(Coff *c) {
    if (!c)
        return;
    unsigned n = c->sections ? c->fhdr.f_nscns : 0;

    uint32_t raw_total = 0, reloc_total = 0, lnno_total = 0;
    for (unsigned i = 0; i < n; i++) {
        const scnhdr *h = &c->sections[i].hdr;
        if (!sHasNoRawData(h))
            raw_total += h->s_size;
        reloc_total += COFF_RELSZ * h->s_nreloc;
        lnno_total += COFF_LINESZ * h->s_nlnno;
    }

    uint32_t raw_start = COFF_FILHSZ + COFF_OPTHSZ + COFF_SCNHSZ * c->fhdr.f_nscns;
    uint32_t reloc_start = raw_start + raw_total;
    uint32_t lnno_start = reloc_start + reloc_total;
    uint32_t sym_start = lnno_start + lnno_total;
    uint32_t sym_length = COFF_SYMESZ * c->fhdr.f_nsyms;

    c->fhdr.f_timdat = (uint32_t)time(nullptr);
    c->fhdr.f_symptr = sym_length ? sym_start : 0;
    c->fhdr.f_opthdr = COFF_OPTHSZ;
    if (DEBUG_COFF)
        printf("raw %u+%u, relocs %u+%u, line numbers %u+%u, symbols %u+%u\n", raw_start, raw_total,
               reloc_start, reloc_total, lnno_start, lnno_total, sym_start, sym_length);

    uint32_t raw = raw_start, rel = reloc_start, lnno = lnno_start;
    for (unsigned i = 0; i < n; i++) {
        scnhdr *h = &c->sections[i].hdr;
        if (sHasNoRawData(h)) {
            h->s_scnptr = 0;
        } else {
            h->s_scnptr = h->s_size ? raw : 0;
            raw += h->s_size;
        }
        h->s_relptr = h->s_nreloc ? rel : 0;
        rel += COFF_RELSZ * h->s_nreloc;
        h->s_lnnoptr = h->s_nlnno ? lnno : 0;
        lnno += COFF_LINESZ * h->s_nlnno;
    }

    coff_fixupAuxFcns(c);
    c->fhdr.f_magic = COFF_FILE_MAGIC;
}

// The function symbol's auxiliary entry points at the first line number entry
// of its section that names the function. The first entry per function of a
// section is found by one pass over that section's line numbers, made when a
// function symbol first refers to the section, so the fix-up stays linear in
// symbols plus line numbers.
void coff_fixupAuxFcns(Coff *c) {
    if (!c || !c->sections || !c->symbols)
        return;
    uint64_t nsyms = c->fhdr.f_nsyms;
    std::vector<std::unordered_map<uint32_t, unsigned>> first_entry(c->fhdr.f_nscns);
    std::vector<bool> indexed(c->fhdr.f_nscns, false);
    for (uint64_t i = 0; i < nsyms; i += 1 + c->symbols[i].bytes[17]) {
        syment s;
        coff_decode_syment(&c->symbols[i], &s);
        if (coff_has_aux(&s) != COFF_AUX_FCN || i + 1 >= nsyms)
            continue;
        if (s.n_scnum < 1 || s.n_scnum > c->fhdr.f_nscns)
            continue;
        unsigned k = s.n_scnum - 1;
        const CoffSection *scn = &c->sections[k];
        if (!scn->linenos)
            continue;
        if (!indexed[k]) {
            indexed[k] = true;
            for (unsigned j = 0; j < scn->hdr.s_nlnno; j++)
                first_entry[k].emplace(scn->linenos[j].l_fcnndx, j);   // keeps the first
        }
        auto found = first_entry[k].find(static_cast<uint32_t>(i));
        if (found == first_entry[k].end())
            continue;
        uint32_t ptr = scn->hdr.s_lnnoptr + COFF_LINESZ * found->second;
        coff_put32(c->symbols[i + 1].bytes + 8, ptr);   // x_fcn.x_lnnoptr
        if (DEBUG_COFF)
            printf("symbol %u: x_lnnoptr %u\n", (unsigned)i, ptr);
    }
}
