/*
 * Shows the form for archiving one year and leads the user through it: the year is normalised,
 * checked against the latest one allowed and confirmed, then confirmed again if a finished archive
 * exists. Only after that is exclusive use asked for and archiveYear run, which reports back
 * through showProgress. A refused year, a declined question or a failure to gain exclusive use
 * ends create before archiveYear is reached.
 */
#include "common/context.h"
#include "maintenance/forms/exclusive_use.h"
#include "maintenance/forms/maintenance_forms.h"
#include "maintenance/rules/year_archive.h"
#include "platform/forms/kit.h"

#include <chrono>

namespace borvantis::maintenance {
namespace {

/// "Archive Old Data": moves one calendar year's orders, contracts and despatch notes, with all that hangs on them,
/// out of the registers into the database's Archives folder.
class Archive : public Form {
public:
    // Proposes the year four before the current one: in 2026 that is 2022, shown as "22". The
    // padding keeps two digits, so 2009 would show as "09".
    explicit Archive(Context& context)
        : Form(context, "Archive", "Archive Old Data"),
          context_(context),
          year_(QString::number((context.today().year() - 4) % 100).rightJustified(2, '0'))
    {
        layOut(Column{Item{"Archive Old Data", headingText}, Fields{yearField_}, Buttons{create_, Stretch{}, quit_},
                      message_});
        yearField_.onLeave([this] { typedYear(); });
        yearField_.focus();
    }

private:
    /// The year as typed: trimmed, padded with zeros to two digits, and "00" taken as no year at all.
    int typedYear()
    {
        QString typed = year_.trimmed();
        if (!typed.isEmpty())
            typed = typed.rightJustified(2, '0');
        if (typed == "00")
            typed.clear();
        year_ = typed;
        refresh();
        return typed.toInt();
    }

    void create()
    {
        // Normalised again here, so that the year used does not depend on the field having been
        // left first.
        const int twoDigits = typedYear();
        const int latest = context_.today().year() - 2;
        // Two digits are read as 20xx, so "99" means 2099 and is refused; in 2026 the latest year
        // allowed is 2024. An empty field gives 0, passes here as 2000 and is caught by the next
        // test.
        if (2000 + twoDigits > latest) {
            warn("The Year CANNOT be more recent than " + QString::number(latest));
            yearField_.focus();
            return;
        }
        if (year_.isEmpty()) {
            warn("You Must Select a year to Archive");
            yearField_.focus();
            return;
        }
        if (!ask("Create Archive for Year [" + year_ + "]", "Create Archive"))
            return;
        const QString folder = context_.settings.dataLocation;
        message_.showNow("Creating Folders...");
        message_.showNow("Creating Folder For Year...");
        message_.showNow("Searching for Existing Archive...");
        if (const auto earlier = finishedArchive(folder, twoDigits)) {
            const QString stamp = QString(*earlier).replace("\r\n", "\n");
            if (!ask("There already is an archive for " + year_ + "\n\n" + stamp + "\n\nDo you want to overwrite it?",
                     "Overwrite Existing"))
                return;
        }
        message_.showNow("Trying to gain exclusive access to System");
        // held stays in scope until create returns, so it spans the whole of archiveYear and the
        // messages after it.
        const auto held = ExclusiveUse::take(context_, "Sorry, an archive cannot be made at the moment - because other "
                                                       "users are in " +
                                                           systemName + " get them to exit first, and then retry.");
        if (!held)
            return;
        try {
            // One reading of the clock serves both the stamp and the archive, so the two agree.
            const QDateTime now = context_.clock.now();
            archiveYear(held->db(), context_.user, twoDigits, archiveStamp(context_.user.nameRef.str(), now), now,
                        [this](const QString& text) { showProgress(text); });
        } catch (const ArchiveUnfinished& unfinished) {
            // Kept apart from Failure, because only there is the user told that every record is
            // where it was.
            message_.setText("Archive Not Finished");
            warn(unfinished.text());
            return;
        } catch (const Failure& failure) {
            message_.setText("Archive Not Created");
            warn("The archive was not made, and every record is where it was.\n\n" + failure.text());
            return;
        }
        message_.setText("Archive Created");
        showMessage(desk(), {"Done", "Archive Old Data"});
    }

    bool ask(const QString& question, const QString& title)
    {
        return showMessage(desk(), {question, title, MessageIcon::exclamation, Answers::yesNo}) == Answer::yes;
    }

    /// A row at a time would spend the run repainting, so the line follows at most every tenth of a second.
    void showProgress(const QString& text)
    {
        // A text with a slash, such as "12/400", may be skipped; any other is shown at once.
        // shown_ changes only when a text is shown, so the tenth of a second runs from the last
        // repaint.
        const auto now = std::chrono::steady_clock::now();
        if (!text.contains('/') || now - shown_ > std::chrono::milliseconds(100)) {
            message_.showNow(text);
            shown_ = now;
        }
    }

    Context& context_;
    QString year_;
    std::chrono::steady_clock::time_point shown_;

    TextField yearField_{"Archive Year", year_, digitsOnly, 2};
    QuitButton quit_;
    Button create_{"Create Archive", [this] { create(); }, {.key = 'C', .primary = true}};
    Label message_{"", redText | boldText | centredText | fullWidth, "Message"};
};

} // namespace

void archive(Context& context)
{
    Archive(context).run();
}

} // namespace borvantis::maintenance
