#include "tables/database.h"

#include "platform/os/paths.h"
#include "platform/store/steps.h"
#include "tables/companions.h"
#include "tables/parameters.h"

#include <map>

namespace borvantis {

namespace {

FolderOptions withContainer(FolderOptions options)
{
    options.container = containerName;
    return options;
}

} // namespace

/// The companions' folders that the user's step has opened, with what it has learnt of the tables in them, until
/// the step ends at rest. Each look-up rereads its rows as any read does in a step, so what the companion's users
/// commit shows at the next step; between steps nothing is held open, so the companion product may have its tables
/// to itself, unless a form holds them: then only what the step learnt of each folder's files is forgotten.
class Database::KeptCompanions final : public KeptUntilRest {
public:
    struct Folder {
        std::optional<QStringList> files; ///< as listed in this step
        std::optional<TableFolder> open;  ///< none if the folder is empty or missing
    };

    Folder& in(const QString& path)
    {
        enlist();
        return folders_[path];
    }

    void hold() { ++holders_; }
    /// The last holder going lets the folders go where the step ends at rest, never under a read.
    void release()
    {
        if (--holders_ == 0)
            enlist();
    }

private:
    void letGoAtRest() noexcept override
    {
        if (holders_ == 0) {
            folders_.clear();
            return;
        }
        for (auto& [path, folder] : folders_)
            folder.files.reset();
    }

    std::map<QString, Folder> folders_;
    int holders_ = 0;
};

Database::CompanionsHeld::CompanionsHeld(KeptCompanions& kept) : kept_(kept)
{
    kept_.hold();
}

Database::CompanionsHeld::~CompanionsHeld()
{
    kept_.release();
}

Database::Database(const QString& folder, FolderOptions options)
    : TableFolder(folder, withContainer(std::move(options))), companions_(std::make_unique<KeptCompanions>())
{}

Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

std::optional<TableFolder> Database::companion(const TableDefinition& table) const
{
    const QString path = localFolder(&table == &QRVUSR ? morrowdeskFolder(*this) : quennickFolder(*this));
    if (path.isEmpty())
        return std::nullopt;
    const auto opened = [&] {
        return TableFolder(path, {.access = isReadOnly() ? Access::readOnly : Access::shared,
                                  .foreign = true,
                                  .files = options().files,
                                  .patience = options().patience});
    };
    if (!areStepsKept()) {
        if (options().files->list(path).isEmpty())
            return std::nullopt;
        auto folder = opened();
        if (!folder.has(table.name()))
            return std::nullopt;
        return folder;
    }

    // The folder is listed once in the step, and what the listing shows is taken for the whole of it.
    KeptCompanions::Folder& kept = companions_->in(path);
    if (!kept.files) {
        kept.files = options().files->list(path);
        if (kept.files->isEmpty())
            kept.open.reset();
        else if (!kept.open)
            kept.open = opened();
    }
    const QString file = QString::fromStdString(table.name()) + ".DBF";
    if (!kept.open || !kept.files->contains(file, Qt::CaseInsensitive))
        return std::nullopt;
    return kept.open->sharing();
}

QString Database::localFolder(const QString& stored) const
{
    QString path = stored.trimmed();
    if (path.isEmpty())
        return path;
    path = pathMapping ? pathMapping(path) : os::localPath(path);
    return os::withClosingSlash(path);
}

} // namespace borvantis
