#pragma once
// Rule classes and helpers shared by the QuantCore tests.
#include <functional>
#include <string>
#include <vector>

#include "Host/AcGePoint3d.h"
#include "PanelCore/Waitbox_Control.h"
#include "PartOps/CPropException.h"
#include "QuantCore/CalAlgRule.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnMfcFun.h"

namespace qctest {

// A rule whose run leaves fixed values; optionally throws.
class FixedRule : public CCalAlgRule {
public:
    FixedRule(double volume, double area, double length, double special = 1.0, std::string formula = {})
        : v(volume), a(area), l(length), s(special), f(std::move(formula))
    {
    }
    int DoCal(CCalEntity*, CCalItem*, int) override
    {
        ++runs;
        if (throwProp)
            throw CPropException("坏几何", 7);
        if (throwOther)
            throw 42;
        SetVolume(v);
        SetArea(a);
        SetLength(l);
        SetSpecResult(s);
        SetCalFormula(f);
        return answer;
    }
    int ReSumUnionResult(CCalEntity*, CCalItem*, int, std::vector<CCalEntity*>& members,
                         std::vector<CCalItem*>&) override
    {
        unionArea = GetArea();
        unionMembers = static_cast<int>(members.size());
        return 1;
    }
    double v, a, l, s;
    std::string f;
    bool throwProp = false;
    bool throwOther = false;
    int answer = 1;  // what DoCal answers, after writing its values
    int runs = 0;
    double unionArea = -1.0;
    int unionMembers = -1;
};

// Asks the run to stop, as the progress window would, and then cuts one box
// by another: the cut the stop ends. Answers whether the cut was made; logs
// the component ids it was run for.
class StoppedCutRule : public CCalAlgRule {
public:
    explicit StoppedCutRule(std::vector<int>* log = nullptr) : m_log(log) {}
    int DoCal(CCalEntity* entity, CCalItem*, int) override
    {
        if (m_log) m_log->push_back(entity->GetComID());
        QnMfc::Fun::WriteIniFileInfo("PosCtrl", "NeedStop", "1", CWaitbox_Control::GetChannelFile());
        CEntityFactory* f = CEntityFactory::Instance();
        AcDbEntity* a = f->createBox(AcGePoint3d(0, 0, 0), 10, 10, 10);
        AcDbEntity* b = f->createBox(AcGePoint3d(5, 0, 0), 10, 10, 10);
        const int cut = f->booleanOper(CEntityFactory::kSubtract, a, b, 0);
        delete a;
        delete b;
        SetVolume(cut ? 500 : 1000);
        return cut;
    }

private:
    std::vector<int>* m_log;
};

// Counts its destructions.
class CountedRule : public CCalAlgRule {
public:
    explicit CountedRule(int& deaths) : m_deaths(deaths) {}
    ~CountedRule() override { ++m_deaths; }

private:
    int& m_deaths;
};

// What an item shows after its values are built with a template and divisor.
struct BuiltItem {
    std::string values, formula;
    double value = 0.0;
};
inline BuiltItem BuildItem(CCalItem& item, const std::string& formulaTemplate, double divisor)
{
    item.SetSpecCalInfo(0, divisor);
    item.BuildCalItemFormulas(formulaTemplate);
    BuiltItem out;
    item.GetCalItemResult(out.values, out.formula, out.value);
    return out;
}

}  // namespace qctest
