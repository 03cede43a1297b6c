/* if (x & mask) and if (x) for 16-bit x in a banked global, the frame,
   program memory and through a pointer: masks whose high byte is zero
   (the low byte alone is tested), whose low byte is zero (the high byte
   alone), 0x0000, a mask with both bytes set and OR with a constant (which
   take the general rules), the mask on either side. Each outcome is one bit
   of a result byte. */

unsigned int ga;
rom unsigned int ra[3] = {0x8001, 0x0100, 0x0000};
unsigned char r_global[3], r_frame[3], r_rom[3], r_ptr[3];

unsigned char masks_global(void)
{
    unsigned char x = 0;
    if (ga & 0x00FF) x |= 1;
    if (ga & 0x8000) x |= 2;
    if (0x0001 & ga) x |= 4;
    if (0x0100 & ga) x |= 8;
    if (ga & 0x0000) x |= 16;
    if (ga & 0x0101) x |= 32;
    if (ga | 0x0000) x |= 64;
    if (ga) x |= 128;
    return x;
}

unsigned char masks_frame(unsigned int a)
{
    unsigned char x = 0;
    if (a & 0x00FF) x |= 1;
    if (a & 0x8000) x |= 2;
    if (0x0001 & a) x |= 4;
    if (0x0100 & a) x |= 8;
    if (a & 0x0000) x |= 16;
    if (a & 0x0101) x |= 32;
    if (a) x |= 128;
    return x;
}

unsigned char masks_rom(unsigned char i)
{
    unsigned char x = 0;
    if (ra[i] & 0x00FF) x |= 1;
    if (ra[i] & 0x8000) x |= 2;
    if (0x0001 & ra[i]) x |= 4;
    if (0x0100 & ra[i]) x |= 8;
    return x;
}

unsigned char masks_ptr(unsigned int *p)
{
    unsigned char x = 0;
    if (*p & 0x00FF) x |= 1;
    if (*p & 0x8000) x |= 2;
    if (*p) x |= 128;
    return x;
}

void main(void)
{
    ga = 0x8001;
    r_global[0] = masks_global();          /* expect: r_global[0] == 231 */
    ga = 0x0100;
    r_global[1] = masks_global();          /* expect: r_global[1] == 232 */
    ga = 0;
    r_global[2] = masks_global();          /* expect: r_global[2] == 0 */

    r_frame[0] = masks_frame(0x8001);      /* expect: r_frame[0] == 167 */
    r_frame[1] = masks_frame(0x7F00);      /* expect: r_frame[1] == 168 */
    r_frame[2] = masks_frame(0);           /* expect: r_frame[2] == 0 */

    r_rom[0] = masks_rom(0);               /* expect: r_rom[0] == 7 */
    r_rom[1] = masks_rom(1);               /* expect: r_rom[1] == 8 */
    r_rom[2] = masks_rom(2);               /* expect: r_rom[2] == 0 */

    ga = 0x8000;
    r_ptr[0] = masks_ptr(&ga);             /* expect: r_ptr[0] == 130 */
    ga = 0x0010;
    r_ptr[1] = masks_ptr(&ga);             /* expect: r_ptr[1] == 129 */
    ga = 0;
    r_ptr[2] = masks_ptr(&ga);             /* expect: r_ptr[2] == 0 */
}
