/*
 * Puts the Prompter requests on screen as modal Qt dialogs. Each dialog is parented to
 * windowInFront(), so it opens over the window being worked in. Message-box buttons are translated
 * both ways through the kButtons table. The dialog helpers block until the user closes them and
 * return the answer, or an empty or sentinel value on cancel.
 */
#include "platform/WidgetPrompter.h"

#include "platform/ReportWindow.h"
#include "platform/WindowInFront.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace platform {
namespace {

struct ButtonMap {
    Button ours;
    QMessageBox::StandardButton qt;
};

// The table's order is the order in which `ask` adds the buttons, and it serves the mapping both
// ways.
constexpr ButtonMap kButtons[] = {
    {Button::Ok, QMessageBox::Ok},         {Button::Cancel, QMessageBox::Cancel},
    {Button::Yes, QMessageBox::Yes},       {Button::No, QMessageBox::No},
    {Button::Abort, QMessageBox::Abort},   {Button::Retry, QMessageBox::Retry},
    {Button::Ignore, QMessageBox::Ignore},
};

QMessageBox::Icon iconOf(PromptKind kind)
{
    switch (kind) {
    case PromptKind::Information: return QMessageBox::Information;
    case PromptKind::Warning: return QMessageBox::Warning;
    case PromptKind::Error: return QMessageBox::Critical;
    case PromptKind::Confirmation: return QMessageBox::Question;
    }
    // Reached only for a value outside the listed kinds.
    return QMessageBox::NoIcon;
}

}  // namespace

Button WidgetPrompter::ask(const Prompt& prompt)
{
    // An empty caption falls back to the application's name.
    QMessageBox box(iconOf(prompt.kind),
                    prompt.caption.isEmpty() ? QApplication::applicationName() : prompt.caption,
                    prompt.text, QMessageBox::NoButton, windowInFront());
    for (const ButtonMap& b : kButtons)
        if (prompt.buttons.testFlag(b.ours))
            box.addButton(b.qt);
    // For a box with standard buttons, exec returns the StandardButton that closed it.
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const ButtonMap& b : kButtons)
        if (b.qt == answer)
            return b.ours;
    // Closed by the window's close box: the most cautious button offered.
    for (Button b : {Button::Cancel, Button::Abort, Button::No, Button::Ok})
        if (prompt.buttons.testFlag(b))
            return b;
    // Reached when none of the cautious buttons was offered, as with only Retry and Ignore.
    // Example: Yes|No closed by the close box gives No.
    return Button::None;
}

Button WidgetPrompter::report(const Report& report)
{
    ReportWindow window(report, windowInFront());
    window.exec();
    return window.answer();
}

QString WidgetPrompter::chooseFile(const FileRequest& request)
{
    QString start = request.directory;
    // The file name is joined to the directory with '/', or used alone: "/data" and "log.csv" give
    // "/data/log.csv".
    if (!request.fileName.isEmpty())
        start = start.isEmpty() ? request.fileName : start + '/' + request.fileName;
    // QFileDialog expects the filters in one string, separated by ";;".
    const QString filter = request.filters.join(QStringLiteral(";;"));
    QWidget* parent = windowInFront();
    return request.mode == FileRequest::Mode::Open
               ? QFileDialog::getOpenFileName(parent, request.caption, start, filter)
               : QFileDialog::getSaveFileName(parent, request.caption, start, filter, nullptr,
                                              QFileDialog::DontConfirmOverwrite);
}

int WidgetPrompter::choose(const QString& caption, const QString& text, const QStringList& items)
{
    bool ok = false;
    // Starts on item 0 and is not editable, so the answer is one of `items`. indexOf returns the
    // first match, so duplicate items report the first index. Cancel gives -1.
    const QString item = QInputDialog::getItem(windowInFront(), caption, text, items, 0, false, &ok);
    return ok ? items.indexOf(item) : -1;
}

std::optional<quint32> WidgetPrompter::chooseColour(const QString& title, quint32 initial)
{
    QColorDialog dialog(QColor::fromRgb(initial), windowInFront());
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    // The mask drops the alpha byte and leaves 0xRRGGBB.
    return dialog.selectedColor().rgb() & 0xFFFFFFu;
}

void WidgetPrompter::beep()
{
    QApplication::beep();
}

}  // namespace platform
