// CViroRevezMode: two lookups in the quantity-mode file (data-file key
// ViroRevezMode), read anew at every call:
//   <root>
//     <QingDanMode>
//       <QingDan Name="...">
//         <DingE Name="..." DataList="..."/>
//         <CalRuleOfDingE Name="..." DataList="..."/>
//         <CalRuleOfQingDan Name="..." DataList="..."/>
//       </QingDan> ...
//     </QingDanMode>
//     <ListBox> <Content Name="..." Value="..." DataList="..."/> ... </ListBox>
//   </root>
// Element names and the compared attribute values match without regard to
// case; only the first QingDanMode and ListBox elements are looked at. Both
// answer 1 when the entry was found and 0 otherwise (file unreadable, entry
// missing); a result is written only when its element is found.
#pragma once

#include <string>

class CViroRevezMode {
public:
    CViroRevezMode() = default;
    CViroRevezMode(const CViroRevezMode&) = default;
    CViroRevezMode& operator=(const CViroRevezMode&) = default;
    virtual ~CViroRevezMode() = default;

    // Name and DataList of DingE, CalRuleOfDingE and CalRuleOfQingDan of the
    // mode; when a kind occurs twice the last one wins.
    int GetDefaultValueOfQDMode(const std::string& mode, std::string& dingEName, std::string& dingEList,
                                std::string& ruleOfDingEName, std::string& ruleOfDingEList,
                                std::string& ruleOfQingDanName, std::string& ruleOfQingDanList);
    // The DataList of the first Content with that Name and Value.
    int GetListBoxData(const std::string& name, const std::string& value, std::string& dataList);
};
