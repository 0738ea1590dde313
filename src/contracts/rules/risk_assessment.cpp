#include "contracts/rules/risk_assessment.h"

#include "common/companions.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"
#include "tables/database.h"

#include <QDir>
#include <QFileInfo>

namespace borvantis::contracts {

namespace {

/// The folders of `parent` that pass the test, in the order in which they are listed. Links are passed over: the job
/// folders are shared, and a link planted there must not steer the form elsewhere.
QStringList foldersWhere(const QString& parent, const std::function<bool(const QString&)>& isWanted)
{
    QStringList wanted;
    for (const QString& name : os::foldersIn(parent)) {
        if (isWanted(name) && os::isRealFolder(parent + name))
            wanted << name;
    }
    return wanted;
}

bool isFolderOfJob(const QString& name, const QString& job)
{
    return name.startsWith(job) && (name.size() == job.size() || !name.at(job.size()).isLetterOrNumber());
}

QString rootOfJobFolders(const Database& db)
{
    const auto quennick = db.companion(QRVPM);
    const auto roots = quennick ? (*quennick)[QRVPM].by(tags::QRVPM).find("0", "-2") : std::nullopt;
    if (!roots || roots->notes.str().trimmed().isEmpty())
        return {};
    return db.localFolder(roots->notes.str().trimmed());
}

} // namespace

std::optional<QString> riskFormName(const Text<10>& code)
{
    const QString name = "Order " + code.str() + " Risk Assessment - Method Statement Evaluation Form.doc";
    if (code.isBlank() || !os::isOnePathComponent(name) || code.str().contains('\\'))
        return std::nullopt;
    return name;
}

RiskFormPlacing placeRiskAssessment(const Database& db, const Contract& contract, Date today, const QByteArray& form)
{
    const JobRegister jobs(db);
    if (!jobs.isPresent())
        return {.problem = "Quennick Folder not specified"};
    const auto job = jobs.job(contract.projectNo);
    if (!job)
        return {.problem = "Unable to locate Quennick folder"};
    const QString root = rootOfJobFolders(db);
    if (root.isEmpty())
        return {};

    const QString number = contract.projectNo.trimmed();
    const QString year = QString::number((job->startDate.isEmpty() ? today : job->startDate).year());
    const auto isYearFolder = [&](const QString& name) { return name.startsWith(year + " YEAR"); };
    if (foldersWhere(root, isYearFolder).isEmpty() && os::isOnePathComponent(number))
        QDir(root).mkdir(year + " YEAR " + number + " to PRESENT"); // a failure shows in the listing below
    const QStringList years = foldersWhere(root, isYearFolder);
    if (years.isEmpty())
        return {.problem = "Unable to locate Year folder"};

    const QString yearFolder = root + years.front() + '/';
    const QStringList jobFolders =
        os::isOnePathComponent(number) && !number.contains('\\')
            ? foldersWhere(yearFolder, [&](const QString& name) { return isFolderOfJob(name, number); })
            : QStringList();
    if (jobFolders.isEmpty())
        return {.problem = "Unable to locate job folder", .searched = yearFolder + number + "*"};

    const QString jobFolder = yearFolder + jobFolders.front() + '/';
    const QString procurement = os::pathIn(jobFolder, "Procurement");
    try {
        os::makeRealFolder(procurement);
    } catch (const Failure&) {
        // a folder that cannot be made, or a link, is passed over below
    }
    const auto name = riskFormName(contract.code);
    if (!name)
        return {.problem = "The 'Order No.' cannot be part of a file name"};
    const QString document = procurement + '/' + *name;
    try {
        if (os::isRealFolder(procurement))
            os::createFile(document, form); // false when one is there already, which stays
    } catch (const Failure&) {
        // The folder may be read-only for this user; whether the form is there is all that counts.
    }
    // A form that is a link may name anyone's file, and the user would go on to edit that.
    if (const QFileInfo placed(document); !placed.isFile() || placed.isSymLink())
        return {};
    return {.document = document};
}

} // namespace borvantis::contracts
