#include "screens/images.h"

namespace brax {

StoredImages images;

}  // namespace brax
