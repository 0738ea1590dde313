#pragma once

// Every order gets its own risk assessment and method statement evaluation form, in the job's "Procurement" folder
// of the job register's folder tree, where the site team fills it in.

#include "tables/contracts.h"

#include <QByteArray>

namespace borvantis {
class Database;
}

namespace borvantis::contracts {

struct RiskFormPlacing {
    /// The form's path once it is there, whether written now or by an earlier run.
    std::optional<QString> document;
    /// Why it is not there; empty when nothing needs saying.
    QString problem;
    /// What was looked for, when no job folder was found: the year folder and the job number, then "*".
    QString searched;
};

/// "Order " + the order number as held, leading blanks and all + " Risk Assessment - Method Statement Evaluation
/// Form.doc". Nothing when the number could not be one file's name.
std::optional<QString> riskFormName(const Text<10>& code);

/// Puts a copy of `form` into the job's "Procurement" folder unless one is there: a form that someone has filled in
/// is never replaced. The year folder and the "Procurement" folder are made where they are missing; the job folder
/// is the job register's, and is only found: its name begins with the job number followed by anything but a letter
/// or a digit, so job 1234 never takes the folder of job 12345.
RiskFormPlacing placeRiskAssessment(const Database& db, const Contract& contract, Date today, const QByteArray& form);

} // namespace borvantis::contracts
