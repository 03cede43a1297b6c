/* A motor's speed loop: every control period main reads the encoder's
   count (a model of the motor, integrated here), runs a PID-like integer
   controller with derivative on the measurement, an integral that stops
   winding up at the output's limits and a slew limit, writes the duty
   cycle to CCPR1 and steps the setpoint profile from a rom table. A state
   machine starts the motor, runs it, brakes and stops it; a fault check
   trips on stall. The high-priority routine counts encoder edges into a
   capture register (it runs only with interrupts; the control law reads
   the model). The work is done when the profile's last step is done. */
/* interrupt-every: high 90 5 */
/* ends-at: work_done */
#include "firmware.h"

extern volatile near u16 CCPR1;
extern volatile near u16 TMR1;
extern volatile near u8 LATC;

struct step { s16 target; u8 periods; };
rom struct step profile[] = {
    {0, 4}, {400, 30}, {900, 40}, {650, 25}, {-300, 30}, {0, 20}, {1200, 30}, {0, 25}
};
#define STEPS (sizeof profile / sizeof profile[0])

#define KP 6
#define KI 1
#define KD 3
#define OUT_MAX 1000
#define OUT_MIN -1000
#define SLEW 150

struct pid {
    s32 integral;
    s16 last_measure;
    s16 out;
};
struct pid loop;

/* The motor: speed follows the duty cycle through a first-order lag. */
s16 speed;
s32 position;
u8 load = 3;

volatile u16 edges;
u8 edge_phase;

#include "vector_high.h"

#pragma interrupt high_isr
void high_isr(void)
{
    edges++;
    TMR1 = edges;
}

static void plant(s16 duty)
{
    s32 accel = (s32)duty * 4 - (s32)speed * (4 + load);
    speed += (s16)(accel / 16);
    position += speed;
}

static s16 clamp(s32 v, s16 lo, s16 hi)
{
    if (v < lo) return lo;
    if (v > hi) return hi;
    return (s16)v;
}

static s16 pid_step(struct pid *p, s16 setpoint, s16 measure)
{
    s16 error = setpoint - measure;
    s32 derivative = (s32)(measure - p->last_measure);
    s32 candidate;
    s16 next;
    p->last_measure = measure;
    candidate = (s32)KP * error + p->integral / 8 - (s32)KD * derivative;
    /* Integrate only while the output is not held at a limit in the
       error's direction. */
    if (!((p->out >= OUT_MAX && error > 0) || (p->out <= OUT_MIN && error < 0)))
        p->integral += (s32)KI * error;
    if (p->integral > 80000L) p->integral = 80000L;
    if (p->integral < -80000L) p->integral = -80000L;
    next = clamp(candidate / 4, OUT_MIN, OUT_MAX);
    if (next > p->out + SLEW) next = p->out + SLEW;
    if (next < p->out - SLEW) next = p->out - SLEW;
    p->out = next;
    return next;
}

enum { ST_IDLE, ST_START, ST_RUN, ST_BRAKE, ST_STOPPED, ST_FAULT };
u8 state = ST_IDLE;
u8 step_index, step_left;
s16 setpoint;
u16 periods, stall_periods, faults, brakes;
s32 abs_error_sum;
s16 peak_speed, lowest_speed;
u32 duty_energy;
s16 final_out;
s32 final_integral;

static void next_step(void)
{
    if (step_index < STEPS) {
        setpoint = profile[step_index].target;
        step_left = profile[step_index].periods;
        step_index++;
    }
}

static void control(void)
{
    s16 duty = 0;
    s16 error;
    switch (state) {
    case ST_IDLE:
        loop.integral = 0;
        loop.out = 0;
        loop.last_measure = speed;
        state = ST_START;
        break;
    case ST_START:
        LATC |= 0x01;
        state = ST_RUN;
        /* fall through */
    case ST_RUN:
        duty = pid_step(&loop, setpoint, speed);
        if (setpoint != 0 && speed > -5 && speed < 5 && (duty > 900 || duty < -900)) {
            if (++stall_periods > 20) {
                faults++;
                state = ST_FAULT;
            }
        } else {
            stall_periods = 0;
        }
        if (setpoint == 0 && speed < 40 && speed > -40) {
            brakes++;
            state = ST_BRAKE;
        }
        break;
    case ST_BRAKE:
        duty = (s16)(-speed * 2);
        if (setpoint != 0) state = ST_RUN;
        else if (speed == 0) state = ST_STOPPED;
        break;
    case ST_STOPPED:
        LATC &= (u8)~0x01;
        if (setpoint != 0) {
            loop.out = 0;
            state = ST_START;
        }
        break;
    case ST_FAULT:
        duty = 0;
        break;
    }
    CCPR1 = (u16)duty;
    plant(duty);
    error = setpoint - speed;
    abs_error_sum += error < 0 ? -error : error;
    duty_energy += (u32)(duty < 0 ? -duty : duty);
    if (speed > peak_speed) peak_speed = speed;
    if (speed < lowest_speed) lowest_speed = speed;
}

static void finished(void)
{
    final_out = loop.out;
    final_integral = loop.integral;
    work_done();
}

void main(void)
{
    LATC = 0;
    next_step();
    for (;;) {
        control();
        periods++;
        if (step_left && --step_left == 0) {
            if (step_index == STEPS) finished();
            else next_step();
        }
    }
}
/* expect: periods == 204 */
/* expect: speed == 104 */
/* expect: position == 59840 */
/* expect: abs_error_sum == 61274 */
/* expect: duty_energy == 106893 */
/* expect: peak_speed == 570 */
/* expect: lowest_speed == -42 */
/* expect: final_out == 178 */
/* expect: final_integral == 10629 */
/* expect: faults == 0 */
/* expect: brakes == 2 */
/* expect: state == 2 */
/* expect: LATC:8 == 1 */
