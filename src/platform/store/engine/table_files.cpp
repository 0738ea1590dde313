#include "platform/store/engine/table_files.h"

#include "platform/store/errors.h"
#include "platform/store/format/bytes.h"
#include "platform/store/format/tree.h"

namespace borvantis::store {
namespace {

constexpr std::uint64_t headerLock = 0x7FFF'FFFE;
constexpr std::uint64_t plainHeaderLock = 0x4000'0000; ///< as some programs lock a table without an index
constexpr std::uint64_t lowestRowLock = 0x77FF'FFFF;
constexpr os::ByteRange inUseMark{0x7FFF'FFFF};
// Our own two lie beyond any byte that other programs lock.
constexpr os::ByteRange writerLock{0x1'0000'0000};
constexpr os::ByteRange plainLatch{0x1'0000'0002};

/// The system searches a file's locks one by one, so beyond this many we try for the whole file.
constexpr std::size_t manyRowLocks = 256;
constexpr std::size_t stretchBytes = 256 << 10;
/// A step that runs longer lets writers in now and then: they wait only so long before they give up.
constexpr auto longestKeep = std::chrono::milliseconds(200);
constexpr std::size_t mostKeptBytes = 1 << 20;

os::LockKind kindOf(Opening opening)
{
    return opening.exclusive ? os::LockKind::exclusive : os::LockKind::shared;
}

SharedFile openClaimed(const QString& folder, const QString& name, const FolderOptions& options, Opening opening)
{
    auto file = openShared(folder + '/' + name, options);
    if (!file) {
        if (const QString spelt = findFile(options.files->list(folder), name); !spelt.isEmpty())
            file = openShared(folder + '/' + spelt, options);
    }
    if (!file)
        throw TableMissing(folder + '/' + name);
    if (opening.exclusive && !file->isWritable())
        throw WriteRefused(file->path(), "it is read-only");
    if (!(*file)->tryClaim(kindOf(opening)))
        throw TableInUse(file->path());
    return std::move(*file);
}

} // namespace

bool isContainerName(std::string_view table)
{
    return upperName(table).ends_with(".DBC");
}

QString fileNameOf(std::string_view table, FileRole role)
{
    static constexpr const char* extensions[2][3] = {{".DBF", ".FPT", ".CDX"}, {".DBC", ".DCT", ".DCX"}};
    const bool container = isContainerName(table);
    table.remove_suffix(container ? 4 : 0);
    return QString::fromStdString(std::string(table)) + extensions[container][static_cast<int>(role)];
}

QString findFile(const QStringList& names, const QString& name)
{
    if (names.contains(name))
        return name;
    for (const QString& other : names) {
        if (other.compare(name, Qt::CaseInsensitive) == 0)
            return other;
    }
    return {};
}

std::optional<SharedFile> openShared(const QString& path, const FolderOptions& options)
{
    std::unique_ptr<os::File> file;
    bool writable = true;
    try {
        file = options.files->open(path, os::OpenMode::write);
    } catch (const os::NotPermitted&) {
        file = options.files->open(path, os::OpenMode::read);
        writable = false;
    }
    if (!file)
        return std::nullopt;
    return SharedFile(std::move(file), path, options.patience, writable);
}

TableFiles::TableFiles(const QString& folder, const std::string& table, const FolderOptions& options, Opening opening)
    : opening(opening),
      rows(openClaimed(folder, fileNameOf(table, FileRole::rows), options, opening)),
      inUse_(rows.tryLock(inUseMark, kindOf(opening)))
{
    if (!inUse_)
        throw TableInUse(rows.path());
    const auto read = std::make_shared<Layout>(Layout::read(rows, table));
    layout = read;
    const std::uint64_t end = read->offsetOf(little(&read->header[Layout::countOffset], 4) + 1);
    if (!opening.afterCrash && end > rows->size())
        rows.damaged("it holds fewer rows than its header says");
    if (read->hasMemos()) {
        read->memos = std::make_shared<MemoFile>(
            openClaimed(folder, fileNameOf(table, FileRole::memos), options, opening), read->charset);
    }
    if (read->hasIndex() && opening.withIndex)
        index.emplace(openClaimed(folder, fileNameOf(table, FileRole::index), options, opening), *read);
}

TableFiles::~TableFiles()
{
    letGoOfStep();
    // Rows that were read keep the memo file open, which must not stand in anyone's way.
    if (layout->memos)
        layout->memos->file()->dropClaim();
}

RowNumber TableFiles::rowCount() const
{
    return little32(rows.read(Layout::countOffset, 4).data());
}

RowNumber TableFiles::keptRowCount()
{
    if (!kept_)
        return rowCount();
    if (!keptCount_)
        keptCount_ = rowCount();
    return *keptCount_;
}

const std::string* TableFiles::keptRow(RowNumber row) const
{
    const auto found = keptRows_.find(row);
    return found == keptRows_.end() ? nullptr : &found->second;
}

void TableFiles::keepRow(RowNumber row, const std::string& bytes)
{
    if (!kept_ || keptBytes_ + bytes.size() > mostKeptBytes)
        return;
    keptBytes_ += bytes.size();
    keptRows_.insert_or_assign(row, bytes);
}

void TableFiles::writeRowCount(RowNumber count) const
{
    rows->write(Layout::dateOffset, changeDate(*layout) + littleBytes(4, count));
}

void TableFiles::dateChange()
{
    if (const std::string today = changeDate(*layout); std::exchange(dated_, today) != today)
        rows->write(Layout::dateOffset, today);
}

std::string TableFiles::readRows(RowNumber first, std::size_t count) const
{
    if (first == 0)
        rows.damaged("it has no row 0");
    return rows.read(layout->offsetOf(first), count * layout->rowLength);
}

void TableFiles::forEachRow(const std::function<void(std::string_view, RowNumber)>& visit,
                            const RowProgress& progress) const
{
    const std::size_t total = rowCount();
    const std::size_t length = layout->rowLength;
    for (std::size_t done = 0; done < total;) {
        const std::string stretch = readRows(RowNumber(done + 1), std::min(total - done, stretchBytes / length));
        for (std::size_t at = 0; at < stretch.size(); at += length)
            visit({stretch.data() + at, length}, RowNumber(++done));
        if (progress)
            progress(done, total);
    }
}

HeldLock TableFiles::latch(os::LockKind kind)
{
    if (opening.exclusive) {
        if (index)
            index->useAlone();
        return {};
    }
    if (kind == os::LockKind::exclusive || !areStepsKept()) {
        letGoOfStep();
        return take(kind);
    }
    if (kept_ && std::chrono::steady_clock::now() - keptSince_ < longestKeep)
        return {};
    letGoOfStep();
    kept_ = take(kind);
    keptSince_ = std::chrono::steady_clock::now();
    enlist();
    if (layout->memos)
        layout->memos->keepReads(true);
    return {};
}

HeldLock TableFiles::take(os::LockKind kind)
{
    return index ? index->lock(kind) : rows.lock(plainLatch, kind);
}

void TableFiles::letGoOfStep() noexcept
{
    leave();
    if (kept_ && layout->memos)
        layout->memos->keepReads(false);
    kept_ = {};
    keptCount_.reset();
    keptRows_.clear();
    keptBytes_ = 0;
}

HeldLock TableFiles::lockForWriting() const
{
    if (!rows.isWritable())
        throw WriteRefused(rows.path(), "it is read-only");
    return opening.exclusive ? HeldLock() : rows.lock(writerLock);
}

Tag& TableFiles::tag(std::string_view name)
{
    const std::string upper = upperName(name);
    const auto described = [&] { return "Tag " + QString::fromStdString(upper) + " of " + rows.path(); };
    for (Tag& tag : tags()) {
        if (tag.name != upper)
            continue;
        if (tag.terms.empty())
            throw Failure(described() + " has a key that is not understood.");
        return tag;
    }
    throw TableMissing(described());
}

std::vector<Node> TableFiles::collectKeys(const std::vector<Tag*>& tags, const RowProgress& progress) const
{
    std::vector<KeyCollector> collectors;
    for (const Tag* tag : tags)
        collectors.emplace_back(*tag);
    forEachRow(
        [&](std::string_view row, RowNumber number) {
            for (KeyCollector& collector : collectors)
                collector.add(row, number);
        },
        progress);
    std::vector<Node> entries;
    for (KeyCollector& collector : collectors)
        entries.push_back(collector.takeSorted());
    return entries;
}

void RowLocks::lockHeader()
{
    if (files_.opening.exclusive || hasHeader_)
        return;
    held_.push_back(files_.rows.lock({headerLock}));
    if (!files_.layout->hasIndex())
        held_.push_back(files_.rows.lock({plainHeaderLock}));
    hasHeader_ = true;
}

void RowLocks::lockRows(RowNumber first, RowNumber count)
{
    if (files_.opening.exclusive || hasAllRows_ || (count == 1 && rows_.contains(first)))
        return;
    const Layout& layout = *files_.layout;
    if (rows_.size() % manyRowLocks == manyRowLocks - 1) {
        const std::uint64_t start = layout.hasIndex() ? lowestRowLock : plainHeaderLock + 1;
        if (auto all = files_.rows.tryLock({start, headerLock - start})) {
            held_.push_back(std::move(all));
            hasAllRows_ = true;
            return;
        }
    }
    held_.push_back(files_.rows.lock({headerLock - (first + count - 1), count}));
    if (!layout.hasIndex())
        held_.push_back(
            files_.rows.lock({plainHeaderLock + layout.offsetOf(first), (count - 1) * layout.rowLength + 1}));
    rows_.insert(first);
}

} // namespace borvantis::store
