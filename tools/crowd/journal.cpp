// Writing a workstation's journal: whole lines, and the acknowledgements synced to the disc.

#include "crowd/journal.h"

#include "platform/values/failure.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace borvantis::crowd {

// With O_APPEND and no O_TRUNC a journal that exists already is continued, not emptied.
Journal::Journal(const QString& path)
    : file_(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644))
{
    if (file_ < 0)
        throw Failure("Cannot write " + path);
}

Journal::~Journal()
{
    ::close(file_);
}

void Journal::write(const QStringList& fields, bool synced)
{
    // A line break inside a field becomes a space, so one call adds one line.
    QByteArray line = fields.join('\t').replace('\n', ' ').toUtf8() + '\n';
    // write may take fewer bytes than asked; the loop sends the rest from where it stopped.
    for (qsizetype done = 0; done < line.size();) {
        const ssize_t wrote = ::write(file_, line.constData() + done, static_cast<std::size_t>(line.size() - done));
        if (wrote <= 0)
            throw Failure("The journal cannot be written");
        done += wrote;
    }
    if (synced)
        ::fdatasync(file_);
}

} // namespace borvantis::crowd
