"""Writes, from a good back-up archive, the bad ones that a restore must refuse whole: cut short, with a damaged
byte, with a name that climbs out, with a link, with a name twice, and with an entry that holds far more than it declares."""
import struct
import sys
import zlib
import zipfile
from pathlib import Path

good = Path(sys.argv[1])
folder = Path(sys.argv[2])
data = good.read_bytes()
UNIX = 3

(folder / "truncated.ZIP").write_bytes(data[: len(data) // 2])

damaged = bytearray(data)
with zipfile.ZipFile(good) as archive:
    biggest = max(archive.infolist(), key=lambda info: info.compress_size)
    at = biggest.header_offset + 30 + len(biggest.filename.encode()) + len(biggest.extra) + biggest.compress_size // 2
damaged[at] ^= 0x55
(folder / "damaged.ZIP").write_bytes(bytes(damaged))


def copy_with(name, add):
    with zipfile.ZipFile(good) as source, zipfile.ZipFile(folder / name, "w", zipfile.ZIP_DEFLATED) as target:
        for info in source.infolist():
            target.writestr(info, source.read(info))
        add(target)


def entry(name, mode):
    info = zipfile.ZipInfo(name)
    info.create_system = UNIX
    info.external_attr = mode << 16
    return info


copy_with("climbs.ZIP", lambda target: target.writestr(entry("../evil.txt", 0o100644), b"gotcha"))
copy_with("link.ZIP", lambda target: target.writestr(entry("BVTEVIL.DBF", 0o120777), b"/etc/passwd"))
# A second entry that names a table by another spelling of its path, even with the same bytes, which would be written
# over the first, and by another worker at once.
with zipfile.ZipFile(good) as archive:
    table = next(info.filename for info in archive.infolist() if info.filename.endswith(".DBF"))
    again = archive.read(table)
copy_with("twice.ZIP", lambda target: target.writestr(entry("./" + table, 0o100644), again))

# Fifty megabytes of zeros that say they are a kilobyte.
bomb = folder / "bomb.ZIP"
copy_with("bomb.ZIP", lambda target: target.writestr(entry("HUGE.DBF", 0o100644), bytes(50 << 20)))
raw = bytearray(bomb.read_bytes())
with zipfile.ZipFile(bomb) as archive:
    info = archive.getinfo("HUGE.DBF")
    local = info.header_offset
    raw[local + 22 : local + 26] = (1024).to_bytes(4, "little")
at = raw.find(b"PK\x01\x02")
while at >= 0:
    length = int.from_bytes(raw[at + 28 : at + 30], "little")
    if raw[at + 46 : at + 46 + length] == b"HUGE.DBF":
        raw[at + 24 : at + 28] = (1024).to_bytes(4, "little")
    at = raw.find(b"PK\x01\x02", at + 4)
bomb.write_bytes(bytes(raw))


def claiming(name, data, claimed):
    """A deflated entry whose zip64 fields, in both headers, say it unpacks to `claimed` bytes."""
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = packer.compress(data) + packer.flush()
    crc = zlib.crc32(data)
    encoded = name.encode()
    local_extra = struct.pack("<HHQQ", 1, 16, claimed, len(packed))
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 45, 0, 8, 0, 0x21, crc, 0xFFFFFFFF, 0xFFFFFFFF, len(encoded),
                        len(local_extra)) + encoded + local_extra
    return local, packed, crc, encoded


def central(encoded, crc, packed, claimed, offset):
    extra = struct.pack("<HHQQ", 1, 16, claimed, len(packed))
    return struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, (UNIX << 8) | 45, 45, 0, 8, 0, 0x21, crc, 0xFFFFFFFF,
                       0xFFFFFFFF, len(encoded), len(extra), 0, 0, 0, 0o100644 << 16, offset) + encoded + extra


# Two entries that each claim 2^62 bytes, whose sum does not fit in 63 bits, holding 8 MB of zeros each.
body, directory = b"", b""
for name in ("HUGE1.DBF", "HUGE2.DBF"):
    local, packed, crc, encoded = claiming(name, bytes(8 << 20), 1 << 62)
    directory += central(encoded, crc, packed, 1 << 62, len(body))
    body += local + packed
end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 2, 2, len(directory), len(body), 0)
(folder / "overflow.ZIP").write_bytes(body + directory + end)
