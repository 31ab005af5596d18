/*
 * Tests the program's custom Qt widgets by driving them with synthetic mouse, key and enter/leave
 * events. It then checks values, signals, cursors and rendered pixels. ProbedSlider exposes
 * repeatAction, so a test can see whether a held press would repeat. RecordRefresh collects the
 * indexes handed to the device-entry refresh hook. InkColumns measures where dark text lies in a
 * grabbed image, so label alignment can be compared between widgets.
 */
#include "common/EventWaits.h"
#include "widgets/MyButton.h"
#include "widgets/MyConmboBox.h"
#include "widgets/MyLineEdit.h"
#include "widgets/MyProgressBar.h"
#include "widgets/MySlider.h"
#include "widgets/MyToolButton.h"
#include "widgets/mytoolButtonEnter.h"

#include <QDialog>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Filled through RecordRefresh and cleared by the test that installs it.
QList<int> g_RefreshedEntries;

// Shows whether the slider would repeat a step while its button is held.
class ProbedSlider : public MySlider
{
public:
    using QAbstractSlider::repeatAction;
};

// Returns true every time, so only the recorded index matters to the test.
bool RecordRefresh(int index)
{
    g_RefreshedEntries.append(index);
    return true;
}

// Left and right edges of the dark text pixels inside rect, or (-1, -1).
QPair<int, int> InkColumns(const QImage& image, const QRect& rect)
{
    // Each column is scanned top to bottom and left at its first pixel darker than gray 80. The
    // first such column gives left, the last gives right: text covering columns 140 to 160 yields
    // (140, 160).
    int left = -1;
    int right = -1;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) < 80) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
        }
    }
    return {left, right};
}
}

class TestCustomWidgets : public QObject
{
    Q_OBJECT

private slots:
    void sliderJumpsToThePressedPosition_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("rightButton");
        QTest::addColumn<int>("expected");
        QTest::newRow("left edge") << 400 << 50 << 32000 << 0 << false << 50;
        // Expected values follow min + (max − min) × x / width with the fraction dropped: for x =
        // 1, 50 + 31950/400 = 129.875 gives 129, not rounded to the step of 50.
        QTest::newRow("one pixel, not a step multiple") << 400 << 50 << 32000 << 1 << false << 129;
        QTest::newRow("middle") << 400 << 50 << 32000 << 200 << false << 16025;
        QTest::newRow("x equal to width") << 400 << 50 << 32000 << 400 << false << 32000;
        QTest::newRow("right button jumps too") << 400 << 50 << 32000 << 100 << true << 8037;
        // With min equal to max, setValue(1000) is clamped to 70, and a press cannot move it.
        QTest::newRow("no range stays") << 400 << 70 << 70 << 300 << false << 70;
        // With no width, the value stays at the 1000 set before the press.
        QTest::newRow("no width stays") << 0 << 50 << 32000 << 0 << false << 1000;
    }

    void sliderJumpsToThePressedPosition()
    {
        QFETCH(int, width);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, x);
        QFETCH(bool, rightButton);
        QFETCH(int, expected);
        ProbedSlider slider;
        slider.setOrientation(Qt::Horizontal);
        slider.setRange(minimum, maximum);
        slider.setSingleStep(50);
        slider.setPageStep(50);
        // With tracking off, valueChanged waits for the release, so the spy counts only the value
        // the release leaves.
        slider.setTracking(false);
        slider.setValue(1000);
        // Lets resize shrink the slider to zero width for the last row.
        slider.setMinimumWidth(0);
        slider.resize(width, 20);
        const int before = slider.value();
        QSignalSpy values(&slider, &QSlider::valueChanged);
        const Qt::MouseButton button = rightButton ? Qt::RightButton : Qt::LeftButton;
        QTest::mousePress(&slider, button, Qt::NoModifier, QPoint(x, 10));
        // Held: the handle stands at the press, nothing pages or repeats, and
        // the value waits for the release.
        QCOMPARE(slider.sliderPosition(), expected);
        QCOMPARE(slider.repeatAction(), QAbstractSlider::SliderNoAction);
        QCOMPARE(values.count(), 0);
        QTest::mouseRelease(&slider, button, Qt::NoModifier, QPoint(x, 10));
        QCOMPARE(slider.value(), expected);
        // When the press lands on the value the slider already had, no valueChanged is emitted at
        // all.
        QCOMPARE(values.count(), expected == before ? 0 : 1);
    }

    // Pressing on the groove and dragging on gives one value, where the button
    // was let go.
    void sliderPressAndDragIsOneValue()
    {
        MySlider slider;
        slider.setOrientation(Qt::Horizontal);
        slider.setRange(0, 400);
        slider.setTracking(false);
        slider.resize(400, 20);
        QSignalSpy values(&slider, &QSlider::valueChanged);
        QSignalSpy moves(&slider, &QSlider::sliderMoved);
        QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
        QMouseEvent drag(QEvent::MouseMove, QPoint(320, 10), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&slider, &drag);
        QCOMPARE(moves.count(), 2);
        QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(320, 10));
        QCOMPARE(values.count(), 1);
        QCOMPARE(values.at(0).at(0).toInt(), 320);
    }

    void comboBoxRemembersTheIndexOfThePressOnly()
    {
        MyConmboBox box;
        box.addItems({"a", "b", "c"});
        box.setCurrentIndex(2);
        // PressIndex stays 0 after setCurrentIndex; only a mouse press copies the current index
        // into it.
        QCOMPARE(box.PressIndex, 0);
        box.resize(120, 24);
        box.show();
        QTest::mousePress(&box, Qt::LeftButton);
        // Closes the popup that the press opened, so the key event below reaches the box itself.
        box.hidePopup();
        QCOMPARE(box.PressIndex, 2);
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Up);
        QCOMPARE(box.currentIndex(), 1);
        // Changing the item with the keyboard leaves PressIndex where the last press put it.
        QCOMPARE(box.PressIndex, 2);
    }

    void comboBoxCentresItsLabelUnlessEditable()
    {
        MyConmboBox box;
        box.addItem("Wi");
        box.resize(300, 30);
        QStyleOptionComboBox option;
        option.initFrom(&box);
        const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                        QStyle::SC_ComboBoxEditField, &box);

        const QPair<int, int> centred = InkColumns(box.grab().toImage(), field);
        QVERIFY(centred.first > 0);
        // The middle of the ink must lie within 4 pixels of the edit field's centre.
        QVERIFY(qAbs((centred.first + centred.second) / 2 - field.center().x()) <= 4);

        QComboBox plain;
        plain.addItem("Wi");
        plain.resize(box.size());
        // The field rect measured on the custom box is reused for the plain combo, since both have
        // the same size and style.
        const QPair<int, int> leftAligned = InkColumns(plain.grab().toImage(), field);
        QVERIFY(leftAligned.first < centred.first - 50);

        box.setEditable(true);
        plain.setEditable(true);
        // Once editable, the custom box must render pixel for pixel like a plain QComboBox.
        QCOMPARE(box.grab().toImage(), plain.grab().toImage());
    }

    void toolButtonClicksOnLeftPressAndDoubleClick()
    {
        MyToolButton button;
        button.setCheckable(true);
        QSignalSpy clicks(&button, &QAbstractButton::clicked);

        // Right-button presses and double clicks must neither click nor toggle the button.
        QTest::mousePress(&button, Qt::RightButton);
        QTest::mouseDClick(&button, Qt::RightButton);
        QCOMPARE(clicks.count(), 0);
        QVERIFY(!button.isChecked());

        // The left press alone clicks and checks the button, and leaves it not held down; the
        // release adds no click.
        QTest::mousePress(&button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toBool(), false);
        QVERIFY(button.isChecked());
        QVERIFY(!button.isDown());
        QTest::mouseRelease(&button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);

        // What the system delivers for a double click.
        clicks.clear();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseDClick(&button, Qt::LeftButton);
        QTest::mouseRelease(&button, Qt::LeftButton);
        // The click and the double click each emit clicked once, carrying false and then true, and
        // the button ends checked.
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(clicks.at(0).at(0).toBool(), false);
        QCOMPARE(clicks.at(1).at(0).toBool(), true);
        QVERIFY(button.isChecked());
    }

    void enteringADeviceButtonRefreshesItsEntry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("entry");
        QTest::newRow("btn2") << "btn2" << 2;
        QTest::newRow("btn12") << "btn12" << 12;
        QTest::newRow("no number") << "btn" << 0;
        QTest::newRow("not a number") << "btnx" << 0;
        // The index is passed on as it stands; the refresh checks it.
        QTest::newRow("beyond any list") << "btn999" << 999;
    }

    // The digits after "btn" in the object name become the index; no digits, or letters instead of
    // them, give 0.
    void enteringADeviceButtonRefreshesItsEntry()
    {
        QFETCH(QString, name);
        QFETCH(int, entry);
        g_RefreshedEntries.clear();
        SetDeviceEntryRefresh(RecordRefresh);
        mytoolButtonEnter button;
        button.setObjectName(name);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&button, &enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
        // Clears the hook so later tests cannot reach RecordRefresh; the single expected entry
        // also shows that leaving triggers no refresh.
        SetDeviceEntryRefresh(nullptr);
        QCOMPARE(g_RefreshedEntries, QList<int>{entry});
    }

    void lineEditSwallowsKeysInsideItsDialog()
    {
        QDialog dialog;
        auto* edit = new MyLineEdit(&dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(edit);
        edit->setText("Ctrl+A");
        dialog.show();
        edit->setFocus();
        QSignalSpy finished(&dialog, &QDialog::finished);

        QTest::keyClicks(edit, "xy");
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Enter);
        QTest::keyClick(edit, Qt::Key_Escape);

        // Typing, Backspace, Return, Enter and Escape must leave the text unchanged and must never
        // reach the dialog's accept or reject.
        QCOMPARE(edit->text(), QString("Ctrl+A"));
        QCOMPARE(finished.count(), 0);
        QVERIFY(dialog.isVisible());
    }

    void buttonShowsThePointingHandWhileHovered()
    {
        MyButton button;
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&button, &enter);
        QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
        QCOMPARE(button.cursor().shape(), Qt::ArrowCursor);
    }

    void progressBarCreepsWithinASegmentAndFillsItOnUpdate()
    {
        MyProgressBar bar;
        QCOMPARE(bar.text(), QString("0.0%"));
        // Each segment creeps to one below its next boundary and stops there, as the value holding
        // at 32 after 20 ms shows; each mUpdate moves on to the next segment.
        bar.Start(3, 1); // boundaries 0, 33, 66, 100
        QTRY_COMPARE_EVENT(bar.value(), 32);
        QTest::qWait(20);
        QCOMPARE(bar.value(), 32);

        bar.mUpdate();
        QTRY_COMPARE_EVENT(bar.value(), 65);
        bar.mUpdate();
        QTRY_COMPARE_EVENT(bar.value(), 99);
        bar.mUpdate();
        QTRY_COMPARE_EVENT(bar.value(), 100);
        bar.mUpdate(); // never past the last boundary
        QTest::qWait(20);
        QCOMPARE(bar.value(), 100);
        // The text shows the percentage with one decimal place, from "0.0%" at creation to
        // "100.0%" at the end.
        QCOMPARE(bar.text(), QString("100.0%"));
    }
};

QTEST_MAIN(TestCustomWidgets)
#include "tst_customwidgets.moc"
