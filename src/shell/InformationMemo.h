#pragma once
// The free-text memo of the project and report information dialogs: at most 1600
// characters, longer input (typed or pasted) is cut.

#include <QPlainTextEdit>

inline constexpr int INFORMATION_MEMO_LENGTH = 1600;

class InformationMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit InformationMemo(QWidget* parent = nullptr);

private:
    void cutToLength();
};
