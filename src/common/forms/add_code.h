#pragma once

#include "common/codes.h"

namespace borvantis {

struct Desk;

/// What tells one code table's add form from another's.
struct AddCodeWording {
    QString name;
    QString caption;
    QString codeLabel = "Code";
    /// The codes are numbers: they are right-justified, and the one after the register's current code is proposed.
    bool numbered = false;
};

struct NewCode {
    Code code;
    Text<codeDescriptionLength> descrip;
};

/// Asks for a new code, starting from the register's current one. "Save" calls `save`; if that throws a Failure, the
/// form stays open with its entries.
void askForNewCode(Desk& desk, const AddCodeWording& wording, const NewCode& current,
                   const std::function<void(const NewCode&)>& save);

} // namespace borvantis
