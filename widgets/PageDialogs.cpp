#include "widgets/PageDialogs.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace {

struct PageDialog {
    QPointer<QDialog> dialog;
    std::function<bool()> staysOpen;  // empty: it never outlives the pages
};

QList<PageDialog>& ListedDialogs()
{
    static QList<PageDialog> dialogs;
    return dialogs;
}

// Counts the times the pages were left: a run that sees it change was closed
// by the leaving, whatever its dialog answered last.
unsigned& PagesLeftCount()
{
    static unsigned count = 0;
    return count;
}

bool Listed(const QDialog* dialog)
{
    const QList<PageDialog>& dialogs = ListedDialogs();
    return std::any_of(dialogs.begin(), dialogs.end(),
                       [dialog](const PageDialog& listed) { return listed.dialog == dialog; });
}

// Also forgets the dialogs that are gone.
void Unlist(const QDialog* dialog)
{
    QList<PageDialog>& dialogs = ListedDialogs();
    dialogs.erase(std::remove_if(dialogs.begin(), dialogs.end(),
                                 [dialog](const PageDialog& listed) {
                                     return listed.dialog.isNull() || listed.dialog == dialog;
                                 }),
                  dialogs.end());
}

// dialog and the dialogs open over it, each after those opened over it: Qt's
// file dialogs ask with message boxes of their own, parented to them, and a
// box may have another over it.
QList<QPointer<QDialog>> WithThoseOverIt(QDialog& dialog)
{
    QList<QPointer<QDialog>> dialogs;
    // findChildren lists a dialog before those it is the parent of.
    for (QDialog* over : dialog.findChildren<QDialog*>()) {
        if (over->isWindow() && over->isVisible())
            dialogs.prepend(over);
    }
    dialogs.append(&dialog);
    return dialogs;
}

// Closes dialog as the user would cancel it: through its close event, in
// which a message box gives the answer of its escape button (Qt's file
// dialog deletes a file on any answer to its question but No), and rejected
// when it stays open (a box with no escape button ignores the close).
void Cancel(QDialog& dialog)
{
    const QPointer<QDialog> guard = &dialog;
    dialog.close();
    if (guard && guard->isVisible())
        guard->reject();
}

} // namespace

bool RunPageDialog(QDialog& dialog)
{
    const unsigned leftBefore = PagesLeftCount();
    ListedDialogs().append(PageDialog{&dialog, {}});
    dialog.exec();
    Unlist(&dialog);
    return PagesLeftCount() == leftBefore;
}

void CloseWhenPagesAreLeft(QDialog* dialog, std::function<bool()> staysOpen)
{
    if (dialog && !Listed(dialog))
        ListedDialogs().append(PageDialog{dialog, std::move(staysOpen)});
}

void ClosePageDialogs()
{
    ++PagesLeftCount();
    // A copy: a dialog may go while the others close.
    QList<PageDialog> dialogs = ListedDialogs();
    std::reverse(dialogs.begin(), dialogs.end());
    for (const PageDialog& listed : dialogs) {
        if (!listed.dialog || !listed.dialog->isVisible() || (listed.staysOpen && listed.staysOpen()))
            continue;
        // Closing only ends each exec's event loop: the runs nested in one
        // another return after this, the latest first, and a box that Qt
        // deletes as its exec returns is no longer touched by then. A dialog
        // closing may close or delete others, hence the guards.
        for (const QPointer<QDialog>& closing : WithThoseOverIt(*listed.dialog)) {
            if (closing && closing->isVisible())
                Cancel(*closing);
        }
    }
}
