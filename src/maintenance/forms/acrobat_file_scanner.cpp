#include "common/context.h"
#include "maintenance/forms/maintenance_forms.h"
#include "maintenance/layouts/requested_documents.h"
#include "maintenance/rules/pdf_requests.h"
#include "platform/forms/kit.h"
#include "platform/os/paths.h"
#include "platform/print/painting.h"
#include "platform/store/steps.h"
#include "tables/database.h"

namespace borvantis::maintenance {
namespace {

using namespace std::chrono_literals;

/// The time of day to the minute, as the working hours and the clean-up window are compared with it.
QString minuteOf(const QDateTime& now)
{
    return now.toString("hh:mm");
}

/// "Acrobat File Scanner": answers, with nobody at the keyboard, the PDF requests that an outside system drops into
/// the database's AcrobatFiles folder, every few seconds within working hours, until Quit.
class AcrobatFileScanner : public Form {
public:
    explicit AcrobatFileScanner(Context& context)
        : Form(context, "AcrobatFileScanner", "Acrobat File Scanner"), context_(context)
    {
        scanNow_.visibleWhen([this] { return !scanNowPressed_; });
        layOut(Column{Item{"Acrobat File Scanner", headingText}, message_, Fields{actionShown_, identifierShown_},
                      Buttons{scanNow_}, Fields{lastScanShown_, nextScan_}, Buttons{quit_}});
        onTimer(1000ms, [this] { tick(); });
    }

private:
    void tick()
    {
        const QString minute = minuteOf(context_.clock.now());
        if (minute > "05:00" && minute < "21:00") {
            if (--countdown_ < 1) {
                scan();
                countdown_ = 5;
            }
        } else {
            message_.setText("Not Scanning, out of Working Hours");
        }
        refresh();
    }

    void pressScanNow()
    {
        scanNowPressed_ = true;
        countdown_ = 0;
        tick();
    }

    void scan()
    {
        message_.showNow("Scanning...");
        const QDateTime now = context_.clock.now();
        lastScan_ = now.toString("dd/MM/yyyy hh:mm:ss");
        refresh();
        const QString folder = os::pathIn(context_.settings.dataLocation, "AcrobatFiles");
        if (QFileInfo(folder).isSymLink() || (QFileInfo::exists(folder) && !isServable(folder))) {
            message_.setText("AcrobatFiles is a link, not a folder, so it is passed over");
            return;
        }
        const Date today = context_.today();
        serveRequests(
            folder,
            [&](const PdfRequest& request) -> std::optional<QByteArray> {
                const auto document = requestedDocument(context_.db(), request, today);
                // The tables are let go of while the PDF is drawn and written, which takes longer than reading it.
                endStep();
                return document ? std::optional(print::pdfBytes(*document)) : std::nullopt;
            },
            [this](const PdfRequest& request) {
                // A burst of requests takes a while, and the other workstations must not wait for it.
                endStep();
                action_ = request.action();
                identifier_ = request.first();
                refresh();
            });
        // A burst of requests takes a while: the clean-up window is judged by the clock as the requests are done.
        const QString minute = minuteOf(context_.clock.now());
        if (minute > "11:30" && minute < "12:00")
            clearOldRequests(folder, context_.today(), [this](const QString& text) { message_.showNow(text); });
        message_.setText("");
    }

    Context& context_;
    int countdown_ = 20;
    bool scanNowPressed_ = false;
    QString action_, identifier_, lastScan_;

    Label message_{"", redText | boldText | centredText | fullWidth, "Message"};
    Shown actionShown_{"Action", action_, plainStyle, 10};
    Shown identifierShown_{"Unique Identifier", identifier_, plainStyle, 10};
    Button scanNow_{"Scan Now", [this] { pressScanNow(); }, {.key = 'S'}};
    Shown lastScanShown_{"Last Scan", lastScan_, plainStyle, 19};
    Shown nextScan_{"Next Scan", [this] { return QString("%1 Seconds").arg(countdown_); }};
    QuitButton quit_;
};

} // namespace

void acrobatFileScanner(Context& context)
{
    AcrobatFileScanner(context).run();
}

} // namespace borvantis::maintenance
