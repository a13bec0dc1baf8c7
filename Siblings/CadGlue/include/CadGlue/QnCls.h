#pragma once
// Scope objects and small records shared by the drawing commands.
//
//  - CDocLock: locks a document for writing (the current one by default) for
//    its lifetime; unlocks only what it locked.
//  - CZoomE: zooms the current document's view to its model-space extents
//    when the scope ends (after the scope has added what is to be shown).
//  - CDbUndoCtrl: switches undo recording of a database (the working one by
//    default) off (1) or on (0) for its lifetime and puts back the state it
//    found. A database that went meanwhile is not touched.
//  - CSelStatus: the modes of a multi-pick (add or remove, same component
//    only) and the count and name shown with the pick prompt.
//  - CRightBtForComplete: notices the right button (Enter at an entity pick,
//    which the host reports as ERRNO 52) since it was made.
//  - CHideQNOsnap: turns the running object snap off (OSMODE bit 16384) for
//    its lifetime and puts OSMODE back.
//  - CErrLog: the suite's error log, one line per message:
//    "<code>,<message>" appended to QnErrLog.log in the user's profile folder
//    ($XDG_CONFIG_HOME, else ~/.config) unless SetLogPath chose another file.
#include <string>
#include <vector>

#include "Host/AcCmColor.h"
#include "Host/AcDbObjectId.h"

class AcApDocument;
class AcDbDatabase;

namespace QnCls {
namespace cad {

// Parameters of a new layer: colour (index 7 unless set) and linetype name.
struct LayerParam_T {
    LayerParam_T();
    AcCmColor m_color;
    std::string m_strLineType = "CONTINUOUS";
};

// Whether a layer was visible (m_bShow) before a change.
struct CLayerStatus {
    CLayerStatus() = default;
    explicit CLayerStatus(bool show) : m_bShow(show) {}
    bool m_bShow = true;
};

class CDocLock {
 public:
    explicit CDocLock(AcApDocument* doc = nullptr);
    ~CDocLock();
    CDocLock(const CDocLock&) = delete;
    CDocLock& operator=(const CDocLock&) = delete;
    bool IsLocked() const { return m_locked; }

 private:
    AcApDocument* m_doc = nullptr;
    bool m_locked = false;
};

class CZoomE {
 public:
    CZoomE() = default;
    ~CZoomE();
    CZoomE(const CZoomE&) = delete;
    CZoomE& operator=(const CZoomE&) = delete;
};

class CDbUndoCtrl {
 public:
    explicit CDbUndoCtrl(int disable = 1, AcDbDatabase* db = nullptr);
    ~CDbUndoCtrl();
    CDbUndoCtrl(const CDbUndoCtrl&) = delete;
    CDbUndoCtrl& operator=(const CDbUndoCtrl&) = delete;

 private:
    AcDbDatabase* m_db = nullptr;
    bool m_wasRecording = true;
};

class CSelStatus {
 public:
    CSelStatus() = default;
    virtual ~CSelStatus() = default;

    void SetRemoveStatus(bool remove) { m_remove = remove; }
    bool IsSelForRemoveStatus() const { return m_remove; }
    void SetSameSortStatus(bool same) { m_same = same; }
    bool IsSelForSameSortStatus() const { return m_same; }
    // The count and name of what is selected so far.
    void SetHasInfo(int count, const std::string& name);
    int GetCount() const { return m_count; }
    const std::string& GetName() const { return m_name; }

    // The prompt of a pick with this status: the caller's prompt, then
    // "已选<count>个<name>" when something is selected, and the mode keywords.
    std::string GetPrompt(const std::string& prompt) const;
    // Keywords of the pick ("Remove Add Same"), in the host's keyword syntax.
    static const char* Keywords();
    // Applies a keyword answer (global form); false for another word.
    bool ApplyKeyword(const std::string& keyword);

 private:
    bool m_remove = false;
    bool m_same = false;
    int m_count = 0;
    std::string m_name;
};

// Records the entities that come into the working drawing's model space
// while it watches: every entity whose handle the drawing gave out after
// the watch began.
class CNewEntByCmd {
 public:
    // With `start` the watch begins at once; else at Start.
    explicit CNewEntByCmd(bool start = true);
    ~CNewEntByCmd() = default;
    void Start();
    // The new entities still in the drawing (not erased), in handle order;
    // 1 when there are any.
    int GetNewEnt(AcDbObjectIdArray& ids) const;

 private:
    AcDbDatabase* m_db = nullptr;
    unsigned long long m_seed = 0;
};

class CRightBtForComplete {
 public:
    CRightBtForComplete();
    ~CRightBtForComplete() = default;
    // 1 when a pick since the watcher started was ended with the right button.
    int HasClickRightBt() const;
};

}  // namespace cad

namespace oth {

class CErrLog {
 public:
    // printf-style message; 1 when the line was written.
    static int PrintErrorMsg(int code, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The log file ("" restores the default one).
    static void SetLogPath(const std::string& path);
    static std::string GetLogPath();
};

}  // namespace oth
}  // namespace QnCls

class CHideQNOsnap {
 public:
    CHideQNOsnap();
    ~CHideQNOsnap();
    CHideQNOsnap(const CHideQNOsnap&) = delete;
    CHideQNOsnap& operator=(const CHideQNOsnap&) = delete;
    // True while some CHideQNOsnap lives.
    static bool IsHidden();

 private:
    bool m_saved = false;
    int m_osmode = 0;
};

namespace QnCls {
namespace cad {
using ::CHideQNOsnap;
}
}  // namespace QnCls
#include "CadGlue/GeoPlan.h"
