/*
 * Turns the name a tenderer gave his bid file into a local file name, into a portal address, and
 * into a decision on opening it. The local name keeps the last part alone, while the address keeps
 * the folders. The three functions don't call one another, so a rule changed in one does not reach
 * the others.
 */
#include "tenders/rules/bid_files.h"

#include "platform/os/paths.h"
#include "platform/values/code_page.h"

#include <QRegularExpression>

namespace borvantis::tenders::portal {

std::optional<QString> localBidName(const QString& received)
{
    // Without a separator lastIndexOf gives -1, so mid(0) keeps the whole name; "bids/offer.pdf"
    // gives "offer.pdf".
    QString name = received.mid(received.lastIndexOf(QRegularExpression("[/\\\\]")) + 1);
    // A drive letter can stand without a separator: "C:offer.pdf" becomes "offer.pdf".
    if (name.size() >= 2 && name[1] == ':' && name[0].isLetter())
        name = name.mid(2);
    // Control characters go before the trailing blanks, since removing one at the end may bare a
    // blank.
    name.removeIf([](QChar character) { return character.category() == QChar::Other_Control; });
    while (name.endsWith(' '))
        name.chop(1);
    if (!os::isOnePathComponent(name))
        return std::nullopt;
    return name;
}

std::optional<QString> bidFileAddress(const Site& site, const TenderEnquiry& enquiry, const QString& received)
{
    QString name = received;
    while (name.endsWith(' '))
        name.chop(1);
    // The name is split at both kinds of slash for this test, so "..\x" is refused just as "../x"
    // is.
    const QStringList parts = name.split(QRegularExpression("[/\\\\]"));
    if (name.isEmpty() || parts.contains("..") || parts.contains(".") || enquiry.projectNo.trimmed() == "..")
        return std::nullopt;
    // The portal reads its addresses in its own code page.
    const auto segment = [](const QString& text) {
        return QString::fromLatin1(QByteArray::fromStdString(toCodePage(text)).toPercentEncoding());
    };
    // A name kept in a folder of the tender's on the portal keeps its folders in the address, each encoded apart.
    QStringList file;
    // The address is split at "/" alone; a backslash stays within its part and is percent-encoded.
    for (const QString& part : name.split('/'))
        file << segment(part);
    return site.base + "/ZelvaData/" + segment(enquiry.type.padded() + enquiry.projectNo.trimmed()) +
           "/Tender%20Files/" + segment(enquiry.code.padded()) + '/' + file.join('/');
}

bool opensOnDesktop(const QString& name)
{
    static const QStringList safe = {// documents
                                     "pdf", "doc", "docx", "odt", "rtf", "txt", "xls", "xlsx", "ods", "csv", "ppt",
                                     "pptx", "odp", "dwg", "dxf",
                                     // pictures
                                     "jpg", "jpeg", "png", "gif", "bmp", "tif", "tiff",
                                     // archives
                                     "zip", "7z", "rar", "gz", "tgz", "bz2", "xz"};
    const qsizetype dot = name.lastIndexOf('.');
    // The last ending decides: "Offer.PDF" passes and "offer.pdf.exe" does not. A name without a
    // dot, or whose one dot comes first, is refused.
    return dot > 0 && safe.contains(name.mid(dot + 1).toLower());
}

} // namespace borvantis::tenders::portal
