/* Switch on 16-, 24- and 32-bit selectors held in memory, in the frame,
   behind a pointer and in program memory; case values that differ from
   each other in one byte only, negative values and a zero byte. */

int in16[7] = {0, 0x00FF, 0x1234, -1, 0x3412, 0x0100, 5};
short long in24[6] = {0x123456, 0x003456, 0x120056, -2, 0, 1};
long in32[7] = {0x12345678L, 0x12345600L, 0x00345678L, -1L, 0x80000000L, 0, 0x7FFFFFFFL};
unsigned long u32;
int g16;
long g32;
rom int rom16 = 0x1234;
rom long rom32 = -1L;
const rom short long rom24 = 0x0000FE;

signed char r16[7];
signed char r24[6];
signed char r32[7];
signed char r_local16[7];
signed char r_ptr[8];
signed char r_rom[3];
signed char r_u32[3];

signed char s16(void) {
    switch (g16) {
    case 0x00FF: return 1;
    case 0x1234: return 2;
    case -1: return 3;
    case 0x3412: return 4;
    case 0x0100: return 5;
    case 0: return 6;
    }
    return -1;
}

signed char s16_local(int v) {
    int x = v;
    switch (x) {
    case 0x0100: return 5;
    case 0x00FF: return 1;
    case -1: return 3;
    default: return -2;
    }
}

signed char s24(short long v) {
    switch (v) {
    case 0x123456: return 1;
    case 0x003456: return 2;
    case 0x120056: return 3;
    case -2: return 4;
    case 0: return 5;
    default: return -1;
    }
}

signed char s32(void) {
    switch (g32) {
    case 0x12345678L: return 1;
    case 0x12345600L: return 2;
    case 0x00345678L: return 3;
    case -1L: return 4;
    case 0x80000000L: return 5;
    case 0: return 6;
    default: return -1;
    }
}

/* One case: compared in place behind the pointer; several: through a copy. */
signed char one_case(int *p) {
    switch (*p) {
    case 0x1234: return 1;
    }
    return 0;
}

signed char one_case24(short long *p) {
    switch (*p) {
    case -2: return 1;
    }
    return 0;
}

signed char one_case32(long *p) {
    switch (*p) {
    case 0x80000000L: return 1;
    }
    return 0;
}

signed char three_cases(long *p) {
    switch (*p) {
    case 0x12345678L: return 1;
    case -1L: return 2;
    case 0: return 3;
    }
    return 0;
}

/* expect: r16[0] == 6 */
/* expect: r16[1] == 1 */
/* expect: r16[2] == 2 */
/* expect: r16[3] == 3 */
/* expect: r16[4] == 4 */
/* expect: r16[5] == 5 */
/* expect: r16[6] == -1 */
/* expect: r_local16[0] == -2 */
/* expect: r_local16[1] == 1 */
/* expect: r_local16[2] == -2 */
/* expect: r_local16[3] == 3 */
/* expect: r_local16[4] == -2 */
/* expect: r_local16[5] == 5 */
/* expect: r_local16[6] == -2 */
/* expect: r24[0] == 1 */
/* expect: r24[1] == 2 */
/* expect: r24[2] == 3 */
/* expect: r24[3] == 4 */
/* expect: r24[4] == 5 */
/* expect: r24[5] == -1 */
/* expect: r32[0] == 1 */
/* expect: r32[1] == 2 */
/* expect: r32[2] == 3 */
/* expect: r32[3] == 4 */
/* expect: r32[4] == 5 */
/* expect: r32[5] == 6 */
/* expect: r32[6] == -1 */
/* expect: r_ptr[0] == 1 */
/* expect: r_ptr[1] == 0 */
/* expect: r_ptr[2] == 1 */
/* expect: r_ptr[3] == 2 */
/* expect: r_ptr[4] == 1 */
/* expect: r_ptr[5] == 0 */
/* expect: r_ptr[6] == 1 */
/* expect: r_ptr[7] == 0 */
/* expect: r_rom[0] == 1 */
/* expect: r_rom[1] == 2 */
/* expect: r_rom[2] == 13 */
/* expect: r_u32[0] == 1 */
/* expect: r_u32[1] == 2 */
/* expect: r_u32[2] == 0 */
void main(void) {
    unsigned char i;
    for (i = 0; i < 7; i++) {
        g16 = in16[i];
        r16[i] = s16();
        r_local16[i] = s16_local(in16[i]);
        g32 = in32[i];
        r32[i] = s32();
    }
    for (i = 0; i < 6; i++)
        r24[i] = s24(in24[i]);
    r_ptr[0] = one_case(&in16[2]);
    r_ptr[1] = one_case(&in16[4]);
    r_ptr[2] = three_cases(&in32[0]);
    r_ptr[3] = three_cases(&in32[3]);
    r_ptr[4] = one_case24(&in24[3]);
    r_ptr[5] = one_case24(&in24[4]);
    r_ptr[6] = one_case32(&in32[4]);
    r_ptr[7] = one_case32(&in32[3]);
    switch (rom16) { case 0x1234: r_rom[0] = 1; }
    switch (rom32) { case -1L: r_rom[1] = 2; break; case 0: r_rom[1] = 9; break; }
    switch (rom24) { case 0xFE: r_rom[2] = 3; }
    switch (rom32) { case -1L: r_rom[2] += 10; }
    for (i = 0; i < 3; i++) {
        u32 = i == 0 ? 0xFFFFFFFFUL : i == 1 ? 0x80000000UL : 7;
        switch (u32) {
        case 0xFFFFFFFFUL: r_u32[i] = 1; break;
        case 0x80000000UL: r_u32[i] = 2; break;
        default: r_u32[i] = 0;
        }
    }
}
