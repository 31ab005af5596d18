/*
 * Builds what the device gets from the macro files, each read once through ReadMacroFile so the
 * rows sent are the rows the macro page shows. LoadMacroBlock and ReadMacroFileSave both start
 * from that read. HeldBy and the digests compare a file's block and loop with one key of a device
 * record. WriteMacroLoopFile rewrites a file only when DeviceMacroMayRebuildFile accepts the name.
 */
#include "pages/buttons/ButtonMacroFiles.h"

#include "pages/buttons/KeptMacroSaves.h"
#include "pages/macro/MacroFile.h"
#include "pages/macro/MacroNames.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDebug>

#include <algorithm>
#include <cstring>

namespace {

QString MacroPath(const QString& name)
{
    return MacroFilePath(MacroFolder(), name);
}

} // namespace

MacroBlockLoad LoadMacroBlock(const QString& name, MacroBlock* block)
{
    // Zeroed first, so each failing return leaves a block of no event rather than stale bytes.
    std::memset(block, 0, sizeof *block);
    // The macro page's own reader: the rows sent are the rows it shows.
    const MacroFileContent content = ReadMacroFile(MacroPath(name));
    if (!content.opened)
        return MacroBlockLoad::Unreadable;
    // An empty file passes even when not whole, and gives a block of no event.
    if (!content.whole && !content.empty)
        return MacroBlockLoad::Damaged;
    if (!FitsMacroBlock(content.rows))
        return MacroBlockLoad::TooManyEvents;
    *block = BuildMacroBlock(name, content.rows);
    return MacroBlockLoad::Loaded;
}

int ReadMacroLoopValue(const QString& name)
{
    return LoopValueAsShown(ReadMacroFile(MacroPath(name)).loopValue);
}

MacroFileSave ReadMacroFileSave(const QString& name)
{
    const MacroFileContent content = ReadMacroFile(MacroPath(name));
    MacroFileSave save;
    // The block and loop are filled even when whole is false; only whole says whether this save
    // may replace the device's copy.
    save.whole = content.whole && FitsMacroBlock(content.rows);
    save.block = BuildMacroBlock(name, content.rows);
    save.loop = LoopValueAsShown(content.loopValue);
    return save;
}

bool MacroFileSave::HeldBy(const FlashDataMap& record, int key) const
{
    return whole && SameMacroBlock(record.Macros[key], block) && record.Buttons[key].Param2 == loop;
}

QByteArray MacroFileSave::Digest() const
{
    return MacroCopyDigest(block, loop);
}

QByteArray MacroCopyDigest(const MacroBlock& block, int loop)
{
    // The fields SameMacroBlock compares but the name, each by value: the
    // record is packed.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The clamp keeps a stored EventCount above MacroEventsPerBlock from reading past Events,
    // while the unclamped count is still hashed.
    const int count = std::min<int>(block.EventCount, MacroEventsPerBlock);
    stream << qint32(loop) << quint8(block.EventCount);
    for (int i = 0; i < count; ++i) {
        const DeviceEvent event = block.Events[i];
        stream << quint8(event.Direction) << quint8(event.Kind) << quint16(event.Code) << quint32(event.DelayMs);
    }
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).left(kMacroCopyDigestBytes);
}

QByteArray KeyCopyDigest(const FlashDataMap& record, int key)
{
    return MacroCopyDigest(record.Macros[key], record.Buttons[key].Param2);
}

bool WriteMacroLoopFile(const QString& name, const QString& text)
{
    const QString folder = MacroFolder();
    if (!DeviceMacroMayRebuildFile(name, folder)) {
        qWarning() << "The macro file of" << name << "is kept as it is: the device's macro may not be its own";
        return false;
    }
    // The line gets a trailing newline before it is written as UTF-8.
    if (ReplaceMacroFile(folder, name, (text + "\n").toUtf8()))
        return true;
    qWarning() << "The macro file of" << name << "could not be written";
    return false;
}
