/*
 * Turns the header of a DBF file into a Layout and builds the header of a new table.
 * Layout::read() takes the version, the lengths and the code page from the first 32 bytes, lets
 * readFields() walk the column descriptors that follow, and derives the blank row from the columns
 * found. makeHeader() goes the other way and holds new columns to the same isSound() test, with
 * tighter limits of its own. Row offsets start at 1, because byte 0 of a row is its live or
 * deleted mark.
 */
#include "platform/store/format/layout.h"

#include "platform/store/errors.h"
#include "platform/store/format/bytes.h"

#include <algorithm>
#include <set>

namespace borvantis::store {
namespace {

constexpr std::size_t descriptorSize = 32;
constexpr std::size_t backlinkSize = 263;
constexpr std::size_t flagsOffset = 28;
constexpr std::size_t codePageOffset = 29;
constexpr char descriptorsEnd = 0x0D;
constexpr char currentVersion = 0x30;

enum TableFlag : char { indexedFlag = 0x01, memoFlag = 0x02, containerFlag = 0x04 };
enum ColumnFlag : char { hiddenFlag = 0x01, nullableFlag = 0x02, binaryFlag = 0x04, selfNumberingFlag = 0x08 };

// Versions 0x30 and 0x31 have column flags and a backlink area; for the others both are taken as
// absent.
bool isCurrent(std::string_view header)
{
    return header[0] == currentVersion || header[0] == currentVersion + 1;
}

bool isSound(const Field& field)
{
    if (field.isMemo())
        return field.width == 4 || field.width == 10;
    if (field.type == ColumnType::text || field.type == ColumnType::number || field.type == ColumnType::floating)
        return field.width > 0 && field.places <= Decimal::maxPlaces;
    // Kinds without a fixed width get 0 from fixedWidth(), which a descriptor of width 0 would
    // match but for the first test.
    return field.width > 0 && field.width == fixedWidth(field.type) && field.places <= Decimal::maxPlaces;
}

Field fieldFrom(std::string_view descriptor, std::size_t offset)
{
    Field field;
    const auto name = descriptor.substr(0, 11);
    field.name = upperName(name.substr(0, name.find('\0')));
    field.type = static_cast<ColumnType>(descriptor[11]);
    field.width = static_cast<unsigned char>(descriptor[16]);
    field.places = field.type == ColumnType::text || field.isMemo() ? 0 : static_cast<unsigned char>(descriptor[17]);
    field.offset = offset;
    return field;
}

void readFields(const SharedFile& file, Layout& layout)
{
    const std::string_view header = layout.header;
    std::vector<std::size_t> nullable;
    Field nullFlags;
    std::size_t offset = 1;
    for (std::size_t at = descriptorSize; header[at] != descriptorsEnd; at += descriptorSize) {
        // The loop looks next at the byte after this descriptor, so that byte must exist too,
        // hence >= and not >. The first descriptor's byte exists because read() refuses a header
        // of 32 bytes or fewer.
        if (at + descriptorSize >= header.size())
            file.damaged("its list of columns has no end");
        Field field = fieldFrom(header.substr(at, descriptorSize), offset);
        offset += field.size();
        // The column that holds the null bits takes room in the row, so its size is counted above,
        // but it is left out of the fields.
        if (static_cast<char>(field.type) == '0') {
            nullFlags = field;
            continue;
        }
        if (!isSound(field))
            file.damaged("column " + QString::fromLatin1(field.name.c_str()) + " is of an unknown kind");
        const char flags = isCurrent(header) ? header[at + 18] : '\0';
        field.binary = (flags & binaryFlag) != 0 && (field.type == ColumnType::text || field.type == ColumnType::memo);
        if ((flags & selfNumberingFlag) != 0 && field.type == ColumnType::integer)
            field.counterOffset = at + 19;
        if ((flags & nullableFlag) != 0)
            nullable.push_back(layout.fields.size());
        layout.fields.push_back(std::move(field));
    }
    if (layout.fields.empty() || offset != layout.rowLength || nullable.size() > 8 * nullFlags.size())
        file.damaged("its columns do not add up to a row");
    // Bits go to the nullable columns in their order, not by column number: the tenth has bit 9,
    // so it gets the second byte of the null flags and the mask 1 << 1 = 2. The check above
    // ensures that there are enough bytes.
    for (std::size_t bit = 0; bit < nullable.size(); ++bit) {
        layout.fields[nullable[bit]].nullByte = nullFlags.offset + bit / 8;
        layout.fields[nullable[bit]].nullMask = static_cast<char>(1 << bit % 8);
    }
}

// Expects a name of at most 10 bytes, as makeHeader() ensures, so that a zero byte ends it before
// the type at byte 11.
std::string descriptorOf(const Field& field)
{
    std::string descriptor = field.name;
    descriptor.resize(descriptorSize);
    descriptor[11] = static_cast<char>(field.type);
    putLittle(&descriptor[12], 4, field.offset);
    descriptor[16] = static_cast<char>(field.width);
    descriptor[17] = static_cast<char>(field.places);
    descriptor[18] =
        field.binary || (field.blank() == '\0' && field.type != ColumnType::memo) ? char(binaryFlag) : '\0';
    return descriptor;
}

} // namespace

Layout Layout::read(const SharedFile& file, std::string table)
{
    const std::string start = file.read(0, descriptorSize);
    if (!isCurrent(start) && start[0] != '\x03' && start[0] != '\xF5')
        file.damaged("it is not a table of a known version");
    const std::size_t headerLength = little(&start[8], 2);
    if (headerLength <= descriptorSize)
        file.damaged("it has no columns");

    Layout layout;
    layout.table = std::move(table);
    layout.header = file.read(0, headerLength);
    layout.rowLength = little(&start[10], 2);
    layout.charset = Charset(start[codePageOffset]);
    readFields(file, layout);

    // Bytes that belong to no listed column stay 0, so a blank row has none of its null bits set.
    layout.blankRow.assign(layout.rowLength, '\0');
    layout.blankRow[0] = liveMark;
    for (const Field& field : layout.fields) {
        layout.blankRow.replace(field.offset, field.size(), field.size(), field.blank());
        layout.columns.push_back(field);
    }
    return layout;
}

bool Layout::hasIndex() const
{
    return (header[flagsOffset] & indexedFlag) != 0;
}

bool Layout::hasMemos() const
{
    return std::any_of(fields.begin(), fields.end(), [](const Field& field) { return field.isMemo(); });
}

std::string Layout::backlink() const
{
    if (!isCurrent(header) || header.size() < backlinkSize)
        return {};
    // The text ends at the first zero byte of the area; makeHeader() cuts the link to 262 bytes to
    // leave one.
    return header.c_str() + header.size() - backlinkSize;
}

const Field* Layout::find(std::string_view name, std::size_t hint) const
{
    // A wrong hint costs one comparison, after which the columns are searched from the first.
    // Names must match exactly, and those of the fields went through upperName().
    if (hint < fields.size() && fields[hint].name == name)
        return &fields[hint];
    for (const Field& field : fields) {
        if (field.name == name)
            return &field;
    }
    return nullptr;
}

const Field& Layout::field(std::string_view name) const
{
    const Field* found = find(name);
    if (!found)
        throw TableMissing(QString::fromStdString("Column " + std::string(name) + " of " + table));
    return *found;
}

std::string makeHeader(const QString& file, const std::vector<TableColumn>& columns, const std::string& backlink,
                       Charset charset)
{
    if (columns.empty() || columns.size() > 255)
        throw WriteRefused(file, "a table has 1 to 255 columns");
    std::string header(descriptorSize, '\0');
    std::set<std::string> names;
    std::size_t offset = 1;
    for (const TableColumn& column : columns) {
        Field field{column, offset};
        field.name = upperName(field.name);
        if (const int width = fixedWidth(field.type))
            field.width = width;
        // The name is entered in the set last, once the other tests have passed, and after
        // upperName(), so names which that makes equal collide.
        if (!isSound(field) || field.width > (field.isNumeric() ? 20 : 254) || field.name.empty() ||
            field.name.size() > 10 || !names.insert(field.name).second)
            throw WriteRefused(file, "column " + QString::fromStdString(field.name) + " cannot be made");
        header[flagsOffset] |= field.isMemo() ? char(memoFlag) : '\0';
        header += descriptorOf(field);
        offset += field.size();
    }
    header += descriptorsEnd;
    // With 255 columns this is 32 + 255 * 32 + 1 + 263 = 8456, which fits the two bytes at 8.
    const std::size_t length = header.size() + backlinkSize;
    header += backlink.substr(0, backlinkSize - 1);
    header.resize(length);
    header[0] = currentVersion;
    putLittle(&header[8], 2, length);
    putLittle(&header[10], 2, offset);
    header[codePageOffset] = charset.mark();
    return header;
}

void markIndexed(std::string& header, bool indexed)
{
    header[flagsOffset] = static_cast<char>((header[flagsOffset] & ~indexedFlag) | (indexed ? indexedFlag : 0));
}

void markAsContainer(std::string& header)
{
    header[flagsOffset] |= containerFlag;
}

std::string changeDate(const Layout& layout)
{
    const QDate today = QDate::currentDate();
    // For 2024 this gives 24 in the current versions and 124 in the older ones.
    const int year = isCurrent(layout.header) ? today.year() % 100 : today.year() - 1900;
    return {static_cast<char>(year), static_cast<char>(today.month()), static_cast<char>(today.day())};
}

} // namespace borvantis::store
