#pragma once
// The project variables of a session: the run mode of the program and the
// text settings of the beam labels (JZBZ, set-out labels) and the in-situ
// labels (YWBZ) that the beam plug-ins read.
//
// The run mode is read from the project information ("RunMode") of the open
// project, again whenever another project is opened; SetRunMode changes it
// until then. 0 is the quantity program; 1 the rebar program.

class CProjectVar {
 public:
  static CProjectVar* Instance();
  static void Release();

  int GetRunMode() const;
  void SetRunMode(int mode);
  // Whether the current drawing shows several views (0 here: one view).
  int IsCurMultiView() const { return m_multiView; }
  void SetCurMultiView(int flag) { m_multiView = flag; }

  struct JZBZConfig {
    int textSize = 150;
    int textSpan = 50;
    double textDistXRate = 0.33;
    int textDistY = 150;
    int textColor = 256;
  };
  struct YWBZConfig {
    int textSize = 150;
    int textSpan = 50;
    int textDist = 150;
    int textColor = 256;
    int toZZPt = 400;
  };
  void SetJZBZConfig(int textSize, int textSpan, double textDistXRate, int textDistY, int textColor);
  void SetYWBZConfig(int textSize, int textSpan, int textDist, int textColor, int toZZPt);
  const JZBZConfig& GetJZBZConfig() const { return m_jzbz; }
  const YWBZConfig& GetYWBZConfig() const { return m_ywbz; }

 private:
  CProjectVar();
  // The run mode and the project connection it was read for (0: none yet).
  mutable int m_runMode = 0;
  mutable unsigned m_generation = 0;
  int m_multiView = 0;
  JZBZConfig m_jzbz;
  YWBZConfig m_ywbz;
  static CProjectVar* s_instance;
};
