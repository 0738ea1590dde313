#pragma once

// How every document and report leaves the program: the user chooses preview, printer or the PDF printer, and a
// layout is then run to that output. A print form calls one of these and needs to know nothing of printers.
//
// A report, or a variation or payment certificate: the dialog asks for output and copies.
//
//     const Outcome outcome = printReport(context, context.project.variationCopies,
//                                         [&](int copyNo) { return variationNote(papers, variation, copyNo); });
//
// A document whose print form is itself the chooser: a form holds a PrinterLine and its own picture buttons.
//
//     class PrnContract : public Form {
//         PrinterLine printer{context};
//         PictureButton preview{"preview", "Preview", [this] { run(PrintOutput::preview); }};
//         PictureButton print{"print", "Print", [this] { run(PrintOutput::printer); }};
//         PictureButton pdf{"pdf", "PDF", [this] { run(PrintOutput::acrobat); }};
//         ...
//         layOut(Column{printer.line(), ..., Buttons{preview, print, pdf, closeButton}});
//         pdf.visibleWhen([&context] { return hasAcrobat(context); });
//
//         void run(PrintOutput output)
//         {
//             if (printDocument(context, output, copies, layout) == Outcome::printed && output == PrintOutput::printer)
//                 markAsPrinted();
//         }
//     };
//
// A layout takes the copy number: 0 for a preview or a PDF, which carry no copy label; 1, 2, 3 ... for the copies
// that go to a printer. Layouts that have no copy label ignore it.

#include "platform/forms/buttons.h"
#include "platform/forms/displays.h"
#include "platform/forms/layout.h"
#include "platform/print/document.h"

#include <functional>
#include <optional>

namespace borvantis {

struct Context;
struct Desk;

enum class PrintOutput { preview, printer, acrobat };

struct PrintRequest {
    PrintOutput output = PrintOutput::preview;
    int copies = 1; ///< 1 to 9
    /// A preview opens maximised, except for a list that the user reads beside other work.
    bool maximised = true;
};

/// Builds one copy of a document.
using Layout = std::function<print::Document(int copyNo)>;

/// Why a printer may not take a document, such as a formal certificate on one that writes files; empty when it may.
using PrintRefusal = std::function<QString(const QString& printer)>;

enum class Outcome {
    cancelled, ///< no copies, Close, or no PDF printer chosen: nothing printed and nothing said
    shown,     ///< the preview was looked at, and not printed from
    printed,   ///< the printer or the PDF printer took it, from the preview too
    failed,    ///< the printer refused it and the user was told so: nothing was printed
};

/// The copies dialog of a report: preview, print or PDF. A proposal above 9 shows as 9. Nothing when the user
/// closed it or asked to print no copies. Preview and PDF always give one copy. While `refusal` has a reason for the
/// current printer, Print is greyed and the reason is shown, and the preview and the PDF stay open to the user.
std::optional<PrintRequest> prnOptions(Context& context, int proposedCopies, const PrintRefusal& refusal = {});
/// The copies dialog of a contract or an order's print: 0 when the user closed it or asked for none.
int prnCopies(Context& context, int proposedCopies);
/// The same, for the health and safety questionnaire.
int prnHsCopies(Context& context, int proposedCopies);

/// Lets the user pick the printer that is remembered in the settings file, and makes it the current one.
void setPrinter(Context& context);
/// Lets the user pick the PDF printer, which is remembered. The current printer goes back to the remembered one.
void setAcrobatPrinter(Context& context);
/// Lets the user change the current printer for the prints that follow, without remembering it.
void tmpPrinter(Context& context);
/// Makes the remembered printer the current one, or the system's default for "DEFAULT": at start-up, and after a
/// PDF. False, leaving the system's default, if the remembered printer no longer exists.
bool selectRememberedPrinter(Context& context);
bool hasAcrobat(const Context& context);

/// The box that says why a print may have failed.
void printerAdvice(Desk& desk);

/// Runs a layout to an output that has been chosen: the preview, the copies to the current printer as one job, or
/// once to the PDF printer (asking for one if none is chosen). A printer failure gives the printer advice; a PDF file
/// that was written is named in a passing notice.
Outcome printTo(Context& context, const PrintRequest& request, const Layout& layout);
/// A report's whole print: the copies dialog proposing so many, then printTo().
Outcome printReport(Context& context, int proposedCopies, const Layout& layout, const PrintRefusal& refusal = {});
/// A button of a document's print form: preview and PDF make one unlabelled copy; the printer asks for the copies,
/// proposing so many, and labels each.
Outcome printDocument(Context& context, PrintOutput output, int defaultCopies, const Layout& layout);

/// The current printer's name, and "Change" beside it, which runs tmpPrinter(). Members of a print form.
class PrinterLine {
public:
    explicit PrinterLine(Context& context);

    Item line() { return Row{name, change}; }

    Shown name;
    Button change;
};

} // namespace borvantis
