// One running copy: a later start brings the running one forward; a crashed copy's
// lock does not keep the program from starting.

#include "shell/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <QUuid>

class TestShellInstance : public QObject {
    Q_OBJECT

private slots:
    void secondStartActivatesFirst();
    void staleLockIsRecovered();

private:
    static QString uniqueName() { return QStringLiteral("jwtest-") + QUuid::createUuid().toString(QUuid::Id128); }
};

void TestShellInstance::secondStartActivatesFirst()
{
    const QString name = uniqueName();
    SingleInstance first(name);
    QVERIFY(first.claim());
    QSignalSpy activated(&first, &SingleInstance::activationRequested);
    SingleInstance second(name);
    QVERIFY(!second.claim());
    QVERIFY(activated.wait(5000));

    // Another program name is another program.
    SingleInstance other(uniqueName());
    QVERIFY(other.claim());
}

void TestShellInstance::staleLockIsRecovered()
{
    const QString name = uniqueName();
    // The lock of a copy that has ended without removing it.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    QVERIFY(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    QVERIFY(gone.waitForFinished());
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", QStringLiteral("user")));
    QFile lock(QDir::temp().filePath(name + '-' + user + QStringLiteral(".lock")));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(deadPid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n');
    lock.close();

    SingleInstance next(name);
    QVERIFY(next.claim());
}

QTEST_GUILESS_MAIN(TestShellInstance)
#include "tst_shell_instance.moc"
