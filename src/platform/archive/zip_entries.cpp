/*
 * Holds the steps shared by the code that reads zip entries, and the wording of its failures. A
 * reader calls openEntry(), then refuseOverflow() with the running count after each zip_fread(),
 * and closeEntry() with the last answer.
 */
#include "platform/archive/zip_entries.h"

#include <algorithm>
#include <limits>

namespace borvantis::archive {

Failure failed(const QString& archive, const QString& reason)
{
    return Failure(QString("The zip archive %1 could not be made or read.\n\n%2").arg(archive, reason));
}

QString zipError(zip_t* archive)
{
    return zip_error_strerror(zip_get_error(archive));
}

QString nameAt(zip_t* archive, zip_uint64_t index)
{
    // libzip guesses the stored encoding and gives UTF-8. A null answer becomes an empty name,
    // which refusalOf() refuses.
    const char* name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    return name == nullptr ? QString() : QString::fromUtf8(name);
}

OpenEntry openEntry(zip_t* archive, zip_uint64_t index, const QString& path)
{
    // The limit starts at the largest qint64, so refuseOverflow() never stops an entry that
    // declares no size.
    OpenEntry entry{
        nameAt(archive, index), {zip_fopen_index(archive, index, 0), zip_fclose}, std::numeric_limits<qint64>::max()};
    if (!entry.file)
        throw failed(path, QString("%1: %2").arg(entry.name, zipError(archive)));
    zip_stat_t stat;
    if (zip_stat_index(archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0)
        entry.declared = qint64(std::min<zip_uint64_t>(stat.size, std::numeric_limits<qint64>::max()));
    return entry;
}

void refuseOverflow(const OpenEntry& entry, qint64 done, const QString& path)
{
    // Reaching the declared size exactly is allowed: of 100 declared bytes, 100 pass and 101
    // throw.
    if (done > entry.declared)
        throw failed(path,
                     QString("%1 holds more than the %2 bytes that it declares.").arg(entry.name).arg(entry.declared));
}

void closeEntry(OpenEntry& entry, zip_t* archive, zip_int64_t lastRead, const QString& path)
{
    // The reason has to be read before the close below frees the file it belongs to.
    const QString reason = lastRead < 0 ? zip_file_strerror(entry.file.get()) : QString();
    // release() gives up ownership, so the pointer does not close the file a second time. The
    // close stands first in the condition so that it also runs after a failed read.
    if (zip_fclose(entry.file.release()) != 0 || lastRead < 0)
        throw failed(path, QString("%1 is damaged: %2").arg(entry.name, reason.isEmpty() ? zipError(archive) : reason));
}

} // namespace borvantis::archive
