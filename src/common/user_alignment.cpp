#include "common/user_alignment.h"

#include "common/passwords.h"
#include "common/user.h"
#include "tables/companions.h"
#include "tables/database.h"
#include "tables/users.h"

namespace borvantis {

namespace {

/// Digests are salted, so one that still fits is kept: a fresh one would be a write for every user at every login.
Text<128> alignedPassword(const Text<128>& stored, const QString& readable)
{
    if (normalPassword(readable).isEmpty() || (isCheapDigest(stored.str()) && passwordMatches(readable, stored.str())))
        return stored;
    return digestPassword(readable, DigestCost::cheap);
}

UserRecord aligned(UserRecord user, const CompanionUser& twin)
{
    user.nameRef = twin.nameRef;
    user.password = alignedPassword(user.password, twin.password.str());
    copyPersonalDetails(twin, user);
    return user;
}

/// Of two rows with one reference the later counts.
std::map<QString, CompanionUser> companionUsers(const TableFolder& morrowdesk, const Text<8>& nameRef)
{
    const auto everyone = morrowdesk[QRVUSR].by(tags::QRVUSR);
    std::map<QString, CompanionUser> twins;
    for (const auto& twin : nameRef.isBlank() ? everyone : everyone.under(nameRef.str())) {
        if (!twin.nameRef.isBlank())
            twins[twin.nameRef.str()] = twin;
    }
    return twins;
}

bool holdsDigests(const Database& db)
{
    const Structure users = db.structureOf(BVTUSER.name());
    const TableColumn* password = users.column("PASSWORD");
    return password && password->width >= decltype(UserRecord::password)::width;
}

void writeAligned(Database& db, const std::vector<CompanionUser>& twins)
{
    Transaction transaction(db, BVTUSER);
    for (const CompanionUser& twin : twins) {
        if (auto user = db[BVTUSER].by(tags::BVTUSER1).find(twin.nameRef)) {
            user->row() = aligned(*user, twin);
            transaction.update(*user);
        } else {
            transaction.append(BVTUSER, aligned({}, twin));
        }
    }
    transaction.commit();
}

} // namespace

void alignMorrowdeskUsers(Database& db, User& loggedIn, const Text<8>& nameRef)
{
    const auto morrowdesk = db.companion(QRVUSR);
    if (!morrowdesk || db.isReadOnly() || !holdsDigests(db))
        return;

    const auto users = db[BVTUSER].by(tags::BVTUSER1);
    const auto twins = companionUsers(*morrowdesk, nameRef);
    std::vector<CompanionUser> differing;
    for (const auto& [reference, twin] : twins) {
        const auto user = users.find(twin.nameRef);
        if (!user || !BVTUSER.same(*user, aligned(*user, twin)))
            differing.push_back(twin);
    }
    if (!differing.empty())
        writeAligned(db, differing);

    if (const auto own = users.find(loggedIn.nameRef); own && twins.contains(loggedIn.nameRef.str()))
        loggedIn.signPword = own->password.str();
}

} // namespace borvantis
