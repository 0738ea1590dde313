#pragma once

// Documents and pages handed to other programs: the word processor, the desktop and the mail server.

#include "platform/store/stored.h"
#include "platform/values/text.h"
#include "tables/tenders.h"

#include <QString>

#include <optional>

namespace borvantis {
namespace office {
class TitledSheet;
}
namespace net {
struct MailServer;
}

class Form;
struct Context;

/// How making an enquiry's letter or schedule from its template ended.
struct MadeDocument {
    enum class Result {
        made,    ///< copied and filled in now, and the tenderer stamped as sent if he was not
        existed, ///< there already, perhaps edited since: left as it was, and nobody stamped
        failed,  ///< not made, and nothing left behind or stamped
    };
    Result result = Result::failed;
    QString problem; ///< why it failed, for the user
    /// Made now for a tenderer who had no sent date, and left for the caller to stamp (SentMark::byCaller).
    std::optional<Stored<Tenderer>> unsent;
};

/// When a tenderer is stamped as sent: as his letter is made, or by the caller once it has been printed.
enum class SentMark { whenMade, byCaller };

/// Makes the enquiry's letter for the tenderer `supplier`, or its schedule when `supplier` is blank, as `document`
/// from `templateFile`, unless `document` is there. The copy is filled in under a hidden name beside `document` and
/// takes its name only once the word processor has saved it, so that a failure never leaves a half-filled document
/// that a later run would take for a finished one. Only then is a tenderer who had no sent date given today's, or,
/// with SentMark::byCaller, handed back in `unsent` for the caller to stamp with recordSent(). Says nothing itself but
/// the passing notices while it works.
MadeDocument makeEnquiryDocument(Context& context, const QString& templateFile, const QString& document,
                                 const Text<10>& supplier, const Text<10>& tenqNo,
                                 SentMark sentMark = SentMark::whenMade);

/// Prints a document with the word processor on the current printer, as one job that counts as printed once the
/// queue has taken it. Throws Failure with the reason when it is not printed.
void printFile(Context& context, const QString& fileName);

enum class DesktopAction { open, print };

struct Browsing {
    /// Whether to say so, and stop, when there is no such file. A web address is not tested.
    bool testFile = true;
    /// Printing goes through the word processor to the current printer, with no preview (printFile()); a failure is
    /// a message.
    DesktopAction operation = DesktopAction::open;
};

/// Shows a file or a web page with the program that the desktop has for it, and does not wait. That the desktop
/// has no such program is not reported: the user sees that nothing opened.
void browser(Context& context, const QString& fileName, Browsing how = {});

/// Writes the sheet into the user's temporary folder under a name that no earlier sheet has, "Title.xlsx" or
/// "Title (2).xlsx" and so on, so that a workbook that the user still has open is never touched, and opens it on the
/// desktop, unsaved for the user to keep or not. Gives the file's path. Throws Failure if it cannot be written, or
/// if the desktop has nothing to open it with.
QString showSheet(Context& context, const office::TitledSheet& sheet, const QString& name);
/// The same for a workbook already made, of any kind. Nothing if it could not be written, or if the desktop has no
/// program that could open it.
std::optional<QString> openWorkbook(Context& context, const QByteArray& workbook, const QString& name);

/// The server that mail goes through: the site's when no host is given, and its password when none was typed in.
/// Without a user name there is no authentication.
net::MailServer mailServer(const Context& context, const QString& host, const QString& userName,
                           const QString& password);
/// The same from the settings that the program holds.
net::MailServer mailServer(const Context& context);

/// Sends one alert to each address of a list, one per line, through the settings' mail server; the first line of
/// the message is its subject. An address that fails is shown its error for a while, and the next is tried; the
/// caller is not told. An attachment that is not there is left out.
void quickEmail(Context& context, const QString& emailAddress, const QString& messageString,
                const QString& attFile1 = {});

/// The leave check of a box of several lines, counted as printed: more than `limit`, also without the blank lines at
/// the end, says so and keeps the focus, unless the user is leaving by Esc. Without `warn`, only the answer.
bool maxLines(Form& form, const QString& text, int limit, bool warn = true);

} // namespace borvantis
