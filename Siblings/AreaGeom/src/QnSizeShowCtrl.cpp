/*
 * Keeps a table of which component types show their sizes, filled from the ShowSize section of
 * QnConfig.ini on construction and on each Reload. Types without an entry show them. SetShowSize
 * changes the table in memory only, so Reload discards such changes.
 */
#include "AreaGeom/QnSizeShowCtrl.h"

#include <charconv>
#include <string>

#include "ToolChest/IniFile.h"
#include "Win/Paths.h"
#include "Win/Profile.h"

CQnSizeShowCtrl* CQnSizeShowCtrl::s_instance = nullptr;

CQnSizeShowCtrl* CQnSizeShowCtrl::Instance()
{
    if (!s_instance) s_instance = new CQnSizeShowCtrl();
    return s_instance;
}

void CQnSizeShowCtrl::Release()
{
    delete s_instance;
    s_instance = nullptr;
}

CQnSizeShowCtrl::CQnSizeShowCtrl() { Reload(); }

void CQnSizeShowCtrl::Reload()
{
    m_show.clear();
    const std::string path = qnwin::ResolvePath(qnwin::JoinPath(qnwin::DataFolder(), "SysData", "QnConfig.ini"));
    QnFile::CIniFile ini(path);
    // The table is already cleared, so an unreadable file leaves every type at its default.
    if (!ini.ReadFile()) return;
    // Only the keys present are kept; the rest show sizes.
    for (const std::string& key : qnwin::GetPrivateProfileKeys("ShowSize", path)) {
        int type = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), type);
        // The whole key must be a number: "12" is taken, "12a" is skipped.
        if (ec != std::errc() || end != key.data() + key.size()) continue;
        m_show[type] = ini.GetValueB("ShowSize", key, true) ? 1 : 0;
    }
}

int CQnSizeShowCtrl::IsShowSize(int comType) const
{
    const auto it = m_show.find(comType);
    return it == m_show.end() ? 1 : it->second;
}

void CQnSizeShowCtrl::SetShowSize(int comType, int show) { m_show[comType] = show ? 1 : 0; }
