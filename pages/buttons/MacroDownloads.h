#pragma once

#include "pages/buttons/KeptMacroSaves.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>

struct FlashDataMap;
struct MacroFileSave;

// Saved macros on their way to the mouse buttons that show them. A save's
// download waits a short spacing first; the keys it goes to are taken when
// the save arrives, so choosing or renaming macros meanwhile changes nothing.
// Leaving the pages sends what still waits, while the device listens.
//
// Each profile of a mouse keeps its own copy of a macro. A save is kept
// (KeptMacroSave, on disk before the macro's file is written) for the mouse
// shown when it was made, until the profiles that may hold an older copy
// have it: the profile shown, when a key there shows the macro; else every
// profile, each counted as it is shown without the macro on a key. While a
// save is kept, no copy of that mouse that lacks it rebuilds the file. A
// profile known to hold the save rebuilds the file from its copy, as every
// copy does once nothing of its macro is kept: the file follows the mouse.
//
// One rule decides every write of a kept save to a key (GoesOver), in the
// settle of an opening, the download, a rename and a save of the loop value
// alone, for every mouse: a key gets the whole save when its copy is one the
// save is known to replace (KeptMacroSave::replaced: what the keys showed
// and the file held at the save), or the save itself under an older name,
// and nothing otherwise. Any other copy may have been written after the save
// (by another per-user folder, another program, or the mouse's other
// profiles): which is newer cannot be told, so it stays on the mouse beside
// the file, and its profile goes on lacking the save. A later save of the
// macro replaces what the keys and the file show then as well.
//
// The mouse and the profile decide, so the keys that show a kept macro wait
// for both: the profile shown is unknown from the opening of a device until
// the device reports it, and the page may show an offline copy meanwhile.
// Nothing is sent or counted for them before (Settle). Another mouse, of the
// same model or not, neither receives a kept save nor rebuilds its file.
//
// A mouse never paired reports the same identity as every other one of its
// model. After the opening in which the save was made (when the mouse shown
// is surely the one), its profiles no longer count: a save kept for such a
// mouse is not ended or shortened by them, and none of their copies rebuilds
// the file while it is kept. A later save of the macro keeps the wait of the
// other mice. Such a save is kept until the macro is deleted or imported;
// one made in an opening ends once every profile that lacks it holds it
// during that opening.
//
// A save, a rename or an import goes only once the note of it is on disk,
// and is refused whole when it cannot be written: a saved file without its
// note would be rebuilt by a later start from the mouse's older copy.
//
// An imported configuration is the user's latest word for the macros it
// brings: the shown mouse's saves of them end, on disk before the import
// goes, and its copies rebuild the files as they would with nothing kept.
//
// Every pass over the kept saves finds a save by its mouse and name, so
// that a file of many saves is settled in time in proportion to its size.
// GUI thread only.
class MacroDownloads : public QObject
{
public:
    using KeysByMacro = QHash<QString, QList<int>>;

    // What the downloads do on the button page.
    struct PageHooks
    {
        // The keys whose selector shows each macro now, by its name: a key
        // given another function during the spacing gets nothing.
        std::function<KeysByMacro()> keysByMacro;
        // The key's macro on the device's record shown rebuilds its file.
        std::function<void(int key)> rebuildFile;
        // The key's selector shows macro name, which the key has just received.
        std::function<void(const QString& name, int key)> showOnKey;
        // Shows the user that a save waits on this computer for the device.
        std::function<void()> tellSavedHere;
    };
    MacroDownloads(PageHooks hooks, QObject* parent);

    // A save of macro name is about to be written while keys show it: the
    // shown mouse lacks it from now on. Written down before the macro's
    // file, so that no end of the program leaves a saved file the mouse
    // lacks without its note; a note whose file stays the old one sends what
    // the mouse holds, or nothing. False, with everything as it was, when the
    // note cannot be written: the save must not be made then.
    bool NoteSave(const QString& name, const QList<int>& keys);
    // The events of macro name were saved, noted before (NoteSave): its
    // block goes to keys after the spacing (the macro page builds it from the
    // rows last saved). When the device does not take it then (asleep, gone,
    // being read), the user is told once that it waits on this computer.
    void QueueSave(const QString& name, const QList<int>& keys);
    // The loop value of macro name was saved, noted before: the whole save
    // goes to keys, with the events when they wait for their spacing, else
    // at once; a save the device does not take is told as above.
    void SendLoop(const QString& name, const QList<int>& keys);

    // A key shows a copy of macro name (by its name now or on a mouse that
    // missed its rename) whose last save is kept: what the key gets, and
    // whether the copy rebuilds the file, waits for Settle.
    bool IsKept(const QString& shownName) const;

    // Sends every waiting download that the device takes now.
    void SendWaiting();
    // The pages are being left: what waits is sent now, and what cannot be
    // sent, or is saved after this, stays unsent until a device is opened.
    void SendBeforeLeaving();
    // A device is opened: downloads may go out again, once it has told its
    // active profile.
    void PagesShown();
    // The device reports its active profile among profileCount. Downloads
    // waiting for the keys of another profile are dropped: that profile still
    // lacks their saves.
    void ProfileShown(int profile, int profileCount);
    // The page shows a record: devicesOwn when it is the device's own record
    // of the profile (not an offline copy, nor the factory look).
    void RecordShown(bool devicesOwn);

    // The macro is about to be renamed: what is kept of it is noted under
    // the new name as well, on disk before the file moves, so that whatever
    // moment the program ends, a new start finds the save under the name of
    // the file (EndInterruptedRenames). The mouse's copies keep the name
    // they bear until they receive the save. A rename whose file could not
    // move is noted back, the names swapped: the saves keep their old name.
    // False, with everything as it was, when a save kept of the macro cannot
    // be noted under the new name: the file must not move then.
    bool NoteRename(const QString& oldName, const QString& newName);
    // The macro was renamed (NoteRename before): what is kept or waits for
    // it goes under the new name alone. When the shown mouse keeps a save of
    // it that the profile shown is not known to hold, keys, which show the
    // macro under its new name now, get the save rather than their copies
    // renamed, and a mouse that is away is told of like a save. Returns the
    // keys whose own copies are to be renamed on the mouse: all of them,
    // but those that get the save.
    QList<int> Rename(const QString& oldName, const QString& newName, const QList<int>& keys);
    // An imported configuration is about to go to the shown mouse, whose
    // keys will show the macros names: the import is the user's latest
    // word, so no save kept or waiting for them goes over it. The end of
    // those saves is on disk before the import goes, so that no later start
    // sends one over it; false, with everything as it was, when it cannot be
    // written: the import must not go then.
    bool EndSavesForImport(const QStringList& names);
    // The import that EndSavesForImport prepared reached the mouse, or not:
    // then the saves it ended are kept again. False when their note cannot
    // be written again: later writes try again, the program's end too.
    bool ImportEnded(bool reached);
    // The macro was deleted: nothing of it is sent or kept any more.
    void Forget(const QString& name);

private:
    // While the pages are left nothing is queued: the macro stays unsent.
    void Queue(const QString& name, const QList<int>& keys);
    // The keys of the record shown that show a kept save of the shown mouse
    // get it, or count as holding it, or rebuild its file; once the device's
    // own record of a reported profile is shown and the mouse is known.
    void Settle();
    void SettleShownKeys(const MouseIdentity& mouse, const QString& name, const KeysByMacro& shown);
    // The shown profile holds the last save of name; the save is forgotten
    // once no profile is waited for any more.
    void Credit(const MouseIdentity& mouse, const QString& name);
    // The profiles of the shown mouse count for its kept save of name: the
    // mouse tells itself apart, or the save was made in this opening.
    bool ProfilesCount(const MouseIdentity& mouse, const QString& name) const;
    // The one rule of every write of a kept save to a key, events or loop
    // value, for every mouse: the kept save, whose file is file, may go over
    // the copy on key of the shown record when that copy is one the save is
    // known to replace, or the save itself under an older name.
    static bool GoesOver(const KeptMacroSave& save, const MacroFileSave& file, const FlashDataMap& record, int key);
    // The keys among keys whose copy on the record held the save may go over.
    QList<int> KeysGoneOver(const KeptMacroSave& save, const MacroFileSave& file, const QList<int>& keys) const;
    // The keys among keys whose copy is not the save, with its loop value:
    // the keys that still lack it.
    static QList<int> KeysLacking(const MacroFileSave& save, const QList<int>& keys);
    // The keys among shown that show a copy of the kept save.
    static QList<int> KeysShowingSave(const KeptMacroSave& save, const KeysByMacro& shown);
    // The file of name (save, as read) may replace the device's copy: the
    // save was made in this run (the macro page sends the rows it saved), or
    // the file is whole.
    bool Sendable(const QString& name, const MacroFileSave& save) const;
    // A save whose file is missing or damaged is forgotten: its remains
    // never replace the device's copy.
    void ForgetUnsendable(const QString& name);
    void RemoveSaves(const QString& name);
    // The saves of name are copied under copyName, in place of any kept
    // under that name.
    void CopySaves(const QString& name, const QString& copyName);
    // Drops the saves of a rename that ended between its note and the
    // file's move, or between the move and its end: the save whose file is
    // there counts.
    void EndInterruptedRenames();
    // The mouse's save of name is forgotten once no profile is waited for
    // any more.
    void DropIfHeldEverywhere(const MouseIdentity& mouse, const QString& name);
    // Writes the save to key, whose copy on record it may go over.
    static void SendSaveToKey(const QString& name, const MacroFileSave& save, const FlashDataMap& record, int key);
    // Sends one macro's download; false when the device would not take it.
    bool Send(const QString& name, const QList<int>& keys);
    // Tells the user, once the handler that found it has returned, unless
    // a notice of it is open or the pages are left by then.
    void TellLater();
    // Writes the kept saves when they changed; false when the file does not
    // hold them as they are here. OrUndo: else they go back to before.
    bool Store();
    bool StoreOrUndo(KeptSaveTable before);

    // The import's saves and downloads as they were before it.
    void UndoImport();
    // The file still holds a save of the mouse that the import brings.
    bool StoredSaveBroughtBy(const MouseIdentity& mouse, const QStringList& names) const;

    // The mouse's kept save of name, if any.
    KeptMacroSave* Find(const MouseIdentity& mouse, const QString& name);
    // A save kept before its mouse was known belongs to the first mouse of
    // its model shown.
    void AdoptSaves(const MouseIdentity& mouse);
    // Lists the profiles of a save that every profile lacks, once their
    // number is known.
    void ListLackingProfiles(KeptMacroSave& save) const;

    PageHooks m_Hooks;
    QMap<QString, QList<int>> m_Waiting; // macro name -> keys, in the order queued
    QSet<QString> m_Untold;              // saves waiting whose missed download was not told yet
    QSet<QString> m_SavedThisRun;        // the macro page holds the rows of their last save
    QSet<QString> m_MadeThisOpening;     // their save of the shown mouse was first kept in this opening
    std::pair<QString, QString> m_RenameNoted; // noted, its file not moved yet
    KeptSaveTable m_Kept;                // as on disk, changed first here
    KeptSaveTable m_Stored;              // what the file holds
    int m_Profile = -1;                  // -1: not reported since the device was opened
    int m_ProfileCount = 0;
    bool m_DeviceRecordShown = false;    // the page shows the device's record of m_Profile
    bool m_Left = false;
    bool m_Telling = false;
    struct ImportUndo
    {
        KeptSaveTable kept;
        QMap<QString, QList<int>> waiting;
        QSet<QString> untold;
    };
    std::optional<ImportUndo> m_BeforeImport; // between EndSavesForImport and ImportEnded
    QTimer m_Spacing;
};
