#include "reports/StagedFiles.h"

#include "platform/FileAccess.h"

#include <QFile>
#include <QFileInfo>

namespace reports {

StagedFiles::StagedFiles(QString target) : m_target(std::move(target)) {}

StagedFiles::~StagedFiles()
{
    for (const Staged& s : m_files)
        QFile::remove(s.temporary);
}

QString StagedFiles::pageFileName(const QString& target, int page)
{
    if (page == 0)
        return target;
    const QFileInfo info(target);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? target : target.left(target.size() - suffix.size() - 1);
    return stem + '_' + QString::number(page + 1) + (suffix.isEmpty() ? QString() : '.' + suffix);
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
