#pragma once

// Asked before an edit's save withdraws the approval that its amounts carried.

#include <QStringList>

namespace borvantis::variations {

inline const QString approvalWithdrawnTitle = QStringLiteral("Approval Withdrawn");

/// Tells the user who approved the amounts that the edit changes, and asks whether to go on with the save.
template <class Row>
QString approvalWithdrawnQuestion(const QString& subject, const Row& loaded)
{
    QStringList signers;
    for (const auto* signer : {&loaded.approvedBy, &loaded.approv2dBy}) {
        if (!signer->isBlank())
            signers << signer->trimmed();
    }
    return "This " + subject + " has been approved by " + signers.join(" and ") +
           ".\n\nChanging its amounts withdraws the approval, and it will need to be approved again.\n\n"
           "Do you want to save the changes?";
}

} // namespace borvantis::variations
