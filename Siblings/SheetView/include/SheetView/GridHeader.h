// The column header of a sheet view: a tree of sections. Top-level sections
// stand side by side; a section with nested sections is a group whose
// caption spans them. The sections without nested sections (the leaves), in
// order from left to right, belong to the columns in order; SynchronizeSections
// makes them match.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CGridHeaderSection;
class CSheetViewCtrl;

// An ordered list of sections that owns them.
class CGridHeaderSections {
public:
    explicit CGridHeaderSections(CGridHeaderSection* owner = nullptr) : m_owner(owner) {}
    CGridHeaderSections(const CGridHeaderSections&) = delete;
    CGridHeaderSections& operator=(const CGridHeaderSections&) = delete;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    // Section i. A list shorter than i + 1 is first extended with empty
    // sections, so that code placing column after column can address the
    // section of the column it has just added. A negative index gives null.
    CGridHeaderSection* GetSection(int i);
    const CGridHeaderSection* GetSection(int i) const;
    CGridHeaderSection* operator[](int i) { return GetSection(i); }
    // Appends a new empty section and answers it.
    CGridHeaderSection* Add();
    void RemoveAt(int i);
    void RemoveAll();

    // The section that owns this list (null for the header's top level).
    CGridHeaderSection* GetOwner() const { return m_owner; }

private:
    CGridHeaderSection* m_owner;
    std::vector<std::unique_ptr<CGridHeaderSection>> m_items;
};

class CGridHeaderSection {
public:
    explicit CGridHeaderSection(CGridHeaderSection* parent = nullptr) : m_parent(parent), m_sections(this) {}

    const std::string& GetCaption() const { return m_caption; }
    void SetCaption(const std::string& caption) { m_caption = caption; }
    // 0 left, 1 right, 2 centred.
    int GetAlignment() const { return m_alignment; }
    void SetAlignment(int alignment) { m_alignment = alignment; }
    int GetWordWrap() const { return m_wordWrap; }
    void SetWordWrap(int on) { m_wordWrap = on ? 1 : 0; }
    // A leaf's width is its column's (set by synchronisation); a group's is
    // the sum of its sections'.
    int GetWidth() const;
    void SetWidth(int width) { m_width = width; }

    // Nested sections; Add appends one.
    CGridHeaderSections& GetSections() { return m_sections; }
    const CGridHeaderSections& GetSections() const { return m_sections; }
    CGridHeaderSection* Add() { return m_sections.Add(); }
    CGridHeaderSection* GetParent() const { return m_parent; }
    bool IsLeaf() const { return m_sections.GetSize() == 0; }
    // Levels below and including this section (1 for a leaf).
    int GetLevelCount() const;

private:
    CGridHeaderSection* m_parent;
    std::string m_caption;
    int m_alignment = 0;
    int m_wordWrap = 0;
    int m_width = 64;
    CGridHeaderSections m_sections;
};

class CGridHeader {
public:
    explicit CGridHeader(CSheetViewCtrl* grid) : m_grid(grid) {}
    CGridHeader(const CGridHeader&) = delete;
    CGridHeader& operator=(const CGridHeader&) = delete;

    CGridHeaderSections& GetSections() { return m_sections; }
    const CGridHeaderSections& GetSections() const { return m_sections; }

    void SetFlat(int flat) { m_flat = flat ? 1 : 0; }
    int GetFlat() const { return m_flat; }
    // Height of one level of sections, in pixels (17 by default).
    void SetSectionHeight(int height) { m_sectionHeight = height; }
    int GetSectionHeight() const { return m_sectionHeight; }
    // Number of levels (1 with no sections) and the whole header's height.
    int GetLevelCount() const;
    int GetHeight() const { return GetLevelCount() * m_sectionHeight; }

    // The leaves in order from left to right.
    std::vector<CGridHeaderSection*> GetLeaves();
    // Makes the leaves match the columns: a column without a leaf gets a new
    // top-level section captioned with the column's caption, leaves beyond
    // the last column are removed (a group left empty goes too), and every
    // leaf takes its column's width.
    void SynchronizeSections();

private:
    CSheetViewCtrl* m_grid;
    CGridHeaderSections m_sections;
    int m_flat = 0;
    int m_sectionHeight = 17;
};
