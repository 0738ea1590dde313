#include "common/forms/user_choices.h"

#include "common/text_functions.h"
#include "tables/database.h"

namespace borvantis {

std::vector<Choice> userChoices(const TableFolder& db, const std::function<bool(const UserRecord&)>& wanted)
{
    std::vector<Choice> choices;
    for (const UserRecord& user : db[BVTUSER].by(tags::BVTUSER1)) {
        // The reference is offered as it is stored, so that the choice names the user again when it is looked up.
        if (!wanted || wanted(user))
            choices.push_back(
                {user.nameRef.str(), fullName(user.title.str(), user.forename.str(), user.surname.str())});
    }
    return choices;
}

} // namespace borvantis
