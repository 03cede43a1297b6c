/* A supply monitor: the high-priority "conversion done" interrupt takes
   the next sample of four channels (a rom waveform standing in for the
   converter) into a buffer of samples and flags it; main's loop, which
   also converts while the routine is locked out, runs each channel's
   filters (median of three, moving average over eight, a first-order
   low-pass in fixed point), scales to millivolts, and runs a threshold
   state machine per channel with hysteresis and a hold time, counting
   alarms and logging minimum and maximum. The work is done when the
   waveform is used up and every sample handled. */
/* interrupt-every: high 120 4 */
/* ends-at: work_done */
#include "firmware.h"

#define CHANNELS 4
#define SAMPLES 96

/* A 10-bit waveform of 32 points, each channel reading it at its own phase
   and gain. */
rom u16 waveform[32] = {
    512, 600, 690, 770, 840, 900, 950, 985, 1000, 990, 960, 910, 850, 780, 700, 610,
    520, 430, 340, 260, 190, 130, 80, 40, 20, 25, 50, 95, 150, 230, 320, 420
};
rom u8 phase[CHANNELS] = {0, 8, 16, 3};
rom u8 gain_shift[CHANNELS] = {0, 1, 0, 2};
rom u16 spike_at[3] = {17, 44, 71};

extern volatile near u16 CCPR2;

struct sample { u8 channel; u16 value; };
volatile struct sample fifo[8];
volatile u8 fifo_in, fifo_out, adc_lock = 1;
volatile u16 converted;

/* The next conversion into the buffer: the routine's work, which main
   also does while the routine is locked out. A spike rides on three of
   the samples. */
#define CONVERT()                                                                  \
    do {                                                                           \
        u8 next = (u8)((fifo_in + 1) & 7);                                         \
        if (converted < (u16)SAMPLES * CHANNELS && next != fifo_out) {             \
            u8 ch = (u8)(converted & 3);                                           \
            u16 v = waveform[(u8)((converted >> 2) + phase[ch]) & 31] >> gain_shift[ch]; \
            u16 k = converted >> 2;                                                \
            if (k == spike_at[0] || k == spike_at[1] || k == spike_at[2]) v = 1023; \
            fifo[fifo_in].channel = ch;                                            \
            fifo[fifo_in].value = v;                                               \
            CCPR2 = v;                                                             \
            converted++;                                                           \
            fifo_in = next;                                                        \
        }                                                                          \
    } while (0)

#include "vector_high.h"

#pragma interrupt high_isr
void high_isr(void)
{
    if (!adc_lock) CONVERT();
}

struct channel {
    u16 last[3];
    u16 window[8];
    u16 window_sum;
    u8 at;
    u32 lowpass;   /* 16.16 */
    u8 state;
    u8 hold;
    u16 alarms;
    u16 min_mv, max_mv;
};
struct channel ch[CHANNELS];

rom u16 high_mv[CHANNELS] = {2800, 1500, 3000, 700};
rom u16 low_mv[CHANNELS] = {1000, 300, 900, 200};
#define HYSTERESIS 100
#define HOLD 3

enum { C_NORMAL, C_HIGH_PENDING, C_HIGH, C_LOW_PENDING, C_LOW };

static u16 median3(u16 a, u16 b, u16 c)
{
    if (a > b) { u16 t = a; a = b; b = t; }
    if (b > c) b = c;
    return a > b ? a : b;
}

static u16 to_mv(u16 counts)
{
    return (u16)(((u32)counts * 3300u + 511u) / 1023u);
}

static void watch(struct channel *c, u8 n, u16 mv)
{
    switch (c->state) {
    case C_NORMAL:
        if (mv > high_mv[n]) { c->state = C_HIGH_PENDING; c->hold = HOLD; }
        else if (mv < low_mv[n]) { c->state = C_LOW_PENDING; c->hold = HOLD; }
        break;
    case C_HIGH_PENDING:
        if (mv <= high_mv[n]) c->state = C_NORMAL;
        else if (--c->hold == 0) { c->state = C_HIGH; c->alarms++; }
        break;
    case C_HIGH:
        if (mv < high_mv[n] - HYSTERESIS) c->state = C_NORMAL;
        break;
    case C_LOW_PENDING:
        if (mv >= low_mv[n]) c->state = C_NORMAL;
        else if (--c->hold == 0) { c->state = C_LOW; c->alarms++; }
        break;
    case C_LOW:
        if (mv > low_mv[n] + HYSTERESIS) c->state = C_NORMAL;
        break;
    }
}

u16 handled;
u32 mv_total;

static void process(u8 n, u16 raw)
{
    struct channel *c = &ch[n];
    u16 m, avg, mv;
    c->last[0] = c->last[1];
    c->last[1] = c->last[2];
    c->last[2] = raw;
    m = median3(c->last[0], c->last[1], c->last[2]);
    c->window_sum -= c->window[c->at];
    c->window[c->at] = m;
    c->window_sum += m;
    c->at = (u8)((c->at + 1) & 7);
    avg = c->window_sum / 8;
    /* y += (x - y) / 8 in 16.16 */
    c->lowpass = c->lowpass - (c->lowpass >> 3) + ((u32)avg << 13);
    mv = to_mv((u16)(c->lowpass >> 16));
    if (mv < c->min_mv) c->min_mv = mv;
    if (mv > c->max_mv) c->max_mv = mv;
    mv_total += mv;
    watch(c, n, mv);
    handled++;
}

u16 alarms[CHANNELS];
u16 min_mv[CHANNELS], max_mv[CHANNELS];
u8 states[CHANNELS];

static void finished(void)
{
    u8 n;
    for (n = 0; n < CHANNELS; n++) {
        alarms[n] = ch[n].alarms;
        min_mv[n] = ch[n].min_mv;
        max_mv[n] = ch[n].max_mv;
        states[n] = ch[n].state;
    }
    work_done();
}

void main(void)
{
    u8 n;
    for (n = 0; n < CHANNELS; n++) {
        ch[n].min_mv = 0xFFFF;
        ch[n].lowpass = (u32)512 << 16;
    }
    adc_lock = 0;
    for (;;) {
        if (fifo_out == fifo_in) {
            adc_lock = 1;
            CONVERT();
            adc_lock = 0;
        }
        while (fifo_out != fifo_in) {
            u8 c = fifo[fifo_out].channel;
            u16 v = fifo[fifo_out].value;
            fifo_out = (u8)((fifo_out + 1) & 7);
            process(c, v);
        }
        if (handled == (u16)SAMPLES * CHANNELS) finished();
    }
}
/* expect: handled == 384 */
/* expect: mv_total == 431003 */
/* expect: alarms[0] == 2 */
/* expect: alarms[1] == 0 */
/* expect: alarms[2] == 1 */
/* expect: alarms[3] == 1 */
/* expect: min_mv[0] == 855 */
/* expect: max_mv[0] == 2455 */
/* expect: min_mv[3] == 210 */
/* expect: max_mv[2] == 2439 */
/* expect: states[1] == 0 */
