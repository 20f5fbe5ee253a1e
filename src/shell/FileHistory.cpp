/*
 * Keeps the recent-file list in FILE_HISTORY, saves it to the setup store and shows it through the
 * callbacks given to setFileHistoryMenu. Adding a name always saves and then refreshes.
 */
#include "shell/FileHistory.h"

#include "model/vardrive.h"
#include "platform/Settings.h"

#include <QFileInfo>

namespace {

FileHistoryMenu& historyMenu()
{
    static FileHistoryMenu menu;
    return menu;
}

}  // namespace

void setFileHistoryMenu(FileHistoryMenu menu)
{
    historyMenu() = std::move(menu);
}

void ADD_TO_FILE_HISTORY(const QString& name)
{
    // Shifts from the end, so each entry moves down one slot and the last one is overwritten.
    for (size_t i = FILE_HISTORY.size() - 1; i > 0; --i)
        FILE_HISTORY[i] = FILE_HISTORY[i - 1];
    FILE_HISTORY[0] = name;

    platform::SettingsStore setup(platform::kSetupKey);
    for (size_t i = 0; i < FILE_HISTORY.size(); ++i)
        setup.writeString(QStringLiteral("FHIS"), QStringLiteral("H%1").arg(i + 1), FILE_HISTORY[i]);
    setup.flush();
    REFRESH_FILE_HISTORY();
}

void REFRESH_FILE_HISTORY()
{
    const FileHistoryMenu& menu = historyMenu();
    if (menu.hideAll)
        menu.hideAll();

    // Compared exactly, as the names were stored; the emptied entries reach the store
    // with the next addition.
    for (size_t i = 0; i < FILE_HISTORY.size(); ++i)
        for (size_t j = 0; j < FILE_HISTORY.size(); ++j)
            if (j != i && FILE_HISTORY[j] == FILE_HISTORY[i])
                FILE_HISTORY[j].clear();

    // Items keep their slot numbers, so an emptied duplicate leaves a gap: [A,B,A,C] shows items
    // 1, 2 and 4.
    for (size_t i = 0; i < FILE_HISTORY.size(); ++i) {
        const QString& entry = FILE_HISTORY[i];
        if (entry.isEmpty() || entry.startsWith(u'*') || !QFileInfo(entry).isFile())
            continue;
        if (menu.showItem)
            menu.showItem(int(i + 1), entry);
    }
}
