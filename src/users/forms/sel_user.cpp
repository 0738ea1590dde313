/*
 * Shows the users in a grid and hands back the chosen one as a PickedUser. The caller's start
 * values are turned into a row to select, the form runs, and choosing finishes it with details
 * taken from the current row. The same ordered rows feed both the grid and the search for the
 * starting user.
 */
#include "users/forms/sel_user.h"

#include "common/context.h"
#include "common/text_functions.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "tables/database.h"
#include "tables/users.h"

namespace borvantis::users {
namespace {

// Serves the grid, the search and the result, so the name looked for is the one that is shown.
QString fullNameOf(const UserRecord& user)
{
    return fullName(user.title.str(), user.forename.str(), user.surname.str());
}

QString contactNoOf(const UserRecord& user)
{
    return telPref(user.mobile.str(), user.telNo.str()).trimmed();
}

class SelUser : public FormFor<PickedUser> {
public:
    explicit SelUser(Context& context)
        : FormFor(context, "SelUser", "Users"), users_(context.db()[BVTUSER].by(tags::BVTUSER1))
    {
        grid.column("I.D.", &UserRecord::nameRef);
        grid.column("Name", [](const UserRecord& user) { return fullNameOf(user); }).width(30);
        grid.column("Mobile/Tel No.", [](const UserRecord& user) { return contactNoOf(user); }).width(20);
        grid.onChoose([this] { choose(); }, {"I.D.", "Name"});
        grid.setRowsWanted(14);
        grid.show(users_);
        layOut(Column{grid, Buttons{select_, quit_}});
    }

    std::optional<PickedUser> pick(const UserPickStart& start)
    {
        grid.select(startingUser(start));
        return ask();
    }

    Grid<Stored<UserRecord>> grid{"Users"};

private:
    std::optional<Stored<UserRecord>> startingUser(const UserPickStart& start) const
    {
        // A reference that is given settles it: siteContact is looked at just when nameRef is
        // blank.
        if (!start.nameRef.isBlank())
            return users_.find(start.nameRef);
        const QString contact = start.siteContact.trimmed();
        // Every string starts with the empty one, so without this test a blank contact would match
        // the first user.
        if (contact.isEmpty())
            return std::nullopt;
        // Users are few, and a name is no key, so the beginning of a name is looked for row by row.
        for (const auto& user : users_) {
            // The title comes first, so "Mr John" finds "Mr John Smith" but "John" does not;
            // capitals must agree too.
            if (fullNameOf(user).trimmed().startsWith(contact))
                return user;
        }
        return std::nullopt;
    }

    void choose()
    {
        // With no current row, as in an empty grid, the picker stays open.
        if (const auto user = grid.current())
            finish({.nameRef = user->nameRef, .fullName = fullNameOf(*user), .contactNo = contactNoOf(*user)});
    }

    Rows<UserRecord> users_;
    Button select_{"Select User", [this] { choose(); }, {.key = 'S', .primary = true}};
    QuitButton quit_;
};

} // namespace

std::optional<PickedUser> selUser(Context& context, const UserPickStart& start)
{
    return SelUser(context).pick(start);
}

} // namespace borvantis::users
