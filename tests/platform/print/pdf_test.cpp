#include "platform/print/painting.h"
#include "platform/print/pdf.h"
#include "support/print/printed.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace borvantis::print {
namespace {

using testing::AllOf;
using testing::HasSubstr;

/// What a PDF reader prints, and what it complains of.
struct Read {
    QString out;
    QString complaints;
};

Read run(const QString& program, const QStringList& arguments)
{
    QProcess reader;
    reader.start(program, arguments);
    if (!reader.waitForFinished(60'000) || reader.exitCode() != 0)
        throw std::runtime_error(program.toStdString() + " failed: " + reader.readAllStandardError().toStdString());
    return {QString::fromUtf8(reader.readAllStandardOutput()), QString::fromUtf8(reader.readAllStandardError())};
}

/// Every kind of mark a layout makes: filled and outlined boxes, rules, a logo, a translucent picture, text in
/// several styles and colours, accented letters and a long line, and a watermark across the second page.
Document everyMark()
{
    QImage logo(300, 100, QImage::Format_RGB32);
    logo.fill(ink::accent);
    QImage stamp(40, 40, QImage::Format_ARGB32);
    stamp.fill(Qt::transparent);
    QPainter(&stamp).fillRect(10, 10, 20, 20, QColor(ink::warning));

    Page first;
    first.marks.boxes = {{{10, 10, 190, 20}, ink::tint, ink::none},
                         {{10, 40, 90, 30}, ink::none, ink::accent, 0.5},
                         {{10, 80, 190, 0}, ink::none, ink::rule, 0.3}};
    first.marks.images = {{{150, 40, 45, 15}, logo}, {{150, 60, 10, 10}, stamp}};
    QString longLine;
    for (int word = 0; word < 20; ++word)
        longLine += QString("Item%1 ").arg(word);
    first.marks.texts = {
        {{12, 12}, "Contract Review Summary - Orders", {.points = 14, .bold = true, .colour = ink::accent}},
        {{12, 45}, "Café Müller – £1,234.50 (€ 99)", {}},
        {{12, 52}, "Notes in italic, quietly", {.points = 8, .italic = true, .colour = ink::quiet}},
        {{10, 85}, longLine.trimmed(), {.points = 9}},
        {{10, 90}, "Bold and italic", {.points = 11, .bold = true, .italic = true, .colour = ink::warning}},
        {{150, 100}, "   1,000.01", {}}};
    Page second;
    second.watermark = "DRAFT";
    second.marks.texts = {{{20, 20}, "Second page", {}}};
    return {.title = "Costs 1234/SC/17 – ‘quoted’", .pages = {first, second}};
}

/// The pages as Qt's own writer paints them.
QByteArray paintedByQt(const Document& document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(document.orientation == Orientation::portrait ? QPageLayout::Portrait
                                                                            : QPageLayout::Landscape);
    writer.setPageMargins({});
    QPainter painter(&writer);
    bool first = true;
    for (const Page& page : document.pages) {
        if (!std::exchange(first, false))
            writer.newPage();
        paintPage(painter, page, document.paper(), writer.logicalDpiX() / 25.4);
    }
    painter.end();
    return bytes;
}

QByteArray ours(const Document& document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(writeHousePdf(document, buffer), PdfOutcome::written);
    return bytes;
}

/// The pages as a reader draws them, in grey at 100 dots an inch.
std::vector<QImage> drawn(const QByteArray& pdf)
{
    const QTemporaryDir scratch;
    QFile file(scratch.filePath("in.pdf"));
    file.open(QIODevice::WriteOnly);
    file.write(pdf);
    file.close();
    const Read read = run("pdftoppm", {"-r", "100", "-gray", file.fileName(), scratch.filePath("page")});
    EXPECT_EQ(read.complaints, "");
    std::vector<QImage> pages;
    for (int page = 1; QFile::exists(scratch.filePath(QString("page-%1.pgm").arg(page))); ++page)
        pages.emplace_back(scratch.filePath(QString("page-%1.pgm").arg(page)));
    return pages;
}

/// The share of pixels that differ by more than a quarter of the way from black to white.
double apart(const QImage& one, const QImage& other)
{
    if (one.size() != other.size())
        return 1;
    qsizetype differ = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            differ += std::abs(qGray(one.pixel(x, y)) - qGray(other.pixel(x, y))) > 64;
    return double(differ) / double(one.width() * one.height());
}

TEST(Pdf, OurFileDrawsAsQtsWriterPaintsTheSamePages)
{
    for (const Orientation orientation : {Orientation::portrait, Orientation::landscape}) {
        Document document = everyMark();
        document.orientation = orientation;
        const std::vector<QImage> expected = drawn(paintedByQt(document));
        const std::vector<QImage> actual = drawn(ours(document));
        ASSERT_EQ(actual.size(), 2u);
        ASSERT_EQ(expected.size(), 2u);
        for (std::size_t page = 0; page < actual.size(); ++page)
            EXPECT_LT(apart(expected[page], actual[page]), 0.0001)
                << "page " << page + 1 << (orientation == Orientation::portrait ? " upright" : " on its side");
    }
}

/// A long document's pages are written side by side: each must still come out whole and in its place.
TEST(Pdf, ALongDocumentKeepsEveryPageInOrderAndReadsBackAsText)
{
    Document document{.title = "Order book"};
    for (int number = 1; number <= 150; ++number) {
        Page page;
        page.marks.boxes = {{{10, 10, 190, 0}, ink::none, ink::rule}};
        for (int line = 0; line < 40; ++line)
            page.marks.texts.push_back({{10, 15 + 6.0 * line},
                                        QString("Page %1 line %2 – £%3").arg(number).arg(line).arg(number * line),
                                        {.bold = line % 2 == 1}});
        document.pages.push_back(page);
    }
    const std::vector<std::string> pages = test::pagesOf(document);
    ASSERT_EQ(pages.size(), 150u);
    for (const int number : {1, 33, 77, 150})
        EXPECT_THAT(pages[number - 1],
                    AllOf(HasSubstr(QString("Page %1 line 0 – £0\n").arg(number).toStdString()),
                          HasSubstr(QString("Page %1 line 39 – £%2\n").arg(number).arg(number * 39).toStdString())));
}

/// The letterhead's logo is on every page of a long report: the file must hold it once, with its see-through mask.
TEST(Pdf, ALogoOnEveryPageIsStoredOnce)
{
    const QImage logo = everyMark().pages.front().marks.images.back().image;
    Document document{.title = "Order book"};
    for (int number = 0; number < 60; ++number) {
        Page page;
        page.marks.images = {{{150, 10, 40, 40}, logo}};
        document.pages.push_back(page);
    }
    const QByteArray file = ours(document);
    EXPECT_EQ(file.count("/Subtype /Image"), 2);
    EXPECT_EQ(file.count("/XObject <<"), 60) << "each page draws it";
}

/// A character that the house face lacks is left to a writer that finds another face for it; nothing is lost.
TEST(Pdf, TextTheHouseFaceCannotShowIsWrittenAllTheSame)
{
    Document document{.title = "Supplier 中山 Ltd"};
    document.pages.resize(40);
    document.pages[30].marks.texts = {{{10, 10}, "Supplier 中山 Ltd", {}}};
    document.pages[31].marks.texts = {{{10, 10}, "Paid in full", {}}};

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(writeHousePdf(document, buffer), PdfOutcome::needsAnotherFace);

    const std::vector<std::string> pages = test::pagesOf(document);
    ASSERT_EQ(pages.size(), 40u);
    EXPECT_THAT(pages[30], HasSubstr("Supplier"));
    EXPECT_THAT(pages[31], HasSubstr("Paid in full"));
}

/// The house face draws a no-break space as a space and a soft hyphen as a hyphen. Whichever comes first, text
/// copied or searched in the file must read as plain spaces and hyphens, on a short document and on a long one.
TEST(Pdf, CharactersThatShareAGlyphReadBackAsThePlainerOne)
{
    for (const std::size_t pages : {1u, 40u}) {
        Document document{.title = "Retention"};
        document.pages.resize(pages);
        document.pages.front().marks.texts.push_back({{10, 10}, "Net\u00a0£1,000 co\u00adop", {}});
        document.pages.back().marks.texts.push_back({{10, 20}, "Paid in full 1002-SC-17", {}});
        const std::vector<std::string> read = test::pagesOf(document);
        ASSERT_EQ(read.size(), pages);
        EXPECT_THAT(read.back(), HasSubstr("Paid in full 1002-SC-17")) << pages << " pages";
    }
}

/// A disc that fills up part of the way through.
class FullDisc final : public QBuffer {
public:
    explicit FullDisc(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (size() + length > room_)
            return -1;
        return QBuffer::writeData(data, length);
    }

private:
    qint64 room_;
};

/// A device that takes no more is a failure, never a short file called written, for a short document and a long.
TEST(Pdf, ADiscThatFillsUpIsAFailure)
{
    for (const std::size_t pages : {2u, 100u}) {
        Document document = everyMark();
        document.pages.resize(pages, document.pages.front());
        FullDisc disc(20'000);
        EXPECT_EQ(writeHousePdf(document, disc), PdfOutcome::failed) << pages << " pages";
    }
}

} // namespace
} // namespace borvantis::print
