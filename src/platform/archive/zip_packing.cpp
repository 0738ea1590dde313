#include "platform/archive/zip_packing.h"

#include "platform/archive/zip_entries.h"
#include "platform/archive/zip_refusal.h"
#include "platform/archive/zip_tally.h"
#include "platform/os/file_system.h"
#include "platform/os/waiting.h"
#include "platform/values/failure.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <set>
#include <thread>

#include <zip.h>
#include <zlib.h>

namespace borvantis::archive {
namespace {

// Each file is deflated in pieces of this size, each by whichever worker is free, and the pieces are joined into
// one deflate stream, as the zip format allows: every piece but a file's last ends on a byte boundary with an empty
// stored block, and each begins knowing the 32 KB before it, so the archive is as small as one deflated whole.
constexpr std::size_t pieceSize = std::size_t(1) << 19;
constexpr std::size_t windowSize = std::size_t(32) << 10;
// Level 6 makes an archive a few per cent larger than level 9 in a fifth of the time.
constexpr int deflateLevel = 6;
constexpr int memoryLevel = 8;
// Pieces read ahead for each worker, so that none waits for the reading while another is slow.
constexpr std::size_t piecesPerWorker = 2;
// Writes to the archive are gathered into runs of this size: on a shared drive each write is a round trip.
constexpr std::size_t writeRun = std::size_t(1) << 20;
constexpr std::size_t readRun = std::size_t(1) << 16;

// The kinds of file in the top half of a zip entry's external attributes, as Unix stores them.
constexpr zip_uint32_t fileMode = 0100000 | 0644;
constexpr zip_uint32_t folderMode = 0040000 | 0755;

int workersFor(int asked)
{
    if (asked > 0)
        return asked;
    return std::max(1, int(std::thread::hardware_concurrency()));
}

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
        const QStringList parts = path.split('/', Qt::SkipEmptyParts);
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

/// A file to pack.
struct Item {
    QString name; ///< its path in the archive
    QString path;
    qint64 size = 0; ///< as it was found; what is read decides
    QDateTime modified;
    // Known once the last of its pieces has been handed over:
    bool finished = false;
    qint64 read = 0;
    uLong crc = crc32(0, nullptr, 0);
};

/// Room for a piece deflated at worst, with the empty block that closes it.
std::size_t deflatedRoom(std::size_t input)
{
    return compressBound(uLong(input)) + 64;
}

/// A piece of a file, deflated by a worker. Its buffers are made on the reading thread and used again for later
/// pieces, so that the memory held stays what the pieces in hand need.
struct Piece {
    std::size_t item = 0;
    std::string primer; ///< the 32 KB of the file before this piece, to which the deflate stream may refer back
    std::string input;
    bool last = false; ///< ends the file's deflate stream
    std::string output;
    uLong crc = 0;
    bool done = false;
    QString error;
    std::size_t handedOver = 0;
};

/// One worker's deflate stream, set up once and reset for each piece.
class Deflate {
public:
    Deflate()
    {
        if (deflateInit2(&stream_, deflateLevel, Z_DEFLATED, -MAX_WBITS, memoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc();
    }
    Deflate(const Deflate&) = delete;
    ~Deflate() { deflateEnd(&stream_); }

    void operator()(Piece& piece)
    {
        piece.crc = crc32(0, reinterpret_cast<const Bytef*>(piece.input.data()), uInt(piece.input.size()));
        if (deflateReset(&stream_) != Z_OK)
            throw std::runtime_error("deflateReset");
        if (!piece.primer.empty() && deflateSetDictionary(&stream_, reinterpret_cast<const Bytef*>(piece.primer.data()),
                                                          uInt(piece.primer.size())) != Z_OK)
            throw std::runtime_error("deflateSetDictionary");
        stream_.next_in = reinterpret_cast<Bytef*>(piece.input.data());
        stream_.avail_in = uInt(piece.input.size());
        stream_.next_out = reinterpret_cast<Bytef*>(piece.output.data());
        stream_.avail_out = uInt(piece.output.size());
        // The output has room for the worst case, so one call does it all.
        const int result = deflate(&stream_, piece.last ? Z_FINISH : Z_SYNC_FLUSH);
        if (stream_.avail_in != 0 || (piece.last ? result != Z_STREAM_END : result != Z_OK))
            throw std::runtime_error("deflate");
        piece.output.resize(piece.output.size() - stream_.avail_out);
    }

private:
    z_stream stream_{};
};

/// Reads the files in the order that libzip writes them, hands their pieces to the workers, and gives back the
/// deflated pieces in the same order. Every call to the file system is made on the thread that writes the archive.
class Deflater {
public:
    Deflater(os::FileSystem& files, std::vector<Item>& items, int workers, Tally& tally)
        : files_(files), items_(items), tally_(tally), ahead_(piecesPerWorker * std::size_t(workers))
    {
        for (int worker = 0; worker < workers; ++worker)
            workers_.emplace_back([this] { work(); });
    }
    Deflater(const Deflater&) = delete;

    ~Deflater()
    {
        {
            const std::scoped_lock lock(mutex_);
            stopping_ = true;
        }
        wanted_.notify_all();
        for (std::thread& worker : workers_)
            worker.join();
    }

    /// The next deflated bytes of the item; none at its end. Throws Failure.
    std::size_t read(std::size_t item, char* data, std::size_t length)
    {
        while (!items_[item].finished) {
            readAhead();
            if (pieces_.empty() || pieces_.front()->item != item)
                throw Failure(QString("%1 was asked for out of turn.").arg(items_[item].name));
            Piece& piece = *pieces_.front();
            awaitDeflated(piece);
            if (!piece.error.isEmpty())
                throw Failure(QString("%1 could not be deflated: %2").arg(items_[item].name, piece.error));
            const std::size_t count = std::min(length, piece.output.size() - piece.handedOver);
            if (count > 0) {
                std::copy_n(piece.output.data() + piece.handedOver, count, data);
                piece.handedOver += count;
                return count;
            }
            Item& into = items_[item];
            into.crc = crc32_combine(into.crc, piece.crc, z_off_t(pieceBytes_.front()));
            into.read += qint64(pieceBytes_.front());
            into.finished = piece.last;
            spare_.push_back(pieces_.front());
            pieces_.pop_front();
            pieceBytes_.pop_front();
        }
        return 0;
    }

private:
    /// Reads until the workers have enough in hand.
    void readAhead()
    {
        while (pieces_.size() < ahead_ && next_ < items_.size()) {
            Item& item = items_[next_];
            if (!file_) {
                file_ = files_.open(item.path, os::OpenMode::read);
                if (!file_)
                    throw Failure(QString("%1 has gone.").arg(item.path));
                offset_ = 0;
                primer_.clear();
            }
            std::shared_ptr<Piece> piece = spareOrNew();
            piece->item = next_;
            piece->input.resize(pieceSize);
            const std::size_t count = file_->read(offset_, piece->input);
            piece->input.resize(count);
            piece->primer = primer_;
            piece->output.resize(deflatedRoom(count));
            piece->last = count < pieceSize;
            offset_ += count;
            // The next piece refers back to the last 32 KB of the file before it.
            if (count >= windowSize) {
                primer_.assign(piece->input, count - windowSize);
            } else {
                primer_ += piece->input;
                primer_.erase(0, primer_.size() - std::min(primer_.size(), windowSize));
            }
            if (piece->last) {
                file_.reset();
                ++next_;
            }
            pieceBytes_.push_back(count);
            pieces_.push_back(piece);
            {
                const std::scoped_lock lock(mutex_);
                waiting_.push_back(piece);
            }
            wanted_.notify_one();
            tally_.advance(qint64(count));
        }
    }

    std::shared_ptr<Piece> spareOrNew()
    {
        if (spare_.empty())
            return std::make_shared<Piece>();
        std::shared_ptr<Piece> piece = spare_.back();
        spare_.pop_back();
        piece->done = false;
        piece->error.clear();
        piece->handedOver = 0;
        return piece;
    }

    void awaitDeflated(Piece& piece)
    {
        std::unique_lock lock(mutex_);
        while (!piece.done) {
            done_.wait_for(lock, os::repaintInterval);
            if (!piece.done) {
                lock.unlock();
                os::keepWindowsPainted();
                lock.lock();
            }
        }
    }

    void work()
    {
        std::unique_ptr<Deflate> deflate;
        for (;;) {
            std::shared_ptr<Piece> piece;
            {
                std::unique_lock lock(mutex_);
                wanted_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
                if (waiting_.empty())
                    return;
                piece = waiting_.front();
                waiting_.pop_front();
            }
            QString error;
            try {
                if (!deflate)
                    deflate = std::make_unique<Deflate>();
                (*deflate)(*piece);
            } catch (const std::exception& exception) {
                error = exception.what();
            }
            {
                const std::scoped_lock lock(mutex_);
                piece->error = error;
                piece->done = true;
            }
            done_.notify_all();
        }
    }

    os::FileSystem& files_;
    std::vector<Item>& items_;
    Tally& tally_;
    const std::size_t ahead_;

    // The reading, on the writer's thread.
    std::size_t next_ = 0;
    std::unique_ptr<os::File> file_;
    std::uint64_t offset_ = 0;
    std::string primer_;
    std::deque<std::shared_ptr<Piece>> pieces_; ///< in the order that they are written
    std::deque<std::size_t> pieceBytes_;
    std::vector<std::shared_ptr<Piece>> spare_;

    // Shared with the workers.
    std::mutex mutex_;
    std::condition_variable wanted_;
    std::condition_variable done_;
    std::deque<std::shared_ptr<Piece>> waiting_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

/// Sets the error that libzip asks for after a failed call.
zip_int64_t failWith(zip_error_t& error, int code, QString& reason, const QString& why)
{
    zip_error_set(&error, code, 0);
    if (reason.isEmpty())
        reason = why;
    return -1;
}

/// An entry's data as libzip takes it: deflated already, so that it writes the bytes as they are. Its CRC and
/// size are known only once the last byte has been read, which libzip allows, asking again after the reading.
class DeflatedSource {
public:
    DeflatedSource(Deflater& deflater, std::vector<Item>& items, std::size_t item, QString& reason)
        : deflater_(deflater), items_(items), item_(item), reason_(reason)
    {
        zip_error_init(&error_);
    }
    ~DeflatedSource() { zip_error_fini(&error_); }
    DeflatedSource(const DeflatedSource&) = delete;

    static zip_int64_t call(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        return static_cast<DeflatedSource*>(state)->answer(data, length, command);
    }

private:
    zip_int64_t answer(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_CLOSE: return 0;
        case ZIP_SOURCE_READ:
            try {
                return zip_int64_t(deflater_.read(item_, static_cast<char*>(data), std::size_t(length)));
            } catch (const Failure& failure) {
                return failWith(error_, ZIP_ER_READ, reason_, failure.text());
            } catch (const std::exception& exception) {
                return failWith(error_, ZIP_ER_READ, reason_, exception.what());
            }
        case ZIP_SOURCE_STAT: {
            auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
            if (stat == nullptr)
                return -1;
            const Item& item = items_[item_];
            zip_stat_init(stat);
            stat->comp_method = ZIP_CM_DEFLATE;
            stat->size = zip_uint64_t(item.finished ? item.read : item.size);
            stat->valid |= ZIP_STAT_COMP_METHOD | ZIP_STAT_SIZE;
            if (item.modified.isValid()) {
                stat->mtime = item.modified.toSecsSinceEpoch();
                stat->valid |= ZIP_STAT_MTIME;
            }
            if (item.finished) {
                stat->crc = zip_uint32_t(item.crc);
                stat->valid |= ZIP_STAT_CRC;
            }
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data, length);
        case ZIP_SOURCE_FREE: delete this; return 0;
        case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_READABLE;
        default: zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0); return -1;
        }
    }

    Deflater& deflater_;
    std::vector<Item>& items_;
    std::size_t item_;
    QString& reason_;
    zip_error_t error_;
};

/// What our file-system callbacks for libzip hold alike: the error that libzip asks for after a failed call, the
/// user's reason for it, and the door through which a Failure becomes that error. `Own` answers each command.
template <class Own, int failureCode>
class FileCallback {
public:
    FileCallback(const FileCallback&) = delete;
    FileCallback& operator=(const FileCallback&) = delete;

    static zip_int64_t call(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto* own = static_cast<Own*>(state);
        try {
            return own->answer(data, length, command);
        } catch (const Failure& failure) {
            return failWith(own->error_, failureCode, own->reason_, failure.text());
        }
    }

protected:
    explicit FileCallback(QString& reason) : reason_(reason) { zip_error_init(&error_); }
    ~FileCallback() { zip_error_fini(&error_); }

    QString& reason_;
    zip_error_t error_;
};

/// The archive as libzip writes it, through the file system, with its writes gathered into long runs.
class ArchiveTarget : public FileCallback<ArchiveTarget, ZIP_ER_WRITE> {
public:
    ArchiveTarget(os::FileSystem& files, QString path, QString& reason)
        : FileCallback(reason), files_(files), path_(std::move(path))
    {}

private:
    friend FileCallback;

    zip_int64_t answer(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        // A new archive is always made: there is nothing to read first, which libzip learns as a missing file.
        case ZIP_SOURCE_STAT: zip_error_set(&error_, ZIP_ER_READ, ENOENT); return -1;
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_READ:
        case ZIP_SOURCE_SEEK:
        case ZIP_SOURCE_TELL: zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0); return -1;
        case ZIP_SOURCE_CLOSE: return 0;
        case ZIP_SOURCE_BEGIN_WRITE:
            file_ = files_.open(path_, os::OpenMode::create);
            file_->truncate(0);
            position_ = size_ = 0;
            run_.clear();
            return 0;
        case ZIP_SOURCE_WRITE:
            if (position_ != runStart_ + run_.size()) {
                flush();
                runStart_ = position_;
            }
            run_.append(static_cast<const char*>(data), std::size_t(length));
            position_ += length;
            size_ = std::max(size_, position_);
            if (run_.size() >= writeRun)
                flush();
            return zip_int64_t(length);
        case ZIP_SOURCE_SEEK_WRITE: {
            const zip_int64_t to = zip_source_seek_compute_offset(position_, size_, data, length, &error_);
            if (to < 0)
                return -1;
            position_ = zip_uint64_t(to);
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE: return zip_int64_t(position_);
        case ZIP_SOURCE_COMMIT_WRITE:
            flush();
            file_->sync();
            file_.reset();
            return 0;
        case ZIP_SOURCE_ROLLBACK_WRITE:
            run_.clear();
            file_.reset();
            files_.remove(path_);
            return 0;
        case ZIP_SOURCE_REMOVE: files_.remove(path_); return 0;
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data, length);
        case ZIP_SOURCE_FREE: delete this; return 0;
        case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_WRITABLE;
        default: zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0); return -1;
        }
    }

    void flush()
    {
        if (!run_.empty())
            file_->write(runStart_, run_);
        runStart_ += run_.size();
        run_.clear();
    }

    os::FileSystem& files_;
    QString path_;
    std::unique_ptr<os::File> file_;
    zip_uint64_t position_ = 0;
    zip_uint64_t size_ = 0;
    zip_uint64_t runStart_ = 0;
    std::string run_;
};

/// An archive read through the file system, for one reader.
class ArchiveSource : public FileCallback<ArchiveSource, ZIP_ER_READ> {
public:
    ArchiveSource(std::unique_ptr<os::File> file, QString& reason) : FileCallback(reason), file_(std::move(file)) {}

private:
    friend FileCallback;

    zip_int64_t answer(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_OPEN: position_ = 0; return 0;
        case ZIP_SOURCE_CLOSE: return 0;
        case ZIP_SOURCE_READ: {
            const std::size_t count = file_->read(position_, {static_cast<char*>(data), std::size_t(length)});
            position_ += count;
            return zip_int64_t(count);
        }
        case ZIP_SOURCE_SEEK: {
            const zip_int64_t to = zip_source_seek_compute_offset(position_, file_->size(), data, length, &error_);
            if (to < 0)
                return -1;
            position_ = zip_uint64_t(to);
            return 0;
        }
        case ZIP_SOURCE_TELL: return zip_int64_t(position_);
        case ZIP_SOURCE_STAT: {
            auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
            if (stat == nullptr)
                return -1;
            zip_stat_init(stat);
            stat->size = file_->size();
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data, length);
        case ZIP_SOURCE_FREE: delete this; return 0;
        case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_SEEKABLE;
        default: zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0); return -1;
        }
    }

    std::unique_ptr<os::File> file_;
    zip_uint64_t position_ = 0;
};

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

/// Opens the archive for reading through the file system. Throws Failure.
Archive openThrough(os::FileSystem& files, const QString& path, QString& reason)
{
    auto file = files.open(path, os::OpenMode::read);
    if (!file)
        throw failed(path, "It is not there.");
    zip_error_t error;
    zip_error_init(&error);
    auto* state = new ArchiveSource(std::move(file), reason);
    zip_source_t* source = zip_source_function_create(&ArchiveSource::call, state, &error);
    if (source == nullptr) {
        delete state;
        const QString text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw failed(path, text);
    }
    zip_t* opened = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (opened == nullptr) {
        zip_source_free(source);
        const QString text = reason.isEmpty() ? QString(zip_error_strerror(&error)) : reason;
        zip_error_fini(&error);
        throw failed(path, text);
    }
    zip_error_fini(&error);
    return {opened, zip_discard};
}

/// Reads one entry to its end, where libzip compares its CRC, and gives its size. Throws Failure.
qint64 readThrough(zip_t* archive, zip_uint64_t index, const QString& path)
{
    OpenEntry entry = openEntry(archive, index, path);
    std::vector<char> buffer(readRun);
    qint64 size = 0;
    zip_int64_t read = 0;
    while ((read = zip_fread(entry.file.get(), buffer.data(), buffer.size())) > 0)
        refuseOverflow(entry, size += read, path);
    closeEntry(entry, archive, read, path);
    return size;
}

/// The files and folders to pack, sorted by name.
std::vector<Item> itemsOf(os::FileSystem& files, const QString& folder, const QStringList& archives,
                          const QStringList& leftOut, std::vector<QString>& folders)
{
    // The folder is walked by its absolute path, so that every name is its path below the folder however the
    // folder was named.
    const QString top = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + '/';
    QStringList itself;
    for (const QString& archive : archives)
        itself << QDir::cleanPath(QFileInfo(archive).absoluteFilePath());
    const LeftOut isLeftOut(leftOut);
    std::vector<Item> items;
    for (const QString& name : files.listTree(top)) {
        if (isLeftOut(name) || itself.contains(QDir::cleanPath(top + name)))
            continue;
        if (name.endsWith('/')) {
            folders.push_back(name);
            continue;
        }
        Item item{.name = name, .path = top + name};
        const auto file = files.open(item.path, os::OpenMode::read);
        if (!file)
            continue; // gone since the folder was listed
        item.size = qint64(file->size());
        if (const QFileInfo onDisc(item.path); onDisc.exists())
            item.modified = onDisc.lastModified();
        items.push_back(item);
    }
    std::ranges::sort(items, {}, &Item::name);
    std::ranges::sort(folders);
    return items;
}

void setKind(zip_t* archive, zip_int64_t index, zip_uint32_t mode, const QString& path)
{
    if (zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, mode << 16) < 0)
        throw failed(path, zipError(archive));
}

} // namespace

namespace {

/// Packs the folder into the archive, leaving out the archives named beside it too.
void packInto(os::FileSystem& files, const QString& folder, const QString& archive, const Packing& packing,
              const QStringList& archives)
{
    if (!QFileInfo(folder).isDir() && files.listTree(folder).isEmpty())
        throw failed(archive, QString("The folder %1 is not there.").arg(folder));
    std::vector<QString> folders;
    std::vector<Item> items = itemsOf(files, folder, archives, packing.leftOut, folders);
    // libzip writes no file at all for an archive without entries.
    if (items.empty() && folders.empty())
        throw failed(archive, QString("The folder %1 holds nothing to pack.").arg(folder));
    qint64 total = 0;
    for (const Item& item : items)
        total += item.size;

    QString reason; // what went wrong inside a call from libzip, which knows only its own codes
    zip_error_t error;
    zip_error_init(&error);
    auto* target = new ArchiveTarget(files, archive, reason);
    zip_source_t* written = zip_source_function_create(&ArchiveTarget::call, target, &error);
    if (written == nullptr) {
        delete target;
        zip_error_fini(&error);
        throw failed(archive, "libzip could not be set up.");
    }
    Archive zip(zip_open_from_source(written, ZIP_CREATE | ZIP_TRUNCATE, &error), zip_discard);
    if (!zip) {
        zip_source_free(written);
        const QString text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw failed(archive, text);
    }
    zip_error_fini(&error);

    Tally tally(packing.progress, total);
    Deflater deflater(files, items, workersFor(packing.workers), tally);
    // Folders and files in one order by name, as a reader lists them.
    std::vector<std::pair<QString, std::optional<std::size_t>>> entries;
    for (const QString& name : folders)
        entries.emplace_back(name, std::nullopt);
    for (std::size_t item = 0; item < items.size(); ++item)
        entries.emplace_back(items[item].name, item);
    std::ranges::sort(entries, {}, &std::pair<QString, std::optional<std::size_t>>::first);
    // The pieces are read in the order of the items, so the files must be written in the same order.
    for (const auto& [name, item] : entries) {
        const QByteArray utf8 = name.toUtf8();
        zip_int64_t index = -1;
        if (!item) {
            index = zip_dir_add(zip.get(), utf8.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            auto* state = new DeflatedSource(deflater, items, *item, reason);
            zip_source_t* source = zip_source_function(zip.get(), &DeflatedSource::call, state);
            if (source == nullptr) {
                delete state;
                throw failed(archive, zipError(zip.get()));
            }
            index = zip_file_add(zip.get(), utf8.constData(), source, ZIP_FL_ENC_UTF_8);
            if (index < 0)
                zip_source_free(source);
        }
        if (index < 0)
            throw failed(archive, QString("%1: %2").arg(name, zipError(zip.get())));
        setKind(zip.get(), index, item ? fileMode : folderMode, archive);
    }
    if (!packing.comment.isEmpty()) {
        const QByteArray comment = packing.comment.toLatin1();
        if (zip_set_archive_comment(zip.get(), comment.constData(), zip_uint16_t(comment.size())) < 0)
            throw failed(archive, zipError(zip.get()));
    }
    if (zip_close(zip.get()) < 0) {
        const QString text = reason.isEmpty() ? zipError(zip.get()) : reason;
        zip.reset(); // discarding it rolls the writing back, which removes what was written
        throw failed(archive, text);
    }
    (void)zip.release();
}

} // namespace

void packThrough(os::FileSystem& files, const QString& folder, const QString& archive, const Packing& packing)
{
    packInto(files, folder, archive, packing, {archive});
}

std::vector<ZipEntry> checkThrough(os::FileSystem& files, const QString& archive, int workers)
{
    QString reason;
    const Archive first = openThrough(files, archive, reason);
    const auto count = zip_uint64_t(zip_get_num_entries(first.get(), 0));
    std::vector<ZipEntry> entries(count);
    for (zip_uint64_t index = 0; index < count; ++index)
        entries[index].name = nameAt(first.get(), index);

    // Each reader has its own opening of the archive; the calling thread reads too, and keeps the windows painted.
    const auto probe = files.open(archive, os::OpenMode::read);
    const bool sideBySide = probe && probe->readsOverlap();
    const int readers = sideBySide ? std::min<int>(workersFor(workers), int(std::max<zip_uint64_t>(count, 1))) : 1;
    std::atomic<zip_uint64_t> next = 0;
    std::mutex mutex;
    QString failure;
    const auto readSome = [&](zip_t* zip) {
        for (zip_uint64_t index = next++; index < count; index = next++) {
            try {
                entries[index].size = readThrough(zip, index, archive);
            } catch (const Failure& caught) {
                const std::scoped_lock lock(mutex);
                if (failure.isEmpty())
                    failure = caught.text();
                next = count;
            }
        }
    };
    std::vector<std::thread> others;
    std::vector<QString> reasons(static_cast<std::size_t>(readers));
    for (int reader = 1; reader < readers; ++reader) {
        others.emplace_back([&, reader] {
            try {
                const Archive own = openThrough(files, archive, reasons[std::size_t(reader)]);
                readSome(own.get());
            } catch (const Failure& caught) {
                const std::scoped_lock lock(mutex);
                if (failure.isEmpty())
                    failure = caught.text();
                next = count;
            }
        });
    }
    readSome(first.get());
    for (std::thread& other : others)
        other.join();
    os::keepWindowsPainted();
    if (!failure.isEmpty())
        throw Failure(failure);
    return entries;
}

QString commentOf(const QString& archive)
{
    int code = 0;
    zip_t* opened = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    if (opened == nullptr)
        throw failed(archive, "It cannot be opened.");
    int length = 0;
    const char* comment = zip_get_archive_comment(opened, &length, ZIP_FL_ENC_RAW);
    const QString text = comment == nullptr ? QString() : QString::fromLatin1(comment, length);
    zip_discard(opened);
    return text;
}

QString commentOf(os::FileSystem& files, const QString& archive)
{
    QString reason;
    const Archive zip = openThrough(files, archive, reason);
    int length = 0;
    const char* comment = zip_get_archive_comment(zip.get(), &length, ZIP_FL_ENC_RAW);
    return comment == nullptr ? QString() : QString::fromLatin1(comment, length);
}

namespace {

/// Inflates one entry into its file through the file system, refusing it as soon as it inflates past the size that
/// it declares, before it can fill the disc, and writes the file out. Its CRC is compared at its end. Throws Failure.
void unpackEntry(os::FileSystem& files, zip_t* zip, zip_uint64_t index, const QString& archive, const QString& path,
                 std::vector<char>& buffer, std::atomic<qint64>& done)
{
    OpenEntry entry = openEntry(zip, index, archive);
    const auto file = files.open(path, os::OpenMode::create);
    std::uint64_t at = 0;
    zip_int64_t read = 0;
    // Filled whole before each write, since on a share each write is a round trip.
    std::size_t held = 0;
    const auto writeHeld = [&] {
        file->write(at, {buffer.data(), held});
        at += held;
        held = 0;
    };
    while ((read = zip_fread(entry.file.get(), buffer.data() + held, buffer.size() - held)) > 0) {
        refuseOverflow(entry, qint64(at + held) + read, archive);
        held += std::size_t(read);
        done += read;
        if (held == buffer.size())
            writeHeld();
    }
    closeEntry(entry, zip, read, archive);
    if (held > 0)
        writeHeld();
    file->sync();
}

/// Whether a path below the folder passes through a link, or anything else that is no folder, already there.
bool throughLink(os::FileSystem& files, const QString& folder, const QString& name)
{
    QString path = folder;
    const QStringList parts = name.split('/', Qt::SkipEmptyParts);
    for (qsizetype at = 0; at < parts.size(); ++at) {
        path += '/' + parts[at];
        const os::PathKind kind = files.kindOf(path);
        if (kind == os::PathKind::none)
            return false;
        if (kind == os::PathKind::other || (kind == os::PathKind::file && at + 1 < parts.size()))
            return true;
    }
    return false;
}

} // namespace

void unpackThrough(os::FileSystem& files, const QString& archive, const QString& folder, const Unpacking& unpacking)
{
    const QString top = QDir::cleanPath(folder);
    QString reason;
    const Archive first = openThrough(files, archive, reason);
    const auto count = zip_uint64_t(zip_get_num_entries(first.get(), 0));

    // Everything is looked at before a byte is written.
    std::vector<zip_uint64_t> order;
    std::vector<qint64> sizes(count);
    std::set<QString> seen;
    std::set<QString> folders{top};
    std::vector<ZipEntry> entries;
    for (zip_uint64_t index = 0; index < count; ++index) {
        const QString name = nameAt(first.get(), index);
        if (const QString refusal = refusalOf(first.get(), index, name); !refusal.isEmpty())
            throw failed(archive, refusal);
        if (!seen.insert(QDir::cleanPath(name)).second)
            throw failed(archive, QString("It holds \"%1\" twice.").arg(name));
        if (throughLink(files, top, name))
            throw failed(archive, QString("\"%1\" would be written through a link in %2.").arg(name, top));
        zip_stat_t stat;
        if (zip_stat_index(first.get(), index, 0, &stat) < 0 || (stat.valid & ZIP_STAT_SIZE) == 0)
            throw failed(archive, QString("%1: %2").arg(name, zipError(first.get())));
        sizes[index] = qint64(std::min<zip_uint64_t>(stat.size, std::numeric_limits<qint64>::max()));
        entries.push_back({name, sizes[index]});
        const QString path = QDir::cleanPath(top + '/' + name);
        for (QString above = name.endsWith('/') ? path : QFileInfo(path).path(); above.startsWith(top + '/');
             above = QFileInfo(above).path())
            folders.insert(above);
        if (!name.endsWith('/'))
            order.push_back(index);
    }
    const qint64 declared = declaredTotal(entries);
    if (unpacking.fits)
        unpacking.fits(declared);
    for (const QString& made : folders) // in order of their names, so each comes after the one above it
        files.makeFolder(made);

    // The largest first, so that no worker is left with a large one at the end.
    std::ranges::stable_sort(order, std::greater{}, [&](zip_uint64_t index) { return sizes[index]; });
    const auto probe = files.open(archive, os::OpenMode::read);
    const bool sideBySide = probe && probe->readsOverlap();
    const int workers =
        sideBySide ? std::min<int>(workersFor(unpacking.workers), int(std::max<std::size_t>(order.size(), 1))) : 1;
    std::atomic<std::size_t> next = 0;
    std::atomic<qint64> done = 0;
    std::mutex mutex;
    QString failure;
    const auto fail = [&](const QString& text) {
        const std::scoped_lock lock(mutex);
        if (failure.isEmpty())
            failure = text;
        next = order.size();
    };
    const auto unpackSome = [&](zip_t* zip, const std::function<void()>& between) {
        std::vector<char> buffer(writeRun);
        for (std::size_t at = next++; at < order.size(); at = next++) {
            try {
                const zip_uint64_t index = order[at];
                unpackEntry(files, zip, index, archive, QDir::cleanPath(top + '/' + nameAt(zip, index)), buffer, done);
            } catch (const Failure& caught) {
                fail(caught.text());
            }
            between();
        }
    };
    std::vector<std::thread> others;
    std::vector<QString> reasons(static_cast<std::size_t>(workers));
    for (int worker = 1; worker < workers; ++worker) {
        others.emplace_back([&, worker] {
            try {
                const Archive own = openThrough(files, archive, reasons[std::size_t(worker)]);
                unpackSome(own.get(), [] {});
            } catch (const Failure& caught) {
                fail(caught.text());
            }
        });
    }
    // The calling thread unpacks too, and tells the progress and keeps the windows painted between its entries.
    Tally tally(unpacking.progress, declared);
    qint64 told = 0;
    const auto tell = [&] {
        const qint64 now = done;
        tally.advance(now - told);
        told = now;
    };
    unpackSome(first.get(), tell);
    for (std::thread& other : others)
        other.join();
    tell();
    if (!failure.isEmpty())
        throw Failure(failure);
    for (const QString& made : folders)
        files.syncFolder(made);
}

qint64 bytesPerWorker()
{
    // Each piece in hand holds its input, the 32 KB before it and room for its output, which is at worst a little
    // larger than its input; the zlib state is its window and hash chains, and its pending output.
    const qint64 piece = qint64(pieceSize + windowSize + deflatedRoom(pieceSize));
    const qint64 state = (qint64(1) << (MAX_WBITS + 2)) + (qint64(1) << (memoryLevel + 9));
    return qint64(piecesPerWorker) * piece + state;
}

qint64 bytesPerUnpacker()
{
    // zlib's inflating state holds its 32 KB window and a few KB of tables; libzip reads the compressed bytes in
    // runs of its own, and keeps the central directory of the opening, about a hundred bytes an entry.
    constexpr qint64 inflating = (qint64(1) << MAX_WBITS) + (qint64(16) << 10);
    constexpr qint64 libzipRuns = qint64(64) << 10;
    return qint64(writeRun) + inflating + libzipRuns;
}

void pack(const QString& folder, const QString& archive, const QStringList& leftOut, const ZipProgress& progress)
{
    os::FileSystem& files = os::localFileSystem();
    const QString partial = archive + ".packing";
    files.remove(partial);
    try {
        packInto(files, folder, partial, {.leftOut = leftOut, .progress = progress}, {partial, archive});
    } catch (const Failure&) {
        files.remove(partial);
        throw;
    }
    // The archive appears whole, or not at all.
    if (!files.rename(partial, archive))
        throw failed(archive, "It could not be put in its place.");
}

} // namespace borvantis::archive
