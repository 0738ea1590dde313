/*
 * Tests, lists and unpacks zip archives through libzip, whole or one file at a time. Each
 * operation opens the archive afresh with a consistency check, and the Archive handle discards it
 * on every way out. Listing and unpacking put each entry they use through refusalOf() first. Entry
 * data flows through readEntry() in pieces, which stops an entry at its declared size and has the
 * CRC compared at the end. Files are written to a QSaveFile that is committed only after
 * readEntry() has returned.
 */
#include "platform/archive/zip_archive.h"

#include "platform/archive/zip_entries.h"
#include "platform/archive/zip_refusal.h"
#include "platform/archive/zip_tally.h"
#include "platform/os/waiting.h"
#include "platform/values/failure.h"

#include <QSaveFile>

#include <algorithm>
#include <limits>

#include <zip.h>

namespace borvantis::archive {
namespace {

constexpr qint64 chunk = 1 << 16;

// The kinds of file in the top half of a zip entry's external attributes, as Unix stores them.
constexpr zip_uint32_t kindMask = 0170000;
constexpr zip_uint32_t plainFile = 0100000;
constexpr zip_uint32_t folderKind = 0040000;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// The handle closes with zip_discard(), which writes nothing back to the archive.
Archive openArchive(const QString& path, int flags)
{
    int code = 0;
    zip_t* opened = zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (opened == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // The text belongs to `error`, so it is copied into a QString before zip_error_fini()
        // frees it.
        const QString reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw failed(path, reason);
    }
    return {opened, zip_discard};
}

constexpr qint64 largest = std::numeric_limits<qint64>::max();

/// An entry's declared size as a qint64: one that would not fit is as large as any can be.
qint64 sizeOf(const zip_stat_t& stat)
{
    return stat.size > static_cast<zip_uint64_t>(largest) ? largest : static_cast<qint64>(stat.size);
}

// Adds without overflowing by comparing against the room left: with a total of largest - 10, a
// size of 10 gives exactly largest, and 11 is held at largest too. Neither argument may be
// negative, or the subtraction itself could overflow.
qint64 plus(qint64 total, qint64 size)
{
    return size > largest - total ? largest : total + size;
}

/// Reads one entry to its end, which is where libzip compares the CRC, handing each piece to the sink.
template <class Sink>
void readEntry(zip_t* archive, zip_uint64_t index, const QString& path, Tally& tally, Sink sink)
{
    OpenEntry entry = openEntry(archive, index, path);
    std::vector<char> buffer(chunk);
    qint64 done = 0;
    zip_int64_t read = 0;
    while ((read = zip_fread(entry.file.get(), buffer.data(), buffer.size())) > 0) {
        // The count is checked before the sink sees the piece, so bytes beyond the declared size
        // are never written: for an entry declaring 100 bytes, a read that brings `done` to 101
        // throws here.
        refuseOverflow(entry, done += read, path);
        sink(buffer.data(), read);
        tally.advance(read);
    }
    // `read` is now 0 at the end or negative after a failure, and closeEntry() tells them apart.
    // If the sink throws, this is skipped and the entry's own pointer closes it.
    closeEntry(entry, archive, read, path);
}

// Serves as the total for the progress. Entries that declare no size add nothing, so the bytes
// done may pass it.
qint64 unpackedSize(zip_t* archive)
{
    qint64 total = 0;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
            total = plus(total, sizeOf(stat));
    }
    return total;
}

/// Whether a path below the folder passes through a link, which could lead anywhere.
bool throughLink(const QString& folder, const QString& name)
{
    // Tests each level in turn: for "a/b.txt" first folder/a, then folder/a/b.txt, so a link
    // standing where the file itself would go counts too. The folder itself is not tested.
    QString path = folder;
    for (const QString& part : name.split('/', Qt::SkipEmptyParts)) {
        path += '/' + part;
        if (QFileInfo(path).isSymLink())
            return true;
    }
    return false;
}

} // namespace

// Gives the reason why an entry may not be unpacked, or an empty string when it may; callers test
// for emptiness. A failure of libzip to describe the entry is also a reason.
QString refusalOf(zip_t* archive, zip_uint64_t index, const QString& name)
{
    // Windows takes a backslash as a folder separator and a colon after a drive letter, so both
    // are refused anywhere in a name. QChar() is the null character, which would cut the name
    // short in a C string.
    if (name.isEmpty() || name.startsWith('/') || name.contains('\\') || name.contains(':') || name.contains(QChar()))
        return QString("The name \"%1\" would be written outside the folder.").arg(name);
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    if (name.split('/').contains(".."))
        return QString("The name \"%1\" climbs out of the folder.").arg(name);

    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) < 0)
        return zipError(archive);
    // The Unix mode is in the upper 16 bits: a mode of 0120777 masked with 0170000 leaves 0120000,
    // a symbolic link, which is refused. A kind of 0 means that none was recorded and passes, and
    // attributes written by other systems are not read as a mode.
    const zip_uint32_t kind = (attributes >> 16) & kindMask;
    if (system == ZIP_OPSYS_UNIX && kind != 0 && kind != plainFile && kind != folderKind)
        return QString("\"%1\" is a link or a device, which is never unpacked.").arg(name);

    zip_stat_t stat;
    if (zip_stat_index(archive, index, 0, &stat) < 0)
        return zipError(archive);
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE)
        return QString("\"%1\" is encrypted.").arg(name);
    return {};
}

std::vector<ZipEntry> check(const QString& archive)
{
    const Archive zip = openArchive(archive, ZIP_RDONLY | ZIP_CHECKCONS);
    const ZipProgress none;
    Tally tally(none, 0);
    std::vector<ZipEntry> entries;
    for (zip_int64_t index = 0; index < zip_get_num_entries(zip.get(), 0); ++index) {
        // Counts the bytes really inflated, whereas contents() reports the size that the archive
        // declares.
        qint64 size = 0;
        readEntry(zip.get(), static_cast<zip_uint64_t>(index), archive, tally,
                  [&](const char*, qint64 read) { size += read; });
        entries.push_back({nameAt(zip.get(), static_cast<zip_uint64_t>(index)), size});
    }
    return entries;
}

std::vector<ZipEntry> contents(const QString& archive)
{
    const Archive zip = openArchive(archive, ZIP_RDONLY | ZIP_CHECKCONS);
    std::vector<ZipEntry> entries;
    for (zip_int64_t index = 0; index < zip_get_num_entries(zip.get(), 0); ++index) {
        const auto at = static_cast<zip_uint64_t>(index);
        const QString name = nameAt(zip.get(), at);
        if (const QString refusal = refusalOf(zip.get(), at, name); !refusal.isEmpty())
            throw failed(archive, refusal);
        zip_stat_t stat;
        // An entry without a recorded size is refused, so every size returned here is one that the
        // archive gave, held at the largest qint64.
        if (zip_stat_index(zip.get(), at, 0, &stat) < 0 || (stat.valid & ZIP_STAT_SIZE) == 0)
            throw failed(archive, QString("%1: %2").arg(name, zipError(zip.get())));
        entries.push_back({name, sizeOf(stat)});
    }
    return entries;
}

qint64 declaredTotal(const std::vector<ZipEntry>& entries)
{
    qint64 total = 0;
    for (const ZipEntry& entry : entries)
        total = plus(total, std::max<qint64>(entry.size, 0));
    // A negative size was counted as 0, which keeps to what plus() needs and stops one entry from
    // lowering the sum.
    return total;
}

void unpack(const QString& archive, const QString& folder, const ZipProgress& progress)
{
    const Archive zip = openArchive(archive, ZIP_RDONLY | ZIP_CHECKCONS);
    const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(zip.get(), 0));
    // All entries are judged in a pass of their own. Were this merged with the writing loop, a
    // refused last entry would leave the earlier files on the disc.
    for (zip_uint64_t index = 0; index < count; ++index) {
        const QString name = nameAt(zip.get(), index);
        if (const QString refusal = refusalOf(zip.get(), index, name); !refusal.isEmpty())
            throw failed(archive, refusal);
        if (throughLink(folder, name))
            throw failed(archive, QString("\"%1\" would be written through a link in %2.").arg(name, folder));
    }

    Tally tally(progress, unpackedSize(zip.get()));
    for (zip_uint64_t index = 0; index < count; ++index) {
        const QString name = nameAt(zip.get(), index);
        const QString path = folder + '/' + name;
        // A trailing "/" marks a folder entry, which has no data to read. mkpath() also succeeds
        // when the folder is already there.
        if (name.endsWith('/')) {
            if (!QDir().mkpath(path))
                throw failed(archive, QString("The folder %1 cannot be made.").arg(path));
            continue;
        }
        // An archive need not list its folders, so each file's parent is made here as well.
        if (!QDir().mkpath(QFileInfo(path).path()))
            throw failed(archive, QString("The folder %1 cannot be made.").arg(QFileInfo(path).path()));
        // QSaveFile writes to a temporary file and renames it on commit(). An exception before
        // that drops the temporary file and leaves any earlier file at this path as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw failed(archive, QString("%1 cannot be written: %2").arg(path, file.errorString()));
        readEntry(zip.get(), index, archive, tally, [&](const char* data, qint64 read) {
            if (file.write(data, read) != read)
                throw failed(archive, QString("%1 cannot be written: %2").arg(path, file.errorString()));
        });
        // Must come after readEntry(), which throws when the CRC does not match.
        if (!file.commit())
            throw failed(archive, QString("%1 cannot be written: %2").arg(path, file.errorString()));
    }
}

bool extract(const QString& archive, const QString& name, const QString& file, const ZipProgress& progress)
{
    const Archive zip = openArchive(archive, ZIP_RDONLY | ZIP_CHECKCONS);
    // The raw flag compares the stored bytes with the name's UTF-8 as they are, so a name stored
    // in another encoding is found only if its bytes are the same.
    const zip_int64_t found = zip_name_locate(zip.get(), name.toUtf8().constData(), ZIP_FL_ENC_RAW);
    if (found < 0 || name.endsWith('/'))
        return false;
    const auto index = static_cast<zip_uint64_t>(found);
    if (const QString refusal = refusalOf(zip.get(), index, name); !refusal.isEmpty())
        throw failed(archive, refusal);

    zip_stat_t stat;
    const qint64 size = zip_stat_index(zip.get(), index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0
                            ? static_cast<qint64>(stat.size)
                            : 0;
    // The size serves only the progress; an entry that declares none is tallied against 0.
    Tally tally(progress, size);
    QSaveFile target(file);
    if (!target.open(QIODevice::WriteOnly))
        throw failed(archive, QString("%1 cannot be written: %2").arg(file, target.errorString()));
    readEntry(zip.get(), index, archive, tally, [&](const char* data, qint64 read) {
        if (target.write(data, read) != read)
            throw failed(archive, QString("%1 cannot be written: %2").arg(file, target.errorString()));
    });
    if (!target.commit())
        throw failed(archive, QString("%1 cannot be written: %2").arg(file, target.errorString()));
    return true;
}

} // namespace borvantis::archive
