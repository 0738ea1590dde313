#include "database/rules/database_list.h"

#include "common/product.h"
#include "platform/values/checks.h"
#include "tables/database.h"
#include "tables/project.h"

namespace borvantis {

const TagOf<database::ListEntry> tags::DTAFILES = tag("DTAFILES", &database::ListEntry::desc);

} // namespace borvantis

namespace borvantis::database {

// Kept in the file BVTFILES.DBF, but entered in the container under the name by which other programs look for it.
const TableOf<ListEntry> DTAFILES{
    "BVTFILES",
    {column("DESC", &ListEntry::desc), column("PATH", &ListEntry::path)},
    {tags::DTAFILES},
};

namespace {

/// The title of the database in a folder; nothing if it holds none that can be read.
std::optional<Text<80>> titleOfDatabase(os::FileSystem& files, const QString& folder)
try {
    const Database db(folder, {.access = Access::readOnly, .files = &files});
    const Structure structure = db.structureOf(BVTPJ.name());
    const TableColumn* number = structure.column("PROJECTNO");
    if (!number || number->type != ColumnType::text)
        return std::nullopt;
    const auto record = db[BVTPJ].first();
    return record ? record->projTitle : Text<80>();
} catch (const Failure&) {
    return std::nullopt;
}

/// A path that was cut would name another folder.
Text<250> whole(const QString& path)
{
    if (path.size() > Text<250>::width)
        throw Refusal("Sorry the path you have specified is NOT valid");
    return path;
}

bool isOnFloppyDrive(const QString& path)
{
    return path.startsWith("A:", Qt::CaseInsensitive) || path.startsWith("B:", Qt::CaseInsensitive);
}

} // namespace

DatabaseList::DatabaseList(os::FileSystem& files, const QString& docLocation, os::Mounts mounts)
    : folder_(docLocation, {.container = "BVTFiles",
                            .create = true,
                            .files = &files,
                            .patience = std::chrono::seconds(1),
                            .listedAs = {{DTAFILES.name(), "DTAFILES"}}}),
      mounts_(std::move(mounts))
{
    if (!folder_.has(DTAFILES.name())) {
        folder_.create(DTAFILES);
        return;
    }
    try {
        folder_.reindex(DTAFILES.name(), DTAFILES.structure().tags);
        folder_.pack(DTAFILES.name());
    } catch (const TableInUse&) {
        // Another workstation shares the list; it is packed at some later start.
    }
}

Stored<ListEntry> DatabaseList::addNew(const Text<60>& desc, const QString& basePath, const QString& path)
{
    if (path == basePath)
        throw Refusal("You Must Specify a Unique Database Abbreviation", "Error");
    Transaction transaction(folder_, DTAFILES);
    if (entries().contains(desc))
        throw Refusal("A Database with this Description Already Exists", "Error");
    if (listsPath(path))
        throw Refusal("An Entry For This Database Already Exists", "Error");
    auto entry = append({desc, whole(path)});
    transaction.commit();
    return entry;
}

Stored<ListEntry> DatabaseList::placeholder()
{
    const auto left = entries().startingWith(newDatabase).first();
    return left ? *left : append({newDatabase, {}});
}

void DatabaseList::save(const Edit<ListEntry>& edit)
{
    const ListEntry& entry = edit.edited;
    if (entry.desc.startsWith(newDatabase))
        throw Refusal("You must change the description to something more meaningful!", "Error");
    if (isOnFloppyDrive(entry.path.trimmed())) {
        throw Refusal(systemName + " will not allow a Database to be created on either an A: or B: drive\n\n"
                                   "This is because it will be too slow, and very limited in size\n\n"
                                   "Select another location and retry");
    }
    Transaction transaction(folder_, DTAFILES);
    if (entry.desc != edit.loaded.desc && entries().contains(entry.desc))
        throw Refusal("Sorry a Database with this description Already Exists", "Error");
    transaction.apply(edit);
    transaction.commit();
}

void DatabaseList::remove(const Stored<ListEntry>& entry)
{
    Transaction transaction(folder_, DTAFILES);
    transaction.remove(entry);
    transaction.commit();
}

ScanResult DatabaseList::scan(const QString& path, const std::function<void(const QString&)>& adding,
                              const std::function<void(int possibilities)>& found)
{
    const QString base = local(asFolder(path));
    if (base.isEmpty() || !QFileInfo(base).isDir())
        throw Refusal("Sorry the path you have specified is NOT valid");
    QStringList names = os::foldersIn(base) + os::filesIn(base);
    names.removeIf([](const QString& name) { return name.contains('.'); });
    if (names.isEmpty())
        throw Refusal("Sorry - No Database Folders Found in specified location", "No Data");

    ScanResult result{.possibilities = static_cast<int>(names.size())};
    if (found)
        found(result.possibilities);
    for (const QString& name : names) {
        const QString folder = asFolder(path) + name + '/';
        const auto title = titleOfDatabase(*folder_.options().files, local(folder));
        if (!title || !inCodePage(folder) || folder.size() > Text<250>::width)
            continue;
        if (listsPath(folder)) {
            ++result.alreadyListed;
            continue;
        }
        if (adding)
            adding(title->trimmed());
        append({Text<60>(*title), folder});
        ++result.added;
    }
    return result;
}

void DatabaseList::followRename(const QString& from, const QString& to)
{
    const QString former = local(from);
    Transaction transaction(folder_, DTAFILES);
    for (auto& entry : folder_[DTAFILES]) {
        const QString path = local(entry.path.str());
        if (path.startsWith(former)) {
            entry.path = whole(to + path.mid(former.size()));
            transaction.update(entry);
        }
    }
    transaction.commit();
}

QString DatabaseList::local(const QString& path) const
{
    return path.isEmpty() ? path : os::localPath(path, mounts_);
}

bool DatabaseList::listsPath(const QString& path) const
{
    const QString wanted = local(path);
    for (const auto& entry : entries()) {
        if (local(entry.path.str()).startsWith(wanted))
            return true;
    }
    return false;
}

Stored<ListEntry> DatabaseList::append(const ListEntry& entry)
{
    Transaction transaction(folder_, DTAFILES);
    auto stored = transaction.append(DTAFILES, entry);
    transaction.commit();
    return stored;
}

QString asFolder(const QString& path)
{
    const QString folder = withoutTrailingBlanks(path);
    const bool complete = folder.isEmpty() || folder.endsWith(':') || folder.endsWith('/') || folder.endsWith('\\');
    return complete ? folder : folder + '/';
}

} // namespace borvantis::database
