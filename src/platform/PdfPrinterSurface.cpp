/*
 * Lays printed pages out in a temporary PDF, then reads that file back, checks it and passes its
 * bytes to the save routine. One painter stays active from the first startDocument() until
 * close(), so later documents add pages to the same file. close() must end the painter before it
 * reads the file; the destructor calls it too, and a second call finds the painter inactive and
 * saves nothing again.
 */
#include "PdfPrinterSurface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString layoutFileTemplate(const QString& path)
{
    // For "marks.pdf" this gives ".marks.pdf.XXXXXX" in the same folder; QTemporaryFile replaces
    // the X's to make the name unique.
    const QFileInfo target(path);
    return target.absoluteDir().filePath(QLatin1Char('.') + target.fileName() +
                                         QStringLiteral(".XXXXXX"));
}
} // namespace

PdfPrinterSurface::PdfPrinterSurface(const QString& path, const QString& title, FileSave save,
                                     const QPageSize& paper)
    : m_path(path), m_save(std::move(save)), m_layout(layoutFileTemplate(path))
{
    // Opening creates the file and settles its name; closing keeps both, so the writer can open it
    // by name. If opening fails, startDocument() finds the name empty and reports it.
    if (m_layout.open())
        m_layout.close();
    m_printer = std::make_unique<QPdfWriter>(m_layout.fileName());
    m_printer->setResolution(resolution);
    m_printer->setTitle(title);
    m_printer->setCreator(QStringLiteral("Quillery"));
    setUpPage(*m_printer, paper);
}

PdfPrinterSurface::~PdfPrinterSurface()
{
    close();
}

void PdfPrinterSurface::fail(const QString& reason)
{
    m_reason = reason;
    setError(QStringLiteral("%1:\n%2").arg(QDir::toNativeSeparators(m_path), reason));
}

bool PdfPrinterSurface::startDocument(Orientation orientation)
{
    if (m_started) {
        // A later document continues the file on a new page.
        startNextPage(orientation);
        return true;
    }
    if (m_layout.fileName().isEmpty()) {
        fail(m_layout.errorString());
        return false;
    }
    // Set before begin(), which starts the first page with this layout.
    m_printer->setPageOrientation(pageOrientation(orientation));
    if (!m_painter.begin(m_printer.get())) {
        fail(QStringLiteral("the printer could not start the file"));
        return false;
    }
    m_started = true;
    return true;
}

void PdfPrinterSurface::startNextPage(Orientation orientation)
{
    m_printer->setPageOrientation(pageOrientation(orientation));
    m_printer->newPage();
}

void PdfPrinterSurface::drawRow(const std::vector<PlacedItem>& row, qreal baseline,
                                const QFont& font)
{
    // Binding the font to the writer scales its point size to the layout's resolution, not the
    // screen's.
    m_painter.setFont(QFont(font, m_printer.get()));
    for (const PlacedItem& item : row)
        m_painter.drawText(QPointF(item.x, baseline), item.text);
}

void PdfPrinterSurface::drawPicture(const PrintPicture& picture, const QRectF& rect)
{
    m_painter.save();
    picture.draw(m_painter, rect);
    m_painter.restore();
}

bool PdfPrinterSurface::close()
{
    if (!m_painter.isActive())
        return !hasFailed();
    const bool ended = m_painter.end();
    QString reason;
    // The layout file is the surface's own temporary file, read back whole.
    std::optional<QByteArray> bytes;
    QFile layout(m_layout.fileName());
    if (layout.open(QIODevice::ReadOnly)) {
        bytes = layout.readAll();
        // A read that broke off part way counts as no bytes at all.
        if (layout.error() != QFileDevice::NoError)
            bytes.reset();
    }
    // Taken before close(), which resets the error text.
    if (!bytes)
        reason = layout.errorString();
    layout.close();
    // Its bytes are read; should the scratch file not go now, the temporary
    // file removes it again when the surface goes.
    m_layout.remove();
    if (!ended || !bytes || !isCompletePdf(*bytes)) {
        fail(bytes ? QStringLiteral("the disk did not take all of it") : reason);
        return false;
    }
    if (!m_save || !m_save(m_path, *bytes, &reason)) {
        fail(reason);
        return false;
    }
    return !hasFailed();
}

bool PdfPrinterSurface::isCompletePdf(const QByteArray& bytes)
{
    const QByteArray end = bytes.trimmed();
    if (!end.endsWith("%%EOF"))
        return false;
    const qsizetype marker = end.lastIndexOf("startxref");
    if (marker < 0)
        return false;
    bool isNumber = false;
    // The 9 and 5 are the lengths of "startxref" and "%%EOF". With "startxref" at byte 5000 and
    // 4200 written after it, bytes 4200 to 4203 must read "xref".
    const qint64 offset =
        end.mid(marker + 9, end.size() - 5 - marker - 9).trimmed().toLongLong(&isNumber);
    return isNumber && offset >= 0 && offset < marker && bytes.mid(offset, 4) == "xref";
}
