#pragma once
// The program's prompter: real message boxes and file dialogs.

#include "platform/Prompter.h"

namespace platform {

class WidgetPrompter final : public Prompter {
public:
    Button ask(const Prompt& prompt) override;
    Button report(const Report& report) override;
    QString chooseFile(const FileRequest& request) override;
    int choose(const QString& caption, const QString& text, const QStringList& items) override;
    void beep() override;
};

}  // namespace platform
