/*
 * Makes the tables that a database lacks and packs those that it has, in one pass for new and
 * existing databases alike. TableMaker first goes through firstTables() in order and reports its
 * progress, then makes the other tables that belong to the database's version, and last packs
 * whatever it has not yet handled. New tables are given the structure of the database's own
 * version, and some of them their first rows. makeOrPackTables() clears leftover files once the
 * run has succeeded.
 */
#include "database/rules/creation.h"

#include "common/passwords.h"
#include "common/product.h"
#include "database/rules/defaults.h"
#include "database/rules/version.h"
#include "tables/dormant.h"
#include "tables/parameters.h"
#include "tables/payments.h"
#include "tables/project.h"
#include "tables/schema.h"
#include "tables/users.h"
#include "tables/variations.h"

namespace borvantis::database {

namespace {

// Keeps references to the caller's folder and status function, so it must not outlive the call
// that supplies them.
class TableMaker {
public:
    TableMaker(Database& db, const QString& defaultsFolder, const TableStatus& status)
        : db_(db), defaultsFolder_(defaultsFolder), status_(status)
    {
        // Without a recorded version the database counts as being at `firstVersion`. With one,
        // tables are made as that version had them, and later structure steps can bring them on.
        if (db.has(BVTPM.name()) && !storedVersion(db).isEmpty())
            version_ = storedVersion(db).toStdString();
    }

    MadeTables run()
    {
        for (const FirstTable& first : firstTables()) {
            makeOrPack(first);
            // Counts on to one past the last entry: the 18 first tables report places 0 to 17, and
            // the tables packed after them all report 18.
            ++place_;
        }
        db_.packContainer();
        makeMissingOthers();
        packOthers();
        return made_;
    }

private:
    void show(const QString& text) const
    {
        // Entries may leave a text out, as BVTVTYP does for packing, and then nothing is reported.
        if (status_ && !text.isEmpty())
            status_(place_, text);
    }

    void makeOrPack(const FirstTable& first)
    {
        const std::string& name = first.table->name();
        if (db_.has(name)) {
            if (first.table == &BVTUSER)
                show("Writing To Disc...");
            show(first.packing);
            pack(name);
            show(first.indexing);
            // The tags come from the description at the database's version, so the index is
            // rebuilt even if pack() had no trouble with it.
            db_.reindex(name, tagsOf(name));
        } else {
            show(first.creating);
            make(*first.table);
        }
        show(QString("Done:%1 Records").arg(db_.rowCount(name), 8));
        handled_.insert(name);
    }

    void makeMissingOthers()
    {
        for (const auto& [table, since] : schema()) {
            // A table that came with 1.28 is not made in a database at 1.17.
            if (since <= version_ && !db_.has(table->name()))
                make(*table);
        }
    }

    void packOthers()
    {
        for (const std::string& name : db_.tableNames()) {
            // insert() reports false for a name already in the set, so the first tables are not
            // packed twice. Tables from makeMissingOthers() are not in it and are packed here.
            if (!handled_.insert(name).second)
                continue;
            show(QString::fromStdString(name) + "...");
            try {
                pack(name);
            } catch (const Failure&) {
                // One of these tables that cannot be packed is only listed for the caller. The
                // same failure in a first table ends the run.
                made_.skipped << QString::fromStdString(name);
            }
        }
    }

    // Empty for a table that the schema does not know.
    std::vector<TableTag> tagsOf(const std::string& name) const
    {
        const auto entry =
            std::ranges::find(schema(), name, [](const SchemaTable& each) { return each.table->name(); });
        return entry == schema().end() ? std::vector<TableTag>() : entry->table->structure(version_).tags;
    }

    /// A lost or damaged index is the usual reason for asking for a pack, so it must not stop one.
    void pack(const std::string& name)
    {
        try {
            db_.pack(name);
        } catch (const TableInUse&) {
            // Caught ahead of the general handler, since a new index cannot help while somebody
            // else has the table.
            throw;
        } catch (const Failure&) {
            db_.reindex(name, tagsOf(name));
            db_.pack(name);
        }
    }

    void make(const TableDefinition& table)
    {
        db_.drop(table.name()); // its entry, memo or index may have outlived it
        db_.create(table, version_);

        // The first rows are committed together; if adding one fails, commit() is not reached.
        Transaction transaction(db_, table);
        if (&table == &BVTPM)
            addParameters(transaction);
        else if (&table == &BVTUSER)
            addAdmin(transaction);
        else if (&table == &BVTHOL || &table == &BVTCOND)
            addDefaults(transaction, table);
        transaction.commit();
    }

    // False if no defaults were found for the table, in which case nothing is added. Only
    // addParameters() needs the answer.
    bool addDefaults(Transaction& transaction, const TableDefinition& table) const
    {
        const auto defaults = defaultsHolding(*db_.options().files, defaultsFolder_, table);
        if (defaults) {
            for (const auto& row : (*defaults)[table.name()])
                transaction.append(table.name(), row);
        }
        return defaults.has_value();
    }

    /// Defaults are saved from a database of some later version, which must not become this one's.
    void addParameters(Transaction& transaction)
    {
        const QString version = QString::fromStdString(version_);
        updateStpm(db_, version);
        // The table has only just been created, so its first row is the one that updateStpm()
        // wrote.
        const auto versionRow = db_[BVTPM].first().value();
        if (!addDefaults(transaction, BVTPM))
            return;
        // Removed so that it does not stand beside a version row from the defaults.
        transaction.remove(versionRow);
        // Defaults saved at 1.41 and added to a database at 1.28 bring a version row that says
        // 1.41; this sets it back to 1.28.
        if (hasParameter(db_, parameter::version))
            updateStpm(db_, version);
    }

    void addAdmin(Transaction& transaction)
    {
        // The table receives only the digest, so `made_` is the one way for the caller to learn
        // the password. It is filled in only when the user table is made in this run.
        made_.adminPassword = randomPassword();
        UserRecord admin;
        admin.nameRef = "ADMIN";
        admin.forename = systemName;
        admin.surname = "Admin";
        admin.superUser = true;
        admin.password = digestPassword(made_.adminPassword);
        transaction.append(BVTUSER, admin);
    }

    Database& db_;
    const QString& defaultsFolder_;
    const TableStatus& status_;
    std::string version_{firstVersion};
    std::size_t place_ = 0;
    // Names of the tables that makeOrPack() or packOthers() has dealt with.
    std::set<std::string> handled_;
    MadeTables made_;
};

} // namespace

// The order of the entries is the order of the work and gives the place numbers that are reported.
// The array is static, so the span stays valid.
std::span<const FirstTable> firstTables()
{
    static constexpr FirstTable tables[] = {
        {&BVTPJ, "Project General Details", "Creating...", "Packing...", "Indexing..."},
        {&BVTPM, "System Codes", "Creating...", "Packing...", "Indexing BVTPM..."},
        {&BVTPROJ, "Projects", "BVTPROJ...", "Packing..."},
        {&BVTCONT, "Contracts / Purchase Orders", "BVTCONT...", "Packing BVTCONT..."},
        {&BVTVARI, "Variations", "BVTVARI...", "Packing BVTVARI...", "Indexing BVTVARI..."},
        {&BVTVTYP, "Variation Types", "BVTVTYP..."},
        {&BVTPAYA, "Payment Applications", "BVTPAYA..."},
        {&BVTCAUS, "Causes", "BVTCAUS..."},
        {&BVTITYP, "Initiator Types", "BVTITYP..."},
        {&BVTINIT, "Variation Initiators", "BVTINIT...", "Packing BVTINIT...", "Indexing BVTINIT..."},
        {&BVTSTRA, "Supplier Trades/Skills", "Creating...", "Packing...", "Indexing BVTSTRA..."},
        {&BVTSUPP, "Suppliers", "Creating...", "Packing...", "Indexing BVTSUPP..."},
        {&BVTUSER, "Users", "Creating...", "Packing...", "Indexing BVTUSER..."},
        {&BVTHOL, "Calendar", "Creating...", "Packing...", "Indexing..."},
        {&BVTCTYP, "Contract Types", "BVTCTYP..."},
        {&BVTAPPX, "Contract Appendix", "Creating Appendix Details...", "Packing Appendix Details...",
         "Indexing BVTAPPX..."},
        {&BVTATTS, "Attachments", "Creating Attachments...", "Packing Attachments...", "Indexing BVTATTS..."},
        {&BVTCOND, "Contract Conditions", "Creating Contract Conditions...", "Packing Contract Conditions...",
         "Indexing BVTCOND..."},
    };
    return tables;
}

MadeTables makeOrPackTables(Database& db, const QString& defaultsFolder, const TableStatus& status)
{
    MadeTables made = TableMaker(db, defaultsFolder, status).run();
    removeLeftovers(db);
    return made;
}

void removeLeftovers(const Database& db)
{
    os::FileSystem& files = *db.options().files;
    for (const QString& name : files.list(db.path())) {
        // Only the part after the last dot counts, in upper or lower case: bvtcont.tbk and
        // notes.bak are removed, bvtcont.dbf stays.
        const QString extension = QFileInfo(name).suffix().toUpper();
        if (!extension.startsWith("TB") && extension != "BAK" && extension != "ZIP")
            continue;
        try {
            files.remove(QDir(db.path()).filePath(name));
        } catch (const os::FileError&) {
            // It does no harm where it is.
        }
    }
}

} // namespace borvantis::database
