#include "reports/StagedFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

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
    const QFileInfo info(final);
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    // A temporary file is private to its owner; the export is an ordinary file.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    m_files.append(Staged{file.fileName(), final});
    return file.fileName();
}

bool StagedFiles::commit()
{
    bool ok = !m_files.isEmpty();
    QList<Staged> left;
    for (const Staged& s : m_files) {
        // rename(2) replaces an existing file in one step.
        if (!ok || std::rename(QFile::encodeName(s.temporary).constData(),
                               QFile::encodeName(s.final).constData()) != 0) {
            ok = false;
            left.append(s);
        }
    }
    m_files = left;
    return ok;
}

}  // namespace reports
