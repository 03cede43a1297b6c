/* A bit-banged two-wire bus and a serial EEPROM on it: the master drives
   clock and data through LATC and reads the wired-AND line back through
   PORTC, bit by bit (start, stop, bytes with acknowledge); the EEPROM at
   the other end (32 bytes in pages of 8, busy for a while after a write,
   modelled in the program as the bus's hardware) follows each clock edge.
   Main's loop runs a rom table of jobs through a state machine: page-split
   writes with acknowledge polling, random and sequential reads, a probe of
   an absent address, and checks what it read. The work is done after the
   last job. */
/* ends-at: work_done */
#include "firmware.h"

extern volatile near u8 LATC, PORTC;

#define SCL 0x01
#define SDA 0x02
#define EEPROM_ADDRESS 0xA0
#define PAGE 8
#define SIZE 32

/* The EEPROM: a receiver of address, word address and data bytes, or a
   transmitter of data bytes, by bit count within the byte. */
enum { E_IDLE, E_ADDRESS, E_WORD, E_DATA, E_SEND };
struct eeprom {
    u8 state, next, bits, shift, pointer, wrote, busy, out;
    u8 memory[SIZE];
};
struct eeprom chip;
u8 master_sda = 1, line_scl = 1;
u16 clocks, starts, stops;

static u8 line_sda(void)
{
    return (u8)(master_sda & chip.out);
}

static void show(void)
{
    PORTC = (u8)(line_scl | (line_sda() << 1));
}

static void chip_byte_done(void)
{
    u8 ack = 1;
    switch (chip.state) {
    case E_ADDRESS:
        ack = (u8)((chip.shift & 0xFE) == EEPROM_ADDRESS);
        if (ack && chip.busy) {
            chip.busy--;
            ack = 0;
        }
        chip.next = !ack ? E_IDLE : (chip.shift & 1) ? E_SEND : E_WORD;
        break;
    case E_WORD:
        chip.pointer = (u8)(chip.shift & (SIZE - 1));
        chip.next = E_DATA;
        break;
    case E_DATA:
        chip.memory[chip.pointer] = chip.shift;
        /* Within a page the pointer wraps. */
        chip.pointer = (u8)((chip.pointer & (SIZE - PAGE)) | ((chip.pointer + 1) & (PAGE - 1)));
        chip.wrote = 1;
        chip.next = E_DATA;
        break;
    }
    chip.out = ack ? 0 : 1;
    chip.bits = 9;
}

static void chip_load(void)
{
    chip.shift = chip.memory[chip.pointer];
    chip.pointer = (u8)((chip.pointer + 1) & (SIZE - 1));
    chip.out = (u8)(chip.shift >> 7);
    chip.bits = 0;
}

static void chip_rising(void)
{
    if (chip.state == E_IDLE) return;
    if (chip.state == E_SEND) {
        if (chip.bits < 8) chip.bits++;
        else if (chip.bits == 8) {
            chip.next = line_sda() ? E_IDLE : E_SEND;  /* the master's acknowledge */
            chip.bits = 9;
        }
    } else if (chip.bits < 8) {
        chip.shift = (u8)((chip.shift << 1) | line_sda());
        chip.bits++;
    }
}

static void chip_falling(void)
{
    if (chip.state == E_IDLE) return;
    if (chip.state == E_SEND) {
        if (chip.bits >= 1 && chip.bits < 8) chip.out = (u8)((chip.shift >> (7 - chip.bits)) & 1);
        else if (chip.bits == 8) chip.out = 1;
        else if (chip.bits == 9) {
            chip.state = chip.next;
            if (chip.state == E_SEND) chip_load();
            else chip.out = 1;
        }
        return;
    }
    if (chip.bits == 8) {
        chip_byte_done();
    } else if (chip.bits == 9) {
        chip.out = 1;
        chip.bits = 0;
        chip.state = chip.next;
        if (chip.state == E_SEND) chip_load();
    }
}

static void set_scl(u8 v)
{
    u8 was = line_scl;
    LATC = (u8)((LATC & ~SCL) | v);
    line_scl = v;
    if (!was && v) {
        clocks++;
        chip_rising();
    } else if (was && !v) {
        chip_falling();
    }
    show();
}

static void set_sda(u8 v)
{
    u8 was = line_sda();
    LATC = (u8)((LATC & ~SDA) | (v << 1));
    master_sda = v;
    if (line_scl && was != line_sda()) {
        if (!v) {
            starts++;
            chip.state = E_ADDRESS;
            chip.bits = 0;
            chip.out = 1;
        } else {
            stops++;
            if (chip.state == E_DATA && chip.wrote) chip.busy = 3;
            chip.wrote = 0;
            chip.state = E_IDLE;
            chip.out = 1;
        }
    }
    show();
}

static u8 read_sda(void)
{
    return (u8)((PORTC & SDA) ? 1 : 0);
}

/* The master. */
static void bus_start(void)
{
    set_sda(1);
    set_scl(1);
    set_sda(0);
    set_scl(0);
}

static void bus_stop(void)
{
    set_sda(0);
    set_scl(1);
    set_sda(1);
}

static u8 bus_write(u8 b)
{
    u8 i, ack;
    for (i = 0; i < 8; i++) {
        set_sda((u8)(b & 0x80 ? 1 : 0));
        b <<= 1;
        set_scl(1);
        set_scl(0);
    }
    set_sda(1);
    set_scl(1);
    ack = (u8)!read_sda();
    set_scl(0);
    return ack;
}

static u8 bus_read(u8 ack)
{
    u8 i, v = 0;
    set_sda(1);
    for (i = 0; i < 8; i++) {
        set_scl(1);
        v = (u8)((v << 1) | read_sda());
        set_scl(0);
    }
    set_sda((u8)(ack ? 0 : 1));
    set_scl(1);
    set_scl(0);
    set_sda(1);
    return v;
}

enum { J_WRITE, J_READ, J_READ_ON, J_PROBE };
struct job { u8 kind, address, word, length, seed; };
rom struct job jobs[] = {
    {J_WRITE, EEPROM_ADDRESS, 0x00, 12, 0x11},
    {J_WRITE, EEPROM_ADDRESS, 0x0E, 9, 0x40},
    {J_READ, EEPROM_ADDRESS, 0x00, 24, 0},
    {J_PROBE, 0xA4, 0x00, 1, 0},
    {J_WRITE, EEPROM_ADDRESS, 0x1C, 4, 0x7C},
    {J_READ, EEPROM_ADDRESS, 0x1A, 6, 0},
    {J_READ_ON, EEPROM_ADDRESS, 0, 3, 0},
};
#define JOBS (sizeof jobs / sizeof jobs[0])

enum { S_FETCH, S_PAGE, S_POLL, S_READ, S_CHECK };
u8 buffer[SIZE];
u8 got;
u16 polls, naks, errors, read_sum, pages;
u8 memory_copy[SIZE];

static u8 address_with_polling(u8 address)
{
    u8 tries = 0;
    for (;;) {
        bus_start();
        if (bus_write(address)) return 1;
        polls++;
        if (++tries == 10) {
            bus_stop();
            return 0;
        }
    }
}

static void read_into(u8 address, u8 length)
{
    u8 i;
    for (i = 0; i < length; i++) {
        buffer[got] = bus_read((u8)(i + 1 < length));
        read_sum = (u16)(read_sum * 5u + buffer[got]);
        got = (u8)((got + 1) & (SIZE - 1));
    }
    (void)address;
    bus_stop();
}

static void finished(void)
{
    u8 i;
    for (i = 0; i < SIZE; i++) memory_copy[i] = chip.memory[i];
    work_done();
}

void main(void)
{
    struct job j;
    u8 state = S_FETCH, index = 0, word = 0, left = 0, value = 0, n, i;
    LATC = SCL | SDA;
    chip.out = 1;
    show();
    for (;;) {
        switch (state) {
        case S_FETCH:
            if (index == JOBS) break;
            j = jobs[index++];
            word = j.word;
            left = j.length;
            value = j.seed;
            if (j.kind == J_WRITE) state = S_PAGE;
            else if (j.kind == J_PROBE) {
                bus_start();
                if (!bus_write(j.address)) naks++;
                bus_stop();
            } else state = S_READ;
            break;
        case S_PAGE:
            /* One page at most, then wait for the write to end. */
            n = (u8)(PAGE - (word & (PAGE - 1)));
            if (n > left) n = left;
            if (!address_with_polling(j.address)) {
                errors++;
                state = S_FETCH;
                break;
            }
            bus_write(word);
            for (i = 0; i < n; i++) {
                bus_write(value);
                value = (u8)(value * 3 + 1);
            }
            bus_stop();
            pages++;
            word = (u8)(word + n);
            left = (u8)(left - n);
            state = left ? S_PAGE : S_POLL;
            break;
        case S_POLL:
            if (address_with_polling(j.address)) bus_stop();
            else errors++;
            state = S_FETCH;
            break;
        case S_READ:
            if (!address_with_polling(j.address)) {
                errors++;
                state = S_FETCH;
                break;
            }
            if (j.kind == J_READ) {
                bus_write(word);
                bus_start();
                if (!bus_write((u8)(j.address | 1))) {
                    errors++;
                    bus_stop();
                    state = S_FETCH;
                    break;
                }
            } else {
                bus_stop();
                bus_start();
                bus_write((u8)(j.address | 1));
            }
            read_into(j.address, left);
            state = S_CHECK;
            break;
        case S_CHECK:
            state = S_FETCH;
            break;
        }
        if (state == S_FETCH && index == JOBS) finished();
    }
}
/* expect: clocks == 885 */
/* expect: starts == 30 */
/* expect: stops == 13 */
/* expect: polls == 15 */
/* expect: naks == 1 */
/* expect: errors == 0 */
/* expect: pages == 5 */
/* expect: read_sum == 9734 */
/* expect: got == 1 */
/* expect: buffer[0] == 157 */
/* expect: buffer[13] == 0 */
/* expect: buffer[26] == 124 */
/* expect: memory_copy[15] == 193 */
/* expect: memory_copy[31] == 33 */
/* expect: LATC:8 == 3 */
