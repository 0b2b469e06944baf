"""Writes the fuzz targets' seed inputs into fuzz/corpus/<target>/: a few small, valid and nearly
valid inputs of each kind, all made here. Run it again after changing it; the files are kept in git.
Given a built zorbles and its run folder (make_corpus.py build/debug/zorbles build/debug/run), it
also records the journals of two short headless sessions for the journal target."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def put(target, name, data):
    os.makedirs(os.path.join(HERE, target), exist_ok=True)
    with open(os.path.join(HERE, target, name), "wb") as f:
        f.write(data.encode("latin-1") if isinstance(data, str) else data)


def pcx(width, height, pixels, palette=True, line_pad=0):
    per_line = width + (width & 1) + line_pad
    header = struct.pack("<BBBBHHHHHH", 10, 5, 1, 8, 0, 0, width - 1, height - 1, 72, 72)
    header += bytes(48) + b"\0\x01" + struct.pack("<HH", per_line, 1) + bytes(58)
    body = bytearray()
    for y in range(height):
        line = pixels[y * width:(y + 1) * width] + [0] * (per_line - width)
        i = 0
        while i < len(line):
            run = 1
            while i + run < len(line) and line[i + run] == line[i] and run < 63:
                run += 1
            if run > 1 or line[i] >= 0xC0:
                body += bytes((0xC0 | run, line[i]))
            else:
                body.append(line[i])
            i += run
    tail = b"\x0c" + bytes(c * 4 % 256 for i in range(256) for c in (i % 64, i // 4, 63 - i % 64)) if palette else b""
    return header + bytes(body) + tail


put("fuzz_pcx_decode", "runs_4x2.pcx", pcx(4, 2, [1, 1, 1, 200, 7, 7, 0, 0]))
put("fuzz_pcx_decode", "odd_width_3x3.pcx", pcx(3, 3, list(range(9))))
put("fuzz_pcx_decode", "padded_lines_2x2.pcx", pcx(2, 2, [12, 12, 4, 4], line_pad=2))
put("fuzz_pcx_decode", "no_palette_5x1.pcx", pcx(5, 1, [9, 9, 9, 9, 9], palette=False))
put("fuzz_pcx_decode", "cut_short.pcx", pcx(8, 8, list(range(64)))[:150])

put("fuzz_pcx_roundtrip", "tiny", bytes((0, 0, 12)))
put("fuzz_pcx_roundtrip", "stripes_8x4", bytes((7, 3)) + bytes(i // 4 * 30 for i in range(32)) + bytes(range(256)) * 3)

tunes = {
    "summary": "MBMNT255L64o2cc#deff#gg#abo3cdefga",
    "point": "MBMNT255L64O3CGCGCGCG",
    "name_confirmed": "mbmlt255o3l64cdefgabagfedcdefgabagfedcdefgab",
    "settings_only": "MFMLT120L4O3",
    "rests_dots_sharps": "T200L8O2C.D#E-P4>C<CP16.L2GN40N0",
}
for name, tune in tunes.items():
    put("fuzz_music_parser", name, "\0\0\0\0" + tune)
put("fuzz_music_parser", "reference_note", "\x17\x00\x00\x00mbmnt255l16n=")
put("fuzz_music_parser", "reference_tempo", "\x40\x10\x00\x00t=l=o2c")

put("fuzz_script", "clicks_and_keys",
    "# start, two clicks, a name\nat 0.5 move 160 100\nat 1 click 160 100\nat 1.2 rclick 10 10\n"
    "at 2 type ROBOT\nat 2.5 key Enter\nat 3 key F10\nat 4 press left\nat 4.2 release left\nat 9 quit\n")
put("fuzz_script", "snap_and_quit", "at 1 snap shot.png\nat 1.5 snap shot.ppm\nat 2 key Esc\nat 2.1 key y\nat 3 quit\n")
put("fuzz_script", "comment_characters", "at 1 type a # b\nat 2 key #\n   \n# nothing\n")

put("fuzz_options", "headless_switches", "--headless\0--seed\x005\0*30\0=2\0#10")
put("fuzz_options", "window", "--scale\x003\0--no-aspect\0--fullscreen\0--renderer=gpu")
put("fuzz_options", "clock", "--headless\0--start-time\x0023:59:50\0--date\x0012-31-1999\0--mouse-buttons\x000")
put("fuzz_options", "autoplay", "--headless\0--autoplay-runs=6\0--page-memory\x004\0=6")

put("fuzz_picture_list", "two_names_crlf", "intro1.pcx\r\nintro2.pcx\r\n")
put("fuzz_picture_list", "blank_lines", "\n\nback1.pcx\n\nback2.pcx")
put("fuzz_picture_list", "eleven_names", "".join(f"pic{i}.pcx\n" for i in range(11)))
put("fuzz_picture_list", "long_item", "a" * 1500 + "\nb.pcx\n")
put("fuzz_picture_list", "empty", "")


def table_line(name, score, date="12-21-2026", time="02:57:33"):
    return f"{name:<15}{'':6}{score:>15}{date}{time}\r\n"


full = "".join(table_line(f"RUN {i}", 100 - i) for i in range(20))
put("fuzz_high_score_file", "full_table", full)
put("fuzz_high_score_file", "empty_entries", table_line("ROBOT", 4700) + "".join(table_line("", -1, "", "") for _ in range(19)))
put("fuzz_high_score_file", "hand_edited", table_line("ANN", 37).replace("37", "12ab") + "short line\r\n" + table_line("BOB", 2.5))
put("fuzz_high_score_file", "cut_short", full[:100])

put("fuzz_player_file", "name", "ROBOT\r\n\r\n")
put("fuzz_player_file", "blanks", "   ANN B   \r\n\r\n")
put("fuzz_player_file", "long_one_line", "A NAME LONGER THAN FIFTEEN")
put("fuzz_player_file", "empty", "")


def varint(n):
    out = bytearray()
    while n >= 0x80:
        out.append(n & 0x7F | 0x80)
        n >>= 7
    out.append(n)
    return bytes(out)


def text(b):
    return varint(len(b)) + b


def journal_header(program=b"0.1.0", files=(b"ZORBLES.hi", b"ZORBLES.pl"), digest=0x5EED5EED5EED5EED):
    h = b"ZORBLJ\x02" + varint(1) + varint(0) + varint(2026) + varint(12) + varint(21) + varint(36_000_000_000)
    h += b"\x01" + varint(5) + text(b"=6")
    h += bytes(range(16)) + b"\x01" + text(program) + struct.pack("<Q", digest)
    h += bytes([len(files)]) + b"".join(text(f) for f in files)
    return h + struct.pack("<I", zlib.crc32(h))


def journal_body():
    """Clock readings, a read of the table, a key, and the end with its block's checksum."""
    body = bytes([0x80 | 1 << 5 | 1 << 3 | 7]) * 3
    body += b"\x0a\x00\x02\x00\x00" + text(b"ROBOT                           4851 12-21-2026 10:25:34\r\n")
    body += b"\x05\x01\x01" + varint(ord("R")) + varint(19)
    body += b"\x10\x02"
    end = b"\x09\x01\x00" + struct.pack("<I", 0x12345678)
    return body + end + struct.pack("<I", zlib.crc32(body + end))


put("fuzz_submission_reader", "whole_journal", b"\x00" + journal_header() + journal_body())
put("fuzz_submission_reader", "records_only", b"\x01" + journal_body())
put("fuzz_submission_reader", "cut_short", b"\x00" + (journal_header() + journal_body())[:-9])
put("fuzz_submission_reader", "old_program", b"\x00" + journal_header(program=b"0.0.1") + journal_body())
put("fuzz_submission_reader", "version_byte_changed", b"\x00ZORBLJ\x01" + journal_header()[7:])


# The journal target reads its first byte as a choice: even, the rest is a whole journal; odd, the
# rest is the records after a header of the target's own (the block checksums do not cover it),
# which records the score files as the game's does.
JOURNAL_MAGIC_AND_VERSION = 7


def read_varint(journal, at):
    value = 0
    shift = 0
    while True:
        byte = journal[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            return value, at


def header_size(journal):
    at = JOURNAL_MAGIC_AND_VERSION
    for _ in range(6):  # grain, clock, year, month, day, time of day
        _, at = read_varint(journal, at)
    if journal[at]:
        _, at = read_varint(journal, at + 1)
    else:
        at += 1
    length, at = read_varint(journal, at)
    at += length
    if journal[JOURNAL_MAGIC_AND_VERSION - 1] >= 2:
        at += 16 + 1  # the session id, the player
        length, at = read_varint(journal, at)
        at += length + 8  # the program's version, the pictures' digest
        files = journal[at]
        at += 1
        for _ in range(files):
            length, at = read_varint(journal, at)
            at += length
    return at + 4


def record_journals(game, pictures):
    sessions = {
        "autoplay_one_run": ["--autoplay-runs", "1", "--seed", "3", "#1"],
        "clicks_keys_and_quit": ["--seed", "5", "--script", "script.txt"],
    }
    with tempfile.TemporaryDirectory() as folder:
        for picture in os.listdir(pictures):
            shutil.copy(os.path.join(pictures, picture), folder)
        with open(os.path.join(folder, "script.txt"), "w") as f:
            f.write("at 0.5 move 160 100\nat 1 click 300 30\nat 2 click 300 30\nat 3 rclick 10 10\n"
                    "at 4 key F2\nat 5 key Esc\nat 5.5 key y\nat 8 quit\n")
        for name, options in sessions.items():
            subprocess.run([game, "--headless", "--start-time", "12:00:00", "--date", "06-15-1994", "--record",
                            "journal.zj"] + options, cwd=folder, check=True, capture_output=True, timeout=60)
            with open(os.path.join(folder, "journal.zj"), "rb") as f:
                journal = f.read()
            # Long journals slow every run of the target; 8 KiB hold every kind of record.
            whole = len(journal) <= 8192
            put("fuzz_journal", name if whole else name + "_first_8k", b"\0" + journal[:8192])
            put("fuzz_journal", name + "_records", b"\1" + journal[header_size(journal):][:8192])
            if whole:
                put("fuzz_journal", name + "_cut_short", b"\0" + journal[:len(journal) // 2])


if len(sys.argv) == 3:
    record_journals(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
