/*
 * Makes, merges and prints real documents through LibreOfficeWriter, then reads the results with
 * other programs. Small shell scripts take the place of the printing command and of a writer
 * program that fails, so a test decides what they do. Files are made in the fixture's temporary
 * folder, which also lets a test check that nothing is left behind.
 */
#include "platform/office/word_processor.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"
#include "support/os/run_program.h"
#include "support/values/checkout.h"
#include "support/values/printing.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace borvantis::office {
namespace {

class WordProcessorTest : public testing::Test {
protected:
    // The script has to be made executable after it is written, since a newly written file is not.
    QString script(const QString& name, const QString& commands) const
    {
        const QString path = folder.filePath(name);
        os::replaceFile(path, ("#!/bin/sh\n" + commands).toUtf8());
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        return path;
    }

    QTemporaryDir folder;
    QString letter = folder.filePath("Letter #1.doc");
    LibreOfficeWriter writer;
};

TEST_F(WordProcessorTest, MakesMergesAndPrintsADocument)
{
    writer.makeDocument(test::checkoutPath("tests/data/office/letter.fodt"), letter);
    // "&", "$0" and a backslash with "n" can have a meaning of their own in a replacement text;
    // here they must come out as typed, while the real line end starts a new line. A tag that the
    // letter lacks is no error, and [UNKNOWN], which has no value here, stays as it is.
    writer.replaceTexts(
        letter,
        {{"[OURREF]", "T&1$0"}, {"[ABSENT]", "x"}, {"[ADDRESS]", "Café [address]\r\nLeeds\\n"}, {"[CONTACT]", ""}});
    EXPECT_TRUE(os::readFile(letter).startsWith("\xD0\xCF\x11\xE0"));
    // Hidden files are listed too, so a draft left behind would show.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Letter #1.doc"});

    // This lp saves its input beside itself, under the name in its fourth argument, which is the
    // printer: "Office" gives Office.pdf. The folder goes first in PATH so that it is found before
    // the system's own.
    script("lp", "cat > \"$(dirname \"$0\")/$4.pdf\"");
    const QByteArray searchPath = qgetenv("PATH");
    qputenv("PATH", folder.path().toLocal8Bit() + ':' + searchPath);
    writer.print(letter, "Office");
    qputenv("PATH", searchPath);

    const QString text = test::outputOf("pdftotext", {folder.filePath("Office.pdf"), "-"});
    EXPECT_EQ(text.trimmed().split('\n', Qt::SkipEmptyParts),
              (QStringList{"Head T&1$0", "Body T&1$0 T&1$0 [UNKNOWN]", "To Café [address]", "Leeds\\n", "Dear Sirs",
                           "Foot T&1$0"}));
}

TEST_F(WordProcessorTest, ADocumentKeepsTheFormatOfItsContentWhateverItsName)
{
    test::outputOf("soffice",
                   {"--headless", "-env:UserInstallation=file://" + folder.filePath("profile"), "--convert-to", "docx",
                    "--outdir", folder.path(), test::checkoutPath("tests/data/office/letter.fodt")});
    // The content is now docx under a name ending in .doc, so going by the name would pick the
    // wrong format.
    os::replaceFile(letter, os::readFile(folder.filePath("letter.docx")));
    // "<w:p/>" is paragraph markup in a docx, so it has to be escaped to come out as text.
    writer.replaceTexts(letter, {{"[OURREF]", "[ADDRESS]"}, {"[ADDRESS]", "<w:p/>"}});

    const QByteArray merged = os::readFile(letter);
    EXPECT_TRUE(merged.startsWith("PK\x03\x04") && merged.contains("word/document.xml"));
    os::replaceFile(folder.filePath("merged.docx"), merged);
    test::outputOf("soffice",
                   {"--headless", "-env:UserInstallation=file://" + folder.filePath("profile"), "--convert-to",
                    "txt:Text (encoded):UTF8", "--outdir", folder.path(), folder.filePath("merged.docx")});
    // A value is text, and is not searched again for the tags that follow it.
    EXPECT_THAT(QString::fromUtf8(os::readFile(folder.filePath("merged.txt"))).toStdString(),
                testing::HasSubstr("Body [ADDRESS] [ADDRESS] [UNKNOWN]\nTo <w:p/>"));
}

TEST_F(WordProcessorTest, AFailureIsExplainedAndLeavesTheDocument)
{
    os::replaceFile(letter, "unmerged");
    const QString withoutLibreOffice =
        "BORVANTIS_LIBREOFFICE=/missing exec '" + test::builtProgram("borvantis-writer") + "'";
    // The second script runs the real writer program but points it at a LibreOffice that is not
    // there. The third kills its own shell, and the fourth sleeps far beyond the limit of two
    // seconds.
    for (const auto& [program, reason] : {std::pair{folder.filePath("missing"), "borvantis-writer is not installed"},
                                          {script("alone", withoutLibreOffice), "LibreOffice Writer is not installed"},
                                          {script("crashes", "kill -9 $$"), "ended unexpectedly"},
                                          {script("hangs", "exec sleep 60"), "took too long"}}) {
        try {
            LibreOfficeWriter({program, std::chrono::seconds(2)}).replaceTexts(letter, {{"un", ""}});
            ADD_FAILURE() << reason;
        } catch (const Failure& failure) {
            EXPECT_TRUE(failure.text().contains(reason)) << failure.what();
        }
        // A merge that went through would have taken out "un" and left "merged".
        EXPECT_EQ(os::readFile(letter), "unmerged");
    }
}

} // namespace
} // namespace borvantis::office
