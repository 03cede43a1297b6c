#!/usr/bin/env python3
"""Turns the configuration-bit file (device/config_bits.dat) into the tables
behind device/config_info.h.

    gen_config_bits.py DEVICES BITS OUTPUT     check BITS, then write the C++ tables
    gen_config_bits.py --check DEVICES BITS    check BITS only

DEVICES is the device list (device/devices.dat): it says which codes have
tables and where their bytes live. A file that breaks a rule is refused with
"FILE:LINE: reason" on standard error and exit status 1, and no output is
written. The counts and distributions of the tables are checked by the device
tests through get_config_bytes; this checks the form of every line and the
facts that the configuration pragma depends on.
"""
import os
import re
import shlex
import sys

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_devices  # noqa: E402  the device list's own parser and checks

FIRST_TABLE_CODE, LAST_TABLE_CODE = 186, 308
CONFIG_SPACE = 0x300000
CONFIG_SPACE_OFFSETS = range(0x0, 0xE)
PROGRAM_OFFSETS = range(0, 6)
ID_RE = re.compile(r"[a-z][a-z0-9_]*\Z")
SETTING_RE = re.compile(r"[A-Z][A-Z0-9]*\Z")
VALUE_RE = re.compile(r"([A-Z][A-Z0-9_]*|[0-9]+)\Z")
BYTE_RE = re.compile(r"0x[0-9A-Fa-f]{1,2}\Z")
ADDRESS_RE = re.compile(r"0x[0-9A-Fa-f]{1,8}\Z")


class BitsError(Exception):
    pass


def s_fail(where, reason):
    raise BitsError(f"{where}: {reason}")


def s_hex(where, what, text, pattern):
    if not pattern.match(text):
        s_fail(where, f"{what} '{text}' is not written 0x followed by hexadecimal digits")
    return int(text, 16)


def s_split(where, line):
    try:
        return shlex.split(line, comments=True)
    except ValueError as error:
        s_fail(where, str(error))


def s_description(where, what, text):
    if not text or text != text.strip():
        s_fail(where, f"{what} description '{text}' is empty or has surrounding blanks")
    if not text.isascii() or '"' in text or "\\" in text:
        s_fail(where, f"{what} description '{text}' holds a character the tables cannot carry")
    return text


def s_parse(path, devices):
    """Returns the tables {code: [byte dicts]}; raises BitsError."""
    definitions = {}
    used = set()
    tables = {}
    setting = None  # the definition whose value lines are being read
    device = None   # the device whose byte lines are being read
    with open(path, encoding="ascii") as stream:
        for line_number, line in enumerate(stream, 1):
            where = f"{path}:{line_number}"
            words = s_split(where, line)
            if not words:
                continue
            indented = line[0] in " \t"
            if not indented:
                setting = device = None
                if words[0] == "setting":
                    setting = s_definition(where, words, definitions)
                elif words[0] == "device":
                    device = s_device(where, words, devices, tables)
                else:
                    s_fail(where, f"expected 'setting' or 'device', found '{words[0]}'")
            elif setting is not None:
                s_value(where, words, setting)
            elif device is not None:
                s_byte(where, words, devices[device], tables[device], definitions, used)
            else:
                s_fail(where, "indented line outside a setting or device")
    where = path
    for definition in definitions.values():
        if len(definition["values"]) < 2:
            s_fail(definition["where"], f"setting '{definition['id']}' has fewer than two values")
        if definition["id"] not in used:
            s_fail(definition["where"], f"setting '{definition['id']}' is used by no device")
    wanted = {code for code, row in devices.items() if row["config"] != "-"}
    missing = sorted(wanted - set(tables))
    if missing:
        s_fail(where, f"no table for code {missing[0]}, whose config column is not '-'")
    for code, table in tables.items():
        if not table:
            s_fail(where, f"device {code} has no configuration byte")
    return tables


def s_definition(where, words, definitions):
    if len(words) != 5:
        s_fail(where, "expected: setting ID NAME MASK \"DESCRIPTION\"")
    _, handle, name, mask_text, description = words
    if not ID_RE.match(handle):
        s_fail(where, f"setting handle '{handle}' is not lower-case letters, digits and underscores")
    if handle in definitions:
        s_fail(where, f"setting handle '{handle}' repeats {definitions[handle]['where']}")
    if not SETTING_RE.match(name):
        s_fail(where, f"setting name '{name}' is not upper-case letters and digits")
    mask = s_hex(where, "mask", mask_text, BYTE_RE)
    if mask == 0:
        s_fail(where, "a setting occupies at least one bit")
    definitions[handle] = dict(id=handle, name=name, mask=mask, where=where,
                               description=s_description(where, "setting", description),
                               values=[])
    return definitions[handle]


def s_value(where, words, setting):
    if len(words) != 3:
        s_fail(where, "expected: VALUE BITS \"DESCRIPTION\"")
    name, bits_text, description = words
    if not VALUE_RE.match(name):
        s_fail(where, f"value name '{name}' is neither upper-case letters, digits and underscores nor a decimal number")
    bits = s_hex(where, "bits", bits_text, BYTE_RE)
    if bits & ~setting["mask"]:
        s_fail(where, f"bits 0x{bits:02X} of '{name}' lie outside the mask 0x{setting['mask']:02X}")
    for value in setting["values"]:
        if value["name"] == name:
            s_fail(where, f"value '{name}' repeats in setting '{setting['id']}'")
        if value["bits"] == bits:
            s_fail(where, f"values '{value['name']}' and '{name}' have the same bits")
    setting["values"].append(dict(name=name, bits=bits,
                                  description=s_description(where, "value", description)))


def s_device(where, words, devices, tables):
    if len(words) != 3:
        s_fail(where, "expected: device CODE NAME")
    _, code_text, name = words
    code = gen_devices.s_number(where, "code", code_text)
    if code not in devices:
        s_fail(where, f"no device has code {code}")
    if tables and code <= max(tables):
        s_fail(where, f"device {code} out of order or repeated")
    row = devices[code]
    if row["config"] == "-":
        s_fail(where, f"device {code} has config '-' in the device list: it has no table")
    if not FIRST_TABLE_CODE <= code <= LAST_TABLE_CODE:
        s_fail(where, f"tables exist only for codes {FIRST_TABLE_CODE}..{LAST_TABLE_CODE}")
    if name != row["name"]:
        s_fail(where, f"device {code} is named '{row['name']}' in the device list, not '{name}'")
    tables[code] = []
    return code


def s_byte(where, words, row, table, definitions, used):
    if len(words) < 3:
        s_fail(where, "expected: ADDRESS DEFAULT SETTING...")
    address = s_hex(where, "address", words[0], ADDRESS_RE)
    default = s_hex(where, "default", words[1], BYTE_RE)
    if row["config"] == "cfg":
        base, offsets = CONFIG_SPACE, CONFIG_SPACE_OFFSETS
    else:
        base, offsets = row["program"] - 8, PROGRAM_OFFSETS
    if address - base not in offsets:
        s_fail(where, f"address 0x{address:X} outside 0x{base + offsets[0]:X}..0x{base + offsets[-1]:X}")
    if table and address <= table[-1]["address"]:
        s_fail(where, f"address 0x{address:X} not above the previous byte's")
    settings = []
    occupied = 0
    names = {s["name"]: s for byte in table for s in byte["settings"]}
    for handle in words[2:]:
        if handle not in definitions:
            s_fail(where, f"unknown setting '{handle}'")
        definition = definitions[handle]
        if definition["mask"] & occupied:
            s_fail(where, f"mask of '{handle}' overlaps an earlier setting of the byte")
        occupied |= definition["mask"]
        if definition["name"] in names:
            s_fail(where, f"setting name '{definition['name']}' occurs twice in the device")
        names[definition["name"]] = definition
        bits = default & definition["mask"]
        if all(value["bits"] != bits for value in definition["values"]):
            s_fail(where, f"default 0x{default:02X} gives '{handle}' the bits 0x{bits:02X}, which no value has")
        used.add(handle)
        settings.append(definition)
    if default & ~occupied:
        s_fail(where, f"default 0x{default:02X} sets bits outside the settings' masks")
    table.append(dict(address=address, default=default, settings=settings))


def s_quote(text):
    return '"' + text + '"'


def s_render(tables, source):
    out = [f"// Generated from {source} by tools/gen_config_bits.py. Do not edit.\n"]
    for code, table in tables.items():
        for b, byte in enumerate(table):
            for s, setting in enumerate(byte["settings"]):
                out.append(f"static const config_setting_value s_values_{code}_{b}_{s}[] = {{\n")
                for value in setting["values"]:
                    out.append(f"    {{{s_quote(value['name'])}, {s_quote(value['description'])}, "
                               f"0x{value['bits']:02X}}},\n")
                out.append("    {nullptr, nullptr, 0}};\n")
            out.append(f"static const config_setting s_settings_{code}_{b}[] = {{\n")
            for s, setting in enumerate(byte["settings"]):
                out.append(f"    {{{s_quote(setting['name'])}, {s_quote(setting['description'])}, "
                           f"0x{setting['mask']:02X}, s_values_{code}_{b}_{s}}},\n")
            out.append("    {nullptr, nullptr, 0, nullptr}};\n")
        out.append(f"static config_byte_table s_bytes_{code}[] = {{\n")
        for b, byte in enumerate(table):
            out.append(f"    {{0x{byte['address']:06X}, 0, 0x{byte['default']:02X}, s_settings_{code}_{b}}},\n")
        out.append("};\n")
    out.append(f"// Codes {FIRST_TABLE_CODE}..{LAST_TABLE_CODE}: {{bytes, count}}.\n")
    out.append("static const s_device_table s_tables[] = {\n")
    for code in range(FIRST_TABLE_CODE, LAST_TABLE_CODE + 1):
        if code in tables:
            out.append(f"    {{s_bytes_{code}, {len(tables[code])}}},  // {code}\n")
        else:
            out.append(f"    {{nullptr, 0}},  // {code}\n")
    out.append("};\n")
    return "".join(out)


def main(argv):
    if len(argv) == 4 and argv[1] == "--check":
        device_list, source, output = argv[2], argv[3], None
    elif len(argv) == 4:
        device_list, source, output = argv[1], argv[2], argv[3]
    else:
        sys.stderr.write("usage: gen_config_bits.py DEVICES BITS OUTPUT | --check DEVICES BITS\n")
        return 2
    try:
        devices = {row["code"]: row for row in gen_devices.s_parse(device_list)}
        tables = s_parse(source, devices)
    except (BitsError, gen_devices.ListError) as error:
        sys.stderr.write(f"{error}\n")
        return 1
    except OSError as error:
        sys.stderr.write(f"{error.filename}: {error.strerror}\n")
        return 1
    if output:
        with open(output, "w", encoding="ascii") as stream:
            stream.write(s_render(tables, "device/config_bits.dat"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
