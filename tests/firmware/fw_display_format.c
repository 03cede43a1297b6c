/* A front panel: each refresh main formats readings into a 2x16 text
   display (a temperature with one decimal, a counter with thousands
   separators, a voltage in hexadecimal, a bar graph of a level) and into
   four seven-segment digits through a rom font, with a blinking colon,
   leading blanks and a marquee that scrolls a rom message across the
   digits; a state machine cycles the pages. Rendered frames are folded
   into a checksum, as a display driver would send them. The work is done
   after a fixed number of refreshes. */
/* ends-at: work_done */
#include "firmware.h"

#define REFRESHES 48

extern volatile near u8 LATA, LATB;

rom u8 font7[] = {
    0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, /* 0-9 */
    0x77, 0x7C, 0x39, 0x5E, 0x79, 0x71,                         /* A-F */
    0x00, 0x40                                                  /* blank, minus */
};
#define BLANK 16
#define MINUS 17

rom char marquee[] = "HELLO 0123 CAFE";

char text[2][16];
u8 digits[4];
u16 frame_sum, segment_sum;
u8 page, page_refreshes, colon;

static void fill(char *p, u8 n, char c)
{
    while (n--) *p++ = c;
}

/* v in tenths, right-aligned in width w, with one decimal. */
static void put_tenths(char *p, u8 w, s16 v)
{
    u8 negative = v < 0;
    u16 u = negative ? (u16)-v : (u16)v;
    u8 i = w;
    fill(p, w, ' ');
    p[--i] = (char)('0' + u % 10);
    u /= 10;
    p[--i] = '.';
    do {
        p[--i] = (char)('0' + u % 10);
        u /= 10;
    } while (u && i);
    if (negative && i) p[--i] = '-';
}

/* v right-aligned in width w with a ',' every three digits. */
static void put_grouped(char *p, u8 w, u32 v)
{
    u8 i = w, group = 0;
    fill(p, w, ' ');
    do {
        if (group == 3) {
            p[--i] = ',';
            group = 0;
            if (!i) break;
        }
        p[--i] = (char)('0' + (u8)(v % 10));
        v /= 10;
        group++;
    } while (v && i);
}

static void put_hex(char *p, u16 v)
{
    u8 i;
    for (i = 4; i--;) {
        u8 nibble = (u8)(v & 15);
        p[i] = (char)(nibble < 10 ? '0' + nibble : 'A' + nibble - 10);
        v >>= 4;
    }
}

static void put_bar(char *p, u8 w, u8 level)
{
    /* level 0..255 over w cells of 5 columns each. */
    u16 columns = (u16)level * (u16)(w * 5) / 255;
    u8 i;
    for (i = 0; i < w; i++) {
        if (columns >= 5) {
            p[i] = '#';
            columns -= 5;
        } else {
            p[i] = (char)(columns ? '0' + columns : '_');
            columns = 0;
        }
    }
}

static u8 glyph(char c)
{
    if (c >= '0' && c <= '9') return font7[c - '0'];
    if (c >= 'A' && c <= 'F') return font7[c - 'A' + 10];
    if (c == '-') return font7[MINUS];
    if (c == 'H') return 0x76;
    if (c == 'L') return 0x38;
    if (c == 'O') return 0x3F;
    return font7[BLANK];
}

static void seg_number(s16 v)
{
    u8 i, negative = v < 0;
    u16 u = negative ? (u16)-v : (u16)v;
    i = 4;
    do {
        digits[--i] = font7[u % 10];
        u /= 10;
    } while (u && i);
    while (i) digits[--i] = font7[BLANK];
    if (negative) digits[0] = font7[MINUS];
}

static void seg_marquee(u8 offset)
{
    u8 i;
    for (i = 0; i < 4; i++) {
        u8 at = (u8)(offset + i);
        digits[i] = at < sizeof marquee - 1 ? glyph(marquee[at]) : font7[BLANK];
    }
}

static void send_frame(void)
{
    u8 r, c, i;
    for (r = 0; r < 2; r++)
        for (c = 0; c < 16; c++) {
            LATB = (u8)text[r][c];
            frame_sum = (u16)((frame_sum << 1) ^ (frame_sum >> 15) ^ (u8)text[r][c]);
        }
    for (i = 0; i < 4; i++) {
        u8 d = digits[i];
        if (i == 1 && colon) d |= 0x80;
        LATA = d;
        segment_sum = (u16)(segment_sum + (u16)d * (u8)(i + 1));
    }
}

enum { P_TEMPERATURE, P_COUNTER, P_SUPPLY, P_MARQUEE };

s16 temperature = -35;
u32 counter = 987000UL;
u16 supply = 0x0C80;
u8 level;

void main(void)
{
    u8 refresh;
    for (refresh = 0;; refresh++) {
        if (refresh == REFRESHES) work_done();
        temperature += 17;
        counter += 1234;
        supply -= 0x0013;
        level = (u8)(level + 23);
        colon = (u8)(refresh & 1);
        switch (page) {
        case P_TEMPERATURE:
            fill(text[0], 16, ' ');
            text[0][0] = 'T';
            put_tenths(&text[0][4], 7, temperature);
            text[0][12] = 'C';
            put_bar(text[1], 16, level);
            seg_number(temperature / 10);
            break;
        case P_COUNTER:
            put_grouped(text[0], 16, counter);
            put_grouped(text[1], 8, counter / 60);
            fill(&text[1][8], 8, '.');
            seg_number((s16)(counter % 10000));
            break;
        case P_SUPPLY:
            fill(text[0], 16, ' ');
            put_hex(text[0], supply);
            put_tenths(&text[0][6], 6, (s16)(supply / 100));
            put_bar(text[1], 10, (u8)(supply >> 4));
            fill(&text[1][10], 6, '-');
            seg_number((s16)(supply / 10) - 200);
            break;
        case P_MARQUEE:
            seg_marquee(page_refreshes * 2);
            break;
        }
        send_frame();
        if (++page_refreshes == 6) {
            page_refreshes = 0;
            page = (u8)((page + 1) & 3);
        }
    }
}
/* expect: frame_sum == 38218 */
/* expect: segment_sum == 36644 */
/* expect: digits[0] == 0 */
/* expect: digits[3] == 113 */
/* expect: temperature == 781 */
/* expect: counter == 1046232 */
/* expect: supply == 2288 */
/* expect: LATA:8 == 113 */
