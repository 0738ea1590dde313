/*
 * Finds the templates and target paths of an enquiry's letters and schedule, makes a basic letter
 * template, and works out the bid figures of the summary. The path functions only build names
 * under the database's template folder or under the folder that documentFolder chooses, and write
 * nothing. The one writer is makeBasicTemplate, which finishes its document in a temporary folder
 * before it takes the final name.
 */
#include "tenders/rules/enquiry_letters.h"

#include "common/file_functions.h"
#include "common/product.h"
#include "platform/office/word_processor.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"
#include "tables/database.h"
#include "tenders/rules/enquiry_files.h"

#include <QTemporaryDir>

namespace borvantis::tenders {

QString templatesFolder(const QString& databaseFolder)
{
    return os::pathIn(databaseFolder, "TEMPLATES") + '/';
}

std::optional<QString> templateFile(const QString& databaseFolder, const QString& name)
{
    if (!os::isOnePathComponent(name))
        return std::nullopt;
    const QString path = os::pathIn(templatesFolder(databaseFolder), name);
    return myFile(path) ? std::optional(path) : std::nullopt;
}

std::optional<QString> scheduleTemplate(const QString& databaseFolder, const Text<3>& costCode)
{
    // A code that could not be one file's name has no template of its own.
    if (auto own = templateFile(databaseFolder, costCode.str() + scheduleTemplateName))
        return own;
    return templateFile(databaseFolder, scheduleTemplateName);
}

bool makeBasicTemplate(office::WordProcessor& wordProcessor, const QString& workFolder, const QString& document)
{
    // The name is appended to workFolder as it stands, so that must end in "/" for the folder to
    // lie below it. The folder goes with both files on return or throw.
    const QTemporaryDir folder(workFolder + "template-XXXXXX");
    if (!folder.isValid())
        throw Failure("Unable to write in " + workFolder);
    QString skeleton = QString::fromUtf8(os::readFile(":/templates/EnquiryLetter.fodt"));
    // The skeleton is XML, so a "&" or "<" in the name would break it unescaped.
    skeleton.replace("{system}", QString(systemName).toHtmlEscaped());
    const QString source = folder.filePath("skeleton.fodt");
    const QString made = folder.filePath("made.doc");
    os::replaceFile(source, skeleton.toUtf8());
    wordProcessor.makeDocument(source, made);
    os::makeFolder(myPathAbove(document));
    return os::createFile(document, os::readFile(made));
}

std::optional<QString> letterFile(const Database& db, const TenderEnquiry& enquiry, const Text<10>& supplier,
                                  Date today)
{
    // ownLetterFile spells out the same name for itself; the two must stay alike, or deleting a
    // tenderer would miss his letter.
    const QString name = dosFile(supplier.padded()) + " " + letterTemplateName;
    const auto folder = documentFolder(db, enquiry, today);
    if (!folder || !os::isOnePathComponent(name))
        return std::nullopt;
    return *folder + name;
}

std::optional<QString> scheduleTarget(const Database& db, const TenderEnquiry& enquiry, Date today)
{
    const auto folder = documentFolder(db, enquiry, today);
    return folder ? std::optional(*folder + scheduleName) : std::nullopt;
}

BidSummary bidSummary(const std::vector<Tenderer>& tenderers)
{
    BidSummary summary;
    Decimal sum;
    for (const Tenderer& tenderer : tenderers) {
        const Decimal bid = tenderer.bidPrice;
        if (bid.isZero())
            continue;
        ++summary.count;
        sum += bid;
        // Strict comparisons keep the earlier tenderer on a tie. Bids of 0, 500, 300 and 300 give
        // a count of 3, the second tenderer highest, the third lowest and an average of 366.67.
        if (!summary.lowest || bid < *summary.lowest) {
            summary.lowest = bid;
            summary.lowBidder = tenderer.supplier;
        }
        if (!summary.highest || bid > *summary.highest) {
            summary.highest = bid;
            summary.highBidder = tenderer.supplier;
        }
    }
    if (summary.count > 0)
        summary.average = sum.dividedBy(summary.count, 2);
    return summary;
}

} // namespace borvantis::tenders
