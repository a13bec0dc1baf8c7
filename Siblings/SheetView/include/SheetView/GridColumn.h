// The columns of a sheet view and its fixed (non-scrolling) left part.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SheetView/GridCell.h"

// The settings of one column. It holds no cell values and does not notify the grid: after a width
// change the caller runs HeaderChange so that the header leaves take the new width and the window
// repaints.
class CGridColumn {
public:
    CGridColumn() = default;
    CGridColumn(std::string caption, int width, int alignment)
        : m_caption(std::move(caption)), m_width(width), m_alignment(alignment) {}

    // The name the column was added with.
    const std::string& GetCaption() const { return m_caption; }
    void SetCaption(const std::string& caption) { m_caption = caption; }
    int GetWidth() const { return m_width; }
    // A negative width becomes 0, which hides the column's cells without changing its index.
    void SetWidth(int width) { m_width = width < 0 ? 0 : width; }
    // Alignment of the cell texts: 0 left, 1 right, 2 centred.
    int GetAlignment() const { return m_alignment; }
    void SetAlignment(int alignment) { m_alignment = alignment; }
    int GetWordWrap() const { return m_wordWrap; }
    // This and the other on/off setters store exactly 0 or 1, whatever nonzero value is passed.
    void SetWordWrap(int on) { m_wordWrap = on ? 1 : 0; }
    GridEditStyle GetEditStyle() const { return m_editStyle; }
    void SetEditStyle(GridEditStyle style) { m_editStyle = style; }
    const std::vector<std::string>& GetPickList() const { return m_pickList; }
    void SetPickList(const std::vector<std::string>& items) { m_pickList = items; }
    int GetTabStop() const { return m_tabStop; }
    void SetTabStop(int on) { m_tabStop = on ? 1 : 0; }
    int GetReadOnly() const { return m_readOnly; }
    void SetReadOnly(int on) { m_readOnly = on ? 1 : 0; }
    int GetVisible() const { return m_visible; }
    void SetVisible(int on) { m_visible = on ? 1 : 0; }

private:
    std::string m_caption;
    int m_width = 64;
    int m_alignment = 0;
    int m_wordWrap = 0;
    GridEditStyle m_editStyle = geSimple;
    // Handed out by the grid's default GetEditList.
    std::vector<std::string> m_pickList;
    int m_tabStop = 1;
    int m_readOnly = 0;
    // A hidden column keeps its index, but the grid gives it no room when it places or hit-tests
    // cells.
    int m_visible = 1;
};

// The ordered columns of a grid, owned by it.
class CGridColumns {
public:
    CGridColumns() = default;
    CGridColumns(const CGridColumns&) = delete;
    CGridColumns& operator=(const CGridColumns&) = delete;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    // Column i; an index out of range throws std::out_of_range.
    CGridColumn& operator[](int i) { return *m_items.at(static_cast<size_t>(i)); }
    // A negative index turns into a huge size_t in the cast, so at() rejects it as well.
    const CGridColumn& operator[](int i) const { return *m_items.at(static_cast<size_t>(i)); }
    // The form for an index that may be out of range: it answers null where operator[] throws.
    CGridColumn* GetAt(int i) { return i >= 0 && i < GetSize() ? m_items[static_cast<size_t>(i)].get() : nullptr; }
    CGridColumn* Add(const std::string& caption, int width, int alignment);
    void RemoveAt(int i);
    // Destroys the columns, so pointers obtained from Add or GetAt must not be used afterwards.
    void RemoveAll() { m_items.clear(); }

private:
    // Held by pointer so that a CGridColumn stays at its address when the vector grows or another
    // column is removed.
    std::vector<std::unique_ptr<CGridColumn>> m_items;
};

// The fixed columns on the left.
class CGridFixed {
public:
    int GetCount() const { return m_count; }
    // A negative count is stored as 0.
    void SetCount(int count) { m_count = count < 0 ? 0 : count; }
    int GetFlat() const { return m_flat; }
    void SetFlat(int flat) { m_flat = flat ? 1 : 0; }
    int GetGridColor() const { return m_gridColor; }
    void SetGridColor(int on) { m_gridColor = on ? 1 : 0; }

private:
    int m_count = 0;
    int m_flat = 0;
    int m_gridColor = 0;
};
