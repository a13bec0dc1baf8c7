// Elevations asked on the command line as floor or project elevations, and
// the floor data of a component type from the components service.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <fmt/printf.h>

#include "AreaGeom/VertexManager.h"
#include "ConvKit/Timing.h"
#include "Host/AcEdInput.h"
#include "Host/AdsDef.h"
#include "PartOps/SLPubFun.h"
#include "PartOpsPrint.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CProjectFloorOpr.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ToolChest/QnCommon.h"

namespace SLPubFun {

namespace {

// The last choice of each typed prompt: 1 floor elevation, 0 project.
int s_lastChoiceByType = 1;
// Kept apart from the choice above so that the two prompts do not change each other's start. It is
// shared by all component types, lasts as long as the program runs and is read only when the
// caller asks for reuse.
int s_lastChoiceIn = 1;

// The default text of an elevation: whole values as integers, others with
// their fraction (up to six decimals), so that Enter gives the value back.
std::string ElevDefaultText(double value)
{
    // The size limit keeps the cast to int defined, and the finite test keeps infinity and NaN
    // away from it. 3300.0 becomes "3300", while 3300.5 goes to the line below.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 2147483647.0)
        return fmt::sprintf("%d", static_cast<int>(value));
    return qncommon::SimpleStr(value, 6);
}

std::string ElevKeywordUpper(std::string text)
{
    // toupper is undefined for negative values, which a plain char can hold for bytes of
    // non-English text; hence the step through unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The prompt loop shared by both forms; `makePrompt` builds the prompt from
// the shown default and the current keyword, `onKeyword` may change the
// default when the keyword changes.
template <class MakePrompt, class OnKeyword>
int AskElevLoop(const AcGePoint3d& point, double& value, int& project, std::string& defaultText, bool validDefault,
            int startWithF, int markPoint, MakePrompt makePrompt, OnKeyword onKeyword)
{
    // Owned here so that the marker lives through every round of the loop and is released on each
    // way out, cancelling included.
    std::unique_ptr<CVertexManager> marker;
    if (markPoint) {
        marker = std::make_unique<CVertexManager>();
        marker->AddVertex(point, 200.0);
    }
    std::string keyword = startWithF ? "F" : "G";
    for (;;) {
        // Must be repeated in each round, because AutoCAD applies these settings to the next input
        // call only. The flag 0 leaves Enter allowed, which then arrives as RTNONE.
        acedInitGet(0, "F G");
        const std::string shown = validDefault ? "(" + defaultText + ")" : defaultText;
        // Built anew each round, since a keyword may have changed both the keyword and the default
        // shown.
        const std::string prompt = makePrompt(shown, keyword);
        ads_real answer = 0.0;
        const int rc = acedGetReal(prompt.c_str(), &answer);
        // A keyword is not an answer: it switches between floor and project elevation and the
        // question is put again, so the user can type G and then the number.
        if (rc == RTKWORD) {
            char word[100] = {};
            acedGetInput(word);
            keyword = ElevKeywordUpper(word);
            onKeyword(keyword);
            continue;
        }
        // Cancelling leaves `value` and `project` unwritten.
        if (rc == RTCAN) return RTCAN;
        if (rc == RTNORM) {
            value = answer;
            break;
        }
        // Enter counts only with a numeric default. Without one, and for any other return code,
        // the loop simply asks again.
        if (rc == RTNONE && validDefault) {
            value = std::atof(defaultText.c_str());
            // Shows the accepted default on the command line, as if the user had typed it.
            acutPrintf("%s", defaultText.c_str());
            break;
        }
    }
    // Tells the caller how to read `value`, which is returned as entered: no base elevation has
    // been taken off yet.
    project = keyword != "F" ? 1 : 0;
    return RTNORM;
}

// The empty text is tested on its own, so a prompt without a default never accepts Enter.
bool IsElevDefaultValid(const std::string& text) { return !text.empty() && qncommon::IsNumeric(text); }

// The current floor's base elevation and the type's mode; false without
// floor data.
bool CurFloorElevData(int comType, int& base, int& mode)
{
    int floor = -1000;
    base = 0;
    mode = 0;
    return CComsService::Instance()->GetCurFloorBGInfo_ComType(comType, floor, base, mode) != 0;
}

}  // namespace

// Here a keyword changes only the mode. The default text stays the same under F and G, so Enter
// returns the same number with a different `project`.
int AskBG(AcGePoint3d point, double& value, int& project, const std::string& prompt, std::string defaultText,
          int startWithF, int markPoint)
{
    const bool valid = IsElevDefaultValid(defaultText);
    return AskElevLoop(
        point, value, project, defaultText, valid, startWithF, markPoint,
        [&](const std::string& shown, const std::string& keyword) {
            return prompt + shown + "[楼层标高(F),工程标高(G)]<" + keyword + ">:";
        },
        [](const std::string&) {});
}

int AskBG(AcGePoint3d point, double& value, double floorValue, double projectValue, int& project,
          const std::string& prompt, std::string defaultText, int startWithF, int markPoint)
{
    // Decided once: a keyword only puts another value into the text.
    const bool valid = IsElevDefaultValid(defaultText);
    return AskElevLoop(
        point, value, project, defaultText, valid, startWithF, markPoint,
        [&](const std::string& shown, const std::string& keyword) {
            // Both values are rounded to whole numbers for display only: 3300.6 appears as 3301,
            // while the default text keeps the fraction.
            return fmt::sprintf("%s%s[楼层标高(F)<%.f>,工程标高(G)<%.f>]<%s>:", prompt, shown, floorValue,
                                projectValue, keyword);
        },
        [&](const std::string& keyword) {
            // Keeps the default in step with the keyword, so that Enter after a switch returns the
            // value of the mode now shown. The lambda changes this function's own copy, which the
            // loop reads by reference.
            if (keyword == "F") defaultText = ElevDefaultText(floorValue);
            else if (keyword == "G") defaultText = ElevDefaultText(projectValue);
        });
}

// Asks without a default, so a number has to be typed, and hands back a floor elevation whichever
// way it was entered. A result other than RTNORM leaves `elevation` and the remembered choice
// unchanged.
int AskBG(int comType, AcGePoint3d point, int reuse, double& elevation, const std::string& prompt)
{
    int base = 0, mode = 0;
    if (!CurFloorElevData(comType, base, mode)) return RTERROR;
    // On reuse the last accepted choice decides; otherwise mode 0 starts with the floor elevation
    // and any other mode with the project elevation.
    const int startWithF = reuse ? s_lastChoiceByType : (mode == 0 ? 1 : 0);
    double answer = 0.0;
    int project = 0;
    const int rc = AskBG(point, answer, project, prompt, std::string(), startWithF, 1);
    if (rc != RTNORM) return rc;
    s_lastChoiceByType = project ? 0 : 1;
    // A project elevation includes the floor's base: with a base of 3000, an answer of 3900 under
    // G gives 900, and 900 under F stays 900.
    elevation = project ? answer - base : answer;
    return RTNORM;
}

// `elevation` is read as well as written: it must come in as a floor elevation, because both
// suggested values are made from it.
int AskBG_In(int comType, AcGePoint3d point, int reuse, double& elevation, const std::string& prompt)
{
    int base = 0, mode = 0;
    if (!CurFloorElevData(comType, base, mode)) return RTERROR;
    const int startWithF = reuse ? s_lastChoiceIn : (mode == 0 ? 1 : 0);
    const double floorValue = elevation;
    const double projectValue = base + elevation;
    // The first default has to match the starting keyword. With a base of 3000 and an elevation of
    // 900 it is "900" under F and "3900" under G, and Enter leads back to 900 either way.
    const std::string defaultText = ElevDefaultText(startWithF ? floorValue : projectValue);
    double answer = 0.0;
    int project = 0;
    const int rc = AskBG(point, answer, floorValue, projectValue, project, prompt, defaultText, startWithF, 1);
    if (rc != RTNORM) return rc;
    // Remembered only after an accepted answer, so a cancelled prompt does not change where the
    // next one starts.
    s_lastChoiceIn = project ? 0 : 1;
    elevation = project ? answer - base : answer;
    return RTNORM;
}

int GetCurFloorBg(double& elevation)
{
    const std::string marker = fmt::sprintf("\n FILE:%s 21/10/2008 13:36", "SLPubFun");
    return partops::Guard(marker.c_str(), [&] {
        return CProjectFloorOpr::GetFloorLDMBG(CSLComponentManager::Instance()->GetCurFloorID(), elevation);
    });
}

// The service delivers the base as an int, so it goes through a local and reaches `baseElevation`
// only on success. `mode` is handed over directly and has no such protection.
int GetBGMode(int comType, int& mode, double& baseElevation)
{
    int floor = -1000, base = 0;
    const int result = CComsService::Instance()->GetCurFloorBGInfo_ComType(comType, floor, base, mode);
    if (result) baseElevation = base;
    return result;
}

int GetBGMode(int comType, int floor, int& mode, double& baseElevation)
{
    CTiming timing("SLPubFun::GetBGMode", "GetBGMode");
    int base = 0;
    const int result = CComsService::Instance()->GetFloorBGInfo_ComType(comType, floor, base, mode);
    if (result) baseElevation = base;
    return result;
}

// Uses the floor the component belongs to, not the current one, and its type to ask for the floor
// data. A component without a floor gives 0.
int GetBGModeFromComId(int comId, int& mode, double& baseElevation)
{
    int floor = -1;
    {
        // The inner block ends this timing before the second one starts, so the two do not
        // overlap.
        CTiming timing("SLPubFun::GetBGModeFromComId1", "GetBGModeFromComId");
        if (!CSLComponentManager::Instance()->GetFloorId(comId, floor)) return 0;
    }
    CTiming timing("SLPubFun::GetBGModeFromComId2", "GetBGModeFromComId");
    int type = -1;
    CSLComponentManager::Instance()->GetComType(comId, type);
    return GetBGMode(type, floor, mode, baseElevation);
}

}  // namespace SLPubFun
