/* A sensor front end: each sample period main reads a raw reading of a
   pressure sensor and of a thermistor (a model of both here: a ramp and a
   slow drift with noise from a linear-congruential generator), linearises
   the thermistor through a rom table by interpolation, corrects the
   pressure's offset and gain for temperature in Q16 fixed point, tracks
   mean and variance (Welford's update in integers) and an RMS by an
   integer square root, and runs a calibration state machine that first
   averages a zero, then a span, then measures. The work is done after a
   fixed number of samples. */
/* ends-at: work_done */
#include "firmware.h"

#define SAMPLES 160

extern volatile near u16 TMR3;
extern volatile near u32 PERIOD2;

/* Thermistor counts (falling with temperature) to tenths of a degree, in
   steps of 64 counts from 0. */
rom s16 thermistor[17] = {
    1500, 1180, 960, 800, 680, 580, 495, 420, 350, 285, 225, 165, 105, 45, -20, -95, -190
};

static s16 temperature_of(u16 counts)
{
    u8 i = (u8)(counts >> 6);
    s16 lo, hi;
    if (i >= 16) return thermistor[16];
    lo = thermistor[i];
    hi = thermistor[i + 1];
    return (s16)(lo + (s32)(hi - lo) * (s16)(counts & 63) / 64);
}

static u16 isqrt32(u32 v)
{
    u32 root = 0, bit = 1UL << 30;
    while (bit > v) bit >>= 2;
    while (bit) {
        if (v >= root + bit) {
            v -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return (u16)root;
}

u32 lcg = 12345;

static s16 noise(void)
{
    lcg = lcg * 1103515245UL + 12345UL;
    return (s16)((u16)(lcg >> 16) & 31) - 16;
}

/* The sensors: the pressure's raw counts follow the input with an offset
   and a gain that drift with temperature. */
u16 input = 200;
u16 thermistor_counts = 300;

static u16 read_pressure(u8 phase)
{
    s32 raw;
    u16 in = phase == 0 ? 0 : phase == 1 ? 1000 : input;
    raw = 512 + (s32)in * 3 / 4 + (s32)(thermistor_counts - 300) / 8 + noise();
    if (raw < 0) raw = 0;
    if (raw > 4095) raw = 4095;
    TMR3 = (u16)raw;
    return TMR3;
}

enum { C_ZERO, C_SPAN, C_MEASURE };
u8 cal_state;
u8 cal_count;
s32 cal_sum;
s32 zero_q16, gain_q16;
s16 temperature;

struct stats {
    u16 n;
    s32 mean_q8;
    u32 m2;
};
struct stats pressure_stats;
u32 square_sum;
u16 rms, peak, stats_n;
u32 stats_m2;
s16 lowest = 32767;

static void update_stats(struct stats *s, s16 x)
{
    s32 x_q8 = (s32)x * 256;
    s32 delta = x_q8 - s->mean_q8;
    s->n++;
    s->mean_q8 += delta / (s16)s->n;
    s->m2 += (u32)((delta / 16) * ((x_q8 - s->mean_q8) / 16) / 256);
}

static s16 corrected(u16 raw)
{
    /* Offset moves by 1/8 count per tenth of a degree from 25.0, gain by
       1/4096 per tenth. */
    s32 offset = zero_q16 + (s32)(temperature - 250) * 8192;
    s32 gain = gain_q16 - (s32)(temperature - 250) * 16;
    s32 value = ((s32)raw * 65536 - offset) / 256;
    return (s16)(value * (gain / 256) / 65536);
}

static void finished(void)
{
    rms = isqrt32(square_sum / pressure_stats.n * 16);
    PERIOD2 = (u32)pressure_stats.mean_q8;
    stats_n = pressure_stats.n;
    stats_m2 = pressure_stats.m2;
    work_done();
}

void main(void)
{
    u16 sample;
    u16 raw;
    s16 p;
    for (sample = 0;; sample++) {
        if (sample == SAMPLES) finished();
        thermistor_counts += (u16)(sample & 3) == 0 ? 3 : 0;
        input += sample < 80 ? 5 : (u16)-3;
        temperature = temperature_of(thermistor_counts);
        switch (cal_state) {
        case C_ZERO:
            cal_sum += read_pressure(0);
            if (++cal_count == 16) {
                zero_q16 = cal_sum * 4096;  /* the mean, in Q16 */
                cal_sum = 0;
                cal_count = 0;
                cal_state = C_SPAN;
            }
            break;
        case C_SPAN:
            cal_sum += read_pressure(1);
            if (++cal_count == 16) {
                s32 span = cal_sum / 16 - zero_q16 / 65536;
                /* 1000 units of input over span counts, in Q16. */
                gain_q16 = span > 0 ? 1000L * 65536 / span : 65536;
                cal_state = C_MEASURE;
            }
            break;
        case C_MEASURE:
            raw = read_pressure(2);
            p = corrected(raw);
            update_stats(&pressure_stats, p);
            square_sum += (u32)((s32)p * p) / 16;
            if (p > (s16)peak) peak = (u16)p;
            if (p < lowest) lowest = p;
            break;
        }
    }
}
/* expect: zero_q16 == 33816576 */
/* expect: gain_q16 == 87614 */
/* expect: temperature == 453 */
/* expect: stats_n == 128 */
/* expect: stats_m2 == 478632 */
/* expect: rms == 426 */
/* expect: peak == 533 */
/* expect: lowest == 300 */
/* expect: square_sum == 1457999 */
/* expect: lcg == 3405240985 */
/* expect: PERIOD2:32 == 108167 */
