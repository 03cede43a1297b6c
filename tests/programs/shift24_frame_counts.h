/* Values, destinations and the shifting functions of shift24_frame_counts.c
   and shift24_frame_counts_wide.c: shifts whose count is a frame byte (a
   parameter), of 24- and 32-bit values through pointers and in program
   memory, as values and in place. */

short long s24 = 0x9ABCDE, *p24 = &s24;
long s32 = 0x89ABCDEF, *p32 = &s32;
rom short long r24 = 0x9ABCDE;
rom long r32 = 0x89ABCDEF;
rom short long w24[6] = {0x9ABCDE, 0x9ABCDE, 0x9ABCDE, 0x9ABCDE, 0x9ABCDE, 0x9ABCDE};
rom long w32[6] = {0x89ABCDEF, 0x89ABCDEF, 0x89ABCDEF, 0x89ABCDEF, 0x89ABCDEF, 0x89ABCDEF};
rom short long x24[6] = {0x9ABCDE, 0x9ABCDE, 0x9ABCDE, 0x9ABCDE, 0x9ABCDE, 0x9ABCDE};
rom long x32[6] = {0x89ABCDEF, 0x89ABCDEF, 0x89ABCDEF, 0x89ABCDEF, 0x89ABCDEF, 0x89ABCDEF};
short long bv24[12], rv24[12], iv24[12];
long bv32[12], rv32[12], iv32[12];
short long wa24[6], xa24[6];
long wa32[6], xa32[6];
unsigned int z16[12];

void by_frame_count(unsigned char n, unsigned char m, unsigned char i)
{
    bv24[i] = *p24 << n;
    bv24[i + 6] = *p24 >> m;
    bv32[i] = *p32 << n;
    bv32[i + 6] = *p32 >> m;
}

void rom_by_frame_count(unsigned char n, unsigned char m, unsigned char i)
{
    rv24[i] = r24 << n;
    rv24[i + 6] = r24 >> m;
    rv32[i] = r32 << n;
    rv32[i + 6] = r32 >> m;
}

void in_place(unsigned char n, unsigned char m, unsigned char i)
{
    short long *q24 = &iv24[i];
    long *q32 = &iv32[i];
    *q24 = s24;
    *q24 <<= n;
    q24[6] = s24;
    q24[6] >>= m;
    *q32 = s32;
    *q32 <<= n;
    q32[6] = s32;
    q32[6] >>= m;
    w24[i] <<= n;
    wa24[i] = w24[i];
    w32[i] <<= n;
    wa32[i] = w32[i];
    x24[i] >>= m;
    xa24[i] = x24[i];
    x32[i] >>= m;
    xa32[i] = x32[i];
}

unsigned int zero_tested(unsigned int x, unsigned char n, unsigned char left)
{
    if (left)
        x <<= (unsigned char)(n >> 1);
    else
        x >>= (unsigned char)(n >> 1);
    return x;
}

