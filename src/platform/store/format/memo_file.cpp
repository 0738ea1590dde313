#include "platform/store/format/memo_file.h"

#include "platform/store/format/bytes.h"

#include <set>

namespace borvantis::store {
namespace {

constexpr std::size_t headerSize = 512;
constexpr std::size_t prefixSize = 8;
constexpr std::size_t ourBlockSize = 64;
constexpr std::uint32_t textType = 1;
/// Most memos are this short, and are read in one call.
constexpr std::size_t firstRead = 512;
constexpr std::uint64_t stretchSize = 16 << 10;
constexpr std::size_t mostKeptBytes = 1 << 20;

} // namespace

MemoFile::MemoFile(SharedFile file, Charset charset)
    : file_(std::move(file)), charset_(charset), blockSize_(big(file_.read(6, 2).data(), 2))
{
    if (blockSize_ == 0)
        file_.damaged("its block size is 0");
}

std::string MemoFile::emptyFile()
{
    std::string header(headerSize, '\0');
    putBig(&header[0], 4, headerSize / ourBlockSize);
    putBig(&header[6], 2, ourBlockSize);
    return header;
}

QByteArray MemoFile::read(std::uint32_t block) const
{
    const std::uint64_t start = block * blockSize_;
    std::string bytes = keeping_ ? keptFrom(start, firstRead) : std::string();
    // Another program may have added the memo since the stretch was read.
    if (bytes.size() < prefixSize)
        bytes = file_.readUpTo(start, firstRead);
    if (start < headerSize || bytes.size() < prefixSize)
        file_.damaged("a memo lies outside it");
    const bool isText = big32(&bytes[0]) == textType;
    const std::size_t length = big32(&bytes[4]);
    // One that runs into the next stretch takes it from what was kept, or reads it, for no more calls than reading
    // the rest of the memo would cost.
    if (keeping_ && prefixSize + length > bytes.size() && prefixSize + length <= bytes.size() + stretchSize)
        bytes = keptFrom(start, prefixSize + length);
    if (prefixSize + length <= bytes.size())
        bytes = bytes.substr(prefixSize, length);
    else if (start + prefixSize + length <= file_->size())
        bytes = file_.read(start + prefixSize, length);
    else
        file_.damaged("a memo runs past its end");
    return QByteArray::fromStdString(isText ? charset_.imported(std::move(bytes)) : bytes);
}

void MemoFile::keepReads(bool kept) const
{
    keeping_ = kept;
    stretches_.clear();
    stretchBytes_ = 0;
}

void MemoFile::readAhead(const std::vector<std::uint32_t>& blocks) const
{
    if (!keeping_)
        return;
    std::set<std::uint64_t> wanted;
    for (const std::uint32_t block : blocks) {
        // The stretches that keptFrom() will want for it.
        const std::uint64_t start = std::uint64_t(block) * blockSize_;
        // and the one after, in which a long memo ends, which costs no call of its own among stretches together
        for (std::uint64_t at = start / stretchSize * stretchSize; at < start + firstRead + stretchSize;
             at += stretchSize) {
            if (!stretches_.contains(at))
                wanted.insert(at);
        }
    }
    // The stretches between two wanted ones cost less than another round trip while there is one at most.
    constexpr std::uint64_t widestGap = 2 * stretchSize;
    for (auto first = wanted.begin(); first != wanted.end();) {
        auto last = first;
        while (std::next(last) != wanted.end() && *std::next(last) - *last <= widestGap)
            ++last;
        const std::uint64_t length = *last + stretchSize - *first;
        if (stretchBytes_ + length > mostKeptBytes)
            return; // the rest are read one by one, as they are asked for
        const std::string bytes = file_.readUpTo(*first, length);
        for (std::uint64_t at = *first; at <= *last && at - *first < bytes.size(); at += stretchSize) {
            if (stretches_.try_emplace(at, bytes.substr(at - *first, stretchSize)).second)
                stretchBytes_ += stretchSize;
        }
        first = std::next(last);
    }
}

std::string MemoFile::keptFrom(std::uint64_t start, std::size_t wanted) const
{
    std::string bytes;
    for (std::uint64_t at = start / stretchSize * stretchSize; bytes.size() < wanted; at += stretchSize) {
        auto stretch = stretches_.find(at);
        if (stretch == stretches_.end()) {
            if (stretchBytes_ + stretchSize > mostKeptBytes) {
                stretches_.clear();
                stretchBytes_ = 0;
            }
            stretch = stretches_.emplace(at, file_.readUpTo(at, stretchSize)).first;
            stretchBytes_ += stretchSize;
        }
        const std::size_t from = start > at ? start - at : 0;
        if (from < stretch->second.size())
            bytes.append(stretch->second, from);
        if (stretch->second.size() < stretchSize)
            break; // the end of the file
    }
    return bytes;
}

bool MemoFile::store(const std::vector<Record*>& records)
{
    struct Placed {
        Record* record;
        const Field* field;
        std::uint64_t block; ///< counted from the first new one
    };
    std::vector<Placed> placed;
    std::string blocks;
    for (Record* record : records) {
        auto& memos = RecordAccess::newMemos(*record);
        if (memos.empty())
            continue;
        for (const Field& field : RecordAccess::layout(*record).fields) {
            const auto memo = memos.find(static_cast<int>(field.offset));
            if (memo == memos.end())
                continue;
            const std::string bytes = memo->second.bytes().toStdString();
            field.setBlock(RecordAccess::bytes(*record), 0);
            if (bytes.empty())
                continue;
            const bool isText = field.type == ColumnType::memo;
            placed.push_back({record, &field, blocks.size() / blockSize_});
            blocks += bigBytes(4, isText ? textType : 0) + bigBytes(4, bytes.size());
            blocks += isText ? charset_.exported(bytes) : bytes;
            blocks.resize((blocks.size() + blockSize_ - 1) / blockSize_ * blockSize_);
        }
        memos.clear();
    }
    if (placed.empty())
        return false;

    // Programs differ in which byte they lock. The first comes last: over SMB it makes others' reads fail.
    const HeldLock locks[] = {file_.lock({0x7FFF'FFFE}), file_.lock({0x4000'0000}), file_.lock({0})};
    const std::uint64_t first = big32(file_.read(0, 4).data());
    if (first * blockSize_ < headerSize)
        file_.damaged("its next free block lies in its header");
    file_.requireRoom(first * blockSize_ + blocks.size());
    file_->write(first * blockSize_, blocks);
    file_->write(0, bigBytes(4, first + blocks.size() / blockSize_));
    for (const Placed& memo : placed)
        memo.field->setBlock(RecordAccess::bytes(*memo.record), static_cast<std::uint32_t>(first + memo.block));
    return true;
}

} // namespace borvantis::store
