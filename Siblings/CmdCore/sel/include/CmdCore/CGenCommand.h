#pragma once
// The generic component command: a class-library object that the command
// framework creates by run-time class and drives through its virtual
// operations (kept in this order: derived plug-ins fill the same slots).
// The base works on one drawing object, its command id; the context carries
// the named values a command publishes while it runs.
#include <map>
#include <string>
#include <vector>

#include "ClassLib/Object.h"
#include "Host/AcDbObjectId.h"

// Named texts and numbers a command publishes while it runs.
class CGenCommandContext {
public:
    void SetValue(const std::string& name, const std::string& text) { m_texts[name] = text; }
    void SetValue(const std::string& name, double value) { m_values[name] = value; }
    // 1 and the value when it was published; 0, output untouched, otherwise.
    int GetValue(const std::string& name, std::string& text) const;
    int GetValue(const std::string& name, double& value) const;
    void Clear();

private:
    std::map<std::string, std::string> m_texts;
    std::map<std::string, double> m_values;
};

class CGenCommand : public CObject {
    DECLARE_DYNCREATE(CGenCommand)
public:
    CGenCommand() = default;
    ~CGenCommand() override = default;

    // 0: the base keeps nothing to undo.
    virtual int CanUndo(AcDbObjectId id);
    // Takes the object as the command's object; 1, 0 for a dead object.
    virtual int InitCommand(AcDbObjectId id);
    // Forgets the command's object; 1.
    virtual int UnInitCommand();
    // 1 when the object belongs to the command's component (the base: it is
    // the command's object).
    virtual int CheckIsInclude(AcDbObjectId id);
    // 1 for a live drawing object.
    virtual int CheckValid(AcDbObjectId id);
    // 1 when the object is the command's component.
    virtual int IsSameGJ(AcDbObjectId id);
    // 1 when the object's component has the command component's name (the
    // base knows no names: 0).
    virtual int IsSameName(AcDbObjectId id);
    // Highlights the command's object / takes the highlight off; 1 when the
    // object could be opened.
    virtual int HighLight();
    virtual int UnHighLight();
    // A new command of the same class on the same object (the caller owns
    // it), or null when the class cannot be created.
    virtual CGenCommand* Clone();
    // The command's work: the base does nothing and answers 0.
    virtual int Execute();
    // One step of the command: Execute.
    virtual int DoOP();
    // The first step of the command: DoOP.
    virtual int DoFirstOP();

    AcDbObjectId GetObjectId() const { return m_ObjectId; }
    CGenCommandContext& GetContext() { return m_Context; }

protected:
    AcDbObjectId m_ObjectId;
    CGenCommandContext m_Context;
};

// The framework's record of the command that runs: its arguments.
class CGenCommandManager {
public:
    static CGenCommandManager* Instance();
    static void Release();

    // The arguments of the command that runs now.
    void SetArgs(const std::vector<std::string>& args) { m_Args = args; }
    // Replaces `args` by a copy of the current command's arguments; 1.
    int GetArgs(std::vector<std::string>& args) const;

private:
    CGenCommandManager() = default;
    std::vector<std::string> m_Args;
    static CGenCommandManager* s_instance;
};
