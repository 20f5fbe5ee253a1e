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

// Makes `box` a search box: the words in its list, free text in its field, and Enter
// running `search` at once and going no further. The field keeps exactly what was typed:
// a search for "accel" must not become one for "Acceleration". The box owns the watch.
void MAKE_SEARCH_BOX(QComboBox* box, std::function<void()> search);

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
