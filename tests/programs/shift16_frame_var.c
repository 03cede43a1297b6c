/* 16-bit shifts by counts in a variable (0, within, 16 and beyond up to 255: 0 from 16 on)
   from and into frame slots and banked RAM, of a constant, and by masked counts
   (byte and int masks; the int mask leaves the zero flag set from the count). */

unsigned int g = 0xB5C3, u;
unsigned int l[14], ls[14], lu[14], lg[14], h[14], hs[14], hu[14], hg[14],
             lc[14], lz[14], ly[14], hc[14], hz[14], hy[14],
             lw[14], lv[14], hw[14], hv[14];

void main(void)
{
    unsigned int x = 0xB5C3, r;
    unsigned char n;
    int s = -2, ni, mask = 31;
    n = 0; r = x << n; l[0] = r; /* expect: l[0] == 0xB5C3 */
    n = 0; r = s << n; ls[0] = r; /* expect: ls[0] == 0xFFFE */
    n = 0; u = x << n; lu[0] = u; /* expect: lu[0] == 0xB5C3 */
    n = 0; r = g << n; lg[0] = r; /* expect: lg[0] == 0xB5C3 */
    n = 0; r = 0xB5C3 << n; lc[0] = r; /* expect: lc[0] == 0xB5C3 */
    n = 0; r = x << (n & 31); lz[0] = r; /* expect: lz[0] == 0xB5C3 */
    ni = 0; r = x << (ni & mask); lw[0] = r; /* expect: lw[0] == 0xB5C3 */
    ni = 0; u = x << (ni & mask); lv[0] = u; /* expect: lv[0] == 0xB5C3 */
    n = 0; u = x << (n & 31); ly[0] = u; /* expect: ly[0] == 0xB5C3 */
    n = 0; r = x >> n; h[0] = r; /* expect: h[0] == 0xB5C3 */
    n = 0; r = s >> n; hs[0] = r; /* expect: hs[0] == 0xFFFE */
    n = 0; u = x >> n; hu[0] = u; /* expect: hu[0] == 0xB5C3 */
    n = 0; r = g >> n; hg[0] = r; /* expect: hg[0] == 0xB5C3 */
    n = 0; r = 0xB5C3 >> n; hc[0] = r; /* expect: hc[0] == 0xB5C3 */
    n = 0; r = x >> (n & 31); hz[0] = r; /* expect: hz[0] == 0xB5C3 */
    ni = 0; r = x >> (ni & mask); hw[0] = r; /* expect: hw[0] == 0xB5C3 */
    ni = 0; u = x >> (ni & mask); hv[0] = u; /* expect: hv[0] == 0xB5C3 */
    n = 0; u = x >> (n & 31); hy[0] = u; /* expect: hy[0] == 0xB5C3 */
    n = 1; r = x << n; l[1] = r; /* expect: l[1] == 0x6B86 */
    n = 1; r = s << n; ls[1] = r; /* expect: ls[1] == 0xFFFC */
    n = 1; u = x << n; lu[1] = u; /* expect: lu[1] == 0x6B86 */
    n = 1; r = g << n; lg[1] = r; /* expect: lg[1] == 0x6B86 */
    n = 1; r = 0xB5C3 << n; lc[1] = r; /* expect: lc[1] == 0x6B86 */
    n = 1; r = x << (n & 31); lz[1] = r; /* expect: lz[1] == 0x6B86 */
    ni = 1; r = x << (ni & mask); lw[1] = r; /* expect: lw[1] == 0x6B86 */
    ni = 1; u = x << (ni & mask); lv[1] = u; /* expect: lv[1] == 0x6B86 */
    n = 1; u = x << (n & 31); ly[1] = u; /* expect: ly[1] == 0x6B86 */
    n = 1; r = x >> n; h[1] = r; /* expect: h[1] == 0x5AE1 */
    n = 1; r = s >> n; hs[1] = r; /* expect: hs[1] == 0x7FFF */
    n = 1; u = x >> n; hu[1] = u; /* expect: hu[1] == 0x5AE1 */
    n = 1; r = g >> n; hg[1] = r; /* expect: hg[1] == 0x5AE1 */
    n = 1; r = 0xB5C3 >> n; hc[1] = r; /* expect: hc[1] == 0x5AE1 */
    n = 1; r = x >> (n & 31); hz[1] = r; /* expect: hz[1] == 0x5AE1 */
    ni = 1; r = x >> (ni & mask); hw[1] = r; /* expect: hw[1] == 0x5AE1 */
    ni = 1; u = x >> (ni & mask); hv[1] = u; /* expect: hv[1] == 0x5AE1 */
    n = 1; u = x >> (n & 31); hy[1] = u; /* expect: hy[1] == 0x5AE1 */
    n = 3; r = x << n; l[2] = r; /* expect: l[2] == 0xAE18 */
    n = 3; r = s << n; ls[2] = r; /* expect: ls[2] == 0xFFF0 */
    n = 3; u = x << n; lu[2] = u; /* expect: lu[2] == 0xAE18 */
    n = 3; r = g << n; lg[2] = r; /* expect: lg[2] == 0xAE18 */
    n = 3; r = 0xB5C3 << n; lc[2] = r; /* expect: lc[2] == 0xAE18 */
    n = 3; r = x << (n & 31); lz[2] = r; /* expect: lz[2] == 0xAE18 */
    ni = 3; r = x << (ni & mask); lw[2] = r; /* expect: lw[2] == 0xAE18 */
    ni = 3; u = x << (ni & mask); lv[2] = u; /* expect: lv[2] == 0xAE18 */
    n = 3; u = x << (n & 31); ly[2] = u; /* expect: ly[2] == 0xAE18 */
    n = 3; r = x >> n; h[2] = r; /* expect: h[2] == 0x16B8 */
    n = 3; r = s >> n; hs[2] = r; /* expect: hs[2] == 0x1FFF */
    n = 3; u = x >> n; hu[2] = u; /* expect: hu[2] == 0x16B8 */
    n = 3; r = g >> n; hg[2] = r; /* expect: hg[2] == 0x16B8 */
    n = 3; r = 0xB5C3 >> n; hc[2] = r; /* expect: hc[2] == 0x16B8 */
    n = 3; r = x >> (n & 31); hz[2] = r; /* expect: hz[2] == 0x16B8 */
    ni = 3; r = x >> (ni & mask); hw[2] = r; /* expect: hw[2] == 0x16B8 */
    ni = 3; u = x >> (ni & mask); hv[2] = u; /* expect: hv[2] == 0x16B8 */
    n = 3; u = x >> (n & 31); hy[2] = u; /* expect: hy[2] == 0x16B8 */
    n = 7; r = x << n; l[3] = r; /* expect: l[3] == 0xE180 */
    n = 7; r = s << n; ls[3] = r; /* expect: ls[3] == 0xFF00 */
    n = 7; u = x << n; lu[3] = u; /* expect: lu[3] == 0xE180 */
    n = 7; r = g << n; lg[3] = r; /* expect: lg[3] == 0xE180 */
    n = 7; r = 0xB5C3 << n; lc[3] = r; /* expect: lc[3] == 0xE180 */
    n = 7; r = x << (n & 31); lz[3] = r; /* expect: lz[3] == 0xE180 */
    ni = 7; r = x << (ni & mask); lw[3] = r; /* expect: lw[3] == 0xE180 */
    ni = 7; u = x << (ni & mask); lv[3] = u; /* expect: lv[3] == 0xE180 */
    n = 7; u = x << (n & 31); ly[3] = u; /* expect: ly[3] == 0xE180 */
    n = 7; r = x >> n; h[3] = r; /* expect: h[3] == 0x016B */
    n = 7; r = s >> n; hs[3] = r; /* expect: hs[3] == 0x01FF */
    n = 7; u = x >> n; hu[3] = u; /* expect: hu[3] == 0x016B */
    n = 7; r = g >> n; hg[3] = r; /* expect: hg[3] == 0x016B */
    n = 7; r = 0xB5C3 >> n; hc[3] = r; /* expect: hc[3] == 0x016B */
    n = 7; r = x >> (n & 31); hz[3] = r; /* expect: hz[3] == 0x016B */
    ni = 7; r = x >> (ni & mask); hw[3] = r; /* expect: hw[3] == 0x016B */
    ni = 7; u = x >> (ni & mask); hv[3] = u; /* expect: hv[3] == 0x016B */
    n = 7; u = x >> (n & 31); hy[3] = u; /* expect: hy[3] == 0x016B */
    n = 8; r = x << n; l[4] = r; /* expect: l[4] == 0xC300 */
    n = 8; r = s << n; ls[4] = r; /* expect: ls[4] == 0xFE00 */
    n = 8; u = x << n; lu[4] = u; /* expect: lu[4] == 0xC300 */
    n = 8; r = g << n; lg[4] = r; /* expect: lg[4] == 0xC300 */
    n = 8; r = 0xB5C3 << n; lc[4] = r; /* expect: lc[4] == 0xC300 */
    n = 8; r = x << (n & 31); lz[4] = r; /* expect: lz[4] == 0xC300 */
    ni = 8; r = x << (ni & mask); lw[4] = r; /* expect: lw[4] == 0xC300 */
    ni = 8; u = x << (ni & mask); lv[4] = u; /* expect: lv[4] == 0xC300 */
    n = 8; u = x << (n & 31); ly[4] = u; /* expect: ly[4] == 0xC300 */
    n = 8; r = x >> n; h[4] = r; /* expect: h[4] == 0x00B5 */
    n = 8; r = s >> n; hs[4] = r; /* expect: hs[4] == 0x00FF */
    n = 8; u = x >> n; hu[4] = u; /* expect: hu[4] == 0x00B5 */
    n = 8; r = g >> n; hg[4] = r; /* expect: hg[4] == 0x00B5 */
    n = 8; r = 0xB5C3 >> n; hc[4] = r; /* expect: hc[4] == 0x00B5 */
    n = 8; r = x >> (n & 31); hz[4] = r; /* expect: hz[4] == 0x00B5 */
    ni = 8; r = x >> (ni & mask); hw[4] = r; /* expect: hw[4] == 0x00B5 */
    ni = 8; u = x >> (ni & mask); hv[4] = u; /* expect: hv[4] == 0x00B5 */
    n = 8; u = x >> (n & 31); hy[4] = u; /* expect: hy[4] == 0x00B5 */
    n = 9; r = x << n; l[5] = r; /* expect: l[5] == 0x8600 */
    n = 9; r = s << n; ls[5] = r; /* expect: ls[5] == 0xFC00 */
    n = 9; u = x << n; lu[5] = u; /* expect: lu[5] == 0x8600 */
    n = 9; r = g << n; lg[5] = r; /* expect: lg[5] == 0x8600 */
    n = 9; r = 0xB5C3 << n; lc[5] = r; /* expect: lc[5] == 0x8600 */
    n = 9; r = x << (n & 31); lz[5] = r; /* expect: lz[5] == 0x8600 */
    ni = 9; r = x << (ni & mask); lw[5] = r; /* expect: lw[5] == 0x8600 */
    ni = 9; u = x << (ni & mask); lv[5] = u; /* expect: lv[5] == 0x8600 */
    n = 9; u = x << (n & 31); ly[5] = u; /* expect: ly[5] == 0x8600 */
    n = 9; r = x >> n; h[5] = r; /* expect: h[5] == 0x005A */
    n = 9; r = s >> n; hs[5] = r; /* expect: hs[5] == 0x007F */
    n = 9; u = x >> n; hu[5] = u; /* expect: hu[5] == 0x005A */
    n = 9; r = g >> n; hg[5] = r; /* expect: hg[5] == 0x005A */
    n = 9; r = 0xB5C3 >> n; hc[5] = r; /* expect: hc[5] == 0x005A */
    n = 9; r = x >> (n & 31); hz[5] = r; /* expect: hz[5] == 0x005A */
    ni = 9; r = x >> (ni & mask); hw[5] = r; /* expect: hw[5] == 0x005A */
    ni = 9; u = x >> (ni & mask); hv[5] = u; /* expect: hv[5] == 0x005A */
    n = 9; u = x >> (n & 31); hy[5] = u; /* expect: hy[5] == 0x005A */
    n = 15; r = x << n; l[6] = r; /* expect: l[6] == 0x8000 */
    n = 15; r = s << n; ls[6] = r; /* expect: ls[6] == 0x0000 */
    n = 15; u = x << n; lu[6] = u; /* expect: lu[6] == 0x8000 */
    n = 15; r = g << n; lg[6] = r; /* expect: lg[6] == 0x8000 */
    n = 15; r = 0xB5C3 << n; lc[6] = r; /* expect: lc[6] == 0x8000 */
    n = 15; r = x << (n & 31); lz[6] = r; /* expect: lz[6] == 0x8000 */
    ni = 15; r = x << (ni & mask); lw[6] = r; /* expect: lw[6] == 0x8000 */
    ni = 15; u = x << (ni & mask); lv[6] = u; /* expect: lv[6] == 0x8000 */
    n = 15; u = x << (n & 31); ly[6] = u; /* expect: ly[6] == 0x8000 */
    n = 15; r = x >> n; h[6] = r; /* expect: h[6] == 0x0001 */
    n = 15; r = s >> n; hs[6] = r; /* expect: hs[6] == 0x0001 */
    n = 15; u = x >> n; hu[6] = u; /* expect: hu[6] == 0x0001 */
    n = 15; r = g >> n; hg[6] = r; /* expect: hg[6] == 0x0001 */
    n = 15; r = 0xB5C3 >> n; hc[6] = r; /* expect: hc[6] == 0x0001 */
    n = 15; r = x >> (n & 31); hz[6] = r; /* expect: hz[6] == 0x0001 */
    ni = 15; r = x >> (ni & mask); hw[6] = r; /* expect: hw[6] == 0x0001 */
    ni = 15; u = x >> (ni & mask); hv[6] = u; /* expect: hv[6] == 0x0001 */
    n = 15; u = x >> (n & 31); hy[6] = u; /* expect: hy[6] == 0x0001 */
    n = 16; r = x << n; l[7] = r; /* expect: l[7] == 0x0000 */
    n = 16; r = s << n; ls[7] = r; /* expect: ls[7] == 0x0000 */
    n = 16; u = x << n; lu[7] = u; /* expect: lu[7] == 0x0000 */
    n = 16; r = g << n; lg[7] = r; /* expect: lg[7] == 0x0000 */
    n = 16; r = 0xB5C3 << n; lc[7] = r; /* expect: lc[7] == 0x0000 */
    n = 16; r = x << (n & 31); lz[7] = r; /* expect: lz[7] == 0x0000 */
    ni = 16; r = x << (ni & mask); lw[7] = r; /* expect: lw[7] == 0x0000 */
    ni = 16; u = x << (ni & mask); lv[7] = u; /* expect: lv[7] == 0x0000 */
    n = 16; u = x << (n & 31); ly[7] = u; /* expect: ly[7] == 0x0000 */
    n = 16; r = x >> n; h[7] = r; /* expect: h[7] == 0x0000 */
    n = 16; r = s >> n; hs[7] = r; /* expect: hs[7] == 0x0000 */
    n = 16; u = x >> n; hu[7] = u; /* expect: hu[7] == 0x0000 */
    n = 16; r = g >> n; hg[7] = r; /* expect: hg[7] == 0x0000 */
    n = 16; r = 0xB5C3 >> n; hc[7] = r; /* expect: hc[7] == 0x0000 */
    n = 16; r = x >> (n & 31); hz[7] = r; /* expect: hz[7] == 0x0000 */
    ni = 16; r = x >> (ni & mask); hw[7] = r; /* expect: hw[7] == 0x0000 */
    ni = 16; u = x >> (ni & mask); hv[7] = u; /* expect: hv[7] == 0x0000 */
    n = 16; u = x >> (n & 31); hy[7] = u; /* expect: hy[7] == 0x0000 */
    n = 17; r = x << n; l[8] = r; /* expect: l[8] == 0x0000 */
    n = 17; r = s << n; ls[8] = r; /* expect: ls[8] == 0x0000 */
    n = 17; u = x << n; lu[8] = u; /* expect: lu[8] == 0x0000 */
    n = 17; r = g << n; lg[8] = r; /* expect: lg[8] == 0x0000 */
    n = 17; r = 0xB5C3 << n; lc[8] = r; /* expect: lc[8] == 0x0000 */
    n = 17; r = x << (n & 31); lz[8] = r; /* expect: lz[8] == 0x0000 */
    ni = 17; r = x << (ni & mask); lw[8] = r; /* expect: lw[8] == 0x0000 */
    ni = 17; u = x << (ni & mask); lv[8] = u; /* expect: lv[8] == 0x0000 */
    n = 17; u = x << (n & 31); ly[8] = u; /* expect: ly[8] == 0x0000 */
    n = 17; r = x >> n; h[8] = r; /* expect: h[8] == 0x0000 */
    n = 17; r = s >> n; hs[8] = r; /* expect: hs[8] == 0x0000 */
    n = 17; u = x >> n; hu[8] = u; /* expect: hu[8] == 0x0000 */
    n = 17; r = g >> n; hg[8] = r; /* expect: hg[8] == 0x0000 */
    n = 17; r = 0xB5C3 >> n; hc[8] = r; /* expect: hc[8] == 0x0000 */
    n = 17; r = x >> (n & 31); hz[8] = r; /* expect: hz[8] == 0x0000 */
    ni = 17; r = x >> (ni & mask); hw[8] = r; /* expect: hw[8] == 0x0000 */
    ni = 17; u = x >> (ni & mask); hv[8] = u; /* expect: hv[8] == 0x0000 */
    n = 17; u = x >> (n & 31); hy[8] = u; /* expect: hy[8] == 0x0000 */
    n = 100; r = x << n; l[9] = r; /* expect: l[9] == 0x0000 */
    n = 100; r = s << n; ls[9] = r; /* expect: ls[9] == 0x0000 */
    n = 100; u = x << n; lu[9] = u; /* expect: lu[9] == 0x0000 */
    n = 100; r = g << n; lg[9] = r; /* expect: lg[9] == 0x0000 */
    n = 100; r = 0xB5C3 << n; lc[9] = r; /* expect: lc[9] == 0x0000 */
    n = 100; r = x << (n & 31); lz[9] = r; /* expect: lz[9] == 0x5C30 */
    ni = 100; r = x << (ni & mask); lw[9] = r; /* expect: lw[9] == 0x5C30 */
    ni = 100; u = x << (ni & mask); lv[9] = u; /* expect: lv[9] == 0x5C30 */
    n = 100; u = x << (n & 31); ly[9] = u; /* expect: ly[9] == 0x5C30 */
    n = 100; r = x >> n; h[9] = r; /* expect: h[9] == 0x0000 */
    n = 100; r = s >> n; hs[9] = r; /* expect: hs[9] == 0x0000 */
    n = 100; u = x >> n; hu[9] = u; /* expect: hu[9] == 0x0000 */
    n = 100; r = g >> n; hg[9] = r; /* expect: hg[9] == 0x0000 */
    n = 100; r = 0xB5C3 >> n; hc[9] = r; /* expect: hc[9] == 0x0000 */
    n = 100; r = x >> (n & 31); hz[9] = r; /* expect: hz[9] == 0x0B5C */
    ni = 100; r = x >> (ni & mask); hw[9] = r; /* expect: hw[9] == 0x0B5C */
    ni = 100; u = x >> (ni & mask); hv[9] = u; /* expect: hv[9] == 0x0B5C */
    n = 100; u = x >> (n & 31); hy[9] = u; /* expect: hy[9] == 0x0B5C */
    n = 128; r = x << n; l[10] = r; /* expect: l[10] == 0x0000 */
    n = 128; r = s << n; ls[10] = r; /* expect: ls[10] == 0x0000 */
    n = 128; u = x << n; lu[10] = u; /* expect: lu[10] == 0x0000 */
    n = 128; r = g << n; lg[10] = r; /* expect: lg[10] == 0x0000 */
    n = 128; r = 0xB5C3 << n; lc[10] = r; /* expect: lc[10] == 0x0000 */
    n = 128; r = x << (n & 31); lz[10] = r; /* expect: lz[10] == 0xB5C3 */
    ni = 128; r = x << (ni & mask); lw[10] = r; /* expect: lw[10] == 0xB5C3 */
    ni = 128; u = x << (ni & mask); lv[10] = u; /* expect: lv[10] == 0xB5C3 */
    n = 128; u = x << (n & 31); ly[10] = u; /* expect: ly[10] == 0xB5C3 */
    n = 128; r = x >> n; h[10] = r; /* expect: h[10] == 0x0000 */
    n = 128; r = s >> n; hs[10] = r; /* expect: hs[10] == 0x0000 */
    n = 128; u = x >> n; hu[10] = u; /* expect: hu[10] == 0x0000 */
    n = 128; r = g >> n; hg[10] = r; /* expect: hg[10] == 0x0000 */
    n = 128; r = 0xB5C3 >> n; hc[10] = r; /* expect: hc[10] == 0x0000 */
    n = 128; r = x >> (n & 31); hz[10] = r; /* expect: hz[10] == 0xB5C3 */
    ni = 128; r = x >> (ni & mask); hw[10] = r; /* expect: hw[10] == 0xB5C3 */
    ni = 128; u = x >> (ni & mask); hv[10] = u; /* expect: hv[10] == 0xB5C3 */
    n = 128; u = x >> (n & 31); hy[10] = u; /* expect: hy[10] == 0xB5C3 */
    n = 129; r = x << n; l[11] = r; /* expect: l[11] == 0x0000 */
    n = 129; r = s << n; ls[11] = r; /* expect: ls[11] == 0x0000 */
    n = 129; u = x << n; lu[11] = u; /* expect: lu[11] == 0x0000 */
    n = 129; r = g << n; lg[11] = r; /* expect: lg[11] == 0x0000 */
    n = 129; r = 0xB5C3 << n; lc[11] = r; /* expect: lc[11] == 0x0000 */
    n = 129; r = x << (n & 31); lz[11] = r; /* expect: lz[11] == 0x6B86 */
    ni = 129; r = x << (ni & mask); lw[11] = r; /* expect: lw[11] == 0x6B86 */
    ni = 129; u = x << (ni & mask); lv[11] = u; /* expect: lv[11] == 0x6B86 */
    n = 129; u = x << (n & 31); ly[11] = u; /* expect: ly[11] == 0x6B86 */
    n = 129; r = x >> n; h[11] = r; /* expect: h[11] == 0x0000 */
    n = 129; r = s >> n; hs[11] = r; /* expect: hs[11] == 0x0000 */
    n = 129; u = x >> n; hu[11] = u; /* expect: hu[11] == 0x0000 */
    n = 129; r = g >> n; hg[11] = r; /* expect: hg[11] == 0x0000 */
    n = 129; r = 0xB5C3 >> n; hc[11] = r; /* expect: hc[11] == 0x0000 */
    n = 129; r = x >> (n & 31); hz[11] = r; /* expect: hz[11] == 0x5AE1 */
    ni = 129; r = x >> (ni & mask); hw[11] = r; /* expect: hw[11] == 0x5AE1 */
    ni = 129; u = x >> (ni & mask); hv[11] = u; /* expect: hv[11] == 0x5AE1 */
    n = 129; u = x >> (n & 31); hy[11] = u; /* expect: hy[11] == 0x5AE1 */
    n = 200; r = x << n; l[12] = r; /* expect: l[12] == 0x0000 */
    n = 200; r = s << n; ls[12] = r; /* expect: ls[12] == 0x0000 */
    n = 200; u = x << n; lu[12] = u; /* expect: lu[12] == 0x0000 */
    n = 200; r = g << n; lg[12] = r; /* expect: lg[12] == 0x0000 */
    n = 200; r = 0xB5C3 << n; lc[12] = r; /* expect: lc[12] == 0x0000 */
    n = 200; r = x << (n & 31); lz[12] = r; /* expect: lz[12] == 0xC300 */
    ni = 200; r = x << (ni & mask); lw[12] = r; /* expect: lw[12] == 0xC300 */
    ni = 200; u = x << (ni & mask); lv[12] = u; /* expect: lv[12] == 0xC300 */
    n = 200; u = x << (n & 31); ly[12] = u; /* expect: ly[12] == 0xC300 */
    n = 200; r = x >> n; h[12] = r; /* expect: h[12] == 0x0000 */
    n = 200; r = s >> n; hs[12] = r; /* expect: hs[12] == 0x0000 */
    n = 200; u = x >> n; hu[12] = u; /* expect: hu[12] == 0x0000 */
    n = 200; r = g >> n; hg[12] = r; /* expect: hg[12] == 0x0000 */
    n = 200; r = 0xB5C3 >> n; hc[12] = r; /* expect: hc[12] == 0x0000 */
    n = 200; r = x >> (n & 31); hz[12] = r; /* expect: hz[12] == 0x00B5 */
    ni = 200; r = x >> (ni & mask); hw[12] = r; /* expect: hw[12] == 0x00B5 */
    ni = 200; u = x >> (ni & mask); hv[12] = u; /* expect: hv[12] == 0x00B5 */
    n = 200; u = x >> (n & 31); hy[12] = u; /* expect: hy[12] == 0x00B5 */
    n = 255; r = x << n; l[13] = r; /* expect: l[13] == 0x0000 */
    n = 255; r = s << n; ls[13] = r; /* expect: ls[13] == 0x0000 */
    n = 255; u = x << n; lu[13] = u; /* expect: lu[13] == 0x0000 */
    n = 255; r = g << n; lg[13] = r; /* expect: lg[13] == 0x0000 */
    n = 255; r = 0xB5C3 << n; lc[13] = r; /* expect: lc[13] == 0x0000 */
    n = 255; r = x << (n & 31); lz[13] = r; /* expect: lz[13] == 0x0000 */
    ni = 255; r = x << (ni & mask); lw[13] = r; /* expect: lw[13] == 0x0000 */
    ni = 255; u = x << (ni & mask); lv[13] = u; /* expect: lv[13] == 0x0000 */
    n = 255; u = x << (n & 31); ly[13] = u; /* expect: ly[13] == 0x0000 */
    n = 255; r = x >> n; h[13] = r; /* expect: h[13] == 0x0000 */
    n = 255; r = s >> n; hs[13] = r; /* expect: hs[13] == 0x0000 */
    n = 255; u = x >> n; hu[13] = u; /* expect: hu[13] == 0x0000 */
    n = 255; r = g >> n; hg[13] = r; /* expect: hg[13] == 0x0000 */
    n = 255; r = 0xB5C3 >> n; hc[13] = r; /* expect: hc[13] == 0x0000 */
    n = 255; r = x >> (n & 31); hz[13] = r; /* expect: hz[13] == 0x0000 */
    ni = 255; r = x >> (ni & mask); hw[13] = r; /* expect: hw[13] == 0x0000 */
    ni = 255; u = x >> (ni & mask); hv[13] = u; /* expect: hv[13] == 0x0000 */
    n = 255; u = x >> (n & 31); hy[13] = u; /* expect: hy[13] == 0x0000 */
}
