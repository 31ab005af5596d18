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
        if (listed.dialog && listed.dialog->isVisible() && !(listed.staysOpen && listed.staysOpen()))
            listed.dialog->reject();
    }
}
