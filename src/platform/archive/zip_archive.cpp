#include "platform/archive/zip_archive.h"

#include "platform/os/waiting.h"
#include "platform/values/failure.h"

#include <QDirIterator>
#include <QRegularExpression>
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
constexpr zip_uint32_t fileMode = plainFile | 0644;
constexpr zip_uint32_t folderMode = folderKind | 0755;

Failure failed(const QString& archive, const QString& reason)
{
    return Failure(QString("The zip archive %1 could not be made or read.\n\n%2").arg(archive, reason));
}

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

Archive openArchive(const QString& path, int flags)
{
    int code = 0;
    zip_t* opened = zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (opened == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw failed(path, reason);
    }
    return {opened, zip_discard};
}

/// Counts the bytes done for the progress, and keeps the windows painted.
class Tally {
public:
    Tally(const ZipProgress& progress, qint64 total) : progress_(progress), total_(total) { advance(0); }

    void advance(qint64 bytes)
    {
        done_ += bytes;
        if (progress_)
            progress_(done_, total_);
        os::keepWindowsPainted();
    }

private:
    const ZipProgress& progress_;
    qint64 total_;
    qint64 done_ = 0;
};

/// A file that libzip reads only while it writes the archive, one at a time.
class FileSource {
public:
    FileSource(const QString& path, Tally& tally) : file_(path), tally_(tally) { zip_error_init(&error_); }
    ~FileSource() { zip_error_fini(&error_); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    static zip_int64_t call(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        return static_cast<FileSource*>(state)->answer(data, length, command);
    }

private:
    zip_int64_t answer(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_OPEN: return file_.open(QIODevice::ReadOnly) ? 0 : fail(ZIP_ER_OPEN);
        case ZIP_SOURCE_READ: {
            const qint64 read = file_.read(static_cast<char*>(data), static_cast<qint64>(length));
            if (read < 0)
                return fail(ZIP_ER_READ);
            tally_.advance(read);
            return read;
        }
        case ZIP_SOURCE_CLOSE: file_.close(); return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
            if (stat == nullptr)
                return -1;
            zip_stat_init(stat);
            stat->size = static_cast<zip_uint64_t>(QFileInfo(file_).size());
            stat->mtime = QFileInfo(file_).lastModified().toSecsSinceEpoch();
            stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data, length);
        case ZIP_SOURCE_FREE: delete this; return 0;
        case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_READABLE;
        default: return fail(ZIP_ER_OPNOTSUPP);
        }
    }

    zip_int64_t fail(int code)
    {
        zip_error_set(&error_, code, 0);
        return -1;
    }

    QFile file_;
    Tally& tally_;
    zip_error_t error_;
};

/// Whether a path below the packed folder is left out by one of the patterns.
class LeftOut {
public:
    explicit LeftOut(const QStringList& patterns)
    {
        for (const QString& pattern : patterns) {
            (pattern.contains('/') ? paths_ : names_)
                .append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                           QRegularExpression::CaseInsensitiveOption));
        }
    }

    bool operator()(const QString& path) const
    {
        const QStringList parts = path.split('/');
        for (qsizetype depth = 1; depth <= parts.size(); ++depth) {
            const QString name = parts[depth - 1];
            const QString upToHere = parts.first(depth).join('/');
            if (std::ranges::any_of(names_, [&](const auto& pattern) { return pattern.match(name).hasMatch(); }) ||
                std::ranges::any_of(paths_, [&](const auto& pattern) { return pattern.match(upToHere).hasMatch(); }))
                return true;
        }
        return false;
    }

private:
    QList<QRegularExpression> names_;
    QList<QRegularExpression> paths_;
};

QString zipError(zip_t* archive)
{
    return zip_error_strerror(zip_get_error(archive));
}

void setKind(zip_t* archive, zip_int64_t index, zip_uint32_t mode, const QString& path)
{
    if (zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, mode << 16) < 0)
        throw failed(path, zipError(archive));
}

/// Why an entry may not be unpacked, or nothing.
QString refusalOf(zip_t* archive, zip_uint64_t index, const QString& name)
{
    if (name.isEmpty() || name.startsWith('/') || name.contains('\\') || name.contains(':') || name.contains(QChar()))
        return QString("The name \"%1\" would be written outside the folder.").arg(name);
    if (name.split('/').contains(".."))
        return QString("The name \"%1\" climbs out of the folder.").arg(name);

    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) < 0)
        return zipError(archive);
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

QString nameAt(zip_t* archive, zip_uint64_t index)
{
    const char* name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    return name == nullptr ? QString() : QString::fromUtf8(name);
}

constexpr qint64 largest = std::numeric_limits<qint64>::max();

/// An entry's declared size as a qint64: one that would not fit is as large as any can be.
qint64 sizeOf(const zip_stat_t& stat)
{
    return stat.size > static_cast<zip_uint64_t>(largest) ? largest : static_cast<qint64>(stat.size);
}

qint64 plus(qint64 total, qint64 size)
{
    return size > largest - total ? largest : total + size;
}

/// Reads one entry to its end, which is where libzip compares the CRC, handing each piece to the sink.
template <class Sink>
void readEntry(zip_t* archive, zip_uint64_t index, const QString& path, Tally& tally, Sink sink)
{
    const QString name = nameAt(archive, index);
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!file)
        throw failed(path, QString("%1: %2").arg(name, zipError(archive)));
    // An entry that inflates past the size it declares is refused as soon as it does, before it can fill the disc:
    // a few bytes can claim to be a kilobyte and unpack to terabytes.
    zip_stat_t stat;
    const bool sized = zip_stat_index(archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0;
    qint64 left = sized ? sizeOf(stat) : largest;
    std::vector<char> buffer(chunk);
    zip_int64_t read = 0;
    while ((read = zip_fread(file.get(), buffer.data(), buffer.size())) > 0) {
        if (read > left)
            throw failed(path, QString("%1 holds more than the %2 bytes that it declares.").arg(name).arg(stat.size));
        left -= read;
        sink(buffer.data(), read);
        tally.advance(read);
    }
    const QString reason = read < 0 ? zip_file_strerror(file.get()) : QString();
    if (zip_fclose(file.release()) != 0 || read < 0)
        throw failed(path, QString("%1 is damaged: %2").arg(name, reason.isEmpty() ? zipError(archive) : reason));
}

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
    QString path = folder;
    for (const QString& part : name.split('/', Qt::SkipEmptyParts)) {
        path += '/' + part;
        if (QFileInfo(path).isSymLink())
            return true;
    }
    return false;
}

} // namespace

void pack(const QString& folder, const QString& archive, const QStringList& leftOut, const ZipProgress& progress)
{
    const QDir top(folder);
    if (!top.exists())
        throw failed(archive, QString("The folder %1 is not there.").arg(folder));
    const QString itself = QFileInfo(archive).absoluteFilePath();
    const LeftOut isLeftOut(leftOut);

    struct Found {
        QString name;
        QString path;
        bool isFolder;
    };
    std::vector<Found> found;
    qint64 total = 0;
    QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo entry(walk.next());
        const QString name = top.relativeFilePath(entry.filePath());
        // A link to a folder is not followed, so what lies under it is never reached.
        if (entry.isSymLink() || !(entry.isFile() || entry.isDir()) || entry.absoluteFilePath() == itself ||
            isLeftOut(name))
            continue;
        found.push_back({name, entry.filePath(), entry.isDir()});
        total += entry.isFile() ? entry.size() : 0;
    }
    std::ranges::sort(found, {}, &Found::name);
    // libzip writes no file at all for an archive without entries.
    if (found.empty())
        throw failed(archive, QString("The folder %1 holds nothing to pack.").arg(folder));

    Archive zip = openArchive(archive, ZIP_CREATE | ZIP_TRUNCATE);
    Tally tally(progress, total);
    for (const Found& entry : found) {
        const QByteArray name = entry.name.toUtf8();
        zip_int64_t index = -1;
        if (entry.isFolder) {
            index = zip_dir_add(zip.get(), name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            auto* source = new FileSource(entry.path, tally);
            zip_source_t* zipSource = zip_source_function(zip.get(), &FileSource::call, source);
            if (zipSource == nullptr) {
                delete source;
                throw failed(archive, zipError(zip.get()));
            }
            index = zip_file_add(zip.get(), name.constData(), zipSource, ZIP_FL_ENC_UTF_8);
            if (index < 0)
                zip_source_free(zipSource);
        }
        if (index < 0)
            throw failed(archive, QString("%1: %2").arg(entry.name, zipError(zip.get())));
        setKind(zip.get(), index, entry.isFolder ? folderMode : fileMode, archive);
    }
    // libzip writes beside the archive and renames it into place at the end.
    if (zip_close(zip.get()) < 0)
        throw failed(archive, zipError(zip.get()));
    (void)zip.release();
}

std::vector<ZipEntry> check(const QString& archive)
{
    const Archive zip = openArchive(archive, ZIP_RDONLY | ZIP_CHECKCONS);
    const ZipProgress none;
    Tally tally(none, 0);
    std::vector<ZipEntry> entries;
    for (zip_int64_t index = 0; index < zip_get_num_entries(zip.get(), 0); ++index) {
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
    return total;
}

void unpack(const QString& archive, const QString& folder, const ZipProgress& progress)
{
    const Archive zip = openArchive(archive, ZIP_RDONLY | ZIP_CHECKCONS);
    const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(zip.get(), 0));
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
        if (name.endsWith('/')) {
            if (!QDir().mkpath(path))
                throw failed(archive, QString("The folder %1 cannot be made.").arg(path));
            continue;
        }
        if (!QDir().mkpath(QFileInfo(path).path()))
            throw failed(archive, QString("The folder %1 cannot be made.").arg(QFileInfo(path).path()));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw failed(archive, QString("%1 cannot be written: %2").arg(path, file.errorString()));
        readEntry(zip.get(), index, archive, tally, [&](const char* data, qint64 read) {
            if (file.write(data, read) != read)
                throw failed(archive, QString("%1 cannot be written: %2").arg(path, file.errorString()));
        });
        if (!file.commit())
            throw failed(archive, QString("%1 cannot be written: %2").arg(path, file.errorString()));
    }
}

bool extract(const QString& archive, const QString& name, const QString& file, const ZipProgress& progress)
{
    const Archive zip = openArchive(archive, ZIP_RDONLY | ZIP_CHECKCONS);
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
