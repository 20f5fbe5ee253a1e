/*
 * Opens help pages, PDF manuals and web addresses through three replaceable function slots: the
 * URL opener, the help viewer and the PDF viewer check. Each slot is a function-local static. Its
 * install function swaps in a new function and returns the old one, so a caller can put it back
 * later. The opener and viewer start empty, which makes OPEN_URL return false and GET_HELP report
 * an error until they are installed; the PDF check starts as the desktop probe. Help pages and
 * manuals are located relative to EXE_DIR.
 */
#include "shell/Help.h"

#include "model/vardrive.h"
#include "platform/Prompter.h"
#include "model/EventLog.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QUrl>
#include <utility>

namespace {

// A function-local static, so the slot exists on first use whatever the order of static
// initialisation.
std::function<bool(const QUrl&)>& urlOpener()
{
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

// On Windows, any value or subkey under the .pdf class in the registry counts as a viewer. On
// macOS the answer is always true. Elsewhere xdg-mime must name a default handler for
// application/pdf.
bool desktopHasPdfViewer()
{
#ifdef Q_OS_WIN
    const QSettings pdf(QStringLiteral("HKEY_CLASSES_ROOT\\.pdf"), QSettings::NativeFormat);
    return !pdf.childKeys().isEmpty() || !pdf.childGroups().isEmpty();
#elif defined(Q_OS_MACOS)
    return true;  // Preview is always there
#else
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
    // Waits at most 3 s. A query still running after that is killed, given 1 s more to end, and
    // counted as no viewer.
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    // A non-zero exit code and blank output, meaning no default handler is set, both count as no
    // viewer.
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
#endif
}

std::function<bool(const QString&)>& helpViewer()
{
    static std::function<bool(const QString&)> viewer;
    return viewer;
}

std::function<bool()>& pdfViewerCheck()
{
    // Starts as the desktop probe, unlike the other two slots, which start empty.
    static std::function<bool()> check = desktopHasPdfViewer;
    return check;
}

}  // namespace

bool OPEN_URL(const QUrl& url)
{
    // An empty opener yields false instead of calling an empty std::function, which would throw.
    return urlOpener() ? urlOpener()(url) : false;
}

std::function<bool(const QUrl&)> installUrlOpener(std::function<bool(const QUrl&)> opener)
{
    return std::exchange(urlOpener(), std::move(opener));
}

const QStringList& HELP_KEYWORDS()
{
    // Built once on the first call. The order here is the order of the topic list in the help
    // window.
    static const QStringList keywords = {
        QStringLiteral("contents"),       QStringLiteral("Drive_Parameters"),
        QStringLiteral("QuickSetup"),     QStringLiteral("Keypad"),
        QStringLiteral("MonitorPanel"),   QStringLiteral("StatusandDiagnosticsPanel"),
        QStringLiteral("VisualSetup"),    QStringLiteral("Selecting_drive_type"),
        QStringLiteral("Communication_Setup"), QStringLiteral("setup"),
    };
    return keywords;
}

QString HELP_PAGE_PATH(const QString& keyword)
{
    // EXE_DIR may hold native separators, so it is normalised first. For example, the keyword
    // "Keypad" gives <EXE_DIR>/help/Keypad.htm.
    return QDir(QDir::fromNativeSeparators(EXE_DIR))
        .filePath(QStringLiteral("help/") + keyword + QStringLiteral(".htm"));
}

std::function<bool(const QString&)> installHelpViewer(std::function<bool(const QString&)> viewer)
{
    return std::exchange(helpViewer(), std::move(viewer));
}

void GET_HELP(const QString& keyword)
{
    const QString page = HELP_PAGE_PATH(keyword);
    // The file is checked before the viewer is asked, so a missing page gets its own message
    // naming the path.
    if (!QFileInfo(page).isFile()) {
        platform::ask(platform::PromptKind::Error,
                      QStringLiteral("Help topic not found: ") + QDir::toNativeSeparators(page));
        return;
    }
    // The viewer is given the keyword, not the path. An empty viewer and a viewer that returns
    // false both end in the same error.
    if (!helpViewer() || !helpViewer()(keyword))
        platform::ask(platform::PromptKind::Error,
                      QStringLiteral("The help page could not be opened: ") +
                          QDir::toNativeSeparators(page));
}

bool PDF_VIEWER_INSTALLED()
{
    return pdfViewerCheck()();
}

std::function<bool()> installPdfViewerCheck(std::function<bool()> check)
{
    // An empty function puts the desktop probe back, so this slot is never empty and
    // PDF_VIEWER_INSTALLED can call it without a check.
    return std::exchange(pdfViewerCheck(),
                         check ? std::move(check) : std::function<bool()>(desktopHasPdfViewer));
}

void OPEN_PDF_DOCUMENT(const QString& fileName)
{
    // The same text is used for a missing viewer and for a desktop that refuses to open the file.
    const QString noViewer = QStringLiteral("This option requires a PDF viewer to be installed on your PC.");
    if (!PDF_VIEWER_INSTALLED()) {
        platform::ask(platform::PromptKind::Information, noViewer);
        return;
    }
    const QString path =
        QDir::toNativeSeparators(QDir(QDir::fromNativeSeparators(EXE_DIR)).filePath(fileName));
    if (!QFileInfo(path).isFile()) {
        platform::ask(platform::PromptKind::Error, QStringLiteral("PDF File not found!"));
        return;
    }
    // A refused open is reported as a missing viewer and is not logged. Only a file that actually
    // opened is logged.
    if (!OPEN_URL(QUrl::fromLocalFile(QDir::fromNativeSeparators(path)))) {
        platform::ask(platform::PromptKind::Information, noViewer);
        return;
    }
    LOG_EVENT(QStringLiteral("PDF File opened: ") + path);
}

void OPEN_USER_MANUAL()
{
    // Any family other than FAMILY_WEZ6600 gets the JOV6600M.PDF manual.
    OPEN_PDF_DOCUMENT(DRIVE_FAMILY == FAMILY_WEZ6600 ? QStringLiteral("WEZ6600M.PDF")
                                                     : QStringLiteral("JOV6600M.PDF"));
}
