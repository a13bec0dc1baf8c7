#pragma once
// Command objects: one operation on a fixed array of object ids, applied to
// a list of operation objects, either by every one of them or until the
// first one succeeds; the command records which operation objects
// succeeded. The operation objects are never owned.
#include <vector>

#include "Host/AcDbObjectId.h"

class CGjOp;

class CCmdAbs {
public:
    explicit CCmdAbs(const AcDbObjectIdArray& ids) : m_ids(ids) {}
    virtual ~CCmdAbs() = default;
    // 1 when the operation object did the command; a null one gives 0.
    virtual int DoCmd(CGjOp* op) = 0;

    // Appends a non-null operation object to the succeeded list.
    void AddSuccessGjOPType(CGjOp* op);
    // Empties `out`; copies the succeeded list into it, 1 when not empty.
    int GetGjOpTypeWhenSuccessOp(std::vector<CGjOp*>& out);

protected:
    AcDbObjectIdArray m_ids;
    std::vector<CGjOp*> m_success;
};

// Each operation object filters a copy of the ids; what it keeps is appended
// to the output.
class CCmdFilter : public CCmdAbs {
public:
    using CCmdAbs::CCmdAbs;
    int DoCmd(CGjOp* op) override;
    // The output ids; 1 when not empty.
    int GetOutPut(AcDbObjectIdArray& out) const;

private:
    AcDbObjectIdArray m_out;
};

// Reads the component id of the first id the operation object accepts.
class CCmdGetComId : public CCmdAbs {
public:
    using CCmdAbs::CCmdAbs;
    int DoCmd(CGjOp* op) override;
    // -1 and 0 while no component id was read.
    int GetComId(int& comId) const;

protected:
    void SetLoopForAll(int) {}

private:
    int m_comId = -1;
};

class CCmdHighLight : public CCmdAbs {
public:
    using CCmdAbs::CCmdAbs;
    int DoCmd(CGjOp* op) override;
};

class CCmdUnHighLight : public CCmdAbs {
public:
    using CCmdAbs::CCmdAbs;
    int DoCmd(CGjOp* op) override;
};

class CCmdErase : public CCmdAbs {
public:
    using CCmdAbs::CCmdAbs;
    int DoCmd(CGjOp* op) override;
};

namespace CmdHelpFun {
// Runs the command over the list (null entries skipped). forAll 1: every
// operation object runs it, those giving 1 are recorded, the result is 1
// once any has run. Otherwise: until the first gives 1 (recorded, result 1);
// none gives 0. An empty list gives 0.
int ExcuteCmd(const std::vector<CGjOp*>& ops, CCmdAbs& cmd, int forAll);
// Filters for all: on 1 the ids become the kept ids of every operation
// object in list order (empty when none kept any) and `succeeded` the ones
// that kept something; else 0 and nothing changes.
int ExCuteFilterCmdForAll(const std::vector<CGjOp*>& ops, AcDbObjectIdArray& ids,
                          std::vector<CGjOp*>& succeeded);
// Filters until the first operation object keeps something: the ids become
// what it kept and it is returned; else 0 and nothing changes.
int ExCuteFilterCmdForOnlyOne(const std::vector<CGjOp*>& ops, AcDbObjectIdArray& ids, CGjOp*& op);
// The component id read by the first operation object that reads one, and
// that operation object; else 0 and both outputs unchanged.
int ExcuteGetComIdForOnlyOne(const std::vector<CGjOp*>& ops, const AcDbObjectIdArray& ids, int& comId,
                             CGjOp*& op);
}  // namespace CmdHelpFun
