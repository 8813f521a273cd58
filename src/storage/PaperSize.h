#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The paper the reports are laid out on. Pagination depends on it, so the
// window, the reports and qlytool all take it from the one rule below.
enum class PaperSize { A4, Letter };

// The size that a paper name stands for: the plain names ("a4", "letter", as
// qlytool's --paper and /etc/papersize write them), the print service's
// media names ("iso_a4_210x297mm", "na_letter_8.5x11in") and the printer
// drivers' names ("A4", "Letter", "Letter.Fullbleed"), in any letter case.
// Nothing for any other paper.
std::optional<PaperSize> paperSizeNamed(QStringView name);

// The paper that the contents of /etc/papersize (libpaper's file) name: its
// first word outside the "#" comments; nothing when it names neither size.
std::optional<PaperSize> papersizeFilePaper(QByteArrayView contents);

// Letter for the locales that print on it (en_US, en_CA, es_MX, fr_CA,
// en_PH), A4 for every other; `locale` is named as the environment names it
// ("en_CA.UTF-8", "fr_CA@euro").
PaperSize localePaper(QStringView locale);

// The locale that the paper follows, as the C library chooses the paper
// category's: LC_ALL, else LC_PAPER, else LANG, the first that is set.
QString paperLocale();

// The rule: the default printer's default media when the print service
// gave one that is A4 or Letter, else the paper /etc/papersize names, else
// the locale's.
PaperSize choosePaper(const std::optional<QString>& printerMedia,
                      const std::optional<QByteArray>& papersizeFile, QStringView locale);

// The rule on this machine: the printer's media when given, then the file
// at `papersizePath` (a regular file only), then paperLocale().
PaperSize systemPaper(const std::optional<QString>& printerMedia = std::nullopt,
                      const QString& papersizePath = QStringLiteral("/etc/papersize"));
