#pragma once
// "About..." (TAboutBox): the program's picture, version, maker and web address. Created,
// shown and freed by "About".

#include <QDialog>

class QLabel;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* versionLabel() const { return m_version; }
    QLabel* webLink() const { return m_webLink; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_version;
    QLabel* m_webLink;
};

// "About": shows the about box modally and frees it.
void About1Click(QWidget* parent);
