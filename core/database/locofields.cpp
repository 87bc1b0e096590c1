// Values of the record's numeric fields, by the field's place in the record.
#include "locofields.h"

#include "fieldtext.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The record is packed: its numbers are reached by copying, never through a typed pointer.
const unsigned char *FieldBytes(const LocoRecord &record, const LocoField &field) {
    // Counts in bytes from the start of the record, so the offset must be a byte offset.
    return reinterpret_cast<const unsigned char *>(&record) + field.offset;
}

unsigned char *FieldBytes(LocoRecord &record, const LocoField &field) {
    return reinterpret_cast<unsigned char *>(&record) + field.offset;
}

}  // namespace

// Limits before converting, since a double outside the range of int16_t has no defined conversion:
// 40000 becomes 32767. The fraction is dropped, so 2.9 becomes 2.
int16_t ToCount(double value) {
    return static_cast<int16_t>(std::clamp(value, double{INT16_MIN}, double{INT16_MAX}));
}

double GetRecordValue(const LocoRecord &record, const LocoField &field) {
    if (field.type == FieldType::Count) {
        int16_t nValue;
        // The size copied must match the stored type: two bytes for a count, a whole double
        // otherwise.
        std::memcpy(&nValue, FieldBytes(record, field), sizeof nValue);
        return nValue;
    }
    double dValue;
    std::memcpy(&dValue, FieldBytes(record, field), sizeof dValue);
    return dValue;
}

// Goes through the field's text to get the number as the user sees it: 12.346 with 2 decimals
// gives 12.35. A key that LOCO_FIELDS does not hold gives 0.
double ShownRecordValue(const LocoRecord &record, LocoFieldKey key) {
    for (const LocoField &field : LOCO_FIELDS) {
        if (field.key == key) {
            char text[FIELD_TEXT_SIZE];
            FormatFieldNumber(GetRecordValue(record, field), field.decimals, text);
            return ParseFieldNumber(text);
        }
    }
    return 0;
}

// A count may be stored changed, because ToCount limits and truncates it; other fields keep the
// value exactly.
void SetRecordValue(LocoRecord &record, const LocoField &field, double value) {
    if (field.type == FieldType::Count) {
        const int16_t nValue = ToCount(value);
        std::memcpy(FieldBytes(record, field), &nValue, sizeof nValue);
        return;
    }
    std::memcpy(FieldBytes(record, field), &value, sizeof value);
}
