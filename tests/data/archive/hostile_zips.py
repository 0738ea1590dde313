"""Writes into a folder one zip archive for each way that an archive can try to reach outside the folder that it is
unpacked into, or hide a device, each with a harmless first entry; one whose second entry is damaged; and one whose second entry holds far more than
it declares."""
import sys
import zipfile
from pathlib import Path

folder = Path(sys.argv[1])
UNIX = 3


def entry(name, mode=0o100644):
    info = zipfile.ZipInfo(name)
    info.create_system = UNIX
    info.external_attr = mode << 16
    return info


def archive(name, hostile, content=b"gotcha", mode=0o100644):
    with zipfile.ZipFile(folder / name, "w") as zip:
        zip.writestr(entry("ok.txt"), b"harmless")
        zip.writestr(entry(hostile, mode), content)


archive("climbs.zip", "../evil.txt")
archive("climbs-inside.zip", "jobs/../../evil.txt")
archive("absolute.zip", "/tmp/evil.txt")
archive("drive.zip", "C:/evil.txt")
archive("backslash.zip", "..\\evil.txt")
archive("link.zip", "passwords", b"/etc/passwd", 0o120777)
archive("device.zip", "console", b"", 0o020620)
archive("fifo.zip", "pipe", b"", 0o010644)

with zipfile.ZipFile(folder / "damaged.zip", "w", zipfile.ZIP_STORED) as zip:
    zip.writestr(entry("ok.txt"), b"harmless")
    zip.writestr(entry("BVTCONT.DBF"), b"contract rows worth money")
data = bytearray((folder / "damaged.zip").read_bytes())
at = data.index(b"worth money")
data[at] ^= 0x20
(folder / "damaged.zip").write_bytes(bytes(data))

# Eight megabytes of zeros that say, in both headers, that they are a kilobyte.
with zipfile.ZipFile(folder / "bomb.zip", "w", zipfile.ZIP_DEFLATED) as zip:
    zip.writestr(entry("ok.txt"), b"harmless")
    zip.writestr(entry("HUGE.DBF"), bytes(8 << 20))
data = bytearray((folder / "bomb.zip").read_bytes())
with zipfile.ZipFile(folder / "bomb.zip") as zip:
    local = zip.getinfo("HUGE.DBF").header_offset
data[local + 22 : local + 26] = (1024).to_bytes(4, "little")
central = data.find(b"PK\x01\x02")
while central >= 0:
    length = int.from_bytes(data[central + 28 : central + 30], "little")
    if data[central + 46 : central + 46 + length] == b"HUGE.DBF":
        data[central + 24 : central + 28] = (1024).to_bytes(4, "little")
    central = data.find(b"PK\x01\x02", central + 4)
(folder / "bomb.zip").write_bytes(bytes(data))
