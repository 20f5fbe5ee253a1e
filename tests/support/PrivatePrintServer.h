#pragma once
// A print server of the test's own: cupsd in the foreground with its configuration, spool,
// logs and socket in a temporary folder, listening on that socket only. It keeps each
// job's file, so that a test reads what the program sent. The program's printing reaches
// it through CUPS_SERVER, set when it starts: before that, nothing in the test may have
// asked for a printer, as the printing library keeps the first server it was given.
// No system print server, and nothing under /etc/cups, is ever touched; the server ends
// with this object, and with the test process however that ends.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#if !defined(CUPSD_PATH) || !defined(LPADMIN_PATH)
#error "CUPSD_PATH and LPADMIN_PATH name the print server and its queue tool"
#endif

namespace testing {

class PrivatePrintServer {
public:
    PrivatePrintServer() = default;
    PrivatePrintServer(const PrivatePrintServer&) = delete;
    PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;
    ~PrivatePrintServer() { stop(); }

    // Empty on success, else what went wrong.
    QString start()
    {
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder: ") + m_dir.errorString();
        for (const char* folder : {"spool", "temp", "cache", "state", "log", "keys"})
            if (!QDir(m_dir.path()).mkdir(QString::fromLatin1(folder)))
                return QStringLiteral("cannot make ") + path(folder);
        // Every file cupsd writes goes into the folder, its printcap too (the system's own
        // is rewritten whenever queues change); the filters and backends are those of its
        // package, where cupsd looks for them by itself.
        const QString error =
            writeConfig(QStringLiteral("cupsd.conf"),
                        {QStringLiteral("Listen ") + socketPath(), QStringLiteral("Browsing No"),
                         QStringLiteral("BrowseLocalProtocols none"), QStringLiteral("WebInterface No"),
                         QStringLiteral("DefaultEncryption Never"), QStringLiteral("LogLevel info"),
                         QStringLiteral("ErrorPolicy abort-job"), QStringLiteral("PreserveJobFiles Yes"),
                         QStringLiteral("PreserveJobHistory Yes"), QStringLiteral("<Policy default>"),
                         QStringLiteral("  <Limit All>"), QStringLiteral("    Order deny,allow"),
                         QStringLiteral("  </Limit>"), QStringLiteral("</Policy>")}) +
            writeConfig(QStringLiteral("cups-files.conf"),
                        {QStringLiteral("ServerRoot ") + m_dir.path(), QStringLiteral("RequestRoot ") + path("spool"),
                         QStringLiteral("TempDir ") + path("temp"), QStringLiteral("CacheDir ") + path("cache"),
                         QStringLiteral("StateDir ") + path("state"), QStringLiteral("ServerKeychain ") + path("keys"),
                         QStringLiteral("ErrorLog ") + path("log/error_log"),
                         QStringLiteral("AccessLog ") + path("log/access_log"),
                         QStringLiteral("PageLog ") + path("log/page_log"),
                         QStringLiteral("Printcap ") + path("printcap"), QStringLiteral("User lp"),
                         QStringLiteral("Group lp"), QStringLiteral("SystemGroup root"),
                         // The queues print into /dev/null.
                         QStringLiteral("FileDevice Yes")});
        if (!error.isEmpty())
            return error;
        if (socketPath().toLocal8Bit().size() >= int(sizeof(sockaddr_un::sun_path)))
            return QStringLiteral("the socket's path is too long: ") + socketPath();

        // A test that crashes takes its server along.
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(CUPSD_PATH), {QStringLiteral("-f"), QStringLiteral("-c"), path("cupsd.conf"),
                                                     QStringLiteral("-s"), path("cups-files.conf")});
        if (!m_process.waitForStarted(5000))
            return QStringLiteral("cupsd did not start: ") + m_process.errorString();
        const bool answers = QTest::qWaitFor(
            [this] { return m_process.state() != QProcess::Running || socketAnswers(); }, 5000);
        if (!answers || m_process.state() != QProcess::Running)
            return QStringLiteral("cupsd does not answer on its socket:\n") + said();
        qputenv("CUPS_SERVER", socketPath().toLocal8Bit());
        return {};
    }

    // A queue that prints into /dev/null with the printer description `ppd`; without
    // one, a raw queue. Empty on success, else what went wrong.
    QString addQueue(const QString& name, const QString& ppd = {})
    {
        QStringList args{QStringLiteral("-p"), name, QStringLiteral("-v"), QStringLiteral("file:/dev/null"),
                         QStringLiteral("-E"), QStringLiteral("-o"), QStringLiteral("printer-is-shared=false")};
        if (!ppd.isEmpty())
            args << QStringLiteral("-P") << ppd;
        return administer(args);
    }
    QString setDefault(const QString& name) { return administer({QStringLiteral("-d"), name}); }

    // The file of each job the server took, oldest first.
    QStringList jobFiles() const
    {
        QStringList files;
        const QDir spool(path("spool"));
        for (const QString& name : spool.entryList({QStringLiteral("d*-001")}, QDir::Files, QDir::Name))
            files << spool.filePath(name);
        return files;
    }

    // cupsd's own output and the errors it logged, to show when something went wrong.
    QString said()
    {
        m_output += QString::fromLocal8Bit(m_process.readAllStandardOutput());
        QString errors;
        QFile log(path("log/error_log"));
        if (log.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QString& line : QString::fromLocal8Bit(log.readAll()).split('\n'))
                if (line.startsWith(QLatin1String("E ")))
                    errors += line + '\n';
        return m_output + errors;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(1000);
        }
    }

private:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QString socketPath() const { return path("cups.sock"); }

    QString writeConfig(const QString& name, const QStringList& lines) const
    {
        QFile file(m_dir.filePath(name));
        // cupsd refuses configuration files that others than their owner may write.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write((lines.join('\n') + '\n').toUtf8()) < 0 ||
            !file.flush() || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                  QFile::ReadOther))
            return QStringLiteral("cannot write ") + file.fileName() + QLatin1Char('\n');
        return {};
    }

    // The socket takes a connection: cupsd listens, not only made the file.
    bool socketAnswers() const
    {
        const QByteArray name = socketPath().toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(name.cbegin(), name.cend(), address.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
    }

    QString administer(const QStringList& args)
    {
        QProcess lpadmin;
        lpadmin.setProcessChannelMode(QProcess::MergedChannels);
        lpadmin.start(QStringLiteral(LPADMIN_PATH), QStringList{QStringLiteral("-h"), socketPath()} + args);
        if (!lpadmin.waitForFinished(5000) || lpadmin.exitStatus() != QProcess::NormalExit ||
            lpadmin.exitCode() != 0)
            return QStringLiteral("lpadmin %1 failed: %2\n%3")
                .arg(args.join(' '), QString::fromLocal8Bit(lpadmin.readAll()), said());
        return {};
    }

    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/print-server-XXXXXX")};
    QProcess m_process;
    QString m_output;
};

}  // namespace testing
