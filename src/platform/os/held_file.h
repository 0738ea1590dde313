#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace borvantis::os {

enum class Hold { shared, exclusive };

/// A file kept open under a lock, which says "I am still here" to other programs and workstations.
/// The lock goes when the object or the program ends, however it ends. Two holds in one program exclude each other
/// just as those of two programs do.
class HeldFile {
public:
    /// Creates the file if it is missing. Gives nothing, without waiting, while another hold stands in the way.
    /// Throws Failure if the file cannot be opened.
    static std::optional<HeldFile> tryHold(const QString& path, Hold hold);

    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&& other) noexcept;
    ~HeldFile();

    const QString& path() const { return path_; }

    /// Replaces the content in place, so that the hold stays. Throws Failure.
    void write(const QByteArray& content);

private:
    HeldFile(QString path, int descriptor) : path_(std::move(path)), descriptor_(descriptor) {}

    QString path_;
    int descriptor_;
};

/// Whether the file is there and someone holds it.
bool isHeld(const QString& path);

/// Deletes a file that nobody holds. True if the file is gone afterwards, or never was there.
bool tryToDelete(const QString& path);

/// Removes a mark that was left behind: an empty plain file that nobody holds. A link is never followed, nor
/// removed, and nor is anything else. True if the file was removed.
bool removeAbandonedMark(const QString& path);

} // namespace borvantis::os
