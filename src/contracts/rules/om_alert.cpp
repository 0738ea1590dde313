/*
 * Builds what is sent when an order is placed: the recipients from the companion job register, the
 * mail's text, and an XML document of the contract with its supplier. The three functions only
 * read the database and do not depend on each other. In the XML, values pass through Element,
 * which settles how texts, dates and logicals are written.
 */
#include "contracts/rules/om_alert.h"

#include "common/lookups.h"
#include "common/product.h"
#include "tables/companions.h"
#include "tables/database.h"
#include "tables/suppliers.h"

#include <QXmlStreamWriter>

namespace borvantis::contracts {

namespace {

// The supplier's e-mail address is cut to this many characters in the XML.
constexpr qsizetype suppEmailWidth = 50;

/// XML can carry no control character but tab and the line ends.
QString xmlSafe(const QString& text)
{
    // Escaping deals with markup characters but cannot make a control character legal in XML, so
    // those are dropped: a text of A, character 1 and B becomes "AB".
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : text) {
        if (c >= QChar(0x20) || c == '\t' || c == '\n' || c == '\r')
            safe += c;
    }
    return safe;
}

QString trimmedEnd(const QString& text)
{
    // Only the end is trimmed, since blanks at the front may be part of the text: "  AB  " becomes
    // "  AB".
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// Writes children of whichever element is open in the writer at the time. It keeps only a
// reference, so the writer must outlive it.
class Element {
public:
    explicit Element(QXmlStreamWriter& xml) : xml_(xml) {}

    // The other overloads and the date and logical forms end here, so trimming and the removal of
    // control characters apply to them all. An empty value still writes its element.
    void text(const char* name, const QString& value) { xml_.writeTextElement(name, xmlSafe(trimmedEnd(value))); }
    template <std::size_t Width>
    void text(const char* name, const Text<Width>& value)
    {
        text(name, value.str());
    }
    void text(const char* name, const Memo& value) { text(name, value.str()); }
    void date(const char* name, Date value)
    {
        // Written as year, month and day, such as 2024-03-09; an empty date gives an empty
        // element.
        text(name, value.isEmpty() ? QString() : value.toQDate().toString(Qt::ISODate));
    }
    void logical(const char* name, bool value) { text(name, QString(value ? "true" : "false")); }

private:
    QXmlStreamWriter& xml_;
};

} // namespace

QString omAlertRecipients(const Database& db)
{
    const auto quennick = db.companion(QRVPM);
    // A missing companion database and a missing settings row both end in an empty text.
    const auto row = quennick ? (*quennick)[QRVPM].by(tags::QRVPM).find("0", "-5") : std::nullopt;
    return row ? row->comment.str().trimmed() : QString();
}

QString omAlertMessage(const Database& db, const Contract& contract)
{
    // The job, the supplier's code and the works go as stored, padded to their columns, as the preparers' tools
    // read them; only the name and the address are trimmed.
    const QString crlf = "\r\n";
    // The doubled line end puts an empty line between the subject and the rest.
    return "Sub-Contract Order Placed on Job No. :" + contract.projectNo.padded() + crlf + crlf +
           "Placed with :" + contract.supplier.padded() + crlf + getSupplierDesc(db, contract.supplier).trimmed() +
           crlf + "Works Description :" + contract.descrip.padded() + crlf +
           "Supplier Address :" + getSupplierInvAddress(db, contract.supplier).trimmed() + crlf;
}

QByteArray omAlertXml(const Database& db, const Contract& contract)
{
    const auto found = db[BVTSUPP].by(tags::BVTSUPP).find(contract.supplier);
    // If the supplier's row has gone, a blank one stands in, so the document keeps the same
    // elements with the supplier's left empty.
    const Supplier supplier = found ? found->row() : Supplier();

    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(systemName + "Data");
    xml.writeStartElement("contract");
    Element row(xml);
    row.text("code", contract.code);
    row.text("contractno", contract.contractNo);
    row.text("projectno", contract.projectNo);
    row.text("raisedby", contract.raisedBy);
    row.text("signatory", contract.signatory);
    row.date("date", contract.date);
    row.text("ctype", contract.cType);
    row.text("supplier", contract.supplier);
    row.text("letvalue", contract.letValue.toText(2));
    row.text("descrip", contract.descrip);
    row.text("workscope", contract.workscope);
    row.date("startdt", contract.startDt);
    row.date("enddt", contract.endDt);
    row.text("comments", contract.comments);
    row.text("contact", contract.contact);
    row.text("contactno", contract.contactNo);
    row.logical("supervisn", contract.supervisn);
    row.logical("contrevw", contract.contRevw);
    row.text("costcode", contract.costCode);
    row.text("hsrate", contract.hsRate);
    row.text("hsnote", contract.hsNote);
    row.date("hsdate", contract.hsDate);
    row.text("hsby", contract.hsBy);
    row.date("hsupdated", contract.hsUpdated);
    row.text("suppname", supplier.desc);
    row.text("suppaddr", supplier.invAddress);
    row.text("supptelno", supplier.tfNo);
    row.text("suppfaxno", supplier.faxNo);
    row.text("suppmobno", supplier.mobNo);
    row.text("suppcont", supplier.contact);
    row.text("suppemail", supplier.email.str().left(suppEmailWidth));
    // The first call closes the contract and the second the root element; both must come before
    // the document is ended.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace borvantis::contracts
