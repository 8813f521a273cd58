#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPainter;

// One item of a printed line: its text and the tab stop it starts at.
struct PrintItem
{
    // Column of the tab stop, counted from 1 (the left margin) in the current
    // font's average character width; 0 means "right after the previous item".
    int column = 0;
    QString text;

    bool operator==(const PrintItem&) const = default;
};

using PrintLine = std::vector<PrintItem>;

// A picture placed below the lines printed so far, at the left margin.
struct PrintPicture
{
    // Its size in points (1/72 inch); a picture wider or taller than the
    // page is made smaller to fit, keeping its shape.
    QSizeF size;
    // Draws the picture into `rect` (device pixels of the printer).
    std::function<void(QPainter& painter, const QRectF& rect)> draw;
    // What a surface without pictures (plain text) prints in its place.
    QStringList text;
};

// The printer operations the reports use. A document begins with the first
// output after the previous end of document; the pages printed in between
// form one print job.
//
// Placement rules shared by every real surface: an item goes to the column of
// its tab stop, or to that column of the next line when the print position is
// already beyond it; a line that would fall below the bottom of the page
// starts a new page by itself; a new page asked for on a page where nothing
// was printed yet adds no empty page.
class PrinterSurface
{
public:
    enum class Orientation { Portrait, Landscape };

    virtual ~PrinterSurface() = default;

    virtual void setFontName(const QString& name) = 0;
    virtual void setFontSize(float points) = 0;
    virtual void setBold(bool bold) = 0;
    // Lines `points` apart from the next line on, whatever the font; 0 gives
    // back the font's own line spacing.
    virtual void setLineSpacing(float points) = 0;
    // Applies from the next page begun (from the current one while it is blank).
    virtual void setOrientation(Orientation orientation) = 0;

    virtual void printLine(const PrintLine& items) = 0;
    void printLine(const QString& text) { printLine(PrintLine{{0, text}}); }
    void printEmptyLine() { printLine(PrintLine{{0, QString()}}); }

    // Places the picture below the last line, on a new page when it does not
    // fit on the rest of this one. A surface that cannot draw prints the
    // picture's text lines instead; that is what this one does.
    virtual void printPicture(const PrintPicture& picture)
    {
        for (const QString& line : picture.text)
            printLine(line);
    }

    virtual void newPage() = 0;
    // Ends the document, which then goes to the printer. False when the
    // printer could not start or finish the job; errorText() says why.
    virtual bool endDocument() = 0;

    virtual QString errorText() const = 0;
};
