// The update check against an information file served on this computer.

#include "ShellFixture.h"

#include "InfoServer.h"
#include "shell/UpdateCheck.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Starts one check that claims the running version is 1.00.00 and waits up to 10 s for its single
// finished signal. A refused start or a silent check becomes a Failed result with a short reason,
// so callers compare fields instead of reading from an empty spy.
UpdateResult runCheck(const QUrl& url)
{
    UpdateCheck check;
    // The spy is attached before start() so that no emission of finished is missed.
    QSignalSpy finished(&check, &UpdateCheck::finished);
    // Every row of checkAgainstServer is judged against this version: 1.00.01 and 2.0 give
    // UpdateAvailable, while 1.00.00 and 0.99 give NoUpdate.
    if (!check.start(url, QStringLiteral("1.00.00")))
        return {UpdateResult::Outcome::Failed, {}, {}, QStringLiteral("not started")};
    if (!finished.wait(10000))
        return {UpdateResult::Outcome::Failed, {}, {}, QStringLiteral("no answer")};
    // finished carries the UpdateResult as its first argument, and reading it back through
    // QVariant needs the declaration below.
    return finished.first().first().value<UpdateResult>();
}

}  // namespace

// Lets QVariant, and so QSignalSpy's stored arguments, hold an UpdateResult.
Q_DECLARE_METATYPE(UpdateResult)

class TestShellUpdate : public QObject {
    Q_OBJECT

private slots:
    void compareVersions_data();
    void compareVersions();
    void checkAgainstServer_data();
    void checkAgainstServer();
    void noAddressTouchesNoNetwork();
    void onlySafeAddresses_data();
    void onlySafeAddresses();
    void oneCheckAtATime();
};

void TestShellUpdate::compareVersions_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // 99 marks the rows where COMPARE_VERSIONS must return an empty optional.
    QTest::addColumn<int>("order");  // 99: not comparable
    QTest::newRow("equal") << "1.00.00" << "1.00.00" << 0;
    QTest::newRow("patch newer") << "1.00.01" << "1.00.00" << 1;
    // Parts are compared as numbers: 10 > 9, although "1.10" sorts before "1.9" as text.
    QTest::newRow("by number, not text") << "1.10.00" << "1.9.00" << 1;
    QTest::newRow("older") << "0.99" << "1.00.00" << -1;
    // "1.0" against "1.00.00" is 1.0.0 against 1.0.0, so they are equal; leading zeros do not
    // count.
    QTest::newRow("missing parts are zero") << "1.0" << "1.00.00" << 0;
    QTest::newRow("longer newer") << "1.00.00.1" << "1.00.00" << 1;
    // A part that is not a number, or an empty string, gives no order at all.
    QTest::newRow("garbage") << "v2" << "1.00.00" << 99;
    QTest::newRow("empty") << "" << "1.00.00" << 99;
}

void TestShellUpdate::compareVersions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    // A comparable result is -1, 0 or 1.
    const std::optional<int> result = COMPARE_VERSIONS(a, b);
    if (order == 99)
        QVERIFY(!result);
    else
        QCOMPARE(*result, order);
}

void TestShellUpdate::checkAgainstServer_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("error");

    using O = UpdateResult::Outcome;
    // The ';' comment line and the CRLF line ends must be skipped, and the Download value becomes
    // `where`.
    QTest::newRow("newer") << QByteArray("200 OK")
                           << QByteArray("; update information\r\nVersion=1.00.01\r\nDownload=https://www.orvikls.com/dl\r\n")
                           << int(O::UpdateAvailable) << "1.00.01" << "https://www.orvikls.com/dl" << "";
    QTest::newRow("same") << QByteArray("200 OK") << QByteArray("Version=1.00.00\n") << int(O::NoUpdate)
                          << "1.00.00" << "" << "";
    // The key is read in lower case, and spaces around '=' are allowed.
    QTest::newRow("older") << QByteArray("200 OK") << QByteArray("version = 0.99\n") << int(O::NoUpdate)
                           << "0.99" << "" << "";
    // '<' and '>' are removed: "<a href=x>here</a>" becomes "a href=xhere/a".
    QTest::newRow("markup in download text is dropped")
        << QByteArray("200 OK") << QByteArray("Version=2.0\nDownload=<a href=x>here</a>\n")
        << int(O::UpdateAvailable) << "2.0" << "a href=xhere/a" << "";
    // For a non-200 status, the error holds the status text.
    QTest::newRow("not found") << QByteArray("404 Not Found") << QByteArray("nothing here")
                               << int(O::Failed) << "" << "" << "Not Found";
    QTest::newRow("no version") << QByteArray("200 OK") << QByteArray("<html>hello</html>")
                                << int(O::Failed) << "" << "" << "could not be read";
    // The size limit applies to the whole body, so a good Version line before 200 KiB of padding
    // still fails.
    QTest::newRow("too large") << QByteArray("200 OK")
                               << QByteArray("Version=9.0\n") + QByteArray(200 * 1024, 'x')
                               << int(O::Failed) << "" << "" << "too large";
}

void TestShellUpdate::checkAgainstServer()
{
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, body);
    QFETCH(int, outcome);
    QFETCH(QString, latest);
    QFETCH(QString, where);
    QFETCH(QString, error);
    InfoServer server;
    server.status = status;
    server.body = body;
    const UpdateResult result = runCheck(server.url());
    QCOMPARE(int(result.outcome), outcome);
    // Each check makes exactly one connection, so a failed check makes no second attempt.
    QCOMPARE(server.connections, 1);
    QCOMPARE(result.latestVersion, latest);
    QCOMPARE(result.where, where);
    // Rows with an empty error always pass here, because every string contains "".
    QVERIFY2(result.error.contains(error), qPrintable(result.error));
}

void TestShellUpdate::noAddressTouchesNoNetwork()
{
    ShellFixture fixture;
    // With no address set, the check ends as NoUpdate rather than Failed.
    QVERIFY(UPDATE_ADDRESS().isEmpty());  // none by default
    const UpdateResult result = runCheck(UPDATE_ADDRESS());
    QCOMPARE(result.outcome, UpdateResult::Outcome::NoUpdate);

    InfoServer server;
    server.body = "Version=3.0\n";
    // Once the setup value UPDATE/URL points at the server, UPDATE_ADDRESS follows it, and 3.0 >
    // 1.00.00 gives UpdateAvailable.
    fixture.setSetup("UPDATE", "URL", server.url().toString());
    QCOMPARE(runCheck(UPDATE_ADDRESS()).outcome, UpdateResult::Outcome::UpdateAvailable);
}

void TestShellUpdate::onlySafeAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://www.orvikls.com/update/ORVIK/JOVWEZ.inf" << true;
    QTest::newRow("plain http elsewhere") << "http://www.orvikls.com/update/ORVIK/JOVWEZ.inf" << false;
    QTest::newRow("http to this computer") << "http://127.0.0.1:8080/JOVWEZ.inf" << true;
    QTest::newRow("http to localhost") << "http://localhost/JOVWEZ.inf" << true;
    QTest::newRow("ftp") << "ftp://www.orvikls.com/JOVWEZ.inf" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("no host") << "https:///JOVWEZ.inf" << false;
}

void TestShellUpdate::onlySafeAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    QString why;
    // The reason is expected to be filled in only for a refused address.
    QCOMPARE(UPDATE_ADDRESS_ALLOWED(QUrl(address), &why), allowed);
    if (!allowed) {
        QVERIFY(!why.isEmpty());
        // A refused address is never asked.
        const UpdateResult result = runCheck(QUrl(address));
        QCOMPARE(result.outcome, UpdateResult::Outcome::Failed);
        QCOMPARE(result.error, why);
    }
}

void TestShellUpdate::oneCheckAtATime()
{
    InfoServer server;
    server.body = "Version=1.00.00\n";
    UpdateCheck check;
    QSignalSpy finished(&check, &UpdateCheck::finished);
    QVERIFY(check.start(server.url(), QStringLiteral("1.00.00")));
    QVERIFY(check.running());
    // A second start while one check runs is refused; it adds neither a signal nor a connection,
    // as the counts below show.
    QVERIFY(!check.start(server.url(), QStringLiteral("1.00.00")));
    QVERIFY(finished.wait(10000));
    QVERIFY(!check.running());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(server.connections, 1);
}

QTEST_GUILESS_MAIN(TestShellUpdate)
#include "tst_shell_update.moc"
