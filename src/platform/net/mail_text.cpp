/*
 * Turns a Mail into the MIME bytes to be sent, and takes the bare addresses out of what users
 * write for both the headers and the delivery itself. Text bound for a header goes through one
 * check that throws Failure on a line break; it is then written as it stands if it is plain ASCII,
 * or encoded otherwise. Body and attachment go through a common routine that writes base64 lines,
 * so their content cannot clash with the structure around them.
 */
#include "platform/net/mail_text.h"

#include "platform/os/paths.h"
#include "platform/values/failure.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace borvantis::net {
namespace {

/// A line break would let stored text add headers or recipients of its own.
const QString& oneLine(const QString& text)
{
    if (text.contains('\r') || text.contains('\n'))
        throw Failure("An e-mail address, name or subject cannot contain a line break.");
    return text;
}

// The pattern leaves out the quote and the backslash, so plain text can stand between quotes
// without escapes. "=?" is refused because a reader would take it for the start of an encoded
// word. Text of more than 200 characters counts as not plain, so it is encoded and folded.
bool isPlain(const QString& text)
{
    static const QRegularExpression printable("^[ !#-\\[\\]-~]{0,200}$");
    return printable.match(oneLine(text)).hasMatch() && !text.contains("=?");
}

/// Ten characters a word stay within the 75 bytes allowed, whatever they are.
QByteArray encodedWords(const QString& text)
{
    // Counting code points rather than UTF-16 units keeps a surrogate pair in one word. Ten
    // characters are at most 40 bytes in UTF-8, thus 56 in base64 and 68 with the 12 of the frame.
    const QList<uint> characters = text.toUcs4();
    QByteArrayList words;
    for (qsizetype start = 0; start < characters.size(); start += 10) {
        QString part;
        for (const uint character : characters.mid(start, 10))
            part += QStringView(QChar::fromUcs4(character));
        words << "=?UTF-8?B?" + part.toUtf8().toBase64() + "?=";
    }
    // Readers drop the white space between neighbouring encoded words, so the folds do not show in
    // the text.
    return words.join("\r\n ");
}

QByteArray sender(const Mail& mail)
{
    const QByteArray name =
        isPlain(mail.senderName) ? '"' + mail.senderName.toUtf8() + '"' : encodedWords(mail.senderName);
    return name + " <" + bareAddress(mail.senderAddress).toUtf8() + '>';
}

QByteArray part(const QByteArray& headers, const QByteArray& content)
{
    // 57 bytes become 76 base64 characters, the longest line MIME allows. As a multiple of three
    // it also keeps padding out of every line but the last.
    constexpr qsizetype bytesInLine = 57;
    QByteArray text = headers + "Content-Transfer-Encoding: base64\r\n\r\n";
    for (qsizetype start = 0; start < content.size(); start += bytesInLine)
        text += content.mid(start, bytesInLine).toBase64() + "\r\n";
    return text;
}

QByteArray bodyPart(QString body)
{
    // "\r\n" is tried first, so that a Windows line end is replaced once and not as two.
    static const QRegularExpression lineEnd("\r\n|\r|\n");
    return part("Content-Type: text/plain; charset=UTF-8\r\n", body.replace(lineEnd, "\r\n").toUtf8());
}

QByteArray attachmentPart(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // A name that is not plain takes the extended parameter form, percent-encoded UTF-8 with its
    // character set in front.
    const QByteArray parameter =
        isPlain(name) ? "filename=\"" + name.toUtf8() + '"' : "filename*=UTF-8''" + name.toUtf8().toPercentEncoding();
    return part("Content-Type: application/octet-stream\r\nContent-Disposition: attachment; " + parameter + "\r\n",
                os::readFile(path));
}

} // namespace

QString bareAddress(const QString& written)
{
    static const QRegularExpression form(R"(^(?|([^\x00-\x20<>,;]+)|[^<>]*<([^\x00-\x20<>,;]+)>)$)");
    // The branch reset (?|...) numbers the group as 1 in both alternatives, so captured(1) is the
    // address with or without a name before it. An "@" is not demanded.
    const auto match = form.match(oneLine(written).trimmed());
    if (!match.hasMatch())
        throw Failure(QString("'%1' is not an e-mail address.").arg(written.trimmed()));
    return match.captured(1);
}

QStringList recipientAddresses(const Mail& mail)
{
    QStringList addresses;
    // Joining the entries first lets one split handle both ways of listing: "a; b" and "c," give
    // a, b and c, as blank pieces are skipped.
    for (const QString& written : oneLine(mail.recipients.join(',')).split(QRegularExpression("[,;]"))) {
        if (!written.trimmed().isEmpty())
            addresses << bareAddress(written);
    }
    if (addresses.isEmpty())
        throw Failure("The e-mail has no recipient.");
    return addresses;
}

QByteArray mailText(const Mail& mail)
{
    // Serves as both Message-ID and boundary. Base64 has no hyphen, so no line of content can look
    // like a boundary line.
    const QByteArray unique = QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray text = "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    text += "From: " + sender(mail) + "\r\n";
    text += "To: " + recipientAddresses(mail).join(",\r\n ").toUtf8() + "\r\n";
    text += "Subject: " + (isPlain(mail.subject) ? mail.subject.toUtf8() : encodedWords(mail.subject)) + "\r\n";
    text += "Message-ID: <" + unique + '@' + bareAddress(mail.senderAddress).section('@', -1).toUtf8() + ">\r\n";
    text += "MIME-Version: 1.0\r\n";
    // With a single part, its headers simply continue those of the mail, and the blank line that
    // part writes ends them both.
    if (mail.attachment.isEmpty())
        return text + bodyPart(mail.body);

    text += "Content-Type: multipart/mixed; boundary=\"" + unique + "\"\r\n\r\n";
    text += "--" + unique + "\r\n" + bodyPart(mail.body);
    text += "--" + unique + "\r\n" + attachmentPart(mail.attachment);
    // The two hyphens after the boundary mark the end of the last part.
    return text + "--" + unique + "--\r\n";
}

} // namespace borvantis::net
