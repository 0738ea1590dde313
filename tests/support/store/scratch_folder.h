#pragma once

#include "platform/store/store.h"

#include <QTemporaryDir>

#include <ostream>

namespace borvantis {

inline void PrintTo(const Memo& memo, std::ostream* out)
{
    *out << '"' << memo.str().toStdString() << '"';
}

namespace test {

/// An empty folder that is removed at the end of the test.
class ScratchFolder {
public:
    QString path() const { return folder_.path(); }
    QString path(const QString& name) const { return folder_.filePath(name); }

    /// Each call is another workstation. Unless the options name a file system, nothing waits for the disc.
    TableFolder open(FolderOptions options = {}) const
    {
        if (options.files == &os::localFileSystem())
            options.files = &os::unsyncedFileSystem();
        return TableFolder(path(), options);
    }

private:
    QTemporaryDir folder_;
};

} // namespace test

} // namespace borvantis
