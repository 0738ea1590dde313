#include "variations/forms/choice_lists.h"

#include "common/text_functions.h"
#include "tables/database.h"
#include "tables/users.h"

namespace borvantis::variations {

std::vector<Choice> userChoices(const Database& db, const std::function<bool(const UserRecord&)>& wanted)
{
    std::vector<Choice> choices;
    for (const UserRecord& user : db[BVTUSER].by(tags::BVTUSER1)) {
        if (!wanted || wanted(user))
            choices.push_back({user.nameRef.trimmed(),
                               fullName(user.title.trimmed(), user.forename.trimmed(), user.surname.trimmed())});
    }
    return choices;
}

std::vector<Choice> causeChoices(const Database& db)
{
    std::vector<Choice> choices;
    for (const VariationCause& cause : db[BVTCAUS].by(&VariationCause::code))
        choices.push_back({cause.code.trimmed(), cause.descrip.trimmed()});
    return choices;
}

std::vector<Choice> statusChoices(const std::vector<Status>& statuses)
{
    std::vector<Choice> choices;
    for (const Status& status : statuses)
        choices.push_back({status.code, status.text});
    return choices;
}

} // namespace borvantis::variations
