// Layer visibility for the time of a command.
#include <gtest/gtest.h>

#include "CadGlue/QnLayer.h"
#include "OpsFixture.h"
#include "PartOps/CQnLayerManager.h"

namespace {

// Each case needs two halves: a LayerInfo row that ties a component type to layer names, and a
// layer of that name in the drawing whose hidden state can be read back.
class LayerTest : public OpsTest {
 protected:
  // Goes through the project connection, so OpenFreshProject must have run. A failed ASSERT leaves
  // only this helper; the calling test goes on.
  void LayerRow(int comType, const std::string& name, const std::string& list = "") {
    auto* c = CConnectManager::Instance()->GetConnectCtrl();
    ASSERT_EQ(c->ExecuteSQL("INSERT INTO LayerInfo (comtype, floorid, layername, layerlist) VALUES (?, -1000, ?, ?)",
                            {CDbParam(static_cast<long long>(comType)), CDbParam(name), CDbParam(list)}),
              1)
        << c->GetLastError();
  }
  // Sets the state in both directions, so a case does not depend on how a new layer starts out.
  static void Layer(const std::string& name, bool hidden) {
    ASSERT_EQ(QnLayer::CreateNewLayer(name, QnCls::cad::LayerParam_T()), 1);
    QnLayer::HideLayer(name, hidden ? 1 : 0);
  }
  // Any result other than 1 counts as not hidden.
  static bool Hidden(const std::string& name) { return QnLayer::IsLayerHide(name) == 1; }
};

}  // namespace

TEST_F(LayerTest, SameFamilyModeShowsTheFamilysLayersForTheCommand) {
  OpenFreshProject();
  for (int type : {301, 302, 305, 501}) {
    LayerRow(type, "L" + std::to_string(type));
    Layer("L" + std::to_string(type), true);
  }
  // The current component's type, 302, decides the family: of the listed 301, 305 and 501 the
  // first two are shown, while 501 stays hidden.
  const int current = NewComponent(302, "Q1");
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(current), 1);
  {
    CPreShowLayer show;
    for (int type : {301, 305, 501}) show.AppendComType(type);
    EXPECT_EQ(show.ApplySet(CPreShowLayer::eSameFamily), 1);
    EXPECT_FALSE(Hidden("L301"));
    EXPECT_FALSE(Hidden("L305"));
    EXPECT_TRUE(Hidden("L501"));
    EXPECT_TRUE(Hidden("L302"));  // not listed
  }
  // The end of the block destroyed the object, and that hides the shown layers again.
  EXPECT_TRUE(Hidden("L301"));
  EXPECT_TRUE(Hidden("L305"));

  // With no current component ApplySet gives 0 and shows nothing, even in the mode for all listed
  // types.
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(-1), 1);
  CPreShowLayer none;
  none.AppendComType(301);
  EXPECT_EQ(none.ApplySet(CPreShowLayer::eAllListed), 0);
  EXPECT_TRUE(Hidden("L301"));
}

TEST_F(LayerTest, LayerNamesAndRestoring) {
  OpenFreshProject();
  LayerRow(401, "BAN", "B1|B2|B3|B4|B5|B6");
  LayerRow(201, "ZHU");
  LayerRow(402, "", "C1||C2");
  // The marker entry shows whether the list was written: no types leave it alone, while a
  // successful call replaces it.
  std::vector<std::string> names{"keep"};
  EXPECT_EQ(CQnLayerManager::GetLayerNameByComIds({}, names), 0);
  EXPECT_EQ(names, (std::vector<std::string>{"keep"}));
  // 401 gives the first four of its six list entries, 999 has no row and is skipped, and 201 has
  // an empty list, so its layer name ZHU is used.
  EXPECT_EQ(CQnLayerManager::GetLayerNameByComIds({401, 999, 201}, names), 1);
  EXPECT_EQ(names, (std::vector<std::string>{"B1", "B2", "B3", "B4", "ZHU"}));
  // The empty part between the two bars of "C1||C2" is dropped.
  EXPECT_EQ(CQnLayerManager::GetLayerNameByComIds({402}, names), 1);  // fewer than four
  EXPECT_EQ(names, (std::vector<std::string>{"C1", "C2"}));

  Layer("ZHU", false);
  Layer("OFF", true);
  Layer("tempLayerName", false);
  {
    CQnLayerManager layers;
    layers.HideLayerOnly("ZHU");
    layers.HideLayerOnly(std::vector<std::string>{"OFF", "tempLayerName"});
    EXPECT_TRUE(Hidden("ZHU"));
    layers.Reset();
    EXPECT_FALSE(Hidden("ZHU"));
    EXPECT_TRUE(Hidden("OFF"));
    EXPECT_TRUE(Hidden("tempLayerName"));  // not recorded
    // Hidden by hand after Reset. The destructor still puts ZHU back to shown, so the recorded
    // state outlives a Reset.
    QnLayer::HideLayer("ZHU", 1);
  }
  EXPECT_FALSE(Hidden("ZHU"));
  {
    // Shown for the command, hidden again afterwards.
    CQnLayerManager layers;
    QnLayer::HideLayer("ZHU", 1);
    CQnLayerManager inner;
    // The second argument 1 shows the layers of the types and 0 hides them.
    inner.LayersOperate({201}, 1);
    EXPECT_FALSE(Hidden("ZHU"));
    inner.Reset();
    EXPECT_TRUE(Hidden("ZHU"));
  }
}

// A layer shown and then hidden again (or the other way round) for one
// command is put back as it was before the first change.
TEST_F(LayerTest, ResetRestoresTheStateBeforeTheFirstChange) {
  OpenFreshProject();
  LayerRow(201, "ZHU");
  Layer("ZHU", true);
  for (bool hiddenBefore : {true, false}) {
    QnLayer::HideLayer("ZHU", hiddenBefore ? 1 : 0);
    {
      CQnLayerManager layers;
      layers.LayersOperate({201}, hiddenBefore ? 1 : 0);
      EXPECT_EQ(Hidden("ZHU"), !hiddenBefore);
      layers.LayersOperate({201}, hiddenBefore ? 0 : 1);
      EXPECT_EQ(Hidden("ZHU"), hiddenBefore);
      // The second LayersOperate already brought the first state back, so without this change
      // Reset would have nothing to prove. For a layer hidden at first the steps are shown,
      // hidden, shown by hand, then hidden by Reset.
      QnLayer::HideLayer("ZHU", hiddenBefore ? 0 : 1);  // changed again by hand
      layers.Reset();
      EXPECT_EQ(Hidden("ZHU"), hiddenBefore) << hiddenBefore;
    }
    EXPECT_EQ(Hidden("ZHU"), hiddenBefore) << hiddenBefore;
  }
}
