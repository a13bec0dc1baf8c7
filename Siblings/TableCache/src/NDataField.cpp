/*
 * Tells known and text field types apart and describes one field, whose blob mark can be changed
 * on text fields only.
 */
#include "TableCache/NDataField.h"

bool IsKnownDataFieldType(int type)
{
    return type == NFT_FixedText || type == NFT_Integer || type == NFT_Double || type == NFT_Text;
}

bool IsTextDataFieldType(int type)
{
    return type == NFT_FixedText || type == NFT_Text;
}

NDataField::NDataField(std::string name, int type, int width)
    : m_name(std::move(name)), m_type(type), m_width(width)
{
}

int NDataField::SetUpdateAsBlobFiled(int on)
{
    // A numeric field refuses even switching the mark off.
    if (!IsTextField())
        return 0;
    m_blob = on != 0;
    return 1;
}
