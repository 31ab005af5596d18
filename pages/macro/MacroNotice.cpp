/*
 * Builds the macro page's message texts and the dialog that shows one of them. MacroMessageText
 * uses a message's enum position to index both the "MacroNotice" language section and the English
 * defaults here, so the MacroMessage enumerators, kDefaultTexts and the section must list the
 * messages in the same order. MessageOfNameProblem turns a refused name's problem into one of
 * those messages. MacroNotice sets its label to plain text, shortens each argument to fit, and
 * then fills the text.
 */
#include "pages/macro/MacroNotice.h"

#include "core/LanguageTables.h"

#include <QLabel>

#include <iterator>

namespace {

// The English texts, for a language file that lacks its section.
const char* const kDefaultTexts[] = {
    "The macro has no name",
    "A macro name cannot hold \\ / : * ? \" < > |",
    "A macro name cannot end with a dot or a space",
    "This name is reserved by the system",
    "A macro name cannot contain \"xml\" or \".ini\"",
    "A macro name can be at most 30 bytes long",
    "The macro folder already holds something else of this name",
    "The macro file could not be renamed",
    "The macro could not be saved to this file",
    "This file is not a macro file, or it is damaged",
    "A macro can hold at most 70 events",
    "The macro file could not be written, so the macro was not saved",
    "The file ends after %1 of its %2 rows. Nothing was imported",
    "The file names a key this program does not know: %1. Nothing was imported",
    "The macro is saved on this computer. It goes to the mouse when the mouse is shown here again",
    "The file of this macro is damaged, so the macro was not put on the button",
    "The macro was not saved: the note that the mouse still needs it cannot be written. Check that the disk has room and is writable.",
    "The macro was not renamed: the note that the mouse still needs it cannot be written. Check that the disk has room and is writable.",
    "The settings were not imported: the end of a waiting macro save cannot be written. Check that the disk has room and is writable.",
    "The settings were not imported, and a waiting macro save cannot be noted again. Check that the disk has room and is writable before closing.",
};
// The OK button's text sits in the same section, just after the last message: with the 20 messages
// above it is at position 20.
constexpr int kOkTextPosition = int(std::size(kDefaultTexts));

// The label starts empty because the constructor always sets its text.
const NoticeFormSpec kMacroNotice = {
    .name = "MacroNotice",
    .frameName = "MacroNoticeA",
    .frameLimit = QSize(300, 140),
    .labelRect = QRect(10, 25, 281, 76),
    .labelText = "",
    .newHong = {QPoint(100, 110), "OK", kOkTextPosition},
    .texts = &g_LangTextsMacroNotice,
};

} // namespace

QString MacroMessageText(MacroMessage message, const QStringList& arguments)
{
    const int position = int(message);
    // The position indexes kDefaultTexts directly, so every MacroMessage needs its own entry
    // there; the English default is passed in for a language section that lacks the entry.
    QString text = LanguageText(g_LangTextsMacroNotice, position, QString::fromUtf8(kDefaultTexts[position]));
    // Each arg call replaces the lowest-numbered placeholder left, so arguments fill %1, %2 ... in
    // turn: ImportCut with {"3", "10"} gives "The file ends after 3 of its 10 rows".
    for (const QString& argument : arguments)
        text = text.arg(argument);
    return text;
}

MacroMessage MessageOfNameProblem(MacroNameProblem problem)
{
    // None and Empty both break out of the switch to NoName below, and DotsOnly shares the message
    // for a trailing dot or space.
    switch (problem) {
    case MacroNameProblem::None:
    case MacroNameProblem::Empty:
        break;
    case MacroNameProblem::ForbiddenCharacter:
        return MacroMessage::ForbiddenCharacter;
    case MacroNameProblem::DotsOnly:
    case MacroNameProblem::EndsInDotOrSpace:
        return MacroMessage::EndsInDotOrSpace;
    case MacroNameProblem::ReservedDeviceName:
        return MacroMessage::ReservedName;
    case MacroNameProblem::NotListed:
        return MacroMessage::NotListed;
    case MacroNameProblem::TooLong:
        return MacroMessage::TooLong;
    }
    // Also reached for a value outside the listed enumerators.
    return MacroMessage::NoName;
}

MacroNotice::MacroNotice(MacroMessage message, const QStringList& arguments, QWidget* parent)
    : NoticeDialog(kMacroNotice, parent)
{
    // Arguments may come from a file: shown as they are, never as markup,
    // and a long one (a word the label cannot wrap) elided inside the box.
    ui->label->setTextFormat(Qt::PlainText);
    // Cutting first to 200 characters keeps the width measurement bounded, whatever the file
    // holds.
    constexpr int kLongestArgument = 200; // far more than the box shows
    const QFontMetrics metrics = ui->label->fontMetrics();
    // Room is kept for the punctuation that follows an argument on its line.
    const int room = ui->label->width() - 2 * metrics.averageCharWidth();
    QStringList shown;
    for (const QString& argument : arguments)
        shown << metrics.elidedText(argument.left(kLongestArgument), Qt::ElideRight, room);
    ui->label->setText(MacroMessageText(message, shown));
}
