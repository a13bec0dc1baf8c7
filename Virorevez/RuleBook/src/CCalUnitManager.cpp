/*
 * Splits unit texts such as "100m2" into a multiplier and a unit, maps unit aliases to one
 * canonical unit, and picks or checks units against a caller's list. The alias table is read from
 * TransUnit.ini when the single instance is made and kept until Release. Methods that need a unit
 * share one path: cut off the leading number, then look up the rest.
 */
#include "RuleBook/CCalUnitManager.h"

#include <cstdlib>

#include "ClassLib/StrUtil.h"
#include "ConvKit/Timing.h"
#include "IniNumbers.h"
#include "PanelCore/UIFunction.h"
#include "ToolChest/QnCommon.h"
#include "ToolChest/QnMfcFun.h"

CCalUnitManager* CCalUnitManager::m_pInstance = nullptr;

namespace {

// The leading run of digits and points, and the rest.
void SplitNumber(const std::string& text, std::string& number, std::string& unitPart)
{
    // "100m2" gives "100" and "m2": digits after the first other character stay with the unit.
    std::size_t i = 0;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.'))
        ++i;
    number = text.substr(0, i);
    unitPart = text.substr(i);
}

double NumberValue(const std::string& number)
{
    // A unit without a number counts once. strtod stops at a second point, so "1.2.3" is 1.2.
    return number.empty() ? 1.0 : std::strtod(number.c_str(), nullptr);
}

}  // namespace

CCalUnitManager::CCalUnitManager()
{
    InitUnitTran();
}

CCalUnitManager::~CCalUnitManager() = default;

CCalUnitManager* CCalUnitManager::Instance()
{
    if (!m_pInstance)
        m_pInstance = new CCalUnitManager();
    return m_pInstance;
}

void CCalUnitManager::Release()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CCalUnitManager::InitUnitTran()
{
    const std::string file = QnMfc::Fun::GetSysDataPath() + "\\sysdata\\TransUnit.ini";
    std::string value;
    QnMfc::Fun::ReadIniFileInfo("TransUnit", "Num", value, file);
    const int count = qnstr::Atoi(value);
    for (int i : rulebook::NumberedKeys(file, "TransUnit", {"Unit", "Units"}, count)) {
        std::string unit, aliases;
        QnMfc::Fun::ReadIniFileInfo("TransUnit", qnstr::Format("Unit%d", i), unit, file);
        QnMfc::Fun::ReadIniFileInfo("TransUnit", qnstr::Format("Units%d", i), aliases, file);
        std::vector<std::string> aliasList;
        QnMfc::Fun::SplitCString(aliases, aliasList, '|');
        // An alias listed under two units ends up with the one read last.
        for (const std::string& alias : aliasList)
            m_aliasToUnit[alias] = unit;
    }
}

std::string CCalUnitManager::TransUnit1(const std::string& unitPart) const
{
    auto it = m_aliasToUnit.find(unitPart);
    // A unit missing from the table stands for itself, so canonical units need no entry of their
    // own.
    return it == m_aliasToUnit.end() ? unitPart : it->second;
}

int CCalUnitManager::RevertUnit(const std::string& unit, std::string& canonical, double& factor)
{
    std::string number, unitPart;
    SplitNumber(unit, number, unitPart);
    // A text of digits only, such as "100", serves as both the unit and the factor.
    if (unitPart.empty())
        unitPart = unit;
    canonical = TransUnit1(unitPart);
    factor = NumberValue(number);
    return 1;
}

double CCalUnitManager::RevertQuantity(std::string quantity, std::string unit)
{
    std::string number, unitPart;
    SplitNumber(unit, number, unitPart);
    if (number.empty())
        number = "1.0";
    double value = 0.0;
    // The brackets make the multiplier apply to the whole expression: "2+3" with unit "10m" gives
    // (2+3)*10 = 50. An expression that cannot be calculated counts as 0.
    if (!qncommon::CalcString(qnstr::Format("(%s)*%s", quantity, number), value))
        return 0.0;
    return value;
}

std::string CCalUnitManager::CalUnitInfo(std::string unit, std::vector<std::string>& allowed, int& mode,
                                         double& factor)
{
    CTiming timing("CCalUnitManager::CalUnitInfo", true, "CCalUnitManager", false);
    // With nothing to choose from, `mode` and `factor` keep the caller's values.
    if (allowed.empty())
        return {};
    std::string number, unitPart;
    SplitNumber(unit, number, unitPart);
    if (unitPart.empty())
        unitPart = unit;
    factor = NumberValue(number);
    const std::string canonical = TransUnit1(unitPart);
    // Without a match the first allowed unit is the answer: "10t" against "m" and "m2" gives "m"
    // with factor 10.
    std::string answer = allowed.front();
    for (const std::string& a : allowed) {
        if (a == canonical) {
            answer = a;
            break;
        }
    }
    // Set with or without a match, so it does not tell the two apart.
    mode = 3;
    return answer;
}

int CCalUnitManager::CheckUnitAllow(std::string unit, std::vector<std::string>& allowed)
{
    if (allowed.empty())
        return 0;
    std::string number, unitPart;
    SplitNumber(unit, number, unitPart);
    const std::string canonical = TransUnit1(unitPart);
    // The allowed entries are compared as they stand, so the list must hold canonical units, not
    // aliases.
    for (const std::string& a : allowed)
        if (a == canonical)
            return 1;
    return 0;
}

int CCalUnitManager::CheckSpecComType_Unit(int comType, std::string unit)
{
    if ((comType == 902 && (unit == "m2" || unit == "m3")) || (comType == 903 && (unit == "m" || unit == "m3")))
        UIFunction::QNMessageBox("此单位计算结果公式中A值为0", "", 0);
    // The message is only a notice; the answer is 1 in either case.
    return 1;
}
