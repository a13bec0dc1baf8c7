#include "PanelCore/QNListCtrl.h"

IMPLEMENT_DYNAMIC(CQNListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CQNListCtrl, CListCtrl)
END_MESSAGE_MAP()

CQNListCtrl::CQNListCtrl() = default;

CQNListCtrl::~CQNListCtrl() = default;

void CQNListCtrl::EnableGroupView(int enable) { SendMessage(LVM_ENABLEGROUPVIEW, enable ? TRUE : FALSE, 0); }

void CQNListCtrl::InsertGroup(int index, PLVGROUP group)
{
    SendMessage(LVM_INSERTGROUP, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(group));
}

void CQNListCtrl::InsertGroup(int index, int groupId, std::string header)
{
    LVGROUP group{};
    group.cbSize = sizeof(LVGROUP);
    group.mask = LVGF_HEADER | LVGF_GROUPID | LVGF_ALIGN;
    group.pszHeader = header.data();
    group.cchHeader = static_cast<int>(header.size());
    group.iGroupId = groupId;
    group.uAlign = LVGA_HEADER_LEFT;
    InsertGroup(index, &group);
}

void CQNListCtrl::SetGroupInfo(int groupId, PLVGROUP group)
{
    SendMessage(LVM_SETGROUPINFO, static_cast<WPARAM>(groupId), reinterpret_cast<LPARAM>(group));
}

void CQNListCtrl::GetGroupInfo(int groupId, PLVGROUP group)
{
    SendMessage(LVM_GETGROUPINFO, static_cast<WPARAM>(groupId), reinterpret_cast<LPARAM>(group));
}

void CQNListCtrl::MoveGroup(int groupId, int index)
{
    SendMessage(LVM_MOVEGROUP, static_cast<WPARAM>(groupId), static_cast<LPARAM>(index));
}

void CQNListCtrl::MoveItemToGroup(int itemId, int groupId)
{
    SendMessage(LVM_MOVEITEMTOGROUP, static_cast<WPARAM>(itemId), static_cast<LPARAM>(groupId));
}

void CQNListCtrl::RemoveGroup(int groupId) { SendMessage(LVM_REMOVEGROUP, static_cast<WPARAM>(groupId), 0); }

void CQNListCtrl::RemoveAllGroups() { SendMessage(LVM_REMOVEALLGROUPS, 0, 0); }

int CQNListCtrl::InsertGroupItem(LVITEM* item)
{
    return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item)));
}

int CQNListCtrl::InsertWithData(LVITEM& item, DWORD data)
{
    int index = InsertGroupItem(&item);
    if (index < 0)
        return -1;
    LVITEM param{};
    param.mask = LVIF_PARAM;
    param.iItem = index;
    param.iSubItem = 0;
    param.lParam = static_cast<LPARAM>(data);
    SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&param));
    return index;
}

int CQNListCtrl::InsertGroupItem(int index, std::string text, int groupId, int image, DWORD data)
{
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_GROUPID;
    item.iItem = index;
    item.iSubItem = 0;
    item.pszText = text.data();
    item.iImage = image;
    item.iGroupId = groupId;
    return InsertWithData(item, data);
}

int CQNListCtrl::InsertGroupItem(int index, std::string text, int groupId, DWORD data)
{
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_GROUPID;
    item.iItem = index;
    item.iSubItem = 0;
    item.pszText = text.data();
    item.iGroupId = groupId;
    return InsertWithData(item, data);
}
