/* A serial link's receive path: the high-priority interrupt moves the next
   byte of the "wire" (a rom table standing in for the receiver) into a ring
   buffer and raises a flag; main's endless loop polls the flag, also fetches
   bytes itself while the routine is locked out (as firmware that polls when
   interrupts are late), runs the frame parser's state machine (start byte,
   length, command, payload, additive checksum), dispatches good frames
   through a table of handlers and queues replies into a transmit ring.
   The work is done once the wire is drained and the parser idle. */
/* interrupt-every: high 40 3 */
/* ends-at: work_done */
#include "firmware.h"

#define SOF 0x7E
#define RX_SIZE 16
#define TX_SIZE 32

rom u8 wire[] = {
    0x00, 0x7E, 3, 0x01, 0x10, 0x20, 0x34,           /* set register 0x10 = 0x20 */
    0x7E, 2, 0x02, 0x10, 0x14,                       /* read register 0x10 */
    0x55, 0xAA,                                      /* noise */
    0x7E, 4, 0x03, 0x05, 0x01, 0x02, 0x0F,           /* add 0x0102 to register 5 */
    0x7E, 2, 0x02, 0x05, 0x00,                       /* bad checksum */
    0x7E, 1, 0x04, 0x05,                             /* ping */
    0x7E, 9, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x00, /* too long */
    0x7E, 3, 0x01, 0x05, 0x7F, 0x88,                 /* set register 5 = 0x7F */
    0x7E, 2, 0x09, 0x00, 0x0B,                       /* unknown command */
    0x7E, 4, 0x03, 0x05, 0x00, 0x90, 0x1C,           /* add 0x0090 to register 5 */
    0x7E, 2, 0x02, 0x05, 0x09,                       /* read register 5 */
    0x7E, 3, 0x05, 0x03, 0x07, 0x12                  /* fill registers 0..2 with 7 */
};
#define WIRE_LENGTH (sizeof wire)

extern volatile near u8 PORTB;

volatile u8 rx_buf[RX_SIZE];
volatile u8 rx_head, rx_tail, rx_flag;
volatile u8 rx_lock = 1; /* the routine's enable: main clears it once set up */
volatile u16 wire_pos;
u8 tx_buf[TX_SIZE];
u8 tx_head, tx_count;
u8 regs[16];
u16 frames_ok, frames_bad, frames_unknown, bytes_seen;

enum { WAIT_SOF, WAIT_LEN, WAIT_CMD, WAIT_DATA, WAIT_SUM };

struct parser {
    u8 state;
    u8 len;
    u8 cmd;
    u8 got;
    u8 sum;
    u8 data[8];
};
struct parser rx;

/* One byte of the wire into the ring, if there is one and room: the
   interrupt routine's work, which main also does while the routine is
   locked out. */
#define FETCH()                                                     \
    do {                                                            \
        u8 next = (u8)((rx_head + 1) & (RX_SIZE - 1));              \
        if (wire_pos < WIRE_LENGTH && next != rx_tail) {            \
            rx_buf[rx_head] = wire[wire_pos];                       \
            wire_pos++;                                             \
            rx_head = next;                                         \
            rx_flag = 1;                                            \
        }                                                           \
    } while (0)

#include "vector_high.h"

#pragma interrupt high_isr
void high_isr(void)
{
    if (!rx_lock) FETCH();
}

static void tx_put(u8 b)
{
    u8 at = (u8)((tx_head + tx_count) & (TX_SIZE - 1));
    if (tx_count < TX_SIZE) {
        tx_buf[at] = b;
        tx_count++;
    } else {
        tx_head = (u8)((tx_head + 1) & (TX_SIZE - 1));
        tx_buf[at] = b;
    }
}

static void reply(u8 cmd, u8 value)
{
    tx_put(SOF);
    tx_put((u8)(cmd | 0x80));
    tx_put(value);
    tx_put((u8)(cmd + value));
}

static void cmd_set(const u8 *d, u8 n)
{
    if (n != 2) { reply(0x7F, 1); return; }
    regs[d[0] & 15] = d[1];
    reply(0x01, d[1]);
}

static void cmd_read(const u8 *d, u8 n)
{
    if (n != 1) { reply(0x7F, 2); return; }
    reply(0x02, regs[d[0] & 15]);
}

static void cmd_add(const u8 *d, u8 n)
{
    u8 r;
    u16 v;
    if (n != 3) { reply(0x7F, 3); return; }
    r = (u8)(d[0] & 15);
    v = ((u16)regs[(u8)(r + 1) & 15] << 8) | regs[r];
    v += ((u16)d[1] << 8) | d[2];
    regs[r] = (u8)v;
    regs[(u8)(r + 1) & 15] = (u8)(v >> 8);
    reply(0x03, (u8)v);
}

static void cmd_ping(const u8 *d, u8 n)
{
    (void)d;
    reply(0x04, n);
}

static void cmd_fill(const u8 *d, u8 n)
{
    u8 i;
    if (n != 2) { reply(0x7F, 5); return; }
    for (i = 0; i < d[0] && i < 16; i++) regs[i] = d[1];
    reply(0x05, i);
}

typedef void (*handler)(const u8 *, u8);
handler handlers[6] = {0, cmd_set, cmd_read, cmd_add, cmd_ping, cmd_fill};

static void dispatch(void)
{
    if (rx.cmd < 6 && handlers[rx.cmd]) {
        handlers[rx.cmd](rx.data, (u8)(rx.len - 1));
        frames_ok++;
    } else {
        frames_unknown++;
        reply(0x7F, rx.cmd);
    }
}

static void parse(u8 b)
{
    switch (rx.state) {
    case WAIT_SOF:
        if (b == SOF) rx.state = WAIT_LEN;
        break;
    case WAIT_LEN:
        if (b == 0 || b > 9) {
            frames_bad++;
            rx.state = b == SOF ? WAIT_LEN : WAIT_SOF;
            break;
        }
        rx.len = b;
        rx.sum = b;
        rx.got = 0;
        rx.state = WAIT_CMD;
        break;
    case WAIT_CMD:
        rx.cmd = b;
        rx.sum += b;
        rx.state = rx.len > 1 ? WAIT_DATA : WAIT_SUM;
        break;
    case WAIT_DATA:
        if (rx.got < sizeof rx.data) rx.data[rx.got] = b;
        rx.got++;
        rx.sum += b;
        if ((u8)(rx.got + 1) == rx.len) rx.state = WAIT_SUM;
        break;
    case WAIT_SUM:
        if (rx.sum == b && rx.len <= sizeof rx.data + 1) dispatch();
        else frames_bad++;
        rx.state = WAIT_SOF;
        break;
    }
}

u8 tx_copy[TX_SIZE];
u8 tx_sum;

static void finished(void)
{
    u8 i;
    for (i = 0; i < TX_SIZE; i++) {
        tx_copy[i] = tx_buf[(u8)(tx_head + i) & (TX_SIZE - 1)];
        tx_sum += (u8)(tx_copy[i] ^ i);
    }
    work_done();
}

void main(void)
{
    u8 i;
    PORTB = 0;
    rx_head = rx_tail = 0;
    rx.state = WAIT_SOF;
    for (i = 0; i < 16; i++) regs[i] = i;
    rx_lock = 0;
    for (;;) {
        if (rx_tail == rx_head) {
            rx_lock = 1;
            FETCH();
            rx_lock = 0;
        }
        if (rx_flag) {
            rx_flag = 0;
            PORTB ^= 1;
        }
        while (rx_tail != rx_head) {
            u8 b = rx_buf[rx_tail];
            rx_tail = (u8)((rx_tail + 1) & (RX_SIZE - 1));
            bytes_seen++;
            parse(b);
        }
        if (wire_pos >= WIRE_LENGTH && rx_tail == rx_head && rx.state == WAIT_SOF) finished();
    }
}
/* expect: frames_ok == 7 */
/* expect: frames_bad == 3 */
/* expect: frames_unknown == 1 */
/* expect: bytes_seen == 71 */
/* expect: tx_count == 32 */
/* expect: tx_sum == 238 */
/* expect: regs[0] == 7 */
/* expect: regs[2] == 7 */
/* expect: regs[5] == 127 */
/* expect: regs[6] == 7 */
/* expect: regs[15] == 15 */
