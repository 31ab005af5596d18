/*
 * Implements the message hub as one lazily created object whose Emit methods pass their arguments
 * unchanged to the signal of the same name, so a sender needs only GetInstance(). The constructor
 * registers the record types before any connection can deliver them. Most Emit methods return
 * nothing. EmitMacroSaving and EmitMacroRenaming hand their receivers a pointer to a local answer
 * and return it after the emission, which works only because those two signals are connected
 * directly: each slot runs inside the emit, while the local still exists.
 */
#include "core/PostMsg.h"

PostMsg::PostMsg()
{
    // Without these a queued emission of a record is dropped with nothing
    // but a warning.
    qRegisterMetaType<FlashDataMap>();
    qRegisterMetaType<DeviceAllInfo>();
    // Only the pointer is registered, so a queued delivery carries the address and never the
    // record behind it.
    qRegisterMetaType<DongleRGB*>();
}

PostMsg* PostMsg::GetInstance()
{
    // C++11 makes this initialisation thread-safe, so a first call from the GUI thread and the
    // device thread at once still creates a single hub.
    static PostMsg* const instance = new PostMsg;
    return instance;
}

// Each forwarder adds nothing to its signal. Over a queued connection Qt copies the arguments into
// the posted event, which is why their types must be registered.
void PostMsg::EmitChangeMainDialog(int index) { emit SigChangeMainDialog(index); }
void PostMsg::EmitChangeSize(int index) { emit SigChangeSize(index); }
void PostMsg::EmitUpDataConfigUI(int ToTalItem, int SelectIndex, bool ItemEnable) { emit SigUpDataConfigUI(ToTalItem, SelectIndex, ItemEnable); }
// The record is taken by value, so the caller may change its own copy as soon as the emission
// returns.
void PostMsg::EmitUpDataLightUIButton(FlashDataMap DataMap) { emit SigUpDataLightUIButton(DataMap); }
void PostMsg::EmitUpDataLightLight(FlashDataMap DataMap) { emit SigUpDataLightLight(DataMap); }
void PostMsg::EmitUpDataLightSensor(FlashDataMap DataMap) { emit SigUpDataLightSensor(DataMap); }
void PostMsg::EmitUpDataLightUIA(FlashDataMap DataMap) { emit SigUpDataLightUIA(DataMap); }
void PostMsg::EmitUpDataSensorUIB(FlashDataMap DataMap) { emit SigUpDataSensorUIB(DataMap); }
void PostMsg::EmitUpDataButtonUIC(FlashDataMap DataMap) { emit SigUpDataButtonUIC(DataMap); }
void PostMsg::EmitButtonToMacro(FlashDataMap DataMap, int KeyNumer) { emit SigButtonToMacro(DataMap, KeyNumer); }
void PostMsg::EmitSelectMouseInfo(DeviceAllInfo SelectInfo) { emit SigSelectMouseInfo(SelectInfo); }
void PostMsg::EmitMouseOffLineo(int index) { emit SigMouseOffLineo(index); }
void PostMsg::EmitDeviceBeingRead() { emit SigDeviceBeingRead(); }
void PostMsg::EmitMainPageChange() { emit SigMainPageChange(); }
void PostMsg::EmitSecondPageChange() { emit SigSecondPageChange(); }
void PostMsg::EmitUpPageLight() { emit SigUpPageLight(); }
void PostMsg::EmitAddMacroButton() { emit SigAddMacroButton(); }
void PostMsg::EmitDeleteMacroButton(QString MacroName) { emit SigDeleteMacroButton(MacroName); }
void PostMsg::EmitMacroDownLoadData(QString MacroName, int index) { emit SigMacroDownLoadData(MacroName, index); }
bool PostMsg::EmitMacroSaving(QString MacroName)
{
    // Preset true: with no slot connected, or no slot objecting, the save goes ahead.
    bool noted = true;
    // Every connected slot has run by the time this returns, in connection order. The value left
    // by the last of them is the answer.
    emit SigMacroSaving(MacroName, &noted);
    return noted;
}
void PostMsg::EmitUpDataMacro(QString MacroName, int index) { emit SigUpDataMacro(MacroName, index); }
void PostMsg::EmitUpDataParam(int index) { emit SigUpDataParam(index); }
void PostMsg::EmitUpDataReportRate(int index) { emit SigUpDataReportRate(index); }
void PostMsg::EmitUpDataDPI(int index) { emit SigUpDataDPI(index); }
void PostMsg::EmitUpDataDPILed(FlashDataMap DataMap) { emit SigUpDataDPILed(DataMap); }
void PostMsg::EmitTimerStop() { emit SigTimerStop(); }
void PostMsg::EmitButtonEnable(int index) { emit SigButtonEnable(index); }
void PostMsg::EmitLabelText(int index, QString Text) { emit SigLabelText(index, Text); }
void PostMsg::EmitLabelTextB(QString TextA, QString Text) { emit SigLabelTextB(TextA, Text); }
void PostMsg::EmitCloseUpdate() { emit SigCloseUpdate(); }
void PostMsg::EmitProgress(int index, int value) { emit SigProgress(index, value); }
void PostMsg::EmitBattery(bool IsCharg, int Number, bool IsText) { emit SigBattery(IsCharg, Number, IsText); }
void PostMsg::EmitAutoRepair(int index) { emit SigAutoRepair(index); }
void PostMsg::EmitAutoRepairProgress(int index) { emit SigAutoRepairProgress(index); }
void PostMsg::EmitChangeLanguage(int index) { emit SigChangeLanguage(index); }
void PostMsg::EmitLanguageSameA(int index) { emit SigLanguageSameA(index); }
void PostMsg::EmitLanguageSameB(int index) { emit SigLanguageSameB(index); }
void PostMsg::EmitCloseOffOnline() { emit SigCloseOffOnline(); }
void PostMsg::EmitSetMacroPage() { emit SigSetMacroPage(); }
void PostMsg::EmitStartRecord(int index) { emit SigStartRecord(index); }
void PostMsg::EmitUpDateButton(bool IsHide) { emit SigUpDateButton(IsHide); }
bool PostMsg::EmitMacroRenaming(QString Rename, QString Name)
{
    // As in EmitMacroSaving: true unless a directly connected slot clears it during the emission.
    bool noted = true;
    emit SigMacroRenaming(Rename, Name, &noted);
    return noted;
}
void PostMsg::EmitMacroRename(QString Rename, QString Name) { emit SigMacroRename(Rename, Name); }
void PostMsg::EmitSetver(int index) { emit SigSetver(index); }
void PostMsg::EmitCloseProgress() { emit SigCloseProgress(); }
// Only the address travels, so a slot must not keep it after it returns.
void PostMsg::EmitRGBValue(DongleRGB* Rgb) { emit SigRGBValue(Rgb); }
void PostMsg::EmitLongRangeMode(bool Select) { emit SigLongRangeMode(Select); }
void PostMsg::EmitForm() { emit SigForm(); }
void PostMsg::EmitFormB() { emit SigFormB(); }
void PostMsg::EmitEnterKey() { emit SigEnterKey(); }
void PostMsg::EmitFormReset() { emit SigFormReset(); }
void PostMsg::EmitHideModel(int index) { emit SigHideModel(index); }
void PostMsg::EmitContinue(int index) { emit SigContinue(index); }
void PostMsg::EmitMouseIndex(int index) { emit SigMouseIndex(index); }
void PostMsg::EmitUpdateStart() { emit SigUpdateStart(); }
void PostMsg::EmitCheckUpdate() { emit SigCheckUpdate(); }
void PostMsg::EmitRepairCheckUpdate() { emit SigRepairCheckUpdate(); }
void PostMsg::EmitSetNewVer() { emit SigSetNewVer(); }
void PostMsg::EmitLightToFrom(int index) { emit SigLightToFrom(index); }
void PostMsg::EmitButtonCheck() { emit SigButtonCheck(); }
void PostMsg::EmitAllLanguage(int Index) { emit SigAllLanguage(Index); }
