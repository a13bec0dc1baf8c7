#pragma once
// Turns the host's automatic save off (SAVETIME 0) while it lives and puts
// back the interval it found, on every way out.
class CDisableAutoSave_Ctrl {
public:
    CDisableAutoSave_Ctrl();
    ~CDisableAutoSave_Ctrl();
    CDisableAutoSave_Ctrl(const CDisableAutoSave_Ctrl&) = delete;
    CDisableAutoSave_Ctrl& operator=(const CDisableAutoSave_Ctrl&) = delete;

private:
    int m_saveTime = -1;  // -1: not read, nothing to restore
};
