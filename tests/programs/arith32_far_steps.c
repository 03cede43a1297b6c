/* ++ and -- of 3-byte program-memory pointers, whose step is the size of
   the pointed-to type: 2 (an int), 256 (step byte 0 is 0, so byte 0 is only
   passed over or copied), 300 (two non-zero step bytes, chained with
   MOVLW/ADDWF and MOVLW/ADDWFC) and 0x101 (a step byte of 1 met after the
   chain has begun is MOVLW 1 with ADDWFC). The pointers live in data
   memory, behind a data pointer (FSR0) and in program memory (TBLPTR); the
   carry or borrow runs into the upper byte. */

typedef struct { unsigned char b[256]; } page;
typedef struct { unsigned char b[300]; } block;
typedef struct { unsigned char b[0x101]; } odd;

rom far int *rf_int = (rom far int *)0x00FFFE;
rom far page *rf_page = (rom far page *)0x00FF00;
rom far block *rf_block = (rom far block *)0x010000;
rom far odd *rf_odd = (rom far odd *)0x00FFFF;
rom far page *rf_pages[2] = { (rom far page *)0x000100, (rom far page *)0x01FF00 };
rom far block *rf_blocks[2] = { (rom far block *)0x00FFFF, (rom far block *)0x000000 };
rom far block * rom rom_block = (rom far block *)0x00FEE0;
rom far odd * rom rom_odd = (rom far odd *)0x000000;
rom far page * rom rom_page = (rom far page *)0x00FF10;
rom far page * rom rom_page_stmt = (rom far page *)0x010020;

unsigned char pad[300] = { 1 };
rom far int *v_int;
rom far page *v_page, *v_page_post;
rom far block *v_block, *v_block_post;
rom far odd *v_odd;
rom far page *ram_page_post, *ram_page_pre;
rom far block *ram_block_pre, *ram_block_post;
rom far block *rom_block_v;
rom far odd *rom_odd_v;
rom far page *rom_page_v;
rom far block *rom_block_after;
rom far odd *rom_odd_after;
rom far page *rom_page_after, *rom_page_stmt_after;

void main(void)
{
    rom far page **pp = &rf_pages[0];
    rom far block **bp = &rf_blocks[0];

    v_int = ++rf_int;              /* expect: v_int:24 == 0x010000 */ /* expect: rf_int:24 == 0x010000 */
    rf_page++;
    v_page = --rf_page;            /* expect: v_page:24 == 0x00FF00 */
    v_page_post = rf_page--;       /* expect: v_page_post:24 == 0x00FF00 */ /* expect: rf_page:24 == 0x00FE00 */
    v_block = --rf_block;          /* expect: v_block:24 == 0x00FED4 */
    v_block_post = rf_block++;     /* expect: v_block_post:24 == 0x00FED4 */ /* expect: rf_block:24 == 0x010000 */
    v_odd = ++rf_odd;              /* expect: v_odd:24 == 0x010100 */ /* expect: rf_odd:24 == 0x010100 */

    ram_page_post = (*pp)++;       /* expect: ram_page_post:24 == 0x000100 */
    ram_page_pre = ++(*pp);        /* expect: ram_page_pre:24 == 0x000300 */ /* expect: rf_pages:24 == 0x000300 */
    --pp[1];                       /* expect: rf_pages+3:24 == 0x01FE00 */
    ram_block_pre = ++(*bp);       /* expect: ram_block_pre:24 == 0x01012B */ /* expect: rf_blocks:24 == 0x01012B */
    ram_block_post = bp[1]--;      /* expect: ram_block_post:24 == 0 */ /* expect: rf_blocks+3:24 == 0xFFFED4 */

    rom_block_v = rom_block++;     /* expect: rom_block_v:24 == 0x00FEE0 */
    rom_odd_v = --rom_odd;         /* expect: rom_odd_v:24 == 0xFFFEFF */
    rom_page_v = ++rom_page;       /* expect: rom_page_v:24 == 0x010010 */
    rom_page_stmt--;
    rom_block_after = rom_block;   /* expect: rom_block_after:24 == 0x01000C */
    rom_odd_after = rom_odd;       /* expect: rom_odd_after:24 == 0xFFFEFF */
    rom_page_after = rom_page;     /* expect: rom_page_after:24 == 0x010010 */
    rom_page_stmt_after = rom_page_stmt;  /* expect: rom_page_stmt_after:24 == 0x00FF20 */
    pad[0] = pad[299];
}
