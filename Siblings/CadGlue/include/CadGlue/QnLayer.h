#pragma once
// Layers of the working drawing (or of a given database): creating,
// showing, hiding and putting entities on them.
//
// "Hidden" means the layer is off. Layer names are matched without regard to
// ASCII case, as the layer table does. Results are 1 for success, 0 for
// failure.
#include <string>
#include <vector>

#include "CadGlue/QnCls.h"
#include "Host/AcCmColor.h"
#include "Host/AcDbObjectId.h"

class AcDbDatabase;
class AcDbEntity;

namespace QnLayer {

// 1 when the drawing has a (non-erased) layer of that name.
int HasLayer(const std::string& name, AcDbDatabase* db = nullptr);

// Creates the layer when it is missing, with the colour and the linetype
// (a linetype the drawing lacks, or none, gives its Continuous). With
// makeCurrent 1 the layer becomes the current layer. 1 when the layer exists
// afterwards (also when it was there already, unchanged).
int CreateNewLayer(const std::string& name, const QnCls::cad::LayerParam_T& param,
                   AcDbDatabase* db = nullptr);
int CreateNewLayer(const std::string& name, const AcCmColor& color, const char* lineType = nullptr,
                   int makeCurrent = 0, AcDbDatabase* db = nullptr);

// Puts the entity on the layer. The pointer form creates the layer with the
// colour when it is missing (in the entity's database, or the working one
// for a new entity); the id form needs the layer to exist.
int SetLayer(AcDbEntity* ent, const std::string& name, const AcCmColor& color);
int SetLayer(AcDbEntity* ent, const std::string& name);
int SetLayer(AcDbObjectId id, const std::string& name);

// Hides (hide 1) or shows (hide 0) a layer. The current layer is never
// hidden (0).
int HideLayer(const std::string& name, int hide, AcDbDatabase* db = nullptr);
// 1 when the layer exists and is hidden.
int IsLayerHide(const std::string& name, AcDbDatabase* db = nullptr);
// Shows (show 1) or hides (show 0) every named layer; 1 when all were done.
int ShowLayers(const std::vector<std::string>& names, int show, AcDbDatabase* db = nullptr);
// The names of the visible layers in table order (the array is replaced).
int GetLayersShow(std::vector<std::string>& names, AcDbDatabase* db = nullptr);

}  // namespace QnLayer
