#include "variations/forms/choice_lists.h"

#include "tables/database.h"

namespace borvantis::variations {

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
