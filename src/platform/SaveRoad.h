#pragma once
// The road of every "save as" of the program: the proposed name, the save dialog, the
// extension check with the caller's warning, and the replace question, all through
// the prompter.

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

struct SaveRoad {
    QString caption;        // the dialog's title
    QStringList filters;    // "TXT Files (*.TXT)"
    QString extension;      // ".TXT": the extension the written file gets
    // Case-insensitive: ".txt" is taken silently too; case-sensitive: only ".TXT" is.
    Qt::CaseSensitivity extensionCase = Qt::CaseSensitive;
    QString extensionWarning;  // shown when the chosen name had another extension
    // The existing files that go with a chosen name and are replaced or removed with it
    // (the later pages of a one-file-a-page export); the replace question names them.
    std::function<QStringList(const QString& name)> companions;
};

// The extensions a name may end with that the road replaces: the program's own files,
// its exports and common documents. Any other ending belongs to the name ("Pump 1.5kW").
bool IS_KNOWN_EXTENSION(const QString& suffixWithoutDot);
// The path without a known extension; `removed` gets it, with its dot (empty: none).
QString STRIP_KNOWN_EXTENSION(const QString& path, QString* removed = nullptr);
// A project name made usable as a file name: path separators and the characters file
// systems refuse become "_"; trailing blanks and dots go.
QString SANITISE_FILE_NAME(const QString& name);
// The proposal: the current file (its folder kept), else the project name, else the
// default base; each without its known extension and with `extension` appended.
QString PROPOSED_SAVE_NAME(const QString& currentFile, const QString& projectName,
                           const QString& defaultBase, const QString& extension);
// The name that is written: the chosen name with the road's extension in place of a
// known one. `warn` tells whether another extension had been given.
QString FIXED_SAVE_NAME(const QString& chosen, const SaveRoad& road, bool* warn = nullptr);
// The replace question for `existing` (the chosen name first when it exists).
QString REPLACE_QUESTION(const QString& name, const QStringList& existing);
// The whole road. Returns the file to write, or an empty text when the user cancelled
// the dialog or did not want an existing file replaced.
QString CHOOSE_SAVE_FILE(const SaveRoad& road, const QString& proposed);

}  // namespace platform
