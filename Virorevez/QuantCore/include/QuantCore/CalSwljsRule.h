#pragma once
// The physical-quantity run: the quantity run's floors, entities and rule
// objects, with its items taken from the physical-quantity rule set and its
// rows written to the physical-quantity twins of the result, room and
// section tables. While one of its steps runs it is the driver that the
// item calculation reports its run position and errors to.
#include <vector>

#include "QuantCore/ProjectCal.h"

class CGjSelInfo;
class CWaitbox_Control;

class CalSwljsRule : public CProjectCal {
public:
    // Created on first use and kept between runs; the plug-in's unload
    // releases it (nothing without one).
    static CalSwljsRule* Instance();
    static void Release();
    ~CalSwljsRule() override;

    // The whole run over the chosen floors and types, as the quantity run
    // ("ZEV_GCSWL"): 0 when the choice is cancelled or a floor has no
    // drawing, else 1; the error lines end in the result list.
    int DoCal();

    // Deletes earlier physical-quantity rows of the floors and types; 1 when
    // every table was cleared.
    int ClearCalResult(std::vector<unsigned>& floors, std::vector<unsigned>& types);
    int InitCal(CWaitbox_Control* progress, int floorId, std::vector<unsigned>& floors,
                std::vector<CCalEntity*>& order);
    // Keeps the index records of the components the rule set has met (also
    // those whose type has no rows).
    int GetAllGJSComIndi_NoPerant(std::vector<CGjSelInfo*>& records, std::vector<SComIndi>& index);
    int InitSimCalEntity(CGjSelInfo* record, int mode, int floorId, CCalEntity* parent, int initProp,
                         CCalEntity*& entity);
    int impCal(CWaitbox_Control* progress, int floorId, std::vector<unsigned>& types,
               std::vector<CCalEntity*>& order);
    int ReSetReSumResult(std::vector<unsigned>& types, std::vector<CCalEntity*>& entities);
    int ReSetSumResult_GJJM(std::vector<CCalEntity*>& entities);

private:
    CalSwljsRule();
    static CalSwljsRule* s_pRun;
    // Adds the items of the entity's type block (and of its children's).
    int AddSwlItems(CCalEntity* entity, int mode);
    int WriteSwlResultRows(std::vector<unsigned>& types, std::vector<CCalEntity*>& entities);
};
