// quillery_read_sheet SHEET.qly: reads a sheet file the way qlytool does
// before it works on it, and nothing else: the measure of reading alone.
#include "SheetFile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillery_read_sheet SHEET.qly\n");
        return 2;
    }
    GradeSheet sheet;
    QString error;
    if (!readSheetFile(QString::fromLocal8Bit(argv[1]), sheet, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
