// An exception that no window caught ends the program with the fatal message.

#include "ShellFixture.h"

#include "ScriptedPrompter.h"
#include "shell/ProgramBlock.h"

#include <QTest>

namespace {

// Checks that an exception escaping an event handler ends the program. Throwing throws
// std::runtime_error from event() for QEvent::User, and sendEvent delivers the event at once on
// the calling thread. The ShellApplication built in main is expected to show the fatal text, clear
// STARTUP_DONE and throw platform::ProgramEnded carrying the same text. main builds its own
// ShellApplication instead of using QTEST_MAIN, so the exception passes through that class's event
// delivery.
class Throwing : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Range check error");
        return QObject::event(e);
    }
};

}  // namespace

class TestFatalHandler : public QObject {
    Q_OBJECT

private slots:
    void uncaughtExceptionEndsProgram();
};

void TestFatalHandler::uncaughtExceptionEndsProgram()
{
    ShellFixture fixture;
    testing::ScriptedPrompter prompter;
    STARTUP_DONE = true;
    prompter.expect(QStringLiteral("EXCEPTION ERROR : Range check error Program Aborted!"));
    Throwing target;
    QEvent event(QEvent::User);
    bool ended = false;
    try {
        QCoreApplication::sendEvent(&target, &event);
    } catch (const platform::ProgramEnded& end) {
        ended = true;
        QCOMPARE(end.text, QStringLiteral("EXCEPTION ERROR : Range check error Program Aborted!"));
    }
    QVERIFY(ended);
    QVERIFY(!STARTUP_DONE);
    prompter.verifyAllShown();
}

int main(int argc, char* argv[])
{
    ShellApplication app(argc, argv);
    TestFatalHandler test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell_fatal.moc"
