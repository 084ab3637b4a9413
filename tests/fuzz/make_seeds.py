#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into corpus/; the layouts
are those described at the top of each fuzz_*.cpp."""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def rec(year, month, day, hour=0, minute=0, second=0, hundredths=0):
    return struct.pack('<h6b', year, month, day, hour, minute, second, hundredths)


def program(rtc, dos, fault=(0, 0, 0), copies=0, args=()):
    tail = b''.join(bytes([len(a)]) + a if len(a) < 255 else bytes([255, len(a) - 255]) + a
                    for a in args)
    return bytes(rtc) + struct.pack('<H6B', *dos) + bytes(fault) + bytes([copies]) + tail


seeds = {
    'format': {
        'date_u': rec(1995, 12, 31) + b'\0u',
        'time_c': rec(2024, 1, 1, 13, 7) + b'\0C',
        'date_n_long_format': rec(2024, 5, 17) + b'\1Normal text',
        'negative_fields': rec(-5, -1, 0, -1, -128, 127, -1) + b'\7W',
        'empty_format': rec(2079, 6, 6, 23, 59, 59, 99) + b'\0',
    },
    'elapsed': {
        'thirty_seconds': rec(2024, 5, 6, 12, 0, 30) + rec(2024, 5, 6, 12, 0, 0, 50)
                          + struct.pack('<d', 29.5),
        'wrapped_day': rec(2079, 6, 6) + rec(2079, 6, 5) + struct.pack('<d', -1e300),
        'nan': rec(1980, 1, 1) + rec(1980, 1, 1) + struct.pack('<d', float('nan')),
        'subnormal': rec(1900, 1, 1) + rec(1900, 1, 1, 0, 0, 0, 40) + struct.pack('<d', -5e-324),
        'beyond_32_bits': rec(32767, 12, 31) + rec(-32768, 1, 1) + struct.pack('<d', 5.6e9),
    },
    'program': {
        'screen_run': program((0x19, 0x95, 0x12, 0x31, 0x23, 0x59, 0x58),
                              (1995, 12, 31, 23, 59, 28, 0)),
        'line_mode': program((0x20, 0x24, 0x05, 0x06, 0x12, 0x34, 0x56),
                             (2024, 1, 1, 0, 0, 0, 0), args=(b'/S',)),
        'help': program((0x20, 0x24, 0x01, 0x01, 0, 0, 0), (2024, 1, 1, 0, 0, 0, 0),
                        args=(b'x', b'-h')),
        'full_device': program((0x20, 0x24, 0x01, 0x01, 0, 0, 0), (2024, 1, 1, 0, 0, 0, 0),
                               fault=(5, 1, 10), args=(b'/s',)),
        'screen_fails': program((0x20, 0x24, 0x01, 0x01, 0, 0, 0), (2024, 1, 1, 0, 0, 0, 0),
                                fault=(6, 160, 4)),
        'century_zero': program((0x00, 0x95, 0x06, 0x15, 0x08, 0x00, 0x01),
                                (2024, 1, 1, 0, 0, 0, 0), args=(b'-S',)),
        'stopped_clock': program((0xFF,) * 7, (65535, 255, 255, 255, 255, 255, 255),
                                 copies=200, args=(b'\xe9\x01', b'/')),
        'long_argument': program((0x20, 0x79, 0x06, 0x06, 0, 0, 0), (2079, 6, 5, 0, 0, 0, 0),
                                 fault=(2, 105, 0), args=(b'/S' + b'x' * 298,)),
    },
}

for target, files in seeds.items():
    folder = os.path.join(here, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(folder, name), 'wb') as out:
            out.write(data)
