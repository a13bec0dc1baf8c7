// CQNListCtrl: the list control with the grouped list view's operations as
// plain members (each sends the list view's message).
#pragma once

#include <string>

#include "Ui/ListCtrl.h"

class CQNListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CQNListCtrl)

public:
    CQNListCtrl();
    ~CQNListCtrl() override;

    void EnableGroupView(int enable);
    void InsertGroup(int index, PLVGROUP group);
    // A group with the header text, left-aligned.
    void InsertGroup(int index, int groupId, std::string header);
    void SetGroupInfo(int groupId, PLVGROUP group);
    void GetGroupInfo(int groupId, PLVGROUP group);
    void MoveGroup(int groupId, int index);
    void MoveItemToGroup(int itemId, int groupId);
    void RemoveGroup(int groupId);
    void RemoveAllGroups();
    // The index the control gave the new item, -1 when it refused it.
    int InsertGroupItem(LVITEM* item);
    // A text item with an image in the group, with `data` as its parameter.
    int InsertGroupItem(int index, std::string text, int groupId, int image, DWORD data);
    int InsertGroupItem(int index, std::string text, int groupId, DWORD data);

protected:
    DECLARE_MESSAGE_MAP()

private:
    int InsertWithData(LVITEM& item, DWORD data);
};
