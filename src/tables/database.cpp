#include "tables/database.h"

#include "platform/os/paths.h"
#include "tables/companions.h"
#include "tables/parameters.h"

namespace borvantis {

namespace {

FolderOptions withContainer(FolderOptions options)
{
    options.container = containerName;
    return options;
}

} // namespace

Database::Database(const QString& folder, FolderOptions options)
    : TableFolder(folder, withContainer(std::move(options)))
{}

std::optional<TableFolder> Database::companion(const TableDefinition& table) const
{
    const QString path = localFolder(&table == &QRVUSR ? morrowdeskFolder(*this) : quennickFolder(*this));
    if (path.isEmpty() || options().files->list(path).isEmpty())
        return std::nullopt;

    TableFolder folder(path, {.access = isReadOnly() ? Access::readOnly : Access::shared,
                              .foreign = true,
                              .files = options().files,
                              .patience = options().patience});
    if (!folder.has(table.name()))
        return std::nullopt;
    return folder;
}

QString Database::localFolder(const QString& stored) const
{
    QString path = stored.trimmed();
    if (path.isEmpty())
        return path;
    path = pathMapping ? pathMapping(path) : os::localPath(path);
    return path.endsWith('/') ? path : path + '/';
}

} // namespace borvantis
