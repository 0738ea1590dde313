#include "tables/payments.h"

namespace borvantis {

const TagOf<Payment> tags::BVTPAYA1 = tag("BVTPAYA1", &Payment::contract, &Payment::identNo);

const TableOf<Payment> BVTPAYA{
    "BVTPAYA",
    {
        column("CONTRACT", &Payment::contract),     column("IDENTNO", &Payment::identNo),
        column("INVOICENO", &Payment::invoiceNo),   column("RAISEDDT", &Payment::raisedDt),
        column("RAISEDBY", &Payment::raisedBy),     column("PSTATUS", &Payment::pStatus),
        column("PAYMENTDT", &Payment::paymentDt),   column("APPROVEDBY", &Payment::approvedBy),
        column("APPROVEDDT", &Payment::approvedDt), column("APPROV2DBY", &Payment::approv2dBy),
        column("APPROV2DDT", &Payment::approv2dDt), column("GROSSVAL", &Payment::grossVal),
        column("NOTESVAL", &Payment::notesVal),     column("PREVVAL", &Payment::prevVal),
        column("THISVAL", &Payment::thisVal),       column("NOTESDIS", &Payment::notesDis),
        column("GROSSDIS", &Payment::grossDis),     column("PREVDIS", &Payment::prevDis),
        column("THISDIS", &Payment::thisDis),       column("NOTESRET", &Payment::notesRet),
        column("GROSSRET", &Payment::grossRet),     column("PREVRET", &Payment::prevRet),
        column("THISRET", &Payment::thisRet),       column("NOTESSET", &Payment::notesSet),
        column("GROSSSET", &Payment::grossSet),     column("PREVSET", &Payment::prevSet),
        column("THISSET", &Payment::thisSet),       column("TOTALVAL", &Payment::totalVal),
        column("FINACCT", &Payment::finAcct),       column("PRINTED", &Payment::printed),
        column("COMMENTS", &Payment::comments),     column("FLAG", &Payment::flag),
    },
    {
        tags::BVTPAYA1,
    },
};

} // namespace borvantis
