/*
 * Enforces the memo's length limit after every text change. Text past INFORMATION_MEMO_LENGTH is
 * dropped, and the cursor goes back to its earlier position, held to the new end.
 */
#include "shell/InformationMemo.h"

#include <QSignalBlocker>
#include <QTextCursor>

InformationMemo::InformationMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("USERBLOCK"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &QPlainTextEdit::textChanged, this, &InformationMemo::cutToLength);
}

void InformationMemo::cutToLength()
{
    const QString text = toPlainText();
    if (text.size() <= INFORMATION_MEMO_LENGTH)
        return;
    // Read before setPlainText, which moves the cursor.
    const int position = std::min(textCursor().position(), INFORMATION_MEMO_LENGTH);
    // Blocks textChanged so that setPlainText does not call this method again.
    const QSignalBlocker block(this);
    setPlainText(text.left(INFORMATION_MEMO_LENGTH));
    QTextCursor cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
}
