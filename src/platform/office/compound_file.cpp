/*
 * Builds in memory a compound file around a single stream. Sectors are numbered from 0 after the
 * header, so the stream starts at sector 0, the directory follows it and the allocation table
 * comes last. The header, the directory and the table are written separately but from the same two
 * sector counts, and have to agree on them. The little-endian helpers also serve the code that
 * writes the records inside the stream.
 */
#include "platform/office/compound_file.h"

namespace borvantis::office {
namespace {

constexpr qint64 sectorSize = 512;
constexpr qint64 linksInSector = sectorSize / 4;
// The fixed fields of the header take 76 bytes, and 109 sector numbers of four bytes fill the rest
// of its 512.
constexpr qint64 tableSectorsInHeader = 109;
/// A shorter stream would have to lie in a second, finer allocation table.
constexpr qint64 shortestStream = 4096;

// Stored as FF FF FF FF, so padding with 0xFF marks unused places in the header and the table as
// holding no sector.
constexpr qint64 none = -1;
constexpr qint64 endOfChain = -2;
constexpr qint64 tableSector = -3;

enum class EntryKind : char { unused = 0, stream = 2, root = 5 };

// Rounds up: 4097 bytes need 9 sectors of 512.
qint64 unitsFor(qint64 size, qint64 unit)
{
    return (size + unit - 1) / unit;
}

QByteArray header(qint64 directorySector, qint64 tableSectors)
{
    QByteArray bytes = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(16, 0);
    bytes += word(0x3E) + word(3) + word(0xFFFE) + word(9) + word(6) + QByteArray(10, 0); // version, order, sizes
    bytes += doubleWord(tableSectors) + doubleWord(directorySector) + doubleWord(0) + doubleWord(shortestStream);
    bytes += doubleWord(endOfChain) + doubleWord(0) + doubleWord(endOfChain) + doubleWord(0);
    for (qint64 sector = 1; sector <= tableSectors; ++sector)
        bytes += doubleWord(directorySector + sector);
    return bytes.leftJustified(sectorSize, '\xFF');
}

// An entry is 128 bytes, so the four that compoundFile writes fill exactly one sector. A name may
// have at most 31 characters, or it would push the later fields out of place.
QByteArray entry(EntryKind kind, const QString& name = {}, qint64 child = none, qint64 start = 0, qint64 size = 0)
{
    QByteArray bytes;
    for (const QChar character : name)
        bytes += word(character.unicode());
    // The size is in bytes and includes a closing zero character: "Book" gives 10.
    const int nameSize = name.isEmpty() ? 0 : static_cast<int>(bytes.size()) + 2;
    bytes = bytes.leftJustified(64, 0) + word(nameSize) + static_cast<char>(kind) + char(kind != EntryKind::unused);
    bytes += doubleWord(none) + doubleWord(none) + doubleWord(child) + QByteArray(36, 0);
    return bytes + doubleWord(start) + doubleWord(size) + doubleWord(0);
}

QByteArray allocationTable(qint64 streamSectors, qint64 tableSectors)
{
    QByteArray bytes;
    for (qint64 next = 1; next < streamSectors; ++next)
        bytes += doubleWord(next);
    // Each place in the table names the sector that follows its own. A stream of 8 sectors gives 1
    // to 7 and then two ends, one for the stream and one for the single directory sector, before
    // the table marks its own sectors.
    bytes += doubleWord(endOfChain).repeated(2) + doubleWord(tableSector).repeated(tableSectors);
    return bytes.leftJustified(tableSectors * sectorSize, '\xFF');
}

} // namespace

QByteArray word(int value)
{
    return QByteArray(1, static_cast<char>(value)) + static_cast<char>(value >> 8);
}

// The shift keeps the sign, so -2 comes out as FE FF FF FF.
QByteArray doubleWord(qint64 value)
{
    return word(static_cast<int>(value & 0xFFFF)) + word(static_cast<int>(value >> 16));
}

// The stream comes first, then one sector of directory, then the allocation table, which also counts itself.
std::optional<QByteArray> compoundFile(const QString& streamName, QByteArray stream)
{
    const qint64 streamSectors = unitsFor(std::max<qint64>(stream.size(), shortestStream), sectorSize);
    // A table sector has 128 places and uses one for itself, which leaves 127 for the stream and
    // the directory. 127 stream sectors and the directory make 128, so they need two.
    const qint64 tableSectors = unitsFor(streamSectors + 1, linksInSector - 1);
    if (tableSectors > tableSectorsInHeader)
        return std::nullopt;

    stream = stream.leftJustified(streamSectors * sectorSize, 0);
    // The child 1 is the position of the stream's entry in this directory. The size recorded there
    // is the padded one.
    const QByteArray directory = entry(EntryKind::root, "Root Entry", 1, endOfChain) +
                                 entry(EntryKind::stream, streamName, none, 0, stream.size()) +
                                 entry(EntryKind::unused).repeated(2);
    return header(streamSectors, tableSectors) + stream + directory + allocationTable(streamSectors, tableSectors);
}

} // namespace borvantis::office
