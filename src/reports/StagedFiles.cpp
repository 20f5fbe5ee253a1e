/*
 * Writes each page of an export to a temporary file beside its final name and moves the staged
 * files onto their names in commit(); the destructor deletes every temporary that was never moved.
 * Callers stage or write each page, then commit once. pageFileName gives the name of each page,
 * and the static helpers find and remove earlier page files by matching that same naming pattern
 * in the target's folder.
 */
#include "reports/StagedFiles.h"

#include "platform/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace reports {

StagedFiles::StagedFiles(QString target) : m_target(std::move(target)) {}

StagedFiles::~StagedFiles()
{
    // After a successful commit m_files is empty, so only files that were never moved are deleted
    // here.
    for (const Staged& s : m_files)
        QFile::remove(s.temporary);
}

QString StagedFiles::pageFileName(const QString& target, int page)
{
    if (page == 0)
        return target;
    const QFileInfo info(target);
    const QString suffix = info.suffix();
    // Page 0 is the target itself; otherwise the 1-based page number goes before the extension.
    // For example, "report.BMP" with page 1 gives "report_2.BMP", and "report" with no suffix
    // gives "report_2".
    const QString stem = suffix.isEmpty() ? target : target.left(target.size() - suffix.size() - 1);
    return stem + '_' + QString::number(page + 1) + (suffix.isEmpty() ? QString() : '.' + suffix);
}

namespace {

// The existing page files of `target` with their 0-based page numbers.
QList<std::pair<int, QString>> pageFiles(const QString& target)
{
    // The pattern is built from a real page name, so the stem and extension are matched literally,
    // with the page number in between.
    const QString sample = StagedFiles::pageFileName(target, 1);  // "<stem>_2<extension>"
    const QFileInfo info(sample);
    const QString name = info.fileName();
    const qsizetype at = name.lastIndexOf(QStringLiteral("_2"));
    // The number has no leading zero and at most nine digits, so toInt cannot overflow.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(name.left(at)) + QStringLiteral("_([1-9][0-9]{0,8})") +
        QRegularExpression::escape(name.mid(at + 2))));
    QList<std::pair<int, QString>> found;
    const QDir folder = info.absoluteDir();
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = pattern.match(entry);
        const int number = m.hasMatch() ? m.captured(1).toInt() : 0;
        // "_1" is never a page file, because page 0 is the target's own name.
        if (number >= 2)
            found.append({number - 1, QFileInfo(target).dir().filePath(entry)});
    }
    // The sort orders by page number before path, so "_10" comes after "_9" rather than in string
    // order.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

QStringList StagedFiles::existingPageFiles(const QString& target)
{
    QStringList names;
    for (const auto& [page, path] : pageFiles(target))
        names << path;
    return names;
}

bool StagedFiles::removePagesBeyond(const QString& target, int pages)
{
    // A page is removed when its 0-based number is at least `pages`: with pages 3, "_4" and later
    // are removed.
    bool removed = true;
    for (const auto& [page, path] : pageFiles(target))
        if (page >= pages && !QFile::remove(path))
            removed = false;
    return removed;
}

QString StagedFiles::stage(int page)
{
    const QString final = pageFileName(m_target, page);
    const QString temporary = platform::TEMPORARY_FILE_BESIDE(final);
    if (!temporary.isEmpty())
        m_files.append(Staged{temporary, final});
    return temporary;
}

bool StagedFiles::write(int page, const QByteArray& bytes)
{
    const QString path = stage(page);
    return !path.isEmpty() && platform::WRITE_WHOLE_FILE(path, bytes);
}

bool StagedFiles::commit()
{
    // Commit fails when nothing was staged. After the first failed move, later files are not
    // tried; they stay in m_files, and the destructor removes them.
    bool ok = !m_files.isEmpty();
    QList<Staged> left;
    for (const Staged& s : m_files) {
        if (!ok || !platform::MOVE_INTO_PLACE(s.temporary, s.final)) {
            ok = false;
            left.append(s);
        }
    }
    m_files = left;
    return ok;
}

}  // namespace reports
