/*
 * Adds and removes owned columns; Add's pointer lasts until that column is removed, and bad
 * indexes are ignored.
 */
#include "SheetView/GridColumn.h"

CGridColumn* CGridColumns::Add(const std::string& caption, int width, int alignment)
{
    m_items.push_back(std::make_unique<CGridColumn>(caption, width, alignment));
    return m_items.back().get();
}

void CGridColumns::RemoveAt(int i)
{
    if (i >= 0 && i < GetSize())
        m_items.erase(m_items.begin() + i);
}
