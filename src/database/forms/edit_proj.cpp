/*
 * Edits the details of the open database on four pages. The fields work directly on one Details
 * object, loaded before they are built, and saveForm() writes it back as a whole. The logo stands
 * apart: choosing or clearing it stores it at once, whatever becomes of the form.
 * changeProjectDetails() runs the form and then loads the project again, so that the rest of the
 * program takes up what was stored.
 */
#include "common/context.h"
#include "common/forms/code_choices.h"
#include "common/working_days.h"
#include "database/forms/project_forms.h"
#include "database/rules/details.h"
#include "database/rules/project_record.h"
#include "platform/forms/kit.h"
#include "platform/os/paths.h"
#include "tables/suppliers.h"

#include <deque>

namespace borvantis::database {
namespace {

constexpr int labelLength = 80;
// The place in the list is the index into details.workingDays, so Sunday must stay first: 0 is
// Sunday and 6 is Saturday.
const QStringList weekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

class EditProj : public Form {
public:
    explicit EditProj(Context& context)
        : Form(context, "EditProj", "Edit Database Details"),
          context(context),
          details(loadDetails(context.db(), context.fixDays))
    {
        // The day fields must exist before logoAndDays() runs below, as it lays out whatever the
        // two lists hold at that moment.
        for (std::size_t day = 0; day < details.workingDays.size(); ++day)
            addDay(day);
        std::vector<Choice> costCodes = codeChoices(context.db(), BVTCCOD);
        // An empty choice is put before the codes, so that plant hire can be left without a
        // default cost code.
        costCodes.insert(costCodes.begin(), {"", ""});
        plantHire.setChoices(std::move(costCodes));
        // The folders are chosen, never typed, so that each names a folder that was there when it was chosen.
        quennick.searchedBy([this] { pickFolder(details.quennickFolder, "Location of Quennick Data"); })
            .keepButtonsEnabled();
        morrowdesk.searchedBy([this] { pickFolder(details.morrowdeskFolder, "Location of Morrowdesk Data"); })
            .keepButtonsEnabled();
        // Both buttons read "Clear"; a screen reader must say which folder each empties.
        clearQuennick.setAccessibleName("Clear Location of Quennick Data");
        clearMorrowdesk.setAccessibleName("Clear Location of Morrowdesk Data");

        pages.of({
            {"Logo, Working Days & Address", logoAndDays()},
            {"Labels, Dates & File Locations", datesAndFolders()},
            {"EMail Addresses", mail()},
            {"eTendering Features", tendering()},
        });
        layOut(Column{
            Item("Edit Database Details", headingText),
            Fields{number, title},
            pages,
            Buttons{save, quit},
        });
        // The picture is fetched when the form opens, and again after each change of the logo.
        onOpen([this] { showLogo(); });
        // The days are in force on this workstation only once the caller loads the project again.
        context.project.inhibitDays = inhibitDaysOf(context.db(), context.fixDays);
    }

private:
    // The ticks and their notes are gathered in the same order of days, which keeps each note with
    // its own tick in the two rows of the matrix.
    Item logoAndDays()
    {
        std::vector<Item> ticks;
        std::vector<Item> notes;
        for (std::size_t day = 0; day < days.size(); ++day) {
            ticks.emplace_back(days[day]);
            notes.emplace_back(dayNotes[day]);
        }
        return Column{
            Row{Column{changeLogo, clearLogo, Stretch{}}, logo, Stretch{}},
            Row{Item("Normal Working Days :"), workingCount, Stretch{}},
            Matrix{{}, {Arrangement<Item::Kind::row>(ticks), Arrangement<Item::Kind::row>(notes)}},
            address,
            Fields{certificatesNotSeen, taxExpires, insuranceExpires, supervision},
        };
    }

    Item datesAndFolders()
    {
        return Column{
            backupWarning,
            dateFormat,
            Fields{Row{quennick, clearQuennick}, Row{morrowdesk, clearMorrowdesk}},
            Group{"No of Printed Copies Required for:",
                  Fields{copiesNonSimple, copiesSimple, paymentCopies, variationCopies}},
            Group{"Default Cost Codes", Fields{plantHire}},
            Stretch{},
        };
    }

    Item mail()
    {
        // One item serves under all four address boxes.
        const Item perLine("Enter one address per line.", mutedText);
        return Column{outstandingHire, perLine, expiredInsurance, perLine, jobValues, perLine, narratives, perLine};
    }

    Item tendering() { return Column{Fields{portalAddress, portalAdministrator}, Stretch{}}; }

    void addDay(std::size_t day)
    {
        // The references taken here and below are kept by paint() after this call has ended. They
        // stay good because adding to the end of a deque does not move the elements already in it.
        TickField& tick = days.emplace_back(weekdays[static_cast<qsizetype>(day)], details.workingDays[day]);
        // "Working" stands on the second line, level with the "Working" of a day off beside it.
        Label& note = dayNotes.emplace_back(
            [this, day] { return QString(details.workingDays[day] ? "\nWorking" : "Not\nWorking"); });
        // Colours the tick and its note together. With Saturday not worked, details.workingDays[6]
        // is false and both turn red; a default QColor, which is an invalid one, takes the red off
        // again.
        const auto paint = [this, day, &tick, &note] {
            const QColor colour = details.workingDays[day] ? QColor() : QColor(ink::red);
            tick.setInk(colour);
            note.setInk(colour);
        };
        // Painted once by hand, because onChange() answers only to later changes and the days
        // loaded must start in the right colour.
        paint();
        tick.onChange(paint);
    }

    // Counts the ticks as they stand in the form, saved or not: Monday to Friday ticked gives 5.
    int workingDays() const { return static_cast<int>(std::ranges::count(details.workingDays, true)); }

    void pickLogo()
    {
        const auto file = chooseFile(context, {.title = "Select Logo file",
                                               .filter = "Pictures (*.bmp *.jpg *.jpeg *.png *.gif);;All files (*)"});
        // With nothing chosen the QFile has an empty name, but the test of `file` comes first and
        // it is never opened. A file that cannot be opened also leaves the logo as it was.
        QFile picture(file.value_or(QString()));
        if (!file || !picture.open(QIODevice::ReadOnly))
            return;
        // Written to the database straight away, so leaving the form by Quit does not bring the
        // former logo back.
        setLogo(context.db(), details.number, picture.readAll());
        showLogo();
    }

    void dropLogo()
    {
        // Empty bytes stand for no logo, and this too takes effect at once.
        setLogo(context.db(), details.number, {});
        showLogo();
    }

    void showLogo()
    {
        // The record is read back, so the form shows what is stored and not what was picked. A
        // missing record, or bytes that Qt cannot read as an image, gives an empty picture.
        const auto record = context.db()[BVTPJ].by(tags::BVTPJ).find(details.number);
        logo.setImage(record ? QImage::fromData(record->logo.bytes()) : QImage());
    }

    void pickFolder(Memo& folder, const QString& caption)
    {
        // A folder stored as the office's PCs name it is looked for where this machine mounts it.
        const QString start =
            folder.isBlank() ? QString() : os::localPath(folder.trimmed(), context.installation.mounts);
        // Leaving the chooser without a folder keeps the present one. A chosen folder is held with
        // a slash at its end: "/srv/jobs" becomes "/srv/jobs/", and "/" stays as it is. Nothing
        // reaches the database until the form is saved.
        if (const auto chosen = chooseFolder(context, {.title = caption, .start = start}))
            folder = chosen->endsWith('/') ? *chosen : *chosen + '/';
    }

    void saveForm()
    {
        // The details are stored before the open project takes the new title. If storing throws,
        // context.project keeps its former values and the form is not accepted.
        saveDetails(context.db(), details);
        context.project.number = details.number;
        context.project.title = details.title;
        accept();
    }

    Context& context;
    // Must stand before the fields, which are built from its members and change them in place;
    // saveForm() collects nothing from the fields itself.
    Details details;

    // Only shown, never edited here, so details.number remains the key by which the logo's record
    // is found.
    Shown number{"Database", details.number};
    TextField title{"Title", details.title};
    Pages pages;

    Button changeLogo{"Change Report Logo", [this] { pickLogo(); }};
    Button clearLogo{"Clear Report Logo", [this] { dropLogo(); }};
    Picture logo{"Report Logo", {}, 5, 12};
    // Given as a function and not as a number, so that the count can follow the ticks.
    Shown workingCount{"Working Days", [this] { return workingDays(); }, noLabel, 2};
    // A deque and not a vector: growth of a vector would move the fields and leave the references
    // held by addDay()'s functions dangling.
    std::deque<TickField> days;
    std::deque<Label> dayNotes;
    MemoField address{"Address", details.address, plainStyle, 4};
    TextField certificatesNotSeen{"'Label' for Tax/Insurance Certs not seen", details.certificatesNotSeenLabel,
                                  plainStyle, labelLength};
    TextField taxExpires{"'Label' for CIS/Tax certs expire during works", details.taxExpiresLabel, plainStyle,
                         labelLength};
    TextField insuranceExpires{"'Label' for Insurance expires during works", details.insuranceExpiresLabel, plainStyle,
                               labelLength};
    TextField supervision{"'Label' for Contractor working under Orbeckle Supervision", details.supervisionLabel,
                          plainStyle, labelLength};

    TickField backupWarning{"Display warning if not backed up after 7 Days", details.backupWarning};
    OptionGroup dateFormat{
        "Date Format", details.dateOrder, {"European Format (dd/mm/yyyy)", "US Format (mm/dd/yyyy)"}, Qt::Horizontal};
    // Read-only to the keyboard, so the value changes only through pickFolder() or the Clear
    // button beside it.
    TextField quennick{"Location of Quennick Data (for Job & Enquiry No.s)", details.quennickFolder, readOnly};
    // Empties the value in the form alone; unlike clearing the logo, this waits for the save.
    Button clearQuennick{"Clear", [this] { details.quennickFolder = QString(); }};
    TextField morrowdesk{"Location of Morrowdesk Data (for user passwords & contacts)", details.morrowdeskFolder,
                         readOnly};
    Button clearMorrowdesk{"Clear", [this] { details.morrowdeskFolder = QString(); }};
    AmountField copiesNonSimple{"Orders/Contracts with 'Comprehensive' Layout", details.copiesNonSimpleLayout, "99"};
    AmountField copiesSimple{"Orders/Contracts with 'Simplified' Layout", details.copiesSimpleLayout, "99"};
    AmountField paymentCopies{"Payment Certs/ Final Account Agreements", details.paymentCopies, "99"};
    AmountField variationCopies{"Variations", details.variationCopies, "99"};
    DropDown plantHire{"Plant Hire", details.plantHireCostCode};

    MemoField outstandingHire{"Users who are to receive messages regarding outstanding plant hire / rental items:",
                              details.outstandingHireMail, plainStyle, 3};
    MemoField expiredInsurance{"Users who are to receive messages regarding suppliers with open contracts, whose "
                               "insurance details are required / have expired.",
                               details.expiredInsuranceMail, plainStyle, 3};
    MemoField jobValues{"Users who are to receive messages regarding changes to job values:", details.jobValueMail,
                        plainStyle, 3};
    MemoField narratives{"Users who are to receive messages regarding new and changed comments on suppliers",
                         details.narrativeMail, plainStyle, 3};

    TextField portalAddress{"Full Name of Zelvaport Server (i.e. https://tenders.example.com/portal/)",
                            details.portalAddress};
    // It lets anyone who reads it act for the firm on the portal.
    PasswordField portalAdministrator{"Administrator Identifier", details.portalAdministrator};

    SaveButton save{"Save Database Details", [this] { saveForm(); }, 'S'};
    QuitButton quit;
};

} // namespace

void editProj(Context& context)
{
    EditProj(context).run();
}

void changeProjectDetails(Context& context)
{
    // The project is loaded again after Quit as well as after a save, since a logo may have been
    // stored in either case and the form's constructor has already set
    // context.project.inhibitDays.
    editProj(context);
    reloadProject(context);
}

} // namespace borvantis::database
