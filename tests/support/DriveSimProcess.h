#pragma once
// tools/drivesim run as a child process for a test or a benchmark: started with its
// options and a frame log, its device path read from its first line, the program's port
// opened on it if asked, made another drive behind the same device when asked, and ended
// (standard input closed) when this object goes.

#include "link/PortControl.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#ifndef DRIVESIM_PATH
#error "DRIVESIM_PATH names the simulator program"
#endif

namespace testing {

class DriveSimProcess {
public:
    DriveSimProcess() = default;
    DriveSimProcess(const DriveSimProcess&) = delete;
    DriveSimProcess& operator=(const DriveSimProcess&) = delete;
    ~DriveSimProcess() { stop(); }

    // Empty on success, else what went wrong.
    QString start(const QStringList& options)
    {
        m_logPath = m_dir.filePath(QStringLiteral("frames.log"));
        QFile::remove(m_logPath);
        m_process.start(QStringLiteral(DRIVESIM_PATH),
                        options + QStringList{QStringLiteral("--log"), m_logPath});
        if (!m_process.waitForStarted(3000))
            return QStringLiteral("drivesim did not start: ") + m_process.errorString();
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(3000))
                return QStringLiteral("drivesim printed no device: ") +
                       QString::fromLocal8Bit(m_process.readAllStandardError());
        device = QString::fromLocal8Bit(m_process.readLine()).trimmed();
        return {};
    }

    // Starts the simulator and opens the program's serial port on it (at `baud` when
    // given). Empty on success, else what went wrong.
    QString startOnPort(const QStringList& options, int baud = 0)
    {
        const QString error = start(options);
        if (!error.isEmpty())
            return error;
        portLine().device = device;
        if (baud > 0)
            portLine().baud = baud;
        return OPEN_PORT() ? QString() : QStringLiteral("the port did not open on ") + device;
    }

    // Opens the program's serial port on a drive or peer that is already there (a real
    // drive, another simulator) instead of starting one; it keeps no frame log.
    QString openDevice(const QString& path, int baud)
    {
        device = path;
        portLine().device = path;
        portLine().baud = baud;
        return OPEN_PORT() ? QString() : QStringLiteral("the port did not open on ") + path;
    }
    bool simulated() const { return m_process.state() != QProcess::NotRunning; }

    // Makes the simulator another drive behind the same device from now on, as when the
    // cable moves to the next drive while the port stays open: `options` as on its command
    // line, without the line's own (--log, --link, --baud, --echo, --turnaround), which
    // stay. Empty once the simulator says it became that drive, else what went wrong.
    QString become(const QStringList& options)
    {
        static const QRegularExpression space(QStringLiteral("\\s"));
        for (const QString& option : options)
            if (option.isEmpty() || option.contains(space))
                return QStringLiteral("a become option may be neither empty nor hold a space: '") +
                       option + '\'';
        if (!running())
            return QStringLiteral("drivesim is not running");
        const QString line = (QStringList{QStringLiteral("become")} + options).join(' ');
        m_process.write(line.toLocal8Bit() + '\n');
        const QDeadlineTimer deadline(3000);
        for (;;) {
            while (m_process.canReadLine()) {
                const QString answer = QString::fromLocal8Bit(m_process.readLine()).trimmed();
                if (answer == QLatin1String("became"))
                    return {};
                if (answer.startsWith(QLatin1String("refused")))
                    return QStringLiteral("drivesim ") + answer;
            }
            if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
                return QStringLiteral("drivesim did not answer become: ") +
                       QString::fromLocal8Bit(m_process.readAllStandardError());
        }
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(1000);
        }
    }

    bool running() const { return m_process.state() == QProcess::Running; }
    QProcess& process() { return m_process; }

    // The frame log: "seconds KIND bytes-or-text" lines. RX: a request, at the arrival of
    // its first byte. AGAIN: the same request sent again while the drive still owed its
    // answer (a master that gave up waiting on a drive slow to read). TX: a reply, when
    // its last byte went out. Also ECHO, DROP (bytes that made no frame) and NOTE.
    QStringList log() const
    {
        if (m_logPath.isEmpty())
            return {};
        QFile f(m_logPath);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // The logged lines of one kind, without time and kind.
    QStringList logged(const QString& kind) const
    {
        QStringList out;
        for (const QString& line : log())
            if (line.section(' ', 1, 1) == kind)
                out.append(line.section(' ', 2));
        return out;
    }
    // Each request once, however often the master sent it while the drive owed the answer.
    int requestsSeen() const { return int(logged(QStringLiteral("RX")).size()); }
    // Every frame the master sent, its tries again while the drive owed the answer included.
    int attemptsSeen() const { return requestsSeen() + int(logged(QStringLiteral("AGAIN")).size()); }
    // The register number of each request received, in order, each once.
    QList<quint16> receivedRegisters() const
    {
        QList<quint16> regs;
        for (const QString& frame : logged(QStringLiteral("RX"))) {
            const QStringList bytes = frame.split(' ');
            if (bytes.size() >= 4)
                regs.append(quint16(bytes[2].toUInt(nullptr, 16) << 8 | bytes[3].toUInt(nullptr, 16)));
        }
        return regs;
    }
    // Two requests on the line: one that came while a reply was on the wire, or before
    // the drive began the answer to another one.
    bool overlapSeen() const
    {
        return logged(QStringLiteral("NOTE")).filter(QStringLiteral("OVERLAP")).size() > 0;
    }
    // The frame log around each overlap, for the failure message: what was on the line.
    QString overlapReport() const
    {
        const QStringList lines = log();
        QStringList out;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(QStringLiteral("OVERLAP")))
                out += lines.mid(qMax(0, i - 8), qMin(i, 8) + 3);
        return out.isEmpty() ? QString() : QStringLiteral("two requests on the line:\n") + out.join('\n');
    }

    QString device;

private:
    QTemporaryDir m_dir;
    QString m_logPath;
    QProcess m_process;
};

}  // namespace testing
