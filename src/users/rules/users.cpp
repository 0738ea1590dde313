#include "users/rules/users.h"

#include "common/passwords.h"
#include "common/user_alignment.h"
#include "platform/values/failure.h"
#include "tables/companions.h"

namespace borvantis::users {
namespace {

const Text<8> admin("ADMIN");

bool isSuperUser(const User& user)
{
    return user.superUser;
}

const QString onlySuperUsers = QStringLiteral("Only a superuser can change the users, so nothing has been changed.");

/// Refuses anyone who is not a superuser as his row is now.
void requireSuperUser(Database& db, const User& acting)
{
    Transaction transaction(db, BVTUSER);
    actingUser(transaction, db, acting, isSuperUser, onlySuperUsers);
}

Rows<UserRecord> byId(const Database& db)
{
    return db[BVTUSER].by(tags::BVTUSER1);
}

User loggedInAs(const UserRecord& row)
{
    return {.nameRef = row.nameRef,
            .signPword = row.password.str(),
            .superUser = row.superUser,
            .signatory = row.signatory,
            .accounts = row.accounts,
            .buySign = row.buySign,
            .smallOrder = row.smallOrder};
}

/// The companion keeps passwords readable, so its column must hold the whole of one: a cut password would let in a
/// beginning of it there and lock the user out here.
void checkPasswordFits(const Record& twin, const QString& password, const Text<8>& nameRef)
{
    const auto& columns = twin.columns();
    const auto column = std::ranges::find(columns, std::string("PASSWORD"), &TableColumn::name);
    if (column == columns.end() || column->type != ColumnType::text || column->width < password.size())
        throw Failure(QString("The companion user register cannot hold the password of %1, so nothing has been "
                              "changed.")
                          .arg(nameRef.trimmed()));
}

/// Copies the leading columns that both tables share, in their order, as the companion expects. The first column
/// whose name or kind differs ends the copy, since from there on the layouts no longer agree.
void copyByPosition(const Record& source, Record& target)
{
    const auto& from = source.columns();
    const auto& to = target.columns();
    for (std::size_t at = 0; at < std::min(from.size(), to.size()); ++at) {
        const TableColumn& column = from[at];
        if (column.name != to[at].name || column.type != to[at].type)
            return;
        if (column.name == "PASSWORD")
            continue;
        switch (column.type) {
        case ColumnType::text:
        case ColumnType::memo: target.setText(column.name, source.text(column.name)); break;
        case ColumnType::logical: target.setLogical(column.name, source.logical(column.name)); break;
        default: return;
        }
    }
}

/// Writes the user's row into the companion register, adding one if need be. Its password is written only when
/// given; a new row without one gets a blank, which never replaces the user's password here.
void copyToCompanion(const Database& db, const UserRecord& user, const std::optional<QString>& password)
{
    auto morrowdesk = db.companion(QRVUSR);
    if (!morrowdesk)
        return;
    Record source = db.blank(BVTUSER.name());
    store::encode(BVTUSER, &user, source);

    Transaction transaction(*morrowdesk, QRVUSR);
    const auto found = (*morrowdesk)[QRVUSR.name()].by(tags::QRVUSR).find(user.nameRef);
    Stored<Record> twin = found ? *found : Stored<Record>{morrowdesk->blank(QRVUSR.name())};
    copyByPosition(source, twin);
    if (password) {
        checkPasswordFits(twin, *password, user.nameRef);
        twin.setText("PASSWORD", *password);
    }
    if (found)
        transaction.update(twin);
    else
        transaction.append(QRVUSR.name(), twin);
    transaction.commit();
}

/// Puts a new password into the user's companion row, if there is one. True if there was.
bool setCompanionPassword(const Database& db, const Text<8>& nameRef, const QString& password)
{
    auto morrowdesk = db.companion(QRVUSR);
    if (!morrowdesk)
        return false;
    Transaction transaction(*morrowdesk, QRVUSR);
    auto twin = (*morrowdesk)[QRVUSR.name()].by(tags::QRVUSR).find(nameRef);
    if (!twin)
        return false;
    checkPasswordFits(*twin, password, nameRef);
    twin->setText("PASSWORD", password);
    transaction.update(*twin);
    transaction.commit();
    return true;
}

/// A password that the companion holds readable anyway gets the cheap digest, so that aligning keeps it unwritten.
QString storedForm(const QString& password, bool readableElsewhere)
{
    return digestPassword(password, readableElsewhere ? DigestCost::cheap : DigestCost::usual);
}

/// Gives a user a new password, in the companion first: if that fails, the user keeps the old one in both.
QString storePassword(Database& db, User& loggedIn, const Stored<UserRecord>& user, const QString& password)
{
    if (user.nameRef != loggedIn.nameRef)
        requireSuperUser(db, loggedIn);
    const bool inCompanion = setCompanionPassword(db, user.nameRef, password);
    const QString stored = storedForm(password, inCompanion); // slow on purpose, so made before the lock
    Transaction transaction(db, BVTUSER);
    auto fresh = transaction.reread(user);
    if (!fresh)
        throw Failure("This user has been deleted by another user.");
    fresh->password = stored;
    transaction.update(*fresh);
    transaction.commit();
    if (fresh->nameRef == loggedIn.nameRef)
        loggedIn.signPword = fresh->password.str();
    return fresh->password.str();
}

} // namespace

bool isAdmin(const UserRecord& user)
{
    return user.nameRef == admin;
}

std::optional<User> logIn(const Database& db, const QString& typedId, const QString& typedPassword)
{
    // An ID is not enforced unique, so each row that has it is tried.
    for (const auto& row : byId(db).under(Text<8>(typedId.toUpper()))) {
        if (passwordMatches(typedPassword, row.password.str()))
            return loggedInAs(row);
    }
    return std::nullopt;
}

std::optional<User> userAsNow(const Database& db, const Text<8>& nameRef)
{
    if (nameRef.isBlank())
        return std::nullopt;
    const auto row = byId(db).find(nameRef);
    return row ? std::optional(loggedInAs(*row)) : std::nullopt;
}

std::optional<User> userAsNow(Transaction& transaction, const Database& db, const Text<8>& nameRef)
{
    if (nameRef.isBlank())
        return std::nullopt;
    const auto row = byId(db).find(nameRef);
    const auto locked = row ? transaction.reread(*row) : std::nullopt;
    return locked ? std::optional(loggedInAs(*locked)) : std::nullopt;
}

User actingUser(Transaction& transaction, const Database& db, const User& loggedIn)
{
    if (auto now = userAsNow(transaction, db, loggedIn.nameRef))
        return *now;
    throw Failure("Your user details have been deleted by another user, so nothing has been changed.");
}

User actingUser(Transaction& transaction, const Database& db, const User& loggedIn, bool (*allowed)(const User&),
                const QString& refusal)
{
    User now = actingUser(transaction, db, loggedIn);
    if (!allowed(now))
        throw Failure(refusal);
    return now;
}

User rightsAsNow(const Database& db, const User& loggedIn)
{
    User now = loggedIn;
    refreshRights(db, now);
    return now;
}

void refreshRights(const Database& db, User& loggedIn)
{
    const User fresh = userAsNow(db, loggedIn.nameRef).value_or(User{});
    loggedIn.superUser = fresh.superUser;
    loggedIn.signatory = fresh.signatory;
    loggedIn.accounts = fresh.accounts;
    loggedIn.buySign = fresh.buySign;
    loggedIn.smallOrder = fresh.smallOrder;
}

RightsChange withRight(const UserRecord& user, Right right, bool ticked)
{
    RightsChange change{user, {}};
    UserRecord& row = change.user;
    const bool isTheAdmin = isAdmin(user);
    const auto refuse = [&](bool& flag, const QString& text) {
        flag = false;
        change.refusal = text;
    };
    switch (right) {
    case Right::superUser:
        row.superUser = ticked;
        if (!ticked && isTheAdmin) {
            row.superUser = true;
            change.refusal = "Sorry, Admin is ALWAYS a SuperUser";
        } else if (ticked) {
            row.signatory = row.accounts = row.buySign = false;
        }
        break;
    case Right::signatory:
    case Right::accounts: {
        bool& flag = right == Right::signatory ? row.signatory : row.accounts;
        flag = ticked;
        if (ticked && isTheAdmin)
            refuse(flag, "[Admin] cannot be a 'Signatory' or 'Accounts' user");
        else if (ticked)
            row.superUser = row.buySign = false;
        break;
    }
    case Right::buySign:
        row.buySign = ticked;
        if (ticked && isTheAdmin)
            refuse(row.buySign, "[Admin] cannot be a 'Signatory' or 'Accounts' or 'Buy Authority' user");
        else if (ticked)
            row.superUser = row.accounts = row.signatory = false;
        break;
    case Right::qa: row.qa = ticked; break;
    case Right::smallOrder: row.smallOrder = ticked; break;
    }
    return change;
}

bool storeRights(Database& db, const User& acting, const Stored<UserRecord>& shown, const UserRecord& changed)
{
    UserRecord edited = shown;
    edited.superUser = changed.superUser;
    edited.signatory = changed.signatory;
    edited.buySign = changed.buySign;
    edited.accounts = changed.accounts;
    edited.qa = changed.qa;
    edited.smallOrder = changed.smallOrder;
    Transaction transaction(db, BVTUSER);
    actingUser(transaction, db, acting, isSuperUser, onlySuperUsers);
    const bool stored = transaction.apply(Edit{shown, edited}).has_value();
    transaction.commit();
    return stored;
}

Checks newUserChecks(const Database& db, const UserRecord& user)
{
    return {
        require(user, &UserRecord::nameRef, "Sorry - You must complete the User ID").titled("Error"),
        refuseIf([&] { return byId(db).contains(user.nameRef); }, "Sorry - User Already exists")
            .titled("Error")
            .at(&UserRecord::nameRef),
    };
}

Stored<UserRecord> addUser(Database& db, const User& acting, const UserRecord& details)
{
    requireSuperUser(db, acting);
    UserRecord user;
    user.nameRef = Text<8>(details.nameRef.str().toUpper());
    copyPersonalDetails(details, user);

    const QString password = randomPassword();
    user.password = storedForm(password, db.companion(QRVUSR).has_value());
    Transaction transaction(db, BVTUSER);
    actingUser(transaction, db, acting, isSuperUser, onlySuperUsers);
    enforce(newUserChecks(db, user));
    copyToCompanion(db, user, password);
    auto stored = transaction.append(BVTUSER, user);
    transaction.commit();
    return stored;
}

bool editUser(Database& db, const User& acting, const Stored<UserRecord>& loaded, const UserRecord& edited)
{
    UserRecord details = loaded;
    copyPersonalDetails(edited, details);

    Transaction transaction(db, BVTUSER);
    actingUser(transaction, db, acting, isSuperUser, onlySuperUsers);
    const auto fresh = transaction.apply(Edit{loaded, details});
    if (!fresh)
        return false;
    copyToCompanion(db, *fresh, std::nullopt);
    transaction.commit();
    return true;
}

QString resetPassword(Database& db, User& loggedIn, const Stored<UserRecord>& user)
{
    const QString password = randomPassword();
    storePassword(db, loggedIn, user, password);
    return password;
}

void deleteUser(Database& db, const User& acting, const Stored<UserRecord>& user)
{
    if (isAdmin(user))
        throw Failure("User [ADMIN] cannot be deleted.");
    requireSuperUser(db, acting);
    if (auto morrowdesk = db.companion(QRVUSR)) {
        Transaction transaction(*morrowdesk, QRVUSR);
        transaction.removeAll((*morrowdesk)[QRVUSR.name()].by(tags::QRVUSR).under(user.nameRef));
        transaction.commit();
    }
    Transaction transaction(db, BVTUSER);
    actingUser(transaction, db, acting, isSuperUser, onlySuperUsers);
    transaction.remove(user);
    transaction.commit();
}

PasswordChange changePassword(Database& db, User& loggedIn, const QString& oldPassword, const QString& newPassword,
                              const QString& confirmation)
{
    const auto row = byId(db).find(loggedIn.nameRef);
    if (!row)
        return PasswordChange::userNotFound;
    if (!passwordMatches(oldPassword, row->password.str()))
        return PasswordChange::oldWrong;
    if (normalPassword(newPassword) != normalPassword(confirmation))
        return PasswordChange::newMismatch;
    if (normalPassword(newPassword).isEmpty())
        return PasswordChange::newBlank;
    storePassword(db, loggedIn, *row, normalPassword(newPassword));
    return PasswordChange::changed;
}

} // namespace borvantis::users
