#pragma once

#include "platform/values/text.h"
#include "tables/database.h"

#include <QString>

#include <map>

namespace borvantis::reports {

/// Each party's name looked up once: a whole firm's contracts or orders come from a few hundred parties, a long report
/// is set twice, and on a shared drive every look-up is a round trip. `db` must outlast it.
class PartyNames {
public:
    using LookUp = QString (*)(const TableFolder&, const Text<10>&);

    PartyNames(const TableFolder& db, LookUp lookUp) : db_(db), lookUp_(lookUp) {}

    const QString& of(const Text<10>& code)
    {
        auto found = names_.find(code);
        if (found == names_.end())
            found = names_.emplace(code, lookUp_(db_, code)).first;
        return found->second;
    }

private:
    const TableFolder& db_;
    LookUp lookUp_;
    std::map<Text<10>, QString> names_;
};

} // namespace borvantis::reports
