// CGfxOutBarCtrl: the outlook-bar control, a column of folders each holding
// a list of items (a text, an image index and a value).
//
// The control keeps its folders in arFolder and each folder its items in
// arItems; both arrays own what they point to and may hold null entries
// (a slot reserved by code that fills it later). Deleting a folder deletes
// its items; destroying the control deletes every folder.
//
// Headless: the bar records its model and selection; it draws nothing but
// its background, and changes repaint the window as a whole.
#pragma once

#include <string>
#include <vector>

#include "Ui/Wnd.h"

class CImageList;

class CGfxOutBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CGfxOutBarCtrl)
public:
    // Behaviour flags of Create (kept; the headless bar has no drag or
    // in-place editing of its own).
    enum {
        fSmallIcon = 0x0001,
        fLargeIcon = 0x0002,
        fEditGroups = 0x0004,
        fEditItems = 0x0008,
        fRemoveGroups = 0x0010,
        fRemoveItems = 0x0020,
        fAddGroups = 0x0040,
        fDragItems = 0x0080,
        fAnimation = 0x0100,
        fSelHighlight = 0x0200,
    };

    class CBarItem {
    public:
        CBarItem(std::string name, int image, DWORD_PTR data);
        virtual ~CBarItem() = default;

        std::string cItem;
        int iImageIndex;
        DWORD_PTR dwData;
    };

    class CBarFolder {
    public:
        CBarFolder(std::string name, DWORD_PTR data);
        virtual ~CBarFolder();
        CBarFolder(const CBarFolder&) = delete;
        CBarFolder& operator=(const CBarFolder&) = delete;

        int GetItemCount() const { return static_cast<int>(arItems.size()); }
        // Inserts at index (the end when index is negative or past it);
        // answers the item's index.
        int InsertItem(int index, std::string name, int image, DWORD_PTR data);

        std::string cName;
        DWORD_PTR dwData;
        CImageList* pLargeImageList = nullptr;
        CImageList* pSmallImageList = nullptr;
        std::vector<CBarItem*> arItems;  // owned
    };

    CGfxOutBarCtrl() = default;
    ~CGfxOutBarCtrl() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id,
                DWORD flag = fDragItems | fEditGroups | fEditItems | fRemoveGroups | fRemoveItems |
                             fAddGroups | fAnimation | fSelHighlight);
    DWORD GetFlag() const { return m_dwFlags; }
    void ModifyFlag(DWORD remove, DWORD add);

    // --- folders ------------------------------------------------------------------
    // Appends a folder; answers its index. The first folder becomes selected.
    int AddFolder(qnui::TextRef name, DWORD_PTR data);
    // Deletes a folder with its items; an index out of range does nothing.
    void RemoveFolder(int index);
    int GetFolderCount() const { return static_cast<int>(arFolder.size()); }
    std::string GetFolderText(int index) const;
    void SetFolderText(int index, qnui::TextRef text);
    DWORD_PTR GetFolderData(int index = -1) const;  // -1: the selected folder
    // -1 when there is no folder.
    int GetSelFolder() const { return m_iSelFolder; }
    void SetSelFolder(int index);

    // --- items ------------------------------------------------------------------------
    // Inserts into a folder (index -1: at the end); -1 when the folder
    // does not exist.
    int InsertItem(int folder, int index, qnui::TextRef text, int image = -1, DWORD_PTR data = 0);
    // Items of the selected folder (0 without a folder).
    int GetItemCount() const;
    int GetFolderItemCount(int folder) const;
    std::string GetItemText(int index, int folder = -1) const;
    DWORD_PTR GetItemData(int index, int folder = -1) const;
    int GetItemImage(int index, int folder = -1) const;
    void RemoveItem(int index, int folder = -1);
    // Empties one folder: deletes every item object of it. Raises
    // CInvalidArgException for a folder index out of range (nothing is
    // removed); answers 1. The bar is not repainted. This operation is the
    // shared UI library's (PanelCore) addition to the kit and is defined
    // there: link PanelCore to use it.
    int RemoveAllItem_FolderID(int folderIndex);

    CImageList* SetImageList(CImageList* list, DWORD imageKind);  // fSmallIcon or fLargeIcon
    CImageList* GetImageList(DWORD imageKind) const;

    std::vector<CBarFolder*> arFolder;  // owned

protected:
    CBarFolder* Folder(int index) const;
    CBarItem* Item(int index, int folder) const;

    DWORD m_dwFlags = 0;
    int m_iSelFolder = -1;
    CImageList* m_pLargeImageList = nullptr;
    CImageList* m_pSmallImageList = nullptr;

    DECLARE_MESSAGE_MAP()
};
