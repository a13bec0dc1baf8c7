#pragma once
// CMapA2BArray: a small map from keys of type A to values of type B, kept as
// an array of items in the order they were added. There is no index: every
// lookup scans from the first item, and Add does not look for an existing
// key, so a key may occur more than once (lookups find its first item).
// Values are destroyed with their items; pointer values are not deleted,
// their owner deletes them. An index outside 0..GetSize()-1 raises the class
// library's invalid-argument exception.
#include <vector>

#include "ClassLib/InvalidArgException.h"

template <class A, class B>
class CMapA2BArray {
public:
    struct CMapItem {
        A key;
        B value;
    };

    // Appends an item at the end.
    void Add(const A& key, const B& value) { m_items.push_back(CMapItem{key, value}); }

    // Index of the first item with the key, -1 when none.
    int Find(const A& key) const
    {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].key == key) return static_cast<int>(i);
        return -1;
    }

    // 1 and the value of the first item with the key; 0 with `value` untouched.
    int Lookup(const A& key, B& value) const
    {
        const int at = Find(key);
        if (at < 0) return 0;
        value = m_items[static_cast<size_t>(at)].value;
        return 1;
    }

    const A& GetKeyAt(int index) const { return Item(index).key; }
    B GetValueAt(int index) const { return Item(index).value; }
    const CMapItem& GetAt(int index) const { return Item(index); }
    void SetValueAt(int index, const B& value) { Item(index).value = value; }

    int GetSize() const { return static_cast<int>(m_items.size()); }

private:
    const CMapItem& Item(int index) const
    {
        if (index < 0 || index >= GetSize()) AfxThrowInvalidArgException();
        return m_items[static_cast<size_t>(index)];
    }
    CMapItem& Item(int index)
    {
        if (index < 0 || index >= GetSize()) AfxThrowInvalidArgException();
        return m_items[static_cast<size_t>(index)];
    }

    std::vector<CMapItem> m_items;
};
