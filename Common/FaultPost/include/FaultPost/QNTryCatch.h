// CQNTryCatch: turns the first fault or escaping exception of a guarded piece
// of code into a crash report.
//
// The capture (ExceptFun) writes four files side by side into the data
// folder's "temp" folder, under one base name made of the local time, its
// milliseconds and a random number from 0 to 99:
//
//   2011-05-03-09-05-03-07-41.dmp   minidump (standard minidump file format)
//   2011-05-03-09-05-03-07-41.txt   system and process report
//   2011-05-03-09-05-03-07-41.png   screenshot with a red frame round the focus window
//   2011-05-03-09-05-03-07-41.zip   the three files above, each under its file name
//
// and then shows the report dialog (id 6000), from which the user may post the
// archive to [BugSend] NetUrl of SysData/QnConfig.ini and choose, with the
// check box "终止应用程序" (ticked at start), whether the application ends.
// Ending exits the process with status 1 through _exit. The capture runs once
// per process: a later capture ends the process at once with status 1,
// writing nothing.
//
// Code is guarded with the functions of FaultPost/FaultGuard.h; they call
// ExceptFun with the fault's information. A direct call passes the
// information (or null) itself.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <ucontext.h>
#include <vector>

#include "Win/Types.h"

#ifndef GUID_DEFINED
#define GUID_DEFINED
struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
#endif
using CLSID = GUID;

#ifndef QN_EXCEPTION_POINTERS_DEFINED
#define QN_EXCEPTION_POINTERS_DEFINED
// What a fault filter receives: the exception record and the faulting
// thread's saved context.
using ULONG_PTR = std::uintptr_t;
constexpr int EXCEPTION_MAXIMUM_PARAMETERS = 15;
struct EXCEPTION_RECORD {
    DWORD ExceptionCode;  // EXCEPTION_ACCESS_VIOLATION, ...
    DWORD ExceptionFlags;
    EXCEPTION_RECORD* ExceptionRecord;
    void* ExceptionAddress;  // the faulting instruction
    DWORD NumberParameters;
    ULONG_PTR ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS];
};
using CONTEXT = ucontext_t;
struct EXCEPTION_POINTERS {
    EXCEPTION_RECORD* ExceptionRecord;
    CONTEXT* ContextRecord;
};
using PEXCEPTION_POINTERS = EXCEPTION_POINTERS*;

constexpr DWORD EXCEPTION_ACCESS_VIOLATION = 0xC0000005;
constexpr DWORD EXCEPTION_IN_PAGE_ERROR = 0xC0000006;
constexpr DWORD EXCEPTION_DATATYPE_MISALIGNMENT = 0x80000002;
constexpr DWORD EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D;
constexpr DWORD EXCEPTION_PRIV_INSTRUCTION = 0xC0000096;
constexpr DWORD EXCEPTION_FLT_DENORMAL_OPERAND = 0xC000008D;
constexpr DWORD EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008E;
constexpr DWORD EXCEPTION_FLT_INEXACT_RESULT = 0xC000008F;
constexpr DWORD EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090;
constexpr DWORD EXCEPTION_FLT_OVERFLOW = 0xC0000091;
constexpr DWORD EXCEPTION_FLT_UNDERFLOW = 0xC0000093;
constexpr DWORD EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094;
constexpr DWORD EXCEPTION_INT_OVERFLOW = 0xC0000095;
// A C++ exception that left the guarded code.
constexpr DWORD EXCEPTION_CPP_EXCEPTION = 0xE06D7363;

constexpr int EXCEPTION_EXECUTE_HANDLER = 1;
constexpr int EXCEPTION_CONTINUE_SEARCH = 0;
#endif

struct _cairo_surface;

class CQNTryCatch {
public:
    using CloseAppFun = void (*)();
    using ProjectInfoFun = void (*)(std::string path);

    CQNTryCatch();
    CQNTryCatch(const CQNTryCatch& other) = default;
    CQNTryCatch& operator=(const CQNTryCatch& other) = default;
    virtual ~CQNTryCatch();

    // The singleton, made on the first call.
    static CQNTryCatch* Instance();
    // Deletes the singleton; nothing when there is none.
    static void Release();

    // Stored only; FaultPost never calls it.
    void RegCloseAppFun(CloseAppFun fun) { m_pCloseAppFun = fun; }
    void UnRegCloseAppFun() { m_pCloseAppFun = nullptr; }
    // Called last by the report writer with the report's full path, to
    // append the project's information.
    void RegCreateInfoFile_ProjectInfoFun(ProjectInfoFun fun) { m_pProjectInfoFun = fun; }
    void UnRegCreateInfoFile_ProjectInfoFun() { m_pProjectInfoFun = nullptr; }

    // The capture (see above). `info` may be null (the dump file is then left
    // empty); `fn`, when given, runs after the dump. Answers
    // EXCEPTION_EXECUTE_HANDLER when the application goes on; otherwise the
    // process has ended.
    int ExceptFun(EXCEPTION_POINTERS* info, void (*fn)());

    // "a.b.c.d" of Sys16/FloorPanel16.arx below the data folder ("" when it
    // has no version).
    std::string GetSoftVersion();

    // Line writers of the report: 0 with a null file, else 1.
    int CreateInfoFile_WriteInfo(FILE* file, const std::string& text);
    int CreateInfoFile_EmptyLine(FILE* file);
    int CreateInfoFile_SplitInfo(FILE* file);

    // The base path of the crash files of a capture at the local time given
    // (data folder/temp/yyyy-mm-dd-hh-mm-ss-ms-rr., ending with the dot).
    static std::string MakeBasePath(const std::string& dataFolder, int year, int month, int day,
                                    int hour, int minute, int second, int milliseconds, int random);

protected:
    // The archive of the files that exist, each under its file name; 0 (with
    // a message naming the file) when one cannot be added.
    int ZipFiles(const std::string& zipPath, const std::vector<std::string>& files);
    // The screen with the focus frame, as PNG; 1.
    int CreateScreenPic(const std::string& path);
    // Encodes the picture with the chosen encoder into the file; 1.
    int CDC2JPEG_File(_cairo_surface* picture, const std::string& path);
    // The index of the encoder of the MIME type (its id in `clsid`); -1 and
    // `clsid` unchanged when there is none.
    int GetEncoderClsid(const std::string& mimeType, CLSID& clsid);

    // The system and process report.
    int CreateSystemInfoFile(const std::string& path);
    int CreateInfoFile_ComputerInfo(FILE* file);
    int CreateInfoFile_SystemInfo(FILE* file);
    int CreateInfoFile_ProgramInfo(FILE* file);
    int CreateInfoFile_ModuleInfo(const std::string& path);
    int CreateInfoFile_ProcessInfo(const std::string& path);
    // Total and free bytes of the local disks.
    int GetHardDiskInfo(std::int64_t& total, std::int64_t& free);
    // Milliseconds since the system started (line 系统启动时间 of the report).
    virtual ULONGLONG GetSystemUpTime();
    // Seconds the process has run (line 运行时间 of the report).
    virtual long long GetProcessRunSeconds();

    static CQNTryCatch* m_pInstance;

private:
    CLSID m_encoderClsid;
    CloseAppFun m_pCloseAppFun;
    ProjectInfoFun m_pProjectInfoFun;
    friend class CQNTryCatchTestAccess;
};
