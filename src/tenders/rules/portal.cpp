/*
 * Builds the form requests that tell the tender portal about enquiries, tenderers and projects,
 * and reads its plain-text answers. Site details come from the parameters through siteOf; each
 * request is then gathered field by field in a Fields chain and ended by to(), which names the
 * page that takes it. Text from fixed-width columns goes out with its blanks, in the code page's
 * bytes. The answers to statusRequest and bidNameRequest come back through statusList and
 * bidFileName, which accept nothing that does not open with the data mark. Nothing here sends a
 * request; the caller does that.
 */
#include "tenders/rules/portal.h"

#include "common/companions.h"
#include "common/lookups.h"
#include "platform/os/paths.h"
#include "platform/store/structure.h"
#include "platform/values/code_page.h"
#include "tables/database.h"
#include "tables/parameters.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/tenderers.h"

#include <QSysInfo>

namespace borvantis::tenders::portal {
namespace {

constexpr const char* messagePage = "remoteAddMessage.asp";
constexpr const char* statusPage = "remoteGetStatus.asp";
constexpr const char* bidNamePage = "remoteGetAttName.asp";
constexpr const char* dataMark = ">>Data";
constexpr const char* endMark = ">>End Data";

QByteArray bytesOf(QStringView text)
{
    const std::string bytes = toCodePage(text);
    return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

// Sends the whole width, trailing blanks included: "ACME" in a ten-wide code goes as ten bytes.
template <std::size_t Width>
QByteArray padded(const Text<Width>& text)
{
    return {text.bytes().data(), static_cast<qsizetype>(Width)};
}

QByteArray digits(Date date)
{
    return QByteArray::fromStdString(date.toDigits());
}

// Only blanks on the right go; leading ones are part of the value.
QByteArray withoutTrailingBlanks(QByteArray bytes)
{
    while (bytes.endsWith(' '))
        bytes.chop(1);
    return bytes;
}

/// Builds the fields in the order in which they are added.
class Fields {
public:
    // Returns the builder itself so that calls can be chained. The order of the calls is the order
    // of the fields in the request, and a name added twice stays twice.
    Fields& add(const char* name, QByteArray value)
    {
        fields_.push_back({name, std::move(value)});
        return *this;
    }

    /// The enquiry's key.
    Fields& enquiryKey(const TenderEnquiry& enquiry)
    {
        return add("strType", padded(enquiry.type))
            .add("strTenderNo", padded(enquiry.code))
            .add("strProject", padded(enquiry.projectNo));
    }

    /// What is tendered for, and by when.
    Fields& details(const TableFolder& db, const TenderEnquiry& enquiry)
    {
        return add("strCostCode", padded(enquiry.costCode))
            .add("strCostDesc", padded(getCostCodeDesc(db, enquiry.costCode)))
            .add("strReqDate", digits(enquiry.reqDate))
            .add("strReqTime", padded(enquiry.reqTime))
            .add("strDescrip", padded(enquiry.descrip))
            .add("strWorkScope", enquiry.workscope.bytes());
    }

    Fields& signedBy(const Site& site) { return add("strAdmin", site.admin).add("strWhoBy", bytesOf(site.whoBy)); }

    Fields& supplier(const Text<10>& code) { return add("strSupplier", padded(code)); }

    // Moves the fields out, so this is the last call on a builder; a further request needs a new
    // one.
    Request to(const QString& page) { return {page, std::move(fields_)}; }

private:
    std::vector<net::FormField> fields_;
};

/// The companion's columns, whose widths are its own: its values go padded to them, as our own columns do.
class Widths {
public:
    // Without the companion's folder the structure stays empty, and padded then finds no column
    // and gives values at their own length.
    Widths(const Database& db, const TableDefinition& table)
    {
        if (const auto folder = db.companion(table))
            structure_ = folder->structureOf(table.name());
    }

    QByteArray padded(const char* column, const QString& value) const
    {
        const TableColumn* found = structure_.column(column);
        const QByteArray bytes = bytesOf(value);
        // Pads but never cuts: in a text column 30 wide, a value of 12 bytes gains 18 blanks,
        // while one of 35 goes out whole. The width is counted in code-page bytes, hence the
        // conversion first.
        return found && found->type == ColumnType::text ? bytes.leftJustified(found->width) : bytes;
    }

private:
    Structure structure_;
};

// The switch has no default, so that a compiler can warn when a command is added without its
// subject. The throw is reached only by a value outside the enumeration.
const char* subjectOf(Command which)
{
    switch (which) {
    case Command::emailTenderers: return "EMAIL TENDERERS";
    case Command::remindTenderers: return "REMIND TENDERERS";
    case Command::emailTenderer: return "EMAIL TENDERER";
    case Command::remindTenderer: return "REMIND TENDERER";
    case Command::declareWinner: return "DECLARE WINNER";
    case Command::closeTender: return "CLOSE TENDER";
    case Command::reopenTender: return "REOPEN TENDER";
    case Command::reopenTenderer: return "REOPEN TENDERER";
    case Command::removeTenderEnquiry: return "REMOVE TENDER ENQUIRY";
    case Command::cancelTender: return "CANCEL TENDER";
    case Command::resetPassword: return "RESET PASSWORD";
    }
    throw std::logic_error("An unknown portal command");
}

/// Tomorrow at this time of day, "yyyymmddhhmm".
QByteArray sendAt(const QDateTime& now)
{
    // Seconds are dropped: a reminder asked for at 14:05:59 ends in "1405".
    return digits(Date(now.date()).plusDays(1)) + now.time().toString("HHmm").toLatin1();
}

/// The lines of a text answer. A closing line end ends the last line and starts no other.
QList<QByteArray> linesOf(const QByteArray& answer)
{
    // "a\r\nb\r\n" splits into three pieces, the last one empty; that piece is dropped and the
    // carriage returns are cut, leaving "a" and "b". An empty answer still gives one empty line,
    // which both readers refuse for want of the data mark.
    QList<QByteArray> lines = answer.split('\n');
    if (answer.endsWith('\n'))
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

/// Columns counted from 1, as the portal lays its lines out; blanks beyond the end of a short line.
QByteArray columns(const QByteArray& line, int first, int last)
{
    // Columns 36 to 49 become 14 bytes from offset 35. The padding keeps the width fixed, so a
    // line that stops early reads as blanks and not as a shorter field.
    return line.mid(first - 1, last - first + 1).leftJustified(last - first + 1, ' ');
}

StatusLine readStatusLine(const QByteArray& line)
{
    StatusLine read;
    read.status = Text<1>::fromBytes(columns(line, 31, 31).toStdString());
    // Thousands separators go before the number is read: "1,250.00" is read from "1250.00".
    read.bidPrice = Decimal::leading(columns(line, 36, 49).replace(',', "").toStdString());
    read.retnDt = Date::fromDigits(columns(line, 50, 57).toStdString());
    read.winner = columns(line, 66, 66).toLower() == "t";
    read.tenderBy = Text<30>::fromBytes(columns(line, 71, 100).toStdString());
    return read;
}

} // namespace

// The first field of that name wins. An absent field and an empty one both give an empty value, so
// the result cannot tell them apart.
QByteArray Request::value(const QByteArray& name) const
{
    for (const auto& field : fields) {
        if (field.name == name)
            return field.value;
    }
    return {};
}

// The base address comes from the parameter's notes and the administrator's identifier from its
// comment. Both lose the blanks on their right, as page names are no part of the stored address.
Site siteOf(const TableFolder& db)
{
    QString base = getNotesByRef(db, parameter::portal);
    while (base.endsWith(' '))
        base.chop(1);
    return {.base = base,
            .admin = withoutTrailingBlanks(bytesOf(getCommentByRef(db, parameter::portal))),
            .whoBy = whoBy()};
}

QString whoBy()
{
    return os::loginName().trimmed() + '@' + QSysInfo::machineHostName();
}

// The subject goes first, and the rest follows in an order that depends on the command: the
// supplier stands between the enquiry's key and its details, and the time to send stands before
// the signature. Keep these sequences when adding a field. Only the two reminders use extras.now,
// and only the mailing commands use extras.message.
Request command(const TableFolder& db, const Site& site, const TenderEnquiry& enquiry, Command which,
                const Extras& extras)
{
    Fields fields;
    fields.add("strSubject", subjectOf(which));
    switch (which) {
    case Command::emailTenderers:
        fields.enquiryKey(enquiry).details(db, enquiry).signedBy(site).add("strMessage", extras.message);
        break;
    case Command::remindTenderers:
        fields.enquiryKey(enquiry).details(db, enquiry).add("strSendAt", sendAt(extras.now));
        fields.signedBy(site).add("strMessage", extras.message);
        break;
    case Command::emailTenderer:
        fields.enquiryKey(enquiry).supplier(extras.supplier).details(db, enquiry).signedBy(site);
        fields.add("strMessage", extras.message);
        break;
    case Command::remindTenderer:
        fields.enquiryKey(enquiry).supplier(extras.supplier).details(db, enquiry);
        fields.add("strSendAt", sendAt(extras.now)).signedBy(site).add("strMessage", extras.message);
        break;
    case Command::removeTenderEnquiry: fields.enquiryKey(enquiry).signedBy(site); break;
    // A password belongs to the supplier and not to one enquiry, so no enquiry key goes with it.
    case Command::resetPassword: fields.supplier(extras.supplier).signedBy(site); break;
    // Winner, close, cancel and both reopen commands share this form. The supplier field is sent
    // even for those that concern the whole enquiry, holding whatever extras.supplier holds.
    default: fields.enquiryKey(enquiry).supplier(extras.supplier).signedBy(site); break;
    }
    return fields.to(messagePage);
}

// Describes the job or enquiry from the companion register's own record, not from the tender
// enquiry, which supplies only the type and number to look up. Nothing is built when the register
// is absent or has no enquiries table to read, even for an enquiry on a job.
std::optional<Request> addNewProject(const Database& db, const Site& site, const TenderEnquiry& enquiry)
{
    const JobRegister jobs(db);
    if (!jobs.isPresent() || !jobs.hasEnquiries())
        return std::nullopt;
    Fields fields;
    fields.add("strSubject", "ADD NEW PROJECT");
    // Any type other than "ENQ" takes the job branch.
    if (enquiry.type == onEnquiry) {
        const auto entry = jobs.enquiry(enquiry.projectNo);
        // A number that the register does not hold gives a default record, so the request is still
        // built, from that record's values.
        const JobEnquiry found = entry ? JobEnquiry(*entry) : JobEnquiry{};
        const Widths stored(db, QRVENQ);
        fields.add("strType", "ENQUIRY")
            .add("strCode", padded(found.code))
            .add("strClient", stored.padded("CLIENT", found.client))
            .add("strDescrip", stored.padded("DESCRIP", found.descrip))
            .add("strLocation", stored.padded("LOCATION", found.location))
            .add("strEntryDate", digits(found.entryDate))
            .add("strConsult", stored.padded("CONSULT", found.consult))
            .add("strSector", stored.padded("SECTOR", found.sector))
            .add("strAdmin", site.admin)
            .add("strStartDate", digits(found.startDate))
            .add("strWhoBy", bytesOf(site.whoBy));
    } else {
        // The portal has always taken a job without the administrator's identifier.
        const auto entry = jobs.job(enquiry.projectNo);
        const Job found = entry ? Job(*entry) : Job{};
        const Widths stored(db, QRVJOBS);
        fields.add("strType", "JOB")
            .add("strCode", padded(found.code))
            .add("strClient", stored.padded("CLIENT", found.client))
            .add("strDescrip", stored.padded("DESCRIP", found.descrip))
            .add("strLocation", stored.padded("LOCATION", found.location))
            .add("strConsult", stored.padded("CONSULT", found.consult))
            .add("strSector", stored.padded("SECTOR", found.sector))
            .add("strStartDate", digits(found.startDate))
            .add("strWhoBy", bytesOf(site.whoBy));
    }
    return fields.to(messagePage);
}

// Tenderers without an email address are left out of the upload and handed back by code, so that
// the caller can name them.
TenderUpload addNewTender(const TableFolder& db, const Site& site, const TenderEnquiry& enquiry)
{
    Fields fields;
    fields.add("strSubject", "ADD NEW TENDER").enquiryKey(enquiry).details(db, enquiry).signedBy(site);
    QStringList withoutEmail;
    int sent = 0;
    for (const Tenderer& tenderer : tenderersOf(db, enquiry.code)) {
        // The address goes as it is kept, only the padding on its right taken off.
        const QString email = getSupplierEmail(db, tenderer.supplier);
        if (email.trimmed().isEmpty()) {
            withoutEmail << tenderer.supplier.padded();
            continue;
        }
        // Counted only for tenderers that are sent, so the numbering has no gaps. With three
        // tenderers and no address for the second, the fields are strTenderer1 and strTenderer2,
        // and strNoTenderers is 2; that total is known only after the loop and so comes last.
        ++sent;
        // The code keeps its ten columns before the comma, so the address starts at the twelfth
        // byte.
        fields.add(("strTenderer" + QString::number(sent)).toLatin1().constData(),
                   padded(tenderer.supplier) + ',' + bytesOf(email));
    }
    fields.add("strNoTenderers", QByteArray::number(sent));
    return {fields.to(messagePage), withoutEmail};
}

// Both addresses go at their full width of 100, unlike the unpadded ones in addNewTender.
Request changeEmailAddress(const Site& site, const Text<10>& supplier, const Text<100>& was, const Text<100>& now)
{
    Fields fields;
    fields.add("strSubject", "CHANGE EMAILADDRESS").supplier(supplier);
    fields.add("strWasEmail", padded(was)).add("strNewEmail", padded(now)).signedBy(site);
    return fields.to(messagePage);
}

// No subject is sent here or in bidNameRequest: the page itself says what is asked.
Request statusRequest(const Site& site, const TenderEnquiry& enquiry)
{
    return Fields().enquiryKey(enquiry).signedBy(site).to(statusPage);
}

Request bidNameRequest(const Site& site, const TenderEnquiry& enquiry, const Text<10>& supplier)
{
    return Fields().enquiryKey(enquiry).supplier(supplier).signedBy(site).to(bidNamePage);
}

// Nothing means that the answer was not a list at all; an empty map means a list without
// tenderers. Callers should keep the two apart. The key is the supplier's code from columns 1 to
// 10, and when a code is listed twice the later line replaces the earlier.
std::optional<std::map<Text<10>, StatusLine>> statusList(const QByteArray& answer)
{
    const QList<QByteArray> lines = linesOf(answer);
    if (lines.isEmpty() || !lines.first().startsWith(dataMark))
        return std::nullopt;
    // The portal closes its list with the end mark; its last line has never been read as a tenderer's.
    std::map<Text<10>, StatusLine> listed;
    // Starts after the data mark and stops before the last line. Of four lines, the mark, two
    // tenderers and the end mark, it reads the second and third. The test for the end mark in the
    // loop matters when further lines follow that mark.
    for (qsizetype at = 1; at + 1 < lines.size(); ++at) {
        if (!lines[at].startsWith(endMark))
            listed[Text<10>::fromBytes(columns(lines[at], 1, 10).toStdString())] = readStatusLine(lines[at]);
    }
    return listed;
}

std::optional<QString> bidFileName(const QByteArray& answer)
{
    const QList<QByteArray> lines = linesOf(answer);
    // The name is the whole second line, so an answer that has only the mark gives nothing.
    if (lines.size() < 2 || !lines.first().startsWith(dataMark))
        return std::nullopt;
    return fromCodePage(lines[1].toStdString());
}

} // namespace borvantis::tenders::portal
