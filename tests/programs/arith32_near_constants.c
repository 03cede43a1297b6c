/* 32-bit products, quotients and remainders by constants into access RAM,
   worked in place in the destination: powers of two as shifts (unsigned
   quotients only; a signed quotient goes to the library), 0, 1 and -1
   without the library, an unsigned remainder by a power of two as a mask,
   the other constants through the library (a negative divisor's remainder
   negated when compiling), and a division or remainder by the constant 0,
   which leaves the dividend. Then a program-memory value combined with a
   constant into access RAM, every constant byte loaded, also 0x00 and
   0xFF. */
/* modes: traditional */

#pragma udata access near_longs
near long n_a, n_r;
near unsigned long n_u, n_ur;
#pragma udata
rom long r_rom = 0x01FF00FEL;
rom long *r_ptr = &r_rom;

long r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, r16, r17, r18, r19, r20, r38, r39, r40, r41, r42, r43, r44, r45, r46, r47, r48;
unsigned long u21, u22, u23, u24, u25, u26, u27, u28, u29, u30, u31, u32, u33, u34, u35, u36, u37;

void main(void)
{
    n_a = 0x89ABCDEFL;
    n_u = 0xF0E1D2C3UL;
    r1 = (n_r = n_a * 8L);  /* expect: r1 == 0x4D5E6F78 */
    r2 = (n_r = n_a * 0L);  /* expect: r2 == 0x00000000 */
    r3 = (n_r = n_a * 1L);  /* expect: r3 == 0x89ABCDEF */
    r4 = (n_r = n_a * (-4L));  /* expect: r4 == 0xD950C844 */
    r5 = (n_r = n_a * 10L);  /* expect: r5 == 0x60B60B56 */
    r6 = (n_r = n_a * (-1L));  /* expect: r6 == 0x76543211 */
    r7 = (n_r = n_a * 2147483647L);  /* expect: r7 == 0xF6543211 */
    r8 = (n_r = -3L * n_a);  /* expect: r8 == 0x62FC9633 */
    r9 = (n_r = 64L * n_a);  /* expect: r9 == 0x6AF37BC0 */
    r10 = (n_r = n_a / (4L));  /* expect: r10 == 0xE26AF37C */
    r11 = (n_r = n_a / (-1L));  /* expect: r11 == 0x76543211 */
    r12 = (n_r = n_a / (-10L));  /* expect: r12 == 0x0BD53834 */
    r13 = (n_r = n_a / (2147483647L));  /* expect: r13 == 0x00000000 */
    r14 = (n_r = n_a / 0L);  /* expect: r14 == 0x89ABCDEF */
    r15 = (n_r = n_a % (1L));  /* expect: r15 == 0x00000000 */
    r16 = (n_r = n_a % (-1L));  /* expect: r16 == 0x00000000 */
    r17 = (n_r = n_a % (-10L));  /* expect: r17 == 0xFFFFFFF7 */
    r18 = (n_r = n_a % (10L));  /* expect: r18 == 0xFFFFFFF7 */
    r19 = (n_r = n_a % (2147483647L));  /* expect: r19 == 0x89ABCDEF */
    r20 = (n_r = n_a % 0L);  /* expect: r20 == 0x89ABCDEF */
    u21 = (n_ur = n_u * 256UL);  /* expect: u21 == 0xE1D2C300 */
    u22 = (n_ur = n_u * 0UL);  /* expect: u22 == 0x00000000 */
    u23 = (n_ur = n_u * 5UL);  /* expect: u23 == 0xB4691DCF */
    u24 = (n_ur = 7UL * n_u);  /* expect: u24 == 0x962CC355 */
    u25 = (n_ur = 0x10UL * n_u);  /* expect: u25 == 0x0E1D2C30 */
    u26 = (n_ur = n_u / 0x4UL);  /* expect: u26 == 0x3C3874B0 */
    u27 = (n_ur = n_u / 0x1UL);  /* expect: u27 == 0xF0E1D2C3 */
    u28 = (n_ur = n_u / 0xAUL);  /* expect: u28 == 0x18169513 */
    u29 = (n_ur = n_u / 0x80000000UL);  /* expect: u29 == 0x00000001 */
    u30 = (n_ur = n_u / 0UL);  /* expect: u30 == 0xF0E1D2C3 */
    u31 = (n_ur = n_u % 0x100UL);  /* expect: u31 == 0x000000C3 */
    u32 = (n_ur = n_u % 0x2UL);  /* expect: u32 == 0x00000001 */
    u33 = (n_ur = n_u % 0x80000000UL);  /* expect: u33 == 0x70E1D2C3 */
    u34 = (n_ur = n_u % 0xFFFFFFFFUL);  /* expect: u34 == 0xF0E1D2C3 */
    u35 = (n_ur = n_u % 0xC0000000UL);  /* expect: u35 == 0x30E1D2C3 */
    u36 = (n_ur = n_u % 0xAUL);  /* expect: u36 == 0x00000005 */
    u37 = (n_ur = n_u % 0UL);  /* expect: u37 == 0xF0E1D2C3 */
    r38 = (n_r = r_rom + 0x00010203L);  /* expect: r38 == 0x02000301 */
    r39 = (n_r = r_rom + 0xFFFFFFFFL);  /* expect: r39 == 0x01FF00FD */
    r40 = (n_r = r_rom + 0x00000102L);  /* expect: r40 == 0x01FF0200 */
    r41 = (n_r = r_rom & 0xFF00FF00L);  /* expect: r41 == 0x01000000 */
    r42 = (n_r = r_rom & 0x0F0F0F0FL);  /* expect: r42 == 0x010F000E */
    r43 = (n_r = r_rom | 0x000000FFL);  /* expect: r43 == 0x01FF00FF */
    r44 = (n_r = r_rom | 0x80000001L);  /* expect: r44 == 0x81FF00FF */
    r45 = (n_r = r_rom ^ 0xFFFFFFFFL);  /* expect: r45 == 0xFE00FF01 */
    r46 = (n_r = r_rom ^ 0x00FF0000L);  /* expect: r46 == 0x010000FE */
    r47 = (n_r = *r_ptr + 0x10L);  /* expect: r47 == 0x01FF010E */
    r48 = (n_r = 0x01010101L + r_rom);  /* expect: r48 == 0x030001FF */
}
