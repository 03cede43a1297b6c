/* A cooperative scheduler: a rom table of tasks with periods and offsets,
   run from main's endless loop on a millisecond count that main keeps
   itself; the tasks are state machines: a stepper driver that ramps its
   step rate up and down through a half-step table in rom on LATC, a lamp
   sequencer with timed phases and a pedestrian request, and a logger that
   writes records into an emulated EEPROM page ring with sequence numbers
   and a checksum, wear-levelled, then finds the newest record again as a
   restart would. The work is done when the stepper has made its moves and
   the millisecond count its limit. */
/* ends-at: work_done */
#include "firmware.h"

#define MS_LIMIT 2000

extern volatile near u8 LATA, LATC, PORTA;

u16 ms;

/* Stepper: half steps, a trapezoid move of a given length. */
rom u8 half_steps[8] = {0x01, 0x03, 0x02, 0x06, 0x04, 0x0C, 0x08, 0x09};
rom s16 moves[] = {120, -60, 200, -260, 35};
#define MOVES (sizeof moves / sizeof moves[0])
enum { SM_IDLE, SM_ACCEL, SM_CRUISE, SM_DECEL };
u8 sm_state, sm_phase, sm_move, sm_delay, sm_wait, sm_dir;
u16 sm_left, sm_ramp;
s16 sm_position;
u16 sm_steps;

static void stepper_task(void)
{
    if (sm_state == SM_IDLE) {
        s16 m;
        if (sm_move == MOVES) return;
        m = moves[sm_move++];
        sm_dir = m < 0;
        sm_left = (u16)(m < 0 ? -m : m);
        sm_delay = 8;
        sm_wait = 0;
        sm_ramp = 0;
        sm_state = SM_ACCEL;
        return;
    }
    if (sm_wait) {
        sm_wait--;
        return;
    }
    sm_phase = (u8)((sm_phase + (sm_dir ? 7 : 1)) & 7);
    LATC = half_steps[sm_phase];
    sm_position += sm_dir ? -1 : 1;
    sm_steps++;
    sm_left--;
    switch (sm_state) {
    case SM_ACCEL:
        sm_ramp++;
        if (sm_delay > 1) sm_delay--;
        else sm_state = SM_CRUISE;
        if (sm_left <= sm_ramp) sm_state = SM_DECEL;
        break;
    case SM_CRUISE:
        if (sm_left <= sm_ramp) sm_state = SM_DECEL;
        break;
    case SM_DECEL:
        if (sm_delay < 8) sm_delay++;
        break;
    }
    if (sm_left == 0) sm_state = SM_IDLE;
    sm_wait = sm_delay;
}

/* Lamps: green, amber, red, red and amber; a request shortens green. */
struct phase { u8 lamps; u8 tenths; };
rom struct phase lamp_phases[4] = {{0x04, 60}, {0x02, 15}, {0x01, 40}, {0x03, 10}};
u8 lamp_at, lamp_left, requests, cycles, shortened;

static void lamp_task(void)
{
    /* A request on the button (bit 4 of PORTA, which main drives). */
    if ((PORTA & 0x10) && requests < 200) requests++;
    if (lamp_left == 0) {
        lamp_at = (u8)((lamp_at + 1) & 3);
        if (lamp_at == 0) cycles++;
        lamp_left = lamp_phases[lamp_at].tenths;
        LATA = lamp_phases[lamp_at].lamps;
    }
    if (lamp_at == 0 && requests && lamp_left > 20) {
        lamp_left = 20;
        requests = 0;
        shortened++;
    }
    lamp_left--;
}

/* The EEPROM: 8 slots of 8 bytes, a record {seq(2), steps(2), lamps, cycles, pos low, sum}. */
#define SLOT 8
#define SLOTS 8
u8 eeprom[SLOTS * SLOT];
u8 wear[SLOTS];
u16 log_seq;
u8 log_slot;

static u8 record_sum(const u8 *r)
{
    u8 s = 0x5A, i;
    for (i = 0; i < SLOT - 1; i++) s = (u8)((s << 1 | s >> 7) ^ r[i]);
    return s;
}

static void log_task(void)
{
    u8 *r = &eeprom[(u8)(log_slot * SLOT)];
    log_seq++;
    r[0] = (u8)log_seq;
    r[1] = (u8)(log_seq >> 8);
    r[2] = (u8)sm_steps;
    r[3] = (u8)(sm_steps >> 8);
    r[4] = LATA;
    r[5] = cycles;
    r[6] = (u8)sm_position;
    r[7] = record_sum(r);
    wear[log_slot]++;
    log_slot = (u8)((log_slot + 1) & (SLOTS - 1));
}

/* What a restart finds: the valid record of the highest sequence number. */
static u8 newest(u16 *seq)
{
    u8 s, best = 0xFF;
    u16 top = 0;
    for (s = 0; s < SLOTS; s++) {
        const u8 *r = &eeprom[(u8)(s * SLOT)];
        u16 q = (u16)r[0] | (u16)r[1] << 8;
        if (record_sum(r) != r[7]) continue;
        if (best == 0xFF || q > top) {
            top = q;
            best = s;
        }
    }
    *seq = top;
    return best;
}

struct task {
    u16 period;
    u16 offset;
    void (*run)(void);
};
rom struct task tasks[3] = {{1, 0, stepper_task}, {10, 7, lamp_task}, {150, 120, log_task}};
u16 task_runs[3];
u16 task_due[3];

u8 found_slot;
u16 found_seq;

static void finished(void)
{
    /* A worn cell in the newest record: a restart takes the one before. */
    eeprom[(u8)((u8)((log_slot - 1) & (SLOTS - 1)) * SLOT + 2)] ^= 0x40;
    found_slot = newest(&found_seq);
    work_done();
}

void main(void)
{
    u8 t;
    LATC = 0;
    for (t = 0; t < 3; t++) task_due[t] = tasks[t].offset;
    for (;;) {
        ms++;
        /* The button: pressed in two windows. */
        PORTA = (u8)((ms > 300 && ms < 340) || (ms > 1210 && ms < 1290) ? 0x10 : 0);
        for (t = 0; t < 3; t++) {
            if (ms >= task_due[t]) {
                task_due[t] += tasks[t].period;
                task_runs[t]++;
                tasks[t].run();
            }
        }
        if (ms >= MS_LIMIT && sm_move == MOVES && sm_state == SM_IDLE) finished();
    }
}
/* expect: ms == 2000 */
/* expect: sm_steps == 675 */
/* expect: sm_position == 35 */
/* expect: LATC:8 == 6 */
/* expect: cycles == 2 */
/* expect: shortened == 2 */
/* expect: task_runs[1] == 200 */
/* expect: task_runs[2] == 13 */
/* expect: log_seq == 13 */
/* expect: found_slot == 3 */
/* expect: found_seq == 12 */
/* expect: wear[0] == 2 */
/* expect: eeprom[7] == 61 */
