/*
 * Describes the report command and loads the shared module that carries it out. The two are kept
 * apart so that the command can be listed without the module. The loader tries the folder of the
 * running program, then the installed folder relative to it, and returns what the entry function
 * gives for the first candidate that loads and has one. The command's run later calls through that
 * pointer.
 */
#include "ReportEntry.h"

#include "ReportModule.h"

#include <dlfcn.h>

#include <filesystem>

CliCommand reportCommand(const ReportModule* module)
{
    return {QStringLiteral("report"),
            QStringLiteral("N|stats SHEET.qly --out FILE [--option VALUE] [--settings FOLDER] "
                           "[--at DATETIME] [--paper letter|a4] [--policy FILE | --no-policy]"),
            QStringLiteral(
                "Lay out report N (1 Full, 2 Class, 3 Individual Student, 4 Assignment,\n"
                "      5 Teacher chart, 6 Student Grade, stats Class Statistics) as the window\n"
                "      prints it, into FILE: a PDF (.pdf) or plain text (.txt).\n"
                "      --option: Name or Alias for report 2,\n"
                "      the student number for report 3. --settings: the application folder\n"
                "      with the school, teacher, font and scale. --at: the date and time shown.\n"
                "      --paper: letter or a4; without it /etc/papersize, else the locale's.\n"
                "      The figures are those under the sheet's grading policy, as for figures."),
            [module](const QStringList& arguments) {
                // The lambda holds a copy of the pointer only, so the module has to stay loaded
                // for as long as the command can run.
                return module ? module->run(arguments)
                              : CliResult::failure(QString::fromLatin1(reportModuleFileName),
                                                   QStringLiteral("is not loaded"));
            }};
}

const ReportModule* loadReportModule(QString* error)
{
    // The program's own folder, found before there is an application object.
    std::error_code failed;
    // On Linux this link leads to the running executable itself, so the folder is right whether
    // qlytool was started by its path, through PATH or through a symbolic link.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    const std::filesystem::path folder = program.parent_path();
    const std::filesystem::path candidates[] = {
        folder / reportModuleFileName,
        folder / QLYTOOL_INSTALLED_MODULE_FOLDER / reportModuleFileName,
    };
    // Keeps the reason of the last file that was found but could not be used. It stays empty when
    // no candidate was a regular file, which picks the "not found" message at the end.
    QString reasons;
    for (const std::filesystem::path& candidate : candidates) {
        if (failed || !std::filesystem::is_regular_file(candidate, failed)) {
            failed.clear();
            continue;
        }
        // The module's own copies of the libraries it was built from stay
        // its own: its names are not shared with qlytool's.
        void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        // With RTLD_NOW an unresolved symbol already shows here as a null handle, not in the
        // middle of a report.
        if (!handle) {
            reasons = QString::fromLocal8Bit(dlerror());
            continue;
        }
        const auto entry =
            reinterpret_cast<const ReportModule* (*)()>(dlsym(handle, reportModuleEntryName));
        if (entry)
            return entry(); // loaded for the rest of the run
        reasons = QStringLiteral("%1 has no %2")
                      .arg(QString::fromStdString(candidate.string()),
                           QString::fromLatin1(reportModuleEntryName));
        dlclose(handle);
    }
    *error =
        reasons.isEmpty()
            ? QStringLiteral("not found beside qlytool nor in %1, where the package installs it")
                  .arg(QString::fromLatin1(QLYTOOL_INSTALLED_MODULE_FOLDER))
            : QStringLiteral("cannot be loaded: %1").arg(reasons);
    return nullptr;
}
