#pragma once
// Help pages (shown in the program's own help window), user manuals and the maker's web
// site (opened by the desktop).

#include <QString>
#include <QStringList>
#include <functional>

class QUrl;

inline const QString MAKER_WEB_ADDRESS = QStringLiteral("https://www.orvikls.com");

// Opens an address with the desktop's handler; false when it could not. The program
// installs the desktop's opener at start; until then (and in tests) nothing opens.
bool OPEN_URL(const QUrl& url);
// Returns the opener it replaces.
std::function<bool(const QUrl&)> installUrlOpener(std::function<bool(const QUrl&)> opener);

// The help topics the program's windows ask for; each is a page keyword + ".htm" in
// the folder "help" beside the program.
const QStringList& HELP_KEYWORDS();
QString HELP_PAGE_PATH(const QString& keyword);
// Shows a topic by its keyword; false when it could not. The program installs its help
// window at start; until then (and in tests) nothing shows. Returns the viewer it replaces.
std::function<bool(const QString&)> installHelpViewer(std::function<bool(const QString&)> viewer);
// TMainForm.GetHelp: shows the topic's page.
void GET_HELP(const QString& keyword);

// Whether the desktop has a viewer for PDF files; replaceable for tests.
bool PDF_VIEWER_INSTALLED();
// Returns the check it replaces; nullptr restores the desktop's.
std::function<bool()> installPdfViewerCheck(std::function<bool()> check);
// Opens a manual of the program folder in the desktop's PDF viewer.
void OPEN_PDF_DOCUMENT(const QString& fileName);
// "User manual (PDF)": the manual of the selected family.
void OPEN_USER_MANUAL();
