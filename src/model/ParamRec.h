#pragma once
// One drive parameter (definition and program-memory values together), its option
// list, and the fixed-capacity 1-based tables that hold them.

#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>
#include <bitset>
#include <vector>

using Availability = std::array<quint8, 4>;  // VF, PG, FL, FLPG
using FirmwareBits = std::bitset<256>;       // bit i: firmware at position i of the family

inline constexpr int OPTION_TEXT_LENGTH = 80;

// How a parameter's value is edited and sent. OSCILLOSCOPE_LIST entries keep their
// signal kind (0, 3 to 8, 12) in the same field instead.
enum class EditType : quint8 {
    Number = 0,    // signed when the minimum is negative
    Option = 1,    // one of the option list's values
    Unsigned = 2,  // a number sent as an unsigned register value
};

struct PARAM_STRING_LIST {
    int Count = 0;
    QStringList Text;           // Text[i] is option i + 1, "NN: text"
    QList<Availability> Avail;
    // The option's value. Built-in texts carry it as two decimal digits, flash files
    // in hexadecimal, so it is kept apart from the text and every reader uses this.
    QList<int> Value;

    void clear()
    {
        Count = 0;
        Text.clear();
        Avail.clear();
        Value.clear();
    }
    // 0-based index of the option with `value`, or -1.
    int indexOfValue(int value) const { return int(Value.indexOf(value)); }
};

struct PARAM_REC {
    quint16 ListNo = 0;
    QString Group;  // two characters: "20".."80", "00".."09", "U1"
    quint16 Number = 0;
    quint16 Address = 0;
    PARAM_STRING_LIST Strings;
    QString Name;      // at most 50 characters
    QString UnitText;  // at most 10 characters
    std::array<float, 4> Column{};  // program memory per control method
    float Active = 0;
    float Default = 0;
    float Min = 0;
    float Max = 0;
    float Scale = 1;
    Availability InMethod{};
    ::EditType EditType = ::EditType::Number;
    quint8 ExtraFlag = 0;
    FirmwareBits FirmwareSet;
    quint8 RunChange = 0;
    quint8 SizeDependent = 0;
    quint8 MotorDependent = 0;
    quint8 Excluded = 0;
    qint32 Advanced = 0;
};

// The signal kind of an OSCILLOSCOPE_LIST entry, kept in its edit-type field.
inline int SIGNAL_KIND(const PARAM_REC& r) { return int(r.EditType); }

inline constexpr int NAME_LENGTH = 50;
inline constexpr int UNIT_LENGTH = 10;

struct FIRMWARE_REC {
    quint8 Position = 0;
    quint32 Code = 0;  // 0 standard; hundredths (JOV6600) or tenths (WEZ6600); > 200 flash
    QString Name;      // at most 50 characters
    qint32 Family = 0;
};

struct MODEL_REC {
    quint8 Position = 0;
    qint32 SizeCode = 0;
    QString Description;  // at most 35 characters
    qint32 Family = 0;
};

// A table addressed by 1-based list number, with a fixed capacity.
template <typename Rec, int Capacity>
class OneBasedTable {
public:
    static constexpr int capacity = Capacity;

    Rec& operator[](int listNo) { return m_records.at(size_t(listNo - 1)); }
    const Rec& operator[](int listNo) const { return m_records.at(size_t(listNo - 1)); }
    int size() const { return int(m_records.size()); }
    bool full() const { return size() >= Capacity; }
    Rec& append(Rec rec = {})
    {
        m_records.push_back(std::move(rec));
        return m_records.back();
    }
    void clear() { m_records.clear(); }

    auto begin() { return m_records.begin(); }
    auto end() { return m_records.end(); }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

private:
    std::vector<Rec> m_records;
};

using ParamTable = OneBasedTable<PARAM_REC, 300>;
using OscilloscopeTable = OneBasedTable<PARAM_REC, 70>;
using FirmwareTable = OneBasedTable<FIRMWARE_REC, 250>;
using ModelTable = OneBasedTable<MODEL_REC, 100>;
