#pragma once
// Printing the contents of a window page: the one seam the group windows print through,
// which tests replace.

class QWidget;

class PagePrinter {
public:
    virtual ~PagePrinter() = default;
    // Lets the user confirm the printer, then prints the page's image. False when the
    // user cancelled or the printer failed.
    virtual bool print(QWidget* page) = 0;
    // False when the user cancelled: nothing to report.
    virtual bool lastCancelled() const { return false; }
};

PagePrinter& pagePrinter();
// Installs a printer and returns the previous one (nullptr: the desktop's).
PagePrinter* installPagePrinter(PagePrinter* printer);

// Prints `page` through the installed printer after the check that a printer is there;
// any failure but the user's cancel shows "The selected printer is currently unavailable.".
void PRINT_PAGE(QWidget* page);
