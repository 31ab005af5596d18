/*
 * Reads the product ids and the model count from the device description, and lists found devices
 * through a search callback. Each path found becomes a fresh offline entry carrying its firmware
 * version. The caller's take callback gets every entry with its path, so it can refresh the entry
 * by USB address or identify it. Identification splits the device's identity word into a customer
 * byte and a model id, then matches these against the "Option" CID and each model group's MID.
 */
#include "device/DeviceIdentification.h"

#include "core/ConfigIni.h"
#include "device/DeviceLibrary.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {
// Offsets into the online-check answer. Byte 6 plus the three identity bytes from 7 need a 10-byte
// answer.
constexpr int OnlineByte = 6;
constexpr int ReceiverIdByte = 7;
constexpr int ReceiverIdBytes = 3;
// Tells the library to return at most this many paths for each product id.
constexpr int MostDevicesPerSearch = 5;
}  // namespace

QStringList ProductIds::Joined() const
{
    QStringList joined;
    // Pointers keep the five lists in search order without copying them. Empty ids are dropped, so
    // they are never searched.
    for (const QStringList* list : {&usb, &wireless, &wireless2, &wireless4, &wireless8}) {
        for (const QString& pid : *list) {
            if (!pid.isEmpty())
                joined.append(pid);
        }
    }
    return joined;
}

ProductIds ReadProductIds()
{
    ConfigIni* config = ConfigIni::GetInstance();
    ProductIds ids;
    ids.vid = config->Value("Option", "VID");
    ids.usb = config->ValueList("Option", "USB_PID");
    ids.wireless = config->ValueList("Option", "Wireless_PID");
    ids.wireless2 = config->ValueList("Option", "Wireless2_PID");
    ids.wireless4 = config->ValueList("Option", "Wireless4_PID");
    ids.wireless8 = config->ValueList("Option", "Wireless8_PID");
    return ids;
}

int DeviceTotal()
{
    const QString text = ConfigIni::GetInstance()->Value("Option", "DeviceTotal");
    bool isNumber = false;
    // Trimmed, so " 3 " counts as 3. Read as a long long, so a value too large for int is capped
    // rather than rejected: "300" gives 256.
    const qlonglong total = text.trimmed().toLongLong(&isNumber);
    if (!isNumber || total <= 0)
        return 0;
    if (total <= MaxDeviceModels)
        return int(total);
    // Said once per value: the count is read at every look at the description.
    static std::atomic<qlonglong> s_Reported{0};
    // exchange stores the new value and returns the previous one, so 300 read again stays quiet,
    // while a change to 400 warns once more.
    if (s_Reported.exchange(total) != total)
        qWarning("Config.ini: DeviceTotal=%s is more models than the program can tell apart; "
                 "the first %d are used.", qPrintable(text.trimmed()), MaxDeviceModels);
    return MaxDeviceModels;
}

QString ModelGroup(int modelIndex)
{
    // Model index 0 gives "Drive1".
    return "Drive" + QString::number(modelIndex + 1);
}

int ModelIndexOfMid(int mid)
{
    ConfigIni* config = ConfigIni::GetInstance();
    const int total = DeviceTotal();
    // Models are scanned in index order, so when two groups share a MID the lower index wins.
    for (int model = 0; model < total; ++model) {
        if (mid == config->Value(ModelGroup(model), "MID").toInt())
            return model;
    }
    return -1;
}

int RateClassOfKind(std::uint8_t kind)
{
    switch (kind) {
    case 0: return 1;
    case 4: return 2;
    case 1: return 4;
    case 5: return 8;
    default: return 0;
    }
}

bool HasReceiverIdentity(const QByteArray& receiverId)
{
    // An empty array has no nonzero byte, so it counts as unknown.
    return std::any_of(receiverId.cbegin(), receiverId.cend(), [](char byte) { return byte != 0; });
}

bool HasReceiverIdentity(const DeviceAllInfo& entry)
{
    return HasReceiverIdentity(entry.ReceiverId);
}

QByteArray LibraryPath(const QString& path)
{
    // The inverse of the fromLocal8Bit conversion in NewFoundEntry.
    return path.toLocal8Bit();
}

DeviceAllInfo NewFoundEntry(const QByteArray& path, const QString& vid, const QString& pid)
{
    DeviceAllInfo entry;
    entry.Path = QString::fromLocal8Bit(path);
    entry.Vid = vid;
    entry.Pid = pid;
    // Zeroed, so a query that writes nothing gives version word 0. Bytes 8 and 9 are low and high:
    // 0x05, 0x01 give 0x0105.
    unsigned char attributes[12] = {};
    UsbFinderC_GetUsbDeviceAttribute(path.constData(), attributes);
    entry.Version = VersionText(std::uint16_t(attributes[8] | attributes[9] << 8));
    entry.Online = false;
    return entry;
}

void ForEachFoundDevice(const QString& vid, const QStringList& pids, const DeviceSearch& search,
                        const std::function<void(DeviceAllInfo& entry, const QByteArray& path)>& take)
{
    const QByteArray vidText = vid.toLocal8Bit();
    for (const QString& pid : pids) {
        // count is in and out, so it is reset before each product id's search.
        int count = MostDevicesPerSearch;
        // The temporary 8-bit pid text lives until the end of this statement, which covers the
        // call.
        char** found = search(vidText.constData(), pid.toLocal8Bit().constData(), &count);
        // Copied first: the library's array lives only until its next search.
        QList<QByteArray> paths;
        // A null array yields nothing, and null entries are skipped.
        for (int i = 0; found && i < count; ++i) {
            if (found[i])
                paths.append(QByteArray(found[i]));
        }
        for (const QByteArray& path : paths) {
            DeviceAllInfo entry = NewFoundEntry(path, vid, pid);
            // take may change the entry, but the change is lost unless take keeps a copy.
            take(entry, path);
        }
    }
}

void RefreshByUsbAddress(DeviceAllInfo& entry, const QByteArray& path, std::uint8_t* answer, int answerSize)
{
    // Cleared first, so bytes the library leaves unwritten read as offline with a zero identity.
    std::memset(answer, 0, answerSize);
    UsbFinderC_GetDeviceOnLineWithUsbAddress(path.constData(), answer);
    entry.Online = answer[OnlineByte] == 1;
    entry.ReceiverId = QByteArray(reinterpret_cast<const char*>(answer + ReceiverIdByte), ReceiverIdBytes);
}

IdentifyResult IdentifyAgainstDescription(DeviceAllInfo& entry, const QByteArray& path)
{
    UsbDeviceInfo info{};
    // info starts zero, so the query runs at least once and repeats only while the identity stays
    // zero.
    for (int i = 0; i < IdentityQueryTries && info.identity == 0; ++i)
        info = UsbFinderC_GetDeviceInfo(path.constData());

    const int total = DeviceTotal();
    entry.Kind = info.kind;
    entry.KindFlag = KindFlagOf(info.kind);
    // Preset to the unidentified marker and replaced only on ModelFound. The kind is stored
    // whatever the result.
    entry.ModelIndex = total;
    if (info.identity == 0)
        return IdentityMissing;

    // Identity 0x1234 gives customer byte 0x34 and model id 0x12.
    const int cid = info.identity & 0xFF;
    const int mid = info.identity >> 8;
    if (cid != ConfigIni::GetInstance()->Value("Option", "CID").toInt())
        return OtherCustomer;
    const int model = ModelIndexOfMid(mid);
    if (model < 0)
        return UnknownModel;
    // Only a match stores the identity. Every other result leaves entry.Identity untouched.
    entry.Identity = info.identity;
    entry.ModelIndex = model;
    return ModelFound;
}
