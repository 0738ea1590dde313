#pragma once

#include "database/rules/lock_file.h"
#include "platform/archive/zip_archive.h"

#include <memory>
#include <optional>

namespace borvantis {

struct Context;
class Progress;

namespace maintenance {

/// The database of this workstation, taken for itself alone: its own hold is let go, LOCKED.DCT is made and the
/// container opened so that no other workstation is in it or can enter, until this ends and the user's hold is
/// taken again. Nothing if another is in it, which the user has then been told.
class ExclusiveUse {
public:
    static std::unique_ptr<ExclusiveUse> take(Context& context);
    /// The same, telling the user this when another is in it.
    static std::unique_ptr<ExclusiveUse> take(Context& context, const QString& refusal);
    ExclusiveUse(Context& context, const QString& folder);
    ExclusiveUse(const ExclusiveUse&) = delete;
    ~ExclusiveUse();

    database::LockedDatabase& db() { return *db_; }
    /// Lets go without opening the database again, as when the program is to end.
    void endProgramAfter() { reopens_ = false; }

private:
    Context& context_;
    QString folder_;
    std::optional<database::LockedDatabase> db_;
    bool reopens_ = true;
};

/// Shows a bar that follows the bytes done, from the first report on.
class ZipBar {
public:
    ZipBar(Context& context, const QString& text);
    ~ZipBar();
    archive::ZipProgress reporter();

private:
    Context& context_;
    QString text_;
    std::unique_ptr<Progress> progress_;
    qint64 shown_ = 0;
};

} // namespace maintenance
} // namespace borvantis
