#pragma once

// Dated remarks on suppliers and vendors, each with a rating; the newest decides the party's card. While a red card
// stands, only a signatory who has given the signatory password may add, change or remove the party's narratives.

#include "common/user.h"
#include "suppliers/rules/supplier_record.h"
#include "tables/database.h"

#include <functional>

class QDateTime;

namespace borvantis {
class Clock;
}

namespace borvantis::suppliers {

enum class PartyType { supplier, vendor };

struct Party {
    PartyType type;
    Text<10> code;
};

Text<1> typeCode(PartyType type);
/// "Supplier" or "Vendor".
QString partyWord(PartyType type);

/// The ratings, with the text that the lists show for each.
const std::vector<CodeText>& narrativeStatuses();
inline const QString redCardStatus = QStringLiteral("VBAD");
inline const QString yellowCardStatus = QStringLiteral("POOR");

/// The party's narratives, newest first.
Rows<Narrative> narrativesRows(const TableFolder& db, PartyType type, const Text<10>& code);
std::vector<Stored<Narrative>> narrativesOf(const TableFolder& db, const Party& party);

/// The author, the date, the time and the rating on the first line, and then the text.
QString narrativeLine(const Narrative& narrative, DateOrder order);

bool isRedCard(const std::optional<Stored<Narrative>>& newest);
/// Whether merging the two parties' narratives would leave the newest of them no red card, where one of them had one.
bool mergeLiftsRedCard(const TableFolder& db, PartyType type, const Text<10>& from, const Text<10>& to);

enum class NarrativeAct { add, edit, remove };
/// The refusal of an act on a red-carded party's narratives without the signatory's password.
QString signatoryNeededText(NarrativeAct act);

/// What a press may do: the user's password has been given at the signatory prompt for it.
struct Authority {
    bool passwordGiven = false;
};

/// A narrative as saved, and the alert to mail about it: its first line is the subject.
struct NarrativeSaved {
    Stored<Narrative> narrative;
    QString alert;
};

struct NewNarrative {
    Text<4> status;
    QString text;
};

/// Refusals of an empty text or no status.
Checks narrativeChecks(const NewNarrative& entry);

/// The clock gives the time, and a narrative is keyed by it, so one saved in a second that the party already has
/// waits until the clock reaches a free one. `wait` lets some time pass.
NarrativeSaved addNarrative(Database& db, const User& user, const Party& party, const NewNarrative& entry,
                            const Clock& clock, const std::function<void()>& wait, Authority authority,
                            DateOrder order);

/// Only the author may change a narrative; author, date and time stay. Nothing if it has been deleted meanwhile.
std::optional<NarrativeSaved> editNarrative(Database& db, const User& user, const Stored<Narrative>& shown,
                                            const NewNarrative& entry, Authority authority, DateOrder order);

struct NarrativeRemoval {
    enum class Outcome { deleted, rescinded, gone } outcome;
    /// For a rescinded red card: the newest narrative, now rated OK, and the alert to mail.
    std::optional<Stored<Narrative>> rescinded;
    QString alert;
};

/// For a signatory or a superuser. Under a red card nothing is deleted: the newest narrative is rated OK instead,
/// which lifts the card, whichever narrative was shown.
NarrativeRemoval removeNarrative(Database& db, const User& user, const Stored<Narrative>& shown, Authority authority,
                                 DateOrder order);

/// The narratives as "Copy All" writes them: each one, then a line of dashes.
QString narrativesText(const std::vector<Stored<Narrative>>& narratives, DateOrder order);

} // namespace borvantis::suppliers
