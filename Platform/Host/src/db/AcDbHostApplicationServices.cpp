// The host's application services (the working database).
#include "Host/AcDbHostApplicationServices.h"

AcDbHostApplicationServices* acdbHostApplicationServices() {
  static AcDbHostApplicationServices* services = new AcDbHostApplicationServices;  // never torn down
  return services;
}
