/* A telemetry sender: main's loop gathers readings into records, frames
   each record into a packet (header, sequence number, payload, CRC-16 by a
   nibble table in rom), keeps a CRC-8 of every record (bit by bit) and a
   Fletcher-16 of the whole stream, sends packets into a log and verifies
   what it sent: every fifth packet has a bit flipped "on the wire", which
   the check must find, and such a packet is sent again. A state machine
   walks gather, frame, send, verify and retry. The work is done after the
   last record's packet is verified. */
/* ends-at: work_done */
#include "firmware.h"

#define RECORDS 24
#define PAYLOAD 10
#define PACKET (PAYLOAD + 5)

rom u16 crc_nibble[16] = {
    0x0000, 0x1021, 0x2042, 0x3063, 0x4084, 0x50A5, 0x60C6, 0x70E7,
    0x8108, 0x9129, 0xA14A, 0xB16B, 0xC18C, 0xD1AD, 0xE1CE, 0xF1EF
};

static u16 crc16_update(u16 crc, u8 b)
{
    crc = (u16)(crc << 4) ^ crc_nibble[(u8)(crc >> 12) ^ (u8)(b >> 4)];
    crc = (u16)(crc << 4) ^ crc_nibble[(u8)(crc >> 12) ^ (u8)(b & 0x0F)];
    return crc;
}

static u16 crc16(const u8 *p, u8 n)
{
    u16 crc = 0xFFFF;
    while (n--) crc = crc16_update(crc, *p++);
    return crc;
}

static u8 crc8(const u8 *p, u8 n)
{
    u8 crc = 0;
    u8 i, b;
    while (n--) {
        b = *p++;
        for (i = 0; i < 8; i++) {
            u8 mix = (u8)((crc ^ b) & 1);
            crc >>= 1;
            if (mix) crc ^= 0x8C;
            b >>= 1;
        }
    }
    return crc;
}

struct fletcher { u8 a, b; };
struct fletcher stream_sum;

static void fletcher_add(struct fletcher *f, const u8 *p, u8 n)
{
    u16 a = f->a, b = f->b;
    while (n--) {
        a += *p++;
        if (a >= 255) a -= 255;
        b += a;
        if (b >= 255) b -= 255;
    }
    f->a = (u8)a;
    f->b = (u8)b;
}

/* The readings: a 16-bit counter, a temperature walking a rom curve, a
   battery voltage falling, flags. */
rom s8 temperature_curve[8] = {21, 22, 24, 27, 25, 23, 20, 18};
u16 uptime = 1000;
u16 battery_mv = 4100;

struct record {
    u16 uptime;
    s8 temperature;
    u16 battery_mv;
    u8 flags;
    u8 channel[4];
};

static void gather(struct record *r, u8 n)
{
    u8 i;
    uptime += 37;
    battery_mv -= (u16)(n & 3) + 1;
    r->uptime = uptime;
    r->temperature = temperature_curve[n & 7];
    r->battery_mv = battery_mv;
    r->flags = (u8)((battery_mv < 4060 ? 1 : 0) | (r->temperature > 24 ? 2 : 0) | ((n & 1) << 2));
    for (i = 0; i < 4; i++) r->channel[i] = (u8)(n * 7 + i * 13);
}

static void to_bytes(const struct record *r, u8 *out)
{
    out[0] = (u8)r->uptime;
    out[1] = (u8)(r->uptime >> 8);
    out[2] = (u8)r->temperature;
    out[3] = (u8)r->battery_mv;
    out[4] = (u8)(r->battery_mv >> 8);
    out[5] = r->flags;
    out[6] = r->channel[0];
    out[7] = r->channel[1];
    out[8] = r->channel[2];
    out[9] = r->channel[3];
}

u8 packet[PACKET];
u8 wire[PACKET];
u8 sequence;

static void frame(const u8 *payload)
{
    u8 i;
    u16 crc;
    packet[0] = 0xA5;
    packet[1] = sequence;
    packet[2] = PAYLOAD;
    for (i = 0; i < PAYLOAD; i++) packet[3 + i] = payload[i];
    crc = crc16(packet, PAYLOAD + 3);
    packet[PAYLOAD + 3] = (u8)(crc >> 8);
    packet[PAYLOAD + 4] = (u8)crc;
}

u16 sent, resent, caught, log_crc;
u8 record_crc8[RECORDS];

static void send(u8 flip)
{
    u8 i;
    for (i = 0; i < PACKET; i++) wire[i] = packet[i];
    if (flip) wire[(u8)(sent % PAYLOAD) + 3] ^= (u8)(1 << (sent & 7));
    sent++;
    log_crc = crc16_update(log_crc, wire[PACKET - 1]);
}

static u8 verify(void)
{
    u16 crc = crc16(wire, PAYLOAD + 3);
    return (u8)(wire[PAYLOAD + 3] == (u8)(crc >> 8) && wire[PAYLOAD + 4] == (u8)crc && wire[0] == 0xA5);
}

enum { S_GATHER, S_FRAME, S_SEND, S_VERIFY, S_RETRY, S_DONE };

void main(void)
{
    struct record r;
    u8 payload[PAYLOAD];
    u8 n = 0, state = S_GATHER, tries = 0;
    for (;;) {
        switch (state) {
        case S_GATHER:
            gather(&r, n);
            to_bytes(&r, payload);
            record_crc8[n] = crc8(payload, PAYLOAD);
            fletcher_add(&stream_sum, payload, PAYLOAD);
            state = S_FRAME;
            break;
        case S_FRAME:
            frame(payload);
            tries = 0;
            state = S_SEND;
            break;
        case S_SEND:
            send((u8)(tries == 0 && n % 5 == 4));
            state = S_VERIFY;
            break;
        case S_VERIFY:
            if (verify()) {
                sequence++;
                if (++n == RECORDS) state = S_DONE;
                else state = S_GATHER;
            } else {
                caught++;
                state = S_RETRY;
            }
            break;
        case S_RETRY:
            resent++;
            tries++;
            state = S_SEND;
            break;
        }
        if (state == S_DONE) work_done();
    }
}
/* expect: sent == 28 */
/* expect: resent == 4 */
/* expect: caught == 4 */
/* expect: log_crc == 32704 */
/* expect: sequence == 24 */
/* expect: record_crc8[0] == 252 */
/* expect: record_crc8[9] == 158 */
/* expect: record_crc8[23] == 110 */
/* expect: stream_sum:16 == 42940 */
/* expect: battery_mv == 4040 */
/* expect: packet[13] == 38 */
/* expect: packet[14] == 130 */
