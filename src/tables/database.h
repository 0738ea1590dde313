#pragma once

#include "platform/store/store.h"

namespace borvantis {

/// The name of every database's container, without its ".DBC".
inline const QString containerName = QStringLiteral("Borvantis");

/// An open database: the folder of tables, and the way to the companion products that its parameters name.
/// It holds the container for as long as it lives, which is how a pack, an update or a back-up knows of it.
class Database : public TableFolder {
    class KeptCompanions;

public:
    /// The container's name is filled in. Throws TableMissing, TableInUse or TableDamaged.
    explicit Database(const QString& folder, FolderOptions options = {});

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    /// The companion product's folder, open for as long as the result lives. Nothing if the folder is not set or
    /// lacks this table: both products are optional, and every feature then does without.
    ///
    ///     if (auto quennick = db.companion(QRVDOCS))
    ///         documents = (*quennick)[QRVDOCS].by(tags::QRVDOCS1).under(type, code).toVector();
    ///
    /// While steps are kept, the folder is opened once in the user's step and closed where the step ends at rest:
    /// a save may look up its job a dozen times, and opening a folder and a table costs some thirty round trips.
    std::optional<TableFolder> companion(const TableDefinition& table) const;

    /// While one lives, the companions' folders that the user's steps open stay open from one step to the next,
    /// for a form that looks up the companion at each of the user's moves: a folder and its tables cost a score of
    /// round trips to open on a shared drive. Each step still lists the folder afresh and rereads what it reads,
    /// so what the companion's users change shows at the next step. A form holds one for as long as it is open.
    class CompanionsHeld {
    public:
        CompanionsHeld(CompanionsHeld&&) = delete;
        ~CompanionsHeld();

    private:
        friend class Database;
        explicit CompanionsHeld(KeptCompanions& kept);

        KeptCompanions& kept_;
    };
    [[nodiscard]] CompanionsHeld holdCompanions() const { return CompanionsHeld(*companions_); }

    /// A folder as it was stored, perhaps by a PC with drive letters, as a path of this machine ending in "/".
    /// The empty text stays empty.
    QString localFolder(const QString& stored) const;

    /// Knows where this site's drives and shares are mounted. When not set, none is.
    std::function<QString(const QString& stored)> pathMapping;

private:
    std::unique_ptr<KeptCompanions> companions_;
};

} // namespace borvantis
