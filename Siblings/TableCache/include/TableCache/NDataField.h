// A field (column) of a data set: its name, type code and width.
#pragma once

#include <string>

// Field type codes.
//  - 1  text of a given width (the width is recorded, not enforced: values
//       are never cut, so no character is split);
//  - 3  32-bit integer;
//  - 6  double;
//  - 15 text of any length.
// A blob is a text field (1 or 15) marked with SetUpdateAsBlobFiled: its
// cells hold bytes, which may include NUL and need not be UTF-8.
enum NDataFieldType : int {
    NFT_FixedText = 1,
    NFT_Integer = 3,
    NFT_Double = 6,
    NFT_Text = 15,
};

bool IsKnownDataFieldType(int type);
bool IsTextDataFieldType(int type);

class NDataField {
public:
    NDataField(std::string name, int type, int width);

    const std::string& GetFieldName() const { return m_name; }
    int GetFieldType() const { return m_type; }
    int GetDataType() const { return m_type; }
    int GetFieldWidth() const { return m_width; }
    bool IsTextField() const { return IsTextDataFieldType(m_type); }

    bool IsUpdateAsBlobFiled() const { return m_blob; }
    // Marks (on != 0) or unmarks the field as a blob; only a text field can
    // be one. 1 on success, 0 for a numeric field.
    int SetUpdateAsBlobFiled(int on);

private:
    std::string m_name;
    int m_type;
    int m_width;
    bool m_blob = false;
};
