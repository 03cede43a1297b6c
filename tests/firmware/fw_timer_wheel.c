/* Software timers on a wheel: the low-priority timer interrupt makes the
   ticks (a fixed number, which main also makes while the routine is locked
   out); each tick main advances the wheel of eight slots, fires the timers
   whose slot and round have come (one-shot and periodic, callbacks
   through pointers held in the timers), and the callbacks start, stop and
   restart other timers: a blinker, a watchdog kicked by a heartbeat, a
   retry with backoff and a timeout that a reply cancels. Fired events go
   into a log. The work is done when the last tick is handled. */
/* interrupt-every: low 50 2 */
/* ends-at: work_done */
#include "firmware.h"

#define TICKS 600
#define SLOTS 8
#define TIMERS 8
#define NONE 0xFF

extern volatile near u8 LATB;

#include "tick_source.h"
u16 now;

struct timer {
    u8 next;      /* the slot's list */
    u8 rounds;    /* turns of the wheel left */
    u16 period;   /* 0: one-shot */
    u8 active;
    u8 arg;
    void (*fire)(u8 id, u8 arg);
};
struct timer timers[TIMERS];
u8 slot_head[SLOTS];
u8 cursor;

static void unlink(u8 id)
{
    u8 s, *p;
    for (s = 0; s < SLOTS; s++)
        for (p = &slot_head[s]; *p != NONE; p = &timers[*p].next)
            if (*p == id) {
                *p = timers[id].next;
                return;
            }
}

static void start(u8 id, u16 delay, u16 period, u8 arg)
{
    struct timer *t = &timers[id];
    u8 slot;
    if (t->active) unlink(id);
    if (delay == 0) delay = 1;
    slot = (u8)((cursor + delay) & (SLOTS - 1));
    t->rounds = (u8)((delay - 1) / SLOTS);
    t->period = period;
    t->arg = arg;
    t->active = 1;
    t->next = slot_head[slot];
    slot_head[slot] = id;
}

static void stop(u8 id)
{
    if (timers[id].active) {
        unlink(id);
        timers[id].active = 0;
    }
}

u8 log_buf[32];
u8 log_len;
u16 log_hash, fired;

static void note(u8 id, u8 what)
{
    log_buf[log_len & 31] = (u8)(id << 4 | (what & 15));
    log_len++;
    log_hash = (u16)((log_hash << 3) + (log_hash >> 13) + id * 16u + what + (u8)now);
}

enum { T_BLINK, T_HEART, T_WATCHDOG, T_RETRY, T_TIMEOUT, T_REPLY, T_REPORT, T_SPARE };
u8 led, retries, timeouts, replies, bites, reports;
u16 backoff = 3;

static void on_blink(u8 id, u8 arg)
{
    led ^= arg;
    LATB = led;
    note(id, led);
}

static void on_heart(u8 id, u8 arg)
{
    (void)arg;
    /* The heartbeat kicks the watchdog, except for a while in the middle. */
    if (now < 250 || now > 330) start(T_WATCHDOG, 40, 0, 0);
    note(id, 1);
}

static void on_watchdog(u8 id, u8 arg)
{
    (void)arg;
    bites++;
    note(id, 2);
    start(T_WATCHDOG, 40, 0, 0);
}

static void on_retry(u8 id, u8 arg)
{
    retries++;
    note(id, arg);
    /* A request: a timeout, and a reply that comes in time every other try. */
    start(T_TIMEOUT, 20, 0, arg);
    if (retries & 1) start(T_REPLY, (u16)(5 + (retries & 7)), 0, arg);
    if (backoff < 64) backoff = (u16)(backoff * 2);
    start(T_RETRY, backoff, 0, (u8)(arg + 1));
}

static void on_timeout(u8 id, u8 arg)
{
    timeouts++;
    note(id, arg);
}

static void on_reply(u8 id, u8 arg)
{
    replies++;
    stop(T_TIMEOUT);
    note(id, arg);
    if (replies == 3) backoff = 3;
}

static void on_report(u8 id, u8 arg)
{
    reports++;
    note(id, (u8)(bites + arg));
}

/* The timers of the slot whose round has come are taken off it first and
   fired after, so that a callback that starts a timer puts it on the wheel
   for a later tick; one restarted before its turn to fire does not fire. */
static void tick(void)
{
    u8 due[TIMERS];
    u8 id, n = 0, i, *p;
    now++;
    cursor = (u8)((cursor + 1) & (SLOTS - 1));
    p = &slot_head[cursor];
    while ((id = *p) != NONE) {
        struct timer *t = &timers[id];
        if (t->rounds) {
            t->rounds--;
            p = &t->next;
            continue;
        }
        *p = t->next;
        t->active = 0;
        due[n++] = id;
    }
    for (i = 0; i < n; i++) {
        struct timer *t = &timers[due[i]];
        if (t->active) continue;
        fired++;
        if (t->period) start(due[i], t->period, t->period, t->arg);
        t->fire(due[i], t->arg);
    }
}

void main(void)
{
    u8 i;
    for (i = 0; i < SLOTS; i++) slot_head[i] = NONE;
    timers[T_BLINK].fire = on_blink;
    timers[T_HEART].fire = on_heart;
    timers[T_WATCHDOG].fire = on_watchdog;
    timers[T_RETRY].fire = on_retry;
    timers[T_TIMEOUT].fire = on_timeout;
    timers[T_REPLY].fire = on_reply;
    timers[T_REPORT].fire = on_report;
    timers[T_SPARE].fire = on_report;
    start(T_BLINK, 5, 25, 0x81);
    start(T_HEART, 10, 30, 0);
    start(T_WATCHDOG, 40, 0, 0);
    start(T_RETRY, 7, 0, 1);
    start(T_REPORT, 100, 100, 0);
    start(T_SPARE, 333, 0, 0x10);
    tick_lock = 0;
    for (;;) {
        poll_tick(now);
        if (now != ticks_made) tick();
        if (now == TICKS) work_done();
    }
}
/* expect: fired == 76 */
/* expect: log_len == 76 */
/* expect: log_hash == 5731 */
/* expect: led == 0 */
/* expect: retries == 13 */
/* expect: timeouts == 3 */
/* expect: replies == 7 */
/* expect: bites == 2 */
/* expect: reports == 7 */
/* expect: backoff == 96 */
/* expect: log_buf[0] == 76 */
/* expect: log_buf[31] == 17 */
