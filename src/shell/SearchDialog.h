#pragma once
// "Search for parameter(s)" (TSearchIt): asks for the text of a parameter search. Created
// at start and kept; the search command shows it and searches for SEARCH_TEXT when
// SEARCH_CONFIRMED.

#include <QDialog>
#include <QStringList>

#include <functional>

class QComboBox;
class QPushButton;

extern bool SEARCH_CONFIRMED;  // left with "&Search" or Enter

// The words the search box offers, in its order.
const QStringList& SEARCH_WORDS();

// Enter in an editable search box runs `search` at once, with the box showing what was
// typed or completed, and goes no further. The box owns the watch.
void SEARCH_ON_ENTER(QComboBox* box, std::function<void()> search);

class TSearchIt : public QDialog {
    Q_OBJECT
public:
    explicit TSearchIt(QWidget* parent = nullptr);

    QComboBox* searchBox() const { return m_searchBox; }
    QPushButton* searchButton() const { return m_search; }
    QPushButton* closeButton() const { return m_close; }

    void reject() override;  // "&Close", Escape, the close box

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();

    QComboBox* m_searchBox;
    QPushButton* m_search;
    QPushButton* m_close;
};
