/*
 * Lists the documents registered under a job, contract or enquiry, and lets the user add, change,
 * withdraw and preview them. The public functions differ in the key, the parent key and the
 * heading they hand to openRegister, which opens the rows and runs DocumentsForm. That form starts
 * a DocumentForm for one document at a time and gets the stored row back through a callback, which
 * keeps its own list in step with the table. previewEnquiryDocuments goes round the forms and
 * prints straight from the table.
 */
#include "tenders/forms/document_register.h"

#include "common/context.h"
#include "common/forms/print_output.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "tables/database.h"
#include "tenders/layouts/tender_papers.h"
#include "tenders/rules/enquiry_files.h"

namespace borvantis::tenders {
namespace {

using Documents = std::vector<Stored<RegisteredDocument>>;

// Decides the wording of titles and labels, not which documents are shown.
bool isOfEnquiry(const DocumentKey& key)
{
    return key.dType == "ENQ";
}

/// The register's own order: by originator, then by number.
void sortAsRegister(Documents& documents)
{
    // Numbers are compared as text, so 10 comes before 9 under the same originator. Rows alike in
    // both keep the order they had.
    std::ranges::stable_sort(documents, {}, [](const RegisteredDocument& document) {
        return std::pair(document.madeBy.str(), document.clientDrg.str());
    });
}

/// Only the documents that stand go to a tenderer.
void previewStanding(Context& context, const PaperHeading& heading, const Documents& documents)
{
    // Keeps the order of the rows given, so a caller that wants the register's order sorts first.
    // If all are withdrawn, the preview still opens with an empty list.
    std::vector<RegisteredDocument> standing;
    for (const RegisteredDocument& document : documents) {
        if (!document.withdrawn)
            standing.push_back(document);
    }
    printTo(context, {.output = PrintOutput::preview}, [&](int) { return documentRegister(heading, standing); });
}

/// One document's particulars: a new one, which starts as a copy of the one highlighted, or a change to one, whose
/// originator and number stay.
class DocumentForm : public Form {
public:
    using Saved = std::function<void(const Stored<RegisteredDocument>&)>;

    DocumentForm(Context& context, DocumentRegister& documents, const DocumentKey& key,
                 const std::optional<Stored<RegisteredDocument>>& shown, bool adding, Saved saved)
        : Form(context, adding ? "AddDocument" : "EditDocument", adding ? "Add Document" : "Edit Document"),
          documents_(documents),
          shown_(shown),
          saved_(std::move(saved)),
          document_(shown.value_or(Stored<RegisteredDocument>{})),
          codeLabel_(isOfEnquiry(key) ? "Enquiry No." : "Job No.")
    {
        edits<RegisteredDocument>(document_);
        // Set after the copy is made, so that a row begun from nothing also belongs to the
        // register that is open.
        document_.dType = key.dType;
        document_.code = key.code;
        // Originator and number can be typed for a new document alone; a change starts at the
        // revision instead.
        madeBy.setEnabled(adding);
        clientDrg.setEnabled(adding);
        // Trimmed on leaving the field, so that spaces typed around a revision are not stored.
        revNo.onLeave([this] { document_.revNo = document_.revNo.str().trimmed(); });
        saveAndAdd.setVisible(adding);
        saveAndReturn.setVisible(adding);
        saveChanges.setVisible(!adding);
        layOut(Column{
            Item{adding ? "Add Document" : "Edit Document", boldText},
            Fields{type, code, madeBy, clientDrg, revNo, dateRecd, drgTitle},
            comments,
            Buttons{saveAndAdd, saveAndReturn, saveChanges, Stretch{}, quit},
        });
        (adding ? static_cast<Control&>(madeBy) : revNo).focus();
    }

private:
    /// The companion's table may keep a column narrower than we offer: no more is typed than it holds.
    int typing(std::string_view column, std::size_t ours) const
    {
        // A width of zero or less counts as unknown and leaves ours. For a document number of 30,
        // a companion column of 20 allows 20 characters, one of 40 still allows 30, and an unknown
        // one allows 30.
        const int theirs = documents_.widthOf(column);
        return theirs > 0 ? std::min(theirs, static_cast<int>(ours)) : static_cast<int>(ours);
    }

    // Stores the new document and hands the stored row to the list. A missing originator or number
    // stores nothing and keeps the form open.
    void add(bool more)
    {
        if (!passes({require(document_, &RegisteredDocument::madeBy, "You must specify an originator"),
                     require(document_, &RegisteredDocument::clientDrg, "You must specify a document number")}))
            return;
        saved_(documents_.add(document_));
        // The fields keep their values, so the next document of a series needs little more than a
        // new number.
        if (more)
            clientDrg.focus();
        else
            accept();
    }

    void change()
    {
        if (!shown_) {
            accept(); // an empty register has nothing to change
            return;
        }
        // Passes the row as it was shown together with the edited one. An empty result means that
        // the row is gone from the table; the form closes in either case.
        const auto changed = documents_.change({*shown_, document_});
        if (!changed)
            warn("This document has been taken off the register by another user, so it was not changed.");
        else
            saved_(*changed);
        accept();
    }

    // Declared before the text fields, whose initialisers call typing and so read the companion's
    // widths through it. For the same reason codeLabel_ stands before code.
    DocumentRegister& documents_;
    // A copy that stays unedited while document_ takes the typing, so that change can hand over
    // both states.
    const std::optional<Stored<RegisteredDocument>> shown_;
    Saved saved_;
    Stored<RegisteredDocument> document_;
    QString codeLabel_;

    Shown type{"Document Register Type", document_.dType};
    Shown code{codeLabel_, document_.code};
    TextField madeBy{"Originator", document_.madeBy, upperCase, typing("MADEBY", Text<8>::width)};
    TextField clientDrg{"Document No.", document_.clientDrg, upperCase, typing("CLIENTDRG", Text<30>::width)};
    TextField revNo{"Revision", document_.revNo, upperCase, typing("REVNO", Text<3>::width)};
    DateField dateRecd{"Rev. Date/Date Received", document_.dateRecd, noCalendarButton};
    TextField drgTitle{"Document Title", document_.drgTitle, upperCase, typing("DRGTITLE", Text<100>::width)};
    MemoField comments{"Comments", document_.comments};
    // Shares its key with saveChanges, which causes no clash because the two are not visible in
    // the same form.
    SaveButton saveAndAdd{"Save & Add More", [this] { add(true); }, 'S'};
    Button saveAndReturn{"Save & Return", [this] { add(false); }, {.key = 'R'}};
    SaveButton saveChanges{"Save Changes", [this] { change(); }, 'S'};
    QuitButton quit;
};

/// The register as it was opened, with what this workstation has added and changed since.
class DocumentsForm : public Form {
public:
    DocumentsForm(Context& context, DocumentRegister& documents, const DocumentKey& key, Documents rows,
                  PaperHeading heading)
        : Form(context, "Documents", isOfEnquiry(key) ? "Enquiry Document Register" : "Job Document Register"),
          context_(context),
          documents_(documents),
          key_(key),
          heading_(std::move(heading)),
          rows_(std::move(rows))
    {
        grid.column("Originator", &RegisteredDocument::madeBy);
        grid.column("Document No.", &RegisteredDocument::clientDrg);
        grid.column("Revision", &RegisteredDocument::revNo);
        grid.column("Title", &RegisteredDocument::drgTitle).styled(fullWidth);
        grid.column("Date", &RegisteredDocument::dateRecd);
        // Ticking the box writes to the table at once; no save follows.
        grid.column("W/D", &RegisteredDocument::withdrawn)
            .onEdit(
                [this](const Stored<RegisteredDocument>& document, bool withdrawn) { withdraw(document, withdrawn); });
        grid.show(rows_);
        layOut(Column{Item{"Documents of " + heading_.subject, boldText}, grid,
                      Buttons{addButton, editButton, Stretch{}, preview, close}});
        fillScreen();
        grid.focus();
    }

private:
    // Takes a stored row into the list. The row number decides whether it replaces a row or is
    // appended, since two documents could carry the same originator and number. The list is then
    // sorted again and the highlight put back on the row, whose place may have moved.
    void kept(const Stored<RegisteredDocument>& document)
    {
        const auto same = std::ranges::find_if(
            rows_, [&](const Stored<RegisteredDocument>& row) { return row.rowNumber == document.rowNumber; });
        if (same != rows_.end())
            *same = document;
        else
            rows_.push_back(document);
        sortAsRegister(rows_);
        grid.show(rows_);
        grid.select(document);
    }

    void withdraw(const Stored<RegisteredDocument>& document, bool withdrawn)
    {
        // The list takes over the row as stored, not the tick itself, so it shows what the table
        // holds.
        const auto stored = documents_.withdraw(document, withdrawn);
        if (!stored) {
            warn("This document has been taken off the register by another user, so it was not changed.");
            return;
        }
        kept(*stored);
    }

    void add()
    {
        // In an empty register there is no current row and the form starts blank. The callback
        // runs at each save, so several documents can arrive before the form closes.
        DocumentForm(context_, documents_, key_, grid.current(), true, [this](const auto& added) {
            kept(added);
        }).run();
        grid.focus();
    }

    void edit()
    {
        const auto document = grid.current();
        if (!document)
            return;
        DocumentForm(context_, documents_, key_, document, false, [this](const auto& changed) { kept(changed); }).run();
        grid.focus();
    }

    void previewRegister()
    {
        // Prints the rows held by this form, without reading the table again.
        previewStanding(context_, heading_, rows_);
        grid.first();
        grid.focus();
    }

    Context& context_;
    DocumentRegister& documents_;
    const DocumentKey key_;
    const PaperHeading heading_;
    Documents rows_;

    Grid<Stored<RegisteredDocument>> grid{"Documents"};
    Button addButton{"Add Document", [this] { add(); }, {.key = 'A'}};
    Button editButton{"Edit Document", [this] { edit(); }, {.key = 'E'}};
    PictureButton preview{"preview", "Preview", [this] { previewRegister(); }};
    CloseButton close;
};

// The heading comes as a function so that it is built only once the register is known to be
// present and the code is not blank.
void openRegister(Context& context, const DocumentKey& key, const std::optional<DocumentKey>& parent,
                  const std::function<PaperHeading()>& heading)
{
    // Lives here because the forms hold a reference to it; the run ends before it is destroyed.
    DocumentRegister documents(context.db());
    if (!documents.isPresent() || key.code.isBlank())
        return;
    Documents rows = documents.open(key, parent);
    DocumentsForm(context, documents, key, std::move(rows), heading()).run();
}

} // namespace

void enquiryDocuments(Context& context, const Stored<TenderEnquiry>& enquiry)
{
    // The parent is the key under which the enquiry's type and project number are registered, from
    // which a first opening is seeded.
    openRegister(context, {documentType(enquiry), enquiry.code}, DocumentKey{enquiry.type, enquiry.projectNo},
                 [&] { return enquiryHeading(context.db(), enquiry, context.today()); });
}

void previewEnquiryDocuments(Context& context, const Stored<TenderEnquiry>& enquiry)
{
    const DocumentRegister documents(context.db());
    if (!documents.isPresent() || enquiry.code.isBlank())
        return;
    // Read with of and without a parent key, unlike openRegister, so a register not yet opened is
    // previewed as it stands. Sorted here, as no form does it.
    Documents rows = documents.of(documentType(enquiry), enquiry.code).toVector();
    sortAsRegister(rows);
    previewStanding(context, enquiryHeading(context.db(), enquiry, context.today()), rows);
}

void jobDocuments(Context& context, const Text<10>& projectNo)
{
    // A job has no parent, so there is nothing to seed its register from.
    openRegister(context, {"JOB", projectNo}, std::nullopt,
                 [&] { return jobHeading(context.db(), projectNo, context.today()); });
}

void contractDocuments(Context& context, const Stored<Contract>& contract)
{
    // The contract's type and code form its own key, while its project number under JOB names the
    // register to copy from.
    openRegister(context, {contract.cType, contract.code}, DocumentKey{"JOB", contract.projectNo},
                 [&] { return contractHeading(context.db(), contract, context.today()); });
}

} // namespace borvantis::tenders
