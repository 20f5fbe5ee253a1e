#pragma once
// The menu items and tool buttons that run one command of a window. A command may have
// several; they are made disabled and are enabled, shown or hidden together.

#include <QAction>
#include <QList>

#include <array>
#include <cstddef>

namespace platform {

template <typename Command, std::size_t Count>
class CommandTriggers {
public:
    // A new trigger of `command`, owned by `owner`, disabled until the command is available;
    // triggering it calls `run(command)`.
    template <typename Run>
    QAction* add(QObject* owner, Command command, const QString& text, Run run)
    {
        auto* action = new QAction(text, owner);
        action->setEnabled(false);
        QObject::connect(action, &QAction::triggered, owner, [run, command] { run(command); });
        m_triggers[std::size_t(command)].append(action);
        return action;
    }
    // The command's first trigger, or nullptr.
    QAction* first(Command command) const { return m_triggers[std::size_t(command)].value(0); }
    void setEnabled(Command command, bool enabled)
    {
        for (QAction* a : m_triggers[std::size_t(command)])
            a->setEnabled(enabled);
    }
    void setVisible(Command command, bool visible)
    {
        for (QAction* a : m_triggers[std::size_t(command)])
            a->setVisible(visible);
    }

private:
    std::array<QList<QAction*>, Count> m_triggers;
};

}  // namespace platform
