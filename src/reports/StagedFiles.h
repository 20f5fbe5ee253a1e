#pragma once
// Files written beside their final names and put in place only once all are complete:
// a failed export leaves neither a partial file nor a changed old one.

#include <QByteArray>
#include <QList>
#include <QString>

namespace reports {

class StagedFiles {
public:
    explicit StagedFiles(QString target);
    ~StagedFiles();  // removes every staged file that was not put in place
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // A temporary file for the file of page `page`; empty when none could be made.
    // Page 0 is the target itself; later pages of a one-page-per-file format are
    // named "<name>_<n><extension>" (report_2.BMP).
    // A file written there by a library is settled before it counts as written
    // (platform::SETTLE_FILE).
    QString stage(int page = 0);
    // Stages the file of page `page` and writes `bytes` into it, checked down to the disk.
    bool write(int page, const QByteArray& bytes);
    // Moves every staged file onto its name; false when one could not be moved.
    bool commit();

    const QString& target() const { return m_target; }
    int stagedCount() const { return int(m_files.size()); }
    static QString pageFileName(const QString& target, int page);
    // The page files of `target` that exist (report_2.BMP, report_3.BMP, ...), in page
    // order; the target itself is not among them.
    static QStringList existingPageFiles(const QString& target);
    // Removes the page files of `target` beyond its first `pages` pages, left by an
    // earlier, longer export; false when one stays.
    static bool removePagesBeyond(const QString& target, int pages);

private:
    struct Staged {
        QString temporary;
        QString final;
    };
    QString m_target;
    QList<Staged> m_files;
};

}  // namespace reports
