/*
 * Runs a layout, a function that builds one copy of a document, to the preview, the current
 * printer or the PDF printer. The dialogs yield a PrintRequest or a number of copies, and printTo
 * picks the route. Whatever is really printed, from the preview too, goes through sendTo, which
 * turns failures into messages and an Outcome. The current printer is shared state in
 * context.printers: tmpPrinter changes it for the moment, while the settings hold the remembered
 * one, to which a PDF print returns.
 */
#include "common/forms/print_output.h"

#include "common/context.h"
#include "common/forms/notices.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "platform/print/forms/preview.h"
#include "platform/print/printers.h"

#include <QDir>

namespace borvantis {
namespace {

constexpr int mostCopies = 9;

/// The settings allow two digits, but nobody wants more than nine copies of anything by one click.
int proposal(int copies)
{
    // A proposal of 12 becomes 9, and a negative one becomes 0, which the dialog treats as no
    // print.
    return std::clamp(copies, 0, mostCopies);
}

struct PrinterName {
    QString name;
};

/// The workstation's printers, the PDF file last.
class SelectPrinter : public FormFor<QString> {
public:
    SelectPrinter(Context& context, const QString& start) : FormFor(context, "SelectPrinter", "Select Printer")
    {
        grid.column("Printer", &PrinterName::name).styled(fullWidth).width(40);
        grid.onChoose([this] { choose(); });
        grid.setRowsWanted(8);
        std::vector<PrinterName> names;
        for (const QString& name : context.printers.names())
            names.push_back({name});
        grid.show(std::move(names));
        grid.selectWhere([&start](const PrinterName& row) { return row.name == start; });
        layOut(Column{grid, Buttons{select, quit}});
    }

private:
    void choose()
    {
        // Without a current row nothing is finished, so the dialog stays open.
        if (const auto row = grid.current())
            finish(row->name);
    }

    Grid<PrinterName> grid{"Printers"};
    SaveButton select{"Select", [this] { choose(); }, 'S'};
    QuitButton quit{{}, "Cancel"};
};

std::optional<QString> choosePrinter(Context& context, const QString& start)
{
    // Empty when the dialog ends without a choice; the callers then store no printer.
    return SelectPrinter(context, start).ask();
}

struct OptionsWording {
    QString name;
    QString caption;
};

/// The copies spinner with the buttons that end the dialog. Those that close it set the choice first.
class Copies : public FormFor<PrintRequest> {
public:
    Copies(Context& context, const OptionsWording& wording, int proposed)
        : FormFor(context, wording.name, wording.caption), copies_(proposal(proposed))
    {}

protected:
    // Zero copies close the dialog without a request, so asking for none and pressing Close look
    // the same to the caller.
    void finishWith(PrintOutput output, int copies)
    {
        if (copies > 0)
            finish({output, copies});
        else
            close();
    }

    // Members are initialised in the order of declaration, and the spinner is built on this one,
    // so it must come first.
    int copies_;
    Spinner copies{"No. of Copies", copies_, 0, mostCopies};
    PictureButton print{"print", "Print", [this] { finishWith(PrintOutput::printer, copies_); }};
    QuitButton closeButton{{}, "Close"};
};

class PrnOptions : public Copies {
public:
    PrnOptions(Context& context, int proposed, const PrintRefusal& refusal)
        : Copies(context, {"PrnOptions", "No. Of Copies Required"}, proposed), printer(context)
    {
        pdf.setVisible(hasAcrobat(context));
        // Said before the user presses Print, and asked again after "Change", which may pick a printer that can.
        const auto reason = [&context, refusal] { return refusal ? refusal(context.printers.current()) : QString(); };
        // Text, visibility and the Print button all use the one closure, so they cannot disagree.
        // Without a refusal function the reason is empty and Print stays enabled.
        refused.setText(reason);
        refused.visibleWhen([reason] { return !reason().isEmpty(); });
        print.enabledWhen([reason] { return reason().isEmpty(); });
        layOut(Column{
            Fields{copies, printer.line()},
            refused,
            Item("Note: No. Copies is automatically set to ONE for print preview", mutedText),
            Buttons{print, preview, pdf, closeButton},
        });
        // The tab order differs from the order on the screen: PDF comes last, after Change, though
        // it stands between Preview and Close.
        setTabOrder({copies, print, preview, closeButton, printer.change, pdf});
    }

private:
    PrinterLine printer;
    Label refused{"", redText | fullWidth, "Printer Refusal"};
    // Preview and PDF pass a fixed 1, so they go ahead even with the spinner at 0, where Print
    // would just close the dialog.
    PictureButton preview{"preview", "Preview", [this] { finishWith(PrintOutput::preview, 1); }};
    PictureButton pdf{"pdf", "PDF", [this] { finishWith(PrintOutput::acrobat, 1); }};
};

class PrnCopies : public Copies {
public:
    PrnCopies(Context& context, const OptionsWording& wording, int proposed) : Copies(context, wording, proposed)
    {
        layOut(Column{Fields{copies}, Buttons{print, closeButton}});
    }
};

int askCopies(Context& context, const OptionsWording& wording, int proposed)
{
    const auto request = PrnCopies(context, wording, proposed).ask();
    // A request never carries fewer than one copy, as finishWith lets none through, so 0 can stand
    // for a closed dialog.
    return request ? request->copies : 0;
}

/// A printer that refuses is no fault of the program: the user is told why it may be, and work goes on.
Outcome sendTo(Context& context, const QString& printer, const print::Document& document)
{
    try {
        // False counts as cancelled, not failed, so no message is shown here.
        if (!context.printers.send(printer, document))
            return Outcome::cancelled;
        // A file dialog that has closed leaves no sign of where the file went.
        if (const QString file = context.printers.writtenFile(); !file.isEmpty())
            waitMessage(context, "Saved as " + QDir::toNativeSeparators(file));
        return Outcome::printed;
    } catch (const print::PrinterFailure&) {
        // A printer failure gets the general advice in place of its own text; other failures show
        // their text. Both then fall through to the failed outcome.
        printerAdvice(context);
    } catch (const Failure& failure) {
        warn(context, failure.text());
    }
    return Outcome::failed;
}

Outcome preview(Context& context, const Layout& layout, bool maximised)
{
    // Built once, with copy number 0. Printing from the preview sends this same document, so it
    // gives one copy without a copy label.
    const print::Document document = layout(0);
    Outcome outcome = Outcome::shown;
    print::Preview(
        context, document,
        [&] {
            // Only a success changes the outcome. A cancelled or failed print leaves it as it was,
            // so one good print still counts after a later failure.
            if (sendTo(context, context.printers.current(), document) == Outcome::printed)
                outcome = Outcome::printed;
        },
        maximised ? print::PreviewSize::maximised : print::PreviewSize::normal)
        .run();
    return outcome;
}

/// The copies go as one job, so that another user's print never comes between them.
Outcome printCopies(Context& context, int copies, const Layout& layout)
{
    // Copy 1 is built whatever the count, so callers must ask for at least one. For 3 copies the
    // layout runs with 1, 2 and 3, and the results are joined before anything is sent.
    print::Document job = layout(1);
    for (int copyNo = 2; copyNo <= copies; ++copyNo)
        job.append(layout(copyNo));
    return sendTo(context, context.printers.current(), job);
}

Outcome printToAcrobat(Context& context, const Layout& layout)
{
    if (!hasAcrobat(context))
        setAcrobatPrinter(context);
    // Checked again because the user may have cancelled the choice just offered.
    if (!hasAcrobat(context))
        return Outcome::cancelled;
    const Outcome outcome = sendTo(context, context.settings.acrobat, layout(0));
    // A printer chosen with "Change" was for the prints before this one.
    selectRememberedPrinter(context);
    return outcome;
}

} // namespace

std::optional<PrintRequest> prnOptions(Context& context, int proposedCopies, const PrintRefusal& refusal)
{
    return PrnOptions(context, proposedCopies, refusal).ask();
}

int prnCopies(Context& context, int proposedCopies)
{
    return askCopies(context, {"PrnCopies", "No of Copies of Contract/Order Required"}, proposedCopies);
}

int prnHsCopies(Context& context, int proposedCopies)
{
    return askCopies(context, {"PrnHsCopies", "No of Copies of Health & Safety Questionnaire"}, proposedCopies);
}

void setPrinter(Context& context)
{
    if (const auto chosen = choosePrinter(context, context.printers.current())) {
        // Selecting serves the prints of this run, and the setting serves selectRememberedPrinter.
        // A settings file that cannot be written only warns, so the choice still holds.
        context.printers.select(*chosen);
        context.settings.printerName = *chosen;
        saveSettings(context);
    }
}

void setAcrobatPrinter(Context& context)
{
    // The list opens on the PDF printer already set, or on the current printer when there is none.
    const QString start = hasAcrobat(context) ? context.settings.acrobat : context.printers.current();
    if (const auto chosen = choosePrinter(context, start)) {
        context.settings.acrobat = *chosen;
        saveSettings(context);
    }
    // Runs after a cancel as well, so a printer picked with "Change" is dropped in either case.
    selectRememberedPrinter(context);
}

void tmpPrinter(Context& context)
{
    // The settings are left alone, so the next selectRememberedPrinter undoes this choice.
    if (const auto chosen = choosePrinter(context, context.printers.current()))
        context.printers.select(*chosen);
}

bool selectRememberedPrinter(Context& context)
{
    const QString remembered = context.settings.printerName.trimmed();
    // No name and "DEFAULT", in capitals or not, both mean the system's default, and that counts
    // as success.
    if (remembered.isEmpty() || remembered.compare("DEFAULT", Qt::CaseInsensitive) == 0) {
        context.printers.selectSystemDefault();
        return true;
    }
    if (context.printers.select(remembered))
        return true;
    context.printers.selectSystemDefault();
    return false;
}

bool hasAcrobat(const Context& context)
{
    // A name of blanks alone counts as none. Only the setting is looked at, not whether such a
    // printer exists.
    return !context.settings.acrobat.trimmed().isEmpty();
}

void printerAdvice(Desk& desk)
{
    const QStringList lines{
        systemName + " is unable to print",
        "THERE ARE A NUMBER OF POSSIBLE REASONS FOR THIS:",
        "",
        "A) THE PRINTER MAY NOT BE CONNECTED, OR MAY BE OUT OF PAPER.",
        "B) THE DRIVER MAY BE CORRUPTED, ON LOCATED ON ANOTHER MACHINE.",
        "C) YOU MAY HAVE A DEFAULT PRINTER SET FOR " + systemName + " which conflicts with your current selection.",
        "",
        "PLEASE CHECK OR TRY ANOTHER PRINTER - OR RESET YOUR " + systemName + " default and try again.",
        "",
        "IF NONE OF THE ABOVE WORK, CONTACT YOUR IT SUPPORT",
    };
    warn(desk, lines.join('\n'), "Problem");
}

Outcome printTo(Context& context, const PrintRequest& request, const Layout& layout)
{
    switch (request.output) {
    case PrintOutput::preview: return preview(context, layout, request.maximised);
    case PrintOutput::acrobat: return printToAcrobat(context, layout);
    case PrintOutput::printer:
        // Guards printCopies, which would build and send copy 1 even for a count of 0.
        return request.copies > 0 ? printCopies(context, request.copies, layout) : Outcome::cancelled;
    }
    // Reached only by a value outside the enumeration, as each case returns.
    return Outcome::cancelled;
}

Outcome printReport(Context& context, int proposedCopies, const Layout& layout, const PrintRefusal& refusal)
{
    const auto request = prnOptions(context, proposedCopies, refusal);
    // When the dialog is closed the layout is never run.
    return request ? printTo(context, *request, layout) : Outcome::cancelled;
}

Outcome printDocument(Context& context, PrintOutput output, int defaultCopies, const Layout& layout)
{
    // The default number of copies plays no part here; it is only a proposal for the printer's
    // dialog.
    if (output != PrintOutput::printer)
        return printTo(context, {output, 1}, layout);
    const int copies = prnCopies(context, defaultCopies);
    return copies > 0 ? printTo(context, {output, copies}, layout) : Outcome::cancelled;
}

// The name is given as a function, not a text, so it can be read afresh after "Change". Both
// closures hold the context by reference, so it must outlive the line.
PrinterLine::PrinterLine(Context& context)
    : name(
          "Printer", [&context] { return context.printers.current(); }, blueText | fullWidth, 30),
      change("Change", [&context] { tmpPrinter(context); })
{}

} // namespace borvantis
