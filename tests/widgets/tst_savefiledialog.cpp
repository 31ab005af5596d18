#include "widgets/SaveFileDialog.h"

#include "widgets/ConfirmDialogs.h"
#include "widgets/PageDialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

// Plays the user at the modal dialogs the code under test runs: each time a
// modal dialog is active, Next tells what to do with it, and that is done
// outside the poll's timer slot, since a dialog it opens runs its own event
// loop, in which the timer must go on firing.
class ModalDialogPlayer : public QObject
{
public:
    ModalDialogPlayer()
    {
        connect(&m_poll, &QTimer::timeout, this, &ModalDialogPlayer::Poll);
        m_poll.start(10);
    }

protected:
    // Empty: nothing to do with active (yet).
    virtual std::function<void()> Next(QWidget* active) = 0;

private:
    void Poll()
    {
        QWidget* active = QApplication::activeModalWidget();
        // A dialog that was just answered may still be the active one for a
        // moment, hidden; and an answer given waits for its dialog to close.
        if (m_acting || !active || !active->isVisible())
            return;
        const std::function<void()> act = Next(active);
        if (!act)
            return;
        m_acting = true;
        QTimer::singleShot(0, this, [this, act] {
            m_acting = false;
            act();
        });
    }

    bool m_acting = false;
    QTimer m_poll;
};

// Plays the user at the save dialog: types the next name into each file
// dialog that opens, gives the next answer to each question, and records the
// questions and how each was drawn. Out of names or answers it cancels, and
// a dialog nobody expected is rejected, so the call ends rather than waiting
// forever.
class SaveDialogUser : public ModalDialogPlayer
{
public:
    SaveDialogUser(const QStringList& names, const QStringList& answers) : m_names(names), m_answers(answers) {}

    QStringList questions;
    // Per question: drawn as the program's questions are (frameless on its
    // own background picture, which covers it whole) over the save dialog.
    QList<bool> drawnLikeTheOthers;

private:
    std::function<void()> Next(QWidget* active) override
    {
        if (auto* files = qobject_cast<QFileDialog*>(active)) {
            m_saveDialogArea = files->frameGeometry();
            if (m_names.isEmpty())
                return [files] { files->reject(); };
            files->findChild<QLineEdit*>("fileNameEdit")->setText(m_names.takeFirst());
            return [files] { static_cast<QDialog*>(files)->accept(); };
        }
        if (auto* question = qobject_cast<ReplaceFile*>(active)) {
            questions << question->findChild<QLabel*>("label")->text();
            const QFrame* frame = question->findChild<QFrame*>("ReplaceFileA");
            drawnLikeTheOthers << (question->windowFlags().testFlag(Qt::FramelessWindowHint) && frame
                                   && frame->geometry() == question->rect()
                                   && frame->styleSheet().contains("BackGround.png")
                                   && m_saveDialogArea.contains(question->geometry().center()));
            const bool yes = !m_answers.isEmpty() && m_answers.takeFirst() == "Yes";
            QToolButton* button = question->findChild<QToolButton*>(yes ? "OK" : "Cancel");
            return [button] { button->click(); };
        }
        if (auto* other = qobject_cast<QDialog*>(active)) {
            questions << other->metaObject()->className();
            drawnLikeTheOthers << false;
            return [other] { other->reject(); };
        }
        return {};
    }

    QRect m_saveDialogArea;
    QStringList m_names;
    QStringList m_answers;
};

const char* const kKeptFile = "kept.bin";

int VisibleMessageBoxes()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::count_if(windows.begin(), windows.end(), [](const QWidget* window) {
        return qobject_cast<const QMessageBox*>(window) && window->isVisible();
    });
}

// Leaves the pages once boxes are open over the file dialog: Qt's own box,
// when asked for ("not found": a missing name is typed into the open dialog;
// "delete": the dialog is asked to delete kKeptFile), then the boxes asked
// for, each over the latest modal dialog. A modal dialog still active once
// the pages were left is recorded and rejected, so that the call ends.
class PagesLeftUnderBoxes : public ModalDialogPlayer
{
public:
    PagesLeftUnderBoxes(const QString& qtBox, int boxesToOpen) : m_qtBox(qtBox), m_boxesToOpen(boxesToOpen) {}

    int boxesAtLeaving = -1; // -1: the pages were not left
    QStringList leftOpen;

private:
    std::function<void()> Next(QWidget* active) override
    {
        const QPointer<QWidget> guarded = active;
        auto* files = qobject_cast<QFileDialog*>(active);
        if (boxesAtLeaving >= 0) {
            leftOpen << active->metaObject()->className();
            return [guarded] {
                if (auto* dialog = qobject_cast<QDialog*>(guarded))
                    dialog->reject();
            };
        }
        if (files && m_qtBox == "not found") {
            m_qtBox.clear();
            files->findChild<QLineEdit*>("fileNameEdit")->setText("missing.bin");
            return [files] { static_cast<QDialog*>(files)->accept(); };
        }
        if (files && m_qtBox == "delete") {
            auto* view = files->findChild<QListView*>("listView");
            const QModelIndex first = view->model()->index(0, 0, view->rootIndex());
            const QModelIndexList kept = view->model()->match(first, Qt::DisplayRole, kKeptFile, 1, Qt::MatchExactly);
            if (kept.isEmpty())
                return {}; // the folder is still being read
            m_qtBox.clear();
            view->setCurrentIndex(kept.constFirst());
            return [files] { files->findChild<QAction*>("qt_delete_action")->trigger(); };
        }
        if (m_boxesToOpen > 0) {
            --m_boxesToOpen;
            return [guarded] { QMessageBox::warning(guarded, "Box", "Over the file dialog"); };
        }
        if (qobject_cast<QMessageBox*>(active)) {
            return [this] {
                boxesAtLeaving = VisibleMessageBoxes();
                ClosePageDialogs();
            };
        }
        return {};
    }

    QString m_qtBox;
    int m_boxesToOpen;
};

} // namespace

class TestSaveFileDialog : public QObject
{
    Q_OBJECT

private slots:
    // The replace question names the file that will be written, and the path
    // returned is that file.
    void askedAboutTheWrittenFile_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("askedAbout");
        QTest::addColumn<QString>("written"); // empty: cancelled
        QTest::newRow("another dot, replaced") << QStringList{"my.cfg.bin"} << QStringList{"my.cfg"}
                                               << QStringList{"Yes"} << QStringList{"my.cfg.bin"} << "my.cfg.bin";
        QTest::newRow("another dot, declined, then a new name")
            << QStringList{"my.cfg.bin"} << QStringList{"my.cfg", "other"} << QStringList{"No"}
            << QStringList{"my.cfg.bin"} << "other.bin";
        QTest::newRow("the typed name exists, the written one not")
            << QStringList{"my.cfg"} << QStringList{"my.cfg"} << QStringList{} << QStringList{} << "my.cfg.bin";
        QTest::newRow("no suffix typed, replaced") << QStringList{"my.bin"} << QStringList{"my"} << QStringList{"Yes"}
                                                   << QStringList{"my.bin"} << "my.bin";
        QTest::newRow("suffix typed, declined, cancelled") << QStringList{"my.bin"} << QStringList{"my.bin"}
                                                           << QStringList{"No"} << QStringList{"my.bin"} << "";
    }
    void askedAboutTheWrittenFile()
    {
        QFETCH(QStringList, existing);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, askedAbout);
        QFETCH(QString, written);
        QTemporaryDir folder;
        for (const QString& name : existing) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        SaveDialogUser user(typed, answers);
        const QString path = AskSavePath(nullptr, "FileSave", folder.path(), "File(*.bin)", "bin");
        QCOMPARE(path, written.isEmpty() ? QString() : folder.filePath(written));
        QCOMPARE(user.questions.size(), askedAbout.size());
        for (int i = 0; i < askedAbout.size(); ++i) {
            QVERIFY2(user.questions.at(i).startsWith(askedAbout.at(i) + " "), qPrintable(user.questions.at(i)));
            QVERIFY(user.drawnLikeTheOthers.at(i));
        }
    }

    // Leaving the pages while boxes are open over a file dialog closes them
    // with it, the latest first, as cancelled: none stays over the device
    // list, Qt's question to delete a file is answered No, and the call
    // gives no path.
    void boxesOverTheDialogEndWithThePages_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("qtBox"); // see PagesLeftUnderBoxes
        QTest::addColumn<int>("boxesOpened"); // over Qt's
        QTest::newRow("open, Qt's file not found") << false << "not found" << 0;
        QTest::newRow("open, a box over Qt's") << false << "not found" << 1;
        QTest::newRow("save, Qt's question to delete") << true << "delete" << 0;
    }
    void boxesOverTheDialogEndWithThePages()
    {
        QFETCH(bool, save);
        QFETCH(QString, qtBox);
        QFETCH(int, boxesOpened);
        QTemporaryDir folder;
        QFile kept(folder.filePath(kKeptFile));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        PagesLeftUnderBoxes user(qtBox, boxesOpened);
        const QString path = save ? AskSavePath(nullptr, "FileSave", folder.path(), "File(*.bin)", "bin")
                                  : AskOpenPath(nullptr, "SelectFile", folder.path(), "File(*.bin)");
        QCOMPARE(user.boxesAtLeaving, boxesOpened + 1);
        QVERIFY2(user.leftOpen.isEmpty(), qPrintable(user.leftOpen.join(", ")));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(kept.exists());
        QCOMPARE(path, QString());
    }
};

QTEST_MAIN(TestSaveFileDialog)
#include "tst_savefiledialog.moc"
