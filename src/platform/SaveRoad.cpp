/*
 * Builds and checks the file name every "save as" writes to. PROPOSED_SAVE_NAME derives the name
 * offered from the current file, the project name or a default base. CHOOSE_SAVE_FILE then runs
 * the prompter's save dialog and puts the road's extension in place of any known one through
 * FIXED_SAVE_NAME, warning when another was typed. Before returning the name it asks once about
 * replacing the file and its companions. Only endings listed in kKnownExtensions, or a bare
 * trailing dot, count as extensions, so any other dotted part stays in the name.
 */
#include "platform/SaveRoad.h"

#include "platform/Prompter.h"

#include <QFileInfo>

#include <algorithm>

namespace platform {
namespace {

const QStringList kKnownExtensions = {
    // the program's files
    "JO6", "WE6", "J6B", "W6B", "J6M", "W6M", "INF", "JOF",
    // its exports
    "TXT", "HTM", "HTML", "RTF", "XLS", "PDF", "BMP", "GIF", "JPG", "JPEG", "WMF", "EMF",
    // documents a user may type out of habit
    "DOC", "DOCX", "XLSX", "CSV", "PNG", "TIF", "TIFF", "XML", "ODT", "ODS",
};

qsizetype nameStart(const QString& path)
{
    // Index just past the last separator of either kind; with none, -1 + 1 gives 0. For
    // "dir\\x.TXT" it is 4.
    return std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1;
}

}  // namespace

bool IS_KNOWN_EXTENSION(const QString& suffix)
{
    // A bare trailing dot counts as an extension that was begun and left empty.
    return suffix.isEmpty() || kKnownExtensions.contains(suffix.toUpper());
}

QString STRIP_KNOWN_EXTENSION(const QString& path, QString* removed)
{
    const qsizetype dot = path.lastIndexOf('.');
    if (removed)
        removed->clear();
    // A dot before the name's start lies in a folder, so "my.dir/report" is kept whole; "plan."
    // loses its empty extension and gives "plan".
    if (dot < nameStart(path) || !IS_KNOWN_EXTENSION(path.mid(dot + 1)))
        return path;
    if (removed)
        *removed = path.mid(dot);
    return path.left(dot);
}

QString SANITISE_FILE_NAME(const QString& name)
{
    QString out;
    for (const QChar c : name) {
        // Control characters are dropped, not replaced.
        if (c.unicode() < 0x20)
            continue;
        out += QStringLiteral("/\\:*?\"<>|").contains(c) ? QChar('_') : c;
    }
    // Blanks and dots are chopped in turn, so "Site A. ." becomes "Site A"; trimmed() then removes
    // leading blanks.
    while (out.endsWith(' ') || out.endsWith('.'))
        out.chop(1);
    return out.trimmed();
}

QString PROPOSED_SAVE_NAME(const QString& currentFile, const QString& projectName,
                           const QString& defaultBase, const QString& extension)
{
    QString base;
    if (!currentFile.isEmpty())
        base = STRIP_KNOWN_EXTENSION(currentFile);
    else if (!projectName.isEmpty())
        base = SANITISE_FILE_NAME(STRIP_KNOWN_EXTENSION(SANITISE_FILE_NAME(projectName)));
    // Falls back when nothing is left, or when only a folder is left ("dir/.TXT" gives "dir/",
    // whose size equals nameStart). The default then replaces the folder too.
    if (base.isEmpty() || base.size() == nameStart(base))
        base = defaultBase;
    return base + extension;
}

QString FIXED_SAVE_NAME(const QString& chosen, const SaveRoad& road, bool* warn)
{
    QString removed;
    const QString base = STRIP_KNOWN_EXTENSION(chosen, &removed);
    if (warn)
        *warn = !removed.isEmpty() && removed.compare(road.extension, road.extensionCase) != 0;
    return base + road.extension;
}

QString REPLACE_QUESTION(const QString& name, const QStringList& existing)
{
    // The one-file wording is used only when the chosen name alone exists; any companion switches
    // to the list.
    if (existing == QStringList{name})
        return name + QStringLiteral(" already exists!\rDo you want to replace it?");
    return QStringLiteral("The export writes one file a page. These files already exist:\r") +
           existing.join(u'\r') +
           QStringLiteral("\rThe new pages replace them; those beyond the new last page are removed."
                          "\rDo you want to replace them?");
}

QString CHOOSE_SAVE_FILE(const SaveRoad& road, const QString& proposed)
{
    FileRequest request;
    request.mode = FileRequest::Mode::Save;
    request.caption = road.caption;
    request.filters = road.filters;
    request.fileName = proposed;
    const QString chosen = prompter().chooseFile(request);
    // An empty answer means the dialog was cancelled.
    if (chosen.isEmpty())
        return {};
    bool otherExtension = false;
    const QString name = FIXED_SAVE_NAME(chosen, road, &otherExtension);
    if (otherExtension)
        warn(road.extensionWarning);
    QStringList existing;
    if (QFileInfo::exists(name))
        existing << name;
    if (road.companions)
        existing << road.companions(name);
    // Any answer but Yes, closing the question included, cancels the save.
    if (!existing.isEmpty() &&
        ask(PromptKind::Warning, REPLACE_QUESTION(name, existing), Button::Yes | Button::No) != Button::Yes)
        return {};
    return name;
}

}  // namespace platform
