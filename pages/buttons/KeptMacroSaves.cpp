/*
 * Reads and writes the file of saved macros a mouse has not received. ParseKeptMacroSaves splits
 * the bytes into lines, drops blank and '#' lines, and hands each tab-split line to ParseLine.
 * ParseLine takes the three-field first version or the six- or seven-field form. A line that fails
 * any field check, or repeats a mouse and name already taken, is counted and skipped.
 * FormatKeptMacroSaves writes the fields back in the same order under kHeader. ReadKeptMacroSaves
 * and WriteKeptMacroSaves both bound the file by kKeptMacroSavesMaxBytes, and the table helpers
 * index saves by KeyOf.
 */
#include "pages/buttons/KeptMacroSaves.h"

#include "device/DeviceIdentification.h"
#include "pages/macro/MacroNames.h"
#include "platform/PlainFile.h"
#include "platform/UserDataFolder.h"
#include "platform/WholeFileWrite.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <cctype>
#include <set>

namespace {

// Begins with '#', so the parser skips it as a comment; it opens every file FormatKeptMacroSaves
// writes.
const char* const kHeader =
    "# Saved macros a mouse has not received: model, receiver, profiles lacking the save, profiles holding it, "
    "name on the mouse, name, copies it replaces (~: only the file held it)\n";

// A profile as the device reports it: one byte.
constexpr int kHighestProfile = 255;

// ParseReceiver turns this field into an empty receiver, and FormatKeptMacroSaves writes it
// whenever Known() is false, that is, whenever the receiver is not exactly three bytes.
const char* const kUnknownReceiver = "-";
// In the lacking field this sets everyProfileLacks instead of listing profile numbers.
const char* const kEveryProfile = "*";
// Before the digest of a copy that only the macro's file held.
const char kFileOnlyMark = '~';

// True only for exactly digits characters, all hexadecimal: with 4, "01a3" passes and "1a3" fails.
// The cast to unsigned char keeps isxdigit defined for bytes above 127.
bool IsHex(const QByteArray& field, int digits)
{
    const auto hexDigit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    return field.size() == digits && std::all_of(field.cbegin(), field.cend(), hexDigit);
}

// One to three decimal digits, as a profile number is written.
bool IsProfileNumber(const QByteArray& field)
{
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    return !field.isEmpty() && field.size() <= 3 && std::all_of(field.cbegin(), field.cend(), digit);
}

// *model is written only when the field passes, so a failed parse leaves it as it was.
bool ParseModel(const QByteArray& field, std::uint16_t* model)
{
    if (!IsHex(field, 4))
        return false;
    *model = static_cast<std::uint16_t>(field.toUInt(nullptr, 16));
    return true;
}

bool ParseReceiver(const QByteArray& field, QByteArray* receiver)
{
    if (field == kUnknownReceiver) {
        receiver->clear();
        return true;
    }
    // 2 * kReceiverIdentityBytes is six hex digits, decoded to the three receiver bytes.
    if (!IsHex(field, 2 * kReceiverIdentityBytes))
        return false;
    *receiver = QByteArray::fromHex(field);
    return true;
}

// An empty field means no profiles and succeeds. Otherwise each comma-separated part must be one
// to three digits, at most 255: "1,3" inserts 1 and 3, while "1,,3" fails on the empty part and
// "256" fails on its value. Parts inserted before a failure stay, but the caller then drops the
// whole line.
bool ParseProfiles(const QByteArray& field, QSet<int>* profiles)
{
    if (field.isEmpty())
        return true;
    for (const QByteArray& part : field.split(',')) {
        if (!IsProfileNumber(part) || part.toInt() > kHighestProfile)
            return false;
        profiles->insert(part.toInt());
    }
    return true;
}

// "*" sets the flag and leaves lacking empty; any other text must parse as a profile list.
bool ParseLacking(const QByteArray& field, KeptMacroSave* save)
{
    save->everyProfileLacks = field == kEveryProfile;
    return save->everyProfileLacks || ParseProfiles(field, &save->lacking);
}

// A name is taken only as the program writes it: valid UTF-8 of a name a
// macro may bear, so that it never stands for a path.
bool ParseName(const QByteArray& field, QString* name)
{
    *name = QString::fromUtf8(field);
    // The round trip rejects invalid UTF-8, because its replacement characters encode back to
    // other bytes; CheckMacroName then rejects names a macro may not bear.
    return name->toUtf8() == field && CheckMacroName(*name) == MacroNameProblem::None;
}

// One digest or more, as FormatKeptMacroSaves writes them; only those a
// save keeps count. The digests of the version before the mark were noted
// both ways: they are taken as seen, so that none of them goes before a copy
// only the file held.
bool ParseReplaced(const QByteArray& field, KeptMacroSave* save)
{
    // part is a copy so that removing the '~' mark does not touch the split list. Each rest must
    // be 16 hex digits (kMacroCopyDigestBytes = 8); AddReplaced merges repeats and caps the count,
    // so more than 32 digests keep at most 32.
    for (QByteArray part : field.split(',')) {
        const bool fileOnly = part.startsWith(kFileOnlyMark);
        if (fileOnly)
            part.remove(0, 1);
        if (!IsHex(part, 2 * kMacroCopyDigestBytes))
            return false;
        save->AddReplaced(QByteArray::fromHex(part), !fileOnly);
    }
    return true;
}

bool ParseLine(const QList<QByteArray>& fields, KeptMacroSave* save)
{
    // The receiver stays empty, so the save's mouse counts as not known, and the name on the mouse
    // is the name itself.
    if (fields.size() == 3) {
        // The first version: the model alone, and the profiles holding the save.
        save->everyProfileLacks = true;
        if (!ParseModel(fields.at(0), &save->mouse.model) || !ParseProfiles(fields.at(1), &save->holding)
            || !ParseName(fields.at(2), &save->name))
            return false;
        save->nameOnMouse = save->name;
        return true;
    }
    // Six fields carry no replaced copies. With seven, an empty last field fails, since its one
    // empty part is not 16 hex digits.
    return (fields.size() == 6 || fields.size() == 7) && ParseModel(fields.at(0), &save->mouse.model)
           && ParseReceiver(fields.at(1), &save->mouse.receiver) && ParseLacking(fields.at(2), save)
           && ParseProfiles(fields.at(3), &save->holding) && ParseName(fields.at(4), &save->nameOnMouse)
           && ParseName(fields.at(5), &save->name) && (fields.size() == 6 || ParseReplaced(fields.at(6), save));
}

// Sorting makes the text independent of QSet order: {3,1} gives "1,3", and an empty set gives an
// empty field.
QByteArray ProfilesText(const QSet<int>& profiles)
{
    QList<int> sorted = profiles.values();
    std::sort(sorted.begin(), sorted.end());
    QByteArrayList texts;
    for (int profile : sorted)
        texts << QByteArray::number(profile);
    return texts.join(',');
}

} // namespace

QStringList KeptMacroSave::NamesOnKeys() const
{
    return nameOnMouse == name ? QStringList{name} : QStringList{name, nameOnMouse};
}

// A digest already noted is moved to the end as the newest, and it stays seen if either note was
// seen. Past kMostReplacedCopies the oldest file-only copy goes first, else the oldest of all:
// with 33 copies all seen, the first is erased.
void KeptMacroSave::AddReplaced(const QByteArray& digest, bool seenOnKeys)
{
    const auto same = [&digest](const ReplacedCopy& copy) { return copy.digest == digest; };
    const auto noted = std::find_if(replaced.begin(), replaced.end(), same);
    if (noted != replaced.end()) {
        seenOnKeys = seenOnKeys || noted->seenOnKeys;
        replaced.erase(noted);
    }
    replaced << ReplacedCopy{digest, seenOnKeys};
    while (replaced.size() > kMostReplacedCopies) {
        const auto fileOnly = std::find_if(replaced.begin(), replaced.end(),
                                           [](const ReplacedCopy& copy) { return !copy.seenOnKeys; });
        replaced.erase(fileOnly != replaced.end() ? fileOnly : replaced.begin());
    }
}

bool KeptMacroSave::Replaces(const QByteArray& digest) const
{
    return std::any_of(replaced.cbegin(), replaced.cend(),
                       [&digest](const ReplacedCopy& copy) { return copy.digest == digest; });
}

// Only exactly three bytes count, so the empty receiver of an unknown mouse is not known.
bool MouseIdentity::Known() const
{
    return receiver.size() == kReceiverIdentityBytes;
}

bool MouseIdentity::TellsApart() const
{
    return Known() && HasReceiverIdentity(receiver);
}

KeptSaveKey KeyOf(const KeptMacroSave& save)
{
    return {save.mouse, save.name};
}

// emplace leaves an existing key untouched, so the first save of a mouse and name wins.
KeptSaveTable TableOf(const KeptMacroSaves& saves)
{
    KeptSaveTable table;
    for (const KeptMacroSave& save : saves)
        table.emplace(KeyOf(save), save);
    return table;
}

// The list follows the map's key order (model, receiver, name), not the order of the file.
KeptMacroSaves ListOf(const KeptSaveTable& table)
{
    KeptMacroSaves saves;
    saves.reserve(int(table.size()));
    for (const auto& entry : table)
        saves << entry.second;
    return saves;
}

QString KeptMacroSavesPath()
{
    return UserDataFolder() + "/usersetting/MainPage/UnsentMacroSaves.txt";
}

KeptMacroSaves ParseKeptMacroSaves(const QByteArray& bytes)
{
    KeptMacroSaves saves;
    std::set<KeptSaveKey> taken;
    int skipped = 0;
    // A trailing '\r' is chopped so that CRLF files parse alike. insert(...).second is false for a
    // key already taken, which skips the later line.
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        KeptMacroSave save;
        if (ParseLine(line.split('\t'), &save) && taken.insert(KeyOf(save)).second)
            saves << save;
        else
            ++skipped;
    }
    if (skipped > 0)
        qWarning() << skipped << "lines of" << KeptMacroSavesPath() << "are not the program's and were skipped";
    return saves;
}

QByteArray FormatKeptMacroSaves(const KeptMacroSaves& saves)
{
    QByteArray bytes = kHeader;
    for (const KeptMacroSave& save : saves) {
        // The model is written in lower-case hex padded to four digits: 0x1a3 becomes "01a3",
        // which ParseModel accepts.
        const QByteArray model = QByteArray::number(save.mouse.model, 16).rightJustified(4, '0');
        const QByteArray receiver = save.mouse.Known() ? save.mouse.receiver.toHex() : QByteArray(kUnknownReceiver);
        const QByteArray lacking = save.everyProfileLacks ? QByteArray(kEveryProfile) : ProfilesText(save.lacking);
        bytes += model + '\t' + receiver + '\t' + lacking + '\t' + ProfilesText(save.holding) + '\t'
                 + save.nameOnMouse.toUtf8() + '\t' + save.name.toUtf8();
        // The seventh field is written only when there are copies, so a save without copies is a
        // six-field line.
        if (!save.replaced.isEmpty()) {
            QByteArrayList digests;
            for (const ReplacedCopy& copy : save.replaced)
                digests << (copy.seenOnKeys ? QByteArray() : QByteArray(1, kFileOnlyMark)) + copy.digest.toHex();
            bytes += '\t' + digests.join(',');
        }
        bytes += '\n';
    }
    return bytes;
}

KeptMacroSaves ReadKeptMacroSaves()
{
    QFile file(KeptMacroSavesPath());
    // A missing file simply means no kept saves, and nothing is logged.
    if (!file.exists())
        return {};
    // A file over the limit is refused whole, not read in part; the read is bounded as well.
    if (!OpenPlainFile(file, QIODevice::ReadOnly) || !KeptMacroSavesFit(file.size())) {
        qWarning() << KeptMacroSavesPath() << "is not a file the program wrote: no save is known to be unsent";
        return {};
    }
    return ParseKeptMacroSaves(file.read(kKeptMacroSavesMaxBytes));
}

bool KeptMacroSavesFit(qint64 bytes)
{
    return bytes <= kKeptMacroSavesMaxBytes;
}

bool WriteKeptMacroSaves(const KeptMacroSaves& saves)
{
    const QByteArray bytes = FormatKeptMacroSaves(saves);
    // A file the next start would refuse whole would lose every note in it:
    // the old one stays instead.
    QString error = "it would be larger than the program reads";
    // error keeps the size message when the size check fails, because WriteWholeFile is then never
    // called.
    if (KeptMacroSavesFit(bytes.size()) && WriteWholeFile(KeptMacroSavesPath(), bytes, &error))
        return true;
    qWarning() << "The list of unsent macro saves could not be written:" << error;
    return false;
}
