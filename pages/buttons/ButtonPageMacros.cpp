// The button page's macro list and the keys bound to macros.

#include "pages/buttons/Buttoninterface.h"

#include "core/ConfigIni.h"
#include "core/PostMsg.h"
#include "device/DeviceIdentification.h"
#include "device/DeviceState.h"
#include "device/Senders.h"
#include "pages/buttons/ButtonFunctionTables.h"
#include "pages/buttons/ButtonMacroFiles.h"
#include "pages/buttons/MacroDownloads.h"
#include "pages/buttons/Ui_Buttoninterface.h"
#include "pages/macro/MacroNames.h"
#include "pages/macro/MacroNotice.h"
#include "widgets/DialogFamily.h"
#include "widgets/FormStyles.h"

#include <QButtonGroup>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The list keeps room for seven rows: fewer macros are padded with hidden rows.
constexpr int kMacroListRows = 7;

// The device key of each default function button, in the order the key
// selectors are examined.
const char* const kDefaultButtonOfKey[] = {"LeftKey_3", "RightKey_3", "MidKey", "BackKey_2", "ForWardKey",
                                           "VolumeUp_8"};

} // namespace

// Called once from the constructor. The container gets a fixed-size layout and replaces the form's
// scroll contents, so every row FillMacroButtons adds goes into the list scrolled by scrollArea_7.
void Buttoninterface::BuildMacroButtons()
{
    m_MacroContainer = new QWidget(this);
    m_MacroContainer->setFixedSize(205, 220);
    m_MacroContainer->setStyleSheet("background-color:transparent;border:none;");
    m_MacroLayout = new QVBoxLayout(m_MacroContainer);
    m_MacroLayout->setSizeConstraint(QLayout::SetFixedSize);
    ui->scrollArea_7->setWidget(m_MacroContainer);
    // The form's pointer is moved to the new container so that it names the widget actually shown.
    ui->scrollAreaWidgetContents_7 = m_MacroContainer;
    FillMacroButtons();
}

// The list is rebuilt from the macro folder. Every button goes, hidden placeholders included,
// because makeButton lists each one in MacroButtons. Qt drops a deleted button from its group and
// layout.
void Buttoninterface::SlotAddMacroButton()
{
    qDeleteAll(MacroButtons);
    MacroButtons.clear();
    FillMacroButtons();
}

void Buttoninterface::FillMacroButtons()
{
    const QString sheet = "QToolButton{color: rgb(" + ButtonColorText + ";);border-image: " + StyleUrl(PicturePath
                          + "CMenuTitle.png") + ";}QToolButton:hover{background-image: none;}"
                          "QToolButton:checked{border-image: " + StyleUrl(PicturePath + "CMenuTitleChecked.png")
                          + ";}";
    QFont font("微软雅黑");
    font.setPointSize(9);
    // Each button made here is laid out, kept in MacroButtons and checkable, but is not yet part
    // of FunctionGroup.
    const auto makeButton = [&](const QString& text, int height) {
        auto* button = new QToolButton(m_MacroContainer);
        button->setText(text);
        button->setStyleSheet(sheet);
        button->setFont(font);
        button->setMinimumSize(174, height);
        button->setCheckable(true);
        m_MacroLayout->addWidget(button);
        MacroButtons << button;
        return button;
    };
    // Only named macros join FunctionGroup and reach slotButtonClicked, so only one of them can be
    // checked at a time alongside the other function buttons.
    const QStringList names = ListMacroNames(MacroFolder());
    for (const QString& name : names) {
        QToolButton* button = makeButton(name, 22);
        FunctionGroup->addButton(button);
        connect(button, SIGNAL(clicked(bool)), this, SLOT(slotButtonClicked(bool)));
    }
    // Padding is added only when at least one macro exists. For example, three macros get four
    // hidden rows of height 23, nine macros get none, and an empty folder gives no rows at all.
    if (!names.isEmpty()) {
        for (int i = names.size(); i < kMacroListRows; ++i) {
            QToolButton* placeholder = makeButton(QString(), 23);
            placeholder->setEnabled(false);
            placeholder->hide();
        }
    }
}

void Buttoninterface::slotButtonClicked(bool checked)
{
    if (!checked)
        return;
    // SelectedKey gives a negative value when no selector is chosen. Neither the refusal check nor
    // the load runs then.
    auto* button = qobject_cast<QToolButton*>(sender());
    const int key = SelectedKey();
    // A refused click returns before BackToIdle, so the open panels stay as they are.
    if (key >= 0 && RefusedForLastLeftClick(key, false))
        return;
    MacroBlock block;
    // With no button, no key or sending disabled, the load counts as Unreadable. That case shows
    // no notice and sends nothing.
    const MacroBlockLoad load =
        button && key >= 0 && g_SendEnabled ? LoadMacroBlock(button->text(), &block) : MacroBlockLoad::Unreadable;
    if (load == MacroBlockLoad::TooManyEvents || load == MacroBlockLoad::Damaged) {
        MacroNotice notice(load == MacroBlockLoad::Damaged ? MacroMessage::FileDamaged : MacroMessage::TooManyEvents);
        RunNotice(notice);
    } else if (load == MacroBlockLoad::Loaded) {
        const QString name = button->text();
        const int loop = ReadMacroLoopValue(name);
        // Type 6 marks a macro binding, the same value ShowKeyAssignment reads. The key goes in
        // Param1 and the loop value read for this macro goes in Param2.
        const ButtonFunction function{6, static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(loop)};
        // The label and the cached assignment change only when the send reports success, so a
        // failed send leaves the selector showing its old function.
        if (SendButtonMacro(key, &function, &block)) {
            SelectorOfKey(key)->setText(MacroPrefix + name);
            StoreKeyAssignment(key, 6, key, loop);
        }
    }
    BackToIdle();
}

// Strips NUL characters, then keeps only labels that begin with MacroPrefix and returns them
// without it. For example, with a prefix of "M-", the label "M-Fire" gives "Fire" and "Left" gives
// an empty string. With an empty prefix every label counts as a macro name.
QString Buttoninterface::MacroNameOfLabel(const QString& label) const
{
    QString name = QString(label).remove(QChar(0));
    if (MacroPrefix.isEmpty())
        return name;
    return name.startsWith(MacroPrefix) ? name.mid(MacroPrefix.size()) : QString();
}

QList<int> Buttoninterface::KeysShowingMacro(const QString& name) const
{
    // An empty name returns no keys, so labels that are not macros never match.
    return name.isEmpty() ? QList<int>() : KeysByMacro().value(name);
}

QHash<QString, QList<int>> Buttoninterface::KeysByMacro() const
{
    QHash<QString, QList<int>> keys;
    for (int row = 0; row < SelectorCount; ++row) {
        // A macro bound to several keys collects every one of them, in selector row order.
        const QString name = MacroNameOfLabel(Button(kSelectorNames[row])->text());
        if (!name.isEmpty())
            keys[name] << kSelectorKeys[row];
    }
    return keys;
}

void Buttoninterface::SlotDeleteMacroButton(QString MacroName)
{
    const QString deleted = MacroNameOfLabel(MacroName);
    m_MacroDownloads->Forget(deleted);
    const QString group = ModelGroup(g_CurrentDevice.Snapshot().ModelIndex);
    // Each key that showed the deleted macro is checked on its selector and on its default
    // function button, its key events are zeroed, and the model's KeyParam entry for that key
    // (numbered from 1) picks the replacement.
    for (int key : KeysShowingMacro(deleted)) {
        QToolButton* selector = SelectorOfKey(key);
        selector->setChecked(true);
        Button(kDefaultButtonOfKey[key])->setChecked(true);
        {
            // The braces release the record's lock before the assignment calls below.
            auto flash = g_FlashData.Lock();
            std::memset(&flash->KeyEvents[key], 0, sizeof(KeyEventRecord));
        }
        const QStringList defaults = ConfigIni::GetInstance()->ValueList(group, "KeyParam" + QString::number(key + 1));
        // A list starting with "0x05" chooses the replacement by its length. Three entries pass
        // the third, read as hexadecimal, as a consumer key. Four entries pass the fourth as a key
        // combination. Other lengths assign nothing, and any other first entry falls back to the
        // built-in default.
        if (!defaults.isEmpty() && defaults.first() == "0x05") {
            if (defaults.size() == 3)
                AssignConsumerKey(key, defaults.at(2).toInt(nullptr, 16));
            else if (defaults.size() == 4)
                AssignKeyCombination(key, defaults.at(3));
        } else {
            AssignBuiltInDefault(key);
        }
    }
    DeselectSelectors();
    BackToIdle();
    // The whole record goes to the device once, after every affected key has been reset.
    SendFlashData();
}

void Buttoninterface::SlotMacroRenaming(QString MacroName, QString NewName, bool* noted)
{
    *noted = m_MacroDownloads->NoteRename(MacroName, NewName);
}

void Buttoninterface::SlotMacroRename(QString MacroName, QString NewName)
{
    const QList<int> keys = KeysShowingMacro(MacroName);
    // Every selector showing the old name is relabelled, whether or not a download is still
    // pending for it.
    for (int key : keys)
        SelectorOfKey(key)->setText(MacroPrefix + NewName);
    // A save the device has not received yet goes now, under the new name:
    // renaming the device's older block would bring its rows back.
    for (int key : m_MacroDownloads->Rename(MacroName, NewName, keys)) {
        // A fresh snapshot is taken for each key, and the block held for that key is sent under
        // its new name.
        const FlashDataMap record = g_FlashData.Snapshot();
        MacroBlock block = record.Macros[key];
        SetMacroBlockName(&block, NewName);
        SendButtonMacro(key, &record.Buttons[key], &block);
    }
}

void Buttoninterface::SlotMacroSaving(QString MacroName, bool* noted)
{
    *noted = m_MacroDownloads->NoteSave(MacroName, KeysShowingMacro(MacroName));
}

void Buttoninterface::SlotUpDataMacro(QString MacroName, int index)
{
    // The keys are taken now: the user may choose, rename or leave before
    // the download goes out.
    if (index == 0)
        m_MacroDownloads->QueueSave(MacroName, KeysShowingMacro(MacroName));
    else if (index == 1)
        m_MacroDownloads->SendLoop(MacroName, KeysShowingMacro(MacroName));
}

void Buttoninterface::SendMacrosBeforeLeaving()
{
    m_MacroDownloads->SendBeforeLeaving();
}

void Buttoninterface::TellMacroSavedHere()
{
    MacroNotice notice(MacroMessage::SavedHereForTheMouse);
    RunNotice(notice);
}
