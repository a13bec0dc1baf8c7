/*
 * Holds the folder and item model of the bar and the rules for changing it. Folder and Item turn
 * an index into a pointer, or null for a miss, so the getters reduce to a lookup with a default.
 * AddFolder and RemoveFolder keep m_iSelFolder at -1 or on an existing folder. The model works
 * before a window exists, and a repaint is requested only when m_hWnd is set.
 */
#include "GfxOutBar/GfxOutBarCtrl.h"

#include <algorithm>
#include <utility>

IMPLEMENT_DYNAMIC(CGfxOutBarCtrl, CWnd)

BEGIN_MESSAGE_MAP(CGfxOutBarCtrl, CWnd)
END_MESSAGE_MAP()

CGfxOutBarCtrl::CBarItem::CBarItem(std::string name, int image, DWORD_PTR data)
    : cItem(std::move(name)), iImageIndex(image), dwData(data)
{
}

CGfxOutBarCtrl::CBarFolder::CBarFolder(std::string name, DWORD_PTR data) : cName(std::move(name)), dwData(data) {}

CGfxOutBarCtrl::CBarFolder::~CBarFolder()
{
    for (CBarItem* item : arItems) delete item;
}

int CGfxOutBarCtrl::CBarFolder::InsertItem(int index, std::string name, int image, DWORD_PTR data)
{
    // Clamping keeps the insert position valid: with two items, -1 and 5 both become 2, an append,
    // while 0 shifts both items up by one.
    if (index < 0 || index > GetItemCount()) index = GetItemCount();
    arItems.insert(arItems.begin() + index, new CBarItem(std::move(name), image, data));
    return index;
}

CGfxOutBarCtrl::~CGfxOutBarCtrl()
{
    for (CBarFolder* folder : arFolder) delete folder;
}

BOOL CGfxOutBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, DWORD flag)
{
    m_dwFlags = flag;
    return CWnd::CreateEx(0, nullptr, nullptr, style | WS_CHILD, rect, parent, id);
}

void CGfxOutBarCtrl::ModifyFlag(DWORD remove, DWORD add)
{
    // Removal comes first, so a bit named in both arguments ends up set.
    m_dwFlags = (m_dwFlags & ~remove) | add;
    if (m_hWnd) Invalidate();
}

CGfxOutBarCtrl::CBarFolder* CGfxOutBarCtrl::Folder(int index) const
{
    // Without folders m_iSelFolder is -1 as well, so the range check below still answers null.
    if (index == -1) index = m_iSelFolder;
    if (index < 0 || index >= GetFolderCount()) return nullptr;
    return arFolder[static_cast<size_t>(index)];
}

CGfxOutBarCtrl::CBarItem* CGfxOutBarCtrl::Item(int index, int folder) const
{
    CBarFolder* f = Folder(folder);
    if (!f || index < 0 || index >= f->GetItemCount()) return nullptr;
    return f->arItems[static_cast<size_t>(index)];
}

int CGfxOutBarCtrl::AddFolder(qnui::TextRef name, DWORD_PTR data)
{
    arFolder.push_back(new CBarFolder(name.Str(), data));
    if (m_iSelFolder < 0) m_iSelFolder = 0;
    if (m_hWnd) Invalidate();
    return GetFolderCount() - 1;
}

void CGfxOutBarCtrl::RemoveFolder(int index)
{
    if (index < 0 || index >= GetFolderCount()) return;
    delete arFolder[static_cast<size_t>(index)];
    arFolder.erase(arFolder.begin() + index);
    // The count is the one after the erase. Of three folders with 2 selected, removing 1 leaves 1
    // selected, still the same folder. Removing a selected folder keeps its index, now the next
    // folder, unless it was the last, when the one before it is selected.
    if (arFolder.empty()) m_iSelFolder = -1;
    else if (m_iSelFolder >= GetFolderCount() || m_iSelFolder > index) m_iSelFolder = std::max(0, m_iSelFolder - 1);
    if (m_hWnd) Invalidate();
}

std::string CGfxOutBarCtrl::GetFolderText(int index) const
{
    CBarFolder* f = Folder(index);
    return f ? f->cName : std::string();
}

void CGfxOutBarCtrl::SetFolderText(int index, qnui::TextRef text)
{
    if (CBarFolder* f = Folder(index)) f->cName = text.Str();
    if (m_hWnd) Invalidate();
}

DWORD_PTR CGfxOutBarCtrl::GetFolderData(int index) const
{
    CBarFolder* f = Folder(index);
    return f ? f->dwData : 0;
}

void CGfxOutBarCtrl::SetSelFolder(int index)
{
    if (index < 0 || index >= GetFolderCount() || index == m_iSelFolder) return;
    m_iSelFolder = index;
    if (m_hWnd) Invalidate();
}

int CGfxOutBarCtrl::InsertItem(int folder, int index, qnui::TextRef text, int image, DWORD_PTR data)
{
    if (folder < 0 || folder >= GetFolderCount()) return -1;
    int at = arFolder[static_cast<size_t>(folder)]->InsertItem(index, text.Str(), image, data);
    if (m_hWnd) Invalidate();
    return at;
}

int CGfxOutBarCtrl::GetItemCount() const
{
    CBarFolder* f = Folder(-1);
    return f ? f->GetItemCount() : 0;
}

int CGfxOutBarCtrl::GetFolderItemCount(int folder) const
{
    // A negative index is kept from Folder, which would read -1 as the selected folder; here it
    // counts 0.
    CBarFolder* f = folder < 0 ? nullptr : Folder(folder);
    return f ? f->GetItemCount() : 0;
}

std::string CGfxOutBarCtrl::GetItemText(int index, int folder) const
{
    CBarItem* i = Item(index, folder);
    return i ? i->cItem : std::string();
}

DWORD_PTR CGfxOutBarCtrl::GetItemData(int index, int folder) const
{
    CBarItem* i = Item(index, folder);
    return i ? i->dwData : 0;
}

int CGfxOutBarCtrl::GetItemImage(int index, int folder) const
{
    CBarItem* i = Item(index, folder);
    return i ? i->iImageIndex : -1;
}

void CGfxOutBarCtrl::RemoveItem(int index, int folder)
{
    CBarFolder* f = Folder(folder);
    if (!f || index < 0 || index >= f->GetItemCount()) return;
    delete f->arItems[static_cast<size_t>(index)];
    f->arItems.erase(f->arItems.begin() + index);
    if (m_hWnd) Invalidate();
}

CImageList* CGfxOutBarCtrl::SetImageList(CImageList* list, DWORD imageKind)
{
    // The small-icon bit decides: a kind with both bits uses the small slot, one without it the
    // large. The previous list goes back to the caller and is not deleted here.
    CImageList*& slot = (imageKind & fSmallIcon) ? m_pSmallImageList : m_pLargeImageList;
    CImageList* old = slot;
    slot = list;
    return old;
}

CImageList* CGfxOutBarCtrl::GetImageList(DWORD imageKind) const
{
    return (imageKind & fSmallIcon) ? m_pSmallImageList : m_pLargeImageList;
}
