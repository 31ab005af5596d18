#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>

// The saved macros that a mouse has not received in full, kept in the
// button page's per-user folder so that the fact outlives the program: a
// later start sends such a macro's file to the keys of that mouse that show
// it instead of rebuilding the file from the mouse's older copy.
//
// The file is the program's own, but it lies in the user's folder: it is
// read as data. A line that is not one the program writes is skipped, a
// name is taken only when a macro may bear it (CheckMacroName), and nothing
// but a regular file is opened or replaced.
//
// One line per kept save, UTF-8, fields separated by tabs:
//   <model>\t<receiver>\t<lacking>\t<holding>\t<name on the mouse>\t<name>[\t<replaced>]
// model: the mouse's device identity (CID in the low byte, MID in the high
// one) as four hexadecimal digits; receiver: the receiver identity the mouse
// reports as six hexadecimal digits, "-" when it was not known; lacking: the
// profiles that still lack the save, in decimal, separated by commas, or "*"
// for every profile the mouse has that does not hold it; holding: the
// profiles that hold it; replaced, left out when there is none: the copies
// the save is known to replace, as the digests of MacroCopyDigest in
// hexadecimal, separated by commas, oldest first, those that only the file
// held (no key of the mouse was seen holding them) marked by a leading '~'.
// Lines beginning with '#' are comments. A line of the first version,
// "<model>\t<holding>\t<name>", is read as a save for a mouse of that model
// not yet known, which every profile lacks; a line without copies replaces
// none.

// A mouse as the program tells it from another of its model: its model and
// the receiver identity it reports, through its receiver and on its cable
// alike (three zero bytes for a mouse never paired).
struct MouseIdentity
{
    std::uint16_t model = 0;
    QByteArray receiver; // three bytes; empty when not known

    // The mouse has reported its receiver identity.
    bool Known() const;
    // The identity is the mouse's own: every mouse never paired reports
    // three zero bytes, so such a mouse cannot be told from another of its
    // model.
    bool TellsApart() const;
    bool operator==(const MouseIdentity& other) const
    {
        return model == other.model && receiver == other.receiver;
    }
    bool operator!=(const MouseIdentity& other) const { return !(*this == other); }
    bool operator<(const MouseIdentity& other) const
    {
        return model != other.model ? model < other.model : receiver < other.receiver;
    }
};

// The number of bytes of a receiver identity.
constexpr int kReceiverIdentityBytes = 3;

// A copy of a macro that a save is known to replace (MacroCopyDigest), and
// whether a key of the save's mouse was seen holding it (else only the
// macro's file held it).
struct ReplacedCopy
{
    QByteArray digest;
    bool seenOnKeys = false;

    bool operator==(const ReplacedCopy& other) const
    {
        return digest == other.digest && seenOnKeys == other.seenOnKeys;
    }
};

// The last save of macro name, which profiles of one mouse still lack.
struct KeptMacroSave
{
    MouseIdentity mouse;
    QString name;        // the macro, as its file is named
    QString nameOnMouse; // the name of the mouse's older copies: the macro's name before a rename
    // Every profile of the mouse but those holding the save lacks it; the
    // profiles are listed in lacking once their number is known.
    bool everyProfileLacks = false;
    QSet<int> lacking;
    QSet<int> holding;
    // The copies of the macro this save is known to replace: what the
    // mouse's keys showed and what the file held when it, or an earlier save
    // of the macro still kept, was made. Oldest first, at most
    // kMostReplacedCopies: a copy forgotten is one kept beside the save,
    // never one lost. The copies the mouse was seen holding are the ones an
    // away mouse still holds, so those that only the file held go first.
    QList<ReplacedCopy> replaced;

    // The names a key may show a copy of the macro under: its name, and the
    // name its older copies bear on the mouse when that is another. ShownAs
    // asks the same of one name without building the list, for passes over
    // every kept save.
    QStringList NamesOnKeys() const;
    bool ShownAs(const QString& shownName) const { return shownName == name || shownName == nameOnMouse; }

    // Notes a copy the save replaces; seen once on the keys, it stays seen.
    void AddReplaced(const QByteArray& digest, bool seenOnKeys);
    bool Replaces(const QByteArray& digest) const;

    bool operator==(const KeptMacroSave& other) const
    {
        return mouse == other.mouse && name == other.name && nameOnMouse == other.nameOnMouse
               && everyProfileLacks == other.everyProfileLacks && lacking == other.lacking
               && holding == other.holding && replaced == other.replaced;
    }
};

// The bytes of a copy's digest, and how many a save keeps.
constexpr int kMacroCopyDigestBytes = 8;
constexpr int kMostReplacedCopies = 32;

// At most one save per mouse and macro name, in the file's order.
using KeptMacroSaves = QList<KeptMacroSave>;

// Where a kept save is found: its mouse and its name.
struct KeptSaveKey
{
    MouseIdentity mouse;
    QString name;

    bool operator==(const KeptSaveKey& other) const { return mouse == other.mouse && name == other.name; }
    bool operator<(const KeptSaveKey& other) const
    {
        return mouse != other.mouse ? mouse < other.mouse : name < other.name;
    }
};
KeptSaveKey KeyOf(const KeptMacroSave& save);

// The saves by mouse and name, so that each is found without a pass over
// the others; a mouse's saves lie side by side.
using KeptSaveTable = std::map<KeptSaveKey, KeptMacroSave>;
KeptSaveTable TableOf(const KeptMacroSaves& saves); // the first save of a mouse and name counts
KeptMacroSaves ListOf(const KeptSaveTable& table);

// UserDataFolder() + "/usersetting/MainPage/UnsentMacroSaves.txt".
QString KeptMacroSavesPath();

// The lines of a file; what does not fit is skipped, the first line of a
// mouse and name counts.
KeptMacroSaves ParseKeptMacroSaves(const QByteArray& bytes);
QByteArray FormatKeptMacroSaves(const KeptMacroSaves& saves);

// The file as it is; none when it is missing, is not a regular file or is
// larger than the program writes it (KeptMacroSavesFit).
KeptMacroSaves ReadKeptMacroSaves();
// Replaces the file whole (WriteWholeFile); false, with the old file kept
// and a line in the log, when it cannot be written or the saves would make
// a file larger than the reader takes.
bool WriteKeptMacroSaves(const KeptMacroSaves& saves);

// Far more than a user's macros need: a line per macro of the folder.
constexpr qint64 kKeptMacroSavesMaxBytes = 1024 * 1024;
// A file of that many bytes is one the program writes and reads.
bool KeptMacroSavesFit(qint64 bytes);
