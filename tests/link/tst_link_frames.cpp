// CRC, request frames and the parameter label of a refusal.

#include "link/Crc16.h"
#include "link/Frames.h"
#include "model/ParameterValues.h"
#include "model/ParamTables.h"
#include "model/vardrive.h"

#include <QTest>

class TestLinkFrames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { INITIALIZE_TABLES(); }

    // "123456789" is the usual CRC check string, so any change to the polynomial, start value or
    // byte order shows up first here as a value other than 0x4B37.
    void crcCheckValue() { QCOMPARE(CALC_CRC16("123456789"), quint16(0x4B37)); }

    // Each expected frame is station, function (03 to read, 06 to write), the two-byte register,
    // then a count of 1 or the value, then two CRC bytes. For example, row four carries FE 06 2059
    // FFFF before 47A6.
    void requestFrames_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("read register 0 at station 1")
            << BUILD_READ_FRAME(1, 0x0000) << QByteArray::fromHex("010300000001840A");
        QTest::newRow("read register 0 at station 17")
            << BUILD_READ_FRAME(17, 0x0000) << QByteArray::fromHex("110300000001869A");
        QTest::newRow("write 3 to register 1 at station 1")
            << BUILD_WRITE_FRAME(1, 0x0001, 3) << QByteArray::fromHex("010600010003980B");
        QTest::newRow("write 0xFFFF to register 0x2059 at station 254")
            << BUILD_WRITE_FRAME(254, 0x2059, 0xFFFF) << QByteArray::fromHex("FE062059FFFF47A6");
    }
    void requestFrames()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, expected);
        // Comparing spaced hex text rather than raw bytes makes a failure print both frames byte
        // by byte.
        QCOMPARE(frame.toHex(' '), expected.toHex(' '));
    }

    void parameterLabel()
    {
        // A result of 0 means not found, so the check below stops the test before entry 0 is taken
        // as 50.04.
        const int n = FIND_PARAMETER(u"50", 4);
        QVERIFY(n != 0);
        const PARAM_REC& p5004 = PARAM_LIST[n];
        QVERIFY(!p5004.Name.isEmpty());
        // The label is group.number, a space, the name and a closing carriage return.
        QCOMPARE(PARAMETER_LABEL_FOR_REGISTER(p5004.Address), "50.04 " + p5004.Name + '\r');
        const PARAM_REC& p5034 = PARAM_LIST[FIND_PARAMETER(u"50", 34)];
        QCOMPARE(PARAMETER_LABEL_FOR_REGISTER(p5034.Address), "50.34 " + p5034.Name + '\r');
        QCOMPARE(PARAMETER_LABEL_FOR_REGISTER(0xFFF0), QStringLiteral("??"));
        // A failed read of the whole list names no parameter where the register has none.
        QCOMPARE(PARAMETER_LABEL_IF_ANY(p5004.Address), "50.04 " + p5004.Name + '\r');
        QCOMPARE(PARAMETER_LABEL_IF_ANY(0xFFF0), QString());
    }
};

QTEST_GUILESS_MAIN(TestLinkFrames)
#include "tst_link_frames.moc"
