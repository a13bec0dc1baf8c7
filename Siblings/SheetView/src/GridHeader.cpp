/*
 * Keeps the tree of header sections and fits its leaves to the grid's columns. Widths and level
 * counts are computed by recursion on request, so they need no updating when the tree changes.
 * SynchronizeSections trims or appends leaves first and then copies the column widths into them.
 */
#include "SheetView/GridHeader.h"

#include <algorithm>

#include "SheetView/SheetViewCtrl.h"

CGridHeaderSection* CGridHeaderSections::GetSection(int i)
{
    if (i < 0)
        return nullptr;
    // Asking for section 2 of an empty list creates sections 0, 1 and 2; the const overload
    // answers null instead.
    while (GetSize() <= i)
        Add();
    return m_items[static_cast<size_t>(i)].get();
}

const CGridHeaderSection* CGridHeaderSections::GetSection(int i) const
{
    return i >= 0 && i < GetSize() ? m_items[static_cast<size_t>(i)].get() : nullptr;
}

CGridHeaderSection* CGridHeaderSections::Add()
{
    // The list's owner becomes the new section's parent, null at the top level.
    m_items.push_back(std::make_unique<CGridHeaderSection>(m_owner));
    return m_items.back().get();
}

void CGridHeaderSections::RemoveAt(int i)
{
    if (i >= 0 && i < GetSize())
        m_items.erase(m_items.begin() + i);
}

void CGridHeaderSections::RemoveAll() { m_items.clear(); }

int CGridHeaderSection::GetWidth() const
{
    if (IsLeaf())
        return m_width;
    int sum = 0;
    for (int i = 0; i < m_sections.GetSize(); ++i)
        sum += m_sections.GetSection(i)->GetWidth();
    return sum;
}

// The deepest nested branch decides: a group holding a leaf and a group of leaves has 3 levels.
int CGridHeaderSection::GetLevelCount() const
{
    int below = 0;
    for (int i = 0; i < m_sections.GetSize(); ++i)
        below = std::max(below, m_sections.GetSection(i)->GetLevelCount());
    return below + 1;
}

int CGridHeader::GetLevelCount() const
{
    int levels = 1;
    for (int i = 0; i < m_sections.GetSize(); ++i)
        levels = std::max(levels, m_sections.GetSection(i)->GetLevelCount());
    return levels;
}

namespace {

// Depth first, so the order of the output is the left-to-right order that pairs leaves with
// columns.
void CollectLeaves(CGridHeaderSections& list, std::vector<CGridHeaderSection*>& out)
{
    for (int i = 0; i < list.GetSize(); ++i) {
        CGridHeaderSection* s = list.GetSection(i);
        if (s->IsLeaf())
            out.push_back(s);
        else
            CollectLeaves(s->GetSections(), out);
    }
}

// Removes the last leaf of the list's subtree and any group it leaves empty.
bool RemoveLastLeaf(CGridHeaderSections& list)
{
    for (int i = list.GetSize() - 1; i >= 0; --i) {
        CGridHeaderSection* s = list.GetSection(i);
        if (s->IsLeaf()) {
            list.RemoveAt(i);
            return true;
        }
        if (RemoveLastLeaf(s->GetSections())) {
            // A group that lost its last child now looks like a leaf itself. Left in place, it
            // would take a column of its own and the leaf count would not drop.
            if (s->IsLeaf())
                list.RemoveAt(i);
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<CGridHeaderSection*> CGridHeader::GetLeaves()
{
    std::vector<CGridHeaderSection*> leaves;
    CollectLeaves(m_sections, leaves);
    return leaves;
}

void CGridHeader::SynchronizeSections()
{
    CGridColumns& columns = m_grid->GetColumns();
    std::vector<CGridHeaderSection*> leaves = GetLeaves();
    // Each call lowers the leaf count by one: with 3 leaves and 1 column it runs twice.
    for (size_t n = leaves.size(); n > static_cast<size_t>(columns.GetSize()); --n)
        RemoveLastLeaf(m_sections);
    for (int c = static_cast<int>(GetLeaves().size()); c < columns.GetSize(); ++c)
        m_sections.Add()->SetCaption(columns[c].GetCaption());
    // Collected again because the removals above may have destroyed sections the old pointers
    // refer to, and new ones may have been added.
    leaves = GetLeaves();
    for (size_t c = 0; c < leaves.size(); ++c)
        leaves[c]->SetWidth(columns[static_cast<int>(c)].GetWidth());
}
