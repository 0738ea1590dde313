#include "orders/forms/document_print.h"

#include "common/context.h"
#include "platform/forms/kit.h"

namespace borvantis {
namespace {

class DocumentPrintDialog : public Form {
public:
    DocumentPrintDialog(Context& context, const DocumentPrint& print)
        : Form(context, print.name, print.caption), context_(context), print_(print), printer(context)
    {
        // The PDF button is offered only where a PDF printer was set up before the dialog opened.
        pdf.setVisible(hasAcrobat(context));
        layOut(Column{printer.line(), Buttons{printButton, preview, pdf, Stretch{}, quit}});
        printButton.focus();
    }

private:
    void output(PrintOutput to) { printDocument(context_, to, print_.defaultCopies(), print_.layout); }

    Context& context_;
    DocumentPrint print_;
    PrinterLine printer;
    PictureButton printButton{"print", "Print", [this] { output(PrintOutput::printer); }};
    PictureButton preview{"preview", "Preview", [this] { output(PrintOutput::preview); }};
    PictureButton pdf{"pdf", "PDF", [this] { output(PrintOutput::acrobat); }};
    QuitButton quit;
};

} // namespace

void printDocumentDialog(Context& context, const DocumentPrint& print)
{
    DocumentPrintDialog(context, print).run();
}

} // namespace borvantis
