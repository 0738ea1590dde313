#pragma once

// What the store throws besides os::FileError. Each text names the file or the column.

#include "platform/values/failure.h"

namespace borvantis {

/// Someone else has the table open in a way that excludes us, or kept a lock for longer than we wait.
class TableInUse : public Failure {
public:
    explicit TableInUse(const QString& file) : Failure(file + " is in use by another user. Please try again.") {}
};

/// A file, a tag or a column that is not there.
class TableMissing : public Failure {
public:
    explicit TableMissing(const QString& what) : Failure(what + " does not exist.") {}
};

class TableDamaged : public Failure {
public:
    TableDamaged(const QString& file, const QString& fault) : Failure(file + " is damaged: " + fault + ".") {}
};

/// The folder is read-only or another program's, or the table has a tag that we could not keep in step.
class WriteRefused : public Failure {
public:
    WriteRefused(const QString& file, const QString& reason) : Failure(file + " cannot be changed: " + reason + ".") {}
};

/// Thrown before anything is written.
class NumberTooWide : public Failure {
public:
    NumberTooWide(const QString& number, const QString& column)
        : Failure("The number " + number + " is too large for " + column + ".")
    {}
};

} // namespace borvantis
