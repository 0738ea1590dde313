/*
 * Writes a document as a PDF straight to a device, front to back. Each page from eachPage becomes
 * a job that handOn gives to a worker or, in a short document, runs at once; finishPage then
 * collects the results in page order. Object numbers, offsets and output belong to the calling
 * thread, while workers just turn a page into compressed content. Fonts follow the pages, because
 * the glyphs they need are known by then, and the table of offsets closes the file.
 */
#include "platform/print/pdf.h"

#include "platform/print/glyphs.h"
#include "platform/print/painting.h"
#include "platform/print/pdf_face.h"
#include "platform/print/pdf_page.h"
#include "platform/print/pdf_syntax.h"

#include <QDateTime>
#include <QIODevice>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <deque>
#include <future>
#include <map>

namespace borvantis::print {
namespace {

using namespace pdf;

/// Pages written and squeezed at once, each on its own core, while the next ones are laid out.
constexpr std::size_t pagesInFlight = 32;
/// Laying out the pages keeps a few workers busy; each more holds faces and memory of its own for little gain.
constexpr int workersAtMost = 4;

/// Ends the laying out of a long document early, once the file cannot be finished.
struct Stop {};

// Writes one file and is then done with: numbers, offsets and faces build up and are not reset.
// Its maps have no lock, so code run by a worker must not change them.
class PdfFile {
public:
    PdfFile(QIODevice& device, QSizeF paper) : device_(device), paper_(paper * pointsPerMillimetre)
    {
        // On 16 cores this gives 4 workers, and 1 where the number of cores cannot be found.
        workers_.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, workersAtMost));
    }

    PdfOutcome write(const Document& document);

private:
    using Waiting = std::pair<std::future<WrittenPage>, QByteArray>; ///< a page on its way, and its resources

    // A number may be taken long before its object is written, so that earlier objects can refer
    // to it, as pages do to the font list.
    int reserve() { return nextObject_++; }
    void writeRaw(const QByteArray& bytes);
    void writeObject(int number, const QByteArray& body);

    /// Hands the page to a worker, once what it draws that the whole file shares is written.
    Waiting handOn(const Page& page);
    void addWatermark(QByteArray& out, const QString& text, QByteArray& resources);
    void addImage(QByteArray& out, const PlacedImage& image, QByteArray& resources);
    /// False when a text needs another face.
    bool finishPage(Waiting& waiting);

    EmbeddedFace& embedded(const Style& style);
    QByteArray alphaState(int alpha);

    QIODevice& device_;
    QSizeF paper_; ///< in points
    /// A short document is written by the caller's thread alone: a worker would first have to load the faces.
    bool alone_ = false;
    bool failed_ = false;
    // Bytes handed to the device so far, from which the offsets are taken; each write has to pass
    // through writeRaw to keep it true.
    qint64 written_ = 0;
    int nextObject_ = 1;
    std::map<int, qint64> offsets_;
    int fonts_ = 0;
    std::vector<int> pages_;
    // By family and style name. Map entries do not move, so the pointers in `styles_` and in
    // waiting jobs stay good as faces are added.
    std::map<std::pair<QString, QString>, EmbeddedFace> faces_;
    std::map<Style, EmbeddedFace*> styles_;
    std::map<qint64, int> images_;   ///< by the image's cache key
    std::map<int, int> alphaStates_; ///< by alpha
    QThreadPool workers_;            ///< last, so that it is done before what its work reads goes
};

void PdfFile::writeRaw(const QByteArray& bytes)
{
    // The first failure sticks and silences later writes, so callers need not check each one;
    // write reports it in the end.
    if (failed_)
        return;
    // A short write counts as a failure too, since the offsets after it would be wrong.
    if (device_.write(bytes) != bytes.size())
        failed_ = true;
    written_ += bytes.size();
}

void PdfFile::writeObject(int number, const QByteArray& body)
{
    // Noted before the object is written, while the count still stands at its first byte.
    offsets_[number] = written_;
    QByteArray object;
    append(object, qint64(number));
    object.append(" 0 obj\n").append(body).append("\nendobj\n");
    writeRaw(object);
}

/// One font in the file for each face, whatever the sizes and colours it is set in.
EmbeddedFace& PdfFile::embedded(const Style& style)
{
    auto known = styles_.find(style);
    if (known == styles_.end()) {
        const QRawFont& font = faceOf(style).font();
        const std::pair key(font.familyName(), font.styleName());
        auto face = faces_.find(key);
        // Faces are numbered from 1 in the order they are first used, and each takes its object
        // number now, though it is written after the pages.
        if (face == faces_.end())
            face = faces_.try_emplace(key, font, int(faces_.size()) + 1, reserve()).first;
        known = styles_.emplace(style, &face->second).first;
    }
    return *known->second;
}

QByteArray PdfFile::alphaState(int alpha)
{
    // Each alpha is written once, at its first use, and shared by the pages after that. The 0x1e
    // of the watermark's ink is 30, which becomes about 0.118.
    auto state = alphaStates_.find(alpha);
    if (state == alphaStates_.end()) {
        const int number = reserve();
        QByteArray body = "<< /Type /ExtGState /ca ";
        append(body, alpha / 255.0);
        writeObject(number, body + " >>");
        state = alphaStates_.emplace(alpha, number).first;
    }
    return "/A" + QByteArray::number(state->first);
}

void PdfFile::addWatermark(QByteArray& out, const QString& text, QByteArray& resources)
{
    const QPainterPath outline = watermarkOutline(text, paper_ / pointsPerMillimetre);
    const QByteArray state = alphaState(qAlpha(watermarkInk));
    // The lookup relies on alphaState having run just before: on an alpha not yet known, the
    // brackets would add an entry with object number 0.
    resources.append(" /ExtGState << " + state + ' ' + QByteArray::number(alphaStates_[qAlpha(watermarkInk)]) +
                     " 0 R >>");
    out.append("q " + state + " gs\n");
    appendColour(out, watermarkInk, "rg");
    // The outline is in font units from the top left corner, while a PDF counts points up from the
    // foot. On a sheet 841.89 points high, a y of 1000 units is 100 points down and is written as
    // 741.89.
    const auto point = [&](const QPointF& at) {
        append(out, at.x() / fontUnitsPerPoint, 2);
        out.append(' ');
        append(out, paper_.height() - at.y() / fontUnitsPerPoint, 2);
        out.append(' ');
    };
    for (int at = 0; at < outline.elementCount(); ++at) {
        const QPainterPath::Element element = outline.elementAt(at);
        if (element.isMoveTo()) {
            point(element);
            out.append("m\n");
        } else if (element.isLineTo()) {
            point(element);
            out.append("l\n");
        } else if (element.isCurveTo() && at + 2 < outline.elementCount()) {
            // A curve takes up three elements, two control points and the end point. They are
            // written together, and the index skips the two extra ones.
            point(element);
            point(outline.elementAt(at + 1));
            point(outline.elementAt(at + 2));
            out.append("c\n");
            at += 2;
        }
    }
    // The operator follows the path's fill rule, or the holes in letters could be filled. Q undoes
    // the q above, so the transparency and colour do not reach what is drawn next.
    out.append(outline.fillRule() == Qt::OddEvenFill ? "f*\nQ\n" : "f\nQ\n");
}

void PdfFile::addImage(QByteArray& out, const PlacedImage& placed, QByteArray& resources)
{
    // Copies of one image share a cache key, so a logo on each page is stored once.
    auto known = images_.find(placed.image.cacheKey());
    if (known == images_.end()) {
        // In this format each pixel can be read as a QRgb, with colours not multiplied by alpha.
        const QImage image = placed.image.convertToFormat(QImage::Format_ARGB32);
        QByteArray colours;
        QByteArray alphas;
        colours.reserve(3 * image.width() * image.height());
        bool seeThrough = false;
        for (int row = 0; row < image.height(); ++row) {
            const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(row));
            for (int column = 0; column < image.width(); ++column) {
                const QRgb pixel = pixels[column];
                colours.append(char(qRed(pixel))).append(char(qGreen(pixel))).append(char(qBlue(pixel)));
                alphas.append(char(qAlpha(pixel)));
                seeThrough = seeThrough || qAlpha(pixel) != 255;
            }
        }
        const QByteArray size =
            " /Width " + QByteArray::number(image.width()) + " /Height " + QByteArray::number(image.height());
        QByteArray mask;
        // The colour data has no room for alpha, so that goes into a grey image of the same size,
        // named by the colour image as its mask. An opaque image does without one.
        if (seeThrough) {
            const int number = reserve();
            const QByteArray packed = squeezed(alphas);
            writeObject(number, "<< /Type /XObject /Subtype /Image" + size +
                                    " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode /Length " +
                                    QByteArray::number(packed.size()) + " >>\nstream\n" + packed + "\nendstream");
            mask = " /SMask " + QByteArray::number(number) + " 0 R";
        }
        const int number = reserve();
        const QByteArray packed = squeezed(colours);
        writeObject(number, "<< /Type /XObject /Subtype /Image" + size +
                                " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Interpolate true /Filter /FlateDecode"
                                " /Length " +
                                QByteArray::number(packed.size()) + mask + " >>\nstream\n" + packed + "\nendstream");
        known = images_.emplace(placed.image.cacheKey(), number).first;
    }
    const QByteArray name = "/I" + QByteArray::number(known->second);
    // The space after the name matters: without it, /I1 would be found inside /I12 and left out of
    // the resources.
    if (!resources.contains(name + ' '))
        resources.append(' ' + name + ' ' + QByteArray::number(known->second) + " 0 R");

    const QRectF area(placed.area.topLeft() * pointsPerMillimetre, placed.area.size() * pointsPerMillimetre);
    // A PDF image fills a unit square, which this matrix stretches to the area and moves to its
    // lower left corner. An image 20 mm high, placed 10 mm from the top of a 297 mm sheet, has
    // that corner 267 mm above the foot.
    out.append("q ");
    append(out, area.width());
    out.append(" 0 0 ");
    append(out, area.height());
    out.append(' ');
    append(out, area.left());
    out.append(' ');
    append(out, paper_.height() - area.bottom());
    out.append(" cm " + name + " Do Q\n");
}

PdfFile::Waiting PdfFile::handOn(const Page& page)
{
    // The job keeps its own copy of the page, because the one passed in may be gone by the time a
    // worker gets to it.
    auto job = std::make_shared<PageToWrite>();
    job->page = page;
    job->height = paper_.height();
    // One face for each text, in the same order. They are found here because embedded may add to
    // the maps.
    job->fonts.reserve(page.marks.texts.size());
    for (const PlacedText& placed : page.marks.texts)
        job->fonts.push_back(&embedded(placed.style));

    QByteArray states;
    if (!page.watermark.isEmpty())
        addWatermark(job->drawnInFront, page.watermark, states);
    QByteArray images;
    for (const PlacedImage& image : page.marks.images)
        if (!image.image.isNull())
            addImage(job->drawnInFront, image, images);
    // Every page refers to the same font list, whose object is written after the last page.
    QByteArray resources = "<< /Font " + QByteArray::number(fonts_) + " 0 R" + states;
    if (!images.isEmpty())
        resources.append(" /XObject <<" + images + " >>");
    resources.append(" >>");

    // The result is put into a future that is already filled, so finishPage need not know which
    // way a page was written.
    if (alone_) {
        std::promise<WrittenPage> written;
        written.set_value(writePage(*job));
        return {written.get_future(), resources};
    }
    // A packaged task cannot be copied, but the pool's function may be, so the task is held by a
    // shared pointer. If writePage throws, the exception comes out where the future is read.
    auto task = std::make_shared<std::packaged_task<WrittenPage()>>([job] { return writePage(*job); });
    std::future<WrittenPage> written = task->get_future();
    workers_.start([task] { (*task)(); });
    return {std::move(written), resources};
}

bool PdfFile::finishPage(Waiting& waiting)
{
    // Waits until the worker is done with this page.
    WrittenPage written = waiting.first.get();
    if (written.anotherFace)
        return false;
    // Glyph uses are entered on the calling thread, page by page, and before write puts out the
    // fonts, which have to cover them.
    for (const WrittenPage::Use& use : written.uses)
        use.face->use(use.glyph, use.character);

    const int number = reserve();
    const int contents = reserve();
    // The parent is the page tree, which is object 2 because write reserves it second.
    QByteArray body = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    append(body, paper_.width());
    body.append(' ');
    append(body, paper_.height());
    body.append("] /Resources " + waiting.second + " /Contents " + QByteArray::number(contents) + " 0 R >>");
    writeObject(number, body);
    writeObject(contents, "<< /Length " + QByteArray::number(written.content.size()) +
                              " /Filter /FlateDecode >>\nstream\n" + written.content + "\nendstream");
    pages_.push_back(number);
    return true;
}

PdfOutcome PdfFile::write(const Document& document)
{
    // The order of the first two is fixed: the page tree must get number 2, which the pages and
    // the catalog name outright.
    const int catalog = reserve();
    const int pageTree = reserve();
    const int information = reserve();
    fonts_ = reserve();
    // The high bytes in the second line mark the file as binary for programs that pass it on.
    writeRaw("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");

    // Laying out is one pass, since totals carry from page to page; writing and squeezing each page is not.
    alone_ = document.pageCount() <= pagesInFlight;
    // A queue in page order: workers may finish out of turn, but the pages are written from the
    // front.
    std::deque<Waiting> waiting;
    const auto take = [&](const Page& page) {
        waiting.push_back(handOn(page));
        // Keeps memory bounded. In a document of 40 pages, handing on the 33rd makes the first be
        // finished, with a wait if need be, and the last 32 are left for the loop below.
        while (waiting.size() > pagesInFlight) {
            const bool written = finishPage(waiting.front());
            waiting.pop_front();
            // The throw has to travel out through eachPage and the layout code behind it, which
            // gives no other way to stop.
            if (!written || failed_)
                throw Stop();
        }
    };
    try {
        document.eachPage(take);
        // An empty document gets one blank page, so that the page tree is not empty.
        if (document.pageCount() == 0)
            take(Page());
        for (; !waiting.empty(); waiting.pop_front())
            if (!finishPage(waiting.front()))
                throw Stop();
    } catch (const Stop&) {
        workers_.clear(); // the pages not yet begun are of no use now
        // Pages already begun still read the faces, so they are waited for. The device may hold
        // part of a file by now, which the caller has to discard.
        workers_.waitForDone();
        return failed_ ? PdfOutcome::failed : PdfOutcome::needsAnotherFace;
    }

    QByteArray fontList = "<<";
    // By now each page has entered its glyphs. A face that cannot be written sends the whole
    // document to the caller's other way.
    for (const auto& [key, face] : faces_) {
        if (!face.write([&](int number, const QByteArray& body) { writeObject(number, body); },
                        [&] { return reserve(); }))
            return PdfOutcome::needsAnotherFace;
        fontList.append(" /" + face.resource() + ' ' + QByteArray::number(face.object()) + " 0 R");
    }
    writeObject(fonts_, fontList + " >>");

    QByteArray kids;
    for (const int page : pages_) {
        append(kids, qint64(page));
        kids.append(" 0 R ");
    }
    writeObject(pageTree, "<< /Type /Pages /Count " + QByteArray::number(pages_.size()) + " /Kids [" + kids + "] >>");
    writeObject(catalog, "<< /Type /Catalog /Pages 2 0 R >>");
    writeObject(information, "<< /Title " + textString(document.title) + " /Creator " + textString("Borvantis") +
                                 " /Producer " + textString("Borvantis") + " /CreationDate (D:" +
                                 QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss").toLatin1() + "Z) >>");

    // Taken before the table is written, as the end of the file must give the offset at which it
    // begins.
    const qint64 table = written_;
    QByteArray references = "xref\n0 " + QByteArray::number(nextObject_) + "\n0000000000 65535 f \n";
    for (int number = 1; number < nextObject_; ++number) {
        const auto offset = offsets_.find(number);
        // Each entry has to be exactly 20 bytes long, so the offset is padded to ten digits and a
        // space stands before the line break: 1234 becomes 0000001234 00000 n. A number that was
        // reserved but not written is listed as free.
        references.append(QByteArray::number(offset == offsets_.end() ? 0 : offset->second).rightJustified(10, '0'));
        references.append(offset == offsets_.end() ? " 00000 f \n" : " 00000 n \n");
    }
    references.append("trailer\n<< /Size " + QByteArray::number(nextObject_) + " /Root " + QByteArray::number(catalog) +
                      " 0 R /Info " + QByteArray::number(information) + " 0 R >>\nstartxref\n" +
                      QByteArray::number(table) + "\n%%EOF\n");
    writeRaw(references);
    // A failed write anywhere since the header shows up here at the latest.
    return failed_ ? PdfOutcome::failed : PdfOutcome::written;
}

} // namespace

PdfOutcome writeHousePdf(const Document& document, QIODevice& device)
{
    return PdfFile(device, document.paper()).write(document);
}

} // namespace borvantis::print
