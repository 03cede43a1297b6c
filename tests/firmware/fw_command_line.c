/* A text console: the high-priority routine takes characters of the
   terminal (a rom string standing in for the receiver) into a line buffer
   and raises a flag at the end of a line; main's loop, which also takes
   characters while the routine is locked out, splits a ready line into
   words, parses decimal and hexadecimal numbers, finds the command in a
   rom table of names and runs it through a table of handlers, formatting
   its answer into an output buffer. The work is done at the line "END". */
/* interrupt-every: high 70 9 */
/* ends-at: work_done */
#include "firmware.h"

rom char terminal[] =
    "set 3 1200\r"
    "get 3\r"
    "add 3 -200\r"
    "set 7 0x1F\r"
    "mul 7 12\r"
    "bogus 1\r"
    "get\r"
    "sum\r"
    "set 99 1\r"
    "   add   1   45 \r"
    "clr 3\r"
    "sum\r"
    "END\r";

#define LINE 24
volatile char line[LINE];
volatile u8 line_len, line_ready, term_lock = 1;
volatile u16 term_pos;
u16 overruns;

/* One character of the terminal into the line, unless a line waits: the
   routine's work, which main also does while the routine is locked out. */
#define TAKE_CHAR()                                         \
    do {                                                    \
        if (!line_ready && terminal[term_pos] != 0) {       \
            char c = terminal[term_pos];                    \
            term_pos++;                                     \
            if (c == '\r') {                                \
                line[line_len] = 0;                         \
                line_ready = 1;                             \
            } else if (line_len < LINE - 1) {               \
                line[line_len] = c;                         \
                line_len++;                                 \
            }                                               \
        }                                                   \
    } while (0)

#include "vector_high.h"

#pragma interrupt high_isr
void high_isr(void)
{
    if (!term_lock) TAKE_CHAR();
}

s16 regs[8];
char out[64];
u8 out_len;
u16 answers, errors, out_sum;

static void put(char c)
{
    if (out_len < sizeof out - 1) out[out_len++] = c;
    out_sum = (u16)(out_sum * 3u + (u8)c);
}

static void put_text(rom const char *s)
{
    while (*s) put(*s++);
}

static void put_number(s16 v)
{
    char digits[6];
    u8 n = 0;
    u16 u;
    if (v < 0) {
        put('-');
        u = (u16)-v;
    } else {
        u = (u16)v;
    }
    do {
        digits[n++] = (char)('0' + u % 10);
        u /= 10;
    } while (u);
    while (n) put(digits[--n]);
}

/* The line's words: start offsets, at most four. */
u8 word_at[4];
u8 words;

static void split(void)
{
    u8 i = 0;
    words = 0;
    for (;;) {
        while (line[i] == ' ') i++;
        if (line[i] == 0 || words == 4) break;
        word_at[words++] = i;
        while (line[i] != ' ' && line[i] != 0) i++;
    }
}

static u8 parse_number(u8 w, s16 *value)
{
    u8 i = word_at[w];
    u8 negative = 0, any = 0;
    u16 v = 0;
    char c;
    if (line[i] == '-') {
        negative = 1;
        i++;
    }
    if (line[i] == '0' && (line[(u8)(i + 1)] == 'x' || line[(u8)(i + 1)] == 'X')) {
        i += 2;
        for (;;) {
            c = line[i];
            if (c >= '0' && c <= '9') v = (u16)(v * 16 + (c - '0'));
            else if (c >= 'a' && c <= 'f') v = (u16)(v * 16 + (c - 'a' + 10));
            else if (c >= 'A' && c <= 'F') v = (u16)(v * 16 + (c - 'A' + 10));
            else break;
            any = 1;
            i++;
        }
    } else {
        while ((c = line[i]) >= '0' && c <= '9') {
            v = (u16)(v * 10 + (c - '0'));
            any = 1;
            i++;
        }
    }
    if (!any || (line[i] != ' ' && line[i] != 0)) return 0;
    *value = negative ? (s16)-(s16)v : (s16)v;
    return 1;
}

static u8 word_is(u8 w, rom const char *name)
{
    u8 i = word_at[w];
    while (*name) {
        if (line[i] != *name) return 0;
        i++;
        name++;
    }
    return (u8)(line[i] == ' ' || line[i] == 0);
}

static u8 reg_arg(s16 *index)
{
    if (!parse_number(1, index) || *index < 0 || *index > 7) {
        put_text("bad register");
        return 0;
    }
    return 1;
}

static void do_set(void)
{
    s16 r, v;
    if (!reg_arg(&r)) return;
    if (!parse_number(2, &v)) {
        put_text("bad value");
        return;
    }
    regs[r] = v;
    put_number(v);
}

static void do_get(void)
{
    s16 r;
    if (!reg_arg(&r)) return;
    put_number(regs[r]);
}

static void do_add(void)
{
    s16 r, v;
    if (!reg_arg(&r) || !parse_number(2, &v)) return;
    regs[r] += v;
    put_number(regs[r]);
}

static void do_mul(void)
{
    s16 r, v;
    if (!reg_arg(&r) || !parse_number(2, &v)) return;
    regs[r] = (s16)((s32)regs[r] * v);
    put_number(regs[r]);
}

static void do_clr(void)
{
    s16 r;
    if (!reg_arg(&r)) return;
    regs[r] = 0;
    put('0');
}

static void do_sum(void)
{
    s16 total = 0;
    u8 i;
    for (i = 0; i < 8; i++) total += regs[i];
    put_number(total);
}

struct command {
    char name[4];
    u8 args;
};
rom struct command commands[] = {
    {"set", 2}, {"get", 1}, {"add", 2}, {"mul", 2}, {"clr", 1}, {"sum", 0}
};
void (*actions[])(void) = {do_set, do_get, do_add, do_mul, do_clr, do_sum};
#define COMMANDS (sizeof commands / sizeof commands[0])

static u8 run_line(void)
{
    u8 c;
    split();
    if (words == 0) return 1;
    if (word_is(0, "END")) return 0;
    for (c = 0; c < COMMANDS; c++)
        if (word_is(0, commands[c].name)) break;
    if (c == COMMANDS) {
        errors++;
        put_text("?");
    } else if ((u8)(words - 1) != commands[c].args) {
        errors++;
        put_text("args");
    } else {
        answers++;
        actions[c]();
    }
    put(';');
    return 1;
}

u16 lines;

static void finished(void)
{
    out[out_len] = 0;
    work_done();
}

void main(void)
{
    u8 i;
    for (i = 0; i < 8; i++) regs[i] = (s16)(i * 10);
    term_lock = 0;
    for (;;) {
        if (!line_ready) {
            term_lock = 1;
            TAKE_CHAR();
            term_lock = 0;
        }
        if (line_ready) {
            lines++;
            if (!run_line()) finished();
            line_len = 0;
            line_ready = 0;
        }
    }
}
/* expect: lines == 13 */
/* expect: answers == 10 */
/* expect: errors == 2 */
/* expect: out_len == 56 */
/* expect: out_sum == 61719 */
/* expect: regs[1] == 55 */
/* expect: regs[3] == 0 */
/* expect: regs[7] == 372 */
/* expect: out[0] == 49 */
/* expect: out[5] == 49 */
