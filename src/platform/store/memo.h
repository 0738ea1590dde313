#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace borvantis {

namespace store {
class MemoFile;
}

/// What a memo or picture column holds. It is read from the memo file only when asked for, each time, and can
/// still be read after its table has been closed. Copies are cheap.
class MemoValue {
public:
    MemoValue() = default;
    explicit MemoValue(QByteArray bytes) : held_(std::move(bytes)) {}
    MemoValue(std::shared_ptr<store::MemoFile> file, std::uint32_t block) : file_(std::move(file)), block_(block) {}

    /// Exactly as stored.
    QByteArray bytes() const;
    bool isEmpty() const { return bytes().isEmpty(); }

    /// Reads nothing when both are the same stored memo.
    friend bool operator==(const MemoValue& left, const MemoValue& right);

    /// Reads these memos ahead for a page of rows that shows them. While the step keeps what its reads learn, the
    /// stretches of their file that lie close together come in one call, and each memo is then read from what was
    /// kept: the post towns of a page of suppliers cost a call or two on a shared drive, not one for each row.
    friend void readAhead(const std::vector<const MemoValue*>& memos);

protected:
    bool isStoredWith(const MemoValue& other) const { return file_ && file_ == other.file_ && block_ == other.block_; }

private:
    QByteArray held_;
    std::shared_ptr<store::MemoFile> file_;
    std::uint32_t block_ = 0;
};

void readAhead(const std::vector<const MemoValue*>& memos);

/// Text of any length. Lines end in "\n" here and in CR LF on disc.
class Memo : public MemoValue {
public:
    Memo() = default;
    /// Throws Failure for a character that the code page lacks.
    Memo(const QString& text);
    Memo(const char* text) : Memo(QString(text)) {}

    QString str() const;
    /// Without blanks and line ends on either side.
    QString trimmed() const { return str().trimmed(); }
    bool isBlank() const { return trimmed().isEmpty(); }

    bool operator==(const Memo& other) const;
    bool operator==(const QString& text) const { return str() == text; }
    bool operator==(const char* text) const { return str() == QString(text); }
};

/// The bytes of a picture column.
class PictureBytes : public MemoValue {
public:
    PictureBytes() = default;
    PictureBytes(QByteArray bytes) : MemoValue(std::move(bytes)) {}
};

} // namespace borvantis
