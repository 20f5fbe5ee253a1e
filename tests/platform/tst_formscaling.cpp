/*
 * Checks how forms are scaled from a 96-pixels-per-inch design to a screen's resolution, first as
 * plain arithmetic and then on real widgets. The arithmetic tests cover platform::scaleValue and
 * platform::scaleForm on ScalableForm trees built by hand, scaled in place and compared field by
 * field, so each expected number is the design value times ppi over 96. The widget tests call
 * SCALE_FORM_TO_SCREEN on real windows and read the window's logical DPI, so their expectations
 * hold on any test screen. The last test shows a scaled dialog and checks that it opens inside its
 * screen's available area.
 */
#include "platform/FormScaling.h"

#include "WindowFit.h"
#include "platform/ScreenFit.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QTest>
#include <QTextEdit>

using platform::Align;
using platform::ScalableControl;
using platform::ScalableForm;

class TestFormScaling : public QObject {
    Q_OBJECT
private slots:
    void scaleValue_data();
    void scaleValue();
    void designResolutionLeavesEverything();
    void controlsAt120();
    void anchoredRightKeepsScaledMargin();
    void childrenFollowTheirParent();
    void realWindowScaledOnce();
    void windowOpensInsideItsScreen_data();
    void windowOpensInsideItsScreen();
};

// Each row expects v * ppi / 96: 100 * 120 / 96 is 125, 75 * 120 / 96 is 93.75 and is expected as
// 94, and at ppi 96 the value is unchanged.
void TestFormScaling::scaleValue_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("ppi");
    QTest::addColumn<int>("expected");
    QTest::newRow("100 at 120") << 100 << 120 << 125;
    QTest::newRow("75 at 120") << 75 << 120 << 94;
    QTest::newRow("75 at 96") << 75 << 96 << 75;
    // -10 * 120 / 96 is -12.5; the row expects -12.
    QTest::newRow("negative truncates toward zero") << -10 << 120 << -12;
}

void TestFormScaling::scaleValue()
{
    QFETCH(int, v);
    QFETCH(int, ppi);
    QFETCH(int, expected);
    QCOMPARE(platform::scaleValue(v, ppi, 96), expected);
}

// Builds a 400 x 300 form holding a single-line edit and a multi-line control, which the scaling
// tests expect to treat differently in height.
static ScalableForm sampleForm()
{
    ScalableForm form;
    form.clientWidth = 400;
    form.clientHeight = 300;
    ScalableControl edit;
    edit.left = 8, edit.top = 16, edit.width = 100, edit.height = 21;
    edit.singleLineEdit = true;
    ScalableControl memo;
    memo.left = 8, memo.top = 40, memo.width = 75, memo.height = 100;
    form.children = {edit, memo};
    return form;
}

// At the design resolution the factor is 1, so every size must come back as it was.
void TestFormScaling::designResolutionLeavesEverything()
{
    ScalableForm form = sampleForm();
    platform::scaleForm(form, 96);
    QCOMPARE(form.clientWidth, 400);
    QCOMPARE(form.children[0].width, 100);
    QCOMPARE(form.children[1].height, 100);
}

// At 120 the factor is 1.25: 400 x 300 becomes 500 x 375, the edit's left 8, top 16 and width 100
// become 10, 20 and 125, and the memo's 75 x 100 becomes 94 x 125.
void TestFormScaling::controlsAt120()
{
    ScalableForm form = sampleForm();
    platform::scaleForm(form, 120);
    QCOMPARE(form.clientWidth, 500);
    QCOMPARE(form.clientHeight, 375);
    const ScalableControl& edit = form.children[0];
    QCOMPARE(edit.left, 10);
    QCOMPARE(edit.top, 20);
    QCOMPARE(edit.width, 125);
    QCOMPARE(edit.height, 21);  // single-line edits keep their height
    const ScalableControl& memo = form.children[1];
    QCOMPARE(memo.width, 94);
    QCOMPARE(memo.height, 125);
}

// The button's width 80 scales to 100 and its right margin of 20 to 25, so in the 500-wide scaled
// form it must end up at 500 - 100 - 25 = 375.
void TestFormScaling::anchoredRightKeepsScaledMargin()
{
    ScalableForm form;
    form.clientWidth = 400;
    form.clientHeight = 300;
    ScalableControl button;  // right margin 20
    button.left = 300, button.top = 10, button.width = 80, button.height = 25;
    button.anchors = {false, true, true, false};
    ScalableControl stretched;  // left 10, right margin 10
    stretched.left = 10, stretched.top = 50, stretched.width = 380, stretched.height = 25;
    stretched.anchors = {true, true, true, false};
    ScalableControl panel;
    panel.height = 40;
    panel.width = 400;
    panel.align = Align::Top;
    form.children = {button, stretched, panel};
    platform::scaleForm(form, 120);
    QCOMPARE(form.children[0].width, 100);
    QCOMPARE(form.children[0].left, 500 - 100 - 25);
    // The stretched control's left 10 and right margin 10 each scale to 12.5 and are expected as
    // 13, with its width filling the rest of the 500.
    QCOMPARE(form.children[1].left, 13);
    QCOMPARE(form.children[1].width, 500 - 13 - 13);
    // A top-aligned panel scales its height 40 to 50.
    QCOMPARE(form.children[2].height, 50);
}

// At 144 the factor is 1.5; a nested control scales by the same factor as its group (96 to 144, 48
// to 72), while a copy marked ownedByForm = false keeps its width of 48.
void TestFormScaling::childrenFollowTheirParent()
{
    ScalableForm form;
    form.clientWidth = 200;
    form.clientHeight = 200;
    ScalableControl group;
    group.left = 0, group.top = 0, group.width = 192, group.height = 96;
    ScalableControl inner;
    inner.left = 96, inner.top = 48, inner.width = 48, inner.height = 24;
    group.children = {inner};
    // A copy of inner that differs only in ownedByForm, so only that flag can account for a
    // different result.
    ScalableControl foreign = inner;
    foreign.ownedByForm = false;
    group.children.push_back(foreign);
    form.children = {group};
    platform::scaleForm(form, 144);
    QCOMPARE(form.children[0].width, 288);
    QCOMPARE(form.children[0].children[0].left, 144);
    QCOMPARE(form.children[0].children[0].width, 72);
    QCOMPARE(form.children[0].children[1].width, 48);  // owned elsewhere: untouched
}

// Scales a real widget twice; the expected sizes are a single application of the factor for the
// window's DPI, and the QLineEdit keeps its 22-pixel height, as single-line edits do in the form
// tests.
void TestFormScaling::realWindowScaledOnce()
{
    QWidget window;
    window.resize(300, 200);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(10, 10, 100, 22);
    auto* memo = new QTextEdit(&window);
    memo->setGeometry(10, 40, 100, 100);
    // Read from the window itself, so the expectations follow whatever DPI the test screen has.
    const int ppi = window.logicalDpiX();
    platform::SCALE_FORM_TO_SCREEN(&window);
    platform::SCALE_FORM_TO_SCREEN(&window);  // a second call must not scale again
    QCOMPARE(window.width(), platform::scaleValue(300, ppi, 96));
    QCOMPARE(memo->height(), platform::scaleValue(100, ppi, 96));
    QCOMPARE(edit->height(), 22);
}

// Rows cover a window that fits, one larger than the screen with and without a fixed size, one
// placed past the bottom right, and one whose title bar would start above the screen.
void TestFormScaling::windowOpensInsideItsScreen_data()
{
    QTest::addColumn<QSize>("design");
    QTest::addColumn<QPoint>("placed");
    QTest::addColumn<bool>("fixed");
    QTest::newRow("fits where it is") << QSize(300, 200) << QPoint(50, 60) << false;
    QTest::newRow("larger than the screen") << QSize(3000, 2000) << QPoint(0, 0) << false;
    QTest::newRow("of one fixed size, larger than the screen") << QSize(3000, 2000) << QPoint(0, 0) << true;
    QTest::newRow("over the right and bottom edges") << QSize(300, 200) << QPoint(5000, 5000) << false;
    QTest::newRow("title bar above the screen") << QSize(300, 200) << QPoint(40, -100) << false;
}

// A window opens inside its screen's available area, title bar and button row included,
// also where the window system tells the frame only once the window is mapped (ctest runs
// the test once more on such a screen); its content scrolls where the screen is smaller
// than the design.
void TestFormScaling::windowOpensInsideItsScreen()
{
    QFETCH(QSize, design);
    QFETCH(QPoint, placed);
    QFETCH(bool, fixed);
    QDialog window;
    // The label's minimum size is the design less 40 x 60, which leaves room for the layout
    // margins and the Ok button, so the content alone nearly fills the design size.
    auto* content = new QLabel(QStringLiteral("content"));
    content->setMinimumSize(design - QSize(40, 60));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new platform::ScrollWhenLarge(content, &window), 1);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), &window);
    layout->addWidget(ok);
    if (fixed)
        window.setFixedSize(design);
    else
        window.resize(design);
    window.move(placed);
    // Called before show(), so the fitting under test is done before the window is first mapped.
    platform::SCALE_FORM_TO_SCREEN(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect area = window.screen()->availableGeometry();
    // outerRect gives the frame rectangle, title bar included, which must lie inside the available
    // area.
    const QRect outer = testing::outerRect(&window);
    QVERIFY2(area.contains(outer), qPrintable(QStringLiteral("%1,%2 %3 x %4").arg(outer.x()).arg(outer.y())
                                                  .arg(outer.width()).arg(outer.height())));
    // The Ok button under the scrolling content must be on screen as well, not only the frame.
    QVERIFY(area.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
    // Only a window at most half the screen wide, placed left of the screen's right edge and not
    // above its top, must keep the position it was given; the other rows may be moved.
    if (design.width() <= area.width() / 2 && placed.x() < area.width() && placed.y() >= 0)
        QCOMPARE(window.pos(), placed);  // a window that fits stays where it was put
    // A window wider than the screen has equal minimum and maximum sizes only if it was given a
    // fixed size; a resizable one must stay resizable.
    if (design.width() > area.width())
        QCOMPARE(window.minimumSize() == window.maximumSize(), fixed);
    // Shown again (as a window that is opened repeatedly), it still fits.
    window.hide();
    // Resizing back to the design, capped by whatever maximum size the fitting left, stands for
    // opening the same dialog again.
    window.resize(design.boundedTo(window.maximumSize()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(area.contains(testing::outerRect(&window)));
}

QTEST_MAIN(TestFormScaling)
#include "tst_formscaling.moc"
