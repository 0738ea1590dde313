// A batch of tender enquiry letters merged as the letters form merges them: each copied from the firm's template,
// filled in by LibreOffice and put in its place, on the small sample firm.

#include "bench.h"
#include "player.h"

#include "common/forms/documents.h"
#include "platform/office/word_processor.h"
#include "platform/os/paths.h"
#include "sample/sample_firm.h"
#include "tables/database.h"
#include "tables/tenders.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace borvantis::bench {
namespace {

constexpr int batch = 20;
constexpr double batchLimit = 60; ///< seconds, for the whole batch

/// A letter that holds every merge tag, in its body, its header and its footer.
const char* const letterSkeleton = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:master-styles><style:master-page style:name="Standard">
 <style:header><text:p>[OURREF]</text:p></style:header><style:footer><text:p>[CLIENTFULLNAME]</text:p></style:footer>
</style:master-page></office:master-styles>
<office:body><office:text>
 <text:p>[LONGSENTDT] [SUPPLIERCONTACT] [SUPPLIERNAME] [SUPPLIERADDRESS] [PROJECTDESCRIP] [JOBDESCRIP]</text:p>
 <text:p>[ENQTYPE] [LONGENQTYPE] [PROJECTNO] [COSTCODE] [COSTCODEDESC] [REQTIME] [LONGREQDATE]</text:p>
 <text:p>[LONGRAISEDDT] [FULLRAISEDBY] [RAISEDBYPOSITION]</text:p>
</office:text></office:body></office:document>
)";

} // namespace

bool measureLetters()
{
    const QTemporaryDir folder;
    const sample::Firm firm = sample::writeFirm(folder.filePath("firm"), sample::Size::small);
    Sitting sitting(firm);
    Context& context = sitting.workstation.context;
    office::LibreOfficeWriter writer;
    sitting.workstation.wordProcessor.real = &writer;

    const QString skeleton = folder.filePath("letter.fodt");
    const QString letterTemplate = folder.filePath("EnquiryLetter.doc");
    os::replaceFile(skeleton, letterSkeleton);
    writer.makeDocument(skeleton, letterTemplate);
    // One tenderer's letter, under twenty names.
    const Tenderer tenderer = context.db()[BVTTDETL].by(tags::BVTTDET1).first().value();

    QElapsedTimer timer;
    timer.start();
    int made = 0;
    for (int letter = 1; letter <= batch; ++letter) {
        const QString document = folder.filePath(QString("letters/%1 EnquiryLetter.doc").arg(letter));
        made += makeEnquiryDocument(context, letterTemplate, document, tenderer.supplier, tenderer.tenqNo).result ==
                MadeDocument::Result::made;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    const bool met = made == batch && seconds <= batchLimit;
    std::printf("%-24s %8.1f ms a letter, target %8.1f ms (%d made in %.1f s)%s\n", "Merging 20 letters",
                seconds / batch * 1000, batchLimit / batch * 1000, made, seconds, met ? "" : "  SHORT");
    std::fflush(stdout);
    return met;
}

} // namespace borvantis::bench
