#pragma once

#include "platform/store/table_of.h"

namespace borvantis {

/// A payment application. Value, discount, retention and set-off each have a gross figure to date, the previous
/// figure and the figure of this application, with notes.
struct Payment {
    Text<10> contract; ///< a BVTCONT code
    Text<10> identNo;  ///< number within the contract, zero-filled digits
    Text<20> invoiceNo;
    Date raisedDt;
    Text<8> raisedBy;
    Text<3> pStatus;
    Date paymentDt;
    Text<8> approvedBy; ///< first approving signatory
    Date approvedDt;    ///< date of the first approval
    Text<8> approv2dBy; ///< second approving signatory
    Date approv2dDt;    ///< date of the second approval
    Number<12, 2> grossVal;
    Memo notesVal;
    Number<12, 2> prevVal;
    Number<12, 2> thisVal;
    Memo notesDis;
    Number<12, 2> grossDis;
    Number<12, 2> prevDis;
    Number<12, 2> thisDis;
    Memo notesRet;
    Number<12, 2> grossRet;
    Number<12, 2> prevRet;
    Number<12, 2> thisRet;
    Memo notesSet;
    Number<12, 2> grossSet;
    Number<12, 2> prevSet;
    Number<12, 2> thisSet;
    Number<12, 2> totalVal; ///< total of the application
    bool finAcct = false;   ///< the final account application
    bool printed = false;
    Memo comments;
    bool flag = false;
};
extern const TableOf<Payment> BVTPAYA;
namespace tags {
extern const TagOf<Payment> BVTPAYA1; ///< contract + identNo
} // namespace tags

} // namespace borvantis
