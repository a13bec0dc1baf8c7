/*
 * Copies properties from a component's property bag into the record, under the keys that
 * CComPropStair::InitProp stores for a flight. Unlike the row-based records, it reads no parameter
 * rows itself.
 */
#include "SolidForge/TBData.h"

#include "ProjectDb/ParmNames.h"
#include "QuantCore/ComProp.h"
#include "ShapeRecordRows.h"

namespace {

// Exactly one of the two member pointers is set; GetTBData takes the integer one whenever real is
// null.
struct Property {
    const char* name;
    double CTBData::*real;
    int CTBData::*integer;
};

const Property kProperties[] = {
    {"ltk", &CTBData::ltk, nullptr},   {"Ln", &CTBData::Ln, nullptr},
    {"Lhsn", &CTBData::Lhsn, nullptr}, {"lhg", &CTBData::lhg, nullptr},
    {"m", nullptr, &CTBData::m},       {"mh", nullptr, &CTBData::mh},
    {"TBGD", &CTBData::TBGD, nullptr}, {"bs", &CTBData::bs, nullptr},
    {"hs", &CTBData::hs, nullptr},     {"tbh", &CTBData::tbh, nullptr},
    {"Lmn", &CTBData::Lmn, nullptr},   {"Lln", &CTBData::Lln, nullptr},
    {"Lhn", &CTBData::Lhn, nullptr},   {CComParmsSet_ParmName::VectorID, nullptr, &CTBData::VectorID},
    {"fsjb", &CTBData::fsjb, nullptr},
};

}  // namespace

int CTBData::GetTBData(CComProp* prop)
{
    if (!prop) return 0;  // no bag, nothing read
    CPropVariant* value = nullptr;
    for (const Property& p : kProperties) {
        // A missing property leaves its field as it was. The lookup result is tested first, so a
        // pointer left from the previous key is not used.
        if (!prop->GetPropW(p.name, value) || !value) continue;
        if (p.real)
            this->*p.real = value->GetAsDouble();
        else
            this->*p.integer = value->GetAsInteger();
    }
    // kqsz is read as text, then as the integer of the text.
    if (prop->GetPropW("kqsz", value) && value) kqsz = shaperows::LeadingInt(value->GetAsString());
    // Tells only that there was a bag; it is 1 even if none of the keys was found.
    return 1;
}
