#include "pages/buttons/MacroDownloads.h"

#include "core/PostMsg.h"
#include "core/Timing.h"
#include "device/DeviceState.h"
#include "device/Senders.h"
#include "pages/buttons/ButtonMacroFiles.h"
#include "pages/macro/MacroNames.h"

#include <QDebug>

#include <algorithm>
#include <utility>

namespace {

bool SendLoopToKey(int key, int loop)
{
    const FlashDataMap record = g_FlashData.Snapshot();
    const ButtonFunction function{record.Buttons[key].Type, record.Buttons[key].Param1,
                                  static_cast<std::uint8_t>(loop)};
    return SendButtonMacro(key, &function, &record.Macros[key]);
}

MouseIdentity ShownMouse()
{
    const DeviceAllInfo device = g_CurrentDevice.Snapshot();
    MouseIdentity mouse;
    mouse.model = device.Identity;
    if (device.ReceiverId.size() == kReceiverIdentityBytes)
        mouse.receiver = device.ReceiverId;
    return mouse;
}

bool MacroFileFound(const QString& name, MacroPathState state)
{
    return StateOfMacroPath(MacroFilePath(MacroFolder(), name)) == state;
}

// An import whose keys show names brings a copy of the save's macro.
bool Brings(const QStringList& names, const KeptMacroSave& save)
{
    return std::any_of(names.cbegin(), names.cend(), [&save](const QString& name) { return save.ShownAs(name); });
}

void AddKeys(QList<int>* keys, const QList<int>& more)
{
    for (int key : more) {
        if (!keys->contains(key))
            *keys << key;
    }
}

} // namespace

MacroDownloads::MacroDownloads(PageHooks hooks, QObject* parent)
    : QObject(parent)
    , m_Hooks(std::move(hooks))
    , m_Kept(TableOf(ReadKeptMacroSaves()))
    , m_Stored(m_Kept)
{
    m_Spacing.setSingleShot(true);
    connect(&m_Spacing, &QTimer::timeout, this, &MacroDownloads::SendWaiting);
    EndInterruptedRenames();
    Store();
}

bool MacroDownloads::Store()
{
    if (m_Kept == m_Stored)
        return true;
    // Kept in memory either way: this run still sends what the file missed,
    // and the next write tries again.
    if (!WriteKeptMacroSaves(ListOf(m_Kept)))
        return false;
    m_Stored = m_Kept;
    return true;
}

bool MacroDownloads::StoreOrUndo(KeptSaveTable before)
{
    if (Store())
        return true;
    m_Kept = std::move(before);
    return false;
}

KeptMacroSave* MacroDownloads::Find(const MouseIdentity& mouse, const QString& name)
{
    const auto found = m_Kept.find({mouse, name});
    return found == m_Kept.end() ? nullptr : &found->second;
}

void MacroDownloads::AdoptSaves(const MouseIdentity& mouse)
{
    QList<KeptSaveKey> unknown;
    for (const auto& kept : m_Kept) {
        if (!kept.first.mouse.Known() && kept.first.mouse.model == mouse.model)
            unknown << kept.first;
    }
    for (const KeptSaveKey& key : unknown) {
        KeptMacroSave adopted = m_Kept.extract(key).mapped();
        adopted.mouse = mouse;
        const auto placed = m_Kept.emplace(KeyOf(adopted), adopted);
        if (placed.second)
            continue;
        KeptMacroSave& own = placed.first->second;
        own.everyProfileLacks = own.everyProfileLacks || adopted.everyProfileLacks;
        own.lacking = own.everyProfileLacks ? QSet<int>() : own.lacking + adopted.lacking;
        own.holding.intersect(adopted.holding);
    }
}

void MacroDownloads::EndInterruptedRenames()
{
    // A rename notes the new name beside the old one before the file moves,
    // and drops the old one once it has moved: of a mouse's saves whose
    // copies bear one name, those without their file beside one with it are
    // what a rename that ended between the two left.
    std::map<std::pair<MouseIdentity, QString>, QList<KeptSaveKey>> savesOfCopies;
    for (const auto& kept : m_Kept)
        savesOfCopies[{kept.first.mouse, kept.second.nameOnMouse}] << kept.first;
    for (const auto& saves : savesOfCopies) {
        if (saves.second.size() < 2)
            continue;
        QList<KeptSaveKey> unfound;
        for (const KeptSaveKey& key : saves.second) {
            if (!MacroFileFound(key.name, MacroPathState::MacroFile))
                unfound << key;
        }
        if (unfound.size() == saves.second.size())
            continue;
        for (const KeptSaveKey& key : unfound)
            m_Kept.erase(key);
    }
}

void MacroDownloads::ListLackingProfiles(KeptMacroSave& save) const
{
    if (!save.everyProfileLacks || m_ProfileCount <= 0)
        return;
    save.everyProfileLacks = false;
    save.lacking.clear();
    for (int profile = 0; profile < m_ProfileCount; ++profile) {
        if (!save.holding.contains(profile))
            save.lacking.insert(profile);
    }
}

bool MacroDownloads::IsKept(const QString& shownName) const
{
    return std::any_of(m_Kept.cbegin(), m_Kept.cend(),
                       [&shownName](const auto& kept) { return kept.second.ShownAs(shownName); });
}

QList<int> MacroDownloads::KeysShowingSave(const KeptMacroSave& save, const KeysByMacro& shown)
{
    QList<int> keys;
    for (const QString& name : save.NamesOnKeys())
        AddKeys(&keys, shown.value(name));
    return keys;
}

QList<int> MacroDownloads::KeysLacking(const MacroFileSave& save, const QList<int>& keys)
{
    const FlashDataMap record = g_FlashData.Snapshot();
    QList<int> lacking;
    for (int key : keys) {
        if (!save.HeldBy(record, key))
            lacking << key;
    }
    return lacking;
}

bool MacroDownloads::Sendable(const QString& name, const MacroFileSave& save) const
{
    return m_SavedThisRun.contains(name) || save.whole;
}

void MacroDownloads::ForgetUnsendable(const QString& name)
{
    qWarning() << "The saved file of macro" << name << "is missing or damaged: the device keeps its own copy";
    m_Waiting.remove(name);
    m_Untold.remove(name);
    RemoveSaves(name);
    Store();
}

void MacroDownloads::RemoveSaves(const QString& name)
{
    for (auto kept = m_Kept.begin(); kept != m_Kept.end();)
        kept = kept->first.name == name ? m_Kept.erase(kept) : std::next(kept);
}

void MacroDownloads::CopySaves(const QString& name, const QString& copyName)
{
    RemoveSaves(copyName);
    QList<KeptMacroSave> copies;
    for (const auto& kept : m_Kept) {
        if (kept.first.name == name)
            copies << kept.second;
    }
    for (KeptMacroSave& copy : copies) {
        copy.name = copyName;
        m_Kept.emplace(KeyOf(copy), copy);
    }
}

void MacroDownloads::DropIfHeldEverywhere(const MouseIdentity& mouse, const QString& name)
{
    const auto kept = m_Kept.find({mouse, name});
    if (kept != m_Kept.end() && !kept->second.everyProfileLacks && kept->second.lacking.isEmpty())
        m_Kept.erase(kept);
}

bool MacroDownloads::ProfilesCount(const MouseIdentity& mouse, const QString& name) const
{
    return mouse.TellsApart() || m_MadeThisOpening.contains(name);
}

bool MacroDownloads::GoesOver(const KeptMacroSave& save, const MacroFileSave& file, const FlashDataMap& record,
                              int key)
{
    // Another mouse, another per-user folder or another program may have
    // written the copy after the save: which is newer cannot be told, and
    // both stay.
    const QByteArray copy = KeyCopyDigest(record, key);
    return copy == file.Digest() || save.Replaces(copy);
}

QList<int> MacroDownloads::KeysGoneOver(const KeptMacroSave& save, const MacroFileSave& file,
                                        const QList<int>& keys) const
{
    const FlashDataMap record = g_FlashData.Snapshot();
    QList<int> goneOver;
    for (int key : keys) {
        if (GoesOver(save, file, record, key))
            goneOver << key;
    }
    return goneOver;
}

void MacroDownloads::Credit(const MouseIdentity& mouse, const QString& name)
{
    if (m_Profile < 0 || !mouse.Known() || !ProfilesCount(mouse, name))
        return;
    KeptMacroSave* save = Find(mouse, name);
    if (!save)
        return;
    save->holding.insert(m_Profile);
    save->lacking.remove(m_Profile);
    ListLackingProfiles(*save);
    DropIfHeldEverywhere(mouse, name);
}

bool MacroDownloads::NoteSave(const QString& name, const QList<int>& keys)
{
    const MouseIdentity mouse = ShownMouse();
    KeptSaveTable before = m_Kept;
    KeptMacroSave* save = Find(mouse, name);
    if (!save) {
        KeptMacroSave made;
        made.mouse = mouse;
        made.name = name;
        made.nameOnMouse = name;
        save = &m_Kept.emplace(KeyOf(made), made).first->second;
    }
    // Every copy of every mouse is older than this save now, and so is what
    // the file held until now.
    const MacroFileSave older = ReadMacroFileSave(name);
    for (auto& kept : m_Kept) {
        if (kept.first.name != name)
            continue;
        kept.second.holding.clear();
        if (older.whole)
            kept.second.AddReplaced(older.Digest(), false);
    }
    // The keys show the copies the save is made over, the device's own or
    // its offline copy: those the mouse may still hold when it is back.
    const FlashDataMap record = g_FlashData.Snapshot();
    for (int key : KeysShowingSave(*save, m_Hooks.keysByMacro()))
        save->AddReplaced(KeyCopyDigest(record, key), true);
    // The mouse shown while this opening lasts is the one the save is made
    // on.
    const bool madeNow = before.find({mouse, name}) == before.end();
    if (!madeNow && !ProfilesCount(mouse, name)) {
        // Kept from another opening, it may be another mouse's as well: that
        // mouse still gets the newest save on a copy it replaces.
        return StoreOrUndo(std::move(before));
    }
    if (m_Profile >= 0 && !keys.isEmpty()) {
        // The profile shown is the one whose keys show the macro.
        if (!save->everyProfileLacks)
            save->lacking.insert(m_Profile);
    } else {
        // Any profile may hold an older copy; the one shown has none.
        save->everyProfileLacks = true;
        save->lacking.clear();
        if (m_Profile >= 0)
            save->holding.insert(m_Profile);
        ListLackingProfiles(*save);
        DropIfHeldEverywhere(mouse, name);
    }
    if (!StoreOrUndo(std::move(before)))
        return false;
    if (madeNow)
        m_MadeThisOpening.insert(name);
    return true;
}

void MacroDownloads::QueueSave(const QString& name, const QList<int>& keys)
{
    m_SavedThisRun.insert(name);
    if (!keys.isEmpty() && !m_Left) {
        m_Untold.insert(name);
        Queue(name, keys);
    }
}

void MacroDownloads::Queue(const QString& name, const QList<int>& keys)
{
    if (m_Left)
        return;
    AddKeys(&m_Waiting[name], keys);
    if (!m_Spacing.isActive())
        m_Spacing.start(Timing().macroDownloadDelayMs);
}

void MacroDownloads::SendLoop(const QString& name, const QList<int>& keys)
{
    if (keys.isEmpty() || m_Left)
        return;
    // The loop value is part of the save: it goes as the save does, whole
    // and only over a copy the save may go over, so that no key ends up with
    // another copy's events under the new loop value. With the events when
    // they wait for their spacing, else at once.
    const bool eventsWait = m_Waiting.contains(name);
    m_Untold.insert(name);
    Queue(name, keys);
    if (!eventsWait)
        SendWaiting();
}

bool MacroDownloads::Send(const QString& name, const QList<int>& keys)
{
    if (m_Left || !g_SendEnabled || m_Profile < 0 || !DeviceTakesChanges())
        return false;
    const MacroFileSave save = ReadMacroFileSave(name);
    if (!Sendable(name, save)) {
        ForgetUnsendable(name);
        return true;
    }
    const KeysByMacro shown = m_Hooks.keysByMacro();
    const QList<int> showingName = shown.value(name);
    QList<int> showing = showingName;
    const KeptMacroSave* kept = Find(ShownMouse(), name);
    if (kept)
        AddKeys(&showing, KeysShowingSave(*kept, shown));
    // The keys taken for the download, and any other key of the profile
    // that shows an older copy of the macro: the profile holds the save
    // once none is left. A key whose copy is the save already is sent
    // nothing, nor is one whose copy may be newer.
    for (int key : showing) {
        const FlashDataMap record = g_FlashData.Snapshot();
        if ((!keys.contains(key) && save.HeldBy(record, key)) || (kept && !GoesOver(*kept, save, record, key)))
            continue;
        SendSaveToKey(name, save, record, key);
        if (!showingName.contains(key))
            m_Hooks.showOnKey(name, key);
    }
    // A device that left during the downloads may have missed one: all go
    // again after the spacing.
    if (!DeviceTakesChanges())
        return false;
    m_Untold.remove(name);
    // A key that keeps a copy the save may not go over still lacks it. A
    // file damaged since this run's save cannot tell; the rows the macro page
    // sent are the save.
    if (!save.whole || KeysLacking(save, showing).isEmpty())
        Credit(ShownMouse(), name);
    return true;
}

void MacroDownloads::SendSaveToKey(const QString& name, const MacroFileSave& save, const FlashDataMap& record,
                                   int key)
{
    if (save.whole) {
        // Events and loop value in one write: the key never holds its old
        // events under the new loop value, nor the reverse.
        if (save.HeldBy(record, key))
            return;
        const ButtonFunction function{record.Buttons[key].Type, record.Buttons[key].Param1,
                                      static_cast<std::uint8_t>(save.loop)};
        SendButtonMacro(key, &function, &save.block);
        return;
    }
    // The file was damaged after this run's save: the macro page sends the
    // rows it saved, and the loop value follows them.
    PostMsg::GetInstance()->EmitMacroDownLoadData(name, key);
    if (g_FlashData.Snapshot().Buttons[key].Param2 != save.loop)
        SendLoopToKey(key, save.loop);
}

void MacroDownloads::SendWaiting()
{
    m_Spacing.stop();
    const QMap<QString, QList<int>> waiting = std::exchange(m_Waiting, {});
    for (auto it = waiting.cbegin(); it != waiting.cend(); ++it) {
        if (!Send(it.key(), it.value()))
            m_Waiting.insert(it.key(), it.value());
    }
    Store();
    // A save the device missed because it is away is told once; one that
    // waits for the profile to be reported is not.
    bool untold = false;
    if (!m_Left && g_SendEnabled && !DeviceTakesChanges()) {
        for (auto it = m_Waiting.cbegin(); it != m_Waiting.cend(); ++it)
            untold = m_Untold.remove(it.key()) || untold;
    }
    if (untold)
        TellLater();
    // An absent device is asked again after the spacing; leaving ends that.
    if (!m_Waiting.isEmpty())
        m_Spacing.start(Timing().macroDownloadDelayMs);
}

void MacroDownloads::TellLater()
{
    if (m_Telling)
        return;
    m_Telling = true;
    QTimer::singleShot(0, this, [this] {
        // Every save waiting has its note: once the pages are left, the next
        // opening of the mouse sends it, after a restart too.
        if (m_Hooks.tellSavedHere && !m_Left)
            m_Hooks.tellSavedHere();
        m_Telling = false;
    });
}

void MacroDownloads::SendBeforeLeaving()
{
    SendWaiting();
    // What could not be sent stays lacking: its profile does not hold it.
    m_Spacing.stop();
    m_Waiting.clear();
    m_Untold.clear();
    m_Left = true;
}

void MacroDownloads::PagesShown()
{
    m_Left = false;
    m_MadeThisOpening.clear();
    m_Profile = -1;
    m_ProfileCount = 0;
    m_DeviceRecordShown = false;
}

void MacroDownloads::ProfileShown(int profile, int profileCount)
{
    m_ProfileCount = profileCount;
    if (m_Profile < 0) {
        // The first report since the opening: it names the profile whose
        // record the page shows, or is about to show.
        m_Profile = profile;
    } else if (profile != m_Profile) {
        m_Spacing.stop();
        m_Waiting.clear();
        m_Untold.clear();
        m_Profile = profile;
        m_DeviceRecordShown = false;
        return;
    }
    Settle();
}

void MacroDownloads::RecordShown(bool devicesOwn)
{
    m_DeviceRecordShown = devicesOwn;
    Settle();
}

void MacroDownloads::Settle()
{
    // A record shown while the device is read again may be another
    // profile's than the one reported.
    if (!m_DeviceRecordShown || m_Profile < 0 || !DeviceTakesChanges())
        return;
    const MouseIdentity mouse = ShownMouse();
    if (!mouse.Known())
        return;
    AdoptSaves(mouse);
    QStringList names;
    for (auto kept = m_Kept.lower_bound({mouse, QString()}); kept != m_Kept.end() && kept->first.mouse == mouse;
         ++kept) {
        if (!m_Waiting.contains(kept->first.name))
            names << kept->first.name;
    }
    const KeysByMacro shown = m_Hooks.keysByMacro();
    for (const QString& name : names)
        SettleShownKeys(mouse, name, shown);
    Store();
}

void MacroDownloads::SettleShownKeys(const MouseIdentity& mouse, const QString& name, const KeysByMacro& shown)
{
    KeptMacroSave* save = Find(mouse, name);
    if (!save)
        return;
    // The profile shown may be another mouse's, whose copies say nothing of
    // the save's own mouse.
    const bool counts = ProfilesCount(mouse, name);
    if (counts)
        ListLackingProfiles(*save);
    const QList<int> keys = KeysShowingSave(*save, shown);
    if (keys.isEmpty()) {
        // The profile has no copy to lack the save.
        Credit(mouse, name);
        return;
    }
    if (counts && save->holding.contains(m_Profile)) {
        for (int key : keys)
            m_Hooks.rebuildFile(key);
        return;
    }
    const MacroFileSave file = ReadMacroFileSave(name);
    if (!Sendable(name, file)) {
        ForgetUnsendable(name);
        for (int key : keys)
            m_Hooks.rebuildFile(key);
        return;
    }
    const QList<int> lacking = KeysLacking(file, keys);
    if (lacking.isEmpty()) {
        Credit(mouse, name);
        return;
    }
    // A copy the save may not go over stays on the mouse, and the file is
    // not rebuilt from it.
    const QList<int> replaced = KeysGoneOver(*save, file, lacking);
    if (replaced.isEmpty())
        return;
    if (counts && !save->everyProfileLacks)
        save->lacking.insert(m_Profile);
    Queue(name, replaced);
}

bool MacroDownloads::NoteRename(const QString& oldName, const QString& newName)
{
    if (m_RenameNoted == std::make_pair(newName, oldName)) {
        // The file did not move, and the names come swapped: the copies
        // under the name it was to take go, the saves keep their own (a note
        // of both left on disk is settled by the next start).
        RemoveSaves(oldName);
        m_RenameNoted = {};
        Store();
        return true;
    }
    KeptSaveTable before = m_Kept;
    CopySaves(oldName, newName);
    if (!StoreOrUndo(std::move(before)))
        return false;
    m_RenameNoted = {oldName, newName};
    return true;
}

QList<int> MacroDownloads::Rename(const QString& oldName, const QString& newName, const QList<int>& keys)
{
    if (m_RenameNoted == std::make_pair(oldName, newName)) {
        RemoveSaves(oldName);
        m_RenameNoted = {};
        Store();
    }
    if (m_Waiting.contains(oldName))
        m_Waiting.insert(newName, m_Waiting.take(oldName));
    if (m_Untold.remove(oldName))
        m_Untold.insert(newName);
    if (m_SavedThisRun.remove(oldName))
        m_SavedThisRun.insert(newName);
    if (m_MadeThisOpening.remove(oldName))
        m_MadeThisOpening.insert(newName);
    const MouseIdentity mouse = ShownMouse();
    const KeptMacroSave* save = Find(mouse, newName);
    if (!save || !mouse.Known()
        || (m_Profile >= 0 && ProfilesCount(mouse, newName) && save->holding.contains(m_Profile)))
        return keys;
    const QList<int> taken = KeysGoneOver(*save, ReadMacroFileSave(newName), keys);
    QList<int> ownCopies;
    for (int key : keys) {
        if (!taken.contains(key))
            ownCopies << key;
    }
    if (taken.isEmpty() && !keys.isEmpty())
        return ownCopies;
    // Told like the save itself when the mouse is away.
    m_Untold.insert(newName);
    Queue(newName, taken);
    SendWaiting();
    return ownCopies;
}

bool MacroDownloads::EndSavesForImport(const QStringList& names)
{
    m_BeforeImport = ImportUndo{m_Kept, m_Waiting, m_Untold};
    for (const QString& name : names) {
        m_Waiting.remove(name);
        m_Untold.remove(name);
    }
    const MouseIdentity mouse = ShownMouse();
    if (!mouse.Known())
        return true;
    AdoptSaves(mouse);
    for (auto kept = m_Kept.lower_bound({mouse, QString()}); kept != m_Kept.end() && kept->first.mouse == mouse;) {
        if (!Brings(names, kept->second)) {
            ++kept;
            continue;
        }
        m_Waiting.remove(kept->second.name);
        m_Untold.remove(kept->second.name);
        kept = m_Kept.erase(kept);
    }
    Store();
    // A line the file still holds would send its save over the import at a
    // later start, whatever this run knows.
    if (!StoredSaveBroughtBy(mouse, names))
        return true;
    UndoImport();
    return false;
}

bool MacroDownloads::ImportEnded(bool reached)
{
    if (!reached)
        UndoImport();
    m_BeforeImport.reset();
    return reached || Store();
}

void MacroDownloads::UndoImport()
{
    if (!m_BeforeImport)
        return;
    m_Kept = std::move(m_BeforeImport->kept);
    m_Waiting = std::move(m_BeforeImport->waiting);
    m_Untold = std::move(m_BeforeImport->untold);
    m_BeforeImport.reset();
}

bool MacroDownloads::StoredSaveBroughtBy(const MouseIdentity& mouse, const QStringList& names) const
{
    // The mouse's own lines, and those of its model kept before any mouse
    // of it was known, which it takes when it is shown.
    for (const MouseIdentity& owner : {mouse, MouseIdentity{mouse.model, {}}}) {
        for (auto stored = m_Stored.lower_bound({owner, QString()});
             stored != m_Stored.end() && stored->first.mouse == owner; ++stored) {
            if (Brings(names, stored->second))
                return true;
        }
    }
    return false;
}

void MacroDownloads::Forget(const QString& name)
{
    m_Waiting.remove(name);
    m_Untold.remove(name);
    m_SavedThisRun.remove(name);
    m_MadeThisOpening.remove(name);
    RemoveSaves(name);
    Store();
}
