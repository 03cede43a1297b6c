/* Program-memory pointers, near (16-bit) and far (24-bit), of every width;
   pointers kept in program memory read into TBLPTR itself; program-memory
   structures copied into data memory; constant offsets on either side;
   program-memory values evaluated for nothing. */

struct entry { char tag; int code; long wide; };

rom char nc[3] = { 1, -2, 3 };
rom int ni[3] = { 0x0A0B, 0x0C0D, 0x0E0F };
rom short long ns[2] = { 0x102030, 0x405060 };
rom long nl[2] = { 0x01020304, 0x05060708 };
rom struct entry ne[2] = { { 1, 2, 3 }, { 4, 0x0506, 0x0708090A } };
far rom char fc[3] = { 9, 8, 7 };
far rom int fi[2] = { 0x1111, 0x2222 };
far rom short long fs[2] = { 0x333333, 0x444444 };
far rom long fl[2] = { 0x11223344, 0x55667788 };
far rom struct entry fe[2] = { { 5, 6, 7 }, { 8, 0x0909, 0x0A0B0C0D } };
rom int * rom near_ptrs[2] = { &ni[0], &ni[2] };
far rom long * far rom far_ptrs[2] = { &fl[0], &fl[1] };

char n8, f8;
int n8_widened, f8_widened;
int n16, f16, n16_via_table;
short long n24, f24;
long n32, f32, f32_via_table;
struct entry nrec, frec;
int n16_swapped;
char f8_swapped;

void main(void)
{
    rom char *npc;
    rom int *npi;
    rom short long *nps;
    rom long *npl;
    rom struct entry *npe;
    far rom char *fpc;
    far rom int *fpi;
    far rom short long *fps;
    far rom long *fpl;
    far rom struct entry *fpe;
    rom int * rom *npp;
    far rom long * far rom *fpp;
    npc = &nc[1];
    npi = &ni[2];
    nps = &ns[1];
    npl = &nl[1];
    npe = &ne[1];
    n8 = *npc;                /* expect: n8 == -2 */
    n8_widened = *npc;        /* expect: n8_widened == -2 */
    n16 = *npi;               /* expect: n16 == 0x0E0F */
    n24 = *nps;               /* expect: n24:24 == 0x405060 */
    n32 = *npl;               /* expect: n32 == 0x05060708 */
    nrec = *npe;              /* expect: nrec+0:8 == 4 */
                              /* expect: nrec+1:16 == 0x0506 */
                              /* expect: nrec+3:32 == 0x0708090A */
    fpc = &fc[2];
    fpi = &fi[1];
    fps = &fs[1];
    fpl = &fl[0];
    fpe = &fe[1];
    f8 = *fpc;                /* expect: f8 == 7 */
    f8_widened = *fpc;        /* expect: f8_widened == 7 */
    f16 = *fpi;               /* expect: f16 == 0x2222 */
    f24 = *fps;               /* expect: f24:24 == 0x444444 */
    f32 = *fpl;               /* expect: f32 == 0x11223344 */
    frec = *fpe;              /* expect: frec+0:8 == 8 */
                              /* expect: frec+1:16 == 0x0909 */
                              /* expect: frec+3:32 == 0x0A0B0C0D */
    npp = &near_ptrs[1];
    n16_via_table = **npp;    /* expect: n16_via_table == 0x0E0F */
    fpp = &far_ptrs[1];
    f32_via_table = **fpp;    /* expect: f32_via_table == 0x55667788 */
    n16_swapped = *(1 + ni);  /* expect: n16_swapped == 0x0C0D */
    f8_swapped = *(1 + fc);   /* expect: f8_swapped == 8 */
    /* Values read by name and never used: nothing to load. */
    nc[1]; ni[2]; ns[1]; nl[0]; ne[1];
    fc[0]; fi[1]; fs[0]; fl[1]; fe[0];
}
