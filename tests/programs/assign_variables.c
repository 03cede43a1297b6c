/* Variables copied into variables of the same and of other widths: copies,
   truncation, sign and zero extension; sources in data memory and in near
   and far program memory. */

char sc = -3;
unsigned char uc = 0xF0;
int si = -2;
unsigned int ui = 0x8001;
short long ssl = 0x876543;
long sl = 0x89ABCDEF;
unsigned long ul = 0xFEDCBA98;
rom int near_rom_int = 0x1234;
far rom long far_rom_long = 0xCAFEF00D;
near rom char near_rom_char = -1;

char c_from_c, c_from_int, c_from_long;
unsigned char uc_from_ul;
int i_from_c, i_from_uc, i_from_int, i_from_sl;
unsigned int ui_from_c;
short long sl_from_c, sl_from_ui, sl_from_long;
long l_from_c, l_from_uc, l_from_i, l_from_ui, l_from_ssl, l_from_l;
unsigned long ul_from_ssl;
int i_from_rom;
long l_from_far_rom, l_from_rom_char;
int chain_a, chain_b;

void main(void)
{
    c_from_c = sc;              /* expect: c_from_c == -3 */
    c_from_int = ui;            /* expect: c_from_int == 0x01 */
    c_from_long = sl;           /* expect: c_from_long == 0xEF */
    uc_from_ul = ul;            /* expect: uc_from_ul == 0x98 */
    i_from_c = sc;              /* expect: i_from_c == 0xFFFD */
    i_from_uc = uc;             /* expect: i_from_uc == 0x00F0 */
    i_from_int = si;            /* expect: i_from_int == -2 */
    i_from_sl = sl;             /* expect: i_from_sl == 0xCDEF */
    ui_from_c = sc;             /* expect: ui_from_c == 0xFFFD */
    sl_from_c = sc;             /* expect: sl_from_c:24 == 0xFFFFFD */
    sl_from_ui = ui;            /* expect: sl_from_ui:24 == 0x008001 */
    sl_from_long = sl;          /* expect: sl_from_long:24 == 0xABCDEF */
    l_from_c = sc;              /* expect: l_from_c == -3 */
    l_from_uc = uc;             /* expect: l_from_uc == 0x000000F0 */
    l_from_i = si;              /* expect: l_from_i == 0xFFFFFFFE */
    l_from_ui = ui;             /* expect: l_from_ui == 0x00008001 */
    l_from_ssl = ssl;           /* expect: l_from_ssl == 0xFF876543 */
    l_from_l = sl;              /* expect: l_from_l == 0x89ABCDEF */
    ul_from_ssl = ssl;          /* expect: ul_from_ssl == 0xFF876543 */
    i_from_rom = near_rom_int;  /* expect: i_from_rom == 0x1234 */
    l_from_far_rom = far_rom_long;  /* expect: l_from_far_rom == 0xCAFEF00D */
    l_from_rom_char = near_rom_char;  /* expect: l_from_rom_char == -1 */
    chain_a = chain_b = si;     /* expect: chain_a == -2 */
                                /* expect: chain_b == -2 */
}
