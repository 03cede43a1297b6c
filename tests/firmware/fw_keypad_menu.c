/* A keypad and a menu: the low-priority timer interrupt makes the ticks
   (a fixed number of them, which main also makes while the routine is
   locked out), each tick main drives the pins from a script of key
   segments with contact bounce and samples them through PORTB, debounces
   eight keys with vertical counters, finds presses, releases and long
   presses, queues key events and runs a menu's state machine (browse,
   edit a setting with repeat on hold, confirm or cancel). The work is done
   when the last tick is handled. */
/* interrupt-every: low 60 11 */
/* ends-at: work_done */
#include "firmware.h"

#define TOTAL_TICKS 200
#define KEY_UP 0x01
#define KEY_DOWN 0x02
#define KEY_OK 0x04
#define KEY_BACK 0x08

struct segment { u8 pins; u8 ticks; };
/* Pins are active low: 0xFF is no key. */
rom struct segment script[] = {
    {0xFF, 6}, {0xFE, 1}, {0xFF, 1}, {0xFE, 9}, {0xFF, 8},    /* up, bounced */
    {0xFB, 7}, {0xFF, 6},                                     /* ok: edit */
    {0xFE, 5}, {0xFF, 5}, {0xFE, 40}, {0xFF, 6},               /* up, then held: repeats */
    {0xFD, 2}, {0xFF, 1}, {0xFD, 6}, {0xFF, 7},               /* down */
    {0xFB, 6}, {0xFF, 6},                                     /* ok: confirm */
    {0xFB, 5}, {0xFF, 8},                                     /* ok: saved */
    {0xFD, 6}, {0xFF, 5}, {0xFB, 6}, {0xFF, 5},               /* down, ok: edit next */
    {0xF7, 6}, {0xFF, 5},                                     /* back: cancel */
    {0xFC, 8}, {0xFF, 20}                                     /* two at once */
};
#define SEGMENTS (sizeof script / sizeof script[0])

extern volatile near u8 PORTB, LATB;

#define TICKS TOTAL_TICKS
#include "tick_source.h"
u16 ticks_done;

/* The script's position. */
u8 seg_index, seg_left;

static u8 drive_pins(void)
{
    while (seg_left == 0) {
        if (seg_index >= SEGMENTS) return 0xFF;
        seg_left = script[seg_index].ticks;
        LATB = script[seg_index].pins;
        seg_index++;
    }
    seg_left--;
    PORTB = LATB;
    return PORTB;
}

/* Vertical counters: a key changes its debounced state after four samples
   that differ from it. */
u8 cnt0, cnt1, debounced;

static u8 debounce(u8 sample)
{
    u8 delta = (u8)(sample ^ debounced);
    u8 changed;
    cnt1 = (u8)((cnt1 ^ cnt0) & delta);
    cnt0 = (u8)(~cnt0 & delta);
    changed = (u8)(delta & ~(cnt0 | cnt1));
    debounced ^= changed;
    return changed;
}

#define EVENT_PRESS 0x10
#define EVENT_RELEASE 0x20
#define EVENT_REPEAT 0x40
u8 events[8];
u8 ev_head, ev_count, ev_lost;

static void post(u8 event)
{
    if (ev_count == sizeof events) {
        ev_lost++;
        return;
    }
    events[(u8)(ev_head + ev_count) & 7] = event;
    ev_count++;
}

static u8 take(void)
{
    u8 e;
    if (!ev_count) return 0;
    e = events[ev_head];
    ev_head = (u8)((ev_head + 1) & 7);
    ev_count--;
    return e;
}

u8 hold_ticks[4];

static void scan_keys(void)
{
    u8 pressed_now = (u8)~debounce(drive_pins()) ;
    u8 down = (u8)~debounced;
    u8 k, bit;
    (void)pressed_now;
    for (k = 0, bit = 1; k < 4; k++, bit <<= 1) {
        if (down & bit) {
            if (hold_ticks[k] == 0) post((u8)(EVENT_PRESS | bit));
            else if (hold_ticks[k] >= 12 && ((u8)(hold_ticks[k] - 12) & 3) == 0) post((u8)(EVENT_REPEAT | bit));
            if (hold_ticks[k] < 250) hold_ticks[k]++;
        } else if (hold_ticks[k]) {
            hold_ticks[k] = 0;
            post((u8)(EVENT_RELEASE | bit));
        }
    }
}

enum { M_BROWSE, M_EDIT, M_CONFIRM };
rom s16 limits[4][2] = {{0, 20}, {-5, 5}, {10, 90}, {0, 3}};
s16 settings[4] = {3, 0, 50, 1};
s16 edit_value;
u8 menu_state, item, saves, cancels, presses, repeats, releases;
u16 trace;

static void menu(u8 e)
{
    u8 key = (u8)(e & 0x0F);
    if (e & EVENT_RELEASE) {
        releases++;
        return;
    }
    if (e & EVENT_REPEAT) repeats++;
    else presses++;
    trace = (u16)(trace * 31u + e);
    switch (menu_state) {
    case M_BROWSE:
        if (key == KEY_UP) item = (u8)((item + 1) & 3);
        else if (key == KEY_DOWN) item = (u8)((item - 1) & 3);
        else if (key == KEY_OK) {
            edit_value = settings[item];
            menu_state = M_EDIT;
        }
        break;
    case M_EDIT:
        if (key == KEY_UP && edit_value < limits[item][1]) edit_value++;
        else if (key == KEY_DOWN && edit_value > limits[item][0]) edit_value--;
        else if (key == KEY_OK) menu_state = M_CONFIRM;
        else if (key == KEY_BACK) {
            cancels++;
            menu_state = M_BROWSE;
        }
        break;
    case M_CONFIRM:
        if (key == KEY_OK) {
            settings[item] = edit_value;
            saves++;
        } else {
            cancels++;
        }
        menu_state = M_BROWSE;
        break;
    }
}

void main(void)
{
    u8 e;
    LATB = 0xFF;
    debounced = 0xFF;
    cnt0 = cnt1 = 0;
    tick_lock = 0;
    for (;;) {
        poll_tick(ticks_done);
        if (ticks_done != ticks_made) {
            ticks_done++;
            scan_keys();
        }
        while ((e = take()) != 0) menu(e);
        if (ticks_done == TOTAL_TICKS && hw_ticks_left == 0) work_done();
    }
}
/* expect: presses == 12 */
/* expect: repeats == 7 */
/* expect: releases == 12 */
/* expect: saves == 1 */
/* expect: cancels == 1 */
/* expect: ev_lost == 0 */
/* expect: item == 0 */
/* expect: menu_state == 0 */
/* expect: settings[0] == 3 */
/* expect: settings[1] == 4 */
/* expect: settings[2] == 50 */
/* expect: trace == 36067 */
/* expect: debounced == 255 */
