#pragma once

#include "platform/values/date.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace borvantis::maintenance {

/// A request for the PDF of one record, named by the file that an outside system drops into the AcrobatFiles
/// folder: KEY.REQ, with the key read as the action in characters 1 to 10, the first identifier in 11 to 20 and the
/// second in the last 10.
struct PdfRequest {
    QString fileName; ///< the request's file, exactly as it is spelt in the folder
    QString key;      ///< its name without ".REQ", in upper case
    QString action() const { return key.left(10); }
    QString first() const { return key.mid(10, 10); }
    QString second() const { return key.size() > 20 ? key.right(10) : QString(); }
};

/// The request that a file of the folder is; nothing for any other name.
std::optional<PdfRequest> requestNamed(const QString& fileName);

/// Makes the PDF that a request names; nothing when there is no such record. Throws Failure.
using PdfMaker = std::function<std::optional<QByteArray>(const PdfRequest& request)>;

/// Whether the requests folder may be served and cleaned: only a real folder. A link in its place, which anyone who
/// can write the database folder may make, could steer the clean-up into deleting the PDFs, requests and locks of
/// whatever folder it names, and so is passed over, as is anything else that is not a folder.
bool isServable(const QString& folder);

/// Serves the requests that the folder holds now, each by its own name taken literally, once: it is locked by
/// making KEY.LCK, which fails if another service holds it; an earlier PDF of the key is removed; and the new one is
/// written under another name and only then given the name KEY.pdf, so that the outside system never takes half of
/// one. Then the request goes, and the lock. A request that cannot be answered, for whatever reason, gets no PDF and
/// stays, to be tried again later; its lock goes. Only regular files are taken as requests, and no link is followed.
/// `taken` is told of each request as it is begun. Nothing is done unless the folder isServable(), and a scan stops
/// as soon as it no longer is, before anything more is written or removed. Returns how many were answered.
int serveRequests(const QString& folder, const PdfMaker& make,
                  const std::function<void(const PdfRequest&)>& taken = {});

/// Removes the requests, PDFs and locks of the folder whose file date is before today, telling `shown` what it is
/// looking for each time. Nothing is removed unless the folder isServable().
void clearOldRequests(const QString& folder, Date today, const std::function<void(const QString&)>& shown = {});

} // namespace borvantis::maintenance
