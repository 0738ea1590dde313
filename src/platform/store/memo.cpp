/*
 * Memo values either hold their bytes or name a block in a memo file, which is read at each use;
 * text has its line ends converted on the way in and out.
 */
#include "platform/store/memo.h"

#include "platform/store/format/memo_file.h"
#include "platform/values/code_page.h"

#include <map>

namespace borvantis {

QByteArray MemoValue::bytes() const
{
    return file_ ? file_->read(block_) : held_;
}

void readAhead(const std::vector<const MemoValue*>& memos)
{
    std::map<const store::MemoFile*, std::vector<std::uint32_t>> blocks;
    for (const MemoValue* memo : memos) {
        if (memo->file_ && memo->block_ != 0)
            blocks[memo->file_.get()].push_back(memo->block_);
    }
    for (const auto& [file, ofFile] : blocks)
        file->readAhead(ofFile);
}

bool operator==(const MemoValue& left, const MemoValue& right)
{
    return left.isStoredWith(right) || left.bytes() == right.bytes();
}

// Both forms of line end become "\n" first; without that, "\r\n" would turn into "\r\r\n".
Memo::Memo(const QString& text)
    : MemoValue(QByteArray::fromStdString(toCodePage(text)).replace("\r\n", "\n").replace("\n", "\r\n"))
{}

QString Memo::str() const
{
    return fromCodePage(bytes().replace("\r\n", "\n").toStdString());
}

bool Memo::operator==(const Memo& other) const
{
    return isStoredWith(other) || str() == other.str();
}

} // namespace borvantis
