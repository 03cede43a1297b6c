/* ++ and -- on long and short long, pre and post, as statements and as
   values: on banked globals, through a data pointer (FSR0) and on objects in
   program memory (TBLPTR, written back with table writes). The values make
   the carry of an increment and the borrow of a decrement run through every
   byte (0x00FFFFFF + 1, 0x01000000 - 1, 0xFFFFFFFF + 1, 0 - 1). */

unsigned long l_up = 0x00FFFFFFUL, l_down = 0x01000000UL, l_wrap = 0xFFFFFFFFUL, l_zero = 0;
unsigned char pad[300] = { 1 };
unsigned long l_pre_inc = 0x0000FFFFUL, l_pre_dec = 0x00010000UL;
unsigned long l_post_inc = 0x000000FFUL, l_post_dec = 0x00000100UL;
unsigned long l_pre_inc_v, l_pre_dec_v, l_post_inc_v, l_post_dec_v;
unsigned long ram_words[4] = { 0x00FFFFFFUL, 0x01000000UL, 0x7FFFFFFFUL, 0x80000000UL };
unsigned long ram_pre_v, ram_post_v, ram_pre_dec_v, ram_post_dec_v;
rom unsigned long rom_words[4] = { 0x00FFFFFFUL, 0x01000000UL, 0xFFFFFFFFUL, 0x00000000UL };
unsigned long rom_pre_v, rom_post_v, rom_pre_dec_v, rom_post_dec_v;
unsigned long rom_after[4];

unsigned long ram_stmt[4] = { 0x00FFFFFFUL, 0x01000000UL, 0xFFFFFFFFUL, 0 };
rom unsigned long rom_stmt[4] = { 0x00FFFFFFUL, 0x01000000UL, 0xFFFFFFFFUL, 0 };
unsigned long rom_stmt_after[4];
unsigned short long sram_stmt[4] = { 0x00FFFF, 0x010000, 0xFFFFFF, 0 };
rom unsigned short long srom_stmt[4] = { 0x00FFFF, 0x010000, 0xFFFFFF, 0 };
unsigned short long srom_stmt_after[4];

unsigned short long s_up = 0x00FFFF, s_down = 0x010000, s_wrap = 0xFFFFFF, s_zero = 0;
unsigned short long s_pre_inc = 0x00FFFF, s_pre_dec = 0x010000;
unsigned short long s_post_inc = 0x0000FF, s_post_dec = 0x000100;
unsigned short long s_pre_inc_v, s_pre_dec_v, s_post_inc_v, s_post_dec_v;
unsigned short long sram_words[4] = { 0x00FFFF, 0x010000, 0x7FFFFF, 0x800000 };
unsigned short long sram_pre_v, sram_post_v, sram_pre_dec_v, sram_post_dec_v;
rom unsigned short long srom_words[4] = { 0x00FFFF, 0x010000, 0xFFFFFF, 0x000000 };
unsigned short long srom_pre_v, srom_post_v, srom_pre_dec_v, srom_post_dec_v;
unsigned short long srom_after[4];

void main(void)
{
    unsigned long *lp = &ram_words[0];
    rom unsigned long *lr = &rom_words[0];
    unsigned short long *sp = &sram_words[0];
    rom unsigned short long *sr = &srom_words[0];

    /* statements */
    l_up++;                        /* expect: l_up == 0x01000000 */
    --l_down;                      /* expect: l_down == 0x00FFFFFF */
    ++l_wrap;                      /* expect: l_wrap == 0 */
    l_zero--;                      /* expect: l_zero == 0xFFFFFFFF */
    s_up++;                        /* expect: s_up:24 == 0x010000 */
    --s_down;                      /* expect: s_down:24 == 0x00FFFF */
    ++s_wrap;                      /* expect: s_wrap:24 == 0 */
    s_zero--;                      /* expect: s_zero:24 == 0xFFFFFF */

    /* values */
    l_pre_inc_v = ++l_pre_inc;     /* expect: l_pre_inc_v == 0x00010000 */ /* expect: l_pre_inc == 0x00010000 */
    l_pre_dec_v = --l_pre_dec;     /* expect: l_pre_dec_v == 0x0000FFFF */ /* expect: l_pre_dec == 0x0000FFFF */
    l_post_inc_v = l_post_inc++;   /* expect: l_post_inc_v == 0x000000FF */ /* expect: l_post_inc == 0x00000100 */
    l_post_dec_v = l_post_dec--;   /* expect: l_post_dec_v == 0x00000100 */ /* expect: l_post_dec == 0x000000FF */
    s_pre_inc_v = ++s_pre_inc;     /* expect: s_pre_inc_v:24 == 0x010000 */ /* expect: s_pre_inc:24 == 0x010000 */
    s_pre_dec_v = --s_pre_dec;     /* expect: s_pre_dec_v:24 == 0x00FFFF */ /* expect: s_pre_dec:24 == 0x00FFFF */
    s_post_inc_v = s_post_inc++;   /* expect: s_post_inc_v:24 == 0x0000FF */ /* expect: s_post_inc:24 == 0x000100 */
    s_post_dec_v = s_post_dec--;   /* expect: s_post_dec_v:24 == 0x000100 */ /* expect: s_post_dec:24 == 0x0000FF */

    /* through a data pointer */
    lp[0]++;
    ram_pre_v = ++lp[0];           /* expect: ram_pre_v == 0x01000001 */ /* expect: ram_words[0] == 0x01000001 */
    --lp[1];
    ram_pre_dec_v = --lp[1];       /* expect: ram_pre_dec_v == 0x00FFFFFE */ /* expect: ram_words[1] == 0x00FFFFFE */
    ram_post_v = lp[2]++;          /* expect: ram_post_v == 0x7FFFFFFF */ /* expect: ram_words[2] == 0x80000000 */
    ram_post_dec_v = lp[3]--;      /* expect: ram_post_dec_v == 0x80000000 */ /* expect: ram_words[3] == 0x7FFFFFFF */
    sp[0]++;
    sram_pre_v = ++sp[0];          /* expect: sram_pre_v:24 == 0x010001 */ /* expect: sram_words[0]:24 == 0x010001 */
    --sp[1];
    sram_pre_dec_v = --sp[1];      /* expect: sram_pre_dec_v:24 == 0x00FFFE */ /* expect: sram_words[1]:24 == 0x00FFFE */
    sram_post_v = sp[2]++;         /* expect: sram_post_v:24 == 0x7FFFFF */ /* expect: sram_words[2]:24 == 0x800000 */
    sram_post_dec_v = sp[3]--;     /* expect: sram_post_dec_v:24 == 0x800000 */ /* expect: sram_words[3]:24 == 0x7FFFFF */

    /* in program memory */
    lr[0]++;
    rom_pre_v = ++lr[0];           /* expect: rom_pre_v == 0x01000001 */
    lr[1]--;
    rom_pre_dec_v = --lr[1];       /* expect: rom_pre_dec_v == 0x00FFFFFE */
    rom_post_v = lr[2]++;          /* expect: rom_post_v == 0xFFFFFFFF */
    rom_post_dec_v = lr[3]--;      /* expect: rom_post_dec_v == 0 */
    sr[0]++;
    srom_pre_v = ++sr[0];          /* expect: srom_pre_v:24 == 0x010001 */
    sr[1]--;
    srom_pre_dec_v = --sr[1];      /* expect: srom_pre_dec_v:24 == 0x00FFFE */
    srom_post_v = sr[2]++;         /* expect: srom_post_v:24 == 0xFFFFFF */
    srom_post_dec_v = sr[3]--;     /* expect: srom_post_dec_v:24 == 0 */
    rom_after[0] = rom_words[0];
    rom_after[1] = rom_words[1];
    rom_after[2] = rom_words[2];
    rom_after[3] = rom_words[3];
    srom_after[0] = srom_words[0];
    srom_after[1] = srom_words[1];
    srom_after[2] = srom_words[2];
    srom_after[3] = srom_words[3];
    /* expect: rom_after[0] == 0x01000001 */ /* expect: rom_after[1] == 0x00FFFFFE */
    /* expect: rom_after[2] == 0 */ /* expect: rom_after[3] == 0xFFFFFFFF */
    /* expect: srom_after[0]:24 == 0x010001 */ /* expect: srom_after[1]:24 == 0x00FFFE */
    /* expect: srom_after[2]:24 == 0 */ /* expect: srom_after[3]:24 == 0xFFFFFF */

    /* each of the four forms as a statement, through a pointer */
    lp = &ram_stmt[0];
    ++lp[0];                       /* expect: ram_stmt[0] == 0x01000000 */
    --lp[1];                       /* expect: ram_stmt[1] == 0x00FFFFFF */
    lp[2]++;                       /* expect: ram_stmt[2] == 0 */
    lp[3]--;                       /* expect: ram_stmt[3] == 0xFFFFFFFF */
    sp = &sram_stmt[0];
    ++sp[0];                       /* expect: sram_stmt[0]:24 == 0x010000 */
    --sp[1];                       /* expect: sram_stmt[1]:24 == 0x00FFFF */
    sp[2]++;                       /* expect: sram_stmt[2]:24 == 0 */
    sp[3]--;                       /* expect: sram_stmt[3]:24 == 0xFFFFFF */
    lr = &rom_stmt[0];
    ++lr[0];
    --lr[1];
    lr[2]++;
    lr[3]--;
    sr = &srom_stmt[0];
    ++sr[0];
    --sr[1];
    sr[2]++;
    sr[3]--;
    rom_stmt_after[0] = rom_stmt[0];    /* expect: rom_stmt_after[0] == 0x01000000 */
    rom_stmt_after[1] = rom_stmt[1];    /* expect: rom_stmt_after[1] == 0x00FFFFFF */
    rom_stmt_after[2] = rom_stmt[2];    /* expect: rom_stmt_after[2] == 0 */
    rom_stmt_after[3] = rom_stmt[3];    /* expect: rom_stmt_after[3] == 0xFFFFFFFF */
    srom_stmt_after[0] = srom_stmt[0];  /* expect: srom_stmt_after[0]:24 == 0x010000 */
    srom_stmt_after[1] = srom_stmt[1];  /* expect: srom_stmt_after[1]:24 == 0x00FFFF */
    srom_stmt_after[2] = srom_stmt[2];  /* expect: srom_stmt_after[2]:24 == 0 */
    srom_stmt_after[3] = srom_stmt[3];  /* expect: srom_stmt_after[3]:24 == 0xFFFFFF */
    pad[0] = pad[299];
}
